// TEMPORARY (not to land).
#include "game/combat/rules/spotting_pending.h"
#include "game/data/records/records_tables.h"
void DestroyUnit(std::int16_t unit, bool, std::int16_t)
{
    gUnit[unit].Status = 5;
    // X and Y of -1 take the unit off the map; X >= 0 is tested elsewhere for on-map units.
    gLoc[unit].X = -1;
    gLoc[unit].Y = -1;
}
void LaySmokeScreen(std::int16_t, std::int16_t) {}
const std::uint8_t UnitClassTurretTable[256] = {};
