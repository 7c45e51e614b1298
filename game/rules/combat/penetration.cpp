// Penetration of one shot: the random roll of a hit, the roll of a flying
// firer at close range and the fixed estimate the weapon choices compare.
#include <algorithm>

#include "game/core/numbers/random.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/hit_resolution.h"
#include "game/rules/combat/penetration_rules.h"
#include "game/rules/combat/smoke_fire.h"

namespace {

constexpr int kHeatMarker = 222;  // an AP penetration of 222: the weapon fires HEAT

bool IsTopAttackHeatClass(int c)
{
    return c >= 20 && c <= 24;
}

int Trunc(double v)
{
    return static_cast<int>(v);
}

// The inputs both penetration rules start from.
struct Shot {
    int P = 0, w = 0, R = 0, r = 0, kind = 0, wc = 0;
};

// Settles the kind of round and the ranges the formulas use. The range scaling for class 11 is
// capped by the weapon's own Range, so it must come before SabotRange replaces R: with Range 20
// and warhead 2, a shot at 1 hex counts as 10 and one at 3 hexes as 20. Only a sabot shot can
// leave R at 0, and callers test for that before dividing.
Shot PrepareShot(const WeaponRecord& rec, int range, int kind)
{
    Shot s;
    s.kind = kind;
    s.P = rec.Penetration[kind];
    if (kind == AmmoAP && s.P == kHeatMarker) {
        s.kind = AmmoHEAT;
        s.P = rec.Penetration[AmmoHEAT];
    }
    s.w = rec.Warhead;
    s.wc = rec.WeaponClass;
    s.R = std::max<int>(rec.Range, 1);
    s.r = range;
    if (s.wc == 11 && s.w < 3) s.r = std::min(10 * s.r, s.R);
    if (IsMissileClass(s.wc) || ClusterRoundFlag) s.r = 1;
    if (s.kind == AmmoSabot) s.R = rec.SabotRange;
    return s;
}

// P of 0 or 1 has its own odds; above that three rolls are averaged and a six-way roll may add to
// the result, spoil it or take 1 off. This can end at -1, which PenetrationOf raises to 0.
int HePenetration(const Shot& s)
{
    const int P = s.P, w = s.w;
    if (P == 0) return (Random(75) <= w && w >= 2) ? 1 : 0;
    if (P == 1) {
        if (!(Random(100) > 80)) return 0;
        return (Random(99) <= w && w >= 2 && !IndirectFireActive) ? 2 : 1;
    }
    const auto p16 = static_cast<std::int16_t>(P);
    int p = (Random(p16) + RandomRange1(p16) + RandomRange1(p16)) / 3;
    switch (RandomRange1(6)) {
    case 1: p += RandomRange1(static_cast<std::int16_t>(w)); break;
    case 5: p = 0; break;
    case 6: p -= 1; break;
    default: break;
    }
    // Three classes can be lifted to a share of P: with P 10, class 16 gets 3 when its roll is
    // lower and Random(99) is above 60. The -1 for the others never exceeds p.
    const int floor = s.wc == 14 ? Trunc(0.15 * P) : (s.wc == 16 || s.wc == 17) ? Trunc(0.33 * P) : -1;
    if (floor > p && Random(99) > 60) p = floor;
    return p;
}

int KineticPenetration(const Shot& s)
{
    const int P = s.P, w = s.w, R = s.R;
    const int r = std::max(s.r, 1);
    // Falls in a straight line to a third of P at R: with P 12 and R 40 it is 10 at 10 hexes and 4
    // at 40. Within a tenth of R, or at 1 hex, base takes the full P.
    const int m = (P + 2 * P * (R - r) / R) / 3;
    const int base = (m < P && (R / 10 >= r || r < 2)) ? P : m;
    int p = base;
    if (w > 2) {
        if (10 * w >= r) p = Random(100) > 66 ? w + base - 2 : base + 1;
    } else if (Random(100) > 90) {
        p = base + 1;
    }
    if (s.kind == AmmoSabot && 2 * w >= r && Random(99) > 75) {
        ++p;
        if (r <= w && Random(99) > 75) ++p;
    }
    // Comes after the warhead and sabot bonuses so that it takes them all back together, unless
    // Random(100) is 10 or less.
    if (p > base && Random(100) > 10) p = base;
    if (r >= R / 4 && p >= 1 && Random(10) > w) --p;
    return p;
}

// Range plays no part. The roll t leaves p alone from 18 to 95, shrinks it below that and adds to
// it from 96. With p 20, t 2 gives 4, and t 8 gives 5 or, from year 70, perhaps 6.
int HeatPenetration(const Shot& s)
{
    const int P = s.P;
    const auto w = static_cast<std::int16_t>(s.w);
    int p = (Random(w) + Random(w)) / 2 + P;
    if (IsTopAttackHeatClass(s.wc)) p += Random(w) + 5;
    const bool modern = ScenarioState.Year >= 70;
    const int t = RandomRange1(100);
    if (t == 1) {
        p = (modern && Random(99) > 33) ? p / 5 : 0;
    } else if (t <= 3) {
        p = p / 5;
    } else if (t <= 8) {
        p = (modern && Random(99) > 33) ? p / 3 : p / 4;
    } else if (t <= 17) {
        p = (modern && Random(99) > 33) ? Trunc(0.75 * p) : p / RandomRange1(3);
    } else if (t >= 96) {
        if (t == 96 && P >= 12 && Random(99) > 80) p += RandomRange1(static_cast<std::int16_t>(P / 6));
        p += RandomRange1(w);
    }
    return p;
}

} // namespace

const WeaponRecord* HitWeaponRecord(std::int16_t weapon)
{
    if (weapon == kAmmoExplosion) return &BlastWeapon();
    if (weapon < 0 || weapon >= kWeaponSlots) return nullptr;
    return &WeaponCache[weapon];
}

std::int16_t PenetrationOf(const WeaponRecord& rec, std::int16_t range, std::int16_t kind)
{
    if (kind < 0 || kind > 3) return 0;
    const Shot s = PrepareShot(rec, range, kind);
    if (s.R == 0) return 0;
    int p = 0;
    if (s.kind == AmmoHE) p = HePenetration(s);
    else if (s.kind == AmmoHEAT) p = HeatPenetration(s);
    else p = KineticPenetration(s);
    return static_cast<std::int16_t>(std::max(p, 0));
}

std::int16_t RollPenetrationOf(const WeaponRecord& rec, std::int16_t range, std::int16_t kind)
{
    if (kind < 0 || kind > 3) return 0;
    const int P = rec.Penetration[kind], w = rec.Warhead, R = rec.Range, r = range;
    const bool he11 = rec.WeaponClass == 11 && kind == AmmoHE;
    // A poor roll at range 0 is improved: with P 8, a result up to 5 gains 1 and then, when
    // Random(99) is above 20, another 1 to 4.
    if (he11 && R < 2 && r == 0 && P > 3) {
        int p = PenetrationOf(rec, range, kind);
        if (p <= P / 2 + 1) {
            ++p;
            if (Random(99) > 20) p += RandomRange1(static_cast<std::int16_t>(P / 2));
        }
        return static_cast<std::int16_t>(p);
    }
    // Gives at least 1, without the spoiled hits of HePenetration. A base of 10 becomes 10, 7, 5
    // or 4 as t reaches 50, 70 and 90.
    if (he11 && w >= 2 && P >= 4 && r >= 1 && r <= 5 && !IndirectFireActive) {
        const int base = Random(static_cast<std::int16_t>(w + 1)) + P;
        const int t = RandomRange1(100);
        int p = t >= 90 ? Trunc(0.4 * base) : t >= 70 ? Trunc(0.5 * base) : t >= 50 ? Trunc(0.75 * base) : base;
        return static_cast<std::int16_t>(std::max(p, 1));
    }
    return PenetrationOf(rec, range, kind);
}

std::int16_t WeaponPenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind)
{
    if (weapon < 0 || weapon >= kWeaponSlots) return 0;
    return PenetrationOf(WeaponCache[weapon], range, kind);
}

std::int16_t RollPenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind)
{
    if (weapon < 0 || weapon >= kWeaponSlots) return 0;
    return RollPenetrationOf(WeaponCache[weapon], range, kind);
}

// Draws no random numbers, so weapons can be compared without disturbing the rolls. With P 10, R
// 20, r 10 and warhead 4, a is 20, which gives 6 for a kinetic round and 8 for HE; HEAT gives P at
// every range.
std::int16_t EstimatePenetration(std::int16_t weapon, std::int16_t range, std::int16_t kind)
{
    if (weapon < 0 || weapon >= kWeaponSlots || kind < 0 || kind > 3) return 0;
    const Shot s = PrepareShot(WeaponCache[weapon], range, kind);
    if (s.R == 0) return 0;
    const int a = s.P + 2 * s.P * (s.R - s.r) / s.R;
    int e = 0;
    if (s.kind == AmmoHE) e = (a + 80 * a / 100) / 6 + s.w / 2;
    else if (s.kind == AmmoHEAT) e = s.P;
    else e = a / 3;
    return static_cast<std::int16_t>(e);
}
