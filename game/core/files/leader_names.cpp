/*
 * Fills the leader-name and rank-title tables from one text file per nation. Each loader reads a
 * nation's file whole and passes its text to a parser, which takes bounded lines from LineReader
 * and stores line k in entry k. Entries that a file does not supply keep what they held, which is
 * why LoadRankTitles sets the defaults before it reads any file.
 */
#include "game/core/files/leader_names.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "formats/file_io.h"

#include "game/core/files/data_files.h"

char gLeaderNames[kNameNations][kLeaderNamesPerNation][kLeaderNameSize];
char gRankTitles[kNameNations][kRankTitleCount][kRankTitleSize];

namespace {

constexpr std::size_t kNameLineMax = 28;  // characters a read takes, line end included
constexpr std::size_t kRankLineMax = 29;

// Splits text as a line reader with a bounded buffer does: each piece ends
// after a line end or after `max` characters, whichever comes first. Line
// ends are read as in text mode ("\r\n" is "\n").
class LineReader {
public:
    LineReader(std::string_view text, std::size_t max) : max_(max)
    {
        text_.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Only a carriage return directly before a line feed is dropped; a lone one stays in
            // the text.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
            text_.push_back(text[i]);
        }
    }
    bool Next(std::string& line)
    {
        if (pos_ >= text_.size()) return false;
        std::size_t end = pos_;
        // A line of 30 characters plus its line end, read with max 28, comes out as two pieces of
        // 28 and 3, and so takes two table entries.
        while (end < text_.size() && end - pos_ < max_) {
            if (text_[end++] == '\n') break;
        }
        line.assign(text_, pos_, end - pos_);
        pos_ = end;
        return true;
    }

private:
    std::string text_;
    std::size_t max_;
    std::size_t pos_ = 0;
};

// A line holding just its line end is blank; one with spaces in it is not.
bool Blank(const std::string& line) { return line.empty() || line == "\n"; }

std::string NationFileName(const char* pattern, int nation)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, nation);
    return name;
}

bool ReadNationFile(const char* pattern, int nation, std::string& text)
{
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(ResolveGamePath(NationFileName(pattern, nation)), bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

void SetDefaultRankTitles(RankTitleSlot& slot)
{
    static constexpr const char* kDefaults[kRankTitleCount] = {"Rec", "Pvt", "Cpl", "Sgt", "2Lt", "1Lt",
                                                               "Cpt", "Maj", "LtC", "Col", "Gen"};
    for (int k = 0; k < kRankTitleCount; ++k) {
        // The copy below leaves out the terminator, so the zeroing supplies it and removes any
        // longer title stored before.
        std::memset(slot[k], 0, kRankTitleSize);
        std::memcpy(slot[k], kDefaults[k], std::strlen(kDefaults[k]));
    }
}

void ParseLeaderNameFile(std::string_view text, LeaderNameSlot& slot)
{
    LineReader reader(text, kNameLineMax);
    std::string line;
    for (int k = 0; k < kLeaderNamesPerNation && reader.Next(line); ++k) {
        // A blank line still uses up its entry number: a blank third line leaves entry 2 as it
        // was, and the fourth line goes to entry 3.
        if (Blank(line)) continue;
        // The first 15 characters as read: a short name keeps its line end.
        std::memset(slot[k], 0, kLeaderNameSize);
        std::memcpy(slot[k], line.data(), std::min<std::size_t>(line.size(), kLeaderNameSize - 1));
    }
}

void ParseRankTitleFile(std::string_view text, RankTitleSlot& slot)
{
    LineReader reader(text, kRankLineMax);
    std::string line;
    for (int k = 0; k < kRankTitleCount && reader.Next(line); ++k) {
        // Skipping a blank line keeps the title already there, so after LoadRankTitles set the
        // defaults a blank third line leaves "Cpl".
        if (Blank(line)) continue;
        std::memset(slot[k], 0, kRankTitleSize);
        for (std::size_t i = 0; i < kRankTitleSize - 1 && i < line.size(); ++i) {
            const char c = line[i];
            // The line end falls below the space character and becomes NUL, so "Maj\n" is stored
            // as "Maj". Bytes above 127 fail one of the two tests whether char is signed or not.
            slot[k][i] = (c < ' ' || c > 'z') ? '\0' : c;
        }
    }
}

std::vector<std::string> LoadLeaderNames()
{
    std::vector<std::string> nameless;
    std::string text;
    for (int n = 0; n < kNameNations; ++n) {
        // The pattern pads to two digits, so nation 7 reads ldr07.dat.
        if (!ReadNationFile("game data\\names\\ldr%2.2d.dat", n, text)) continue;
        ParseLeaderNameFile(text, gLeaderNames[n]);
        // A file that gives the nation no name at all would leave its leaders nameless without a word.
        const bool any = std::any_of(std::begin(gLeaderNames[n]), std::end(gLeaderNames[n]),
                                     [](const char* name) { return name[0] != '\0'; });
        if (!any) nameless.push_back(NationFileName("game data\\names\\ldr%2.2d.dat", n));
    }
    return nameless;
}

void LoadRankTitles()
{
    // Every nation gets usable titles first, even when its file is missing or has fewer than 11
    // lines.
    for (auto& slot : gRankTitles) SetDefaultRankTitles(slot);
    std::string text;
    for (int n = 0; n < kNameNations; ++n) {
        if (ReadNationFile("game data\\ranks\\rnk%2.2d.dat", n, text)) ParseRankTitleFile(text, gRankTitles[n]);
    }
}
