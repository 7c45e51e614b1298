// The tactical map's picture banks brought in through the block cache, as the
// game has them, for the screen tests that draw the map over the starter
// folder (whose pool the cache takes its blocks from).
#pragma once

#include <gtest/gtest.h>

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"

#include "game/view/map/picture_banks.h"

namespace screen_test {

// True when the cache is up and the bank groups are registered.
inline bool OpenMapBanks() { return OpenPictureCache(); }
inline void CloseMapBanks() { ClosePictureCache(); }

} // namespace screen_test
