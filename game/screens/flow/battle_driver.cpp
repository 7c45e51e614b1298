/*
 * Runs a battle from set-up through purchase, deployment and alternating half-turns to its score,
 * as a state machine. RunBattle picks the first Step from the saved BattlePhase, then lets each
 * step function do its stretch and name the next until one answers Return. Return means only that
 * the driver stops, which may be the end, a cancelled menu or a save for the other player. For
 * that reason a step sets BattlePhase before it saves, so that the file resumes at the right
 * place. Turn serves both as the turn number and, above 98, as the mark that the game is over.
 * BattleContinues judges the end of the battle for the half-turn steps and can itself change the
 * game's length.
 */
#include "game/screens/flow/battle_driver.h"

#include <cstring>

#include "game/core/numbers/random.h"
#include "game/core/shell/busy_cursor.h"

#include "game/data/editor/map_generator_record.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/slots.h"
#include "game/data/pbem/pbem.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/setup/setup_state.h"
#include "game/data/shell/settings.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/combat/air_support.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/map/map_sides.h"
#include "game/rules/map/victory_hexes.h"
#include "game/rules/setup/air_strikes.h"
#include "game/rules/setup/battle_locations.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/setup/battle_score.h"
#include "game/rules/setup/formation_buy.h"
#include "game/rules/turn/end_of_turn.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/panels.h"

#include "game/screens/battle/deployment.h"
#include "game/screens/battle/orders_screen.h"
#include "game/screens/flow/battle_report.h"
#include "game/screens/flow/turn_menus.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/battle_setup.h"
#include "game/screens/setup/player_control.h"
#include "game/screens/setup/purchase.h"

// The driver calls these stages through the table and not by name, so one can be exchanged without
// touching the flow. The initialisers go by position and must keep the order of the struct's
// fields.
BattleSteps gBattleSteps = {EndOfTurnPhase,   RunComputerTurn,      AssignOpeningBombardment, ComputerPurchase,
                            BattleSetupScreen, ChooseBattleLocation, GenerateBattleMap};

namespace {

constexpr std::uint8_t kMissionAdvance = 1;
constexpr std::uint8_t kMissionDelay = 2;
constexpr std::uint8_t kMissionDefend = 3;
// Indexes into gPref; a value other than 0 there replaces the points worked out for that side.
constexpr int kPrefPointsSide0 = 80;
constexpr int kPrefPointsSide1 = 81;
constexpr std::uint8_t kVisibilityClassNewBattle = 5;

// Where the driver goes next; each value is one stretch of the battle.
enum class Step {
    NewBattle,        // set-up and side 0's purchase
    Side1Purchase,
    UnitsToEdges,
    Dispatch,         // the common dispatch after a purchase or a deployment
    Side1DeploysAfterPurchase,
    Side1Deploys,
    Side0Deploys,
    TurnLoop,         // top of the half-turn loop
    Side1HalfTurn,    // the loop entered at side 1's half-turn
    Side1EndTest,     // side 1's end test of an e-mail game after the game was ended
    TurnEnd,
    End,
    Return,
};

ScenarioRecord& S()
{
    return ScenarioState;
}

// A side's password doubles as the sign of an e-mail game: the steps below test it to decide
// between saving for the other player and going straight on.
bool HasPassword(int side)
{
    return gEmail.Password[side][0] != '\0';
}

// Steps ask this after each menu, because a menu can return normally with the game ended.
bool GameEnded()
{
    return S().Turn > 98;
}

// A Mission read from a file indexes the four-entry tables only when in range.
int MissionIndex(std::uint8_t mission)
{
    return mission < 4 ? mission : 0;
}

// A nation of 100 or more gets group 0 and is kept from indexing the table.
std::uint8_t ColourGroupOf(std::uint8_t nation)
{
    return nation < 100 ? NationColourGroup[nation] : 0;
}

// Runs on each entry, for a resumed battle as well as a new one. It leaves BattlePhase and Turn
// alone, since FirstStep and the turn loop read them next.
void EnterBattle()
{
    ClearActivePanels();
    CampaignBattle = 0;
    GameExited = 0;
    InScenarioEditor = 0;
    S().CampaignFlag = 0;
    S().MenLostTotal[0] = S().MenLostTotal[1] = 0;
    for (int i = 0; i < 20; ++i) S().LossCounters[i] = 0;
}

// Maps the saved phase to the step that continues it. The two report phases show the report at
// once and run no step.
Step FirstStep()
{
    switch (S().BattlePhase) {
    case PhaseSide0Turn: return Step::TurnLoop;
    case PhaseReportOnly8:
    case PhaseReportOnly9: BattleReportScreen(); return Step::Return;
    case PhaseSide1DeploysAfterPurchase: return Step::Side1DeploysAfterPurchase;
    case PhaseNewBattle: return Step::NewBattle;
    case PhaseAwaitingFirstEmailSave: return Step::Dispatch;
    case PhaseSide1Purchase: return Step::Side1Purchase;
    case PhaseBothBought: return Step::UnitsToEdges;
    case PhaseSide1Deploys: return Step::Side1Deploys;
    case PhaseSide0Deploys: return Step::Side0Deploys;
    // Side 1's turn lands here, as does any phase not listed; Side1HalfTurn checks the phase again
    // and passes anything but side 1's turn to TurnEnd.
    default: TakeOverRequest = 0; return Step::Side1HalfTurn;
    }
}

} // namespace

void GenerateBattleMap()
{
    // Marks the battle as not coming from a scenario, which later lets BattleContinues roll for
    // extra turns past the set length.
    S().ScenarioLoaded = 0;
    // Without a map from the list (refused and told, or none chosen) the battle gets a generated
    // map, not whatever map the last battle left in memory.
    if (UseCustomMap && LoadMapListScreen()) {
        // A map from the list gets its victory hexes here, and the return keeps the generator from
        // running over it.
        GenerateVictoryHexes();
        return;
    }
    ShowBusyCursor(true);
    // The location's values must be taken before the generator starts. The words are then passed
    // in the order 3, 1, 0, 2 and not in the record's own order, so they cannot be tidied into a
    // plain sequence.
    TakeLocationGeneratorValues(S().LocationId);
    const std::int16_t* w = MapGeneratorOf(S().LocationId).Word;
    GenerateRandomMap(w[3], w[1], w[0], w[2], w[4], w[5], w[6], w[7]);
    ShowBusyCursor(false);
}

namespace {

// Side 0's points: the roll and the year, or the preference; capped by its mission.
void RollSide0Points()
{
    gSpent = 0;
    // In year 50 the fixed part is 100 * 4 + 500 = 900, to which the roll is added.
    gAllowed = static_cast<std::uint16_t>(Random(2500) + 100 * (S().Year - 46) + 500);
    const auto preferred = static_cast<std::uint16_t>(gPref[kPrefPointsSide0]);
    if (preferred > 0) gAllowed = preferred;
    // The caps come after the preference and so hold for it too: a preferred 30000 becomes 26000
    // for a defender.
    if (S().Mission[0] == kMissionDefend && gAllowed > 26000) gAllowed = 26000;
    if (S().Mission[0] == kMissionDelay && gAllowed > 32500) gAllowed = 32500;
}

// False when the player cancelled the purchase (the battle then ends unscored).
bool HumanPurchase(std::int16_t side)
{
    // The default formation is bought before the screen opens. The mine count is cleared for each
    // buyer and copied to the side's own slot only when the purchase went through.
    BuyDefaultFormation(side);
    gMineBuy = 0;
    if (!PurchaseScreen(side)) {
        S().Turn = kTurnPurchaseCancelled;
        return false;
    }
    gMineBuy2[side] = gMineBuy;
    return true;
}

// Counterpart of HumanPurchase without a way to cancel; it too starts the mine count at zero and
// files it under the side.
void ComputerBuys(std::int16_t side)
{
    gMineBuy = 0;
    gBattleSteps.ComputerPurchase(side);
    UnitListScreen(1, FirstUnitOfSide(side), 0, 0, -1);
    gMineBuy2[side] = gMineBuy;
}

// The set-up's purchase mode: 1 side 0 buys on the screen unless the
// computer buys for it, 2 always on the screen, any other value the computer buys.
bool Side0BuysOnScreen()
{
    if (PurchaseMode == 2) return true;
    return PurchaseMode == 1 && gCompBuy[0] == 0;
}

// Sets up a battle in a fixed order: clear the old forces, ask for the settings, choose the
// location, make the map, then let side 0 buy. Later stages use what earlier ones stored, so the
// order matters.
Step NewBattle()
{
    SideBroken[0] = SideBroken[1] = 0;
    gWideRiver = 0;
    gBeach = 0;
    gMineBuy = 0;
    RemovePlayerFormations(0);
    RemovePlayerFormations(1);
    RemovePlayerUnitsFromMap(0);
    RemovePlayerUnitsFromMap(1);
    const std::int16_t first = Random(4);
    S().GameLength = static_cast<std::uint8_t>(15 + first + Random(4));

    // Cleared before the set-up screen and read after it, so that a cancel from an earlier battle
    // does not stop this one.
    gSetupMarks.Cancelled = 0;
    gBattleSteps.BattleSetup();
    SideColourGroup[0] = ColourGroupOf(S().Nation[0]);
    SideColourGroup[1] = ColourGroupOf(S().Nation[1]);
    // Two nations of one colour group would look alike, so side 1 is moved to group 3.
    if (SideColourGroup[0] == SideColourGroup[1]) SideColourGroup[1] = 3;
    if (gSetupMarks.Cancelled) return Step::Return;

    RestoreStatusLinePane();
    DecideMapSides();
    VisibilityClass = kVisibilityClassNewBattle;
    // Choosing the location may not alter the visibility settled at set-up, so it is held over the
    // call and put back.
    const std::uint8_t visibility = S().Visibility;
    gBattleSteps.ChooseLocation();
    S().Visibility = visibility;
    RollAirStrikes();
    // The extra turns depend on the location and can be added only once it is chosen; they come on
    // top of the length rolled earlier.
    S().GameLength = static_cast<std::uint8_t>(S().GameLength + ExtraBattleTurns(S().LocationId));
    S().Wind = static_cast<std::uint8_t>(Random(6));
    // Sight lines worked out on an earlier map would be wrong on the new one.
    std::memset(gLosList, 0, sizeof gLosList);
    gBattleSteps.BattleMap();

    RollSide0Points();
    if (Side0BuysOnScreen()) {
        if (!HumanPurchase(0)) return Step::Return;
    } else {
        // Only a computer buyer is given this floor, raised after the mission caps. A person buys
        // with the points as rolled.
        const std::uint16_t least = MinimumComputerPoints[MissionIndex(S().Mission[0])];
        if (gAllowed < least) gAllowed = least;
        ComputerBuys(0);
    }

    if (PbemSetUp == 0) {
        // Set before either save below, so that the saved game opens at side 1's purchase. With
        // PbemSetUp on, the phase is left as it stands and Dispatch goes by it.
        S().BattlePhase = PhaseSide1Purchase;
        SecurityMenu(0);
        if (HasPassword(0)) {
            SaveGameListScreen(1);
            return Step::Return;
        }
        if (ControlMode == 2) {
            SaveGameListScreen(0);
            return Step::Return;
        }
    }
    return Step::Dispatch;
}

// Side 1's points follow side 0's spending, by side 1's mission.
void Side1Points()
{
    // Spending beyond the allowance does not earn the other side more points.
    if (gSpent > gAllowed) gSpent = gAllowed;
    // When both sides advance the battle is even: side 1 may spend exactly what side 0 spent.
    if (S().Mission[0] == kMissionAdvance && S().Mission[1] == kMissionAdvance)
        gAllowed = gSpent;
    else {
        // 2.5 times a large spending passes 65535; it stays at the most points can hold.
        const std::uint32_t points = gSpent * std::uint32_t{SecondPurchaseFactor[MissionIndex(S().Mission[1])]} / 10;
        // The factor counts in tenths: at 25, a spending of 10000 allows 25000, while 40000 would
        // allow 100000 and is held at 65535.
        gAllowed = static_cast<std::uint16_t>(points > 0xFFFF ? 0xFFFF : points);
    }
    const auto preferred = static_cast<std::uint16_t>(gPref[kPrefPointsSide1]);
    if (preferred > 0) gAllowed = preferred;
    // Cleared last, because the points above are worked out from side 0's spending; from here it
    // counts side 1's.
    gSpent = 0;
}

// Side 1's points must be worked out first, while gSpent still holds side 0's total. With
// PbemSetUp on, no purchase is made here and just the phase moves on.
Step Side1Purchase()
{
    Side1Points();
    if (PbemSetUp == 0) {
        if (ControlMode == 2 && !HasPassword(0)) {
            // Two humans at one machine: side 1 buys and deploys, then the game is saved.
            if (!HumanPurchase(1)) return Step::Return;
            // The phase is moved on before the deployment menu, so that a save made from there
            // returns to the deployment and not to the purchase.
            S().BattlePhase = PhaseSide1DeploysAfterPurchase;
            PlaceUnitsAtBattleStart(-1);
            if (!DeployPhaseMenu(1)) return Step::Return;
            if (!GameEnded()) {
                // The saved game resumes at UnitsToEdges, with side 0 next at the machine.
                S().BattlePhase = PhaseBothBought;
                SaveGameListScreen(0);
            }
            return Step::Return;
        }
        if (gCompBuy[1] == 0) {
            if (!HumanPurchase(1)) return Step::Return;
        } else {
            ComputerBuys(1);
        }
    }
    S().BattlePhase = PhaseBothBought;
    SecurityMenu(1);
    return GameEnded() ? Step::Return : Step::UnitsToEdges;
}

// Places the units of both sides and opens side 1's deployment. The phase changes before the
// automatic save, so loading that file does not place them again.
Step UnitsToEdges()
{
    PlaceUnitsAtBattleStart(-1);
    S().BattlePhase = PhaseSide1Deploys;
    if (HasPassword(1)) AutoSaveEmailGame(1, false);
    return Step::Side1Deploys;
}

Step Dispatch()
{
    switch (S().BattlePhase) {
    case PhaseAwaitingFirstEmailSave:
        // Moved on before saving, otherwise the loaded file would come back to this case and save
        // again without end.
        S().BattlePhase = PhaseSide1Purchase;
        AutoSaveEmailGame(0, true);
        return Step::Return;
    case PhaseSide1Purchase: return Step::Side1Purchase;
    case PhaseBothBought: return Step::UnitsToEdges;
    case PhaseSide1Deploys: return Step::Side1Deploys;
    case PhaseSide0Deploys: return Step::Side0Deploys;
    // Other phases mean that the deployments are over, so play enters the half-turn loop with no
    // take-over pending.
    default: TakeOverRequest = 0; return Step::TurnLoop;
    }
}

// A side deploys, by the computer or its player; false when the player failed the password.
bool DeploySide(std::int16_t side)
{
    if (gCompDeploy[side]) {
        AutoDeploySide(side);
        return true;
    }
    return DeployPhaseMenu(side);
}

// Turn 0 tells the half-turn loop that the opening has still to be played. Dispatch reads the
// phase set here and goes on to Side1Deploys.
Step Side1DeploysAfterPurchase()
{
    S().Turn = 0;
    if (PbemSetUp == 0 && !DeploySide(1)) return Step::Return;
    if (GameEnded()) return Step::Return;
    S().BattlePhase = PhaseSide1Deploys;
    EntrenchAllUnits(0);
    EntrenchAllUnits(1);
    return Step::Dispatch;
}

Step Side1Deploys()
{
    S().Turn = 0;
    // Two people at one machine: side 1 had its deployment in Side1Purchase, so only side 0's menu
    // is shown and the turns begin at once.
    if (ControlMode == 2 && !HasPassword(0)) {
        PlaceUnitsAtBattleStart(-1);
        if (!DeployPhaseMenu(0) || GameEnded()) return Step::Return;
        S().BattlePhase = PhaseSide0Turn;
        return Step::TurnLoop;
    }
    if (PbemSetUp == 0 && !DeploySide(1)) return Step::Return;
    if (GameEnded()) return Step::Return;
    // Set before the e-mail save, so that the file opens at side 0's deployment. Without a
    // password the driver walks on to the same step directly.
    S().BattlePhase = PhaseSide0Deploys;
    if (HasPassword(0)) {
        AutoSaveEmailGame(0, false);
        return Step::Return;
    }
    return Step::Side0Deploys;
}

Step Side0Deploys()
{
    S().Turn = 0;
    if (PbemSetUp == 0 && !DeploySide(0)) return Step::Return;
    if (GameEnded()) return Step::Return;
    S().BattlePhase = PhaseSide0Turn;
    // Entrenching waits until the last deployment is done, because it works on the units of both
    // sides.
    EntrenchAllUnits(0);
    EntrenchAllUnits(1);
    if (HasPassword(1)) AutoSaveEmailGame(1, false);
    TakeOverRequest = 0;
    return Step::TurnLoop;
}

// Plays the opening once, before turn 1: each side's plan is followed by its own spotting, and the
// end-of-turn work comes after both. Setting Turn to 1 keeps the loop from coming back here.
void TurnZero()
{
    ViewingSide = ControlMode == 0 ? 1 : 0;
    PrepareAirUnits();
    gBattleSteps.OpeningPlan(0);
    RunSpottingRuns(0);
    gBattleSteps.OpeningPlan(1);
    RunSpottingRuns(1);
    gBattleSteps.EndOfTurn(0);
    gBattleSteps.EndOfTurn(1);
    S().Turn = 1;
}

// Callers settle the phase, the turn and any end-of-turn work first, since the receiving player
// continues from the state as it is at this call.
void SaveEmailGame(std::int16_t side)
{
    const ChunkList list = EmailChunkList();
    UpdatePbemLedger(CurrentSaveSlot, side, 0, 1);
    WriteSaveFile(SaveTypeEmail, CurrentSaveSlot, 0, &list);
}

// A human gives the side's orders when the computer plays the other side or
// neither, or when the player asked to take over from the computer.
bool HumanOrders(std::int16_t side)
{
    // ControlMode 0 has the computer play side 0, and 1 has it play side 1. So for side 0 the
    // value is 1: mode 1 gives the orders to a person, mode 0 leaves them to the computer.
    const int computerPlaysOther = side == 0 ? 1 : 0;
    return ControlMode == computerPlaysOther || ControlMode == 2 || (ControlMode == 3 && TakeOverRequest);
}

// The computer moves its formations; in an e-mail game only after the orders were ended.
void ComputerMoves(std::int16_t side)
{
    if (!HasPassword(1) || OrdersEnded == 1) gBattleSteps.ComputerTurn(side);
}

// Handles the top of the loop. A battle resumed in side 1's turn passes straight through, because
// the phase and not the step says whose turn it is.
Step Side0HalfTurn()
{
    if (S().BattlePhase != PhaseSide0Turn) return Step::Side1HalfTurn;
    if (S().Turn == 0) TurnZero();
    if (HumanOrders(0)) {
        if (!OrdersPhaseMenu(0)) return Step::Return;
        if (GameEnded()) return Step::End;
    }
    ComputerMoves(0);
    // Asked once and kept: BattleContinues may roll dice and lengthen the game, so a second call
    // in this step could give another answer.
    const bool goesOn = BattleContinues();
    if (HasPassword(1) && goesOn) {
        // Orders not yet ended mean a break in the middle of the turn: the game is saved with the
        // phase unchanged, and loading it returns to the same orders.
        if (OrdersEnded == 1) {
            gBattleSteps.EndOfTurn(0);
            S().BattlePhase = PhaseSide1Turn;
        }
        SaveEmailGame(0);
        return Step::Return;
    }
    if (HasPassword(1)) {
        gBattleSteps.EndOfTurn(0);
        if (GameEnded()) {
            // The score is taken under one report phase and the file saved under the other.
            // FirstStep answers both with the report alone, so the finished game cannot be played
            // on.
            S().BattlePhase = PhaseReportOnly8;
            ScoreBattle();
            S().BattlePhase = PhaseReportOnly9;
        } else {
            S().BattlePhase = PhaseSide1Turn;
        }
        SaveEmailGame(0);
    } else if (goesOn) {
        // If the battle does not go on, the phase stays side 0's, and Side1HalfTurn then gives
        // side 1 no orders.
        gBattleSteps.EndOfTurn(0);
        S().BattlePhase = PhaseSide1Turn;
    }
    return HasPassword(0) ? Step::Return : Step::Side1HalfTurn;
}

// Plays side 1's orders if the phase is really side 1's. A game already ended skips them, but an
// e-mail game still passes through the end test, which scores it and writes the last file.
Step Side1HalfTurn()
{
    if (GameEnded()) return HasPassword(1) ? Step::Side1EndTest : Step::End;
    if (S().BattlePhase != PhaseSide1Turn) return Step::TurnEnd;
    if (HumanOrders(1) && !OrdersPhaseMenu(1)) return Step::Return;
    ComputerMoves(1);
    return Step::Side1EndTest;
}

Step Side1EndTest()
{
    const bool goesOn = BattleContinues();
    if (HasPassword(1) && goesOn) {
        if (OrdersEnded == 1) {
            gBattleSteps.EndOfTurn(1);
            S().BattlePhase = PhaseSide0Turn;
            // An e-mail game returns here without reaching TurnEnd, so the turn has to be counted
            // now.
            S().Turn = static_cast<std::uint8_t>(S().Turn + 1);
        }
        SaveEmailGame(1);
        return Step::Return;
    }
    if (HasPassword(1)) {
        // Mirror of side 0's ending, with the two report phases the other way round. Turn becomes
        // the end mark only after scoring, so ScoreBattle still sees the turn on which the battle
        // finished.
        S().BattlePhase = PhaseReportOnly9;
        ScoreBattle();
        S().BattlePhase = PhaseReportOnly8;
        S().Turn = kTurnGameEnded;
        SaveEmailGame(1);
        return Step::Return;
    }
    if (goesOn) {
        gBattleSteps.EndOfTurn(1);
        S().BattlePhase = PhaseSide0Turn;
    }
    return Step::TurnEnd;
}

Step TurnEnd()
{
    // Asked before the count goes up, because the test compares the turn just played with the
    // game's length.
    const bool goesOn = BattleContinues();
    // The end mark is not counted past, so a game ended during the turn stays ended.
    if (S().Turn < kTurnGameEnded) S().Turn = static_cast<std::uint8_t>(S().Turn + 1);
    return goesOn && S().Turn < kTurnGameEnded ? Step::TurnLoop : Step::End;
}

// Scores a game that was played out at this machine; finished e-mail games are scored in the
// half-turn steps and do not come here.
Step End()
{
    S().BattlePhase = PhaseEnded;
    ScoreBattle();
    return Step::Return;
}

Step Run(Step step)
{
    switch (step) {
    case Step::NewBattle: return NewBattle();
    case Step::Side1Purchase: return Side1Purchase();
    case Step::UnitsToEdges: return UnitsToEdges();
    case Step::Dispatch: return Dispatch();
    case Step::Side1DeploysAfterPurchase: return Side1DeploysAfterPurchase();
    case Step::Side1Deploys: return Side1Deploys();
    case Step::Side0Deploys: return Side0Deploys();
    case Step::TurnLoop: return Side0HalfTurn();
    case Step::Side1HalfTurn: return Side1HalfTurn();
    case Step::Side1EndTest: return Side1EndTest();
    case Step::TurnEnd: return TurnEnd();
    case Step::End: return End();
    case Step::Return: break;
    }
    return Step::Return;
}

// What BattleContinues counts of a side.
struct SideCount {
    int total = 0;
    // Also gains 9 for each victory hex held, so it can be greater than total.
    int effective = 0;
    int gone = 0;
    int held = 0;
};

// Counts the units in play and the victory hexes of one side. Units still to arrive are left out,
// so they neither strengthen a side nor count as lost.
SideCount CountSide(int side)
{
    SideCount c;
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        if (!u.InUse || u.Side != side || u.NotYetArrived) continue;
        ++c.total;
        // Status is used as an ordered scale: below retreating a unit is effective, beyond routed
        // it is gone, and those between add to the total alone.
        if (u.Status < StatusRetreating) ++c.effective;
        if (u.Status > StatusRouted) ++c.gone;
    }
    for (int h = 0; h < kVictoryHexes; ++h)
        if (S().VictoryHexTable.Owner[h] == side) {
            // Holding ground can keep a weak side going. With 30 units, 3 of them effective, one
            // hex gives 12 and 3 * 12 = 36 is not below 30; without it 9 is, and the side breaks.
            c.effective += 9;
            ++c.held;
        }
    return c;
}

// An air landing or a reinforcement is still to come.
bool ArrivalsToCome()
{
    // From the last turn on, nothing more is waited for, so the losses decide.
    if (S().Turn >= S().GameLength) return false;
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        const bool airTransport = u.UnitClass == kGliderClass || u.UnitClass == 60 || u.UnitClass == 61;
        if (airTransport && u.Damage == 0) return true;
    }
    for (int i = 0; i < UnitCount && i < kMaxUnits; ++i) {
        const UnitRecord& u = gUnit[i];
        if (u.ReinforcementTurn > 0 && u.ReinforcementTurn >= S().Turn) return true;
    }
    return false;
}

} // namespace

// The loop holds no state beyond the step; whatever must survive a save is in the scenario record.
void RunBattle()
{
    EnterBattle();
    for (Step step = FirstStep(); step != Step::Return;) step = Run(step);
}

// Not a plain query: it sets the SideBroken marks anew, may add a turn to the game and uses random
// numbers. Side 0 is judged first, and an early answer leaves side 1 unexamined.
bool BattleContinues()
{
    if (gSettings.FLAGCheatOn && ForcedBattleResult > 0) {
        S().Turn = S().GameLength;
        return false;
    }
    if (GameEnded()) return false;
    // Cleared before the test for arrivals, so neither side is marked broken while units are still
    // to come.
    SideBroken[0] = SideBroken[1] = 0;
    const SideCount side0 = CountSide(0);
    if (ArrivalsToCome()) return true;

    // This also holds at 0 == 0, so a side with no unit in play counts as broken. It fights on
    // only while it holds a victory hex.
    if (side0.total == side0.gone) {
        SideBroken[0] = 1;
        if (side0.held == 0) return false;
    }
    if (side0.effective == 0) return S().Turn <= S().GameLength;
    // Fewer than a third effective breaks a side; multiplying avoids rounding, so 3 of 10 breaks
    // it (9 < 10) and 4 of 10 does not.
    if (3 * side0.effective < side0.total) SideBroken[0] = 1;
    if (SideBroken[0] && side0.held == 0) return false;

    const SideCount side1 = CountSide(1);
    if (side1.total == side1.gone) {
        SideBroken[1] = 1;
        if (side1.held == 0) return false;
    }
    if (side1.effective == 0) return false;
    if (3 * side1.effective < side1.total) SideBroken[1] = 1;
    if (SideBroken[1] && side1.held == 0) return false;

    // E-mail games and loaded scenarios stop at the exact length and return before the roll for an
    // extra turn below.
    if (HasPassword(0)) return S().Turn != S().GameLength;
    if (S().ScenarioLoaded == 1) return S().Turn < S().GameLength;
    // With length 20 on turn 20, a roll under 25 makes the length 21. Without it the battle still
    // goes on now and ends when turn 21 is tested.
    if (S().Turn == S().GameLength && S().GameLength > 0 && Random(99) < 25)
        S().GameLength = static_cast<std::uint8_t>(S().GameLength + 1);
    if (S().Turn > S().GameLength && S().GameLength > 0) return false;
    // A length of 0 means no fixed end: the later the turn, the likelier the stop. A roll of 5
    // ends the battle from turn 26 on, since 5 + 26 = 31.
    if (S().GameLength == 0 && Random(10) + S().Turn > 30) return false;
    return true;
}
