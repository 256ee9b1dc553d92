// A DrawingSurface that records every operation, in order, for comparison;
// with a CallLog it also notes each one there, among the view's calls.
#pragma once

#include <cstdint>
#include <ostream>
#include <sstream>
#include <vector>

#include "calllog.h"
#include "core/drawingsurface.h"

namespace mcarea::testing {

// Turns each drawing call into a plain value that tests can compare and print. The surface builds
// its entries with the same helper functions a test can use for its expected list, so both sides
// fill the fields alike. Each entry goes through one private step, which notes its printed form in
// the log, if one is set, and then stores it.
struct DrawOp {
  enum Kind { kRectangle, kMoveTo, kLineTo, kSetPixel };
  Kind kind;
  std::int32_t a = 0, b = 0, c = 0, d = 0;  // x1 y1 x2 y2, or x y
  std::uint32_t colour = 0;
  // Compares all six fields, even those a kind does not use, so unused ones must stay 0.
  friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

inline DrawOp Rect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return {DrawOp::kRectangle, x1, y1, x2, y2};
}
inline DrawOp Move(std::int32_t x, std::int32_t y) {
  return {DrawOp::kMoveTo, x, y};
}
inline DrawOp Line(std::int32_t x, std::int32_t y) {
  return {DrawOp::kLineTo, x, y};
}
// The two zeros fill c and d, so that the colour lands in its own field.
inline DrawOp Pixel(std::int32_t x, std::int32_t y, std::uint32_t colour) {
  return {DrawOp::kSetPixel, x, y, 0, 0, colour};
}

inline std::ostream& operator<<(std::ostream& os, const DrawOp& op) {
  switch (op.kind) {
    case DrawOp::kRectangle:
      return os << "Rectangle(" << op.a << ", " << op.b << ", " << op.c << ", " << op.d << ")";
    case DrawOp::kMoveTo:
      return os << "MoveTo(" << op.a << ", " << op.b << ")";
    case DrawOp::kLineTo:
      return os << "LineTo(" << op.a << ", " << op.b << ")";
    case DrawOp::kSetPixel:
      // Hex mode sticks to a stream; without the switch back to dec, later coordinates would print
      // in hex.
      return os << "SetPixel(" << op.a << ", " << op.b << ", 0x" << std::hex << op.colour
                << std::dec << ")";
  }
  return os;
}

class RecordingSurface final : public DrawingSurface {
 public:
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Record(Rect(x1, y1, x2, y2));
  }
  void MoveTo(std::int32_t x, std::int32_t y) override { Record(Move(x, y)); }
  void LineTo(std::int32_t x, std::int32_t y) override { Record(Line(x, y)); }
  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override {
    Record(Pixel(x, y, colour.Bgr()));
  }

  std::vector<DrawOp> ops;
  // Not owned: it must outlive its use here; null turns noting off.
  CallLog* log = nullptr;

 private:
  // Noted first, so that a failing call draws nothing.
  void Record(const DrawOp& op) {
    if (log) {
      std::ostringstream call;
      call << op;
      // Add stores the text before it throws: with fail_at 3 and only this surface logging, the
      // log ends with three calls and ops with two.
      log->Add(call.str());
    }
    ops.push_back(op);
  }
};

}  // namespace mcarea::testing
