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
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace mcarea::cli {

// Calls work(i) for i = 0 .. count - 1 on `jobs` threads and take(i, result)
// for each in turn on this thread; while it waits, `waiting` is called about
// every `every`. The first failure of a piece, or of take, stops the others
// and leaves here once all threads are done.
template <typename Result>
void RunInOrder(std::int64_t count, unsigned jobs, const std::function<Result(std::int64_t)>& work,
                const std::function<void(std::int64_t, Result&)>& take,
                const std::function<void()>& waiting = {},
                std::chrono::milliseconds every = std::chrono::milliseconds(200)) {
  if (jobs <= 1 || count <= 1) {
    for (std::int64_t i = 0; i < count; ++i) {
      Result result = work(i);
      take(i, result);
    }
    return;
  }

  struct Done {
    std::optional<Result> result;
    std::exception_ptr failure;
  };
  const std::int64_t window = 4 * static_cast<std::int64_t>(jobs);
  std::mutex mutex;
  std::condition_variable finished, room;
  std::map<std::int64_t, Done> done;
  std::int64_t next_work = 0, next_take = 0;
  bool stop = false;

  auto worker = [&] {
    for (;;) {
      std::int64_t i;
      {
        std::unique_lock lock(mutex);
        room.wait(lock,
                  [&] { return stop || next_work >= count || next_work < next_take + window; });
        if (stop || next_work >= count) return;
        i = next_work++;
      }
      Done piece;
      try {
        piece.result.emplace(work(i));
      } catch (...) {
        piece.failure = std::current_exception();
      }
      {
        const std::lock_guard lock(mutex);
        done.emplace(i, std::move(piece));
      }
      finished.notify_all();
    }
  };

  std::vector<std::thread> threads;
  // However this function is left, the threads are stopped and joined first.
  struct Joiner {
    std::vector<std::thread>& threads;
    std::mutex& mutex;
    bool& stop;
    std::condition_variable& room;
    ~Joiner() {
      {
        const std::lock_guard lock(mutex);
        stop = true;
      }
      room.notify_all();
      for (std::thread& thread : threads) thread.join();
    }
  } joiner{threads, mutex, stop, room};
  const auto thread_count = static_cast<unsigned>(std::min<std::int64_t>(jobs, count));
  for (unsigned t = 0; t < thread_count; ++t) threads.emplace_back(worker);

  using Clock = std::chrono::steady_clock;
  Clock::time_point next_call = Clock::now() + every;
  auto call_waiting_when_due = [&] {
    if (!waiting || Clock::now() < next_call) return;
    next_call = Clock::now() + every;
    waiting();
  };
  for (; next_take < count;) {
    call_waiting_when_due();
    Done piece;
    {
      std::unique_lock lock(mutex);
      while (done.find(next_take) == done.end()) {
        finished.wait_until(lock, next_call);
        lock.unlock();
        call_waiting_when_due();
        lock.lock();
      }
      auto found = done.find(next_take);
      piece = std::move(found->second);
      done.erase(found);
      ++next_take;
    }
    room.notify_all();
    if (piece.failure) std::rethrow_exception(piece.failure);
    take(next_take - 1, *piece.result);
  }
}

}  // namespace mcarea::cli
