// Unit cost components: one quality of a unit entry each, mostly in units
// of its class scale.
#include <algorithm>

#include "tools/costcalc/model/calculator.h"

namespace costcalc {

// Crew costs one class scale a head, 50 for a crew of 5 at scale 10. PriceOf later divides the
// unit's total by the same scale.
Points Calculator::CrewCost(int unit)
{
    Points v = Points{ScaleOfClass(UnitClass(unit))} * UnitByte(ob::kUnitCrew, unit);
    Debug("Crew cost = ", v);
    return v;
}

// Only a size byte of 0 costs anything; for other sizes the result is 0.
Points Calculator::SizeCost(int unit)
{
    const int cls = UnitClass(unit);
    const Points s = ScaleOfClass(cls);
    Points v = 0;
    if (UnitByte(ob::kUnitSize, unit) == 0) {
        // Aircraft by class; a unit's own move class is not looked at here.
        if (SetTable(cls) == 7) v = 10 * s;
        else v = UnitByte(ob::kUnitCrew, unit) > 3 ? 4 * s : 2 * s;
    }
    Debug("Size cost = ", v);
    return v;
}

Points Calculator::CarryCapacityCost(int unit)
{
    const int cls = UnitClass(unit);
    const int lift = UnitByte(ob::kUnitLift, unit);
    // Above 100 the byte counts in a coarser step, so big loads stay cheap.
    int v = lift;
    // The count restarts in each band: a lift of 99 stays 99, 100 becomes 2, 200 becomes 102 and
    // 201 becomes 7, before the cargo lift addition.
    if (lift >= 100 && lift <= 200) v = lift - 98 + (IsCargoLiftClass(cls) ? 3 : 0);
    else if (lift > 200) v = lift - 194 + (IsCargoLiftClass(cls) ? 6 : 0);
    // The division comes last to keep the thirds: 2 at scale 10 gives 20 / 3 = 6, while 2 / 3
    // taken first would give 0.
    Points cost = ScaleOfClass(cls) * Points{v} / 3;
    Debug("carry capacity cost = ", cost);
    return cost;
}

// A unit's own move class is stored one higher than the type it means, which leaves 0 free for
// "none": a byte of 1 gives type 0, a byte of 0 falls back on the class.
int Calculator::MovementType(int unit) const
{
    const int own = UnitByte(ob::kUnitMoveClass, unit);
    return own != 0 ? own - 1 : SetTable(UnitClass(unit));
}

// Speed 0 is judged before the type, so it costs -25 at scale 10 for every type. Type 1 at speed
// 22 gives 22 / 5 = 4, which is 20 at scale 10.
Points Calculator::MovementCost(int unit)
{
    const int speed = UnitByte(ob::kUnitSpeed, unit);
    const int type = MovementType(unit);
    int v = -5;   // a unit that cannot move is cheaper
    if (speed != 0) {
        switch (type) {
        case 0: case 3: case 6: v = speed / 3; break;
        case 1: v = speed / 5; break;
        case 2: v = speed / 4; break;
        default: v = 0; break;
        }
    }
    Points cost = ScaleOfClass(UnitClass(unit)) * Points{v} / 2;
    Debug("Move Class = ", type);
    Debug("Ground Unit MP cost = ", cost);
    return cost;
}

Points Calculator::SwimValue(int unit)
{
    return Points{ScaleOfClass(UnitClass(unit))} * UnitByte(ob::kUnitSwimSpeed, unit);
}

// The byte is a code, not an amount: code 3 is worth less than code 2. Unlisted codes are worth 0
// and leave a debug line.
Points Calculator::ElectronicWarfareValue(int unit)
{
    if (IsWw2Set) return 0;
    const int cls = UnitClass(unit);
    const int ew = UnitByte(ob::kUnitEw, unit);
    int v = 0;
    switch (ew) {
    case 0: break;
    case 1: v = 6; Debug("ARENA - 1 Shot"); break;
    case 2: v = 12; Debug("ARENA - 2 Shots"); break;
    case 3: v = 5; Debug("VIRSS - 1 Shot"); break;
    case 4: v = 10; Debug("VIRSS - 2 Shots"); break;
    case 15:
        v = 15;
        if (IsGpsArtilleryClass(cls)) Debug("GPS artillery");
        break;
    default: Debug("Spurious EW value of ", ew); break;
    }
    Points cost = Points{ScaleOfClass(cls)} * v;
    Debug("non - AAA Electronic Warfare value = ", cost);
    return cost;
}

Points Calculator::AirElectronicWarfareValue(int unit)
{
    Points cost = Points{ScaleOfClass(UnitClass(unit))} * 10 * UnitByte(ob::kUnitEw, unit);
    Debug("Air or AAA Electronic Warfare value = ", cost);
    return cost;
}

// One step is earned per threshold: a radio of 55 passes 10, 30 and 50 for 3 scales, or 4 in the
// WW2 set.
Points Calculator::RadioValue(int unit)
{
    const int radio = UnitByte(ob::kUnitRadio, unit);
    int v = 0;
    for (int threshold : {10, 30, 50, 70})
        if (radio >= threshold) ++v;
    if (IsWw2Set && radio >= 10) ++v;
    Points cost = Points{ScaleOfClass(UnitClass(unit))} * v;
    Debug("Radio value = ", cost);
    return cost;
}

// With aaa set, a byte of 139 gives 40 * 2.5 + 15 = 115, plus 10 for the part above 129, so 125.
// In the other branch only the product is capped at 99; the surcharge above 29 uses the full byte.
Points Calculator::FireControlCost(int unit, bool aaa)
{
    const int fc = UnitByte(ob::kUnitFireControl, unit);
    Points v = 0;
    if (aaa && fc >= 100) {
        Debug("AAA radar type unit ");
        v = TruncMul(fc - 99, 2.5) + 15;
        if (fc > 129) v += fc - 129;
    } else {
        v = TruncMul(std::min(fc, 99), 1.15);
        if (fc > 29) v += fc - 29;
    }
    if (IsWw2Set && v > 0) v = TruncMul(v, 1.5);
    Points cost = ScaleOfClass(UnitClass(unit)) * v;
    Debug("FC cost = ", cost);
    return cost;
}

Points Calculator::RangeFinderCost(int unit)
{
    const int rf = UnitByte(ob::kUnitRangeFinder, unit);
    Points v = TruncMul(rf, 2.25);
    if (rf > 17) v += rf - 17;
    if (IsWw2Set && v > 0) v = TruncMul(v, 1.5);
    Points cost = ScaleOfClass(UnitClass(unit)) * v;
    Debug("RF cost = ", cost);
    return cost;
}

Points Calculator::StabiliserCost(int unit)
{
    Points cost = Points{ScaleOfClass(UnitClass(unit))} * 4 * UnitByte(ob::kUnitStabiliser, unit);
    Debug("Stabiliser cost = ", cost);
    return cost;
}

// No class scale is applied here, nor in the rate of fire and smoke costs, so the division in
// PriceOf makes them weigh less in classes with a larger scale.
Points Calculator::SurvivabilityCost(int unit)
{
    Points cost = 2 * UnitByte(ob::kUnitSurvivability, unit);
    Debug("Survivability cost = ", cost);
    return cost;
}

Points Calculator::RateOfFireCost(int unit)
{
    Points cost = UnitByte(ob::kUnitRateOfFire, unit);
    Debug("Rate of Fire cost = ", cost);
    return cost;
}

Points Calculator::SmokeDischargerCost(int unit)
{
    Points cost = UnitByte(ob::kUnitSmokeDischargers, unit);
    Debug("Smoke Discharger cost = ", cost);
    return cost;
}

// The cost jumps at 40: a vision of 39 gives (39 + 2) / 3 = 13, a vision of 40 gives 80.
Points Calculator::VisionCost(int unit)
{
    const int vision = UnitByte(ob::kUnitVision, unit);
    Points v = 0;
    if (vision >= 40) {
        Debug("Thermal or Radar Vision");
        v = 2 * vision;
    } else {
        v = (vision + 2) / 3;
    }
    if (IsWw2Set) v *= 3;
    Points cost = ScaleOfClass(UnitClass(unit)) * v;
    Debug("Vision cost = ", cost);
    return cost;
}

namespace {

// WW2 facings are spread out: side armour counts more, thick plates much more.
Points Ww2Facing(int f, Points a, int steel, int heat, int cls)
{
    if (f == 0 && heat > 40 && a > 40 && (cls == 36 || cls == 37)) a = 40;
    if (cls == 0 || cls == 254) return a;
    // This widening runs first and so decides the band below: a plate of 22 becomes 22 + 2 * 17 =
    // 56, then 56 * 2.75 = 154, and 155 when steel is 6 or more.
    if ((f == 1 || f == 4) && a > 5) a += 2 * (a - 5);
    if (a >= 28) a = TruncMul(a, 2.75);
    else if (a >= 12) a = TruncMul(a, 1.9);
    else if (a >= 4) a = TruncMul(a, 1.33);
    if (steel >= 6) a += 1;
    return a;
}

} // namespace

Points Calculator::ArmourValue(int unit)
{
    const int cls = UnitClass(unit);
    const Points s = ScaleOfClass(cls);
    const bool fortLike = cls == 0 || cls == 254;
    Points basic = 0;
    for (int f = 0; f < ob::kArmourFacings; ++f) {
        const int steel = UnitByte(ob::kUnitArmour, unit, f);
        const int heat = UnitByte(ob::kUnitArmour, unit, f + ob::kArmourFacings);
        Points a = std::max(steel, heat);
        if (IsWw2Set) a = Ww2Facing(f, a, steel, heat, cls);
        // Facing 1 weighs one and a half times, except for classes 0 and 254, which leave it out
        // of the sum.
        if (f == 1) {
            if (!fortLike) basic = static_cast<Points>(basic + 1.5L * a);
        } else {
            basic += a;
        }
    }
    if (fortLike) basic /= 2;
    if (basic < 0) basic = 0;
    basic *= s;
    Debug("Basic Armour value = ", basic);

    Points era = 0;
    bool advanced = false;
    if (!IsWw2Set) {
        for (int f = 0; f < ob::kArmourFacings; ++f) {
            const int e = UnitByte(ob::kUnitEra, unit, f);
            // Ratings above 10 start again from 10: a 14 is worth 4 * 1.75 = 7. The advanced flag
            // changes only the debug listing.
            if (e >= 1 && e <= 10) era += TruncMul(e, 1.01);
            else if (e > 10) {
                era += TruncMul(e - 10, 1.75);
                advanced = true;
            }
        }
        era *= s;
    }
    // Reactive armour counts only on top of basic armour; a unit with ERA alone gets 0.
    if (basic > 0) {
        basic /= (IsWw2Set && !fortLike) ? 3 : 4;
        if (era > 0) {
            if (advanced) Debug("Unit has Advanced ERA");
            Debug("ERA armour value = ", era);
            basic += era / 2 + 1;
        }
        if (UnitByte(ob::kUnitArmour, unit, 6) != 0) {
            basic += 6 * s;
        } else {
            // The cut also takes in the 2 scales just added: at scale 10 a basic of 60 becomes 80
            // and then about 53, against 120 in the branch above.
            basic += 2 * s;
            basic = TruncMul(basic, 0.666);
        }
    }
    return basic < 0 ? 0 : basic;
}

// The 20 points per speed step are not scaled. At scale 10, speed 8 gives 100 + 160 = 260 and
// speed 9 gives 100 + 100 + 180 = 380.
Points Calculator::AirSpeedValue(int unit)
{
    const Points s = ScaleOfClass(UnitClass(unit));
    const int speed = UnitByte(ob::kUnitSpeed, unit);
    return 10 * s + (speed > 8 ? 10 * s : 0) + 20 * speed;
}

Points Calculator::AircraftArmourValue(int unit)
{
    const Points s = ScaleOfClass(UnitClass(unit));
    const int hull = UnitByte(ob::kUnitArmour, unit, 0);
    const int protection = UnitByte(ob::kUnitArmour, unit, 1);
    Debug("Aircraft hull value is ", hull);
    Debug("Aircraft protection value is ", protection);
    Points cost = 5 * hull * s + 15 * protection * s;
    Debug("Aircraft armour value is ", cost);
    return cost;
}

} // namespace costcalc

