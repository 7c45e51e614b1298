// The report grid of the "Scenario Fixer" tab: one row a unit slot, the
// problem scan over weapons, rounds and OB entries, and the write-back of the
// edited cells into the unit table.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tools/scenutil/model/cells.h"

namespace scenutil {

inline constexpr int kUnitSlots = 1000;
inline constexpr int kReportColumns = 18;
inline constexpr int kReportRows = kUnitSlots + 1;

enum ReportColumn : int {
    ColUnit = 0, ColName = 1, ColPlayer = 2, ColOob = 3, ColNation = 4, ColChanged = 5, ColAuxiliary = 6,
    ColIdTag = 7, ColIcon = 8, ColDesertIcon = 9, ColWinterIcon = 10, ColFormation = 11, ColFormLeader = 12,
    ColExperience = 13, ColMorale = 14, ColMen = 15, ColOobIndex = 16, ColProblem = 17,
};

extern const char* const kReportTitles[kReportColumns];
extern const int kReportColumnWidths[kReportColumns];
inline constexpr char kInactiveName[] = " - INACTIVE - ";

bool IsStrikeAircraftClass(int unitClass);

// The mask of a column by its title: "ccccccccccccccc;0; " for names,
// "99;0; " for the OB number and id tag, empty elsewhere.
std::string ReportEditMask(const std::string& title);

struct ProblemUnitMarks {
    std::int32_t weapon[kUnitSlots][4];   // -1 none, else the weapon-cache slot
    std::uint8_t ammo[kUnitSlots][4][4];  // [weapon slot][HE, AP, Sabot, HEAT]
};

// What each OB file says of its unit entries, read once a scan.
class ObEntryCache {
public:
    void Clear()
    {
        known_.reset();
        filesRead_ = 0;
    }
    // True when the entry has no name, the index lies outside the file, or
    // the file cannot be read.
    bool IsMissing(int obNumber, int obIndex);
    // The OB files asked for since the last Clear (one a file a scan).
    int FilesRead() const { return filesRead_; }

private:
    std::bitset<256> known_;
    std::bitset<256> readable_;
    std::array<std::bitset<kUnitSlots>, 256> named_{};
    int filesRead_ = 0;
};

class ReportGrid {
public:
    ReportGrid();

    CellGrid& Cells() { return cells_; }
    const CellGrid& Cells() const { return cells_; }
    const ProblemUnitMarks& Marks() const { return *marks_; }
    bool Problem() const { return problem_; }
    ObEntryCache& ObEntries() { return obEntries_; }

    void ResetReportGrid();
    void FillReportGrid();
    void ScanWeaponAmmoProblems();
    bool IsMissingOobEntry(int obNumber, int obIndex);
    // Writes the starred columns into the unit table. Every cell is checked
    // first: a cell that is not a number is named and nothing is stored.
    std::optional<BadCell> StoreGrid();
    // StoreGrid, the scenario flag and the scenario file; the message on failure.
    std::optional<std::string> StoreGridAndSave(int slot);
    void RefreshMoraleExperienceColumns();
    // Rewrites a unit's three icon cells from the unit table.
    void WriteIconCells(int unit);

    std::uint16_t SnapshotIcon(int unit, int kind) const { return snapshots_[kind][unit]; }

private:
    void FillRow(int u);

    CellGrid cells_;
    std::unique_ptr<ProblemUnitMarks> marks_;
    std::uint16_t snapshots_[3][kUnitSlots]{};
    bool problem_ = false;
    ObEntryCache obEntries_;
};

// The formation cell text of a unit, "f - L [Ln]"; a formation outside the table reads "f - ?".
std::string FormationCellText(int unit);

} // namespace scenutil
