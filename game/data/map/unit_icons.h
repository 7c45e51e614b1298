// The pictures a unit shows on the map and the objects placed for it: its
// nationality tag (slot 4221 + unit), which travels with it, its fire-mission
// target marker (slot 3221 + unit) and the priority targets of the side.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kIconCount = 200;

// Hull and turret unit picture codes of each icon number; -1 none.
struct IconPictures {
    std::int16_t hull;
    std::int16_t turret;
};
extern const std::array<IconPictures, kIconCount> IconPictureTable;

// The icon the unit shows for the season and theme of the battle.
std::int16_t SeasonalIcon(std::int16_t unit);

void SetUnitDisplayIcon(std::int16_t side, std::int16_t unit);
void PlaceUnitMarkers();
void PlaceAirMissionMarkers();
void ClearMissionMarkers();
