/*
 * Holds the state shared during the computer's turn, with helpers that locate a unit, turn it
 * toward a hex and report on it to the screen. A battle reset clears the objectives, step count
 * and cursor flag through kReset. SmoothMoveFlag and gComputerTurnWork are handed to
 * KRV_BATTLE_TABLE instead.
 */
#include "game/rules/computer/computer_state.h"

#include <cstdarg>
#include <cstdio>

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/state_resets.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/distances.h"
#include "game/rules/map/hex_queries.h"

SideObjectiveHex SideObjective[2];
std::int16_t MoveStepCount = 0;
std::uint8_t MapCursorHidden = 0;
std::uint8_t SmoothMoveFlag = 0;
ComputerTurnWork gComputerTurnWork;

namespace {
const battle_reset::Registrar kReset([] {
    SideObjective[0] = SideObjective[1] = SideObjectiveHex{};
    MoveStepCount = 0;
    MapCursorHidden = 0;
});
} // namespace

// Gives (-1, -1) when the unit has no place.
void UnitHex(int unit, std::int16_t& x, std::int16_t& y)
{
    // A carried unit stands where its carrier walk ends, as for every distance.
    const MapObjectRecord* place = UnitPlace(static_cast<std::int16_t>(unit));
    x = place != nullptr ? place->X : std::int16_t{-1};
    y = place != nullptr ? place->Y : std::int16_t{-1};
}

// Facing is kept in two forms: the map object takes the hex direction, the unit record the
// bearing.
void FaceHex(int unit, std::int16_t x, std::int16_t y)
{
    MapObjectRecord& o = gLoc[unit];
    const std::int16_t d = HexDirection(o.X, o.Y, x, y);
    const std::int16_t b = BearingBetweenHexes(o.X, o.Y, x, y);
    o.HullFacing = d;
    gUnit[unit].HullFacing = b;
    gUnit[unit].TurretFacing = b;
    // An infantry map object keeps its old turret facing.
    if (GroupOf(unit) != KindInfantry) o.TurretFacing = d;
}

void ComputerMessage(int unit, const char* format, ...)
{
    if (ControlMode != 3) return;
    char text[160];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 159 characters; printing it through "%s" keeps percent signs in it
    // literal.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    CurrentMapEffects().CentreMapOnHex(gLoc[unit].X, gLoc[unit].Y, 1, -1);
    CurrentMessages().ClearMessageBar();
    CurrentMessages().Print(16, 12, "%s", text);
    CurrentMessages().Refresh();
    CombatMessageDelay();
}

namespace {
KRV_BATTLE_TABLE(SmoothMoveFlag);
KRV_BATTLE_TABLE(gComputerTurnWork);
} // namespace
