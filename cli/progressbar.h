// ProgressBar: one line on a terminal that shows how far a long press has
// come. It is told how many points are done every few thousand of them and
// draws at most a few times a second, fitted to the terminal's width as it
// is at that moment, so a press runs as fast with it as without it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace mcarea::cli {

class ProgressBar final {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = Clock::time_point (*)();
  // The terminal's width in columns; 0 when it is not known.
  using Columns = int (*)();

  // A bar for a press of `total` points, labelled "press <press>". Nothing is
  // drawn until the press has taken a moment, so short presses leave no trace.
  ProgressBar(std::ostream& out, std::int64_t press, std::int64_t total, Now now = &Clock::now,
              Columns columns = nullptr);
  // The same with a label of its own, for a bar over several presses.
  ProgressBar(std::ostream& out, std::string label, std::int64_t total, Now now = &Clock::now,
              Columns columns = nullptr);
  // Wipes the bar off its line, if it was drawn.
  ~ProgressBar();

  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // `done` points of the press are done.
  void Show(std::int64_t done);
  // Takes the bar off its line, so that other lines can be printed; the next
  // Show puts it back at once.
  void Wipe();

  static constexpr std::chrono::milliseconds kFirstDraw{250};
  static constexpr std::chrono::milliseconds kRedraw{200};  // at most five times a second
  static constexpr int kBarWidth = 30;                      // the bar itself, at its widest
  static constexpr int kDefaultColumns = 80;                // when the width is not known

  // The line for `done` of the points, at most columns − 1 characters wide
  // (a line that reaches the last column makes some terminals wrap).
  std::string Line(std::int64_t done, int columns) const;

 private:
  std::ostream& out_;
  std::string label_;
  std::int64_t total_;
  Now now_;
  Columns columns_;
  Clock::time_point start_;
  Clock::time_point drawn_at_;
  bool drawn_ = false;
};

// The points that presses on several threads have done: each adds its points
// in batches, and the thread that draws the bar reads the sum.
class PointTally final {
 public:
  void Add(std::int64_t points) { done_.fetch_add(points, std::memory_order_relaxed); }
  std::int64_t Done() const { return done_.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::int64_t> done_{0};
};

}  // namespace mcarea::cli
