/*
 * Sets up and takes down the global state that the game's drawing and input code works on, so that
 * tests can run it without a window. HeadlessScreen supplies surfaces, clock, window procedure and
 * hooks; fonts and colours come separately, from InstallMadeUpFonts or a StarterFolder. The state
 * belongs to the whole process, so two HeadlessScreen objects alive together would disturb each
 * other.
 */
#include "tests/common/screen_fixture.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/png_writer.h"

#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/main_window.h"

#include "game/data/shell/display.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/shell/game_display.h"
#include "game/screens/shell/screen_links.h"

#include "game/app/shell/startup.h"

#include "tests/common/starter_copy.h"
#include "game/rules/computer/computer_turn.h"
#include "platform/png_writer.h"

namespace fs = std::filesystem;

namespace screen_test {

void InstallMadeUpFonts()
{
    fmt::Font font;
    font.lineHeight = 10;
    font.marker = 200;
    for (int c = 0; c < fmt::kFontGlyphs; ++c) {
        const int width = c == 'W' ? 8 : c == 'i' ? 2 : (c >= 32 && c < 128) ? 6 : 0;
        font.glyphs[c].width = width;
        // Holds width times lineHeight pixels: 80 for 'W', 20 for 'i', and none for codes below 32
        // or from 128 up, whose width is 0.
        font.glyphs[c].pixels.assign(static_cast<std::size_t>(width) * 10, fmt::kFontInk);
    }
    for (fmt::Font& f : gResources.fonts) f = font;
    gResources.currentFont = kQdFont4;
    BuildTextColourTables(font.marker);
    // Colours far apart, so that a person can tell the inks apart in the pictures.
    for (int i = 0; i < 256; ++i)
        gGamePalette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(i * 91),
                                                     static_cast<std::uint8_t>(i * 13)};
}

HeadlessScreen::HeadlessScreen()
{
    plat::SetClockSource(&clock_);
    InitLayoutTable();
    gScreenLayout.requestedWidth = 640;
    gScreenLayout.requestedHeight = 480;
    ApplyScreenLayout();
    CreateDrawingSurfaces();
    CurrentPane = kPaneWholeScreen;
    gInputState = InputState{};
    InstallGameWindowProc();
    InstallGameDisplay();  // as start-up installs it
    InstallScreenLinks();  // as start-up installs them
    InstallComputerHooks();
    ClickHook = nullptr;
}

HeadlessScreen::~HeadlessScreen()
{
    ClearActivePanels();
    ClosePanel(&SharedPanel);
    GameWindowLayer().SetScriptedInput(nullptr);
    InstallDisplay(nullptr);
    ReleaseDrawingSurfaces();
    InitLayoutTable();
    // The clock is a member of this object, so it must be unset here or later time readings would
    // go through a dangling pointer.
    plat::SetClockSource(nullptr);
    gInputState = InputState{};
}

// Only the address is handed over: the caller keeps the script alive until this screen is
// destroyed or another script replaces it.
void HeadlessScreen::Script(plat::ScriptedInput& script) { GameWindowLayer().SetScriptedInput(&script); }

void HeadlessScreen::WritePng(const std::string& name) const
{
    fs::create_directories(KRV_TEST_OUTPUT);
    plat::Palette palette{};
    for (int i = 0; i < 256; ++i) palette[static_cast<std::size_t>(i)] = gGamePalette[static_cast<std::size_t>(i)];
    std::string error;
    EXPECT_TRUE(plat::WritePalettePng(std::string(KRV_TEST_OUTPUT) + "/" + name, gCompositionBuffer.Width(),
                                      gCompositionBuffer.Height(), gCompositionBuffer.Pixels(), palette, &error))
        << error;
}

StarterFolder::StarterFolder(const std::string& tag)
{
    previous_ = fs::current_path();
    // The process id keeps test processes running side by side with the same tag apart.
    folder_ = fs::temp_directory_path() / ("krv_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    krv_test::CopyStarterFolder(folder_);
    fs::current_path(folder_);
    CreatePool(16'000'000);
    // EXPECT, since ASSERT cannot be used in a constructor: a font that fails is reported by its
    // id and the setup goes on.
    for (int id = 0; id < kGameFontCount; ++id) EXPECT_TRUE(LoadGameFont(id)) << id;
    BuildTextColourTables(gResources.fonts[kFont1].marker);
    gResources.currentFont = kQdFont4;
    EXPECT_TRUE(LoadGamePalette());
    SetGamePalette();
}

StarterFolder::~StarterFolder()
{
    ReleaseButtonSheet();
    ReleaseGameResourceCopies();
    ReleasePool();
    // Leaves the folder before deleting it; otherwise the process would stand in a directory that
    // is gone, and a later current_path() would fail.
    fs::current_path(previous_);
    fs::remove_all(folder_);
}

} // namespace screen_test
