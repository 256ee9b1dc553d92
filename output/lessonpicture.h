// The lesson's picture of a press (--png-style lesson) and the frames of its
// animation (--animate): the figure that the mode counts lightly shaded, the
// points inside it in the point colour, the points outside it light grey,
// the square's frame, the axes and both outlines drawn over them so that no
// number of points hides them, and the legend's two lines under the square.
// What is shown comes from analysis/lessonpicture.h, the words from
// formats/picturelegend.h; this only draws them.
#pragma once

#include <QImage>
#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/figures.h"
#include "core/choices.h"
#include "output/picturekind.h"

namespace mcarea {
class RasterCanvas;
}
namespace mcarea::analysis {
struct PressTrace;
}
namespace mcarea::formats {
struct PictureLegend;
}

namespace mcarea::output {

// The height of the band under the plot square that holds the legend in
// the plot's crop, in pixels of the window (the window's content has room
// below its square already).
inline constexpr int kLegendBand = 44;

class LessonPainter final {
 public:
  // For a press that built both figures: its square, axes and outlines drawn
  // afresh as the press draws them, and the figure the mode counts; the
  // counted points in the colour of the selector's item `colour`, red where
  // that draws no point.
  LessonPainter(const analysis::FigurePair& figures, CombineMode mode, std::int32_t colour);
  // For a press that failed before it had both figures: what it drew (no
  // point, no figure).
  explicit LessonPainter(const RasterCanvas& drawn);

  // The picture: the points of the trace's frame (from 0; none without a
  // trace), the legend (none without), the crop and each pixel made
  // scale × scale pixels, the text drawn at that size. The legend's font
  // needs an application object: without one, one is made for the call
  // (PictureApplication), so a caller that draws on several threads makes
  // one first, on its own thread.
  // It changes nothing here: several threads may draw frames at once.
  QImage Picture(const analysis::PressTrace* trace, std::size_t frame,
                 const formats::PictureLegend* legend, PictureCrop crop, int scale) const;

  // Its size for the crop and the scale.
  static QSize PictureSize(PictureCrop crop, int scale);

  QRgb CountedColour() const { return counted_; }
  QRgb MissedColour() const { return missed_; }
  QRgb FigureShade() const { return shade_; }

 private:
  // The drawing without points, and what a point makes of each pixel.
  void TakeLines(const RasterCanvas& canvas, const std::vector<std::uint8_t>& figure);

  QRgb counted_;
  QRgb missed_;
  QRgb shade_;
  QImage base_;  // the window's content, composited, the figure shaded: no point yet
  // For each pixel of the square, its colour once a point reaches it; 0
  // where the pen drew, which no point covers.
  std::vector<QRgb> reached_;
};

}  // namespace mcarea::output
