// The map review: every unit shown whoever spotted it, the unit it starts on,
// and the screen on the starter scenario driven by keys.
#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/shell/main_window.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

#include "game/view/toolkit/drawing_surfaces.h"

#include "game/screens/battle/map_review.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

// Tests the map review against the starter scenario read from a save file. SetUp lays the starter
// folder and headless screen over the battle fixture before reading the scenario, because the read
// needs the files in place, and TearDown undoes them in reverse. Two tests call the helpers for
// revealing objects and choosing the first unit directly; the last runs the whole screen from
// scripted keys.
class MapReview : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("mapreview");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        ASSERT_TRUE(ReadSaveFile(SaveTypeScenario, 0, 0, nullptr)) << SaveFileError();
    }
    void TearDown() override
    {
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
};

TEST_F(MapReview, EveryUnitMarkerAndMinefieldIsShown)
{
    for (int n : {0, 500, 999, 2221, 3220, 5221, 6220}) gLoc[n].Hidden = 1;
    // Slot 1000 comes straight after unit slot 999, so a loop running one too far would be caught.
    gLoc[1000].Hidden = 1;  // not a unit, marker or minefield slot
    RevealAllMapObjects();
    for (int n : {0, 500, 999, 2221, 3220, 5221, 6220}) EXPECT_EQ(+gLoc[n].Hidden, 0) << n;
    EXPECT_EQ(+gLoc[1000].Hidden, 1);
}

TEST_F(MapReview, StartsOnSideZerosFirstUnitUnlessItIsRouted)
{
    const std::int16_t first = FirstUnitOfSide(0);
    ASSERT_GE(first, 0);
    EXPECT_EQ(MapReviewFocus(), first);
    gUnit[first].Status = StatusRouted;
    // NextUnit is asked after the status has changed, so both calls see the same routed unit.
    EXPECT_EQ(MapReviewFocus(), NextUnit(first, true));
}

TEST_F(MapReview, KeysMoveTheFocusAndQLeaves)
{
    const std::int16_t first = FirstUnitOfSide(0);
    // With every unit hidden beforehand, the first unit's cleared flag later shows that the review
    // itself revealed it.
    for (int u = 0; u < kMaxUnits; ++u) gLoc[u].Hidden = 1;
    plat::ScriptedInput script;
    const std::uint64_t f = GameWindowLayer().FrameCount() + 5;
    // The script must be queued before ShowMapReview, which returns only once Q is read. The gaps
    // of 100 frames let each key be handled before the next.
    script.Key(f + 100, 'N').Key(f + 200, 'P').Key(f + 300, 'Q').CloseAfterEnd(200);
    screen_->Script(script);
    ShowMapReview();
    screen_->WritePng("map_review.png");
    EXPECT_EQ(+gLoc[first].Hidden, 0);
    EXPECT_EQ(CurrentFormation, +gUnit[first].Formation) << "next then previous comes back to the first unit";
}

} // namespace
