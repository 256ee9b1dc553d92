// CliView: the window's fields, mode buttons and colour selector as the
// command line sets them, and the two result fields, which keep their text
// from one press to the next as the window's do. It also notes what the
// latest press wrote, and every few thousand points moves the progress bar
// and asks whether the run must stop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/estimate.h"

namespace mcarea::cli {

struct Options;
class PointTally;
class ProgressBar;

// Thrown out of a press that must end at once (a signal, lost output). It
// is no failure of the press and is never shown as one.
struct PressStopped {};

class CliView final : public EstimateView {
 public:
  // Every this many points the view looks at the clock and the stop check.
  static constexpr std::int64_t kCheckEvery = 4096;
  // Called every kCheckEvery points; throws PressStopped to end the press.
  using StopCheck = std::function<void()>;

  // Without `points_drawn` the view answers the core that no colour is
  // chosen, and so the core does not call the surface for each point: a
  // press whose points are neither traced nor saved in a picture then costs
  // what one without a colour costs, where the calls took a fifth more. The
  // counts and texts do not depend on the colour.
  explicit CliView(const Options& options, bool points_drawn = true);

  std::string GetFieldText(int k) const override;
  bool GetAndChecked() const override;
  bool GetOrChecked() const override;
  // The core asks this once for every point, which makes it the place to
  // count them.
  std::int32_t GetColourIndex() const override {
    if (--until_check_ == 0) Check();
    return colour_;
  }
  void SetCountText(const std::string& text) override;
  void SetAreaText(const std::string& text) override;

  // Forgets what the last press wrote (the texts stay) and sets the bar that
  // the coming press moves, or none, and its stop check, or none.
  void StartPress(ProgressBar* progress, StopCheck stop_check = {});
  // The same for a press on a thread of its own, which adds its points to a
  // tally that another thread shows.
  void StartTalliedPress(PointTally* tally, StopCheck stop_check = {});
  // Lets go of the bar or the tally once the press is over.
  void EndPress();

  const std::string& CountText() const { return count_text_; }
  const std::string& AreaText() const { return area_text_; }
  bool CountWritten() const { return count_written_; }
  bool AreaWritten() const { return area_written_; }

 private:
  void Check() const;

  const Options& options_;
  const bool points_drawn_;
  std::int32_t colour_ = -1;
  ProgressBar* progress_ = nullptr;
  PointTally* tally_ = nullptr;
  StopCheck stop_check_;
  mutable std::int64_t until_check_ = kCheckEvery;
  mutable std::int64_t done_ = 0;  // points of this press at the last check
  std::string count_text_;
  std::string area_text_;
  bool count_written_ = false;
  bool area_written_ = false;
};

}  // namespace mcarea::cli
