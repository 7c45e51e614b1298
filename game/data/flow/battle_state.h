// The state of the battle in play that the driver keeps and the rules,
// the map view and the screens read: its phase values, who ended or left
// the turn, whose view is shown and the sides' colours.
#pragma once

#include <cstdint>

// Values of ScenarioState.BattlePhase.
enum BattlePhaseValue : std::uint8_t {
    PhaseNewBattle = 0,
    PhaseSide1Deploys = 1,
    PhaseSide0Deploys = 2,
    PhaseSide0Turn = 3,
    PhaseSide1Turn = 4,
    PhaseEnded = 5,
    PhaseSide1Purchase = 6,
    PhaseBothBought = 7,
    PhaseReportOnly8 = 8,
    PhaseReportOnly9 = 9,
    PhaseSide1DeploysAfterPurchase = 10,
    PhaseAwaitingFirstEmailSave = 222,
};

// Turn values that end a battle: 99 the game was ended, 100 a purchase was cancelled.
inline constexpr std::uint8_t kTurnGameEnded = 99;
inline constexpr std::uint8_t kTurnPurchaseCancelled = 100;

// Set by the orders screen: 1 when the player ended the turn, 0 when the game was left.
extern std::int32_t OrdersEnded;
// Set by the computer turn's key handler: the player wants to take over.
extern std::uint8_t TakeOverRequest;
// The side whose view the screens show.
extern std::uint8_t ViewingSide;
// Sides that BattleContinues found broken.
extern std::uint8_t SideBroken[2];
// Sprite colour group of each side.
extern std::uint8_t SideColourGroup[2];
// Sprite colour group (0 to 4) of each nation's units.
extern const std::uint8_t NationColourGroup[100];
// 1 when a player aborted the e-mail password screen: the battle set-up then
// returns to the opening menu.
extern std::uint8_t AbortBattleFlag;
// 1 after a player ended the game with EXIT GAME.
extern std::uint8_t GameExited;
// Result 1 to 5 forced by the debug keys of the orders screen; 0 none.
extern std::int16_t ForcedBattleResult;
// Slot of the game in play.
extern std::int32_t CurrentSaveSlot;

// Least points of a computer side 0, and side 1's points in tenths of side 0's
// spending, by Mission.
extern const std::uint16_t MinimumComputerPoints[4];
extern const std::uint16_t SecondPurchaseFactor[4];
