// The tactical map view: which hex sits at the view's top-left, the six zoom
// levels and their pixel geometry, hexes to pixels and back, and the map
// cursor. Pure rules over the view state; the screens that scroll and pick
// with them are in map_view_scroll.h.
//
// Pixel positions are relative to the top-left corner of pane 0. View cell
// (c, r) shows hex (c + ViewOriginX, r + ViewOriginY); the odd-row shift
// follows the parity of the map row, never of the view row.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kZoomLevelCount = 6;
inline constexpr std::int16_t kDefaultZoomLevel = 4;
inline constexpr int kMinimapColumns = 100;
inline constexpr int kMinimapRows = 80;

struct ViewStateRecord {
    std::int16_t ViewOriginX = 0;  // never negative: a map smaller than the view starts at the pane's corner
    std::int16_t ViewOriginY = 0;
    std::int16_t ViewColumns = 0;
    std::int16_t ViewRows = 0;
    std::int16_t ZoomLevel = kDefaultZoomLevel;
    std::int32_t ShapeScale = 65536;  // 16.16
    std::int16_t ScrollStep = 2;
    std::int16_t MinimapOriginX = 0;
    std::int16_t MinimapOriginY = 0;
};
extern ViewStateRecord ViewState;

// The map cursor.
extern std::int16_t CursorX;
extern std::int16_t CursorY;
extern std::int16_t CursorShape;   // terrain picture code, bank x 250 + frame
extern std::uint8_t CursorHidden;  // 1: not drawn

// The last picked point: column, row and height band; all -1 at start.
struct PickRecord {
    std::int16_t x = -1;
    std::int16_t y = -1;
    std::int16_t band = -1;
    bool operator==(const PickRecord&) const = default;
};
extern PickRecord LastPick;

struct HexEdgeSegment {
    std::int16_t x0, y0, x1, y1;
};
using HexOutline = std::array<HexEdgeSegment, 6>;
// The six outline edges of a hex per zoom level, relative to its cell corner.
extern const std::array<HexOutline, kZoomLevelCount> HexShapeTable;

// What the view takes from the outline table and the zoom table per level.
struct ZoomGeometry {
    std::int32_t shapeScale;
    std::int16_t scrollStep;
    std::int16_t W;  // column pitch
    std::int16_t R;  // row pitch
    std::int16_t S;  // odd-row shift
    std::int16_t T;  // shoulder
    std::int16_t M;  // half width
};
const ZoomGeometry& ZoomGeometryOf(int level);  // any level outside 0..5 gives level 4
const ZoomGeometry& CurrentZoomGeometry();

// Origin (0, 0), zoom 4, view size from pane 0, every map object emptied,
// cursor (1, 1) shown with picture 5751.
void ResetMapView();
void SetZoomLevel(std::int16_t level);
void SetViewSizeFromPane(std::int16_t width, std::int16_t height);
// Hands the size of pane n's layout rectangle to the map view.
void ApplyPaneGeometry(int n);

void HexToScreen(std::int16_t c, std::int16_t r, std::int16_t& x, std::int16_t& y);
void HexCentreToScreen(std::int16_t c, std::int16_t r, std::int16_t& x, std::int16_t& y);
// Hex of view cell (c, r); both hex outputs 65535 (and x, y untouched) off
// the map. Always 1.
int MapCellToHex(std::int32_t c, std::int32_t r, std::uint16_t& hexX, std::uint16_t& hexY, std::int16_t& x,
                 std::int16_t& y);

void ClampViewOrigin();
// Clamps to the map; true when a value changed.
bool ClampHexToMap(std::int16_t& x, std::int16_t& y);

// The hex whose centre lies nearest the point of the pane (pixel
// coordinates of the screen); band is the point's height within the hex in
// hundredths of W. False (outputs -1, -1, 0) when no map hex is near;
// false and nothing written when the point lies outside the pane.
bool PixelToHex(int pane, std::int32_t px, std::int32_t py, std::int16_t& hexX, std::int16_t& hexY,
                std::int16_t& band);

// True when an object with stack index i of n owns the band.
bool StackBandHolds(int index, int count, int band);

// The ring of view cells the map passes walk: -1 <= c < ViewColumns + 2 and
// -1 <= r < ViewRows + 2. Inline: a repaint asks it for every map object slot.
inline bool IsVisibleCell(int c, int r)
{
    return c >= -1 && r >= -1 && c < ViewState.ViewColumns + 2 && r < ViewState.ViewRows + 2;
}
