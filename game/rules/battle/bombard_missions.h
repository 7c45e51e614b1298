// What the bombard screen's presses do to the units: a mission picked,
// cancelled or shifted, the air entry and exit zones, the turn-0 arrival and
// bombardment turns. Pure rules; the screen loop is in
// game/screens/battle/bombard_screen.h.
#pragma once

#include <cstdint>

#include "game/data/records/records.h"

// What one visit of the screen remembers a unit: its target hex at entry
// and whether its mission was cancelled during the visit.
struct BombardVisitRecord {
    std::uint8_t SavedX[kMaxUnits];
    std::uint8_t SavedY[kMaxUnits];
    std::uint8_t Cancelled[kMaxUnits];
};

// Saves every unit's target hex, clears the cancelled flags, and gives a
// light aircraft without a rate of fire the rate 9.
void BeginBombardVisit(BombardVisitRecord& visit);

// Zone z (0..7) becomes the entry (exit) zone; the other zone moves to the
// opposite edge when it would be the same zone or next to it.
void ChooseAirEntryZone(std::int16_t z);
void ChooseAirExitZone(std::int16_t z);

// The turn-0 arrival turn (air pages, 1..42) or bombardment turn (bombard
// page, 0..42) one up or down.
void StepMissionTurn(bool airPage, std::int16_t step);

// A pick press b (2000.., 3000.. or 7000.. + sel) when sel's list admits it:
// sets the target code, the countdown, the target hex (hx, hy), the observer
// and, for a bombard or air pick, the air zones. False when the list refuses.
// (cx, cy) is the map cursor hex, which tells a re-pick of the same hex.
bool PickMission(BombardVisitRecord& visit, std::int16_t b, std::int16_t sel, std::int16_t unit, std::int16_t hx,
                 std::int16_t hy, std::int16_t cx, std::int16_t cy);
// Cancels sel's mission; after turn 0 the visit remembers it.
void CancelMission(BombardVisitRecord& visit, std::int16_t sel);

// The countdown added to a mission shifted to (x, y) by spotter `unit`.
std::int16_t ShiftDelay(std::int16_t unit, std::int16_t x, std::int16_t y);
// Moves sel's mission to (x, y) when it lies within 2 hexes of its target
// hex: a longer countdown, the unit as observer, and a target code for a unit
// that had none. False when the hex is too far.
enum class ShiftResult { TooFar, Moved, MovedNoRounds };
ShiftResult ShiftMission(std::int16_t sel, std::int16_t unit, std::int16_t x, std::int16_t y);
