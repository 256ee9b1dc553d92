// The presses and the studies of mcarea-cli on every processor, measured as a
// user runs them (RunCli, output thrown away):
//   - K = 15 presses of 10^7 points on one thread and on all processors; the
//     goal is at most twice the time of one press on 15 processors;
//   - the convergence study of 10^7 points beside one press of 10^7 points;
//     the goal is at most twice the press;
//   - K presses of N points with the default --jobs against --jobs 1, over
//     sizes from many presses of one point to few long ones, those around the
//     bound below which the presses stay on one thread among them; the goal
//     is that the default is never more than 10% slower;
//   - the funnel of 20 seeds at N = 10^6 beside one convergence study of
//     10^6 points, on all processors; the goal is at most twice the study.
//     Both report the points they count a second, and the funnel on one
//     thread gives what one processor counts, against which the funnel's
//     time on all of them can be judged: 20 times the points of the study
//     can take less than twice its time only when those points take little
//     of it.
// Wall time is what counts here (UseRealTime).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/runner.h"
#include "support/examplefields.h"

namespace {

class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// Runs the command; `counted`, when given, is the points that one run counts.
void Run(benchmark::State& state, std::vector<std::string> options, const std::string& points,
         std::int64_t counted = 0) {
  options.push_back("--");
  const auto fields = mcarea::testing::ExampleFields(points);
  options.insert(options.end(), fields.begin(), fields.end());
  NullBuffer buffer;
  std::ostream out(&buffer), err(&buffer);
  for (auto _ : state) {
    if (mcarea::cli::RunCli(options, out, err) != 0) state.SkipWithError("mcarea-cli failed");
  }
  if (counted > 0) state.SetItemsProcessed(state.iterations() * counted);
}

std::string Processors() {
  return std::to_string(std::max(1u, std::thread::hardware_concurrency()));
}

void BM_OnePress(benchmark::State& state) {
  Run(state, {"--mode", "and"}, "10000000");
}
void BM_FifteenPressesOneJob(benchmark::State& state) {
  Run(state, {"--mode", "and", "--presses", "15", "--jobs", "1"}, "10000000");
}
void BM_FifteenPressesAllProcessors(benchmark::State& state) {
  Run(state, {"--mode", "and", "--presses", "15", "--jobs", Processors()}, "10000000");
}
void BM_ConvergenceStudy(benchmark::State& state) {
  Run(state, {"--mode", "and", "--study", "convergence"}, "10000000");
}
void BM_ConvergenceStudyOneJob(benchmark::State& state) {
  Run(state, {"--mode", "and", "--study", "convergence", "--jobs", "1"}, "10000000");
}

// Arguments K, N.
void BM_PressesDefaultJobs(benchmark::State& state) {
  Run(state, {"--mode", "and", "--presses", std::to_string(state.range(0))},
      std::to_string(state.range(1)));
}
void BM_PressesOneJob(benchmark::State& state) {
  Run(state, {"--mode", "and", "--presses", std::to_string(state.range(0)), "--jobs", "1"},
      std::to_string(state.range(1)));
}

void PressSizes(benchmark::internal::Benchmark* bench) {
  // clang-format off
  for (const auto& [k, n] : std::vector<std::pair<std::int64_t, std::int64_t>>{
           {2, 1}, {1000, 1}, {2000, 1}, {100000, 1}, {100000, 100}, {16, 1000}, {400, 1000},
           {600, 1000}, {700, 1000}, {10000, 1000}, {1000, 10000}, {100, 100000}, {2, 1000000},
           {16, 10000000}})
    bench->Args({k, n});
  // clang-format on
}

void BM_ConvergenceStudyMillion(benchmark::State& state) {
  Run(state, {"--mode", "and", "--study", "convergence"}, "1000000", 1000000);
}
void BM_FunnelOfTwentySeeds(benchmark::State& state) {
  Run(state, {"--mode", "and", "--study", "convergence", "--seeds", "20"}, "1000000", 20000000);
}
void BM_FunnelOfTwentySeedsOneJob(benchmark::State& state) {
  Run(state, {"--mode", "and", "--study", "convergence", "--seeds", "20", "--jobs", "1"}, "1000000",
      20000000);
}

BENCHMARK(BM_OnePress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FifteenPressesOneJob)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FifteenPressesAllProcessors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvergenceStudy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvergenceStudyOneJob)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PressesDefaultJobs)->Apply(PressSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PressesOneJob)->Apply(PressSizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvergenceStudyMillion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FunnelOfTwentySeeds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FunnelOfTwentySeedsOneJob)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
