// More files a player writes load again, in the whole game from GameMain:
// a battle from BATTLE, the campaigns' saves between battles, the
// preferences and the op-fire presets, each read back where a player would.
#include "tests/common/save_round_trip.h"

namespace whole_game {
namespace {

// BATTLE on the opening menu, and its set-up screen.
constexpr std::int16_t kBattleButton = 4, kSetupPreferences = 197, kSetupExit = 198, kSetupContinue = 199;
bool OnBattleSetup() { return ScreenDriver::ShowsButton(1900) && ScreenDriver::ShowsButton(kSetupContinue); }

// On BATTLE's set-up: the preferences screen, the map made as small as its
// buttons go (20 high by 20 wide) and ID TAGS switched on, then EXIT.
void SmallestMapByPreferences(ScreenDriver& d)
{
    constexpr std::int16_t kIdTags = 4, kWidthMinus = 134, kHeightMinus = 142;
    d.When("BATTLE", [] { return ScreenDriver::ShowsButton(kBattleButton) && ScreenDriver::Shows("BATTLE"); },
           [](StepInput& in) { in.Button(kBattleButton); });
    d.When("the set-up's preferences", OnBattleSetup, [](StepInput& in) { in.Button(kSetupPreferences); });
    d.When("the smallest map", [] { return ScreenDriver::ShowsButton(kPreferencesExit) && ScreenDriver::ShowsButton(kWidthMinus); },
           [](StepInput& in) {
               in.Button(kIdTags).Wait(6);
               for (int i = 0; i < 8; ++i) in.Button(kWidthMinus).Wait(6);
               for (int i = 0; i < 6; ++i) in.Button(kHeightMinus).Wait(6);
               in.Button(kPreferencesExit);
           });
    d.When("the set-up again", [] { return OnBattleSetup() && ScreenDriver::Shows("20x20"); }, [](StepInput&) {});
}

// The preferences a player sets are the game's on its next start: the
// set-up's map size shows them, the preferences screen keeps them, and
// the battle is played on a map of that size.
class PreferencesRoundTrip : public RoundTrip {};

TEST_F(PreferencesRoundTrip, ThePreferencesSetOnTheScreenAreTheNextStartsOwn)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        SmallestMapByPreferences(d);
        d.When("EXIT the set-up", OnBattleSetup, [](StepInput& in) { in.Button(kSetupExit); });
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && !OnBattleSetup(); }, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.When("BATTLE", [] { return ScreenDriver::ShowsButton(kBattleButton) && ScreenDriver::Shows("BATTLE"); },
               [](StepInput& in) { in.Button(kBattleButton); });
        d.When("the set-up shows the map size set", [] { return OnBattleSetup(); }, [](StepInput& in) {
            if (!ScreenDriver::Shows("20x20")) Fault("the set-up shows another map size");
            if (gPref[PREF_ID_TAG] != 1) Fault("ID TAGS is off again");
            in.Button(kSetupPreferences);
        });
        d.When("the preferences screen", [] { return ScreenDriver::ShowsButton(kPreferencesExit); },
               [](StepInput& in) { in.Button(kPreferencesExit); });
        d.When("CONTINUE", OnBattleSetup, [](StepInput& in) { in.Button(kSetupContinue); });
        d.When("the battle's map", [] { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("DONE"); }, [](StepInput&) {
            if (MapWidth != 20 || MapHeight != 20)
                Fault("the battle's map is " + std::to_string(MapHeight) + "x" + std::to_string(MapWidth));
        });
    }), ::testing::ExitedWithCode(0), "");
}

// A battle against the computer from BATTLE on the smallest map, with the
// set-up's buttons pressed: side 0 buys (DONE) and deploys by hand, side 1
// is the computer's; turn 1's orders screen saves into a slot of the
// player's; the player ends the battle and starts the save from the list:
// the same battle.
struct BattleSetUp {
    const char* name;
    std::vector<std::int16_t> buttons;
};

class BattleRoundTrip : public RoundTrip, public ::testing::WithParamInterface<BattleSetUp> {};

TEST_P(BattleRoundTrip, ASaveFromTheFirstOrdersScreenLoadsFromTheListAsTheBattleSaved)
{
    constexpr std::int16_t kHumanDeploy = 3, kQuitDeploy = 6, kOrdersSave = 22;
    const BattleSetUp setUp = GetParam();
    EXPECT_EXIT(Play([setUp](ScreenDriver& d) {
        SmallestMapByPreferences(d);
        d.When("the set-up's choices", OnBattleSetup, [setUp](StepInput& in) {
            for (std::int16_t id : setUp.buttons) in.Button(id).Wait(10);
            in.Button(kSetupContinue);
        });
        static bool placed = false;
        placed = false;
        d.WhenUntil(
            "to turn 1's orders screen", [] { return true; },
            [](StepInput& in) {
                if (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE")) in.Button(kPurchaseDone);
                else if (ScreenDriver::Shows("HUMAN DEPLOY")) {
                    in.Button(placed ? kQuitDeploy : kHumanDeploy);
                    placed = !placed;
                } else if (ScreenDriver::ShowsButton(kQuitDeployScreen)) in.Key('Q');
                else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
                else if (ScreenDriver::ShowsButton(kControlContinue)) in.Button(kControlContinue);
                in.Wait(20);
            },
            [] { return OnOrdersScreen(); });
        d.When("SAVE on turn 1's orders screen", [] { return OnOrdersScreen(); }, [setUp](StepInput& in) {
            if (MapWidth != 20 || MapHeight != 20) Fault(std::string(setUp.name) + ": the map is not the small one");
            int units[2] = {0, 0};
            for (int n = 0; n < UnitCount; ++n)
                if (gUnit[n].InUse && gUnit[n].Side >= 0 && gUnit[n].Side < 2) ++units[gUnit[n].Side];
            if (units[0] == 0 || units[1] == 0)
                Fault(std::string(setUp.name) + ": " + std::to_string(units[0]) + " and " + std::to_string(units[1]) + " units");
            ExpectFlagsOnTheMap(std::string(setUp.name) + ", turn 1's orders screen");
            in.Button(kOrdersSave);
        });
        SaveEndAndLoadFromTheList(d, "From BATTLE", std::string(setUp.name) + ": the battle from BATTLE");
        d.When("turn 1 again", [] { return (OnOrdersScreen() || ScreenDriver::Shows("START TURN")) && ScenarioState.Turn == 1; },
               [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

// The set-up's defaults; a wide river from north to south; the next month and decade.
INSTANTIATE_TEST_SUITE_P(SetUps, BattleRoundTrip,
                         ::testing::Values(BattleSetUp{"defaults", {}}, BattleSetUp{"wide river", {1902}},
                                           BattleSetUp{"a later date", {202, 238}}),
                         [](const ::testing::TestParamInfo<BattleSetUp>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// A campaign's battle played as a quick player plays it (purchases and
// deployments left as they stand, each half-turn ended at once, reports,
// texts and summaries read) until the save the campaign offers after it.
bool OnCampaignSaveList() { return ScreenDriver::Shows("EXIT") && ScreenDriver::Shows("NEXT") && !ScreenDriver::Shows("SORT"); }
bool OnDeployMenu() { return ScreenDriver::Shows("HUMAN DEPLOY"); }

void PlayTheCampaignUntil(ScreenDriver& d, const std::string& what, bool (*until)())
{
    constexpr std::int16_t kQuitDeploy = 6, kQuitOrders = 4, kSummaryContinue = 1, kRebuildContinue = 102;
    for (int i = 0; i < 300; ++i)
        d.When(what + ", step " + std::to_string(i),
               [until] {
                   return until() || OnCampaignSaveList() || OnDeployMenu() || ScreenDriver::Shows("START TURN") || OnOrdersScreen() ||
                          ScreenDriver::Shows("View Map") || ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On") ||
                          ScreenDriver::Shows("CONTINUE") || ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Attack") ||
                          (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE"));
               },
               [until](StepInput& in) {
                   if (until()) return;
                   if (ScreenDriver::ShowsButton(kSummaryContinue) && ScreenDriver::Shows("CONTINUE") && !ScreenDriver::ShowsButton(kPurchaseDone))
                       in.Button(kSummaryContinue);
                   else if (ScreenDriver::Shows("View Map")) in.Button(kEscapeButtonId);
                   else if (ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On")) in.Button(kTextGoOn);
                   else if (ScreenDriver::Shows("Fix All") && ScreenDriver::ShowsButton(kRebuildContinue)) in.Button(kRebuildContinue);
                   else if (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE")) in.Button(kPurchaseDone);
                   else if (OnDeployMenu()) in.Button(kQuitDeploy);
                   else if (ScreenDriver::Shows("START TURN")) in.Button(kQuitOrders);
                   else if (OnCampaignSaveList()) in.Button(kEscapeButtonId);
                   else if (OnOrdersScreen()) in.Wait(20).Key('Q').Wait(10).Key('Y');
                   else if (ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Attack")) in.Button(1);
                   in.Wait(5);
               });
}

// The save the campaign offers after a battle goes into a slot of the
// player's; the player leaves at the next battle's deployment and starts
// the save from the list: the campaign resumes between its battles with the
// battle saved, and goes on to its next battle.
class CampaignRoundTrip : public RoundTrip {
protected:
    static void SaveBetweenBattlesAndResume(ScreenDriver& d, const std::string& tag)
    {
        constexpr std::int16_t kExitGameDeploy = 7;
        constexpr int kSlot = 2;  // slot 1 holds the starter's long campaign
        static std::vector<std::uint8_t> saved;
        static std::int16_t fought = -1;
        saved.clear();
        PlayTheCampaignUntil(d, tag + ": to the save offered", [] { return OnCampaignSaveList() && ScenarioState.BattlesFought > 0; });
        d.When(tag + ": the player's slot", OnCampaignSaveList, [](StepInput& in) {
            fought = ScenarioState.BattlesFought;
            in.Button(2 + kSlot).Wait(10).Keys(plat::vk::kBack, 40).Line("Between battles");
        });
        d.When(tag + ": the save written", [] { return !OnCampaignSaveList(); }, [](StepInput&) {
            saved = FileBytes(SaveFileName(SaveTypeGame, kSlot, 0));
            KeepWeaponKeys();
        });
        static std::int16_t nextFought = -1;
        PlayTheCampaignUntil(d, tag + ": to the next battle's deployment", [] { return OnDeployMenu(); });
        d.When(tag + ": leave the campaign", OnDeployMenu, [](StepInput& in) {
            nextFought = ScenarioState.BattlesFought;
            in.Button(kExitGameDeploy).Wait(10).Key('Y');
        });
        d.WhenUntil(
            tag + ": the opening menu", [] { return true; },
            [](StepInput& in) {
                if (ScreenDriver::ShowsButton(kCancelCampaigns)) in.Button(kCancelCampaigns);
                in.Wait(10);
            },
            [] { return ScreenDriver::ShowsButton(kScenariosButton); });
        LoadFromTheList(d, kSlot);
        d.When(tag + ": the player control screen of the resumed campaign", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [tag](StepInput& in) {
                   if (saved.empty()) Fault(tag + ": the save offered wrote nothing");
                   ExpectSameBattle(saved, tag + " between battles");
                   if (ScenarioState.CampaignFlag != 1 || ScenarioState.BattlesFought != fought)
                       Fault(tag + ": the campaign resumed after " + std::to_string(ScenarioState.BattlesFought) + " battles");
                   in.Button(kControlContinue);
               });
        PlayTheCampaignUntil(d, tag + ": the next battle", [] { return OnDeployMenu(); });
        d.When(tag + ": the next battle's deployment", OnDeployMenu, [](StepInput&) {
            if (ScenarioState.BattlesFought != nextFought) Fault("the next battle is not the one after the save");
        });
    }
};

// The starter's long campaign, resumed from the list, to the save after its next battle.
TEST_F(CampaignRoundTrip, TheLongCampaignsSaveBetweenBattlesResumesAtItsNextBattle)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.SetPatience(20000);
        LoadFromTheList(d, 1);
        d.When("player control", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        SaveBetweenBattlesAndResume(d, "the long campaign");
    }), ::testing::ExitedWithCode(0), "");
}

// A campaign from GENERATE with the set-up's defaults, from its core purchase to the save after its first battle.
TEST_F(CampaignRoundTrip, TheGeneratedCampaignsSaveBetweenBattlesResumesAtItsNextBattle)
{
    constexpr std::int16_t kGenerate = 801, kMoreBattles = 300;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.SetPatience(20000);
        d.When("CAMPAIGNS", [] { return ScreenDriver::ShowsButton(kCampaignsButton); },
               [](StepInput& in) { in.Button(kCampaignsButton); });
        d.When("GENERATE", [] { return ScreenDriver::ShowsButton(kGenerate); }, [](StepInput& in) { in.Button(kGenerate); });
        d.When("the set-up's CONTINUE", [] { return ScreenDriver::ShowsButton(kMoreBattles) && ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        SaveBetweenBattlesAndResume(d, "the generated campaign");
    }), ::testing::ExitedWithCode(0), "");
}

// An op-fire scheme saved as standard filter 2 on the op-fire screen is
// the game's filter 2 on its next start: loaded there and applied to a
// unit, it is the scheme that was saved.
class OpFirePresetRoundTrip : public RoundTrip {
protected:
    static constexpr std::int16_t kInfantryRange = 16, kEngageAfv = 10, kApply = 19, kLoad2 = 23, kSave2 = 27;
    static bool OnOpFireScreen() { return ScreenDriver::ShowsButton(kSave2) && ScreenDriver::ShowsButton(kLoad2); }
    // Scenario 0 with both sides human, side 0's orders screen, the op-fire screen of the current unit.
    static void ToTheOpFireScreen(ScreenDriver& d)
    {
        HotSeatOrders(d, 0);
        d.When("the op-fire screen", [] { return OnOrdersScreen() && ViewingSide == 0; }, [](StepInput& in) { in.Wait(10).Key('0'); });
    }
    static std::string SchemeFile() { return "saved_op_fire_scheme.bin"; }
};

// The unit whose filter the op-fire screen applied (the only one on), or -1.
int AppliedFilterUnit()
{
    int unit = -1;
    for (int n = 0; n < UnitCount; ++n)
        if (gExtraBlock.OpFireFilter[n].FilterFlag == 1) unit = unit == -1 ? n : -2;
    return unit;
}

// What a standard filter holds: every choice of the scheme but the overwatch hex, which is the unit's own.
std::vector<int> SchemeOf(const OpFireFilterRecord& r)
{
    return {r.AFVArmourMin, r.AFVArmourMax, r.AFVEngagementRange, r.InfEngagementRange, r.SoftVehicleEngagementRange,
            r.ATGEngagementRange, r.CircleEngageAFV, r.CircleEngageInfantry, r.CircleEngageSoftVehicles, r.CircleEngageATG, r.AAAHold};
}

TEST_F(OpFirePresetRoundTrip, ASchemeSavedAsStandardFilterTwoLoadsOnTheNextStart)
{
    static std::vector<int> savedScheme;
    const std::string scheme = (folder_ / SchemeFile()).string();
    EXPECT_EXIT(Play([scheme](ScreenDriver& d) {
        ToTheOpFireScreen(d);
        d.When("a scheme of the player's", OnOpFireScreen, [](StepInput& in) {
            in.Button(kInfantryRange).Wait(20).Line("7").Wait(20).Button(kEngageAfv).Wait(10).Button(kSave2).Wait(10).Button(kApply).Wait(10);
        });
        d.When("the scheme applied", [] { return OnOpFireScreen() && AppliedFilterUnit() >= 0; }, [scheme](StepInput& in) {
            const std::vector<int> v = SchemeOf(gExtraBlock.OpFireFilter[AppliedFilterUnit()]);
            if (v[3] != 7) Fault("the infantry range typed is " + std::to_string(v[3]));
            std::string text;
            for (int x : v) text += std::to_string(x) + " ";
            const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
            if (!fmt::WriteFileAtomic(scheme, bytes)) Fail("cannot keep the scheme");
            in.Button(kEscapeButtonId);
        });
    }), ::testing::ExitedWithCode(0), "");
    std::vector<std::uint8_t> text;
    ASSERT_TRUE(fmt::ReadWholeFile(scheme, text));
    std::istringstream in(std::string(text.begin(), text.end()));
    savedScheme.clear();
    for (int x = 0; in >> x;) savedScheme.push_back(x);
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        ToTheOpFireScreen(d);
        d.When("standard filter 2", OnOpFireScreen, [](StepInput& in) { in.Button(kLoad2).Wait(10).Button(kApply).Wait(10); });
        d.When("the standard filter applied", [] { return OnOpFireScreen() && AppliedFilterUnit() >= 0; }, [](StepInput& in) {
            if (SchemeOf(gExtraBlock.OpFireFilter[AppliedFilterUnit()]) != savedScheme) Fault("standard filter 2 is not the scheme saved");
            in.Button(kEscapeButtonId);
        });
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
