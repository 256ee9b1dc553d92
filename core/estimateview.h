// EstimateView: everything a press of Build reads from the window and writes
// back to it. The core asks for each value at the moment it needs it and keeps
// no copy; the window, mcarea-cli or a test double each supply one.
#pragma once

#include <cstdint>
#include <string>

namespace mcarea {

class EstimateView {
 public:
  virtual ~EstimateView() = default;
  // The current text of input field k, 1..10 (Xa, Y, Xb, Xc, Yc, Xp, Yp, h, v, N).
  virtual std::string GetFieldText(int k) const = 0;
  // Whether the AND mode is chosen.
  virtual bool GetAndChecked() const = 0;
  // Whether the OR mode is chosen.
  virtual bool GetOrChecked() const = 0;
  // The colour selector's item index, -1 when none is selected.
  virtual std::int32_t GetColourIndex() const = 0;
  // Replaces the text of the count field.
  virtual void SetCountText(const std::string& text) = 0;
  // Replaces the text of the area field.
  virtual void SetAreaText(const std::string& text) = 0;
};

}  // namespace mcarea
