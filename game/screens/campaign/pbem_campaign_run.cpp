// The e-mail campaign's driver: a chain of battles between two players on
// two machines. Each call is one e-mail step at the stored step byte; it ends
// with a save into the game's e-mail slot for the other player, and the
// opening menu hands the received game back here.
#include <algorithm>
#include <cstring>

#include "game/core/numbers/random.h"
#include "game/core/shell/busy_cursor.h"

#include "game/data/flow/battle_state.h"
#include "game/data/locations/locations.h"
#include "game/data/ob/slots.h"
#include "game/data/pbem/pbem.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/setup/setup_state.h"
#include "game/data/shell/settings.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/campaign/campaign_rules.h"
#include "game/rules/campaign/pbem_campaign_rules.h"
#include "game/rules/campaign/pbem_force_update.h"
#include "game/rules/combat/air_landings.h"
#include "game/rules/combat/crews.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/setup/battle_locations.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/setup/battle_score.h"
#include "game/rules/setup/battle_start_placement.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/turn/end_of_turn.h"
#include "game/rules/units/player_control_rules.h"

#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"

#include "game/screens/battle/orders_screen.h"
#include "game/screens/campaign/campaign_points.h"
#include "game/screens/campaign/campaign_runs.h"
#include "game/screens/campaign/campaign_screens.h"
#include "game/screens/campaign/pbem_campaign_screens.h"
#include "game/screens/flow/battle_report.h"
#include "game/screens/flow/turn_menus.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/player_control.h"
#include "game/screens/setup/purchase.h"

namespace {

constexpr int kPrefPoints0 = 80, kPrefPoints1 = 81;
constexpr int kPasswordTries = 3;
constexpr std::int16_t kPlayer1 = 0, kPlayer2 = 1;
constexpr std::uint16_t kMostPoints = 65000;

ScenarioRecord& S() { return ScenarioState; }

bool PlayerLeft() { return S().Turn > 98; }

void SetStep(PbemStep step) { S().BattlePhase = step; }

// The game goes into the e-mail slot for the other player; the message to
// send it follows only a save that was written (a failed one shows its error).
bool SaveForOpponent(std::int16_t player)
{
    if (!AutoSaveEmailGame(player, true)) return false;
    ShowPbemCampaignMessage(1);
    return true;
}

// Up to three tries; after the third failure nothing changes and nothing is saved.
bool PasswordCheck(std::int16_t side)
{
    for (int i = 0; i < kPasswordTries; ++i)
        if (PbemPasswordScreen(side)) return true;
    ShowBusyCursor(false);
    return false;
}

std::uint16_t Capped(std::uint32_t points) { return static_cast<std::uint16_t>(std::min<std::uint32_t>(points, kMostPoints)); }

void ClearLossTotals()
{
    S().MenLostTotal[0] = S().MenLostTotal[1] = 0;
    for (int i = 0; i < 20; ++i) S().LossCounters[i] = 0;
}

// A new campaign: the set-up, player 1's core force and password, and the
// first save on the PBEM game list.
void StartPbemCampaign()
{
    ClearPassword(kPlayer1);
    RemovePlayerFormations(0);
    RemovePlayerFormations(1);
    RemovePlayerUnitsFromMap(0);
    RemovePlayerUnitsFromMap(1);
    ControlMode = 2;
    gCampNum = kCampaignEmail;
    PlayerEndedGameFlag = 0;
    const std::uint8_t air[2] = {gAirControl[0], gAirControl[1]};
    gAirControl[0] = gAirControl[1] = 0;
    CampaignBattle = 1;
    gSpent = 0;
    gMineBuy = 0;
    gMoney = 0;
    gMoney2[0] = gMoney2[1] = 0;
    S().BattlesFought = 0;
    S().PbemCampaignByte = 0;
    if (!SetUpPbemCampaign()) return;
    S().Nation[0] = static_cast<std::uint8_t>(S().PlayerNations[0]);
    S().Nation[1] = static_cast<std::uint8_t>(S().PlayerNations[1]);
    ClearLossTotals();
    // Left from an earlier campaign, old results would count in this one.
    ClearResultCounters();
    gSpecialBattle = 0;
    gWideRiver = 0;
    gBeach = 0;
    ClearPlaceAndMapHint();
    ChooseBattleMissions();
    gSpecialBattle = 0;
    SpecialBattleReminder = 0;
    VisibilityClass = RollVisibilityClass();
    ChooseBattleLocation();
    CoreForcePurchase = 0;
    gAllowed = static_cast<std::uint16_t>(Random(250) + 50 * (S().StartYear - 46) + 450);
    if (CorePointsPreference() != 0) gAllowed = CorePointsPreference();
    CoreForcePurchase = 1;
    BuyDefaultFormation(0);
    const bool bought = PurchaseScreen(0);
    gAirControl[0] = air[0];
    gAirControl[1] = air[1];
    CoreForcePurchase = 0;
    if (!bought) return;
    S().CampaignFlag = 1;
    gSpecialBattle = 0;
    SpecialBattleReminder = 0;
    SetStep(PbemStepPlayer2Core);
    ShowBusyCursor(false);
    ControlMode = 2;
    // Without a window or a script nobody types a password: no campaign then.
    while (!HasPassword(kPlayer1) && ScreenInputAvailable()) {
        gPBEMMode = kPbemBasicSecurity;
        SecurityMenu(kPlayer1);
    }
    gPBEMMode = kPbemBasicSecurity;
    if (!HasPassword(kPlayer1)) return;
    ShowPbemCampaignMessage(2);
    CurrentSaveSlot = -1;
    SaveGameListScreen(1);
    // The list makes the slot current only after a good save; every slot,
    // 0 included, is an e-mail slot of the list.
    if (CurrentSaveSlot >= 0) ShowPbemCampaignMessage(1);
}

void Player2CoreForce()
{
    SecurityMenu(kPlayer2);
    gAllowed = Capped(SumForceCost(0));
    gSpent = 0;
    CoreForcePurchase = 1;
    BuyDefaultFormation(1);
    const bool bought = PurchaseScreen(1);
    ShowBusyCursor(false);
    CoreForcePurchase = 0;
    if (!bought) return;
    SetStep(PbemStepNextBattle);
    SaveForOpponent(kPlayer2);
}

bool Player1Deploys()
{
    S().Turn = 0;
    ShowBusyCursor(false);
    PlaceSideUnitsAtBattleStart(0);
    DeployPhaseMenu(0);
    if (PlayerLeft()) return false;
    SetStep(PbemStepPlayer2Buys);
    SaveForOpponent(kPlayer1);
    return true;
}

// The next battle: missions, location, rebuild and map, player 1's purchase;
// player 1 deploys in the same call.
void NextBattle()
{
    if (!PasswordCheck(kPlayer1)) return;
    EndBattleUnitStatus();
    ResetUnitsAfterBattle();
    const std::int16_t a = Random(7);
    S().GameLength = static_cast<std::uint8_t>(22 + a + Random(7));
    S().Turn = 0;
    ClearPlaceAndMapHint();
    if (gSpecialBattle == 0 && S().BattlesFought > 0) {
        S().Nation[1] = static_cast<std::uint8_t>(S().PlayerNations[1]);
        ChooseBattleMissions();
        VisibilityClass = RollVisibilityClass();
        ChooseBattleLocation();
        RefitCoreUnits();
        RebuildScreen(0);
    }
    BuildCampaignBattleMap(false);
    ShowBusyCursor(false);
    gMineBuy = 0;
    if (!CampaignBattlePoints(0)) {
        ShowBusyCursor(false);
        return;
    }
    ShowBusyCursor(false);
    SetStep(PbemStepPlayer1Deploys);
    AutoSaveEmailGame(kPlayer1, true);
    Player1Deploys();
}

void Player2BuysAndDeploys()
{
    if (!PasswordCheck(kPlayer2)) return;
    if (BuyPbemPlayer2Force() == 0) {
        ShowBusyCursor(false);
        return;
    }
    ShowBusyCursor(false);
    S().Turn = 0;
    PlaceSideUnitsAtBattleStart(1);
    DeployPhaseMenu(1);
    if (PlayerLeft()) return;
    SetStep(PbemStepPlayer1Turn);
    SaveForOpponent(kPlayer2);
}

// A half-turn that ended with the turn above 98: a debug result hands the
// battle to player 2's score, anything else leaves. True when it was forced.
bool TakeForcedResult()
{
    if (!gSettings.FLAGCheatOn) {
        PlayerEndedGameFlag = 1;
        return false;
    }
    if (ForcedBattleResult <= 0) return false;
    S().Turn = S().GameLength;
    S().PbemCampaignByte = static_cast<std::uint8_t>(ForcedBattleResult);
    ForcedBattleResult = 0;
    SetStep(PbemStepScore);
    return true;
}

void Player1HalfTurn()
{
    if (S().Turn == 0) {
        if (!PasswordCheck(kPlayer1)) return;
        PrepareAirUnits();
        ViewingSide = 0;
        AssignOpeningBombardment(0);
        AssignOpeningBombardment(1);
        ViewingSide = 0;
        EndOfTurnPhase(0);
        EndOfTurnPhase(1);
        S().Turn = 1;
    }
    if (!OrdersPhaseMenu(0)) return;
    if (MidTurnSaveFlag) {
        AutoSaveEmailGame(kPlayer1, true);
        return;
    }
    if (PlayerLeft()) {
        if (TakeForcedResult()) SaveForOpponent(kPlayer1);
        return;
    }
    RunComputerTurn(0);
    EndOfTurnPhase(0);
    SetStep(PbemStepPlayer2Turn);
    SaveForOpponent(kPlayer1);
}

// True when the battle is to be scored in the same call.
bool Player2HalfTurn()
{
    if (PlayerLeft()) {
        // The battle is dropped unscored; player 1 sets up the next one. The
        // next battle starts at turn 0 (turn 99 would make the e-mail check
        // refuse the file on player 1's machine).
        PlayerEndedGameFlag = 1;
        SetStep(PbemStepNextBattle);
        S().Turn = 0;
        AutoSaveEmailGame(kPlayer2, true);
        return false;
    }
    if (!OrdersPhaseMenu(1)) return false;
    if (MidTurnSaveFlag) {
        AutoSaveEmailGame(kPlayer2, true);
        return false;
    }
    if (PlayerLeft()) {
        if (!TakeForcedResult()) return false;
        AutoSaveEmailGame(kPlayer2, true);
        return true;
    }
    RunComputerTurn(1);
    EndOfTurnPhase(1);
    SetStep(PbemStepPlayer1Turn);
    S().Turn = static_cast<std::uint8_t>(S().Turn + 1);
    if (S().Turn > S().GameLength) SetStep(PbemStepScore);
    const bool saved = AutoSaveEmailGame(kPlayer2, true);
    if (S().BattlePhase == PbemStepScore) return true;
    if (saved) ShowPbemCampaignMessage(1);
    return false;
}

void ScorePbemBattle()
{
    if (S().PbemCampaignByte > 0) {
        ForcedBattleResult = S().PbemCampaignByte;
        S().PbemCampaignByte = 0;
        AutoSaveEmailGame(kPlayer2, true);
    }
    S().BattlesFought = static_cast<std::int16_t>(S().BattlesFought + 1);
    ScoreBattle();
    CountPbemResult(1);
    AdvanceCampaignDate();
    if (static_cast<std::uint16_t>(S().BattlesFought) >= static_cast<std::uint16_t>(S().BattleCount))
        S().Year = kPbemOverByBattles;
    if (S().Year < kPbemOverByDate) {
        ShowPbemCampaignSummary(0);
        EndBattleUnitStatus();
        ResetUnitsAfterBattle();
        UpdatePbemSideForce(kPlayer2);
        RefitCoreUnits();
        RebuildScreen(1);
        SetStep(PbemStepReport);
    } else {
        ShowPbemCampaignSummary(1);
        SetStep(PbemStepOver);
    }
    SaveForOpponent(kPlayer2);
}

// Player 1 after a scored battle: the report and his force's update.
void ReportToPlayer1()
{
    BattleReportScreen();
    ShowPbemCampaignSummary(0);
    UpdatePbemSideForce(kPlayer1);
    RefitCoreUnits();
    // Both forces have had the battle's bonus: a special battle lasts one
    // battle (left set, the next battle would repeat it with its factors).
    gSpecialBattle = 0;
    SpecialBattleReminder = 0;
    SetStep(PbemStepNextBattle);
    // The score left the turn at 99; the next battle starts from 0, and a
    // step-0 file at turn 99 would be refused when it is opened again.
    S().Turn = 0;
    AutoSaveEmailGame(kPlayer2, true);
}

} // namespace

std::uint8_t BuyPbemPlayer2Force()
{
    const std::uint32_t c0 = SumForceCost(0), c1 = SumForceCost(1);
    UnitListScreen(1, FirstUnitOfSide(1), 0, 0, -1);
    gSpent = 0;
    gAllowed = PbemPlayer2Points(c0, c1, S().Mission[0], S().Mission[1]);
    gMineBuy = 0;
    const bool bought = PurchaseScreen(1);
    gMineBuy2[1] = gMineBuy;
    return bought ? 1 : 0;
}

void RunPbemCampaign()
{
    MidTurnSaveFlag = 0;
    ControlMode = 2;
    if (S().BattlePhase == PbemStepOver) {
        ShowPbemCampaignSummary(1);
        return;
    }
    if (S().BattlePhase == PbemStepReport) ReportToPlayer1();
    if (S().CampaignFlag == 0) {
        StartPbemCampaign();
        return;
    }
    gPref[kPrefPoints0] = gPref[kPrefPoints1] = 0;
    switch (S().BattlePhase) {
    case PbemStepNextBattle: NextBattle(); break;
    case PbemStepPlayer2Core: Player2CoreForce(); break;
    case PbemStepPlayer1Deploys: Player1Deploys(); break;
    case PbemStepPlayer2Buys: Player2BuysAndDeploys(); break;
    case PbemStepPlayer1Turn: Player1HalfTurn(); break;
    case PbemStepPlayer2Turn:
        if (Player2HalfTurn()) ScorePbemBattle();
        break;
    case PbemStepScore: ScorePbemBattle(); break;
    default: break;
    }
}
