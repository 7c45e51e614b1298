/*
 * Carries the process from first start to exit. GameMain starts the window layer, reads the
 * settings, creates the window and installs the hooks, then RunGame builds the game state, runs
 * the opening menu and releases what was loaded. The order is strict because later steps read
 * globals that earlier ones fill, chiefly gSettings, gScreenLayout and gResources. Failed loads
 * end the process through EndGameProcess with their own exit code, while a window layer or window
 * that refuses to start makes GameMain return 0. The window layer can be closed from several
 * paths, so one flag keeps its shutdown to a single run.
 */
#include "game/app/shell/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "game/rules/setup/battle_preparation.h"
#include "game/rules/units/unit_creation.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/rules/computer/computer_turn.h"
#include "game/screens/shell/game_display.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/ob/ob_image.h"
#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/records_tables.h"
#include "game/rules/editor/map_generator.h"
#include "game/data/battle/op_fire_filters.h"
#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/core/files/leader_names.h"
#include "game/core/shell/main_window.h"
#include "game/core/memory/memory_pool.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/core/shell/preference_index.h"
#include "game/view/map/picture_banks.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/view/toolkit/pump.h"
#include "game/data/shell/settings.h"
#include "game/view/sound/sound_channels.h"
#include "game/app/shell/start_menu.h"
#include "game/view/toolkit/text_colours.h"
#include "game/data/shell/waits.h"
#include "game/data/shell/shift_option.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/screen_sizes.h"
#include "platform/splash.h"

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/files/leader_names.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/busy_cursor.h"
#include "game/core/shell/main_window.h"
#include "game/core/shell/preference_index.h"
#include "game/core/shell/state_resets.h"

#include "game/data/battle/bombard_state.h"
#include "game/data/battle/map_view_state.h"
#include "game/data/battle/op_fire_filters.h"
#include "game/data/ob/ob_image.h"
#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/shift_option.h"
#include "game/data/shell/waits.h"

#include "game/rules/editor/map_generator.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/units/unit_creation.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/minimap.h"
#include "game/view/map/picture_banks.h"
#include "game/view/sound/sound_channels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_colours.h"

#include "game/screens/battle/map_review.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/shell/game_display.h"
#include "game/screens/shell/screen_links.h"

#include "game/app/shell/start_menu.h"

std::string gBaseFolder;
bool gRecorderAllowed = true;

namespace {

// Set by the first call of ShutDownWindowLayerOnce and not cleared again, so the layer cannot be
// restarted and shut down a second time in one process.
bool gLayerShutDown = false;

constexpr const char* kIconFile = "\\game data\\pictures\\interface\\small.ico";
constexpr const char* kIntroFile = "game data\\pictures\\interface\\splash.jpg";
constexpr std::uint32_t kIntroMaxMs = 10'000;
constexpr int kLayerOptionThree = 3;
constexpr int kLayerOptionDirectDraw = 7;
constexpr std::size_t kBaseFolderMax = 260;
constexpr std::int16_t kStartObFile = 12;

void CreateEmptyFile(const char* name)
{
    // Mode "wb" truncates, so an existing file loses its contents. A file that cannot be opened is
    // passed over silently.
    std::FILE* f = OpenGameFile(name, "wb");
    if (f != nullptr) std::fclose(f);
}


void ResetFirstStateGroup()
{
    gPBEMMode = 0;
    ClearPbemLedgerState();
    gWideRiver = 0;
    gBeach = 0;
    gUsrCampNum = 0;
    ViewState.MinimapOriginX = ViewState.MinimapOriginY = 0;
}

// InitGameState calls this after LoadObFile, so anything that load leaves in these fields is
// overwritten, and before ReadGameSettings, whose nations must win over 12 and 44.
void ResetSecondStateGroup()
{
    ScenarioState.Nation[0] = 12;  // replaced by the settings' default nations below
    ScenarioState.Nation[1] = 44;
    ScenarioState.Season = 1;
    std::memset(ScenarioState.LocationName, 0, sizeof ScenarioState.LocationName);
    ScenarioState.ScenarioLoaded = 0;
    ScenarioState.TurnStep = 0;
    ScenarioState.MapSeed = 0;
}

void TakePoolAndCache()
{
    // TakeGamePool settles the size and uses CreatePool to obtain it; 0 means no pool could be
    // had.
    const std::int32_t size = TakeGamePool([](std::int32_t bytes) { return CreatePool(bytes); });
    if (size == 0) {
        std::printf("Not enough memory for game\n");
        EndGameProcess(kExitNoMemory);
    }
    // A small pool costs only the recorder, not the start: 7,499,999 bytes switches it off,
    // 7,500,000 keeps it. gRecorderAllowed starts true and is only ever lowered here.
    if (size < kRecorderPoolMinimum) {
        gRecorderAllowed = false;
        std::printf("INSUFFICIENT memory to use recorder (<%d)\n", kRecorderPoolMinimum);
    }
    if (!OpenPictureCache()) {
        std::printf("ADH unable to init\n");
        EndGameProcess(kExitNoMemory);
    }
    EnableShiftOption();
    RecorderOn = gRecorderAllowed ? 1 : 0;
}

void LoadFonts()
{
    for (int id = 0; id < kGameFontCount; ++id) {
        if (!LoadGameFont(id)) EndGameProcess(kExitFont);
        // The colour tables are built from this font's marker, so they can be made only once
        // kFont1 is loaded, and are made before the later fonts.
        if (id == kFont1) BuildTextColourTables(gResources.fonts[kFont1].marker);
    }
    gResources.currentFont = kQdFont4;
}

void LoadInterfaceShapes()
{
    for (int id = 0; id < kInterfaceSheetCount; ++id) {
        if (!LoadInterfaceSheet(id)) EndGameProcess(kExitShape);
        if (id == kMouseShapes) ClearTerrainBankTable();
    }
}

void ResetMapObjects()
{
    for (MapObjectRecord& o : gLoc) {
        // X of -1 puts the object off the map; CellOf in the combat rules, for one, finds no hex
        // for it. Index 0 with count 1 makes each object a stack of its own.
        o.X = -1;
        o.StackIndex = 0;
        o.StackCount = 1;
    }
}


void ReadSystemMetrics()
{
    const plat::DesktopMetrics m = GameWindowLayer().QueryDesktopMetrics();
    gSystemMetrics = {m.fullScreenWidth, m.fullScreenHeight, m.frameWidth};
}

void TakeBaseFolder()
{
    std::error_code ec;
    // The error_code form does not throw: if the folder cannot be read, gBaseFolder becomes empty.
    // Longer paths are cut to 260 characters.
    gBaseFolder = std::filesystem::current_path(ec).string();
    if (gBaseFolder.size() > kBaseFolderMax) gBaseFolder.resize(kBaseFolderMax);
}

// The sizes for the configured width; kept as the request of every later layout.
void TakeScreenSizes()
{
    ScreenLayout& l = gScreenLayout;
    l.width = gSettings.ScreenWidth;
    l.height = kLayoutHeight;
    plat::SetScreenSizes(l.width, l.height, l.extraWidth, l.extraHeight);
    l.requestedWidth = l.width;
    l.requestedHeight = l.height;
}

bool CreateGameWindow()
{
    plat::WindowDescription d;
    d.title = kWindowTitle;
    d.iconFile = ResolveGamePath(kIconFile);
    d.width = gScreenLayout.width;
    d.height = gScreenLayout.height;
    d.fullScreen = gSettings.LaunchInFullScreen;
    return GameWindowLayer().CreateMainWindow(d);
}

// Settings the file gave out of range were replaced by their defaults: the player learns which.
void ShowSettingsNotices()
{
    if (SettingsNotices().empty()) return;
    std::string text;
    // All notices are joined into one box, a line for each, so the player has a single message to
    // close.
    for (const std::string& line : SettingsNotices()) text += line + "\n";
    plat::ShowMessageBox("Settings", text, plat::MessageBoxIcon::Warning, GameWindowLayer().NativeWindow());
}

} // namespace

[[noreturn]] void EndGameProcess(int code)
{
    // std::exit does not unwind the stack, so local objects of the callers are not destroyed and
    // no code after the call runs. Release anything that matters before calling.
    std::fflush(stdout);
    std::exit(code);
}

void ShowErrorBox(const char* caption, const char* text)
{
    // The state is read before cycling is stopped; otherwise it would always read as off and
    // cycling would never resume. If it was already off, it stays off afterwards.
    const bool cycling = gPaletteCycle.cyclingOn;
    StopPaletteCycling();
    plat::ShowMessageBox(caption, text, plat::MessageBoxIcon::Error, GameWindowLayer().NativeWindow());
    if (cycling) StartPaletteCycling();
}

bool PlayIntroVideo(const char* file)
{
    // gComStarted is true only between the start of GameMain and ExitGame; outside that span no
    // picture is tried.
    if (!gComStarted) return false;
    return plat::ShowSplashPicture(GameWindowLayer(), ResolveGamePath(file), kIntroMaxMs);
}

std::string MissingRuleHookMessage()
{
    const char* missing = MissingComputerHook();
    // An empty string means nothing is missing, and GameMain tests for exactly that. Only one hook
    // is named, even if several are absent.
    if (missing == nullptr) return {};
    return std::string("The computer's ") + missing + " hook was not installed at start-up.\n";
}

int GameMain()
{
    // Sound and the intro picture need no system service here beyond the
    // window layer, so they are always available.
    gComStarted = true;
    plat::WindowLayer& layer = GameWindowLayer();
    // The desktop metrics and the cursors need the layer's video, so it
    // starts first; a refusal still ends the program before anything else.
    if (!layer.Start(kWindowTitle, OnWindowLayerExit)) return 0;
    ReadSystemMetrics();
    TakeBaseFolder();
    ReadSettingsFile();
    LoadGameCursors(gSettings.UseWindowsCrossHairIcon);
    // Core code reports busy through this hook and the choice of cursor stays here. The cursors
    // are loaded on the line before.
    SetBusyCursorHook([](bool busy) { SetGameCursor(nullptr, busy ? kCursorHourglass : kCursorArrow); });
    InitLayoutTable();
    // Needs the width from ReadSettingsFile, and must precede ApplyScreenLayout and
    // CreateGameWindow, which work from the sizes it stores.
    TakeScreenSizes();
    ApplyScreenLayout();
    CreateDrawingSurfaces();
    if (!CreateGameWindow()) {
        ShutDownWindowLayerOnce();
        return 0;
    }
    // Waits until the window exists, because the message box takes it as its owner.
    ShowSettingsNotices();
    // The result is ignored: a picture that cannot be shown does not hold up the start.
    if (gSettings.ShowIntro) PlayIntroVideo(kIntroFile);
    InstallGameWindowProc();
    InstallGameDisplay();
    InstallScreenLinks();
    // Checked straight after the links are installed, so a gap ends the program here with its own
    // code instead of surfacing later in a screen.
    if (MissingScreenLink() != nullptr) EndGameProcess(kExitScreenLink);
    InstallFormationServices();
    InstallComputerHooks();
    const std::string missingHook = MissingRuleHookMessage();
    if (!missingHook.empty()) {
        ShowErrorBox("Fatal Error", missingHook.c_str());
        EndGameProcess(kExitRuleHooks);
    }
    ResetSoundChannels();
    RunGame();
    ExitGame();
    return 0;
}

void RunGame()
{
    plat::WindowLayer& layer = GameWindowLayer();
    layer.SetOption(kLayerOptionThree, 0);
    SetDisplayMode(gSettings.LaunchInFullScreen ? 1 : 0);
    layer.SetOption(kLayerOptionDirectDraw, gSettings.UseDXInWindows ? 1 : 0);
    layer.ApplyOptions();
    InitGameState();
    layer.Pump();
    // Only the menu, and the battles it starts, are guarded. A standard exception from them is
    // printed and ShutdownGame still runs; one thrown by InitGameState is not caught here.
    try {
        RunStartMenu();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    ShutdownGame();
}

void InitGameState()
{
    std::memset(&gExtraBlock, 0, sizeof gExtraBlock);
    gExtraBlock.StartupMark = 1;
    ResetFirstStateGroup();
    if (gSettings.FLAGDebugFileOn) CreateEmptyFile("debug.txt");
    // Emptied at every start, whereas debug.txt is touched only when its setting is on.
    CreateEmptyFile("PBEMPaths.txt");
    LoadStartupResources();
    StartPaletteTimer();
    GameWindowLayer().ApplyOptions();
    // The preferences are read inside LoadStartupResources, so the map size can be worked out only
    // after it, and it must be set before the view and terrain are reset.
    MapWidth = MapWidthFromPreference(gPref[PREF_MAP_WIDTH]);
    MapHeight = MapHeightFromPreference(gPref[PREF_MAP_HEIGHT]);
    ResetMapView();
    LoadObFile(kStartObFile);
    ResetSecondStateGroup();
    ClearMapToBaseTerrain();
    RemovePlayerUnitsFromMap(0);
    RemovePlayerUnitsFromMap(1);
    ClearAllOpFireFilters();
    // A missing ledger is created first, so the date stamp that follows has a file in either case.
    if (!LedgerFilePresent()) CreateLedger();
    StampLedgerDate();
    MapWidth = MapWidthFromPreference(gPref[PREF_MAP_WIDTH]);
    ReadGameSettings();
    ShowMapLabels = 1;
    MinimapDisabled = 0;
    ResetMissionTurns();
    ReadPaletteCycleTable();
    // What the opening menu starts each battle from.
    battle_reset::TakeStartUpValues();
}

void LoadStartupResources()
{
    TakePoolAndCache();
    // One unit per layout pixel, so 1024 by 768 would ask for 786,432. The cast makes the product
    // 64-bit. The pool must already exist, hence TakePoolAndCache first.
    gResources.workBuffer = PoolAlloc(static_cast<std::int64_t>(gScreenLayout.width) * gScreenLayout.height);
    if (gResources.workBuffer == nullptr) EndGameProcess(kExitWorkBuffer);
    LoadFonts();
    LoadInterfaceShapes();
    if (!LoadGamePalette()) {
        ShowErrorBox("Fatal Error", "palette.lbm not loaded\n");
        EndGameProcess(kExitPalette);
    }
    FillPaneClipRecords();
    gResources.defaultTranslation = DefaultTranslationTable();
    plat::SelectTranslationTable(gResources.defaultTranslation);
    // Every entry is 83, so a lookup gives 83 whatever index goes in.
    gResources.flatTranslation.fill(83);
    SetGameCursor(nullptr, kCursorArrow);
    ReadPreferences();
    // Written straight back, so the stored preferences agree with the values now in memory.
    WritePreferences();
    SetGamePalette();
    SetGameCursor(nullptr, kCursorArrow);
    ResetMapObjects();
    BuildAllZoomShapes();
    // Each file returned gave no names and gets its own warning; the start carries on without
    // them.
    for (const std::string& file : LoadLeaderNames()) {
        const std::string text = file + " gives no leader names: that nation's leaders will have none.";
        plat::ShowMessageBox("Leader names", text, plat::MessageBoxIcon::Warning, GameWindowLayer().NativeWindow());
    }
    LoadRankTitles();
}

void ReleaseGameResources()
{
    if (gSettings.FLAGDebugFileOn) FreeRecorderChannel(0);
    // A reference into the table, so the result of PoolFree replaces the old pointer there. Both
    // blocks live in the pool and must be freed before ReleasePool; a block that fails the intact
    // check is left alone.
    void*& mouse = gResources.sheetBlocks[kMouseShapes];
    if (PoolBlockIntact(mouse)) mouse = PoolFree(mouse);
    if (PoolBlockIntact(gResources.workBuffer)) gResources.workBuffer = PoolFree(gResources.workBuffer);
    ReleasePool();
    ReleaseGameResourceCopies();
    ReleaseButtonSheet();
}

void ShutdownGame()
{
    const LayoutRect& status = gScreenLayout.pane[kPaneStatusLine];
    DefinePane(kPaneStatusLine, status.x0, status.y0, status.x1, status.y1);
    // Stopped before the resources and surfaces go, so the timer is no longer running while they
    // are released.
    StopPaletteTimer();
    ReleaseGameResources();
    FreeBlockCache();
    ReleaseDrawingSurfaces();
}

void ExitGame()
{
    // Sound channels are freed while the window layer is still up.
    FreeAllSoundChannels();
    gComStarted = false;
    ShutDownWindowLayerOnce();
}

void ShutDownWindowLayerOnce()
{
    if (gLayerShutDown) return;
    // Set before the calls below, so that a call arriving during Shutdown returns at once. Cursors
    // go first, since they were loaded with the layer running.
    gLayerShutDown = true;
    ReleaseGameCursors();
    GameWindowLayer().Shutdown();
}

// The layer's code is ignored and the process ends with 0. GameMain is not returned to, so its own
// ShutdownGame and ExitGame steps do not follow.
void OnWindowLayerExit(int)
{
    ShutDownWindowLayerOnce();
    EndGameProcess(0);
}
