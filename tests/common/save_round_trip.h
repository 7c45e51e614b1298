// What the save round trips share: the files a player writes read as the
// loader reads them, the battle in memory written again and compared with
// them, and the screens that save and load.
#pragma once

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <sstream>

#include "formats/file_io.h"
#include "formats/game_path.h"

#include "platform/window_messages.h"

#include "game/core/hex/hexgeom.h"
#include "game/core/shell/preference_index.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/map/map_bounds.h"
#include "game/data/ob/ob_cache.h"
#include "game/data/pbem/pbem.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/victory_hex_marks.h"

#include "game/rules/map/victory_hexes.h"
#include "game/rules/units/player_control_rules.h"

#include "game/screens/pages/preferences_screen.h"

#include "tests/common/whole_game.h"

namespace whole_game {

inline constexpr std::int16_t kTurnMenuSave = 3, kTurnMenuExit = 5;
inline constexpr int kAutoSaveSlot = 0, kPlayerSlot = 1;
inline constexpr std::int16_t kCampaignsButton = 202, kCancelCampaigns = 205, kTextGoOn = 3, kPurchaseDone = 999;

inline std::vector<std::uint8_t> FileBytes(const std::string& name)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(fmt::GamePath(name), bytes)) Fault("cannot read " + name);
    return bytes;
}

// The chunks of an image by name, as the loader decodes them.
inline std::map<std::string, std::vector<std::uint8_t>> ChunksOf(const std::vector<std::uint8_t>& image, const ChunkList& list)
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
inline void MaskRestarted(const std::string& name, std::vector<std::uint8_t>& bytes, std::size_t recorded)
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
inline std::vector<std::int32_t> gWeaponKeysAtSave;

inline void KeepWeaponKeys()
{
    gWeaponKeysAtSave.clear();
    for (const WeaponRecord& w : WeaponCache) gWeaponKeysAtSave.push_back(w.Key);
}

inline std::int32_t WeaponKeyOf(std::int16_t slot, const std::vector<std::int32_t>& keys)
{
    return slot >= 0 && static_cast<std::size_t>(slot) < keys.size() ? keys[static_cast<std::size_t>(slot)] : -1;
}

// Each unit's weapons the same in both images; their slot numbers are then left out of the comparison.
inline void CompareWeaponsBySlotKeys(std::vector<std::uint8_t>& saved, std::vector<std::uint8_t>& again, const std::string& what)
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
inline void ExpectSameBattle(const std::vector<std::uint8_t>& file, const std::string& what, const ChunkList& list = RecorderChunkList())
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
                std::max(0, +reinterpret_cast<const RecorderChannel*>(saved["gRecChannel"].data())[ch].WritePosition));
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
inline void ExpectSameTables(const std::vector<std::uint8_t>& file, const std::string& what, const std::vector<std::string>& names,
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
inline void ExpectFlagsOnTheMap(const std::string& what)
{
    for (int i = 0; i < kVictoryHexes; ++i) {
        const MapObjectRecord& o = gLoc[kVictoryFlagObjects + i];
        if (o.X == -1) continue;
        if (!IsPlacedVictoryHex(ScenarioState.VictoryHexTable, i) || o.X >= MapWidth || o.Y >= MapHeight)
            Fault(what + ": victory flag " + std::to_string(i) + " stands at " + std::to_string(o.X) + "," + std::to_string(o.Y));
    }
}

// The saved-games list, the slot's row and START.
inline void LoadFromTheList(ScreenDriver& d, int slot)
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
inline Saved gSaved;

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

    // After SAVE on the orders screen: the player's slot named, the game
    // ended and left for the opening menu, the save started from the list;
    // at the first screen after the load, the battle read back is the one saved.
    static void SaveEndAndLoadFromTheList(ScreenDriver& d, const std::string& comment, const std::string& what)
    {
        constexpr std::int16_t kOrdersEndGame = 219;
        static std::vector<std::uint8_t> saved;
        saved.clear();
        d.When("the player's slot", [&d] { return d.WasPrinted("SAVE GAME LIST") && ScreenDriver::Shows("EXIT"); },
               [comment](StepInput& in) { in.Button(2 + kPlayerSlot).Wait(10).Keys(plat::vk::kBack, 40).Line(comment.c_str()); });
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
               [what](StepInput& in) {
                   if (saved.empty()) Fault(what + ": SAVE wrote nothing");
                   ExpectSameBattle(saved, what);
                   if (ScreenDriver::ShowsButton(kControlContinue)) in.Button(kControlContinue);
               });
    }
};

// The editor's set-up, and a battle made there as a player makes one:
// RANDOM, each side's purchase and automatic deployment.
inline constexpr std::int16_t kEditorRandom = 1400, kEditorSave = 1501, kEditorExit = 198;
inline bool OnEditorSetup() { return ScreenDriver::ShowsButton(kEditorRandom) && ScreenDriver::ShowsButton(kEditorSave); }

inline void MakeAnEditorBattle(ScreenDriver& d)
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

inline bool OnSecurityMenu() { return ScreenDriver::Shows("Password") && ScreenDriver::ShowsButton(kSecurityContinue); }

// A scrambled file of the slot, as the loader takes it apart.
inline std::vector<std::uint8_t> UnscrambledImage(const std::string& file, int slot)
{
    std::vector<std::uint8_t> image = FileBytes(file);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = ScrambleByte(image[i], static_cast<std::int64_t>(i), slot);
    return image;
}

} // namespace whole_game
