#include "game/computer/rules/air_services.h"

// not yet built: the approach scan and the home-edge fallback.
void SetAircraftFlightDirections(std::int16_t) {}
// not yet built: the weighted count.
std::int16_t CountNearbyUnits(std::int16_t, std::int16_t, std::int16_t) { return 0; }
// not yet built: the ARM test.
bool HasLoadedClass16Weapon(std::int16_t) { return false; }
