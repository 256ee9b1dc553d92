// Where every sample point is tested against both figures: the press, the
// grid expectation and the studies all count with this table. It is built once
// per press from the figures' edge values, so that a point costs little; it is
// not meant for points outside the plot square. The tests hold it against the
// rule written plainly (tests/support/isinside.h).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/plot.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// AVX2 is taken only where the processor has it, picked at run time.
#if defined(__x86_64__)
#include <immintrin.h>
#define MCAREA_HAVE_AVX2_PATH 1
#endif

namespace mcarea {

// What SquareInsideTable::Inside tells of a point: one bit for each figure.
inline constexpr unsigned kInsideNeither = 0;
inline constexpr unsigned kInsideFirst = 1;
inline constexpr unsigned kInsideSecond = 2;
inline constexpr unsigned kInsideBoth = kInsideFirst | kInsideSecond;

// A point is inside a figure when it is strictly inside: the edge values of
// V1->V2, V2->V3 and V3->V1 at it all positive or all negative. A point on a
// side or on its continuation is outside, and a flat figure holds no point.
//
// Each edge value is x·sx + y·sy + c modulo 2^32 (see ExpandEdges), so the table
// holds, for every column, the terms x·sx + c of the six edges and, for every
// row, their terms y·sy: a point then costs six additions and the sign tests.
class SquareInsideTable final {
 public:
  SquareInsideTable(const Figure& first, const Figure& second) : terms_(2 * kSize) {
    const LinearEdges edges[2] = {ExpandEdges(first), ExpandEdges(second)};
    for (std::size_t i = 0; i < kSize; ++i) {
      const auto p = static_cast<std::uint32_t>(i + PlotSquare::kFirst);
      for (std::size_t f = 0; f < 2; ++f) {
        for (std::size_t k = 0; k < 3; ++k) {
          terms_[i].lane[f * 4 + k] = edges[f].x[k] * p + edges[f].c[k];
          terms_[kSize + i].lane[f * 4 + k] = edges[f].y[k] * p;
        }
      }
    }
  }

  // kInsideFirst when (sx, sy) is strictly inside the first figure, with
  // kInsideSecond when inside the second. (sx, sy) must lie in the plot square.
  unsigned Inside(std::int32_t sx, std::int32_t sy) const {
#if defined(__SSE2__)
    const Terms& c = Column(sx);
    const Terms& r = Row(sy);
    const __m128i zero = _mm_setzero_si128();
    const __m128i d1 = _mm_add_epi32(Load(c.lane), Load(r.lane));
    const __m128i d2 = _mm_add_epi32(Load(c.lane + 4), Load(r.lane + 4));
    // One byte per lane: positive lanes of both figures, then negative lanes.
    const __m128i positive = _mm_packs_epi32(_mm_cmpgt_epi32(d1, zero), _mm_cmpgt_epi32(d2, zero));
    const __m128i negative = _mm_packs_epi32(_mm_cmplt_epi32(d1, zero), _mm_cmplt_epi32(d2, zero));
    const auto signs =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(positive, negative)));
    return kAllThree[signs & 0xFFu] | kAllThree[signs >> 8];
#else
    return InsidePortable(sx, sy);
#endif
  }

#if defined(MCAREA_HAVE_AVX2_PATH)
  // The same with AVX2, which holds all eight lanes at once; only for a
  // processor that has it (__builtin_cpu_supports("avx2")).
  __attribute__((target("avx2"))) unsigned InsideAvx2(std::int32_t sx, std::int32_t sy) const {
    const __m256i d =
        _mm256_add_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(Column(sx).lane)),
                         _mm256_load_si256(reinterpret_cast<const __m256i*>(Row(sy).lane)));
    const auto positive = static_cast<unsigned>(
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(d, _mm256_setzero_si256()))));
    const auto negative = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(d)));
    return kAllThree[positive] | kAllThree[negative];
  }
#endif

  // The same without vector instructions.
  unsigned InsidePortable(std::int32_t sx, std::int32_t sy) const {
    const Terms& c = Column(sx);
    const Terms& r = Row(sy);
    unsigned positive = 0, negative = 0;
    for (unsigned k = 0; k < 8; ++k) {
      const auto d = static_cast<std::int32_t>(c.lane[k] + r.lane[k]);
      positive |= static_cast<unsigned>(d > 0) << k;
      negative |= static_cast<unsigned>(d < 0) << k;
    }
    return kAllThree[positive] | kAllThree[negative];
  }

 private:
  static constexpr std::size_t kSize = PlotSquare::kSize;

  // Lanes 0..2 hold the first figure's edges, 4..6 the second's; lanes 3 and 7
  // stay 0, so they are neither positive nor negative.
  struct alignas(32) Terms {
    std::uint32_t lane[8] = {};
  };

  // For a mask of lanes of one sign: kInsideFirst when lanes 0..2 are all set,
  // kInsideSecond when lanes 4..6 are.
  static constexpr std::array<unsigned char, 256> kAllThree = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned m = 0; m < 256; ++m)
      table[m] = static_cast<unsigned char>(((m & 7u) == 7u ? kInsideFirst : 0u) |
                                            ((m >> 4 & 7u) == 7u ? kInsideSecond : 0u));
    return table;
  }();

  const Terms& Column(std::int32_t sx) const {
    return terms_[static_cast<std::size_t>(sx - PlotSquare::kFirst)];
  }
  const Terms& Row(std::int32_t sy) const {
    return terms_[kSize + static_cast<std::size_t>(sy - PlotSquare::kFirst)];
  }
#if defined(__SSE2__)
  static __m128i Load(const std::uint32_t* lanes) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes));
  }
#endif

  std::vector<Terms> terms_;
};

}  // namespace mcarea
