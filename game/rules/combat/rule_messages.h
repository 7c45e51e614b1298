// The end-of-turn rules' one-line reports in the message bar: the bar
// cleared, the text in the message ink, the screen refreshed, the reader
// given time, and the plain ink back.
#pragma once

#include <cstdint>

// Prints the report at (x, y); waits waitBefore ms, the combat-message delay,
// then waitAfter ms.
void ShowRuleMessage(std::int16_t x, std::int16_t y, std::uint32_t waitBefore, std::uint32_t waitAfter,
                     const char* format, ...) __attribute__((format(printf, 5, 6)));
