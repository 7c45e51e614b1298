// The OB image, its loader and the unit-type and weapon caches, over small OB
// files that the tests write into a game folder of their own.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/game_path.h"
#include "formats/ob_layout.h"

#include "game/core/numbers/random.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/unit_loadout.h"

#include "tests/common/battle_test.h"

namespace fs = std::filesystem;

namespace {

// Checks the OB loader, its range-checked reads, the type and weapon caches and the copying of
// type data into units. A test fills a zeroed file image, writes it under an OB number, makes
// units that point at an entry and refreshes them, which pulls the type and its weapons through
// the caches. The loaded image, the caches, the unit tables and the scenario state are globals, so
// the fixture resets them before each test. The file must be written before its number is loaded,
// because a number already in memory is not read again. The last test does without the fixture and
// runs the starter folder's files through the same loader.
struct ObBytes {
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(ob::kFileSize, 0);

    // The index is not checked, so e and k must lie inside the block. The value is cut to one
    // unsigned byte, so 222 is stored as it is.
    void U8(const ob::Block& b, int e, int k, int v) { bytes[b.At(e) + k] = static_cast<std::uint8_t>(v); }
    // k counts 16-bit numbers, not bytes, hence the 2 * k: member 2 of an entry starts 4 bytes in.
    // The copy goes through memcpy because the target address need not be aligned.
    void I16(const ob::Block& b, int e, int k, int v)
    {
        const auto s = static_cast<std::int16_t>(v);
        std::memcpy(&bytes[b.At(e) + 2 * k], &s, 2);
    }
    // Cuts the name at the block's width and writes no end byte. A shorter name ends only because
    // the image starts as zeros, so writing a short name over a longer one would leave the old
    // tail behind.
    void Name(const ob::Block& b, int e, const std::string& s)
    {
        std::memcpy(&bytes[b.At(e)], s.data(), std::min<std::size_t>(s.size(), b.width));
    }
    // A unit entry of a class with one weapon.
    void Unit(int e, const std::string& name, int unitClass, int weapon)
    {
        Name(ob::kUnitName, e, name);
        U8(ob::kUnitClass, e, 0, unitClass);
        // Fills only the first weapon slot. The other three stay 0, which means no weapon.
        U8(ob::kUnitWeapons, e, 0, weapon);
        U8(ob::kUnitCrew, e, 0, 4);
        U8(ob::kUnitSize, e, 0, 3);
        I16(ob::kUnitCost, e, 0, 150);
        // Gives each entry an icon number of its own, so a test can tell which entry was copied:
        // entry 3 has icon 703.
        I16(ob::kUnitIcon, e, 0, 700 + e);
    }
    // Penetration against steel and the kill value go into column 1 of their blocks, while the
    // HEAT penetration has a block of its own. The kill value is fixed at 40, so a HEAT kill equal
    // to the warhead size can't be mistaken for it.
    void Weapon(int w, const std::string& name, int ap, int heat, int warhead, int range)
    {
        Name(ob::kWeaponName, w, name);
        U8(ob::kWeaponPen, w, 1, ap);
        U8(ob::kWeaponHeatPen, w, 0, heat);
        U8(ob::kWarheadSize, w, 0, warhead);
        U8(ob::kWeaponRange, w, 0, range);
        U8(ob::kWeaponKill, w, 1, 40);
    }
};

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when a test loads it. An empty vector gives a file of zero bytes.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Gives each test an empty game folder as the current directory and a cleared global state.
// Derived tests can therefore reuse OB numbers freely.
class ObTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        previous_ = fs::current_path();
        // The process id and the test name keep test programs that run side by side out of each
        // other's folders.
        folder_ = fs::temp_directory_path() / ("krv_ob_" + std::to_string(::getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, so a test for a
        // missing file really finds none.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        fs::current_path(folder_);
        // The loader keeps a file by its number alone. Without this, a test that writes file 11
        // could be served the file 11 of the test before it.
        ForgetObImage();
        ClearUnitTables();
        std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
        std::memset(WeaponCache, 0, sizeof WeaponCache);
        std::memset(&ScenarioState, 0, sizeof ScenarioState);
        gWideRiver = 0;
    }
    void TearDown() override
    {
        // Leaves the folder before deleting it. Some systems refuse to remove the current
        // directory, and later tests need a directory that exists.
        fs::current_path(previous_);
        fs::remove_all(folder_);
        ForgetObImage();
        BattleTest::TearDown();
    }
    void Write(int n, const ObBytes& ob) { WriteFile(ObFileName(static_cast<std::int16_t>(n)), ob.bytes); }
    // Takes bytes of any length, for files that are deliberately too short, too long or empty.
    void WriteRaw(int n, const std::vector<std::uint8_t>& bytes)
    {
        WriteFile(ObFileName(static_cast<std::int16_t>(n)), bytes);
    }

    // A unit of the side built from an OB entry, as the purchase makes it.
    static int MakeUnit(int side, int ob, int entry)
    {
        const int n = AllocateUnitSlot(static_cast<std::int16_t>(side));
        // Only the file number and the entry are set here. Name, class, armour and weapons arrive
        // with a later RefreshUnitFromType, so a test can change the record in between.
        gUnit[n].ObNumber = static_cast<std::uint8_t>(ob);
        gUnit[n].ObIndex = static_cast<std::int16_t>(entry);
        gUnit[n].InUse = 1;
        RecountUnits(-1);
        return n;
    }

    fs::path previous_, folder_;
};

TEST_F(ObTest, SameNumberTwiceReadsOnce)
{
    ObBytes ob;
    ob.Unit(1, "Leopard 1A1", 13, 1);
    Write(7, ob);
    ASSERT_NE(LoadObFile(7), nullptr) << ObFileError();
    EXPECT_EQ(gObFileNumber, 7);
    // With the file gone from the disk, the second load can succeed only from the image in memory.
    fs::remove(ObFileName(7));
    EXPECT_EQ(LoadObFile(7), ObFileImage);
    EXPECT_EQ(ObName(ob::kUnitName, 1), "Leopard 1A1");
    EXPECT_EQ(ObByte(ob::kUnitClass, 1), 13);
}

TEST_F(ObTest, BadFilesAreRefusedAndChangeNothing)
{
    ObBytes good;
    good.Unit(1, "T-72", 59, 2);
    Write(11, good);
    ASSERT_NE(LoadObFile(11), nullptr);
    // Marks both caches by hand. The refused loads below must leave these marks alone, which shows
    // that a bad file is turned away before anything is dropped. The key is file 11 times 1000
    // plus entry 1.
    UnitTypeCache[5].InUse = 1;
    UnitTypeCache[5].Key = 11001;
    WeaponCache[9].InUse = 1;

    std::vector<std::uint8_t> shortFile(good.bytes.begin(), good.bytes.end() - 1);
    std::vector<std::uint8_t> longFile = good.bytes;
    longFile.push_back(0);
    // The garbage has exactly the right size, so it gets past the length checks and must be
    // refused for its content. The fixed seed makes the same bytes on each run.
    std::vector<std::uint8_t> garbage(ob::kFileSize);
    std::mt19937 rng(5);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(rng());
    ObBytes badMember;
    // A negative member number in an otherwise blank file. The message must name the entry it
    // stands in, 3.
    badMember.I16(ob::kFormationMembers, 3, 2, -7);

    const struct {
        int n;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {12, shortFile, "too short"},
        {13, longFile, "too long"},
        {14, {}, "too short"},
        {15, garbage, "not an OB file"},
        {16, badMember.bytes, "formation entry 3"},
    };
    // Each refusal must give both the reason and the file name, and file 11 must still be the one
    // loaded and readable afterwards.
    for (const auto& c : cases) {
        WriteRaw(c.n, c.bytes);
        EXPECT_EQ(LoadObFile(static_cast<std::int16_t>(c.n)), nullptr) << c.n;
        EXPECT_NE(ObFileError().find(c.says), std::string::npos) << ObFileError();
        EXPECT_NE(ObFileError().find(ObFileName(static_cast<std::int16_t>(c.n))), std::string::npos);
        EXPECT_EQ(gObFileNumber, 11);
        EXPECT_EQ(ObName(ob::kUnitName, 1), "T-72");
    }
    EXPECT_EQ(LoadObFile(99), nullptr);  // missing
    EXPECT_FALSE(ObFileError().empty());
    // A negative number is refused like a missing file, and again file 11 stays loaded.
    EXPECT_EQ(LoadObFile(-1), nullptr);
    EXPECT_EQ(gObFileNumber, 11);
    EXPECT_EQ(UnitTypeCache[5].InUse, 1);
    EXPECT_EQ(int(UnitTypeCache[5].Key), 11001);
    EXPECT_EQ(WeaponCache[9].InUse, 1);
    // A garbage file installed from memory is refused the same way.
    std::string error;
    EXPECT_FALSE(InstallObImage(3, garbage, &error));
    EXPECT_NE(error.find("weapon"), std::string::npos);
}

TEST_F(ObTest, ReadsOfTheImageStayInsideTheirBlocks)
{
    ObBytes ob;
    ob.Name(ob::kUnitName, 999, "Last entry here");
    // The X's would show up in a result if a name read ran on into this block.
    ob.Name(ob::kFormationName, 0, "XXXXXXXXXXXXXXX");
    Write(1, ob);
    ASSERT_NE(LoadObFile(1), nullptr);
    EXPECT_EQ(ObName(ob::kUnitName, 999), "Last entry here");  // 15 characters, no end byte
    // One past the last unit entry, and one before the first, read as an empty name rather than as
    // neighbouring bytes.
    EXPECT_EQ(ObName(ob::kUnitName, 1000), "");
    EXPECT_EQ(ObName(ob::kUnitName, -1), "");
    EXPECT_EQ(ObByte(ob::kUnitClass, 1000), 0);
    // The second index is checked as well: entry 0 exists, but its weapon slots run from 0 to 3.
    EXPECT_EQ(ObByte(ob::kUnitWeapons, 0, 4), 0);
    EXPECT_EQ(ObInt16(ob::kFormationMembers, 0, 10), 0);
    EXPECT_EQ(ObInt16(ob::kUnitCost, 1000), 0);
}

TEST_F(ObTest, TypeSlotsAreKeyedAndShared)
{
    ObBytes ob;
    ob.Unit(3, "M1A1 Abrams", 59, 4);
    ob.Weapon(4, "120mm M256", 222, 90, 8, 30);
    // A move class of 0 means the type names none, so the unit must get the default of class 59,
    // as checked below.
    ob.U8(ob::kUnitMoveClass, 3, 0, 0);
    Write(12, ob);
    const int a = MakeUnit(0, 12, 3), b = MakeUnit(0, 12, 3);
    RefreshUnitFromType(static_cast<std::int16_t>(a), true, true);
    RefreshUnitFromType(static_cast<std::int16_t>(b), true, true);
    const int slot = gUnit[a].TypeSlot;
    ASSERT_GE(slot, 0);
    // Two units of the same type share one slot, and their weapon slots are shared too.
    EXPECT_EQ(int(gUnit[b].TypeSlot), slot);
    // A key is the file number times 1000 plus the entry: 12 * 1000 + 3 = 12003.
    EXPECT_EQ(int(UnitTypeCache[slot].Key), 12003);
    EXPECT_EQ(int(UnitTypeKey(12, 3)), 12003);
    EXPECT_STREQ(UnitTypeCache[slot].Name, "M1A1 Abrams");
    EXPECT_STREQ(gUnit[a].Name, "M1A1 Abrams");
    EXPECT_EQ(int(gUnit[a].WeaponSlot[0]), int(gUnit[b].WeaponSlot[0]));
    EXPECT_EQ(int(gUnit[a].WeaponSlot[1]), -1);
    EXPECT_EQ(+gUnit[a].WeaponObNumber[0], 12);
    EXPECT_EQ(+gUnit[a].WeaponObIndex[0], 4);
    EXPECT_EQ(+gUnit[a].UnitClass, 59);
    EXPECT_EQ(+gUnit[a].MoveClass, UnitClassMoveType[59]);
    // The type entry sets no such range; the 30 is the range of the unit's weapon.
    EXPECT_EQ(+gUnit[a].OpFireRange, 30);
    EXPECT_EQ(int(gUnit[a].Cost), 150);
    EXPECT_EQ(+gUnit[a].Strength, 4);
    EXPECT_EQ(int(gUnit[a].Icon), 703);

    // Removing one unit keeps the slot for the other; removing both frees it.
    gUnit[a].WeaponSlotCopy[0] = gUnit[b].WeaponSlotCopy[0] = gUnit[a].WeaponSlot[0];
    // The slot must outlive this unit because the other one still points to it. Only the second
    // removal may free the type and the weapon.
    RemoveUnit(static_cast<std::int16_t>(a));
    EXPECT_EQ(UnitTypeCache[slot].InUse, 1);
    EXPECT_EQ(WeaponCache[gUnit[b].WeaponSlot[0]].InUse, 1);
    RemoveUnit(static_cast<std::int16_t>(b));
    EXPECT_EQ(UnitTypeCache[slot].InUse, 0);
    EXPECT_EQ(WeaponCache[gUnit[b].WeaponSlot[0]].InUse, 0);
}

TEST_F(ObTest, ShapedChargeRoundsUseTheHeatPenetration)
{
    ObBytes ob;
    // The 222 in the steel column is no real thickness but the mark of a shaped-charge weapon,
    // whose true figure is the 90 in the HEAT column.
    ob.Weapon(4, "RPG-7", 222, 90, 5, 3);
    ob.Weapon(5, "105mm L7", 60, 70, 6, 25);
    Write(2, ob);
    const int heat = LoadWeaponRecord(2, 4), gun = LoadWeaponRecord(2, 5);
    ASSERT_GE(heat, 0);
    ASSERT_GE(gun, 0);
    const WeaponRecord& w = WeaponCache[heat];
    EXPECT_STREQ(w.Name, "RPG-7");
    EXPECT_EQ(+w.Penetration[AmmoAP], kHeatMarkPenetration);
    EXPECT_EQ(+w.Kill[AmmoSabot], +w.Kill[AmmoAP]);
    EXPECT_EQ(+w.Kill[AmmoHEAT], 5);
    // An AP round of a marked weapon uses the HEAT figure, 90, and is set against the HEAT armour.
    // The gun below has no mark, so its AP round keeps 60 and meets the ordinary armour.
    const RoundPenetration p = PenetrationOfRound(w, AmmoAP);
    EXPECT_EQ(p.penetration, 90);
    EXPECT_EQ(p.armourKind, AmmoHEAT);
    const RoundPenetration q = PenetrationOfRound(WeaponCache[gun], AmmoAP);
    EXPECT_EQ(q.penetration, 60);
    EXPECT_EQ(q.armourKind, AmmoAP);
    EXPECT_EQ(PenetrationOfRound(WeaponCache[gun], AmmoHEAT).penetration, 70);
    // 9 is no ammunition kind, and the answer is 0 rather than a read past the table.
    EXPECT_EQ(PenetrationOfRound(WeaponCache[gun], 9).penetration, 0);
}

TEST_F(ObTest, CachedWeaponIsNotCopiedAgain)
{
    ObBytes ob;
    ob.Weapon(7, "Sagger", 100, 100, 4, 15);
    Write(3, ob);
    const int slot = LoadWeaponRecord(3, 7);
    // The file says 15. If the second load copied the record again, the 99 would be gone.
    WeaponCache[slot].Range = 99;  // marks the cached copy
    EXPECT_EQ(LoadWeaponRecord(3, 7), slot);
    EXPECT_EQ(WeaponCache[slot].Range, 99);
    EXPECT_EQ(LoadWeaponRecord(3, 250), -1);  // beyond the weapon entries
    EXPECT_EQ(LoadWeaponRecord(3, -1), -1);
    EXPECT_EQ(LoadWeaponRecord(98, 1), -1);   // no such file
}

TEST_F(ObTest, FullCachesGiveMinusOne)
{
    ObBytes ob;
    // Entries run from 0 to 300, so entry 300 is left over once the cache is full.
    for (int e = 0; e < 301; ++e) ob.Unit(e, "Type " + std::to_string(e), 1, 0);
    Write(4, ob);
    // With -1 for the unit, the file number and entry come from the arguments. Slots are handed
    // out from the lowest free one, so entry e lands in slot e.
    for (int e = 0; e < kUnitTypeSlots; ++e) ASSERT_EQ(LoadUnitTypeRecord(-1, 4, static_cast<std::int16_t>(e)), e);
    const int u = MakeUnit(0, 4, 300);
    // A value the type does not have (its cost is 150), to show that a failed refresh leaves the
    // unit's data as it was.
    gUnit[u].Cost = 77;
    RefreshUnitFromType(static_cast<std::int16_t>(u), true, true);
    EXPECT_EQ(int(gUnit[u].TypeSlot), -1);
    EXPECT_EQ(int(gUnit[u].Cost), 77);  // nothing copied
    // A type already cached is still found.
    EXPECT_EQ(LoadUnitTypeRecord(-1, 4, 17), 17);

    // Blank weapon entries, entry 0 among them, take slots like others do. File 4 fills slots 0 to
    // 249 and file 5 fills 250 to 499, so the first weapon of file 6 finds no room.
    for (int w = 0; w < 250; ++w) ASSERT_EQ(LoadWeaponRecord(4, static_cast<std::int16_t>(w)), w);
    ObBytes other;
    Write(5, other);
    for (int w = 0; w < 250; ++w) ASSERT_EQ(LoadWeaponRecord(5, static_cast<std::int16_t>(w)), 250 + w);
    ObBytes third;
    Write(6, third);
    EXPECT_EQ(LoadWeaponRecord(6, 0), -1);
    // Opens a single gap in the full cache, and the next load must land in exactly that slot.
    FreeWeaponSlot(123);
    EXPECT_EQ(LoadWeaponRecord(6, 0), 123);
    // Slot numbers outside the caches must be ignored. Nothing is compared here; the calls just
    // have to return without harm.
    FreeWeaponSlot(-1);
    FreeWeaponSlot(500);
    FreeUnitTypeSlot(300);
}

TEST_F(ObTest, NumbersFromAUnitRecordAreRangeChecked)
{
    ObBytes ob;
    ob.Unit(1, "BTR-60", 23, 3);
    Write(8, ob);
    const int u = MakeUnit(1, 8, 1);
    gUnit[u].ObIndex = -2;  // 65534 read unsigned: beyond the unit entries
    // With a unit given and -1 for the rest, the file number and entry are taken from the unit's
    // record, so a damaged record must be caught here.
    EXPECT_EQ(LoadUnitTypeRecord(static_cast<std::int16_t>(u), -1, -1), -1);
    EXPECT_EQ(int(gUnit[u].TypeSlot), -1);
    gUnit[u].ObIndex = 1;
    gUnit[u].WeaponObNumber[1] = 8;
    gUnit[u].WeaponObIndex[1] = 255;  // no such weapon entry
    // One bad weapon number costs only its own slot, which becomes -1; slot 0 still ends with a
    // usable number.
    LoadUnitWeapons(static_cast<std::int16_t>(u));
    EXPECT_GE(int(gUnit[u].WeaponSlot[0]), 0);
    EXPECT_EQ(int(gUnit[u].WeaponSlot[1]), -1);
    EXPECT_EQ(LoadUnitTypeRecord(1000, -1, -1), -1);
    LoadUnitWeapons(-1);
    LoadUnitWeapons(1000);
    RefreshUnitFromType(-1, true, true);
    RefreshUnitFromType(1000, true, true);
}

TEST_F(ObTest, ForeignWeaponsComeFromTheirFileAndTheOwnFileReturns)
{
    ObBytes own, foreign;
    own.Unit(2, "Panhard AML", 11, 1);
    own.Weapon(1, "90mm D921", 40, 100, 5, 12);
    foreign.Weapon(6, "Milan", 222, 110, 5, 20);
    Write(6, own);
    Write(30, foreign);
    const int u = MakeUnit(0, 6, 2);
    // The foreign weapon is set on the unit, not on the type, whose second weapon is 0. The
    // refresh must keep it and load it from file 30.
    gUnit[u].WeaponObNumber[1] = 30;
    gUnit[u].WeaponObIndex[1] = 6;
    RefreshUnitFromType(static_cast<std::int16_t>(u), true, true);
    // Fetching the Milan needs file 30 in the single image, so the unit's own file must be back in
    // place when the refresh ends.
    EXPECT_EQ(gObFileNumber, 6);
    EXPECT_STREQ(WeaponCache[gUnit[u].WeaponSlot[0]].Name, "90mm D921");
    EXPECT_STREQ(WeaponCache[gUnit[u].WeaponSlot[1]].Name, "Milan");
    EXPECT_EQ(int(WeaponCache[gUnit[u].WeaponSlot[1]].Key), 30006);
    EXPECT_STREQ(UnitTypeCache[gUnit[u].TypeSlot].Name, "Panhard AML");
}

TEST_F(ObTest, ArmourFacingsAndHeatFallback)
{
    ObBytes ob;
    ob.Unit(1, "T-80U", 59, 0);
    const int steel[7] = {100, 40, 20, 120, 50, 30, 10};
    // A 0 means no HEAT figure for that facing, and the steel figure is used instead.
    const int heat[7] = {200, 0, 0, 230, 0, 0, 0};
    for (int k = 0; k < 7; ++k) {
        ob.U8(ob::kUnitArmour, 1, k, steel[k]);
        // Both sets share one armour block: bytes 0 to 6 are steel, 7 to 13 are HEAT.
        ob.U8(ob::kUnitArmour, 1, 7 + k, heat[k]);
        // Facing 0 gets 12 because its index, 0, could not be told from a value that was never
        // copied.
        ob.U8(ob::kUnitEra, 1, k, k == 0 ? 12 : k);
    }
    Write(11, ob);
    const int u = MakeUnit(0, 11, 1);
    RefreshUnitFromType(static_cast<std::int16_t>(u), false, true);
    // Spreads the seven facings of a type over the nine of a unit; facings 1 and 2 share one, as
    // do 5 and 6. Unit facing 2 reads type facing 1: steel 40, no HEAT figure, so 40 for HEAT too.
    // Unit facing 4 reads type facing 3: steel 120, HEAT 230.
    const int map[9] = {0, 1, 1, 2, 3, 4, 4, 5, 6};
    for (int f = 0; f < 9; ++f) {
        const int tf = map[f];
        for (int k = 0; k < 3; ++k) EXPECT_EQ(+gUnit[u].Armour[f][k], steel[tf]) << f;
        EXPECT_EQ(+gUnit[u].Armour[f][AmmoHEAT], heat[tf] ? heat[tf] : steel[tf]) << f;
        EXPECT_EQ(+gUnit[u].Era[f], tf == 0 ? 12 : tf) << f;
    }
    // Copying armour to another unit; never onto itself.
    const int v = MakeUnit(0, 11, 1);
    // The target comes first, the source second. Unit v was never refreshed, so its armour can
    // come only from this copy.
    CopyUnitWeapons(static_cast<std::int16_t>(v), static_cast<std::int16_t>(u));
    EXPECT_EQ(std::memcmp(gUnit[v].Armour, +gUnit[u].Armour, sizeof gUnit[u].Armour), 0);
    EXPECT_EQ(+gUnit[v].Era[0], 12);
}

TEST_F(ObTest, MoveClassFromTheTypeOrTheClassDefault)
{
    ObBytes ob;
    ob.Unit(1, "Truck", 27, 0);
    ob.U8(ob::kUnitMoveClass, 1, 0, 3);
    ob.Unit(2, "Rifles", 1, 0);
    Write(9, ob);
    const int a = MakeUnit(0, 9, 1), b = MakeUnit(0, 9, 2);
    RefreshUnitFromType(static_cast<std::int16_t>(a), false, false);
    RefreshUnitFromType(static_cast<std::int16_t>(b), false, false);
    // The file counts move classes from 1, because 0 is kept for the class default: the stored 3
    // becomes 2. The rifles store 0 and get the default of class 1.
    EXPECT_EQ(+gUnit[a].MoveClass, 2);
    EXPECT_EQ(+gUnit[a].IsVehicle, 1);
    EXPECT_EQ(+gUnit[b].MoveClass, UnitClassMoveType[1]);
    EXPECT_EQ(+gUnit[b].IsVehicle, 0);
}

TEST_F(ObTest, SmokeRounds)
{
    ObBytes ob;
    ob.Unit(1, "Crew", kCrewClass, 0);
    ob.Unit(2, "Rifles", 1, 0);
    ob.Unit(3, "M109", 130, 0);
    Write(10, ob);
    const int crew = MakeUnit(0, 10, 1);
    const int cmd = MakeUnit(0, 10, 2);
    const int rifles = MakeUnit(0, 10, 2);
    const int guns = MakeUnit(0, 10, 3);
    // The unit in formation slot 0 draws from a wider range and gets more smoke than the one in
    // slot 2.
    gUnit[cmd].FormationSlot = 0;
    gUnit[rifles].FormationSlot = 2;
    for (bool fill : {false, true}) {
        RefreshUnitFromType(static_cast<std::int16_t>(crew), fill, false);
        EXPECT_EQ(+gUnit[crew].SmokeAmmo, 1);
    }
    {
        ScriptedRandom script({0});
        RefreshUnitFromType(static_cast<std::int16_t>(cmd), true, false);
        // The draw of 0 to 2 is added to 3, so the script's 0 gives 3 rounds and the 2 below gives
        // 5.
        EXPECT_EQ(+gUnit[cmd].SmokeAmmo, 3);
        // The recorded requests pin down how many draws are made, with which limits and in what
        // order. One draw more or a swapped pair would change the value each later draw gets.
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{3}));
    }
    {
        ScriptedRandom script({2});
        RefreshUnitFromType(static_cast<std::int16_t>(cmd), true, false);
        EXPECT_EQ(+gUnit[cmd].SmokeAmmo, 5);
    }
    {
        ScriptedRandom script({1});
        RefreshUnitFromType(static_cast<std::int16_t>(rifles), true, false);
        EXPECT_EQ(+gUnit[rifles].SmokeAmmo, 3);  // R1(2) + 1
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{2}));
    }
    // Artillery under a defend mission: R1(3) + R1(3) + R(3) + 6 + 3, drawn in that order.
    ScenarioState.Mission[1] = 3;
    {
        ScriptedRandom script({0, 1, 2});
        RefreshUnitFromType(static_cast<std::int16_t>(guns), true, false);
        // The script's 0 and 1 count as 1 and 2 because those draws start from 1, while the last
        // draw gives its 2 as it is: 14 rounds in all.
        EXPECT_EQ(+gUnit[guns].SmokeAmmo, 1 + 2 + 2 + 6 + 3);
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{3, 3, 3}));
    }
    // With the fresh flag the radio draw follows the smoke draws.
    {
        ScriptedRandom script({0, 5});
        RefreshUnitFromType(static_cast<std::int16_t>(rifles), true, true);
        EXPECT_EQ(script.Requests(), (std::vector<std::int32_t>{2, 90}));
        EXPECT_EQ(+gUnit[rifles].Radio, 0);
        EXPECT_EQ(+gUnit[rifles].SmokeAmmo, 1 + 1 + 1);  // + 1 for the mission bonus
    }
}

TEST_F(ObTest, CustomisedScenarioUnitKeepsItsEdits)
{
    ObBytes ob;
    ob.Unit(1, "Leopard 2A4", 59, 1);
    // Replaces the single weapon set above with weapons 1 to 4, so that removing the one in slot 2
    // leaves a neighbour on each side.
    for (int i = 0; i < 4; ++i) ob.U8(ob::kUnitWeapons, 1, i, 1 + i);
    for (int w = 1; w <= 4; ++w) ob.Weapon(w, "W" + std::to_string(w), 50, 50, 5, 20);
    ob.I16(ob::kUnitDesertIcon, 1, 0, 0);
    ob.I16(ob::kUnitWinterIcon, 1, 0, 905);
    Write(0, ob);
    const int u = MakeUnit(0, 0, 1);
    RefreshUnitFromType(static_cast<std::int16_t>(u), true, true);
    ASSERT_GE(int(gUnit[u].WeaponSlot[2]), 0);

    // Edited in a scenario: weapon 2 removed, own cost, size and icon.
    ScenarioState.ScenarioLoaded = 1;
    gUnit[u].Customised = 1;
    gUnit[u].WeaponSlot[2] = -1;
    // Ammunition left on a removed weapon; the refresh must wipe it.
    gUnit[u].Ammo[2][AmmoHE] = 9;
    gUnit[u].Cost = 999;
    gUnit[u].Size = 1;
    gUnit[u].Icon = 4242;
    // Both icons are cleared so that the refresh has to choose them again: the type offers 905 for
    // winter and nothing for desert.
    gUnit[u].DesertIcon = 0;
    gUnit[u].WinterIcon = 0;
    RefreshUnitFromType(static_cast<std::int16_t>(u), false, false);
    EXPECT_EQ(int(gUnit[u].WeaponSlot[2]), -1);
    EXPECT_EQ(+gUnit[u].Ammo[2][AmmoHE], 0);
    // The weapon after the removed one stays in its own slot; the list is not closed up.
    EXPECT_GE(int(gUnit[u].WeaponSlot[3]), 0);
    EXPECT_EQ(int(gUnit[u].Cost), 999);
    EXPECT_EQ(+gUnit[u].Size, 1);
    EXPECT_EQ(int(gUnit[u].Icon), 4242);
    EXPECT_EQ(int(gUnit[u].DesertIcon), 4242);  // the type has none: the unit's own icon
    EXPECT_EQ(int(gUnit[u].WinterIcon), 905);

    // Not customised: everything from the type again (a zero cost too).
    gUnit[u].Customised = 0;
    gUnit[u].Cost = 0;
    RefreshUnitFromType(static_cast<std::int16_t>(u), false, false);
    // The type's icon, 700 + 1, replaces the edited 4242.
    EXPECT_EQ(int(gUnit[u].Icon), 701);
    EXPECT_EQ(int(gUnit[u].Cost), 150);
    EXPECT_EQ(+gUnit[u].Size, 3);
}

TEST_F(ObTest, ClassFlags)
{
    ObBytes ob;
    ob.Unit(1, "F-16", 44, 0);
    ob.Unit(2, "Leopard 1", 13, 0);
    ob.Unit(3, "Rifles", 1, 0);
    ob.Unit(4, "Jeep", 26, 0);
    ob.U8(ob::kUnitArmour, 4, 3, 5);  // turret-front armour: the utility vehicle counts as enclosed
    ob.Unit(5, "Charges", 134, 0);
    // The entry has a speed, yet the unit must end with 0: for this class the class decides, not
    // the file.
    ob.U8(ob::kUnitSpeed, 5, 0, 6);
    Write(12, ob);
    // The mission and the river must be set before the units are refreshed, since the boat flag is
    // worked out during the refresh.
    ScenarioState.Mission[0] = 1;
    gWideRiver = 1;
    int u[6];
    for (int e = 1; e <= 5; ++e) {
        u[e] = MakeUnit(0, 12, e);
        RefreshUnitFromType(static_cast<std::int16_t>(u[e]), true, true);
    }
    const UnitRecord& jet = gUnit[u[1]];
    EXPECT_EQ(+jet.IsAircraft, 1);
    EXPECT_EQ(+jet.OffMap, 1);
    EXPECT_EQ(+jet.NotYetArrived, 1);
    EXPECT_EQ(+jet.IndirectFire, 1);
    EXPECT_EQ(+jet.Equipment, 0);
    EXPECT_EQ(+jet.CarriesBoat, 0);  // aircraft never carry boats
    const UnitRecord& tank = gUnit[u[2]];
    EXPECT_EQ(+tank.IsAircraft, 0);
    EXPECT_EQ(+tank.Equipment, 1);
    EXPECT_EQ(+tank.Enclosed, 0);
    EXPECT_EQ(+tank.IsVehicle, 1);
    EXPECT_EQ(+tank.NotYetArrived, 0);
    const UnitRecord& rifles = gUnit[u[3]];
    EXPECT_EQ(+rifles.Equipment, 0);
    EXPECT_EQ(+rifles.CarriesBoat, 1);  // advancing over a wide river
    EXPECT_EQ(+rifles.SmokeDischargers, 0);
    EXPECT_EQ(gUnit[u[4]].Enclosed, 1);
    EXPECT_EQ(gUnit[u[5]].Speed, 0);
    EXPECT_EQ(gUnit[u[5]].Vision, 0);
}

TEST_F(ObTest, RebuildTypeCachesRenewsSlotsFromTheFiles)
{
    ObBytes ob;
    ob.Unit(1, "BMP-2", 25, 2);
    ob.Weapon(2, "30mm 2A42", 30, 0, 3, 10);
    Write(11, ob);
    const int u = MakeUnit(1, 11, 1);
    RefreshUnitFromType(static_cast<std::int16_t>(u), true, true);
    // A loaded game brings slot numbers that mean nothing now.
    gUnit[u].TypeSlot = 250;
    gUnit[u].WeaponSlot[0] = 480;
    // Slots must be assigned afresh from the file number and entry in the unit, without trusting
    // the old slot numbers. With one unit, its type and its weapon each take slot 0.
    RebuildTypeCaches(false);
    EXPECT_EQ(int(gUnit[u].TypeSlot), 0);
    EXPECT_EQ(int(gUnit[u].WeaponSlot[0]), 0);
    EXPECT_EQ(int(UnitTypeCache[0].Key), 11001);
    EXPECT_EQ(UnitTypeCache[250].InUse, 0);
}

TEST_F(ObTest, LoadoutCopiesToTheSameTypeOfTheSide)
{
    ObBytes ob;
    ob.Unit(1, "M60A3", 13, 1);
    ob.Weapon(1, "105mm M68", 60, 0, 6, 25);
    Write(12, ob);
    const int s = MakeUnit(0, 12, 1), same = MakeUnit(0, 12, 1), enemy = MakeUnit(1, 12, 1);
    for (int u : {s, same, enemy}) RefreshUnitFromType(static_cast<std::int16_t>(u), true, true);
    std::strcpy(gUnit[s].Name, "Edited");
    gUnit[s].Ammo[0][AmmoHE] = 33;
    gUnit[s].Armour[0][AmmoAP] = 200;
    gUnit[s].Cost = 321;
    // Switched off on the source only. This setting is not part of the copy, so the other unit's
    // weapon stays active.
    gUnit[s].WeaponActive[0] = 0;
    CopyLoadoutToFormation(static_cast<std::int16_t>(s));
    EXPECT_STREQ(gUnit[same].Name, "Edited");
    EXPECT_EQ(+gUnit[same].Customised, 1);
    EXPECT_EQ(+gUnit[same].Ammo[0][AmmoHE], 33);
    EXPECT_EQ(+gUnit[same].Armour[0][AmmoAP], 200);
    EXPECT_EQ(int(gUnit[same].Cost), 321);
    EXPECT_EQ(+gUnit[same].WeaponActive[0], 1);
    // The enemy unit has the same type and entry, so only its side keeps it out of the copy.
    EXPECT_STRNE(gUnit[enemy].Name, "Edited");
    // The copy marks the unit that receives it as customised, not the source.
    EXPECT_EQ(+gUnit[s].Customised, 0);
}

} // namespace

namespace {

// The OB files of the starter game folder are what the loader takes.
TEST(StarterObFiles, LoadAndGiveTypesAndWeapons)
{
    const std::string previous = fmt::GameBaseFolderSetting();
    fmt::SetGameBaseFolder(KRV_GAMEFOLDER);
    // The folder has changed but the numbers have not, so an image from the earlier folder would
    // be taken for the starter file of the same number.
    ForgetObImage();
    std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
    std::memset(WeaponCache, 0, sizeof WeaponCache);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KRV_GAMEFOLDER) / "game data" / "OObs")) {
        const std::string name = entry.path().filename().string();
        // Eleven characters are "obat", three digits and a four-character ending; the digits at
        // positions 4 to 6 are the OB number.
        if (name.size() != 11 || name.rfind("obat", 0) != 0) continue;
        const auto n = static_cast<std::int16_t>(std::stoi(name.substr(4, 3)));
        ASSERT_NE(LoadObFile(n), nullptr) << name << ": " << ObFileError();
        ++files;
        int units = 0;
        // The first 20 named types are enough to prove that a file loads.
        for (int e = 1; e < ob::kUnits && units < 20; ++e) {
            if (ObName(ob::kUnitName, e).empty()) continue;
            ++units;
            const int slot = LoadUnitTypeRecord(-1, n, static_cast<std::int16_t>(e));
            ASSERT_GE(slot, 0);
            EXPECT_EQ(UnitTypeCache[slot].Name, ObName(ob::kUnitName, e));
            for (int k = 0; k < 4; ++k) {
                const int w = UnitTypeCache[slot].Weapon[k];
                if (w != 0) {
                    EXPECT_GE(LoadWeaponRecord(n, static_cast<std::int16_t>(w)), 0);
                }
            }
        }
        EXPECT_GT(units, 0) << name;
        // The types above are not freed one by one, so without this the slots would add up from
        // file to file until a load returned -1.
        std::memset(UnitTypeCache, 0, sizeof UnitTypeCache);
        std::memset(WeaponCache, 0, sizeof WeaponCache);
    }
    EXPECT_GT(files, 0);
    fmt::SetGameBaseFolder(previous);
    // Drops the last starter image, so that a later test does not read it under the restored
    // folder.
    ForgetObImage();
}

} // namespace
