#include "game/combat/rules/close_assault.h"

// not yet built: the close assault; nothing happens yet.
void InfantryAssault(std::int16_t, std::int16_t, std::int16_t) {}
