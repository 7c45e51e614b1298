#include <memory>
#include <sstream>

#include "tools/unitdb/model/ob_csv.h"

#include "tests/unitdb/ob_test_util.h"

using namespace unitdb;
using namespace obtest;

namespace {

// Lines split at CR LF; a quoted cell may hold a line break.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A doubled quote flips the flag twice and so leaves it as it was, which means escaped
        // quotes need no case of their own here. The quotes stay in the line for Cells to undo.
        if (c == '"') quoted = !quoted;
        // Only the pair CR LF ends a line. A lone CR or LF is kept as text, and the length test
        // comes before the look at the next character.
        if (!quoted && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back(cur);
            cur.clear();
            ++i;
            continue;
        }
        cur += c;
    }
    EXPECT_TRUE(cur.empty()) << "text does not end in CR LF";
    return lines;
}

// Cells of a line in which every cell ends in a comma, quotes undone.
std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> cells;
    std::string cur;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one, or an escaped quote would
            // end the cell. In "The ""Beast""" the last three quotes are one literal quote and
            // then the closing one.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') cur += '"', ++i;
            else if (c == '"') quoted = false;
            else cur += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // A comma closes a cell even when it is empty, so "a,," gives two cells and the column
            // numbers in the tests hold.
            cells.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    EXPECT_TRUE(cur.empty()) << "line does not end in a comma: " << line;
    return cells;
}

std::unique_ptr<ObDocument> Document(int nation)
{
    auto doc = std::make_unique<ObDocument>();
    NewObDocument(*doc, nation);
    return doc;
}

// Names just nation 7 and unit class 59, the two looked up by the tests that compare names.
ObNameTables Names()
{
    ObNameTables names;
    names.nationNames[7] = "GB";
    names.unitClassNames[59] = "Main Battle Tank";
    return names;
}

} // namespace

TEST(ObCsv, EmptyDocumentHasOneUnusedLinePerEntry)
{
    auto doc = Document(7);
    const auto names = Names();
    auto units = Lines(UnitCsvText(*doc, names));
    // 999 entries and the title line; the weapons below have 249 entries and so 250 lines.
    ASSERT_EQ(units.size(), 1000u);
    EXPECT_EQ(units[0].substr(0, 33), "Nation ID,Nationality,OB Slot No,");
    EXPECT_TRUE(units[0].ends_with(",Graphic (Icon) ID,Picture (LBM) ID")) << units[0];   // no comma at its end
    EXPECT_NE(units[0].find(",Wpn4 HE Rds,Wpn4 AP Rds,Wpn4 Sound,"), std::string::npos);
    std::string dashes;
    // With the four cells before them the 71 dashes make 75 cells, the width of a used unit line.
    for (int i = 0; i < 71; ++i) dashes += "-,";
    EXPECT_EQ(units[1], "7,GB,1,XUNUSEDX," + dashes);
    EXPECT_EQ(units[999], "7,GB,999,XUNUSEDX," + dashes);

    auto weapons = Lines(WeaponCsvText(*doc, names));
    ASSERT_EQ(weapons.size(), 250u);
    EXPECT_EQ(weapons[0], "Nation ID,Nationality,OB Slot No,Name,Weapon Class,Weapon Size,Warhead Size,HE Pen,"
                          "HE Kill,AP Pen,AP Kill,Accuracy,Range,Sabot Range,Sabot Pen,HEAT Pen,");
    // An unused weapon line has 20 cells, while the titles and a used line have 16.
    EXPECT_EQ(Cells(weapons[249]).size(), 20u);

    auto forms = Lines(FormationCsvText(*doc, names));
    ASSERT_EQ(forms.size(), 1000u);
    auto titles = Cells(forms[0]);
    ASSERT_EQ(titles.size(), 35u);
    // Subunit n stands at column 15 + 2(n - 1) with its description after it. The ninth is at 31
    // and 32, the tenth at 33 and 34, and the tenth description carries no number.
    EXPECT_EQ(titles[15], "Subunit 01");
    EXPECT_EQ(titles[32], "Description9");
    EXPECT_EQ(titles[33], "Subunit 10");
    EXPECT_EQ(titles[34], "Description");
    // One cell fewer than the titles and than a used formation line, which has 35.
    EXPECT_EQ(Cells(forms[1]).size(), 34u);
}

TEST(ObCsv, UnitWeaponAndFormationLines)
{
    auto doc = Document(7);
    const auto names = Names();
    OBRecord& r = doc->record;
    r.weapons[3].name = "120mm L11";
    r.weapons[3].apPen = 222;
    OBUnit& u = r.units[17];
    u.name = "Chieftain";
    u.nation = 7;
    u.unitClass = 59;
    u.cost = 60000;   // 16-bit fields are unsigned
    // One real weapon, an empty slot and a number past the last entry, 249, to show what the name
    // cell holds in each case.
    u.weapons = {3, 0, 250, 0};
    u.rounds = {20, 18, 5, 6, 0, 0, 0, 0};
    u.heatRounds = 4;
    u.sabotRounds = 9;
    u.moveClass = 4;
    u.steelArmour = {30, 8, 4, 38, 12, 7, 3};
    u.picture = 123;
    r.formations[5].name = "Tank Troop";
    OBFormation& f = r.formations[6];
    f.name = "Squadron";
    f.nation = 7;
    f.formationType = 2;
    f.buyPage = 1;
    f.experienceMod = -10;
    f.moraleMod = 5;
    // A unit, formation 5 as 1005, then 1000 and 2000, which lie just outside the formation
    // numbers 1001 to 1999.
    f.members = {17, 1005, 1000, 2000, 0, 0, 0, 0, 0, 0};

    auto unit = Cells(Lines(UnitCsvText(*doc, names))[17]);
    ASSERT_EQ(unit.size(), 75u);
    EXPECT_EQ(unit[3], "Chieftain");
    EXPECT_EQ(unit[6], "Main Battle Tank");
    EXPECT_EQ(unit[7], "60000");
    EXPECT_EQ(unit[13], "Track");
    // Slot 1: entry, name, HE, AP, HEAT, sabot, sound; slots 2 to 4 without HEAT and sabot.
    EXPECT_EQ(std::vector<std::string>(unit.begin() + 29, unit.begin() + 36),
              (std::vector<std::string>{"3", "120mm L11", "20", "18", "4", "9", "0"}));
    // Slot 1 fills seven cells, 29 to 35, and the other slots five each. Slot 2 therefore starts
    // at 36, slot 3 at 41 and slot 4 at 46, and the armour follows at 51.
    EXPECT_EQ(unit[36], "0");
    EXPECT_EQ(unit[37], "");   // slot 2 holds no weapon
    EXPECT_EQ(unit[41], "250");
    EXPECT_EQ(unit[42], "");   // no weapon entry above 249
    EXPECT_EQ(unit[51], "30");
    EXPECT_EQ(unit[54], "38");
    EXPECT_EQ(unit[74], "123");

    auto weapon = Cells(Lines(WeaponCsvText(*doc, names))[3]);
    ASSERT_EQ(weapon.size(), 16u);
    EXPECT_EQ(weapon[9], "222");

    auto form = Cells(Lines(FormationCsvText(*doc, names))[6]);
    ASSERT_EQ(form.size(), 35u);
    // Formation type 2 and purchase page 1 come out as words, though Names supplies neither.
    EXPECT_EQ(form[6], "Company");
    EXPECT_EQ(form[8], "Armour");
    EXPECT_EQ(form[13], "-10");
    EXPECT_EQ(form[14], "5");
    // A unit's name is put in brackets and a formation's is not. The numbers 1000 and 2000 are
    // still printed, with an empty description.
    EXPECT_EQ(std::vector<std::string>(form.begin() + 15, form.begin() + 23),
              (std::vector<std::string>{"17", "[Chieftain]", "1005", "Tank Troop", "1000", "", "2000", ""}));
    EXPECT_EQ(form[23], "0");
    EXPECT_EQ(form[24], "");
}

TEST(ObCsv, NamesWithCommasQuotesOrLineBreaksKeepTheirCells)
{
    auto doc = Document(7);
    auto names = Names();
    names.nationNames[7] = "Great Britain, UK";
    const std::string tricky[] = {"Tank, heavy", "The \"Beast\"", "two\nlines", "cr\rlf"};
    for (int i = 0; i < 4; ++i) {
        doc->record.units[i + 1].name = tricky[i];
        doc->record.weapons[i + 1].name = tricky[i];
        doc->record.formations[i + 1].name = tricky[i];
        // Each formation has the unit of the same number as its first member, so the awkward name
        // also passes through a description cell.
        doc->record.formations[i + 1].members[0] = static_cast<std::uint16_t>(i + 1);
    }
    auto units = Lines(UnitCsvText(*doc, names));
    auto weapons = Lines(WeaponCsvText(*doc, names));
    auto forms = Lines(FormationCsvText(*doc, names));
    // The line counts come first: a name whose line break was not quoted would add a line and
    // shift every entry after it.
    ASSERT_EQ(units.size(), 1000u);
    ASSERT_EQ(weapons.size(), 250u);
    ASSERT_EQ(forms.size(), 1000u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(tricky[i]);
        auto u = Cells(units[i + 1]);
        ASSERT_EQ(u.size(), 75u);
        EXPECT_EQ(u[1], "Great Britain, UK");
        EXPECT_EQ(u[3], tricky[i]);
        EXPECT_EQ(Cells(weapons[i + 1]).at(3), tricky[i]);
        auto f = Cells(forms[i + 1]);
        ASSERT_EQ(f.size(), 35u);
        EXPECT_EQ(f[16], "[" + tricky[i] + "]");
    }
    // Looks at the raw line, since Cells has already undone the doubling in the checks above.
    EXPECT_NE(units[2].find(",\"The \"\"Beast\"\"\","), std::string::npos);
    EXPECT_NE(units[5].find(",XUNUSEDX,"), std::string::npos);   // plain cells stay unquoted
}

TEST(ObCsv, DumpWritesThreeFilesAndSkipsOnesItCannotWrite)
{
    EXPECT_EQ(CsvFileStem(7), "obatDUMP07");
    EXPECT_EQ(CsvFileStem(42), "obatDUMP42");
    TempDir tmp("csv");
    auto doc = Document(42);
    const auto names = Names();
    // The file names follow the nation passed in and not the document's own: the same document is
    // dumped as 42 here and as 7 below.
    EXPECT_TRUE(DumpObCsv(*doc, names, 42, tmp.path.string()).empty());
    for (const char* f : {"obatDUMP42unit.csv", "obatDUMP42wpns.csv", "obatDUMP42fmns.csv"})
        EXPECT_TRUE(fs::is_regular_file(tmp.path / f)) << f;

    // A folder standing where the weapons file goes: that file alone is skipped.
    fs::create_directory(tmp.path / "obatDUMP07wpns.csv");
    // The inner folder keeps the blocking one from being empty, so a plain remove could not clear
    // it out of the way.
    fs::create_directory(tmp.path / "obatDUMP07wpns.csv" / "keep");
    auto warnings = DumpObCsv(*doc, names, 7, tmp.path.string());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "Unable to open csv output file " + (tmp.path / "obatDUMP07wpns.csv").string());
    EXPECT_TRUE(fs::is_regular_file(tmp.path / "obatDUMP07unit.csv"));
    EXPECT_TRUE(fs::is_regular_file(tmp.path / "obatDUMP07fmns.csv"));

    // A missing folder is not created; each of the three files gives its own warning.
    EXPECT_EQ(DumpObCsv(*doc, names, 7, (tmp.path / "missing").string()).size(), 3u);
}
