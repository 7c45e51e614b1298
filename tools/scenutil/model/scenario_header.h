// The scenario header fields the "Scenario Data" dialog edits, and the slot's
// briefing text: 8-bit lines, each written with CR LF.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace scenutil {

struct HeaderFields {
    std::string locationName;  // at most 30 characters
    std::string endTurn;       // as typed
    int mapSide[2] = {0, 1};
    int month = 1;
    int year = 0;              // since 1900
    int visibility = 0;
};

// The spin ranges; the year spin takes every value the byte can hold, so a
// stored year outside the settings' range survives opening the dialog.
inline constexpr int kYearSpinMin = 0;
inline constexpr int kYearSpinMax = 255;
inline constexpr int kGameLengthMax = 90;
inline constexpr char kMapSidesSameMessage[] = "Map sides are the same - cannot close!";

HeaderFields ReadHeaderFields();
// Stores the fields; false (nothing stored) when both sides chose the same map edge.
bool StoreHeaderFields(const HeaderFields& fields);

// The briefing file of a slot: false when there is none. A lone CR, a lone
// LF and CR LF all end a line.
bool ReadBriefing(int slot, std::vector<std::string>& lines);
// Replaces the briefing; every line ends with CR LF, an empty text makes an empty file.
bool WriteBriefing(int slot, const std::vector<std::string>& lines, std::string* error = nullptr);

} // namespace scenutil
