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
// A chunk it reads that the parse left in the image is decoded (ChunkBytes).
bool CheckParsedSave(std::int16_t type, ParsedSave& parsed, bool reset, std::string& error);

// An e-mail file against this machine's ledger record of its slot. A file
// that marks an e-mail game (its PbemFile byte, its block's set-up or slot
// and folder, a record that saw the game) but carries no password is refused;
// so is a file of a game under way whose turn is neither the turn the record
// last saw nor the next, or whose battle preferences are not the ones it saw.
bool CheckEmailFile(std::int32_t slot, ParsedSave& parsed, std::string& error);
