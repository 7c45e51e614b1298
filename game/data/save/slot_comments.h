// Slot comment files (".cmt"): a 200-byte title beside each slot file, the
// title buffers they fill, and the rules of the slot lists that need no
// screen (file names, page limits, row labels, default titles).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr std::size_t kCommentSize = 200;
inline constexpr std::size_t kAutoSaveCommentSize = 120;
inline constexpr int kSlotsPerPage = 25;

// The stored-game kinds of the lists, numbered as the opening menu lists them.
enum SlotListKind : std::int16_t {
    ListSavedGames = 0,
    ListScenarios = 1,
    ListUserCampaigns = 2,
    ListEmailGames = 3,
    ListTournaments = 4,
    ListMaps = 5,  // no list of the opening menu
};

extern char SaveCommentText[kCommentSize];
extern char ScenarioCommentText[kCommentSize];
extern char MapCommentText[kCommentSize];
extern char TournamentCommentText[kCommentSize];

// The comment file of a slot; empty for user campaigns (their title is inside their file).
std::string CommentFileName(SlotListKind kind, std::int32_t slot);

// Zeroes the buffer and reads up to 200 bytes; the title is the text before
// the first NUL, and always ends within the buffer. A missing file is an
// empty title. False when the file could not be read.
bool ReadCommentFile(const std::string& name, char (&title)[kCommentSize]);
// Writes `size` bytes of the title (NUL-padded); false when it could not.
bool WriteCommentFile(const std::string& name, const char* title, std::size_t size);

void ReadSaveComment(std::int32_t slot, std::uint8_t pbem);
bool WriteSaveComment(std::int32_t slot, std::uint8_t pbem);
void ReadMapComment(std::int32_t slot);
bool WriteMapComment(std::int32_t slot);
void ReadScenarioComment(std::int32_t slot);
bool WriteScenarioComment(std::int32_t slot);
// An empty title reads as "Tournament-%d (empty)".
void ReadTournamentComment(std::int32_t slot);
bool WriteTournamentComment(std::int32_t slot);

// One past the last slot of the kind (250 for e-mail games, else 1000).
std::int32_t SlotCount(SlotListKind kind);
// Whether a page after the one starting at `first` exists (first below 975, 225 for e-mail games).
bool HasNextPage(SlotListKind kind, std::int32_t first);
// The page start moved by whole pages and kept within the kind's pages.
std::int32_t MovePage(SlotListKind kind, std::int32_t first, std::int32_t pages);

// The label of a slot row of the opening menu: the slot's title, or the
// kind's empty text. Reads the slot's comment file (or campaign file).
std::string ListRowLabel(SlotListKind kind, std::int32_t slot);

// "T%d%s, %3.3s vs %3.3s, %d/%d" and the character 1: the game's own title of a saved game.
void BuildSaveComment(char* text, std::size_t size);
// "%s vs %s, %d/19%d" (or /20%.2d from the year 2000): the default scenario title.
void BuildScenarioComment(char* text, std::size_t size);
// True when a title was made by the game (its last character is code 1) or is empty.
bool IsGameMadeTitle(const char* title);
