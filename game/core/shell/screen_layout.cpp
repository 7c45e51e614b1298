/*
 * Places the fixed panes and fits a window to the desktop. FitWindowToDesktop changes only sizes,
 * so LayoutPaneRects must run after it for the panes to follow.
 */
#include "game/core/shell/screen_layout.h"

void LayoutPaneRects(ScreenLayout& l)
{
    // Panes along the right or bottom edge shift by the extra size, while the map view stretches
    // by it.
    const std::int32_t a = l.extraWidth, c = l.extraHeight;
    l.pane[kPaneMapView] = {0, 18, 534 + a, 438 + c};
    l.pane[kPaneSidePanel] = {534 + a, 0, 640 + a, 480 + c};
    l.pane[kPaneInfoArea] = {300 + a, 18, 532 + a, 438 + c};
    l.pane[kPaneMessageBar] = {0, 438 + c, 534 + a, 480 + c};
    l.pane[kPaneStatusLine] = {1, 2, 534 + a, 16};
    l.pane[kPaneWholeScreen] = {0, 0, 640 + a, 480 + c};
    l.pane[kPaneMinimap] = {538 + a, 399 + c, 638 + a, 479 + c};
}

ScreenLayout DefaultScreenLayout()
{
    ScreenLayout l;
    LayoutPaneRects(l);
    return l;
}

void FitWindowToDesktop(ScreenLayout& l, const SystemMetrics& m)
{
    // No desktop size known (a headless display): nothing to fit.
    if (m.fullScreenClientWidth <= 0 || m.fullScreenClientHeight <= 0) return;
    if (l.width >= m.fullScreenClientWidth) {
        const std::int32_t width = m.fullScreenClientWidth - 2 * m.sizingFrameWidth;
        // With 800 requested, an extra of 160, a desktop 800 wide and a frame of 4, the width
        // becomes 792 and the extra 152.
        l.extraWidth -= l.requestedWidth - width;
        l.width = width;
    }
    if (l.height >= m.fullScreenClientHeight) {
        const std::int32_t height = m.fullScreenClientHeight;
        l.extraHeight -= l.requestedHeight - height;
        l.height = height;
    }
}

void GetScreenOrigin(const ScreenLayout& l, int& x, int& y)
{
    x = (l.width - kLayoutWidth) / 2;
    y = (l.height - kLayoutHeight) / 2;
}
