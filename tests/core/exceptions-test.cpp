/*
 * Checks how the exception classes derive from one another and what text a failure is turned into
 * for display. The inheritance is settled at compile time, so a wrong base stops the build.
 * ShownMessage is tested on bare strings, and ShownFailure on exception pointers, whose extracted
 * text must come out under the same rule.
 */
#include "core/exceptions.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "support/expectthrowmsg.h"

namespace mcarea {
namespace {

TEST(Exceptions, OneTreeUnderException) {
  static_assert(std::is_base_of_v<Exception, EConvertError>);
  static_assert(std::is_base_of_v<Exception, EExternal>);
  static_assert(std::is_base_of_v<EExternal, EMathError>);
  static_assert(std::is_base_of_v<EMathError, EInvalidOp>);
  // A handler for EExternal must let a failed conversion pass.
  static_assert(!std::is_base_of_v<EExternal, EConvertError>);
  // Caught as the standard library's base too, with the message as what().
  EXPECT_THROW_MSG(throw EInvalidOp("Invalid floating point operation"), std::exception,
                   "Invalid floating point operation");
}

struct ShownCase {
  std::string message;
  std::string shown;
};

// A full stop is added only after a character whose code is above that of ".".
TEST(ShownMessage, FullStopRule) {
  // Blank (32), comma (44) and hyphen (45) sit below "." (46), so they get no stop; an empty
  // message has no last character to test. In UTF-8 "я" ends in byte 0x8F, negative as a signed
  // char, so comparing signed values would lose its stop.
  const ShownCase cases[] = {
      {"'' is not a valid integer value", "'' is not a valid integer value."},
      {"Invalid floating point operation", "Invalid floating point operation."},
      {"", ""},
      {"Done.", "Done."},
      {"Trailing blank ", "Trailing blank "},
      {"Ends in a comma,", "Ends in a comma,"},
      {"Ends in a hyphen-", "Ends in a hyphen-"},
      {"Ends in a slash/", "Ends in a slash/."},  // "/" is code 47
      {"Ends in a digit 0", "Ends in a digit 0."},
      {"Question?", "Question?."},
      {"'вводить сюда' is not a valid integer value",
       "'вводить сюда' is not a valid integer value."},
      {"Ends in Cyrillic я", "Ends in Cyrillic я."},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownMessage(c.message), c.shown) << c.message;
}

// What the window, mcarea-cli and the page show for whatever a press threw.
TEST(ShownFailure, AnyFailureByTheFullStopRule) {
  using namespace std::string_literals;
  // The s suffix keeps the length past the NUL; read as a C string, the message would end at "'1".
  const std::string with_nul = "'1\0' is not a valid integer value"s;
  // The bad_alloc row relies on the standard library's own what() text. The thrown int has no
  // what(), so a fixed sentence stands in.
  const std::pair<std::exception_ptr, std::string> cases[] = {
      {std::make_exception_ptr(EConvertError("'x' is not a valid integer value")),
       "'x' is not a valid integer value."},
      {std::make_exception_ptr(EConvertError(with_nul)), with_nul + "."},
      {std::make_exception_ptr(std::runtime_error("Done.")), "Done."},
      {std::make_exception_ptr(std::bad_alloc()), "std::bad_alloc."},
      {std::make_exception_ptr(42), "The program met a failure of an unknown kind."},
  };
  for (const auto& [failure, shown] : cases) EXPECT_EQ(ShownFailure(failure), shown);
}

}  // namespace
}  // namespace mcarea
