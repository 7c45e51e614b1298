// The picture banks of the tactical map: the full-size terrain banks and the
// icon banks (unit pictures, obstacles and wrecks, markers, victory flags and
// nationality tags), drawn procedurally in the game palette.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "formats/picture.h"

#include "starter/builder/flags.h"

namespace starter {

struct TerrainBank {
    int bank;
    fmt::ShapeSheet sheet;
};
std::vector<TerrainBank> BuildTerrainBanks();
// Frames 0..30 of a ground bank are its edge overlays; the sides each covers, bit d for direction d.
inline constexpr int kTerrainEdgeFrames = 31;
const std::array<int, kTerrainEdgeFrames>& TerrainEdgeMasks();
// The sides each line piece joins, by piece number, as the line banks draw them.
using PieceSides = std::map<int, std::vector<int>>;
const PieceSides& RoadPieces();    // secondary road and railway pieces (paved and tramline + 52)
const PieceSides& StreamPieces();  // stream, hedgerow and trench pieces
// Writes "game data/graphics/ter%2.2dz4.shp" for every bank.
bool WriteTerrainBanks(const std::string& outDir, std::string& error);

struct IconBank {
    int bank;
    fmt::ShapeSheet sheet;
};
// Unit pictures come from the icon list (content/icons.txt: icon number and kind).
bool BuildIconBanks(const std::string& iconListPath, const std::vector<FlagRow>& flags, std::vector<IconBank>& out,
                    std::string& error);
// Writes "game data/graphics/icon%4.4d.shp" for every bank.
bool WriteIconBanks(const std::string& contentDir, const std::string& outDir, const std::vector<FlagRow>& flags,
                    std::string& error);

} // namespace starter
