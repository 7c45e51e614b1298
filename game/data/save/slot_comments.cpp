/*
 * Ties each stored-game slot to its title on disk and to the text a slot list shows. A kind and
 * slot give a file name, and the paired read and write routines move the title between that file
 * and one shared buffer per kind, so a write stores whatever its buffer holds at that moment. Row
 * labels use a local buffer, except for tournaments, which go through the shared one. The rest is
 * page arithmetic and the default titles, where a trailing mark character tells a generated
 * saved-game title from a typed one.
 */
#include "game/data/save/slot_comments.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "formats/file_io.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/state_resets.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

char SaveCommentText[kCommentSize] = {};
char ScenarioCommentText[kCommentSize] = {};
char MapCommentText[kCommentSize] = {};
char TournamentCommentText[kCommentSize] = {};

namespace {

// The last full page of 25 rows: 1000 - 25 = 975 here and 250 - 25 = 225 for e-mail games. Both
// depend on SlotCount and kSlotsPerPage and must change with them.
constexpr std::int32_t kLastPageStart = 975;
constexpr std::int32_t kLastEmailPageStart = 225;
// BuildSaveComment puts this character last and IsGameMadeTitle looks for it there.
constexpr char kGameMadeMark = 1;

// The format must take exactly one int. The result is cut at 63 characters, so a longer path
// pattern needs a larger buffer.
std::string Formatted(const char* format, std::int32_t slot)
{
    char name[64];
    std::snprintf(name, sizeof name, format, static_cast<int>(slot));
    return name;
}

// The name of a user campaign: the text from its file's second byte.
std::string UserCampaignName(std::int32_t slot)
{
    std::FILE* f = OpenDataFile("campaigns/ucamp%3.3d.dat", static_cast<int>(slot));
    if (f == nullptr) return {};
    char name[kCommentSize] = {};
    // Reading one byte less than the zeroed buffer keeps a NUL at the end. A failed seek or read
    // of nothing leaves the name empty, which ListRowLabel shows as an empty campaign.
    if (std::fseek(f, static_cast<long>(UserCampaignNameOffset), SEEK_SET) == 0)
        (void)std::fread(name, 1, sizeof name - 1, f);
    std::fclose(f);
    return name;
}

} // namespace

// The precision pads with zeros but does not cut: map slot 7 gives qdmap07.cmt and slot 123 gives
// qdmap123.cmt. The empty name for other kinds makes ReadCommentFile and WriteCommentFile return
// false before they open anything.
std::string CommentFileName(SlotListKind kind, std::int32_t slot)
{
    switch (kind) {
    case ListSavedGames: return Formatted("saved games/QdSv%3.3d.cmt", slot);
    case ListEmailGames: return Formatted("PBEM Games/QdEml%.3d.cmt", slot);
    case ListMaps: return Formatted("maps/qdmap%2.2d.cmt", slot);
    case ListScenarios: return Formatted("scenarios/qdscn%3.3d.cmt", slot);
    case ListTournaments: return Formatted("Tournaments/QdTScn%3.3d.cmt", slot);
    default: return {};
    }
}

bool ReadCommentFile(const std::string& name, char (&title)[kCommentSize])
{
    // Cleared before the first early return, because callers here ignore the result and would
    // otherwise show the previous slot's title.
    std::memset(title, 0, sizeof title);
    if (name.empty()) return false;
    std::FILE* f = OpenGameFile(name, "rb");
    if (f == nullptr) return false;
    const std::size_t got = std::fread(title, 1, sizeof title, f);
    // A short file is no failure, since the zeroed rest of the buffer ends the title; only a
    // stream error counts.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    // A file with no NUL in its 200 bytes keeps 199 characters of title.
    title[sizeof title - 1] = '\0';
    (void)got;
    // Drops the part that arrived before the error, so a failed read gives an empty title and not
    // half of one.
    if (failed) std::memset(title, 0, sizeof title);
    return !failed;
}

bool WriteCommentFile(const std::string& name, const char* title, std::size_t size)
{
    if (name.empty()) return false;
    std::vector<std::uint8_t> bytes(size, 0);
    // At most size - 1 characters are taken, so the last byte stays NUL: a 250-character title
    // with size 200 keeps 199. The test for size 0 stops the unsigned subtraction from wrapping,
    // and a null title writes zeros only.
    const std::size_t length = title != nullptr ? strnlen(title, size > 0 ? size - 1 : 0) : 0;
    if (length > 0) std::memcpy(bytes.data(), title, length);
    return fmt::WriteFileAtomic(ResolveGamePath(name), bytes);
}

void ReadSaveComment(std::int32_t slot, std::uint8_t pbem)
{
    ReadCommentFile(CommentFileName(pbem ? ListEmailGames : ListSavedGames, slot), SaveCommentText);
}

bool WriteSaveComment(std::int32_t slot, std::uint8_t pbem)
{
    return WriteCommentFile(CommentFileName(pbem ? ListEmailGames : ListSavedGames, slot), SaveCommentText,
                            kCommentSize);
}

void ReadMapComment(std::int32_t slot) { ReadCommentFile(CommentFileName(ListMaps, slot), MapCommentText); }
bool WriteMapComment(std::int32_t slot)
{
    return WriteCommentFile(CommentFileName(ListMaps, slot), MapCommentText, kCommentSize);
}

void ReadScenarioComment(std::int32_t slot)
{
    ReadCommentFile(CommentFileName(ListScenarios, slot), ScenarioCommentText);
}
bool WriteScenarioComment(std::int32_t slot)
{
    return WriteCommentFile(CommentFileName(ListScenarios, slot), ScenarioCommentText, kCommentSize);
}

void ReadTournamentComment(std::int32_t slot)
{
    ReadCommentFile(CommentFileName(ListTournaments, slot), TournamentCommentText);
    // The replacement text stays in the shared buffer, so after this call an empty slot can't be
    // told by a first character of NUL.
    if (TournamentCommentText[0] == '\0')
        std::snprintf(TournamentCommentText, sizeof TournamentCommentText, "Tournament-%d (empty)",
                      static_cast<int>(slot));
}
bool WriteTournamentComment(std::int32_t slot)
{
    return WriteCommentFile(CommentFileName(ListTournaments, slot), TournamentCommentText, kCommentSize);
}

std::int32_t SlotCount(SlotListKind kind) { return kind == ListEmailGames ? 250 : 1000; }

bool HasNextPage(SlotListKind kind, std::int32_t first)
{
    return first < (kind == ListEmailGames ? kLastEmailPageStart : kLastPageStart);
}

// Starting at 950, two pages on gives 1000, which is held at 975; from 25, two pages back gives
// -25, which becomes 0. The result starts a page only if first did.
std::int32_t MovePage(SlotListKind kind, std::int32_t first, std::int32_t pages)
{
    const std::int32_t last = kind == ListEmailGames ? kLastEmailPageStart : kLastPageStart;
    const std::int32_t moved = first + pages * kSlotsPerPage;
    return moved < 0 ? 0 : moved > last ? last : moved;
}

std::string ListRowLabel(SlotListKind kind, std::int32_t slot)
{
    // Needs no initial value: ReadCommentFile clears it even when the file is missing.
    char title[kCommentSize];
    switch (kind) {
    case ListSavedGames:
    case ListEmailGames:
        ReadCommentFile(CommentFileName(kind, slot), title);
        if (title[0] != '\0') return title;
        return kind == ListSavedGames ? "-- Empty Save Game --" : "-- Empty PBEM Game --";
    case ListScenarios:
        ReadCommentFile(CommentFileName(kind, slot), title);
        return title[0] != '\0' ? title : "-- Empty Scenario --";
    case ListUserCampaigns: {
        const std::string name = UserCampaignName(slot);
        return !name.empty() ? name : " ---- Empty campaign ----";
    }
    case ListTournaments:
        // Overwrites TournamentCommentText, so drawing tournament rows replaces a title being held
        // there.
        ReadTournamentComment(slot);
        return TournamentCommentText;
    default: return {};
    }
}

void BuildSaveComment(char* text, std::size_t size)
{
    if (text == nullptr || size == 0) return;
    const char* suffix = gSpecialBattle != 0 ? "(S)" : "";
    // Turn 3 of a special battle in month 6 of year 44 gives "T3(S), ... 6/1944" and the mark.
    // Names are padded or cut to three characters. The mark comes last, so a size too small for
    // the whole text loses it and the title no longer counts as game-made.
    std::snprintf(text, size, "T%d%s, %3.3s vs %3.3s, %d/%d%c", ScenarioState.Turn, suffix, SideNationShortName(0),
                  SideNationShortName(1), ScenarioState.Month, 1900 + ScenarioState.Year, kGameMadeMark);
}

void BuildScenarioComment(char* text, std::size_t size)
{
    if (text == nullptr || size == 0) return;
    // Year counts from 1900: 44 prints as 1944, while 104 leaves 4, padded to 04, and prints as
    // 2004.
    if (ScenarioState.Year < 100)
        std::snprintf(text, size, "%s vs %s, %d/19%d", SideNationShortName(0), SideNationShortName(1), ScenarioState.Month,
                      ScenarioState.Year);
    else
        std::snprintf(text, size, "%s vs %s, %d/20%.2d", SideNationShortName(0), SideNationShortName(1), ScenarioState.Month,
                      ScenarioState.Year - 100);
}

bool IsGameMadeTitle(const char* title)
{
    // The empty test must come before the last-character test, which would otherwise index in
    // front of the text.
    if (title == nullptr || title[0] == '\0') return true;
    return title[std::strlen(title) - 1] == kGameMadeMark;
}

namespace {
KRV_BATTLE_TABLE(SaveCommentText);
KRV_BATTLE_TABLE(ScenarioCommentText);
KRV_BATTLE_TABLE(MapCommentText);
KRV_BATTLE_TABLE(TournamentCommentText);
} // namespace
