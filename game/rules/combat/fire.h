// A unit's fire order and the tests around it: may it fire, at what, with
// which slot, and at what range.
#pragma once

#include <cstdint>

#include "game/rules/combat/combat_bookkeeping.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"

// Codes of FireAtTarget; a slot leaves 1..4 when it fired, 9..90+k when it did not.
enum FireResultCode : std::int16_t {
    FireNoSlot = 0,
    FireIndirect = 1,
    FireDirect = 2,
    FireMissilePath = 3,
    FireSmokeRounds = 4,
    FireOutOfReach = 9,
    FireNoShotsInSlot = 10,        // + slot
    FireInsideMinimumRange = 12,
    FireOutsideArc = 13,
    FireNoTurretArc = 14,
    FireWithheldOrCluster = 15,
    FirePinnedAaWithheld = 16,
    FireTargetWithoutStrength = 50,  // + slot
    FireAircraftTooClose = 60,       // + slot
    FireNoStandOffWeapon = 70,       // + slot
    FireUnusableByAircraft = 80,     // + slot
    FireMissionEnded = 90,           // + slot
    FireExplosivesDetonated = 99,
    FireNoTarget = 100,
    FireBadFirer = 101,
    FireOwnSide = 102,
    FireHexOffMap = 103,
    FireSoftWithoutHe = 105,
    FireCloseAssault = 106,
    FireFortArc = 108,
    FireHexOrderImpossible = 109,
    FireNoRange = 110,
    FirePushedBack = 111,
    FireFlameAtAircraft = 113,
    FireSmokeFirstSlotOnly = 116,
    FireFirerBroken = 117,
    FireNoShots = 154,
    FireFirerNotInUse = 156,
    FireBeyondReach = 160,
    FireNoSuitableAmmo = 177,
    FireStrikeBeyondReach = 193,
    FireNotArrived = 997,
    FireExplosivesAtHex = 11712,
    FireDemolitionNoRadio = 11713,
    FireDemolitionNoContact = 11714,
};

// Fires the unit's order at its Target; shots below 0: each slot fires what
// it has left this turn, else that many shots a slot. Whether anything fired
// is ShotFiredFlag afterwards.
std::int16_t FireAtTarget(std::int16_t unit, std::int16_t shots);
// Turns a sighting of an enemy at 5 hexes or more into a smoke order three
// quarters of the way towards it.
void LaySmokeScreen(std::int16_t unit, std::int16_t enemy);
// After direct fire the target may turn towards a hidden firer.
void UnitReactionTest(std::int16_t target, std::int16_t firer);
// True when part occurs in text, letter case aside.
bool ContainsNoCase(const char* text, const char* part);
// True when the slot has a kind of ammunition suited to the target.
bool CanEngageTarget(std::int16_t firer, std::int16_t target, std::int16_t slot);
// Range at which the unit can fire HE at a unit (target 0..) or a hex
// (-column, y) over an open line; 999 when it cannot.
std::int16_t WeaponRangeCheck(std::int16_t unit, std::int16_t target, std::int16_t y);
