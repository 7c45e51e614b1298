/*
 * Steps a unit's AuxStatus through 0, 1, 2 and back to 0, and copies the new value to the units it
 * carries. Side 1 and side 0's first unit are refused with a message and set to 0.
 */
#include "game/screens/campaign/auxiliary_status.h"

#include "game/screens/campaign/campaign_reports.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"

namespace {
constexpr int kFurtherLoads = 12;
}

void CycleAuxiliaryStatus(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits || unit >= UnitCount) return;
    UnitRecord& u = gUnit[unit];
    if (u.Side == 1 || unit == FirstUnitOfSide(0)) {
        ShowAuxiliaryRuleMessage(u.Side == 1 ? 6 : 5);
        u.AuxStatus = 0;
        return;
    }
    u.AuxStatus = static_cast<std::uint8_t>((u.AuxStatus + 1) % 3);
    // Status 2 records the current position as the entry point; the other two clear it.
    if (u.AuxStatus == 2) {
        u.EntryX = static_cast<std::uint8_t>(gLoc[unit].X);
        u.EntryY = static_cast<std::uint8_t>(gLoc[unit].Y);
    } else {
        u.EntryX = 0;
        u.EntryY = 0;
    }
    std::int16_t load = u.Passenger;
    // The cap allows 13 passengers and also ends the walk if Passenger links form a loop.
    for (int i = 0; i <= kFurtherLoads && load >= 0 && load < kMaxUnits; ++i) {
        gUnit[load].AuxStatus = u.AuxStatus;
        load = gUnit[load].Passenger;
    }
}
