#include "game/combat/fire.h"

std::uint8_t ClusterStrike = 0;
std::uint8_t ImpactSound = 0;

// not yet built: the weapon shot counters.
void AddShotsFired(std::int16_t, std::int16_t, std::int16_t, bool) {}

// not yet built: the protection test (dug in, terrain flags, levels).
bool CanLoadAtHex(std::int16_t, std::int16_t)
{
    return false;
}

// not yet built: the message delay by preference; no wait yet.
void CombatMessageDelay() {}

// not yet built: firing at a target.
void FireAtTarget(std::int16_t, std::int16_t) {}

// not yet built: the engagement and hit-chance tests; no weapon can fire yet.
std::int16_t FirstUsableWeaponSlot(std::int16_t, std::int16_t)
{
    return 0;
}

// not yet built: the sight test; nothing is seen yet.
std::int16_t RangeToTarget(std::int16_t, std::int16_t, std::int16_t)
{
    return 999;
}

// not yet built: limited ammunition; no round is used yet.
std::int16_t UseAmmo(std::int16_t, std::int16_t, std::int16_t)
{
    return 0;
}

// not yet built: the fire-line test; nothing can be fired at yet.
std::int16_t WeaponRangeCheck(std::int16_t, std::int16_t, std::int16_t)
{
    return 999;
}
