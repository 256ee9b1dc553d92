// The failures of the program. Each carries only its message; none of the
// program's code catches them except the application object, which shows them.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace mcarea {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A text that is not a valid integer.
class EConvertError final : public Exception {
 public:
  using Exception::Exception;
};

// Failures reported by the processor rather than by the program's own checks.
class EExternal : public Exception {
 public:
  using Exception::Exception;
};

class EMathError : public EExternal {
 public:
  using EExternal::EExternal;
};

// An invalid floating-point operation, such as 0 / 0.
class EInvalidOp final : public EMathError {
 public:
  using EMathError::EMathError;
};

// A failure's message as the error box shows it: a full stop is appended when
// the last character's code is above that of ".", so a message that already
// ends in a full stop, a blank or other punctuation is left as it is.
inline std::string ShownMessage(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

// The error box's text for a failure of any kind: the message of the
// program's own failures and of the library's, by the rule above, and a word
// of its own for anything else thrown. The window, mcarea-cli and the page
// all show a failure by it.
inline std::string ShownFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    return ShownMessage(e.Message());  // whole, even past a NUL in a quoted field
  } catch (const std::exception& e) {
    return ShownMessage(e.what());
  } catch (...) {
    return ShownMessage("The program met a failure of an unknown kind");
  }
}

}  // namespace mcarea
