// The e-mail game's password screen for player 2, and the security counters
// the orders screen shows.
#pragma once

#include <cstdint>

#include "game/screens/pages/list_photos.h"

// The photos beside the password screen: the lists' 93 rows of three.
inline const auto& PasswordScreenPhotos = ListPhotoTable;

// Mode 0 (a tournament game is created): player 2 sets the initial password;
// 1 when one was set. Mode 1 (the security menu): player 2 proves the initial
// password; 1 when proved. 0 when aborted (AbortBattleFlag is then 1).
std::uint8_t EnterPbemPassword(std::int16_t mode);
// The security mode and both players' loads, quits and fails in the message
// bar, when either player has a password; waitKey 1 waits for a key, else 2 s.
void ShowPbemSecurityCounters(std::uint8_t waitKey);
