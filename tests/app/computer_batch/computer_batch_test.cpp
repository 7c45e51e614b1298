// Whole battles of the computer against a player who gives no orders, from
// GameMain and the opening menu: each starter scenario with the computer on
// either side, and BATTLE set-ups with the computer assaulting and defending.
// The passive player ends each of his half-turns at once (his units still make
// the reaction fire the rules make for them). Each battle runs in a child
// process and appends one line of results to a file; the parent prints the
// table and holds a floor under it.
#include <fstream>
#include <map>
#include <sstream>

#include "platform/window_messages.h"

#include "game/core/numbers/random.h"
#include "game/core/shell/preference_index.h"

#include "game/data/records/records_names.h"

#include "game/rules/computer/computer_state.h"
#include "game/rules/setup/battle_score.h"

#include "game/screens/pages/preferences_screen.h"

#include "tests/common/whole_game.h"

namespace whole_game {
namespace {

constexpr std::int16_t kBattleButton = 4, kSetupContinue = 199, kMission0 = 170;
constexpr std::int16_t kPurchase0 = 380, kDeploy0 = 480, kPreferences = 197;
// The preferences screen: the map width and height minus buttons, side 0's points number box.
constexpr std::int16_t kNarrower = 33 + 101, kShorter = 41 + 101, kPointsNumber = 36 + 999;
constexpr std::int16_t kQuitDeploy = 6, kTextContinue = 3;
constexpr int kFromBattle = -1;

// One battle of the batch: a starter scenario slot (or kFromBattle) and the computer's side.
struct BatchCase {
    const char* name;
    int slot;
    int computerSide;
    std::int16_t mission;  // BATTLE only: the set-up's mission hot area
};

// Under the sanitizer a battle costs several times as much: the batch keeps
// one battle of each kind there.
#if defined(KRV_SANITIZED)
const BatchCase kCases[] = {
    {"Werra Bridge, computer attacks", 5, 1, 0},
    {"BATTLE, computer assaults", kFromBattle, 1, kMission0},
};
#else
const BatchCase kCases[] = {
    {"Fulda Gap, computer side 1", 0, 1, 0},          {"Fulda Gap, computer side 0", 0, 0, 0},
    {"slot 1, computer side 1", 1, 1, 0},             {"slot 1, computer side 0", 1, 0, 0},
    {"slot 2, computer side 1", 2, 1, 0},             {"slot 2, computer side 0", 2, 0, 0},
    {"Hollfeld Ridge, computer side 1", 3, 1, 0},     {"Hollfeld Ridge, computer side 0", 3, 0, 0},
    {"Ostheim Drop, computer side 1", 4, 1, 0},       {"Ostheim Drop, computer side 0", 4, 0, 0},
    {"Werra Bridge, computer side 1", 5, 1, 0},       {"Werra Bridge, computer side 0", 5, 0, 0},
    {"BATTLE, computer assaults", kFromBattle, 1, kMission0},
    {"BATTLE, computer advances", kFromBattle, 1, kMission0 + 1},
    {"BATTLE, computer delays", kFromBattle, 1, kMission0 + 3},
    {"BATTLE, computer defends", kFromBattle, 1, kMission0 + 4},
    {"BATTLE, meeting engagement", kFromBattle, 1, kMission0 + 2},
};
#endif

// What the child watches over the battle.
struct Watch {
    bool started = false;
    std::uint8_t startOwner[kVictoryHexes] = {};
    std::int16_t startX[kMaxUnits] = {}, startY[kMaxUnits] = {};
    bool moved[kMaxUnits] = {};
    int halfTurns = 0, capped = 0;  // the computer's half-turns seen, and those that ran to the 50-pass cap
    bool reported = false, settled = false;
    std::uint64_t lastAct = 0;
} gWatch;

std::string gResults;  // the file the children append to
int gComputer = 1;
const char* gCaseName = "";
int gCaseSlot = 0;

bool Placed(int v)
{
    const auto& t = ScenarioState.VictoryHexTable;
    return t.X[v] != 222 && t.Y[v] != 222 && t.X[v] < MapWidth && t.Y[v] < MapHeight;
}

bool Tank(int n) { return UnitClassKind[gUnit[n].UnitClass] == 1; }

// At each of the player's orders screens: where the computer's units stand.
void Observe()
{
    // KRV_BATCH_TRACE=file appends where every unit stands at each of the
    // player's orders screens (while a battle is looked into).
    if (const char* trace = std::getenv("KRV_BATCH_TRACE")) {
        if (std::FILE* f = std::fopen(trace, "a")) {
            std::fprintf(f, "turn %d\n", +ScenarioState.Turn);
            for (int n = 0; n < UnitCount; ++n)
                if (gUnit[n].InUse)
                    std::fprintf(f, "  %d side %d %-15.15s at %d,%d status %d strength %d suppression %d target %d cost %d damage %d armour %d reinf %d nya %d entry %d,%d\n", n,
                                 +gLoc[n].Side, gUnit[n].Name, +gLoc[n].X, +gLoc[n].Y, +gUnit[n].Status,
                                 +gUnit[n].Strength, +gUnit[n].Suppression, +gUnit[n].Target, +gUnit[n].Cost, +gUnit[n].Damage, +gUnit[n].Armour[0][0], +gUnit[n].ReinforcementTurn, +gUnit[n].NotYetArrived, +gUnit[n].EntryX, +gUnit[n].EntryY);
            std::fclose(f);
        }
    }
    if (ScenarioState.Turn > 0 && gComputerTurnWork.passes > 0) {
        ++gWatch.halfTurns;
        gWatch.capped += gComputerTurnWork.passes >= 50 ? 1 : 0;
        gComputerTurnWork.passes = 0;
    }
    if (!gWatch.started) {
        gWatch.started = true;
        // KRV_BATCH_SEED=n also draws other chances for a stored scenario, from its first orders screen on.
        if (const char* seed = std::getenv("KRV_BATCH_SEED"); seed != nullptr && gCaseSlot != kFromBattle)
            SeedRandom(static_cast<std::uint32_t>(std::atoi(seed)));
        for (int v = 0; v < kVictoryHexes; ++v) gWatch.startOwner[v] = ScenarioState.VictoryHexTable.Owner[v];
        for (int n = 0; n < kMaxUnits; ++n) {
            gWatch.startX[n] = gLoc[n].X;
            gWatch.startY[n] = gLoc[n].Y;
        }
        return;
    }
    for (int n = 0; n < UnitCount; ++n) {
        if (!gUnit[n].InUse || gUnit[n].Side != gComputer || gLoc[n].X < 0) continue;
        // A reinforcement starts where it is first seen on the map.
        if (gWatch.startX[n] < 0) {
            gWatch.startX[n] = gLoc[n].X;
            gWatch.startY[n] = gLoc[n].Y;
            continue;
        }
        gWatch.moved[n] = gWatch.moved[n] || gLoc[n].X != gWatch.startX[n] || gLoc[n].Y != gWatch.startY[n];
    }
}

// The report screen: one line of results.
void Report()
{
    gWatch.reported = true;
    int lost[2] = {0, 0};
    for (int s = 0; s < 2; ++s)
        for (int c = 0; c < kLossCategories; ++c) lost[s] += UnitsLostThisBattle(s, c);
    int placed = 0, held = 0, taken = 0;
    for (int v = 0; v < kVictoryHexes; ++v) {
        if (!Placed(v)) continue;
        ++placed;
        const bool owns = ScenarioState.VictoryHexTable.Owner[v] == gComputer;
        held += owns ? 1 : 0;
        taken += owns && gWatch.startOwner[v] != gComputer ? 1 : 0;
    }
    int tanks = 0, tanksMoved = 0;
    for (int n = 0; n < UnitCount; ++n) {
        if (!gUnit[n].InUse || gUnit[n].Side != gComputer || !Tank(n)) continue;
        ++tanks;
        tanksMoved += gWatch.moved[n] ? 1 : 0;
    }
    // KRV_BATCH_UNITS=file appends where each unit ended and in what state
    // (while a battle is looked into).
    if (const char* units = std::getenv("KRV_BATCH_UNITS")) {
        if (std::FILE* f = std::fopen(units, "a")) {
            for (int n = 0; n < UnitCount; ++n)
                if (gUnit[n].InUse)
                    std::fprintf(f, "%d side %d %-15.15s class %d cost %d at %d,%d from %d,%d status %d strength %d suppression %d\n", n,
                                 +gUnit[n].Side, gUnit[n].Name, +gUnit[n].UnitClass, +gUnit[n].Cost, +gLoc[n].X, +gLoc[n].Y,
                                 gWatch.startX[n], gWatch.startY[n], +gUnit[n].Status, +gUnit[n].Strength,
                                 +gUnit[n].Suppression);
            std::fclose(f);
        }
    }
    const int mission = ScenarioState.Mission[gComputer];
    std::ofstream out(gResults, std::ios::app);
    out << (mission <= 1 ? "attack" : "defence") << ' ' << ResultLevel(gComputer) << ' ' << +ScenarioState.Turn << ' '
        << placed << ' ' << held << ' ' << taken << ' ' << lost[gComputer] << ' ' << lost[1 - gComputer] << ' ' << tanks
        << ' ' << tanksMoved << ' ' << gWatch.halfTurns << ' ' << gWatch.capped << ' ' << VictoryPoints(gComputer) << ' '
        << VictoryPoints(1 - gComputer) << " |" << gCaseName << '\n';
}

bool OnReport() { return ScreenDriver::Shows("View Map"); }
bool OnPurchase() { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("DONE"); }
bool OnFireRange() { return ScreenDriver::Shows("FILTR\n") || ScreenDriver::Shows("FILTR"); }

// One step of whatever screen is up: true when it acted.
bool GoOn(StepInput& in)
{
    if (OnReport() && !gWatch.settled) {
        gWatch.settled = true;  // the report's figures stand once its first frame is up
        in.Wait(10);
        return true;
    }
    if (OnReport()) {
        if (!gWatch.reported) Report();
        std::_Exit(0);
    }
    if (ScreenDriver::Shows("HUMAN DEPLOY")) in.Button(kQuitDeploy);
    else if (OnPurchase()) in.Button(999);
    else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
    else if (ScreenDriver::Shows("Password")) in.Button(kSecurityContinue);
    else if (OnFireRange()) in.Key('x');  // a 'Y' that came before its question opened the firing range
    else if (OnOrdersScreen()) {
        Observe();
        in.Wait(5).Key('Q').Wait(20).Key('Y');
    } else if (ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On")) in.Button(kTextContinue);
    else return false;
    return true;
}

// A while without a screen to answer: longer than a computer's half-turn,
// whose hot keys would take a key for an order.
bool Idle() { return GameWindowLayer().FrameCount() - gWatch.lastAct > 6000; }

// A screen the passive player answers, or a while with none.
bool SomethingToDo()
{
    return OnReport() || ScreenDriver::Shows("HUMAN DEPLOY") || OnPurchase() || ScreenDriver::Shows("START TURN") ||
           ScreenDriver::Shows("Password") || OnOrdersScreen() || ScreenDriver::Shows("Go on") ||
           ScreenDriver::Shows("Go On") || OnFireRange() || Idle();
}

void FightToTheReport(ScreenDriver& d)
{
    for (int i = 0; i < 5000; ++i)
        d.When("the battle goes on", SomethingToDo,
               [](StepInput& in) {
                   const bool idle = Idle();
                   if (GoOn(in)) gWatch.lastAct = GameWindowLayer().FrameCount();
                   else if (idle) {
                       gWatch.lastAct = GameWindowLayer().FrameCount();
                       in.Key(plat::vk::kReturn);  // a message that waits for a key
                   }
                   in.Wait(5);
               });
}

// The player control screen of a scenario: the computer on `side` only.
void ComputerOn(ScreenDriver& d, int side)
{
    d.WhenUntil(
        "the computer on side " + std::to_string(side), [] { return ScreenDriver::ShowsButton(kControlContinue); },
        [side](StepInput& in) {
            if (ComputerSide[side] == 0) in.Button(side == 0 ? kSide0Control : kSide1Control);
            else if (ComputerSide[1 - side] != 0) in.Button(side == 0 ? kSide1Control : kSide0Control);
        },
        [side] { return ComputerSide[side] != 0 && ComputerSide[1 - side] == 0; });
    d.When("Continue", [] { return ScreenDriver::ShowsButton(kControlContinue); },
           [](StepInput& in) { in.Button(kControlContinue); });
}

// BATTLE: the computer on side 1 buys and deploys for both sides (the player
// buys nothing himself); the player keeps side 0.
void BattleSetUp(ScreenDriver& d, std::int16_t mission)
{
    d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && ScreenDriver::Shows("BATTLE"); },
           [](StepInput& in) {
               // KRV_BATCH_SEED=n draws other chances (to see that a result is no luck of one seed).
               if (const char* seed = std::getenv("KRV_BATCH_SEED")) SeedRandom(static_cast<std::uint32_t>(std::atoi(seed)));
               in.Button(kBattleButton);
           });
    d.When("the set-up", [] { return ScreenDriver::ShowsButton(1900) && ScreenDriver::ShowsButton(kSetupContinue); },
           [mission](StepInput& in) { in.Button(mission).Wait(5).Button(kPurchase0).Wait(5).Button(kDeploy0).Wait(5); });
    // A small battle: the preferences' map of 40 x 40 and 3000 points a side.
    d.When("the set-up chosen", [] { return gCompBuy[0] != 0 && gCompDeploy[0] != 0; },
           [](StepInput& in) { in.Button(kPreferences); });
    d.When("the preferences", [] { return ScreenDriver::ShowsButton(kPreferencesExit); }, [](StepInput& in) {
        for (int i = 0; i < 6; ++i) in.Button(kNarrower).Wait(3);
        for (int i = 0; i < 4; ++i) in.Button(kShorter).Wait(3);
        in.Button(kPointsNumber).Wait(10).Type("3000").Key(plat::vk::kReturn).Wait(10);
    });
    d.When("the small battle chosen", [] { return ScreenDriver::ShowsButton(kPreferencesExit) && gPref[PREF_MAP_WIDTH] == 40 && gPref[PREF_MAP_HEIGHT] == 40; },
           [](StepInput& in) { in.Button(kPreferencesExit); });
    d.When("the set-up again", [] { return ScreenDriver::ShowsButton(1900) && ScreenDriver::ShowsButton(kSetupContinue); },
           [](StepInput& in) { in.Button(kSetupContinue); });
}

class ComputerBatch : public WholeGame {
protected:
    [[noreturn]] void PlayOne(const BatchCase& c)
    {
        gComputer = c.computerSide;
        gCaseName = c.name;
        gCaseSlot = c.slot;
        gWatch = Watch{};
        Play([&c](ScreenDriver& d) {
            d.SetPatience(400000);
            if (c.slot == kFromBattle) {
                BattleSetUp(d, c.mission);
            } else {
                StartScenario(d, c.slot);
                ComputerOn(d, c.computerSide);
            }
            FightToTheReport(d);
            ScreenDriver* driver = &d;
            d.When("the report", [] { return true; }, [driver](StepInput&) {
                std::string last;
                const auto& printed = driver->Printed();
                for (std::size_t k = printed.size() > 60 ? printed.size() - 60 : 0; k < printed.size(); ++k)
                    last += "[" + printed[k] + "]";
                Fail("no battle report at turn " + std::to_string(+ScenarioState.Turn) + " phase " +
                     std::to_string(+ScenarioState.BattlePhase) + "; last texts " + last);
            });
        });
    }
    void FreshFolder()
    {
        std::filesystem::remove_all(folder_);
        std::filesystem::copy(KRV_GAMEFOLDER, folder_, std::filesystem::copy_options::recursive);
    }
};

struct Tally {
    int battles = 0, won = 0, lost = 0, placed = 0, held = 0, taken = 0, ownLost = 0, enemyLost = 0, tanks = 0, moved = 0,
        halfTurns = 0, capped = 0;
};

TEST_F(ComputerBatch, AgainstAPlayerWhoGivesNoOrdersTheComputerWinsItsBattles)
{
    gResults = (std::filesystem::temp_directory_path() / ("krv_batch_" + std::to_string(::getpid()) + ".txt")).string();
    std::filesystem::remove(gResults);
    std::vector<std::string> names;
    // KRV_BATCH_CASE=n plays the one battle of the table (while a fault is looked into).
    const char* only = std::getenv("KRV_BATCH_CASE");
    int index = -1;
    for (const BatchCase& c : kCases) {
        if (only != nullptr && std::atoi(only) != ++index) continue;
        FreshFolder();
        EXPECT_EXIT(PlayOne(c), ::testing::ExitedWithCode(0), "") << c.name;
        names.push_back(c.name);
        std::printf("played: %s\n", c.name);
        std::fflush(stdout);
    }
    std::ifstream in(gResults);
    std::map<std::string, Tally> tally;
    std::string line;
    std::size_t i = 0;
    while (std::getline(in, line)) {
        const std::size_t bar = line.find('|');
        const std::string name = bar == std::string::npos ? "?" : line.substr(bar + 1);
        std::istringstream s(line.substr(0, bar));
        std::string kind;
        int result = 0, turn = 0;
        unsigned points = 0, enemyPoints = 0;
        Tally one;
        s >> kind >> result >> turn >> one.placed >> one.held >> one.taken >> one.ownLost >> one.enemyLost >> one.tanks >> one.moved >> one.halfTurns >> one.capped >> points >> enemyPoints;
        std::printf("%-34s %-7s result %+d turn %2d  hexes %d/%d taken %d  lost %d:%d  points %u:%u  tanks moved %d/%d  at 50 passes %d/%d\n",
                    name.c_str(), kind.c_str(), result, turn, one.held, one.placed, one.taken,
                    one.ownLost, one.enemyLost, points, enemyPoints, one.moved, one.tanks, one.capped, one.halfTurns);
        // The computer's tanks move in a land-map BATTLE it assaults in.
        if (name == "BATTLE, computer assaults") {
            EXPECT_GT(one.moved * 2, one.tanks) << "most of its tanks moved";
            // Its tanks do not stand for good beside defenders they cannot
            // see: the assault takes a good part of the victory hexes.
            EXPECT_GE(one.taken, 8) << name;
        }
        // A formation whose HQ rides behind a later passenger keeps on with
        // the advance instead of turning back for the HQ: the advance wins.
        if (name == "BATTLE, computer advances") {
            EXPECT_GT(result, 0) << name;
        }
        // Ostheim's tanks do not freeze before infantry they cannot hit: the
        // assault takes a U.S. hex besides the open one.
        if (name == "Ostheim Drop, computer side 1") {
            EXPECT_GE(one.taken, 2) << name;
            // Its battery's opening barrage on the rifle line: the assault is not beaten.
            EXPECT_GE(result, 0) << name;
        }
        // Hunfeld Crossroads (and its untitled copy) gives the defence hexes to
        // hold and the advance hexes to take.
        if (name == "slot 1, computer side 1" || name == "slot 2, computer side 1") {
            EXPECT_GT(result, 0) << name;
        }
        if (name == "slot 1, computer side 0" || name == "slot 2, computer side 0") {
            EXPECT_GE(one.taken, 2) << name;
        }
        // Ostheim's defence holds its hexes, its tank reserve behind the wood.
        if (name == "Ostheim Drop, computer side 0") {
            EXPECT_GE(result, 0) << name;
        }
        // Fulda Gap's assault outguns a defence of the M60A1's day: it wins.
        if (name == "Fulda Gap, computer side 1") {
            EXPECT_GT(result, 0) << name;
            // The ridge hides the victory hexes from the U.S. start: the assault takes them.
            EXPECT_GE(one.taken, 2) << name;
        }
        // Werra Bridge's assault crosses against a team of the M60A1's day:
        // it takes the village and is not beaten.
        if (name == "Werra Bridge, computer side 1") {
            EXPECT_GE(result, 0) << name;
            EXPECT_GE(one.taken, 2) << name;
        }
        // A defence that holds its ground and its valuable hexes wins.
        if (name == "Fulda Gap, computer side 0" || name == "Werra Bridge, computer side 0") {
            EXPECT_GT(result, 0) << name;
        }
        ++i;
        Tally& t = tally[kind];
        ++t.battles;
        t.won += result > 0 ? 1 : 0;
        t.lost += result < 0 ? 1 : 0;
        t.placed += one.placed;
        t.held += one.held;
        t.taken += one.taken;
        t.ownLost += one.ownLost;
        t.enemyLost += one.enemyLost;
        t.tanks += one.tanks;
        t.moved += one.moved;
        t.halfTurns += one.halfTurns;
        t.capped += one.capped;
    }
    std::filesystem::remove(gResults);
    for (const auto& [kind, t] : tally)
        std::printf("%s: %d battles, won %d, lost %d; victory hexes held %d of %d, taken %d; units lost %d, destroyed %d; tanks moved %d of %d; half-turns at the 50-pass cap %d of %d\n",
                    kind.c_str(), t.battles, t.won, t.lost, t.held, t.placed, t.taken, t.ownLost, t.enemyLost, t.moved, t.tanks, t.capped, t.halfTurns);
    std::fflush(stdout);
    EXPECT_EQ(i, names.size()) << "every battle reached its report";
    const Tally& attack = tally["attack"];
    const Tally& defence = tally["defence"];
    // The floor: the computer's tanks move in its attacks; it wins most of its
    // attacks and loses at most one, taking most of the victory hexes; it wins
    // nearly all its defences and loses none.
    EXPECT_GT(attack.moved * 2, attack.tanks) << "most of the attackers' tanks moved";
    // A stuck vehicle does not keep the passes going: few half-turns run to the cap.
    EXPECT_LT((attack.capped + defence.capped) * 10, attack.halfTurns + defence.halfTurns);
#if !defined(KRV_SANITIZED)  // the two battles played there make no tally of wins
    EXPECT_GE(attack.taken, 60);
    EXPECT_GT(attack.won * 2, attack.battles) << "most attacks won";
    EXPECT_LE(attack.lost, 1);
    EXPECT_GE(defence.won * 8, defence.battles * 7) << "nearly all defences won";
    EXPECT_EQ(defence.lost, 0);
#endif
}

} // namespace
} // namespace whole_game
