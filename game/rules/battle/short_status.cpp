#include "game/rules/battle/short_status.h"

#include <cstdio>
#include <cstring>

#include "game/data/records/records_tables.h"

#include "game/rules/units/unit_status.h"

namespace {
// The status buffer holds far more than the longest short word and its mark.
constexpr std::size_t kShortTextRoom = 40;
} // namespace

const char* ShortUnitStatusText(std::int16_t unit, std::uint8_t withReinforcement)
{
    // The same shared buffer as the long status text: UnitStatusText of no unit
    // hands it back emptied.
    char* text = const_cast<char*>(UnitStatusText(-1, false));
    if (unit < 0 || unit >= kMaxUnits) return text;
    UnitRecord& u = gUnit[unit];
    const char* word = u.Status < 7 ? UnitStatusNames[u.Status] : "";
    if (u.Carrier >= 0) {
        word = "Passenger";
    } else if (u.Status == StatusPinned && u.IsVehicle != 0) {
        word = "Buttoned";
    } else if (u.Status == StatusReady && u.IsVehicle != 0 && u.Speed == 0 && u.SwimSpeed == 0) {
        word = "Immobilised";
        u.MoveCount = 0;
    }
    std::snprintf(text, kShortTextRoom, "%s", word);
    if (withReinforcement == 1 && u.ReinforcementTurn > 0) {
        const std::size_t used = std::strlen(text);
        std::snprintf(text + used, kShortTextRoom - used, ",R[%.2d]", u.ReinforcementTurn);
    }
    return text;
}
