// The e-mail game's password screen for side 1.
#pragma once

#include <cstdint>

// 1 when a password was typed and Continue pressed; 0 when aborted or none was set.
std::uint8_t EnterPbemPassword(std::int16_t initial);
