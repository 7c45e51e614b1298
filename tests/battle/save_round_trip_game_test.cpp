// Every save a player makes loads again, in the whole game from GameMain: a
// battle saved as a player saves it (the auto-save at the end of a half-turn,
// SAVE GAME on the turn menu) is read back from the saved-games list and
// START, and is the battle that was saved: the game writes the same image
// of it again.
#include "whole_game.h"

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <sstream>

#include "formats/file_io.h"
#include "formats/game_path.h"
#include "game/data/campaign/user_campaign_record.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/pbem/pbem.h"
#include "game/core/shell/preference_index.h"
#include "game/screens/shell/preferences_screen.h"
#include "game/data/records/victory_hex_marks.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/shell/map_bounds.h"
#include "game/core/shell/hexgeom.h"
#include "game/rules/setup/victory_hexes.h"
#include "game/rules/units/player_control_rules.h"
#include "platform/window_messages.h"

namespace whole_game {
namespace {

constexpr std::int16_t kTurnMenuSave = 3, kTurnMenuExit = 5;
constexpr int kAutoSaveSlot = 0, kPlayerSlot = 1;
constexpr std::int16_t kCampaignsButton = 202, kCancelCampaigns = 205, kTextGoOn = 3, kPurchaseDone = 999;

std::vector<std::uint8_t> FileBytes(const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(fmt::GamePath(name), bytes)) Fault("cannot read " + name);
    return bytes;
}

// The chunks of an image by name, as the loader decodes them.
std::map<std::string, std::vector<std::uint8_t>> ChunksOf(const std::vector<std::uint8_t>& image, const ChunkList& list)
{
    ParsedSave parsed;
    std::string error;
    std::map<std::string, std::vector<std::uint8_t>> chunks;
    if (!ParseSaveImage(image, list, parsed, error)) {
        Fault("the image does not parse: " + error);
        return chunks;
    }
    for (const ParsedSave::Chunk& c : parsed.Chunks) chunks[SaveChunkRegistry[c.Entry].Name] = c.Bytes;
    return chunks;
}

// What the resume restarts, taken out of a chunk's bytes before the
// comparison: the outer ring's terrain pictures, which the battle's start
// draws again at random; the units' nationality tags (map objects 4221 on),
// which the load places again; and the recorder, which goes on recording the
// screens drawn since the load (its channels' write positions, and the
// recording past what the file held).
void MaskRestarted(const std::string& name, std::vector<std::uint8_t>& bytes, std::size_t recorded)
{
    if (name == "gTerrain") {
        auto* pictures = reinterpret_cast<std::int16_t*>(bytes.data());
        for (int x = 0; x < MapWidth; ++x)
            for (int y = 0; y < MapHeight; ++y)
                if (IsOffMap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y))) pictures[HexIndex(x, y)] = 0;
    } else if (name == "gLoc") {
        // The units' nationality tags, which every load places again from the units.
        auto* objects = reinterpret_cast<MapObjectRecord*>(bytes.data());
        for (int i = 0; i < kMaxUnits; ++i) objects[kNationTagObject + i] = MapObjectRecord{};
    } else if (name == "gRecChannel") {
        auto* channels = reinterpret_cast<RecorderChannel*>(bytes.data());
        for (int ch = 0; ch < kRecorderChannels; ++ch) channels[ch].WritePosition = 0;
    } else if (name == "NULL" || name == "NULL-2") {
        if (bytes.size() > recorded) bytes.resize(recorded);
    }
}

// The weapon cache's keys by slot when a save was written: the cache is no
// part of the file, and the load fills it again in its own order, so a
// unit's weapon slots are compared by the weapons they hold. Empty: the
// slots are compared as they stand.
std::vector<std::int32_t> gWeaponKeysAtSave;

void KeepWeaponKeys()
{
    gWeaponKeysAtSave.clear();
    for (const WeaponRecord& w : WeaponCache) gWeaponKeysAtSave.push_back(w.Key);
}

std::int32_t WeaponKeyOf(std::int16_t slot, const std::vector<std::int32_t>& keys)
{
    return slot >= 0 && static_cast<std::size_t>(slot) < keys.size() ? keys[static_cast<std::size_t>(slot)] : -1;
}

// Each unit's weapons the same in both images; their slot numbers are then left out of the comparison.
void CompareWeaponsBySlotKeys(std::vector<std::uint8_t>& saved, std::vector<std::uint8_t>& again, const std::string& what)
{
    std::vector<std::int32_t> now;
    for (const WeaponRecord& w : WeaponCache) now.push_back(w.Key);
    auto* before = reinterpret_cast<UnitRecord*>(saved.data());
    auto* after = reinterpret_cast<UnitRecord*>(again.data());
    for (int n = 0; n < kMaxUnits; ++n)
        for (int w = 0; w < 4; ++w) {
            if (WeaponKeyOf(before[n].WeaponSlot[w], gWeaponKeysAtSave) != WeaponKeyOf(after[n].WeaponSlot[w], now))
                Fault(what + ": unit " + std::to_string(n) + " weapon " + std::to_string(w) + " is another weapon");
            before[n].WeaponSlot[w] = after[n].WeaponSlot[w] = 0;
        }
}

// The battle in memory, written again, against the file it was read from:
// every chunk the same, apart from what the resume restarts.
void ExpectSameBattle(const std::vector<std::uint8_t>& file, const std::string& what, const ChunkList& list = RecorderChunkList())
{
    auto saved = ChunksOf(file, list);
    BindRecorderChunks();  // as the writer does: the load replaced the recorder's buffers
    auto again = ChunksOf(BuildSaveImage(list), list);
    if (!gWeaponKeysAtSave.empty() && saved.count("gUnit") != 0 && again.count("gUnit") != 0)
        CompareWeaponsBySlotKeys(saved["gUnit"], again["gUnit"], what);
    std::size_t recorded[2] = {0, 0};
    if (saved.count("gRecChannel") != 0)
        for (int ch = 0; ch < 2; ++ch)
            recorded[ch] = static_cast<std::size_t>(
                std::max(0, reinterpret_cast<const RecorderChannel*>(saved["gRecChannel"].data())[ch].WritePosition));
    std::string differ;
    for (auto& [name, bytes] : saved) {
        const auto it = again.find(name);
        if (it == again.end()) {
            differ += " " + name + " (gone)";
            continue;
        }
        const std::size_t length = name == "NULL-2" ? recorded[1] : recorded[0];
        MaskRestarted(name, bytes, length);
        MaskRestarted(name, it->second, length);
        if (it->second != bytes) differ += " " + name;
    }
    if (!differ.empty()) Fault(what + ": the battle read back differs from the file in" + differ);
}

// The named tables of the file and of the battle in memory, written again, the same.
void ExpectSameTables(const std::vector<std::uint8_t>& file, const std::string& what, const std::vector<std::string>& names,
                      const ChunkList& list = DefaultChunkList())
{
    auto saved = ChunksOf(file, list);
    auto again = ChunksOf(BuildSaveImage(list), list);
    std::string differ;
    for (const std::string& name : names) {
        if (saved.count(name) == 0 || again.count(name) == 0) {
            differ += " " + name + " (gone)";
            continue;
        }
        MaskRestarted(name, saved[name], 0);
        MaskRestarted(name, again[name], 0);
        if (name == "gLoc") {
            // The units' own objects: the battle's start places its mines, wire and obstacles after them.
            saved[name].resize(kMaxUnits * sizeof(MapObjectRecord));
            again[name].resize(kMaxUnits * sizeof(MapObjectRecord));
        }
        if (saved[name] != again[name]) differ += " " + name;
    }
    if (!differ.empty()) Fault(what + ": the battle read back differs from the file in" + differ);
}

// No victory-hex flag stands off the map: an unplaced hex has none.
void ExpectFlagsOnTheMap(const std::string& what)
{
    for (int i = 0; i < kVictoryHexes; ++i) {
        const MapObjectRecord& o = gLoc[kVictoryFlagObjects + i];
        if (o.X == -1) continue;
        if (!IsPlacedVictoryHex(ScenarioState.VictoryHexTable, i) || o.X >= MapWidth || o.Y >= MapHeight)
            Fault(what + ": victory flag " + std::to_string(i) + " stands at " + std::to_string(o.X) + "," + std::to_string(o.Y));
    }
}

// The saved-games list, the slot's row and START.
void LoadFromTheList(ScreenDriver& d, int slot)
{
    // The list button turns from saved games to e-mail games to tournaments each time one is pressed.
    constexpr std::int16_t kPbemRotation = 8, kTournamentRotation = 9;
    d.WhenUntil(
        "the saved-games button", [] { return ScreenDriver::ShowsButton(kScenariosButton); },
        [](StepInput& in) {
            if (ScreenDriver::ShowsButton(kPbemRotation)) in.Button(kPbemRotation);
            else if (ScreenDriver::ShowsButton(kTournamentRotation)) in.Button(kTournamentRotation);
            in.Wait(10);
        },
        [] { return ScreenDriver::ShowsButton(kSavedGamesRotation); });
    d.When("saved games", [] { return ScreenDriver::ShowsButton(kSavedGamesRotation); },
           [](StepInput& in) { in.Button(kSavedGamesRotation); });
    d.When("the saved game's row", [slot] { return ScreenDriver::Shows(ListRowLabel(ListSavedGames, slot).c_str()); },
           [slot](StepInput& in) { in.Button(static_cast<std::int16_t>(kFirstRow + slot)).Wait(10).Button(kStartButton); });
}

struct Saved {
    std::vector<std::uint8_t> autoSave, playerSave;
};
Saved gSaved;

// From START on the scenario list: both sides human; side 0's first orders
// screen opens (its victory flags placed), the half-turn ends with the
// auto-save, side 1's turn menu saves the game into a slot of the player's;
// the game is left and each save is started again from the list: the same
// battle, at side 1's turn menu.
class RoundTrip : public WholeGame {
protected:
    static void SaveTheFirstHalfTurnAndResume(ScreenDriver& d, const std::string& tag)
    {
        gSaved = Saved{};
        BothHuman(d);
        StartTurn(d, 0);
        d.When("side 0 ends the half-turn", [] { return OnOrdersScreen() && ViewingSide == 0; },
               [tag](StepInput& in) {
                   ExpectFlagsOnTheMap(tag + ", side 0's orders screen");
                   in.Wait(20).Key('Q').Wait(20).Key('Y');
               });
        d.When("SAVE GAME on side 1's turn menu", [] { return ScreenDriver::Shows("START TURN") && ScenarioState.BattlePhase == PhaseSide1Turn; },
               [](StepInput& in) {
                   gSaved.autoSave = FileBytes(SaveFileName(SaveTypeGame, kAutoSaveSlot, 0));
                   in.Button(kTurnMenuSave);
               });
        d.When("the player's slot", [&d] { return d.WasPrinted("SAVE GAME LIST") && !ScreenDriver::Shows("START TURN"); },
               [](StepInput& in) { in.Button(2 + kPlayerSlot).Wait(10).Keys(plat::vk::kBack, 40).Line("Round trip"); });
        d.When("EXIT GAME", [] { return ScreenDriver::Shows("START TURN") && ScreenDriver::ShowsButton(kTurnMenuExit); },
               [tag](StepInput& in) {
                   gSaved.playerSave = FileBytes(SaveFileName(SaveTypeGame, kPlayerSlot, 0));
                   if (gSaved.playerSave.empty()) Fault(tag + ": SAVE GAME wrote nothing");
                   in.Button(kTurnMenuExit).Wait(10).Key('Y');
               });
        for (int slot : {kPlayerSlot, kAutoSaveSlot}) {
            const std::string what = tag + ", slot " + std::to_string(slot);
            LoadFromTheList(d, slot);
            // A side the computer would deploy for brings the player control screen first.
            d.When(what + ": the first screen after the load",
                   [] { return ScreenDriver::Shows("START TURN") || ScreenDriver::ShowsButton(kControlContinue); },
                   [slot, what](StepInput& in) {
                       ExpectSameBattle(slot == kPlayerSlot ? gSaved.playerSave : gSaved.autoSave, what);
                       if (ScreenDriver::ShowsButton(kControlContinue)) in.Button(kControlContinue);
                   });
            d.When(what + ": side 1's turn menu", [] { return ScreenDriver::Shows("START TURN"); },
                   [](StepInput& in) { in.Button(kTurnMenuExit).Wait(10).Key('Y'); });
        }
        d.When("the opening menu again", [] { return ScreenDriver::ShowsButton(kScenariosButton); }, [](StepInput&) {});
    }
};

class SaveRoundTrip : public RoundTrip, public ::testing::WithParamInterface<int> {};

TEST_P(SaveRoundTrip, BothSavesOfTheFirstHalfTurnLoadFromTheListAsTheBattleSaved)
{
    const int scenario = GetParam();
    EXPECT_EXIT(Play([scenario](ScreenDriver& d) {
        StartScenario(d, scenario);
        SaveTheFirstHalfTurnAndResume(d, "scenario " + std::to_string(scenario));
    }), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(StarterScenarios, SaveRoundTrip, ::testing::Values(0, 1, 2, 3, 4));

// A stored scenario against the computer, saved from the orders screen of
// turn 2 (after the computer's half-turn) into a slot of the player's; the
// player ends the battle and starts the save from the list: the same battle.
class ScenarioAgainstTheComputer : public RoundTrip {};

TEST_F(ScenarioAgainstTheComputer, ASaveFromTheOrdersScreenOfTurnTwoLoadsAsTheBattleSaved)
{
    constexpr std::int16_t kAutoDeploy = 2, kHumanDeploy = 3, kQuitDeploy = 6, kQuitDeployScreen = 21;
    constexpr std::int16_t kOrdersSave = 22, kOrdersEndGame = 219;
    static std::vector<std::uint8_t> saved;
    saved.clear();
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartScenario(d, 3);
        d.When("side 1 to the computer", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        // Side 1 is placed by the computer, side 0 by hand; then turn 1's orders, and the computer's half-turn.
        static bool placed = false;
        placed = false;
        for (int step = 0; step < 30; ++step)
            d.When("to turn 2's orders screen, step " + std::to_string(step),
                   [] {
                       return ScreenDriver::Shows("HUMAN DEPLOY") || ScreenDriver::ShowsButton(kQuitDeployScreen) ||
                              ScreenDriver::Shows("START TURN") || OnOrdersScreen();
                   },
                   [](StepInput& in) {
                       if (OnOrdersScreen() && ScenarioState.Turn >= 2) return;
                       // The orders screen has a button 21 too: it is known first.
                       if (OnOrdersScreen()) in.Wait(20).Key('Q').Wait(30).Key('Y');
                       else if (ScreenDriver::ShowsButton(kQuitDeployScreen) && !ScreenDriver::Shows("HUMAN DEPLOY")) in.Key('Q');
                       else if (ScreenDriver::Shows("HUMAN DEPLOY") && ViewingSide == 1) in.Button(placed ? kQuitDeploy : kAutoDeploy);
                       else if (ScreenDriver::Shows("HUMAN DEPLOY")) in.Button(placed ? kQuitDeploy : kHumanDeploy);
                       else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
                       if (ScreenDriver::Shows("HUMAN DEPLOY")) placed = !placed;
                       in.Wait(20);
                   });
        d.When("SAVE on turn 2's orders screen", [] { return OnOrdersScreen() && ScenarioState.Turn == 2; },
               [](StepInput& in) {
                   ExpectFlagsOnTheMap("turn 2's orders screen");
                   in.Button(kOrdersSave);
               });
        d.When("the player's slot", [&d] { return d.WasPrinted("SAVE GAME LIST") && ScreenDriver::Shows("EXIT"); },
               [](StepInput& in) { in.Button(2 + kPlayerSlot).Wait(10).Keys(plat::vk::kBack, 40).Line("Against the computer"); });
        d.When("end the game", [] { return OnOrdersScreen(); }, [](StepInput& in) {
            saved = FileBytes(SaveFileName(SaveTypeGame, kPlayerSlot, 0));
            in.Button(kOrdersEndGame).Wait(20).Key('Y');
        });
        d.WhenUntil(
            "back at the opening menu", [] { return true; },
            [](StepInput& in) {
                if (!ScreenDriver::ShowsButton(kScenariosButton)) in.Button(kEscapeButtonId);
                in.Wait(20);
            },
            [] { return ScreenDriver::ShowsButton(kScenariosButton); });
        LoadFromTheList(d, kPlayerSlot);
        d.When("the first screen after the load",
               [] { return ScreenDriver::ShowsButton(kControlContinue) || OnOrdersScreen() || ScreenDriver::Shows("START TURN"); },
               [](StepInput& in) {
                   if (saved.empty()) Fault("SAVE wrote nothing");
                   ExpectSameBattle(saved, "the battle against the computer");
                   if (ScreenDriver::ShowsButton(kControlContinue)) in.Button(kControlContinue);
               });
        d.When("turn 2 again", [] { return (OnOrdersScreen() || ScreenDriver::Shows("START TURN")) && ScenarioState.Turn == 2; },
               [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

// The editor's set-up, and a battle made there as a player makes one:
// RANDOM, each side's purchase and automatic deployment.
constexpr std::int16_t kEditorRandom = 1400, kEditorSave = 1501, kEditorExit = 198;
bool OnEditorSetup() { return ScreenDriver::ShowsButton(kEditorRandom) && ScreenDriver::ShowsButton(kEditorSave); }

void MakeAnEditorBattle(ScreenDriver& d)
{
    constexpr std::int16_t kEditorButton = 6, kBuy0 = 1200, kAuto0 = 1300;
    d.When("EDITOR", [] { return ScreenDriver::ShowsButton(kEditorButton); }, [](StepInput& in) { in.Button(kEditorButton); });
    d.When("RANDOM", OnEditorSetup, [](StepInput& in) { in.Button(kEditorRandom).Wait(30); });
    for (std::int16_t side = 0; side < 2; ++side) {
        const std::string who = "side " + std::to_string(side);
        d.When(who + ": BUY", OnEditorSetup, [side](StepInput& in) { in.Button(static_cast<std::int16_t>(kBuy0 + side)); });
        d.When(who + ": DONE", [] { return ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE"); },
               [](StepInput& in) { in.Button(kPurchaseDone); });
        d.When(who + ": AUTO", OnEditorSetup, [side](StepInput& in) { in.Button(static_cast<std::int16_t>(kAuto0 + side)); });
        d.When(who + ": leave the deployment", [] { return ScreenDriver::ShowsButton(kQuitDeployScreen); },
               [](StepInput& in) { in.Key('Q'); });
    }
}

// A scenario made in the editor as a player makes one: RANDOM, each side's
// purchase and automatic deployment, SAVE into a scenario slot, EXIT. Played
// from the scenario list, its saves load again: the editor leaves every
// victory hex unplaced.
class EditorScenario : public RoundTrip {};

TEST_F(EditorScenario, ItsSavesLoadFromTheListAsTheBattleSaved)
{
    constexpr std::int16_t kRandom = kEditorRandom, kSave = kEditorSave, kExit = kEditorExit;
    constexpr int kSlot = 5;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        const auto onSetup = OnEditorSetup;
        MakeAnEditorBattle(d);
        d.When("Save", onSetup, [](StepInput& in) { in.Button(kSave); });
        d.When("the scenario slot", [&d] { return d.WasPrinted("SCENARIO SAVE LIST") && !ScreenDriver::ShowsButton(kRandom); },
               [](StepInput& in) { in.Button(2 + kSlot).Wait(10).Keys(plat::vk::kBack, 40).Line("Editor made"); });
        d.When("EXIT", onSetup, [](StepInput& in) {
            int unplaced = 0;
            for (int i = 0; i < kVictoryHexes; ++i) unplaced += IsPlacedVictoryHex(ScenarioState.VictoryHexTable, i) ? 0 : 1;
            if (unplaced == 0) Fault("the editor placed every victory hex: the case needs unplaced ones");
            in.Button(kExit);
        });
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kScenariosButton); },
               [](StepInput& in) { in.Button(kScenariosButton); });
        d.When("the scenario list", [] { return ScreenDriver::Shows(ListRowLabel(ListScenarios, kSlot).c_str()); },
               [](StepInput& in) { in.Button(static_cast<std::int16_t>(kFirstRow + kSlot)).Wait(10).Button(kStartButton); });
        SaveTheFirstHalfTurnAndResume(d, "the editor's scenario");
    }), ::testing::ExitedWithCode(0), "");
}

// The editor's tournament slot: a battle made in the editor, its map sides
// locked, saved by Tourney with player 2's initial password. From the
// opening menu's tournament list the battle read back is the editor's, and
// side 0's player sends it from an e-mail slot.
class EditorTournament : public RoundTrip {};

bool OnSecurityMenu() { return ScreenDriver::Shows("Password") && ScreenDriver::ShowsButton(kSecurityContinue); }

// A scrambled file of the slot, as the loader takes it apart.
std::vector<std::uint8_t> UnscrambledImage(const std::string& file, int slot)
{
    std::vector<std::uint8_t> image = FileBytes(file);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = ScrambleByte(image[i], static_cast<std::int64_t>(i), slot);
    return image;
}

TEST_F(EditorTournament, TheTourneySlotStartsFromTheTournamentListAsTheBattleMade)
{
    constexpr std::int16_t kLock = 1902, kTourney = 1906, kPbemRotation = 8, kTournamentRotation = 9, kSecurityPassword = 4;
    constexpr int kSlot = 3, kEmailSlot = 1;
    static std::vector<std::uint8_t> saved;
    saved.clear();
    EXPECT_EXIT(Play([&](ScreenDriver& d) {
        MakeAnEditorBattle(d);
        d.When("lock the map sides", OnEditorSetup, [](StepInput& in) { in.Button(kLock).Wait(10); });
        d.When("Tourney", [] { return OnEditorSetup() && ScreenDriver::ShowsButton(kTourney); }, [](StepInput& in) { in.Button(kTourney); });
        d.When("the tournament slot", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT") && !OnEditorSetup(); },
               [](StepInput& in) { in.Click(340, 70 + 14 * kSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Editor cup"); });
        d.When("player 2's initial password", [&d] { return d.PrintedContaining("SETTING P2 INITIAL PASSWORD"); },
               [](StepInput& in) { in.Wait(10).Click(295, 378).Wait(10).Line("Wolf3").Wait(10).Click(295, 408); });
        d.When("EXIT the editor", OnEditorSetup, [](StepInput& in) {
            saved = UnscrambledImage(SaveFileName(SaveTypeTournament, kSlot, 0), kSlot);
            in.Button(kEditorExit);
        });
        d.WhenUntil(
            "the tournament list", [] { return true; },
            [](StepInput& in) {
                if (ScreenDriver::ShowsButton(kSavedGamesRotation)) in.Button(kSavedGamesRotation);
                else if (ScreenDriver::ShowsButton(kPbemRotation)) in.Button(kPbemRotation);
                else if (ScreenDriver::ShowsButton(kTournamentRotation)) in.Button(kTournamentRotation);
                in.Wait(10);
            },
            [] { return ScreenDriver::Shows("Editor cup"); });
        d.When("the tournament", [] { return ScreenDriver::Shows("Editor cup"); },
               [](StepInput& in) { in.Button(static_cast<std::int16_t>(kFirstRow + kSlot)).Wait(10).Button(kStartButton); });
        d.When("side 0's password", OnSecurityMenu, [](StepInput& in) {
            if (saved.empty()) Fault("Tourney wrote nothing");
            // The tables the file holds; the start of a tournament sets its e-mail marks, phase and control
            // itself, and the battle's start draws the terrain pictures again and places the obstacles.
            ExpectSameTables(saved, "the editor's tournament", {"gUnit", "gLoc", "gBlock", "gRoad", "gRiver", "gForm", "gLeader",
                                                                  "gMine", "gMaxX", "gMaxY", "gMapName", "gScenName"});
            in.Button(kSecurityPassword).Wait(6).Line("Eagle6").Wait(10).Button(kSecurityContinue);
        });
        d.When("an e-mail slot", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT") && !ScreenDriver::Shows("Editor cup"); },
               [](StepInput& in) { in.Click(340, 70 + 14 * kEmailSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Cup by mail"); });
        d.When("back at the menu", [] { return ScreenDriver::Shows("Editor cup"); }, [](StepInput&) {
            if (FileBytes(SaveFileName(SaveTypeEmail, kEmailSlot, 0)).empty()) Fault("the tournament was not sent");
        });
    }), ::testing::ExitedWithCode(0), "");
}

// The e-mail game of a stored scenario in one game folder, as two players
// at one machine play it. Side 0's player sets his password and sends the
// game from an e-mail slot; side 1's player opens it from the e-mail list
// and sets his; from then on each player opens the game from the list, is
// asked his password, ends his half-turn and the game goes back by e-mail.
// At each opening the battle read back is the one the other side sent.
constexpr int kEmailSlot = 1;
constexpr const char* kEmailPassword[2] = {"Eagle6", "Bear9"};
constexpr std::int16_t kSecurityPassword = 4;
std::vector<std::uint8_t> gSent;

// An e-mail file between two players with side 0's password is scrambled on disk.
std::vector<std::uint8_t> EmailImage() { return UnscrambledImage(SaveFileName(SaveTypeEmail, kEmailSlot, 0), kEmailSlot); }

bool OnOpeningMenu() { return ScreenDriver::ShowsButton(kScenariosButton) || ScreenDriver::ShowsButton(kSavedGamesRotation); }

// The opening menu's e-mail list, the game's row and START.
void OpenTheEmailGame(ScreenDriver& d, const std::string& what, const char* row = "Round by mail", int slot = kEmailSlot)
{
    constexpr std::int16_t kPbemRotation = 8, kTournamentRotation = 9;
    d.WhenUntil(
        what + ": the e-mail list", [] { return true; },
        [](StepInput& in) {
            if (ScreenDriver::ShowsButton(kSavedGamesRotation)) in.Button(kSavedGamesRotation);
            else if (ScreenDriver::ShowsButton(kPbemRotation)) in.Button(kPbemRotation);
            in.Wait(10);
        },
        [] { return ScreenDriver::ShowsButton(kTournamentRotation); });
    d.When(what + ": the game's row", [row] { return ScreenDriver::Shows(row); },
           [slot](StepInput& in) { in.Button(static_cast<std::int16_t>(kFirstRow + slot)).Wait(10).Button(kStartButton); });
}

// Back at the opening menu after a side's step: the file it sent, which is a new one.
void TakeTheSentFile(ScreenDriver& d, const std::string& what)
{
    d.When(what + ": the game sent", OnOpeningMenu, [what](StepInput&) {
        std::vector<std::uint8_t> image = EmailImage();
        if (image == gSent) Fault(what + ": no new e-mail file");
        gSent = std::move(image);
    });
}

class EmailRoundTrip : public RoundTrip {
protected:
    static void PlayTheHalfTurnSent(ScreenDriver& d, int side);
};

// The side's player opens the game and is asked his password: the battle
// read back is the one sent. He answers, starts his turn and ends it.
void EmailRoundTrip::PlayTheHalfTurnSent(ScreenDriver& d, int side)
{
    const std::string what = "side " + std::to_string(side) + "'s half-turn";
    const std::string prompt = std::string(SideNationName(static_cast<std::int16_t>(side))) + " player enter your password";
    static int asked = 0;
    d.When(what + ": the opening menu", OnOpeningMenu, [&d, prompt](StepInput&) { asked = d.CountPrinted(prompt); });
    OpenTheEmailGame(d, what);
    // In a battle the recorder takes the text hook: the question is seen in its white box over the top of the frame.
    const auto boxed = [] { return FramePixelsOf(15, 190, 41, 450, 55) > 260 * 14 / 2; };
    d.When(what + ": the password asked", [&d, prompt, boxed] { return d.CountPrinted(prompt) > asked || boxed(); }, [what, side](StepInput& in) {
        ExpectSameBattle(gSent, what + ", the file read back", EmailChunkList());
        if (ScenarioState.BattlePhase != (side == 0 ? PhaseSide0Turn : PhaseSide1Turn))
            Fault(what + ": the game resumes at phase " + std::to_string(ScenarioState.BattlePhase));
        in.Line(kEmailPassword[side]);
    });
    StartTurn(d, side);
    d.When(what + ": ends", [side] { return OnOrdersScreen() && ViewingSide == side; },
           [](StepInput& in) { in.Wait(20).Key('Q').Wait(20).Key('Y'); });
    TakeTheSentFile(d, what);
}

TEST_F(EmailRoundTrip, TheFileOfEachSideLoadsFromTheEmailListAsTheBattleSent)
{
    gSent.clear();
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartScenario(d, 0);
        BothHumanContinue(d);
        d.When("side 0's password", OnSecurityMenu, [](StepInput& in) {
            in.Button(kSecurityPassword).Wait(6).Line(kEmailPassword[0]).Wait(10).Button(kSecurityContinue);
        });
        d.When("an e-mail slot", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT"); },
               [](StepInput& in) { in.Click(340, 70 + 14 * kEmailSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Round by mail"); });
        TakeTheSentFile(d, "side 0's set-up");
        OpenTheEmailGame(d, "side 1's set-up");
        d.When("side 1's security menu", OnSecurityMenu, [](StepInput& in) {
            // The scenario's forces are preset: side 1's purchase, run since the load, bought nothing and only moved the phase on.
            if (ScenarioState.BattlePhase != PhaseBothBought) Fault("side 1 sets his password at phase " + std::to_string(ScenarioState.BattlePhase));
            ScenarioState.BattlePhase = PhaseSide1Purchase;
            ExpectSameBattle(gSent, "side 0's set-up, the file read back", EmailChunkList());
            ScenarioState.BattlePhase = PhaseBothBought;
            in.Button(kSecurityPassword).Wait(6).Line(kEmailPassword[1]).Wait(10).Button(kSecurityContinue);
        });
        // Side 1's set-up goes back to side 0, whose opening runs the battle's turn 0 before it asks his password.
        TakeTheSentFile(d, "side 1's set-up");
        d.When("side 0's first turn", OnOpeningMenu, [](StepInput& in) { in.Wait(1); });
        OpenTheEmailGame(d, "side 0's first turn");
        d.When("side 0's first turn: the password asked",
               [&d] { return d.PrintedContaining(std::string(SideNationName(0)) + " player enter your password"); },
               [](StepInput& in) { in.Line(kEmailPassword[0]); });
        StartTurn(d, 0);
        d.When("side 0's first turn: ends", [] { return OnOrdersScreen() && ViewingSide == 0; },
               [](StepInput& in) { in.Wait(20).Key('Q').Wait(20).Key('Y'); });
        TakeTheSentFile(d, "side 0's first turn");
        PlayTheHalfTurnSent(d, 1);
        PlayTheHalfTurnSent(d, 0);
    }), ::testing::ExitedWithCode(0), "");
}

// The e-mail campaign in one game folder, as two players at one machine
// play it: player 1 starts it from PBEM CAMPAIGN and sends it; player 2
// opens it from the e-mail list (the campaign read back is the one sent),
// sets his password and buys his core force; the save between the battles
// that follows goes back to player 1, who opens it and is asked his
// password: the campaign read back is the one sent, and its next battle's
// purchase follows.
TEST_F(EmailRoundTrip, TheEmailCampaignsStepsLoadFromTheEmailListAsTheCampaignSent)
{
    constexpr std::int16_t kPbemCampaign = 802, kMessageContinue = 1;
    constexpr int kSlot = 2;
    static std::vector<std::uint8_t> sent;
    sent.clear();
    // Between battles the file holds the campaign, not a battle in progress: the opening places the
    // units' and the obstacles' map objects; and a load keeps this machine's preferences but for the
    // battle rules (here the first purchase has used up the points override the file still holds).
    static const std::vector<std::string> kCampaignTables = {"gUnit", "gBlock", "gForm", "gLeader", "gHQ", "gScenario", "gMoney",
                                                             "gCampNum", "gEmail", "gNameUsed", "gLeadExp", "gUnitExp", "gMaxX", "gMaxY"};
    const auto image = [] {
        // Scrambled on disk once side 0 has a password, as an e-mail game between two players is.
        const std::vector<std::uint8_t> raw = FileBytes(SaveFileName(SaveTypeEmail, kSlot, 0));
        ParsedSave parsed;
        std::string error;
        return ParseSaveImage(raw, EmailChunkList(), parsed, error) ? raw : UnscrambledImage(SaveFileName(SaveTypeEmail, kSlot, 0), kSlot);
    };
    EXPECT_EXIT(Play([image](ScreenDriver& d) {
        const auto onPurchase = [] { return ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE"); };
        const auto message = [&d](const std::string& text) {
            d.When("the message " + text, [&d, text] { return d.WasPrinted(text); }, [](StepInput& in) { in.Button(kMessageContinue); });
        };
        const auto open = [&d](const std::string& what) { OpenTheEmailGame(d, what, "Campaign by mail", kSlot); };
        d.When("CAMPAIGNS", [] { return ScreenDriver::ShowsButton(kCampaignsButton); }, [](StepInput& in) { in.Button(kCampaignsButton); });
        d.When("PBEM CAMPAIGN", [] { return ScreenDriver::ShowsButton(kPbemCampaign); }, [](StepInput& in) { in.Button(kPbemCampaign); });
        d.When("the set-up's CONTINUE", [&d] { return d.WasPrinted("PBEM CAMPAIGN SET UP") && ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        d.When("player 1's core force", onPurchase, [](StepInput& in) { in.Button(kPurchaseDone); });
        d.When("player 1's password", OnSecurityMenu, [](StepInput& in) {
            in.Button(kSecurityPassword).Wait(6).Line(kEmailPassword[0]).Wait(10).Button(kSecurityContinue);
        });
        message("CHOOSE A PBEM SAVE SLOT FOR THIS GAME\n");
        d.When("the PBEM game list", [] { return ScreenDriver::Shows("NEXT") && ScreenDriver::Shows("EXIT"); },
               [](StepInput& in) { in.Click(340, 70 + 14 * kSlot + 5).Wait(6).Keys(plat::vk::kBack, 40).Line("Campaign by mail"); });
        message("SAVED IN SLOT 2 >> now SEND TO OPPONENT!\n");
        // Back at the menu in campaign mode: CANCEL leads to the lists.
        const auto backAtTheMenu = [] { return ScreenDriver::ShowsButton(kCancelCampaigns) || OnOpeningMenu(); };
        d.When("player 1 sent the campaign", backAtTheMenu, [image](StepInput& in) {
            sent = image();
            if (ScreenDriver::ShowsButton(kCancelCampaigns)) in.Button(kCancelCampaigns);
        });
        open("player 2");
        d.When("player 2's password", OnSecurityMenu, [](StepInput& in) {
            ExpectSameTables(sent, "the campaign player 1 sent", kCampaignTables, EmailChunkList());
            in.Button(kSecurityPassword).Wait(6).Line(kEmailPassword[1]).Wait(10).Button(kSecurityContinue);
        });
        d.When("player 2's core force", onPurchase, [](StepInput& in) { in.Button(kPurchaseDone); });
        d.When("SAVED again", [&d] { return d.CountPrinted("SAVED IN SLOT 2 >> now SEND TO OPPONENT!\n") >= 2; },
               [](StepInput& in) { in.Button(kMessageContinue); });
        static int asked = 0;
        d.When("player 2 sent the campaign", backAtTheMenu, [image, &d](StepInput& in) {
            sent = image();
            if (ScreenDriver::ShowsButton(kCancelCampaigns)) in.Button(kCancelCampaigns);
            asked = d.CountPrinted(std::string(SideNationName(0)) + " player enter your password");
        });
        open("player 1");
        d.When("player 1 is asked his password",
               [&d] { return d.CountPrinted(std::string(SideNationName(0)) + " player enter your password") > asked; },
               [](StepInput& in) {
                   ExpectSameTables(sent, "the campaign player 2 sent", kCampaignTables, EmailChunkList());
                   in.Line(kEmailPassword[0]);
               });
        d.When("the next battle's purchase", onPurchase, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

// BATTLE on the opening menu, and its set-up screen.
constexpr std::int16_t kBattleButton = 4, kSetupPreferences = 197, kSetupExit = 198, kSetupContinue = 199;
bool OnBattleSetup() { return ScreenDriver::ShowsButton(1900) && ScreenDriver::ShowsButton(kSetupContinue); }

// On BATTLE's set-up: the preferences screen, the map made as small as its
// buttons go (20 high by 20 wide) and ID TAGS switched on, then EXIT.
void SmallestMapByPreferences(ScreenDriver& d)
{
    constexpr std::int16_t kIdTags = 4, kWidthMinus = 134, kHeightMinus = 142;
    d.When("BATTLE", [] { return ScreenDriver::ShowsButton(kBattleButton) && ScreenDriver::Shows("BATTLE"); },
           [](StepInput& in) { in.Button(kBattleButton); });
    d.When("the set-up's preferences", OnBattleSetup, [](StepInput& in) { in.Button(kSetupPreferences); });
    d.When("the smallest map", [] { return ScreenDriver::ShowsButton(kPreferencesExit) && ScreenDriver::ShowsButton(kWidthMinus); },
           [](StepInput& in) {
               in.Button(kIdTags).Wait(6);
               for (int i = 0; i < 8; ++i) in.Button(kWidthMinus).Wait(6);
               for (int i = 0; i < 6; ++i) in.Button(kHeightMinus).Wait(6);
               in.Button(kPreferencesExit);
           });
    d.When("the set-up again", [] { return OnBattleSetup() && ScreenDriver::Shows("20x20"); }, [](StepInput&) {});
}

// The preferences a player sets are the game's on its next start: the
// set-up's map size shows them, the preferences screen keeps them, and
// the battle is played on a map of that size.
class PreferencesRoundTrip : public RoundTrip {};

TEST_F(PreferencesRoundTrip, ThePreferencesSetOnTheScreenAreTheNextStartsOwn)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        SmallestMapByPreferences(d);
        d.When("EXIT the set-up", OnBattleSetup, [](StepInput& in) { in.Button(kSetupExit); });
        d.When("the opening menu", [] { return ScreenDriver::ShowsButton(kBattleButton) && !OnBattleSetup(); }, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.When("BATTLE", [] { return ScreenDriver::ShowsButton(kBattleButton) && ScreenDriver::Shows("BATTLE"); },
               [](StepInput& in) { in.Button(kBattleButton); });
        d.When("the set-up shows the map size set", [] { return OnBattleSetup(); }, [](StepInput& in) {
            if (!ScreenDriver::Shows("20x20")) Fault("the set-up shows another map size");
            if (gPref[PREF_ID_TAG] != 1) Fault("ID TAGS is off again");
            in.Button(kSetupPreferences);
        });
        d.When("the preferences screen", [] { return ScreenDriver::ShowsButton(kPreferencesExit); },
               [](StepInput& in) { in.Button(kPreferencesExit); });
        d.When("CONTINUE", OnBattleSetup, [](StepInput& in) { in.Button(kSetupContinue); });
        d.When("the battle's map", [] { return ScreenDriver::ShowsButton(999) && ScreenDriver::Shows("DONE"); }, [](StepInput&) {
            if (MapWidth != 20 || MapHeight != 20)
                Fault("the battle's map is " + std::to_string(MapHeight) + "x" + std::to_string(MapWidth));
        });
    }), ::testing::ExitedWithCode(0), "");
}

// A battle against the computer from BATTLE on the smallest map, with the
// set-up's buttons pressed: side 0 buys (DONE) and deploys by hand, side 1
// is the computer's; turn 1's orders screen saves into a slot of the
// player's; the player ends the battle and starts the save from the list:
// the same battle.
struct BattleSetUp {
    const char* name;
    std::vector<std::int16_t> buttons;
};

class BattleRoundTrip : public RoundTrip, public ::testing::WithParamInterface<BattleSetUp> {};

TEST_P(BattleRoundTrip, ASaveFromTheFirstOrdersScreenLoadsFromTheListAsTheBattleSaved)
{
    constexpr std::int16_t kHumanDeploy = 3, kQuitDeploy = 6, kOrdersSave = 22, kOrdersEndGame = 219;
    static std::vector<std::uint8_t> saved;
    saved.clear();
    const BattleSetUp setUp = GetParam();
    EXPECT_EXIT(Play([setUp](ScreenDriver& d) {
        SmallestMapByPreferences(d);
        d.When("the set-up's choices", OnBattleSetup, [setUp](StepInput& in) {
            for (std::int16_t id : setUp.buttons) in.Button(id).Wait(10);
            in.Button(kSetupContinue);
        });
        static bool placed = false;
        placed = false;
        d.WhenUntil(
            "to turn 1's orders screen", [] { return true; },
            [](StepInput& in) {
                if (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE")) in.Button(kPurchaseDone);
                else if (ScreenDriver::Shows("HUMAN DEPLOY")) {
                    in.Button(placed ? kQuitDeploy : kHumanDeploy);
                    placed = !placed;
                } else if (ScreenDriver::ShowsButton(kQuitDeployScreen)) in.Key('Q');
                else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
                else if (ScreenDriver::ShowsButton(kControlContinue)) in.Button(kControlContinue);
                in.Wait(20);
            },
            [] { return OnOrdersScreen(); });
        d.When("SAVE on turn 1's orders screen", [] { return OnOrdersScreen(); }, [setUp](StepInput& in) {
            if (MapWidth != 20 || MapHeight != 20) Fault(std::string(setUp.name) + ": the map is not the small one");
            int units[2] = {0, 0};
            for (int n = 0; n < UnitCount; ++n)
                if (gUnit[n].InUse && gUnit[n].Side >= 0 && gUnit[n].Side < 2) ++units[gUnit[n].Side];
            if (units[0] == 0 || units[1] == 0)
                Fault(std::string(setUp.name) + ": " + std::to_string(units[0]) + " and " + std::to_string(units[1]) + " units");
            ExpectFlagsOnTheMap(std::string(setUp.name) + ", turn 1's orders screen");
            in.Button(kOrdersSave);
        });
        d.When("the player's slot", [&d] { return d.WasPrinted("SAVE GAME LIST") && ScreenDriver::Shows("EXIT"); },
               [](StepInput& in) { in.Button(2 + kPlayerSlot).Wait(10).Keys(plat::vk::kBack, 40).Line("From BATTLE"); });
        d.When("end the game", [] { return OnOrdersScreen(); }, [](StepInput& in) {
            saved = FileBytes(SaveFileName(SaveTypeGame, kPlayerSlot, 0));
            in.Button(kOrdersEndGame).Wait(20).Key('Y');
        });
        d.WhenUntil(
            "back at the opening menu", [] { return true; },
            [](StepInput& in) {
                if (!ScreenDriver::ShowsButton(kScenariosButton)) in.Button(kEscapeButtonId);
                in.Wait(20);
            },
            [] { return ScreenDriver::ShowsButton(kScenariosButton); });
        LoadFromTheList(d, kPlayerSlot);
        d.When("the first screen after the load",
               [] { return ScreenDriver::ShowsButton(kControlContinue) || OnOrdersScreen() || ScreenDriver::Shows("START TURN"); },
               [setUp](StepInput& in) {
                   if (saved.empty()) Fault("SAVE wrote nothing");
                   ExpectSameBattle(saved, std::string(setUp.name) + ": the battle from BATTLE");
                   if (ScreenDriver::ShowsButton(kControlContinue)) in.Button(kControlContinue);
               });
        d.When("turn 1 again", [] { return (OnOrdersScreen() || ScreenDriver::Shows("START TURN")) && ScenarioState.Turn == 1; },
               [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

// The set-up's defaults; a wide river from north to south; the next month and decade.
INSTANTIATE_TEST_SUITE_P(SetUps, BattleRoundTrip,
                         ::testing::Values(BattleSetUp{"defaults", {}}, BattleSetUp{"wide river", {1902}},
                                           BattleSetUp{"a later date", {202, 238}}),
                         [](const ::testing::TestParamInfo<BattleSetUp>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// A campaign's battle played as a quick player plays it (purchases and
// deployments left as they stand, each half-turn ended at once, reports,
// texts and summaries read) until the save the campaign offers after it.
bool OnCampaignSaveList() { return ScreenDriver::Shows("EXIT") && ScreenDriver::Shows("NEXT") && !ScreenDriver::Shows("SORT"); }
bool OnDeployMenu() { return ScreenDriver::Shows("HUMAN DEPLOY"); }

void PlayTheCampaignUntil(ScreenDriver& d, const std::string& what, bool (*until)())
{
    constexpr std::int16_t kQuitDeploy = 6, kQuitOrders = 4, kSummaryContinue = 1, kRebuildContinue = 102;
    for (int i = 0; i < 300; ++i)
        d.When(what + ", step " + std::to_string(i),
               [until] {
                   return until() || OnCampaignSaveList() || OnDeployMenu() || ScreenDriver::Shows("START TURN") || OnOrdersScreen() ||
                          ScreenDriver::Shows("View Map") || ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On") ||
                          ScreenDriver::Shows("CONTINUE") || ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Attack") ||
                          (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE"));
               },
               [until](StepInput& in) {
                   if (until()) return;
                   if (ScreenDriver::ShowsButton(kSummaryContinue) && ScreenDriver::Shows("CONTINUE") && !ScreenDriver::ShowsButton(kPurchaseDone))
                       in.Button(kSummaryContinue);
                   else if (ScreenDriver::Shows("View Map")) in.Button(kEscapeButtonId);
                   else if (ScreenDriver::Shows("Go on") || ScreenDriver::Shows("Go On")) in.Button(kTextGoOn);
                   else if (ScreenDriver::Shows("Fix All") && ScreenDriver::ShowsButton(kRebuildContinue)) in.Button(kRebuildContinue);
                   else if (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE")) in.Button(kPurchaseDone);
                   else if (OnDeployMenu()) in.Button(kQuitDeploy);
                   else if (ScreenDriver::Shows("START TURN")) in.Button(kQuitOrders);
                   else if (OnCampaignSaveList()) in.Button(kEscapeButtonId);
                   else if (OnOrdersScreen()) in.Wait(20).Key('Q').Wait(10).Key('Y');
                   else if (ScreenDriver::Shows("Continue") || ScreenDriver::Shows("Attack")) in.Button(1);
                   in.Wait(5);
               });
}

// The save the campaign offers after a battle goes into a slot of the
// player's; the player leaves at the next battle's deployment and starts
// the save from the list: the campaign resumes between its battles with the
// battle saved, and goes on to its next battle.
class CampaignRoundTrip : public RoundTrip {
protected:
    static void SaveBetweenBattlesAndResume(ScreenDriver& d, const std::string& tag)
    {
        constexpr std::int16_t kExitGameDeploy = 7;
        constexpr int kSlot = 2;  // slot 1 holds the starter's long campaign
        static std::vector<std::uint8_t> saved;
        static std::int16_t fought = -1;
        saved.clear();
        PlayTheCampaignUntil(d, tag + ": to the save offered", [] { return OnCampaignSaveList() && ScenarioState.BattlesFought > 0; });
        d.When(tag + ": the player's slot", OnCampaignSaveList, [](StepInput& in) {
            fought = ScenarioState.BattlesFought;
            in.Button(2 + kSlot).Wait(10).Keys(plat::vk::kBack, 40).Line("Between battles");
        });
        d.When(tag + ": the save written", [] { return !OnCampaignSaveList(); }, [](StepInput&) {
            saved = FileBytes(SaveFileName(SaveTypeGame, kSlot, 0));
            KeepWeaponKeys();
        });
        static std::int16_t nextFought = -1;
        PlayTheCampaignUntil(d, tag + ": to the next battle's deployment", [] { return OnDeployMenu(); });
        d.When(tag + ": leave the campaign", OnDeployMenu, [](StepInput& in) {
            nextFought = ScenarioState.BattlesFought;
            in.Button(kExitGameDeploy).Wait(10).Key('Y');
        });
        d.WhenUntil(
            tag + ": the opening menu", [] { return true; },
            [](StepInput& in) {
                if (ScreenDriver::ShowsButton(kCancelCampaigns)) in.Button(kCancelCampaigns);
                in.Wait(10);
            },
            [] { return ScreenDriver::ShowsButton(kScenariosButton); });
        LoadFromTheList(d, kSlot);
        d.When(tag + ": the player control screen of the resumed campaign", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [tag](StepInput& in) {
                   if (saved.empty()) Fault(tag + ": the save offered wrote nothing");
                   ExpectSameBattle(saved, tag + " between battles");
                   if (ScenarioState.CampaignFlag != 1 || ScenarioState.BattlesFought != fought)
                       Fault(tag + ": the campaign resumed after " + std::to_string(ScenarioState.BattlesFought) + " battles");
                   in.Button(kControlContinue);
               });
        PlayTheCampaignUntil(d, tag + ": the next battle", [] { return OnDeployMenu(); });
        d.When(tag + ": the next battle's deployment", OnDeployMenu, [](StepInput&) {
            if (ScenarioState.BattlesFought != nextFought) Fault("the next battle is not the one after the save");
        });
    }
};

// The starter's long campaign, resumed from the list, to the save after its next battle.
TEST_F(CampaignRoundTrip, TheLongCampaignsSaveBetweenBattlesResumesAtItsNextBattle)
{
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.SetPatience(20000);
        LoadFromTheList(d, 1);
        d.When("player control", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        SaveBetweenBattlesAndResume(d, "the long campaign");
    }), ::testing::ExitedWithCode(0), "");
}

// A campaign from GENERATE with the set-up's defaults, from its core purchase to the save after its first battle.
TEST_F(CampaignRoundTrip, TheGeneratedCampaignsSaveBetweenBattlesResumesAtItsNextBattle)
{
    constexpr std::int16_t kGenerate = 801, kMoreBattles = 300;
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.SetPatience(20000);
        d.When("CAMPAIGNS", [] { return ScreenDriver::ShowsButton(kCampaignsButton); },
               [](StepInput& in) { in.Button(kCampaignsButton); });
        d.When("GENERATE", [] { return ScreenDriver::ShowsButton(kGenerate); }, [](StepInput& in) { in.Button(kGenerate); });
        d.When("the set-up's CONTINUE", [] { return ScreenDriver::ShowsButton(kMoreBattles) && ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) { in.Button(kControlContinue); });
        SaveBetweenBattlesAndResume(d, "the generated campaign");
    }), ::testing::ExitedWithCode(0), "");
}

// An op-fire scheme saved as standard filter 2 on the op-fire screen is
// the game's filter 2 on its next start: loaded there and applied to a
// unit, it is the scheme that was saved.
class OpFirePresetRoundTrip : public RoundTrip {
protected:
    static constexpr std::int16_t kInfantryRange = 16, kEngageAfv = 10, kApply = 19, kLoad2 = 23, kSave2 = 27;
    static bool OnOpFireScreen() { return ScreenDriver::ShowsButton(kSave2) && ScreenDriver::ShowsButton(kLoad2); }
    // Scenario 0 with both sides human, side 0's orders screen, the op-fire screen of the current unit.
    static void ToTheOpFireScreen(ScreenDriver& d)
    {
        StartScenario(d, 0);
        BothHuman(d);
        StartTurn(d, 0);
        d.When("the op-fire screen", [] { return OnOrdersScreen() && ViewingSide == 0; }, [](StepInput& in) { in.Wait(10).Key('0'); });
    }
    static std::string SchemeFile() { return "saved_op_fire_scheme.bin"; }
};

// The unit whose filter the op-fire screen applied (the only one on), or -1.
int AppliedFilterUnit()
{
    int unit = -1;
    for (int n = 0; n < UnitCount; ++n)
        if (gExtraBlock.OpFireFilter[n].FilterFlag == 1) unit = unit == -1 ? n : -2;
    return unit;
}

// What a standard filter holds: every choice of the scheme but the overwatch hex, which is the unit's own.
std::vector<int> SchemeOf(const OpFireFilterRecord& r)
{
    return {r.AFVArmourMin, r.AFVArmourMax, r.AFVEngagementRange, r.InfEngagementRange, r.SoftVehicleEngagementRange,
            r.ATGEngagementRange, r.CircleEngageAFV, r.CircleEngageInfantry, r.CircleEngageSoftVehicles, r.CircleEngageATG, r.AAAHold};
}

TEST_F(OpFirePresetRoundTrip, ASchemeSavedAsStandardFilterTwoLoadsOnTheNextStart)
{
    static std::vector<int> savedScheme;
    const std::string scheme = (folder_ / SchemeFile()).string();
    EXPECT_EXIT(Play([scheme](ScreenDriver& d) {
        ToTheOpFireScreen(d);
        d.When("a scheme of the player's", OnOpFireScreen, [](StepInput& in) {
            in.Button(kInfantryRange).Wait(20).Line("7").Wait(20).Button(kEngageAfv).Wait(10).Button(kSave2).Wait(10).Button(kApply).Wait(10);
        });
        d.When("the scheme applied", [] { return OnOpFireScreen() && AppliedFilterUnit() >= 0; }, [scheme](StepInput& in) {
            const std::vector<int> v = SchemeOf(gExtraBlock.OpFireFilter[AppliedFilterUnit()]);
            if (v[3] != 7) Fault("the infantry range typed is " + std::to_string(v[3]));
            std::string text;
            for (int x : v) text += std::to_string(x) + " ";
            const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
            if (!fmt::WriteFileAtomic(scheme, bytes)) Fail("cannot keep the scheme");
            in.Button(kEscapeButtonId);
        });
    }), ::testing::ExitedWithCode(0), "");
    std::vector<std::uint8_t> text;
    ASSERT_TRUE(fmt::ReadWholeFile(scheme, text));
    std::istringstream in(std::string(text.begin(), text.end()));
    savedScheme.clear();
    for (int x = 0; in >> x;) savedScheme.push_back(x);
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        ToTheOpFireScreen(d);
        d.When("standard filter 2", OnOpFireScreen, [](StepInput& in) { in.Button(kLoad2).Wait(10).Button(kApply).Wait(10); });
        d.When("the standard filter applied", [] { return OnOpFireScreen() && AppliedFilterUnit() >= 0; }, [](StepInput& in) {
            if (SchemeOf(gExtraBlock.OpFireFilter[AppliedFilterUnit()]) != savedScheme) Fault("standard filter 2 is not the scheme saved");
            in.Button(kEscapeButtonId);
        });
    }), ::testing::ExitedWithCode(0), "");
}

// CAMPAIGNS, the starter user campaign's row and START.
void StartUserCampaign(ScreenDriver& d, const std::string& what, std::int16_t button = kStartButton)
{
    // After a campaign the menu stays in campaign mode (CANCEL shown).
    d.When(what + ": CAMPAIGNS", [] { return ScreenDriver::ShowsButton(kCampaignsButton) || ScreenDriver::ShowsButton(kCancelCampaigns); },
           [](StepInput& in) {
               if (ScreenDriver::ShowsButton(kCampaignsButton)) in.Button(kCampaignsButton);
           });
    d.When(what + ": the user campaign's row", [] { return ScreenDriver::Shows(ListRowLabel(ListUserCampaigns, 0).c_str()); },
           [button](StepInput& in) { in.Button(kFirstRow).Wait(10).Button(button); });
}

// The run's message, then a key; the file stayed byte for byte as it was.
void ExpectRefusal(ScreenDriver& d, const std::string& what, const std::string& message, const std::string& file,
                   std::shared_ptr<std::vector<std::uint8_t>> before)
{
    d.WhenUntil(
        what + ": the refusal", [] { return true; },
        [&d](StepInput& in) {
            // The introduction and the opening purchase come before a node's battle file is read.
            if (ScreenDriver::Shows("Start") && ScreenDriver::ShowsButton(kTextGoOn)) in.Button(kTextGoOn);
            else if (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE")) in.Button(kPurchaseDone);
            in.Wait(20);
        },
        [&d, message] { return d.PrintedContaining(message); });
    d.When(what + ": back at the menu", [&d, message] { return d.PrintedContaining(message); },
           [what, file, before](StepInput& in) {
               if (FileBytes(file) != *before) Fault(what + ": the refused file changed on disk");
               if (ScenarioState.CampaignFlag != 0 && gMoney < 0) Fault(what + ": the money wrapped to " + std::to_string(gMoney));
               in.Key(plat::vk::kReturn).Wait(20);
           });
}

bool OnSaveOffered() { return ScreenDriver::Shows("EXIT") && ScreenDriver::Shows(">> Auto-Saved Game"); }

class UserCampaignFiles : public WholeGame {
protected:
    std::filesystem::path CampaignFile() const { return folder_ / UserCampaignFileName(0); }
    UserCampaignRecord ReadRecord() const
    {
        UserCampaignRecord r{};
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(fmt::ReadWholeFile(CampaignFile().string(), bytes));
        std::memcpy(&r, bytes.data(), std::min(bytes.size(), sizeof r));
        return r;
    }
};

// A campaign file whose node fields lie outside their ranges is refused
// when START reads it, with the node and the field named; the file stays.
TEST_F(UserCampaignFiles, ANodeFieldOutOfRangeIsRefusedWithTheNodeAndTheField)
{
    struct Case {
        void (*spoil)(UserCampaignRecord&);
        const char* message;
    };
    static const Case kCases[] = {
        {[](UserCampaignRecord& r) { r.NodeBuyPoints[0] = INT32_MIN; }, "node 0 buy points -2147483648 (-65000 to 65000)"},
        {[](UserCampaignRecord& r) { r.NodeAirStrikes[1] = 32767; }, "node 1 air strikes 32767 (-1 to 50)"},
        {[](UserCampaignRecord& r) { r.NodeBuild[2][0] = -1; }, "node 2 side 0 build points -1 (0 to 32767)"},
        {[](UserCampaignRecord& r) { r.NodeBuild[1][1] = -32768; }, "node 1 side 1 build points -32768 (0 to 32767)"},
    };
    const UserCampaignRecord sound = ReadRecord();
    ASSERT_EQ(UserCampaignFault(sound), "") << "the starter campaign itself";
    const std::string file = UserCampaignFileName(0);
    const std::filesystem::path path = CampaignFile();
    EXPECT_EXIT(Play([sound, file, path](ScreenDriver& d) {
        for (const Case& c : kCases) {
            auto before = std::make_shared<std::vector<std::uint8_t>>();
            d.When(std::string("spoil: ") + c.message,
                   [] { return ScreenDriver::ShowsButton(kCampaignsButton) || ScreenDriver::ShowsButton(kCancelCampaigns); },
                   [c, sound, path, before](StepInput&) {
                       UserCampaignRecord r = sound;
                       c.spoil(r);
                       const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
                       if (!fmt::WriteFileAtomic(path.string(), std::span<const std::uint8_t>(bytes, sizeof r)))
                           Fail("cannot write the campaign file");
                       *before = std::vector<std::uint8_t>(bytes, bytes + sizeof r);
                   });
            StartUserCampaign(d, c.message);
            ExpectRefusal(d, c.message, "Error loading " + file + ": " + c.message, file, before);
        }
    }), ::testing::ExitedWithCode(0), "");
}

// A user campaign edited from the campaign list (EDIT CAMPAIGN: a new name
// and a link set from the selected end value, SAVE, EXIT) is the record the
// game reads on its next start: the list shows the name, and EDIT CAMPAIGN
// and START read the record saved.
TEST_F(UserCampaignFiles, AnEditedCampaignIsTheRecordTheNextStartReads)
{
    constexpr std::int16_t kEditCampaign = 203, kName = 3, kSave = 10, kEndValue = 50, kLinkDL = 300;
    static const std::string kNewName = "Round trip campaign";
    static bool (*const onEditor)() = [] { return ScreenDriver::ShowsButton(kSave) && ScreenDriver::ShowsButton(kEndValue); };
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartUserCampaign(d, "the campaign list", kEditCampaign);
        d.When("the editor", onEditor, [](StepInput& in) { in.Button(kName).Wait(20); });
        d.When("the name", [&d] { return d.WasPrinted("Input Campaign Name  :  "); },
               [](StepInput& in) { in.Keys(plat::vk::kBack, 40).Line(kNewName.c_str()).Wait(20); });
        d.When("a link, SAVE and EXIT", onEditor, [](StepInput& in) {
            in.Button(kEndValue).Wait(10).Button(kLinkDL + 1).Wait(10).Button(kSave).Wait(20).Button(kEscapeButtonId);
        });
        d.When("the list shows the name", [] { return ScreenDriver::Shows(kNewName.c_str()); }, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
    const UserCampaignRecord saved = ReadRecord();
    ASSERT_EQ(std::string(saved.Name), kNewName);
    ASSERT_EQ(+saved.NodeLink[1][0], 1000) << "the selected end value went into the link";
    static std::vector<std::uint8_t> savedBytes;
    savedBytes.assign(reinterpret_cast<const std::uint8_t*>(&saved), reinterpret_cast<const std::uint8_t*>(&saved) + sizeof saved);
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        d.When("CAMPAIGNS", [] { return ScreenDriver::ShowsButton(kCampaignsButton); }, [](StepInput& in) { in.Button(kCampaignsButton); });
        d.When("the list shows the name saved", [] { return ScreenDriver::Shows(kNewName.c_str()); },
               [](StepInput& in) { in.Button(kFirstRow).Wait(10).Button(kEditCampaign); });
        d.When("the editor shows the record saved", onEditor, [](StepInput& in) {
            const auto* now = reinterpret_cast<const std::uint8_t*>(&gUserCampaign);
            if (!ScreenDriver::Shows(kNewName.c_str())) Fault("the editor shows another name");
            if (!std::equal(savedBytes.begin(), savedBytes.end(), now)) Fault("the editor read another record");
            in.Button(kEscapeButtonId);
        });
        d.When("START", [] { return ScreenDriver::Shows(kNewName.c_str()) && ScreenDriver::ShowsButton(kStartButton); },
               [](StepInput& in) { in.Button(kFirstRow).Wait(10).Button(kStartButton); });
        d.When("the campaign's introduction", [] { return ScreenDriver::Shows("Start") && ScreenDriver::ShowsButton(kTextGoOn); },
               [](StepInput&) {
                   if (std::string(gUserCampaign.Name) != kNewName) Fault("START began another campaign: " + std::string(gUserCampaign.Name));
               });
    }), ::testing::ExitedWithCode(0), "");
}

// Node 0's battle file cut short: the new campaign stops with "Error
// loading" and the reason, after its introduction and opening purchase.
TEST_F(UserCampaignFiles, ADamagedNodeBattleFileIsToldWithItsReason)
{
    const std::string file = SaveFileName(SaveTypeCampaignPlay, 0, 0);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(fmt::ReadWholeFile((folder_ / file).string(), bytes));
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(fmt::WriteFileAtomic((folder_ / file).string(), bytes));
    auto before = std::make_shared<std::vector<std::uint8_t>>(bytes);
    EXPECT_EXIT(Play([file, before](ScreenDriver& d) {
        StartUserCampaign(d, "cut node file");
        ExpectRefusal(d, "cut node file", "Error loading " + file + ": ", file, before);
        d.When("the opening menu again", [] { return ScreenDriver::ShowsButton(kCancelCampaigns); }, [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

// The starter user campaign's first node fought from its orders screen (its
// victory flags placed) to the end of its three turns; the save the
// campaign offers after the node goes into a slot of the player's. Back at
// the menu that save starts from the list: the campaign resumes between its
// nodes, and the battle read back is the one saved.
TEST_F(UserCampaignFiles, TheSaveBetweenNodesResumesTheCampaign)
{
    constexpr std::int16_t kQuitDeploy = 6, kSummaryContinue = 1, kTextExit = 9999;
    static std::vector<std::uint8_t> saved;
    static std::int16_t nextNode = -1;
    saved.clear();
    EXPECT_EXIT(Play([](ScreenDriver& d) {
        StartUserCampaign(d, "new campaign");
        // Introduction, opening purchase, deployment menu, then node 0's first orders screen.
        d.WhenUntil(
            "to node 0's orders screen", [] { return true; },
            [](StepInput& in) {
                if (ScreenDriver::Shows("Start") && ScreenDriver::ShowsButton(kTextGoOn)) in.Button(kTextGoOn);
                else if (ScreenDriver::ShowsButton(kPurchaseDone) && ScreenDriver::Shows("DONE")) in.Button(kPurchaseDone);
                else if (ScreenDriver::Shows("HUMAN DEPLOY")) in.Button(kQuitDeploy);
                else if (ScreenDriver::Shows("START TURN")) in.Button(kStartTurn);
                in.Wait(20);
            },
            [] { return OnOrdersScreen(); });
        d.When("node 0's orders screen", [] { return OnOrdersScreen(); },
               [](StepInput&) { ExpectFlagsOnTheMap("node 0's orders screen"); });
        // Against the computer the later turns go straight to the orders screen: the node's three turns are played out.
        // Each step waits for a screen it knows: the computer's half-turns take their time.
        for (int step = 0; step < 40; ++step)
            d.When("to the save offered after the node, step " + std::to_string(step),
                   [] {
                       return OnSaveOffered() || OnOrdersScreen() || ScreenDriver::Shows("Go On") ||
                              (ScreenDriver::Shows("Continue") && ScreenDriver::Shows("View Map"));
                   },
                   [](StepInput& in) {
                       if (OnSaveOffered()) return;
                       if (OnOrdersScreen()) in.Wait(20).Key('Q').Wait(30).Key('Y');
                       else if (ScreenDriver::Shows("Go On")) in.Button(kTextGoOn);
                       else in.Button(kEscapeButtonId);
                       in.Wait(20);
                   });
        d.When("the player's slot", [] { return OnSaveOffered(); },
               [](StepInput& in) { in.Button(2 + kPlayerSlot).Wait(10).Keys(plat::vk::kBack, 40).Line("Between nodes"); });
        d.WhenUntil(
            "the next node's introduction: Exit", [] { return true; },
            [](StepInput& in) {
                if (saved.empty()) {
                    saved = FileBytes(SaveFileName(SaveTypeGame, kPlayerSlot, 0));
                    nextNode = ScenarioState.CampaignNode;
                }
                if (ScreenDriver::ShowsButton(kTextExit)) in.Button(kTextExit);
                else if (ScreenDriver::ShowsButton(kSummaryContinue) && ScreenDriver::Shows("CONTINUE")) in.Button(kSummaryContinue);
                else if (ScreenDriver::Shows("Fix All")) in.Button(102);
                in.Wait(20);
            },
            [] { return ScreenDriver::ShowsButton(kCancelCampaigns); });
        d.When("CANCEL campaign mode", [] { return ScreenDriver::ShowsButton(kCancelCampaigns); },
               [](StepInput& in) { in.Button(kCancelCampaigns); });
        LoadFromTheList(d, kPlayerSlot);
        d.When("the player control screen of the resumed campaign", [] { return ScreenDriver::ShowsButton(kControlContinue); },
               [](StepInput& in) {
                   if (saved.empty()) Fault("the save after the node wrote nothing");
                   ExpectSameBattle(saved, "the campaign between nodes");
                   if (ScenarioState.CampaignFlag != 1 || ScenarioState.CampaignNode != nextNode)
                       Fault("the campaign resumed at node " + std::to_string(ScenarioState.CampaignNode));
                   in.Button(kControlContinue);
               });
        d.When("the campaign goes on with its summary", [] { return ScreenDriver::ShowsButton(kSummaryContinue) && ScreenDriver::Shows("CONTINUE"); },
               [](StepInput&) {});
    }), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace whole_game
