// The presses and the studies of mcarea-cli on every processor, measured as a
// user runs them (RunCli, output thrown away):
//   - K = 15 presses of 10^7 points on one thread and on all processors; the
//     goal is at most twice the time of one press on 15 processors;
//   - the convergence study of 10^7 points beside one press of 10^7 points;
//     the goal is at most twice the press.
// Wall time is what counts here (UseRealTime).
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "cli/runner.h"
#include "support/examplefields.h"

namespace {

class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

void Run(benchmark::State& state, std::vector<std::string> options, const std::string& points) {
  options.push_back("--");
  const auto fields = mcarea::testing::ExampleFields(points);
  options.insert(options.end(), fields.begin(), fields.end());
  NullBuffer buffer;
  std::ostream out(&buffer), err(&buffer);
  for (auto _ : state) {
    if (mcarea::cli::RunCli(options, out, err) != 0) state.SkipWithError("mcarea-cli failed");
  }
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

BENCHMARK(BM_OnePress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FifteenPressesOneJob)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FifteenPressesAllProcessors)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvergenceStudy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvergenceStudyOneJob)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
