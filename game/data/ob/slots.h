// Allocating, freeing, counting and walking the slots of the battle tables.
// Every search is a linear scan in slot order: allocation, designations and
// the choice of a new commander all rely on the lowest slot coming first.
#pragma once

#include <cstdint>

// Lowest free unit slot, zeroed and prepared for the side; -1 when the side
// has 500 units or no slot is free. The caller fills the unit and sets InUse.
std::int16_t AllocateUnitSlot(std::int16_t side);
// Takes unit n out of play and frees the cache slots only it used.
void RemoveUnit(std::int16_t n);
// Lowest free formation slot, prepared for the side with its lowest free
// designation; -1 when the side has 200 formations or none is free.
std::int16_t AllocateFormation(std::int16_t side);
// Resets formation slot n (0..399) to empty; other numbers are ignored.
void ClearFormation(std::int16_t n);
// Marks unit n's leader lost and hands its formations to the first unit able to command.
void DropUnitLeader(std::int16_t n, bool announce);
// Recomputes UnitCount; returns the in-use units of the side (all when side < 0).
std::int16_t RecountUnits(std::int16_t side);

std::int16_t FirstUnitOfSide(std::int16_t side);
// Next in-use unit of the side after n; with wrap the walk continues at 0 and
// ends back at n (n itself when it qualifies); without wrap -1 at UnitCount.
std::int16_t NextUnitOfSide(std::int16_t side, std::int16_t n, bool wrap);
std::int16_t NextUnit(std::int16_t n, bool wrap);

// Designation letters of formation n ("A", "Z", "AA" ...), empty when the slot
// is free. The text lives in one shared buffer that the next call overwrites.
const char* FormationLetters(std::int16_t n);
std::int16_t NextFormationOfSide(std::int16_t n, std::int16_t side);
std::int16_t PreviousFormationOfSide(std::int16_t n, std::int16_t side);

// Empties the unit, map-object and leader tables (map objects all 0xFF bytes).
void ClearUnitTables();
// Takes a side's crews and destroyed units off the map (between battles).
void RemoveCrewsAndLostUnits(std::int16_t side);

// True for a unit slot number that is in the table and in use.
bool IsUnitInUse(int n);
