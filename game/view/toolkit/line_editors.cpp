/*
 * One modal loop, RunEditor, draws the text, pumps messages, takes a key from gInputState.lastKey
 * and lets ApplyEditorKey change the caller's buffer until Enter or Esc. The EditLine variants and
 * PromptLine wrap that loop and draw in CurrentPane, whatever pane number they are given, so the
 * caller sets CurrentPane first. The number functions set it themselves and leave it set:
 * PromptNumber starts from an empty line, EditValue from the present value. Their text then goes
 * through ParseInt and is narrowed or clamped to the result type.
 */
#include "game/view/toolkit/line_editors.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/draw_primitives.h"

#include "game/core/shell/main_window.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

namespace {

// Room for kEditorMaxChars characters and the terminator.
constexpr int kNumberBuffer = 120;
constexpr std::int16_t kEnter = 13, kEscape = 27, kBackspace = 8;

void ClearCurrentPane()
{
    if (CurrentPane >= 0 && CurrentPane < kPaneCount)
        plat::FillPane(gPanes[static_cast<std::size_t>(CurrentPane)], kEditorBackground);
}

// What the editor shows of the text: the text itself, or one "*" a
// character so that a secret never reaches the screen or the text hook.
const char* Shown(const char* buffer, bool masked, char (&stars)[kEditorMaxChars + 1])
{
    if (!masked) return buffer;
    // The cut at 119 keeps the terminator inside the array, at index 119 at most.
    const std::size_t n = std::min<std::size_t>(std::strlen(buffer), kEditorMaxChars);
    std::memset(stars, '*', n);
    stars[n] = '\0';
    return stars;
}

// Returns true when Esc ended it.
bool RunEditor(char* buffer, std::uint8_t clear, std::int16_t maxLength, std::int16_t x, std::int16_t y,
               const char* prompt, bool masked = false)
{
    // Without clear the buffer must already hold a terminated string, because its length is
    // measured on each key.
    if (clear) buffer[0] = '\0';
    // The box takes the keys typed into it, all of them: not ones a screen
    // before it left unread.
    ClearPendingKeys();
    char stars[kEditorMaxChars + 1];
    while (true) {
        const char* text = Shown(buffer, masked, stars);
        if (prompt != nullptr)
            PrintAt(x, y, "%s %s", prompt, text);
        else
            PrintAt(x, y, "%s", text);
        PumpAndRefresh();
        GameWindowLayer().Pump();
        const std::int16_t key = gInputState.lastKey;
        // Zero marks the key as taken and lets the next queued one move in at a later pump; one
        // pass handles at most one key.
        gInputState.lastKey = 0;
        bool erased = false;
        const bool done = key > 0 && ApplyEditorKey(buffer, maxLength, key, erased);
        // The next pass prints a shorter text, which would not cover the character just removed,
        // so the pane is wiped first.
        if (erased) ClearCurrentPane();
        PresentScreen();
        if (done) return key == kEscape;
    }
}

// The text array needs kNumberBuffer bytes. It may be uninitialised, since clear is passed as 1
// and RunEditor writes a terminator before reading it.
std::int32_t PromptNumber(std::int32_t pane, const char* prompt, char* text)
{
    LeftMargin = 1;
    CurrentPane = pane;
    ClearCurrentPane();
    gInputState.lastKey = 0;
    return PromptLine(pane, text, prompt, 1, kNumberBuffer, 3, 3) ? 1 : 0;
}

std::int32_t EditValue(std::int32_t pane, const char* prompt, std::int32_t value)
{
    LeftMargin = 1;
    CurrentPane = pane;
    ClearCurrentPane();
    PrintAt(3, 3, "%s", prompt != nullptr ? prompt : "");
    PumpAndRefresh();
    char text[kNumberBuffer];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    // With clear at 0 the formatted number is the starting text and typing adds to its end: a
    // value of 12 with 5 typed becomes 125.
    EditLineAtCursor(pane, text, 0, kNumberBuffer);
    return ParseInt(text);
}

} // namespace

// The caller sets erased to false beforehand, as it is written here only when Backspace removes a
// character. Enter leaves the text as it stands; Esc empties it, which is why the value editors
// then read 0.
bool ApplyEditorKey(char* buffer, std::int16_t maxLength, std::int16_t key, bool& erased)
{
    const std::size_t length = std::strlen(buffer);
    // Codes from space to 'z' are accepted; others, apart from the three control keys, change
    // nothing.
    if (key >= 32 && key <= 122) {
        // One byte stays reserved for the terminator: a maxLength of 5 allows four characters.
        if (static_cast<int>(length) < kEditorMaxChars && static_cast<int>(length) < maxLength - 1) {
            buffer[length] = static_cast<char>(key);
            buffer[length + 1] = '\0';
        }
    } else if (key == kBackspace) {
        if (length > 0) {
            buffer[length - 1] = '\0';
            erased = true;
        }
    } else if (key == kEscape) {
        buffer[0] = '\0';
    }
    return key == kEnter || key == kEscape;
}

char* EditLine(std::int32_t, char* buffer, std::uint8_t clear, std::int16_t maxLength, std::int16_t x, std::int16_t y)
{
    if (buffer == nullptr) return buffer;
    RunEditor(buffer, clear, maxLength, x, y, nullptr);
    return buffer;
}

char* EditLineMasked(std::int32_t, char* buffer, std::uint8_t clear, std::int16_t maxLength, std::int16_t x,
                     std::int16_t y)
{
    if (buffer == nullptr) return buffer;
    RunEditor(buffer, clear, maxLength, x, y, nullptr, true);
    return buffer;
}

char* EditLineAtCursor(std::int32_t pane, char* buffer, std::uint8_t clear, std::int16_t maxLength)
{
    // The cursor is read once, as the arguments are passed, so each redraw starts at the same
    // place even though printing may move the cursor.
    return EditLine(pane, buffer, clear, maxLength, TextCursorX, TextCursorY);
}

bool PromptLine(std::int32_t, char* buffer, const char* prompt, std::uint8_t clear, std::int16_t maxLength,
                std::int16_t x, std::int16_t y)
{
    if (buffer == nullptr) return false;
    // RunEditor reports Esc, hence the negation. A null prompt becomes an empty one, which still
    // prints the blank before the text.
    return !RunEditor(buffer, clear, maxLength, x, y, prompt != nullptr ? prompt : "");
}

std::int16_t InputNumber(std::int32_t pane, const char* prompt)
{
    char text[kNumberBuffer];
    if (!PromptNumber(pane, prompt, text)) return -9999;
    // The cast keeps the low 16 bits: 40000 becomes 40000 - 65536 = -25536.
    return static_cast<std::int16_t>(ParseInt(text));
}

bool InputNumberOrCancel(std::int32_t pane, const char* prompt, std::int32_t& value)
{
    char text[kNumberBuffer];
    if (!PromptNumber(pane, prompt, text)) return false;
    // Written only after Enter, so the caller's value survives Esc.
    value = ParseInt(text);
    return true;
}

std::uint16_t InputUnsigned(std::int32_t pane, const char* prompt)
{
    char text[kNumberBuffer];
    if (!PromptNumber(pane, prompt, text)) return 0;
    const std::int32_t v = ParseInt(text);
    // 70000 gives 65535 and -5 gives 0.
    return static_cast<std::uint16_t>(v < 0 ? 0 : v > 65535 ? 65535 : v);
}

std::int16_t EditNumber(std::int32_t pane, const char* prompt, std::int16_t value)
{
    return static_cast<std::int16_t>(EditValue(pane, prompt, value));
}

std::uint8_t EditByte(std::int32_t pane, const char* prompt, std::uint8_t value)
{
    const auto v = static_cast<std::int16_t>(EditValue(pane, prompt, value));
    // 300 gives 255 and -1 gives 0.
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

std::int32_t ParseInt(const char* text)
{
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    // The sign is compared and stepped over in one expression; a plus sign leaves negative false.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Accumulated wide so that a long run of digits cannot overflow; the
    // result wraps to 32 bits as the conversion's callers expect.
    std::int64_t value = 0;
    // The mask keeps value below 2^32 before each multiplication, so 64 bits suffice. 4294967301
    // comes out as 5.
    for (; *p >= '0' && *p <= '9'; ++p) value = (value * 10 + (*p - '0')) & 0xFFFFFFFFLL;
    const auto magnitude = static_cast<std::uint32_t>(value);
    // Negating as unsigned avoids signed overflow for a magnitude of 2147483648.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

std::int32_t ParseIntSaturated(const char* text)
{
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // 2^31 is the magnitude of the lowest 32-bit value and one more than the highest, so both
    // signs can share this cap while digits are read.
    constexpr std::int64_t kTop = 0x80000000LL;
    std::int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) value = std::min<std::int64_t>(value * 10 + (*p - '0'), kTop);
    if (negative) return static_cast<std::int32_t>(-value);
    // 9999999999 is capped at 2147483648 and returned as 2147483647; with a minus sign the line
    // above returns -2147483648.
    return static_cast<std::int32_t>(std::min<std::int64_t>(value, kTop - 1));
}
