#include "game/rules/combat/combat_state.h"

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
std::int16_t SingleWeaponSlot = 0;
std::uint8_t AreaFireFlag = 0;
std::uint8_t HitChancePreviewFlag = 0;
std::uint8_t UnitsMovedFlag = 0;
std::uint8_t RetreatPhaseActive = 0;
