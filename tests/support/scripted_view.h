// An EstimateView whose fields, mode and colour a test sets, and which keeps
// what the press wrote, which fields it read and how often it asked for the
// colour and the modes. With a CallLog it also notes every call, in order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "call_log.h"
#include "core/choices.h"
#include "core/estimate_view.h"

namespace mcarea::testing {

class ScriptedView : public EstimateView {
 public:
  ScriptedView() = default;
  ScriptedView(std::array<std::string, 10> fields, CombineMode mode, std::int32_t colour)
      : fields(std::move(fields)), mode(mode), colour(colour) {}

  std::string GetFieldText(int k) const override {
    if (log) log->Add("GetFieldText(" + std::to_string(k) + ")");
    reads.push_back(k);
    return fields.at(static_cast<std::size_t>(k - 1));
  }
  bool GetAndChecked() const override {
    ++queries.and_checked;
    Note("GetAndChecked");
    return mode == CombineMode::And;
  }
  bool GetOrChecked() const override {
    ++queries.or_checked;
    Note("GetOrChecked");
    return mode == CombineMode::Or;
  }
  std::int32_t GetColourIndex() const override {
    ++queries.colour;
    Note("GetColourIndex");
    return colour;
  }
  void SetCountText(const std::string& text) override {
    if (log) log->Add("SetCountText(" + text + ")");
    count_text = text;
  }
  void SetAreaText(const std::string& text) override {
    if (log) log->Add("SetAreaText(" + text + ")");
    area_text = text;
  }

  struct Queries {
    std::int64_t colour = 0, and_checked = 0, or_checked = 0;
    friend bool operator==(const Queries&, const Queries&) = default;
  };

  std::array<std::string, 10> fields;
  CombineMode mode = CombineMode::None;
  std::int32_t colour = -1;
  std::optional<std::string> count_text;
  std::optional<std::string> area_text;
  mutable std::vector<int> reads;
  mutable Queries queries;
  CallLog* log = nullptr;

 private:
  // Cheap without a log: the benchmarks ask millions of times.
  void Note(const char* call) const {
    if (log) log->Add(call);
  }
};

// The fields of the worked example: triangle (-4,-4) (4,-4) (0,4) and the right
// triangle at (-2,-2) with sides 6 and 6, sampled with 1000 points.
inline std::array<std::string, 10> ExampleFields() {
  return {"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", "1000"};
}

// The worked example in AND mode with red points, sampled with the given
// number of points: the press of the benchmarks.
inline ScriptedView ExampleView(std::int32_t points) {
  std::array<std::string, 10> fields = ExampleFields();
  fields[9] = std::to_string(points);
  return ScriptedView(std::move(fields), CombineMode::And, 0);
}

}  // namespace mcarea::testing
