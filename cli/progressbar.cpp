#include "cli/progressbar.h"

#include <algorithm>

namespace mcarea::cli {

namespace {
constexpr std::int64_t kBarWidth = 30;
}  // namespace

ProgressBar::ProgressBar(std::ostream& out, std::int64_t press, std::int64_t total, Now now)
    : out_(out), press_(press), total_(total), now_(now), start_(now()) {}

ProgressBar::~ProgressBar() {
  if (drawn_width_ == 0) return;
  out_ << '\r' << std::string(drawn_width_, ' ') << '\r' << std::flush;
}

void ProgressBar::Check() {
  done_ += kCheckEvery;
  until_check_ = kCheckEvery;
  const Clock::time_point now = now_();
  if (now - start_ < kFirstDraw) return;
  if (drawn_width_ != 0 && now - drawn_at_ < kRedraw) return;
  drawn_at_ = now;
  Draw();
}

void ProgressBar::Draw() {
  const std::int64_t done = std::clamp<std::int64_t>(done_, 0, total_);
  const std::int64_t filled = total_ > 0 ? done * kBarWidth / total_ : kBarWidth;
  const std::int64_t percent = total_ > 0 ? done * 100 / total_ : 100;
  std::string line = "press " + std::to_string(press_) + " [" +
                     std::string(static_cast<std::size_t>(filled), '#') +
                     std::string(static_cast<std::size_t>(kBarWidth - filled), '-') + "] " +
                     std::to_string(percent) + "%, " + std::to_string(done) + " of " +
                     std::to_string(total_) + " points";
  // A shorter line than the last must still cover all of it.
  const std::size_t width = line.size();
  if (width < drawn_width_) line.append(drawn_width_ - width, ' ');
  drawn_width_ = std::max(drawn_width_, width);
  out_ << '\r' << line << std::flush;
}

}  // namespace mcarea::cli
