// Weapon values: what one round of each kind of ammunition of a weapon is
// worth, and the special code of machine guns, anti-tank weapons, flame
// weapons, rocket launchers and sniper rifles.
#include "tools/costcalc/model/calculator.h"

namespace costcalc {
namespace {

// The two long factors are the nearest extended values, not doubles.
constexpr Ext kHeFactor = 0.0004L;
constexpr Ext kShellFactor = 1.0L / 1500;

// HE, HEAT, AP and sabot values all consult this list, so a class added here changes all four.
bool IsMissileClass(int cls) { return cls == 12 || cls == 13 || cls == 16 || cls == 17 || cls == 20 || cls == 21; }

// FillWeaponValues fills this by position, so the order of the members must match the order of its
// initialiser.
struct Weapon {
    int cls, warhead, hepen, appen, hekill, acc, range, srange, spen, heat;
};

// HE value from the product of range and punch on; the on-map and off-map
// values differ only in the range they start from.
double HeValue(const Weapon& w, int r)
{
    // With r 100, hepen 4, hekill 10 and warhead 3 this is 100 * 38 = 3800, worth 1.52 after the
    // factor. The floor of 1 is set before the class additions and multipliers.
    double v = static_cast<double>(r * (w.hepen + 3 * w.hekill + 2 * w.warhead - 2));
    if (v < 1.0) v = 1.0;
    if (IsMissileClass(w.cls)) v += w.acc * 500;
    // Class 12 is also on the missile list, so its accuracy counts 1500 a point in all.
    if (w.cls == 12) {
        v += r * 1000;
        v += w.acc * 1000;
        v += w.hekill * 1500;
        v += w.hepen * 2000;
    }
    if (w.cls == 8 || w.cls == 9 || w.cls == 18 || w.cls == 14) v *= 6;
    if (w.cls == 15) v *= 7;
    return static_cast<double>(v * kHeFactor);
}

// The range is adjusted before it is stretched by a quarter: class 11 at range 1 starts from 16
// and ends at 20. A weapon without hekill has no HE value.
double OnMapHeValue(const Weapon& w)
{
    if (w.hekill == 0) return 0;
    int r = w.range;
    if (r > 150 && w.cls != 12) r = 150;
    if (w.cls == 11 && r == 1) r = 16;
    r = static_cast<int>(TruncMul(r, 1.25));
    return HeValue(w, r);
}

// The long range: off-map weapons count their reach beyond 199 twice.
int LongRange(const Weapon& w) { return w.hekill == 0 ? w.range : w.range + (w.range > 199 ? w.range - 199 : 0); }

// Works in whole points, with at least 1 for a weapon that has any heat. Accuracy 10, heat 50,
// range 100 and warhead 4 give 50 + 25000 + 8 = 25058, which is 16 after the division. The fixed
// 3000 or 6000 of classes 22 to 24 is added after their factor and so is not multiplied.
Points HeatValue(const Weapon& w, int longRange)
{
    if (w.heat == 0) return 0;
    Points h = 5 * w.acc + 5 * w.heat * longRange + 2 * w.warhead;
    if (IsMissileClass(w.cls)) h += w.acc * 2000;
    switch (w.cls) {
    case 20: h = TruncMul(h, 1.5); break;
    case 21: h = TruncMul(h, 1.25); break;
    case 22: h = TruncMul(h, 1.5) + 3000; break;
    case 23: h = TruncMul(h, 3.5) + 6000; break;
    case 24: h = TruncMul(h, 4.5) + 6000; break;
    default: break;
    }
    h /= 1500;
    return h < 1 ? 1 : h;
}

// A null name means that the weapon has no special role.
struct Special {
    const char* name;
    int code;
};

} // namespace

// Turns each weapon's bytes into value texts in StringGridWpns. The rows are cleared first, with
// "0" as special code, so a weapon without a role needs no further write.
void Calculator::FillWeaponValues()
{
    TextGrid& g = StringGridWpns;
    for (int row = 0; row <= 250; ++row) {
        for (int col = 0; col < kWpnSCode; ++col) g.SetCell(row, col, "");
        g.SetCell(row, kWpnSCode, "0");
    }
    const char* titles[] = {"ID", "Name", "On map HE", "Off map HE", "AP Value", "Sabot Value", "HEAT Value", "Special", "SCode"};
    for (int col = 0; col < kWpnColumns; ++col) g.SetCell(0, col, titles[col]);

    for (int id = 1; id < ob::kWeapons; ++id) {
        if (IsEmptyWeapon(id)) {
            for (int col = kWpnOnMapHe; col <= kWpnHeat; ++col) g.SetCell(id, col, "0");
            g.SetCell(id, kWpnSpecial, "");
            g.SetCell(id, kWpnSCode, "0");
            continue;
        }
        const std::string name = WeaponName(id);
        g.SetCell(id, kWpnId, id);
        g.SetCell(id, kWpnName, name);
        const Weapon w{WeaponByte(ob::kWeaponClass, id), WeaponByte(ob::kWarheadSize, id),
                       WeaponByte(ob::kWeaponPen, id, 0), WeaponByte(ob::kWeaponPen, id, 1),
                       WeaponByte(ob::kWeaponKill, id, 0), WeaponByte(ob::kWeaponAccuracy, id),
                       WeaponByte(ob::kWeaponRange, id), WeaponByte(ob::kWeaponSabotRange, id),
                       WeaponByte(ob::kWeaponSabotPen, id), WeaponByte(ob::kWeaponHeatPen, id)};
        Debug("weapon ", id, " -> ", name);
        Debug("accuracy= ", w.acc);
        Debug("hepen= ", w.hepen);
        Debug("APpen= ", w.appen);
        Debug("warhead= ", w.warhead);
        Debug("hekill = ", w.hekill);

        g.SetCell(id, kWpnOnMapHe, RealText(OnMapHeValue(w)));
        // This range serves off-map HE, HEAT and AP alike: 250 counts as 250 + 51 = 301 if the
        // weapon has hekill, and as 250 if not.
        const int L = LongRange(w);
        g.SetCell(id, kWpnOffMapHe, RealText(w.hekill == 0 ? 0.0 : HeValue(w, L)));

        const Points heat = HeatValue(w, L);
        g.SetCell(id, kWpnHeat, heat);

        // An AP byte of 222 is a marker and not a penetration, which is why the HEAT value has to
        // be worked out before this point.
        if (w.appen == 222) {
            g.SetCell(id, kWpnAp, heat);
            Debug("222 Kludge - use HEAT value for AP value");
        } else if (w.appen == 0) {
            g.SetCell(id, kWpnAp, "0");
        } else {
            // Accuracy 10, appen 20, L 100 and warhead 4 give 10058, about 6.7 after the factor.
            // The WW2 additions of 14000 and 13000 raise that to 37058, about 24.7.
            double a = static_cast<double>(5 * w.acc + 5 * w.appen * L + 2 * w.warhead);
            if (L > 199) {
                // Each step beyond 199 adds 1500, which is one full point once kShellFactor is
                // applied.
                const int offMap = (L - 199) * 1500;
                a += offMap;
                Debug("add for off map AP - ", offMap);
            }
            if (IsWw2Set) {
                if (L > 30) a += (L - 30) * w.appen * 10;
                if (w.appen > 7 && L > 50) a += (L - 50) * (w.appen - 7) * 20;
            }
            if (IsMissileClass(w.cls)) a += w.acc * 500;
            if (w.cls == 14) a *= 6;
            if (w.cls == 15) a *= 7;
            g.SetCell(id, kWpnAp, RealText(static_cast<double>(a * kShellFactor)));
        }

        if (w.spen == 0) {
            g.SetCell(id, kWpnSabot, "0");
        } else {
            double s = static_cast<double>(5 * w.acc + 5 * w.spen * w.srange + 2 * w.warhead);
            if (IsMissileClass(w.cls)) s += w.acc * 500;
            if (IsWw2Set) {
                if (w.srange >= 30) s += (w.srange - 30) * w.spen * 10;
                if (w.spen > 10 && L > 40) s += (L - 40) * (w.spen - 10) * 20;
            }
            g.SetCell(id, kWpnSabot, RealText(static_cast<double>(s * kShellFactor)));
        }

        // Later tests overwrite earlier ones, so the highest grade that fits is kept.
        Special special{nullptr, 0};
        switch (w.cls) {
        case 2: {
            const int r = w.range < 199 ? w.range : 199;
            if (r >= 10 && w.warhead == 1 && w.hekill > 3) {
                Debug("is an LMG");
                special = {"LMG", 1};
                if (w.hekill > 9 || r >= 16 || w.acc > 10) special = {"LMG2", 2};
            }
            // The warhead test rules out a weapon already taken as an LMG. Heat 45 at range 2
            // passes all three grades on heat alone and ends as code 5.
            if (w.warhead > 2 && w.heat >= 10) {
                Debug("is an AT weapon");
                special = {"INFATW1", 3};
                if (r >= 4 || w.heat > 19) {
                    Debug("is an AT weapon type 2");
                    special = {"INFATW2", 4};
                }
                if ((r >= 6 && w.heat > 20) || w.heat >= 40) {
                    Debug("is an AT weapon type 3");
                    special = {"INFATW3", 5};
                }
            }
            break;
        }
        case 8: Debug("is a flame weapon"); special = {"FLAME", 9}; break;
        case 22: Debug("is a Dual-Charge AT weapon"); special = {"DC-RPG", 10}; break;
        case 23: Debug("is a Top-Attack AT weapon"); special = {"TA-RPG", 11}; break;
        case 24: Debug("is a Top-Attack inertial AT weapon"); special = {"NLAW-RPG", 12}; break;
        case 1:
            // A range of 13 to 19 without AP gives code 91; a longer range or any AP gives 92.
            if (w.acc >= 20 && w.range > 12) {
                Debug("is a sniper rifle");
                special = {"SNIPR", 91};
                if (w.range > 19 || w.appen > 0) special = {"SNIPR2", 92};
            }
            break;
        default: break;
        }
        if (special.name) {
            g.SetCell(id, kWpnSpecial, special.name);
            g.SetCell(id, kWpnSCode, special.code);
        }
    }
}

} // namespace costcalc
