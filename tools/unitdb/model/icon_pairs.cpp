// The editor's icon table: the hull and turret sprite of every icon number.
// Icons are filed in runs of consecutive sprites; in a run with turrets each
// icon takes its hull and then its turret. The runs keep clear of the sprite
// files that hold the game's own pictures (1 to 6, 14, 15, 18, 21, 64 and 95
// to 98) and the soldier figures (10 to 13); sprites 15762 to 18099, among
// others, are free for icons yet to come.
#include "tools/unitdb/model/unit_icons.h"

namespace unitdb {
namespace {

struct IconRun {
    int first, last;   // icon numbers
    int sprite;        // hull sprite of the first icon
    bool turret;
};

constexpr IconRun kIconRuns[] = {
    {0, 3, 0, true},          {4, 4, 8, false},         {5, 5, 9, true},
    {6, 16, 11, false},       {17, 19, 22, true},       {20, 22, 28, false},
    {23, 24, 700, false},     {25, 44, 702, true},      {45, 49, 742, false},
    {50, 53, 747, true},      {54, 56, 755, false},     {57, 77, 758, true},
    {78, 177, 800, true},     {178, 377, 1600, false},  {378, 477, 1900, true},
    {478, 2577, 2200, true},  {2578, 3553, 6500, false}, {3554, 4553, 7500, true},
    {4554, 7484, 9900, true}, {7485, 8382, 18100, false},
    // The last icon, which every higher number is read as, repeats the hull of icon 8282.
    {8383, 8383, 18897, false},
};

using Table = std::array<IconPair, kLastIcon + 1>;

constexpr Table BuildIconPairs()
{
    Table t{};
    for (IconPair& p : t) p = {-2, -2};   // not yet filed
    for (const IconRun& r : kIconRuns) {
        int s = r.sprite;
        for (int n = r.first; n <= r.last; ++n) {
            const auto hull = static_cast<std::int16_t>(s++);
            const auto turret = static_cast<std::int16_t>(r.turret ? s++ : -1);
            t[std::size_t(n)] = {hull, turret};
        }
    }
    return t;
}

constexpr Table kIconPairs = BuildIconPairs();

constexpr int IconsInRuns()
{
    int n = 0;
    for (const IconRun& r : kIconRuns) n += r.last - r.first + 1;
    return n;
}

constexpr bool EveryIconFiled()
{
    for (const IconPair& p : kIconPairs)
        if (p.hull < -1 || p.turret < -1) return false;
    return true;
}

constexpr int IconsWithoutTurret()
{
    int n = 0;
    for (const IconPair& p : kIconPairs) n += p.turret < 0;
    return n;
}

constexpr int LargestSprite()
{
    int s = -1;
    for (const IconPair& p : kIconPairs) {
        if (p.hull > s) s = p.hull;
        if (p.turret > s) s = p.turret;
    }
    return s;
}

static_assert(IconsInRuns() == kLastIcon + 1 && EveryIconFiled(), "every icon number lies in one run");
static_assert(IconsWithoutTurret() == 2100, "icons without a turret");
static_assert(LargestSprite() == 18997, "the largest sprite number");

} // namespace

const std::array<IconPair, kLastIcon + 1>& IconPairTable() { return kIconPairs; }

} // namespace unitdb
