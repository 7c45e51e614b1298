/*
 * Chooses the sprite number for a unit's icon and loads that sprite from the graphics folder. The
 * number comes either from the icon number, through a table of hull and turret pairs, or from
 * class, crew and nation for classes of kind 4 and 5. LoadUnitIcon and LoadClassIcon hand it to
 * LoadSprite, which derives both the file and the index within it from that one number. A false
 * result means there is nothing to show, while SpriteError means a file was found but could not be
 * read or decoded.
 */
#include "tools/unitdb/model/unit_icons.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "formats/file_io.h"
#include "formats/shp.h"

#include "tools/unitdb/model/editor_settings.h"

namespace unitdb {

namespace {

// Both ends belong to the range, so a single value is written as {216, 216}.
struct Range {
    int from, to;
};

// Fills the table with the fallback, then writes each value over its ranges. The ranges must lie
// within 0 to N - 1, as k is used directly as an index, and where two overlap the later one wins.
template <std::size_t N>
std::array<std::uint8_t, N> TableOf(std::initializer_list<std::pair<int, std::initializer_list<Range>>> values,
                                    std::uint8_t fallback)
{
    std::array<std::uint8_t, N> t;
    t.fill(fallback);
    for (const auto& [value, ranges] : values)
        for (Range r : ranges)
            for (int k = r.from; k <= r.to; ++k) t[std::size_t(k)] = static_cast<std::uint8_t>(value);
    return t;
}

const std::array<std::uint8_t, 256>& KindTable()
{
    // Built on the first call and kept for the later ones.
    static const auto t = TableOf<256>(
        {
            {0, {{216, 216}}},
            {2, {{23, 25}, {32, 34}, {41, 41}, {47, 47}, {120, 127}, {133, 133}, {136, 136}, {217, 217}, {219, 220},
                 {237, 239}, {245, 245}, {251, 251}}},
            {3, {{5, 6}, {8, 9}, {16, 16}, {151, 154}, {157, 158}, {184, 184}, {196, 196}, {200, 202}, {236, 236},
                 {252, 252}, {255, 255}}},
            {4, {{1, 1}, {3, 3}, {20, 20}, {40, 40}, {45, 45}, {49, 49}, {51, 51}, {54, 55}, {58, 58}, {63, 101},
                 {110, 119}, {140, 150}, {160, 164}, {166, 166}, {168, 174}, {178, 179}, {185, 192}, {195, 195},
                 {218, 218}, {224, 235}, {240, 243}, {246, 250}}},
            {5, {{2, 2}, {4, 4}, {7, 7}, {29, 29}, {165, 165}, {176, 177}, {193, 194}, {206, 209}, {212, 213},
                 {244, 244}, {254, 254}}},
            {6, {{26, 28}, {42, 42}, {48, 48}, {56, 56}, {60, 61}, {109, 109}, {167, 167}, {180, 183}}},
            {7, {{10, 10}, {31, 31}, {43, 43}, {46, 46}, {155, 156}, {197, 199}, {210, 211}}},
        },
        1);   // every other class is of kind 1
    return t;
}

const std::array<std::uint8_t, 100>& GroupTable()
{
    static const auto t = TableOf<100>(
        {
            {1, {{2, 2}, {4, 4}, {6, 7}, {12, 13}, {15, 15}, {18, 18}, {20, 21}, {24, 25}, {27, 32}, {36, 36},
                 {38, 39}, {41, 42}, {46, 46}, {48, 48}, {51, 52}, {56, 56}, {58, 59}, {63, 63}, {66, 66}, {68, 68},
                 {71, 71}, {73, 74}, {76, 76}, {81, 81}, {84, 84}, {88, 89}}},
            {2, {{1, 1}, {3, 3}, {8, 11}, {14, 14}, {17, 17}, {19, 19}, {22, 23}, {26, 26}, {37, 37}, {43, 43},
                 {47, 47}, {49, 49}, {54, 54}, {57, 57}, {67, 67}, {69, 69}, {77, 77}, {82, 82}, {87, 87}}},
            {3, {{5, 5}, {40, 40}, {64, 64}, {78, 78}, {80, 80}}},
        },
        0);   // the rest are group 0
    return t;
}

bool OneOf(int c, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), c) != list.end(); }

} // namespace

int ClassIconKind(int unitClass)
{
    // An out-of-range class gets the same kind as a class the table does not list.
    if (unitClass < 0 || unitClass > 255) return 1;
    int k = KindTable()[std::size_t(unitClass)];
    // Class 216 is the one entry stored as 0, and callers see it as kind 1.
    return k == 0 ? 1 : k;
}

int NationIconGroup(int nation)
{
    return nation >= 0 && nation <= 99 ? GroupTable()[std::size_t(nation)] : 0;
}

int UnitIconSprite(int icon, bool turret)
{
    // A number outside the table takes the nearest end, so -3 uses icon 0.
    icon = std::clamp(icon, 0, kLastIcon);
    const IconPair& p = IconPairTable()[std::size_t(icon)];
    return turret ? p.turret : p.hull;
}

// Returns -1 when the class has no sprite of this sort or the crew is 0 or less.
int SoldierSprite(int unitClass, int crew, int nation)
{
    if (OneOf(unitClass, {49, 187, 188})) return -1;
    int kind = ClassIconKind(unitClass);
    if (kind != 4 && kind != 5) return -1;
    // Crews above 13 share the sprite of 13.
    int b = std::min(crew, 13);
    if (b <= 0) return -1;
    int g = NationIconGroup(nation);
    int s;
    // Each nation group has its own block of 100 numbers, and so its own file: group g stays
    // between 1000 + 100 * g and 1060 + 100 * g. The last form goes down by 3 for each crew
    // member, so group 2 with crew 5 gives 1039 + 200 - 15 = 1224. Classes 3 and 150 have three
    // steps only: crew up to 3, 4 to 7, and 8 or more.
    if (OneOf(unitClass, {2, 29, 142, 146, 165, 206, 207, 208, 209, 212, 244})) s = 1042 + 100 * g;
    else if (OneOf(unitClass, {4, 7, 144, 149, 176, 177, 193, 194, 254})) s = 1060 + 100 * g;
    else if (unitClass == 3 || unitClass == 150) s = 1057 + 100 * g - 3 * std::min(b / 4, 2);
    else s = 1039 + 100 * g - 3 * b;
    return std::max(s, 0);
}

std::string SpriteFileName(int sprite)
{
    char name[32];
    // A file covers 100 sprite numbers: 1224 / 100 is 12, which gives Icon0012.shp.
    std::snprintf(name, sizeof name, "Icon%.4d.shp", sprite / 100);
    return name;
}

bool LoadSprite(const std::string& graphicsFolder, int sprite, int transparentColour, fmt::Shape8& out)
{
    if (sprite < 0) return false;
    std::string path = FindFileIn(graphicsFolder, SpriteFileName(sprite));
    if (path.empty()) return false;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!fmt::ReadWholeFile(path, bytes, &error)) throw SpriteError(error);
    // Decoded into a local first, so out keeps its old contents when the file is refused.
    fmt::Shape8 shape;
    // Without the clamp the cast to a byte would wrap, turning 256 into 0.
    if (!fmt::DecodeShpSprite(bytes, SpriteIndex(sprite), shape, error, fmt::kEditorShpLimit,
                              static_cast<std::uint8_t>(std::clamp(transparentColour, 0, 255))))
        throw SpriteError(SpriteFileName(sprite) + ": " + error);
    out = std::move(shape);
    return true;
}

// False makes UnitIconPreview fall back to the icon number's hull and turret, and that includes a
// class sprite whose file is not found.
bool LoadClassIcon(const std::string& graphicsFolder, int transparentColour, int unitClass, int crew, int nation,
                   fmt::Shape8& out)
{
    int s = SoldierSprite(unitClass, crew, nation);
    return s >= 0 && LoadSprite(graphicsFolder, s, transparentColour, out);
}

bool LoadUnitIcon(const std::string& graphicsFolder, int transparentColour, int icon, bool turret, fmt::Shape8& out)
{
    int s = UnitIconSprite(icon, turret);
    return s >= 0 && LoadSprite(graphicsFolder, s, transparentColour, out);
}

} // namespace unitdb
