// The lesson's wording: what mcarea-cli --exact prints under a press, and
// what the page shows beside it (the exact area, the grid expectation, the
// 95% interval and the note where the containment test wraps), and the line
// a study prints under its title. Words only; the numbers come from analysis/.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/accuracy.h"
#include "core/choices.h"

namespace mcarea::formats {

// What a press sampled: N > 0 points, of which `count` were counted.
struct LessonSample {
  std::int32_t count = 0;
  std::int32_t points = 0;
};

// The lines for a press that built both figures, without line ends, their
// labels padded so that the values line up in a fixed-width font:
//   exact area:       35.666667
//   grid expectation: 35.353469 = 43308/1225 (43308 of the 313600 pixels)
//   95% interval:     31.880944 to 43.054608 (Wilson, 145 of 1000 points), holds ...
// and a note of two lines when the edge values wrap. Without a sample (N was
// 0, or the press failed before it counted) the interval says so.
std::vector<std::string> LessonLines(const analysis::FigureAccuracy& accuracy, CombineMode mode,
                                     const std::optional<LessonSample>& sample);

// A study's line of the same facts, for its whole table: the exact area and
// the grid expectation, and a shorter note when the edge values wrap.
std::vector<std::string> StudyAccuracyLines(const analysis::FigureAccuracy& accuracy,
                                            CombineMode mode);

}  // namespace mcarea::formats
