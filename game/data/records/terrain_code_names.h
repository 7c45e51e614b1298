// The terrain codes (gTerId) that the rules, the map painters and the views
// name: one name each, shared by every level above the data.
#pragma once

#include <cstdint>

// A ground family holds one code for each height class 0..15.
inline constexpr int kHeightClasses = 16;

namespace TerrainCodes {
// These values are what gTerId holds, and that table is saved whole as chunk 29 of the default and
// map lists, so renumbering a code would change what files already written mean.
inline constexpr std::int16_t SummerClear = 1;
// SummerClear and Rough are only 4 apart, so a run of 16 height classes cannot be counted up from
// these low codes: 1 + 4 is already Rough.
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
// The 16 codes 214..229 end just before RicePaddies, which leaves room for one per height class; a
// new name given a number inside such a run would collide with one of its heights.
inline constexpr std::int16_t Snowdrifts = 214;
inline constexpr std::int16_t RicePaddies = 230;
inline constexpr std::int16_t Mud = 246;
// Neighbours one apart leave room for a single code each: adding a height class of 1 to Orchard
// would give ColdOrchard.
inline constexpr std::int16_t Orchard = 262;
inline constexpr std::int16_t ColdOrchard = 263;
inline constexpr std::int16_t Impassable = 264;
inline constexpr std::int16_t Hedgerows = 280;
inline constexpr std::int16_t WinterHedgerows = 281;
inline constexpr std::int16_t Trenches = 282;
inline constexpr std::int16_t DesertTrenches = 283;
inline constexpr std::int16_t WinterTrenches = 284;
// 285, 301 and 317 step by kHeightClasses up to Swamp at 333, which has just one code before
// RedSand at 334.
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
// A range test over 484..499 does not take in ShortGrass2, which starts at 500.
inline constexpr std::int16_t ShortGrass = 484;
inline constexpr std::int16_t ShortGrass2 = 500;
inline constexpr std::int16_t AutumnWoods = 516;
inline constexpr std::int16_t AutumnOrchard = 517;
inline constexpr std::int16_t ForestCover = 518;
inline constexpr std::int16_t RedEarth = 534;
}  // namespace TerrainCodes

// Rice paddies at any height class: the family's run of codes 230..245.
inline bool IsRicePaddyCode(int code)
{
    // The upper bound is exclusive: 230 + 16 = 246 is Mud, so 245 passes and 246 does not.
    return code >= TerrainCodes::RicePaddies && code < TerrainCodes::RicePaddies + kHeightClasses;
}
