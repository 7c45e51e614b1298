/*
 * Defines the state the battle set-up leaves behind, with its starting values, and a routine that
 * puts the screen's choices back to them.
 */
#include "game/data/setup/setup_state.h"

#include "game/core/shell/state_resets.h"

SetupMarks gSetupMarks;
std::uint8_t UseCustomMap = 0;
std::uint8_t VisibilityClass = 5;
std::uint8_t WaterConditions = 0;
std::int16_t ForcedMapHint = -1;
std::uint8_t UnlimitedAmmo = 0;
std::uint8_t CoreForcePurchase = 0;
std::uint8_t PurchaseMode = 1;
std::uint8_t HomeNation[2] = {};
std::uint8_t CapturedMode = 0;
UnitNationOverrideRecord UnitNationOverride;

// Repeats the initial values above, so change both together. gSetupMarks, HomeNation, CapturedMode
// and UnitNationOverride are not touched and keep what they held.
void SetSetupDefaults()
{
    UseCustomMap = 0;
    VisibilityClass = 5;
    WaterConditions = 0;
    ForcedMapHint = -1;
    UnlimitedAmmo = 0;
    CoreForcePurchase = 0;
    PurchaseMode = 1;
}

namespace {
// The set-up's choices start from the values above in each battle.
KRV_BATTLE_TABLE(gSetupMarks);
KRV_BATTLE_TABLE(UseCustomMap);
KRV_BATTLE_TABLE(VisibilityClass);
KRV_BATTLE_TABLE(WaterConditions);
KRV_BATTLE_TABLE(ForcedMapHint);
KRV_BATTLE_TABLE(UnlimitedAmmo);
KRV_BATTLE_TABLE(CoreForcePurchase);
KRV_BATTLE_TABLE(PurchaseMode);
KRV_BATTLE_TABLE(HomeNation);
KRV_BATTLE_TABLE(CapturedMode);
KRV_BATTLE_TABLE(UnitNationOverride);
} // namespace
