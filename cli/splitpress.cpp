#include "cli/splitpress.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "cli/cliview.h"
#include "cli/progressbar.h"
#include "core/plot.h"
#include "core/samplepoints.h"

namespace mcarea::cli {
namespace {

// Splitting a press costs about as much as sampling this many points: the
// threads' start and end, the wait for the last of them on a busy machine,
// and the pieces' points drawn on the press's surface (measured with
// hyperfine on the shared machine: 2^17 was too few, a press of 300000
// points split took longer than on one thread).
constexpr std::int64_t kSplitCost = std::int64_t{1} << 19;
// Each thread takes pieces of the press until none is left, so that a thread
// that the machine slows down holds the others up by one piece at most: at
// least this many pieces a thread, and none much longer than kLongestPiece
// points (some 25 ms).
constexpr std::int64_t kPiecesPerThread = 8;
constexpr std::int64_t kLongestPiece = std::int64_t{1} << 22;
// How often the calling thread shows the bar and asks whether to go on.
constexpr std::chrono::milliseconds kWatchEvery{50};

// The points of a thread's pieces, a bit each for the plot square, where
// every point lands, in the one colour that the press draws them in.
class HeldPoints final : public DrawingSurface {
 public:
  // Only points are drawn while a press samples.
  void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
  void MoveTo(std::int32_t, std::int32_t) override {}
  void LineTo(std::int32_t, std::int32_t) override {}

  void SetPixel(std::int32_t x, std::int32_t y, Colour colour) override {
    const auto column = static_cast<std::uint32_t>(x - PlotSquare::kFirst);
    const auto row = static_cast<std::uint32_t>(y - PlotSquare::kFirst);
    if (column >= kSide || row >= kSide || (held_ && colour.Bgr() != colour_.Bgr())) [[unlikely]]
      return others_.push_back({x, y, colour});
    if (!held_) {
      bits_.assign(kWords, 0);
      colour_ = colour;
      held_ = true;
    }
    const std::size_t cell = std::size_t{row} * kSide + column;
    bits_[cell / 64] |= std::uint64_t{1} << (cell % 64);
  }

  // Adds the other's points to these, when both are in one colour.
  void Take(const HeldPoints& other) {
    if (!other.held_) return;
    if (!held_) {
      bits_ = other.bits_;
      colour_ = other.colour_;
      held_ = true;
    } else if (other.colour_.Bgr() == colour_.Bgr()) {
      for (std::size_t w = 0; w < kWords; ++w) bits_[w] |= other.bits_[w];
    } else {
      DrawOn(other.bits_, other.colour_, *this);
    }
    others_.insert(others_.end(), other.others_.begin(), other.others_.end());
  }

  // Sets every point held on the surface, each once.
  void DrawOn(DrawingSurface& surface) const {
    if (held_) DrawOn(bits_, colour_, surface);
    for (const Other& other : others_) surface.SetPixel(other.x, other.y, other.colour);
  }

 private:
  static constexpr auto kSide = static_cast<std::uint32_t>(PlotSquare::kSize);
  static constexpr std::size_t kWords = (std::size_t{kSide} * kSide + 63) / 64;

  // A point off the square or of another colour, which the press never draws.
  struct Other {
    std::int32_t x;
    std::int32_t y;
    Colour colour;
  };

  static void DrawOn(const std::vector<std::uint64_t>& bits, Colour colour,
                     DrawingSurface& surface) {
    for (std::size_t w = 0; w < bits.size(); ++w) {
      for (std::uint64_t word = bits[w]; word != 0; word &= word - 1) {
        const std::size_t cell = w * 64 + static_cast<std::size_t>(std::countr_zero(word));
        surface.SetPixel(static_cast<std::int32_t>(cell % kSide) + PlotSquare::kFirst,
                         static_cast<std::int32_t>(cell / kSide) + PlotSquare::kFirst, colour);
      }
    }
  }

  bool held_ = false;
  Colour colour_{0};
  std::vector<std::uint64_t> bits_;  // allocated at the first point
  std::vector<Other> others_;
};

// One thread's share: its view, its points and its count.
struct Share {
  Share(const Options& options, bool points_drawn) : view(options, points_drawn) {}
  CliView view;
  HeldPoints points;
  std::uint32_t count = 0;
};

}  // namespace

SplitSampler::SplitSampler(const Options& options, bool points_drawn, unsigned threads,
                           ProgressBar* progress, GoOn go_on)
    : options_(options),
      points_drawn_(points_drawn),
      threads_(threads),
      progress_(progress),
      go_on_(std::move(go_on)) {}

std::uint32_t SplitSampler::Sample(EstimateView& view, DrawingSurface& surface,
                                   PointGenerator& generator, const SquareInsideTable& table,
                                   std::int32_t n) {
  if (!SplitPays(n, threads_))
    return SamplePoints(FastestSamplingPath(), view, surface, generator, table, n);

  const std::uint32_t seed = generator.Seed();
  const std::int64_t pieces =
      std::max<std::int64_t>(kPiecesPerThread * threads_, n / kLongestPiece + 1);
  // Piece i: points n i / pieces .. n (i + 1) / pieces - 1 of the press.
  const auto first_of = [&](std::int64_t i) { return n * i / pieces; };

  std::vector<std::unique_ptr<Share>> shares;
  for (unsigned t = 0; t < threads_; ++t)
    shares.push_back(std::make_unique<Share>(options_, points_drawn_));
  PointTally tally;
  std::atomic<std::int64_t> next_piece{0};
  std::atomic<bool> abandoned{false};
  std::mutex mutex;
  std::condition_variable finished;
  unsigned running = 0;
  std::exception_ptr failure;

  const auto take_pieces = [&](Share& share) {
    share.view.StartTalliedPress(progress_ ? &tally : nullptr, [&] {
      if (abandoned.load(std::memory_order_relaxed)) throw PressStopped{};
    });
    try {
      for (std::int64_t i; (i = next_piece.fetch_add(1)) < pieces;) {
        const std::int64_t first = first_of(i);
        PointGenerator piece(seed);
        piece.Jump(2 * static_cast<std::uint64_t>(first));
        share.count += SamplePoints(FastestSamplingPath(), share.view, share.points, piece, table,
                                    static_cast<std::int32_t>(first_of(i + 1) - first));
      }
    } catch (...) {
      abandoned = true;
      const std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
    }
    share.view.EndPress();
    {
      const std::lock_guard lock(mutex);
      --running;
    }
    finished.notify_all();
  };

  {
    // Joins the threads however this block is left, once they have stopped.
    struct Threads {
      std::atomic<bool>& abandoned;
      std::vector<std::thread> threads;
      ~Threads() {
        if (std::uncaught_exceptions() > 0) abandoned = true;
        for (std::thread& thread : threads) thread.join();
      }
    } threads{abandoned, {}};
    for (const auto& share : shares) {
      {
        const std::lock_guard lock(mutex);
        ++running;
      }
      try {
        threads.threads.emplace_back(take_pieces, std::ref(*share));
      } catch (...) {
        const std::lock_guard lock(mutex);
        --running;
        throw;
      }
    }
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, kWatchEvery, [&] { return running == 0; })) {
      lock.unlock();
      if (progress_) progress_->Show(tally.Done());
      if (!abandoned && !go_on_()) abandoned = true;
      lock.lock();
    }
  }
  if (failure) std::rethrow_exception(failure);
  if (abandoned) throw PressStopped{};

  std::uint32_t count = 0;
  for (const auto& share : shares) {
    count += share->count;
    if (share != shares.front()) shares.front()->points.Take(share->points);
  }
  shares.front()->points.DrawOn(surface);
  generator.Jump(2 * static_cast<std::uint64_t>(n));
  return count;
}

bool SplitPays(std::int32_t points, unsigned jobs) {
  return jobs > 1 && points / std::int64_t{jobs} + kSplitCost < points;
}

bool SplitEachPress(std::int64_t presses, std::int32_t points, unsigned jobs) {
  if (!SplitPays(points, jobs) || presses <= 0) return false;
  // Presses that fill half the threads or more are left one to a thread:
  // split, each waits for its slowest piece, which on a busy machine cost
  // more than the threads left idle in the last round (measured: 16 and 40
  // presses on 15 threads took longer split).
  if (presses > 1 && presses > jobs / 2) return false;
  // Presses on threads of their own take ceil(K / jobs) presses' time; split
  // presses take K times a piece of each and the cost of splitting.
  const double rounds = static_cast<double>((presses - 1) / jobs + 1);
  const double split = static_cast<double>(presses) *
                       (static_cast<double>(points) / jobs + static_cast<double>(kSplitCost));
  return split < rounds * static_cast<double>(points);
}

}  // namespace mcarea::cli
