// The base fixture of the purchase tests: a battle reset as BattleTest does,
// a battle in June 1980 with the nations' experience on, the sides' nations
// set by the case, and the order-of-battle image forgotten afterwards.
#pragma once

#include <cstdint>

#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "tests/common/battle_test.h"

class PurchaseTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        ScenarioState.Year = 80;
        ScenarioState.Month = 6;
        gPref[PREF_COUNTRY_EXP] = 1;
    }
    void TearDown() override
    {
        ForgetObImage();
        BattleTest::TearDown();
    }
    static void PlayNations(int side0, int side1)
    {
        ScenarioState.Nation[0] = static_cast<std::uint8_t>(side0);
        ScenarioState.Nation[1] = static_cast<std::uint8_t>(side1);
    }
};
