/*
 * Turns a unit's weapon slot into a sound number: the unit's own fire sound if that sound is
 * present, else the first match in a long chain of tests on the weapon's figures, the unit class
 * and the target. The helpers supply the random and kill-based picks. An invalid unit, slot or
 * weapon gives 0.
 */
#include "game/rules/combat/shot_sound.h"

#include "game/core/numbers/random.h"

#include "game/data/display/sounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

namespace {

int RandomPick()
{
    // Gives 66 about one time in three, else a sound from 61 to 65.
    return Random(99) < 33 ? 66 : 61 + Random(5);
}

int SmallArmsByKill(int K)
{
    if (K > 13) return 212;
    if (K == 13 || K == 12 || K == 10 || K == 8) return 208;
    if (K == 11) return 209;
    if (K == 9 || K == 7) return 206;
    if (K == 6) return 51;
    return 52;
}

int RifleSound(int K)
{
    // Drawn before the tests on K, so the number of random draws does not depend on the weapon.
    const int s = Random(99) < 75 ? 209 : 53;
    if (K == 12 || K == 11 || K == 14) return 208;
    if (K == 10) return 210;
    if (K == 15) return 211;
    return s;
}

} // namespace

std::uint8_t ChooseShotSound(std::int16_t unit, std::int16_t slot)
{
    if (unit < 0 || unit >= kMaxUnits || slot < 0 || slot > 3) return 0;
    const UnitRecord& u = gUnit[unit];
    const std::int16_t wi = u.WeaponSlot[slot];
    if (wi < 0 || wi >= kWeaponSlots) return 0;
    const WeaponRecord& weapon = WeaponCache[wi];
    // A unit of class 215 asks for sound 53 whatever its FireSound holds.
    const int own = u.UnitClass == 215 ? 53 : u.FireSound[slot];
    if (own != 0 && CurrentSounds().HasSound(own)) return static_cast<std::uint8_t>(own);
    const int w = weapon.Warhead, c = weapon.WeaponClass, K = weapon.Kill[0], P = weapon.Penetration[0];
    const int r = weapon.Range > 199 ? 1000 : weapon.Range;
    const bool strike = u.UnitClass == kFighterBomberClass || u.UnitClass == 214 || u.UnitClass == 223;
    const std::int16_t target = u.Target;
    int s = 0;
    // Order matters, as the first match wins: w 2, c 4 and K 20 gives 200, but would get 213 if
    // the broader test on w and c came first.
    if (w > 3 && r > 1 && strike) s = 23;
    else if (w == 2 && c == 4 && K == 20) s = 200;
    else if (w == 2 && c == 4 && K == 16) s = 213;
    else if ((w == 2 || w == 3) && c == 4) s = 213;
    else if (w == 2 && c == 11 && (K == 36 || P == 9)) s = 101;
    else if (w == 2 && c == 11 && (P == 24 || K > 7)) s = 80;
    else if (w > 1 && r > 1 && strike) s = 6;
    else if (w == 1 && r > 1 && strike) s = 9;
    else if (w > 3 && r > 3 && strike) s = 25;
    else if (c == 14 || c == 15) s = 28;
    else if (w == 2 && K > 8) s = 100;
    else if (w == 2 && K > 4) s = 213;
    else if (target == kTargetLaySmoke && w < 2) s = 21;
    else if (target == kTargetFireSmoke || target == kTargetLaySmoke) s = 28 + Random(2);
    else if (w == 1 && UnitClassKind[u.UnitClass] <= 2) s = RifleSound(K);
    else if (target == kTargetBombardHex && w > 5) s = 74;
    else if (w == 5 && K > 9) s = 221;
    else if (w == 5 || w == 6) s = 212;
    else if (w == 7) s = 73;
    else if (w > 7) s = 74;
    else if (w == 4) s = 23;
    else if (w == 2 || w == 3) s = 28 + Random(2);
    else if (w == 1 && K < 3) s = RandomPick();
    else if (w == 1) s = SmallArmsByKill(K);
    else s = RandomPick();
    return static_cast<std::uint8_t>(s);
}
