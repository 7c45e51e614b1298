#include "game/combat/rules/air_attack.h"

const std::uint8_t AircraftEntryDirections[8] = {4, 5, 0, 1, 1, 2, 3, 4};

// not yet built: the dive attack.
void AirAttack(std::int16_t) {}
// not yet built: the gunship's orbit.
void AirStrikeRun(std::int16_t) {}
// not yet built: the target choice.
void ChooseAircraftTarget(std::int16_t) {}
// not yet built: the aircraft's row of the spotting matrix.
void RefreshAircraftSightings(std::int16_t) {}
// not yet built: the guided-munition test.
bool HasLoadedGuidedMunition(std::int16_t) { return false; }
