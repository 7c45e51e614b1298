// The terrain codes of the hexes (gTerId): what each code is drawn with, how
// it lays soft edges onto its neighbours and which height class of which
// ground family it is.
#pragma once

#include <array>
#include <cstdint>

#include "game/data/records/terrain_code_names.h"

#pragma pack(push, 1)
struct TerrainCodeRecord {
    std::int16_t edgeRank;      // edge priority; -1 lays and receives no edges
    std::int16_t spare[2];      // carried, never read
    std::int16_t variantCount;  // whole-hex picture variants (0: picture-only code)
    std::int16_t familyBase;    // first code of the family; -1 none (and class 0 of a field family)
    std::int16_t heightClass;   // 0..15 within the family
    std::int16_t pictureGroup;  // picture bank of the code; -1 for no picture
};
#pragma pack(pop)
static_assert(sizeof(TerrainCodeRecord) == 14);

inline constexpr int kTerrainCodes = 550;
inline constexpr int kPictureBank = 250;    // a picture is bank x 250 + frame
inline constexpr int kEdgeFrameCount = 31;  // frames 0..30 of a ground bank are edge overlays
inline constexpr int kFirstVariantFrame = 31;

extern const std::array<TerrainCodeRecord, kTerrainCodes> TerrainCodeTable;
inline constexpr TerrainCodeRecord kUnknownTerrainCode{-1, {0, 0}, 0, -1, 0, -1};

// The record of a code. gTerId comes from map and scenario files: a code
// outside 0..549 reads as one with edgeRank -1, no family and no picture.
// Inline: the edge and shore passes look up every neighbour of every hex.
inline const TerrainCodeRecord& TerrainCode(int code)
{
    if (code < 0 || code >= kTerrainCodes) return kUnknownTerrainCode;
    return TerrainCodeTable[static_cast<std::size_t>(code)];
}

// Height class of a level: level / 10, 0 when negative, 15 above 15.
int HeightClassOfLevel(int level);
// F[c]: the code of the ground family whose class-0 code is `family` at
// class c (held to 0..15). A code without a family gives itself.
std::int16_t FamilyCode(int family, int heightClass);
