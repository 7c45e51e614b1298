/*
 * Answers questions about one unit from its record: status line, morale status, sight, elevation,
 * value and target type. Suppression drives the morale side: ApplySuppression adjusts it, derives
 * a status from it and the unit's morale, and stores both in the record. The status line is built
 * piece by piece in one shared buffer. Building it can also zero the MoveCount of a stranded
 * vehicle, so asking for the text is not purely a read.
 */
#include "game/rules/units/unit_status.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/units/undo_move.h"

#include "game/rules/units/unit_costs.h"

// Status indexes this table directly, while entries 7 to 9 are picked by position in
// ChooseStatusWord and StrandedWord, so the order must stay as it is.
const char* const UnitStatusNames[10] = {
    "Ready", "Pinned", "Retreating", "Routed", "Abandoned", "Destroyed", "Destroyed-Burning",
    "Buttoned", "Immobilised", "Passenger",
};

namespace {

constexpr int kStatusTextSize = 160;
char StatusText[kStatusTextSize];

// ApplySuppression holds units of these classes at suppression 0 or 1 and leaves their status as
// it was.
constexpr ClassGroup kNoSuppressionClasses{44, 223, 253, 62, 214, 60, 50, 215, 61};
// Owning a formation's HQ slot does not count as being an HQ in CanUnitAct for these classes.
constexpr ClassGroup kArtilleryOrCrewClasses{5, 200, 201, 202, 255, 7, 9, 21, 31, 10, 130, 133, 137,
                                             151, 152, 153, 196, 154, 252, 155, 156, 38, 43, 236,
                                             245, 210, 184, 54};
constexpr ClassGroup kBargeOrAmphibianClasses{41, 33, 34};

void Append(const char* format, ...)
{
    // The buffer must already hold a terminated string, which is why UnitStatusText empties it
    // first. Only the room left is passed on, so an overlong line is cut at 159 characters instead
    // of running past the end.
    std::size_t used = std::strlen(StatusText);
    va_list args;
    va_start(args, format);
    std::vsnprintf(StatusText + used, sizeof StatusText - used, format, args);
    va_end(args);
}

const char* StatusWord(std::uint8_t status)
{
    return status < 10 ? UnitStatusNames[status] : "";
}

// Speed of the unit's type; 0 when the unit has no type slot.
int TypeSpeed(const UnitRecord& u)
{
    if (u.TypeSlot < 0 || u.TypeSlot >= kUnitTypeSlots)
        return 0;
    return UnitTypeCache[u.TypeSlot].Speed;
}

// A Ready vehicle that can neither drive nor swim.
const char* StrandedWord(UnitRecord& u)
{
    // The ammunition carrier class and class 16 keep their ordinary word when their type has no
    // speed to begin with; they count as immobilised only if the type could move.
    bool immobilised = (u.UnitClass != kAmmoCarrierClass && u.UnitClass != 16) || TypeSpeed(u) > 0;
    if (!immobilised)
        return StatusWord(u.Status);
    // Clearing the count also keeps UnitStatusText from adding a moving speed after the word.
    u.MoveCount = 0;
    return UnitStatusNames[8];
}

// The order of the tests decides the word: being carried hides every other state, and a pinned
// vehicle reads Buttoned. Only a vehicle below Retreating with neither Speed nor SwimSpeed reaches
// StrandedWord.
const char* ChooseStatusWord(UnitRecord& u)
{
    if (u.Carrier >= 0)
        return UnitStatusNames[9];
    if (u.Status == StatusPinned && u.IsVehicle != 0)
        return UnitStatusNames[7];
    if (u.Status >= StatusRetreating || u.IsVehicle == 0 || u.Speed != 0 || u.SwimSpeed != 0)
        return StatusWord(u.Status);
    return StrandedWord(u);
}

// The limits are about a tenth, three tenths and half of morale, tested from the worst down, and
// each must be exceeded. With morale 60 they are 6, 19 and 30: suppression 6 is Ready, 7 to 19
// Pinned, 20 to 30 Retreating, 31 and more Routed.
std::uint8_t StatusFromSuppression(const UnitRecord& u, int s)
{
    const int m = u.Morale;
    if (u.UnitClass == kGliderClass)
        return StatusReady;
    if (s > (5 * m + 5) / 10)
        return StatusRouted;
    if (s > (3 * m + 10) / 10)
        return StatusRetreating;
    if (s > (m + 5) / 10)
        return StatusPinned;
    return StatusReady;
}

}  // namespace

const char* UnitStatusText(std::int16_t unit, bool withSpeed)
{
    StatusText[0] = '\0';
    if (unit < 0 || unit >= kMaxUnits)
        return StatusText;
    UnitRecord& u = gUnit[unit];
    Append("%s", ChooseStatusWord(u));
    if (u.DugIn == 1 && u.Carrier < 0 && u.Status < StatusDestroyed && u.NotYetArrived == 0)
        Append(",Dug In");
    if (u.AuxStatus != 0 && (InScenarioEditor == 1 || ScenarioState.Turn == 0))
        Append(u.AuxStatus == 1 ? " [Aux]" : " [Fix]");
    if (u.ReinforcementTurn > 0) {
        if (InScenarioEditor == 1) {
            Append(",Reinforce turn %d at %d:%d %d%%", u.ReinforcementTurn, u.EntryX, u.EntryY,
                   u.ArrivalChance);
        } else {
            // Outside the editor the arrival turn replaces everything written so far, the status
            // word and marks included.
            StatusText[0] = '\0';
            Append("Reinforce %d ", u.ReinforcementTurn);
        }
    }
    // Adding 2640, half the divisor, rounds to the nearest whole number: a MoveCount of 3 gives
    // 32040 / 5280, shown as 6.
    if (u.MoveCount > 0 && withSpeed)
        Append(", moving at %d mph", (u.MoveCount * 9800 + 2640) / 5280);
    return StatusText;
}

void ApplySuppression(std::int16_t unit, std::int16_t amount)
{
    if (!IsBattleUnit(unit))
        return;
    UnitRecord& u = gUnit[unit];
    if (u.UnitClass == kDemolitionClass || u.Status >= StatusAbandoned || u.ReinforcementTurn > 0)
        return;
    const bool hadSuppression = u.Suppression > 0;
    const int m = u.Morale;
    if (kNoSuppressionClasses(u.UnitClass)) {
        u.Suppression = hadSuppression ? 1 : 0;
        return;
    }
    // The first morale roll is always drawn; the second only for a pinned
    // unit taking a light hit.
    int a = amount;
    // Random stands first in the condition, so the draw happens whatever the amount; moving it
    // behind the other tests would shift the sequence of later random numbers. Amounts of 1 or
    // less, recovery included, and of 99 or more are not halved.
    if (Random(300) < m && 1 < a && a < 99 && u.Status <= StatusRetreating)
        a /= 2;
    // This tests the amount left by the first roll, so both can apply: 6 becomes 3 and then 1 for
    // a pinned unit.
    if (u.Status == StatusPinned && 1 < a && a <= 3 && Random(100) <= m)
        a /= 2;

    int s = u.Suppression + a;
    // A unit at 5 that recovers by 10 ends at 1, while one that had none stays at 0.
    if (s <= 0)
        s = hadSuppression ? 1 : 0;  // suppression never drops back to none here
    if (s > 99)
        s = 99;
    std::uint8_t status = StatusFromSuppression(u, s);
    if (status == StatusPinned && u.UnitClass != kGliderClass && u.IsVehicle == 0 && u.IsAircraft == 0 &&
        !MountedClasses(u.UnitClass))
        u.MoveCount = 0;  // the soldiers go to ground
    // With the morale preference off the suppression is still stored below, but it no longer
    // changes the status.
    if (gPref[PREF_MORALE] == 0) {
        status = StatusReady;
        u.RetreatOrder = 0;
    }
    u.Status = status;
    u.Suppression = static_cast<std::uint8_t>(s);
}

void SuppressLiveUnit(std::int16_t unit, std::int16_t amount)
{
    if (IsBattleUnit(unit) && gUnit[unit].Status == StatusReady && gUnit[unit].ReinforcementTurn == 0)
        ApplySuppression(unit, amount);
}

std::int16_t UnitSightRangeCapped(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits)
        return 0;
    // One more than the visibility UnitSightRange uses: visibility 20 against vision 15 gives 21
    // here and 20 there.
    int visibility = ScenarioState.Visibility + 1, vision = gUnit[unit].Vision;
    int r = visibility > vision ? visibility : vision;
    return static_cast<std::int16_t>(r > 30 ? 30 : r);
}

bool UnitSpecialVision(std::int16_t unit, std::int16_t target)
{
    if (unit < 0 || unit >= kMaxUnits)
        return false;
    const UnitRecord& u = gUnit[unit];
    if (u.Vision >= 40)
        return true;
    return u.FireControl >= 100 && target >= 0 && target < kMaxUnits && gUnit[target].IsAircraft != 0;
}

bool CanUnitAct(std::int16_t unit)
{
    if (!IsBattleUnit(unit))
        return false;
    const UnitRecord& u = gUnit[unit];
    const bool ownsHq = u.Formation >= 0 && u.Formation < kMaxFormations && gForm[u.Formation].HqUnit == unit;
    const bool isHq = ownsHq && !kArtilleryOrCrewClasses(u.UnitClass);
    // The Side test comes before Mission is indexed, as that table is read only for sides 0 and 1.
    const bool landingCraft = gBeach == 1 && u.Side < 2 && ScenarioState.Mission[u.Side] == 0 &&
                              kBargeOrAmphibianClasses(u.UnitClass);
    if (u.Radio == 0)
        return false;
    // With the spotter preference on, a radio is not enough: the unit must be an HQ, an observer
    // class or a landing craft as worked out above.
    if (gPref[PREF_SPOTTER] != 0 && !isHq && !ObserverClasses(u.UnitClass) && !landingCraft)
        return false;
    return u.Status == StatusReady || u.Status == StatusPinned;
}

std::int16_t UnitElevation(std::int16_t unit)
{
    if (!IsBattleUnit(unit))
        return 0;
    const MapObjectRecord& o = gLoc[unit];
    // The unsigned casts turn a negative coordinate into a large one, so -1 becomes 65535 and
    // fails the map size test. The comparison with the fixed column and row limits then guards the
    // index into gBlock.
    if (static_cast<std::uint16_t>(o.X) >= static_cast<std::uint32_t>(MapWidth) ||
        static_cast<std::uint16_t>(o.Y) >= static_cast<std::uint32_t>(MapHeight) ||
        o.X >= kMapColumns || o.Y >= kMapRows)
        return 0;
    // An aircraft's Height is returned as it stands, without the level of the hex below.
    if (gUnit[unit].IsAircraft != 0)
        return o.Height;
    return static_cast<std::int16_t>(gBlock[HexIndex(o.X, o.Y)].Level + 3);
}

std::int16_t UnitValueScore(std::int16_t unit, bool /*flag*/)
{
    if (unit < 0 || unit >= kMaxUnits)
        return 1;
    const UnitRecord& u = gUnit[unit];
    unsigned v = ScaleCostByQuality(u.Morale, u.Experience, u.Cost);
    // The score is a signed 16-bit value; a dear unit must not turn negative.
    if (v > 32767)
        v = 32767;
    return static_cast<std::int16_t>(v < 1 ? 1 : v);
}

bool IsSoftTarget(std::int16_t target)
{
    // Numbers above 1000 stand for hexes and must be answered before the table range test, which
    // would call them not soft.
    if (target > 1000) return true;
    if (target < 0 || target >= kMaxUnits) return false;
    const UnitRecord& t = gUnit[target];
    if (t.UnitClass == kFortificationClass) return false;
    const int kind = UnitClassKind[t.UnitClass];
    // The classes excluded here are not hard by that alone; they fall through to the side armour
    // test below.
    const bool softClass = (kind == 3 || kind == 4 || kind == 5) && t.UnitClass != 148 &&
                           !FixedWingClasses(t.UnitClass) && !HelicopterClasses(t.UnitClass) && t.UnitClass != 109;
    if (softClass) return true;
    return t.Armour[FacingHullSide1][AmmoAP] == 0;
}

bool IsEngineerClass(std::int16_t unit)
{
    return unit >= 0 && unit < kMaxUnits && EngineerClasses(gUnit[unit].UnitClass);
}
