// The orders screen driven by scripted input on a starter scenario: moves,
// turns and shots given with the mouse.
#include <fstream>

#include <gtest/gtest.h>

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/turn_state.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/map/terrain_flags.h"

#include "game/view/sound/sound_channels.h"
#include "game/view/sound/sound_effects.h"
#include "game/view/sound/sound_output.h"

#include "tests/common/orders_fixture.h"
#include "tests/common/sound_fixture.h"

namespace orders_test {
namespace {

using battle_test::StepInput;

// These tests play one half-turn each through the real orders screen and then read the game's
// global records. The steps are queued first, each with a condition and an input;
// OrdersPhaseScreen then runs them in that order and returns when the half-turn or the game is
// ended. Values needed from the middle of the run are copied out inside a step, since the globals
// may have changed by the time the screen returns. AllDone guards the other checks: a step whose
// condition was not met is named by Pending.
TEST_F(OrdersScreen, AClickOnAnEmptyHexMovesTheUnitThereAlongAPath)
{
    const int toX = kOwnX, toY = kOwnY + 2;
    ScreenUp();
    // The hex is turned into a pixel inside the step, not when it is queued, so the click fits the
    // map view as it stands at that moment.
    driver.When("click two hexes away", [] { return OnOrdersScreen(); }, [=](StepInput& in) {
        int x, y;
        HexPoint(toX, toY, x, y);
        in.Click(x, y).Wait(20);
    });
    Snap("orders_path_move.png", [] { return OnOrdersScreen(); });
    EndTurn();
    OrdersPhaseScreen(0);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(+gLoc[own].X, toX);
    EXPECT_EQ(+gLoc[own].Y, toY);
    EXPECT_GT(int{gUnit[own].MovesUsed}, 0);
    EXPECT_EQ(UndoMove.Unit, own) << "the move can be taken back";
    // UndoMove keeps the hex the unit left: it went from kOwnY to kOwnY + 2, and the stored row is
    // still kOwnY.
    EXPECT_EQ(UndoMove.Y, kOwnY);
    EXPECT_EQ(OrdersEnded, 1);
}

// Infantry with an assault boat clicked onto the water beside it: the boat is
// launched and the unit boards it, the boat becomes the selected unit, and the
// boarding sound (effect 1) plays for the infantry that is now carried.
TEST_F(OrdersScreen, InfantryBoardingItsBoatPlaysTheBoardingSound)
{
    const auto sounds = folder.Path() / "game data" / "sounds";
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the screen runs. The content "x" is no real sound; that is enough
    // here because only the file names in output.plays are counted.
    std::ofstream(sounds / "SOUNDS.INI") << "[soundeffects]\nsound001=board.wav\n";
    std::ofstream(sounds / "board.wav") << "x";
    ForgetSoundsIni();
    sound_test::RecordingOutput output;
    SetSoundOutput(&output);
    gComStarted = true;
    gPref[PREF_SOUND] = 1;
    gUnit[own].UnitClass = 1;  // Rifle Squad: infantry
    gUnit[own].CarriesBoat = 1;
    gUnit[own].Status = 0;
    gUnit[own].MovesUsed = 0;
    const int toX = kOwnX, toY = kOwnY + 1;
    // Assigned, not added to the old flags, so the hex is water and nothing else.
    gBlock[HexIndex(toX, toY)].TerrainFlags = static_cast<std::int32_t>(Terrain::Water);
    gBlock[HexIndex(toX, toY)].Level = -2;
    // Static because the lambda that writes it captures nothing; a plain local could not be
    // reached from there.
    static std::int16_t selected = -1;
    ScreenUp();
    driver.When("click the water", [] { return OnOrdersScreen(); }, [=](StepInput& in) {
        int x, y;
        HexPoint(toX, toY, x, y);
        in.Click(x, y).Wait(20);
    });
    // The condition holds this step back until the unit's Carrier is a real unit slot, so the
    // selection is read after the boarding and not in the middle of it.
    driver.When("boarded", [this] { return OnOrdersScreen() && IsUnitSlot(gUnit[own].Carrier); },
                [](StepInput& in) {
                    selected = UndoMove.Unit;
                    in.Wait(5);
                });
    EndTurn();
    OrdersPhaseScreen(0);
    const std::int16_t carrier = gUnit[own].Carrier;
    int boardings = 0;
    // Adds 1 for each play of the file, so the check further down fails for a missing sound as
    // well as for one played twice.
    for (const auto& p : output.plays) boardings += p.file == "board.wav";
    // The clean-up comes before the first ASSERT, which would leave the test at once on failure.
    // The sound output points at a local object, so it must be unset before that object goes away.
    ResetSoundChannels();
    SetSoundOutput(nullptr);
    ForgetSoundsIni();
    gComStarted = false;
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    ASSERT_TRUE(IsUnitSlot(carrier)) << "the unit boarded its boat";
    EXPECT_EQ(selected, carrier) << "the boat became the selected unit (its move is the one to undo)";
    EXPECT_EQ(boardings, 1) << "the boarding sound played once";
}

TEST_F(OrdersScreen, ARightClickOnAnEmptyHexTurnsTheUnitAndCannotBeUndone)
{
    gUnit[own].Speed = 4;  // a mover: the hull turns with it
    const int toX = kOwnX - 2, toY = kOwnY;
    ScreenUp();
    driver.When("right-click west", [] { return OnOrdersScreen(); }, [=](StepInput& in) {
        int x, y;
        HexPoint(toX, toY, x, y);
        in.RightClick(x, y).Wait(20);
    });
    EndTurn();
    OrdersPhaseScreen(0);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(+gLoc[own].X, kOwnX) << "a right click never moves";
    // The hull facing is held twice, as a hex direction in gLoc and as a bearing in gUnit. Both
    // expected values come from the same pair of hexes, so a turn that updates only one record
    // fails.
    EXPECT_EQ(+gLoc[own].HullFacing, HexDirection(kOwnX, kOwnY, toX, toY));
    EXPECT_EQ(+gUnit[own].HullFacing, BearingBetweenHexes(kOwnX, kOwnY, toX, toY));
    // -1 means that no unit has a move to take back.
    EXPECT_EQ(UndoMove.Unit, -1);
}

TEST_F(OrdersScreen, ALeftClickOnASeenEnemyTargetsItAndFires)
{
    PlaceMapObject(enemy, kOwnX + 2, kOwnY);  // hidden as the scenario stores it: the screen's spotting shows it
    const int ammo = TotalAmmo(own);
    bool seen = false;
    ScreenUp();
    // The captures are by reference, which works because the locals outlive OrdersPhaseScreen,
    // where the step runs.
    driver.When("click the enemy", [] { return true; }, [&](StepInput& in) {
        // Read before the click: afterwards the shots may have removed the enemy, and the sighting
        // would no longer show what the player could see.
        seen = gLosList[own][enemy] == 1;
        int x, y;
        HexPoint(gLoc[enemy].X, gLoc[enemy].Y, x, y);
        in.Click(x, y).Wait(300);  // the shots, their messages and any reaction fire
    });
    Snap("orders_shot.png", [] { return OnOrdersScreen(); });
    EndTurn();
    OrdersPhaseScreen(0);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_TRUE(seen) << "two hexes over open ground";
    // Firing spends rounds; what the shots did to the enemy (and its answer)
    // is up to the dice, which may also have cleared the target since.
    EXPECT_LT(TotalAmmo(own), ammo) << "it fired at the enemy clicked";
    EXPECT_TRUE(gUnit[own].Target == enemy || gUnit[own].Target == -1) << gUnit[own].Target;
}

TEST_F(OrdersScreen, EscapeLeavesNothingAndTheHalfTurnEndsOnlyWhenAsked)
{
    ScreenUp();
    driver.When("escape", [] { return OnOrdersScreen(); },
                [](StepInput& in) { in.Key(plat::vk::kEscape).Wait(20); });
    // N declines the question, so the half-turn must still be running for the EndTurn step that
    // follows. Had Q alone ended it, that step would be left over and AllDone would fail.
    driver.When("asked, no", [] { return OnOrdersScreen(); }, [this](StepInput& in) {
        driver.ForgetPrinted();
        in.Key('Q').Wait(20).Key('N').Wait(20);
    });
    EndTurn();
    OrdersPhaseScreen(0);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(OrdersEnded, 1);
    EXPECT_EQ(int{LeaveTurnMenuFlag}, 1);
    EXPECT_EQ(int{ScenarioState.Turn}, 1) << "ending the half-turn is not ending the game";
}

TEST_F(OrdersScreen, EndingTheGameOutsideEmailGamesEndsTheBattle)
{
    ScreenUp();
    // No EndTurn is queued here: the button and the Y must make OrdersPhaseScreen return by
    // themselves. OrdersEnded therefore stays 0, which tells this exit from the end of a
    // half-turn.
    driver.When("end the game", [] { return OnOrdersScreen(); }, [](StepInput& in) {
        in.Button(kOrdersEndGame).Wait(20).Key('Y');
    });
    OrdersPhaseScreen(0);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(OrdersEnded, 0);
    EXPECT_EQ(int{PlayerEndedGameFlag}, 1);
    EXPECT_EQ(int{ScenarioState.Turn}, int{kTurnGameEnded});
}


TEST_F(OrdersScreen, SideOneSelectsItsOwnUnitsThatTheEnemyHasNotSpotted)
{
    // Hot-seat: side 0's half-turn left its side as the current one.
    CurrentSide = 0;
    ScenarioState.BattlePhase = PhaseSide1Turn;
    std::int16_t second = -1;
    // The loop condition stops at the first match, so this is the lowest-numbered unit of side 1
    // other than enemy.
    for (std::int16_t n = 0; n < UnitCount && second < 0; ++n)
        if (gUnit[n].InUse && gUnit[n].Side == 1 && n != enemy) second = n;
    ASSERT_GE(second, 0);
    PlaceMapObject(enemy, kOwnX, kOwnY + 6);
    PlaceMapObject(second, kOwnX + 3, kOwnY + 6);
    gLoc[enemy].Hidden = gLoc[second].Hidden = 1;  // side 0 has seen neither
    RemoveMapObject(own);
    ScreenUp();
    driver.When("click side 1's second unit", [] { return OnOrdersScreen(); }, [&](StepInput& in) {
        int x, y;
        HexPoint(gLoc[second].X, gLoc[second].Y, x, y);
        in.Click(x, y).Wait(20);
    });
    EndTurn();
    OrdersPhaseScreen(1);
    EXPECT_TRUE(driver.AllDone()) << driver.Pending();
    EXPECT_EQ(LastSelectedUnit, second) << "a click on an own unit selects it";
    // The clicked hex is three columns away in the same row. If the click were taken for an empty
    // hex, it would order the selected unit to move there, and enemy would have left kOwnX.
    EXPECT_EQ(int{gLoc[enemy].X}, kOwnX) << "and is no move order for the unit selected before";
    EXPECT_EQ(int{gLoc[enemy].Y}, kOwnY + 6);
}

} // namespace
} // namespace orders_test
