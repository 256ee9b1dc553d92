// One Build press on fuzzed inputs, compared operation by operation with what
// the press must do. The input is
//
//   byte 0      the mode: 'A' for AND, 'O' for OR, anything else neither
//   bytes 1-4   the colour selector's index, a signed 32-bit little-endian value
//   bytes 5-8   the generator's seed before the press, little endian
//   the rest    the ten field texts, each ended by a line feed; missing ones
//               are empty, anything after the tenth is ignored
//
// (missing header bytes read as zero). A number of points above kMaxPoints is
// replaced by its remainder, so that a press stays short.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/estimate.h"
#include "core/exceptions.h"
#include "reference.h"
#include "support/recordingsurface.h"
#include "support/scriptedview.h"

namespace {

using mcarea::CombineMode;
using mcarea::fuzz::Broken;
using mcarea::fuzz::Quoted;
using mcarea::testing::DrawOp;
using mcarea::testing::Line;
using mcarea::testing::Move;

constexpr std::int32_t kMaxPoints = 2000;

struct Press {
  CombineMode mode = CombineMode::None;
  std::int32_t colour = 0;
  std::uint32_t seed = 0;
  std::array<std::string, 10> fields;
};

Press Decode(const std::uint8_t* data, std::size_t size) {
  // Returns 32 unsigned bits so that the shift by 24 below cannot overflow a signed int.
  const auto byte = [&](std::size_t i) -> std::uint32_t { return i < size ? data[i] : 0; };
  Press press;
  press.mode = byte(0) == 'A'   ? CombineMode::And
               : byte(0) == 'O' ? CombineMode::Or
                                : CombineMode::None;
  press.colour = static_cast<std::int32_t>(byte(1) | byte(2) << 8 | byte(3) << 16 | byte(4) << 24);
  press.seed = byte(5) | byte(6) << 8 | byte(7) << 16 | byte(8) << 24;
  std::size_t field = 0;
  // Stops at the tenth line feed. A field can hold any byte but a line feed, NULs included.
  for (std::size_t i = 9; i < size && field < press.fields.size(); ++i) {
    if (data[i] == '\n') {
      ++field;
    } else {
      press.fields[field] += static_cast<char>(data[i]);
    }
  }
  // The remainder is by 2001, so that 2000 itself stays reachable: 5000 becomes 998 and 2001
  // becomes 0. Zero and negative counts keep their text, since they draw no points.
  if (const auto n = mcarea::fuzz::FieldValue(press.fields[9]); n && *n > kMaxPoints) {
    press.fields[9] = std::to_string(*n % (kMaxPoints + 1));
  }
  return press;
}

// A conversion failure ends the press at the bad field, before any count is shown; the invalid
// operation comes only after the count text is set.
enum class Outcome { kDone, kConvertError, kInvalidOp };

// What a press leaves behind, as far as a caller can see it.
struct Result {
  std::vector<DrawOp> ops;
  // The field numbers, 1 to 10, in the order they were read.
  std::vector<int> reads;
  Outcome outcome = Outcome::kDone;
  std::string message;
  // Empty as long as the press has not set that text, which is different from setting it to an
  // empty string.
  std::optional<std::string> count_text, area_text;
  std::uint32_t seed = 0;
};

// Sums are made in unsigned arithmetic, where overflow is defined, and only the result is read as
// signed: 0xFFFFFFFF becomes -1.
std::int32_t Wrapped(std::uint32_t bits) {
  return static_cast<std::int32_t>(bits);
}

struct Point {
  std::int32_t x, y;
};

// Strictly inside: all three edge values of one sign, in 32-bit arithmetic
// that wraps.
bool Inside(const std::array<Point, 3>& v, Point s) {
  int positive = 0, negative = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const Point u = v[i], w = v[(i + 1) % 3];
    // The cross product of the edge u-w with u-s; its sign tells on which side of the edge s lies.
    // For the triangle (0,0), (10,0), (0,10) the point (1,1) gives -10, -80 and -10, so it is
    // inside, while (5,0) gives 0 on the first edge and is not.
    const auto d = Wrapped(
        (std::uint32_t(w.y) - std::uint32_t(u.y)) * (std::uint32_t(s.x) - std::uint32_t(u.x)) -
        (std::uint32_t(w.x) - std::uint32_t(u.x)) * (std::uint32_t(s.y) - std::uint32_t(u.y)));
    positive += d > 0;
    negative += d < 0;
  }
  // Either sign will do, so the corners may run in either direction. A zero counts for neither,
  // which leaves out points on an edge and triangles without area.
  return positive == 3 || negative == 3;
}

// The press as it must go, worked out from the rules alone.
Result Expected(const Press& press) {
  Result r;
  r.seed = press.seed;
  // The frame, the axes and their arrowheads come before the first read, so they are expected even
  // when field 1 is invalid.
  r.ops = {mcarea::testing::Rect(20, 580, 580, 20),
           Move(20, 300),
           Line(580, 300),
           Move(300, 580),
           Line(300, 20),
           Move(580, 300),
           Line(560, 290),
           Move(580, 300),
           Line(560, 310),
           Move(300, 20),
           Line(310, 40),
           Move(300, 20),
           Line(290, 40)};
  const auto stroke = [&r](Point from, Point to) {
    r.ops.push_back(Move(from.x, from.y));
    r.ops.push_back(Line(to.x, to.y));
  };

  // Kept unsigned so that scaling and adding wrap modulo 2^32 without undefined behaviour.
  std::array<std::uint32_t, 10> v{};
  std::array<Point, 3> first{}, second{};
  // Reading and drawing interleave: each triangle is drawn as soon as its last field is read. A
  // bad field 7 therefore leaves reads 1 to 7 and the first triangle's strokes, but no second
  // triangle, texts or change of seed.
  for (int k = 1; k <= 10; ++k) {
    r.reads.push_back(k);
    const std::string& text = press.fields[static_cast<std::size_t>(k - 1)];
    const auto value = mcarea::fuzz::FieldValue(text);
    if (!value) {
      r.outcome = Outcome::kConvertError;
      r.message = mcarea::fuzz::InvalidIntegerMessage(text);
      return r;
    }
    // The nine coordinates and lengths are scaled by 35 and the number of points is not. A field
    // of -2 wraps to the pattern of -70, and 300 plus that gives 230.
    v[static_cast<std::size_t>(k - 1)] = static_cast<std::uint32_t>(*value) * (k < 10 ? 35 : 1);
    if (k == 5) {
      const std::uint32_t row = 300 - v[1];
      const Point a{Wrapped(300 + v[0]), Wrapped(row)}, b{Wrapped(300 + v[2]), Wrapped(row)},
          c{Wrapped(300 + v[3]), Wrapped(300 - v[4])};
      first = {a, b, c};
      // The direction of each stroke matters, as the operations are compared one by one: the last
      // side runs from c to b.
      stroke(a, b);
      stroke(a, c);
      stroke(c, b);
    } else if (k == 9) {
      // A triangle with its right angle at p. Fields 6 to 9 of 1, 2, 3 and 4 give p (335,230), q
      // (335,90) and rr (440,230).
      const Point p{Wrapped(300 + v[5]), Wrapped(300 - v[6])};
      const Point q{p.x, Wrapped(std::uint32_t(p.y) - v[8])};
      const Point rr{Wrapped(std::uint32_t(p.x) + v[7]), p.y};
      second = {q, p, rr};
      stroke(p, q);
      stroke(p, rr);
      stroke(q, rr);
    }
  }

  static constexpr std::array<std::uint32_t, 5> kColours = {0x0000FF, 0x008000, 0xFF0000, 0x00FFFF,
                                                            0x000000};
  const auto n = Wrapped(v[9]);
  std::uint32_t seed = press.seed;
  const auto next = [&seed] {
    // One step of the generator, modulo 2^32. The core must make the same steps, or both the
    // pixels and the final seed differ.
    seed = seed * 134775813U + 1U;
    // The upper half of the 64-bit product scales the seed to 0 to 559, so results lie in 20 to
    // 579. A stepped seed of 0x80000000 gives 280 + 20 = 300.
    return static_cast<std::int32_t>((std::uint64_t{seed} * 560) >> 32) + 20;
  };
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t sx = next();  // the column before the row
    const Point point{sx, next()};
    // An index outside the table draws no pixel, but the point still uses up two numbers and is
    // still counted.
    if (press.colour >= 0 && press.colour < 5) {
      r.ops.push_back(mcarea::testing::Pixel(point.x, point.y,
                                             kColours[static_cast<std::size_t>(press.colour)]));
    }
    const bool in1 = Inside(first, point), in2 = Inside(second, point);
    // With neither mode chosen both tests fail and the count stays 0.
    if (press.mode == CombineMode::And && in1 && in2) ++count;
    if (press.mode == CombineMode::Or && (in1 || in2)) ++count;
  }
  r.seed = seed;
  // Set before the area is worked out, so a press with no points shows the count "0" and then
  // fails on 0 / 0, leaving the area text unset.
  r.count_text = std::to_string(count);
  if (n == 0) {
    r.outcome = Outcome::kInvalidOp;
    r.message = "Invalid floating point operation";
  } else if (n < 0) {
    // No point was drawn, so the area is 0 divided by a negative number: a negative zero, padded
    // to eight characters.
    r.area_text = "  -0.000";
  } else if constexpr (mcarea::fuzz::kNativeExtended) {
    // Without 80-bit arithmetic the area text stays empty while the outcome is kDone, which the
    // entry point takes to mean that the exact text is not known.
    r.area_text = mcarea::fuzz::NativeAreaText(mcarea::fuzz::NativeArea(count, n));
  }
  return r;
}

std::string Describe(const Press& press) {
  std::ostringstream out;
  const char* mode = press.mode == CombineMode::And  ? "AND"
                     : press.mode == CombineMode::Or ? "OR"
                                                     : "none";
  out << "press: mode " << mode << ", colour " << press.colour << ", seed " << press.seed
      << ", fields";
  for (const auto& field : press.fields) out << ' ' << Quoted(field);
  return out.str();
}

Result Actual(const Press& press) {
  mcarea::testing::ScriptedView view(press.fields, press.mode, press.colour);
  mcarea::testing::RecordingSurface surface;
  mcarea::PointGenerator generator(press.seed);
  Result r;
  try {
    mcarea::RunEstimate(view, surface, generator);
  } catch (const mcarea::EConvertError& failure) {
    r.outcome = Outcome::kConvertError;
    r.message = failure.Message();
  } catch (const mcarea::EInvalidOp& failure) {
    r.outcome = Outcome::kInvalidOp;
    r.message = failure.Message();
  } catch (const std::exception& failure) {
    // Broken does not return, so a Result is only built for the outcomes that Expected can
    // produce.
    Broken(Describe(press) + "\n  threw an unexpected " + failure.what());
  }
  // Collected after the handlers, so that a failed press is also compared by what it drew, read
  // and set before it stopped.
  r.ops = std::move(surface.ops);
  r.reads = view.reads;
  r.count_text = view.count_text;
  r.area_text = view.area_text;
  r.seed = generator.Seed();
  return r;
}

std::string Text(const std::optional<std::string>& text) {
  // Without quotes, so that an unset text cannot be mistaken for one with these words.
  return text ? Quoted(*text) : "(unchanged)";
}

// The area text has to be computed from the count where the processor cannot
// do it natively: eight characters, close to count / n * 256.
void CheckAreaReadsBack(const Press& press, const Result& actual) {
  // Needs a valid tenth field. The caller ensures this by coming here only when the expected
  // outcome is kDone.
  const auto n = *mcarea::fuzz::FieldValue(press.fields[9]);
  if (n <= 0 || !actual.count_text || !actual.area_text) return;
  const double area = std::stod(*actual.count_text) * 256 / n;
  // Half a thousandth is the rounding error of three decimals: 1 point of 3 gives 85.3333…, shown
  // as "  85.333". The negated comparison also rejects a NaN.
  if (actual.area_text->size() != 8 ||
      !(std::fabs(std::strtod(actual.area_text->c_str(), nullptr) - area) <= 0.0005 + 1e-12)) {
    Broken(Describe(press) + "\n  area text " + Text(actual.area_text) + " for count " +
           *actual.count_text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Press press = Decode(data, size);
  const Result expected = Expected(press);
  const Result actual = Actual(press);

  // Gathers all differences, so that one report shows every property that this press broke.
  std::ostringstream fault;
  if (actual.ops != expected.ops) {
    std::size_t i = 0;
    // Finds the first difference. If one list is the beginning of the other, i ends at the shorter
    // length and the report says "missing" or "no more".
    while (i < actual.ops.size() && i < expected.ops.size() && actual.ops[i] == expected.ops[i])
      ++i;
    fault << "\n  drawing operation " << i << " of " << actual.ops.size() << " is ";
    if (i < actual.ops.size())
      fault << actual.ops[i];
    else
      fault << "missing";
    fault << ", expected ";
    if (i < expected.ops.size())
      fault << expected.ops[i] << " of " << expected.ops.size();
    else
      fault << "no more";
  }
  if (actual.reads != expected.reads) {
    fault << "\n  read " << actual.reads.size() << " fields, expected " << expected.reads.size();
  }
  if (actual.outcome != expected.outcome || actual.message != expected.message) {
    fault << "\n  failure " << Quoted(actual.message) << ", expected " << Quoted(expected.message);
  }
  if (actual.count_text != expected.count_text) {
    fault << "\n  count text " << Text(actual.count_text) << ", expected "
          << Text(expected.count_text);
  }
  // After an expected failure the area text is known to be unset, so that is compared too; only a
  // finished press without a reference text is left to the check below.
  const bool area_known = expected.outcome != Outcome::kDone || expected.area_text;
  if (area_known && actual.area_text != expected.area_text) {
    fault << "\n  area text " << Text(actual.area_text) << ", expected "
          << Text(expected.area_text);
  }
  if (actual.seed != expected.seed) {
    fault << "\n  seed " << actual.seed << ", expected " << expected.seed;
  }
  if (!fault.str().empty()) Broken(Describe(press) + fault.str());
  // Runs after the report above, so the count text it relies on already equals the expected one.
  if (!area_known) CheckAreaReadsBack(press, actual);
  return 0;
}
