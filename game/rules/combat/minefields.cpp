/*
 * Decides what a mined hex, an enemy demolition charge or barbed wire does to a unit, and applies
 * the losses, suppression, wrecks and messages. Mines and wire share one run of obstacle objects
 * in gLoc and are told apart by TurretFacing, which for a minefield also holds its strength; gMine
 * and gMineDetect are marks per hex that have to agree with those objects. Entering a field leads
 * from the object search to the danger roll, then to a blast on a vehicle or on foot troops, or to
 * an engineer's detection. Charges and wire have their own entry points but share the loss and
 * message steps.
 */
#include "game/rules/combat/minefields.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/display/map_effects.h"
#include "game/data/display/messages.h"
#include "game/data/display/sounds.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/map/mapobjects.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"
#include "game/data/units/undo_move.h"

#include "game/rules/combat/computer_hooks.h"
#include "game/rules/combat/crews.h"
#include "game/rules/combat/damage.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/engineers.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/transport.h"
#include "game/rules/units/unit_status.h"

namespace {

// First of four field pictures; DetonateMinefield adds 0 to 3 according to the strength left.
constexpr std::int16_t kMinePicture = 1426;
constexpr std::int16_t kMineBlastPicture = 1548;
// First of a run of pictures: hull and turret each add their own Random(3), so the two can differ.
constexpr std::int16_t kBurningWreckPicture = 1467;
constexpr std::int16_t kImmobilisedPicture = 1483;
constexpr std::int16_t kDetectSound = 1;
constexpr std::int16_t kMineSound = 72;


// ControlMode holds either the one side the computer plays or 3, which makes it the mover
// whichever side is current.
bool ComputerMoves() { return CurrentSide == ControlMode || ControlMode == 3; }
// The side whose view follows the mines: both sides' when the computer moves.
std::int16_t MineViewSide() { return ComputerMoves() ? std::int16_t{2} : std::int16_t{-1}; }

// The format must take exactly one string. Refresh comes before the delay so that the text is
// visible while play pauses, and the ink is put back because later prints share it.
void Message(std::int16_t x, std::int16_t y, const char* format, const char* name)
{
    CurrentMessages().SetInk(kMessageInk);
    CurrentMessages().Print(x, y, format, name);
    CurrentMessages().Refresh();
    CurrentMessages().SetInk(kPlainInk);
    CombatMessageDelay();
}

// Callers must cap losses at u.Strength first: Strength is a byte, so taking 5 from 3 would leave
// 254. MenLost stops at 255 instead of wrapping.
void TakeLosses(UnitRecord& u, int losses)
{
    u.Strength = static_cast<std::uint8_t>(u.Strength - losses);
    u.Damage = static_cast<std::uint16_t>(u.Damage + losses);
    u.MenLost = static_cast<std::uint8_t>(std::min(u.MenLost + losses, 255));
}

// Every unit has one wreck object of its own at kWreckObject + unit, so a second call for the same
// unit overwrites the first wreck.
void PlaceWreckObject(std::int16_t unit, std::int16_t hull, std::int16_t turret, std::int16_t x, std::int16_t y)
{
    MapObjectRecord& w = gLoc[kWreckObject + unit];
    w.HullPicture = hull;
    w.TurretPicture = turret;
    w.HullFacing = 5;
    w.TurretFacing = 5;
    w.Hidden = 0;
    PlaceMapObject(static_cast<std::int16_t>(kWreckObject + unit), x, y);
    w.Side = 2;
}

// Passengers put off by the blast; the one that was carried loses men.
void BlastPassengers(std::int16_t unit, bool withLosses)
{
    const std::int16_t off = LoadUnloadUnit(unit, false, 25, 10, -1);
    // A refused unload hands back a code, not a unit: nobody to hurt then.
    if (!withLosses || !IsUnitSlot(off))
        return;
    UnitRecord& p = gUnit[off];
    int losses;
    // For a mine-resistant carrier a draw of 50 spares the passenger and a draw of 20 costs
    // Random(3) men; other carriers cost Random(10).
    if (MineResistantClasses(gUnit[unit].UnitClass))
        losses = Random(99) > 33 ? 0 : Random(3);
    else
        losses = Random(10);
    // The cap keeps the byte in TakeLosses from wrapping: a draw of 7 against a strength of 4
    // takes 4. Even with no losses the passenger is pinned and out of moves.
    TakeLosses(p, std::min<int>(losses, p.Strength));
    p.Status = StatusPinned;
    p.MovesUsed = 99;
    SetUnitSpriteByStrength(off);
}

// A draw above resist destroys the vehicle, anything else immobilises it. The passenger is put off
// before that draw, so it is dealt with the same way in both outcomes.
void VehicleBlast(std::int16_t unit, std::int16_t x, std::int16_t y, int resist)
{
    UnitRecord& u = gUnit[unit];
    if (u.Passenger != -1)
        BlastPassengers(unit, true);
    if (Random(9) > resist) {
        // The crew's chance comes before DestroyUnit, while the vehicle is still in play. With an
        // experience of 70, a draw of 69 gets them out and 70 does not.
        if (Random(110) < u.Experience)
            BailOutCrew(unit, true, 99);
        DestroyUnit(unit, true, -1);
        const std::int16_t hull = static_cast<std::int16_t>(kBurningWreckPicture + Random(3));
        const std::int16_t turret = static_cast<std::int16_t>(kBurningWreckPicture + Random(3));
        PlaceWreckObject(unit, hull, turret, x, y);
        gBlock[HexIndex(x, y)].SmokeFire = 101;
        CurrentMapEffects().ScrollViewToCursor();
        CurrentMessages().SetInk(kMessageInk);
        CurrentMessages().Print(18, 14, "%.15s DESTROYED by MINE", u.Name);
        CurrentMessages().SetInk(kPlainInk);
        CurrentSounds().PlaySound(kMineSound);
        RecordEvent(kEventSound, kMineSound);
        CombatMessageDelay();
        SpreadSuppression(unit);
        return;
    }
    // With both speeds at 0 the vehicle can neither drive nor swim, but it stays in play:
    // DestroyUnit is not called, and the picture placed below only marks the hex.
    u.Speed = 0;
    u.SwimSpeed = 0;
    ApplySuppression(unit, 10);
    u.Damage = static_cast<std::uint16_t>(u.Damage + 1);
    gLoc[unit].Hidden = 0;
    PlaceWreckObject(unit, kImmobilisedPicture, kImmobilisedPicture, x, y);
    Message(18, 14, "%.15s IMMOBILISED by MINE", u.Name);
}

// Also handles motorcycles, whose passengers are put off without losses. A unit with no strength
// left is still pinned, but the zero losses end the call before any message.
void FootBlast(std::int16_t unit)
{
    UnitRecord& u = gUnit[unit];
    if (MotorcycleClasses(u.UnitClass) && u.Passenger != -1)
        BlastPassengers(unit, false);
    const int losses = std::min<int>(1 + Random(2), u.Strength);
    TakeLosses(u, losses);
    u.Status = StatusPinned;
    u.MovesUsed = 99;
    if (losses <= 0)
        return;
    SetUnitSpriteByStrength(unit);
    CurrentMessages().SetInk(kMessageInk);
    if (losses > 1)
        CurrentMessages().Print(18, 14, " %d CASUALTIES in MINEFIELD", losses);
    else
        CurrentMessages().Print(18, 14, " %d CASUALTY in MINEFIELD", losses);
    CurrentMessages().Refresh();
    CurrentMessages().SetInk(kPlainInk);
    CombatMessageDelay();
    ApplySuppression(unit, static_cast<std::int16_t>(3 * losses));
    if (u.Strength == 0) {
        DestroyUnit(unit, true, -1);
        RemoveMapObject(unit);
    }
}

// Position alone does not settle the match, since wire and mines can lie on the same hex; the flag
// says which kind is wanted. The lowest-numbered match wins.
std::int16_t FindObstacle(std::int16_t x, std::int16_t y, bool wire)
{
    for (int n = kObstacleFirst; n <= kObstacleLast; ++n) {
        const MapObjectRecord& o = gLoc[n];
        if (o.X == x && o.Y == y && IsWireStrength(o.TurretFacing) == wire)
            return static_cast<std::int16_t>(n);
    }
    return -1;
}

}  // namespace

std::int16_t FindMinefieldObject(std::int16_t x, std::int16_t y) { return FindObstacle(x, y, false); }
std::int16_t FindWireObject(std::int16_t x, std::int16_t y) { return FindObstacle(x, y, true); }

namespace {

// The tanks built to clear mines: the mine-clearing and the engineer tank.
constexpr ClassGroup kMineClearingTankClasses{36, 37};
constexpr int kMineRoll = 50;
// A known field is still dangerous to this much at most.
constexpr int kKnownFieldMostDanger = 30;
constexpr int kHardenedResistance = 7;

// The chance in 50 that the field goes off under the unit.
int MineDanger(const UnitRecord& u, bool engineer, int strength, bool known)
{
    // Strength 20 and MoveCount 3 give 23. In an unknown field a unit of strength 10 that has
    // moved more than once adds its strength too, which makes 33.
    int danger = strength + u.MoveCount;
    if (!known && u.MoveCount > 1)
        danger += u.Strength;
    const bool clearer = kMineClearingTankClasses(u.UnitClass) || UnitClassKind[u.UnitClass] == KindInfantry;
    // The reductions exclude each other. A clearer that has spent no moves gets a tenth, but only
    // in a known field; otherwise an engineer gets a fifth, known or not, so 33 becomes 6.
    if (u.MovesUsed == 0 && clearer && known)
        danger /= 10;
    else if (engineer)
        danger /= 5;
    // The division comes first, then the 5 off and the cap. A danger of 42 becomes 37 and is cut
    // to 30, while a clearer's 42 / 10 - 5 = -1 is lifted to 1, so some risk remains.
    if (known)
        danger = std::min(danger - 5, kKnownFieldMostDanger);
    return std::max(danger, 1);
}

// An engineer finds a field not yet known and stops for the turn.
void DetectMinefield(UnitRecord& u, int hex, std::int16_t x, std::int16_t y)
{
    // Using up the whole Speed is what halts the engineer.
    u.MovesUsed = u.Speed;
    CurrentSounds().PlaySound(kDetectSound);
    RecordEvent(kEventSound, kDetectSound);
    // Later entries now count as known in MineDanger, for this unit and for others.
    gMineDetect[hex] = 1;
    CurrentMessages().ClearMessageBar();
    CurrentMessages().SetInk(kMessageInk);
    CurrentMessages().Print(12, 14, "%.15s detects MINEFIELD", u.Name);
    CurrentMapEffects().CentreMapOnHex(x, y, 1, MineViewSide());
    CurrentMessages().Refresh();
    CurrentMessages().SetInk(kPlainInk);
    CombatMessageDelay();
}

// The field goes off: it weakens (or is spent), is shown, and blasts the unit.
void DetonateMinefield(std::int16_t unit, std::int16_t field, int strength, std::int16_t x, std::int16_t y)
{
    UnitRecord& u = gUnit[unit];
    MapObjectRecord& o = gLoc[field];
    const int hex = HexIndex(x, y);
    gMineDetect[hex] = 1;
    CurrentMessages().ClearMessageBar();
    const int s = std::max(strength - 1, 0);
    o.TurretFacing = static_cast<std::int16_t>(s);
    // Every blast costs one point of strength, and a weaker field is more easily used up: with 3
    // left, a draw of 2 keeps it and a draw of 4 removes it. The hex marks are cleared together
    // with the object.
    if (Random(5) >= s) {
        gMine[hex] = 0;
        gMineDetect[hex] = 0;
        RemoveMapObject(field);
    } else {
        o.Hidden = 0;
        // A strength of 35 gives 3 - 1 = 2, the third picture; anything below 20 shows the first.
        o.HullPicture = static_cast<std::int16_t>(kMinePicture + std::clamp(s / 10 - 1, 0, 3));
    }
    CurrentMapEffects().CentreMapOnHex(x, y, 1, MineViewSide());
    CurrentMapEffects().AnimateShot(x, y, x, y, 1, kMineBlastPicture, -1);
    // The larger of size and side armour against HE resists the blast. For mine-resistant classes
    // the fixed value replaces that figure, whatever it was.
    int resist = std::max<int>(u.Size, u.Armour[FacingHullSide1][AmmoHE]);
    if (MineResistantClasses(u.UnitClass))
        resist = kHardenedResistance;
    if (UnitClassMoveType[u.UnitClass] > 0 && !MotorcycleClasses(u.UnitClass))
        VehicleBlast(unit, x, y, resist);
    else
        FootBlast(unit);
}

}  // namespace

void ResolveMinefieldEntry(std::int16_t x, std::int16_t y, std::int16_t unit)
{
    // The order of the tests matters: the slot is checked before gUnit is indexed, and the hex
    // before HexIndex is used.
    if (!IsUnitSlot(unit) || unit >= UnitCount || gUnit[unit].Status > StatusRouted || gPref[PREF_MINES] == 0 ||
        IsOffMap(x, y))
        return;
    UnitRecord& u = gUnit[unit];
    const int hex = HexIndex(x, y);
    // The field's own object, not a wire object that shares the hex: mines
    // laid under wire stay mines.
    const std::int16_t field = FindMinefieldObject(x, y);
    // With no field object left on the hex, stale marks are wiped so that the map does not go on
    // reporting mines.
    if (field < 0) {
        gMine[hex] = 0;
        gMineDetect[hex] = 0;
        return;
    }
    MapObjectRecord& o = gLoc[field];
    const int strength = o.TurretFacing;
    // Undo is dropped as soon as the hex proves to be mined, even for a hovercraft or when nothing
    // goes off; otherwise a move could be taken back after learning about the field.
    UndoMove.Unit = -1;
    const bool known = gMineDetect[hex] != 0;
    if (u.UnitClass == kHovercraftClass)
        return;
    const bool engineer = IsEngineerClass(unit);
    if (Random(kMineRoll) <= MineDanger(u, engineer, strength, known)) {
        DetonateMinefield(unit, field, strength, x, y);
        return;
    }
    if (!engineer)
        return;
    // An engineer that gets through uncovers the field object each time, but loses its moves only
    // on first finding the field.
    o.Hidden = 0;
    if (!known)
        DetectMinefield(u, hex, x, y);
}

// The two coordinates are ignored. The hex comes from the mover's own map object, so the unit must
// already have been placed on the hex it enters.
std::int16_t TriggerDemolition(std::int16_t, std::int16_t, std::int16_t unit)
{
    if (!IsUnitSlot(unit))
        return 0;
    const UnitRecord& m = gUnit[unit];
    const std::int16_t x = gLoc[unit].X, y = gLoc[unit].Y;
    const std::uint32_t hex = HexWord(x, y);
    std::int16_t result = 0;
    if (x < 0 || m.Status >= StatusAbandoned)
        return 0;
    // The hex first: only a unit on the mover's hex needs its record read.
    // Nothing changes before a charge there goes off, so the mover's state is
    // tested again only after one did.
    auto next = [hex](int from) {
        return static_cast<std::int16_t>(NextObjectOnHex(hex, hex, from, std::min<int>(UnitCount, kMaxUnits)));
    };
    for (std::int16_t i = next(0); i < UnitCount && i < kMaxUnits; i = next(i + 1)) {
        const UnitRecord& c = gUnit[i];
        if (c.UnitClass != kDemolitionClass || c.InUse == 0 || c.Status >= StatusAbandoned || c.Side == m.Side ||
            c.ReinforcementTurn != 0 || c.OffMap != 0)
            continue;
        // Faster movement raises the risk: a MoveCount of 3 gives 88, and a charge that is not
        // hidden halves that to 44.
        int chance = 6 * m.MoveCount + 70;
        if (gLoc[i].Hidden == 0)
            chance = static_cast<int>(chance * 0.5);
        // Engineers gain most by going slowly. With MoveCount 1 the 76 is halved to 38, and a
        // ready engineer drops to 2 whatever the figure was; at 2 or more only a fifth comes off.
        if (IsEngineerClass(unit)) {
            if (m.MoveCount < 2) {
                chance = static_cast<int>(chance * 0.5);
                if (m.Status == StatusReady)
                    chance = 2;
            } else {
                chance = static_cast<int>(chance * 0.8);
            }
        }
        chance = std::max(std::min(chance, 95), 2);
        // The charge is set off only after the roll succeeds, and a refusal by DetonateCarriedLoad
        // leaves the result as it was.
        if (Random(100) < chance && DetonateCarriedLoad(i)) {
            CurrentMapEffects().CentreMapOnHex(x, y, 1, MineViewSide());
            CurrentMessages().ClearMessageBar();
            CurrentMessages().SetInk(kMessageInk);
            CurrentMessages().Print(18, 4, "%.15s TRIGGERS A DEMOLITION!", m.Name);
            CurrentMessages().Refresh();
            CurrentMessages().SetInk(kPlainInk);
            CombatMessageDelay();
            ReactToActivityAtHex(x, y, 75, CurrentSide);
            result = 1;
        }
        // The blast may have finished the mover. If not, the search goes on, so one entry can set
        // off several charges and still return 1.
        if (m.Status >= StatusAbandoned)
            break;
    }
    return result;
}

void WireCasualties(std::int16_t chance, std::int16_t unit)
{
    // The unit number is checked before the unit is looked at.
    if (!IsUnitSlot(unit) || unit >= UnitCount)
        return;
    // Undo is dropped before the class test, so vehicles crossing wire lose it as well.
    UndoMove.Unit = -1;
    UnitRecord& u = gUnit[unit];
    const int kind = UnitClassKind[u.UnitClass];
    if (kind != 4 && kind != 5)
        return;
    // A chance of 20 with suppression 30 gives 25, which a commando halves to 12. The figure is
    // settled before the suppression added below, so that cannot raise it.
    int c = chance + u.Suppression / 6;
    if (IsCommandoClass(u.UnitClass))
        c /= 2;
    c = std::max(c, 0);
    if (gPref[PREF_MINES] == 0)
        return;
    ApplySuppression(unit, static_cast<std::int16_t>(5 + Random(15)));
    if (Random(100) < c) {
        int losses = 1;
        // Up to three men can be lost: one for the hit, one if an inexperienced unit fails both
        // draws, and one more for heavy suppression.
        if (Random(99) > u.Experience && Random(99) > 75)
            ++losses;
        if (Random(250) < u.Suppression)
            ++losses;
        losses = std::min<int>(losses, u.Strength);
        TakeLosses(u, losses);
        if (u.Landing != 1)
            SetUnitSpriteByStrength(unit);
        CurrentMapEffects().ScrollViewToCursor();
        CurrentMessages().ClearMessageBar();
        CurrentMessages().SetInk(kMessageInk);
        if (losses > 1)
            CurrentMessages().Print(300, 24, "%d CASUALTIES CROSSING WIRE (%d) ", losses, u.Damage);
        else
            CurrentMessages().Print(300, 24, "%d CASUALTY CROSSING WIRE (%d) ", losses, u.Damage);
        ApplySuppression(unit, static_cast<std::int16_t>(Random(5) + 5 * losses));
        CurrentMessages().Refresh();
        WaitMs(3000);
        CombatMessageDelay();
        CurrentMessages().SetInk(kPlainInk);
    }
    // Tested outside the casualty roll, so a unit that arrives with no strength is removed too.
    // Removal comes last, after the steps that still use its number and name.
    if (u.Strength == 0) {
        SpreadSuppression(unit);
        CurrentMessages().ClearMessageBar();
        CurrentMessages().SetInk(kMessageInk);
        CurrentMessages().Print(18, 14, "%.15s DESTROYED ", u.Name);
        CurrentMessages().Refresh();
        WaitMs(3000);
        CombatMessageDelay();
        CurrentMessages().SetInk(kPlainInk);
        RemoveMapObject(unit);
        DestroyUnit(unit, true, -1);
    }
}
