#include "game/combat/rules/air_landings.h"

// not yet built: taking the air units off the map.
void PrepareAirUnits() {}
// not yet built: the load chain walk.
void TakeLoadChainOffMap(std::int16_t) {}
// not yet built: the landings pass.
void RunAirLandings(std::int16_t) {}
// not yet built: the glider's flight and landing.
void FlyGliderLanding(std::int16_t) {}
// not yet built: the paradrop flight.
void FlyParadrop(std::int16_t) {}
// not yet built: one jump.
bool DropNextParatrooper(std::int16_t) { return false; }
// not yet built: descent and landing casualties.
void ApplyLandingDamage(std::int16_t) {}
