// The company structure screen and the cross-attachment of a platoon: the
// starter company on the screen, core platoons only under core HQs, and the
// platoon listed under its new company afterwards.
#include "game/rules/battle/hq_rules.h"

#include "game/screens/battle/company_screen.h"

#include "tests/common/unit_screens_fixture.h"

namespace {

class CompanyScreen : public UnitScreensTest {
protected:
    // Formations 0 (company, HQ unit 0) and 1 (company, HQ unit 1), platoon 2 under company 0.
    void Structure()
    {
        for (int f = 0; f < kMaxFormations; ++f) gForm[f].InUse = 0;
        for (int f = 0; f < 3; ++f) {
            gForm[f].InUse = 1;
            gForm[f].Side = 0;
            gForm[f].HqUnit = static_cast<std::int16_t>(f);
            gForm[f].Level = f < 2 ? 1 : 0;
            gUnit[f].Formation = static_cast<std::int16_t>(f);
            gUnit[f].InUse = 1;
            gUnit[f].Side = 0;
        }
        gForm[2].HigherHqUnit = 0;
    }
};

TEST_F(CompanyScreen, ACorePlatoonJoinsOnlyACoreCompany)
{
    Structure();
    gUnit[2].CoreUnit = 1;
    gUnit[1].CoreUnit = 0;
    EXPECT_TRUE(CrossAttachCandidates(2, 0, 0).empty());
    gUnit[1].CoreUnit = 1;
    ASSERT_EQ(CrossAttachCandidates(2, 0, 0), std::vector<std::int16_t>{1});
    gUnit[2].CoreUnit = 0;
    gUnit[1].CoreUnit = 0;
    EXPECT_EQ(CrossAttachCandidates(2, 0, 0), std::vector<std::int16_t>{1}) << "a support platoon joins any company";
}

TEST_F(CompanyScreen, AnAssignedPlatoonMovesToTheNewCompany)
{
    Structure();
    EXPECT_EQ(CompanyPlatoons(0, 0), std::vector<std::int16_t>{2});
    plat::ScriptedInput script;
    const auto f = Frame(20);
    script.Click(f, 352, 437).CloseAfterEnd(100);  // "Assign to this CHQ" with the first company chosen
    Run(script);
    EXPECT_EQ(CrossAttachPlatoon(2, 2, 0, 0), 0);
    EXPECT_TRUE(CompanyPlatoons(0, 0).empty());
    EXPECT_EQ(CompanyPlatoons(1, 0), std::vector<std::int16_t>{2});
}

TEST_F(CompanyScreen, APlatoonWithoutALivingLeaderShowsItsCommanderDead)
{
    Structure();
    gForm[2].CommandUnit = -1;
    plat::ScriptedInput script;
    script.Key(Frame(20), 0x1B).CloseAfterEnd(100);
    Run(script);
    EXPECT_EQ(CrossAttachPlatoon(2, 2, 0, 0), 0);
    EXPECT_TRUE(unit_screens_test::Shown("Commander : DEAD!"));
}

TEST_F(CompanyScreen, ShowsTheStarterCompany)
{
    LoadScenario(3);
    ScenarioState.Turn = 0;
    plat::ScriptedInput script;
    script.Key(Frame(30), 0x1B).CloseAfterEnd(100);
    Run(script);
    CompanyStructureScreen(gUnit[own_].Formation, 0);
    screen_->WritePng("company_screen.png");
    EXPECT_TRUE(unit_screens_test::Shown("HQ Platoon"));
}

} // namespace
