/*
 * Turns reals into grid text and grid text back into numbers. Both parsers trim blanks, drop one
 * leading plus and demand that the rest be a number to its last character. They write the output
 * only on success, so a caller's preset value survives a failure.
 */
#include "tools/costcalc/model/arith.h"

#include <charconv>
#include <cstdlib>

namespace costcalc {
namespace {

std::string_view Trimmed(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

std::string RealText(Ext value)
{
    if (value == 0 || !std::isfinite(value)) return "0";
    // The exponent after rounding to 15 digits decides how many decimals remain.
    char sci[64];
    // Fourteen digits after the point make 15 significant ones. The exponent is read after
    // rounding because rounding can raise it: 9.9999999999999999 becomes 1.00000000000000e+01.
    auto r = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    std::string_view s(sci, static_cast<std::size_t>(r.ptr - sci));
    int exponent = std::atoi(std::string(s.substr(s.find('e') + 1)).c_str());
    // For 12.5 the exponent is 1, so 13 decimals are printed and the zeros then stripped. From
    // 1e14 on no decimals remain.
    int decimals = exponent >= 14 ? 0 : 14 - exponent;
    char fixed[128];
    r = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed, decimals);
    std::string text(fixed, r.ptr);
    // Without a point the trailing zeros belong to the whole number and must stay.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

bool ParseReal(std::string_view text, Ext& out)
{
    text = Trimmed(text);
    // from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    Ext v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops quietly at the first character it cannot use, so "12x" is caught by the end
    // check; it also reads "inf" and "nan", which isfinite turns away.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseInt(std::string_view text, std::int32_t& out)
{
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::int32_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    out = v;
    return true;
}

} // namespace costcalc
