// The user campaign's driver: node after node, each a stored battle that the
// carried force fights, branching on its result until a link ends it.
#include <cstdio>
#include <cstdlib>

#include "game/core/shell/busy_cursor.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/flow/battle_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/setup/setup_state.h"

#include "game/rules/battle/entrenchment.h"
#include "game/rules/campaign/campaign_rules.h"
#include "game/rules/campaign/core_carry.h"
#include "game/rules/campaign/pbem_campaign_rules.h"
#include "game/rules/combat/air_landings.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/crews.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/computer/auto_deployment.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/setup/air_strikes.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/setup/battle_score.h"
#include "game/rules/setup/battle_start_placement.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/turn/end_of_turn.h"
#include "game/rules/units/campaign_core_update.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/message_panes.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"

#include "game/screens/battle/orders_screen.h"
#include "game/screens/campaign/campaign_points.h"
#include "game/screens/campaign/campaign_runs.h"
#include "game/screens/campaign/campaign_screens.h"
#include "game/screens/flow/battle_driver.h"
#include "game/screens/flow/turn_menus.h"
#include "game/screens/pages/text_page_screens.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/battle_setup.h"
#include "game/screens/setup/purchase.h"

namespace {

// gCampNum takes this value on entry and again after each of the two core merges in SetUpNode.
constexpr std::uint8_t kCampUser = 3;
// Values of S().BattlePhase, which tells a resumed run where to go on. At 0 the node is set up, at
// 1 the player deploys, at 2 only the turn is reset, 3 and 4 name the side to move, and 5 goes
// straight to the link to the next node. Stored games hold these numbers, so renumbering them
// would change what an old save means.
constexpr std::uint8_t kStepSetUp = 0, kStepHumanDeploys = 1, kStepSecondDeploy = 2, kStepSide0 = 3,
                       kStepSide1 = 4, kStepScored = 5;
// Text index of a node's introduction. Indexes 0 to 4 belong to the results -2 to 2, which
// PlayUserCampaign shifts by 2.
constexpr std::int16_t kIntroduction = 5;
constexpr int kPrefPoints0 = 80, kPrefPoints1 = 81;

ScenarioRecord& S() { return ScenarioState; }
const UserCampaignRecord& U() { return gUserCampaign; }

// Shared test after the deployment and turn menus. A battle can also end on turn 99, so the last
// line of FightNode checks PlayerEndedGameFlag as well.
bool PlayerLeft() { return S().Turn > 98; }

void ShowLoadError(const std::string& file, const std::string& reason = {})
{
    // Longer text is cut to fit the buffer by snprintf, terminator included.
    char text[400];
    if (reason.empty()) std::snprintf(text, sizeof text, "Error loading %s [enter]!", file.c_str());
    else std::snprintf(text, sizeof text, "Error loading %s: %s [enter]!", file.c_str(), reason.c_str());
    // A reason needs room, so that message gets the wider pane. When no pane can be had the
    // function returns without waiting, as there would be nothing on screen to answer.
    const int pane = reason.empty() ? ShowFramedMessage(text, 190, 41, 450, 55) : ShowFramedMessage(text, 10, 41, 630, 55);
    if (pane < 0) return;
    WaitForKeyOrClick();
    FreeTempPane(pane);
}

void TakeNodeDate(std::int16_t n)
{
    // Month and year are narrowed to a byte each. The index is not checked here, so it has to be a
    // valid node.
    S().Month = static_cast<std::uint8_t>(U().NodeMonth[n]);
    S().Year = static_cast<std::uint8_t>(U().NodeYear[n]);
}

// A new campaign up to its first node; false when the player left the
// introduction or the opening purchase.
bool StartUserCampaign(std::int16_t campaign)
{
    // Asked before anything is reset, so a player who backs out here keeps the forces and counters
    // as they were.
    if (!ShowUserCampaignText(campaign, 0, kIntroduction, "Start", true)) return false;
    RemovePlayerFormations(0);
    RemovePlayerFormations(1);
    RemovePlayerUnitsFromMap(0);
    RemovePlayerUnitsFromMap(1);
    ControlMode = 1;
    CampaignBattle = 1;
    gSpent = 0;
    gMineBuy = 0;
    gMineBuy2[0] = gMineBuy2[1] = 0;
    gMoney = 0;
    gUsrCampNum = campaign;
    S().UserCampaign = campaign;
    S().BattlesFought = 0;
    S().CampaignNode = 0;
    ClearResultCounters();
    S().MenLostTotal[0] = S().MenLostTotal[1] = 0;
    for (int i = 0; i < 20; ++i) S().LossCounters[i] = 0;
    // Results of an earlier campaign would count in this one's summary.
    gSpecialBattle = 0;
    // The player's nation belongs to the whole campaign, while the enemy nation and both missions
    // come from node 0 and are replaced by SetUpNode at every node.
    S().Nation[0] = U().Nation;
    S().Nation[1] = static_cast<std::uint8_t>(U().NodeEnemyNation[0]);
    S().Mission[0] = static_cast<std::uint8_t>(U().NodeMission[0][0]);
    S().Mission[1] = static_cast<std::uint8_t>(U().NodeMission[0][1]);
    TakeNodeDate(0);
    // Holds the opening location only while the player buys the core. It goes back to 0 below, and
    // SetUpNode then stores the node number in the same field.
    S().LocationId = U().OpeningLocation;
    HomeNation[0] = S().Nation[0];
    HomeNation[1] = S().Nation[1];
    CoreForcePurchase = 0;
    // The sign is dropped and the sum is capped so that it fits 16 bits: -1200 allows 1200 points,
    // and 70000 allows 65000. A node value of 0 falls through to the preference on the next line.
    gAllowed = static_cast<std::uint16_t>(std::min<std::int64_t>(std::llabs(U().NodeBuyPoints[0]), 65000));
    if (gAllowed == 0) gAllowed = CorePointsPreference();
    // A fixed core is not bought, so this whole step is skipped and PlayUserCampaign passes
    // firstFixed to the first merge instead.
    if (U().CoreType != kFixedCore) {
        BuyDefaultFormation(0);
        // Both air values are set to 0 for the purchase only. They are put back before the result
        // is tested, so a cancelled purchase restores them too.
        const std::uint8_t air[2] = {gAirControl[0], gAirControl[1]};
        gAirControl[0] = gAirControl[1] = 0;
        const bool bought = PurchaseScreen(0);
        gAirControl[0] = air[0];
        gAirControl[1] = air[1];
        if (!bought) return false;
    }
    S().LastResult[0] = 0;
    // Set only after both exits above are past. PlayUserCampaign starts a new campaign when this
    // flag is 0 and resumes when it is not.
    S().CampaignFlag = 1;
    S().LocationId = 0;
    S().ScenarioLoaded = 1;
    return true;
}

// The node's battle: its map, the merged forces, purchase and placement;
// false when the run ends here (file, introduction or purchase).
bool SetUpNode(std::int16_t campaign, std::int16_t n, bool firstFixed)
{
    // The record takes the node's values by index, so PlayUserCampaign checks the node for faults
    // before calling this.
    S().LocationId = n;
    S().Nation[1] = static_cast<std::uint8_t>(U().NodeEnemyNation[n]);
    TakeNodeDate(n);
    S().Mission[0] = static_cast<std::uint8_t>(U().NodeMission[n][0]);
    S().Mission[1] = static_cast<std::uint8_t>(U().NodeMission[n][1]);
    S().Visibility = static_cast<std::uint8_t>(U().NodeVisibility[n]);
    // The build points go where the BUILD menu spends them.
    gMineBuy2[0] = static_cast<std::uint16_t>(U().NodeBuild[n][0]);
    gMineBuy2[1] = static_cast<std::uint16_t>(U().NodeBuild[n][1]);
    gWideRiver = U().NodeWideRiver[n];
    gBeach = U().NodeBeach[n];
    S().UserCampaign = campaign;
    S().Turn = 0;
    ShowBusyCursor(true);
    gMineBuy = 0;
    // A damaged battle file ends the run with its reason, not in silence.
    if (!ReadSaveFile(SaveTypeCampaignPlay, campaign, n, &CampaignMapChunkList())) {
        // The busy cursor goes off first because the message waits for a key or click.
        ShowBusyCursor(false);
        ShowLoadError(SaveFileName(SaveTypeCampaignPlay, campaign, n), SaveFileError());
        return false;
    }
    // StartUserCampaign has already shown the introduction of node 0, and no battle came before
    // it. Later nodes show their own text here and make the units that fought the last battle
    // ready again.
    if (n > 0) {
        ShowBusyCursor(false);
        if (!ShowUserCampaignText(campaign, n, kIntroduction, "Start", true)) return false;
        RefitCoreUnits();
        EndBattleUnitStatus();
        ResetUnitsAfterBattle();
        RebuildScreen(0);
    }
    CarryCoreForceIntoBattle(campaign, n, firstFixed);
    gCampNum = kCampUser;
    // A negative count asks for a roll. Any other count goes to side 0 as it stands and side 1
    // gets none: 3 gives 3 and 0, while -1 rolls.
    if (U().NodeAirStrikes[n] < 0) {
        RollAirStrikes();
    } else {
        gAirControl[0] = static_cast<std::uint8_t>(U().NodeAirStrikes[n]);
        gAirControl[1] = 0;
    }
    ShowBusyCursor(false);
    PlaceAuxiliaryUnits(true);
    if (!CampaignBattlePoints(1)) return false;
    PlaceAuxiliaryUnits(false);
    // The flag marks the merge after the purchase as the repeat. It must drop again at once, or
    // the next node's first merge would be taken for a second one.
    gSecondCoreMerge = true;
    const bool merged = CarryCoreForceIntoBattle(campaign, n, false);
    gSecondCoreMerge = false;
    gCampNum = kCampUser;
    // The result of the second merge picks the placement: side 0 alone when it is true, otherwise
    // the general placement followed by automatic deployment of side 1.
    if (merged) {
        PlaceSideUnitsAtBattleStart(0);
    } else {
        PlaceUnitsAtBattleStart(-1);
        AutoDeploySide(1);
    }
    RemoveCrewsAndLostUnits(0);
    TakeNodeDate(n);
    S().CampaignFlag = 1;
    CampaignBattle = 1;
    S().GameLength = static_cast<std::uint8_t>(U().NodeLength[n]);
    // The phase moves on only when every exit above is past, so a half-prepared node is not taken
    // for one that is ready to deploy.
    S().BattlePhase = kStepHumanDeploys;
    ResetReinforcementUnits();
    return true;
}

// Deployment and the half-turns from the saved phase; false when the player left.
bool FightNode(std::int16_t n)
{
    if (S().BattlePhase == kStepHumanDeploys) {
        // Taken from the node again because a resumed game enters here without passing through
        // SetUpNode. The turn loop repeats this for games resumed in mid-battle.
        gWideRiver = U().NodeWideRiver[n];
        gBeach = U().NodeBeach[n];
        S().Turn = 0;
        PlaceUnitsAtBattleStart(-1);
        ResetReinforcementUnits();
        DeployPhaseMenu(0);
        if (PlayerLeft()) return false;
        // Leaving the deployment menu returns before this line, so the phase still stands at
        // deployment.
        S().BattlePhase = kStepSecondDeploy;
    }
    if (S().BattlePhase == kStepSecondDeploy) {
        S().Turn = 0;
        S().BattlePhase = kStepSide0;
    }
    for (std::int16_t side = 0; side < 2; ++side)
        if (ComputerSide[side] == 0) EntrenchAllUnits(side);
    PlaceUnitMarkers();
    for (std::int16_t i = 0; i < UnitCount; ++i)
        if (gUnit[i].InUse != 0 && gUnit[i].Side <= 1) {
            SetUnitDisplayIcon(gUnit[i].Side, i);
            SetUnitSpriteByStrength(i);
        }
    // A battle already scored needs only its markers and icons. Returning true lets the caller go
    // on to the next node without another turn.
    if (S().BattlePhase == kStepScored) return true;
    do {
        gWideRiver = U().NodeWideRiver[n];
        gBeach = U().NodeBeach[n];
        // The phase test lets a game resumed at side 1 skip this half. In a normal pass this block
        // ends by setting kStepSide1, so the next block runs in the same pass.
        if (S().BattlePhase == kStepSide0 && S().Turn <= S().GameLength) {
            // Happens once per battle: opening bombardment and an end-of-turn phase for both
            // sides, before turn 1 begins. A game resumed on turn 3 does not repeat it.
            if (S().Turn == 0) {
                PrepareAirUnits();
                AssignOpeningBombardment(0);
                AssignOpeningBombardment(1);
                EndOfTurnPhase(0);
                EndOfTurnPhase(1);
                S().Turn = 1;
            }
            if (ControlMode != 3) OrdersPhaseMenu(0);
            if (PlayerLeft()) {
                // EXIT GAME on the turn menu leaves the campaign too, resumable
                // from its last save; the battle is not scored.
                PlayerEndedGameFlag = 1;
                break;
            }
            RunComputerTurn(0);
            EndOfTurnPhase(0);
            S().BattlePhase = kStepSide1;
        }
        if (S().BattlePhase == kStepSide1 && S().Turn <= S().GameLength) {
            RunComputerTurn(1);
            EndOfTurnPhase(1);
            S().BattlePhase = kStepSide0;
        }
        // Counted after both halves. With a length of 12, turn 12 is still fought, and the step to
        // 13 ends the loop.
        S().Turn = static_cast<std::uint8_t>(S().Turn + 1);
    } while (BattleContinues() && S().Turn <= S().GameLength);
    // Turn 99 also ends a battle; only the player's own end leaves the campaign.
    return !(PlayerLeft() && PlayerEndedGameFlag == 1);
}

} // namespace

// Every pass of the loop sets up, fights, scores and links one node, and the saved phase decides
// which of these steps are skipped. Running into a link that ends the campaign, or losing the
// first unit, shows the final summary; errors and a player's exit return without it.
void PlayUserCampaign(std::int16_t number)
{
    const std::int16_t campaign = ClampUserCampaignNumber(number);
    if (!ReadUserCampaign(campaign)) {
        ShowLoadError(UserCampaignFileName(campaign));
        return;
    }
    // A field out of range would play on as read (money wrapped, 255 air strikes): the file is refused, as it stands.
    if (const std::string fault = UserCampaignFault(U()); !fault.empty()) {
        ShowLoadError(UserCampaignFileName(campaign), fault);
        // The refused campaign has already been read into the shared record, so it is emptied
        // before returning.
        ClearUserCampaign();
        return;
    }
    gCampNum = kCampUser;
    // FightNode reads this flag together with the turn. A 1 left from an earlier game would make a
    // battle that ends on turn 99 look like the player leaving.
    PlayerEndedGameFlag = 0;
    // True only for the first node of a new campaign with a fixed core. A resumed campaign leaves
    // it false, and it drops after the first set-up.
    bool firstFixed = false;
    if (S().CampaignFlag == 0) {
        if (!StartUserCampaign(campaign)) return;
        firstFixed = U().CoreType == kFixedCore;
    }
    for (;;) {
        gPref[kPrefPoints0] = gPref[kPrefPoints1] = 0;
        // Kept in a local because CampaignNode moves on after scoring, while the closing text must
        // still be that of the node just fought.
        std::int16_t n = S().CampaignNode;
        // A shared file's node may be out of range, or its values: the run
        // ends as for a missing battle file, with the message.
        if (*UserCampaignNodeFault(U(), n) != '\0') {
            ShowLoadError(SaveFileName(SaveTypeCampaignPlay, campaign, n));
            return;
        }
        if (S().BattlePhase == kStepSetUp) {
            if (!SetUpNode(campaign, n, firstFixed)) return;
            firstFixed = false;
        }
        if (!FightNode(n)) return;
        // A game saved after scoring comes back with its next node already chosen, so scoring
        // again would count the battle twice.
        if (S().BattlePhase != kStepScored) {
            ScoreBattle();
            if (IsFirstUnitOutOfAction(0)) {
                SpecialBattleDialog(kSpecialCampaignLost);
                ShowCampaignSummary(1);
                return;
            }
            // Set before the save list below, so a game saved there resumes after the scoring and
            // not in the battle.
            S().BattlePhase = kStepScored;
            const int result = S().LastResult[0];
            // Result -2 shows text 0 and result 2 shows text 4. A result outside this range shows
            // no text and leaves CampaignNode unchanged.
            if (result >= -2 && result <= 2) {
                ShowUserCampaignText(campaign, n, static_cast<std::int16_t>(result + 2), "Go On", false);
                S().CampaignNode = UserCampaignNextNode(U(), n, result);
            }
            ClosePanel(&SharedPanel);
            SaveGameListScreen(0);
        }
        const std::int16_t m = S().CampaignNode;
        // A link at or past the end marker, or a negative one, finishes the campaign. The last
        // battle is still counted before the final summary.
        if (m >= kUserCampaignEnd || m < 0) {
            UpdateCampaignCoreUnits();
            S().BattlesFought = static_cast<std::int16_t>(S().BattlesFought + 1);
            break;
        }
        // Sends the next pass through SetUpNode, since the phase would otherwise still read as
        // scored.
        S().BattlePhase = kStepSetUp;
        TakeNodeDate(m);
        EndBattleUnitStatus();
        ResetUnitsAfterBattle();
        UpdateCampaignCoreUnits();
        RefitCoreUnits();
        S().BattlesFought = static_cast<std::int16_t>(S().BattlesFought + 1);
        ShowCampaignSummary(0);
    }
    ShowCampaignSummary(1);
}
