// The bombard screen on the starter scenario, driven by scripted input: its
// three pages, the air zones, a mission picked and shifted, the turn-0
// buttons, and mode 0 picking a hex for area fire.
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/hex/hexgeom.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/main_window.h"

#include "game/data/battle/bombard_state.h"
#include "game/data/battle/priority_targets.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/shell/settings.h"

#include "game/rules/battle/bombard_missions.h"
#include "game/rules/combat/bombardment.h"

#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/picture_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"

#include "game/screens/battle/bombard_screen.h"
#include "game/screens/battle/map_review.h"

#include "tests/common/battle_test.h"
#include "tests/common/map_banks.h"
#include "tests/common/screen_fixture.h"

namespace {

// Screen x of the widened side panel in the 640 x 480 layout, and the rows.
constexpr int kPanelX = 334;
constexpr int kRowY = 30, kRowH = 13;

class BombardScreenTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("bombard");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        for (int id : {kMenuBut1, kMenuBut3, kActMenu}) ASSERT_TRUE(LoadInterfaceSheet(id)) << id;
        ASSERT_TRUE(screen_test::OpenMapBanks());
        savedMinimap_ = MinimapDisabled;
        MinimapDisabled = 0;
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        ScenarioState.Turn = 2;
        savedZoom_ = ViewState.ZoomLevel;
        ViewState.ZoomLevel = 2;  // a wider view of the map beside the widened panel
        spotter_ = FirstUnitOfSide(0);
        ASSERT_GE(spotter_, 0);
        CurrentSide = 0;
        UnitRecord& s = gUnit[spotter_];
        tx_ = static_cast<std::int16_t>(std::min<int>(gLoc[spotter_].X + 8, MapWidth - 3));
        ty_ = gLoc[spotter_].Y;
        s.TargetX = static_cast<std::uint8_t>(tx_);
        s.TargetY = static_cast<std::uint8_t>(ty_);
        // The zoom's terrain banks are built on their first drawing, which
        // pumps; build them now so the scripts' frames count from the screen.
        int px = 0, py = 0;
        HexPixelAfterCentring(tx_, ty_, tx_, ty_, true, px, py);
        Weapon(490, 7, 8, "155mm How", 60);
        Weapon(491, 7, 5, "81mm Mortar", 30);
        Weapon(492, 14, 6, "CBU-87", 220);
    }
    void TearDown() override
    {
        GameWindowLayer().SetWindowProcedure(GameWindowProc);
        MinimapDisabled = savedMinimap_;
        ViewState.ZoomLevel = savedZoom_;
        screen_test::CloseMapBanks();
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    static void Weapon(int slot, int weaponClass, int warhead, const char* name, int range)
    {
        WeaponRecord& w = WeaponCache[slot];
        std::memset(&w, 0, sizeof w);
        std::snprintf(w.Name, sizeof w.Name, "%s", name);
        w.WeaponClass = static_cast<std::uint8_t>(weaponClass);
        w.Warhead = static_cast<std::uint8_t>(warhead);
        w.Range = static_cast<std::uint8_t>(range);
        w.InUse = 1;
    }
    // A fire-support unit of side 0 made from the spotter, in slot n.
    std::int16_t AddUnit(int n, const char* name, int unitClass, int dx, int weapon, bool aircraft = false)
    {
        std::memcpy(&gUnit[n], &gUnit[spotter_], sizeof(UnitRecord));
        gLoc[n] = gLoc[spotter_];
        UnitRecord& u = gUnit[n];
        std::snprintf(u.Name, sizeof u.Name, "%s", name);
        u.UnitClass = static_cast<std::uint8_t>(unitClass);
        u.IndirectFire = 1;
        u.IsAircraft = aircraft ? 1 : 0;
        u.ChqLink = 2;
        u.MoveCount = 0;
        u.Carrier = -1;
        u.Status = StatusReady;
        u.Damage = 0;
        u.ReinforcementTurn = 0;
        u.Target = -1;
        u.TargetX = u.TargetY = 0;
        u.ShotsAtTarget = 0;
        u.RateOfFire = 4;
        u.FormationSlot = static_cast<std::uint8_t>(n % 10);
        for (int k = 0; k < 4; ++k) u.WeaponSlot[k] = -1;
        u.WeaponSlot[0] = static_cast<std::int16_t>(weapon);
        u.Ammo[0][0] = 30;
        u.Ammo[0][1] = 4;
        u.SmokeAmmo = aircraft ? 0 : 6;
        gLoc[n].X = static_cast<std::int16_t>(std::max(1, gLoc[spotter_].X - dx));
        if (n + 1 > UnitCount) UnitCount = static_cast<std::int16_t>(n + 1);
        return static_cast<std::int16_t>(n);
    }
    void FireSupport()
    {
        gun_ = AddUnit(900, "M109A2 Battery", 130, 20, 490);
        mortar_ = AddUnit(901, "M252 Mortar", 200, 2, 491);
        far_ = AddUnit(902, "M30 Mortar", 200, 40, 491);
        jet_ = AddUnit(903, "A-10A Flight", 44, 0, 492, true);
        gUnit[far_].Target = kTargetFireSmoke;
        gUnit[far_].TargetX = static_cast<std::uint8_t>(tx_ - 1);
        gUnit[far_].TargetY = static_cast<std::uint8_t>(ty_);
        gUnit[far_].ArtilleryDelay = 15;
    }
    void AirUnits()
    {
        AddUnit(904, "C-130H Hercules", 61, 0, 492, true);
        AddUnit(905, "C-47 Skytrain", 60, 0, 492, true);
        AddUnit(906, "OV-10A Bronco", 50, 0, 492, true);
        gUnit[905].Damage = 1;  // listed no more
    }
    // The screen pixel of a hex once the screen has centred the map on (x, y).
    static void HexPixelAfterCentring(std::int16_t cx, std::int16_t cy, std::int16_t hx, std::int16_t hy, bool widened,
                                      int& px, int& py)
    {
        ApplyScreenLayout();
        if (widened) {
            const PaneRect m = gPaneRects[kPaneMapView];
            DefinePane(kPaneMapView, m.x0, m.y0, m.x1 - 200, m.y1);
        }
        SetZoomLevel(ViewState.ZoomLevel);
        CentreMapOnHex(cx, cy, 0, 0);
        std::int16_t x = 0, y = 0;
        HexCentreToScreen(static_cast<std::int16_t>(hx - ViewState.ViewOriginX),
                          static_cast<std::int16_t>(hy - ViewState.ViewOriginY), x, y);
        px = gPaneRects[kPaneMapView].x0 + x;
        py = gPaneRects[kPaneMapView].y0 + y;
        ApplyScreenLayout();
    }
    // Writes the composition buffer as the named picture when the pump of frame
    // `at` runs (the screen has then drawn its previous pass). Headless, nothing
    // is presented, so the window procedure is where a test sees the frames.
    void PictureAt(std::uint64_t at, const std::string& name)
    {
        shots_.push_back({at, name});
        GameWindowLayer().SetWindowProcedure([this](const plat::WindowMessage& m) {
            const std::uint64_t now = GameWindowLayer().FrameCount();
            for (Shot& s : shots_)
                if (!s.written && now >= s.at) {
                    screen_->WritePng(s.name);
                    s.written = true;
                }
            return GameWindowProc(m);
        });
    }
    // A script whose pointer starts in the middle of the map, away from the
    // screen edge, which would scroll the view.
    static plat::ScriptedInput Script()
    {
        plat::ScriptedInput script;
        gInputState.mouseX = 200;
        gInputState.mouseY = 200;
        script.MoveMouse(GameWindowLayer().FrameCount(), 200, 200);
        return script;
    }
    static int RowX(int column) { return kPanelX + column; }
    static int RowY(int r) { return kRowY + r * kRowH + 6; }
    // Column x of the row buttons: label, info, pick, smoke, cancel, shift, cluster.
    static constexpr int kLabel = 40, kInfo = 170, kPick = 186, kSmoke = 202, kCancel = 218, kShift = 236;

    struct Shot {
        std::uint64_t at;
        std::string name;
        bool written = false;
    };
    std::vector<Shot> shots_;
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
    std::int16_t spotter_ = -1, tx_ = 0, ty_ = 0;
    std::int16_t gun_ = -1, mortar_ = -1, far_ = -1, jet_ = -1;
    std::uint8_t savedMinimap_ = 1;
    std::int16_t savedZoom_ = kDefaultZoomLevel;
};

TEST_F(BombardScreenTest, BombardPagePicksAMissionForTheSpottersHex)
{
    FireSupport();
    gUnit[0].Spotter = -1;
    const std::int16_t zoom = ViewState.ZoomLevel;
    const std::int16_t time = FireMissionResponseTime(mortar_, spotter_, 0);
    int px = 0, py = 0;
    HexPixelAfterCentring(tx_, ty_, tx_, ty_, true, px, py);
    plat::ScriptedInput script = Script();
    const std::uint64_t f = GameWindowLayer().FrameCount() + 10;
    // A map click before any row is pressed makes no unit an observer.
    script.Click(f + 10, px, py);
    // Rows in slot order: the gun, the mortar, the far mortar with its smoke mission, the jet.
    script.Click(f + 20, RowX(kPick), RowY(1));
    script.MoveMouse(f + 40, RowX(kCancel), RowY(2));
    script.MoveMouse(f + 70, RowX(kCancel), RowY(2) + 1).Key(f + 80, 'X').CloseAfterEnd(100);
    PictureAt(f + 70, "bombard_page.png");
    screen_->Script(script);
    EXPECT_EQ(BombardScreen(spotter_, 1), 2000);
    EXPECT_EQ(+gUnit[0].Spotter, -1);
    EXPECT_EQ(+gUnit[mortar_].Target, kTargetBombardHex);
    EXPECT_EQ(+gUnit[mortar_].TargetX, tx_);
    EXPECT_EQ(+gUnit[mortar_].Spotter, spotter_);
    EXPECT_EQ(+gUnit[mortar_].ArtilleryDelay, time);
    EXPECT_EQ(+gUnit[gun_].Target, -1);
    EXPECT_EQ(+gUnit[far_].Target, kTargetFireSmoke) << "a plotted mission stays";
    EXPECT_EQ(ViewState.ZoomLevel, zoom);
    EXPECT_EQ(gPaneRects[kPaneSidePanel].x0, 534) << "the side panel is narrow again";
}

TEST_F(BombardScreenTest, SpottersAndAirbornePagesWithTheAirZones)
{
    AirUnits();
    const int page = kPanelX + 225 + 8, pageY = 386;
    plat::ScriptedInput script = Script();
    const std::uint64_t f = GameWindowLayer().FrameCount() + 10;
    script.Click(f + 10, page, pageY);                       // SPOTTERS
    script.Click(f + 20, kPanelX + 30, 386);                 // show the zones
    script.Click(f + 30, 628, 470);                          // entry zone 3 (bottom right)
    script.Click(f + 40, RowX(kPick), RowY(0));              // the Bronco observes
    script.MoveMouse(f + 60, 600, 300);
    script.Click(f + 80, page, pageY);                       // AIRBORNE
    script.MoveMouse(f + 100, 600, 301).Key(f + 110, 'X').CloseAfterEnd(100);
    PictureAt(f + 60, "bombard_spotters_zones.png");
    PictureAt(f + 100, "bombard_airborne.png");
    screen_->Script(script);
    EXPECT_EQ(BombardScreen(spotter_, 1), 2000);
    EXPECT_EQ(AirEntryZone, 3);
    EXPECT_EQ(AirExitZone, 6);
    EXPECT_EQ(+gUnit[906].Target, kTargetBombardHex);
    EXPECT_EQ(+gUnit[906].FlightPath[0], 3);
    EXPECT_EQ(+gUnit[906].FlightPath[1], 6);
    EXPECT_EQ(+gUnit[906].TargetX, tx_);
    EXPECT_EQ(+gUnit[906].RateOfFire, 4) << "a light aircraft with a rate of fire keeps it";
    EXPECT_EQ(+gUnit[904].Target, -1);
}

TEST_F(BombardScreenTest, AMissionIsShiftedOneHex)
{
    FireSupport();
    const std::int16_t delay = gUnit[far_].ArtilleryDelay;
    const auto to = static_cast<std::int16_t>(tx_ - 2);
    const std::int16_t extra = ShiftDelay(spotter_, to, ty_);
    int px = 0, py = 0, fx = 0, fy = 0;
    HexPixelAfterCentring(tx_, ty_, to, ty_, true, px, py);
    HexPixelAfterCentring(tx_, ty_, static_cast<std::int16_t>(tx_ - 4), ty_, true, fx, fy);
    plat::ScriptedInput script = Script();
    const std::uint64_t f = GameWindowLayer().FrameCount() + 10;
    script.Click(f + 10, RowX(kShift), RowY(2));  // shift the far mortar's smoke
    script.Click(f + 20, RowX(kPick), RowY(0));   // ignored while shifting
    script.Click(f + 30, fx, fy);                 // 3 hexes from its target: refused
    script.MoveMouse(f + 50, 300, 300);
    script.Click(f + 60, px, py);
    script.Key(f + 80, 'X').CloseAfterEnd(100);
    PictureAt(f + 50, "bombard_shift.png");
    screen_->Script(script);
    EXPECT_EQ(BombardScreen(spotter_, 1), 2000);
    EXPECT_EQ(+gUnit[gun_].Target, -1) << "row presses wait for the shift";
    EXPECT_EQ(+gUnit[far_].TargetX, to);
    EXPECT_EQ(+gUnit[far_].ArtilleryDelay, delay + extra);
    EXPECT_EQ(+gUnit[far_].Spotter, spotter_);
    EXPECT_EQ(+gUnit[spotter_].TargetX, to) << "the spotter follows the shifted mission";
}

TEST_F(BombardScreenTest, TurnZeroSetsTheBombardmentTurnAndAPriorityHex)
{
    ScenarioState.Turn = 0;
    FireSupport();
    plat::ScriptedInput script = Script();
    const std::uint64_t f = GameWindowLayer().FrameCount() + 10;
    script.Click(f + 10, kPanelX + 141 + 10, 410);  // bombardment turn up, twice
    script.Click(f + 20, kPanelX + 141 + 10, 410);
    script.Click(f + 30, kPanelX + 225 + 8, 386);   // the spotter's hex a priority target
    script.Click(f + 40, RowX(kPick), RowY(0));     // the gun
    script.MoveMouse(f + 60, RowX(kPick), RowY(0) + 1).Key(f + 80, 'X').CloseAfterEnd(100);
    PictureAt(f + 60, "bombard_turn0.png");
    screen_->Script(script);
    EXPECT_EQ(BombardScreen(spotter_, 1), 2000);
    EXPECT_EQ(BombardmentTurn, 2);
    EXPECT_EQ(IsPriorityTargetHex(0, tx_, ty_), 1);
    EXPECT_EQ(+gUnit[gun_].Target, kTargetBombardHex);
    EXPECT_EQ(+gUnit[gun_].ArtilleryDelay, 12);
}

TEST_F(BombardScreenTest, ModeZeroReturnsTheDistanceToThePickedHex)
{
    const auto hx = static_cast<std::int16_t>(gLoc[spotter_].X + 2);
    int px = 0, py = 0;
    HexPixelAfterCentring(gLoc[spotter_].X, gLoc[spotter_].Y, hx, gLoc[spotter_].Y, false, px, py);
    SetZoomLevel(ViewState.ZoomLevel);
    CentreMapOnHex(gLoc[spotter_].X, gLoc[spotter_].Y, 0, 0);
    plat::ScriptedInput script = Script();
    const std::uint64_t f = GameWindowLayer().FrameCount() + 10;
    script.MoveMouse(f + 20, px, py);
    script.Click(f + 30, px, py).CloseAfterEnd(100);
    PictureAt(f + 20, "bombard_mode0.png");
    screen_->Script(script);
    EXPECT_EQ(BombardScreen(spotter_, 0), 2);
    EXPECT_EQ(+gUnit[spotter_].TargetX, hx);
    EXPECT_EQ(+gUnit[spotter_].Spotter, spotter_);

    plat::ScriptedInput leave = Script();
    leave.Key(GameWindowLayer().FrameCount() + 10, 'X').CloseAfterEnd(50);
    screen_->Script(leave);
    EXPECT_EQ(BombardScreen(spotter_, 0), 2000);
}

TEST_F(BombardScreenTest, BlastCirclesByKeyAndButtonAndDarkHexesCleared)
{
    const GameSettings saved = gSettings;
    gSettings.ShowBlastCircles = false;
    const std::uint8_t smoke = SmokeDisplay;
    // Each switch of the blast circles holds its message a while: the scripts leave it time.
    plat::ScriptedInput key = Script();
    std::uint64_t f = GameWindowLayer().FrameCount() + 10;
    key.Key(f + 10, 'R').MoveMouse(f + 380, 200, 201).Key(f + 400, 'X').CloseAfterEnd(100);
    screen_->Script(key);
    EXPECT_EQ(BombardScreen(spotter_, 1), 2000);
    EXPECT_TRUE(gSettings.ShowBlastCircles) << "on by the key";

    plat::ScriptedInput buttons = Script();
    f = GameWindowLayer().FrameCount() + 10;
    buttons.Click(f + 10, kPanelX + 225 + 8, 346);   // "Blast Radius"
    buttons.Click(f + 400, kPanelX + 122 + 8, 386);  // "Clear"
    buttons.MoveMouse(f + 420, 200, 200).Key(f + 440, 'X').CloseAfterEnd(100);
    PictureAt(f + 420, "bombard_blast_off.png");
    screen_->Script(buttons);
    EXPECT_EQ(BombardScreen(spotter_, 1), 2000);
    EXPECT_FALSE(gSettings.ShowBlastCircles) << "off by the button";
    EXPECT_NE(SmokeDisplay, smoke);
    SmokeDisplay = smoke;
    gSettings = saved;
}

} // namespace

namespace {

// Input that ends without the exit (here with a shift left open, which
// ignores the rows) ends the screen instead of leaving it waiting for ever.
TEST_F(BombardScreenTest, AShiftLeftOpenWhenTheInputEndsEndsTheScreen)
{
    FireSupport();
    plat::ScriptedInput script = Script();
    const std::uint64_t f = GameWindowLayer().FrameCount() + 10;
    script.Click(f + 10, RowX(kShift), RowY(2)).CloseAfterEnd(20);  // a shift never placed, no exit
    screen_->Script(script);
    EXPECT_EQ(BombardScreen(spotter_, 1), 2000);
    EXPECT_TRUE(GameWindowLayer().ScriptedInputEnded());
}

} // namespace
