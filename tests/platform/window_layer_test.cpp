/*
 * Checks the window layer as a whole: scripted and posted input, timers, presenting, frame
 * capture, display modes, cursors and message boxes. Most tests use WindowFixture, whose window
 * procedure records what Pump delivers. Pump also advances the frame count and shows a waiting
 * frame, so the number of pumps matters in many tests. The display palette, the current clock and
 * the message box sink are shared state, which a test that changes them has to put back.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>

#include <gtest/gtest.h>

#include "formats/file_io.h"

#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/draw_primitives.h"
#include "platform/message_box.h"
#include "platform/png_writer.h"
#include "platform/window_layer.h"

namespace {

using namespace plat;

struct WindowFixture : ::testing::Test {
    WindowLayer layer;
    std::vector<WindowMessage> seen;
    // -1 means that the exit callback has not been called; a normal end passes 0.
    int exitCode = -1;

    void SetUp() override
    {
        ASSERT_TRUE(layer.Start("Test window", [this](int code) { exitCode = code; }));
        ASSERT_TRUE(layer.CreateMainWindow(WindowDescription{"", "", 640, 480, false}));
        layer.SetWindowProcedure([this](const WindowMessage& m) {
            seen.push_back(m);
            // Handles each message except Close, so a close request falls through to the layer's
            // default and reaches the exit callback.
            return m.kind != MessageKind::Close;
        });
    }
};

TEST_F(WindowFixture, ScriptedInputArrivesAtItsFrameThroughThePump)
{
    ScriptedInput script;
    // Frames count from 0 at the first pump. Calls for the same frame keep their order, and a
    // click spreads over two frames: move and press at 3, release at 4.
    script.Key(1, vk::kRight).Key(1, 'A').Click(3, 100, 50).Key(3, vk::kEscape);
    layer.SetScriptedInput(&script);
    layer.Pump();  // frame 0: nothing yet
    EXPECT_TRUE(seen.empty());
    layer.Pump();  // frame 1
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], WindowMessage::Key(vk::kRight));
    EXPECT_EQ(seen[1], WindowMessage::Key('A'));
    EXPECT_EQ(seen[2], WindowMessage::Char('a'));
    layer.Pump();
    layer.Pump();  // frame 3: move, press, Esc down and its character
    // Three messages from frame 1 and four from frame 3. Index 5, not checked, is where the Esc
    // key itself belongs, before its character.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[3], WindowMessage::Mouse(MessageKind::MouseMove, 100, 50));
    EXPECT_EQ(seen[4], WindowMessage::Mouse(MessageKind::LeftButtonDown, 100, 50));
    EXPECT_EQ(seen[6], WindowMessage::Char(vk::kEscape));
    layer.Pump();  // frame 4: the release
    EXPECT_EQ(seen.back(), WindowMessage::Mouse(MessageKind::LeftButtonUp, 100, 50));
    EXPECT_TRUE(script.Finished());
    layer.SetScriptedInput(nullptr);
}

TEST_F(WindowFixture, AnUnhandledCloseRequestEndsThroughTheExitCallback)
{
    ScriptedInput script;
    // The last event is at frame 0, so the close comes at frame 2: the first two pumps are frames
    // 0 and 1 and must not end anything.
    script.Key(0, 'Q').CloseAfterEnd(2);
    layer.SetScriptedInput(&script);
    for (int i = 0; i < 2; ++i) layer.Pump();
    EXPECT_EQ(exitCode, -1);
    layer.Pump();
    EXPECT_EQ(seen.back().kind, MessageKind::Close);
    EXPECT_EQ(exitCode, 0);
    layer.SetScriptedInput(nullptr);
}

TEST_F(WindowFixture, PostedMessagesAndSourcesReachTheProcedure)
{
    // Offers one message each time it is asked, so the second pump would add another if
    // RemoveMessageSource had no effect.
    struct Source : MessageSource {
        void CollectMessages(std::vector<WindowMessage>& out) override { out.push_back(WindowMessage::SoundDone(16)); }
    } source;
    layer.Post(WindowMessage::Char('%'));
    layer.AddMessageSource(&source);
    layer.Pump();
    layer.RemoveMessageSource(&source);
    layer.Pump();
    ASSERT_EQ(seen.size(), 2u);
    // The posted message comes before the one collected from the source during the same pump.
    EXPECT_EQ(seen[0], WindowMessage::Char('%'));
    EXPECT_EQ(seen[1], WindowMessage::SoundDone(16));
}

TEST_F(WindowFixture, TimerTicksOncePerIntervalWithoutPilingUp)
{
    ManualClock clock(5'000'000);
    // The manual clock must be in force before StartTimer, so that the interval is counted from
    // its time.
    ScopedClock use(clock);
    ASSERT_TRUE(layer.StartTimer(1, 1000));
    // Counts the ticks of timer 1 over the whole test, so the expected numbers add up: 0, 1, 2,
    // and still 2 once the timer is stopped.
    const auto ticks = [&] {
        return std::count(seen.begin(), seen.end(), WindowMessage::TimerTick(1));
    };
    clock.AdvanceMs(999);
    layer.Pump();
    EXPECT_EQ(ticks(), 0);
    clock.AdvanceMs(1);
    layer.Pump();
    // A second pump at the same moment must not tick again.
    layer.Pump();
    EXPECT_EQ(ticks(), 1);
    clock.AdvanceMs(5000);  // nobody pumped for five periods: one tick
    layer.Pump();
    EXPECT_EQ(ticks(), 2);
    layer.StopTimer(1);
    clock.AdvanceMs(5000);
    layer.Pump();
    EXPECT_EQ(ticks(), 2);
}

TEST_F(WindowFixture, PresentedFramesAreCapturedWithTheirPaletteAndWrittenAsPng)
{
    layer.SetFrameCapture(true);
    Buffer screen(640, 480);
    FillRect(WholePane(screen), Rect{10, 20, 30, 40}, 3);
    // A copy of the palette, put back at the end because the display palette is shared with other
    // tests.
    const Palette saved = DisplayPalette();
    SetPaletteEntry(3, Rgb{250, 128, 1});
    // One pump moves the frame count from 0 to 1, the number the captured frame must carry.
    layer.Pump();
    layer.Present(screen);
    const CapturedFrame& frame = layer.LastFrame();
    EXPECT_EQ(frame.frame, 1u);
    ASSERT_EQ(frame.width, 640);
    // Row 20, column 10: the top-left corner of the filled rectangle.
    EXPECT_EQ(frame.pixels[20 * 640 + 10], 3);
    EXPECT_EQ(frame.palette[3], (Rgb{250, 128, 1}));

    std::filesystem::create_directories(KRV_TEST_OUTPUT);
    const std::string path = std::string(KRV_TEST_OUTPUT) + "/window_frame.png";
    ASSERT_TRUE(WritePalettePng(path, frame.width, frame.height, frame.pixels, frame.palette));
    // A plain frame compresses to a small fraction of its 307,200 pixels.
    EXPECT_LT(std::filesystem::file_size(path), 640u * 480u / 20u);
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    // Converted to three bytes a pixel, so the check does not depend on the format in which the
    // loader returns the picture.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    // Row 25, column 15, inside the rectangle. Rows are stepped by pitch, since a surface may pad
    // them beyond width times three.
    const auto* p = static_cast<const std::uint8_t*>(rgb->pixels) + 25 * rgb->pitch + 15 * 3;
    EXPECT_EQ(p[0], 250);
    EXPECT_EQ(p[1], 128);
    EXPECT_EQ(p[2], 1);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(back);
    DisplayPalette() = saved;
}

TEST_F(WindowFixture, DisplayModeChangesKeepTheWindowUsable)
{
    EXPECT_TRUE(layer.SetDisplayMode(800, 600, false));
    EXPECT_EQ(layer.ScreenWidth(), 800);
    EXPECT_TRUE(layer.SetDisplayMode(800, 600, true));
    EXPECT_TRUE(layer.FullScreen());
    layer.SetOption(3, 0);
    layer.SetOption(7, 1);
    EXPECT_EQ(layer.Option(7), 1);
    layer.ApplyOptions();
    // The buffer matches the new mode's size; presenting it in full screen shows that drawing
    // still works after the switches.
    Buffer screen(800, 600);
    layer.Present(screen);
    const DesktopMetrics m = layer.QueryDesktopMetrics();
    EXPECT_GT(m.fullScreenWidth, 0);
    EXPECT_GT(m.fullScreenHeight, 0);
}

// The pacing clock of the frame tests: moved by hand.
std::uint64_t gFrameNow = 1'000'000;
// Time stands still until a test adds to gFrameNow, so the real speed of the machine does not
// affect the pacing.
std::uint64_t FrameNow() { return gFrameNow; }

// The colour the window shows at its top-left pixel.
std::uint32_t ShownColour(WindowLayer& layer)
{
    SDL_Renderer* r = SDL_GetRenderer(layer.NativeWindow());
    std::uint32_t pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    // A failed read gives 0, the same as black, so the colours a test expects must not be black.
    if (r == nullptr || SDL_RenderReadPixels(r, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
    // Drops the alpha byte and leaves red, green and blue as 0xRRGGBB.
    return pixel & 0xFFFFFF;
}

TEST_F(WindowFixture, FramesFasterThanTheRefreshAreReplacedAndTheLastOneIsShown)
{
    layer.SetFrameClock(FrameNow);
    layer.SetRefreshInterval(16'000);
    const Palette saved = DisplayPalette();
    // Each buffer has a red of its own, 10, 20 or 30, so the pixel read back tells which frame is
    // on the window: 0x0A, 0x14 or 0x1E in the red byte.
    SetPaletteEntry(1, Rgb{10, 0, 0});
    SetPaletteEntry(2, Rgb{20, 0, 0});
    SetPaletteEntry(3, Rgb{30, 0, 0});
    Buffer a(640, 480), b(640, 480), c(640, 480);
    FillPane(WholePane(a), 1);
    FillPane(WholePane(b), 2);
    FillPane(WholePane(c), 3);
    // Later counts are compared with this one, so the test does not depend on frames shown
    // earlier.
    const std::uint64_t before = layer.ShownFrameCount();
    layer.Present(a);
    EXPECT_EQ(layer.ShownFrameCount(), before + 1);
    EXPECT_EQ(ShownColour(layer), 0x0A0000u);
    gFrameNow += 5'000;  // b and c come within the refresh: c replaces b
    layer.Present(b);
    layer.Present(c);
    layer.Pump();
    EXPECT_EQ(layer.ShownFrameCount(), before + 1);
    // 5,000 and 11,000 make exactly the interval of 16,000, so the frame is due at the limit and
    // not just past it.
    gFrameNow += 11'000;  // the refresh is due: the pump shows the newest frame
    layer.Pump();
    EXPECT_EQ(layer.ShownFrameCount(), before + 2);
    EXPECT_EQ(ShownColour(layer), 0x1E0000u);
    gFrameNow += 100'000;  // nothing waits: a pump shows nothing again
    layer.Pump();
    EXPECT_EQ(layer.ShownFrameCount(), before + 2);
    // A frame's palette is the one it was presented in, even if it changes before the frame is shown.
    layer.Present(a);
    // a is shown at once because the interval is long past, while b has to wait. Entry 2 turns
    // black during that wait, yet b must appear with its red of 20.
    layer.Present(b);
    SetPaletteEntry(2, Rgb{0, 0, 0});
    gFrameNow += 16'000;
    layer.Pump();
    EXPECT_EQ(ShownColour(layer), 0x140000u);
    DisplayPalette() = saved;
    // The pacing goes back to the layer's own clock.
    layer.SetFrameClock(nullptr);
}

TEST_F(WindowFixture, ACapturedFrameIsTheLastPresentedOneWhenRead)
{
    layer.SetFrameCapture(true);
    Buffer a(64, 32), b(64, 32);
    FillPane(WholePane(a), 4);
    FillPane(WholePane(b), 5);
    layer.Present(a);
    layer.Present(b);
    const CapturedFrame& frame = layer.LastFrame();
    // The captured size is that of the presented buffer, 64 by 32, not that of the window.
    ASSERT_EQ(frame.pixels.size(), 64u * 32u);
    EXPECT_EQ(frame.pixels[100], 5);
    FillPane(WholePane(b), 6);  // read once, the copy stays as it was
    EXPECT_EQ(layer.LastFrame().pixels[100], 5);
    // Capture is turned off again once the copies have been checked.
    layer.SetFrameCapture(false);
}

TEST(WindowLayerLife, ShutdownTwiceAndPumpWithoutWindowAreHarmless)
{
    WindowLayer layer;
    // Nothing has been started yet, so this pump has neither a window nor an exit callback to work
    // with.
    layer.Pump();
    ASSERT_TRUE(layer.Start("x", nullptr));
    layer.Shutdown();
    layer.Shutdown();
    layer.Pump();
    EXPECT_FALSE(layer.HasWindow());
}

TEST(MessageBoxes, GoToTheSinkOrToStandardErrorWithoutADisplay)
{
    std::string got;
    // The sink holds a reference to the local got, so it has to be removed before the test ends.
    SetMessageBoxSink([&](const std::string& caption, const std::string& text, MessageBoxIcon) { got = caption + "|" + text; });
    ShowMessageBox("Fatal Error", "palette.lbm not loaded\n");
    EXPECT_EQ(got, "Fatal Error|palette.lbm not loaded\n");
    SetMessageBoxSink(nullptr);
    ::testing::internal::CaptureStderr();
    ShowMessageBox("Caption", "Text");
    // Without a sink, caption and text are joined by a colon and a space, and a line end is added
    // to a text that has none.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Caption: Text\n");
}

TEST_F(WindowFixture, CorruptOrMissingCursorFilesGiveTheSystemCursor)
{
    const std::string dir = std::string(KRV_TEST_OUTPUT) + "/cursors";
    std::filesystem::create_directories(dir);
    const std::string bad = dir + "/bad.cur";
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end. 14 counts the 13 characters written and the closing zero.
    fmt::WriteFileAtomic(bad, std::string("\0\0\2\0\1\0garbage", 14));
    EXPECT_TRUE(Cursor::FromFile(bad).IsNull());
    EXPECT_TRUE(Cursor::FromFile(dir + "/missing.cur").IsNull());
    CursorHotSpot hot;
    EXPECT_FALSE(ReadCursorHotSpot(dir + "/missing.cur", hot));
    // An empty cursor is a valid argument and needs no check by the caller.
    layer.SetCursor(Cursor{});
    EXPECT_FALSE(layer.SetIconFromFile(bad));
}

} // namespace
