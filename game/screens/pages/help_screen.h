// The help screen and the formation text screen: word-wrapped text files
// paged with BEGINNING, MORE and PREVIOUS.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kPageHistorySize = 2000;

// Where a text screen stands in its file. Page starts are byte offsets kept
// in 32 bits, so files beyond 64 KB page back correctly.
struct TextPagerState {
    std::int32_t offset = 0;  // start of the page shown
    std::int32_t next = 0;    // as the page drawer returned it
    std::int32_t page = 1;    // page index
    std::int32_t highest = 0; // highest page index stored in the history
    std::array<std::int32_t, kPageHistorySize> history{};
};

void ResetPager(TextPagerState& s);
// The buttons the page offers.
bool PagerHasBeginning(const TextPagerState& s);
bool PagerHasMore(const TextPagerState& s);
void PagerBeginning(TextPagerState& s);
void PagerMore(TextPagerState& s);
void PagerPrevious(TextPagerState& s);

struct HelpTopic {
    const char* title;
    std::int16_t titleX;
    std::int16_t buttonId;
    const char* label;
    const char* help;
};
inline constexpr int kHelpTopics = 6;
extern const std::array<HelpTopic, kHelpTopics> HelpTopicTable;

// "game data/text/help%.3d.txt" of the topic.
std::string HelpFileName(std::int16_t topic);
// "game data/text/ft%.3d%.3d.txt" of the nation and formation type.
std::string FormationTextFileName(std::int16_t nation, std::int16_t formationType);

// Topic 0..5; returns on EXIT (or Esc).
void ShowHelpScreen(std::int16_t topic);
void ShowFormationText(std::int16_t nation, std::int16_t formationType);
