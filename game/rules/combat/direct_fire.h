// Direct fire of one weapon slot at one enemy unit, and the weapon choices
// that combat and the computer share.
#pragma once

#include <cstdint>

// Resolves slot k's direct fire at the target: ammunition, hit chance, volleys, effects.
void FireAtUnit(std::int16_t firer, std::int16_t slot, std::int16_t target);
// The volleys slot k fires at the target at distance d: the AP rounds of a
// strike aircraft's load, or a rifle squad's men less the range.
std::int16_t VolleyCount(std::int16_t firer, std::int16_t slot, std::int16_t target, std::int16_t d);
// The ammunition kind 0..3 the slot should use against the target, 9 when none;
// *defeat becomes 1 when the best rating reached 100.
std::int16_t WeaponVersusTargetClass(std::int16_t firer, std::int16_t slot, std::int16_t target,
                                     std::uint8_t* defeat = nullptr);
// The weapon (cache index) / slot with the highest kill value against the target at the range; -1 none.
std::int16_t BestWeaponAgainst(std::int16_t unit, std::int16_t range, std::int16_t target);
std::int16_t BestWeaponSlotAgainst(std::int16_t unit, std::int16_t range, std::int16_t target);
// The slot for reaction fire at a ground target / at an aircraft; -1 none.
std::int16_t ChooseReactionWeaponSlot(std::int16_t unit, std::int16_t target);
std::int16_t ChooseAntiAircraftSlot(std::int16_t unit, std::int16_t target);
// The best hit chance (percent) of the unit's slots that may fire at the target; 0 none.
std::int16_t BestHitChanceAgainst(std::int16_t unit, std::int16_t target);
// Reaction fire of a unit whose op-fire filter is set: 1 when it fired or assaulted.
std::int16_t FilteredReactionFire(std::int16_t unit, std::int16_t target);
// After the owner was fired at, its filter takes in the firer.
void WidenOpFireFilter(std::int16_t owner, std::int16_t firer, std::int16_t distance, std::int16_t weapon);
// True when the weapon, 15 % better, gets through the owner's weakest armour.
bool WeaponThreatensArmour(std::int16_t weapon, std::int16_t distance, std::int16_t kind, std::int16_t firer,
                           std::int16_t owner);
