// A unit rebuilt from an OB entry of the starter folder's files.
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "formats/ob_layout.h"

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/units/unit_costs.h"
#include "game/rules/units/unit_creation.h"

#include "tests/common/battle_test.h"

namespace {

// Runs each test inside the game folder, with emptied unit, type and weapon records and side 0 set
// to nation 12 in year 85. The old folder and preferences are noted before they change, since
// TearDown restores both.
class UnitCreation : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(KRV_GAMEFOLDER);
        std::memset(gUnit, 0, sizeof gUnit);
        std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
        std::memset(WeaponCache, 0, sizeof WeaponCache);
        ScenarioState = ScenarioRecord{};
        ScenarioState.Nation[0] = 12;
        ScenarioState.Year = 85;
        std::memcpy(prefs_, gPref, sizeof prefs_);
        gPref[PREF_COUNTRY_EXP] = 1;
        ForgetObImage();
    }
    void TearDown() override
    {
        std::memcpy(gPref, prefs_, sizeof prefs_);
        std::memset(gUnit, 0, sizeof gUnit);
        std::filesystem::current_path(previous_);
        BattleTest::TearDown();
    }

private:
    std::filesystem::path previous_;
    std::int16_t prefs_[kPreferenceCount]{};
};

// Scans entries 1 to 999 for the first whose name does not start with a zero byte. Entry 0 is not
// tried, and -1 means no name was found, which the caller rejects by asserting a positive entry.
int FirstNamedEntry()
{
    for (int e = 1; e < 1000; ++e)
        if (ObByte(ob::kUnitName, e) != 0) return e;
    return -1;
}

TEST_F(UnitCreation, RollsRatingsFromTheNationAndTakesTheType)
{
    ASSERT_NE(LoadObFile(12), nullptr) << ObFileError();
    const int entry = FirstNamedEntry();
    ASSERT_GT(entry, 0);
    // Planted to see what creation keeps: Formation and LeaderLink survive, while Customised goes
    // back to 0.
    gUnit[5].Side = 0;
    gUnit[5].Formation = 7;
    gUnit[5].LeaderLink = 33;
    gUnit[5].Customised = 1;
    // The draws work in pairs, one taken off and one added: experience moves by -3 + 5 = 2 and
    // morale by -2 + 9 = 7 from the nation's table values.
    ScriptedRandom draws({3, 5, 2, 9});
    EXPECT_EQ(CreateUnitFromType(5, static_cast<std::int16_t>(entry), 0, 0), 1);
    const UnitRecord& u = gUnit[5];
    const int era = NationalEraIndex(85);
    EXPECT_EQ(int{u.Experience}, NationalExperienceTable[12][era] - 3 + 5);
    EXPECT_EQ(int{u.Morale}, NationalMoraleTable[12][era] - 2 + 9);
    EXPECT_EQ(int{u.InUse}, 1);
    EXPECT_EQ(int{u.ObNumber}, 12);
    EXPECT_EQ(int{u.ObIndex}, entry);
    EXPECT_EQ(int{u.Customised}, 0);
    EXPECT_EQ(int{u.Formation}, 7);
    EXPECT_EQ(int{u.LeaderLink}, 33);
    EXPECT_EQ(int{u.UnitClass}, ObByte(ob::kUnitClass, entry));
    EXPECT_EQ(std::string(u.Name).substr(0, 5), ObName(ob::kUnitName, entry).substr(0, 5));
    // The four rating draws come first; the type refresh draws after them.
    ASSERT_GE(draws.Requests().size(), 4u);
    // Each rating draw asks for a range of 10. The size assertion has to come first, because
    // begin() + 4 is invalid on a shorter list.
    EXPECT_EQ((std::vector<std::int32_t>{10, 10, 10, 10}),
              std::vector<std::int32_t>(draws.Requests().begin(), draws.Requests().begin() + 4));
}

TEST_F(UnitCreation, SlotsAndEntriesOutsideTheTablesAreRefused)
{
    EXPECT_EQ(CreateUnitFromType(1000, 1, 0, 0), -1);
    EXPECT_EQ(CreateUnitFromType(-1, 1, 0, 0), -1);
    EXPECT_EQ(CreateUnitFromType(3, 1000, 0, 0), -1);
    // Slot 3 is valid and just the entry is out of range, so this shows that a refusal leaves the
    // slot unused.
    EXPECT_EQ(+gUnit[3].InUse, 0);
}

} // namespace

class FormationMembers : public BattleTest {
protected:
    static void Member(int n, int formation)
    {
        gUnit[n].InUse = 1;
        gUnit[n].Formation = static_cast<std::int16_t>(formation);
        // A marker that numbering has to overwrite; a unit that still holds 77 was passed over, as
        // unit 10 is.
        gUnit[n].FormationSlot = 77;
    }
};

TEST_F(FormationMembers, MembersAreNumberedInSlotOrderAndALostHqIsReplaced)
{
    gForm[1].InUse = 1;  // its HQ, unit 7, is still a member
    gForm[1].HqUnit = 7;
    gForm[1].CommandUnit = 3;
    gForm[2].InUse = 1;  // its HQ, unit 9, joined formation 1
    gForm[2].HqUnit = 9;
    gForm[3].InUse = 1;  // no HQ link at all
    gForm[3].HqUnit = -1;
    for (int n : {4, 7, 9}) Member(n, 1);
    for (int n : {5, 8}) Member(n, 2);
    Member(6, 3);
    Member(10, 5);  // a formation not in use is left alone
    RenumberFormationMembers();
    EXPECT_EQ(int{gForm[1].HqUnit}, 7);
    EXPECT_EQ(int{gForm[1].CommandUnit}, 7) << "the commanding unit is the HQ unit";
    EXPECT_EQ(int{gForm[1].DeployMode}, 0);
    EXPECT_EQ(int{gForm[2].HqUnit}, 5) << "the first member in slot order takes over";
    EXPECT_EQ(int{gForm[2].CommandUnit}, 5);
    // Replacing a lost HQ also sets DeployMode to 10, whereas formation 1, which kept its HQ, has
    // 0.
    EXPECT_EQ(int{gForm[2].DeployMode}, 10);
    EXPECT_EQ(int{gForm[3].HqUnit}, 6);
    // Pairs of unit and expected slot. Numbers start at 0 in each formation and follow the unit
    // index, so HQ unit 7 gets 1 behind unit 4 instead of moving to the front.
    const std::pair<int, int> slots[] = {{4, 0}, {7, 1}, {9, 2}, {5, 0}, {8, 1}, {6, 0}, {10, 77}};
    for (const auto& [unit, slot] : slots) EXPECT_EQ(int{gUnit[unit].FormationSlot}, slot) << unit;
}
