// One press of the longest kind, N = 2^31 - 1, through mcarea-cli, beside a
// press of 1000 points: wall time and the peak memory of the runner process.
// The memory of a press must not grow with N. The longest press runs on one
// thread (jobs:1) and in pieces on every processor (jobs:0, the default):
// run with --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// to compare the two.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "support/examplefields.h"

extern char** environ;

namespace {

void BM_CliPress(benchmark::State& state) {
  std::vector<std::string> args = {MCAREA_CLI, "--mode", "and", "--colour", "red"};
  if (state.range(1) != 0) args.insert(args.end(), {"--jobs", std::to_string(state.range(1))});
  args.push_back("--");
  for (const std::string& field : mcarea::testing::ExampleFields(std::to_string(state.range(0))))
    args.push_back(field);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  long peak_kib = 0;
  double wall = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start mcarea-cli");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("mcarea-cli failed");
    peak_kib = usage.ru_maxrss;
    state.SetIterationTime(wall);
  }
  state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
  state.counters["wall_s"] = wall;
  state.counters["ns/point"] = wall * 1e9 / static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_CliPress)
    ->ArgNames({"N", "jobs"})
    ->Args({1000, 0})
    ->Args({10'000'000, 0})
    ->Args({2'147'483'647, 1})
    ->Args({2'147'483'647, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
