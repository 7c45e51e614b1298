// The paste buffers and transfer records: list lines, single copies and
// pastes with each check box, Copy All and Paste All between two starter
// files, and the conversions between page texts and transfer records.
#include <map>
#include <memory>

#include "tools/unitdb/model/paste_buffers.h"

#include "tests/unitdb/fake_page.h"
#include "tests/unitdb/ob_test_util.h"

using namespace unitdb;
using namespace obtest;

namespace {

fs::path StarterObFolder() { return fs::path(KRV_GAMEFOLDER) / "game data" / "OObs"; }

// A failed load only records an error and the document is returned anyway. Tests that save pass
// their own folder, so the starter files stay as they are.
std::unique_ptr<ObDocument> LoadStarter(int nation, const fs::path& folder = StarterObFolder())
{
    auto doc = std::make_unique<ObDocument>();
    doc->obFolder = folder.string();
    doc->currentNation = static_cast<std::uint16_t>(nation);
    ObMessage message;
    EXPECT_EQ(LoadOBRecord(*doc, nation, &message), 0) << message.text;
    return doc;
}

// Buffers are initialised before use, so every test begins with all entries unused and no source
// nation.
std::unique_ptr<PasteBuffers> FreshBuffers()
{
    auto b = std::make_unique<PasteBuffers>();
    InitPasteBuffers(*b);
    return b;
}

ObNameTables Names()
{
    ObNameTables names;
    names.nationNames[5] = "Ruritania";
    names.nationNames[11] = "West Germany";
    names.nationNames[12] = "USA";
    return names;
}

// Within each armour table all seven values differ, so two swapped edits would show in a round
// trip. The spare bytes keep their defaults, because the page does not carry them.
OBUnit SampleUnit()
{
    OBUnit u;
    u.name = "Tank A";
    u.nation = 12;
    u.unitClass = 59;
    u.icon = 1200;
    u.picture = 3001;
    u.crew = 4;
    // Slots hold weapon entry numbers, 0 for an empty slot. Slot 1 holds weapon 2 and slot 2 holds
    // weapon 1, so mixing up slot and entry number would give the wrong name.
    u.weapons = {2, 1, 0, 0};
    u.rounds = {20, 10, 30, 0, 0, 0, 0, 0};
    u.steelArmour = {40, 20, 10, 50, 25, 12, 5};
    u.heatArmour = {60, 30, 15, 70, 35, 17, 6};
    u.era = {1, 2, 3, 4, 5, 6, 7};
    // Years count from 1900: the unit serves from 1979 to 2020.
    u.firstYear = 79;
    u.lastYear = 120;
    u.firstMonth = 1;
    u.lastMonth = 12;
    u.cost = 150;
    u.unitSound = 9;
    u.weaponSounds = {1, 2, 3, 4};
    u.winterIcon = 1201;
    u.desertIcon = 1202;
    return u;
}

} // namespace

TEST(PasteBuffers, ListLinesOfUsedEmptyAndLongNames)
{
    auto b = FreshBuffers();
    ObNameTables names = Names();
    XferUnit x;
    x.record.name = "Tank A";
    x.sourceNation = 5;
    StoreUnitEntry(*b, 7, x);
    x.record.name = "Fifteen chars!!";   // exactly 15: no padding
    x.sourceNation = 12;
    StoreUnitEntry(*b, 123, x);
    struct Case {
        int entry;
        const char* line;
    } cases[] = {
        {7, "007: Tank A           [05]  Ruritania"},
        {12, "012: *Unused*         [..]  ..."},
        {123, "123: Fifteen chars!! [12]  USA"},
        {999, "999: *Unused*         [..]  ..."},
    };
    // The entry number is zero-filled to three digits and the nation to two. The nation shown is
    // the entry's source nation, looked up in the name table; x.record.nation is never set here.
    for (const Case& c : cases) EXPECT_EQ(BufferListLine(*b, PasteKind::Units, c.entry, names), c.line) << c.entry;
    auto lines = BufferListLines(*b, PasteKind::Units, names);
    // There is one line for each entry from 1 to 999, so entry e is at index e - 1 and lines[6]
    // belongs to entry 7. The size must hold before the indexing.
    ASSERT_EQ(lines.size(), 999u);
    EXPECT_EQ(lines[6], cases[0].line);
    // The other buffers are apart.
    EXPECT_EQ(BufferListLine(*b, PasteKind::Weapons, 7, names), "007: *Unused*         [..]  ...");
}

TEST(PasteBuffers, StatusTexts)
{
    // The double blank before "to" in the weapon and formation texts is part of what is expected;
    // the unit text has a single one.
    EXPECT_EQ(BufferStatusText(PasteKind::Weapons, PasteOp::Paste), "Select weapon buffer  to PASTE from");
    EXPECT_EQ(BufferStatusText(PasteKind::Units, PasteOp::Copy), "Select unit buffer to COPY to");
    EXPECT_EQ(BufferStatusText(PasteKind::Formations, PasteOp::Copy), "Select formation buffer  to COPY to");
}

TEST(PasteBuffers, FetchFromAnEmptyEntryLeavesTheTransferRecordAlone)
{
    auto b = FreshBuffers();
    XferUnit x;
    x.record = SampleUnit();
    x.sourceNation = 12;
    EXPECT_FALSE(FetchUnitEntry(*b, 5, x));
    EXPECT_EQ(x.record, SampleUnit());
    // Entries run from 1 to 999; the numbers just outside are refused like an empty entry.
    EXPECT_FALSE(FetchUnitEntry(*b, 0, x));
    EXPECT_FALSE(FetchUnitEntry(*b, 1000, x));
    StoreUnitEntry(*b, 5, x);
    XferUnit y;
    y.sourceNation = 3;
    EXPECT_TRUE(FetchUnitEntry(*b, 5, y));
    EXPECT_EQ(y.record, SampleUnit());
    EXPECT_EQ(y.sourceNation, 3);   // a fetch keeps the transfer record's own source
    // The entry itself keeps the nation it was stored with, although the fetch did not hand it
    // over.
    EXPECT_EQ(b->units[5].sourceNation, 12);
}

TEST(PasteBuffers, ClearEmptiesEveryEntryOfEveryBuffer)
{
    auto b = FreshBuffers();
    OBRecord r;
    r.units[3].name = "A";
    r.weapons[4].name = "B";
    r.formations[5].name = "C";
    // One named entry in each record table puts something into every buffer, so the second
    // initialisation has real content to clear.
    for (auto k : {PasteKind::Units, PasteKind::Weapons, PasteKind::Formations}) CopyAllToBuffer(*b, k, r, 7);
    InitPasteBuffers(*b);
    for (auto k : {PasteKind::Units, PasteKind::Weapons, PasteKind::Formations}) {
        EXPECT_EQ(CountUsedEntries(*b, k), 0);
        for (const auto& line : BufferListLines(*b, k, Names())) EXPECT_NE(line.find("*Unused*"), std::string::npos);
    }
    // Copy All had set this to 7; clearing must reset the source as well as the used mark.
    EXPECT_EQ(b->units[3].sourceNation, kNoSourceNation);
}

TEST(PasteBuffers, CopyAllMarksNamedEntriesOnly)
{
    auto b = FreshBuffers();
    auto doc = LoadStarter(12);
    int named = 0;
    for (int e = 1; e <= kLastUnit; ++e) named += !doc->record.units[e].name.empty();
    // The return value is the number of named entries copied, not the number of entries visited.
    EXPECT_EQ(CopyAllToBuffer(*b, PasteKind::Units, doc->record, 12), named);
    EXPECT_EQ(CountUsedEntries(*b, PasteKind::Units), named);
    for (int e = 1; e <= kLastUnit; ++e) {
        EXPECT_EQ(b->units[e].used != 0, !doc->record.units[e].name.empty()) << e;
        // Unnamed entries get the source nation too, so only the used mark tells whether an entry
        // holds a unit.
        EXPECT_EQ(b->units[e].sourceNation, 12);
    }
}

TEST(PasteBuffers, CopyAllThenPasteAllBetweenTwoStarterFiles)
{
    // Copy the US file's weapons, units and formations, then paste them over
    // the West German file: the named entries arrive whole, and entries that
    // were empty in the US file leave the German file's entries alone.
    auto b = FreshBuffers();
    auto us = LoadStarter(12);
    for (auto k : {PasteKind::Units, PasteKind::Weapons, PasteKind::Formations}) CopyAllToBuffer(*b, k, us->record, 12);
    auto de = LoadStarter(11);
    // A full copy, because Paste All overwrites de->record in place and the entries left alone are
    // compared with their old content.
    const OBRecord before = de->record;
    for (auto k : {PasteKind::Units, PasteKind::Weapons, PasteKind::Formations}) {
        auto written = PasteAllFromBuffer(*b, k, de->record);
        // The result lists the numbers of the entries written, one for each used buffer entry.
        EXPECT_EQ(static_cast<int>(written.size()), CountUsedEntries(*b, k));
    }
    for (int e = 1; e <= kLastUnit; ++e) {
        // A named US entry replaces the German one whole, its nation included; an unnamed one must
        // leave the German entry exactly as it was.
        const auto& want = us->record.units[e].name.empty() ? before.units[e] : us->record.units[e];
        EXPECT_EQ(de->record.units[e], want) << e;
    }
    for (int w = 1; w <= kLastWeapon; ++w) {
        const auto& want = us->record.weapons[w].name.empty() ? before.weapons[w] : us->record.weapons[w];
        EXPECT_EQ(de->record.weapons[w], want) << w;
    }
    for (int f = 1; f <= kLastFormation; ++f) {
        const auto& want = us->record.formations[f].name.empty() ? before.formations[f] : us->record.formations[f];
        EXPECT_EQ(de->record.formations[f], want) << f;
    }
}

TEST(PasteBuffers, PasteAllFromAnEmptyBufferChangesNothing)
{
    auto b = FreshBuffers();
    auto doc = LoadStarter(11);
    const OBRecord before = doc->record;
    for (auto k : {PasteKind::Units, PasteKind::Weapons, PasteKind::Formations}) {
        EXPECT_EQ(CountUsedEntries(*b, k), 0);
        EXPECT_TRUE(PasteAllFromBuffer(*b, k, doc->record).empty());
    }
    EXPECT_EQ(doc->record.units, before.units);
    EXPECT_EQ(doc->record.weapons, before.weapons);
    EXPECT_EQ(doc->record.formations, before.formations);
}

TEST(PasteBuffers, WeaponPasteAllCoversEntries1To249)
{
    auto b = FreshBuffers();
    XferWeapon x;
    x.record.name = "Last";
    StoreWeaponEntry(*b, 249, x);
    x.record.name = "Beyond";
    StoreWeaponEntry(*b, 250, x);   // the buffer holds it, no weapon entry does
    OBRecord r;
    // The record starts blank, so the name in entry 249 can only come from the buffer. Entry 250
    // must be missing from the returned list too, since the record has no place for it.
    EXPECT_EQ(PasteAllFromBuffer(*b, PasteKind::Weapons, r), std::vector<int>{249});
    EXPECT_EQ(r.weapons[249].name, "Last");
}

TEST(PasteBuffers, PageTextsRoundTripThroughTheTransferRecord)
{
    OBRecord r;
    r.weapons[1].name = "Rifle";
    r.weapons[2].name = "Gun";
    XferUnit x;
    x.record = SampleUnit();
    FakePage page;
    // The braces give the target entry, the target nation and the check boxes. The record r is
    // needed for the weapon names beside the slots.
    page.Apply(PasteToUnit(x, {5, 12, {}}, r, Names()));
    EXPECT_EQ(page.texts["UnitNumLabel"], "Unit 005");
    // Slot 1 holds weapon 2, hence "Gun"; slot 3 holds 0 and its label is blank.
    EXPECT_EQ(page.texts["UnitWpn1NameLbl"], "Gun");
    EXPECT_EQ(page.texts["UnitWpn3NameLbl"], "");
    EXPECT_EQ(page.texts["UnitNationLabel"], "USA");
    XferUnit back;
    // The 11 is the source nation noted with the copy. The record's own nation comes from the
    // nation edit and stays 12, as the two checks below show.
    ASSERT_TRUE(FillXferBufferUnit(page.texts, 11, back));
    EXPECT_EQ(back.record, SampleUnit());
    EXPECT_EQ(back.sourceNation, 11);
}

TEST(PasteBuffers, CheckBoxesOfASingleUnitPaste)
{
    OBRecord r;
    ObNameTables names = Names();
    XferUnit x;
    x.record = SampleUnit();   // nation 12
    struct Case {
        const char* what;
        // The first flag is "armour only", the second "paste as target nation".
        PasteOptions options;
        bool setsName;
        // A null pointer means that the paste must not touch the nation edit.
        const char* nation;
    } cases[] = {
        {"plain", {false, false}, true, "12"},
        {"as target nation", {false, true}, true, "11"},
        {"armour only", {true, false}, false, nullptr},
        {"armour only wins over target nation", {true, true}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakePage page;
        // Values the sample unit does not have, so an edit the paste skipped can be told from one
        // it wrote.
        page.texts["UnitnameEdit"] = "Old";
        page.texts["UnitNationEdit"] = "3";
        page.Apply(PasteToUnit(x, {8, 11, c.options}, r, names));
        EXPECT_EQ(page.texts["UnitNumLabel"], "Unit 008");
        // Armour is written in all four cases. The values come from different places in the
        // tables: 50 is the fourth steel value, 35 the fifth heat value and 7 the last era value.
        EXPECT_EQ(page.texts["UnitSteelTFEdit"], "50");
        EXPECT_EQ(page.texts["UNITHEATTSEdit"], "35");
        EXPECT_EQ(page.texts["UnitERATopEdit"], "7");
        EXPECT_EQ(page.texts["UnitnameEdit"], c.setsName ? "Tank A" : "Old");
        EXPECT_EQ(page.texts["UnitNationEdit"], c.nation ? c.nation : "3");
    }
    // Armour only sets the number label and the 21 armour edits, nothing else.
    auto set = PasteToUnit(x, {8, 11, {true, false}}, r, names);
    // One number label plus three tables of seven values makes 22. The loop below indexes up to
    // set[21], so a wrong size must stop the test here.
    ASSERT_EQ(set.size(), 22u);
    // The label comes first in the set, so the armour edits begin at index 1.
    for (std::size_t i = 0; i < 21; ++i)
        EXPECT_NE(std::find(UnitArmourEdits().begin(), UnitArmourEdits().end(), set[i + 1].control),
                  UnitArmourEdits().end());
}

TEST(PasteBuffers, FormationPasteWithAndWithoutTargetNation)
{
    OBRecord r;
    r.units[17].name = "Squad";
    r.formations[5].name = "Platoon";
    XferFormation x;
    x.record.name = "Company";
    x.record.nation = 12;
    // Members below 1000 are unit types and higher ones are formations counted from 1000: 17 is
    // unit 17, and 1005 is formation 5.
    x.record.members = {17, 1005, 1000, 0, 0, 0, 0, 0, 0, 0};
    x.record.experienceMod = -10;
    for (bool target : {false, true}) {
        FakePage page;
        // The armour box has no effect on formations.
        page.Apply(PasteToFormation(x, {40, 11, {true, target}}, r, Names()));
        EXPECT_EQ(page.texts["FormNamelabel"], "Formation 040");
        EXPECT_EQ(page.texts["FormNameEdit"], "Company");
        // The edit and its label must change together: the target nation 11 shows as "West
        // Germany", the record's own 12 as "USA".
        EXPECT_EQ(page.texts["FormNationEdit"], target ? "11" : "12");
        EXPECT_EQ(page.texts["FormNationLabel"], target ? "West Germany" : "USA");
        EXPECT_EQ(page.texts["Formslot1Label"], "Squad");
        EXPECT_EQ(page.texts["Formslot2Label"], "Platoon");
        EXPECT_EQ(page.texts["Formslot3Label"], "");   // 1000 names no formation
        EXPECT_EQ(page.texts["FormExpModEdit"], "-10");
    }
}

TEST(PasteBuffers, WeaponPasteFillsEveryEditAndTheClassName)
{
    XferWeapon x;
    x.record.name = "Gun";
    x.record.weaponClass = 6;
    x.record.sabotRange = 50;
    FakePage page;
    page.Apply(PasteToWeapon(x, {17, 11, {}}));
    EXPECT_EQ(page.texts["WeaponNumberLabel"], "Weapon 017");
    EXPECT_EQ(page.texts["WeaponClassLabel"], "Medium guns < c. 101mm");
    EXPECT_EQ(page.texts["WeaponsabotrangeEdit"], "50");
    XferWeapon back;
    ASSERT_TRUE(FillXferBufferWpn(page.texts, 11, back));
    // Comparing whole records also covers the fields left at their defaults, so an edit the paste
    // skipped or filled wrongly would show here.
    EXPECT_EQ(back.record, x.record);
}

TEST(PasteBuffers, CopyOfAPageClampsToTheFieldsWidth)
{
    // A picture of 70000 keeps its low 16 bits (4464); a nation of 300 is held
    // at 99 by the page's clamp.
    FakePage page;
    page.texts = {{"UnitnameEdit", "  A very long unit name  "}, {"UnitLBMEdit", "70000"},
                  {"UnitNationEdit", "300"},  {"UnitIconEdit", "99999"},
                  {"UnitWpn2Edit", "250"},    {"UnitMonthAvailEdit", "13"},
                  {"UnitClassEdit", "-7"},    {"UnitYrAvailEdit", "4x2"}};
    XferUnit x;
    ASSERT_TRUE(FillXferBufferUnit(page.texts, 12, x));
    // Outer blanks go first, then the name is cut to 15 characters; cutting first would lose two
    // more letters.
    EXPECT_EQ(x.record.name, "A very long uni");
    EXPECT_EQ(x.record.picture, 4464);
    EXPECT_EQ(x.record.nation, 99);
    // The icon wraps like the picture and is not clamped: 99999 - 65536 = 34463.
    EXPECT_EQ(x.record.icon, 99999 & 0xFFFF);
    // Slot 2 is index 1. The number is held at 249, the last weapon entry, so a copy cannot point
    // past the weapon table.
    EXPECT_EQ(x.record.weapons[1], 249);
    EXPECT_EQ(x.record.firstMonth, 12);
    EXPECT_EQ(x.record.unitClass, 0);
    // The letter is dropped and the digits close up, giving 42.
    EXPECT_EQ(x.record.firstYear, 42);
    EXPECT_EQ(x.record.speed, 0);   // an empty edit counts as 0
}

// A copy holds what a commit of the page would store, never a nation that names another file or
// a month 0.
TEST(PasteBuffers, ACopyHoldsWhatACommitWouldStore)
{
    struct Case {
        const char *edit, *text;
        int stored;
    } cases[] = {{"UnitNationEdit", "300", 99}, {"UnitNationEdit", "44", 44}, {"UnitMonthAvailEdit", "0", 1},
                 {"UnitMonthUnAvailEdit", "0", 1}, {"UnitMonthUnAvailEdit", "12", 12}};
    for (const Case& c : cases) {
        FakePage page;
        page.texts = {{"UnitnameEdit", "Tank"}, {c.edit, c.text}};
        XferUnit x;
        ASSERT_TRUE(FillXferBufferUnit(page.texts, 12, x));
        const OBUnit& u = x.record;
        // Picks the field that the case's edit feeds. Any edit not named here falls through to
        // lastMonth, so a case for another edit needs its own branch.
        const int stored = std::string(c.edit) == "UnitNationEdit"       ? u.nation
                           : std::string(c.edit) == "UnitMonthAvailEdit" ? u.firstMonth
                                                                          : u.lastMonth;
        EXPECT_EQ(stored, c.stored) << c.edit << " " << c.text;
    }
}

TEST(PasteBuffers, CopyOfAPageIsAllOrNothing)
{
    struct Case {
        const char* edit;
        // Each text has a minus with no digits after it or in the wrong place, which cannot be
        // read as a number, unlike values out of range, which are clamped.
        const char* text;
    } cases[] = {{"UnitNationEdit", "1-2"}, {"UnitWPNSound4Edit", "-"}, {"UnitERATopEdit", "5-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        FakePage page;
        XferUnit shown;
        shown.record = SampleUnit();
        // The page is first filled with a valid unit, so the one bad edit is the only reason for
        // the copy to fail.
        page.Apply(PasteToUnit(shown, {1, 12, {}}, OBRecord{}, Names()));
        page.texts["UnitnameEdit"] = "Changed";
        page.texts[c.edit] = c.text;
        XferUnit x;
        // Marks the transfer record, so that a partial write would show. The page's name is valid
        // and reads "Changed", yet "Before" must survive.
        x.record.name = "Before";
        x.sourceNation = 44;
        std::string error;
        EXPECT_FALSE(FillXferBufferUnit(page.texts, 12, x, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(x.record.name, "Before");
        EXPECT_EQ(x.record.nation, 0);
        EXPECT_EQ(x.sourceNation, 44);
    }
    FakePage form;
    form.texts["FormExpModEdit"] = "-";
    XferFormation f;
    EXPECT_FALSE(FillXferBufferFormation(form.texts, 12, f));
    // The record that just failed is used again; with readable texts the copy succeeds and clamps:
    // -40 to -25, 2500 to 1999 (formation 999) and month 0 to 1.
    form.texts["FormExpModEdit"] = "-40";
    form.texts["FormSlot3Edit"] = "2500";
    form.texts["FormMonthUnAvailEdit"] = "0";
    ASSERT_TRUE(FillXferBufferFormation(form.texts, 12, f));
    EXPECT_EQ(f.record.experienceMod, -25);
    EXPECT_EQ(f.record.members[2], 1999);
    EXPECT_EQ(f.record.toMonth, 1);
}

TEST(PasteBuffers, UnitCopiedFrom12PastedInto11AsTargetNationIsSaved)
{
    // Copy unit 5 of the US file into buffer entry 5, load the West German
    // file, paste entry 5 with "Paste As Target Nation" onto unit 900, commit
    // the page and save: the file read back holds the unit as a German one.
    TempDir tmp("paste_across");
    // The save at the end goes to the temporary folder, so the starter file is only read.
    fs::copy_file(StarterObFolder() / ObFileNameOf(11), tmp.path / ObFileNameOf(11));
    auto b = FreshBuffers();
    ObNameTables names = Names();
    auto us = LoadStarter(12);
    const OBUnit source = us->record.units[5];
    // With an empty source entry there would be nothing to copy, and the rest of the test would
    // prove nothing.
    ASSERT_FALSE(source.name.empty());

    FakePage page;
    XferUnit shown;
    shown.record = source;
    page.Apply(PasteToUnit(shown, {5, 12, {}}, us->record, names));   // the page shows unit 5
    XferUnit xfer;
    // The copy is taken from the page's texts, not from the record, so it passes through the same
    // parsing and clamping as a commit.
    ASSERT_TRUE(FillXferBufferUnit(page.texts, 12, xfer));
    StoreUnitEntry(*b, 5, xfer);

    auto de = LoadStarter(11, tmp.path);
    // The target must be empty beforehand, so that the named unit found there later can only come
    // from the paste.
    ASSERT_TRUE(de->record.units[900].name.empty());
    ASSERT_TRUE(FetchUnitEntry(*b, 5, xfer));
    // The second flag makes the paste write 11 into the nation edit in place of the unit's own 12;
    // the commit below then reads it from there.
    page.Apply(PasteToUnit(xfer, {900, 11, {false, true}}, de->record, names));
    XferUnit committed;   // the page's save writes its fields over the entry
    // The commit starts from the existing entry, because the fill sets only the fields the page
    // has. Starting from a blank unit would lose the target's spare bytes.
    committed.record = de->record.units[900];
    const OBUnit target = committed.record;
    ASSERT_TRUE(FillXferBufferUnit(page.texts, 11, committed));
    de->record.units[900] = committed.record;
    ASSERT_EQ(SaveOBRecord(*de, 11, tmp.path.string()), 0);

    // Reading the file into a new document checks what was written to disk, not what is still in
    // memory.
    auto again = LoadStarter(11, tmp.path);
    OBUnit want = source;
    // Apart from the nation and the spare bytes, the unit must equal the US one in every field.
    want.nation = 11;
    want.spareA = target.spareA;   // the page carries no spare bytes
    want.spareB = target.spareB;
    EXPECT_EQ(again->record.units[900], want);
}
