/*
 * Draws the selected unit's panel as text lines in the message bar. DrawUnitPanel resets the bar,
 * font and ink, then stops early for an invalid unit, one not shown in full, a carried one or turn
 * 0; otherwise it prints all lines. Each way out goes through Present. The line helpers share the
 * ink and the print position: a helper that changes the ink puts 10 back, and PrintAtCursor
 * continues the text before it. Drawing is not free of side effects, as CheckTarget can drop the
 * unit's stored target.
 */
#include "game/view/battle/unit_panels.h"

#include "game/core/shell/screen_layout.h"

#include "game/data/battle/selection_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"

#include "game/rules/battle/leader_titles.h"
#include "game/rules/battle/visible_targets.h"
#include "game/rules/combat/range_to_target.h"
#include "game/rules/combat/transport.h"
#include "game/rules/combat/visible_enemies.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

bool UnitShownInFull(std::int16_t unit, int side)
{
    // The unit number is only range-checked here; the side compared is the caller's, whatever the
    // record says.
    return unit >= 0 && unit < kMaxUnits && (side == CurrentSide || InScenarioEditor == 1);
}

const char* PanelAltitudeText(int altitude)
{
    static const char* const kTexts[3] = {"LANDED", "LOW ALTITUDE", "HIGH ALTITUDE"};
    // Out-of-range altitudes are clamped: -1 reads as LANDED and 7 as HIGH ALTITUDE.
    return kTexts[altitude < 0 ? 0 : altitude > 2 ? 2 : altitude];
}

namespace {

// Both the class and the IsAircraft state must agree, so a helicopter with IsAircraft 0 gets no
// altitude words.
bool FlyingHelicopter(const UnitRecord& u) { return HelicopterClasses(u.UnitClass) && u.IsAircraft != 0; }

// The early exits have only changed the message bar, so refreshing that pane is enough for them.
// With refresh other than 1 the caller has to present the drawing itself.
void Present(std::int16_t refresh, bool early)
{
    if (refresh != 1) return;
    if (early)
        PumpAndRefreshPane(kPaneMessageBar);
    else
        PumpAndRefresh();
}

void EnemyLines(std::int16_t unit)
{
    // For a hidden unit the bar stays as empty as DrawUnitPanel left it.
    if (gLoc[unit].Hidden != 0) return;
    PrintAt(2, 4, "%.15s\n", gUnit[unit].Name);
    PrintAt(2, 14, "%s\n", UnitStatusText(unit, true));
}

void ContactLine(const UnitRecord& u)
{
    if (InScenarioEditor == 1) return;
    // Link values above 2 count as 2, which keeps the index inside kInk: a link of 5 prints in ink
    // 11.
    const int contact = u.ChqLink > 2 ? 2 : u.ChqLink;
    static const std::uint8_t kInk[3] = {15, 14, 11};
    SetPlainInk(kInk[contact]);
    PrintAt(116, 4, "%s", ContactText(contact));
    SetPlainInk(10);
}

void NameLines(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    PrintAt(2, 4, "%s", FormationLetters(u.Formation));
    // While the whole formation moves, "-ALL> " takes the place of the unit's own slot, which
    // would read like "3>  ".
    if (FormationMoveMode != 0)
        PrintAtCursor("-ALL> ");
    else
        PrintAtCursor("%d>  ", u.FormationSlot);
    PrintAtCursor("%.15s ", u.Name);
    PrintAt(2, 14, "%s  ", UnitStatusText(unit, true));
}

void LoadLine(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    if (u.Passenger >= 0) {
        PrintAt(200, 24, "LOADED: %d (of %d)", CarriedLoadTotal(unit), UnitCarryCapacity(unit));
        // The altitude continues the load text on the same line; an empty helicopter prints it at
        // that position alone.
        if (FlyingHelicopter(u)) PrintAtCursor(", %s", PanelAltitudeText(u.Altitude));
    } else if (FlyingHelicopter(u)) {
        PrintAt(200, 24, "%s", PanelAltitudeText(u.Altitude));
    }
}

// A unit target stays only while it is in play, in sight range and seen.
void CheckTarget(std::int16_t unit)
{
    UnitRecord& u = gUnit[unit];
    // Values from kMaxUnits up are not units, so orders against a hex pass through here unchanged.
    if (u.Target < 0 || u.Target >= kMaxUnits) return;
    const std::int16_t t = u.Target;
    // The range call is limited to the unit's sight range, and a result of 100 or more counts as
    // out of sight.
    const bool keep = gUnit[t].Status < StatusAbandoned && RangeToTarget(unit, t, UnitSightRange(unit)) < 100 &&
                      gLoc[t].Hidden == 0;
    if (!keep) {
        u.Target = -1;
        u.Reserved126 = 0;
    }
}

void TargetLine(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    // Hex orders are matched first. Any other value that is no unit number ends in the count of
    // visible enemies.
    switch (u.Target) {
    case kTargetBombardHex:
    case kTargetAreaFire: PrintAt(2, 24, "BOMBARD: %d,%d", u.TargetX, u.TargetY); return;
    case kTargetFireSmoke:
    case kTargetLaySmoke: PrintAt(2, 24, "SMOKE HEX: %d,%d", u.TargetX, u.TargetY); return;
    default: break;
    }
    if (u.Target < 0 || u.Target >= kMaxUnits)
        PrintAt(2, 24, "ENEMY SEEN: %d", CountVisibleEnemies(unit));
    else
        PrintAt(2, 24, "TARGET: %.15s", gUnit[u.Target].Name);
}

bool HexOrderWithoutShots(std::int16_t target)
{
    // The codes have gaps: 1003 and 1004 are not among them, so units with those targets still
    // show their shot counts.
    return target == 1001 || target == 1002 || target == 1005 || target == 1006 || target == 1100;
}

void ShotsLine(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    PrintAt(200, 4, "SHOTS: ");
    for (int s = 0; s < 4; ++s) {
        if (s > 0) PrintAtCursor(":");
        // The order of the tests sets which mark wins: an empty or knocked-out slot is "-" even
        // under a hex order, and "X" hides the "*" of an inactive weapon. A unit may read "SHOTS:
        // 3:*:-:-".
        if (u.WeaponSlot[s] < 0 || u.WeaponKnockedOut[s] != 0)
            PrintAtCursor("-");
        else if (HexOrderWithoutShots(u.Target))
            PrintAtCursor("X");
        else if (u.WeaponActive[s] == 0)
            PrintAtCursor("*");
        else
            PrintAtCursor("%d", WeaponShotsPerTurn(unit, static_cast<std::int16_t>(s), false));
    }
}

void RangeLine(std::int16_t unit)
{
    // The limit is kept in hexes and each hex counts 50 yards or metres, so 12 prints as 600. A
    // set filter flag hides the figure altogether.
    const unsigned limit = gUnit[unit].OpFireRange;
    if (gExtraBlock.OpFireFilter[unit].FilterFlag != 0) {
        SetPlainInk(14);
        PrintAt(300, 4, "RANGE: - Filtered");
        SetPlainInk(10);
    } else if (gSettings.QDXRangeCode == 0) {
        PrintAt(300, 4, "RANGE: %u yards", limit * 50);
    } else if (gSettings.QDXRangeCode == 1) {
        PrintAt(300, 4, "RANGE: %u metres", limit * 50);
    } else {
        PrintAt(300, 4, "RANGE: %u hexes", limit);
    }
}

void MovesLines(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    const int moveType = UnitClassMoveType[u.UnitClass];
    // Move types 0 and 1 lose their moves from status 1 on, all others from status 2 on.
    const int stop = moveType == 0 || moveType == 1 ? 1 : 2;
    const int left = u.Speed - u.MovesUsed;
    // A pinned motorcycle unit keeps its remaining moves on show, so this test must precede the
    // general status test.
    if (MotorcycleClasses(u.UnitClass) && u.Status == StatusPinned && u.MovesUsed <= u.Speed)
        PrintAt(200, 14, "MOVES: %d :", left);
    else if (u.MovesUsed > u.Speed || u.Status >= stop) {
        // The left-over can be negative here: speed 5 with 7 used gives -2. It is shown as 0 while
        // the status still allows moving and as "-" otherwise.
        if (u.Status < stop)
            PrintAt(200, 14, "MOVES: %d :", 0);
        else
            PrintAt(200, 14, "MOVES: %s :", "-");
    } else {
        PrintAt(200, 14, "MOVES: %d :", left);
    }
    // The second figure, in its own ink, is for swimming and draws on the same MovesUsed.
    SetPlainInk(100);
    if (u.SwimSpeed == 0) {
        if (u.Status < stop)
            PrintAt(265, 14, "%d", 0);
        else
            PrintAt(265, 14, "-");
    } else {
        // With swim speed 4, 3 used moves leave 1 and 5 leave 0. Here a stopped unit shows 0, not
        // "-".
        const bool none = u.MovesUsed > u.SwimSpeed || u.Status >= stop;
        PrintAt(265, 14, "%d", none ? 0 : u.SwimSpeed - u.MovesUsed);
    }
    SetPlainInk(10);
    if (u.Suppression != 0) PrintAt(300, 14, "SUPPRESSION: %d ", u.Suppression);
}

} // namespace

void DrawUnitPanel(std::int16_t unit, std::int16_t refresh)
{
    ClearMessageBar();
    SelectFont(kFont1);
    SetPlainInk(10);
    ResetPointer();
    if (unit < 0 || unit >= kMaxUnits) {
        Present(refresh, true);
        return;
    }
    if (!UnitShownInFull(unit, gUnit[unit].Side)) {
        EnemyLines(unit);
        Present(refresh, true);
        return;
    }
    ContactLine(gUnit[unit]);
    NameLines(unit);
    if (gUnit[unit].Carrier >= 0) {
        // The outermost carrier is named; if that number is out of range, the unit's own name
        // stands in.
        const std::int16_t top = TopCarrier(unit);
        PrintAt(2, 24, "CARRIED BY: %.15s ", gUnit[top >= 0 && top < kMaxUnits ? top : unit].Name);
        Present(refresh, true);
        return;
    }
    LoadLine(unit);
    // On turn 0 the panel ends before the target, shots, range and moves.
    if (ScenarioState.Turn == 0) {
        Present(refresh, true);
        return;
    }
    // This has to run before TargetLine and ShotsLine, which both read Target; otherwise they
    // would report a target that has just been lost.
    CheckTarget(unit);
    ForgetLostSightings(unit);
    TargetLine(unit);
    ShotsLine(unit);
    RangeLine(unit);
    MovesLines(unit);
    Present(refresh, false);
}
