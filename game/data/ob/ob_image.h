// The OB file in memory. One nation's file is held at a time; code that reads
// its blocks in place calls LoadObFile for the nation it needs first.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "formats/ob_layout.h"

// The image of the loaded file, and its OB number (-1 before the first load).
extern std::uint8_t ObFileImage[ob::kFileSize];
extern std::int16_t gObFileNumber;

// Makes n the file in the image; the image, or null when the file cannot be
// read or is no OB file (ObFileError() says why). A failed load leaves the
// image and its number as they were; the same number twice reads once.
const std::uint8_t* LoadObFile(std::int16_t n);
// Why the last LoadObFile or InstallObImage failed; empty after a success.
const std::string& ObFileError();
// The game-folder name of OB file n: "game data/oobs/obat%.3d.obf".
std::string ObFileName(std::int16_t n);
// Checks bytes as an OB file and, when they are one, makes them the image of
// file n. False (image untouched, error set) otherwise.
bool InstallObImage(std::int16_t n, std::span<const std::uint8_t> bytes, std::string* error = nullptr);
// Forgets which file the image holds, so that the next load reads again.
void ForgetObImage();

// Bounds-checked reads of the image: value k of an entry's field; 0 (or an
// empty name) when the entry or k lies outside the block.
std::uint8_t ObByte(const ob::Block& block, int entry, int k = 0);
std::int16_t ObInt16(const ob::Block& block, int entry, int k = 0);
std::string ObName(const ob::Block& block, int entry);
// The weapon of a unit type's slot (0..3), or 0 when the slot is empty or a
// damaged entry names a weapon past the weapon block.
int ObUnitWeapon(int entry, int slot);
