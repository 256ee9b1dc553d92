#include "cli/progressbar.h"

#include <algorithm>
#include <ostream>

namespace mcarea::cli {
namespace {

// Back to the start of the line, and the rest of it cleared: a line that is
// shorter than the last, or a terminal made narrower, leaves nothing behind.
constexpr const char* kLineStart = "\r";
constexpr const char* kClearToEnd = "\x1b[K";

// done × whole / total rounded down, for 0 <= done <= total and a small
// whole (the bar's width, 100): the product would overflow 64 bits for a
// total near the largest, so the remainder's part is added up step by step.
std::int64_t Share(std::int64_t done, std::int64_t total, std::int64_t whole) {
  std::int64_t share = done / total * whole;
  const auto part = static_cast<std::uint64_t>(done % total);
  const auto all = static_cast<std::uint64_t>(total);
  std::uint64_t rest = 0;  // below total, so rest + part stays below 2^64
  for (std::int64_t i = 0; i < whole; ++i) {
    rest += part;
    if (rest >= all) {
      rest -= all;
      ++share;
    }
  }
  return share;
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, std::int64_t press, std::int64_t total, Now now,
                         Columns columns)
    : ProgressBar(out, "press " + std::to_string(press), total, now, columns) {}

ProgressBar::ProgressBar(std::ostream& out, std::string label, std::int64_t total, Now now,
                         Columns columns)
    : out_(out),
      label_(std::move(label)),
      total_(std::max<std::int64_t>(total, 0)),
      now_(now),
      columns_(columns),
      start_(now()) {}

ProgressBar::~ProgressBar() {
  Wipe();
}

void ProgressBar::Wipe() {
  if (!drawn_) return;
  out_ << kLineStart << kClearToEnd << std::flush;
  drawn_ = false;
}

void ProgressBar::Show(std::int64_t done) {
  const Clock::time_point now = now_();
  if (now - start_ < kFirstDraw) return;
  if (drawn_ && now - drawn_at_ < kRedraw) return;
  drawn_at_ = now;
  drawn_ = true;
  const int columns = columns_ ? columns_() : 0;
  out_ << kLineStart << Line(done, columns > 0 ? columns : kDefaultColumns) << kClearToEnd
       << std::flush;
}

std::string ProgressBar::Line(std::int64_t done, int columns) const {
  done = std::clamp<std::int64_t>(done, 0, total_);
  const std::int64_t percent = total_ > 0 ? Share(done, total_, 100) : 100;
  const std::string label = label_ + " ";
  const std::string share = std::to_string(percent) + "%";
  const std::string points =
      ", " + std::to_string(done) + " of " + std::to_string(total_) + " points";
  const auto room = static_cast<std::int64_t>(columns) - 1;

  // The bar gives way first, down to ten characters, then the count of points.
  for (const std::string& tail : {share + points, share}) {
    const std::int64_t width = std::min<std::int64_t>(
        kBarWidth, room - static_cast<std::int64_t>(label.size() + tail.size() + 3));
    if (width < 10) continue;
    const std::int64_t filled = total_ > 0 ? Share(done, total_, width) : width;
    return label + "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), '-') + "] " + tail;
  }
  return (label + share).substr(0, static_cast<std::size_t>(std::max<std::int64_t>(room, 0)));
}

}  // namespace mcarea::cli
