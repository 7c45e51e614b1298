/*
 * Paints the tactical map in layers, each pass walking the visible cells or a range of object
 * slots and drawing over what is already there. RedrawTacticalMap fixes the order: ground first,
 * shadows before the things that cast them, then units, aircraft, labels and the cursor. Terrain
 * pictures come from banks made for the current zoom level, while icons are scaled as they are
 * drawn. Shading and shadows both go through the one selected translation table, so a pass that
 * selects the shadow table has to be followed by a return to the shade table. Drawing positions
 * are view cells, the map position less ViewState's origin.
 */
#include "game/view/map/tactical_map.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/draw_primitives.h"

#include "game/core/shell/preference_index.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/editor/terrain_codes.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/map_bounds.h"
#include "game/data/ob/slots.h"
#include "game/data/recorder/recorder.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/units/unit_creation.h"

#include "game/view/map/animation_player.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/picture_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

// Smoke is drawn only when this is exactly 1; another nonzero value leaves it out.
std::uint8_t ShowSmoke = 0;

namespace {

constexpr int kTerrainFrames = 250;
constexpr int kIconFrames = 100;
constexpr int kLayers = 16;
constexpr int kFullScale = 65536;
constexpr std::uint8_t kOutlineColour = 0;
constexpr std::uint8_t kLineColour = 15;

struct ShadowOffset {
    std::int16_t dx, dy;
};
// Pixel offsets by zoom level, growing with the size of the hexes. Units have no offset at levels
// 0 and 1, so there the shadow lies exactly under the picture.
constexpr ShadowOffset kTerrainShadow[kZoomLevelCount] = {{0, 1}, {0, 2}, {-1, 4}, {-2, 7}, {-2, 8}, {-3, 12}};
constexpr ShadowOffset kUnitShadow[kZoomLevelCount] = {{0, 0}, {0, 0}, {0, 1}, {-1, 2}, {-1, 2}, {-2, 3}};

// Object pictures by hex direction: three directions reuse a frame mirrored.
constexpr int kDirectionFrameOffset[6] = {1, 2, 2, 1, 0, 0};
// Directions 0, 1 and 5 show frames +1, +2 and +0 as they are; 3, 2 and 4 show those same frames
// mirrored.
constexpr bool kDirectionMirrored[6] = {false, false, true, true, true, false};

// Every colour maps to the one entry 83, so a shape drawn through this table becomes a flat
// silhouette whatever its own colours.
plat::TranslationTable MakeShadowTable()
{
    plat::TranslationTable t{};
    t.fill(83);
    return t;
}

const plat::TranslationTable kShadeTable = DefaultTranslationTable();
const plat::TranslationTable kShadowTable = MakeShadowTable();

const plat::Pane& MapPane() { return gPanes[kPaneMapView]; }

int Zoom() { return std::clamp<int>(ViewState.ZoomLevel, 0, kZoomLevelCount - 1); }

std::int16_t CellColumn(const MapObjectRecord& o) { return static_cast<std::int16_t>(o.X - ViewState.ViewOriginX); }
std::int16_t CellRow(const MapObjectRecord& o) { return static_cast<std::int16_t>(o.Y - ViewState.ViewOriginY); }

int MoveTypeOf(int unit) { return UnitClassMoveType[gUnit[unit].UnitClass]; }

// One visible on-map cell of a pass.
struct Cell {
    std::int16_t x, y;  // pixel position of its corner
    int hex;            // HexIndex
};

// The visible on-map cells in the order the passes walk them (column outer,
// row inner), worked out once for each view and map size: a repaint walks
// them a dozen times.
const std::vector<Cell>& VisibleCells()
{
    // Everything the cell list depends on has to be in this key. A value left out would leave old
    // positions or hex numbers in use after it changed.
    struct Key {
        std::int16_t ox, oy, columns, rows, zoom;
        std::int32_t width, height;
        bool operator==(const Key&) const = default;
    };
    static std::vector<Cell> cells;
    // The -1 sizes match no real view, so the first call builds the list.
    static Key cached{0, 0, -1, -1, -1, 0, 0};
    const Key key{ViewState.ViewOriginX, ViewState.ViewOriginY, ViewState.ViewColumns, ViewState.ViewRows,
                  ViewState.ZoomLevel, MapWidth, MapHeight};
    // Callers get a reference to the one shared list, so a call made after the view has changed
    // refills it under anyone still walking it.
    if (key == cached) return cells;
    cached = key;
    cells.clear();
    const int columns = ViewState.ViewColumns + 2, rows = ViewState.ViewRows + 2;
    // The walk takes in one cell before the view and two past its count, so hexes cut by the
    // pane's edge are painted too: with 10 columns c runs from -1 to 11.
    for (int c = -1; c < columns; ++c) {
        for (int r = -1; r < rows; ++r) {
            std::uint16_t hx, hy;
            std::int16_t x = 0, y = 0;
            MapCellToHex(c, r, hx, hy, x, y);
            // 65535 marks a cell that lies off the map. It is dropped here, so the passes can
            // index the hex tables with cell.hex without a further test.
            if (hx != 65535) cells.push_back(Cell{x, y, HexIndex(hx, hy)});
        }
    }
    return cells;
}

template <typename F>
void ForEachVisibleCell(F f)
{
    for (const Cell& cell : VisibleCells()) f(cell);
}

// Resolves a terrain picture code to its sheet and frame; the last bank
// looked up is kept, as neighbouring hexes mostly share one.
class TerrainPictures {
public:
    // With build, a missing bank is loaded or scaled from the full-size one; without it, only
    // banks already resident are used and nothing is loaded.
    explicit TerrainPictures(bool build) : build_(build) {}
    const fmt::ShapeSheet* Find(std::int16_t code, int& frame)
    {
        if (code < 0) return nullptr;
        const int bank = code / kTerrainFrames;
        // Code 1805 is bank 7, frame 55, as 7 * 250 = 1750. The frame is set only for codes of 0
        // or more, so it is to be read only when a sheet is returned.
        frame = code % kTerrainFrames;
        if (bank >= kTerrainBanks) return nullptr;
        // A null sheet is remembered like any other, so neighbouring hexes that share a missing
        // bank do not each ask for it again. The zoom level is part of the test because each level
        // has its own banks.
        if (bank != bank_ || zoom_ != ViewState.ZoomLevel) {
            bank_ = bank;
            zoom_ = ViewState.ZoomLevel;
            sheet_ = build_ ? TerrainBankSheet(bank, true) : ResidentTerrainBankSheet(bank);
        }
        if (sheet_ == nullptr || frame >= static_cast<int>(sheet_->size())) return nullptr;
        return sheet_;
    }

private:
    bool build_;
    int bank_ = -1;
    int zoom_ = -1;
    const fmt::ShapeSheet* sheet_ = nullptr;
};

void DrawTerrainFrame(const fmt::ShapeSheet& sheet, int frame, int x, int y, bool shaded)
{
    // No table is passed here: the shaded case uses whichever one is selected, so terrain passes
    // rely on the shade table being selected.
    if (shaded) plat::DrawShapeTranslated(MapPane(), sheet, frame, x, y);
    else plat::DrawShape(MapPane(), sheet, frame, x, y);
}

// Icon sheet and frame of an icon picture code; null when not drawable.
const fmt::ShapeSheet* IconPicture(int bank, int frame)
{
    if (bank < 0 || bank >= kIconBanks || frame < 0) return nullptr;
    const fmt::ShapeSheet* sheet = IconBankSheet(bank);
    // Frame numbers come from map and unit data, so they are checked against the number of shapes
    // the sheet really holds.
    if (sheet == nullptr || frame >= static_cast<int>(sheet->size())) return nullptr;
    return sheet;
}

bool CellDrawable(std::int16_t c, std::int16_t r)
{
    if (!IsVisibleCell(c, r)) return false;
    std::uint16_t hx, hy;
    std::int16_t x, y;
    MapCellToHex(c, r, hx, hy, x, y);
    return hx != 65535;
}

// Where a stacked object stands: centred across, spread down the hex.
void StackPoint(std::int16_t c, std::int16_t r, int index, int size, int& x, int& y)
{
    std::int16_t cx, cy;
    HexToScreen(c, r, cx, cy);
    const int w1 = CurrentZoomGeometry().W + 1;
    // With W + 1 = 48, three objects stand 12, 24 and 36 pixels down and a lone one at 24. The two
    // corrections keep bad stack data inside the hex, and a size of -1 from dividing by zero.
    if (index < 0) index = 0;
    if (size < 1) size = 1;
    x = cx + w1 / 2;
    y = cy + w1 * (index + 1) / (size + 1);
}

// Draws an icon with its origin on (x, y): the transform turns and scales
// about the shape's centre, so the origin's distance from the centre is
// scaled (and mirrored) with it.
void DrawIconAt(const fmt::ShapeSheet& sheet, int frame, int x, int y, const plat::TranslationTable* table,
                int angleTenths, std::int32_t xScale, std::int32_t yScale)
{
    const plat::ShapeOrigin o = plat::GetShapeOrigin(sheet, frame);
    const plat::ShapeSize size = plat::GetShapeSize(sheet, frame);
    // A shape 40 wide with its origin at 10 has that origin 10 left of the centre. At half scale
    // this becomes 5, so left is x + 5 - 20 and the scaled origin still falls on x; a negative
    // xScale moves the centre to the other side. The product is taken in 64 bits because a full
    // scale of 65536 leaves little room in 32.
    const std::int64_t offX = static_cast<std::int64_t>(size.width / 2 - o.x) * xScale / kFullScale;
    const std::int64_t offY = static_cast<std::int64_t>(size.height / 2 - o.y) * yScale / kFullScale;
    const int left = x + static_cast<int>(offX) - size.width / 2, top = y + static_cast<int>(offY) - size.height / 2;
    plat::DrawShapeTransformed(MapPane(), sheet, frame, left, top, table, angleTenths, xScale, yScale);
}

void DrawUnitPictureWith(std::int16_t c, std::int16_t r, std::int16_t code, std::int16_t angle, std::int16_t index,
                         std::int16_t size, int dx, int dy, const plat::TranslationTable* table)
{
    if (code == -1 || !CellDrawable(c, r)) return;
    // Unit pictures are numbered one lower than object pictures: code 1499 is bank 15, frame 0.
    // DrawObjectPicture splits its code without the added 1, so the two kinds of code cannot be
    // exchanged.
    const int bank = (code + 1) / kIconFrames, frame = (code + 1) % kIconFrames;
    const fmt::ShapeSheet* sheet = IconPicture(bank, frame);
    if (sheet == nullptr) return;
    int x, y;
    StackPoint(c, r, index, size, x, y);
    std::int32_t xScale = ViewState.ShapeScale;
    int a = angle;
    // Facings strictly between 90 and 270 would turn the picture upside down. They are mirrored
    // and turned a further half circle instead: 180 becomes a mirrored 360, which is upright and
    // faces the other way.
    if (a > 90 && a < 270) {
        xScale = -xScale;
        a += 180;
    }
    DrawIconAt(*sheet, frame, x + dx, y + dy, table, a * 10, xScale, ViewState.ShapeScale);
}

void DrawBothUnitPictures(int i, const MapObjectRecord& o, int index, int size, bool shadow)
{
    const UnitRecord& u = gUnit[i];
    const auto idx = static_cast<std::int16_t>(index), n = static_cast<std::int16_t>(size);
    // The shadow calls draw through the selected translation table, so the caller must have
    // selected the shadow table. In both branches the hull comes first and the turret lies over
    // it.
    if (shadow) {
        const ShadowOffset s = kUnitShadow[Zoom()];
        DrawRotatedUnitSprite(CellColumn(o), CellRow(o), o.HullPicture, u.HullFacing, idx, n, s.dx, s.dy);
        DrawRotatedUnitSprite(CellColumn(o), CellRow(o), o.TurretPicture, u.TurretFacing, idx, n, s.dx, s.dy);
        return;
    }
    DrawUnitPicture(CellColumn(o), CellRow(o), o.HullPicture, u.HullFacing, idx, n);
    DrawUnitPicture(CellColumn(o), CellRow(o), o.TurretPicture, u.TurretFacing, idx, n);
}

void DrawBothObjectPictures(const MapObjectRecord& o, int index, int size)
{
    const auto idx = static_cast<std::int16_t>(index), n = static_cast<std::int16_t>(size);
    DrawObjectPicture(CellColumn(o), CellRow(o), o.HullPicture, o.HullFacing, idx, n);
    DrawObjectPicture(CellColumn(o), CellRow(o), o.TurretPicture, o.TurretFacing, idx, n);
}

bool IsShownGroundUnit(int i, std::int16_t side)
{
    const MapObjectRecord& o = gLoc[i];
    return IsOnMap(o) && IsObjectShownTo(o, side) && MoveTypeOf(i) < kAircraftMoveType;
}

// Keeps the unit loops within the tables even if UnitCount is out of range.
int UnitSlotsInUse() { return std::clamp<int>(UnitCount, 0, kMaxUnits); }

// What the tag and label printers change of the text output and put back.
struct TextState {
    std::int32_t pane;
    int font;
    std::uint8_t ink;
};

TextState SaveTextState() { return {CurrentPane, SelectedFont(), gTextColourTables[0][kGlyphInk]}; }

void RestoreTextState(const TextState& s)
{
    CurrentPane = s.pane;
    SelectFont(s.font);
    SetPlainInk(s.ink);
}

} // namespace

const plat::TranslationTable& MapShadeTable() { return kShadeTable; }
const plat::TranslationTable& MapShadowTable() { return kShadowTable; }

// A side sees its own objects even when they are hidden; Hidden counts only for the others.
bool IsObjectShownTo(const MapObjectRecord& o, std::int16_t side) { return o.Side == side || o.Hidden == 0; }

// kEveryHex is compared as a whole, so a hex with no flags at all passes it. For another mask one
// shared bit is enough: flags 0x10 qualify for mask 0x30.
bool HexQualifies(std::int32_t flags, std::int32_t mask) { return mask == kEveryHex || (flags & mask) > 0; }

int TerrainDrawingLayer(std::int16_t id)
{
    // The clamp makes the rank a valid index into the kLayers lists of DrawHexObjectLayers.
    return std::clamp<int>(TerrainCode(id).edgeRank, 0, kLayers - 1);
}

// The plane is indexed by HexIndex like gBlock, and a negative entry means no picture there. Only
// hexes whose flags pass the mask are drawn, which lets one plane be painted in several passes.
void DrawTerrainPlane(const std::int16_t* plane, std::int32_t mask)
{
    TerrainPictures pictures(true);
    ForEachVisibleCell([&](const Cell& cell) {
        const HexCell& hex = gBlock[cell.hex];
        if (!HexQualifies(hex.TerrainFlags, mask)) return;
        int frame;
        const fmt::ShapeSheet* sheet = pictures.Find(plane[cell.hex], frame);
        if (sheet != nullptr) DrawTerrainFrame(*sheet, frame, cell.x, cell.y, hex.Shading != 0);
    });
}

void DrawHexObjectLayers()
{
    // One walk sorts the visible cells by layer, so each layer is one pass.
    static std::vector<Cell> byLayer[kLayers];
    // The lists are static and only cleared, so their memory is reused by the next repaint.
    for (auto& l : byLayer) l.clear();
    ForEachVisibleCell([&](const Cell& cell) {
        if (gEdge[cell.hex].Count > 0) byLayer[TerrainDrawingLayer(gTerId[cell.hex])].push_back(cell);
    });
    TerrainPictures pictures(true);
    // Lower layers are painted first over the whole view, so an edge of a higher rank covers a
    // lower one even when it belongs to a neighbouring hex.
    for (const auto& layer : byLayer) {
        for (const Cell& cell : layer) {
            const HexEdgeRecord& e = gEdge[cell.hex];
            // No more than six entries are read, whatever Count says.
            const int count = std::min<int>(e.Count, 6);
            for (int k = 0; k < count; ++k) {
                const std::int16_t code = e.EdgePicture[k];
                if (code < 0) continue;
                int frame;
                const fmt::ShapeSheet* sheet = pictures.Find(code, frame);
                if (sheet == nullptr) break;  // an undrawable picture ends the hex's list
                DrawTerrainFrame(*sheet, frame, cell.x, cell.y, gBlock[cell.hex].Shading != 0);
            }
        }
    }
}

void DrawHexOverlaySprites(const std::int16_t* plane, std::int32_t mask)
{
    // Only resident banks are used: a shadow is not worth a load, so a bank not yet in memory
    // casts none in this repaint.
    TerrainPictures pictures(false);
    const ShadowOffset s = kTerrainShadow[Zoom()];
    ForEachVisibleCell([&](const Cell& cell) {
        if (!HexQualifies(gBlock[cell.hex].TerrainFlags, mask)) return;
        int frame;
        const fmt::ShapeSheet* sheet = pictures.Find(plane[cell.hex], frame);
        if (sheet != nullptr) plat::DrawShapeTranslated(MapPane(), *sheet, frame, cell.x + s.dx, cell.y + s.dy);
    });
}

void DrawHexOutline(std::int16_t x, std::int16_t y)
{
    for (const HexEdgeSegment& e : HexShapeTable[Zoom()])
        plat::DrawLine(MapPane(), x + e.x0, y + e.y0, x + e.x1, y + e.y1, kOutlineColour);
}

void DrawHexOutlines()
{
    // Zoom level 0 has no outlines, whatever the preference says.
    if (gPref[PREF_HEX_SIDE] == 0 || ViewState.ZoomLevel == 0) return;
    ForEachVisibleCell([](const Cell& cell) { DrawHexOutline(cell.x, cell.y); });
}

void DrawObjectPicture(std::int16_t c, std::int16_t r, std::int16_t code, std::int16_t direction, std::int16_t index,
                       std::int16_t size)
{
    if (code == -1 || !CellDrawable(c, r)) return;
    const int bank = code / kIconFrames, frame = code % kIconFrames;
    const fmt::ShapeSheet* sheet = IconPicture(bank, frame);
    if (sheet == nullptr) return;
    // A direction outside 0 to 5 shows the base frame unmirrored. Code 1805 with direction 0 is
    // bank 18, base frame 5, shown frame 6.
    const bool known = direction >= 0 && direction < 6;
    const int shown = frame + (known ? kDirectionFrameOffset[direction] : 0);
    const bool mirrored = known && kDirectionMirrored[direction];
    int x, y;
    StackPoint(c, r, index, size, x, y);
    const std::int32_t scale = ViewState.ShapeScale;
    DrawIconAt(*sheet, shown, x, y, nullptr, 0, mirrored ? -scale : scale, scale);
}

void DrawUnitPicture(std::int16_t c, std::int16_t r, std::int16_t code, std::int16_t angle, std::int16_t index,
                     std::int16_t size)
{
    DrawUnitPictureWith(c, r, code, angle, index, size, 0, 0, nullptr);
}

// Differs from DrawUnitPicture in the pixel offset and in drawing through the selected translation
// table, which the caller chooses beforehand.
void DrawRotatedUnitSprite(std::int16_t c, std::int16_t r, std::int16_t code, std::int16_t angle, std::int16_t index,
                           std::int16_t size, std::int16_t dx, std::int16_t dy)
{
    DrawUnitPictureWith(c, r, code, angle, index, size, dx, dy, &plat::SelectedTranslationTable());
}

void DrawUnitSprites(std::int16_t side)
{
    const int units = UnitSlotsInUse();
    for (int i = 0; i < units; ++i) {
        if (!IsShownGroundUnit(i, side)) continue;
        DrawBothUnitPictures(i, gLoc[i], gLoc[i].StackIndex, gLoc[i].StackCount, false);
        // The tag is printed straight after its own unit, so a unit with a higher number in the
        // same place can cover it.
        DrawFormationTag(side, static_cast<std::int16_t>(i));
    }
    for (int i = 0; i < units; ++i) {
        const MapObjectRecord& wreck = gLoc[kWreckObject + i];
        // A wreck keeps the place in the stack held by unit i, whose number it shares, not one of
        // its own.
        if (IsOnMap(wreck)) DrawBothObjectPictures(wreck, gLoc[i].StackIndex, gLoc[i].StackCount);
    }
    for (int slot = kFireMissionObject; slot < kNationTagObject; ++slot) {
        const MapObjectRecord& o = gLoc[slot];
        if (IsOnMap(o) && IsObjectShownTo(o, side)) DrawObjectPicture(CellColumn(o), CellRow(o), o.HullPicture, o.HullFacing, 0, 1);
    }
    // Priority targets are kept for sides 0 and 1 only; any other side value must not reach gPri.
    if (side == 0 || side == 1) {
        for (int k = 0; k < kPriorityTargetsPerSide; ++k) {
            const PriorityTargetRecord& p = gPri[side][k];
            if (p.Set && p.Shown)
                DrawObjectPicture(static_cast<std::int16_t>(p.X - ViewState.ViewOriginX),
                                  static_cast<std::int16_t>(p.Y - ViewState.ViewOriginY),
                                  static_cast<std::int16_t>(1805 + k), 0, 0, 1);
        }
    }
    if (gPref[PREF_ID_TAG] == 0) return;
    for (int i = 0; i < kMaxUnits; ++i) {
        const MapObjectRecord& tag = gLoc[kNationTagObject + i];
        if (!IsOnMap(tag) || gUnit[i].Status >= 4) continue;
        // The tag is an object of its own, but whether the other side sees it follows the unit's
        // Hidden flag, so a tag cannot give away a hidden unit.
        if (tag.Side == side || gLoc[i].Hidden == 0)
            DrawObjectPicture(CellColumn(tag), CellRow(tag), tag.HullPicture, tag.HullFacing, 0, 1);
    }
}

void DrawAircraftSprites(std::int16_t side)
{
    const int units = UnitSlotsInUse();
    for (int i = 0; i < units; ++i) {
        const MapObjectRecord& o = gLoc[i];
        // Aircraft take no part in the stacks: index 0 of 1 puts them in the middle of the hex.
        if (IsOnMap(o) && IsObjectShownTo(o, side) && MoveTypeOf(i) == kAircraftMoveType)
            DrawBothUnitPictures(i, o, 0, 1, false);
        // The tag does not depend on the test above; DrawFormationTag checks side, arrival and
        // visible cell for itself.
        if (IsHelicopterClass(gUnit[i].UnitClass)) DrawFormationTag(side, static_cast<std::int16_t>(i));
    }
}

void DrawFlyingUnits(std::int16_t side)
{
    plat::SelectTranslationTable(kShadowTable);
    const int units = UnitSlotsInUse(), zoom = ViewState.ZoomLevel;
    for (int i = 0; i < units; ++i) {
        const MapObjectRecord& o = gLoc[i];
        if (!IsOnMap(o) || !IsObjectShownTo(o, side) || MoveTypeOf(i) != kAircraftMoveType) continue;
        // Aircraft on the ground and units with a status of 5 or more cast no shadow here.
        if (o.Height <= 0 || gUnit[i].Status >= 5) continue;
        const int level = gBlock[HexIndex(o.X, o.Y)].Level;
        // The sideways shift follows the full height, the downward one the height above the hex's
        // ground. At height 40 over level 16 and zoom 4, dx is -160 / 20 - 1 = -9 and dy is 96 / 8
        // + 1 = 13. At zoom 0 the shift is just -1 and 1.
        const auto dx = static_cast<std::int16_t>((-o.Height * zoom) / 20 - 1);
        const auto dy = static_cast<std::int16_t>(((o.Height - level) * zoom) / 8 + 1);
        DrawRotatedUnitSprite(CellColumn(o), CellRow(o), o.HullPicture, gUnit[i].HullFacing, 0, 1, dx, dy);
        DrawRotatedUnitSprite(CellColumn(o), CellRow(o), o.TurretPicture, gUnit[i].TurretFacing, 0, 1, dx, dy);
    }
    // Later shaded drawing relies on this table being selected again.
    plat::SelectTranslationTable(kShadeTable);
}

void DrawUnitSpritesPass(std::int16_t side)
{
    const int units = UnitSlotsInUse();
    for (int i = 0; i < units; ++i)
        if (IsShownGroundUnit(i, side)) DrawBothUnitPictures(i, gLoc[i], gLoc[i].StackIndex, gLoc[i].StackCount, true);
}

// Only the shadows of ground units are drawn here; the pictures themselves follow in
// DrawUnitSprites, after the remaining terrain planes.
void DrawAllUnitIcons(std::int16_t side)
{
    plat::SelectTranslationTable(kShadowTable);
    DrawUnitSpritesPass(side);
    plat::SelectTranslationTable(kShadeTable);
}

// An object whose cell is out of view draws nothing; asked first, the quick
// view test spares the tens of thousands of empty object slots the rest.
bool ObjectInView(const MapObjectRecord& o) { return IsVisibleCell(CellColumn(o), CellRow(o)) && IsOnMap(o); }

void DrawMarkerObjects(std::int16_t side)
{
    for (int slot = kFreeObjectFirst; slot < kMapObjects; ++slot) {
        const MapObjectRecord& o = gLoc[slot];
        // The scenario editor shows these objects of both sides, hidden or not; the two ranges
        // below keep to what the side may see.
        if (ObjectInView(o) && (InScenarioEditor || IsObjectShownTo(o, side))) DrawBothObjectPictures(o, 0, 1);
    }
    for (int slot = kBuiltObjectFirst; slot < kFireMissionObject; ++slot) {
        const MapObjectRecord& o = gLoc[slot];
        if (ObjectInView(o) && IsObjectShownTo(o, side)) DrawBothObjectPictures(o, 0, 1);
    }
    if (gPref[PREF_OBJ_FLAGS] == 0) return;
    for (int slot = kVictoryFlagObject; slot < kBuiltObjectFirst; ++slot) {
        const MapObjectRecord& o = gLoc[slot];
        if (ObjectInView(o) && IsObjectShownTo(o, side)) DrawBothObjectPictures(o, 0, 1);
    }
}

// The text is written only when the result is true, but the ink may already have been set when it
// is false, so callers must test the result first.
bool FormationTagFor(std::int16_t side, std::int16_t unit, FormationTagText& out)
{
    if (!ShowFormationTags || unit < 0 || unit >= kMaxUnits) return false;
    const UnitRecord& u = gUnit[unit];
    if (!u.InUse || u.Side != side || u.NotYetArrived != 0 || u.OffMap != 0 || u.Carrier >= 0) return false;
    if (u.Formation < 0 || u.Formation >= kMaxFormations) return false;
    const FormationRecord& own = gForm[u.Formation];
    const int f = CurrentFormation;
    bool drawn;
    if (u.Formation == f) {
        drawn = true;
        out.ink = own.HqUnit == unit ? 240 : 14;
    } else {
        // The defaults -1 here and -2 for higher differ on purpose: two formations without a
        // superior must not count as related to each other.
        int related = -1;
        if (f >= 0 && f < kMaxFormations) {
            const FormationRecord& cf = gForm[f];
            // A current formation of level 1 or 3 stands for itself, so its own subordinates are
            // tagged. For another level the formation of its higher headquarters is taken, so the
            // tags go to that one and to the others under it.
            if (cf.Level == 3 || cf.Level == 1) related = f;
            else if (cf.HigherHqUnit >= 0 && cf.HigherHqUnit < kMaxUnits) related = gUnit[cf.HigherHqUnit].Formation;
        }
        const int higher = own.HigherHqUnit >= 0 && own.HigherHqUnit < kMaxUnits ? gUnit[own.HigherHqUnit].Formation : -2;
        drawn = related >= 0 && (u.Formation == related || higher == related);
        out.ink = ScenarioState.Season == 2 ? 13 : 10;
    }
    if (!drawn) return false;
    const char* suffix = "";
    // Only the headquarters unit carries a suffix, chosen by its formation's level.
    if (own.HqUnit == unit) suffix = own.Level == 1 ? "-CO" : own.Level == 3 ? "-BN" : "-PL";
    std::snprintf(out.text, sizeof out.text, "%s%d%s", FormationLetters(u.Formation), u.FormationSlot, suffix);
    return true;
}

void DrawFormationTag(std::int16_t side, std::int16_t unit)
{
    FormationTagText tag;
    if (!FormationTagFor(side, unit, tag)) return;
    const MapObjectRecord& o = gLoc[unit];
    if (!IsVisibleCell(CellColumn(o), CellRow(o))) return;
    int x, y;
    StackPoint(CellColumn(o), CellRow(o), o.StackIndex, o.StackCount, x, y);
    if (x < 0 || y < 0) return;
    // The printer's state is shared with the rest of the screen, so everything between here and
    // RestoreTextState must run through without an early return.
    const TextState saved = SaveTextState();
    SelectFont(kFont2);
    TextBackground = -1;  // stays so afterwards
    CurrentPane = kPaneMapView;
    SetPlainInk(tag.ink);
    PrintCentred(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                 static_cast<std::int16_t>(y), "%s", tag.text);
    RestoreTextState(saved);
}

void DrawHexLabels()
{
    if (!ShowMapLabels) return;
    const TextState saved = SaveTextState();
    // Entry 0 is not part of TextState, so it is saved and put back separately.
    const std::uint8_t background = gTextColourTables[0][0];
    SetPlainInk(ScenarioState.Season <= 1 ? 10 : 14);
    gTextColourTables[0][0] = 0;
    TextBackground = -1;
    SelectFont(kFont2);
    CurrentPane = kPaneMapView;
    // The view cells 0 .. MapWidth - 1 by 0 .. MapHeight - 1 whose hex is on
    // the map, in that order: the walk starts where the view's hexes do.
    const int ox = ViewState.ViewOriginX, oy = ViewState.ViewOriginY;
    // With MapWidth 100 and an origin of 20 the walk covers cells 0 to 79, which are hexes 20 to
    // 99. A negative origin starts it at the first cell that has a hex, so HexIndex is never given
    // a negative number.
    const int c0 = std::max(0, -ox), c1 = std::min<int>(MapWidth, MapWidth - ox);
    const int r0 = std::max(0, -oy), r1 = std::min<int>(MapHeight, MapHeight - oy);
    for (int c = c0; c < c1; ++c) {
        for (int r = r0; r < r1; ++r) {
            const int n = gBlock[HexIndex(c + ox, r + oy)].MapTextIndex;
            // Index 0 means that the hex has no label.
            if (n <= 0 || n >= kMapTexts) continue;
            std::int16_t x, y;
            HexCentreToScreen(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), x, y);
            char label[kMapTextLength + 1] = {};
            std::memcpy(label, gMapText[n], kMapTextLength);  // a label without its NUL stops at the record's end
            PrintCentred(x, y, x, y, "%s", label);
        }
    }
    gTextColourTables[0][0] = background;
    RestoreTextState(saved);
}

void DrawMapCursor()
{
    if (CursorHidden || CursorX < 0 || CursorY < 0 || CursorX >= MapWidth || CursorY >= MapHeight) return;
    const int bank = CursorShape / kTerrainFrames, frame = CursorShape % kTerrainFrames;
    if (bank < 0 || bank >= kTerrainBanks) return;
    const fmt::ShapeSheet* sheet = TerrainBankSheet(bank, true);
    if (sheet == nullptr || frame >= static_cast<int>(sheet->size())) return;
    std::int16_t x, y;
    HexToScreen(static_cast<std::int16_t>(CursorX - ViewState.ViewOriginX),
                static_cast<std::int16_t>(CursorY - ViewState.ViewOriginY), x, y);
    const int half = (CurrentZoomGeometry().W + 1) / 2;
    // The cursor is a terrain picture, already made for the current zoom level, so it is drawn at
    // full scale and not at ShapeScale like the icons.
    DrawIconAt(*sheet, frame, x + half, y + half, nullptr, 0, kFullScale, kFullScale);
}

void DrawColouredLineBetweenHexes(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1,
                                  std::uint8_t colour)
{
    // HexToScreen gives a cell's corner; half a hex more in both directions brings each end of the
    // line to the centre.
    const int half = (CurrentZoomGeometry().W + 1) / 2;
    std::int16_t ax, ay, bx, by;
    HexToScreen(static_cast<std::int16_t>(x0 - ViewState.ViewOriginX), static_cast<std::int16_t>(y0 - ViewState.ViewOriginY), ax, ay);
    HexToScreen(static_cast<std::int16_t>(x1 - ViewState.ViewOriginX), static_cast<std::int16_t>(y1 - ViewState.ViewOriginY), bx, by);
    plat::DrawLine(MapPane(), ax + half, ay + half, bx + half, by + half, colour);
}

void DrawLineBetweenHexes(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    DrawColouredLineBetweenHexes(x0, y0, x1, y1, kLineColour);
}

namespace {

template <typename F>
void ForEachPanePixel(int pane, int x0, int y0, int x1, int y1, F f)
{
    if (pane < 0 || pane >= kPaneCount) return;
    const plat::Pane& p = gPanes[static_cast<std::size_t>(pane)];
    if (p.IsNull()) return;
    // The corners given are both included, while Rect leaves out its far edge, hence the added 1:
    // x0 = x1 = 5 covers one column. Clipping to the pane lets callers pass corners outside it,
    // and an empty overlap runs no loop.
    const plat::Rect r = plat::Intersect({x0, y0, x1 + 1, y1 + 1}, p.Local());
    for (int y = r.y0; y < r.y1; ++y) {
        // Rows belong to the buffer the pane lies in, so the pane's own position is added to reach
        // its first pixel.
        std::uint8_t* row = p.buffer->Row(p.rect.y0 + y) + p.rect.x0;
        for (int x = r.x0; x < r.x1; ++x) row[x] = f(row[x]);
    }
}

} // namespace

void ClearPaneRect(int pane, int x0, int y0, int x1, int y1)
{
    ForEachPanePixel(pane, x0, y0, x1, y1, [](std::uint8_t) { return std::uint8_t{0}; });
}

void RemapPaneRect(int pane, int x0, int y0, int x1, int y1)
{
    // Colour 5 becomes 133, 20 becomes 132 and 245 becomes 181. All results lie in 128 to 239,
    // which is left as it is, so remapping the same area twice changes nothing more.
    ForEachPanePixel(pane, x0, y0, x1, y1, [](std::uint8_t c) -> std::uint8_t {
        if (c < 16) return static_cast<std::uint8_t>(c + 128);
        if (c < 128) return static_cast<std::uint8_t>(c + 112);
        if (c >= 240) return static_cast<std::uint8_t>(c - 64);
        return c;
    });
}

void PumpKeyFive() { PumpAndRefreshPane(kPaneWholeScreen); }

void RedrawTacticalMap(std::uint8_t present, std::int16_t side)
{
    if (ScreenUpdatesOn == 0) return;
    while (AnyAnimationActive()) PlayAnimations();
    // The recorder's refresh hook is installed only while a battle is recorded, so a hook being
    // set is taken as the sign to record the redraw with its view origin.
    if (gRefreshHook != nullptr) RecordEvent(kEventMapRedraw, {ViewState.ViewOriginX, ViewState.ViewOriginY});
    plat::FillPane(MapPane(), 0);
    DrawTerrainPlane(gTerrain, kEveryHex);
    DrawHexObjectLayers();
    DrawTerrainPlane(gRiver, kEveryHex);
    // These shadows go down before the roads and paved pictures that cast them. The masks of the
    // two plane passes that follow contain every bit of the shadow masks, so a hex that got a
    // shadow also gets its picture.
    plat::SelectTranslationTable(kShadowTable);
    DrawHexOverlaySprites(gPaved, 0x00000E08);
    DrawHexOverlaySprites(gRoad, 0x00000D08);
    plat::SelectTranslationTable(kShadeTable);
    DrawTerrainPlane(gRoad, 0x18000D4A);
    DrawTerrainPlane(gPaved, 0x00000E8A);
    // These shadows come after the roads so that they fall across them; the field and paved
    // pictures are painted below, over their own shadows.
    plat::SelectTranslationTable(kShadowTable);
    DrawHexOverlaySprites(gField, 0x00000004);
    DrawHexOverlaySprites(gPaved, 0x00000030);
    plat::SelectTranslationTable(kShadeTable);
    // Unit shadows come before the field and paved planes, whose pictures can therefore cover
    // them.
    DrawAllUnitIcons(side);
    DrawTerrainPlane(gField, kEveryHex);
    DrawTerrainPlane(gRoad, 0x00000004);
    DrawTerrainPlane(gPaved, kEveryHex);
    DrawHexOutlines();
    DrawMarkerObjects(side);
    DrawUnitSprites(side);
    // Aircraft shadows are drawn after the ground units and so fall on top of them, with the
    // aircraft themselves above both.
    DrawFlyingUnits(side);
    DrawAircraftSprites(side);
    DrawHexLabels();
    if (ShowSmoke == 1) DrawTerrainPlane(gSmoke, kEveryHex);
    DrawMapCursor();
    // With present at 0 the finished map stays in the pane's buffer for the caller to show.
    if (present) PumpAndRefreshPane(kPaneMapView);
    StartPaletteCycling();
}
