// Modal line editors and number input: characters are appended at the end
// and taken from the end until Enter or Esc.
#pragma once

#include <cstdint>

inline constexpr int kEditorMaxChars = 119;
inline constexpr std::uint8_t kEditorBackground = 12;

// Edits the caller's buffer (maxLength bytes, at most 120) at (x, y) of the
// current pane; clear empties it first. The buffer, empty after Esc.
char* EditLine(std::int32_t pane, char* buffer, std::uint8_t clear, std::int16_t maxLength, std::int16_t x,
               std::int16_t y);
// EditLine for a secret: the same editing rule, each character shown as "*".
char* EditLineMasked(std::int32_t pane, char* buffer, std::uint8_t clear, std::int16_t maxLength, std::int16_t x,
                     std::int16_t y);
char* EditLineAtCursor(std::int32_t pane, char* buffer, std::uint8_t clear, std::int16_t maxLength);
// The prompt, a blank and the text; true after Enter, false after Esc.
bool PromptLine(std::int32_t pane, char* buffer, const char* prompt, std::uint8_t clear, std::int16_t maxLength,
                std::int16_t x, std::int16_t y);

// -9999 after Esc; the typed value kept in 16 bits.
std::int16_t InputNumber(std::int32_t pane, const char* prompt);
// False after Esc; otherwise true with the typed number in `value`.
bool InputNumberOrCancel(std::int32_t pane, const char* prompt, std::int32_t& value);
// 0 after Esc; the typed value clamped to 0..65535.
std::uint16_t InputUnsigned(std::int32_t pane, const char* prompt);
// Edits the value after the prompt; 0 after Esc.
std::int16_t EditNumber(std::int32_t pane, const char* prompt, std::int16_t value);
std::uint8_t EditByte(std::int32_t pane, const char* prompt, std::uint8_t value);

// Blanks, an optional sign, then digits up to the first non-digit; 0 when none.
std::int32_t ParseInt(const char* text);
// ParseInt held at the 32-bit limits instead of wrapping.
std::int32_t ParseIntSaturated(const char* text);

// One key of the editing rule applied to the text: true when it ends the edit
// (Enter or Esc). Backspace sets erased when a character was taken.
bool ApplyEditorKey(char* buffer, std::int16_t maxLength, std::int16_t key, bool& erased);
