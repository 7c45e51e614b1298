/*
 * Flattens one side's formations and their units into a single array for list screens. Each build
 * starts by clearing the list, so nothing of an earlier side remains. UnitOrderCount is both the
 * fill position and the number of valid entries.
 */
#include "game/data/battle/unit_order_list.h"

#include <cstring>

#include "game/core/shell/state_resets.h"

#include "game/data/records/records_tables.h"

UnitOrderEntry UnitOrderList[kUnitOrderEntries];
std::int16_t UnitOrderCount = 0;

namespace {

void ClearUnitOrderList()
{
    // Bytes of 0xFF read as -1 in the 16-bit fields; the names of unfilled entries have no
    // terminator.
    std::memset(UnitOrderList, 0xFF, sizeof UnitOrderList);
    UnitOrderCount = 0;
}

const battle_reset::Registrar kReset(ClearUnitOrderList);

} // namespace

void BuildFormationLists(std::int16_t side)
{
    ClearUnitOrderList();
    for (int f = 0; f < kMaxFormations; ++f) {
        if (gForm[f].InUse == 0 || gForm[f].Side != side) continue;
        for (int u = 0; u < kMaxUnits && UnitOrderCount < kUnitOrderEntries; ++u) {
            const UnitRecord& r = gUnit[u];
            if (r.InUse == 0 || r.Formation != f || r.Side != side) continue;
            UnitOrderEntry& e = UnitOrderList[UnitOrderCount++];
            e.Formation = static_cast<std::int16_t>(f);
            e.Unit = static_cast<std::int16_t>(u);
            std::memcpy(e.Name, r.Name, sizeof e.Name);
            // At most 15 characters survive the copy.
            e.Name[sizeof e.Name - 1] = '\0';
        }
    }
}
