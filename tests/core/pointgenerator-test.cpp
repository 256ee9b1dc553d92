#include <gtest/gtest.h>

#include <cstdint>

#include "core/estimate.h"

namespace mcarea {
namespace {

// The seed after stepping one call at a time, the slow way a jump must match.
std::uint32_t SeedAfterSteps(std::uint32_t seed, std::uint64_t steps) {
  PointGenerator generator(seed);
  for (std::uint64_t i = 0; i < steps; ++i) generator.Next(1);
  return generator.Seed();
}

TEST(PointGeneratorJump, EqualsThatManyCalls) {
  struct Case {
    std::uint32_t seed;
    std::uint64_t steps;
  };
  const Case cases[] = {
      {0, 0},          {0, 1},          {0, 2},
      {0, 3},          {0, 1000},       {0, 2000},
      {0, 65535},      {0, 65536},      {0, 1234567},
      {1, 1},          {0xFFFFFFFF, 1}, {0xFFFFFFFF, 1000003},
      {0x9E3779B9, 7}, {12345, 999999}, {4000000000u, 4096},
  };
  for (const Case& c : cases) {
    PointGenerator jumped(c.seed);
    jumped.Jump(c.steps);
    EXPECT_EQ(jumped.Seed(), SeedAfterSteps(c.seed, c.steps))
        << "seed " << c.seed << ", steps " << c.steps;
  }
}

// The seed takes every 32-bit value once per period, so a jump of 2^32 steps,
// or of any multiple, comes back to where it started, and a jump across the
// period equals the jump by what is left over.
TEST(PointGeneratorJump, AcrossThePeriod) {
  constexpr std::uint64_t kPeriod = std::uint64_t{1} << 32;
  struct Case {
    std::uint32_t seed;
    std::uint64_t steps;
    std::uint64_t same_as;
  };
  const Case cases[] = {
      {0, kPeriod, 0},
      {77, kPeriod, 0},
      {0, 3 * kPeriod, 0},
      {0, kPeriod + 5, 5},
      {0xDEADBEEF, kPeriod - 1 + kPeriod, kPeriod - 1},
      {0, UINT64_MAX, kPeriod - 1},
      {123, (kPeriod << 20) + 999, 999},
  };
  for (const Case& c : cases) {
    PointGenerator far(c.seed), near(c.seed);
    far.Jump(c.steps);
    near.Jump(c.same_as);
    EXPECT_EQ(far.Seed(), near.Seed()) << "seed " << c.seed << ", steps " << c.steps;
  }
  // The last step of the period, checked one call at a time from its far end:
  // one more call after a jump of 2^32 - 1 steps is the start again.
  PointGenerator generator(42);
  generator.Jump(kPeriod - 1);
  generator.Next(1);
  EXPECT_EQ(generator.Seed(), 42u);
}

// Jumps add up, and a press's points after a jump are those the calls would
// have given.
TEST(PointGeneratorJump, ContinuesTheSequence) {
  PointGenerator stepped(5), jumped(5);
  for (int i = 0; i < 2 * 300; ++i) stepped.Next(560);
  jumped.Jump(100);
  jumped.Jump(500);
  ASSERT_EQ(jumped.Seed(), stepped.Seed());
  for (int i = 0; i < 10; ++i) EXPECT_EQ(jumped.Next(560), stepped.Next(560));
}

}  // namespace
}  // namespace mcarea
