// The BATTLE set-up screen and the battle summary box.
#pragma once

#include <cstdint>

#include "game/data/setup/setup_state.h"

// Sets nations, date, missions, map, water, visibility, who plays, buys and
// deploys each side; EXIT sets gSetupMarks.Cancelled.
void BattleSetupScreen();
// Shows the battle summary box for the viewing side for three seconds.
void BattleSummaryText(std::int16_t side);
// The visibility of a new battle: the set-up screen's roll.
std::uint8_t RollSetupVisibility();
