/*
 * Shows the unit table as a grid, marks units with doubtful weapons, rounds or OB entries, and
 * writes edited cells back. FillReportGrid scans weapons into the marks, then FillRow turns each
 * used unit into a row, asking ObEntryCache about its OB entry and taking a snapshot of its icons.
 * StoreGrid compares against those snapshots to notice icon edits, so a fill must come before a
 * store. The problem flag is only ever raised during filling; ResetReportGrid lowers it.
 */
#include "tools/scenutil/model/report_grid.h"

#include <cstdio>
#include <cstring>

#include "formats/ob_layout.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/records/class_sets.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/save_file.h"

namespace scenutil {

// Indexed by ReportColumn, as are the widths below. ReportEditMask compares these texts exactly,
// star included, so a renamed title there would lose its mask.
const char* const kReportTitles[kReportColumns] = {
    "Unit", "Name*", "Player", "OOB*", "Nation", "Changed?*", "Auxiliary?", "id tag*", "Icon*",
    "Desert Icon*", "Winter Icon*", "Formation", "Form Leader? ", "Experience*", "Morale*", "Men*",
    "OOB Index*", "Problem?",
};
const int kReportColumnWidths[kReportColumns] = {65, 142, 46, 43, 106, 64, 64, 40, 64, 64, 73, 79, 64, 64, 49, 43, 64, 64};

bool IsStrikeAircraftClass(int unitClass)
{
    return AttackAircraftClasses(unitClass);
}

std::string ReportEditMask(const std::string& title)
{
    if (title == "Name*") return "ccccccccccccccc;0; ";
    if (title == "OOB*" || title == "id tag*") return "99;0; ";
    return {};
}

// The names are reduced to one bit an entry when a file is first asked for, so later questions
// about that OB need no reload even after another file has been loaded.
bool ObEntryCache::IsMissing(int obNumber, int obIndex)
{
    // The bitsets hold 256 files, and an index beyond them would be out of bounds.
    if (obNumber < 0 || obNumber > 255) return true;
    const auto n = static_cast<std::size_t>(obNumber);
    if (!known_[n]) {
        // Set before the load, so a file that cannot be read is tried once and not again for every
        // unit that uses it.
        known_[n] = true;
        // Clear forgets only which files are known; the name bits of an earlier scan are dropped
        // here, when the file is asked for again.
        named_[n].reset();
        // An unreadable file marks its units; the image left from another file says nothing of them.
        readable_[n] = LoadObFile(static_cast<std::int16_t>(obNumber)) != nullptr &&
                       gObFileNumber == static_cast<std::int16_t>(obNumber);
        ++filesRead_;
        if (readable_[n])
            for (int e = 0; e < kUnitSlots; ++e)
                named_[n][static_cast<std::size_t>(e)] = ObByte(ob::kUnitName, e) != 0;
    }
    if (!readable_[n]) return true;
    // An index from the file that lies outside the OB's entries names no type.
    if (obIndex < 0 || obIndex >= kUnitSlots) return true;
    return !named_[n][static_cast<std::size_t>(obIndex)];
}

// The marks start zeroed, and weapon 0 reads as a mark because only negative values mean none.
// ScanWeaponAmmoProblems must therefore run before rows are filled.
ReportGrid::ReportGrid() : cells_(kReportRows, kReportColumns), marks_(std::make_unique<ProblemUnitMarks>())
{
    ResetReportGrid();
}

void ReportGrid::ResetReportGrid()
{
    cells_.Clear();
    for (int c = 0; c < kReportColumns; ++c) cells_.At(0, c) = kReportTitles[c];
    problem_ = false;
}

// Passes the cache's answer on and remembers a missing entry in the problem flag; a later good
// entry does not lower it.
bool ReportGrid::IsMissingOobEntry(int obNumber, int obIndex)
{
    const bool missing = obEntries_.IsMissing(obNumber, obIndex);
    if (missing) problem_ = true;
    return missing;
}

// Rebuilds all marks from the unit table and the weapon cache. It leaves the problem flag alone;
// FillRow raises that when it reads the marks.
void ReportGrid::ScanWeaponAmmoProblems()
{
    ProblemUnitMarks& m = *marks_;
    for (int u = 0; u < kUnitSlots; ++u)
        for (int j = 0; j < 4; ++j) m.weapon[u][j] = -1;
    std::memset(m.ammo, 0, sizeof m.ammo);
    for (int u = 0; u < kUnitSlots; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (!unit.InUse) continue;
        for (int j = 0; j < 4; ++j) {
            const int w = unit.WeaponSlot[j];
            // A slot without a weapon is skipped whole, so rounds left in it are not reported.
            if (w <= 0) continue;
            const int he = unit.Ammo[j][AmmoHE], ap = unit.Ammo[j][AmmoAP];
            const int sabot = unit.Ammo[j][AmmoSabot], heat = unit.Ammo[j][AmmoHEAT];
            // A cache slot from the file beyond the cache is a weapon the unit cannot have.
            if (w >= kWeaponSlots) {
                // Only the weapon mark is set; going on would read past the end of WeaponCache.
                m.weapon[u][j] = w;
                continue;
            }
            const WeaponRecord& r = WeaponCache[w];
            const bool named = r.Name[0] != '\0';
            const int rounds = he + ap + sabot + heat;
            // Two mismatches count: a named weapon without any rounds, and a nameless one that has
            // some. A nameless weapon without rounds passes.
            if ((named && rounds == 0) || (!named && rounds > 0)) m.weapon[u][j] = w;
            const int apPen = r.Penetration[AmmoAP];
            const int heatPen = r.Penetration[AmmoHEAT];
            // AP rounds are marked when the weapon has no AP penetration. An AP figure equal to
            // kHeatMarkPenetration is accepted only if the HEAT penetration is not 0. Strike
            // aircraft classes are exempt from this check alone.
            if (ap > 0 && !IsStrikeAircraftClass(unit.UnitClass) &&
                (apPen == 0 || (apPen == kHeatMarkPenetration && heatPen == 0)))
                m.ammo[u][j][AmmoAP] = 1;
            // Sabot and HEAT rounds are checked in the first weapon slot only, whereas AP and HE
            // are checked in all four.
            if (j == 0 && sabot > 0 && r.Penetration[AmmoSabot] == 0) m.ammo[u][j][AmmoSabot] = 1;
            if (j == 0 && heat > 0 && heatPen == 0) m.ammo[u][j][AmmoHEAT] = 1;
            // HE is judged by its kill figure, not by penetration.
            if (he > 0 && r.Kill[AmmoHE] == 0) m.ammo[u][j][AmmoHE] = 1;
        }
    }
}

std::string FormationCellText(int unit)
{
    const UnitRecord& u = gUnit[unit];
    // Read as unsigned, so a stored -1 shows as "65535 - ?" and the range test needs no lower
    // bound.
    const int f = static_cast<std::uint16_t>(u.Formation);
    if (f >= kMaxFormations) return std::to_string(f) + " - ?";
    const std::string letters = FormationLetters(static_cast<std::int16_t>(f));
    return std::to_string(f) + " - " + letters + " [" + letters + std::to_string(u.FormationSlot) + "]";
}

namespace {

std::string FormLeaderText(int unit)
{
    const int f = static_cast<std::uint16_t>(gUnit[unit].Formation);
    // The range test comes first because it guards the gForm lookup. A unit counts as leader only
    // if the formation it belongs to names it as HQ.
    if (f >= kMaxFormations || gForm[f].HqUnit != unit) return "No";
    return "Yes [" + std::to_string(f) + " - " + FormationLetters(static_cast<std::int16_t>(f)) + "]";
}

std::string NationText(int nation)
{
    return NationName[nation >= 0 && nation < kNations ? nation : 0];
}

} // namespace

// Rewrites every cell of a used unit's row except the unit number, which FillReportGrid writes.
// The marks must be current, since the problem text is built from them.
void ReportGrid::FillRow(int u)
{
    const UnitRecord& unit = gUnit[u];
    const int row = u + 1;
    cells_.At(row, ColName) = FieldText(unit.Name, 15);
    cells_.At(row, ColPlayer) = std::to_string(unit.Side);
    cells_.At(row, ColOob) = std::to_string(unit.ObNumber);
    // The table keeps an OB number of 100 or more until Save repairs it; the
    // nation shown is the one Save will store.
    cells_.At(row, ColNation) = NationText(unit.ObNumber);
    cells_.At(row, ColChanged) = unit.Customised ? "Yes" : "No";
    cells_.At(row, ColAuxiliary) = unit.AuxStatus != 0 ? "Yes" : "No";
    cells_.At(row, ColIdTag) = std::to_string(unit.UnitNation);
    // Icons are handled as unsigned, so a stored -1 shows as 65535. StoreGrid clamps to the same
    // range, and an untouched cell thus comes back equal to its snapshot.
    const std::uint16_t icons[3] = {static_cast<std::uint16_t>(unit.Icon), static_cast<std::uint16_t>(unit.DesertIcon),
                                    static_cast<std::uint16_t>(unit.WinterIcon)};
    for (int k = 0; k < 3; ++k) {
        cells_.At(row, ColIcon + k) = std::to_string(icons[k]);
        snapshots_[k][u] = icons[k];
    }
    cells_.At(row, ColFormation) = FormationCellText(u);
    cells_.At(row, ColFormLeader) = FormLeaderText(u);
    cells_.At(row, ColExperience) = std::to_string(unit.Experience);
    cells_.At(row, ColMorale) = std::to_string(unit.Morale);
    cells_.At(row, ColMen) = std::to_string(unit.Strength);
    cells_.At(row, ColOobIndex) = std::to_string(static_cast<std::uint16_t>(unit.ObIndex));

    const bool badOb = unit.ObNumber >= kNations;
    if (badOb) problem_ = true;
    // The cache is asked first, so the file is looked up even when the OB number is already known
    // to be bad.
    const bool missing = IsMissingOobEntry(unit.ObNumber, static_cast<std::uint16_t>(unit.ObIndex)) || badOb;
    std::string problem = missing ? "Yes" : "No";
    bool weapon = false;
    bool ammo = false;
    for (int j = 0; j < 4; ++j) {
        weapon = weapon || marks_->weapon[u][j] >= 0;
        for (int k = 0; k < 4; ++k) ammo = ammo || marks_->ammo[u][j][k] != 0;
    }
    if (weapon || ammo) problem_ = true;
    // Weapon and ammo texts replace the plain "Yes", so a row that also has a missing OB entry
    // shows only the weapon or ammo problem.
    if (weapon && ammo) problem = "Yes - Wpn + Ammo";
    else if (ammo) problem = "Yes - Ammo ";
    else if (weapon) problem = "Yes - Wpn ";
    cells_.At(row, ColProblem) = problem;
}

// The scan must precede the rows, and clearing the cache makes each OB file be read afresh.
// Neither the other cells nor the problem flag are reset, so call ResetReportGrid first for a
// clean start; otherwise a unit that has become inactive keeps its old cells beyond the name.
void ReportGrid::FillReportGrid()
{
    std::memset(snapshots_, 0, sizeof snapshots_);
    obEntries_.Clear();
    ScanWeaponAmmoProblems();
    for (int u = 0; u < kUnitSlots; ++u) {
        cells_.At(u + 1, ColUnit) = std::to_string(u);
        if (!gUnit[u].InUse) {
            cells_.At(u + 1, ColName) = kInactiveName;
            continue;
        }
        FillRow(u);
    }
}

std::optional<BadCell> ReportGrid::StoreGrid()
{
    // Every cell is checked before any field changes, so a typing error
    // cannot leave half a table written.
    static constexpr int kNumeric[] = {ColOob, ColIdTag, ColIcon, ColDesertIcon, ColWinterIcon,
                                       ColMorale, ColExperience, ColMen, ColOobIndex};
    for (int u = 0; u < kUnitSlots; ++u) {
        if (!gUnit[u].InUse) continue;
        for (int c : kNumeric)
            if (!ParseInteger(cells_.At(u + 1, c)))
                return BadCell{u + 1, kReportTitles[c], cells_.At(u + 1, c)};
    }
    for (int u = 0; u < kUnitSlots; ++u) {
        UnitRecord& unit = gUnit[u];
        if (!unit.InUse) continue;
        const int row = u + 1;
        // The pass above parsed every column asked for here, which makes the dereference valid; a
        // column newly read through this must be added to kNumeric as well.
        auto value = [&](int c) { return *ParseInteger(cells_.At(row, c)); };
        StoreText(unit.Name, sizeof unit.Name, cells_.At(row, ColName), 15);
        // Values beyond a field are clamped, never cut to their low bits.
        const long long oob = value(ColOob);
        // An OB number outside the table becomes 0 instead of the nearest valid one, unlike the
        // clamped fields: -1 and 5000 both store 0.
        unit.ObNumber = static_cast<std::uint8_t>(oob < 0 || oob >= kNations ? 0 : oob);
        unit.UnitNation = static_cast<std::uint8_t>(Clamp(value(ColIdTag), 0, 255));
        bool iconChanged = false;
        std::uint16_t icons[3];
        for (int k = 0; k < 3; ++k) {
            icons[k] = static_cast<std::uint16_t>(Clamp(value(ColIcon + k), 0, 65535));
            if (icons[k] != snapshots_[k][u]) iconChanged = true;
        }
        // Packed fields: assigned one by one, never through pointers.
        unit.Icon = static_cast<std::int16_t>(icons[0]);
        unit.DesertIcon = static_cast<std::int16_t>(icons[1]);
        unit.WinterIcon = static_cast<std::int16_t>(icons[2]);
        // An icon edit sets the flag whatever the "Changed?" cell says; that cell is consulted
        // only when the icons match their snapshots.
        if (iconChanged) unit.Customised = 1;
        unit.Morale = static_cast<std::uint8_t>(Clamp(value(ColMorale), 0, 255));
        unit.Experience = static_cast<std::uint8_t>(Clamp(value(ColExperience), 0, 255));
        unit.Strength = static_cast<std::uint8_t>(Clamp(value(ColMen), 0, 255));
        unit.ObIndex = static_cast<std::int16_t>(Clamp(value(ColOobIndex), 0, kUnitSlots - 1));
        if (!iconChanged) {
            const std::string changed = Lower(cells_.At(row, ColChanged));
            // Any text containing a y, in either case, means yes and other text means no. An empty
            // cell keeps the stored flag.
            if (!changed.empty()) unit.Customised = changed.find('y') != std::string::npos ? 1 : 0;
        }
        // Shows what was stored: a typed 1200 reads 999 afterwards. The other cells keep their
        // typed text until the next fill.
        cells_.At(row, ColOobIndex) = std::to_string(static_cast<std::uint16_t>(unit.ObIndex));
    }
    return std::nullopt;
}

// A bad cell stops everything before the first change. If the file cannot be written, however, the
// edits, the loaded flag and the repaired leader nations stay in memory, and the file error is
// returned.
std::optional<std::string> ReportGrid::StoreGridAndSave(int slot)
{
    if (auto bad = StoreGrid()) return bad->Message();
    ScenarioState.ScenarioLoaded = 1;
    // Leader nations past the nation table are stored as nation 0, as the
    // grid shows them.
    for (LeaderRecord& l : gLeader)
        if (l.Active && l.Nation >= kNations) l.Nation = 0;
    if (!WriteSaveFile(SaveTypeScenario, slot, 0, nullptr)) return SaveFileError();
    return std::nullopt;
}

// Brings two columns up to date after the ratings change in the unit table. Text typed into them
// and not yet stored is replaced, while edits in the other columns survive.
void ReportGrid::RefreshMoraleExperienceColumns()
{
    for (int u = 0; u < kUnitSlots; ++u) {
        const bool used = gUnit[u].InUse != 0;
        cells_.At(u + 1, ColExperience) = used ? std::to_string(gUnit[u].Experience) : "";
        cells_.At(u + 1, ColMorale) = used ? std::to_string(gUnit[u].Morale) : "";
    }
}

// The snapshots are left alone on purpose of the comparison in StoreGrid: an icon changed in the
// table since the fill still differs there, so the next store marks the unit as customised.
void ReportGrid::WriteIconCells(int unit)
{
    const UnitRecord& u = gUnit[unit];
    cells_.At(unit + 1, ColIcon) = std::to_string(static_cast<std::uint16_t>(u.Icon));
    cells_.At(unit + 1, ColDesertIcon) = std::to_string(static_cast<std::uint16_t>(u.DesertIcon));
    cells_.At(unit + 1, ColWinterIcon) = std::to_string(static_cast<std::uint16_t>(u.WinterIcon));
}

} // namespace scenutil
