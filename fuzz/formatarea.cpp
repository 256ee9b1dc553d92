// FormatArea on any double, taken from the first eight input bytes (little
// endian; missing bytes are zero). Whatever the value, the text is at least
// eight characters, right-aligned, "-" first exactly when the sign bit is set,
// and the same digits for x and -x; finite values read back close to x; and
// where the processor has 80-bit numbers the text is exactly the one its own
// arithmetic gives.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/fieldtext.h"
#include "reference.h"

namespace {

using mcarea::fuzz::Broken;
using mcarea::fuzz::Quoted;

std::string Hex(double x) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a (%.17g)", x, x);
  return buffer;
}

// The text without its padding, after checking that the padding is right.
std::string Body(double x, const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::string body = first == std::string::npos ? "" : text.substr(first);
  if (body.empty() || body.find(' ') != std::string::npos ||
      text.size() != std::max<std::size_t>(8, body.size())) {
    Broken("FormatArea(" + Hex(x) + ") gave " + Quoted(text) + ", not right-aligned in 8");
  }
  return body;
}

// [-]digits.ddd, the integer digits without a leading zero unless they are "0".
bool IsFixedPoint(const std::string& body) {
  const std::size_t start = body[0] == '-' ? 1 : 0;
  const std::size_t point = body.find('.');
  if (point == std::string::npos || point == start || body.size() != point + 4) return false;
  if (body[start] == '0' && point != start + 1) return false;
  for (std::size_t i = start; i < body.size(); ++i) {
    if (i != point && (body[i] < '0' || body[i] > '9')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8 && i < size; ++i) bits |= std::uint64_t{data[i]} << (8 * i);
  double x;
  std::memcpy(&x, &bits, sizeof x);

  const std::string text = mcarea::FormatArea(x);
  const std::string body = Body(x, text);
  if (std::isnan(x) || std::isinf(x)) {
    const char* expected = std::isnan(x) ? "     Nan" : x > 0 ? "    +Inf" : "    -Inf";
    if (text != expected) Broken("FormatArea(" + Hex(x) + ") gave " + Quoted(text));
    return 0;
  }

  if (!IsFixedPoint(body) || (body[0] == '-') != std::signbit(x)) {
    Broken("FormatArea(" + Hex(x) + ") gave " + Quoted(text) +
           ", not [-]digits.ddd with the sign of x");
  }
  const std::string mirror = Body(-x, mcarea::FormatArea(-x));
  if ((std::signbit(x) ? body.substr(1) : "-" + body) != mirror) {
    Broken("FormatArea(" + Hex(x) + ") gave " + Quoted(text) + " but FormatArea(-x) " +
           Quoted(mirror));
  }

  // Three decimals rounded from the 18-digit form: within half a thousandth of
  // x plus the few units in the last digits by which that form and the double
  // nearest to the text may differ. Above 10^15 only those last digits remain.
  const double back = std::strtod(body.c_str(), nullptr);
  const double a = std::fabs(x);
  const double allowed = a < 1e15 ? 0.0005 + (1 + a) * 4e-16 : a * 1e-15;
  if (!(std::fabs(back - x) <= allowed)) {
    Broken("FormatArea(" + Hex(x) + ") gave " + Quoted(text) + ", which reads back as " +
           Hex(back));
  }

  if constexpr (mcarea::fuzz::kNativeExtended) {
    const std::string native = mcarea::fuzz::NativeAreaText(x);
    if (text != native) {
      Broken("FormatArea(" + Hex(x) + ") gave " + Quoted(text) + ", 80-bit arithmetic " +
             Quoted(native));
    }
  }
  return 0;
}
