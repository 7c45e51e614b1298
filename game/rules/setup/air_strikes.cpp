/*
 * Rolls how many air strikes each side gets in the coming battle and leaves the two counts in
 * gAirControl. Each nation's table entry for the battle's era drives its roll, the two rolls are
 * set against each other so that usually only the stronger one keeps anything, and large battles
 * add a bonus. Weather can cancel both sides' strikes, and counts given in the preferences replace
 * the rolled ones when no campaign is flagged. ScenarioState must already hold the nations, year,
 * season and visibility, because the rolls read them.
 */
#include "game/rules/setup/air_strikes.h"

#include <algorithm>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/battledate.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/units/unit_costs.h"

// Nations 44 and above fielded no air arm of their own before the fifties.
const std::int16_t AirStrikeTable[100][13] = {
    {3, 5, 6, 7, 6, 5, 4, 3, 0, 0, 0, 0, 0},  // 0
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 1
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 2
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 3
    {3, 3, 4, 3, 3, 3, 3, 3, 2, 6, 12, 12, 12},  // 4
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 5
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 6
    {3, 4, 5, 6, 6, 6, 6, 6, 5, 5, 6, 6, 8},  // 7
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 8
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 9
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 10
    {3, 3, 4, 4, 5, 6, 8, 8, 6, 6, 8, 8, 8},  // 11
    {3, 3, 4, 4, 5, 8, 10, 12, 9, 9, 9, 10, 14},  // 12
    {3, 3, 4, 4, 5, 8, 10, 12, 9, 9, 9, 10, 14},  // 13
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 14
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 15
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 16
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 17
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 18
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 19
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 20
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 21
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 22
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 23
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 24
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 25
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 26
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 27
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 28
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 29
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 30
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 31
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 32
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 33
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 34
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 35
    {0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 4, 4, 4},  // 36
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 37
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 38
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 39
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 40
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 41
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 42
    {3, 3, 4, 4, 4, 4, 4, 3, 3, 4, 5, 6, 6},  // 43
    {0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 6, 8, 8},  // 44
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 45
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 46
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 47
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 48
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 49
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 50
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 51
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 52
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 53
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 54
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 55
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 56
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 57
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 58
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 59
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 60
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 61
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 62
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 63
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 64
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 65
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 66
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 67
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 68
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 69
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 70
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 71
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 72
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 73
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 74
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 75
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 76
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 77
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 78
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 79
    {0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10},  // 80
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 81
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 82
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 83
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 84
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 85
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 86
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 87
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 88
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 89
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 90
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 91
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 92
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 93
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 94
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 95
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 96
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 97
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 98
    {0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 6, 6},  // 99
};

namespace {

constexpr int kPrefPointsSide0 = 80;
constexpr int kPrefPointsSide1 = 81;
constexpr int kPrefStrikesSide0 = 38;
constexpr int kPrefStrikesSide1 = 39;

int Entry(int nation, int era)
{
    // A nation outside 0..99 borrows row 0. The era is not checked here, so the caller must pass a
    // column from 0 to 12.
    return AirStrikeTable[nation >= 0 && nation < 100 ? nation : 0][era];
}

// A strike bonus for large battles: one for every 2000 points above 4000.
int Bonus()
{
    // The largest of both sides' points and gAllowed decides. 9000 points give (9000 - 4000) /
    // 2000 = 2, while 5999 still gives 0. The unsigned cast keeps point values above 32767
    // positive.
    int b = 0;
    for (int v : {int{static_cast<std::uint16_t>(gPref[kPrefPointsSide0])},
                  int{static_cast<std::uint16_t>(gPref[kPrefPointsSide1])}, int{gAllowed}})
        if (v > 0) b = std::max(b, v);
    return b > 4000 ? (b - 4000) / 2000 : 0;
}

// Weather, chance or a poor sky keeps both air forces on the ground.
bool Grounded()
{
    const ScenarioRecord& s = ScenarioState;
    // The tests run in order and roll only when their own conditions hold, so the number of random
    // draws used depends on the year, the season and the visibility.
    if (s.Year < 70 && s.Season > 1 && Random(50) < 20) return true;
    if (Random(99) < 2) return true;
    // The lower the visibility, the more rolls exceed it and ground the aircraft. From year 80 on,
    // poor visibility no longer matters.
    return s.Year < 80 && s.Visibility < 20 && Random(15) > s.Visibility;
}

// The larger roll keeps the difference, doubled now and then.
void Contest(int& a, int& b)
{
    if (a > b) {
        a -= b;
        b = 0;
        // Rolls of 7 and 4 leave 3 and 0, and the 3 becomes 6 if Random(5) exceeds it. Small leads
        // are therefore doubled more often than large ones. Equal rolls take neither branch, and
        // both sides keep what they rolled.
        if (Random(5) > a) a *= 2;
    } else if (b > a) {
        b -= a;
        a = 0;
        if (Random(5) > b) b *= 2;
    }
}

bool SuperPower(int n)
{
    return n == 12 || n == 13;
}

bool SmallAirForce(int n)
{
    return n == 23 || n == 58 || n == 72;
}

std::uint8_t StrikeByte(int v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

void RollAirStrikes()
{
    // Cleared first, so that the early return for grounded air forces leaves both sides with no
    // strikes.
    gAirControl[0] = gAirControl[1] = 0;
    const int p = ScenarioState.Nation[0];
    const int q = ScenarioState.Nation[1];
    const int e = NationalEraIndex(ScenarioState.Year);
    const int bonus = Bonus();
    const bool overridden = gPref[kPrefStrikesSide0] >= 0 || gPref[kPrefStrikesSide1] >= 0;
    // A count set for either side skips the grounding roll for both.
    if (!overridden && Grounded()) return;
    const int ep = Entry(p, e), eq = Entry(q, e);
    int a = Random(static_cast<std::int16_t>(ep));
    int b = Random(static_cast<std::int16_t>(eq));
    Contest(a, b);
    // Fresh rolls replace the outcome of Contest, so even the side that lost it gets strikes. Both
    // table entries must be above 0, because the clamp to 1..3 would otherwise hand a strike to a
    // nation that has none in this era.
    if (Random(100) > 85 && ep > 0 && eq > 0) {
        // A contested sky: both sides get a few strikes and no bonus.
        a = std::clamp<int>(Random(static_cast<std::int16_t>(ep)), 1, 3);
        b = std::clamp<int>(Random(static_cast<std::int16_t>(eq)), 1, 3);
    } else {
        // The bonus only enlarges an existing count. A side that Contest left at 0 stays at 0
        // however large the battle is.
        if (a > 0) a += bonus;
        if (b > 0) b += bonus;
    }
    const bool pq = SuperPower(p) && SmallAirForce(q), qp = SuperPower(q) && SmallAirForce(p);
    // From January 1960 to December 1973, nation 12 or 13 facing one of the small air forces may
    // get a single strike back after ending with none. A count above 0 is left alone.
    if ((pq || qp) && IsBattleDateInRange(1, 60, 12, 73) && Random(99) > 80) {
        if (pq && a == 0) a = 1;
        else if (qp && b == 0) b = 1;
    }
    if (ScenarioState.CampaignFlag == 0) {
        // A negative preference means no forced count for that side, while 0 is a real choice and
        // takes away its strikes. This comes last, so it overrides the rolls, the bonus and the
        // contested sky.
        if (gPref[kPrefStrikesSide0] >= 0) a = gPref[kPrefStrikesSide0];
        if (gPref[kPrefStrikesSide1] >= 0) b = gPref[kPrefStrikesSide1];
    }
    // The count is clamped before it is narrowed to a byte: 300 is stored as 255 instead of
    // wrapping to 44.
    gAirControl[0] = StrikeByte(a);
    gAirControl[1] = StrikeByte(b);
}
