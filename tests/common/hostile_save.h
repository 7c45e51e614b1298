// A save file written as a hostile hand writes it: the image of the battle in
// memory as it stands, without the checks the game's own writer runs (it
// refuses to write what its loader would refuse).
#pragma once

#include <cstdint>

#include "formats/file_io.h"
#include "formats/game_path.h"

#include "game/data/save/save_file.h"

inline bool WriteUncheckedSave(std::int16_t type, std::int32_t slot, const ChunkList& list = DefaultChunkList())
{
    BindRecorderChunks();
    return fmt::WriteFileAtomic(fmt::GamePath(SaveFileName(type, slot, 0)), BuildSaveImage(list));
}
