#include "game/data/save/save_checks.h"

#include <cstring>
#include <vector>

#include "game/data/pbem/pbem.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"
#include "game/data/records/target_codes.h"

namespace {

constexpr int kMinMapWidth = 20;
constexpr int kMinMapHeight = 20;
constexpr int kLocations = 350;
constexpr std::uint8_t kPhaseNewCampaignBattle = 11;
constexpr std::uint8_t kPhaseAwaitingFirstEmailSave = 222;
// Chunks whose numbers the checks read.
constexpr std::int32_t kChunkUnits = 1, kChunkMapObjects = 17, kChunkLeaders = 34, kChunkFormations = 35;
constexpr std::int32_t kChunkScenario = 37, kChunkMapWidth = 38, kChunkMapHeight = 39;

// A block as the load would leave it: the parsed bytes, or else the block
// now in memory when the load keeps it, or else null (its reset values,
// which are always in range).
template <class T> const T* Staged(const ParsedSave& parsed, std::int32_t id, bool reset, const T& live)
{
    for (const ParsedSave::Chunk& chunk : parsed.Chunks)
        if (SaveChunkRegistry[chunk.Entry].Id == id && chunk.Bytes.size() >= sizeof(T))
            return reinterpret_cast<const T*>(chunk.Bytes.data());
    return reset ? nullptr : &live;
}

template <class T, std::size_t N>
const T* StagedArray(const ParsedSave& parsed, std::int32_t id, bool reset, const T (&live)[N])
{
    for (const ParsedSave::Chunk& chunk : parsed.Chunks)
        if (SaveChunkRegistry[chunk.Entry].Id == id && chunk.Bytes.size() >= sizeof live)
            return reinterpret_cast<const T*>(chunk.Bytes.data());
    return reset ? nullptr : live;
}

bool Refuse(std::string& error, const std::string& text)
{
    error = "The file is refused: " + text;
    return false;
}

bool IsUnitOrNone(std::int32_t n) { return n == -1 || (n >= 0 && n < kMaxUnits); }
bool IsFormationOrNone(std::int32_t n) { return n == -1 || (n >= 0 && n < kMaxFormations); }

std::string Field(const char* table, int entry, const char* field, std::int64_t value)
{
    return std::string(table) + " " + std::to_string(entry) + " " + field + " " + std::to_string(value);
}

bool PasswordSet(const EmailRecord& e, int side) { return e.Password[side][0] != '\0'; }

// Saved games, scenarios, maps and campaign battles are never written while
// a password is set; a tournament scenario only carries side 1's.
bool CheckPasswords(std::int16_t type, const EmailRecord* email, std::string& error)
{
    if (email == nullptr || type == SaveTypeEmail) return true;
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

bool CheckScenario(const ScenarioRecord* s, std::string& error)
{
    if (s == nullptr) return true;
    for (int side = 0; side < 2; ++side)
        if (s->Nation[side] >= kNations) return Refuse(error, Field("side", side, "nation", s->Nation[side]));
    const std::uint8_t phase = s->BattlePhase;
    if (phase > kPhaseNewCampaignBattle && phase != kPhaseAwaitingFirstEmailSave)
        return Refuse(error, "battle phase " + std::to_string(phase));
    if (s->LocationId < -1 || s->LocationId >= kLocations)
        return Refuse(error, "battle location " + std::to_string(s->LocationId));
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
        if (!IsUnitOrNone(u.LeaderLink)) return Refuse(error, Field("unit", i, "leader", u.LeaderLink));
        if (!IsUnitOrNone(u.Passenger)) return Refuse(error, Field("unit", i, "passenger", u.Passenger));
        if (!IsUnitOrNone(u.Carrier)) return Refuse(error, Field("unit", i, "carrier", u.Carrier));
        if (!IsUnitOrNone(u.CrewLink)) return Refuse(error, Field("unit", i, "crew", u.CrewLink));
        if (!IsUnitOrNone(u.Spotter)) return Refuse(error, Field("unit", i, "spotter", u.Spotter));
        if (!IsUnitOrNone(u.Target) && (u.Target < kFirstHexTarget || u.Target > kLastHexTarget))
            return Refuse(error, Field("unit", i, "target", u.Target));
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
        if (!IsUnitOrNone(f.CommandUnit)) return Refuse(error, Field("formation", i, "command unit", f.CommandUnit));
        if (!IsUnitOrNone(f.HqUnit)) return Refuse(error, Field("formation", i, "HQ unit", f.HqUnit));
        if (!IsUnitOrNone(f.HigherHqUnit)) return Refuse(error, Field("formation", i, "higher HQ", f.HigherHqUnit));
    }
    return true;
}

bool CheckLeaders(const LeaderRecord* leaders, std::string& error)
{
    if (leaders == nullptr) return true;
    for (int i = 0; i < kMaxUnits; ++i) {
        const LeaderRecord& l = leaders[i];
        // A leader's nation names the rank titles, whose table is not the nations'.
        if (!IsUnitOrNone(l.Unit)) return Refuse(error, Field("leader", i, "unit", l.Unit));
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

bool CheckParsedSave(std::int16_t type, const ParsedSave& parsed, bool reset, std::string& error)
{
    const std::int32_t* width = Staged(parsed, kChunkMapWidth, reset, MapWidth);
    const std::int32_t* height = Staged(parsed, kChunkMapHeight, reset, MapHeight);
    if (!CheckPasswords(type, Staged(parsed, kChunkEmail, reset, gEmail), error)) return false;
    if (!CheckMapSize(width, height, error)) return false;
    const int w = width ? *width : kMapColumns;
    const int h = height ? *height : kMapRows;
    return CheckScenario(Staged(parsed, kChunkScenario, reset, ScenarioState), error) &&
           CheckUnits(StagedArray(parsed, kChunkUnits, reset, gUnit), error) &&
           CheckFormations(StagedArray(parsed, kChunkFormations, reset, gForm), error) &&
           CheckLeaders(StagedArray(parsed, kChunkLeaders, reset, gLeader), error) &&
           CheckMapObjects(StagedArray(parsed, kChunkMapObjects, reset, gLoc), w, h, error) &&
           CheckMode(Staged(parsed, kChunkPbemMode, reset, gPBEMMode), error);
}
