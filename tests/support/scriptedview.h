// An EstimateView whose fields, mode and colour a test sets, and which keeps
// what the press wrote and which fields it read; and a view that counts the
// queries of another and notes its calls in a CallLog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calllog.h"
#include "core/choices.h"
#include "core/estimateview.h"
#include "examplefields.h"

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

// Another view seen through: counts the colour and mode queries and, with a
// CallLog, notes every call there before passing it on. Apart from the
// ScriptedView so that the benchmarks, which ask millions of times, measure
// a view that costs no more than the window's.
class ObservedView final : public EstimateView {
 public:
  explicit ObservedView(EstimateView& inner, CallLog* log = nullptr) : inner_(inner), log_(log) {}

  std::string GetFieldText(int k) const override {
    Note("GetFieldText(" + std::to_string(k) + ")");
    return inner_.GetFieldText(k);
  }
  bool GetAndChecked() const override {
    ++queries.and_checked;
    Note("GetAndChecked");
    return inner_.GetAndChecked();
  }
  bool GetOrChecked() const override {
    ++queries.or_checked;
    Note("GetOrChecked");
    return inner_.GetOrChecked();
  }
  std::int32_t GetColourIndex() const override {
    ++queries.colour;
    Note("GetColourIndex");
    return inner_.GetColourIndex();
  }
  void SetCountText(const std::string& text) override {
    Note("SetCountText(" + text + ")");
    inner_.SetCountText(text);
  }
  void SetAreaText(const std::string& text) override {
    Note("SetAreaText(" + text + ")");
    inner_.SetAreaText(text);
  }

  struct Queries {
    std::int64_t colour = 0, and_checked = 0, or_checked = 0;
    friend bool operator==(const Queries&, const Queries&) = default;
  };
  mutable Queries queries;

 private:
  void Note(std::string call) const {
    if (log_) log_->Add(std::move(call));
  }

  EstimateView& inner_;
  CallLog* log_;
};

// The worked example in AND mode with red points, sampled with the given
// number of points: the press of the benchmarks.
inline ScriptedView ExampleView(std::int32_t points) {
  return ScriptedView(ExampleFields(std::to_string(points)), CombineMode::And, 0);
}

}  // namespace mcarea::testing
