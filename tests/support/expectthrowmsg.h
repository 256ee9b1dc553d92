// EXPECT_THROW_MSG(statement, Type, message): the statement fails with the
// given type of failure and exactly that message, checked in one line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "core/exceptions.h"

namespace mcarea::testing {

// The message of any failure, whether one of the program's or not.
template <typename E>
std::string MessageOf(const E& failure) {
  if constexpr (std::is_base_of_v<Exception, E>) {
    return failure.Message();
  } else {
    return failure.what();
  }
}

}  // namespace mcarea::testing

#define EXPECT_THROW_MSG(statement, Type, message)                                   \
  do {                                                                               \
    bool mcarea_thrown_ = false;                                                     \
    try {                                                                            \
      statement;                                                                     \
    } catch (const Type& mcarea_failure_) {                                          \
      mcarea_thrown_ = true;                                                         \
      EXPECT_EQ(::mcarea::testing::MessageOf(mcarea_failure_), std::string(message)) \
          << #statement;                                                             \
    }                                                                                \
    EXPECT_TRUE(mcarea_thrown_) << #statement << " did not throw " << #Type;         \
  } while (false)
