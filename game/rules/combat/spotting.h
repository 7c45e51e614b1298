// Who sees whom: the spotting matrix, the two halves of the spotting test and
// the pass that runs after a unit moves or fires (and once a unit at the end
// of each half-turn), revealing the units seen and offering reaction fire.
#pragma once

#include <cstdint>

#include "game/data/records/records_tables.h" // gLosList, the matrix it keeps

// Set by the deployment screen while it is open: passes change nothing then.
extern std::uint8_t DeploymentScreenOpenFlag;

// Base of the threshold by the observed unit's size (0..6) and cover (0..2).
extern const std::int16_t SizeCoverTable[7][3];
// Divides the threshold by the shots the observed unit fired (0..6).
extern const std::int16_t FiredDivisor[7];

// The observer's spotting strength against a unit; 0 and up.
std::int32_t SpotStrength(std::int16_t observer, std::int16_t observed);
// What that strength must reach; 0 for a unit in view, 999 for a demolition charge.
std::int32_t SpotThreshold(std::int16_t observer, std::int16_t observed);

// Shows unit u to the enemy: the unit, its last-seen copy and its marker lose
// their hidden bytes and the replay records the change.
void RevealUnit(std::int16_t unit);

enum SpottingPassKind : std::int16_t {
    kSpotAfterMove = 1,   // u moved: who sees u (with reaction fire) and what u sees
    kSpotAfterFire = 2,   // u fired: who sees u (with reaction fire)
    kSpotOnly = 3,        // what u sees
};

// The spotting pass for unit u; routedSpot 1 lets routed units observe.
void UpdateSpottingAndReactionFire(std::int16_t unit, std::int16_t kind, std::uint8_t routedSpot);

// The end of the turn has every unit look round in turn (kSpotOnly passes)
// with only the detection of mines and charges between them, which changes no
// unit record. Inside a round those passes share one reading of the unit
// fields they test instead of reading every unit record again each time; a
// pass that destroys a unit reads them again. Nothing else that changes unit
// records may run inside a round.
void BeginLookingRound();
void EndLookingRound();
