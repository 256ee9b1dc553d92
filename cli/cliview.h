// CliView: the window's fields, mode buttons and colour selector as the
// command line sets them, and the two result fields, which keep their text
// from one press to the next as the window's do. It also notes what the
// latest press wrote, and tells a progress bar of every point.
#pragma once

#include <cstdint>
#include <string>

#include "core/estimate.h"

namespace mcarea::cli {

struct Options;
class ProgressBar;

class CliView final : public EstimateView {
 public:
  explicit CliView(const Options& options) : options_(options) {}

  std::string GetFieldText(int k) const override;
  bool GetAndChecked() const override;
  bool GetOrChecked() const override;
  // The core asks this once for every point, which makes it the place to
  // count them.
  std::int32_t GetColourIndex() const override;
  void SetCountText(const std::string& text) override;
  void SetAreaText(const std::string& text) override;

  // Forgets what the last press wrote (the texts stay) and sets the bar that
  // the coming press ticks, or none.
  void StartPress(ProgressBar* progress);
  // Lets go of the bar once the press is over.
  void EndPress() { progress_ = nullptr; }

  const std::string& CountText() const { return count_text_; }
  const std::string& AreaText() const { return area_text_; }
  bool CountWritten() const { return count_written_; }
  bool AreaWritten() const { return area_written_; }

 private:
  const Options& options_;
  ProgressBar* progress_ = nullptr;
  std::string count_text_;
  std::string area_text_;
  bool count_written_ = false;
  bool area_written_ = false;
};

}  // namespace mcarea::cli
