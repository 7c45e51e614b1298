// The terrain banks of the zoom levels other than full size: each is the
// full-size bank's shapes scaled to the level and kept in a file of its own
// beside it. The game builds a missing one on first sight; the starter folder
// ships them, built by the same routines, so that a zoom level draws at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/picture.h"

#include "platform/draw_surface.h"

inline constexpr int kFullSizeZoomLevel = 4;

// The square a level's shapes are scaled in (every shape fits it).
plat::Buffer ZoomWorkSquare(int level);
// Shape i of the full-size sheet scaled to the level, in the work square.
fmt::Shape8 ScaleTerrainShape(const fmt::ShapeSheet& full, int i, int level, plat::Buffer& work);
// The level's file of a full-size sheet: every shape scaled, encoded.
std::vector<std::uint8_t> BuildZoomLevelFile(const fmt::ShapeSheet& full, int level);
// The name the game gives bank b's file at the level in its folder.
std::string ZoomLevelFileName(int bank, int level);
// Writes bank b's level file (atomically: a failed write keeps the old one).
bool WriteZoomLevelFile(int bank, int level, const std::vector<std::uint8_t>& file, std::string* error);

// Every full-size terrain bank of the game folder (the working directory)
// written at every other level; false with the bank and reason at the first
// bank that cannot be read or written. `written` counts the files.
bool WriteAllZoomLevelFiles(int& written, std::string& error);
