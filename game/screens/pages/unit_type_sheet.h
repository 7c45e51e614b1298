// The unit-type information sheet: everything the loaded OB file holds about
// one unit type on one full screen, read in place from the file image.
#pragma once

#include <cstdint>
#include <string>

// Shows the sheet of the entry of the loaded OB file and waits for a key or
// a mouse button; the key is left for the calling screen.
void ShowUnitTypeInfo(std::int16_t entry, std::int16_t obNumber);
// Composes and presents the sheet.
void DrawUnitTypeSheet(std::int16_t entry, std::int16_t obNumber);

// "game data/text/et%.3d%.3d.txt" of the OB number and entry.
std::string UnitTypeTextFileName(std::int16_t obNumber, std::int16_t entry);
// The note of a weapon class in the ammunition table; empty when none.
const char* AmmoNote(int weaponClass);
// An ERA value as the sheet shows it: "A" and v - 10 above 10, else a blank and v.
std::string EraText(int value);
