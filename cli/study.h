// The two classroom studies of mcarea-cli: how the estimate converges as N
// grows, and how K presses of N points spread. The counts and numbers come
// from analysis/, their table, JSON lines and CSV from formats/; this unit
// runs them on the processors, writes them where the options say, stops at a
// signal, and has their picture drawn.
#pragma once

#include "cli/options.h"

namespace mcarea::cli {

struct Console;
struct OutputTargets;

// Runs the study that options.study names, writing its table and picture
// where the targets say; returns the exit status.
int RunStudy(const Options& options, const Console& console, const OutputTargets& targets);

}  // namespace mcarea::cli
