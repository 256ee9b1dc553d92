// ProgressBar: one line on a terminal that shows how far a long press has
// come. It is told of every sample point and looks at the clock only every few
// thousand of them, so a press runs as fast with it as without it.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace mcarea::cli {

class ProgressBar final {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();

  // A bar for a press of `total` points, labelled "press <press>". Nothing is
  // drawn until the press has taken a moment, so short presses leave no trace.
  ProgressBar(std::ostream& out, std::int64_t press, std::int64_t total, Now now = &Clock::now);
  // Wipes the bar off its line, if it was drawn.
  ~ProgressBar();

  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // One more point is done.
  void Tick() {
    if (--until_check_ == 0) Check();
  }

  static constexpr std::int64_t kCheckEvery = 4096;
  static constexpr std::chrono::milliseconds kFirstDraw{250};
  static constexpr std::chrono::milliseconds kRedraw{200};  // at most five times a second

 private:
  void Check();
  void Draw();

  std::ostream& out_;
  std::int64_t press_;
  std::int64_t total_;
  Now now_;
  Clock::time_point start_;
  Clock::time_point drawn_at_;
  std::int64_t done_ = 0;  // points counted at the last check
  std::int64_t until_check_ = kCheckEvery;
  std::size_t drawn_width_ = 0;  // characters on the line; 0 when nothing is drawn
};

}  // namespace mcarea::cli
