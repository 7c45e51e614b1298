// The computer's force purchase: a computer side buys whole formations from
// its nation's pick lists, pass after pass, by its mission, the opponent, the
// date, the map and the points left; a defender also buys mines.
#pragma once

#include <cstdint>

#include "game/rules/computer/pick_lists.h"

// True when the template of the loaded OB is in service at the battle date;
// false for a negative side or a number outside 0..999.
bool IsFormationTypeAvailable(int formation, std::int16_t side);
// Buys the force of the side, whose nation is given, within gAllowed; sets
// gSpent (cost plus a point a pass) and gMineBuy. The garrison mark is off afterwards.
void SelectComputerForce(std::int16_t side, std::int16_t nation);

// One purchase: the fields and counters that live for one SelectComputerForce
// call. Open so that a test can run a single pass on a state it set.
struct ComputerForcePurchase {
    std::int16_t side = 0;
    std::int16_t nation = 0;
    PickList F = DefaultPickList();
    int R = 0;                 // points left: gAllowed - gSpent, less the mines bought since
    int Q = 0;                 // the current choice, kept from step to step
    int p = 0;                 // the pass
    int M = 0, O = 0, Y = 0, K = 0;
    int mineCap = 0, unitCap = 500, supportLimit = 4;
    bool S = false;            // small force
    bool T = false;            // tank heavy
    int core = 0, main = 0, preferred = 0, heavy = 0, support = 0, reserves = 0, extras = 0, air = 0,
        airControl = 0, assaultExtras = 0, attacks = 0, thirdLine = 0, secondary = 0, defenceExtras = 0,
        beach = 0;

    ComputerForcePurchase(std::int16_t side, std::int16_t nation);
    // The default formation, the pick list, the caps and the opening purchases.
    void Start();
    // One pass of the purchase steps, in their order.
    void RunPass();
    // True while another pass is due (after the pass's point is charged).
    bool MorePasses() const;
};
