// State that the combat rules share while a fire order runs: one value each,
// kept in memory only (never saved). Fire orders nest (reaction fire fires
// inside the order that provoked it), so after an inner order returns these
// hold the inner order's values.
#pragma once

#include <cstdint>

// The unit whose fire order runs; -1 after a refusal.
extern std::int16_t FiringUnit;
// 1 when the last fire order fired anything.
extern std::uint8_t ShotFiredFlag;
// Sound of the shot being fired.
extern std::uint8_t ShotSound;
// A unit was pushed back while the order ran: the remaining slots hold fire.
extern std::uint8_t PushBackFlag;
// A moving unit was hit or stopped: its multi-hex move ends.
extern std::uint8_t MoveInterruptedFlag;
// One round has been counted for the slot now firing.
extern std::uint8_t AmmoCountedFlag;
// The ammunition kind the next hit-chance estimate assumes.
extern std::int16_t SelectedAmmoKind;
// Range of the last direct shot; 99 after indirect fire and air strikes.
extern std::int16_t LastShotRange;
// Set while indirect fire delivers cluster munitions (weapon classes 14 and 15).
extern std::uint8_t ClusterRoundFlag;
// Set while indirect fire resolves its impacts.
extern std::uint8_t IndirectFireActive;
// Set while a spotting pass runs (reaction fire is being offered).
extern std::uint8_t SpottingPassActive;
// Set around the re-spotting of a long missile flight: inner orders fire no missiles.
extern std::uint8_t LaunchRespottingPass;
// Set while an aircraft attacks from stand-off range: lets the rules accept an off-map firer.
extern std::uint8_t StandOffAttackFlag;
// Set by the computer around its repeated fire: no explosive charge (weapon
// class 25) is fired or set off meanwhile.
extern std::uint8_t AiFireFlag;
// Set while a fire order fires the unit's single chosen slot (1..4); 0 every slot.
extern std::int16_t SingleWeaponSlot;
// Set while the order is area fire at a hex.
extern std::uint8_t AreaFireFlag;
// Set while a screen only shows the hit chance: the estimate's random draws are fixed.
extern std::uint8_t HitChancePreviewFlag;
// Set while the end-of-turn retreat phase runs.
extern std::uint8_t RetreatPhaseActive;

// The marks the combat rules leave for each other between their steps.
struct CombatMarks {
    // Set on the first shot of an order; the spotting pass reads and clears it.
    std::uint8_t UnitsMoved = 0;
    // Set by the blast rules while they resolve a unit standing next to the
    // impact hex rather than in it: such hits are weaker.
    std::uint8_t SplashHit = 0;
    // 1 while a unit makes an evasive or withdrawal move: missile fire then
    // starts no evasive action of the helicopter it fires at.
    std::uint8_t Evasion = 0;
    // Where the first shell of the current order landed.
    std::int16_t LastImpactX = 0, LastImpactY = 0;
    // Where the last bombardment shell landed; kept between orders.
    std::int16_t LastBombardImpactX = 0, LastBombardImpactY = 0;
    // The nearest enemy found by the last CountVisibleEnemies that saw one;
    // the enemy searches set it to -1.
    std::int16_t NearestVisibleEnemy = -1;
};
extern CombatMarks gCombatMarks;
