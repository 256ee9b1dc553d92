/*
 * Turns a press's field texts into scaled figures and its point count, giving an empty optional
 * where a text is no integer instead of letting the exception out.
 */
#include "analysis/figures.h"

#include "core/exceptions.h"
#include "core/fieldtext.h"

namespace mcarea::analysis {
namespace {

std::optional<std::int32_t> FieldValue(const std::string& text) {
  try {
    return ParseIntegerField(text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<FigurePair> FiguresFromFields(const FieldTexts& fields) {
  std::int32_t scaled[9];
  for (std::size_t k = 0; k < 9; ++k) {
    const auto value = FieldValue(fields[k]);
    if (!value) return std::nullopt;
    scaled[k] = PlotTransform::Scale(*value);
  }
  return FigurePair{BuildFirstFigure(scaled[0], scaled[1], scaled[2], scaled[3], scaled[4]),
                    BuildSecondFigure(scaled[5], scaled[6], scaled[7], scaled[8])};
}

std::optional<std::int32_t> PointsFromFields(const FieldTexts& fields) {
  // Index 9 is field 10; zero or a negative number passes through here unchecked.
  return FieldValue(fields[9]);
}

}  // namespace mcarea::analysis
