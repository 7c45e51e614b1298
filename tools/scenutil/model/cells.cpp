/*
 * Turns typed cell text into numbers and moves text in and out of fixed-size character fields.
 * Callers parse first and clamp afterwards, so ParseInteger only has to keep huge values huge.
 */
#include "tools/scenutil/model/cells.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

namespace scenutil {

std::string Trim(std::string_view text)
{
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return std::string(text.substr(b, e - b));
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<long long> ParseInteger(std::string_view text)
{
    const std::string t = Trim(text);
    std::size_t i = 0;
    bool negative = false;
    // The sign is consumed here, so "-" alone reaches the next test with nothing left and is
    // refused.
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    if (i == t.size()) return std::nullopt;
    long long v = 0;
    // Below this bound one more digit cannot overflow long long.
    constexpr long long kBig = std::numeric_limits<long long>::max() / 10 - 10;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        // Once v reaches the bound further digits are checked but not added, so a very long number
        // stays far outside the int range and a trailing letter is still refused.
        if (v < kBig) v = v * 10 + (t[i] - '0');
    }
    return negative ? -v : v;
}

long long Clamp(long long v, long long low, long long high)
{
    return v < low ? low : v > high ? high : v;
}

void StoreText(char* field, std::size_t size, std::string_view text, std::size_t maxChars)
{
    // Zeroing the whole field leaves no rest of a longer old text. A NUL is certain to follow the
    // text only when maxChars is below size.
    std::memset(field, 0, size);
    const std::size_t n = std::min({text.size(), maxChars, size});
    std::memcpy(field, text.data(), n);
}

// Stops at size, so a field filled to its last byte needs no NUL.
std::string FieldText(const char* field, std::size_t size)
{
    std::size_t n = 0;
    while (n < size && field[n] != '\0') ++n;
    return std::string(field, n);
}

std::string BadCell::Message() const
{
    return "Row " + std::to_string(row) + ", column \"" + column + "\": \"" + text +
           "\" is not a number. Nothing was saved.";
}

} // namespace scenutil
