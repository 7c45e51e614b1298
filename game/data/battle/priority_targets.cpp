/*
 * Marks and unmarks a side's priority target hexes in gPri and answers whether a hex is marked.
 * The toggle works within the first entries that the allowance grants, while the hex test reads
 * the side's whole row. The allowance is worked out afresh at each call from missions, units and
 * year, so it can shrink when observers are lost.
 */
#include "game/data/battle/priority_targets.h"

#include <algorithm>

#include "game/data/flow/turn_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"

namespace {


bool ValidSide(std::int16_t side) { return side == 0 || side == 1; }

int MissionAllowance(int mission)
{
    switch (mission) {
    case 0: return 5;  // Assault
    case 1: return 3;  // Advance
    case 2: return 2;  // Delay
    case 3: return 4;  // Defend
    default: return 1;
    }
}

} // namespace

std::uint8_t IsPriorityTargetHex(std::int16_t side, std::int16_t x, std::int16_t y)
{
    if (!ValidSide(side)) return 0;
    for (const PriorityTargetRecord& p : gPri[side])
        if (p.Set && p.X == x && p.Y == y) return 1;
    return 0;
}

std::int16_t PriorityTargetHexAllowance(std::int16_t side)
{
    if (!ValidSide(side)) return 1;
    const bool differ = ScenarioState.Mission[0] != ScenarioState.Mission[1];
    // With equal missions the base is 1 and observers add no basic point. With Assault against
    // Defend, side 0 starts at 5; one observer in year 75 with RangeFinder 20 adds 3, giving 8.
    int n = differ ? MissionAllowance(ScenarioState.Mission[side]) : 1;
    for (const UnitRecord& u : gUnit) {
        if (!u.InUse || u.Side != side || !ObserverClasses(u.UnitClass)) continue;
        if (differ) n += 1;
        if (ScenarioState.Year >= 70) n += 1;
        if (u.EwLevel == 15) n += 2;
        if (u.RangeFinder >= 20) n += 1;
    }
    if (InScenarioEditor) n = 10;
    // The cap keeps the toggle's search inside the side's ten entries.
    return static_cast<std::int16_t>(std::min(n, 10));
}

void TogglePriorityTargetHexAt(std::int16_t side, std::int16_t x, std::int16_t y)
{
    // An invalid side gets 0, which skips the edit before gPri is indexed.
    const int n = ValidSide(side) ? PriorityTargetHexAllowance(side) : 0;
    if (n > 0) {
        PriorityTargetRecord* entries = gPri[side];
        PriorityTargetRecord* hit = std::find_if(entries, entries + n, [&](const PriorityTargetRecord& p) {
            return p.Set && p.X == x && p.Y == y;
        });
        if (hit != entries + n) {
            hit->Set = 0;  // the entry keeps its hex
        } else {
            PriorityTargetRecord* freeEntry =
                std::find_if(entries, entries + n, [](const PriorityTargetRecord& p) { return p.Set == 0; });
            // Shown is carried over from the old entry; with no free entry the request is dropped.
            if (freeEntry != entries + n) *freeEntry = {1, freeEntry->Shown, x, y};
        }
    }
    PlaceAirMissionMarkers();
}
