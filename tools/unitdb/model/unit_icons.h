// Which sprite draws a unit's map icon: a hull and a turret sprite by icon
// number, or a soldier figure by class, crew and nation. Sprite s lies in
// "Icon%.4d.shp" of s / 100 at directory index s % 100 + 1.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "formats/picture.h"

namespace unitdb {

inline constexpr int kLastIcon = 8383;

struct IconPair {
    std::int16_t hull;     // -1 none
    std::int16_t turret;   // -1 none
};

// Value 1..7 by unit class (0 counts as 1; classes above 255 give 1).
int ClassIconKind(int unitClass);
// Group 0..3 by nation 0..99 (others give 0).
int NationIconGroup(int nation);
// The hull and turret sprite of every icon number 0..8383 (built in: icon_pairs.cpp).
const std::array<IconPair, kLastIcon + 1>& IconPairTable();

// The sprite of an icon number's hull or turret (icons above 8383 count as 8383); -1 none.
int UnitIconSprite(int icon, bool turret);
// The soldier sprite of a foot unit; -1 when the class has none or the crew is 0.
int SoldierSprite(int unitClass, int crew, int nation);

// "Icon0013.shp" for sprite 1309.
std::string SpriteFileName(int sprite);
inline int SpriteIndex(int sprite) { return sprite % 100 + 1; }

// A sprite file the reader refuses; the previews catch it and hide.
class SpriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads sprite s from the graphics folder (file found case-insensitively).
// False, out untouched, when the file does not exist; SpriteError when it is
// no sprite file or lacks the index.
bool LoadSprite(const std::string& graphicsFolder, int sprite, int transparentColour, fmt::Shape8& out);

// LoadClassIcon: true when a soldier icon was loaded.
bool LoadClassIcon(const std::string& graphicsFolder, int transparentColour, int unitClass, int crew, int nation,
                   fmt::Shape8& out);
// LoadUnitIcon: true when the hull (turret false) or turret sprite was loaded.
bool LoadUnitIcon(const std::string& graphicsFolder, int transparentColour, int icon, bool turret, fmt::Shape8& out);

} // namespace unitdb
