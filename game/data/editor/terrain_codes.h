// The terrain codes of the hexes (gTerId): what each code is drawn with, how
// it lays soft edges onto its neighbours and which height class of which
// ground family it is.
#pragma once

#include <array>
#include <cstdint>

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
inline constexpr int kHeightClasses = 16;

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

// Terrain codes the passes and painters name.
namespace TerrainCodes {
inline constexpr std::int16_t SummerClear = 1;
inline constexpr std::int16_t Rough = 5;
inline constexpr std::int16_t Field = 9;
inline constexpr std::int16_t StreamMarsh = 10;
inline constexpr std::int16_t StreamPictures = 11;
inline constexpr std::int16_t TallGrass = 12;
inline constexpr std::int16_t LinePictures = 16;
inline constexpr std::int16_t Woods = 17;
inline constexpr std::int16_t WinterGround = 18;
inline constexpr std::int16_t WinterRough = 22;
inline constexpr std::int16_t SoftSand = 26;
inline constexpr std::int16_t WinterStreamMarsh = 30;
inline constexpr std::int16_t LightSnowField = 31;
inline constexpr std::int16_t DesertRough = 32;
inline constexpr std::int16_t DesertGround = 36;
inline constexpr std::int16_t Water = 40;
inline constexpr std::int16_t LargeWoodenBuildings = 45;
inline constexpr std::int16_t LargeStoneBuildings = 46;
inline constexpr std::int16_t Pavement = 47;
inline constexpr std::int16_t SmallBuildings = 51;
inline constexpr std::int16_t DeepWinterWoods = 52;
inline constexpr std::int16_t JungleWoods = 53;
inline constexpr std::int16_t SmokeAndFire = 54;
inline constexpr std::int16_t WheatField = 55;
inline constexpr std::int16_t StreamMouth = 56;
inline constexpr std::int16_t WinterClear = 153;
inline constexpr std::int16_t Snowdrifts = 214;
inline constexpr std::int16_t RicePaddies = 230;
inline constexpr std::int16_t Mud = 246;
inline constexpr std::int16_t Orchard = 262;
inline constexpr std::int16_t ColdOrchard = 263;
inline constexpr std::int16_t Impassable = 264;
inline constexpr std::int16_t Hedgerows = 280;
inline constexpr std::int16_t WinterHedgerows = 281;
inline constexpr std::int16_t Trenches = 282;
inline constexpr std::int16_t DesertTrenches = 283;
inline constexpr std::int16_t WinterTrenches = 284;
inline constexpr std::int16_t VolcanicSand = 285;
inline constexpr std::int16_t TilledField = 301;
inline constexpr std::int16_t SnowField = 317;
inline constexpr std::int16_t Swamp = 333;
inline constexpr std::int16_t RedSand = 334;
inline constexpr std::int16_t GreySand = 350;
inline constexpr std::int16_t GreyRough = 366;
inline constexpr std::int16_t ColdWoods = 382;
inline constexpr std::int16_t WinterGrass = 383;
inline constexpr std::int16_t Grass = 399;
inline constexpr std::int16_t CropStubble = 415;
inline constexpr std::int16_t ThickIce = 431;
inline constexpr std::int16_t FrozenStreamPictures = 432;
inline constexpr std::int16_t FrozenStreamMouth = 433;
inline constexpr std::int16_t RedSandRough = 434;
inline constexpr std::int16_t BareEarth = 450;
inline constexpr std::int16_t BeachSand = 466;
inline constexpr std::int16_t BrickCobbles = 482;
inline constexpr std::int16_t StoneCobbles = 483;
inline constexpr std::int16_t ShortGrass = 484;
inline constexpr std::int16_t ShortGrass2 = 500;
inline constexpr std::int16_t AutumnWoods = 516;
inline constexpr std::int16_t AutumnOrchard = 517;
inline constexpr std::int16_t ForestCover = 518;
inline constexpr std::int16_t RedEarth = 534;
}  // namespace TerrainCodes
