#include "game/combat/rules/damage.h"

#include "game/data/ob/ob_cache.h"

// not yet built: the casualty roll and its messages.
void InfantryDamage(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: facing, reactive armour and penetration.
void ResolveHit(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: spreading suppression.
void SpreadSuppression(std::int16_t) {}

namespace {

std::int16_t RawPenetration(std::int16_t weapon, std::int16_t kind)
{
    if (weapon < 0 || weapon >= kWeaponSlots || kind < 0 || kind > 3) return 0;
    return WeaponCache[weapon].Penetration[kind];
}

} // namespace

// not yet built: the fall of penetration with range; the weapon's own value.
std::int16_t EstimatePenetration(std::int16_t weapon, std::int16_t, std::int16_t kind)
{
    return RawPenetration(weapon, kind);
}

// not yet built: the fall of penetration with range; the weapon's own value.
std::int16_t WeaponPenetration(std::int16_t weapon, std::int16_t, std::int16_t kind)
{
    return RawPenetration(weapon, kind);
}

// not yet built: blast and casualties around the impact hex.
void HitEffectAtHex(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
