// Strike aircraft over the tactical map: the dive attack of fighter-bombers,
// SEAD and COIN fighters, the gunship's orbit, and the aircraft's choice of
// target and its own view ahead.
#pragma once

#include <cstdint>

// Hex direction from a target toward each of the eight air zones (north, north-east ... north-west).
extern const std::uint8_t AircraftEntryDirections[8];

// Flies one dive attack: stand-off missiles first, then the dive, the attack and the climb away.
void AirAttack(std::int16_t unit);
// Flies one gunship run: a ring of radius five around the target, firing from each corner.
void AirStrikeRun(std::int16_t unit);
// Sets the aircraft's target and target hex: a unit on the ordered hex or the best enemy near it.
void ChooseAircraftTarget(std::int16_t unit);
// Rewrites the aircraft's row of the spotting matrix: the units ahead of it within 15 hexes.
void RefreshAircraftSightings(std::int16_t unit);
// True when some weapon slot holds a loaded precision-guided munition.
bool HasLoadedGuidedMunition(std::int16_t unit);
