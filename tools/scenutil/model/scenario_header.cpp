/*
 * Copies the scenario header between ScenarioState and the dialog's fields, and reads and writes a
 * slot's briefing as lines. Storing header fields changes memory only; the briefing functions go
 * straight to the slot's file.
 */
#include "tools/scenutil/model/scenario_header.h"

#include "formats/file_io.h"

#include "game/data/records/records_tables.h"

#include "tools/scenutil/model/cells.h"
#include "tools/scenutil/model/slot_files.h"

namespace scenutil {

HeaderFields ReadHeaderFields()
{
    HeaderFields f;
    f.locationName = FieldText(ScenarioState.LocationName, sizeof ScenarioState.LocationName);
    f.endTurn = std::to_string(ScenarioState.GameLength);
    // Any non-zero edge reads as 1, so the two sides can be compared as plain 0 or 1.
    f.mapSide[0] = ScenarioState.HomeEdge[0] != 0 ? 1 : 0;
    f.mapSide[1] = ScenarioState.HomeEdge[1] != 0 ? 1 : 0;
    f.month = ScenarioState.Month;
    f.year = ScenarioState.Year;
    f.visibility = ScenarioState.Visibility;
    return f;
}

bool StoreHeaderFields(const HeaderFields& f)
{
    if (f.mapSide[0] == f.mapSide[1]) return false;
    StoreText(ScenarioState.LocationName, sizeof ScenarioState.LocationName, f.locationName, 30);
    // An end turn that is not a number keeps the old game length, while the other fields are still
    // stored.
    if (auto length = ParseInteger(f.endTurn))
        // Clamped before it is stored: 300 turns must not become 44.
        ScenarioState.GameLength = static_cast<std::uint8_t>(Clamp(*length, 1, kGameLengthMax));
    ScenarioState.HomeEdge[0] = static_cast<std::uint8_t>(f.mapSide[0]);
    ScenarioState.HomeEdge[1] = static_cast<std::uint8_t>(f.mapSide[1]);
    ScenarioState.Month = static_cast<std::uint8_t>(Clamp(f.month, 1, 12));
    ScenarioState.Year = static_cast<std::uint8_t>(Clamp(f.year, kYearSpinMin, kYearSpinMax));
    ScenarioState.Visibility = static_cast<std::uint8_t>(Clamp(f.visibility, 0, 255));
    return true;
}

bool ReadBriefing(int slot, std::vector<std::string>& lines)
{
    lines.clear();
    std::vector<std::uint8_t> bytes;
    if (!fmt::ReadWholeFile(SlotFiles(slot).briefing, bytes)) return false;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Skips the LF of a CR LF pair, which would otherwise add an empty line after each
            // line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    // Keeps a last line without a line end; a final line end adds no empty line.
    if (!line.empty()) lines.push_back(line);
    return true;
}

bool WriteBriefing(int slot, const std::vector<std::string>& lines, std::string* error)
{
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return fmt::WriteFileAtomic(SlotFiles(slot).briefing, text, error);
}

} // namespace scenutil
