// The fire-control screens on the starter scenario, driven by scripted keys
// and clicks: the target screen, the single-weapon menu, the fire range
// screen and the op-fire filter screen. Each leaves a picture in
// KRV_TEST_OUTPUT.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/files/block_cache.h"
#include "game/core/files/data_files.h"
#include "game/core/memory/memory_pool.h"
#include "game/core/shell/main_window.h"

#include "game/data/battle/op_fire_filters.h"
#include "game/data/battle/selection_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/map/mapobjects.h"
#include "game/data/map/unit_icons.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/shell/settings.h"

#include "game/rules/battle/visible_targets.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/distances.h"
#include "game/rules/map/hex_queries.h"

#include "game/view/battle/fire_weapon_menu.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/picture_banks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/op_fire_filter_screen.h"
#include "game/screens/battle/target_screen.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

// The tests run the blocking fire-control screens against a fixed scene: one firing unit and three
// enemies it can see. Input is scripted by frame number before a screen is called, and the call
// returns once the script leaves it. Two hooks work meanwhile: one collects the drawn text for
// Drew, the other runs queued FrameActions, for pictures and for clicks whose pixel is known only
// once the view is set. Afterwards the tests compare the unit and filter records with values
// planted beforehand, so that both a change and its absence can be seen.
constexpr int kFirer = 2;  // an M60A1 of side 0's first platoon
constexpr int kEnterKey = 0x0D;

// Held in a function so that the text hook, a lambda without captures, can reach it. The list
// outlives each test, which is why SetUp empties it.
std::vector<std::string>& Texts()
{
    static std::vector<std::string> texts;
    return texts;
}
// What runs at the first refresh at or after a frame (a picture, a click).
struct FrameAction {
    // The earliest frame, not an exact one: 0 is due at the very first refresh.
    std::uint64_t frame;
    std::function<void()> act;
};
std::vector<FrameAction>& Actions()
{
    static std::vector<FrameAction> actions;
    return actions;
}

class FireScreens : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("firescreens");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        // The picture banks, so that the map is drawn in the pictures.
        ASSERT_TRUE(OpenPictureCache());
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
        CurrentSide = 0;
        // Three T-72s in front of the M60A1 at 10,10, seen by it.
        const int hexes[][2] = {{15, 9}, {17, 11}, {19, 10}};
        for (int k = 0; k < 3; ++k) {
            // The enemies are units 9, 10 and 11, at 5, 7 and 9 columns from the firer. The tests
            // rely on these numbers and on this order of distance.
            const int e = 9 + k;
            PlaceMapObject(static_cast<std::int16_t>(e), static_cast<std::int16_t>(hexes[k][0]),
                           static_cast<std::int16_t>(hexes[k][1]));
            gLoc[e].Hidden = 0;
            // The target screen lists what the firer sees, so this entry is needed besides
            // clearing Hidden; NoTargetsSaysSoAndReturns resets only this one and gets an empty
            // list.
            gLosList[kFirer][e] = 1;
        }
        // A known low value: a screen that raises the range and one that leaves it alone can then
        // be told apart.
        gUnit[kFirer].OpFireRange = 2;
        RebuildHexStackCounts(0);
        PlaceUnitMarkers();
        // The view sized to the laid-out map pane, as the orders screen leaves it.
        ApplyScreenLayout();
        SetZoomLevel(kDefaultZoomLevel);
        // Both lists are emptied before the hooks are set, so neither text nor actions of an
        // earlier test can leak into this one.
        Texts().clear();
        Actions().clear();
        SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* t) {
            Texts().emplace_back(t);
        });
        SetRefreshHook([](std::int32_t) {
            auto& a = Actions();
            for (std::size_t k = 0; k < a.size(); ++k)
                if (GameWindowLayer().FrameCount() >= a[k].frame) {
                    // The action is copied and erased before it is called, because erasing it
                    // during the call would destroy the function being run, and the action might
                    // change the list itself.
                    const auto act = a[k].act;
                    a.erase(a.begin() + static_cast<std::ptrdiff_t>(k));
                    act();
                    // One action per refresh: the erase has shifted the entries, so the loop does
                    // not go on. Others that are due run at the next refresh.
                    return;
                }
        });
    }
    void TearDown() override
    {
        // The hooks go first, since queued actions use screen_, which is destroyed below.
        SetTextHook(nullptr);
        SetRefreshHook(nullptr);
        ClosePictureCache();
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    // The pointer rests on the side panel, away from the edges that scroll the map.
    std::uint64_t Start()
    {
        // With the frame count at 100 this returns 105 and the pointer moves at 102. Keys are then
        // scripted relative to the returned frame, well after the move.
        const std::uint64_t f = GameWindowLayer().FrameCount() + 5;
        script_.MoveMouse(f - 3, 600, 300);
        return f;
    }
    void PictureAt(std::uint64_t frame, const std::string& name)
    {
        Actions().push_back({frame, [this, name] { screen_->WritePng(name); }});
    }
    // Types the digits and Enter, a key every 3 frames; the frame after.
    std::uint64_t TypeNumber(std::uint64_t f, const std::string& digits)
    {
        // For "300" from frame f the digits go at f, f + 3 and f + 6, Enter at f + 9, and the
        // result is f + 12. An empty string sends Enter at f and gives f + 3.
        for (char c : digits) {
            script_.Key(f, c);
            f += 3;
        }
        script_.Key(f, kEnterKey);
        return f + 3;
    }
    static bool Drew(const std::string& text)
    {
        // The text must lie within a single drawing call; words drawn by separate calls are not
        // joined.
        for (const std::string& t : Texts())
            if (t.find(text) != std::string::npos) return true;
        return false;
    }
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
    plat::ScriptedInput script_;
};

TEST_F(FireScreens, TheTargetScreenBrowsesFromTheGivenTargetAndSelects)
{
    const std::uint64_t f = Start();
    // Starts on unit 10 (listed second); next shows the farthest, then select.
    script_.Key(f + 60, 'N').Key(f + 120, 'T').CloseAfterEnd(200);
    screen_->Script(script_);
    TargetScreen(kFirer, 10);
    screen_->WritePng("target_screen.png");  // leaving keeps the panel and the message bar
    EXPECT_EQ(int{gUnit[kFirer].Target}, 11);
    EXPECT_EQ(+gUnit[kFirer].OpFireRange, 10) << "9 hexes away: the fire range becomes 10";
    EXPECT_TRUE(Drew("Range to Target "));
    EXPECT_TRUE(Drew("yards"));
    EXPECT_TRUE(Drew("Accuracy "));
}

TEST_F(FireScreens, AClickOnAListedEnemyShowsIt)
{
    RebuildHexStackCounts(0);
    const std::uint64_t f = Start();
    // At the first refresh the view is centred on unit 10: the click goes on unit 11.
    Actions().push_back({0, [this, f] {
                             std::int16_t px = 0, py = 0;
                             HexCentreToScreen(static_cast<std::int16_t>(gLoc[11].X - ViewState.ViewOriginX),
                                               static_cast<std::int16_t>(gLoc[11].Y - ViewState.ViewOriginY), px, py);
                             script_.Click(f + 40, gPaneRects[kPaneMapView].x0 + px, gPaneRects[kPaneMapView].y0 + py);
                         }});
    script_.Key(f + 100, 'T').CloseAfterEnd(200);
    screen_->Script(script_);
    TargetScreen(kFirer, 10);
    // The screen was opened on unit 10 and no browsing key is sent, so 11 can only come from the
    // click.
    EXPECT_EQ(int{gUnit[kFirer].Target}, 11);
}

TEST_F(FireScreens, QuittingTheTargetScreenChangesNothing)
{
    const std::uint64_t f = Start();
    // P comes before Q so that the test also shows that browsing writes nothing to the unit.
    script_.Key(f + 40, 'P').Key(f + 80, 'Q').CloseAfterEnd(200);
    screen_->Script(script_);
    gUnit[kFirer].Target = 1005;
    TargetScreen(kFirer, -1);
    EXPECT_EQ(int{gUnit[kFirer].Target}, 1005);
    EXPECT_EQ(+gUnit[kFirer].OpFireRange, 2);
}

TEST_F(FireScreens, NoTargetsSaysSoAndReturns)
{
    // The enemies still stand on the map and are not hidden; only the firer's sight of them is
    // taken away.
    for (int e = 9; e <= 11; ++e) gLosList[kFirer][e] = 0;
    // No key is scripted, so the screen has to return by itself after its message.
    script_.CloseAfterEnd(400);
    screen_->Script(script_);
    TargetScreen(kFirer, 9);
    EXPECT_TRUE(Drew("NO TARGETS "));
    EXPECT_EQ(int{gUnit[kFirer].Target}, -1);
}

TEST_F(FireScreens, SelectAndFireFiresTheMainGun)
{
    const std::uint64_t f = Start();
    script_.Key(f + 40, 'F').CloseAfterEnd(400);
    screen_->Script(script_);
    // Reset first, so that the 1 checked below comes from this call and not from an earlier shot.
    ShotFiredFlag = 0;
    TargetScreen(kFirer, 9);
    EXPECT_EQ(int{gUnit[kFirer].Target}, 9);
    EXPECT_EQ(+ShotFiredFlag, 1);
    EXPECT_GT(+gUnit[kFirer].ShotsAtTarget, 0);
}

TEST_F(FireScreens, SelectAndFireWaitsForAnAbleUnit)
{
    const std::uint64_t f = Start();
    // Q is needed because F is expected to do nothing for a unit in this state. Had F worked,
    // Target would be 9 and not -1.
    script_.Key(f + 40, 'F').Key(f + 80, 'Q').CloseAfterEnd(200);
    screen_->Script(script_);
    gUnit[kFirer].Status = 2;
    TargetScreen(kFirer, 9);
    EXPECT_EQ(int{gUnit[kFirer].Target}, -1) << "the button did nothing; q left";
}

TEST_F(FireScreens, TheSingleWeaponMenuSaysHexForAnAdjacentTarget)
{
    // Moved next to the firer at 10,10, for a range of 1.
    PlaceMapObject(9, 11, 10);
    gUnit[kFirer].Target = 9;
    FireSelectedWeaponMenu(kFirer);
    EXPECT_TRUE(Drew("FIRE ONLY THE SELECTED WEAPON"));
    EXPECT_TRUE(Drew("1. 105mm M68"));
    EXPECT_TRUE(Drew("Target: T-72B"));
    EXPECT_TRUE(Drew("Range:    1 hex"));
    // The plural ending is looked for as a bare "es" in all text drawn so far, so this also fails
    // if any other line of the menu contains those letters.
    EXPECT_FALSE(Drew("es"));
    // Without this the text of the first menu would still be there for the second round of checks.
    Texts().clear();
    gUnit[kFirer].Target = 10;
    FireSelectedWeaponMenu(kFirer);
    EXPECT_TRUE(Drew("Range:    " + std::to_string(UnitDistance(kFirer, 10)) + " hex"));
    EXPECT_TRUE(Drew("es"));
    screen_->WritePng("single_weapon_fire.png");
}

TEST_F(FireScreens, TheFireRangeScreenSetsHalfTheMaximum)
{
    const std::uint64_t f = Start();
    // Set beforehand, so that the 0 expected below shows the screen cleared it.
    gExtraBlock.OpFireFilter[kFirer].FilterFlag = 1;
    const int neighbour = gUnit[kFirer - 1].OpFireRange;
    // The formation choice flipped there and back (each redraws), then H.1/2.
    script_.Key(f + 30, 'A').Key(f + 45, 'A').Key(f + 60, 'H').CloseAfterEnd(200);
    screen_->Script(script_);
    FireRangeScreen(kFirer);
    screen_->WritePng("fire_range.png");  // leaving keeps what the screen drew
    EXPECT_EQ(+gUnit[kFirer].OpFireRange, 30) << "half of the 105mm gun's 60 hexes";
    EXPECT_EQ(+gExtraBlock.OpFireFilter[kFirer].FilterFlag, 0) << "a range choice clears the filter";
    EXPECT_EQ(+gUnit[kFirer - 1].OpFireRange, neighbour) << "this unit only";
}

TEST_F(FireScreens, TheFireRangeScreenInFormationModeAndTyped)
{
    const std::uint64_t f = Start();
    script_.Key(f + 40, 'A').Key(f + 80, 'E');
    // The digits start 20 frames after E, so that the prompt is up to receive them.
    TypeNumber(f + 100, "300");
    script_.CloseAfterEnd(200);
    screen_->Script(script_);
    // Unit 0 is in the firer's formation and unit 3 is not. Both flags start at 1, so clearing too
    // few or too many shows.
    gExtraBlock.OpFireFilter[0].FilterFlag = 1;
    gExtraBlock.OpFireFilter[3].FilterFlag = 1;
    const int other = gUnit[3].OpFireRange;
    FireRangeScreen(kFirer);
    for (int u = 0; u < 3; ++u) {
        EXPECT_EQ(+gUnit[u].OpFireRange, 200) << u << ": above 255 becomes 200";
        EXPECT_EQ(+gExtraBlock.OpFireFilter[u].FilterFlag, 0) << u;
    }
    EXPECT_EQ(+gUnit[3].OpFireRange, other) << "another formation";
    EXPECT_EQ(+gExtraBlock.OpFireFilter[3].FilterFlag, 1);
}

TEST_F(FireScreens, LeavingTheFireRangeScreenWithXChangesNothing)
{
    const std::uint64_t f = Start();
    script_.Key(f + 40, 'X').CloseAfterEnd(200);
    screen_->Script(script_);
    gUnit[kFirer].OpFireRange = 7;
    FireRangeScreen(kFirer);
    EXPECT_EQ(+gUnit[kFirer].OpFireRange, 7);
}

TEST_F(FireScreens, TheFilterButtonOfTheFireRangeScreenLeavesTheRangeAlone)
{
    const std::uint64_t f = Start();
    // Type is used for the comma because Key takes key codes; these equal the character for
    // letters and digits, but not for punctuation.
    script_.Type(f + 40, ",").Key(f + 80, 0x1B).CloseAfterEnd(200);
    screen_->Script(script_);
    gUnit[kFirer].OpFireRange = 7;
    gExtraBlock.OpFireFilter[kFirer].FilterFlag = 1;
    FireRangeScreen(kFirer);
    EXPECT_EQ(+gUnit[kFirer].OpFireRange, 7);
    EXPECT_EQ(+gExtraBlock.OpFireFilter[kFirer].FilterFlag, 1) << "the filter screen was left without a change";
    EXPECT_TRUE(Drew("OP FIRE FILTER"));
}

// The screen pixel of a hex's centre in the map view as it stands.
std::pair<int, int> HexPixel(int x, int y)
{
    // The hex is made relative to the view's origin, converted, and then shifted by the corner of
    // the map pane. The result holds only until the view scrolls or zooms.
    std::int16_t px = 0, py = 0;
    HexCentreToScreen(static_cast<std::int16_t>(x - ViewState.ViewOriginX),
                      static_cast<std::int16_t>(y - ViewState.ViewOriginY), px, py);
    return {gPaneRects[kPaneMapView].x0 + px, gPaneRects[kPaneMapView].y0 + py};
}

TEST_F(FireScreens, TheFilterScreenEditsAClickedOverwatchHexAndApplies)
{
    ClearAllOpFireFilters();
    const std::uint64_t f = Start();
    script_.Key(f + 30, 'A');
    // The frames run on from here: Enter at f + 50, R at f + 53, the radius from f + 63, C at f +
    // 79 and the range from f + 89, which leaves g at f + 101.
    std::uint64_t g = TypeNumber(f + 50, "");  // nothing yet: the radius prompt comes below
    script_.Key(g, 'R');
    g = TypeNumber(g + 10, "2");
    script_.Key(g + 10, 'C');
    g = TypeNumber(g + 20, "300");
    // The view stays centred on the unit: at the first refresh the hex's
    // pixel is known, and the click on hex 11,12 goes in for later.
    Actions().push_back({0, [this, g] {
                             // With g at f + 101 the click goes at f + 121, the picture at f +
                             // 141, the slash that applies at f + 161 and Escape at f + 191. The
                             // click has to come before the slash, or the hex would miss the
                             // stored filter.
                             const auto [x, y] = HexPixel(11, 12);
                             EXPECT_LT(x, gPaneRects[kPaneMapView].x1) << "the hex is in the map view";
                             script_.Click(g + 20, x, y);
                         }});
    PictureAt(g + 40, "op_fire_filter.png");  // the circle is refreshed each pass
    script_.Type(g + 60, "/");
    script_.Key(g + 90, 0x1B);
    script_.CloseAfterEnd(300);
    screen_->Script(script_);
    // Both layout values are set to 0 so that any value the screen leaves behind is noticed.
    MinButtonWidth = 0;
    LeftMargin = 0;
    EXPECT_TRUE(OpFireFilterScreen(kFirer));
    EXPECT_EQ(MinButtonWidth, 0) << "the screen's wide buttons stay its own";
    EXPECT_EQ(LeftMargin, 0);
    const OpFireFilterRecord& r = gExtraBlock.OpFireFilter[kFirer];
    EXPECT_EQ(+r.FilterFlag, 1);
    EXPECT_EQ(+r.CircleEngageAFV, 1);
    EXPECT_EQ(int{r.OverwatchRadius}, 2);
    // The limit differs from the fire range screen, where a typed 300 becomes 200.
    EXPECT_EQ(+r.AFVEngagementRange, 255) << "300 becomes 255";
    EXPECT_EQ(int{r.OverwatchX}, 11);
    EXPECT_EQ(int{r.OverwatchY}, 12);
    // Each unit has its own marker object, found by adding the unit number to the base.
    EXPECT_EQ(int{gLoc[kOverwatchMarkerObject + kFirer].X}, -1) << "the marker leaves with the screen";
    EXPECT_TRUE(Drew("OP FIRE FILTER"));
    EXPECT_TRUE(Drew("(NOT Filtered)"));
    EXPECT_TRUE(Drew("OVERWATCH HEX (ACTIVE)"));
    // An action is erased when it runs, so an empty list proves that both the click and the
    // picture took place.
    EXPECT_TRUE(Actions().empty());
}

TEST_F(FireScreens, LeavingTheFilterScreenWithoutApplyKeepsTheStoredFilter)
{
    ClearAllOpFireFilters();
    gExtraBlock.OpFireFilter[kFirer].InfEngagementRange = 6;
    const std::uint64_t f = Start();
    // The same kind of edits as in the test above, but without the slash, so Escape must drop them
    // and the stored 6 must survive.
    script_.Key(f + 30, 'I').Key(f + 50, 'N').Key(f + 70, 'P').Key(f + 90, 0x1B).CloseAfterEnd(200);
    screen_->Script(script_);
    OpFireFilterScreen(kFirer);
    const OpFireFilterRecord& r = gExtraBlock.OpFireFilter[kFirer];
    EXPECT_EQ(+r.CircleEngageInfantry, 0) << "the edit was not applied";
    EXPECT_EQ(+r.InfEngagementRange, 6);
    EXPECT_EQ(+r.FilterFlag, 0);
}

} // namespace
