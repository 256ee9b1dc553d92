// The lesson's pictures beside the press they show: mcarea-cli on the worked
// example with 10^6 red points, saving its --png as the window draws it, in
// the lesson style, and its animation as GIF and as WebP. Each run is the
// whole command, as a teacher types it (the press, its trace, the frames, the
// encoding and the file), into a temporary folder.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "cli/runner.h"
#include "support/examplefields.h"

namespace {

void BM_Command(benchmark::State& state, std::vector<std::string> options) {
  QTemporaryDir dir;
  for (std::string& option : options)
    if (option.starts_with("FILE")) option = dir.path().toStdString() + "/" + option.substr(4);
  std::vector<std::string> args = options;
  args.insert(args.end(), {"--mode", "and", "--colour", "red", "--"});
  for (const std::string& field : mcarea::testing::ExampleFields("1000000")) args.push_back(field);
  std::ostringstream out, err;
  for (auto _ : state) {
    if (mcarea::cli::RunCli(args, out, err) != 0) state.SkipWithError(err.str().c_str());
    out.str({});
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_Command, png, {"--png", "FILE.png"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, png_lesson, {"--png", "FILE.png", "--png-style", "lesson"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, animate_gif, {"--animate", "FILE.gif"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Command, animate_webp, {"--animate", "FILE.webp"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
