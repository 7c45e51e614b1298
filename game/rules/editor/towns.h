// The generator's built-up areas: block towns of paved streets on the 10-hex
// grid with large buildings between them, villages of small buildings on
// the roads, and the hex operations both use (the map editor's building
// tools call them too). Every hex they read or write is checked against the
// 160 x 200 arrays: outside them a read sees a cleared hex, a write goes nowhere.
#pragma once

#include <array>
#include <cstdint>

// A large building: its category 0..6 and its 4-column by 3-row mask, "#"
// occupied, anchored at the top-left hex. Templates 0..8 are wooden
// buildings, 9..55 stone buildings (picture index template - 9).
struct LargeBuildingTemplate {
    std::uint8_t category;
    const char* mask;  // 3 rows of 4 cells, separated by '/'
};
inline constexpr int kLargeBuildingTemplates = 56;
extern const std::array<LargeBuildingTemplate, kLargeBuildingTemplates> LargeBuildingTemplates;
bool TemplateCellOccupied(int templateIndex, int column, int row);

// Kind 0..6 a large building of that category (1: any category but 2), 7 a
// small building, 8..10 a small building of picture range Random(30),
// 30 + Random(70) or Random(24). May place nothing.
void PlaceBuilding(std::int16_t x, std::int16_t y, std::int16_t kind);
void PaveHex(std::int16_t x, std::int16_t y);
void BuildVillages(std::int16_t level);
void BuildTownBlock(std::int16_t x, std::int16_t y, std::int16_t r);
void BuildCityBlocks(std::int16_t level);
void BuildRoadsideTown();
// False when any hex of the map within the square of half-side r + 1 is wet.
bool IsAreaDry(std::int16_t x, std::int16_t y, std::int16_t r);
