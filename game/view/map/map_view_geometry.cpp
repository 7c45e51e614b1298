/*
 * Holds the state of the map view and converts between map hexes, cells of the view and pane
 * pixels. Cells count from the view origin, hexes from the map's corner, so a cell becomes a hex
 * by adding the origin. Pixel sizes come from the outline of a hex at the current zoom; a change
 * of zoom therefore also recomputes how many hexes the map pane shows. The hex under a pixel is
 * found by search: the cells nearby are converted to pixels and the nearest centre wins.
 */
#include "game/view/map/map_view_geometry.h"

#include <cstring>

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/state_resets.h"

#include "game/data/records/records_tables.h"

#include "game/view/toolkit/drawing_surfaces.h"

ViewStateRecord ViewState;

namespace {
// A new battle's view starts at the map's corner, not where the last one was left.
const battle_reset::Registrar kReset([] {
    ViewState.ViewOriginX = ViewState.ViewOriginY = 0;
    ViewState.MinimapOriginX = ViewState.MinimapOriginY = 0;
});
} // namespace

std::int16_t CursorX = 1;
std::int16_t CursorY = 1;
std::int16_t CursorShape = 5751;
std::uint8_t CursorHidden = 0;
PickRecord LastPick;

// Per zoom level the six edges of a hex in pixels from its cell's corner, starting with the right
// one and going round clockwise. GeometryFromOutline picks edges by index, so their order matters.
const std::array<HexOutline, kZoomLevelCount> HexShapeTable = {{
    {{{11, 3, 11, 7}, {11, 7, 6, 10}, {5, 10, 0, 7}, {0, 7, 0, 3}, {0, 3, 5, 0}, {6, 0, 11, 3}}},
    {{{23, 5, 23, 18}, {23, 18, 12, 23}, {11, 23, 0, 18}, {0, 18, 0, 5}, {0, 5, 11, 0}, {12, 0, 23, 5}}},
    {{{35, 8, 35, 27}, {35, 27, 18, 35}, {17, 35, 0, 27}, {0, 27, 0, 8}, {0, 8, 17, 0}, {18, 0, 35, 8}}},
    {{{47, 11, 47, 36}, {47, 36, 24, 47}, {23, 47, 0, 36}, {0, 36, 0, 11}, {0, 11, 23, 0}, {24, 0, 47, 11}}},
    {{{52, 13, 52, 44}, {52, 44, 26, 56}, {26, 56, 0, 44}, {0, 44, 0, 13}, {0, 13, 26, 0}, {26, 0, 52, 13}}},
    {{{78, 20, 78, 66}, {78, 66, 39, 84}, {39, 84, 0, 66}, {0, 66, 0, 20}, {0, 20, 39, 0}, {39, 0, 78, 20}}},
}};

namespace {

constexpr std::int32_t kShapeScales[kZoomLevelCount] = {15000, 30000, 45000, 60000, 65536, 98304};
constexpr std::int16_t kScrollSteps[kZoomLevelCount] = {16, 8, 4, 2, 2, 2};

// The pitches come from the outline table so that the two can never disagree.
constexpr ZoomGeometry GeometryFromOutline(int level)
{
    const HexOutline& o = HexShapeTable[level];
    // At index 4 the right edge runs from (52, 13) to (52, 44), which makes columns 52 and rows 44
    // pixels apart.
    return {kShapeScales[level], kScrollSteps[level], o[0].x0, o[0].y1, o[1].x1, o[0].y0, o[2].x0};
}

const std::array<ZoomGeometry, kZoomLevelCount> kZoomTable = {
    GeometryFromOutline(0), GeometryFromOutline(1), GeometryFromOutline(2),
    GeometryFromOutline(3), GeometryFromOutline(4), GeometryFromOutline(5),
};

// The nearest-centre search looks this many cells around the guessed one.
constexpr int kPickReach = 2;

} // namespace

const ZoomGeometry& ZoomGeometryOf(int level)
{
    if (level < 0 || level >= kZoomLevelCount) level = kDefaultZoomLevel;
    return kZoomTable[static_cast<std::size_t>(level)];
}

const ZoomGeometry& CurrentZoomGeometry() { return ZoomGeometryOf(ViewState.ZoomLevel); }

void SetViewSizeFromPane(std::int16_t width, std::int16_t height)
{
    const ZoomGeometry& g = CurrentZoomGeometry();
    // The margin is taken off first, so a hex that fits only in part is not counted: (560 - 26) /
    // 52 gives 10.
    ViewState.ViewColumns = static_cast<std::int16_t>((width - g.M) / g.W);
    ViewState.ViewRows = static_cast<std::int16_t>((height - g.T) / g.R);
}

void ApplyPaneGeometry(int n)
{
    if (n < 0 || n >= kPaneCount) return;
    const PaneRect& p = gPaneRects[n];
    SetViewSizeFromPane(static_cast<std::int16_t>(p.x1 - p.x0), static_cast<std::int16_t>(p.y1 - p.y0));
}

void SetZoomLevel(std::int16_t level)
{
    if (level < 0 || level >= kZoomLevelCount) level = kDefaultZoomLevel;
    ViewState.ZoomLevel = level;
    // The level has to be stored first, since this reads it back.
    const ZoomGeometry& g = CurrentZoomGeometry();
    ViewState.ShapeScale = g.shapeScale;
    ViewState.ScrollStep = g.scrollStep;
    ApplyPaneGeometry(kPaneMapView);  // the map pane's size in hexes of the new zoom
}

void ResetMapView()
{
    ViewState.ViewOriginX = 0;
    ViewState.ViewOriginY = 0;
    SetZoomLevel(kDefaultZoomLevel);
    // Every stored position becomes -1, off the map, so positions loaded before this call are
    // lost.
    std::memset(gLoc, 0xFF, sizeof gLoc);
    CursorX = 1;
    CursorY = 1;
    CursorHidden = 0;
    CursorShape = 5751;
}

void HexToScreen(std::int16_t c, std::int16_t r, std::int16_t& x, std::int16_t& y)
{
    const ZoomGeometry& g = CurrentZoomGeometry();
    // Taken from the map row, not the view row, so a hex keeps its half-hex shift when the view
    // scrolls. With a pitch of 52, column 3 of an odd row starts at 156 + 26 = 182.
    const int parity = (r + ViewState.ViewOriginY) % 2;  // -1 on a negative odd row
    x = static_cast<std::int16_t>(c * g.W + g.S * parity);
    y = static_cast<std::int16_t>(r * g.R);
}

void HexCentreToScreen(std::int16_t c, std::int16_t r, std::int16_t& x, std::int16_t& y)
{
    HexToScreen(c, r, x, y);
    const int half = (CurrentZoomGeometry().W + 1) / 2;
    x = static_cast<std::int16_t>(x + half);
    y = static_cast<std::int16_t>(y + half);
}

int MapCellToHex(std::int32_t c, std::int32_t r, std::uint16_t& hexX, std::uint16_t& hexY, std::int16_t& x,
                 std::int16_t& y)
{
    // A negative sum turns into a huge unsigned number, so one comparison catches both ends.
    const std::uint32_t hx = static_cast<std::uint32_t>(c + ViewState.ViewOriginX);
    const std::uint32_t hy = static_cast<std::uint32_t>(r + ViewState.ViewOriginY);
    if (hx >= static_cast<std::uint32_t>(MapWidth) || hy >= static_cast<std::uint32_t>(MapHeight)) {
        // This mark is the only sign of a cell off the map; the result is 1 either way and x and y
        // stay unset.
        hexX = hexY = 65535;
        return 1;
    }
    hexX = static_cast<std::uint16_t>(hx);
    hexY = static_cast<std::uint16_t>(hy);
    HexToScreen(static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), x, y);
    return 1;
}

void ClampViewOrigin()
{
    ViewStateRecord& v = ViewState;
    // On a map 100 wide with 20 columns in view the origin goes no further than 79.
    if (v.ViewOriginX + v.ViewColumns >= MapWidth) v.ViewOriginX = static_cast<std::int16_t>(MapWidth - v.ViewColumns - 1);
    if (v.ViewOriginY + v.ViewRows >= MapHeight) v.ViewOriginY = static_cast<std::int16_t>(MapHeight - v.ViewRows - 1);
    // A map smaller than the view starts at the pane's corner: a negative
    // origin pushed it to the far side and left the near part of the pane black.
    if (v.ViewOriginX < 0) v.ViewOriginX = 0;
    if (v.ViewOriginY < 0) v.ViewOriginY = 0;
}

bool ClampHexToMap(std::int16_t& x, std::int16_t& y)
{
    const std::int16_t x0 = x, y0 = y;
    if (x < 0) x = 0;
    if (x > MapWidth - 1) x = static_cast<std::int16_t>(MapWidth - 1);
    if (y < 0) y = 0;
    if (y > MapHeight - 1) y = static_cast<std::int16_t>(MapHeight - 1);
    return x != x0 || y != y0;
}

bool PixelToHex(int pane, std::int32_t px, std::int32_t py, std::int16_t& hexX, std::int16_t& hexY,
                std::int16_t& band)
{
    if (pane < 0 || pane >= kPaneCount) return false;
    const PaneRect& p = gPaneRects[static_cast<std::size_t>(pane)];
    if (px < p.x0 || px >= p.x1 || py < p.y0 || py >= p.y1) return false;
    const ZoomGeometry& g = CurrentZoomGeometry();
    const std::int32_t rx = px - p.x0, ry = py - p.y0;
    // This guess ignores the shift of odd rows and the overlap of neighbouring rows, which is why
    // cells around it are tried too.
    const std::int32_t h = g.W / 2, c0 = rx / g.W, r0 = ry / g.R;
    int best = 999;
    std::int16_t bestY = 0;
    std::int32_t foundX = -1, foundY = -1;
    for (std::int32_t c = c0 - kPickReach; c <= c0 + kPickReach; ++c) {
        for (std::int32_t r = r0 - kPickReach; r <= r0 + kPickReach; ++r) {
            std::uint16_t hx, hy;
            std::int16_t x, y;
            MapCellToHex(c, r, hx, hy, x, y);
            if (hx == 65535) continue;
            const int d = IntegerDistance(static_cast<std::int16_t>(rx), static_cast<std::int16_t>(ry),
                                          static_cast<std::int16_t>(x + h), static_cast<std::int16_t>(y + h));
            if (d < best) {
                best = d;
                foundX = hx;
                foundY = hy;
                bestY = y;
            }
        }
    }
    if (foundX < 0) {
        hexX = hexY = -1;
        band = 0;
        return false;
    }
    hexX = static_cast<std::int16_t>(foundX);
    hexY = static_cast<std::int16_t>(foundY);
    // Depth of the pixel below the hex's top in percent of its width: 13 pixels at a pitch of 52
    // give 25.
    band = static_cast<std::int16_t>((ry - bestY) * 100 / g.W);
    return true;
}

bool StackBandHolds(int index, int count, int band)
{
    // Also keeps the divisions below from dividing by 0.
    if (count < 1) count = 1;
    // A count of 3 gives the bands 0 to 32, 33 to 65 and 66 to 99, with no gap between them.
    return index * 100 / count <= band && band < (index + 1) * 100 / count;
}

