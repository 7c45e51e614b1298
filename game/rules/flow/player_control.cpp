#include "game/rules/flow/player_control.h"

// not yet built: the security menu; leaves the passwords as they are, as if the player left it.
void SecurityMenu(std::int16_t) {}

// not yet built: the e-mail auto-save.
void AutoSaveEmailGame(std::int16_t, bool) {}

// not yet built: the player-control screen; the control mode stays as it was.
void PlayerControlScreen(std::int16_t) {}
