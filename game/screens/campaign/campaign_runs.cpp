/*
 * Drives the generated and the long campaign as a loop of set-up, deployment, alternating
 * half-turns, scoring and refit, until the year reaches its limit or the player leaves.
 * BattlePhase holds the step reached and is part of the scenario state, so a loaded game enters
 * the loop again and skips the steps already done. The helpers return false to stop a run, except
 * that a lost commander is signalled by moving the year to the limit. The two campaigns share the
 * fighting and scoring and differ in their set-up and in the work between battles.
 */
#include "game/screens/campaign/campaign_runs.h"

#include <algorithm>
#include <cstring>

#include "platform/draw_primitives.h"

#include "game/core/numbers/random.h"
#include "game/core/shell/busy_cursor.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/editor/map_generator_record.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/battledate.h"
#include "game/data/locations/locations.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/battle/entrenchment.h"
#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/campaign/campaign_rules.h"
#include "game/rules/campaign/pbem_campaign_rules.h"
#include "game/rules/combat/air_landings.h"
#include "game/rules/combat/crews.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/map/map_sides.h"
#include "game/rules/setup/air_strikes.h"
#include "game/rules/setup/battle_locations.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/setup/battle_score.h"
#include "game/rules/setup/battle_start_placement.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/turn/end_of_turn.h"
#include "game/rules/units/campaign_core_update.h"

#include "game/view/battle/unit_info_panels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"

#include "game/screens/battle/orders_screen.h"
#include "game/screens/campaign/campaign_points.h"
#include "game/screens/campaign/campaign_reports.h"
#include "game/screens/campaign/campaign_screens.h"
#include "game/screens/flow/battle_driver.h"
#include "game/screens/flow/battle_report.h"
#include "game/screens/flow/turn_menus.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/battle_setup.h"
#include "game/screens/setup/purchase.h"

namespace {

constexpr std::uint8_t kCampGenerated = 1, kCampLong = 4;
// The order of a battle's steps. The functions below compare BattlePhase with these values to find
// where to resume.
constexpr std::uint8_t kStepSetUp = 0, kStepHumanDeploys = 1, kStepComputerDeploys = 2, kStepSide0 = 3,
                       kStepSide1 = 4, kStepScored = 5;
constexpr int kPrefPoints0 = 80, kPrefPoints1 = 81;
constexpr std::int16_t kChina = 14, kNorthKorea = 19;

ScenarioRecord& S() { return ScenarioState; }

// Leaving is signalled through the turn number: a value above 98 means that the player quit.
bool PlayerLeft() { return S().Turn > 98; }

std::uint8_t RollLastTurn()
{
    const std::int16_t a = Random(4);
    return static_cast<std::uint8_t>(15 + a + Random(4));
}

// One of players 2..4 with equal chances.
std::int16_t DrawEnemy() { return S().PlayerNations[std::clamp<int>(RandomRange1(3), 1, 3)]; }

void BuildBattleMap() { BuildCampaignBattleMap(true); }

// The purchases and the units to their edges; false when the player cancelled.
bool BuyAndPlace(bool updateMines)
{
    ShowBusyCursor(false);
    gMineBuy = 0;
    // On a cancel BattlePhase is not advanced, so the battle still counts as not set up.
    if (!CampaignBattlePoints(0)) return false;
    // By now gMineBuy has been reset and reused for side 1, so this stores side 1's count; side
    // 0's was stored during the purchase.
    if (updateMines) gMineBuy2[1] = gMineBuy;
    PlaceUnitsAtBattleStart(-1);
    S().BattlePhase = kStepHumanDeploys;
    return true;
}

bool SetUpGeneratedBattle()
{
    S().GameLength = RollLastTurn();
    S().Turn = 0;
    ClearPlaceAndMapHint();
    // The first battle skips this block because StartGeneratedCampaign has already chosen its
    // enemy, missions, visibility and location. A special battle already pending skips it too and
    // keeps the earlier choices.
    if (gSpecialBattle == 0 && S().BattlesFought > 0) {
        S().Nation[1] = static_cast<std::uint8_t>(DrawEnemy());
        ChooseBattleMissions();
        VisibilityClass = RollVisibilityClass();
        ChooseBattleLocation();
        RefitCoreUnits();
        // Tested again because the calls since the outer test may have set it. Declining the
        // attack clears both special-battle values before the map is built.
        if (gSpecialBattle == 0) {
            RebuildScreen(0);
        } else if (SpecialBattleDialog(gSpecialBattle) == kDeclineAttack) {
            gSpecialBattle = 0;
            SpecialBattleReminder = 0;
            RebuildScreen(0);
        }
    }
    BuildBattleMap();
    return BuyAndPlace(true);
}

bool SetUpLongBattle()
{
    S().GameLength = RollLastTurn();
    S().Turn = 0;
    ClearPlaceName();
    // A beach or wide river left set cancels a pending special battle before the test below, so a
    // later battle takes the ordinary branch.
    if (gBeach == 1 || gWideRiver == 1) gSpecialBattle = SpecialBattleReminder = 0;
    if (gSpecialBattle == 0 && S().BattlesFought > 0) {
        ClearBattleWaterFlags();
        ChooseBattleMissions();
        RefitCoreUnits();
        if (gSpecialBattle == 0) RebuildScreen(0);
    } else if (SpecialBattleDialog(gSpecialBattle) == kDeclineAttack) {
        gSpecialBattle = 0;
        SpecialBattleReminder = 0;
        RebuildScreen(0);
    }
    if (SpecialBattleReminder) {
        // The better of two rolls may raise the class but cannot lower it: class 2 with rolls 1
        // and 4 becomes 4, with rolls 0 and 1 it stays 2.
        VisibilityClass = std::max<std::uint8_t>(VisibilityClass, std::max<std::uint8_t>(static_cast<std::uint8_t>(Random(6)),
                                                                                        static_cast<std::uint8_t>(Random(6))));
    } else {
        VisibilityClass = RollVisibilityClass();
    }
    ChooseBattleLocation();
    BuildBattleMap();
    return BuyAndPlace(false);
}

// Deployment and the half-turns from the saved step; false when the player left.
bool FightBattle(bool remindSpecial)
{
    // Each step advances BattlePhase after its work is done, and the next test then picks it up. A
    // new battle runs through them in turn, while a resumed one starts at its saved step.
    if (S().BattlePhase == kStepHumanDeploys) {
        S().Turn = 0;
        DeployPhaseMenu(0);
        // Returning here leaves the phase at human deployment, so that step is not marked as done.
        if (PlayerLeft()) return false;
        S().BattlePhase = kStepComputerDeploys;
    }
    if (S().BattlePhase == kStepComputerDeploys) {
        S().Turn = 0;
        AutoDeploySide(1);
        if (PlayerLeft()) return false;
        S().BattlePhase = kStepSide0;
        // Both sides entrench once, after the computer has deployed; a battle resumed at a later
        // step does not repeat it.
        EntrenchAllUnits(0);
        EntrenchAllUnits(1);
        if (remindSpecial && SpecialBattleReminder) SpecialBattleDialog(gSpecialBattle);
    }
    if (S().BattlePhase == kStepScored) return true;
    while (BattleContinues()) {
        if (S().BattlePhase == kStepSide0) {
            // Turn 0 is the opening: air units, bombardments and an end-of-turn phase for each
            // side. Setting the turn to 1 keeps it from running twice.
            if (S().Turn == 0) {
                PrepareAirUnits();
                AssignOpeningBombardment(0);
                AssignOpeningBombardment(1);
                CurrentPane = kPaneWholeScreen;
                PumpAndRefresh();
                EndOfTurnPhase(0);
                EndOfTurnPhase(1);
                S().Turn = 1;
            }
            if (ControlMode != 3) OrdersPhaseMenu(0);
            if (PlayerLeft()) {
                PlayerEndedGameFlag = 1;
                // Skips both sides' half-turns and goes back to the BattleContinues test with the
                // flag set; the phase stays at side 0.
                continue;
            }
            RunComputerTurn(0);
            EndOfTurnPhase(0);
            S().BattlePhase = kStepSide1;
        }
        // A battle resumed in side 1's half starts here, as the block above is skipped.
        RunComputerTurn(1);
        EndOfTurnPhase(1);
        S().BattlePhase = kStepSide0;
        // One turn covers both halves, so the count rises after side 1 alone.
        S().Turn = static_cast<std::uint8_t>(S().Turn + 1);
    }
    // Both conditions are needed: a battle that ended in the ordinary way returns true and goes on
    // to scoring.
    return !(PlayerLeft() && PlayerEndedGameFlag == 1);
}

// Scores the battle unless a save resumed after it; false when the commander was lost.
bool ScoreAndOfferSave(std::uint8_t overYear)
{
    if (S().BattlePhase == kStepScored) return true;
    ScoreBattle();
    if (IsFirstUnitOutOfAction(0)) {
        SpecialBattleDialog(kSpecialCampaignLost);
        // The year is moved to the limit so that the caller's loop ends; the caller then still
        // shows the final summary.
        S().Year = overYear;
        return false;
    }
    ClosePanel(&SharedPanel);
    // Set before the save list opens, so a game saved there resumes after the scoring and is not
    // scored twice.
    S().BattlePhase = kStepScored;
    SaveGameListScreen(0);
    return true;
}

void AfterBattle()
{
    // Returns to the first step, which makes the next pass of the campaign loop set up a new
    // battle.
    S().BattlePhase = kStepSetUp;
    EndBattleUnitStatus();
    ResetUnitsAfterBattle();
    UpdateCampaignCoreUnits();
    RefitCoreUnits();
    // A count above zero is what lets the set-up functions choose new missions and refit the core.
    S().BattlesFought = static_cast<std::int16_t>(S().BattlesFought + 1);
}

// The long campaign clears the battle's picture before the work between battles.
void ClearScreenBetweenBattles()
{
    if (gScreenLayout.width == kLayoutWidth) DrawActionIcon(kPaneWholeScreen, 0, 0);
    else plat::FillPane(gPanes[kPaneWholeScreen], 0);
}

void StartOfLoop()
{
    // Entry 81 would otherwise replace the computer's calculated points in CampaignBattlePoints;
    // zero lets the calculation stand.
    gPref[kPrefPoints0] = 0;
    gPref[kPrefPoints1] = 0;
}

// A new generated campaign up to its first battle's set-up; false when the
// player left the set-up or the first purchase.
bool StartGeneratedCampaign()
{
    RemovePlayerFormations(0);
    RemovePlayerFormations(1);
    RemovePlayerUnitsFromMap(0);
    RemovePlayerUnitsFromMap(1);
    ControlMode = 1;
    gCampNum = kCampGenerated;
    PlayerEndedGameFlag = 0;
    // Air control is held at 0 during the set-up and the core purchase, and the old values are put
    // back once the purchase screen returns.
    const std::uint8_t airControl[2] = {gAirControl[0], gAirControl[1]};
    gAirControl[0] = gAirControl[1] = 0;
    CampaignBattle = 1;
    gSpent = 0;
    gMineBuy = 0;
    gMoney = 0;
    S().BattlesFought = 0;
    if (!CampaignSetupScreen()) return false;
    S().Nation[0] = static_cast<std::uint8_t>(S().PlayerNations[0]);
    S().Nation[1] = static_cast<std::uint8_t>(S().PlayerNations[1]);
    S().MenLostTotal[0] = S().MenLostTotal[1] = 0;
    for (int i = 0; i < 20; ++i) S().LossCounters[i] = 0;
    ClearResultCounters();
    gSpecialBattle = 0;
    gWideRiver = 0;
    gBeach = 0;
    ClearPlaceAndMapHint();
    S().Nation[1] = static_cast<std::uint8_t>(DrawEnemy());
    // From June to October 1950 a drawn China is exchanged for North Korea, provided North Korea
    // is among the three possible enemies.
    const bool koreanWar = IsBattleDateInRange(6, 50, 10, 50);
    if (koreanWar && S().Nation[1] == kChina)
        for (int p = 1; p < 4; ++p)
            if (S().PlayerNations[p] == kNorthKorea) S().Nation[1] = kNorthKorea;
    ChooseBattleMissions();
    gSpecialBattle = 0;
    SpecialBattleReminder = 0;
    VisibilityClass = RollVisibilityClass();
    ChooseBattleLocation();
    // A start year of 50 gives 50 * 4 + 450 = 650 points plus the roll. A positive preference
    // replaces the whole sum.
    gAllowed = static_cast<std::uint16_t>(Random(250) + 50 * (S().StartYear - 46) + 450);
    if (CorePointsPreference() > 0) gAllowed = CorePointsPreference();
    // Raised just around the default formation and the purchase screen, and lowered before the
    // result is tested, so a cancel does not leave it set.
    CoreForcePurchase = 1;
    BuyDefaultFormation(0);
    const bool bought = PurchaseScreen(0);
    CoreForcePurchase = 0;
    gAirControl[0] = airControl[0];
    gAirControl[1] = airControl[1];
    if (!bought) return false;
    // Set after the purchase has succeeded. RunGeneratedCampaign reads it to tell a campaign in
    // progress, which must not be started again, from a new one.
    S().CampaignFlag = 1;
    S().BattlePhase = kStepSetUp;
    return true;
}

} // namespace

void RunGeneratedCampaign()
{
    if (S().CampaignFlag == 0 && !StartGeneratedCampaign()) return;
    do {
        PumpAndRefresh();
        StartOfLoop();
        if (S().BattlePhase == kStepSetUp && !SetUpGeneratedBattle()) {
            ShowBusyCursor(false);
            return;
        }
        if (!FightBattle(true)) return;
        if (ScoreAndOfferSave(kCampaignOverYear)) {
            AfterBattle();
            // The date moves on when no special battle is rolled; a special battle follows without
            // that advance.
            if (!RollSpecialBattle()) AdvanceCampaignDate();
            ShowCampaignSummary(0);
        }
    } while (S().Year < kCampaignOverYear);
    ShowCampaignSummary(1);
}

// A long campaign ends at year mark 121 like the generated one: battles run to
// 2020, and a mark of 100 would end one dated 2000 or later after every battle.
void RunLongCampaign()
{
    do {
        StartOfLoop();
        if (S().BattlePhase == kStepSetUp && !SetUpLongBattle()) {
            ShowBusyCursor(false);
            return;
        }
        if (!FightBattle(false)) return;
        if (ScoreAndOfferSave(kCampaignOverYear)) {
            // Done while the battle's picture is still up, ahead of the core update and refit in
            // AfterBattle.
            ClearScreenBetweenBattles();
            AfterBattle();
            ShowCampaignSummary(0);
        }
    } while (S().Year < kCampaignOverYear);
    ShowCampaignSummary(1);
    BattleReportScreen();
}
