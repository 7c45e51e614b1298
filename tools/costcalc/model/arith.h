// Arithmetic of the cost model. Products of an integer and a decimal factor
// are formed in 80-bit extended precision and truncated, so exact decimal
// multiples land one lower where the factor's double lies below its decimal
// value (trunc(20 x 1.9) is 37); the published prices depend on it.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace costcalc {

using Ext = long double;
static_assert(std::numeric_limits<Ext>::digits == 64, "the cost model needs 80-bit extended reals");

// Sums and components are kept wider than the 32 bits of the original
// model so that no byte of a file can make a sum overflow.
using Points = std::int64_t;

// trunc(n x factor), the factor being the double nearest its decimal value.
inline Points TruncMul(Points n, double factor)
{
    return static_cast<Points>(static_cast<Ext>(n) * static_cast<Ext>(factor));
}

// ceil of a real, taken of the value rounded to a double.
inline Points CeilOf(Ext x) { return static_cast<Points>(std::ceil(static_cast<double>(x))); }

// A real as grid text: rounded to 15 significant digits, plain decimal
// notation, no trailing zeros or point ("0", "0.496", "12.5").
std::string RealText(Ext value);

// Parses the whole text as a decimal real (surrounding blanks allowed);
// false for anything else, including infinities and NaN.
bool ParseReal(std::string_view text, Ext& out);

// Parses the whole text as a 32-bit decimal integer (surrounding blanks and
// a sign allowed); false for anything else.
bool ParseInt(std::string_view text, std::int32_t& out);

} // namespace costcalc
