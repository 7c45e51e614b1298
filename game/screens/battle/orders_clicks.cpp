// The orders screen's map clicks: the right click turns the unit or shows a
// unit, the left click selects, moves, or targets and fires.
#include "platform/draw_primitives.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/preference_index.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/selection_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/battle/formation_move.h"
#include "game/rules/battle/move_undo.h"
#include "game/rules/battle/unit_finders.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/distances.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/hit_chance.h"
#include "game/rules/combat/move_one_hex.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/map/hex_queries.h"
#include "game/rules/map/move_range.h"
#include "game/rules/map/path_search.h"
#include "game/rules/units/weapon_fire.h"

#include "game/view/battle/status_line.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/tactical_map.h"
#include "game/view/map/view_shading.h"
#include "game/view/sound/sound_effects.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/orders_screen_parts.h"
#include "game/screens/battle/unit_info_screen.h"

namespace {

// Carries out the mouse clicks on the map for the selected unit, s.current. A right click opens
// the unit's info screen, turns it, or turns it and previews range and hit chance; a left click
// shades the move range, changes the selection, or hands over to OrdersMoveOrder or
// OrdersTargetAndFire. Both rebuild the hex stack counts before they look at ClickedUnit, and an
// empty hex resets it to -1. Spotting is refreshed after a turn and before gLosList is read.
// OrdersCheckLostUnit moves the selection on once its unit is out of action.
constexpr std::uint8_t kNoMoveDirection = 9;
constexpr std::int16_t kPathBudget = 32000;

// u indexes gUnit unchecked, so the caller must already hold a valid slot; the -1 used for no unit
// may not get here.
std::uint8_t KindOf(std::int16_t u) { return UnitClassKind[gUnit[u].UnitClass]; }

// The unit turns towards the hex. Which of the hull and turret turn, and
// which bearings are set, depends on who asks (the turn, the preview or the
// fire click); the turret bearing always follows.
struct TurnRule {
    bool hullBearingNeedsMover;  // false: the hull bearing follows the hull direction's rule
    bool hullDirectionNeedsMover;
};

// Guns count as movers even at Speed 0, so a gun can swing its hull; other kinds need a Speed
// above 0.
bool Mover(std::int16_t u) { return KindOf(u) == KindGun || gUnit[u].Speed > 0; }

void TurnUnitTowards(std::int16_t u, std::int16_t x, std::int16_t y, const TurnRule& rule)
{
    UnitRecord& unit = gUnit[u];
    MapObjectRecord& o = gLoc[u];
    // The same turn is kept in two measures: the hex direction goes to the map object in gLoc, the
    // bearing to the unit record in gUnit.
    const auto dir = HexDirection(o.X, o.Y, x, y);
    const std::int16_t bearing = BearingBetweenHexes(o.X, o.Y, x, y);
    if (!rule.hullDirectionNeedsMover || Mover(u)) o.HullFacing = dir;
    if (!rule.hullBearingNeedsMover || Mover(u)) unit.HullFacing = bearing;
    if (KindOf(u) != KindInfantry) o.TurretFacing = dir;
    unit.TurretFacing = bearing;
}

// A fortification can turn only if its map object has a turret picture, that is, a value other
// than -1. OrdersTargetAndFire is stricter and does not turn the class at all.
bool CanTurn(std::int16_t u) { return gUnit[u].UnitClass != kFortificationClass || gLoc[u].TurretPicture != -1; }

void AfterTurn(std::int16_t u)
{
    UpdateSpottingAndReactionFire(u, kSpotOnly, 1);
    ShadeUnitView(u);
    UndoMove.Unit = -1;  // a turn is not taken back
}

// The turn towards an empty hex or a friend: hull and its bearing only for
// guns and movers, the turret unless the unit is infantry.
void TurnTowardsHex(std::int16_t u, std::int16_t x, std::int16_t y)
{
    if (!CanTurn(u)) return;
    UnitRecord& unit = gUnit[u];
    MapObjectRecord& o = gLoc[u];
    const auto dir = HexDirection(o.X, o.Y, x, y);
    const std::int16_t bearing = BearingBetweenHexes(o.X, o.Y, x, y);
    // The two tests are independent: a vehicle at Speed 0 swings only its turret, infantry with
    // Speed above 0 turns only its hull, and infantry at Speed 0 keeps all its facings.
    if (Mover(u)) {
        o.HullFacing = dir;
        unit.HullFacing = bearing;
    }
    if (KindOf(u) != KindInfantry) {
        o.TurretFacing = dir;
        unit.TurretFacing = bearing;
    }
}

void ShowRangeAndChance(std::int16_t u, std::int16_t enemy)
{
    const auto d = static_cast<std::int16_t>(UnitDistance(u, enemy));
    // The flag is raised for this one call and dropped at once, because OrdersTargetAndFire calls
    // the same HitChance and must not find it still set.
    HitChancePreviewFlag = 1;
    std::int16_t chance = HitChance(u, gUnit[u].WeaponSlot[0], enemy, d, 0);
    HitChancePreviewFlag = 0;
    if (chance < 0) chance = 0;
    DrawUnitPanel(enemy, 1);
    ClearMessageBar();
    PrintAt(200, 2, "RANGE: %u", static_cast<unsigned>(d));
    PrintAt(200, 12, "HIT CHANCE: %d%%", chance);
    PresentScreen();
}

void RightClickOnEnemy(OrdersScreenState& s, std::int16_t enemy)
{
    const std::int16_t u = s.current;
    if (CanTurn(u)) TurnUnitTowards(u, gLoc[enemy].X, gLoc[enemy].Y, {true, false});
    AfterTurn(u);
    // Read only after AfterTurn has refreshed the spotting, so the preview goes by the new facing.
    // The summary below appears whether or not the enemy is in sight.
    if (gLosList[u][enemy] == 1) ShowRangeAndChance(u, enemy);
    ShowUnitSummary(enemy);
}

bool Moves(const UnitRecord& u)
{
    // The Status tests here rely on the order of the values: StatusRetreating and everything above
    // it takes no move orders.
    if (u.Status >= StatusRetreating) return false;
    // Being pinned stops only classes with move type 0; other pinned units may still move.
    if (u.Status == StatusPinned && UnitClassMoveType[u.UnitClass] == 0) return false;
    // A unit with 199 moves used may still try a step; at 200 it is refused.
    return u.MovesUsed <= 199;
}

void PrepareSingleMove(OrdersScreenState& s)
{
    UnitRecord& u = gUnit[s.current];
    // The last direction is forgotten only before the first step of the turn. With moves already
    // used it stays, so a second order carries on from the earlier one.
    if (u.MovesUsed == 0 && u.Status < StatusRetreating) u.LastMoveDirection = kNoMoveDirection;
    ClearMessageBar();
    DrawUnitPanel(s.current, 1);
    DrawStatusLine();
    PresentScreen();
    // WalkToCursor breaks off when this is set, so a value left from an earlier move would stop
    // the new walk after one hex.
    MoveInterruptedFlag = 0;
    RebuildHexStackCounts(s.side);
}

// The unit boarded a carrier or was lost on the way: the selection passes on.
bool SelectionPassedOn(OrdersScreenState& s)
{
    const std::int16_t u = s.current;
    const std::int16_t carrier = gUnit[u].Carrier;
    // The carrier is tested before the unit itself, so a unit that has boarded hands the selection
    // to its carrier and not to the next unit of the side.
    if (IsUnitSlot(carrier) && IsUnitInUse(carrier)) {
        SelectOrdersUnit(s, carrier);
        return true;
    }
    if (!IsUnitInUse(u)) {
        SelectOrdersUnit(s, NextUnitOfSide(s.side, u, false));
        return true;
    }
    return false;
}

void WalkToCursor(OrdersScreenState& s, std::int16_t nodes, std::int16_t dist)
{
    int steps = 0;
    std::int16_t r = 1;
    const std::int16_t u = s.current;
    // The goal is the hex clicked: the spotting after each step puts the
    // cursor on the mover, which would end the walk after one hex.
    const std::int16_t goalX = CursorX, goalY = CursorY;
    do {
        std::int16_t x = goalX, y = goalY;
        // The path is read from its end: with nodes at 3 the steps take PathHexes[2], [1] and [0].
        // At distance 1 the array is not used and the clicked hex is the step itself.
        if (dist > 1) {
            if (nodes < 1 || nodes > kPathHexes) break;
            x = PathHexes[nodes - 1].x;
            y = PathHexes[nodes - 1].y;
        }
        r = MoveUnitOneHex(x, y, u, 2, 1, 0, 0);
        --nodes;
        // The sound waits for the first step that succeeds and plays once for the whole walk; a
        // refused first step stays silent.
        if (r == 1 && ++steps == 1) MapPlayMoveSound(u);
        // s.current may now be another unit, so the walk ends here; u still names the mover, and
        // OrdersMoveOrder sets s.redraw afterwards.
        if (SelectionPassedOn(s)) return;
        if (gUnit[u].Status < StatusDestroyed) ScrollViewToHex(gLoc[u].X, gLoc[u].Y);
        s.redraw = true;
        if (MoveInterruptedFlag) break;
    } while (r == 1 && !(gLoc[u].X == goalX && gLoc[u].Y == goalY));
}

// The mover, not the selection, is tested: after boarding the selection is
// already the carrier, so the boarding sound never played.
void AfterSingleMove(OrdersScreenState& s, std::int16_t mover)
{
    const std::uint8_t kind = KindOf(mover);
    const bool carried = IsUnitSlot(gUnit[mover].Carrier);
    if ((kind == KindInfantry || kind == KindInfantryWeapon || gUnit[mover].UnitClass == kAssaultBoatClass) && carried)
        PlaySoundEffect(1);
    if (!IsUnitSlot(s.current)) return;
    const std::int16_t u = s.current;
    const std::int16_t x = gLoc[u].X;
    // Only the left and right edges count: on a map 40 wide these are columns 0, 1 and 39. Moves
    // refuses units at this status, so it was reached during the walk or belongs to the unit the
    // selection passed to.
    if ((x < 2 || x >= MapWidth - 1) && gUnit[u].Status >= StatusRetreating) {
        RemoveMapObject(u);
        gUnit[u].OffMap = 1;
        ClearMessageBar();
        PrintAt(18, 4, "%.15s EXITS MAP", gUnit[u].Name);
        PresentScreen();
        CombatMessageDelay();
    }
    if (gPref[PREF_MOVE_RADIUS] == 1) MovementRange(u);
}

} // namespace

void OrdersMoveOrder(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current) || !Moves(gUnit[s.current])) return;
    const std::int16_t u = s.current;
    // A formation move branches off before the single-unit steps, so no SaveUndoMove is made here
    // for it.
    if (FormationMoveMode == 1) {
        CurrentFormation = gUnit[u].Formation;
        MapPlayMoveSound(u);
        MoveFormationAlongPath(CurrentFormation, CursorX, CursorY);
        s.redraw = true;
        return;
    }
    PrepareSingleMove(s);
    const std::int16_t nodes = FindHexPath(u, kPathBudget, {gLoc[u].X, gLoc[u].Y}, {CursorX, CursorY});
    // An adjacent hex needs no path, so at distance 1 the step is tried even with nodes at 0.
    const std::int16_t dist = HexDistance(gLoc[u].X, gLoc[u].Y, CursorX, CursorY);
    // A hex out of reach is refused in silence, as the orders phase has it:
    // no path, or no first step the moves left can pay, gives no message and
    // no movement sound (the shaded range shows the reach beforehand).
    if (nodes <= 0 && dist >= 2) return;
    // Saved before the first step, while the unit still stands in its starting hex.
    SaveUndoMove(u);
    WalkToCursor(s, nodes, dist);
    AfterSingleMove(s, u);
    s.redraw = true;
}

void OrdersTargetAndFire(OrdersScreenState& s, std::int16_t enemy)
{
    const std::int16_t u = s.current;
    // Kept so that firing again at the same enemy leaves ShotsAtTarget running; only a change of
    // target resets it.
    const std::int16_t previous = gUnit[u].Target;
    if (gUnit[u].UnitClass != kFortificationClass) TurnUnitTowards(u, gLoc[enemy].X, gLoc[enemy].Y, {true, true});
    UpdateSpottingAndReactionFire(u, kSpotOnly, 1);
    const auto d = static_cast<std::int16_t>(UnitDistance(u, enemy));
    std::int16_t best = 0;
    for (std::int16_t slot = 0; slot < 4; ++slot) {
        const std::int16_t shots = WeaponShotsPerTurn(u, slot, false);
        // A slot counts only if it has shots and a chance to hit. With shots 0, 3, 2, 0 and no
        // chance for the second slot, best ends at 2; below it matters only that best is above 0.
        if (shots > best && HitChance(u, gUnit[u].WeaponSlot[slot], enemy, d, slot) > 0) best = shots;
    }
    const bool sees = gLosList[u][enemy] == 1;
    // If no weapon can hit or the enemy is out of sight, nothing is fired and the old target
    // stays, though the unit has already turned.
    if (best > 0 && sees) {
        UnitRecord& unit = gUnit[u];
        if (previous != enemy) {
            unit.Target = enemy;
            unit.ShotsAtTarget = 0;
            if (d > unit.OpFireRange) unit.OpFireRange = static_cast<std::uint8_t>(d + 1);
        }
        FireAtTarget(u, -1);
        if (ShotFiredFlag) UpdateSpottingAndReactionFire(u, kSpotAfterFire, 0);
    }
    if (IsUnitSlot(s.current)) MovementRange(s.current);
    s.redraw = true;
}

bool OrdersRightClick(OrdersScreenState& s)
{
    // False tells the caller that the click picked nothing on the map; every later exit returns
    // true, even if no unit is selected.
    if (!PickUnitUnderMouse(s.side)) return false;
    s.redraw = true;
    RebuildHexStackCounts(s.side);
    const std::int16_t n = CountUnitsAtHex(CursorX, CursorY);
    const std::int16_t m = CountUnhiddenUnitsAtHex(CursorX, CursorY);
    if (n == 0) ClickedUnit = -1;
    if (!IsUnitSlot(s.current)) return true;
    const std::int16_t u = s.current;
    if (gLoc[u].X == CursorX && gLoc[u].Y == CursorY) {
        if (UnitInfoScreen(u)) {
            plat::FillPane(gPanes[kPaneWholeScreen], 0);
            RedrawTacticalMap(0, s.side);
            PresentScreen();
            UpdateSpottingAndReactionFire(u, kSpotAfterMove, 0);
        }
        return true;
    }
    const std::int16_t picked = ClickedUnit;
    // m leaves hidden units out, so a hex holding only hidden enemies is treated like an empty one
    // and the click does not give them away.
    if (m == 0 || !IsUnitSlot(picked) || gLoc[picked].Side == s.side) {
        TurnTowardsHex(u, CursorX, CursorY);
        // Tested again because TurnTowardsHex returns nothing; a unit that cannot turn keeps its
        // move undo.
        if (CanTurn(u)) AfterTurn(u);
        return true;
    }
    RightClickOnEnemy(s, picked);
    return true;
}

void OrdersLeftClick(OrdersScreenState& s, bool picked)
{
    if (!picked) return;
    s.redraw = true;
    RebuildHexStackCounts(s.side);
    // The cursor can be negative off the map, and HexIndex must not be asked for such a hex; it
    // counts as empty.
    const std::int16_t n = CursorX >= 0 && CursorY >= 0 ? HexUnitCount[HexIndex(CursorX, CursorY)] : 0;
    if (n == 0) ClickedUnit = -1;
    const std::int16_t p = ClickedUnit;
    if (n > 0 && p == s.current && IsUnitSlot(s.current)) {
        if (gUnit[p].Status < StatusRetreating && gPref[PREF_MOVE_RADIUS] == 1) MovementRange(p);
        return;
    }
    // This comes before the move and fire branches, so a click on a friendly unit selects it and
    // never orders a move into its hex.
    if (IsUnitSlot(p) && gUnit[p].Status <= StatusRouted && gLoc[p].Side == s.side) {
        SelectOrdersUnit(s, p);
        LastSelectedUnit = p;
        return;
    }
    if (!IsUnitSlot(p)) return OrdersMoveOrder(s);
    // A friendly unit beyond StatusRouted falls through to here and the click does nothing, since
    // the sides are equal.
    if (IsUnitSlot(s.current) && gLoc[p].Side != gLoc[s.current].Side) OrdersTargetAndFire(s, p);
}

void OrdersCheckLostUnit(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current) || s.noUnits) return;
    const UnitRecord& u = gUnit[s.current];
    // A carried unit is not lost, whatever its status, and stays selected.
    if (u.Status <= StatusRouted || IsUnitSlot(u.Carrier)) return;
    ClearHexShading();
    SelectOrdersUnit(s, NextUnitInFormationOrder(s.current, s.side, 0));
    DrawUnitPanel(s.current, 0);
    CentreMapOnUnit(s.current);
    CentreMapOnHex(CursorX, CursorY, 0, s.side);
    s.redraw = true;
    s.scrolled = false;
}
