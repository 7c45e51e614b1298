// The unit information screen driven by scripted input: what an enemy's
// screen offers, a helicopter's altitude buttons and their move costs, the
// weapon switches, kill marks and passenger lines.
#include <cstdio>
#include <string>

#include "game/view/battle/unit_info_page.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/unit_info_screen.h"

#include "tests/common/unit_screens_fixture.h"

using unit_screens_test::Shown;

namespace {

// The tests write the unit records directly, queue a script, run the screen to its end and then
// read the records back. DrawUnitInfoPage fills SharedPanel, so a test that needs a button's
// presence or position draws the page first and asks FindButton. The screen's result is checked
// apart from the records, since a press can count without changing the unit. The summary tests
// call ShowUnitSummary instead and judge the text drawn.
class UnitInfo : public UnitScreensTest {
protected:
    // The own first unit as a flying helicopter with 40 movement points.
    void MakeHelicopter(std::int16_t u)
    {
        UnitRecord& r = gUnit[u];
        r.UnitClass = 53;
        r.IsAircraft = 1;
        r.Altitude = 0;
        r.Speed = 40;
        r.MovesUsed = 0;
        r.MoveCount = 0;
    }
    // UnitInfoScreen runs the whole visit before it returns, so the input that ends it must
    // already be queued by Run.
    std::uint8_t Visit(std::int16_t u, plat::ScriptedInput& script)
    {
        Run(script);
        return UnitInfoScreen(u);
    }
};

TEST_F(UnitInfo, AnEnemyHelicopterOffersNoAltitudeButtons)
{
    MakeHelicopter(enemy_);
    int ox = 0, oy = 0;
    DrawUnitInfoPage(enemy_, ox, oy, 0);
    EXPECT_EQ(FindButton(&SharedPanel, 100), nullptr);
    EXPECT_EQ(FindButton(&SharedPanel, 200), nullptr);
    // Escape and button 25 prove that the enemy's page was drawn, so the missing altitude buttons
    // are not the mark of an empty panel.
    EXPECT_NE(FindButton(&SharedPanel, kEscapeButtonId), nullptr);
    EXPECT_NE(FindButton(&SharedPanel, 25), nullptr);
    EXPECT_EQ(FindButton(&SharedPanel, 1), nullptr) << "an enemy's name cannot be changed";
    MakeHelicopter(own_);
    DrawUnitInfoPage(own_, ox, oy, 0);
    EXPECT_NE(FindButton(&SharedPanel, 100), nullptr);
    EXPECT_NE(FindButton(&SharedPanel, 200), nullptr);
}

TEST_F(UnitInfo, TakingOffCostsHalfTheSpeedAndClimbingTen)
{
    ScenarioState.Turn = 2;
    MakeHelicopter(own_);
    plat::ScriptedInput script;
    const auto f = Frame(5);
    // Both clicks hit the same spot. The first takes off for half of speed 40, which is 20, and
    // the second climbs for 10, so MovesUsed ends at 30 with the altitude and MoveCount at 2.
    script.Click(f + 10, 530, 62).Click(f + 30, 530, 62).Key(f + 60, 0x1B).CloseAfterEnd(100);
    EXPECT_EQ(Visit(own_, script), 1);
    EXPECT_EQ(+gUnit[own_].Altitude, 2);
    EXPECT_EQ(+gUnit[own_].MovesUsed, 30);
    EXPECT_EQ(+gUnit[own_].MoveCount, 2);
}

// A fast helicopter taking off late in its turn spends what it has left:
// the movement byte stops at 255 instead of wrapping to fresh points.
TEST_F(UnitInfo, ALateTakeOffSpendsTheRestOfTheMovementWithoutWrapping)
{
    ScenarioState.Turn = 2;
    MakeHelicopter(own_);
    gUnit[own_].Speed = 220;
    // Half of 220 is 110, and 200 + 110 = 310 would wrap to 54 in a byte. Stopping at 255, above
    // the speed of 220, leaves no points to spend.
    gUnit[own_].MovesUsed = 200;
    plat::ScriptedInput script;
    const auto f = Frame(5);
    script.Click(f + 10, 530, 62).Key(f + 40, 0x1B).CloseAfterEnd(100);
    EXPECT_EQ(Visit(own_, script), 1);
    EXPECT_EQ(+gUnit[own_].Altitude, 1);
    EXPECT_EQ(+gUnit[own_].MovesUsed, 255);
}

TEST_F(UnitInfo, NineMovementPointsLeftCannotTakeOff)
{
    ScenarioState.Turn = 2;
    MakeHelicopter(own_);
    // 40 - 31 leaves 9 points. The late take-off above went ahead with 20 left against a cost of
    // 110, so being short of the full cost is not in itself what forbids it.
    gUnit[own_].MovesUsed = 31;
    plat::ScriptedInput script;
    const auto f = Frame(5);
    script.Click(f + 10, 530, 62).Key(f + 40, 0x1B).CloseAfterEnd(100);
    EXPECT_EQ(Visit(own_, script), 1) << "a press counts even when nothing changed";
    EXPECT_EQ(+gUnit[own_].Altitude, 0);
    EXPECT_EQ(+gUnit[own_].MovesUsed, 31);
}

TEST_F(UnitInfo, AnEnemysScreenIgnoresAltitudeKeysAndClicks)
{
    ScenarioState.Turn = 2;
    MakeHelicopter(enemy_);
    plat::ScriptedInput script;
    const auto f = Frame(5);
    script.Click(f + 10, 530, 62).Key(f + 40, 0x1B).CloseAfterEnd(100);
    // The click lands where it works for an own unit, and the 0 shows that it did not even count
    // as a press, unlike the refused take-off above.
    EXPECT_EQ(Visit(enemy_, script), 0);
    EXPECT_EQ(+gUnit[enemy_].Altitude, 0);
}

TEST_F(UnitInfo, ShowsTheOwnUnit)
{
    ScenarioState.Turn = 1;
    gLeader[own_].Kills = 123;
    gUnit[own_].LeaderLink = own_;
    plat::ScriptedInput script;
    script.Key(Frame(30), 0x1B).CloseAfterEnd(100);
    Run(script);
    EXPECT_EQ(UnitInfoScreen(own_), 0);
    screen_->WritePng("unit_info_screen.png");
    EXPECT_TRUE(Shown("Unit Class: "));
    EXPECT_TRUE(Shown("Kills:"));
}

TEST_F(UnitInfo, KillMarksAndPassengerLines)
{
    const KillMarks k = KillMarksOf(123);
    EXPECT_EQ(k.hundreds, 1);
    EXPECT_EQ(k.tens, 2);
    EXPECT_EQ(k.units, 3);
    std::int16_t chain[6];
    chain[0] = own_;
    for (int i = 1; i < 6; ++i) chain[i] = NextUnitOfSide(0, chain[i - 1], false);
    ASSERT_GE(chain[5], 0);
    gUnit[own_].Passenger = chain[1];
    // Each unit carries the next and -1 ends the chain, so own_ has five passengers. Two names on
    // the first line need one comma and three on the second need two, which gives the 3 commas and
    // the single line feed.
    for (int i = 1; i < 6; ++i) gUnit[chain[i]].Passenger = i < 5 ? chain[i + 1] : -1;
    const std::string first = PassengerText(own_);
    EXPECT_EQ(first, PassengerText(own_)) << "each drawing starts the count again";
    int lines = 1, commas = 0;
    for (char c : first) lines += c == '\n', commas += c == ',';
    EXPECT_EQ(lines, 2) << first;
    EXPECT_EQ(commas, 3) << "two names on the first line, then the rest" << first;
}

TEST_F(UnitInfo, TheSummaryShowsOnlyAUnitNotHidden)
{
    struct Case {
        bool enemy;
        std::uint8_t hidden, editor;
        bool shown;
    };
    const Case cases[] = {{false, 0, 0, true}, {true, 0, 0, true}, {true, 1, 0, false}, {true, 1, 1, true}};
    for (const Case& c : cases) {
        const std::int16_t u = c.enemy ? enemy_ : own_;
        gLoc[u].Hidden = c.hidden;
        InScenarioEditor = c.editor;
        // Without emptying the log, the text of an earlier shown case would also count for the
        // hidden one.
        unit_screens_test::Log().clear();
        plat::ScriptedInput script;
        script.Key(Frame(10), 'X').CloseAfterEnd(50);
        Run(script);
        ShowUnitSummary(u);
        EXPECT_EQ(Shown("Press I for more info"), c.shown) << c.enemy << int{c.hidden} << int{c.editor};
    }
}

// The summary's last line starts with a line feed: it returns to the box's
// text column, inside the frame at x 3, and the margin is left as it was.
TEST_F(UnitInfo, TheSummarysLinesStartInsideItsBox)
{
    // The hook is a lambda without captures, which can still write to a static. A static is
    // initialised once per process, hence the separate reset to -1, a value that also fails the
    // check below if the text is not drawn.
    static std::int16_t marginOfPress = -1;
    marginOfPress = -1;
    SetTextHook([](std::int32_t, std::int16_t, std::int16_t, const plat::GlyphColourTable&, const char* text) {
        if (text != nullptr && std::string(text).find("Press I for more info") != std::string::npos) marginOfPress = LeftMargin;
    });
    LeftMargin = 0;
    gLoc[enemy_].Hidden = 0;  // seen: its summary is drawn
    plat::ScriptedInput script;
    script.Key(Frame(10), 'X').CloseAfterEnd(50);
    Run(script);
    ShowUnitSummary(enemy_);
    SetTextHook(nullptr);
    EXPECT_GT(int{marginOfPress}, 3);
    EXPECT_EQ(int{LeftMargin}, 0);
}

TEST_F(UnitInfo, LandingOnTreesIsRefusedAndCyclingArmourKeepsTheAltitude)
{
    ScenarioState.Turn = 2;
    MakeHelicopter(own_);
    gUnit[own_].Altitude = 1;
    const MapObjectRecord& at = gLoc[own_];
    ASSERT_GE(+at.X, 0);
    gBlock[HexIndex(at.X, at.Y)].TerrainFlags |= 0x4;  // trees
    int ox = 0, oy = 0;
    DrawUnitInfoPage(own_, ox, oy, 0);
    const ButtonRecord* armour = FindButton(&SharedPanel, 51);
    plat::ScriptedInput script;
    const auto f = Frame(5);
    // The armour click is left out when the page has no such button, and the landing is then
    // tested alone. The press at 530, 75 asks to go down, where 530, 62 goes up.
    if (armour != nullptr) script.Click(f + 5, armour->X0 + 2, armour->Y0 + 2);
    script.Click(f + 20, 530, 75).Key(f + 60, 0x1B).CloseAfterEnd(100);
    EXPECT_EQ(Visit(own_, script), 0) << "a refused landing gives no change";
    EXPECT_EQ(int{gUnit[own_].Altitude}, 1);
}

TEST_F(UnitInfo, AWeaponButtonSwitchesItsSlot)
{
    int ox = 0, oy = 0;
    DrawUnitInfoPage(own_, ox, oy, 0);
    const ButtonRecord* weapon = FindButton(&SharedPanel, 10);
    ASSERT_NE(weapon, nullptr);
    gUnit[own_].WeaponActive[0] = 1;
    plat::ScriptedInput script;
    const auto f = Frame(5);
    script.Click(f + 10, weapon->X0 + 3, weapon->Y0 + 3).Key(f + 40, 0x1B).CloseAfterEnd(100);
    Visit(own_, script);
    EXPECT_EQ(int{gUnit[own_].WeaponActive[0]}, 0);
}

TEST_F(UnitInfo, ABailedOutCrewKeepsItsNameButItsLeaderMayBeRenamed)
{
    gUnit[own_].LeaderLink = own_;
    std::snprintf(gLeader[own_].Name, sizeof gLeader[own_].Name, "%s", "Smith");
    const std::string name = gUnit[own_].Name;
    gUnit[own_].ObIndex = 249;
    int ox = 0, oy = 0;
    DrawUnitInfoPage(own_, ox, oy, 0);
    const ButtonRecord* leader = FindButton(&SharedPanel, 2);
    ASSERT_NE(leader, nullptr);
    plat::ScriptedInput script;
    const auto f = Frame(5);
    script.Click(f + 10, 55, 60);  // the unit's name: refused
    script.Click(f + 30, leader->X0 + 3, leader->Y0 + 3);
    std::uint64_t t = f + 50;
    // t grows before use, so the letters fall at f + 53 to f + 65, well after the click on the
    // leader's name at f + 30; Enter follows at f + 68 and Esc at f + 98.
    for (char c : std::string("Jones")) script.Key(t += 3, c);
    t += 3;
    script.Key(t, 0x0D).Key(t + 30, 0x1B).CloseAfterEnd(100);
    Visit(own_, script);
    EXPECT_EQ(std::string(gUnit[own_].Name), name);
    // The new name replaces Smith and is not added to it, and the typed capital J is stored in
    // lower case.
    EXPECT_STREQ(gLeader[own_].Name, "jones");
}

} // namespace
