// What a container must hold before it may replace the battle: the chunks
// its file type always writes, no passwords where the list has none, and
// numbers that can index the tables (map size, links, coordinates, nations,
// phase, location, security mode). A file that fails is refused whole.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/save/chunk_registry.h"

struct ParsedSave;

// The e-mail security modes a file may hold: full (0) and basic (333).
bool IsKnownPbemMode(std::int32_t mode);

// False, with the message naming what is wrong, when the parsed chunks may
// not become the battle of a file of this type. `reset`: the load starts from
// the reset state, so blocks the file does not bring hold their reset values.
bool CheckParsedSave(std::int16_t type, const ParsedSave& parsed, bool reset, std::string& error);
