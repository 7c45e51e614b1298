/*
 * Carries out the presses of the bombard screen on the unit records. BeginBombardVisit must run
 * first, because PickMission compares against the hexes it saves and CancelMission writes into the
 * same record. PickMission also reads the mission lists, so those have to be built before a pick
 * can succeed. ShiftMission works on the target hex that a pick, or a cancel after ranging shots,
 * has left in the unit.
 */
#include "game/rules/battle/bombard_missions.h"

#include <algorithm>

#include "game/core/hex/hexgeom.h"

#include "game/data/battle/bombard_state.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/bombardment.h"
#include "game/rules/combat/range_to_target.h"

namespace {

constexpr ClassGroup kAirArrivals{47, 60, 61, 50, 210, 211};

bool Neighbours(std::int16_t a, std::int16_t b)
{
    // The eight zones form a ring, so 0 has 7 and 1 as neighbours; a zone also counts as its own
    // neighbour.
    return a == b || a == WrapIndex(static_cast<std::int16_t>(b - 1), 8) ||
           a == WrapIndex(static_cast<std::int16_t>(b + 1), 8);
}

std::int16_t Opposite(std::int16_t z) { return WrapIndex(static_cast<std::int16_t>(z + 4), 8); }

const std::uint8_t* ListOf(std::int16_t b)
{
    // The thousands of the press choose the list; any other press gives null, which PickMission
    // refuses.
    if (b >= 2000 && b < 3000) return BombardMissionList;
    if (b >= 3000 && b < 4000) return SmokeMissionList;
    if (b >= 7000 && b < 8000) return ClusterMissionList;
    return nullptr;
}

std::int16_t CodeOf(std::int16_t b)
{
    if (b >= 2000 && b < 3000) return kTargetBombardHex;
    if (b >= 3000 && b < 4000) return kTargetFireSmoke;
    return kTargetClusterHex;
}

// Stops at the ends of a byte instead of wrapping: 300 becomes 255 and -1 becomes 0.
std::uint8_t Byte(std::int16_t v) { return static_cast<std::uint8_t>(std::clamp<int>(v, 0, 255)); }

} // namespace

void BeginBombardVisit(BombardVisitRecord& visit)
{
    for (int i = 0; i < kMaxUnits; ++i) {
        UnitRecord& u = gUnit[i];
        visit.SavedX[i] = u.TargetX;
        visit.SavedY[i] = u.TargetY;
        visit.Cancelled[i] = 0;
        // With a rate of 0 and no shots, PageOfListedUnits would take a new mission as finished (0
        // >= 0) and drop it.
        if (u.UnitClass == kLightAircraftClass && u.RateOfFire == 0) u.RateOfFire = 9;
    }
}

void ChooseAirEntryZone(std::int16_t z)
{
    AirEntryZone = z;
    // With exit zone 4, choosing entry 3 moves the exit to 7; an exit at 6 would stay.
    if (Neighbours(AirExitZone, z)) AirExitZone = Opposite(z);
}

void ChooseAirExitZone(std::int16_t z)
{
    AirExitZone = z;
    if (Neighbours(AirEntryZone, z)) AirEntryZone = Opposite(z);
}

void StepMissionTurn(bool airPage, std::int16_t step)
{
    std::int16_t& turn = airPage ? AirArrivalTurn : BombardmentTurn;
    const int low = airPage ? 1 : 0;
    // The bound is tested before the step is added, so the limits hold for steps of one.
    if ((step > 0 && turn < 42) || (step < 0 && turn > low)) turn = static_cast<std::int16_t>(turn + step);
}

bool PickMission(BombardVisitRecord& visit, std::int16_t b, std::int16_t sel, std::int16_t unit, std::int16_t hx,
                 std::int16_t hy, std::int16_t cx, std::int16_t cy)
{
    const std::uint8_t* list = ListOf(b);
    if (list == nullptr || !IsUnitSlot(sel) || !IsUnitSlot(unit) || !list[sel]) return false;
    UnitRecord& s = gUnit[sel];
    s.Target = CodeOf(b);
    if (s.Target == kTargetBombardHex) {
        s.FlightPath[0] = Byte(AirEntryZone);
        s.FlightPath[1] = Byte(AirExitZone);
    }
    // Marks a re-pick: the cursor is on the hex the unit had at entry and its mission was not
    // cancelled in this visit.
    const std::int16_t adjust = cx == visit.SavedX[sel] && cy == visit.SavedY[sel] && !visit.Cancelled[sel] ? 1 : 0;
    s.ArtilleryDelay = Byte(FireMissionResponseTime(sel, unit, adjust));
    s.TargetX = Byte(hx);
    s.TargetY = Byte(hy);
    s.Spotter = unit;
    // On turn 0 the chosen turn replaces the response time, six units of delay to a turn: turn 5
    // gives 30, and the highest, 42, gives 252, which still fits the byte.
    if (ScenarioState.Turn == 0)
        s.ArtilleryDelay = Byte(static_cast<std::int16_t>(6 * (kAirArrivals(s.UnitClass) ? AirArrivalTurn : BombardmentTurn)));
    s.ShotsAtTarget = 0;
    return true;
}

void CancelMission(BombardVisitRecord& visit, std::int16_t sel)
{
    if (!IsUnitSlot(sel)) return;
    UnitRecord& s = gUnit[sel];
    s.Target = -1;
    if (ScenarioState.Turn > 0) visit.Cancelled[sel] = 1;
    // Once shots have been counted the target hex stays, so ShiftMission can still measure from
    // it. Otherwise the saved hex is cleared too, and a new pick of the old hex is not taken for a
    // re-pick.
    if (s.ShotsAtTarget == 0) {
        s.TargetX = s.TargetY = 0;
        visit.SavedX[sel] = visit.SavedY[sel] = 0;
    }
}

std::int16_t ShiftDelay(std::int16_t unit, std::int16_t x, std::int16_t y)
{
    const int year = ScenarioState.Year;
    // For year 30 the base is 2; a spotter that is no observer makes it 3, and a range result of
    // 99 or more makes it 6.
    int e = year < 25 ? 4 : (year < 35 ? 2 : 1);
    const bool observer = IsUnitSlot(unit) && ObserverHqOrLightAircraftClasses(gUnit[unit].UnitClass);
    if (!observer) e += 1;
    if (RangeToTarget(unit, static_cast<std::int16_t>(-x), y) >= 99) e += observer ? 2 : 3;
    return static_cast<std::int16_t>(e);
}

ShiftResult ShiftMission(std::int16_t sel, std::int16_t unit, std::int16_t x, std::int16_t y)
{
    if (!IsUnitSlot(sel) || !IsUnitSlot(unit)) return ShiftResult::TooFar;
    UnitRecord& s = gUnit[sel];
    // Measured from the old target hex, so it must come before that hex is overwritten.
    if (HexDistance(x, y, s.TargetX, s.TargetY) >= 3) return ShiftResult::TooFar;
    s.TargetX = Byte(x);
    s.TargetY = Byte(y);
    s.ArtilleryDelay = Byte(static_cast<std::int16_t>(s.ArtilleryDelay + ShiftDelay(unit, x, y)));
    s.Spotter = unit;
    // A unit without a mission gets one from its rounds, HE in slot 0 before smoke. With neither,
    // the hex, delay and spotter have already changed, but the unit still has no mission.
    if (s.Target < 0) {
        if (s.Ammo[0][AmmoHE] > 0) s.Target = kTargetBombardHex;
        else if (s.SmokeAmmo > 0) s.Target = kTargetFireSmoke;
        else return ShiftResult::MovedNoRounds;
    }
    return ShiftResult::Moved;
}
