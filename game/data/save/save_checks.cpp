#include "game/data/save/save_checks.h"

#include <cstring>
#include <vector>

#include "formats/ob_layout.h"

#include "game/data/map/unit_icons.h"
#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/target_codes.h"
#include "game/data/records/unit_slots.h"
#include "game/data/save/save_file.h"
#include "game/data/shell/preferences_file.h"

namespace {

constexpr int kMinMapWidth = 20;
constexpr int kMinMapHeight = 20;
constexpr int kLocations = 350;
constexpr std::uint8_t kPhaseNewCampaignBattle = 11;
constexpr std::uint8_t kPhaseAwaitingFirstEmailSave = 222;
// Chunks whose numbers the checks read.
constexpr std::int32_t kChunkUnits = 1, kChunkMapObjects = 17, kChunkLeaders = 34, kChunkFormations = 35;
constexpr std::int32_t kChunkScenario = 37, kChunkMapWidth = 38, kChunkMapHeight = 39;
constexpr std::int32_t kChunkPreferences = 41, kChunkComputerDeploys = 42, kChunkComputerBuys = 43, kChunkMapTexts = 54;
constexpr std::uint8_t kMissions = 4;
constexpr std::uint8_t kLastYear = 120;        // years since 1900
constexpr std::uint8_t kSeasons = 3;
constexpr std::uint8_t kTurnPurchaseCancelled = 100;
constexpr std::uint8_t kTurnGameEnded = 99;
constexpr std::uint8_t kPhaseReportOnly8 = 8, kPhaseReportOnly9 = 9;
// An e-mail campaign's report and score steps, and the year marks of an ended campaign.
constexpr std::uint8_t kPhaseEmailReport = 12, kPhaseEmailScore = 13;
constexpr std::uint8_t kYearOverByDate = 121, kYearOverByBattles = 123;

// A block as the load would leave it: the parsed bytes, or else the block
// now in memory when the load keeps it, or else null (its reset values,
// which are always in range).
// Only the chunks asked for are decoded here; the load decodes the rest into their blocks.
const std::uint8_t* StagedBytes(ParsedSave& parsed, std::int32_t id, std::size_t size)
{
    for (ParsedSave::Chunk& chunk : parsed.Chunks) {
        if (SaveChunkRegistry[chunk.Entry].Id != id) continue;
        const std::vector<std::uint8_t>& bytes = ChunkBytes(chunk);
        if (bytes.size() >= size) return bytes.data();
    }
    return nullptr;
}

template <class T> const T* Staged(ParsedSave& parsed, std::int32_t id, bool reset, const T& live)
{
    if (const std::uint8_t* bytes = StagedBytes(parsed, id, sizeof(T))) return reinterpret_cast<const T*>(bytes);
    return reset ? nullptr : &live;
}

template <class T, std::size_t N>
const T* StagedArray(ParsedSave& parsed, std::int32_t id, bool reset, const T (&live)[N])
{
    if (const std::uint8_t* bytes = StagedBytes(parsed, id, sizeof live)) return reinterpret_cast<const T*>(bytes);
    return reset ? nullptr : live;
}

bool Refuse(std::string& error, const std::string& text)
{
    error = "The file is refused: " + text;
    return false;
}

bool IsUnitSlotOrNone(std::int32_t n) { return n == -1 || IsUnitSlot(n); }
bool IsFormationOrNone(std::int32_t n) { return n == -1 || (n >= 0 && n < kMaxFormations); }

std::string Field(const char* table, int entry, const char* field, std::int64_t value)
{
    return std::string(table) + " " + std::to_string(entry) + " " + field + " " + std::to_string(value);
}

bool PasswordSet(const EmailRecord& e, int side) { return e.Password[side][0] != '\0'; }

// A text field is read up to its terminating zero, which must lie inside it.
template <std::size_t N> bool Ended(const char (&text)[N])
{
    return std::memchr(text, '\0', N) != nullptr;
}

bool IsIconOrNone(std::int16_t icon) { return icon >= 0 && icon < kIconCount; }

// Saved games, scenarios, maps and campaign battles are never written while
// a password is set; a tournament scenario only carries side 1's.
bool CheckPasswords(std::int16_t type, const EmailRecord* email, std::string& error)
{
    if (email == nullptr) return true;
    for (int side = 0; side < 2; ++side)
        if (!Ended(email->Password[side])) return Refuse(error, "side " + std::to_string(side) + " password has no end");
    if (type == SaveTypeEmail) return true;
    if (type == SaveTypeTournament) {
        if (PasswordSet(*email, 0)) return Refuse(error, "a tournament scenario may not carry side 0's password");
        return true;
    }
    if (PasswordSet(*email, 0) || PasswordSet(*email, 1))
        return Refuse(error, "only e-mail games and tournament scenarios carry passwords");
    return true;
}

bool CheckMapSize(const std::int32_t* width, const std::int32_t* height, std::string& error)
{
    if (width && (*width < kMinMapWidth || *width > kMapColumns))
        return Refuse(error, "map width " + std::to_string(*width));
    if (height && (*height < kMinMapHeight || *height > kMapRows))
        return Refuse(error, "map height " + std::to_string(*height));
    return true;
}

// Only an e-mail game or a tournament scenario waits for its first e-mail
// save: that phase in any other file would make the battle driver write the
// game over the e-mail slot in use.
bool PhaseFitsList(std::int16_t type, std::uint8_t phase, bool campaign)
{
    if (phase <= kPhaseNewCampaignBattle) return true;
    // The e-mail campaign hands the scored battle over in an e-mail file.
    if (campaign && type == SaveTypeEmail && (phase == kPhaseEmailReport || phase == kPhaseEmailScore)) return true;
    return phase == kPhaseAwaitingFirstEmailSave && (type == SaveTypeEmail || type == SaveTypeTournament);
}

bool CheckScenario(std::int16_t type, const ScenarioRecord* s, std::string& error)
{
    if (s == nullptr) return true;
    for (int side = 0; side < 2; ++side)
        if (s->Nation[side] >= kNations) return Refuse(error, Field("side", side, "nation", s->Nation[side]));
    const std::uint8_t phase = s->BattlePhase;
    const bool campaign = s->CampaignFlag != 0;
    if (!PhaseFitsList(type, phase, campaign)) return Refuse(error, "battle phase " + std::to_string(phase));
    // -1: no location chosen yet (the map generator then uses its defaults).
    if (s->LocationId < -1 || s->LocationId >= kLocations)
        return Refuse(error, "battle location " + std::to_string(s->LocationId));
    for (int side = 0; side < 2; ++side)
        if (s->Mission[side] >= kMissions) return Refuse(error, Field("side", side, "mission", s->Mission[side]));
    // Month 0: no date set yet, as a reset leaves it.
    if (s->Month > 12) return Refuse(error, "battle month " + std::to_string(s->Month));
    const bool overMark = campaign && (s->Year == kYearOverByDate || s->Year == kYearOverByBattles);
    if (s->Year > kLastYear && !overMark) return Refuse(error, "battle year " + std::to_string(s->Year));
    if (s->Season >= kSeasons) return Refuse(error, "battle season " + std::to_string(s->Season));
    if (s->Turn > kTurnPurchaseCancelled) return Refuse(error, "turn " + std::to_string(s->Turn));
    if (!Ended(s->LocationName)) return Refuse(error, "location name has no end");
    for (int h = 0; h < kVictoryHexes; ++h)
        if (s->VictoryHexTable.Owner[h] > 2)
            return Refuse(error, Field("victory hex", h, "owner", s->VictoryHexTable.Owner[h]));
    return true;
}

bool CheckUnits(const UnitRecord* units, std::string& error)
{
    if (units == nullptr) return true;
    for (int i = 0; i < kMaxUnits; ++i) {
        const UnitRecord& u = units[i];
        if (!u.InUse) continue;   // a free slot is made anew before use
        if (u.Side > 1) return Refuse(error, Field("unit", i, "side", u.Side));
        if (u.UnitNation >= kNations) return Refuse(error, Field("unit", i, "nation", u.UnitNation));
        if (!IsFormationOrNone(u.Formation)) return Refuse(error, Field("unit", i, "formation", u.Formation));
        if (!IsUnitSlotOrNone(u.LeaderLink)) return Refuse(error, Field("unit", i, "leader", u.LeaderLink));
        if (!IsUnitSlotOrNone(u.Passenger)) return Refuse(error, Field("unit", i, "passenger", u.Passenger));
        if (!IsUnitSlotOrNone(u.Carrier)) return Refuse(error, Field("unit", i, "carrier", u.Carrier));
        if (!IsUnitSlotOrNone(u.CrewLink)) return Refuse(error, Field("unit", i, "crew", u.CrewLink));
        if (!IsUnitSlotOrNone(u.Spotter)) return Refuse(error, Field("unit", i, "spotter", u.Spotter));
        if (!IsUnitSlotOrNone(u.Target) && (u.Target < kFirstHexTarget || u.Target > kLastHexTarget))
            return Refuse(error, Field("unit", i, "target", u.Target));
        // A unit that carries itself, rides in itself or crews itself loops the chains for ever.
        if (u.Passenger == i) return Refuse(error, Field("unit", i, "passenger", u.Passenger) + " (itself)");
        if (u.Carrier == i) return Refuse(error, Field("unit", i, "carrier", u.Carrier) + " (itself)");
        if (u.CrewLink == i) return Refuse(error, Field("unit", i, "crew", u.CrewLink) + " (itself)");
        // An OB number past the nations names a file that is not there: the
        // unit keeps what it has, as with any missing OB entry, and the
        // scenario utility reports it for repair.
        const auto entry = static_cast<std::uint16_t>(u.ObIndex);
        if (entry >= ob::kUnits) return Refuse(error, Field("unit", i, "OB index", entry));
        for (int w = 0; w < 4; ++w) {
            // OB number 0: the weapon of the unit's own entry.
            if (u.WeaponObNumber[w] >= kNations)
                return Refuse(error, Field("unit", i, ("weapon " + std::to_string(w) + " OB number").c_str(), u.WeaponObNumber[w]));
            if (u.WeaponObIndex[w] >= ob::kWeapons)
                return Refuse(error, Field("unit", i, ("weapon " + std::to_string(w) + " OB index").c_str(), u.WeaponObIndex[w]));
        }
        // Icon 0: the type's own.
        const std::int16_t icon = u.Icon, desert = u.DesertIcon, winter = u.WinterIcon;
        if (!IsIconOrNone(icon)) return Refuse(error, Field("unit", i, "icon", icon));
        if (!IsIconOrNone(desert)) return Refuse(error, Field("unit", i, "desert icon", desert));
        if (!IsIconOrNone(winter)) return Refuse(error, Field("unit", i, "winter icon", winter));
        if (!Ended(u.Name)) return Refuse(error, "unit " + std::to_string(i) + " name has no end");
    }
    return true;
}

bool CheckFormations(const FormationRecord* forms, std::string& error)
{
    if (forms == nullptr) return true;
    for (int i = 0; i < kMaxFormations; ++i) {
        const FormationRecord& f = forms[i];
        if (!f.InUse) continue;
        if (f.Side < 0 || f.Side > 1) return Refuse(error, Field("formation", i, "side", f.Side));
        if (!IsUnitSlotOrNone(f.CommandUnit)) return Refuse(error, Field("formation", i, "command unit", f.CommandUnit));
        if (!IsUnitSlotOrNone(f.HqUnit)) return Refuse(error, Field("formation", i, "HQ unit", f.HqUnit));
        if (!IsUnitSlotOrNone(f.HigherHqUnit)) return Refuse(error, Field("formation", i, "higher HQ", f.HigherHqUnit));
        if (!Ended(f.Name)) return Refuse(error, "formation " + std::to_string(i) + " name has no end");
    }
    return true;
}

bool CheckLeaders(const LeaderRecord* leaders, std::string& error)
{
    if (leaders == nullptr) return true;
    for (int i = 0; i < kMaxUnits; ++i) {
        const LeaderRecord& l = leaders[i];
        // A leader's nation names the rank titles, whose table is not the nations'.
        if (!IsUnitSlotOrNone(l.Unit)) return Refuse(error, Field("leader", i, "unit", l.Unit));
        if (l.Active && !Ended(l.Name)) return Refuse(error, "leader " + std::to_string(i) + " name has no end");
    }
    return true;
}

// Every map object is off the map (-1) or on a hex of the map.
bool CheckMapObjects(const MapObjectRecord* objects, int width, int height, std::string& error)
{
    if (objects == nullptr) return true;
    for (int i = 0; i < kMapObjects; ++i) {
        const MapObjectRecord& o = objects[i];
        if (o.X == -1) continue;
        if (o.X < 0 || o.X >= width) return Refuse(error, Field("map object", i, "column", o.X));
        if (o.Y < 0 || o.Y >= height) return Refuse(error, Field("map object", i, "row", o.Y));
    }
    return true;
}

bool CheckMapTexts(const char (*texts)[kMapTextLength], std::string& error)
{
    if (texts == nullptr) return true;
    for (int i = 0; i < kMapTexts; ++i)
        if (!Ended(texts[i])) return Refuse(error, "map text " + std::to_string(i) + " has no end");
    return true;
}

// The computer buys or deploys for a side, or its player does: 1 or 0.
bool CheckComputerFlags(const char* what, const std::uint8_t* flags, std::string& error)
{
    if (flags == nullptr) return true;
    for (int side = 0; side < 2; ++side)
        if (flags[side] > 1) return Refuse(error, Field("side", side, what, flags[side]));
    return true;
}

bool CheckMode(const std::int32_t* mode, std::string& error)
{
    if (mode && !IsKnownPbemMode(*mode)) return Refuse(error, "e-mail security mode " + std::to_string(*mode));
    return true;
}

} // namespace

bool IsKnownPbemMode(std::int32_t mode)
{
    return mode == 0 || mode == kPbemBasicSecurity;
}

bool CheckParsedSave(std::int16_t type, ParsedSave& parsed, bool reset, std::string& error)
{
    const std::int32_t* width = Staged(parsed, kChunkMapWidth, reset, MapWidth);
    const std::int32_t* height = Staged(parsed, kChunkMapHeight, reset, MapHeight);
    if (!CheckPasswords(type, Staged(parsed, kChunkEmail, reset, gEmail), error)) return false;
    if (!CheckMapSize(width, height, error)) return false;
    const int w = width ? *width : kMapColumns;
    const int h = height ? *height : kMapRows;
    return CheckScenario(type, Staged(parsed, kChunkScenario, reset, ScenarioState), error) &&
           CheckUnits(StagedArray(parsed, kChunkUnits, reset, gUnit), error) &&
           CheckFormations(StagedArray(parsed, kChunkFormations, reset, gForm), error) &&
           CheckLeaders(StagedArray(parsed, kChunkLeaders, reset, gLeader), error) &&
           CheckMapObjects(StagedArray(parsed, kChunkMapObjects, reset, gLoc), w, h, error) &&
           CheckMapTexts(StagedArray(parsed, kChunkMapTexts, reset, gMapText), error) &&
           CheckComputerFlags("computer buys", StagedArray(parsed, kChunkComputerBuys, reset, gCompBuy), error) &&
           CheckComputerFlags("computer deploys", StagedArray(parsed, kChunkComputerDeploys, reset, gCompDeploy), error) &&
           CheckMode(Staged(parsed, kChunkPbemMode, reset, gPBEMMode), error);
}

namespace {

bool MarksEmailGame(std::int32_t slot, const ScenarioRecord& s, const PbemBlockRecord* block, const LedgerSeen& seen)
{
    if (s.PbemFile == 1 || seen.seen) return true;
    return block != nullptr && (block->PbemSetUp != 0 || (block->Slot == slot && block->GameFolder1[0] != '\0'));
}

std::string TurnText(int turn)
{
    return "turn " + std::to_string(turn);
}

// The file's turn against the turn the ledger last saw. The end of the
// battle (turn 99) travels only with the battle report.
bool CheckTurn(const ScenarioRecord& s, const LedgerSeen& seen, std::string& error)
{
    const int turn = s.Turn;
    const std::string last = ", where this machine last saw " + TurnText(seen.turn);
    if (turn >= kTurnGameEnded) {
        if (turn == kTurnGameEnded && (s.BattlePhase == kPhaseReportOnly8 || s.BattlePhase == kPhaseReportOnly9))
            return true;
        // An e-mail campaign's scored battle goes to player 1 for his report.
        if (turn == kTurnGameEnded && s.CampaignFlag != 0 && s.BattlePhase == kPhaseEmailReport) return true;
        return Refuse(error, "the e-mail game is set to " + TurnText(turn) + last);
    }
    if (turn < seen.turn) return Refuse(error, "an older copy of the e-mail game: " + TurnText(turn) + last);
    if (turn > seen.turn + 1) return Refuse(error, "the e-mail game skips to " + TurnText(turn) + last);
    return true;
}

} // namespace

bool CheckEmailFile(std::int32_t slot, ParsedSave& parsed, std::string& error)
{
    const EmailRecord* email = Staged(parsed, kChunkEmail, true, gEmail);
    const ScenarioRecord* s = Staged(parsed, kChunkScenario, true, ScenarioState);
    if (email == nullptr || s == nullptr) return true;
    LedgerRecord record{};
    const LedgerSeen seen = ReadLedgerSlot(slot, record) ? LedgerSeenGame(record) : LedgerSeen{};
    if (!PasswordSet(*email, 0) && !PasswordSet(*email, 1)) {
        if (MarksEmailGame(slot, *s, Staged(parsed, kChunkPbemBlock, true, gPbemBlock), seen))
            return Refuse(error, "the passwords of this e-mail game were removed");
        return true;
    }
    // A game at turn 0 is being set up: a new game may take a slot whose record saw an older one.
    if (!seen.seen || s->Turn == 0) return true;
    if (!CheckTurn(*s, seen, error)) return false;
    const std::int16_t* prefs = StagedArray(parsed, kChunkPreferences, true, gPref);
    if (prefs != nullptr && BattleRuleDigest(prefs) != seen.preferences)
        return Refuse(error, "the battle preferences of the e-mail game changed since " + TurnText(seen.turn));
    return true;
}
