/*
 * Colours hexes by terrain flags, height and picture id, draws the minimap in layers and turns a
 * click on it into a new map centre. DrawMinimap first clamps the window origin, because the copy
 * and every layer after it subtract or read that origin from ViewState. Victory hexes, view
 * outline and units follow in that order, each covering what lies below. A click adds the origin
 * back to get a hex, then returns to DrawMinimap through CentreMapOnHex.
 */
#include "game/view/map/minimap.h"

#include "platform/draw_primitives.h"

#include "game/core/shell/preference_index.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/combat/air_flags.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/air_support.h"
#include "game/rules/map/terrain_flags.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/sound/sound_channels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/pump.h"

std::uint8_t MinimapDisabled = 1;

namespace {

// Height bands above rule 7: each level above the threshold repaints.
struct LevelColour {
    // Exclusive bound: a level of exactly 19 does not yet take the colour of the 19 entry.
    int above;
    std::uint8_t colour;
};

bool Has(std::uint32_t flags, std::uint32_t bits) { return (flags & bits) != 0; }

// Rules 1 to 16: the ground, then its height.
std::uint8_t GroundColour(std::uint32_t f, int level, int id)
{
    // Each later test overwrites the earlier ones, so the order of the lines is the priority; 24
    // stays when nothing matches.
    std::uint8_t c = 24;
    if (Has(f, Terrain::Swamp)) c = 212;
    if (Has(f, Terrain::Hedgerow)) c = 59;
    if (Has(f, Terrain::Slope)) c = 34;
    if (Has(f, Terrain::Field)) c = (id >= 230 && id <= 245) ? 100 : 96;  // rice paddies
    if (Has(f, Terrain::Mud)) c = 140;
    if (Has(f, Terrain::Rough)) c = 30;
    if (level > 9) c = 25;
    if (Has(f, Terrain::TallGrass)) c = 178;
    static constexpr LevelColour kHeights[] = {{19, 32}, {29, 33}, {39, 35}, {49, 36}, {59, 37},
                                               {69, 38}, {79, 39}, {89, 43}};
    // The table must stay in ascending order, since the last match wins: level 45 passes 19, 29
    // and 39 and ends at 35, replacing even tall grass.
    for (const LevelColour& h : kHeights)
        if (level > h.above) c = h.colour;
    return c;
}

} // namespace

std::uint8_t MinimapTerrainColour(const HexCell& cell, std::int16_t id, int x, int y)
{
    const std::uint32_t f = static_cast<std::uint32_t>(cell.TerrainFlags);
    const int level = cell.Level;
    // True for one hex in four; the others keep the colour found so far, so the ground shows
    // between the dots.
    const bool even = x % 2 == 0 && y % 2 == 0;  // dot-pattern features
    std::uint8_t c = GroundColour(f, level, id);
    if (Has(f, Terrain::Stream | Terrain::Water)) c = 127;
    if (Has(f, Terrain::Stream) && level == -1) c = 240;  // ford
    // Comes after the ford test, so a hex with both flags at level -1 ends at 230.
    if (Has(f, Terrain::Water) && level == -1) c = 230;   // shallow water
    if (ScenarioState.Season == 2 && ScenarioState.Month < 3 && id == 431) c = 9;  // thick ice
    if (Has(f, Terrain::VolcanicSand)) c = 191;
    if (Has(f, Terrain::PavedArea)) c = 6;
    if (id == 483) c = 5;  // cobblestones
    if (id == 482) c = 35;  // brick
    if (id == 450) c = 31;
    if (id == 466) c = 19;
    if (Has(f, Terrain::StoneBuilding | Terrain::WoodBuilding)) c = 4;
    if (Has(f, Terrain::Clear) && even) c = 78;
    if (Has(f, Terrain::Grass)) c = 31;
    if (Has(f, 0x2000000) && even) c = 8;
    if (Has(f, Terrain::Snowdrifts) && even) c = 10;
    if (Has(f, Terrain::SoftSand) && even) c = 20;
    if (Has(f, Terrain::Impassable)) c = 89;
    if (Has(f, Terrain::Trees) && even) c = 210;
    // Roads, trenches and rails come last so that they stay unbroken across other terrain: a paved
    // road through trees at (4, 6) first gets 210, then 3.
    if (Has(f, Terrain::PavedRoad | Terrain::StoneBridge)) c = 3;
    if (Has(f, Terrain::SecondaryRoad | Terrain::WoodBridge)) c = 146;
    if (Has(f, Terrain::Trench)) c = 148;
    if (Has(f, Terrain::Railway | Terrain::Tramlines)) c = 1;
    return c;
}

namespace {

void ClampMinimapOrigin()
{
    // The origin can arrive out of range, for instance after a click near the border of the map.
    // On a map of 200 x 150 hexes the limits are 100 and 70.
    ViewStateRecord& v = ViewState;
    if (v.MinimapOriginY > MapHeight - kMinimapRows) v.MinimapOriginY = static_cast<std::int16_t>(MapHeight - kMinimapRows);
    if (v.MinimapOriginY < 0) v.MinimapOriginY = 0;
    if (v.MinimapOriginX < 0) v.MinimapOriginX = 0;
    if (v.MinimapOriginX > MapWidth - kMinimapColumns) v.MinimapOriginX = static_cast<std::int16_t>(MapWidth - kMinimapColumns);
}

void PaintWholeMap()
{
    // Clearing first removes what a larger map painted earlier would leave outside the current
    // one.
    plat::FillPane(gMinimapPane, 0);
    const int w = std::min<int>(MapWidth, kMapColumns), h = std::min<int>(MapHeight, kMapRows);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            plat::SetPixel(gMinimapPane, x, y, MinimapTerrainColour(gBlock[HexIndex(x, y)], gTerId[HexIndex(x, y)], x, y));
}

void PutBlock(const plat::Pane& pane, int x, int y, int w, int h, std::uint8_t colour)
{
    for (int dx = 0; dx < w; ++dx)
        for (int dy = 0; dy < h; ++dy) plat::SetPixel(pane, x + dx, y + dy, colour);
}

void DrawVictoryHexes(const plat::Pane& pane)
{
    const VictoryHexTableRecord& t = ScenarioState.VictoryHexTable;
    for (int i = 0; i < kVictoryHexes; ++i)
        PutBlock(pane, t.X[i] - ViewState.MinimapOriginX, t.Y[i] - ViewState.MinimapOriginY, 2, 2, 13);
}

void DrawViewOutline(const plat::Pane& pane)
{
    const ViewStateRecord& v = ViewState;
    // With view origin 40, minimap origin 30 and 20 columns, the outline runs from 10 to 30; the
    // right line lies one pixel past the last view column, and the bottom line likewise past the
    // last row.
    const int x0 = v.ViewOriginX - v.MinimapOriginX, y0 = v.ViewOriginY - v.MinimapOriginY;
    const int x1 = x0 + v.ViewColumns, y1 = y0 + v.ViewRows;
    plat::DrawLine(pane, x0, y0, x1, y0, 15);
    plat::DrawLine(pane, x1, y0, x1, y1, 15);
    plat::DrawLine(pane, x1, y1, x0, y1, 15);
    plat::DrawLine(pane, x0, y1, x0, y0, 15);
}

void DrawMinimapUnits(const plat::Pane& pane, std::int16_t side)
{
    // While ComputerPhaseView is 1, a request for the ControlMode side is drawn from the other
    // side's point of view, which changes both the hidden test and the colours below.
    if (ComputerPhaseView == 1 && side == ControlMode) side = static_cast<std::int16_t>(1 - side);
    const ViewStateRecord& v = ViewState;
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        const MapObjectRecord& o = gLoc[i];
        if (!u.InUse || o.X < 0 || o.Y < 0 || u.Status > 3) continue;
        // Hidden units are left out only for the opposing side.
        if (o.Side != side && o.Hidden != 0) continue;
        if (o.Y < v.MinimapOriginY || o.X < v.MinimapOriginX) continue;
        const int px = o.X - v.MinimapOriginX, py = o.Y - v.MinimapOriginY;
        // Shape as well as colour tells units apart: opposing ones are two pixels wide, the
        // current formation fills 2 x 2, and other own units take one pixel.
        if (u.Side != side) PutBlock(pane, px, py, 2, 1, 15);
        else if (u.Formation == CurrentFormation) PutBlock(pane, px, py, 2, 2, 10);
        else plat::SetPixel(pane, px, py, 14);
    }
}

} // namespace

void DrawMinimap(std::int16_t side, std::uint8_t present)
{
    if (MinimapDisabled == 1) return;
    ClampMinimapOrigin();
    PaintWholeMap();
    const plat::Pane& pane = gPanes[kPaneMinimap];
    plat::CopyPane(gMinimapPane, ViewState.MinimapOriginX, ViewState.MinimapOriginY, pane, 0, 0, plat::kNoTransparency);
    if (gPref[PREF_OBJ_FLAGS] == 1) DrawVictoryHexes(pane);
    DrawViewOutline(pane);
    // Any other side value draws the map without units.
    if (side == 0 || side == 1) DrawMinimapUnits(pane, side);
    if (present) PumpAndRefreshPane(kPaneMinimap);
}

bool MinimapClickScroll(std::int16_t side, std::uint8_t setCursor)
{
    const LayoutRect& r = gScreenLayout.pane[kPaneMinimap];
    const int x = gInputState.mouseX, y = gInputState.mouseY;
    if (!gInputState.left || x < r.x0 || x >= r.x1 || y < r.y0 || y >= r.y1) return false;
    // One pixel is one hex: pane left edge 800, origin 30 and mouse 825 give column 55.
    const std::int16_t hx = static_cast<std::int16_t>(ViewState.MinimapOriginX + x - r.x0);
    const std::int16_t hy = static_cast<std::int16_t>(ViewState.MinimapOriginY + y - r.y0);
    PlayInterfaceClick();
    if (setCursor) {
        CursorX = hx;
        CursorY = hy;
        // Band -1 marks a pick without a height, so a later click on this hex in the tactical view
        // with a real band counts as new and searches for a unit.
        LastPick = {hx, hy, -1};
        ClickedUnit = -1;
    }
    // The 0 applies to the tactical map redraw alone; CentreMapOnHex still presents the minimap.
    CentreMapOnHex(hx, hy, 0, side);
    return true;
}
