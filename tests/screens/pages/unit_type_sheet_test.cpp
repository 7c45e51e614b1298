// The unit-type sheet: what it prints for entries written straight into the
// OB file image, its damaged-entry guard, and the screen closed by a click.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/ob_layout.h"

#include "platform/scripted_input.h"

#include "game/core/shell/main_window.h"

#include "game/data/ob/ob_image.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/pages/unit_type_sheet.h"

#include "tests/common/battle_test.h"
#include "tests/common/screen_fixture.h"

namespace {

// Checks the unit-type sheet by writing single bytes into the OB file image, composing the sheet
// and looking at what was printed. The fixture zeroes the image, names one entry and hooks text
// output, so that each string lands in gPrinted with its x position and ink. Tests fill fields
// with Put and PutWeapon, call DrawUnitTypeSheet, then query through Has, Count and ValueOf. The
// print order in gPrinted matters, since ValueOf pairs a label with the string after it. The last
// test runs the interactive screen on a loaded OB file instead.
struct Printed {
    int x;
    int ink;
    std::string text;
};
std::vector<Printed> gPrinted;
// -1 means that no string containing "In service from" has been seen yet, which keeps that case
// apart from a real pitch of 0.
int gDescriptionPitch = -1;  // FixedPitchText while the description was drawn

// Writes byte k of the entry's field and keeps only the low 8 bits of v: 300 would be stored as
// 44. Larger values have to be written byte by byte, as the cost is further down.
void Put(const ob::Block& b, int entry, int k, int v) { ObFileImage[b.At(static_cast<std::size_t>(entry)) + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v); }
void PutName(const ob::Block& b, int entry, const char* name)
{
    // The full width is cleared first so that a shorter name leaves no tail of an earlier one. The
    // name must not be longer than b.width, because the copy goes by the length of the string
    // alone.
    std::memset(ObFileImage + b.At(static_cast<std::size_t>(entry)), 0, b.width);
    std::memcpy(ObFileImage + b.At(static_cast<std::size_t>(entry)), name, std::strlen(name));
}

constexpr int kEntry = 5;

// A weapon of the block with every value the sheet shows.
void PutWeapon(int w, const char* name, int weaponClass, int apPen)
{
    PutName(ob::kWeaponName, w, name);
    Put(ob::kWeaponClass, w, 0, weaponClass);
    Put(ob::kWeaponAccuracy, w, 0, 12);
    Put(ob::kWeaponKill, w, 0, 30);
    Put(ob::kWeaponKill, w, 1, 40);
    // Byte 0 of the penetration is the HE value and byte 1 the AP value; the sheet prints them as
    // "7:221". Since apPen is stored in one byte, it has to stay within 0 to 255.
    Put(ob::kWeaponPen, w, 0, 7);
    Put(ob::kWeaponPen, w, 1, apPen);
    Put(ob::kWeaponRange, w, 0, 25);
    Put(ob::kWeaponSabotRange, w, 0, 30);
    Put(ob::kWarheadSize, w, 0, 88);
}

class UnitTypeSheet : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        folder_ = std::make_unique<screen_test::StarterFolder>("unitsheet");
        screen_ = std::make_unique<screen_test::HeadlessScreen>();
        // Fields a test does not set therefore read as 0, which the expected rows of zeros and
        // dashes depend on.
        std::memset(ObFileImage, 0, sizeof ObFileImage);
        PutName(ob::kUnitName, kEntry, "Test Tank");
        gPrinted.clear();
        // The lambda captures nothing and writes to the file-level variables. The "(Click on this
        // screen" prompt empties the list and is then recorded itself, so it can still be found
        // afterwards, and a second DrawUnitTypeSheet call does not mix with the first.
        SetTextHook([](std::int32_t, std::int16_t x, std::int16_t, const plat::GlyphColourTable& t, const char* s) {
            if (s == nullptr) return;
            // Only the last of the four compositions is kept.
            if (std::strstr(s, "(Click on this screen") != nullptr) gPrinted.clear();
            if (std::strstr(s, "In service from") != nullptr) gDescriptionPitch = FixedPitchText;
            gPrinted.push_back({x, t[kGlyphInk], s});
        });
    }
    void TearDown() override
    {
        SetTextHook(nullptr);
        FixedPitchText = 0;
        // The image was written here: it holds no OB file for the cases after.
        ForgetObImage();
        // The screen goes before the folder, the reverse of the order in which SetUp made them.
        screen_.reset();
        folder_.reset();
        BattleTest::TearDown();
    }
    static int Count(const std::string& text, int ink = -1, int x = -1)
    {
        // The text must match exactly, including trailing spaces and the newline. A negative ink
        // or x means that this property is not compared.
        int n = 0;
        for (const Printed& p : gPrinted)
            n += p.text == text && (ink < 0 || p.ink == ink) && (x < 0 || p.x == x) ? 1 : 0;
        return n;
    }
    static bool Has(const std::string& text, int ink = -1, int x = -1) { return Count(text, ink, x) > 0; }
    // The text printed right after the label, on the same line.
    static std::string ValueOf(const std::string& label)
    {
        for (std::size_t i = 0; i + 1 < gPrinted.size(); ++i)
            if (gPrinted[i].text == label) return gPrinted[i + 1].text;
        return "<none>";
    }
    std::unique_ptr<screen_test::StarterFolder> folder_;
    std::unique_ptr<screen_test::HeadlessScreen> screen_;
};

TEST_F(UnitTypeSheet, EmptyAndDamagedWeaponSlotsShowADash)
{
    Put(ob::kUnitClass, kEntry, 0, 59);
    // Slots naming 250 and 255 lie past the weapon block of a damaged entry.
    Put(ob::kUnitWeapons, kEntry, 1, 250);
    Put(ob::kUnitWeapons, kEntry, 3, 255);
    DrawUnitTypeSheet(kEntry, 7);
    EXPECT_EQ(Count("  -  \n", 10, 50), 8) << "four weapon rows and four ammunition rows";
    // The accessor turns a weapon number beyond the block into 0, the same value as an empty slot,
    // so both kinds of slot end up as dashes.
    EXPECT_EQ(ObUnitWeapon(kEntry, 1), 0);
    EXPECT_EQ(ObUnitWeapon(kEntry, 3), 0);
    EXPECT_TRUE(Has("Test Tank \n", 118, 50));
    EXPECT_TRUE(Has("Main Battle Tank\n\n", 14, 50));
}

TEST_F(UnitTypeSheet, PenetrationOf222OrMoreShowsTheHeValueAlone)
{
    Put(ob::kUnitClass, kEntry, 0, 59);
    // The two guns sit on either side of the limit: 222 is printed as "7:0", while 221 is still
    // printed as "7:221".
    PutWeapon(3, "Gun A", 13, 222);
    PutWeapon(4, "Gun B", 0, 221);
    Put(ob::kUnitWeapons, kEntry, 0, 3);
    Put(ob::kUnitWeapons, kEntry, 1, 4);
    // The HE and AP rounds of a slot lie side by side in one field, while sabot and HEAT rounds
    // have fields of their own, indexed by slot.
    Put(ob::kUnitRounds, kEntry, 0, 20);  // slot 1 HE
    Put(ob::kUnitRounds, kEntry, 1, 10);  // slot 1 AP
    Put(ob::kUnitSabotRounds, kEntry, 0, 5);
    Put(ob::kUnitHeatRounds, kEntry, 0, 6);
    DrawUnitTypeSheet(kEntry, 7);
    EXPECT_TRUE(Has("  7:0 ", 10, 292));
    EXPECT_TRUE(Has("  7:221 ", 10, 292));
    EXPECT_TRUE(Has(" 30:40  ", 10, 240));
    EXPECT_TRUE(Has(" 25:30  ", 10, 468));
    // Weapon class 13 brings the ATGM note. Gun B has no rounds and class 0, so its row stops
    // after the two zeros.
    EXPECT_TRUE(Has("Gun A             20   10    5     6    ATGM\n", 10, 50));
    EXPECT_TRUE(Has("Gun B              0    0\n", 10, 50));
    EXPECT_TRUE(Has("Weapon            HE   AP  SABOT HEAT   NOTES\n", 14, 50));
}

TEST_F(UnitTypeSheet, StrikeAircraftAmmunitionForms)
{
    PutWeapon(3, "Bombs", 14, 0);
    // Both slots name the same weapon, so any difference between their rows comes from the slot
    // and the unit class.
    for (int slot = 0; slot < 2; ++slot) Put(ob::kUnitWeapons, kEntry, slot, 3);
    struct Case {
        int unitClass;
        const char* slot1;
    };
    for (const Case& c : {Case{44, "Bombs              0    0               BOMBLETS\n"},
                          Case{62, "Bombs              0    0    0     0    BOMBLETS\n"}}) {
        Put(ob::kUnitClass, kEntry, 0, c.unitClass);
        DrawUnitTypeSheet(kEntry, 7);
        EXPECT_TRUE(Has("Weapon            HE  #Guns\n", 14, 50)) << c.unitClass;
        EXPECT_TRUE(Has(c.slot1)) << c.unitClass;
        // In class 44 both slots use the form without sabot and HEAT columns, hence 2. In class 62
        // slot 1 prints those columns and only slot 2 uses the short form, hence 1.
        EXPECT_EQ(Count("Bombs              0    0               BOMBLETS\n"), c.unitClass == 44 ? 2 : 1);
        EXPECT_FALSE(Has("Lift Capacity ")) << c.unitClass;
        EXPECT_TRUE(Has("Durability")) << "aircraft show durability";
        EXPECT_FALSE(Has("Survivability ")) << c.unitClass;
    }
}

TEST_F(UnitTypeSheet, ArmourSectionByMovementType)
{
    Put(ob::kUnitArmour, kEntry, 0, 50);
    // The first three values belong to the hull and the other four to the turret. Values up to 10
    // print as numbers and higher ones as 'A' plus the excess over 10, so 11 becomes A1 and 15
    // becomes A5.
    const int era[7] = {0, 10, 11, 15, 0, 0, 12};
    for (int i = 0; i < 7; ++i) Put(ob::kUnitEra, kEntry, i, era[i]);
    struct Case {
        int unitClass;
        bool table, stabiliser;
    };
    for (const Case& c : {Case{1, false, false}, Case{0, true, false}, Case{59, true, true}}) {
        Put(ob::kUnitClass, kEntry, 0, c.unitClass);
        DrawUnitTypeSheet(kEntry, 7);
        EXPECT_EQ(Has("Armour Hull (Steel)"), c.table) << c.unitClass;
        EXPECT_EQ(Has("Stabiliser "), c.stabiliser) << c.unitClass;
        if (!c.table) continue;
        EXPECT_EQ(ValueOf("Armour Hull (Steel)"), "  50   0   0 \n");
        EXPECT_EQ(ValueOf("Armour Hull (ERA)"), "  0   10 A1  \n");
        EXPECT_EQ(ValueOf("Armour Turret (ERA)"), " A5   0   0  A2  \n");
    }
    EXPECT_EQ(EraText(0), " 0 ");
    EXPECT_EQ(EraText(10), " 10");
    EXPECT_EQ(EraText(11), "A1 ");
    EXPECT_EQ(EraText(15), "A5 ");
}

TEST_F(UnitTypeSheet, ElectronicWarfareVisionFireControlAndRangeFinderLines)
{
    struct Case {
        int unitClass, ew, vision, fireControl, finder;
        const char* ewLabel;  // nullptr: no EW line
        const char* ewValue;
        const char* visionLabel;
        int visionInk;
        const char* fireLabel;
        const char* finderLabel;
    };
    // The rows sit on the limits: vision 39 is plain, 40 to 49 reads TI/GSR in ink 14 and 50
    // switches to ink 13; fire control changes its label at 100 and the range finder at 20. The EW
    // value depends on the class too: 15 means GPS for class 57 but prints no line for class 59,
    // where 3 shows as one VIRSS shot.
    const Case cases[] = {
        {57, 15, 39, 99, 19, "GPS Arty F/C", " 15\n", "Vision", 10, "Fire Control ", "Range Finder"},
        {59, 15, 40, 100, 20, nullptr, "", "TI/GSR", 14, "AA Radar F/C", "Laser Range Finder"},
        {59, 3, 49, 0, 20, "VIRSS Shots", "  1\n", "TI/GSR", 14, "Fire Control ", "Laser Range Finder"},
        {59, 2, 50, 0, 0, "CIWS Shots", "  2\n", "TI/GSR", 13, "Fire Control ", "Range Finder"},
        {1, 3, 0, 0, 0, "EW ", "  3\n", "Vision", 10, "Fire Control ", "Range Finder"},
        {63, 0, 0, 0, 20, "EW ", "  0\n", "Vision", 10, "Fire Control ", "Artillery Laser R/F"},
        {44, 4, 0, 0, 0, "EW", "  4\n", "Vision", 10, "Fire Control ", "Range Finder"},
    };
    for (const Case& c : cases) {
        Put(ob::kUnitClass, kEntry, 0, c.unitClass);
        Put(ob::kUnitEw, kEntry, 0, c.ew);
        Put(ob::kUnitVision, kEntry, 0, c.vision);
        Put(ob::kUnitFireControl, kEntry, 0, c.fireControl);
        Put(ob::kUnitRangeFinder, kEntry, 0, c.finder);
        DrawUnitTypeSheet(kEntry, 7);
        const std::string where = "class " + std::to_string(c.unitClass) + " ew " + std::to_string(c.ew);
        if (c.ewLabel == nullptr) {
            // Has compares whole strings, so "EW" and "EW " have to be ruled out separately.
            for (const char* l : {"EW", "EW ", "GPS Arty F/C", "CIWS Shots", "VIRSS Shots"}) EXPECT_FALSE(Has(l)) << where;
        } else {
            EXPECT_EQ(ValueOf(c.ewLabel), c.ewValue) << where;
        }
        EXPECT_TRUE(Has(c.visionLabel, c.visionInk, 50)) << where;
        EXPECT_TRUE(Has(c.fireLabel)) << where;
        EXPECT_TRUE(Has(c.finderLabel)) << where;
    }
}

TEST_F(UnitTypeSheet, RatingsAndTheAmphibiousSpeed)
{
    Put(ob::kUnitClass, kEntry, 0, 33);
    Put(ob::kUnitSpeed, kEntry, 0, 30);
    Put(ob::kUnitSwimSpeed, kEntry, 0, 4);
    Put(ob::kUnitSmokeDischargers, kEntry, 0, 2);
    Put(ob::kUnitCrew, kEntry, 0, 3);
    // The cost takes two bytes, low byte first: 0x2c + 0x01 * 256 = 44 + 256 = 300.
    ObFileImage[ob::kUnitCost.At(kEntry)] = 0x2c;  // 300, above a byte
    ObFileImage[ob::kUnitCost.At(kEntry) + 1] = 0x01;
    DrawUnitTypeSheet(kEntry, 7);
    EXPECT_TRUE(Has("Smoke Discharger shots 2 \n\n", 10, 50));
    EXPECT_TRUE(Has("        Amphibious", 118, 50));
    // The land speed keeps ink 10, while the swim speed uses ink 118 like its label, so the two
    // are checked as separate strings.
    EXPECT_TRUE(Has(" 30:  ", 10, 180));
    EXPECT_TRUE(Has("    4\n", 118, 180));
    EXPECT_EQ(ValueOf("Men "), "  3\n\n");
    EXPECT_EQ(ValueOf("Cost (at exp=70)"), "300\n");
    EXPECT_TRUE(Has("(Click on this screen or press any key to exit)\n", 243, 35));
}

TEST_F(UnitTypeSheet, DescriptionFileNamesPadBothNumbers)
{
    // Each number is padded to three digits and the entry comes before the second argument, so 12
    // and 7 give 012007.
    EXPECT_EQ(UnitTypeTextFileName(12, 7), "game data/text/et012007.txt");
    EXPECT_EQ(UnitTypeTextFileName(5, 12), "game data/text/et005012.txt");
}

TEST_F(UnitTypeSheet, AClickClosesTheSheetAndGivesTheHoverBack)
{
    ASSERT_NE(LoadObFile(7), nullptr);
    plat::ScriptedInput script;
    // The click has to be queued before ShowUnitTypeInfo is called, since that call returns only
    // once the sheet is closed.
    script.Click(GameWindowLayer().FrameCount() + 5, 300, 300);
    script.CloseAfterEnd(100);
    screen_->Script(script);
    // Starting from 0 makes the 1 found afterwards the work of the call.
    MapHoverInfoOn = 0;
    ShowUnitTypeInfo(3, 7);
    screen_->WritePng("unit_type_sheet.png");
    EXPECT_EQ(MapHoverInfoOn, 1);
    EXPECT_EQ(FixedPitchText, 0);
    EXPECT_TRUE(Has("Weapon\n", 10, 50));
    EXPECT_EQ(gDescriptionPitch, 0) << "the description wraps and draws in proportional glyphs";
}

} // namespace
