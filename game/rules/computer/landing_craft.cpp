// Landing craft for a beach assault: a craft of the side's OB for every unit
// that cannot swim ashore, and the units embarked in them.
#include "game/rules/computer/landing_craft.h"

#include <array>

#include "game/core/hex/angles.h"

#include "game/data/display/messages.h"
#include "game/data/flow/battledate.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"

#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/load_orders.h"
#include "game/rules/combat/transport.h"
#include "game/rules/computer/deployment_common.h"
#include "game/rules/units/unit_creation.h"

using namespace deploy;

namespace {

// Units of these classes are kept out of the need table by FaceTheShore, however slow they swim.
constexpr ClassGroup kNeedsNoCraft{44, 43, 46, 35, 239, 41, 42, 50, 53, 204, 205, 33, 34, 203, 222, 221, 197,
                                   198, 199};
constexpr ClassGroup kLandingCraftClasses{33, 34, 41, 239};
constexpr int kAmphibianClass = 34;
constexpr int kMoveAircraft = 7;
constexpr int kMoveAmphibious = 6;
constexpr int kSmallCraftLimit = 20;

using NeedTable = std::array<bool, kMaxUnits>;

// This test splits the passengers: a unit with Equipment set goes to the large craft and is
// refused for the small ones.
bool Crewed(const UnitRecord& u) { return u.Equipment != 0; }
bool Amphibious(const UnitRecord& u) { return UnitClassMoveType[u.UnitClass] == kMoveAmphibious; }

// The dates come from the OB image in memory, so the nation's file must be loaded before this is
// called.
bool InService(int t)
{
    return IsBattleDateInRange(ObByte(ob::kUnitFirstMonth, t), ObByte(ob::kUnitFirstYear, t),
                               ObByte(ob::kUnitLastMonth, t), ObByte(ob::kUnitLastYear, t));
}

struct CraftTypes {
    int small = 0;  // the small craft for men and guns
    int large = 0;  // the large craft for crewed vehicles
};

// Picks one type of each size for the whole assault. Zero means the OB has no fitting type in
// service, or that the file did not load, and BuySweep then buys nothing of that size.
CraftTypes ChooseCraftTypes(int nation)
{
    int s1 = 0, s2 = 0, s3 = 0, b1 = 0, b2 = 0;
    if (LoadObFile(static_cast<std::int16_t>(nation)) != nullptr)
        for (int t = 1; t < ob::kUnits; ++t) {
            // The remainder takes the last digit of the radio value, so 13 is passed over just as
            // 3 is.
            if (!InService(t) || ObByte(ob::kUnitRadio, t) % 10 == 3) continue;
            const int c = ObByte(ob::kUnitClass, t), lift = ObByte(ob::kUnitLift, t);
            // Each match overwrites the one before, so the highest-numbered fitting type wins. A
            // barge of lift 250 fills both s2 and b1, while one of lift 60 fills s2 alone.
            if (c == kAmphibianClass && lift >= 13 && ObByte(ob::kUnitSwimSpeed, t) >= 4) s1 = t;
            if (c == kLandingBargeClass && lift >= 13) s2 = t;
            if (c == kHovercraftClass && lift >= 13 && lift <= 40) s3 = t;
            if (c == kLandingBargeClass && lift >= 248) b1 = t;
            if (c == kHovercraftClass && lift >= 248) b2 = t;
        }
    CraftTypes k;
    k.small = s1 != 0 ? s1 : s2;
    // The hovercraft replaces the earlier choice on a high draw; without a fitting hovercraft no
    // random number is used.
    if (s3 != 0 && R(99) > 60) k.small = s3;
    k.large = b1;
    if (b2 != 0 && R(99) > 60) k.large = b2;
    return k;
}

bool OfSide(const UnitRecord& u, int side) { return u.InUse != 0 && u.Side == side && u.Status <= StatusRouted; }

// Carried units and swimming armoured carriers need no craft any more.
void DropLoaded(NeedTable& need)
{
    for (int u = 0; u < kMaxUnits; ++u)
        if (need[u] && (gUnit[u].Carrier >= 0 || (UnitClassKind[gUnit[u].UnitClass] == KindCarrier && gUnit[u].SwimSpeed > 0)))
            need[u] = false;
}

void FaceTheShore(int side, NeedTable& need)
{
    // Home edge 0 gives direction 0 and home edge 1 direction 3, the opposite way. The map object
    // keeps the direction number, the unit record the angle made from it, and both must agree.
    const auto facing = static_cast<std::int16_t>(3 * HomeEdge(side));
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        UnitRecord& unit = gUnit[u];
        if (!OfSide(unit, side)) continue;
        gLoc[u].HullFacing = gLoc[u].TurretFacing = facing;
        unit.HullFacing = unit.TurretFacing = DirectionAngle(facing);
        SetUnitDisplayIcon(static_cast<std::int16_t>(side), u);
        SetUnitSpriteByStrength(u);
        // Entries are written for units of this side alone, so the table has to be cleared
        // beforehand. A swim speed of 4 is the least that counts as swimming ashore.
        need[u] = unit.Carrier < 0 && unit.OffMap == 0 && unit.SwimSpeed < 4 &&
                  UnitClassMoveType[unit.UnitClass] != kMoveAircraft && !kNeedsNoCraft(unit.UnitClass);
        // Waiting units are made present and ready here, before the second loading pass and the
        // purchases deal with them.
        if (need[u]) {
            unit.NotYetArrived = 0;
            unit.Status = StatusReady;
        }
    }
}

// The craft's later passengers: the following units of the same formation.
void FillCraft(std::int16_t craft, std::int16_t first, bool large, NeedTable& need)
{
    for (std::int16_t v = static_cast<std::int16_t>(first + 1); v < UnitCount && v < kMaxUnits; ++v) {
        const UnitRecord& unit = gUnit[v];
        if (!need[v] || unit.Formation != gUnit[first].Formation || Amphibious(unit)) continue;
        // A small craft passes over crewed units without ending the search, so men further down
        // the list can still board.
        if (!large && Crewed(unit)) continue;
        // The first refusal ends the filling. Units left over keep their need, and the sweep that
        // called this buys them another craft when it reaches them.
        if (CanLoadOnto(craft, v) < 0) return;
        need[v] = false;
    }
}

// One sweep of purchases; false when nothing was bought or no slot is left.
bool BuySweep(int side, const CraftTypes& types, NeedTable& need, int& smallBought, bool& slotsLeft)
{
    bool bought = false;
    for (std::int16_t u = 0; u < UnitCount && u < kMaxUnits; ++u) {
        if (!need[u]) continue;
        // After 20 small craft, men and guns are given large ones too, which also take the crewed
        // units of their formation.
        const bool large = Crewed(gUnit[u]) || smallBought >= kSmallCraftLimit;
        const std::int16_t slot = AllocateUnitSlot(static_cast<std::int16_t>(side));
        // Running out of slots returns false even when this sweep has already bought craft, which
        // stops the caller's loop.
        if (slot < 0) {
            slotsLeft = false;
            return false;
        }
        const int type = large ? types.large : types.small;
        // With no type of this size the unit keeps its need, so BoardOwnCraft can still find it a
        // place.
        if (type == 0) continue;
        CreateUnitFromType(slot, static_cast<std::int16_t>(type), static_cast<std::int16_t>(side), 1);
        UnitRecord& craft = gUnit[slot];
        craft.CoreUnit = 0;
        craft.Formation = gUnit[u].Formation;
        // Moves the craft's number clear of its passenger's: a unit in slot 3 gets a craft in slot
        // 63. The sum is stored in 8 bits.
        craft.FormationSlot = static_cast<std::uint8_t>(gUnit[u].FormationSlot + 60);
        // The craft lies off the shore where its first passenger waits.
        if (gLoc[u].X >= 0) PlaceMapObject(slot, gLoc[u].X, gLoc[u].Y);
        // Each purchase takes at least this unit off the table, so the repeated sweeps come to an
        // end.
        need[u] = false;
        CanLoadOnto(slot, u);
        FillCraft(slot, u, large, need);
        if (!large) ++smallBought;
        bought = true;
    }
    return bought;
}

// Units still ashore board the side's own landing craft.
void BoardOwnCraft(int side, NeedTable& need)
{
    for (std::int16_t g = 0; g < UnitCount && g < kMaxUnits; ++g) {
        const UnitRecord& craft = gUnit[g];
        if (!OfSide(craft, side) || !kLandingCraftClasses(craft.UnitClass)) continue;
        // Craft look for passengers among the units after them in the table; those with lower
        // numbers are not considered.
        for (std::int16_t v = static_cast<std::int16_t>(g + 1); v < UnitCount && v < kMaxUnits; ++v) {
            if (!need[v] || Amphibious(gUnit[v])) continue;
            // Of the landing craft classes, just the barge takes crewed units here.
            if (craft.UnitClass != kLandingBargeClass && Crewed(gUnit[v])) continue;
            if (CanLoadOnto(g, v) >= 0) need[v] = false;
        }
    }
}

} // namespace

void OfferLandingCraft(std::int16_t side)
{
    // The side is checked first because the mission lookup depends on it.
    if (side < 0 || side > 1 || Mission(side) != 0 || !Beach()) return;
    const int nation = ScenarioState.Nation[side];
    // Only n or N declines; another key lets the landing go ahead.
    if (InScenarioEditor == 1) {
        const auto key = static_cast<std::int16_t>(CurrentMessages().AskLandingCraft(NationName[nation % kNations]));
        if (key == 'n' || key == 'N') return;
    }
    // The table outlives the call, so the last side's entries must be wiped before use.
    static NeedTable need;
    need.fill(false);
    LoadInfantryIntoTransports(side, false, false);
    FaceTheShore(side, need);
    // Loading runs again because FaceTheShore has just made the waiting units present and ready.
    // DropLoaded then strikes out those that found a carrier, so no craft is bought for them.
    LoadInfantryIntoTransports(side, false, false);
    DropLoaded(need);
    const CraftTypes types = ChooseCraftTypes(nation);
    int smallBought = 0;
    bool slotsLeft = true;
    while (BuySweep(side, types, need, smallBought, slotsLeft)) {
    }
    if (!slotsLeft) return;
    LoadInfantryIntoTransports(side, false, false);
    DropLoaded(need);
    BoardOwnCraft(side, need);
}
