/*
 * Turns checked fields into a StudyFigure, then counts stretches of its one point sequence and
 * measures the counts. For convergence, ConvergencePieces lays out one sample, FunnelPiece shifts
 * that layout to later samples, CountPiece counts each piece and ConvergenceTally adds the counts
 * into rows. The spread study needs no tally, because SpreadPress counts its N points in one call.
 * Counting depends only on the figure and a position, so it may happen in any order; the tally
 * alone carries state between pieces.
 */
#include "analysis/studycounts.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "analysis/sampling.h"

namespace mcarea::analysis {

std::optional<std::uint32_t> ParseSeed(std::string_view text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* begin = text.data() + (hex ? 2 : 0);
  const char* end = text.data() + text.size();
  std::uint32_t value = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
  // from_chars reports overflow in ec and stops at the first character that is no digit, so
  // trailing text shows as ptr short of end. A bare "0x" is too short to count as hex and fails
  // here at the x.
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

std::optional<StudyFigure> StudyFigureOf(const FieldTexts& fields, CombineMode mode,
                                         std::uint32_t seed, std::int64_t seeds) {
  const std::optional<FigurePair> figures = FiguresFromFields(fields);
  const std::optional<std::int32_t> points = PointsFromFields(fields);
  if (!figures || !points || *points < 1) return std::nullopt;
  StudyFigure figure;
  figure.figures = *figures;
  figure.points = *points;
  figure.mode = mode;
  figure.seed = seed;
  figure.accuracy = MeasureFigures(*figures, mode);
  figure.seeds = std::max<std::int64_t>(seeds, 1);
  return figure;
}

std::uint32_t SampleSeed(const StudyFigure& figure, std::int64_t k) {
  PointGenerator generator(figure.seed);
  // Two steps for each point; the jump wraps with the sequence's period.
  generator.Jump(2 * static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(figure.points));
  return generator.Seed();
}

std::vector<SamplePiece> ConvergencePieces(std::int32_t points, std::int64_t longest) {
  longest = std::max<std::int64_t>(longest, 1);
  std::vector<SamplePiece> pieces;
  std::int64_t start = 0;
  for (const std::int32_t size : ConvergenceSizes(points)) {
    // With N = 30 and longest = 8 the sizes are 10, 20 and 30, and the first row is cut into
    // points 0-7 and 8-9. Only the second of these reaches size 10, so only it ends the row.
    for (std::int64_t first = start; first < size; first += longest) {
      const std::int64_t length = std::min<std::int64_t>(longest, size - first);
      pieces.push_back({static_cast<std::uint64_t>(first), length, first + length == size});
    }
    start = size;
  }
  // The sizes finish with N, so for N of 1 or more there is a last piece, and it ends a row too.
  pieces.back().ends_sample = true;
  return pieces;
}

SamplePiece FunnelPiece(const std::vector<SamplePiece>& pieces, std::int32_t points,
                        std::int64_t i) {
  const auto per_sample = static_cast<std::int64_t>(pieces.size());
  SamplePiece piece = pieces[static_cast<std::size_t>(i % per_sample)];
  // With 6 pieces a sample and N = 30, i = 8 is piece 2 of sample 1, so its first point moves from
  // 10 to 40.
  piece.first += static_cast<std::uint64_t>(i / per_sample) * static_cast<std::uint64_t>(points);
  return piece;
}

std::int64_t CountPiece(const StudyFigure& figure, const SamplePiece& piece) {
  return CountSampled(figure.figures, figure.mode, figure.seed, piece.first, piece.points);
}

std::optional<EstimateMeasure> ConvergenceTally::Take(const SamplePiece& piece,
                                                      std::int64_t count) {
  count_ += count;
  points_ += piece.points;
  if (!piece.ends_row) return std::nullopt;
  // A row is at most N points, so both fit N's 32 bits.
  const EstimateMeasure row = MeasureEstimate(static_cast<std::int32_t>(count_),
                                              static_cast<std::int32_t>(points_), accuracy_);
  // Cleared only after the row is measured. Rows within a sample keep the totals, so each covers
  // the sample from its first point.
  if (piece.ends_sample) count_ = points_ = 0;
  return row;
}

EstimateMeasure SpreadPress(const StudyFigure& figure, std::int64_t k) {
  const std::uint64_t first =
      static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(figure.points);
  const std::int64_t count =
      CountSampled(figure.figures, figure.mode, figure.seed, first, figure.points);
  return MeasureEstimate(static_cast<std::int32_t>(count), figure.points, figure.accuracy);
}

std::vector<ConvergenceRow> RunConvergence(const StudyFigure& figure) {
  ConvergenceTally tally(figure.accuracy);
  std::vector<ConvergenceRow> rows;
  // No part is longer than N, so nothing is cut further and each piece is one row.
  const std::vector<SamplePiece> pieces = ConvergencePieces(figure.points, figure.points);
  const auto per_sample = static_cast<std::int64_t>(pieces.size());
  for (std::int64_t i = 0; i < per_sample * figure.seeds; ++i) {
    const SamplePiece piece = FunnelPiece(pieces, figure.points, i);
    if (auto row = tally.Take(piece, CountPiece(figure, piece)))
      rows.push_back({SampleSeed(figure, i / per_sample), *row});
  }
  return rows;
}

std::vector<EstimateMeasure> RunSpread(const StudyFigure& figure, std::int64_t presses) {
  std::vector<EstimateMeasure> measures;
  for (std::int64_t k = 0; k < presses; ++k) measures.push_back(SpreadPress(figure, k));
  return measures;
}

}  // namespace mcarea::analysis
