// The words of the lesson's pictures: the legend under the lesson picture of
// a press and the caption of each frame of its animation. Every text that
// those pictures show is worded here, once, so that it is translated in one
// place; output/ only lays the pieces out.
#pragma once

#include <cstdint>
#include <string>

namespace mcarea::formats {

// Two lines: the first is `lead`, then a swatch of the counted points'
// colour and `counted`, then a swatch of the others' and `missed`; the
// second is `tail`.
struct PictureLegend {
  std::string lead;
  std::string counted;
  std::string missed;
  std::string tail;
};

// Under the lesson picture of a press of `points` > 0 points, `count` of
// them counted:
//   N = 1000 points:  [] 65 counted  [] 935 not counted
//   estimate 256 × 65 / 1000 = 16.640
PictureLegend PressLegend(std::int64_t count, std::int32_t points);

// Under a frame of the animation, after `points` > 0 points of the press:
//   1000 points so far:  [] 65 counted  [] 935 not counted
//   estimate 256 × 65 / 1000 = 16.640, exact area 14.333
PictureLegend FrameCaption(std::int64_t count, std::int32_t points, long double exact_area);

}  // namespace mcarea::formats
