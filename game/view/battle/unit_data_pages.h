// The data pages of a unit type (the encyclopaedia and the purchase screens)
// and of an aircraft unit in play.
#pragma once

#include <cstdint>

// The morale and experience modifiers of the formation being bought; the
// purchase layout's cost uses them.
struct PurchaseModifiers {
    std::int8_t Morale = 0;
    std::int8_t Experience = 0;
};
extern PurchaseModifiers gPurchaseModifiers;

// Month names 1..12 (entry 0 empty).
extern const char* const DataPageMonthNames[13];

// The page of the loaded OB file's entry at DataPageX, DataPageY: the
// encyclopaedia layout while LargeDataPage is 1, else the purchase layout.
// player below 0 shows the raw OB cost; brightHeading picks the ammunition
// heading's colour in the encyclopaedia layout.
void DrawUnitTypeDataPage(std::int16_t entry, std::int16_t player, std::int16_t brightHeading);
void DrawAircraftTypeDataPage(std::int16_t entry);

// The page of an aircraft unit in play, framed in the map pane; waits for a
// key or click. Only the viewing side's units (any unit in the editor) show.
void DrawUnitDataPage(std::int16_t unit);
