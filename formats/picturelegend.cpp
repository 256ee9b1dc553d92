/*
 * Builds the words of the lesson pictures. Both public functions choose a lead in the singular or
 * plural by the number of points and hand it to one shared builder, which adds the counted and
 * missed parts and the sum behind the estimate.
 */
#include "formats/picturelegend.h"

#include "core/estimate.h"
#include "core/fieldtext.h"
#include "core/plot.h"
#include "formats/catalogue.h"
#include "formats/numbers.h"

namespace mcarea::formats {
namespace {

// The estimate as the window's area field shows it, without its padding,
// and the sum that gives it.
std::string EstimateSum(std::int64_t count, std::int32_t points) {
  // The count is one of `points` points, so it fits the 32 bits it is narrowed to.
  std::string area = FormatArea(EstimatedArea(static_cast<std::int32_t>(count), points));
  area.erase(0, area.find_first_not_of(' '));
  return Arg(Tr(MCAREA_TR("picture", "estimate %1 \u00D7 %2 / %3 = %4")),
             {std::to_string(PlotSquare::kAreaInUnits), std::to_string(count),
              std::to_string(points), area});
}

PictureLegend Legend(std::string lead, std::int64_t count, std::int32_t points) {
  return {std::move(lead), Arg(Tr(MCAREA_TR("picture", "%1 counted")), {std::to_string(count)}),
          Arg(Tr(MCAREA_TR("picture", "%1 not counted")), {std::to_string(points - count)}),
          EstimateSum(count, points)};
}

}  // namespace

PictureLegend PressLegend(std::int64_t count, std::int32_t points) {
  return Legend(Tr(MCAREA_TR_N("picture", "N = %n points:", "N = %n point:"), points), count,
                points);
}

PictureLegend FrameCaption(std::int64_t count, std::int32_t points, long double exact_area) {
  PictureLegend caption = Legend(
      Tr(MCAREA_TR_N("picture", "%n points so far:", "%n point so far:"), points), count, points);
  // Added to the tail, so the exact area follows the estimate on the second line, with three
  // decimals as in 14.333.
  caption.tail += Arg(Tr(MCAREA_TR("picture", ", exact area %1")),
                      {FixedText(static_cast<double>(exact_area), 3)});
  return caption;
}

}  // namespace mcarea::formats
