// The one 16-bit narrowing of the rules: a working value stored into a signed
// 16-bit field wraps as the field does (the rules state where it must not).
#pragma once

#include <cstdint>

inline std::int16_t S16(int v)
{
    return static_cast<std::int16_t>(v);
}
