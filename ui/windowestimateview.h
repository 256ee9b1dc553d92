// The main window as the core sees it: the ten input fields, the two mode
// buttons and the colour selector, read at the moment the core asks, and the
// two result fields it writes.
#pragma once

#include "core/estimate.h"

namespace mcarea {

class TComboBox;
class TForm1;
class TRadioButton;

class WindowEstimateView final : public EstimateView {
 public:
  explicit WindowEstimateView(TForm1& form);

  std::string GetFieldText(int k) const override;
  bool GetAndChecked() const override;
  bool GetOrChecked() const override;
  std::int32_t GetColourIndex() const override;
  void SetCountText(const std::string& text) override;
  void SetAreaText(const std::string& text) override;

 private:
  TForm1& form_;
  // The controls asked at every point, held directly: one load less each time.
  const TRadioButton& and_button_;
  const TRadioButton& or_button_;
  const TComboBox& colour_box_;
};

}  // namespace mcarea
