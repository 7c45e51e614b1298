#include "game/combat/rules/damage.h"

#include "game/data/ob/ob_cache.h"


// not yet built: spreading suppression.
void SpreadSuppression(std::int16_t) {}

