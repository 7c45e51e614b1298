// The BATTLE set-up screen and what a new battle takes from it.
#pragma once

#include <cstdint>

// 1 when the player left the set-up screen with EXIT.
extern std::uint8_t SetupCancelled;
// 1 when the set-up's MAP TYPE is Custom (a stored map is loaded), 0 for Random.
extern std::uint8_t SetupCustomMap;

// Sets nations, date, missions, map, the computer's purchases and deployments and ControlMode.
void BattleSetupScreen();
// Shows the battle summary on the deployment menu's Mission button.
void BattleSummaryText(std::int16_t side);
// Turns to add to GameLength for the battle location.
std::int16_t ExtraBattleTurns(std::int16_t locationId);
