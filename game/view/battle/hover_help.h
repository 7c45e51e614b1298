// Hover help: the help text of the button under the pointer on the one-line
// status line (pane 4), and the unit extras some screens show with it.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/battle/selection_state.h"

inline constexpr int kButtonHelpEntries = 999;
inline constexpr int kButtonHelpTextSize = 100;

struct ButtonHelpRecord {
    std::int16_t ButtonId = 0;  // 0: free entry
    char HelpText[kButtonHelpTextSize] = {};
};
extern std::array<ButtonHelpRecord, kButtonHelpEntries> ButtonHelpTable;
// How many leading entries the lookups search.
extern std::int16_t ButtonHelpCount;

// Hover state.
extern std::int16_t LastHoverX;
extern std::int16_t LastHoverY;
extern std::int16_t ShownHelpId;
extern std::int16_t ShownUnit;
extern std::uint8_t MapHoverActive;

// Switches the screens set around their loops.
inline constexpr int kHoverTableSize = 1001;  // indexed by button id 2..1000
extern std::uint8_t HoverPhotoMode;
extern std::uint8_t HoverDataPageMode;
extern std::uint8_t LargeDataPage;
extern std::uint8_t DataPageInk;
extern std::array<std::int16_t, kHoverTableSize> HoverPhotoTable;
extern std::array<std::int16_t, kHoverTableSize> HoverTypeTable;
// A button of no unit type: hovering it shows no data page (entry 0 of an OB
// file is a real, empty entry, which a button such as NEXT used to show).
inline constexpr std::int16_t kNoHoverType = -1;
extern std::int16_t DataPageX;
extern std::int16_t DataPageY;
extern std::uint8_t MapHoverInfoOn;

// The unit whose map object stands on the hex, is in use, is seen by the
// current side and whose stacking band holds the pointer's band; -1 none.
std::int16_t UnitUnderPointer(std::int16_t x, std::int16_t y, std::int16_t band);

// Stores the formatted text (cut to 99 characters) as the help of the id.
void SetButtonHelp(std::int16_t id, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ClearButtonHelp();
// The help of the id among the searched entries; null when it has none.
const char* FindButtonHelp(std::int16_t id);
// Updates the status line for the pointer; mapMode 1 on the map screens.
void ShowHoverInfo(std::int16_t background, std::uint8_t mapMode);
void SetStatusLinePane(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// The status line across the top of the fixed 640x480 frame, as the menu screens show it.
void SetStatusLineAtTop();
// Gives the status line back its layout rectangle.
void RestoreStatusLinePane();
