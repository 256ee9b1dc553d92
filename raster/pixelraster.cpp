#include "raster/pixelraster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace mcarea {

void PixelRaster::Fill(std::uint32_t value) {
  for (int y = 0; y < height_; ++y) {
    std::uint32_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
    std::fill(row, row + width_, value);
  }
}

void PixelRaster::SetRow(std::int32_t x, std::int32_t y, const std::uint8_t* indices,
                         std::int32_t count, const std::uint32_t* values, std::size_t value_count) {
  if (y < 0 || y >= height_ || count <= 0) return;
  // The part of the row on the buffer, in 64 bits so that nothing wraps.
  const std::int64_t first = std::max<std::int64_t>(0, -std::int64_t{x});
  const std::int64_t end = std::min<std::int64_t>(count, std::int64_t{width_} - x);
  std::uint32_t* const row = pixels_ + static_cast<std::ptrdiff_t>(y) * stride_;
  for (std::int64_t i = first; i < end; ++i) {
    // Eight indices of 0 at a time are passed over in one test.
    if ((i & 7) == 0 && i + 8 <= end) {
      std::uint64_t eight;
      std::memcpy(&eight, indices + i, sizeof eight);
      if (eight == 0) {
        i += 7;
        continue;
      }
    }
    const std::uint8_t k = indices[i];
    if (k != 0 && k < value_count) row[x + i] = values[k];
  }
}

void PixelRaster::FillSpan(std::int64_t y, std::int64_t left, std::int64_t right,
                           std::uint32_t value) {
  left = std::max<std::int64_t>(left, 0);
  right = std::min<std::int64_t>(right, width_ - 1);
  if (y < 0 || y >= height_ || left > right) return;
  std::uint32_t* row = pixels_ + y * stride_;
  std::fill(row + left, row + right + 1, value);
}

void PixelRaster::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // 64-bit, so that max - 1 of the smallest coordinate cannot wrap.
  const std::int64_t left = std::min(x1, x2);
  const std::int64_t right = std::int64_t{std::max(x1, x2)} - 1;
  const std::int64_t top = std::min(y1, y2);
  const std::int64_t bottom = std::int64_t{std::max(y1, y2)} - 1;
  if (left > right || top > bottom) return;

  const std::int64_t first_row = std::max<std::int64_t>(top, 0);
  const std::int64_t last_row = std::min<std::int64_t>(bottom, height_ - 1);
  for (std::int64_t y = first_row; y <= last_row; ++y) {
    if (y == top || y == bottom) {
      FillSpan(y, left, right, pen_);
    } else {
      FillSpan(y, left + 1, right - 1, brush_);
      FillSpan(y, left, left, pen_);
      FillSpan(y, right, right, pen_);
    }
  }
}

void PixelRaster::LineTo(std::int32_t x, std::int32_t y) {
  const Point from = pen_position_;
  pen_position_ = {x, y};

  const std::int64_t dx = std::int64_t{x} - from.x;
  const std::int64_t dy = std::int64_t{y} - from.y;
  if ((dx == 0 && dy == 0) || pixels_ == nullptr) return;

  // The line is walked along its major axis, one pixel per step; pixel i
  // (0 <= i < run) lies at major0 + major_sign * i, minor0 + minor_sign *
  // Offset(i), where Offset(i) is i * rise / run rounded half up. Because
  // Offset has a closed form, the visible steps are found without walking the
  // invisible ones, however far off the canvas the ends lie.
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major0 = x_major ? from.x : from.y;
  const std::int64_t minor0 = x_major ? from.y : from.x;
  const std::int64_t d_major = x_major ? dx : dy;
  const std::int64_t d_minor = x_major ? dy : dx;
  const std::int64_t major_size = x_major ? width_ : height_;
  const std::int64_t minor_size = x_major ? height_ : width_;
  const int major_sign = d_major > 0 ? 1 : -1;
  const int minor_sign = d_minor >= 0 ? 1 : -1;
  // Both below 2^32, so run * rise and twice either fit in 64 bits.
  const std::uint64_t run = static_cast<std::uint64_t>(std::llabs(d_major));
  const std::uint64_t rise = static_cast<std::uint64_t>(std::llabs(d_minor));

  const auto offset = [run, rise](std::int64_t i) -> std::int64_t {
    const std::uint64_t q = static_cast<std::uint64_t>(i) * rise;
    const std::uint64_t r = q % run;
    return static_cast<std::int64_t>(q / run + (2 * r >= run ? 1 : 0));
  };
  // The first step in [lo, hi + 1) whose offset reaches k, or hi + 1.
  const auto first_reaching = [&offset](std::int64_t k, std::int64_t lo, std::int64_t hi) {
    std::int64_t end = hi + 1;
    while (lo < end) {
      const std::int64_t mid = lo + (end - lo) / 2;
      if (offset(mid) >= k) {
        end = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  };

  // Steps whose major coordinate lies on the canvas.
  std::int64_t lo = 0;
  std::int64_t hi = static_cast<std::int64_t>(run) - 1;
  if (major_sign > 0) {
    lo = std::max(lo, -major0);
    hi = std::min(hi, major_size - 1 - major0);
  } else {
    lo = std::max(lo, major0 - (major_size - 1));
    hi = std::min(hi, major0);
  }
  if (lo > hi) return;

  // Offsets whose minor coordinate lies on the canvas; Offset never
  // decreases, so they belong to one unbroken range of steps.
  const std::int64_t min_offset = minor_sign > 0 ? -minor0 : minor0 - (minor_size - 1);
  const std::int64_t max_offset = minor_sign > 0 ? minor_size - 1 - minor0 : minor0;
  if (max_offset < 0 || min_offset > offset(hi)) return;
  if (min_offset > 0) lo = first_reaching(min_offset, lo, hi);
  hi = first_reaching(max_offset + 1, lo, hi) - 1;
  if (lo > hi) return;

  // Walk the visible steps with the usual integer error term: 2 * run times
  // how far the ideal line lies past the current pixel's centre, plus run. It
  // stays in [0, 2 * run); reaching 2 * run means the next pixel is nearer.
  const std::uint64_t q = static_cast<std::uint64_t>(lo) * rise;
  const std::uint64_t r = q % run;
  std::int64_t error = static_cast<std::int64_t>(2 * r >= run ? 2 * r - run : 2 * r + run);
  const std::int64_t twice_run = static_cast<std::int64_t>(2 * run);
  const std::int64_t twice_rise = static_cast<std::int64_t>(2 * rise);

  const std::int64_t major = major0 + major_sign * lo;
  const std::int64_t minor = minor0 + minor_sign * offset(lo);
  const std::int64_t px = x_major ? major : minor;
  const std::int64_t py = x_major ? minor : major;
  const std::ptrdiff_t major_step = x_major ? major_sign : major_sign * stride_;
  const std::ptrdiff_t minor_step = x_major ? minor_sign * stride_ : minor_sign;

  std::uint32_t* p = pixels_ + py * stride_ + px;
  for (std::int64_t count = hi - lo + 1;;) {
    *p = pen_;
    if (--count == 0) break;
    p += major_step;
    error += twice_rise;
    if (error >= twice_run) {
      error -= twice_run;
      p += minor_step;
    }
  }
}

}  // namespace mcarea
