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

}  // namespace mcarea
