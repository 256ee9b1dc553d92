/*
 * Answers the core's questions during a press from the command-line options and keeps the two
 * result texts. StartPress or StartTalliedPress resets the per-press state, the core's colour
 * queries count down to Check, and EndPress adds the remainder to a tally and drops the pointers.
 */
#include "cli/cliview.h"

#include "cli/options.h"
#include "cli/progressbar.h"

namespace mcarea::cli {

namespace {

constexpr std::int32_t kNoColour = -1;

}  // namespace

CliView::CliView(const Options& options, bool points_drawn)
    : options_(options),
      points_drawn_(points_drawn),
      colour_(points_drawn ? options.colour : kNoColour) {}

std::string CliView::GetFieldText(int k) const {
  // k counts from 1, so k = 1 reads fields[0].
  return options_.fields.at(static_cast<std::size_t>(k - 1));
}

bool CliView::GetAndChecked() const {
  return options_.mode == CombineMode::And;
}

bool CliView::GetOrChecked() const {
  return options_.mode == CombineMode::Or;
}

void CliView::SetCountText(const std::string& text) {
  count_text_ = text;
  count_written_ = true;
}

void CliView::SetAreaText(const std::string& text) {
  area_text_ = text;
  area_written_ = true;
}

void CliView::StartPress(ProgressBar* progress, StopCheck stop_check) {
  // Read again from the referenced options, so a colour changed between presses takes effect.
  colour_ = points_drawn_ ? options_.colour : kNoColour;
  progress_ = progress;
  stop_check_ = std::move(stop_check);
  until_check_ = kCheckEvery;
  done_ = 0;
  count_written_ = false;
  area_written_ = false;
}

void CliView::StartTalliedPress(PointTally* tally, StopCheck stop_check) {
  StartPress(nullptr, std::move(stop_check));
  tally_ = tally;
}

// After 10000 points, two checks have covered 8192 and until_check_ is 2288, so 4096 - 2288 = 1808
// are added here.
void CliView::EndPress() {
  // The points since the last check.
  if (tally_ != nullptr) tally_->Add(kCheckEvery - until_check_);
  progress_ = nullptr;
  tally_ = nullptr;
}

void CliView::Check() const {
  until_check_ = kCheckEvery;
  done_ += kCheckEvery;
  // May throw, which ends the press before the bar moves.
  if (stop_check_) stop_check_();
  if (progress_ != nullptr) progress_->Show(done_);
  if (tally_ != nullptr) tally_->Add(kCheckEvery);
}

}  // namespace mcarea::cli
