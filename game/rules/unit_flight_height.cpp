#include "game/rules/unit_flight_height.h"

// not yet built: the helicopter height rules; until they are, heights stay as they are.
void UnitFlightHeight(std::int16_t, bool) {}
