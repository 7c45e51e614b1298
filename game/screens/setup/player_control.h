// SET PLAYER CONTROL: who plays each side; an e-mail game goes on to the
// security menu and the e-mail save list.
#pragma once

#include <cstdint>

// SET PLAYER CONTROL: mode -11 when a stored scenario starts, -1 otherwise.
void PlayerControlScreen(std::int16_t mode);
