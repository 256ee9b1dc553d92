// RunInOrder: numbered pieces of work done on several threads, their results
// taken in number order on the calling thread, so that what is printed does not
// depend on the number of threads. Only a few results wait at any time, however
// many pieces there are.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace mcarea::cli {

// The threads that do the pieces, and the results that wait for their turn.
// The threads start with it, and stop and are joined when it is destroyed: a
// piece that has begun runs to its end, no further one begins.
template <typename Work, typename Result = std::invoke_result_t<Work&, std::int64_t>>
class InOrderThreads final {
 public:
  InOrderThreads(std::int64_t count, unsigned jobs, Work& work, std::chrono::milliseconds every)
      : work_(work),
        count_(count),
        window_(4 * static_cast<std::int64_t>(jobs)),
        every_(every),
        next_wait_(Clock::now() + every) {
    const auto threads = static_cast<unsigned>(std::min<std::int64_t>(jobs, count));
    try {
      for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { DoPieces(); });
    } catch (...) {
      // A thread that cannot be had (no memory for its stack): the ones
      // started are stopped and joined before the failure goes on.
      Stop();
      throw;
    }
  }

  ~InOrderThreads() { Stop(); }

  InOrderThreads(const InOrderThreads&) = delete;
  InOrderThreads& operator=(const InOrderThreads&) = delete;

  // The next piece's result, once it is done; the piece's own failure is
  // thrown here. Until then waiting() is called about every `every`; nothing
  // when it says not to go on.
  template <typename Waiting>
  std::optional<Result> Next(Waiting& waiting) {
    for (;;) {
      if (Clock::now() >= next_wait_) {
        next_wait_ = Clock::now() + every_;
        if (!waiting()) return std::nullopt;
      }
      std::unique_lock lock(mutex_);
      if (!finished_.wait_until(lock, next_wait_, [this] { return done_.contains(next_take_); }))
        continue;
      Piece piece = std::move(done_.extract(next_take_++).mapped());
      lock.unlock();
      room_.notify_all();  // one more piece may begin
      if (piece.failure) std::rethrow_exception(piece.failure);
      return std::move(piece.result);
    }
  }

 private:
  using Clock = std::chrono::steady_clock;

  struct Piece {
    std::optional<Result> result;
    std::exception_ptr failure;
  };

  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    room_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

  // A thread's loop: the next piece that is due, while the window has room.
  void DoPieces() {
    for (;;) {
      std::int64_t i = 0;
      {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] {
          return stopping_ || next_work_ >= count_ || next_work_ < next_take_ + window_;
        });
        if (stopping_ || next_work_ >= count_) return;
        i = next_work_++;
      }
      Piece piece;
      try {
        piece.result.emplace(work_(i));
      } catch (...) {
        piece.failure = std::current_exception();
      }
      {
        const std::lock_guard lock(mutex_);
        done_.emplace(i, std::move(piece));
      }
      finished_.notify_all();
    }
  }

  Work& work_;
  const std::int64_t count_;
  const std::int64_t window_;  // how far the pieces begun may run ahead of the one taken next
  const std::chrono::milliseconds every_;
  Clock::time_point next_wait_;  // when waiting() is next due
  std::mutex mutex_;
  std::condition_variable finished_;  // a piece is done
  std::condition_variable room_;      // a result was taken, or the threads are stopping
  std::map<std::int64_t, Piece> done_;
  std::int64_t next_work_ = 0;
  std::int64_t next_take_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Calls work(i) for i = 0 .. count - 1 on `jobs` threads and take(i, result)
// for each in turn on this thread, which returns whether to go on. While this
// thread waits for a result, waiting() is called about every `every` and says
// whether to go on too. A failure of a piece is thrown here in its turn; the
// first failure, or the first "do not go on", stops the other pieces and
// leaves once the threads are done. Returns whether every result was taken.
template <typename Work, typename Take, typename Waiting>
bool RunInOrder(std::int64_t count, unsigned jobs, Work work, Take take, Waiting waiting,
                std::chrono::milliseconds every = std::chrono::milliseconds(200)) {
  if (jobs <= 1 || count <= 1) {
    for (std::int64_t i = 0; i < count; ++i) {
      auto result = work(i);
      if (!take(i, result)) return false;
    }
    return true;
  }
  InOrderThreads<Work> threads(count, jobs, work, every);
  for (std::int64_t i = 0; i < count; ++i) {
    auto result = threads.Next(waiting);
    if (!result || !take(i, *result)) return false;
  }
  return true;
}

}  // namespace mcarea::cli
