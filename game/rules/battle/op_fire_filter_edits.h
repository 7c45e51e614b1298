// The edits of the op-fire filter screen, kept apart from its loop: one visit
// edits a copy of a unit's filter, which only CLEAR, APPLY and the platoon
// command write back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/data/records/chunk_blocks.h"

struct OpFireFilterVisit {
    std::int16_t unit = 0;           // the unit shown; the unit buttons change it
    std::int16_t side = 0;           // the entry unit's side, for the whole visit
    OpFireFilterRecord copy{};       // the edited copy
    std::int16_t shownX = -1, shownY = -1;
    std::int16_t shownRadius = 3;
    bool redraw = true;
};

// Starts a visit on the unit: its side, CurrentFormation and the copy of its filter.
OpFireFilterVisit StartFilterVisit(std::int16_t unit);
void LoadFilterCopy(OpFireFilterVisit& v);
// Writes all 25 bytes of the copy, with the filter switch set to `on`.
void WriteFilterCopy(OpFireFilterVisit& v, std::uint8_t on);
// Shows another unit: the marker moves off, the copy is loaded from that
// unit, its marker goes on, the shading is cleared and the view follows.
void MoveFilterVisitTo(OpFireFilterVisit& v, std::int16_t unit);
// Find Current Unit: a carried unit hands the visit to its carrier.
void FindFilterCurrentUnit(OpFireFilterVisit& v);

// An answer of the range and armour prompts: negative (Esc too) 0, above 255 255.
std::uint8_t FilterAnswerValue(std::int32_t answer);
// The armour band's ends; the minimum never passes the maximum, nor the maximum the minimum.
void SetFilterArmourMinimum(OpFireFilterRecord& copy, std::int32_t answer);
void SetFilterArmourMaximum(OpFireFilterRecord& copy, std::int32_t answer);
// The radius prompt: 0 or more sets the radius; a negative answer clears the
// radius and the overwatch hex and takes the marker off.
void SetFilterRadius(OpFireFilterVisit& v, std::int32_t answer);
// A map click on (x, y): inside the border ring it becomes the overwatch hex
// (radius kept) and the marker moves there; true when it did.
bool SetFilterOverwatchHex(OpFireFilterVisit& v, std::int16_t x, std::int16_t y);
// Standard filter n (1..3) into the copy.
void LoadStandardFilter(OpFireFilterVisit& v, std::int16_t n);
// Turns the filter on, writes it, and copies the unit's record to every unit
// in use of the visit's side in CurrentFormation; the count includes the unit.
std::int16_t ApplyFilterToFormation(OpFireFilterVisit& v);

// The screen's texts.
void FormatFilterUnitLine(const OpFireFilterVisit& v, char* out, std::size_t size);
void FormatOverwatchLine(const OpFireFilterVisit& v, char* out, std::size_t size);
// True when the copy's overwatch hex is set (both coordinates 1 or more).
bool FilterOverwatchSet(const OpFireFilterVisit& v);
