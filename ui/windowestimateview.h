// The main window as the core sees it: the ten input fields, the two mode
// buttons and the colour selector, read at the moment the core asks, and the
// two result fields it writes.
#pragma once

#include "core/estimate.h"

namespace mcarea {

class TForm1;

class WindowEstimateView final : public EstimateView {
 public:
  explicit WindowEstimateView(TForm1& form) : form_(form) {}

  std::string GetFieldText(int k) const override;
  bool GetAndChecked() const override;
  bool GetOrChecked() const override;
  std::int32_t GetColourIndex() const override;
  void SetCountText(const std::string& text) override;
  void SetAreaText(const std::string& text) override;

 private:
  TForm1& form_;
};

}  // namespace mcarea
