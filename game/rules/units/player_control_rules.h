// Who plays each side, and the e-mail passwords: the rules the player-control
// screen, the security menu and the turn menus share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/data/records/records_tables.h"

// ControlMode by choice mask (bit 0: the computer plays side 0, bit 1: side 1).
inline constexpr std::int16_t ControlModeByMask[4] = {2, 0, 1, 3};
// The computer plays the side: ControlMode names it, or the computer plays both.
inline bool ComputerPlaysSide(int side) { return ControlMode == side || ControlMode == 3; }
// The mask whose entry is the mode; 2 when no entry is.
std::int16_t MaskOfControlMode(std::int16_t mode);
// ComputerSide as the mask says: 1 where the computer plays the side.
void ComputerSidesOfMask(std::int16_t mask, std::uint8_t (&sides)[2]);

// The first password byte of the side is set.
bool HasPassword(std::int16_t side);
// Either side has a password.
bool IsEmailGame();
// A tournament game: its second e-mail value reads 9788.
bool IsTournamentGame();
inline constexpr std::int16_t kTournamentValue = 9788;
// The typed answer equals the password (a buffer of passwordSize bytes, as
// gEmail keeps it) letter for letter, case ignored.
bool PasswordMatches(const char* typed, const char* password, std::size_t passwordSize = 10);
// The number of characters of the side's password (at most 9), never the text.
std::size_t PasswordLength(std::int16_t side);
// Empties the side's password (every byte) and its entered mark.
void ClearPassword(std::int16_t side);

// The name of the side's nation; "" for a number outside the names.
const char* SideNationName(std::int16_t side);
