#include "formats/picturelegend.h"

#include "core/estimate.h"
#include "core/fieldtext.h"
#include "core/plot.h"
#include "formats/numbers.h"

namespace mcarea::formats {
namespace {

// The estimate as the window's area field shows it, without its padding,
// and the sum that gives it.
std::string EstimateSum(std::int64_t count, std::int32_t points) {
  std::string area = FormatArea(EstimatedArea(static_cast<std::int32_t>(count), points));
  area.erase(0, area.find_first_not_of(' '));
  std::string text = "estimate ";
  text += std::to_string(PlotSquare::kAreaInUnits);
  text += " \u00D7 ";
  text += std::to_string(count);
  text += " / ";
  text += std::to_string(points);
  text += " = ";
  text += area;
  return text;
}

PictureLegend Legend(std::string lead, std::int64_t count, std::int32_t points) {
  return {std::move(lead), std::to_string(count) + " counted",
          std::to_string(points - count) + " not counted", EstimateSum(count, points)};
}

}  // namespace

PictureLegend PressLegend(std::int64_t count, std::int32_t points) {
  return Legend("N = " + std::to_string(points) + " points:", count, points);
}

PictureLegend FrameCaption(std::int64_t count, std::int32_t points, long double exact_area) {
  PictureLegend caption = Legend(std::to_string(points) + " points so far:", count, points);
  caption.tail += ", exact area " + FixedText(static_cast<double>(exact_area), 3);
  return caption;
}

}  // namespace mcarea::formats
