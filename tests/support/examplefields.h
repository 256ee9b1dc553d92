// The fields of the worked example, which the tests and the benchmarks of
// every part press: one place for its ten texts.
#pragma once

#include <array>
#include <string>

namespace mcarea::testing {

// Triangle (-4,-4) (4,-4) (0,4) and the right triangle at (-2,-2) with sides 6
// and 6, sampled with the given number of points (the example takes 1000).
inline std::array<std::string, 10> ExampleFields(std::string points = "1000") {
  return {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", std::move(points)};
}

}  // namespace mcarea::testing
