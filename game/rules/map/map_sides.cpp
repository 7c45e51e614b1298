/*
 * Gives each of the two sides its home edge, 0 or 1, from a table of anchor nations.
 * ChooseByNationPair takes the first row that matches either nation, so the order of the rows
 * decides when both nations are anchors. The row and the opponent settle the anchor's edge, and
 * the other side gets the opposite one.
 */
#include "game/rules/map/map_sides.h"

#include <initializer_list>

#include "game/core/numbers/random.h"

#include "game/data/editor/side_schemes.h"
#include "game/data/records/records_tables.h"

namespace {

class NationList {
public:
    constexpr NationList() = default;
    constexpr NationList(std::initializer_list<int> nations)
    {
        for (int n : nations)
            nations_[count_++] = n;
    }
    constexpr bool Has(int n) const
    {
        // Only the filled slots are compared, so the zeros in the unused ones never match nation
        // 0.
        for (int i = 0; i < count_; ++i)
            if (nations_[i] == n)
                return true;
        return false;
    }

private:
    // The longest list holds 22 nations. The tables are constexpr, so a list of more than 24 would
    // fail to compile rather than overrun.
    int nations_[24] = {};
    int count_ = 0;
};

// One row of the anchor table: the anchor takes its start edge unless the
// opponent is in its first list (list edge) or its coin-toss list.
struct AnchorRow {
    int anchor;
    int startEdge;
    NationList first;
    // Read only when the opponent is in the first list; a row whose list is empty never uses it.
    int listEdge;
    NationList coinToss;
};

constexpr int kUsArmy = 12;
constexpr int kUsMarines = 13;

constexpr NationList kWarsawList{5, 19, 2, 11, 43, 39, 87, 79, 14};
constexpr NationList kInsurgents{23, 50, 26, 22, 8, 88, 72};

// In the order of search; row 4 stands for both U.S. nations.
constexpr AnchorRow kAnchors[] = {
    {44, 0, {6, 33, 19, 20, 53, 75, 73, 34, 13, 12, 28, 27, 7, 30, 48, 59, 83, 84, 85, 86, 82, 31}, 1, {}},
    {17, 1, {10}, 0, {}},
    {11, 1, {5, 19, 20, 14}, 0, {}},
    {kUsArmy, 0, {5, 6, 33, 34, 13, 12, 28, 27, 7, 19, 30, 48, 59, 83, 84, 85, 86, 82, 67, 54, 14}, 1, kInsurgents},
    {4, 0, {1, 40, 47, 6, 33, 34, 13, 12, 19, 28, 27, 7, 30, 49, 48, 59, 83, 84, 85, 86, 82, 90}, 1, {8}},
    {7, 0, {33, 14, 19, 20, 75, 73, 30, 40, 28, 27, 1, 13, 12, 49, 48, 59, 83, 84, 85, 86, 82, 6}, 1, kInsurgents},
    {6, 0, {33, 73, 30, 48, 59, 83, 84, 85, 86, 82, 45}, 1, kInsurgents},
    {2, 1, {5, 19, 20, 79, 11, 43, 39, 87, 14}, 0, {}},
    {36, 1, {5, 19, 2, 11, 43, 39, 38, 87, 79, 14}, 0, {}},
    {37, 1, kWarsawList, 0, {}},
    {38, 1, kWarsawList, 0, {}},
    {39, 1, kWarsawList, 0, {}},
    {87, 1, kWarsawList, 0, {}},
    {79, 1, {5, 19, 11, 43, 79, 14}, 0, {}},
    {5, 1, {}, 0, {}},
    {66, 1, {65, 79, 11}, 0, {}},
};

bool RowMatches(const AnchorRow& row, int a, int b)
{
    if (row.anchor == kUsArmy)
        return a == kUsArmy || b == kUsArmy || a == kUsMarines || b == kUsMarines;
    return a == row.anchor || b == row.anchor;
}

}  // namespace

void ChooseByNationPair()
{
    if (MapSidesLocked != 0)
        return;
    std::uint8_t* edge = ScenarioState.HomeEdge;
    const int a = ScenarioState.Nation[0];
    const int b = ScenarioState.Nation[1];
    // With nations 44 and 7 the row of 44 comes first and lists 7, so 44 gets edge 1 and 7 gets
    // edge 0; the row of 7 is not looked at.
    for (const AnchorRow& row : kAnchors) {
        if (!RowMatches(row, a, b))
            continue;
        int anchor = row.anchor;
        // The shared row must name the nation really present, or the test for the opponent would
        // go wrong. When 12 meets 13, 13 becomes the anchor and 12 the opponent.
        if (anchor == kUsArmy && (a == kUsMarines || b == kUsMarines))
            anchor = kUsMarines;
        const int opponent = a == anchor ? b : a;
        int e = row.startEdge;
        // The first list wins over the coin toss, and Random is drawn only for an opponent in the
        // coin-toss list, so other pairs leave the random sequence untouched.
        if (row.first.Has(opponent))
            e = row.listEdge;
        else if (row.coinToss.Has(opponent) && Random(100) > 50)
            e = 1;
        const std::uint8_t other = e == 1 ? 0 : 1;
        if (a == anchor) {
            edge[0] = static_cast<std::uint8_t>(e);
            edge[1] = other;
        } else {
            edge[1] = static_cast<std::uint8_t>(e);
            edge[0] = other;
        }
        return;
    }
    // Without an anchor, side 0 keeps the edge it had and side 1 takes the opposite.
    edge[1] = edge[0] == 1 ? 0 : 1;
}

void DecideMapSides() { ChooseByNationPair(); }

bool IsClass162To169(std::int16_t unit)
{
    // The range test must come before the read of gUnit.
    if (unit < 0 || unit >= kMaxUnits)
        return false;
    const int c = gUnit[unit].UnitClass;
    return c >= 162 && c <= 169;
}
