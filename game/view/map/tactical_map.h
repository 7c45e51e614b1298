// Drawing the tactical map: pane 0 is repainted whole from the battle records
// after every change (terrain planes, hex edges, drop shadows, outlines,
// markers, wrecks, units, aircraft, labels, smoke and the cursor). What a side
// may see is decided by one rule on the map objects (IsObjectShownTo), so one
// battle draws differently for side 0 and side 1.
#pragma once

#include <cstdint>

#include "platform/draw_shapes.h"

struct MapObjectRecord;

// 1: the smoke plane is drawn.
extern std::uint8_t ShowSmoke;

// The colour tables the passes draw through: shade moves 16..127 up by 112,
// shadow turns every colour into 83.
const plat::TranslationTable& MapShadeTable();
const plat::TranslationTable& MapShadowTable();

inline constexpr std::int32_t kEveryHex = static_cast<std::int32_t>(0x80000000u);

// An object is shown to side s when its Side is s or it is not hidden.
bool IsObjectShownTo(const MapObjectRecord& object, std::int16_t side);
// A hex qualifies for a plane pass when its flags and the mask, as a signed
// value, are above 0 (always for kEveryHex).
bool HexQualifies(std::int32_t terrainFlags, std::int32_t mask);
// The drawing layer (0..15) of a terrain identifier's edges.
int TerrainDrawingLayer(std::int16_t terrainId);

void RedrawTacticalMap(std::uint8_t present, std::int16_t side);
void DrawTerrainPlane(const std::int16_t* plane, std::int32_t mask);
void DrawHexObjectLayers();
void DrawHexOverlaySprites(const std::int16_t* plane, std::int32_t mask);
void DrawHexOutline(std::int16_t x, std::int16_t y);
void DrawHexOutlines();
void DrawObjectPicture(std::int16_t c, std::int16_t r, std::int16_t code, std::int16_t direction, std::int16_t index,
                       std::int16_t size);
void DrawUnitPicture(std::int16_t c, std::int16_t r, std::int16_t code, std::int16_t angle, std::int16_t index,
                     std::int16_t size);
void DrawRotatedUnitSprite(std::int16_t c, std::int16_t r, std::int16_t code, std::int16_t angle, std::int16_t index,
                           std::int16_t size, std::int16_t dx, std::int16_t dy);
void DrawUnitSprites(std::int16_t side);
void DrawAircraftSprites(std::int16_t side);
void DrawFlyingUnits(std::int16_t side);
void DrawAllUnitIcons(std::int16_t side);
void DrawUnitSpritesPass(std::int16_t side);
void DrawMarkerObjects(std::int16_t side);
void DrawFormationTag(std::int16_t side, std::int16_t unit);
void DrawHexLabels();
void DrawMapCursor();
void DrawLineBetweenHexes(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
void DrawColouredLineBetweenHexes(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
                                  std::uint8_t colour);
// Inclusive rectangles of a pane.
void ClearPaneRect(int pane, int x0, int y0, int x1, int y1);
void RemapPaneRect(int pane, int x0, int y0, int x1, int y1);
void PumpKeyFive();

// The text of a unit's formation tag and its ink; false when no tag is drawn.
struct FormationTagText {
    char text[32];
    std::uint8_t ink;
};
bool FormationTagFor(std::int16_t side, std::int16_t unit, FormationTagText& out);
