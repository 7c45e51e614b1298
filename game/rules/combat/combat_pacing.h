// The small services every combat rule shares: the waits that pace combat
// messages by the message-speed preference, a random number below a 32-bit
// bound, and the map pictures of infantry, gun and team units by strength.
#pragma once

#include <cstdint>

// Waits n x message speed + 1 ms (16-bit product); a key or click ends it early.
void PauseForMessage(std::int16_t n);
// 250 .. 1250 ms by message speed (500 for an unknown speed), plus DelayAdjust, at least 20 ms.
void CombatMessageDelay();
// (message speed + 1) x 1000 / 6 ms.
void ShortCombatDelay();
// The milliseconds the two delays wait, for the current preferences.
std::int32_t CombatMessageDelayMs();
std::int32_t ShortCombatDelayMs();

// False while the unit's map object is hidden from the side watching the
// screen: messages, sounds and pauses about it are then left out.
bool ShownToViewer(std::int16_t unit);

// 0 without a draw when n is 0; else one draw of the generator modulo n
// (never negative, since the draw is not).
std::int32_t RandomBelow(std::int32_t n);

// Sets the map pictures of an infantry, gun or team unit from its strength.
void SetUnitSpriteByStrength(std::int16_t unit);
