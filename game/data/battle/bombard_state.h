// What the bombard screen and its mission lists share: which units a list
// admits for which mission, the air entry and exit zones and the turn-0
// arrival and bombardment turns.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

// One byte a unit slot: 1 admits a bombard or air mission (target 1001), a
// fire-smoke mission (1002) or a cluster mission (1006). Rebuilt by each
// list page of the bombard screen before the screen accepts a pick.
extern std::uint8_t BombardMissionList[kMaxUnits];
extern std::uint8_t SmokeMissionList[kMaxUnits];
extern std::uint8_t ClusterMissionList[kMaxUnits];

// Zones 0..7 clockwise round the map edge from the top middle; they keep
// their values for the whole run, no new battle resets them.
extern std::int16_t AirEntryZone;   // 2 at start
extern std::int16_t AirExitZone;    // 6 at start
// The turn of the air arrivals (1..42) and of the opening bombardment
// (0..42) plotted on turn 0.
extern std::int16_t AirArrivalTurn;
extern std::int16_t BombardmentTurn;

// AirArrivalTurn 1 and BombardmentTurn 0, as a fresh game state, the start
// menu and the scenario editor's set-up want them.
void ResetMissionTurns();
