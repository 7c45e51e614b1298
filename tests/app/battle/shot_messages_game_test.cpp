// A shot's result as a player reads it: each result line goes to the message
// bar, which holds that line alone, and none is printed over the top bar's
// "firing" line.
#include <cstring>

#include "game/core/hex/hexgeom.h"

#include "game/data/battle/selection_state.h"

#include "game/view/toolkit/text_output.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr std::int16_t kFire = 15;

struct Printed {
    int pane;
    int y;
};
struct ShotWatch {
    bool shotBegun = false;   // the top bar's "firing"/"using" line was printed
    int results = 0;          // result lines printed into the message bar
    std::vector<Printed> sincePresent;  // message-bar texts since the last frame
    TextHook before = nullptr;
} gWatch;

bool IsFireLine(int pane, const char* t)
{
    if (pane == kPaneStatusLine)
        return std::strncmp(t, "firing ", 7) == 0 || std::strncmp(t, "using ", 6) == 0 ||
               std::strncmp(t, "Hit Chance", 10) == 0;
    return std::strstr(t, " firing at ") != nullptr;
}

void WatchText(std::int32_t pane, std::int16_t x, std::int16_t y, const plat::GlyphColourTable& table, const char* t)
{
    if (gWatch.before != nullptr) gWatch.before(pane, x, y, table, t);
    if (t == nullptr || t[0] == '\0') return;
    // The fire order records what it prints for the replay: while it does,
    // the recorder's hook stands in front of this one.
    const bool inFireOrder = gTextHook != &WatchText;
    if (!inFireOrder) gWatch.shotBegun = false;
    if (inFireOrder && pane == kPaneStatusLine && IsFireLine(pane, t)) gWatch.shotBegun = true;
    if (!gWatch.shotBegun || IsFireLine(static_cast<int>(pane), t)) return;
    if (pane == kPaneStatusLine) Fault(std::string("a result printed over the top bar's firing line: ") + t);
    if (pane == kPaneMessageBar) {
        ++gWatch.results;
        gWatch.sincePresent.push_back({static_cast<int>(pane), y});
    }
}

// At each frame after a result line: the message bar's ink lies only on the
// lines printed there since the frame before.
void WatchFrame(const plat::CapturedFrame& f)
{
    std::vector<Printed> lines;
    lines.swap(gWatch.sincePresent);
    if (lines.empty()) return;
    const auto& bar = gPaneRects[kPaneMessageBar];
    const int height = TextLineHeight();
    for (int y = bar.y0; y < bar.y1; ++y) {
        bool ink = false;
        for (int x = bar.x0; x < bar.x1 && !ink; ++x) ink = f.pixels[static_cast<std::size_t>(y * f.width + x)] != 0;
        if (!ink) continue;
        bool onALine = false;
        for (const Printed& p : lines) onALine = onALine || (y >= bar.y0 + p.y - 1 && y <= bar.y0 + p.y + height + 1);
        if (!onALine) {
            Fault("row " + std::to_string(y - bar.y0) + " of the message bar holds text beside the result");
            WriteFramePng("shot_result_overprinted.png");
            return;
        }
    }
}

// A unit of side 0 and a side-1 unit it sees, both in view, nearest first.
bool PickShot(std::int16_t& firer, std::int16_t& target)
{
    int best = 1 << 20;
    for (int f : UnitsInView(0))
        for (int e : UnitsInView(1)) {
            if (gLoc[e].Hidden != 0) continue;
            const int d = HexDistance(gLoc[f].X, gLoc[f].Y, gLoc[e].X, gLoc[e].Y);
            if (d >= best) continue;
            best = d;
            firer = static_cast<std::int16_t>(f);
            target = static_cast<std::int16_t>(e);
        }
    return best < (1 << 20);
}

void ClickUnit(StepInput& in, int n)
{
    const auto& pane = gPaneRects[kPaneMapView];
    std::int16_t x = 0, y = 0;
    HexCentreToScreen(static_cast<std::int16_t>(gLoc[n].X - ViewState.ViewOriginX),
                      static_cast<std::int16_t>(gLoc[n].Y - ViewState.ViewOriginY), x, y);
    in.Click(pane.x0 + x, pane.y0 + y);
}

class ShotMessages : public WholeGame {};

TEST_F(ShotMessages, EachResultOfAShotStandsAloneInTheMessageBar)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        HotSeatOrders(d, 3);
        // The widest view holds both sides of the small map.
        d.WhenUntil(
            "zoomed out", [] { return OnOrdersScreen() && ViewingSide == 0; },
            [](StepInput& in) { in.Button(kZoomOut).Wait(3000); }, [] { return ViewState.ZoomLevel == 0; });
        static int tries = 0;
        d.WhenUntil(
            "fire at a seen enemy until a result is shown", [] { return OnOrdersScreen() && ViewingSide == 0; },
            [](StepInput& in) {
                if (tries++ == 0) {
                    gWatch.before = gTextHook;
                    SetTextHook(WatchText);
                    GameWindowLayer().SetPresentHook(WatchFrame);
                }
                std::int16_t f = -1, e = -1;
                if (!PickShot(f, e)) return Fail("side 0 sees no enemy in view");
                ClickUnit(in.Wait(10), f);
                in.Wait(20);
                ClickUnit(in, e);
                in.Wait(20);
                ClickUnit(in, e);
                in.Wait(300);
            },
            [] { return gWatch.results > 0 || tries > 6; });
        d.When("a result was shown", [] { return OnOrdersScreen(); }, [](StepInput&) {
            if (gWatch.results == 0) Fault("no result line reached the message bar");
            GameWindowLayer().SetPresentHook(nullptr);
        });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
