/*
 * Checks how order-of-battle files are loaded into a document and saved again, down to single
 * bytes. Most tests put a file into a temporary folder, load it with Loaded, save the document and
 * compare the bytes or the records. The two block tables split the decoded fields into those a
 * save must return unchanged and those it may tidy. Two tests change state of the whole process,
 * the file-size limit and the working directory, and must put it back for the tests that follow.
 * The code relies on POSIX calls for the former.
 */
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "tools/unitdb/model/ob_document.h"

#include "tests/common/failing_writes.h"
#include "tests/unitdb/ob_test_util.h"

using namespace unitdb;
using namespace obtest;

namespace {

// A run of entries in one block, both ends included. Starting at 1 leaves entry 0 out, so its
// bytes fall under the rule for bytes the editor does not own.
struct Range {
    const ob::Block& block;
    int first, last;   // entries decoded
};

// Blocks whose every byte of entries 1.. the editor owns and writes back as decoded.
const Range kPlainBlocks[] = {
    {ob::kWeaponClass, 1, kLastWeapon}, {ob::kWeaponSize, 1, kLastWeapon}, {ob::kWarheadSize, 1, kLastWeapon},
    {ob::kWeaponPen, 1, kLastWeapon}, {ob::kWeaponKill, 1, kLastWeapon}, {ob::kWeaponAccuracy, 1, kLastWeapon},
    {ob::kWeaponRange, 1, kLastWeapon}, {ob::kWeaponSabotRange, 1, kLastWeapon},
    {ob::kWeaponSabotPen, 1, kLastWeapon}, {ob::kWeaponHeatPen, 1, kLastWeapon},
    {ob::kUnitClass, 1, kLastUnit}, {ob::kUnitReservedA, 1, kLastUnit}, {ob::kUnitSize, 1, kLastUnit},
    {ob::kUnitCrew, 1, kLastUnit}, {ob::kUnitWeapons, 1, kLastUnit}, {ob::kUnitRounds, 1, kLastUnit},
    {ob::kUnitSpeed, 1, kLastUnit}, {ob::kUnitArmour, 1, kLastUnit}, {ob::kUnitEra, 1, kLastUnit},
    {ob::kUnitRadio, 1, kLastUnit}, {ob::kUnitCost, 1, kLastUnit}, {ob::kUnitPhoto, 1, kLastUnit},
    {ob::kUnitVision, 1, kLastUnit}, {ob::kUnitFireControl, 1, kLastUnit}, {ob::kUnitSabotRounds, 1, kLastUnit},
    {ob::kUnitHeatRounds, 1, kLastUnit}, {ob::kUnitRateOfFire, 1, kLastUnit}, {ob::kUnitStabiliser, 1, kLastUnit},
    {ob::kUnitRangeFinder, 1, kLastUnit}, {ob::kUnitEw, 1, kLastUnit}, {ob::kUnitLift, 1, kLastUnit},
    {ob::kUnitSurvivability, 1, kLastUnit}, {ob::kUnitLoadCost, 1, kLastUnit}, {ob::kUnitIcon, 1, kLastUnit},
    {ob::kUnitSwimSpeed, 1, kLastUnit}, {ob::kUnitMoveClass, 1, kLastUnit},
    {ob::kUnitSmokeDischargers, 1, kLastUnit}, {ob::kUnitSound, 1, kLastUnit},
    {ob::kUnitWeaponSounds, 1, kLastUnit}, {ob::kUnitReservedB, 1, kLastUnit},
    {ob::kUnitWinterIcon, 1, kLastUnit}, {ob::kUnitDesertIcon, 1, kLastUnit},
    {ob::kFormationPage, 1, kLastFormation}, {ob::kFormationType, 1, kLastFormation},
    {ob::kFormationMembers, 1, kLastFormation}, {ob::kFormationExperience, 1, kLastFormation},
    {ob::kFormationMorale, 1, kLastFormation},
};

// Blocks the editor decodes but may change on saving: names, dates and the tidied nations.
const Range kTidiedBlocks[] = {
    {ob::kComment, 0, 0}, {ob::kWeaponName, 1, kLastWeapon}, {ob::kUnitName, 1, kLastUnit},
    {ob::kUnitNation, 1, kLastUnit}, {ob::kUnitFirstYear, 1, kLastUnit}, {ob::kUnitLastYear, 1, kLastUnit},
    {ob::kUnitFirstMonth, 1, kLastUnit}, {ob::kUnitLastMonth, 1, kLastUnit},
    {ob::kFormationName, 1, kLastFormation}, {ob::kFormationNation, 1, kLastFormation},
    {ob::kFormationFromYear, 1, kLastFormation}, {ob::kFormationToYear, 1, kLastFormation},
    {ob::kFormationFromMonth, 1, kLastFormation}, {ob::kFormationToMonth, 1, kLastFormation},
};

// Sets the flag of every byte the run covers; the mask has one flag for each byte of the file.
void Mark(std::vector<bool>& mask, const Range& r)
{
    // The end is the start of the entry after the last one, so the last entry is covered whole,
    // whatever the width of the block's entries.
    for (std::size_t i = r.block.At(r.first); i < r.block.At(r.last + 1); ++i) mask[i] = true;
}

// Writes the bytes under the name the loader will look for, and returns the path for tests that go
// on to change or remove the file.
fs::path WriteObFile(const fs::path& dir, int nation, const std::vector<std::uint8_t>& bytes)
{
    fs::path path = dir / ObFileNameOf(nation);
    WriteFile(path, bytes);
    return path;
}

// Loads the file of a nation from a folder into a fresh document.
ObDocument Loaded(const fs::path& dir, int nation, int* result = nullptr, ObMessage* message = nullptr)
{
    ObDocument doc;
    doc.obFolder = dir.string();
    doc.currentNation = static_cast<std::uint16_t>(nation);
    // The outcome is handed back and not checked here, because several tests expect the load to
    // fail and then look at the document.
    int r = LoadOBRecord(doc, nation, message);
    if (result) *result = r;
    return doc;
}

} // namespace

TEST(ObDocument, FileNameHasThreeDigits)
{
    EXPECT_EQ(ObFileNameOf(7), "obat007.obf");
    EXPECT_EQ(ObFileNameOf(42), "obat042.obf");
    EXPECT_EQ(ObFileNameOf(0), "obat000.obf");
}

// Random bytes put a value into fields and gaps alike, so a byte that the save drops, moves or
// clears shows up as a difference.
TEST(ObDocument, UndecodedBytesComeBackUnchanged)
{
    TempDir tmp("undecoded");
    const fs::path dir = tmp.path;
    const auto original = RandomBytes(ob::kFileSize, 1);
    WriteObFile(dir, 12, original);
    int result = -1;
    ObDocument doc = Loaded(dir, 12, &result);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(SaveOBRecord(doc, 12, dir.string()), 0);
    const auto saved = ReadFile(dir / "obat012.obf");
    ASSERT_EQ(saved.size(), ob::kFileSize);

    std::vector<bool> plain(ob::kFileSize), tidied(ob::kFileSize);
    for (const Range& r : kPlainBlocks) Mark(plain, r);
    for (const Range& r : kTidiedBlocks) Mark(tidied, r);
    // Counts all changed bytes but reports the first four one by one, so that a shifted block does
    // not flood the log with thousands of lines.
    std::size_t changed = 0;
    for (std::size_t i = 0; i < ob::kFileSize; ++i) {
        if (tidied[i]) continue;
        // The gaps, the blocks at 4080 and 63080 and entry 0 of every block, and
        // every plain field, keep their bytes.
        if (saved[i] != original[i] && ++changed < 5) ADD_FAILURE() << "byte " << i << " changed";
    }
    EXPECT_EQ(changed, 0u);

    // What a save wrote reads back to the same records and saves to the same bytes.
    ObDocument again = Loaded(dir, 12);
    // The first save may have tidied names, dates and nations. A second pass must find nothing
    // left to tidy, so tidying has to be stable.
    ASSERT_EQ(SaveOBRecord(again, 12, dir.string()), 0);
    EXPECT_EQ(ReadFile(dir / "obat012.obf"), saved);
}

// Uses values that a save has no reason to tidy, many at the edge of their field, so that records
// and bytes must both come back equal.
TEST(ObDocument, CleanFileRoundTripsExactly)
{
    TempDir tmp("clean");
    const fs::path dir = tmp.path;
    ObDocument doc;
    NewObDocument(doc, 7);
    doc.record.comment = std::string(80, 'c');   // full width: no terminator
    OBUnit& u = doc.record.units[5];
    // Fills the name field to its last byte, so the reader must stop at the field's width and not
    // look for a zero.
    u.name = "ABCDEFGHIJKLMNO";   // 15 characters
    u.nation = 7;
    u.unitClass = 59;
    // Year 120, counted from 1900 as in the builder's tables, is the latest a save leaves alone;
    // 121 and 200 are cut back to it in the next test.
    u.firstYear = 80, u.firstMonth = 3, u.lastYear = 120, u.lastMonth = 12;
    // Above 32767 and with two different bytes, so a signed reading or a lost byte would show.
    u.cost = 0xBEEF;
    u.icon = 0x1234;
    u.weapons = {1, 2, 0, 249};
    OBWeapon& w = doc.record.weapons[249];
    w.name = "120mm L44";
    w.apPen = 222;
    OBFormation& f = doc.record.formations[999];
    f.name = "Tank Platoon";
    f.nation = 7;
    f.fromYear = 46, f.fromMonth = 1, f.toYear = 120, f.toMonth = 12;
    // 1999 stands for formation 999 and 65535 for no entry at all. Members are not checked against
    // the tables, so both must survive, as must the gap of zeros between them.
    f.members = {5, 5, 5, 1999, 0, 0, 0, 0, 0, 65535};
    f.experienceMod = -10;
    f.moraleMod = 5;
    ASSERT_EQ(SaveOBRecord(doc, 7, dir.string()), 0);
    const auto first = ReadFile(dir / "obat007.obf");

    int result = -1;
    ObDocument back = Loaded(dir, 7, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(back.record.comment, doc.record.comment);
    EXPECT_EQ(back.record.units[5], u);
    EXPECT_EQ(back.record.weapons[249], w);
    EXPECT_EQ(back.record.formations[999], f);
    ASSERT_EQ(SaveOBRecord(back, 7, dir.string()), 0);
    EXPECT_EQ(ReadFile(dir / "obat007.obf"), first);
}

// Sets up empty entries, dates out of range and padded names, saves once, and reads the result
// from the file's bytes, so that the loader's own tidying cannot hide what the save did.
TEST(ObDocument, TidyingAndClampsOnSave)
{
    TempDir tmp("tidy");
    const fs::path dir = tmp.path;
    ObDocument doc;
    NewObDocument(doc, 7);
    auto& units = doc.record.units;
    auto& forms = doc.record.formations;
    // Empty entries: of the current nation with class 0 (tidied), of another
    // nation, and of the current nation with another class (both kept).
    units[1] = {};
    // All three conditions for tidying are met: no name, the current nation and class 0. The two
    // copies below each break one of them.
    units[1].nation = 7, units[1].firstYear = 60, units[1].lastYear = 70, units[1].firstMonth = 5, units[1].lastMonth = 6;
    units[2] = units[1];
    units[2].nation = 11;
    units[3] = units[1];
    units[3].unitClass = 13;
    units[4].name = "   ";   // blanks only: an empty entry of the current nation
    units[4].nation = 7, units[4].firstYear = 90;
    // Dates out of range.
    units[5].name = "T-55", units[5].nation = 7, units[5].lastYear = 0, units[5].firstMonth = 0;
    // Year 200 and month 13 lie above their limits; the first year and month are left at the new
    // document's values.
    units[6].name = "T-72", units[6].nation = 7, units[6].lastYear = 200, units[6].lastMonth = 13;
    units[7].name = "  M113  ";
    // Has a type set. For a unit a class would prevent tidying, but for a formation the type does
    // not.
    forms[1].nation = 7, forms[1].formationType = 3, forms[1].fromYear = 50, forms[1].toMonth = 6;
    forms[2].name = "Coy", forms[2].nation = 7, forms[2].fromMonth = 0, forms[2].toMonth = 0;
    forms[3].name = "Bn", forms[3].nation = 7, forms[3].fromYear = 0, forms[3].toYear = 121, forms[3].toMonth = 13;
    doc.record.weapons[1].name = " L7 ";
    ASSERT_EQ(SaveOBRecord(doc, 7, dir.string()), 0);

    const auto img = ReadFile(dir / "obat007.obf");
    // Reads the first byte of an entry, which is the whole value for the one-byte nations, years
    // and months checked here.
    auto u8 = [&](const ob::Block& b, int e) { return img[b.At(e)]; };
    // Serves units and formations alike; for formations the first and last dates stand for the
    // from and to dates.
    struct Dates {
        int entry, nation, firstYear, lastYear, firstMonth, lastMonth;
    };
    // Years end up in 1 to 120 and months in 1 to 12. Unit 1 had 60 to 70 and months 5 to 6:
    // tidying wipes these, and the limits then raise the zeros to 1.
    const Dates unitCases[] = {
        {1, 0, 1, 1, 1, 1},      // tidied, then clamped
        {2, 11, 60, 70, 5, 6},   // another nation's
        {3, 7, 60, 70, 5, 6},    // a class set
        {4, 0, 1, 1, 1, 1},
        {5, 7, 1, 1, 1, 1},      // last year 0 becomes 1, month 0 becomes 1
        {6, 7, 1, 120, 1, 12},   // 200 becomes 120, month 13 becomes 12
    };
    for (const Dates& c : unitCases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(u8(ob::kUnitNation, c.entry), c.nation);
        EXPECT_EQ(u8(ob::kUnitFirstYear, c.entry), c.firstYear);
        EXPECT_EQ(u8(ob::kUnitLastYear, c.entry), c.lastYear);
        EXPECT_EQ(u8(ob::kUnitFirstMonth, c.entry), c.firstMonth);
        EXPECT_EQ(u8(ob::kUnitLastMonth, c.entry), c.lastMonth);
    }
    // The end month differs from the units' rule: 0 becomes 12 and not 1. Formation 1 shows it
    // too, since its month 6 is wiped first and then filled in as 12.
    const Dates formCases[] = {
        {1, 0, 1, 1, 1, 12},   // an empty formation is tidied whatever its type
        {2, 7, 1, 1, 1, 12},   // to month 0 becomes 12, from month 0 becomes 1
        {3, 7, 1, 120, 1, 12},
    };
    for (const Dates& c : formCases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(u8(ob::kFormationNation, c.entry), c.nation);
        EXPECT_EQ(u8(ob::kFormationFromYear, c.entry), c.firstYear);
        EXPECT_EQ(u8(ob::kFormationToYear, c.entry), c.lastYear);
        EXPECT_EQ(u8(ob::kFormationFromMonth, c.entry), c.firstMonth);
        EXPECT_EQ(u8(ob::kFormationToMonth, c.entry), c.lastMonth);
    }
    EXPECT_EQ(fmt::FixedText(&img[ob::kUnitName.At(7)], 15), "M113");
    EXPECT_EQ(fmt::FixedText(&img[ob::kWeaponName.At(1)], 15), "L7");
}

TEST(ObDocument, NamesAreTrimmedOnLoadButWeaponNamesOnlyOnSave)
{
    TempDir tmp("names");
    const fs::path dir = tmp.path;
    // All zeros, so the entries not written below are empty and the fields need no terminator of
    // their own.
    std::vector<std::uint8_t> img(ob::kFileSize, 0);
    // Copies the text as it is, without a check against the width of the field, so a longer text
    // would run into the next entry.
    auto put = [&](const ob::Block& b, int e, const std::string& s) {
        std::copy(s.begin(), s.end(), img.begin() + static_cast<std::ptrdiff_t>(b.At(e)));
    };
    put(ob::kUnitName, 1, std::string("  Leopard 1 \t"));
    // The length is given because a string made from a plain literal would end at the zero and
    // lose XYZ.
    put(ob::kUnitName, 2, std::string("AB\0XYZ", 6));   // bytes after a zero are not part of the name
    // The control character counts as blank along with the spaces, so nothing is left of this
    // name.
    put(ob::kUnitName, 3, std::string(" \x01 "));
    put(ob::kWeaponName, 1, std::string(" 105mm "));
    put(ob::kFormationName, 1, std::string("  Zug  "));
    put(ob::kComment, 0, std::string(" note \0hidden", 13));
    // Makes entry 3 one of the current nation, without which an empty name would not lead to
    // tidying.
    img[ob::kUnitNation.At(3)] = 7;
    WriteObFile(dir, 7, img);

    ObDocument doc = Loaded(dir, 7);
    EXPECT_EQ(doc.record.units[1].name, "Leopard 1");
    EXPECT_EQ(doc.record.units[2].name, "AB");
    EXPECT_EQ(doc.record.units[3].name, "");
    EXPECT_EQ(doc.record.units[3].nation, 0);   // became an empty entry of the current nation
    // Weapon names keep their blanks in memory and lose them on the way to the file, as the saved
    // bytes below show.
    EXPECT_EQ(doc.record.weapons[1].name, " 105mm ");
    EXPECT_EQ(doc.record.formations[1].name, "Zug");
    // The comment is cut at its zero, but unlike unit and formation names it keeps its blanks.
    EXPECT_EQ(doc.record.comment, " note ");

    ASSERT_EQ(SaveOBRecord(doc, 7, dir.string()), 0);
    const auto saved = ReadFile(dir / "obat007.obf");
    // The whole field is rewritten: XYZ, which stood behind the zero, is gone and the rest is
    // zeros.
    EXPECT_EQ(std::string(saved.begin() + ob::kUnitName.At(2), saved.begin() + ob::kUnitName.At(3)),
              std::string("AB\0\0\0\0\0\0\0\0\0\0\0\0\0", 15));
    EXPECT_EQ(fmt::FixedText(&saved[ob::kWeaponName.At(1)], 15), "105mm");
    // The seventh byte after the start held the "h" of "hidden", so the old text behind the
    // comment's end is cleared too.
    EXPECT_EQ(saved[ob::kComment.offset + 7], 0);
}

TEST(ObDocument, MissingFileLeavesTheDocumentAlone)
{
    TempDir tmp("missing");
    const fs::path dir = tmp.path;
    // Loads another nation first, so there is real content that a failed load could damage.
    WriteObFile(dir, 12, RandomBytes(ob::kFileSize, 2));
    ObDocument doc = Loaded(dir, 12);
    const OBRecord before = doc.record;
    const auto image = doc.image;

    ObMessage message;
    EXPECT_EQ(LoadOBRecord(doc, 7, &message), 1);
    EXPECT_EQ(message.caption, "File Load Error");
    EXPECT_EQ(message.text, "Unable to find obat007.obf");
    // The one change a failed load makes here is the file name, which already names the file that
    // was not found. Image and records stay those of nation 12.
    EXPECT_EQ(doc.fileName, "obat007.obf");
    EXPECT_EQ(doc.image, image);
    EXPECT_EQ(doc.record.units, before.units);
    EXPECT_EQ(doc.record.formations, before.formations);
}

TEST(ObDocument, ReadOnlyFileIsNotLoaded)
{
    TempDir tmp("readonly");
    const fs::path dir = tmp.path;
    fs::path path = WriteObFile(dir, 7, std::vector<std::uint8_t>(ob::kFileSize, 0));
    // Loading needs the right to write as well as to read, so a protected file is reported just
    // like a missing one.
    ASSERT_TRUE(krv_test::SetReadOnlyForEveryone(path, true));
    int result = -1;
    ObMessage message;
    Loaded(dir, 7, &result, &message);
    // The protection is lifted before the outcome is checked and before the file is replaced by a
    // folder below.
    EXPECT_TRUE(krv_test::SetReadOnlyForEveryone(path, false));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(message.text, "Unable to find obat007.obf");

    // A folder where the file should be cannot be opened for writing either.
    fs::remove(path);
    fs::create_directories(path / "inside");
    // Reset, so that the 1 left by the first load cannot pass for the result of the second.
    result = -1;
    Loaded(dir, 7, &result, &message);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(message.text, "Unable to find obat007.obf");
}

TEST(ObDocument, FilesOfTheWrongLengthAreRefusedWithAMessage)
{
    TempDir tmp("length");
    const fs::path dir = tmp.path;
    // Accepted lengths run from kFileSize to kMaxImageSize. The list has the values just outside
    // both ends, an empty file and some far off.
    const std::size_t refused[] = {0, 1, ob::kFileSize - 1, 150000, kMaxImageSize + 1, 300000};
    for (std::size_t n : refused) {
        SCOPED_TRACE(n);
        WriteObFile(dir, 7, RandomBytes(n, static_cast<unsigned>(n)));
        int result = -1;
        ObMessage message;
        ObDocument doc = Loaded(dir, 7, &result, &message);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(message.caption, "File Load Error");
        EXPECT_NE(message.text.find("obat007.obf is no OB file"), std::string::npos) << message.text;
        // A refused file leaves nothing half read behind: the document is neither marked as loaded
        // nor holds any image.
        EXPECT_FALSE(doc.fileLoaded);
        EXPECT_TRUE(doc.image.empty());
    }
}

TEST(ObDocument, LongerFileKeepsItsLengthAndTail)
{
    TempDir tmp("longer");
    const fs::path dir = tmp.path;
    // One byte over the plain size, a length in between and the greatest one allowed, to cover
    // both ends of the accepted range.
    for (std::size_t n : {ob::kFileSize + 1, std::size_t{195000}, kMaxImageSize}) {
        SCOPED_TRACE(n);
        auto bytes = RandomBytes(n, 3);
        WriteObFile(dir, 12, bytes);
        int result = -1;
        ObDocument doc = Loaded(dir, 12, &result);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(doc.bytesRead, static_cast<std::int32_t>(n));
        ASSERT_EQ(SaveOBRecordAs(doc, "copy.obf", dir.string()), 0);
        const auto saved = ReadFile(dir / "copy.obf");
        ASSERT_EQ(saved.size(), n);
        // The bytes past the known layout are not decoded, so they have to be carried along and
        // written back in place.
        EXPECT_TRUE(std::equal(saved.begin() + ob::kFileSize, saved.end(), bytes.begin() + ob::kFileSize));
    }
}

TEST(ObDocument, SaveAsCutsTheNameToTwelveCharacters)
{
    TempDir tmp("saveas");
    const fs::path dir = tmp.path;
    ObDocument doc;
    NewObDocument(doc, 7);
    ASSERT_EQ(SaveOBRecordAs(doc, "abcdefghijkl.mnopqrs", dir.string()), 0);   // 19 characters
    // The cut falls right before the dot, so the ending is lost as well, and the file on disk has
    // the same short name as the document.
    EXPECT_EQ(doc.fileName, "abcdefghijkl");
    EXPECT_TRUE(fs::exists(dir / "abcdefghijkl"));
    EXPECT_EQ(doc.currentNation, 7);
}

TEST(ObDocument, FailedSaveKeepsTheOldFileAndSaysSo)
{
    TempDir tmp("failedsave");
    const fs::path dir = tmp.path;
    const auto old = RandomBytes(ob::kFileSize, 4);
    WriteObFile(dir, 7, old);
    ObDocument doc;
    NewObDocument(doc, 7);
    doc.record.units[1].name = "changed";

    // A file-size limit below the OB file's makes the write fail part-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // Kept so that the limit can be put back. Only the soft limit is lowered, since an
    // unprivileged process cannot raise its hard limit again.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit low = saved;
    // Less than an OB file needs. With the signal ignored, the write past this point returns an
    // error; otherwise the signal would end the whole test program.
    low.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    ObMessage message;
    // The result is stored and checked later, so that the limit is back in force at its old value
    // before anything else has to write.
    int result = SaveOBRecord(doc, 7, dir.string(), &message);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(result, 1);
    EXPECT_EQ(message.caption, "File Save Error");
    EXPECT_NE(message.text.find("obat007.obf"), std::string::npos);
    // The old bytes must be intact after a write that broke off part-way, so the save cannot have
    // written over the file in place.
    EXPECT_EQ(ReadFile(dir / "obat007.obf"), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);   // no temporary left

    // The target folder is not created by a save, so a wrong path fails and does not leave a file
    // in a new place.
    EXPECT_EQ(SaveOBRecord(doc, 7, (dir / "no such folder").string(), &message), 1);
    ObDocument empty;
    // A document that was neither loaded nor made by NewObDocument has no image to write, and the
    // good file on disk must not be replaced by an empty one.
    EXPECT_EQ(SaveOBRecord(empty, 7, dir.string(), &message), 1);   // nothing loaded: nothing written
    EXPECT_EQ(ReadFile(dir / "obat007.obf"), old);
}

TEST(ObDocument, ExistenceIsTestedInTheWorkingDirectory)
{
    TempDir tmp("exists");
    const fs::path dir = tmp.path;
    WriteObFile(dir, 12, std::vector<std::uint8_t>(ob::kFileSize, 0));
    // Remembered because the working directory belongs to the whole process, and later tests would
    // otherwise run inside this temporary folder.
    fs::path cwd = fs::current_path();
    ObDocument doc;
    doc.obFolder = dir.string();
    // The file is in obFolder, yet the answer is no: the bare name is looked up from the working
    // directory and obFolder plays no part.
    EXPECT_FALSE(ObFileExists(doc, 12));
    fs::current_path(dir);
    EXPECT_TRUE(ObFileExists(doc, 12));
    EXPECT_FALSE(ObFileExists(doc, 11));
    // Asking has a side effect: the document's file name becomes that of the nation last asked
    // about, even when the file is not there.
    EXPECT_EQ(doc.fileName, "obat011.obf");
    fs::current_path(cwd);
}
