// How the two studies take their counts, for any caller: the convergence
// study's samples cut into pieces that end at the row sizes, each counted on
// its own (on any thread) and added up in order into rows; the spread study's
// presses, press k continuing the sequence where press k - 1 left it.
// Threads are the caller's; RunConvergence and RunSpread are the plain loops.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/accuracy.h"
#include "analysis/figures.h"
#include "analysis/studies.h"
#include "core/choices.h"

namespace mcarea::analysis {

// The convergence study's most samples: curves enough for any picture.
inline constexpr std::int64_t kMaxSeeds = 10000;
// The spread study's presses when none are asked for.
inline constexpr std::int64_t kSpreadPresses = 100;

// A seed as a study is given it: 0 ... 4294967295, in decimal or with 0x in hex.
std::optional<std::uint32_t> ParseSeed(std::string_view text);

// What a study samples, worked out once from the fields: both figures, N, the
// mode and the seed the sequence starts at, and the figures' measures.
// The convergence study takes `seeds` samples of N points (a funnel of
// curves): sample k starts where sample k - 1 ends, at point k × N of the
// sequence, so that no two share a point and sample k is press k + 1 of the
// spread study; its seed is the generator's seed there.
struct StudyFigure {
  FigurePair figures;
  std::int32_t points = 0;  // N, 1 or more
  CombineMode mode = CombineMode::None;
  std::uint32_t seed = 0;
  FigureAccuracy accuracy;
  std::int64_t seeds = 1;  // the convergence study's samples, 1 or more
};

// The study of these fields; nothing when one is not an integer or N < 1.
std::optional<StudyFigure> StudyFigureOf(const FieldTexts& fields, CombineMode mode,
                                         std::uint32_t seed, std::int64_t seeds = 1);

// The seed that sample k (counted from 0) of the convergence study starts at.
std::uint32_t SampleSeed(const StudyFigure& figure, std::int64_t k);

// Points first .. first + points - 1 of the sequence from the study's seed.
struct SamplePiece {
  std::uint64_t first = 0;
  std::int64_t points = 0;
  bool ends_row = false;     // the sample up to this piece's end is a row
  bool ends_sample = false;  // the last piece of a sample; the next begins another
};

// The sample of N points cut at ConvergenceSizes(N), and each part longer than
// `longest` (1 or more) cut again, so that threads can share a long one.
std::vector<SamplePiece> ConvergencePieces(std::int32_t points, std::int64_t longest);

// Piece i of all the study's samples, one sample's `pieces` after another:
// piece i mod P of sample i / P, for the P pieces of one sample. i < P × seeds.
SamplePiece FunnelPiece(const std::vector<SamplePiece>& pieces, std::int32_t points,
                        std::int64_t i);

// How many of the piece's points the study's mode counts. Safe on any thread.
std::int64_t CountPiece(const StudyFigure& figure, const SamplePiece& piece);

// Adds up the pieces' counts, which must come in the pieces' order, and
// yields a row at each piece that ends one; a sample's last piece starts the
// next sample from nothing.
class ConvergenceTally final {
 public:
  explicit ConvergenceTally(const FigureAccuracy& accuracy) : accuracy_(accuracy) {}

  std::optional<EstimateMeasure> Take(const SamplePiece& piece, std::int64_t count);

 private:
  FigureAccuracy accuracy_;
  std::int64_t count_ = 0;
  std::int64_t points_ = 0;
};

// Press k of the spread study, counted from 0: N points from point k × N of
// the sequence on. Safe on any thread.
EstimateMeasure SpreadPress(const StudyFigure& figure, std::int64_t k);

// A row of the convergence study and the seed of its sample.
struct ConvergenceRow {
  std::uint32_t seed = 0;
  EstimateMeasure measure;
};

// The whole studies on this thread: every sample's rows, one sample after
// another.
std::vector<ConvergenceRow> RunConvergence(const StudyFigure& figure);
std::vector<EstimateMeasure> RunSpread(const StudyFigure& figure, std::int64_t presses);

}  // namespace mcarea::analysis
