#include "game/data/editor/terrain_codes.h"

#include <algorithm>
#include <array>

namespace {

enum class Layout {
    Run16,  // sixteen consecutive codes
    Old,    // classes 0..3 at the base, 4..15 in a second run
    Field,  // class 0 at the base, 1..15 in a second run
};

struct Family {
    std::int16_t base;
    std::int16_t second;  // first code of the second run; -1 for Run16
    Layout layout;
    std::int16_t variants0, variants;  // class 0 / the other classes
    std::int16_t group0, group;        // picture bank of class 0 / the other classes
    std::int16_t rank;
};

constexpr std::array<Family, 32> kFamilies{{
    {1, 57, Layout::Old, 35, 35, 0, 1, 22},        // summer clear ground
    {5, 69, Layout::Old, 15, 15, 2, 3, 62},        // rough
    {12, 81, Layout::Old, 20, 20, 7, 8, 44},       // tall grass
    {18, 93, Layout::Old, 20, 20, 10, 11, 53},     // winter ground
    {22, 105, Layout::Old, 15, 15, 12, 13, 70},    // winter rough
    {26, 117, Layout::Old, 15, 15, 14, 15, 46},    // soft sand
    {32, 141, Layout::Old, 15, 15, 18, 19, 65},    // desert rough
    {36, 129, Layout::Old, 35, 35, 20, 21, 17},    // desert ground
    {9, 169, Layout::Field, 5, 5, 4, 39, 95},      // field
    {31, 199, Layout::Field, 5, 5, 17, 41, 85},    // light snow field
    {55, 184, Layout::Field, 5, 5, 33, 40, 98},    // wheat field
    {230, 231, Layout::Field, 5, 5, 42, 43, 88},   // rice paddies
    {301, 302, Layout::Field, 5, 5, 58, 59, 92},   // tilled field
    {317, 318, Layout::Field, 5, 5, 60, 61, 101},  // snow-covered field
    {415, 416, Layout::Field, 40, 30, 74, 75, 103},  // crop stubble
    {153, -1, Layout::Run16, 15, 15, 35, 36, 56},  // winter clear
    {214, -1, Layout::Run16, 15, 15, 37, 38, 55},  // snowdrifts
    {246, -1, Layout::Run16, 15, 15, 44, 45, 26},  // mud
    {264, -1, Layout::Run16, 5, 5, 48, 49, 82},    // impassable
    {285, -1, Layout::Run16, 5, 5, 55, 56, 18},    // volcanic sand
    {334, -1, Layout::Run16, 35, 35, 63, 64, 12},  // red sand
    {350, -1, Layout::Run16, 35, 35, 65, 66, 14},  // grey sand
    {366, -1, Layout::Run16, 25, 25, 67, 68, 67},  // grey rough
    {383, -1, Layout::Run16, 35, 35, 70, 71, 20},  // winter grass
    {399, -1, Layout::Run16, 20, 20, 72, 73, 59},  // grass
    {434, -1, Layout::Run16, 25, 25, 79, 80, 64},  // red sand rough
    {450, -1, Layout::Run16, 35, 35, 81, 82, 11},  // bare earth
    {466, -1, Layout::Run16, 15, 15, 83, 84, 13},  // beach sand
    {484, -1, Layout::Run16, 35, 35, 87, 88, 23},  // short grass
    {500, -1, Layout::Run16, 35, 35, 89, 90, 24},  // short grass, second set
    {518, -1, Layout::Run16, 15, 15, 93, 94, 30},  // forest ground cover
    {534, -1, Layout::Run16, 35, 35, 95, 96, 10},  // red earth
}};

struct Single {
    std::int16_t code, rank, variants, familyBase, heightClass, group;
};

constexpr Single kSingles[] = {
    {0, 0, 0, -1, 0, 23},         {44, 0, 0, -1, 0, 25},
    {10, 79, 5, -1, 0, 5},        // marsh along streams
    {30, 73, 5, -1, 0, 16},       // winter marsh along streams
    {333, 76, 5, -1, 0, 62},      // swamp
    {40, 120, 5, 40, 0, 22},      {41, 120, 5, 40, 1, 22},  {42, 120, 5, 40, 2, 22}, {43, 120, 5, 40, 3, 22},
    {431, 119, 10, 431, 0, 76},   // thick ice
    {433, 109, 5, 431, 0, 78},    // frozen stream mouth
    {56, 110, 5, 26, 0, 34},      // stream mouth, of the soft sand family
    {47, 50, 5, 47, 0, 28},       {48, 50, 5, 47, 1, 28},   {49, 50, 5, 47, 2, 28},  {50, 50, 5, 47, 3, 28},
    {482, 48, 5, 482, 0, 85},     {483, 49, 5, 483, 0, 86},
    // Line banks.
    {11, -1, 0, -1, 0, 6},        {432, -1, 0, -1, 0, 77},  {16, -1, 0, -1, 0, 24},
    {280, -1, 0, -1, 0, 50},      {281, -1, 0, -1, 0, 51},
    {282, -1, 0, -1, 0, 52},      {283, -1, 0, -1, 0, 54},  {284, -1, 0, -1, 0, 53},
    // Banks placed through gField, gPaved and gSmoke.
    {17, -1, 18, -1, 0, 9},       {382, -1, 18, -1, 0, 69}, {52, -1, 18, -1, 0, 30}, {516, -1, 36, -1, 0, 91},
    {53, -1, 18, -1, 0, 31},      {262, -1, 18, -1, 0, 46}, {263, -1, 18, -1, 0, 47}, {517, -1, 18, -1, 0, 92},
    {45, -1, 9, -1, 45, 26},      {46, -1, 23, -1, 46, 27}, {51, -1, 100, -1, 0, 29}, {54, -1, 30, 54, 0, 32},
};

constexpr int CodeOf(const Family& f, int c)
{
    switch (f.layout) {
    case Layout::Run16: return f.base + c;
    case Layout::Old: return c < 4 ? f.base + c : f.second + c - 4;
    case Layout::Field: return c == 0 ? f.base : f.second + c - 1;
    }
    return f.base;
}

constexpr std::array<TerrainCodeRecord, kTerrainCodes> BuildTable()
{
    std::array<TerrainCodeRecord, kTerrainCodes> t{};
    for (auto& r : t) r = {-1, {0, 0}, 0, -1, 0, -1};
    for (const Family& f : kFamilies) {
        for (int c = 0; c < kHeightClasses; ++c) {
            TerrainCodeRecord& r = t[static_cast<std::size_t>(CodeOf(f, c))];
            r.edgeRank = f.rank;
            r.variantCount = c == 0 ? f.variants0 : f.variants;
            r.familyBase = (f.layout == Layout::Field && c == 0) ? std::int16_t{-1} : f.base;
            r.heightClass = static_cast<std::int16_t>(c);
            r.pictureGroup = c == 0 ? f.group0 : f.group;
        }
    }
    for (const Single& s : kSingles)
        t[static_cast<std::size_t>(s.code)] = {s.rank, {0, 0}, s.variants, s.familyBase, s.heightClass, s.group};
    return t;
}

constexpr auto kTable = BuildTable();

constexpr bool EveryCodeFilled()
{
    for (const auto& r : kTable)
        if (r.pictureGroup < 0) return false;
    return true;
}
static_assert(EveryCodeFilled(), "every code 0..549 belongs to a family or a single row");


const Family* FamilyOf(int base)
{
    for (const Family& f : kFamilies)
        if (f.base == base) return &f;
    return nullptr;
}

} // namespace

const std::array<TerrainCodeRecord, kTerrainCodes> TerrainCodeTable = kTable;

int HeightClassOfLevel(int level) { return std::clamp(level / 10, 0, kHeightClasses - 1); }

std::int16_t FamilyCode(int family, int heightClass)
{
    const Family* f = FamilyOf(family);
    if (f == nullptr) return static_cast<std::int16_t>(family);
    return static_cast<std::int16_t>(CodeOf(*f, std::clamp(heightClass, 0, kHeightClasses - 1)));
}
