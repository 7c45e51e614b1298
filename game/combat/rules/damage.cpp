#include "game/combat/rules/damage.h"

#include "game/data/ob/ob_cache.h"

// not yet built: the casualty roll and its messages.
void InfantryDamage(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}

// not yet built: spreading suppression.
void SpreadSuppression(std::int16_t) {}

// not yet built: blast and casualties around the impact hex.
void HitEffectAtHex(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
