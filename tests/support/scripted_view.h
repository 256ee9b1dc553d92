// An EstimateView whose fields, mode and colour a test sets, and which keeps
// what the press wrote and which fields it read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/estimate.h"

namespace mcarea::testing {

class ScriptedView : public EstimateView {
 public:
  ScriptedView() = default;
  ScriptedView(std::array<std::string, 10> fields, CombineMode mode, std::int32_t colour)
      : fields(std::move(fields)), mode(mode), colour(colour) {}

  std::string GetFieldText(int k) const override {
    reads.push_back(k);
    return fields.at(static_cast<std::size_t>(k - 1));
  }
  bool GetAndChecked() const override { return mode == CombineMode::And; }
  bool GetOrChecked() const override { return mode == CombineMode::Or; }
  std::int32_t GetColourIndex() const override { return colour; }
  void SetCountText(const std::string& text) override { count_text = text; }
  void SetAreaText(const std::string& text) override { area_text = text; }

  std::array<std::string, 10> fields;
  CombineMode mode = CombineMode::None;
  std::int32_t colour = -1;
  std::optional<std::string> count_text;
  std::optional<std::string> area_text;
  mutable std::vector<int> reads;
};

// The fields of the worked example: triangle (-4,-4) (4,-4) (0,4) and the right
// triangle at (-2,-2) with sides 6 and 6, sampled with 1000 points.
inline std::array<std::string, 10> ExampleFields() {
  return {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", "1000"};
}

}  // namespace mcarea::testing
