// The leader-name and rank-title tables, one slot a nation (0 to 98), filled
// from "game data\names\ldrNN.dat" and "game data\ranks\rnkNN.dat".
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kNameNations = 99;  // there is no slot for nation 99
inline constexpr int kLeaderNamesPerNation = 100;
inline constexpr int kLeaderNameSize = 16;  // 15 characters and a NUL
inline constexpr int kRankTitleCount = 11;
inline constexpr int kRankTitleSize = 9;  // 8 characters and a NUL

using LeaderNameSlot = char[kLeaderNamesPerNation][kLeaderNameSize];
using RankTitleSlot = char[kRankTitleCount][kRankTitleSize];

extern char gLeaderNames[kNameNations][kLeaderNamesPerNation][kLeaderNameSize];
extern char gRankTitles[kNameNations][kRankTitleCount][kRankTitleSize];

// "Rec", "Pvt", ... "Gen" for ranks 0 to 10.
void SetDefaultRankTitles(RankTitleSlot& slot);

// The contents of one nation's file over its slot, line by line.
void ParseLeaderNameFile(std::string_view text, LeaderNameSlot& slot);
void ParseRankTitleFile(std::string_view text, RankTitleSlot& slot);

// Every nation's file; a missing file leaves its slot as it was. The names
// of the files read that left their nation without any name.
std::vector<std::string> LoadLeaderNames();
void LoadRankTitles();  // the defaults first
