#include "game/combat/rules/damage.h"

// not yet built: the casualty roll and its messages.
void InfantryDamage(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: the class list and the armour test; only hex targets are known soft.
bool IsSoftTarget(std::int16_t unit)
{
    return unit > 1000;
}

// not yet built: wreck placement.
void PlaceWreckMarker(std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: facing, reactive armour and penetration.
void ResolveHit(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: strength-dependent sprites.
void SetUnitSpriteByStrength(std::int16_t) {}

// not yet built: spreading suppression.
void SpreadSuppression(std::int16_t) {}
