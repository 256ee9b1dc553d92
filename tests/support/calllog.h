// One sequence of the calls a press makes to its view and its surface, for
// the tests that pin their order. It can also make one call fail, to show
// what a press leaves behind when the window fails in the middle of it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace mcarea::testing {

// What the failing call throws: no failure of the program's own.
class CallFailure final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CallLog final {
 public:
  // Notes the call; throws CallFailure when it is the call numbered fail_at.
  void Add(std::string call) {
    calls.push_back(std::move(call));
    if (calls.size() == fail_at) throw CallFailure("call " + std::to_string(fail_at) + " fails");
  }

  std::vector<std::string> calls;
  std::size_t fail_at = 0;  // counted from 1; 0: no call fails
};

}  // namespace mcarea::testing
