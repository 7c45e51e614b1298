// Where the fixed panes sit: laid out for 640 x 480 and grown by the extra
// width and height beyond it that the screen-size query reports.
#pragma once

#include <array>
#include <cstdint>

struct LayoutRect {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool operator==(const LayoutRect&) const = default;
};

// Fixed pane numbers.
enum : int {
    kPaneMapView = 0,
    kPaneSidePanel = 1,
    kPaneInfoArea = 2,
    kPaneMessageBar = 3,
    kPaneStatusLine = 4,
    kPaneWholeScreen = 5,
    kPanePicture = 6,
    kPaneMinimap = 7,
    kFixedPaneCount = 10,
    kFirstTempPane = 10,
    kPaneCount = 30,
};

inline constexpr int kLayoutWidth = 640;
inline constexpr int kLayoutHeight = 480;

struct ScreenLayout {
    std::array<LayoutRect, 8> pane{};  // panes 0 to 5 and 7; entry 6 unused
    std::int32_t width = kLayoutWidth;
    std::int32_t height = kLayoutHeight;
    std::int32_t extraWidth = 0;
    std::int32_t extraHeight = 0;
    std::int32_t requestedWidth = kLayoutWidth;
    std::int32_t requestedHeight = kLayoutHeight;
};

// The desktop values a window must fit in.
struct SystemMetrics {
    std::int32_t fullScreenClientWidth = 0;
    std::int32_t fullScreenClientHeight = 0;
    std::int32_t sizingFrameWidth = 0;
};

// The pane rectangles of a layout with extra width a and extra height c.
void LayoutPaneRects(ScreenLayout& layout);
ScreenLayout DefaultScreenLayout();

// In a window, a size that reaches the desktop's client area is cut to it
// (less the sizing frame across), and the extra width and height shrink with it.
void FitWindowToDesktop(ScreenLayout& layout, const SystemMetrics& metrics);

// The offsets that centre a 640 x 480 menu on the screen.
void GetScreenOrigin(const ScreenLayout& layout, int& x, int& y);
