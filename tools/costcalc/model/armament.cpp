// What a unit pays for its weapons: rounds priced by the weapon values of
// the weapons grid, floors per kind of round and for the whole armament,
// and the extras of infantry weapon slots and special weapons.
#include "tools/costcalc/model/calculator.h"

namespace costcalc {
namespace {

// A slot names a weapon when its entry lies in the weapon table; entry 0
// and entries past the table (which the file cannot hold) price as none.
bool IsWeaponEntry(int weapon) { return weapon >= 1 && weapon < ob::kWeapons; }

int SlotWeapon(const Calculator& c, int unit, int slot) { return c.UnitByte(ob::kUnitWeapons, unit, slot); }
// HE and AP counts alternate in the rounds bytes: slot 3 has its HE count at index 6 and its AP
// count at index 7.
int SlotHeRounds(const Calculator& c, int unit, int slot) { return c.UnitByte(ob::kUnitRounds, unit, 2 * slot); }
int SlotApRounds(const Calculator& c, int unit, int slot) { return c.UnitByte(ob::kUnitRounds, unit, 2 * slot + 1); }

} // namespace

// The weapon's entry number is also its grid row. An entry outside the table or a cell that does
// not parse as a real yields 0.
Ext Calculator::WeaponValue(int weapon, int column) const
{
    Ext value = 0;
    if (!IsWeaponEntry(weapon) || !ParseReal(StringGridWpns.Cell(weapon, column), value)) return 0;
    return value;
}

// The product is rounded to a double before the ceiling, so an excess over a whole number too
// small for a double does not cost another point. A value of 0.496 for 5 rounds gives 2.48 and
// costs 3. The minimum is 1 even when the weapon's value is 0, which is why the callers return 0
// for no weapon or no rounds before coming here.
Points Calculator::ShellCost(int weapon, int rounds, int column)
{
    double v = static_cast<double>(WeaponValue(weapon, column) * static_cast<Ext>(rounds));
    if (v < 1.0) v = 1.0;
    return CeilOf(v);
}

Points Calculator::HeAmmoCost(int weapon, int rounds, bool offMap)
{
    if (!IsWeaponEntry(weapon) || rounds == 0) return 0;
    Debug(offMap ? "offmap" : "onmap");
    Points cost = ShellCost(weapon, rounds, offMap ? kWpnOffMapHe : kWpnOnMapHe);
    Debug(offMap ? "Off map unit HE cost for " : "ON map unit HE cost for ", rounds, " shots = ", cost);
    return cost;
}

Points Calculator::ApShellCost(int weapon, int rounds)
{
    if (!IsWeaponEntry(weapon) || rounds == 0) return 0;
    Points cost = ShellCost(weapon, rounds, kWpnAp);
    Debug("AP shell cost for ", rounds, " shots = ", cost);
    return cost;
}

Points Calculator::SabotShellCost(int weapon, int rounds)
{
    if (!IsWeaponEntry(weapon) || rounds == 0) return 0;
    Points cost = ShellCost(weapon, rounds, kWpnSabot);
    Debug("SABOT shell cost for ", rounds, " shots = ", cost);
    return cost;
}

Points Calculator::HeatShellCost(int weapon, int rounds)
{
    if (!IsWeaponEntry(weapon) || rounds == 0) return 0;
    return ShellCost(weapon, rounds, kWpnHeat);
}

// Any armament costs at least the class scale; the value goes into "Ammo".
Points Calculator::FinishArmament(int unit, Points total, Points scale)
{
    // A total of 0 stays 0, so an unarmed unit does not pay the minimum. With a scale of 20, a
    // total of 6 is raised to 20.
    if (total > 0) {
        if (total < scale) total = scale;
        Debug("min cost of arming");
    }
    Debug("value of weapons Ammo = ", total);
    StringGridCosts.SetCell(unit, kCostAmmo, total);
    return total;
}

// Adds up flamethrower or napalm surcharges and the rounds of four slots, then triples the sum
// before FinishArmament applies the overall minimum. With a scale of 20 the floor is 6: HE rounds
// priced at 4 count as 6, AP rounds priced at 9 stay 9, and the sum of 15 becomes 45.
Points Calculator::WeaponCost(int unit, bool offMap)
{
    const int cls = UnitClass(unit);
    const Points s = ScaleOfClass(cls);
    // Integer division: a scale of 20 gives 6, and a scale below 3 gives no floor.
    const Points floor = s / 3;
    auto atLeastFloor = [floor](Points c) { return c < floor ? floor : c; };
    Points total = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const int w = SlotWeapon(*this, unit, slot);
        Debug("Weapon ", slot, " - ", WeaponName(IsWeaponEntry(w) ? w : -1));
        // The entry is checked first so that the weapon table is not read outside its range; -1
        // matches no case.
        switch (IsWeaponEntry(w) ? WeaponByte(ob::kWeaponClass, w) : -1) {
        case 8: total += 2 * s; Debug("Add ", 2 * s, " for infantry flamethrower"); break;
        case 9: total += 6 * s; Debug("Add ", 6 * s, " for vehicle flamethrower"); break;
        case 18: total += 6 * s; Debug("Add ", 6 * s, " for using napalm weapon"); break;
        default: break;
        }
        // The floor is applied to the returned price, so rounds in a slot without a weapon, priced
        // at 0, still cost the floor.
        if (const int he = SlotHeRounds(*this, unit, slot); he > 0) total += atLeastFloor(HeAmmoCost(w, he, offMap));
        if (const int ap = SlotApRounds(*this, unit, slot); ap > 0) {
            Points c = atLeastFloor(ApShellCost(w, ap));
            // The factor comes after the floor and raises it too: a floor of 6 becomes
            // trunc(10.5), which is 10.
            if (!IsWw2Set && IsHeavyApClass(cls)) c = TruncMul(c, 1.75);
            total += c;
        }
        // Sabot and HEAT counts are held once per unit, not per slot. They are priced with the
        // weapon of slot 0, and charging them in each pass would count them four times.
        if (slot == 0) {
            if (const int sabot = UnitByte(ob::kUnitSabotRounds, unit); sabot > 0)
                total += atLeastFloor(SabotShellCost(w, sabot));
            if (const int heat = UnitByte(ob::kUnitHeatRounds, unit); heat > 0)
                total += atLeastFloor(HeatShellCost(w, heat));
        }
    }
    return FinishArmament(unit, total * 3, s);
}

// Unlike WeaponCost, this sets no floor per kind of round and leaves out sabot and HEAT rounds;
// only the minimum in FinishArmament applies.
Points Calculator::AircraftWeaponCost(int unit)
{
    const Points s = ScaleOfClass(UnitClass(unit));
    Points total = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const int w = SlotWeapon(*this, unit, slot);
        Debug("Weapon ", slot, " - ", WeaponName(IsWeaponEntry(w) ? w : -1));
        Points c = HeAmmoCost(w, SlotHeRounds(*this, unit, slot), false);
        // On aircraft the AP byte counts the guns that fire the HE rounds.
        if (const int guns = SlotApRounds(*this, unit, slot); guns > 0) {
            // HE rounds priced at 5 and fired by 4 guns give 20 x 0.666 = 13.32, cut to 13.
            // Without a gun count the HE price stands unreduced.
            c = TruncMul(guns * c, 0.666);
            Debug("Weapon cannons multiplier applied = ", guns);
        }
        // Multiplying after the truncation matters: 13 x 12 is 156, while 20 x 12 x 0.666 would
        // give 159.
        if (IsWeaponEntry(w) && WeaponByte(ob::kWeaponClass, w) == 14) c *= 12;
        total += c;
    }
    return FinishArmament(unit, total * 33, s);
}

namespace {

struct SpecialExtra {
    double factor;   // of the scale
    // Whether more than 6 and more than 12 rounds raise the extra further.
    bool countsRounds;
};

SpecialExtra SpecialExtraOf(int code)
{
    switch (code) {
    case 1: return {1.0, false};
    case 2: return {2.5, false};
    case 3: return {1.0, true};
    case 4: return {2, true};
    case 5: return {3, true};
    case 9: return {0.5, false};
    case 10: case 11: case 12: return {7, true};
    case 91: return {2, false};
    case 92: return {4, false};
    default: return {0, false};
    }
}

} // namespace

// Each used slot adds a share of the scale plus the extra of its weapon's code; classes that fail
// IsSlotExtrasClass get 0. With a scale of 20, a nonzero size and code 3 in slot 0 with 14 rounds,
// the share is 5 and the extra starts at 20. Passing 6 rounds makes it trunc(53.32) = 53, passing
// 12 adds 40, and the result is 98.
Points Calculator::InfantryWeaponSlotExtras(int unit)
{
    const int cls = UnitClass(unit);
    const Points s = ScaleOfClass(cls);
    const bool size0 = UnitByte(ob::kUnitSize, unit) == 0;
    // Fractions are carried between slots and cut only at the end: with a scale of 10, two slots
    // at 2.5 give 5, not 4. Each addition is rounded to float, so a wider type could change
    // results.
    float sum = 0;
    if (IsSlotExtrasClass(cls)) {
        Debug("Check infantry unit for weapon slot usage, LMG and At weapons");
        for (int slot = 0; slot < 4; ++slot) {
            const int w = SlotWeapon(*this, unit, slot);
            if (w < 1) continue;
            sum = static_cast<float>(sum + static_cast<Ext>(s) * (size0 && slot == 3 ? 2.25 : 0.25));
            Debug("weapon slot ", slot, " used, add some points ");
            std::int32_t code = 0;
            // The slot's share is already added here, so a weapon without a positive code still
            // pays for using the slot.
            if (!IsWeaponEntry(w) || !ParseInt(StringGridWpns.Cell(w, kWpnSCode), code) || code <= 0) continue;
            Debug(" ** weapon ", StringGridWpns.Cell(w, kWpnName), " is a ", StringGridWpns.Cell(w, kWpnSpecial));
            const SpecialExtra extra = SpecialExtraOf(code);
            Points d = TruncMul(s, extra.factor);
            int rounds = 0;
            if (extra.countsRounds) {
                rounds = SlotApRounds(*this, unit, slot);
                // The unit's single HEAT count goes with slot 0, as in WeaponCost.
                if (slot == 0) rounds += UnitByte(ob::kUnitHeatRounds, unit);
            }
            if (rounds > 6) {
                d = static_cast<Points>(static_cast<Ext>(d) + static_cast<Ext>(s) * 1.666);
                Debug("add extra for >6 AP rounds");
                if (rounds > 12) {
                    d += 2 * s;
                    Debug("add extra for >12 AP rounds");
                }
            }
            sum = static_cast<float>(sum + static_cast<Ext>(d));
        }
    }
    Debug("scratch value = ", static_cast<Ext>(sum));
    const Points result = static_cast<Points>(sum);
    Debug("Extras added = ", result);
    return result;
}

} // namespace costcalc
