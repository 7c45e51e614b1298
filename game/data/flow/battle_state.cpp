/*
 * Holds the battle's shared state together with the constant tables for unit colours and the
 * computer's purchase. The reset registered here clears SideBroken alone.
 */
#include "game/data/flow/battle_state.h"

#include "game/core/shell/state_resets.h"

std::int32_t OrdersEnded = 0;
std::uint8_t TakeOverRequest = 0;
std::uint8_t ViewingSide = 0;
std::uint8_t SideBroken[2] = {0, 0};
std::uint8_t SideColourGroup[2] = {0, 0};
std::uint8_t GameExited = 0;
std::int16_t ForcedBattleResult = 0;
std::uint8_t AbortBattleFlag = 0;
std::int32_t CurrentSaveSlot = 0;

namespace {
// A broken side is found anew by each battle's end test.
const battle_reset::Registrar kReset([] { SideBroken[0] = SideBroken[1] = 0; });
} // namespace

// Indexed by nation number, which must lie in 0..99 because the table has no guard of its own.
const std::uint8_t NationColourGroup[100] = {
    0, 2, 1, 2, 1, 3, 1, 1, 4, 2, 2, 2, 1, 1, 2, 1, 0, 4, 1, 4, 1, 1, 2, 4, 1, 4, 2, 1, 1, 1, 1, 4, 1, 0,
    0, 0, 1, 2, 1, 1, 3, 1, 1, 2, 0, 0, 1, 2, 1, 2, 0, 1, 1, 0, 2, 0, 4, 2, 1, 4, 0, 0, 0, 1, 3, 0, 1, 2,
    1, 2, 0, 1, 0, 1, 4, 0, 1, 2, 3, 0, 3, 4, 2, 0, 1, 0, 0, 4, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

const std::uint16_t MinimumComputerPoints[4] = {300, 300, 150, 150};
// With factor 25 a spending of 400 points gives side 1 1000 points; with factor 4 it gives 160.
const std::uint16_t SecondPurchaseFactor[4] = {25, 20, 5, 4};

namespace {
KRV_BATTLE_TABLE(OrdersEnded);
KRV_BATTLE_TABLE(TakeOverRequest);
KRV_BATTLE_TABLE(ViewingSide);
KRV_BATTLE_TABLE(SideColourGroup);
KRV_BATTLE_TABLE(AbortBattleFlag);
KRV_BATTLE_TABLE(GameExited);
KRV_BATTLE_TABLE(ForcedBattleResult);
KRV_BATTLE_TABLE(CurrentSaveSlot);
} // namespace
