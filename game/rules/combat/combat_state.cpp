/*
 * Defines the single copy of the values that the combat rules pass to each other through globals.
 * Each variable defined here is also named once in the KRV_BATTLE_TABLE list below, so the two
 * lists have to be kept in step when one changes.
 */
#include "game/rules/combat/combat_state.h"

#include "game/core/shell/state_resets.h"

// Starts at -1 because 0 is a valid unit number.
std::int16_t FiringUnit = -1;
std::uint8_t ShotFiredFlag = 0;
std::uint8_t ShotSound = 0;
std::uint8_t PushBackFlag = 0;
std::uint8_t MoveInterruptedFlag = 0;
std::uint8_t AmmoCountedFlag = 0;
std::int16_t SelectedAmmoKind = 0;
std::int16_t LastShotRange = 0;
std::uint8_t ClusterRoundFlag = 0;
std::uint8_t IndirectFireActive = 0;
std::uint8_t SpottingPassActive = 0;
std::uint8_t LaunchRespottingPass = 0;
std::uint8_t StandOffAttackFlag = 0;
std::uint8_t AiFireFlag = 0;
// Slots count from 1 here, leaving 0 free to mean every slot, whereas the bookkeeping functions
// count slots from 0.
std::int16_t SingleWeaponSlot = 0;
std::uint8_t AreaFireFlag = 0;
std::uint8_t HitChancePreviewFlag = 0;
std::uint8_t RetreatPhaseActive = 0;
CombatMarks gCombatMarks;

namespace {
KRV_BATTLE_TABLE(FiringUnit);
KRV_BATTLE_TABLE(ShotFiredFlag);
KRV_BATTLE_TABLE(ShotSound);
KRV_BATTLE_TABLE(PushBackFlag);
KRV_BATTLE_TABLE(MoveInterruptedFlag);
KRV_BATTLE_TABLE(AmmoCountedFlag);
KRV_BATTLE_TABLE(SelectedAmmoKind);
KRV_BATTLE_TABLE(LastShotRange);
KRV_BATTLE_TABLE(ClusterRoundFlag);
KRV_BATTLE_TABLE(IndirectFireActive);
KRV_BATTLE_TABLE(SpottingPassActive);
KRV_BATTLE_TABLE(LaunchRespottingPass);
KRV_BATTLE_TABLE(StandOffAttackFlag);
KRV_BATTLE_TABLE(AiFireFlag);
KRV_BATTLE_TABLE(SingleWeaponSlot);
KRV_BATTLE_TABLE(AreaFireFlag);
KRV_BATTLE_TABLE(HitChancePreviewFlag);
KRV_BATTLE_TABLE(RetreatPhaseActive);
KRV_BATTLE_TABLE(gCombatMarks);
} // namespace
