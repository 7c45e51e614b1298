/*
 * Turns a nation number, and for some nations the battle date, into the frame or picture of its
 * flag. NationFlagShape asks FlagFrames for a pair of frames and picks one by kind. FlagFrames
 * tries the nations with special or dated flags first, then a formula for 1 to 42, then the fixed
 * rows, then a default, so every nation number gets an answer. Nothing is stored between calls, so
 * a changed battle date shows at the next call.
 */
#include "game/data/map/nation_flags.h"

#include "game/data/flow/battledate.h"

namespace {

constexpr std::int16_t kMarkerPictureBase = 9700;
constexpr std::int16_t kLastYear = 120;

struct Frames {
    std::int16_t button;  // kind 1
    std::int16_t small;   // kind 3
};

// A flag worn from one month to another (both included).
struct Period {
    std::int16_t m0, y0, m1, y1;
    Frames frames;
};

bool Holds(const Period& p) { return IsBattleDateInRange(p.m0, p.y0, p.m1, p.y1); }

// The first period that holds the battle date, else the fallback.
template <std::size_t N>
Frames ByDate(const Period (&periods)[N], Frames otherwise)
{
    for (const Period& p : periods)
        if (Holds(p)) return p.frames;
    return otherwise;
}

// One flag from a month on, another before it.
Frames From(std::int16_t month, std::int16_t year, Frames from, Frames before)
{
    // The period runs to December of year 120 to stand for an open end. Nation 10 changes in
    // January 79, so a battle in December 78 falls outside it and gets the earlier flag, {697,
    // 124}.
    const Period p[] = {{month, year, 12, kLastYear, from}};
    return ByDate(p, before);
}

Frames Nation26()
{
    static const Period periods[] = {
        {1, 74, 12, 77, {557, 96}},  {1, 78, 12, 79, {562, 97}},  {1, 80, 12, 86, {567, 98}},
        {1, 87, 12, 91, {572, 99}},  {1, 92, 12, 94, {577, 100}}, {1, 95, 12, 96, {582, 101}},
        {1, 97, 1, 102, {587, 102}},
    };
    return ByDate(periods, {552, 95});
}

Frames Nation86()
{
    // These periods do not overlap, so their order does not affect the result.
    static const Period periods[] = {
        {5, 79, 4, 80, {547, 94}}, {5, 65, 4, 79, {542, 93}}, {1, 64, 4, 65, {537, 92}}, {1, 53, 12, 63, {532, 91}},
    };
    // The fallback serves both ends: dates before January 53 and dates after April 80.
    return ByDate(periods, {527, 90});
}

// Rows 44 to 92 without a date: kind 1 and kind 3 by nation.
struct FixedRow {
    std::int16_t nation;
    Frames frames;
};
constexpr FixedRow kFixedRows[] = {
    {44, {13, 0}},    {45, {295, 44}},  {46, {300, 45}},  {47, {642, 113}}, {48, {310, 47}},  {49, {315, 48}},
    {50, {647, 114}}, {51, {325, 50}},  {53, {340, 53}},  {54, {345, 54}},  {55, {350, 55}},  {56, {355, 56}},
    {58, {365, 58}},  {59, {370, 59}},  {60, {375, 60}},  {61, {380, 61}},  {62, {652, 115}}, {63, {390, 63}},
    {64, {395, 64}},  {65, {400, 65}},  {66, {405, 66}},  {68, {415, 68}},  {70, {597, 71}},  {71, {435, 72}},
    {72, {440, 73}},  {73, {445, 74}},  {75, {460, 82}},  {76, {465, 77}},  {78, {476, 79}},  {79, {481, 80}},
    {80, {486, 81}},  {81, {496, 84}},  {82, {501, 85}},  {83, {506, 86}},  {84, {516, 88}},  {85, {521, 89}},
    {87, {592, 103}}, {88, {617, 107}}, {89, {622, 108}}, {90, {627, 109}}, {91, {687, 122}}, {92, {692, 123}},
    {100, {228, 105}},
};

// Nation 0 or 43, for example, matches no rule and ends here.
constexpr Frames kDefault{228, 43};

Frames FlagFrames(std::int16_t nation)
{
    switch (nation) {
    // The buttons of 1 and 3 fit the formula below (13 + 5 = 18, 13 + 15 = 28), but their small
    // frames are exchanged, so both must be caught before it.
    case 1: return {18, 3};
    case 3: return {28, 1};
    case 10: return From(1, 79, {63, 10}, {697, 124});
    case 11: return From(8, 91, {320, 49}, {68, 11});
    case 26: return Nation26();
    case 30: return From(2, 65, {163, 30}, {602, 104});
    case 33: return From(1, 81, {335, 52}, {178, 33});
    case 39: return From(12, 89, {637, 112}, {208, 39});
    case 40: return From(1, 77, {420, 69}, {213, 40});
    case 41: return From(4, 92, {632, 110}, {218, 41});
    case 52: return From(1, 95, {455, 76}, {330, 51});
    case 57: return From(2, 98, {360, 57}, {607, 106});
    case 67: return From(5, 70, {662, 117}, {657, 116});
    case 69: return From(12, 63, {672, 119}, {667, 118});
    case 74: return From(5, 50, {682, 121}, {677, 120});
    case 77: return From(4, 90, {491, 83}, {470, 78});
    case 86: return Nation86();
    default: break;
    }
    // Nation 5 gets button 13 + 25 = 38 and small frame 5. Dated nations in this range have
    // already returned from the switch.
    if (nation >= 1 && nation <= 42) return {static_cast<std::int16_t>(13 + 5 * nation), nation};
    for (const FixedRow& row : kFixedRows)
        if (row.nation == nation) return row.frames;
    return kDefault;
}

} // namespace

std::int16_t NationFlagShape(std::int16_t nation, std::int16_t kind)
{
    const Frames f = FlagFrames(nation);
    if (kind == 1) return f.button;
    if (kind == 2) return static_cast<std::int16_t>(kMarkerPictureBase + f.small);
    return f.small;
}
