// RunInOrder on its own: results taken in number order whatever the threads,
// a piece's failure thrown in its turn, and a stop from take or from waiting
// ending the run without starting the remaining pieces.
#include "cli/inorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace mcarea::cli {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

const auto kGoOn = [] { return true; };

TEST(RunInOrder, TakesEveryResultInNumberOrder) {
  for (const unsigned jobs : {1u, 3u, 8u}) {
    constexpr std::int64_t kCount = 200;
    std::vector<std::int64_t> taken;
    // The later pieces finish first, so that a result that was not held back
    // would be taken early.
    const auto square = [](std::int64_t i) {
      std::this_thread::sleep_for(microseconds((kCount - i) % 7 * 50));
      return i * i;
    };
    const auto take = [&](std::int64_t i, std::int64_t result) {
      EXPECT_EQ(result, i * i);
      taken.push_back(i);
      return true;
    };
    EXPECT_TRUE(RunInOrder(kCount, jobs, square, take, kGoOn)) << jobs;
    ASSERT_EQ(taken.size(), std::size_t{kCount}) << jobs;
    for (std::int64_t i = 0; i < kCount; ++i) EXPECT_EQ(taken[i], i) << jobs;
  }
}

TEST(RunInOrder, APiecesFailureIsThrownInItsTurn) {
  for (const unsigned jobs : {1u, 4u}) {
    std::vector<std::int64_t> taken;
    const auto work = [](std::int64_t i) {
      if (i == 5) throw std::runtime_error("piece 5 failed");
      return i;
    };
    const auto take = [&](std::int64_t i, std::int64_t) {
      taken.push_back(i);
      return true;
    };
    try {
      RunInOrder(100, jobs, work, take, kGoOn);
      ADD_FAILURE() << "no failure with " << jobs << " jobs";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "piece 5 failed");
    }
    EXPECT_EQ(taken, (std::vector<std::int64_t>{0, 1, 2, 3, 4})) << jobs;
  }
}

TEST(RunInOrder, TakeEndsTheRunAndTheRestDoNotStart) {
  for (const unsigned jobs : {1u, 4u}) {
    constexpr std::int64_t kCount = 100000;
    std::atomic<std::int64_t> started{0};
    std::vector<std::int64_t> taken;
    const auto work = [&](std::int64_t i) {
      ++started;
      return i;
    };
    const auto take = [&](std::int64_t i, std::int64_t) {
      taken.push_back(i);
      return i < 2;
    };
    EXPECT_FALSE(RunInOrder(kCount, jobs, work, take, kGoOn));
    EXPECT_EQ(taken, (std::vector<std::int64_t>{0, 1, 2})) << jobs;
    // Only the few pieces that may wait for their turn were begun.
    EXPECT_LT(started.load(), 100) << jobs;
  }
}

TEST(RunInOrder, WaitingIsCalledWhileAPieceRunsAndCanEndTheRun) {
  std::atomic<bool> waited{false};
  int takes = 0;
  // Piece 0 runs until waiting has been called, so it is taken only if waiting
  // let the run go on.
  const auto work = [&](std::int64_t) {
    while (!waited) std::this_thread::sleep_for(microseconds(100));
    return 0;
  };
  const auto take = [&](std::int64_t, int) {
    ++takes;
    return true;
  };
  const auto waiting = [&] {
    waited = true;
    return false;
  };
  EXPECT_FALSE(RunInOrder(10, 2, work, take, waiting, milliseconds(1)));
  EXPECT_EQ(takes, 0);
}

}  // namespace
}  // namespace mcarea::cli
