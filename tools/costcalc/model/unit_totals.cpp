// Class routines and unit totals: each class routine adds up the components
// that matter for its kind of unit; the unit total adds the class extras,
// scales the sum back and applies the multiplier, the floor and the cap.
#include <algorithm>
#include <cfloat>

#include "tools/costcalc/model/calculator.h"

namespace costcalc {

// Reprices the whole OB in memory and leaves the results as text in StringGridCosts, where
// WriteObFile picks them up. The weapon values are filled in before any unit is priced, since the
// steps hand values on through grid text.
void Calculator::CalculateAllUnits()
{
    BeginDebugListing();
    Debug("== Start Run ==");
    FillWeaponValues();

    TextGrid& g = StringGridCosts;
    // Old prices must go before the run: a unit skipped below would otherwise keep one from an
    // earlier run, and WriteObFile would store it. Row 0 is wiped as well, so the titles are
    // written afterwards.
    for (int row = 0; row < g.Rows(); ++row)
        for (int col = 0; col < kCostNation; ++col) g.SetCell(row, col, "");
    const char* titles[] = {"ID", "Name", "Base", "Ammo", "Cost", "Extras", "Total", "*Scaled Value*",
                            "Old OOB Points", "Class", "Nation"};
    for (int col = 0; col < kCostColumns; ++col) g.SetCell(0, col, titles[col]);

    // The list comes back in rising unit order, which the binary search below depends on.
    const std::vector<int> broken = EntriesPastWeaponTable();
    for (int unit = 1; unit < ob::kUnits; ++unit) {
        g.SetCell(unit, kCostId, unit);
        g.SetCell(unit, kCostName, UnitName(unit));
        if (IsEmptyUnitSlot(unit)) {
            g.SetCell(unit, kCostName, "UNUSED");
            g.SetCell(unit, kCostBase, "0");
            g.SetCell(unit, kCostOld, "0");
            g.SetCell(unit, kCostClass, "");
            g.SetCell(unit, kCostNation, "");
            continue;
        }
        // A weapon number past the table is no weapon: such an entry gets no
        // price, so saving keeps what the file had.
        if (std::binary_search(broken.begin(), broken.end(), unit)) {
            g.SetCell(unit, kCostOld, StoredCost(unit));
            g.SetCell(unit, kCostNation, UnitByte(ob::kUnitNation, unit));
            continue;
        }
        if (IsWw2Set) ProcessUnitWw2(unit, UnitClass(unit));
        else ProcessUnitModern(unit, UnitClass(unit));
    }
    Debug("== End Run ==");
    EndDebugListing();
}

// Each unit is listed at most once, however many of its weapon slots are out of range, because the
// first such slot ends the inner loop.
std::vector<int> Calculator::EntriesPastWeaponTable() const
{
    std::vector<int> entries;
    for (int unit = 1; unit < ob::kUnits; ++unit) {
        if (IsEmptyUnitSlot(unit)) continue;
        for (int k = 0; k < static_cast<int>(ob::kUnitWeapons.width); ++k)
            if (UnitByte(ob::kUnitWeapons, unit, k) >= ob::kWeapons) {
                entries.push_back(unit);
                break;
            }
    }
    return entries;
}

// At most eight entries are named: ten entries give eight numbers and "and 2 more". An empty list
// gives an empty text.
std::string PastWeaponTableText(const std::vector<int>& entries)
{
    if (entries.empty()) return {};
    constexpr std::size_t kNamed = 8;
    std::string text = entries.size() == 1 ? " - unit entry " : " - unit entries ";
    for (std::size_t i = 0; i < entries.size() && i < kNamed; ++i) text += (i ? ", " : "") + std::to_string(entries[i]);
    if (entries.size() > kNamed) text += " and " + std::to_string(entries.size() - kNamed) + " more";
    text += entries.size() == 1 ? " names a weapon past the weapon table (not priced)"
                                : " name weapons past the weapon table (not priced)";
    return text;
}

// Both wrappers lead to ProcessUnit, which tells the sets apart by IsWw2Set and not by the wrapper
// called.
Points Calculator::ProcessUnitModern(int unit, int cls) { return ProcessUnit(unit, cls); }

Points Calculator::ProcessUnitWw2(int unit, int cls) { return ProcessUnit(unit, cls); }

Points Calculator::RunClassRoutine(int unit, int cls)
{
    switch (RoutineOfClass(IsWw2Set, cls)) {
    case ClassRoutine::Mortar: return CalcMortar(unit);
    case ClassRoutine::AAA: return CalcAAA(unit);
    case ClassRoutine::OnMapArty: return CalcOnMapArty(unit);
    case ClassRoutine::StrikePlane: return CalcStrikePlane(unit);
    case ClassRoutine::TransportPlane: return CalcTransportPlane(unit);
    case ClassRoutine::OFFMapArty: return CalcOFFMapArty(unit);
    case ClassRoutine::Spotter: return CalcSpotter(unit);
    case ClassRoutine::Helicopter: return CalcHelicopter(unit);
    case ClassRoutine::Others: break;
    }
    return Calcothers(unit);
}

// Prices one unit in a fixed order: class routine, class adjustments, overrides, then PriceOf on
// cost plus extras. For an elite unit with a routine result of 300 at scale 10, the cost becomes
// 320 and the extras 20, so the total is 340 and the price 34 at multiplier 1, provided nothing
// else applies.
Points Calculator::ProcessUnit(int unit, int cls)
{
    const bool ww2 = IsWw2Set;
    const Points s = ScaleOfClass(cls);
    const bool size0 = UnitByte(ob::kUnitSize, unit) == 0;
    Debug(" ");
    Debug(ww2 ? "WW2 >>>>> Process unit " : "KRV >>>>> Process unit ", unit, " - ", UnitName(unit));
    StringGridCosts.SetCell(unit, kCostOld, StoredCost(unit));
    StringGridCosts.SetCell(unit, kCostClass, std::string(ClassName(ww2, cls)));
    StringGridCosts.SetCell(unit, kCostNation, UnitByte(ob::kUnitNation, unit));

    Points cost = RunClassRoutine(unit, cls);
    // Raised before the extras are added, so those stay out of the 1.1.
    if (!ww2 && cls == 214) cost = TruncMul(cost, 1.1);

    Points extras = 0;
    if (const ClassExtra e = ExtraOfClass(ww2, cls); e.units != 0) {
        // Counted in both the cost and the extras, so the total holds it twice.
        cost += e.units * s;
        extras += e.units * s;
        Debug(e.line);
    }
    // The cut reaches a class extra already added to the cost, but not its second copy in extras.
    // The elite and scout additions come later and stay whole.
    if (IsFortClass(ww2, cls)) {
        cost = TruncMul(cost, 0.66666);
        Debug("fort - cost is 2/3");
    }
    if (IsEliteClass(ww2, cls)) {
        cost += 2 * s;
        extras += 2 * s;
        Debug(ww2 ? "Extras for elite infantry/cavalry" : "Extras for elite infantry");
    }
    if (IsScoutClass(cls) && size0) {
        cost += s;
        extras += s;
        Debug("Extras for size 0 scouts");
    }
    // Unlike the additions above, these go into the extras alone and are counted once.
    extras += InfantryWeaponSlotExtras(unit);

    // The overrides come last because they replace the sums built above. A free or HQ unit also
    // loses its extras, while a demolition unit keeps them and gets only a new cost.
    if (IsFreeClass(cls)) {
        cost = 0;
        extras = 0;
        Debug(ww2 ? "Extras -crews and assault rafts are zero cost" : "Extras -crews and assault boats are zero cost");
    } else if (cls == kHqClass) {
        cost = 50 * s;
        extras = 0;
        Debug("Extras - HQ always costs 50");
    } else if (IsDemolitionClass(ww2, cls)) {
        cost = CalcMortarAlt(unit);
    }

    StringGridCosts.SetCell(unit, kCostCost, cost);
    StringGridCosts.SetCell(unit, kCostExtras, extras);
    const Points total = cost + extras;
    StringGridCosts.SetCell(unit, kCostTotal, total);
    const Points price = PriceOf(unit, cls, total);
    // This text is the price that WriteObFile parses and stores; the return value does not reach
    // the file.
    StringGridCosts.SetCell(unit, kCostScaled, price);
    return price;
}

// Text that is no number, or lies outside the float range, counts as 1, and values below 0.05 are
// raised to it. The range is tested before the cast because a float could not hold such a value.
// The text is then rewritten, so it shows the multiplier in use.
void Calculator::ReadMultiplier()
{
    Ext value = 0;
    if (!ParseReal(MultiplierText, value) || value > FLT_MAX || value < -FLT_MAX) value = 1.0L;
    Multiplier = static_cast<float>(value);
    if (static_cast<double>(Multiplier) < 0.05) Multiplier = 0.05f;
    MultiplierText = RealText(Multiplier);
}

// Rounds up twice, once after each step: a total of 341 at scale 10 gives 34.1 and so 35, and a
// multiplier of 1.5 turns that into 52.5 and so 53.
Points Calculator::PriceOf(int /*unit*/, int cls, Points total)
{
    // The division is done in Ext because an integer division would drop the fraction before it
    // could be rounded up.
    const Points q = CeilOf(static_cast<Ext>(total) / ScaleOfClass(cls));
    ReadMultiplier();
    // Far outside the price range the value only needs to stay on its side of it.
    const Ext scaled = std::clamp(static_cast<Ext>(q) * static_cast<Ext>(Multiplier), Ext{-1e6}, Ext{1e6});
    Points price = CeilOf(scaled);
    // Free classes may stay at 0; for the others even a negative total ends at 2.
    if (price < 2 && !IsFreeClass(cls)) price = 2;
    if (price > kMaxPrice) {
        price = kMaxPrice;
        Debug("Cost capped to MAX_COST of ", kMaxPrice);
    }
    return price;
}

// --- Class routines --------------------------------------------------------

Points Calculator::MortarLikeBase(int unit, bool aaa)
{
    Points base = CrewCost(unit);
    base += SizeCost(unit);
    base += CarryCapacityCost(unit);
    base += MovementCost(unit);
    base += SwimValue(unit);
    base += aaa ? AirElectronicWarfareValue(unit) : ElectronicWarfareValue(unit);
    base += RadioValue(unit);
    base += FireControlCost(unit, aaa);
    base += RangeFinderCost(unit);
    base += StabiliserCost(unit);
    base += SurvivabilityCost(unit);
    base += RateOfFireCost(unit);
    base += SmokeDischargerCost(unit);
    base += VisionCost(unit);
    base += ArmourValue(unit);
    WriteBase(unit, base);
    return base;
}

Points Calculator::CalcMortar(int unit)
{
    Debug("CalcMortar routine called");
    const Points base = MortarLikeBase(unit, false);
    return base + WeaponCost(unit, false) + 5 * ScaleOfClass(UnitClass(unit));
}

Points Calculator::CalcAAA(int unit)
{
    Debug("CalcAAA routine called");
    const Points base = MortarLikeBase(unit, true);
    return base + WeaponCost(unit, false);
}

// The 1.1 for three of the classes covers weapons and the flat 5 scales as well as the base.
Points Calculator::CalcOnMapArty(int unit)
{
    Debug("CalcOnMapArty routine called");
    const int cls = UnitClass(unit);
    const Points base = MortarLikeBase(unit, false);
    Points result = base + WeaponCost(unit, false) + 5 * ScaleOfClass(cls);
    if (cls == 43 || cls == 137 || cls == 151) result = TruncMul(result, 1.1);
    return result;
}

// Planes use their own speed and armour formulas and pay nothing for carrying, radio or rate of
// fire. The discount follows the weapons, so the written base is undiscounted: a base of 600 with
// weapons of 400 gives 750, or 660 for the three named classes.
Points Calculator::CalcStrikePlane(int unit)
{
    Debug("CalcStrikePlane routine called");
    const int cls = UnitClass(unit);
    Points base = CrewCost(unit);
    base += SizeCost(unit);
    base += AirSpeedValue(unit);
    base += AirElectronicWarfareValue(unit);
    base += FireControlCost(unit, false);
    base += RangeFinderCost(unit);
    base += StabiliserCost(unit);
    base += VisionCost(unit);
    base += AircraftArmourValue(unit);
    WriteBase(unit, base);
    const Points x = base + AircraftWeaponCost(unit);
    return TruncMul(x, cls == 62 || cls == 243 || cls == 244 ? 0.66 : 0.75);
}

// Weapons are not priced here. Carrying counts sixfold, so after the final 0.3 it still weighs
// about 1.8 times its plain cost.
Points Calculator::CalcTransportPlane(int unit)
{
    Debug("CalcTransportPlane routine called");
    Points base = CrewCost(unit);
    base += SizeCost(unit);
    base += 6 * CarryCapacityCost(unit);
    base += AirSpeedValue(unit);
    base += AirElectronicWarfareValue(unit);
    base += AircraftArmourValue(unit);
    WriteBase(unit, base);
    return TruncMul(base, 0.3);
}

// Only crew, radio and rate of fire enter the base; size, movement and armour are left out. The
// flat 75 scales make up for much of a small unit's price.
Points Calculator::CalcOFFMapArty(int unit)
{
    Debug("CalcOFFMapArty routine called");
    const int cls = UnitClass(unit);
    Points base = CrewCost(unit);
    base += RadioValue(unit);
    base += RateOfFireCost(unit);
    WriteBase(unit, base);
    Points result = base + WeaponCost(unit, true) + 75 * ScaleOfClass(cls);
    if (cls == 31 || cls == 210 || cls == 211) result = TruncMul(result, 1.1);
    return result;
}

Points Calculator::Calcothers(int unit)
{
    Debug("Calcothers routine called");
    const Points base = MortarLikeBase(unit, false);
    return base + WeaponCost(unit, false);
}

Points Calculator::CalcHelicopter(int unit)
{
    Debug("CalcHelicopter routine called");
    Points base = CrewCost(unit);
    base += SizeCost(unit);
    base += CarryCapacityCost(unit);
    // Speed costs 2 points a step without the class scale, in place of MovementCost.
    base += 2 * UnitByte(ob::kUnitSpeed, unit);
    base += AirElectronicWarfareValue(unit);
    base += RadioValue(unit);
    base += FireControlCost(unit, false);
    base += RangeFinderCost(unit);
    base += StabiliserCost(unit);
    base += RateOfFireCost(unit);
    base += VisionCost(unit);
    base += AircraftArmourValue(unit);
    WriteBase(unit, base);
    // The sum is formed in Ext and cut to whole points once: weapons of 101 and a base of 200 give
    // 326.25 and so 326, or 978 in the WW2 set.
    Points result = static_cast<Points>(static_cast<Ext>(WeaponCost(unit, false)) * 1.25L + static_cast<Ext>(base));
    if (IsWw2Set) result *= 3;
    return result;
}

Points Calculator::CalcSpotter(int unit)
{
    Debug("CalcSpotter routine called");
    const Points s = ScaleOfClass(UnitClass(unit));
    Points base = CrewCost(unit);
    base += SizeCost(unit);
    const int speed = UnitByte(ob::kUnitSpeed, unit);
    Debug("Speed is ", speed);
    // Speed counts in three bands: 20 pays 15 scales, 21 pays 30 and 90 pays 50. No weapon cost is
    // added in this routine.
    base += speed < 21 ? 15 * s : speed < 90 ? 30 * s : 50 * s;
    base += AirElectronicWarfareValue(unit);
    base += VisionCost(unit);
    base += AircraftArmourValue(unit);
    WriteBase(unit, base);
    return base;
}

// Demolition units are priced on their radio and their charges; the Base
// column keeps the sum of the ordinary routine that ran before.
Points Calculator::CalcMortarAlt(int unit)
{
    Debug("CalcMortar routine called");
    const Points s = ScaleOfClass(UnitClass(unit));
    const int radio = UnitByte(ob::kUnitRadio, unit);
    Points result = RadioValue(unit);
    result += 5 * WeaponCost(unit, false);
    // Each full ten of radio is worth 5 scales, so 35 gives 15. Below 10 the unit still pays 5,
    // the same as for 10 to 19.
    result += radio < 10 ? 5 * s : Points{radio / 10} * 5 * s;
    return result;
}

} // namespace costcalc
