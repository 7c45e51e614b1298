/*
 * Owns the buffers the game draws into and the table of panes cut from the composition buffer. A
 * layout is turned into rectangles, each rectangle into a pane and a clip record, and
 * PresentScreen copies the finished composition to the screen buffer and the window. The buffers
 * take their size from gScreenLayout, so the layout must be applied before CreateDrawingSurfaces.
 * Palette entries and mouse cursors are handed to the platform layer here too.
 */
#include "game/view/toolkit/drawing_surfaces.h"

#include <string>

#include "formats/shp.h"

#include "platform/cursors.h"
#include "platform/draw_primitives.h"
#include "platform/draw_shapes.h"
#include "platform/screen_sizes.h"

#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/main_window.h"

ScreenLayout gScreenLayout = DefaultScreenLayout();
SystemMetrics gSystemMetrics;
bool gFullScreen = false;

plat::Buffer gCompositionBuffer;
plat::Buffer gScreenBuffer;
plat::Buffer gMinimapBuffer;
plat::Pane gCompositionPane;
plat::Pane gScreenPane;
plat::Pane gMinimapPane;

std::array<plat::Pane, kPaneCount> gPanes{};
std::array<PaneRect, kPaneCount> gPaneRects{};
std::array<PaneClip, kPaneCount> gPaneClips{};

std::int32_t CurrentPane = 0;
std::uint8_t ScreenUpdatesOn = 1;

plat::Palette gGamePalette{};

namespace {

// The panes that ApplyScreenLayout and CentreFixedPanes remake. The map view and the picture pane
// are left out, so those two keep their current pane until something else remakes them.
constexpr int kLayoutPanes[] = {kPaneWholeScreen, kPaneStatusLine, kPaneMessageBar,
                                kPaneInfoArea, kPaneSidePanel, kPaneMinimap};
constexpr PaneRect kPictureDefault{0, 0, 64, 480};
constexpr int kMinimapBufferWidth = 160;
constexpr int kMinimapBufferHeight = 200;

struct GameCursors {
    plat::Cursor arrow, gunsight, hourglass;
    int current = kCursorArrow;
};
GameCursors gCursors;

PaneRect ToPaneRect(const LayoutRect& r)
{
    return {static_cast<std::int16_t>(r.x0), static_cast<std::int16_t>(r.y0), static_cast<std::int16_t>(r.x1),
            static_cast<std::int16_t>(r.y1)};
}

void CopyLayoutToTable()
{
    for (int n = 0; n < 8; ++n) {
        // The picture pane's rectangle does not come from the layout; it starts as kPictureDefault
        // and changes through DefinePane.
        if (n != kPanePicture) gPaneRects[n] = ToPaneRect(gScreenLayout.pane[n]);
    }
}

void WriteClip(int n)
{
    const PaneRect& r = gPaneRects[n];
    // Table rectangles end one past the last pixel while clip records include it, so a pane from 0
    // to 640 gets a last column of 639.
    gPaneClips[n] = {&gCompositionBuffer, r.x0, r.y0, r.x1 - 1, r.y1 - 1};
}

void MakePaneFromTable(int n)
{
    const PaneRect& r = gPaneRects[n];
    gPanes[n] = plat::MakePane(gCompositionBuffer, r.x0, r.y0, r.x1, r.y1);
    WriteClip(n);
}

bool SamePane(const plat::Pane& a, const plat::Pane& b) { return a.buffer == b.buffer && a.rect == b.rect; }

} // namespace

// Fills only the rectangle table; no pane or clip record exists until DefinePane or
// CreateDrawingSurfaces makes it.
void InitLayoutTable()
{
    gScreenLayout = DefaultScreenLayout();
    CopyLayoutToTable();
    gPaneRects[kPanePicture] = kPictureDefault;
}

void ApplyScreenLayout()
{
    ScreenLayout& l = gScreenLayout;
    // Each call starts again from the requested size, not from what an earlier call left in width
    // and height.
    l.width = l.requestedWidth;
    l.height = l.requestedHeight;
    plat::SetScreenSizes(l.width, l.height, l.extraWidth, l.extraHeight);
    if (!gFullScreen) FitWindowToDesktop(l, gSystemMetrics);
    LayoutPaneRects(l);
    // This also writes the map view's rectangle, although its pane is not remade below;
    // RestoreScreenLayout and WidenSidePanel rely on that fresh entry.
    CopyLayoutToTable();
    for (int n : kLayoutPanes) {
        const LayoutRect& r = l.pane[n];
        DefinePane(n, r.x0, r.y0, r.x1, r.y1);
    }
}

void RestoreScreenLayout()
{
    ApplyScreenLayout();
    MakePaneFromTable(kPaneMapView);
}

void WidenSidePanel(int pixels)
{
    // Starting from a fresh layout keeps repeated calls from adding up. With the shared edge at
    // 800 and 100 pixels, the map ends at 700 and the side panel begins there.
    ApplyScreenLayout();
    const PaneRect map = gPaneRects[kPaneMapView], side = gPaneRects[kPaneSidePanel];
    DefinePane(kPaneMapView, map.x0, map.y0, map.x1 - pixels, map.y1);
    DefinePane(kPaneSidePanel, side.x0 - pixels, side.y0, side.x1, side.y1);
}

void CreateDrawingSurfaces()
{
    // Every pane is emptied first, so temporary panes do not survive this call and must be
    // allocated again.
    ReleaseDrawingSurfaces();
    const int w = gScreenLayout.width, h = gScreenLayout.height;
    gCompositionBuffer = plat::Buffer(w, h);
    gCompositionPane = plat::WholePane(gCompositionBuffer);
    plat::FillPane(gCompositionPane, 0);
    gScreenBuffer = plat::Buffer(w, h);
    gScreenPane = plat::WholePane(gScreenBuffer);
    gMinimapBuffer = plat::Buffer(w, h);
    gMinimapPane = plat::MakePane(gMinimapBuffer, 0, 0, kMinimapBufferWidth, kMinimapBufferHeight);
    CopyLayoutToTable();
    gPaneRects[kPanePicture] = kPictureDefault;
    // Slots 0 to 7 are remade from the rectangle table on the new buffer, the map view and picture
    // included.
    for (int n = 0; n < 8; ++n) MakePaneFromTable(n);
}

void ReleaseDrawingSurfaces()
{
    // Panes go before the buffers they refer to. The rectangle table is kept, so the fixed panes
    // can be rebuilt from it.
    for (plat::Pane& p : gPanes) p = plat::Pane{};
    gMinimapPane = gCompositionPane = gScreenPane = plat::Pane{};
    gMinimapBuffer = plat::Buffer();
    gCompositionBuffer = plat::Buffer();
    gScreenBuffer = plat::Buffer();
}

// Keeps the rectangle, pane and clip record of a slot in step; a slot number out of range is
// ignored.
void DefinePane(int n, int x0, int y0, int x1, int y1)
{
    if (n < 0 || n >= kPaneCount) return;
    gPaneRects[n] = {static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y0), static_cast<std::int16_t>(x1),
                     static_cast<std::int16_t>(y1)};
    MakePaneFromTable(n);
}

// Takes the lowest temporary slot whose pane is null, or returns -1 when all are in use. The slot
// stays taken until FreeTempPane or a release of the surfaces.
int AllocTempPane(int x0, int y0, int x1, int y1)
{
    for (int n = kFirstTempPane; n < kPaneCount; ++n) {
        if (!gPanes[n].IsNull()) continue;
        DefinePane(n, x0, y0, x1, y1);
        return n;
    }
    return -1;
}

void FreeTempPane(int n)
{
    // Fixed panes are refused here. Only the pane is cleared, since a null pane alone marks a slot
    // as free; its rectangle and clip record stay behind.
    if (n >= kFirstTempPane && n < kPaneCount) gPanes[n] = plat::Pane{};
}

// Matches by buffer and rectangle, so of two fixed slots with equal rectangles the lower number is
// returned.
int FindFixedPaneSlot(const plat::Pane& pane)
{
    for (int n = 0; n < kFixedPaneCount; ++n) {
        if (!gPanes[n].IsNull() && SamePane(gPanes[n], pane)) return n;
    }
    return -1;
}

void FillPaneClipRecords()
{
    for (int n = 0; n < kPaneCount; ++n) WriteClip(n);
}

void PresentScreen()
{
    if (gCompositionPane.IsNull() || gScreenPane.IsNull()) return;
    // The copy is made even when there is no window, so gScreenBuffer still holds the last
    // presented frame.
    plat::CopyPane(gCompositionPane, 0, 0, gScreenPane, 0, 0, plat::kNoTransparency);
    plat::WindowLayer& layer = GameWindowLayer();
    if (layer.HasWindow()) layer.Present(gScreenBuffer);
}

void SetDisplayMode(int fullScreen)
{
    gFullScreen = fullScreen != 0;
    // The layout comes first because the surfaces are created at its width and height.
    ApplyScreenLayout();
    CreateDrawingSurfaces();
    plat::WindowLayer& layer = GameWindowLayer();
    if (layer.HasWindow()) layer.SetDisplayMode(gScreenLayout.width, gScreenLayout.height, gFullScreen);
}

void ClearScreen(std::uint8_t colour) { plat::FillPane(gCompositionPane, colour); }

void DrawTiledBackground(std::uint8_t colour)
{
    // The plain colour stays as the background when the shape file is missing or cannot be
    // decoded.
    plat::FillPane(gCompositionPane, colour);
    std::int64_t bytes = 0;
    void* file = LoadGraphicsShape("Background.shp", &bytes);
    if (file == nullptr) return;
    fmt::ShapeSheet sheet;
    std::string error;
    const bool decoded =
        fmt::DecodeShpSheet({static_cast<const std::uint8_t*>(file), static_cast<std::size_t>(bytes)}, sheet, error);
    // Freed before the result is tested, so a failed decode releases the block too.
    PoolFree(file);
    if (!decoded) return;
    const plat::ShapeSize tile = plat::GetShapeSize(sheet, 0);
    // A zero width or height would keep the loops below from ever advancing.
    if (tile.width <= 0 || tile.height <= 0) return;
    for (int y = 0; y <= gScreenLayout.height; y += tile.height) {
        for (int x = 0; x < gScreenLayout.width; x += tile.width) plat::DrawShape(gCompositionPane, sheet, 0, x, y);
    }
}

void GetScreenOrigin(int& x, int& y) { GetScreenOrigin(gScreenLayout, x, y); }

void CentreFixedPanes(int& x, int& y)
{
    GetScreenOrigin(x, y);
    for (int n : kLayoutPanes) {
        const LayoutRect& r = gScreenLayout.pane[n];
        // The offset is added to the layout's own rectangles, not to the table, so a second call
        // does not shift the panes twice. With an origin of 80, a pane starting at 10 moves to 90.
        DefinePane(n, r.x0 + x, r.y0 + y, r.x1 + x, r.y1 + y);
    }
}

void SetGamePalette()
{
    for (int i = 0; i < 256; ++i) plat::SetPaletteEntry(i, gGamePalette[static_cast<std::size_t>(i)]);
}

void LoadGameCursors(bool useSystemCrossHair)
{
    gCursors.arrow = plat::Cursor::System(plat::SystemCursorKind::Arrow);
    gCursors.hourglass = plat::Cursor::System(plat::SystemCursorKind::Wait);
    if (useSystemCrossHair) {
        gCursors.gunsight = plat::Cursor::System(plat::SystemCursorKind::Crosshair);
        return;
    }
    gCursors.gunsight = plat::Cursor::FromFile(ResolveGamePath("\\game data\\pictures\\interface\\Gunsight.cur"));
    gCursors.arrow = plat::Cursor::FromFile(ResolveGamePath("\\game data\\pictures\\interface\\arrow.cur"));
    gCursors.hourglass = plat::Cursor::FromFile(ResolveGamePath("\\game data\\pictures\\interface\\hourglass.cur"));
}

// Replacing the whole record drops all three cursors and sets the current kind back to the arrow.
void ReleaseGameCursors() { gCursors = GameCursors{}; }

void SetGameCursor(const void*, int kind)
{
    const plat::Cursor* cursor = nullptr;
    switch (kind) {
    case kCursorArrow: cursor = &gCursors.arrow; break;
    case kCursorGunsight: cursor = &gCursors.gunsight; break;
    case kCursorHourglass: cursor = &gCursors.hourglass; break;
    default: return;
    }
    // The kind is recorded even without a window, so CurrentGameCursor reports the last valid
    // request; an unknown kind changes nothing.
    gCursors.current = kind;
    plat::WindowLayer& layer = GameWindowLayer();
    if (layer.HasWindow()) layer.SetCursor(*cursor);
}

int CurrentGameCursor() { return gCursors.current; }
