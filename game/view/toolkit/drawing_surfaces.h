// The drawing surfaces of the game: the composition buffer every screen draws
// into, the screen buffer it is flipped to once a frame, the minimap buffer,
// the 30 pane slots on the composition buffer, the screen layout, the game
// palette and the mouse cursors.
#pragma once

#include <array>
#include <cstdint>

#include "platform/draw_surface.h"

#include "game/core/shell/screen_layout.h"

// Pane rectangle table entry, used by text output, hit tests and the map view.
struct PaneRect {
    std::int16_t x0, y0, x1, y1;
    bool operator==(const PaneRect&) const = default;
};

// What the tactical map draws through: the buffer and an inclusive rectangle.
struct PaneClip {
    plat::Buffer* buffer;
    std::int32_t x0, y0, x1, y1;  // x1 and y1 are the last column and row
};

extern ScreenLayout gScreenLayout;
extern SystemMetrics gSystemMetrics;
extern bool gFullScreen;

extern plat::Buffer gCompositionBuffer;
extern plat::Buffer gScreenBuffer;
extern plat::Buffer gMinimapBuffer;
extern plat::Pane gCompositionPane;
extern plat::Pane gScreenPane;
extern plat::Pane gMinimapPane;

extern std::array<plat::Pane, kPaneCount> gPanes;  // a null pane = empty slot
extern std::array<PaneRect, kPaneCount> gPaneRects;
extern std::array<PaneClip, kPaneCount> gPaneClips;

extern std::int32_t CurrentPane;
extern std::uint8_t ScreenUpdatesOn;

extern plat::Palette gGamePalette;  // from palette.lbm at start-up

// The pane rectangle table's start values (before anything is laid out).
void InitLayoutTable();

void ApplyScreenLayout();
// The layout applied, and the map pane re-made from its layout rectangle too:
// ApplyScreenLayout leaves pane 0 as it was, so a screen that narrowed it must
// leave through this or the map stays clipped to the narrow pane ever after.
void RestoreScreenLayout();
// The layout applied, then the side panel widened over the map pane's right
// part by the pixels given (the planning screens' wide side panel).
void WidenSidePanel(int pixels);
void CreateDrawingSurfaces();
void ReleaseDrawingSurfaces();

void DefinePane(int n, int x0, int y0, int x1, int y1);
int AllocTempPane(int x0, int y0, int x1, int y1);
void FreeTempPane(int n);
int FindFixedPaneSlot(const plat::Pane& pane);
// The clip record of every slot from its rectangle table entry.
void FillPaneClipRecords();

void PresentScreen();
void SetDisplayMode(int fullScreen);
void ClearScreen(std::uint8_t colour);
// Frame 0 of "Background.shp" tiled over the colour.
void DrawTiledBackground(std::uint8_t colour);
void GetScreenOrigin(int& x, int& y);
void CentreFixedPanes(int& x, int& y);
void SetGamePalette();

enum GameCursorKind { kCursorArrow = 0, kCursorGunsight = 1, kCursorHourglass = 2 };
void LoadGameCursors(bool useSystemCrossHair);
void ReleaseGameCursors();
void SetGameCursor(const void* shape, int kind);
int CurrentGameCursor();
