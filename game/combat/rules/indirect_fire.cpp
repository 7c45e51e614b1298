#include "game/combat/rules/indirect_fire.h"

// not yet built: indirect fire and its impacts.
void IndirectFireAtHex(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
// not yet built: smoke rounds at a hex.
void FireSmoke(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
// not yet built: cluster munitions and minelets at a hex.
void ClusterFireAtHex(std::int16_t, std::int16_t, std::int16_t, std::int16_t) {}
