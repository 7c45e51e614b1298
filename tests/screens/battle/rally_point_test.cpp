// The rally point screen: a click inside the border sets the rally hex, the
// border refuses; clearing and applying to the force or a company; the
// previous formation wrapping round; and the screen opened on a non-HQ unit.
#include "game/data/battle/selection_state.h"

#include "game/rules/battle/rally_points.h"

#include "game/view/toolkit/pump.h"

#include "game/screens/battle/rally_point_screen.h"

#include "tests/common/unit_screens_fixture.h"

namespace {

// The rally point rules are checked directly on a small hand-made force, and the screen itself is
// run with scripted keys and clicks. Structure overwrites the formation table and the first five
// units, so the expected counts depend only on what it builds. Tests that run the screen must hand
// over the script before calling RallyPointScreen, which returns only when the script leaves it.
// The picture has to be taken from the refresh hook during that call, through the globals that
// ShootOnce reads.
class RallyPoint : public UnitScreensTest {
protected:
    // Company 0 (HQ unit 0) with platoons 1 and 2; company 3 (HQ unit 3) with platoon 4; side 0.
    void Structure()
    {
        // Every slot is emptied first; otherwise formations of the loaded scenario would add to
        // the counts of 5, 3 and 2 expected below.
        for (int f = 0; f < kMaxFormations; ++f) gForm[f].InUse = 0;
        for (int f = 0; f < 5; ++f) {
            FormationRecord& r = gForm[f];
            r.InUse = 1;
            r.Side = 0;
            // Formation f has unit f as its HQ, so in these tests one number serves for both.
            r.HqUnit = static_cast<std::int16_t>(f);
            r.Level = f == 0 || f == 3 ? 1 : 0;
            // A company names its own HQ here: formations 0, 1 and 2 all hold 0, and formations 3
            // and 4 hold 3. Members of one company thus share the same value.
            r.HigherHqUnit = f <= 2 ? 0 : 3;
            // A starting value that none of the tests applies, so a 7 found later proves the
            // formation was left alone.
            r.RallyX = r.RallyY = 7;
            gUnit[f].Formation = static_cast<std::int16_t>(f);
            gUnit[f].InUse = 1;
            gUnit[f].Side = 0;
            gUnit[f].NotYetArrived = 0;
            gUnit[f].ReinforcementTurn = 0;
            gLoc[f].Side = 0;
            gLoc[f].X = static_cast<std::int16_t>(5 + f);
            gLoc[f].Y = 5;
        }
    }
};

TEST_F(RallyPoint, OnlyHexesInsideTheBorder)
{
    // Columns run from 0 to w - 1, and the outermost ring is refused: 1 to w - 2 is allowed, and
    // likewise 1 to h - 2 for rows.
    const int w = MapWidth, h = MapHeight;
    EXPECT_TRUE(RallyHexInside(1, 1));
    EXPECT_TRUE(RallyHexInside(w - 2, h - 2));
    EXPECT_FALSE(RallyHexInside(0, 5));
    EXPECT_FALSE(RallyHexInside(5, 0));
    EXPECT_FALSE(RallyHexInside(w - 1, 5));
    EXPECT_FALSE(RallyHexInside(5, h - 1));
}

TEST_F(RallyPoint, ClearThenApplyToTheForceClearsEveryFormation)
{
    Structure();
    gForm[1].RallyX = gForm[1].RallyY = 0;
    // The result counts formation 1 too, although its rally hex was already 0,0.
    EXPECT_EQ(ApplyRallyHexToForce(0, 0, 0), 5);
    // Neither coordinate can be negative, so a sum of 0 means that both are 0. The unary plus
    // makes the byte an int.
    for (int f = 0; f < 5; ++f) EXPECT_EQ(gForm[f].RallyX + +gForm[f].RallyY, 0) << f;
}

TEST_F(RallyPoint, ApplyingFromAPlatoonStaysInItsCompany)
{
    Structure();
    // Platoon 1 belongs to HQ 0, so formations 0, 1 and 2 change, which makes 3. Starting from
    // company 3 reaches 3 and 4, which makes 2.
    EXPECT_EQ(ApplyRallyHexToCompany(1, 9, 11), 3);
    for (int f : {0, 1, 2}) EXPECT_EQ(+gForm[f].RallyX, 9) << f;
    for (int f : {3, 4}) EXPECT_EQ(+gForm[f].RallyX, 7) << f;
    EXPECT_EQ(ApplyRallyHexToCompany(3, 12, 13), 2) << "a company and its platoon";
    EXPECT_EQ(+gForm[4].RallyY, 13);
}

TEST_F(RallyPoint, PreviousWrapsToTheHighestFormationOnTheMap)
{
    Structure();
    EXPECT_EQ(PreviousFormationHqUnit(2), 1);
    EXPECT_EQ(PreviousFormationHqUnit(0), 4);
    gUnit[4].NotYetArrived = 1;
    EXPECT_EQ(PreviousFormationHqUnit(0), 3) << "a formation whose HQ is out of play is passed over";
}

TEST_F(RallyPoint, AClickSetsTheRallyHexAndTheCallerEndsOnTheHq)
{
    Structure();
    // Unit 10 becomes a copy of unit 1 in the same formation, but the formation's HqUnit is still
    // 1. The screen is thus opened on a unit that is not the HQ.
    gUnit[10] = gUnit[1];
    gUnit[10].Formation = 1;
    gLoc[10] = gLoc[1];
    gForm[1].RallyX = gForm[1].RallyY = 0;
    plat::ScriptedInput script;
    const auto at = Frame(30);
    // Escape comes 40 frames after the click, which leaves the screen time to handle the click
    // before it closes.
    script.MoveMouse(Frame(1), 300, 200).Click(at, 200, 220).Key(at + 40, 0x1B).CloseAfterEnd(100);
    Run(script);
    std::int16_t current = 10;
    RallyPointScreen(current);
    EXPECT_EQ(current, 1) << "the formation's HQ unit";
    EXPECT_EQ(LastSelectedUnit, 1);
    EXPECT_GT(+gForm[1].RallyX, 0);
    EXPECT_GT(+gForm[1].RallyY, 0);
    EXPECT_EQ(int{gLoc[kRallyMarkerObject].X}, -1) << "the marker lives only while the screen runs";
}

// The refresh hook is a plain function without a context argument, so what it needs is passed
// through these three globals.
screen_test::HeadlessScreen* gShotScreen = nullptr;
std::uint64_t gShotFrame = 0;
bool gShotTaken = false;

// Takes the picture while the screen still runs: on leaving it clears the screen.
void ShootOnce(std::int32_t)
{
    // The frame is compared with "less than" rather than for equality, so the picture is still
    // taken if no refresh falls exactly on gShotFrame.
    if (gShotTaken || gShotScreen == nullptr || GameWindowLayer().FrameCount() < gShotFrame) return;
    gShotTaken = true;
    gShotScreen->WritePng("rally_point_panel.png");
}

TEST_F(RallyPoint, ShowsTheRallyHex)
{
    const std::int16_t f = gUnit[own_].Formation;
    // Two hexes back from the unit, or 3 when the unit stands at 3 or less: 10 gives 8, 4 gives 2,
    // and 1 gives 3. The result is never below 2, so it stays off the low border.
    gForm[f].RallyX = static_cast<std::uint8_t>(gLoc[own_].X > 3 ? gLoc[own_].X - 2 : 3);
    gForm[f].RallyY = static_cast<std::uint8_t>(gLoc[own_].Y > 3 ? gLoc[own_].Y - 2 : 3);
    plat::ScriptedInput script;
    // The keys come at frames 25 and 50, after the picture due at frame 20.
    script.MoveMouse(Frame(1), 300, 200).Key(Frame(25), 'D').Key(Frame(50), 0x1B).CloseAfterEnd(100);
    Run(script);
    gShotScreen = screen_.get();
    gShotFrame = Frame(20);
    gShotTaken = false;
    SetRefreshHook(ShootOnce);
    std::int16_t current = own_;
    RallyPointScreen(current);
    // The hook is removed before the pointer it uses is cleared and before the fixture lets go of
    // the screen.
    SetRefreshHook(nullptr);
    gShotScreen = nullptr;
    EXPECT_TRUE(gShotTaken);
    EXPECT_TRUE(unit_screens_test::Shown("SET RALLY POINT"));
    EXPECT_TRUE(unit_screens_test::Shown("Rally Hex: "));
}

} // namespace
