// Player control and e-mail security: passwords and the e-mail auto-save.
#pragma once

#include <cstdint>

// The security menu of a side (passwords, security mode).
void SecurityMenu(std::int16_t side);
// Saves the e-mail game for the other player.
void AutoSaveEmailGame(std::int16_t side, bool first);
// Who plays each side (mode -1 after a load, -11 for a scenario).
void PlayerControlScreen(std::int16_t mode);
