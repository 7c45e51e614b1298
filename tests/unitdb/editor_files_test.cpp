// The editor's settings file, its folders, the OB list and the sprite
// reader's transparent colour.
#include <gtest/gtest.h>

#include "formats/shp.h"

#include "tools/unitdb/model/editor_settings.h"
#include "tools/unitdb/model/ob_workflow.h"

#include "tests/unitdb/ob_test_util.h"

namespace unitdb {
namespace {

namespace fs = std::filesystem;

// A path that cannot be read is no error: the caller gets a complete set of defaults. Entries 7
// and 255 are sampled because the placeholder has to fill the name tables through to the last
// class index.
TEST(EditorSettings, MissingFileGivesDefaults)
{
    EditorSettings s = ReadEditorSettings("/nonexistent/GVKRV.ini");
    EXPECT_EQ(s.transparentColour, 240);
    EXPECT_TRUE(s.hints);
    EXPECT_EQ(s.names.nationNames[7], "*NO INI FILE!*");
    EXPECT_EQ(s.names.unitClassNames[255], "*NO INI FILE!*");
}

// Defaults apply key by key, not to the file as a whole. TransparentColour=300 is cut to 255, the
// top of a byte, and nation 8, which has no key here, keeps the placeholder although nation 7 was
// read.
TEST(EditorSettings, ValuesAreReadAndClamped)
{
    obtest::TempDir dir("settings");
    fs::path ini = dir.path / "gvkrv.INI";
    obtest::WriteFile(ini, [] {
        // The number in a key is the table index: obat7 fills nationNames[7] and UnitClass0 fills
        // unitClassNames[0].
        std::string t = "[gravlin]\r\nTransparentColour=300\r\nHints=0\r\n[NationNames]\r\nobat7=GB\r\n"
                        "[UnitClassNames]\r\nUnitClass0=Fortifications\r\n";
        return std::vector<std::uint8_t>(t.begin(), t.end());
    }());
    // Found whatever its case on disk.
    EXPECT_EQ(FindFileIn(dir.path.string(), kSettingsFileName), ini.string());
    EditorSettings s = ReadEditorSettings(ini.string());
    EXPECT_EQ(s.transparentColour, 255);
    EXPECT_FALSE(s.hints);
    EXPECT_EQ(s.names.nationNames[7], "GB");
    EXPECT_EQ(s.names.nationNames[8], "*NO INI FILE!*");
    EXPECT_EQ(s.names.unitClassNames[0], "Fortifications");
}

// This needs the real starter files under KRV_GAMEFOLDER. FindFileIn gives an empty string when
// nothing matches, so the last check shows that the help file is there.
TEST(EditorSettings, StarterSettingsNameTheStarterNations)
{
    const fs::path folder = fs::path(KRV_GAMEFOLDER) / "GravlinKRV";
    EditorSettings s = ReadEditorSettings(FindFileIn(folder.string(), kSettingsFileName));
    EXPECT_EQ(s.transparentColour, 240);
    EXPECT_EQ(s.names.nationNames[7], "GB");
    EXPECT_EQ(s.names.nationNames[11], "Russia");
    EXPECT_EQ(s.names.unitClassNames[1], "Infantry");
    EXPECT_NE(s.names.unitClassNames[255], "*NO INI FILE!*");
    EXPECT_FALSE(FindFileIn(folder.string(), kHelpFileName).empty());
}

// The editor may be started from its own folder or from the game folder. Both must lead to the
// same root, or the two starts would work on different files.
TEST(EditorFolders, TheEditorsOwnFolderIsCutOff)
{
    obtest::TempDir dir("folders");
    fs::create_directories(dir.path / "Game Data" / "OObs");
    auto inEditor = EditorFoldersOf((dir.path / "GravlinKRV").string());
    EXPECT_EQ(inEditor.root, dir.path.string());
    EXPECT_EQ(inEditor.ob, (dir.path / "Game Data" / "OObs").string());   // case kept, found ignoring it
    auto inGame = EditorFoldersOf(dir.path.string());
    EXPECT_EQ(inGame.ob, inEditor.ob);
    // No pictures folder was created, so its last part gets the default spelling, while the "Game
    // Data" above it still keeps the case found on disk.
    EXPECT_EQ(inGame.pictures, (dir.path / "Game Data" / "pictures").string());
}

// Rows count from 0 and files from 1, so file n is on row n - 1. A row starting with " ? " has no
// file behind it. With no file at all the list is empty and first is -1.
TEST(ObList, NinetyNineLinesOnceAFileExists)
{
    obtest::TempDir dir("oblist");
    ObNameTables names;
    names.nationNames[3] = "Syria";
    int first = 0;
    EXPECT_TRUE(ObListLines(dir.path.string(), names, first).empty());
    EXPECT_EQ(first, -1);
    std::vector<std::uint8_t> blank(ob::kFileSize, 0);
    obtest::WriteFile(dir.path / "OBAT003.OBF", blank);
    obtest::WriteFile(dir.path / "obat007.obf", blank);
    auto lines = ObListLines(dir.path.string(), names, first);
    ASSERT_EQ(lines.size(), 99u);
    // The lowest file present is number 3, so the first usable row is 2.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(lines[2], "obat03 - Syria");
    EXPECT_EQ(lines[0], " ? obat01 - *NO INI FILE!*");
    EXPECT_EQ(lines[41].substr(0, 9), " ? obat42");
    // The file of another case loads and saves in place.
    EditorDocument ed;
    ed.doc.obFolder = dir.path.string();
    ed.doc.currentNation = 3;
    ASSERT_EQ(LoadOBRecord(ed.doc, 3), 0);
    ed.doc.record.units[1].name = "Saved";
    EXPECT_TRUE(SaveCurrentFile(ed, dir.path.string()).ok);
    // On a disk that tells case apart, a lower-case file here would mean the save had made a
    // second copy and left the loaded one stale.
    EXPECT_FALSE(fs::exists(dir.path / "obat003.obf"));
    EXPECT_NE(obtest::ReadFile(dir.path / "OBAT003.OBF"), blank);
}

// "obat005copy.obf" has 15 characters and is refused before anything reaches the disk. The unsaved
// flag must survive the refusal, since the edits still exist only in memory. "obat005.obf", with
// 11, is written and clears the flag.
TEST(ObWorkflow, SaveAsNamesLongerThanTwelveAreRefused)
{
    obtest::TempDir dir("saveas");
    EditorDocument ed;
    NewObDocument(ed.doc, 5);
    ed.unsavedEdits = true;
    SaveOutcome longName = SaveFileAs(ed, "obat005copy.obf", dir.path.string());
    EXPECT_FALSE(longName.ok);
    EXPECT_TRUE(ed.unsavedEdits);
    EXPECT_TRUE(fs::is_empty(dir.path));
    SaveOutcome ok = SaveFileAs(ed, "obat005.obf", dir.path.string());
    EXPECT_TRUE(ok.ok);
    EXPECT_FALSE(ed.unsavedEdits);
    EXPECT_EQ(ok.status, "Saved " + (dir.path / "obat005.obf").string());
}

// A pixel whose mask is 0 loses its own colour in the file. Pixel 1 goes in as 6 and comes back as
// whatever transparent colour the decoder was given: 240 when the argument is left out, 17 when it
// is passed.
TEST(SpriteReader, TransparentColourDefaultsTo240)
{
    fmt::ShapeSheet sheet(2);
    for (auto& s : sheet) {
        s.width = 3;
        s.height = 2;
        s.pixels = {5, 6, 7, 8, 9, 10};
        s.mask = {1, 0, 1, 0, 1, 0};
    }
    auto file = fmt::EncodeShpSheet(sheet);
    fmt::Shape8 shape;
    std::string error;
    ASSERT_TRUE(fmt::DecodeShpSprite(file, 1, shape, error, fmt::kEditorShpLimit)) << error;
    EXPECT_EQ(shape.pixels[1], 240);   // the skipped pixel
    EXPECT_EQ(shape.pixels[0], 5);
    ASSERT_TRUE(fmt::DecodeShpSprite(file, 1, shape, error, fmt::kEditorShpLimit, 17));
    EXPECT_EQ(shape.pixels[1], 17);
}

} // namespace
} // namespace unitdb
