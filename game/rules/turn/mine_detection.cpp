/*
 * Reveals hidden enemy mines and charges near a unit, and lets engineers clear charges already
 * visible. DetectMinesAndCharges works out a range and a chance from the unit's type and moves,
 * then hands them to the searches, which unhide what they find. DemolitionPhase skips hidden
 * charges, so a charge must be visible before an engineer can work on it.
 */
#include "game/rules/turn/mine_detection.h"

#include "game/rules/combat/computer_hooks.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/class_sets.h"
#include "game/data/flow/turn_state.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/engineers.h"
#include "game/rules/units/rule_display.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/numbers/random.h"
#include "game/data/map/mapobjects.h"
#include "game/rules/combat/rule_messages.h"
#include "game/rules/units/unit_status.h"

namespace {

constexpr int kMinefieldFirst = 5221;
constexpr int kMinefieldLast = 6220;

bool IsSearchableHex(const MapObjectRecord& o) { return o.X > 0 && o.Y > 0 && o.X < MapWidth && o.Y < MapHeight; }

bool LiveCharge(std::int16_t d, std::int16_t side)
{
    const UnitRecord& c = gUnit[d];
    return c.InUse && c.UnitClass == kDemolitionClass && c.Side != side && c.Status < StatusAbandoned;
}

std::int16_t Clamp1(std::int16_t v) { return v < 1 ? std::int16_t{1} : v; }

void FindMines(std::int16_t unit, std::int16_t range, std::int16_t chance)
{
    const MapObjectRecord& me = gLoc[unit];
    for (int m = kMinefieldFirst; m <= kMinefieldLast; ++m) {
        MapObjectRecord& o = gLoc[m];
        if (!IsSearchableHex(o) || o.Side == gUnit[unit].Side || o.Side < 0 || o.Side > 1) continue;
        const int h = HexIndex(o.X, o.Y);
        if (gWire[h] != 0 || gMineDetect[h] != 0) continue;
        // The limit is exclusive: range 4 reaches three hexes away.
        if (HexDistance(me.X, me.Y, o.X, o.Y) >= range) continue;
        if (Random(100) < chance) {
            gMineDetect[h] = 1;
            o.Hidden = 0;
        }
    }
}

void FindCharges(std::int16_t unit, std::int16_t chance, bool engineer)
{
    const UnitRecord& u = gUnit[unit];
    std::int16_t range = 2;
    chance = static_cast<std::int16_t>(chance / 2);
    if (!engineer && chance > 15) chance = 15;
    if (u.IsVehicle) {
        chance = static_cast<std::int16_t>(chance / 2);
        range = 1;
    }
    // The floor comes before the movement penalties, which may go below it. An engineer on foot
    // coming in with 100 searches at 50; another foot unit with 50 drops to 25, then to the cap of
    // 15; a vehicle goes on to 7 and searches its own hex only.
    if (chance < 5) chance = 5;
    if (u.MoveCount > 2) chance = 2;
    if (u.MoveCount >= 10) {
        chance = 1;
        range = 1;
    }
    const MapObjectRecord& me = gLoc[unit];
    for (std::int16_t d = 0; d < UnitCount; ++d) {
        const UnitRecord& c = gUnit[d];
        MapObjectRecord& o = gLoc[d];
        if (!LiveCharge(d, u.Side) || !o.Hidden || c.ReinforcementTurn != 0 || c.OffMap || !IsSearchableHex(o)) continue;
        // The draw stands before the distance test, so every charge that passed the filter uses up
        // a random number, near or far; swapping the two would change the later draws.
        if (Random(100) < chance && HexDistance(me.X, me.Y, o.X, o.Y) < range) o.Hidden = 0;
    }
}

bool Engineer(std::int16_t unit)
{
    const UnitRecord& u = gUnit[unit];
    return IsEngineerClass(unit) && u.InUse && u.ReinforcementTurn == 0 && !u.OffMap && u.Status <= StatusPinned &&
           IsSearchableHex(gLoc[unit]);
}

void WorkOnCharge(std::int16_t eng, std::int16_t d, std::int16_t base, bool ownHex)
{
    const MapObjectRecord& me = gLoc[eng];
    std::int16_t chance = base;
    // An unmoved Ready engineer in the charge's own hex reaches 25, being 15 plus 10; facing it
    // from the next hex it stays at 15.
    if (ownHex && gUnit[eng].MoveCount == 0) chance = static_cast<std::int16_t>(chance + 10);
    // A failed attempt gets a second draw that may set the charge off; the message and the
    // reaction follow only if DetonateCarriedLoad reports true.
    if (Random(100) < chance) {
        for (std::uint8_t& a : gUnit[d].WeaponActive)
            a = 0;
        gUnit[d].Status = StatusDestroyed;
        RemoveMapObject(d);
        RuleCentreMapOnHex(me.X, me.Y, -1);
        ShowRuleMessage(18, 4, 2000, 0, "%.15s CLEARS A DEMOLITION", gUnit[eng].Name);
    } else if (Random(100) < 5 && DetonateCarriedLoad(d)) {
        RuleCentreMapOnHex(me.X, me.Y, -1);
        ShowRuleMessage(18, 4, 2000, 0, "%.15s TRIGGERS A DEMOLITION!", gUnit[eng].Name);
        ReactToActivityAtHex(me.X, me.Y, 75, CurrentSide);
    }
}

}  // namespace

void DetectMinesAndCharges(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    const UnitRecord& u = gUnit[unit];
    if (u.IsAircraft && !HelicopterClasses(u.UnitClass)) return;
    if (u.Status != StatusReady) return;
    const bool engineer = IsEngineerClass(unit);
    std::int16_t range = 4;
    std::int16_t chance = 75;
    if (!engineer) {
        range = 2;
        chance = 25;
        // Units other than engineers must first pass three draws, so suppression, low strength or
        // low experience can each end the search.
        if (Random(20) < u.Suppression || Random(10) > u.Strength || Random(100) > u.Experience) return;
    }
    if (u.MoveCount > 20) return;
    if (u.MoveCount == 0) chance = static_cast<std::int16_t>(chance + 25);
    if (u.MoveCount > 2) {
        range = static_cast<std::int16_t>(range / 2);
        chance = static_cast<std::int16_t>(chance / 3);
    }
    // Both penalties apply from ten moves on: an engineer after 12 moves goes from 75 to 25 to 8,
    // with range 2.
    if (u.MoveCount >= 10) chance = static_cast<std::int16_t>(chance / 3);
    range = Clamp1(range);
    chance = Clamp1(chance);
    FindMines(unit, range, chance);
    if (!u.IsAircraft) FindCharges(unit, chance, engineer);
}

void DemolitionPhase(std::int16_t side)
{
    for (std::int16_t e = 0; e < UnitCount; ++e) {
        if (gUnit[e].Side != side || !Engineer(e)) continue;
        const MapObjectRecord& me = gLoc[e];
        std::int16_t fx = me.X;
        std::int16_t fy = me.Y;
        StepHex(me.HullFacing, 1, me.X, me.Y, fx, fy);
        const std::int16_t base = gUnit[e].MoveCount > 0 || gUnit[e].Status != StatusReady ? 5 : 15;
        // Each charge in reach is tried, and LiveCharge is tested anew, so one cleared by an
        // engineer is skipped by the next.
        for (std::int16_t d = 0; d < UnitCount; ++d) {
            const MapObjectRecord& o = gLoc[d];
            if (!LiveCharge(d, side) || o.Hidden) continue;
            const bool ownHex = o.X == me.X && o.Y == me.Y;
            if (ownHex || (o.X == fx && o.Y == fy)) WorkOnCharge(e, d, base, ownHex);
        }
    }
}
