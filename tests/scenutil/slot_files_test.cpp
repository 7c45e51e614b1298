// Slot file operations: delete, move and copy as a set, refused or undone
// rather than leaving a slot split.
#include <cstdlib>
#include <fstream>

#include "tools/scenutil/model/scenario_header.h"
#include "tools/scenutil/model/session.h"
#include "tools/scenutil/model/slot_files.h"

#include "scenutil_fixture.h"

using namespace scenutil;
namespace fs = std::filesystem;

namespace {

// Each test runs the slot operations on real files in the copied starter folder and then compares
// bytes or looks for the files. SlotFiles(n) gives the paths of a slot's scenario, title and
// briefing, which have to travel together. In the starter folder slot 1 has all three, while slot
// 2 has only the scenario file, which makes it the source for cases with missing parts.
class SlotFilesTest : public ScenutilTest {
protected:
    // Reads in binary so that line ends compare exactly. A missing file gives an empty string, so
    // existence is a separate question for Has.
    static std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Replaces whatever the file held. The stream is a temporary that closes at the end of the
    // statement, so the bytes are on file before the next call reads them.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static bool Has(const std::string& path) { return fs::exists(path); }
    // Permissions do not bind the superuser; the immutable attribute does.
    bool SetReadOnly(bool on)
    {
        // The folder is locked rather than its files, since creating, renaming and deleting
        // entries depends on write permission for the folder. False means the lock could not be
        // set, and the caller should skip its test.
        const fs::path folder = Folder() / "scenarios";
        if (::geteuid() == 0) {
            const std::string command = std::string("chattr ") + (on ? "+i" : "-i") + " '" + folder.string() + "' 2>/dev/null";
            return std::system(command.c_str()) == 0;
        }
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        on ? fs::perm_options::remove : fs::perm_options::add);
        return true;
    }
    void TearDown() override
    {
        // Has to run before the base TearDown, which deletes the folder and could not do so while
        // the immutable attribute is set. It also covers a test that ended early with the lock on.
        SetReadOnly(false);
        ScenutilTest::TearDown();
    }
};

TEST_F(SlotFilesTest, TitlesFollowTheTitleRule)
{
    EXPECT_EQ(SlotTitle(0), "Fulda Gap: U.S.Army vs Russia, 6/1985");
    EXPECT_EQ(SlotTitle(2), "2 - UNUSED - ");  // a scenario file without a title file
    EXPECT_EQ(SlotTitle(7), "7 - UNUSED - ");
    // The text is 14 bytes and the padding 186, 200 in all. The leading line feed stays in the
    // title, which ends at the carriage return.
    Write(SlotFiles(7).title, std::string("\nFirst\r\nSecond") + std::string(186, '\0'));
    EXPECT_EQ(SlotTitle(7), "\nFirst");
    // A title file holding nothing but zeros counts as no title, so the slot reads as unused.
    Write(SlotFiles(8).title, std::string(200, '\0'));
    EXPECT_EQ(SlotTitle(8), "8 - UNUSED - ");
    EXPECT_EQ(ScenarioTitles().size(), 1000u);
}

TEST_F(SlotFilesTest, DeleteTakesTheSetAndNeedsTheScenarioFile)
{
    EXPECT_TRUE(DeleteScenarioFiles(2));  // no title, no briefing
    EXPECT_FALSE(Has(SlotFiles(2).scenario));
    // The first call removed the scenario file, and without one there is nothing to delete.
    EXPECT_FALSE(DeleteScenarioFiles(2));
    EXPECT_TRUE(DeleteScenarioFiles(1));
    EXPECT_FALSE(Has(SlotFiles(1).title));
    EXPECT_FALSE(Has(SlotFiles(1).briefing));
}

TEST_F(SlotFilesTest, MoveOrCopyOntoItselfIsRefusedAndKeepsTheSlot)
{
    const std::string before = Bytes(SlotFiles(1).scenario);
    // A move replaces the target's set, so with source and target the same it would destroy the
    // only copy.
    EXPECT_FALSE(MoveScenarioFiles(1, 1));
    EXPECT_FALSE(CopyScenarioFiles(1, 1));
    EXPECT_EQ(Bytes(SlotFiles(1).scenario), before);
    EXPECT_TRUE(Has(SlotFiles(1).title));
    EXPECT_TRUE(Has(SlotFiles(1).briefing));
}

TEST_F(SlotFilesTest, MoveWithoutTitleMovesWhatThereIs)
{
    // Taken before the move, because afterwards the source file is gone.
    const std::string dat = Bytes(SlotFiles(2).scenario);
    ASSERT_TRUE(MoveScenarioFiles(2, 30)) << SlotFileError();
    EXPECT_FALSE(Has(SlotFiles(2).scenario));
    EXPECT_EQ(Bytes(SlotFiles(30).scenario), dat);
    EXPECT_FALSE(Has(SlotFiles(30).title));
}

TEST_F(SlotFilesTest, MoveOntoAnOccupiedSlotReplacesItsWholeSet)
{
    const std::string dat = Bytes(SlotFiles(2).scenario);
    ASSERT_TRUE(MoveScenarioFiles(2, 0)) << SlotFileError();
    EXPECT_EQ(Bytes(SlotFiles(0).scenario), dat);
    // The source had no title and no briefing: the target's old ones do not stay behind.
    EXPECT_FALSE(Has(SlotFiles(0).title));
    EXPECT_FALSE(Has(SlotFiles(0).briefing));
    EXPECT_EQ(SlotTitle(0), "0 - UNUSED - ");
}

TEST_F(SlotFilesTest, CopyRemovesTheTargetsOldBriefing)
{
    ASSERT_TRUE(CopyScenarioFiles(2, 1)) << SlotFileError();
    EXPECT_EQ(Bytes(SlotFiles(1).scenario), Bytes(SlotFiles(2).scenario));
    EXPECT_FALSE(Has(SlotFiles(1).briefing));
    EXPECT_TRUE(Has(SlotFiles(2).scenario));
    ASSERT_TRUE(CopyScenarioFiles(0, 5)) << SlotFileError();
    EXPECT_EQ(Bytes(SlotFiles(5).briefing), Bytes(SlotFiles(0).briefing));
    EXPECT_EQ(SlotTitle(5), SlotTitle(0));
    // The .new name must not be left beside the finished copy.
    EXPECT_FALSE(Has(SlotFiles(5).scenario + ".new"));
}

TEST_F(SlotFilesTest, AMissingSourceChangesNothing)
{
    EXPECT_FALSE(MoveScenarioFiles(40, 0));
    EXPECT_FALSE(CopyScenarioFiles(40, 0));
    EXPECT_TRUE(Has(SlotFiles(0).scenario));
    // Slot numbers run from 0 to 999, so 1000 is refused even though the source exists.
    EXPECT_FALSE(MoveScenarioFiles(0, 1000));
}

TEST_F(SlotFilesTest, AReadOnlyFolderFailsAndLeavesBothSlotsWhole)
{
    const std::string a = Bytes(SlotFiles(0).scenario);
    const std::string b = Bytes(SlotFiles(1).scenario);
    if (!SetReadOnly(true)) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_FALSE(MoveScenarioFiles(0, 1));
    EXPECT_FALSE(CopyScenarioFiles(0, 1));
    EXPECT_FALSE(DeleteScenarioFiles(0));
    SetReadOnly(false);
    EXPECT_EQ(Bytes(SlotFiles(0).scenario), a);
    EXPECT_EQ(Bytes(SlotFiles(1).scenario), b);
    EXPECT_TRUE(Has(SlotFiles(1).briefing));
}

// A failure half-way (the target's title is a folder that cannot be set
// aside as a file) puts back every file already moved.
TEST_F(SlotFilesTest, AFailedStepIsUndone)
{
    const std::string target = SlotFiles(6).title;
    // Makes the .old name a folder with something in it, so a file can neither be renamed onto it
    // nor take its place after a simple remove.
    fs::create_directories(target + ".old/blocker");  // setting the target title aside must fail
    Write(target, "old title");
    const std::string dat = Bytes(SlotFiles(1).scenario);
    EXPECT_FALSE(MoveScenarioFiles(1, 6));
    EXPECT_EQ(Bytes(SlotFiles(1).scenario), dat);
    EXPECT_TRUE(Has(SlotFiles(1).title));
    EXPECT_TRUE(Has(SlotFiles(1).briefing));
    EXPECT_FALSE(Has(SlotFiles(6).scenario));
    EXPECT_EQ(Bytes(target), "old title");
}

TEST_F(SlotFilesTest, TheLoadedSlotFollowsAMoveAndGoesWithADelete)
{
    Session s;
    ASSERT_TRUE(s.LoadAndFill(1));
    ASSERT_TRUE(MoveScenarioFiles(1, 12));
    // The move works on files only, so the session has to be told separately. A loaded source
    // changes to the new number, while a loaded slot that is overwritten or removed becomes -1,
    // meaning none.
    s.SlotMoved(1, 12);
    EXPECT_EQ(s.LoadedSlot(), 12);
    s.SlotMoved(0, 12);  // another slot moved over the loaded one
    EXPECT_EQ(s.LoadedSlot(), -1);
    ASSERT_TRUE(s.LoadAndFill(0));
    s.SlotRemoved(0);
    EXPECT_EQ(s.LoadedSlot(), -1);
}

TEST_F(SlotFilesTest, BriefingLinesEndWithCrLf)
{
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadBriefing(1, lines));
    EXPECT_EQ(lines.front(), "HUNFELD CROSSROADS, SEPTEMBER 1986*");
    EXPECT_FALSE(ReadBriefing(2, lines));
    // The byte e9 must pass through unconverted. Each of the three lines gets its own CR LF, the
    // empty last one included, which is why the file ends in two of them.
    ASSERT_TRUE(WriteBriefing(2, {"One*", "caf\xe9 two", ""}));
    EXPECT_EQ(Bytes(SlotFiles(2).briefing), "One*\r\ncaf\xe9 two\r\n\r\n");
    ASSERT_TRUE(WriteBriefing(3, {}));
    EXPECT_EQ(Bytes(SlotFiles(3).briefing), "");
    // A lone CR, a lone LF and a CR LF pair each end one line, and the unterminated "d" still
    // counts, giving four lines. They replace what the vector held from the earlier read.
    Write(SlotFiles(4).briefing, "a\rb\nc\r\nd");
    ASSERT_TRUE(ReadBriefing(4, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(SlotFilesTest, HeaderFieldsAreStoredWithinTheirRanges)
{
    ScenarioState.GameLength = 12;
    ScenarioState.Year = 130;
    HeaderFields f = ReadHeaderFields();
    EXPECT_EQ(f.year, 130);  // a stored year outside the settings' range is kept
    // Equal map sides make the whole store fail, so the end turn of 5 set beside them must not get
    // through and the length stays 12.
    f.mapSide[0] = f.mapSide[1] = 1;
    f.endTurn = "5";
    EXPECT_FALSE(StoreHeaderFields(f));
    EXPECT_EQ(ScenarioState.GameLength, 12);
    f.mapSide[0] = 0;
    // The rows share one state, so their order matters: numbers are held within 1 to 90, and "x"
    // leaves the 90 stored by the row before it.
    const struct { const char* text; int stored; } lengths[] = {{"0", 1}, {"91", 90}, {"300", 90}, {"x", 90}, {"-3", 1}, {"44", 44}};
    for (const auto& l : lengths) {
        f.endTurn = l.text;
        ASSERT_TRUE(StoreHeaderFields(f));
        EXPECT_EQ(ScenarioState.GameLength, l.stored) << l.text;
    }
    EXPECT_EQ(ScenarioState.Year, 130);
    f.locationName = std::string(35, 'x');
    ASSERT_TRUE(StoreHeaderFields(f));
    // Reads exactly 30 characters of the 35 given, without relying on a terminator after them.
    EXPECT_EQ(std::string(ScenarioState.LocationName, 30), std::string(30, 'x'));
}

} // namespace
