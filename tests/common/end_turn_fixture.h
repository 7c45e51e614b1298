// The rule-test battlefield with the unit and leader links the end-of-turn
// rules follow set to "none", so that a case names every link it relies on.
#pragma once

#include "tests/common/recording_display.h"
#include "tests/common/small_battle.h"

class EndTurnTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
    }
    RecordingDisplay display_;  // headless: the messages' waits return at once

    static constexpr int kInfantry = 1;
    static constexpr int kTank = 13;
    static constexpr int kFieldGun = 9;
    static constexpr int kFortification = 0;
    static constexpr int kAmmoCarrier = 56;

    // A unit with no leader, crew, formation HQ or carrier; in direct contact.
    static UnitRecord& Put(int n, int x, int y, int side = 0, int unitClass = kInfantry)
    {
        return PlaceStandingUnit(n, x, y, side, unitClass, unitClass == kInfantry ? 0 : 3);
    }

    static void GiveLeader(int n, int rally)
    {
        gUnit[n].LeaderLink = static_cast<std::int16_t>(n);
        gLeader[n].Unit = static_cast<std::int16_t>(n);
        gLeader[n].Rally = static_cast<std::uint8_t>(rally);
        gLeader[n].Active = 1;
    }
};
