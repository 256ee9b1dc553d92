// The view and surface of the press benchmarks: the texts held in memory and
// a surface that only counts the pixels, so that what is measured is the core.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/estimate.h"

namespace mcarea::bench {

class MemoryView : public EstimateView {
 public:
  explicit MemoryView(std::int32_t points) { fields[9] = std::to_string(points); }

  std::string GetFieldText(int k) const override { return fields[static_cast<std::size_t>(k - 1)]; }
  bool GetAndChecked() const override { return mode == CombineMode::And; }
  bool GetOrChecked() const override { return mode == CombineMode::Or; }
  std::int32_t GetColourIndex() const override { return colour; }
  void SetCountText(const std::string& text) override { count = text; }
  void SetAreaText(const std::string& text) override { area = text; }

  std::array<std::string, 10> fields{"-4", "-4", "4", "0", "4", "-2", "-2", "6", "6", ""};
  CombineMode mode = CombineMode::And;
  std::int32_t colour = 0;
  std::string count, area;
};

class CountingSurface : public DrawingSurface {
 public:
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}
  void SetPixel(std::int32_t, std::int32_t, Colour) override { ++pixels; }
  std::int64_t pixels = 0;
};

}  // namespace mcarea::bench
