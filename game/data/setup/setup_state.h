// What the battle set-up leaves for the battle driver, the location choice,
// the map generator and the purchase: one byte or word each, not saved.
#pragma once

#include <cstdint>

// The set-up's exit and the battle's time of day.
struct SetupMarks {
    // 1 when the player left the set-up screen with EXIT; the driver clears it
    // before the screen and abandons the battle when it is set.
    std::uint8_t Cancelled = 0;
    // The battle's time of day: 5 is noon.
    std::uint8_t TimeOfDay = 5;
};
extern SetupMarks gSetupMarks;
// MAP TYPE: 1 a stored map is loaded, 0 one is generated.
extern std::uint8_t UseCustomMap;
// Index into the base visibility table of the location choice (0..5).
extern std::uint8_t VisibilityClass;
// 0 no major water, 1 a wide river north to south, 2 a beach, 3 a wide river
// of random course.
extern std::uint8_t WaterConditions;
// Outside campaigns a value of 0 or more replaces the location's map hint; -1 none.
extern std::int16_t ForcedMapHint;
// 1: firing uses no ammunition.
extern std::uint8_t UnlimitedAmmo;
// 1 while a new campaign's core force is bought.
extern std::uint8_t CoreForcePurchase;
// How side 0's force is bought: 1 on the purchase screen unless the computer
// buys for it, 2 always on the purchase screen, any other value by the computer.
extern std::uint8_t PurchaseMode;
// Each side's own nation while it buys from another nation's order of battle.
extern std::uint8_t HomeNation[2];
// Units bought from another nation: 0 as allies (their own crews), 1 as
// captured equipment (the home nation's crews).
extern std::uint8_t CapturedMode;

// The nation units are created for while a side buys: each player's override
// nation, used while the switch is 1.
struct UnitNationOverrideRecord {
    std::uint8_t nation[2] = {};
    std::uint8_t on = 0;
};
extern UnitNationOverrideRecord UnitNationOverride;

// The values every set-up screen starts from: a random map, visibility class
// 5, no water, no forced hint, ammunition counted, no core purchase, mode 1.
void SetSetupDefaults();
