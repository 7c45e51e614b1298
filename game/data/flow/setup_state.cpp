/*
 * Holds the options of the battle set-up with their starting values. SetSetupDefaults restores
 * just the options it lists; the battle reset calls it and then restores the rest, so
 * SetupCancelled or HomeNation survives a call made outside the reset.
 */
#include "game/data/flow/setup_state.h"

#include "game/core/shell/state_resets.h"

std::uint8_t SetupCancelled = 0;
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
std::uint8_t TimeOfDay = 5;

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
const battle_reset::Registrar kReset([] {
    SetSetupDefaults();
    SetupCancelled = 0;
    UnitNationOverride = {};
    TimeOfDay = 5;
    HomeNation[0] = HomeNation[1] = 0;
    CapturedMode = 0;
});
} // namespace
