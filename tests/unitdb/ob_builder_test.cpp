// The starter builder's order-of-battle tables: what a small table turns
// into, and the messages bad tables get.
#include <fstream>
#include <memory>

#include "starter/builder/ob_files.h"

#include "tests/unitdb/ob_test_util.h"

using namespace obtest;

namespace {

// A weapon row is a name and twelve numbers, and a row with three of them is refused further down.
// An optional third column pins the weapon to an entry, which the Bomb rows of the pinned tests
// use.
const char* const kWeapons = "Rifle | 1 8 1 1 5 1 3 18 10 0 0 0\n"
                             "Gun   | 6 105 6 6 26 25 7 25 60 50 42 42\n";
// A profile holds settings that the units naming it start from. A unit line can override them: the
// squad profile says crew=9, and Squad B's own crew=8 wins.
const char* const kProfiles = "squad | class=1 crew=9 size=2\n"
                              "tank  | class=59 crew=4 size=5 armour=20,8,4,25,12,7,3\n";
// The last column lists members by role or, after "#", by formation number, and "xN" repeats a
// member. "tank, #9 x2" therefore gives one tank and formation 9 twice. The two columns before it
// hold the experience and morale changes, 5 and -5 for form 2.
const char* const kFormations = "form 1 | Battalion HQ | 5 | 10 | * | 0 | 0 | squad\n"
                                "form 9 | Tank Platoon | 1 | 1 | * | 0 | 0 | tank x3, squad\n"
                                "form 2 | Tank Company | 2 | 1 | * | 5 | -5 | tank, #9 x2\n"
                                "form 4 | Gone         | 1 | 1 | * | 0 | 0 | none x2\n";
// "nations 7 8" makes this one table yield two files. The lines also vary the spelling the parser
// must take: blanks around "=" or none, a date with a month as in 1975/6, a trailing # comment,
// and a fixed entry in "unit 249". Test cases append lines to this text, so it must end in a line
// break.
const char* const kNation = "nations 7 8\n"
                            "comment Test army\n"
                            "unit | Squad A | squad | 1950 | 1979 | 20 | Rifle = 40 |\n"
                            "unit | Squad B | squad | 1975/6 | 2020 | 24 | Rifle=40 | crew=8\n"
                            "unit 249 | Crew | squad | 1946 | 2020 | 1 | - | class=54\n"
                            "unit | Tank A | tank | 1960/3 | 1990 | 150 | Gun=20/0, Rifle=10 | sabot=12 # comment\n"
                            "role squad = Squad A\n"
                            "role tank = Tank A\n"
                            "role none = -\n";

// A content folder with the four tables, each defaulting to the good text above, so that a case
// replaces just the table it breaks.
struct Content {
    TempDir dir{"builder"};
    Content(const std::string& weapons = kWeapons, const std::string& profiles = kProfiles,
            const std::string& formations = kFormations, const std::string& nation = kNation)
    {
        // The folders must exist before the first Write, because an ofstream creates none and a
        // failed open would drop the text without a word.
        fs::create_directories(dir.path / "content" / "ob" / "nations");
        Write("weapons.txt", weapons);
        Write("profiles.txt", profiles);
        Write("formations.txt", formations);
        Write("nations/test.txt", nation);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Build
    // reads it. Writing a name again replaces the earlier table.
    void Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir.path / "content" / "ob" / name) << text;
    }
    // The output goes beside the content folder and not into it, so the builder's input stays as
    // it was written.
    bool Build(std::string& error)
    {
        return starter::BuildObFiles((dir.path / "content").string(), (dir.path / "out").string(), error);
    }
};

// Reads back the file built for one nation. A failed load is recorded but does not stop the test,
// so the caller still gets a document and its own checks run as well.
std::unique_ptr<unitdb::ObDocument> Load(const Content& c, int nation)
{
    auto doc = std::make_unique<unitdb::ObDocument>();
    doc->obFolder = (c.dir.path / "out" / "game data" / "OObs").string();
    doc->currentNation = static_cast<std::uint16_t>(nation);
    EXPECT_EQ(unitdb::LoadOBRecord(*doc, nation), 0);
    return doc;
}

} // namespace

TEST(ObBuilder, SmallTableBecomesOneFilePerNation)
{
    Content c;
    std::string error;
    ASSERT_TRUE(c.Build(error)) << error;
    for (int nation : {7, 8}) {
        SCOPED_TRACE(nation);
        auto doc = Load(c, nation);
        const auto& r = doc->record;
        EXPECT_EQ(r.comment, "Test army");
        // Units in table order, entries given in the table kept.
        EXPECT_EQ(r.units[1].name, "Squad A");
        // Crew is the third unit in the table but has its own entry, 249, so it uses up no number
        // and Tank A gets 3.
        EXPECT_EQ(r.units[2].name, "Squad B");
        EXPECT_EQ(r.units[3].name, "Tank A");
        EXPECT_EQ(r.units[249].name, "Crew");
        EXPECT_EQ(r.units[3].nation, nation);
        EXPECT_EQ(r.units[2].crew, 8);   // the unit's own setting beats its profile's
        // Years are stored counting from 1900, so 1975/6 becomes year 75 and month 6.
        EXPECT_EQ(r.units[2].firstYear, 75);
        EXPECT_EQ(r.units[2].firstMonth, 6);
        EXPECT_EQ(r.units[3].sabotRounds, 12);
        EXPECT_EQ(r.units[3].steelArmour[3], 25);
        // Weapons numbered in order of first use.
        EXPECT_EQ(r.weapons[1].name, "Rifle");
        EXPECT_EQ(r.weapons[2].name, "Gun");
        // The slots follow the unit's own list, Gun before Rifle, while the numbers follow first
        // use in the whole table: Squad A had already made Rifle number 1. Unused slots hold 0.
        EXPECT_EQ(r.units[3].weapons, (std::array<std::uint8_t, 4>{2, 1, 0, 0}));
        // Each weapon slot has two round counts, so Gun=20/0 starts at index 0 and Rifle=10 at
        // index 2.
        EXPECT_EQ(r.units[3].rounds[0], 20);
        EXPECT_EQ(r.units[3].rounds[2], 10);
        // Dates: where a type of every member's class serves (squads 1950-2020, tanks 3/1960-1990).
        const auto& platoon = r.formations[9];
        // "tank x3, squad" is spread over the ten member slots by way of the roles: Tank A, unit
        // 3, three times, then Squad A, unit 1.
        EXPECT_EQ(platoon.members, (std::array<std::uint16_t, 10>{3, 3, 3, 1, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(platoon.fromYear, 60);
        EXPECT_EQ(platoon.fromMonth, 3);
        EXPECT_EQ(platoon.toYear, 90);
        // Tank A's last year, 1990, is given without a month and counts to its end, hence
        // December.
        EXPECT_EQ(platoon.toMonth, 12);
        const auto& company = r.formations[2];
        // A formation as a member is stored as 1000 plus its entry, so "#9 x2" becomes 1009 twice.
        EXPECT_EQ(company.members, (std::array<std::uint16_t, 10>{3, 1009, 1009, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(company.experienceMod, 5);
        EXPECT_EQ(company.moraleMod, -5);
        EXPECT_EQ(r.formations[1].fromYear, 50);
        EXPECT_TRUE(r.formations[4].name.empty());   // its only role is "-"
    }
}

TEST(ObBuilder, BadTablesAreReportedWithTheirPlace)
{
    // Holds four whole tables, one of them broken, and a fragment that the error text must
    // contain.
    struct Case {
        const char* what;
        std::string weapons, profiles, formations, nation;
        const char* message;
    };
    // A std::string, because the cases append lines to it with +, which two plain character
    // pointers do not allow.
    const std::string n = kNation;
    // Several cases sit one step past a limit: a name of 16 characters, a cost of 1000, 11
    // members. In "never together" the class=14 matters: it sets Old Tank apart from class 59,
    // whose Tank A would otherwise cover the squads' years. Old Tank alone ends in 1948, and
    // squads begin in 1950.
    const Case cases[] = {
        {"unknown weapon", kWeapons, kProfiles, kFormations, n + "unit | X | squad | 1950 | 1960 | 5 | Laser=1 |\n",
         "unknown weapon \"Laser\""},
        {"long name", kWeapons, kProfiles, kFormations, n + "unit | ABCDEFGHIJKLMNOP | squad | 1950 | 1960 | 5 | - |\n",
         "must have 1 to 15 characters"},
        {"dear unit", kWeapons, kProfiles, kFormations, n + "unit | X | squad | 1950 | 1960 | 1000 | - |\n",
         "cost must be 1..999"},
        {"bad date", kWeapons, kProfiles, kFormations, n + "unit | X | squad | 1850 | 1960 | 5 | - |\n", "bad date"},
        {"reversed dates", kWeapons, kProfiles, kFormations, n + "unit | X | squad | 1970 | 1960 | 5 | - |\n",
         "leaves service before it enters"},
        {"unknown setting", kWeapons, kProfiles, kFormations, n + "unit | X | squad | 1950 | 1960 | 5 | - | colour=2\n",
         "unknown setting \"colour\""},
        {"value out of range", kWeapons, kProfiles, kFormations, n + "unit | X | squad | 1950 | 1960 | 5 | - | crew=300\n",
         "crew=300"},
        {"short armour", kWeapons, kProfiles, kFormations, n + "unit | X | squad | 1950 | 1960 | 5 | - | armour=1,2\n",
         "armour takes 7 values"},
        {"twice", kWeapons, kProfiles, kFormations, n + "unit | Squad A | squad | 1950 | 1960 | 5 | - |\n",
         "listed twice"},
        {"entry taken", kWeapons, kProfiles, kFormations, n + "unit 249 | X | squad | 1950 | 1960 | 5 | - |\n",
         "out of range or taken"},
        {"columns", kWeapons, kProfiles, kFormations, n + "unit | X | squad | 1950 |\n", "8 columns expected"},
        {"unknown line", kWeapons, kProfiles, kFormations, n + "soldier | X\n", "unknown line"},
        {"weapon values", "Rifle | 1 2 3\n", kProfiles, kFormations, n, "12 weapon values expected"},
        {"missing role", kWeapons, kProfiles, kFormations + std::string("form 5 | X | 1 | 1 | * | 0 | 0 | medic\n"), n,
         "role \"medic\" is not given"},
        {"platoon with a platoon", kWeapons, kProfiles,
         kFormations + std::string("form 5 | X | 1 | 1 | * | 0 | 0 | squad, #9\n"), n,
         "cannot list one of type 1"},
        {"undefined formation", kWeapons, kProfiles,
         kFormations + std::string("form 5 | X | 2 | 1 | * | 0 | 0 | squad, #77\n"), n, "formation 77 is not defined"},
        {"too many members", kWeapons, kProfiles,
         kFormations + std::string("form 5 | X | 1 | 1 | * | 0 | 0 | squad x11\n"), n, "more than 10 members"},
        {"Bn HQ of two", kWeapons, kProfiles, kFormations + std::string("form 5 | X | 5 | 10 | * | 0 | 0 | squad x2\n"),
         n, "buys its first member only"},
        {"never together", kWeapons, kProfiles, kFormations,
         n + "unit | Old Tank | tank | 1946 | 1948 | 50 | - | class=14\nrole old = Old Tank\n"
             "form 6 | X | 1 | 1 | * | 0 | 0 | old, squad\n",
         "never serve at one time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Content content(c.weapons, c.profiles, c.formations, c.nation);
        std::string error;
        // An expectation and not an assertion, so one failing case does not hide those after it.
        EXPECT_FALSE(content.Build(error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Built from good tables, so the removed file is the one thing wrong and the error has to name
    // it.
    Content missing;
    fs::remove(missing.dir.path / "content" / "ob" / "profiles.txt");
    std::string error;
    EXPECT_FALSE(missing.Build(error));
    EXPECT_NE(error.find("profiles.txt"), std::string::npos) << error;
}

TEST(ObBuilder, PinnedWeaponHoldsItsEntryInEveryFile)
{
    // A pinned weapon sits at its entry whether a unit uses it or not, and
    // numbering in order of first use steps over it.
    Content c(std::string(kWeapons) + "Bomb  | 11 2 48 8 96 0 0 1 1 0 0 0 | 2\n");
    std::string error;
    ASSERT_TRUE(c.Build(error)) << error;
    auto doc = Load(c, 7);
    const auto& r = doc->record;
    EXPECT_EQ(r.weapons[1].name, "Rifle");
    EXPECT_EQ(r.weapons[2].name, "Bomb");
    // The fifth of the twelve values, which shows that the pinned row's data came along and not
    // just its name.
    EXPECT_EQ(r.weapons[2].heKill, 96);
    EXPECT_EQ(r.weapons[3].name, "Gun");
    // Rifle takes 1, entry 2 is held for Bomb, so Gun moves on to 3 and Tank A's slots read 3 and
    // 1. No unit carries Bomb.
    EXPECT_EQ(r.units[3].weapons, (std::array<std::uint8_t, 4>{3, 1, 0, 0}));
}

// Entry 250 is one past the last weapon entry. The build must fail although no unit uses the
// weapon.
TEST(ObBuilder, PinnedWeaponEntryOutOfRangeIsRefused)
{
    Content c(std::string(kWeapons) + "Bomb  | 11 2 48 8 96 0 0 1 1 0 0 0 | 250\n");
    std::string error;
    EXPECT_FALSE(c.Build(error));
    EXPECT_NE(error.find("weapon entry must be 1..249"), std::string::npos) << error;
}
