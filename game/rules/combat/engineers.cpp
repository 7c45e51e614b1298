/*
 * Lets the units of one side clear mines, dragon teeth and wire, one pass over the unit table for
 * each kind of obstacle. A pass finds the hex a unit works on, checks that it can take part, then
 * wears down the obstacle's strength, which is kept in TurretFacing of its map object. The map
 * plane marks where an obstacle stands and the object holds how much is left, so both are cleared
 * together when it is gone. Units work in table order on this shared state, so a later unit meets
 * what earlier ones left.
 */
#include "game/rules/combat/engineers.h"

#include "game/rules/combat/combat_display.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/data/records/obstacle_objects.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/rules/combat/minefields.h"
#include "game/data/records/class_sets.h"
#include "game/data/flow/turn_state.h"
#include "game/rules/units/rule_display.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/data/map/mapobjects.h"
#include "game/data/shell/waits.h"
#include "game/data/map/map_bounds.h"
#include "game/rules/units/unit_status.h"

namespace {

constexpr std::uint8_t kMineclearTank = 36;
constexpr std::uint8_t kEngineerTank = 37;
constexpr int kDragonFirst = kBuiltObjectFirst;
constexpr int kDragonLast = kBuiltObjectLast;

// The coordinates may index a map plane only when valid is set.
struct WorkHex {
    std::int16_t x = -1, y = -1;
    bool valid = false;
};

// The unit's own hex, or for an engineer on a clear hex the one it faces.
WorkHex WorkHexOf(std::int16_t unit, const std::uint8_t* plane)
{
    const MapObjectRecord& o = gLoc[unit];
    WorkHex w{o.X, o.Y, IsOnMap(o.X, o.Y)};
    if (!w.valid) return w;
    // An obstacle under the unit comes first: an engineer standing in mines works on those,
    // whatever hex it faces.
    if (IsEngineerClass(unit) && plane[HexIndex(o.X, o.Y)] == 0) {
        StepHex(o.HullFacing, 1, o.X, o.Y, w.x, w.y);
        // A work hex beyond the map's edge holds nothing to clear.
        w.valid = IsOnMap(w.x, w.y);
    }
    return w;
}

// The plane must be the one given to WorkHexOf. The valid test has to stand before the plane is
// read, since a faced hex can lie off the map.
bool TakesPart(std::int16_t unit, std::int16_t side, const WorkHex& w, const std::uint8_t* plane)
{
    const UnitRecord& u = gUnit[unit];
    return gLoc[unit].Side == side && w.valid && plane[HexIndex(w.x, w.y)] != 0 && u.Status < StatusRetreating;
}

// Strength 10 and experience 60 give 60. The product is narrowed to 16 bits before the division,
// so it has to stay within 32767.
std::int16_t BaseWork(const UnitRecord& u) { return static_cast<std::int16_t>(static_cast<std::int16_t>(u.Strength * u.Experience) / 10); }

// The second argument is how many moves are tolerated: none for mines and teeth, one for wire.
bool Slowed(const UnitRecord& u, int moved) { return u.MoveCount > moved || u.Status == StatusPinned; }

// Mines and wire share one range of objects and are told apart by their strength alone. For other
// ranges the wire argument has no effect. The lowest matching number wins; -1 means none.
std::int16_t FindObject(int first, int last, const WorkHex& w, bool wire)
{
    for (int m = first; m <= last; ++m) {
        const MapObjectRecord& o = gLoc[m];
        if (o.X != w.x || o.Y != w.y) continue;
        if (first == kObstacleFirst && IsWireStrength(o.TurretFacing) != wire) continue;
        return static_cast<std::int16_t>(m);
    }
    return -1;
}

void PrepareBar()
{
    RulePrepareEngineerBar();
}

// This empties the message bar, so callers print their result only afterwards.
void Announce(std::int16_t unit, const WorkHex& w)
{
    const std::int16_t side = gUnit[unit].Side;
    // Each party's work is shown in turn; the bar's own refresh brings the map up.
    RuleCentreMapOnHexQuietly(w.x, w.y, side == ControlMode || ControlMode == 3 ? std::int16_t{2} : std::int16_t{-1});
    RuleClearMessageBar();
}

void Report(const WorkHex& w) { ReactToActivityAtHex(w.x, w.y, 75, CurrentSide); }

// The two tank classes are tested first and get a flat figure in place of strength and experience.
// Other engineers count fourfold: a base of 60 becomes 240, or 120 after a move or when pinned.
std::int16_t MineWork(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    std::int16_t work = BaseWork(u);
    if (u.UnitClass == kMineclearTank)
        work = 250;
    else if (u.UnitClass == kEngineerTank)
        work = 150;
    else if (IsEngineerClass(unit))
        work = static_cast<std::int16_t>(work * 4);
    if (Slowed(u, 0)) work = static_cast<std::int16_t>(work / 2);
    return work;
}

void LiftMines(std::int16_t unit, const WorkHex& w)
{
    const UnitRecord& u = gUnit[unit];
    const std::int16_t m = FindObject(kObstacleFirst, kObstacleLast, w, false);
    // A known minefield without its object has nothing to lift, but the party is still shown at work.
    std::int16_t work = m >= 0 ? MineWork(unit) : std::int16_t{0};
    std::int16_t s = m >= 0 ? gLoc[m].TurretFacing : std::int16_t{0};
    std::int16_t cleared = 0;
    const int h = HexIndex(w.x, w.y);
    // Work halves after each try, successful or not, which bounds the loop: 250 runs 250, 125, 62,
    // 31, 15, 7, 3, 1, so at most eight mines are lifted one by one. Early tries are the likeliest
    // to succeed.
    while (work > 0 && s > 0) {
        MapObjectRecord& o = gLoc[m];
        if (Random(static_cast<std::int16_t>(work + 1)) > Random(50) && Random(80) < u.Morale &&
            Random(100) > u.Suppression) {
            --s;
            ++cleared;
            // The picture follows the tens of the remaining strength: 27 gives band 2 and picture
            // 1428, and 30 or more stays at 1429.
            const std::int16_t band = static_cast<std::int16_t>(s / 10 > 3 ? 3 : s / 10);
            o.HullPicture = static_cast<std::int16_t>(1426 + band);
            o.TurretFacing = s;
            // The fewer mines remain, the likelier the whole field goes at once. Setting s to 0
            // also ends the loop, so the removed object is not touched again.
            if (Random(10) >= s) {
                gMine[h] = 0;
                gMineDetect[h] = 0;
                s = 0;
                RemoveMapObject(m);
            }
        }
        work = static_cast<std::int16_t>(work / 2);
    }
    // Only a party that lifted nothing risks setting off the field, more so with many mines left
    // and little experience. Without an object s is 0, so nothing can happen.
    if (Random(200) < s && Random(100) > u.Experience && cleared == 0) ResolveMinefieldEntry(w.x, w.y, unit);
    Announce(unit, w);
    if (cleared == 0) return;
    RuleSetInk(kMessageInk);
    // The plane tells whether the field is gone, since the last mines may have vanished together
    // and cleared would not show it.
    if (gMine[h] == 0)
        RulePrintAt(18, 4, "%.15s CLEARS A PATH THROUGH THE MINES", u.Name);
    else if (cleared > 1)
        RulePrintAt(18, 4, "%.15s CLEARS %d MINES (%d)", u.Name, cleared, s);
    else
        RulePrintAt(18, 4, "%.15s CLEARS 1 MINE (%d)", u.Name, s);
    Report(w);
    CombatRefreshPane(5);
    WaitMs(2000);
    CombatMessageDelay();
    RuleClearMessageBar();
    RuleSetInk(kPlainInk);
}

// The tanks rank the other way round than for mines, and other engineers get no bonus. A figure of
// 300 allows nine tries in RemoveTeeth.
std::int16_t TeethWork(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    std::int16_t work = BaseWork(u);
    if (u.UnitClass == kEngineerTank)
        work = 300;
    else if (u.UnitClass == kMineclearTank)
        work = 100;
    if (Slowed(u, 0)) work = static_cast<std::int16_t>(work / 2);
    return work;
}

void RemoveTeeth(std::int16_t unit, const WorkHex& w)
{
    const UnitRecord& u = gUnit[unit];
    const std::int16_t t = FindObject(kDragonFirst, kDragonLast, w, false);
    std::int16_t cleared = 0;
    if (t >= 0) {
        MapObjectRecord& o = gLoc[t];
        std::int16_t work = TeethWork(unit);
        std::int16_t s = o.TurretFacing;
        while (work > 0 && s > 0) {
            // Suppression hinders this work as it does mine lifting, but morale is not tested.
            if (Random(static_cast<std::int16_t>(work + 1)) > Random(50) && Random(100) > u.Suppression) {
                --s;
                ++cleared;
                o.HullPicture = static_cast<std::int16_t>((s / 10 == 0 ? 1421 : 1423) + Random(2));
                o.TurretFacing = s;
                // With 4 or fewer left the obstacle always goes, with 10 or more it stays, and in
                // between the draw decides.
                if (Random(5) + 5 > s) {
                    gDragon[HexIndex(w.x, w.y)] = 0;
                    RemoveMapObject(t);
                    s = 0;
                }
            }
            work = static_cast<std::int16_t>(work / 2);
        }
    }
    Announce(unit, w);
    if (cleared == 0) return;
    RuleSetInk(kMessageInk);
    if (cleared > 1)
        RulePrintAt(18, 4, "%.15s CLEARS %d DRAGON TEETH", u.Name, cleared);
    else
        RulePrintAt(18, 4, "%.15s CLEARS 1 DRAGONS TOOTH", u.Name);
    Report(w);
    CombatRefreshPane(5);
    CombatMessageDelay();
    RuleClearMessageBar();
    RuleSetInk(kPlainInk);
}

// Classes add to the base here instead of replacing it: an engineer with base 60 has 100, or 120
// with the experience bonus, and half that when slowed. The floor of 1 leaves even the weakest
// party a draw.
std::int16_t WireWork(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    std::int16_t work = BaseWork(u);
    if (u.UnitClass == kEngineerTank)
        work = static_cast<std::int16_t>(work + 85);
    else if (u.UnitClass == kMineclearTank)
        work = static_cast<std::int16_t>(work + 60);
    else if (IsEngineerClass(unit))
        work = static_cast<std::int16_t>(work + 40);
    else
        work = static_cast<std::int16_t>(work / 2);
    if (Random(80) < u.Experience) work = static_cast<std::int16_t>(work + 20);
    if (Slowed(u, 1)) work = static_cast<std::int16_t>(work / 2);
    return work < 1 ? std::int16_t{1} : work;
}

std::int16_t ExtraStrands(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    if (!IsEngineerClass(unit)) return 0;
    // A tank that fails its own draw falls through to the common one at the end, so it may still
    // gain a strand.
    if (u.UnitClass == kEngineerTank && Random(99) > 25) return Random(99) < u.Experience ? 2 : 1;
    if (u.UnitClass == kMineclearTank && Random(99) > 50) return 1;
    return Random(99) < u.Experience / 2 ? 1 : 0;
}

void CutWire(std::int16_t unit, const WorkHex& w)
{
    const UnitRecord& u = gUnit[unit];
    const std::int16_t m = FindObject(kObstacleFirst, kObstacleLast, w, true);
    if (m < 0) return;
    const std::int16_t work = WireWork(unit);
    // Wire gets a single try per unit and pass, not a loop, and a failed one shows nothing on the
    // map or the bar.
    if (Random(static_cast<std::int16_t>(work + 1)) <= Random(50)) return;
    const std::int16_t cleared = static_cast<std::int16_t>(1 + ExtraStrands(unit));
    MapObjectRecord& o = gLoc[m];
    o.TurretFacing = static_cast<std::int16_t>(o.TurretFacing - cleared);
    // Wire is gone once its strength leaves the range that counts as wire, not necessarily at
    // zero. Left in place, such an object would be taken for mines by FindObject.
    const bool gone = !IsWireStrength(o.TurretFacing);
    if (gone) {
        gWire[HexIndex(w.x, w.y)] = 0;
        o.TurretFacing = -1;
        RemoveMapObject(m);
    }
    Announce(unit, w);
    RuleSetInk(kMessageInk);
    if (gone)
        RulePrintAt(18, 4, "%.15s CLEARS A PATH THROUGH THE WIRE", u.Name);
    else if (cleared > 1)
        RulePrintAt(18, 4, "%.15s CLEARS %d STRANDS OF WIRE", u.Name, cleared);
    else
        RulePrintAt(18, 4, "%.15s CLEARS 1 STRAND OF WIRE", u.Name);
    Report(w);
    RuleRefresh();
    WaitMs(2000);
    CombatMessageDelay();
    RuleSetInk(kPlainInk);
}

}  // namespace

void ClearMines(std::int16_t side)
{
    PrepareBar();
    for (std::int16_t i = 0; i < UnitCount; ++i) {
        const UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side) continue;
        const bool able = u.UnitClass == kMineclearTank || u.UnitClass == kEngineerTank ||
                          UnitClassKind[u.UnitClass] == KindInfantry;
        const WorkHex w = WorkHexOf(i, gMine);
        // TakesPart has to come before the border test and the detection lookup, because it
        // rejects work hexes off the map.
        if (!able || !TakesPart(i, side, w, gMine) || !IsInsideMapBorder(w.x, w.y)) continue;
        // Only a minefield marked as detected is worked on; units beside an undetected one pass it
        // by.
        if (gMineDetect[HexIndex(w.x, w.y)] != 1) continue;
        LiftMines(i, w);
    }
}

// Only engineer classes work here, while mines and wire also admit ordinary infantry. Neither
// detection nor the map border is asked.
void ClearDragonTeeth(std::int16_t side)
{
    PrepareBar();
    for (std::int16_t i = 0; i < UnitCount; ++i) {
        if (!gUnit[i].InUse || gUnit[i].Side != side || !IsEngineerClass(i)) continue;
        const WorkHex w = WorkHexOf(i, gDragon);
        if (TakesPart(i, side, w, gDragon)) RemoveTeeth(i, w);
    }
}

void ClearWire(std::int16_t side)
{
    PrepareBar();
    for (std::int16_t i = 0; i < UnitCount; ++i) {
        const UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side) continue;
        if (!IsEngineerClass(i) && UnitClassKind[u.UnitClass] != KindInfantry) continue;
        // Ordinary infantry must stand in the wire to cut it; an engineer on a hex without wire
        // can also reach the one ahead.
        const WorkHex w = WorkHexOf(i, gWire);
        if (TakesPart(i, side, w, gWire)) CutWire(i, w);
    }
}
