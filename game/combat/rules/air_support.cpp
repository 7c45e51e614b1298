#include "game/combat/rules/air_support.h"

// not yet built: landing damage and casualties of units that came down from the air.
void ApplyLandingDamage(std::int16_t) {}

// not yet built: a strike aircraft's attack run across the map.
void AirAttack(std::int16_t) {}

// not yet built: a level bomber's run over its target hex.
void FlyBombRun(std::int16_t) {}

// not yet built: a gunship's strike run.
void AirStrikeRun(std::int16_t) {}

// not yet built: taking the flying units into the air before the opening bombardment.
void PrepareAirUnits() {}

// not yet built: air transports landing their units.
void RunAirLandings(std::int16_t) {}

// not yet built: spotter aircraft over their target hexes.
void RunSpottingRuns(std::int16_t) {}
