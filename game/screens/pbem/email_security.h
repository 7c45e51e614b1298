// E-mail security: the security menu that sets an e-mail player's password,
// the password question before a side acts, and the e-mail auto-save.
#pragma once

#include <cstdint>

// The security menu of a side (password and, for side 0, the security mode).
void SecurityMenu(std::int16_t side);
// Asks the side's player for the password once; true when it matched. With
// `empty`, whether the answer was empty (Esc clears it) is told as well.
bool AskPlayerPassword(std::int16_t side, bool* empty = nullptr);
// Writes the e-mail game for the other player when forced or either side has
// a password; false (and a message shown) when the write was refused.
bool AutoSaveEmailGame(std::int16_t side, bool force);
// The side's player gives the password in up to three tries; true at the
// first match, and at once when the side has none.
bool PasswordGate(std::int16_t side);
