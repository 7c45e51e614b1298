// Shape sheets (.shp): a directory of sprites, each row-coded with skips,
// literals and repeats. Every sprite of the game (icons, buttons, pointers,
// backgrounds) lives in one of these.
//
//   +0  "1.10"   +4 int32 count   +8 count x { int32 position, int32 unused }
//   sprite: u16 height, u16 width, i16 originX, i16 originY, i32 x start,
//           i32 first row, i32 x end, i32 last row, then the row codes:
//   0 row end; 1 n: n transparent pixels; odd c >= 3: c / 2 literal bytes;
//   even c >= 2: the next byte c / 2 times.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/picture.h"

namespace fmt {

inline constexpr const char* kShpInvalidFile = "Invalid file";
inline constexpr const char* kShpIconNotAvailable = "required icon not available";

// The editor's reader looks at no more than this many directory entries;
// the game's loader has no such limit.
inline constexpr int kEditorShpLimit = 255;

// The directory count of a sheet, capped at maxShapes (a negative count is
// an empty sheet). False with kShpInvalidFile or a read error.
bool ShpShapeCount(std::span<const std::uint8_t> file, int& count, std::string& error, int maxShapes = INT_MAX);

// The editor's transparent colour unless its settings name another; the
// sprites are drawn on it, so 0 (black) showed a black box round each icon.
inline constexpr std::uint8_t kEditorTransparentColour = 240;

// Decodes sprite index of the sheet (the editor's reader). Pixels not coded are `transparent` with
// mask 0; the transparent colour of skip codes too. On failure out is unchanged.
bool DecodeShpSprite(std::span<const std::uint8_t> file, int index, Shape8& out, std::string& error,
                     int maxShapes = INT_MAX, std::uint8_t transparent = kEditorTransparentColour);

// Decodes every sprite of the sheet (the game's loader: no count limit).
bool DecodeShpSheet(std::span<const std::uint8_t> file, ShapeSheet& out, std::string& error,
                    int maxShapes = INT_MAX, std::uint8_t transparent = 0);

// Writes a sheet. Each sprite is coded over the bounding box of its mask.
std::vector<std::uint8_t> EncodeShpSheet(const ShapeSheet& sheet);

// The fixed colour table the editor shows sprites with: the game's own palette.
const std::array<std::uint8_t, 768>& ShpPalette();

} // namespace fmt
