/*
 * Turns the formation, unit and leader tables into list entries, detail texts and grid cells, and
 * writes edits back to the same tables. gForm, gUnit and gLeader are the shared state, so a change
 * made here is at once visible to other readers of them. SaveLeaderGrid reads cells by the column
 * numbers FillLeaderGrid uses, so the grid must be filled before it is saved. ApplyRatings and
 * RenationaliseLeaders write to the tables directly, and a grid filled earlier keeps its old text
 * until it is filled again.
 */
#include "tools/scenutil/model/formations.h"

#include <cstdio>

#include "game/data/ob/slots.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"

#include "game/rules/combat/combat_pacing.h"

#include "tools/scenutil/model/report_grid.h"

namespace scenutil {

const char* const kLeaderTitles[kLeaderColumns] = {
    "Leader ID", "Active?", "*Name", "Nat ID", "Nation", "*Rank", "*Rally", "*Inf Cmd", "*Arm Cmd",
    "*Art Cmd", "*Kills", "Unit ID", "Associated Unit", "Unit Morale", "Unit Exp.",
};
const int kLeaderColumnWidths[kLeaderColumns] = {64, 45, 111, 35, 108, 64, 64, 64, 64, 64, 64, 64, 100, 64, 64};
const char* const kFormationLevelEntries[4] = {"0 = Platoon", "1 = Company", "2 = UNUSED!", "3 = Force HQ"};

namespace {

// SaveLeaderGrid limits a rank to 10, the last index here; a longer or shorter list needs that
// limit and the test in RankTitle changed too.
const char* const kRanks[11] = {"Pvt.", "L/Cpl.", "Cpl.", "Sgt.", "2nd Lt.", "Lt.", "Cpt.", "Maj.", "Lt. Col.", "Col.", "Brigader"};

std::string Letters(int f) { return FormationLetters(static_cast<std::int16_t>(f)); }

// A number outside the table falls back to entry 0, so the lookup stays in bounds for any stored
// value.
std::string NationOf(int n) { return NationName[n >= 0 && n < kNations ? n : 0]; }

// A leader's name as the grid shows it: up to its first LF, at most 15 characters.
std::string LeaderName(int l)
{
    std::string name = FieldText(gLeader[l].Name, 15);
    const auto lf = name.find('\n');
    return lf == std::string::npos ? name : name.substr(0, lf);
}

} // namespace

std::string RankTitle(int rank) { return rank >= 0 && rank <= 10 ? kRanks[rank] : "?"; }

std::string FormationLevelName(int level)
{
    switch (level) {
    case 0: return "Platoon";
    case 1: return "Company";
    case 3: return "Force HQ";
    default: return "UNKNOWN!";
    }
}

std::string FormationListEntry(int f)
{
    const FormationRecord& r = gForm[f];
    if (!r.InUse) return std::to_string(f) + " - INACTIVE - ";
    return std::to_string(f) + " - " + Letters(f) + " -> " + FieldText(r.Name, 15) + " level = " +
           std::to_string(r.Level) + " " + FormationLevelName(r.Level);
}

// An empty vector means a valid formation without units, while nullopt means f itself is out of
// range; ShowFormationDetails relies on that difference.
std::optional<std::vector<SubUnitEntry>> SubUnits(int f)
{
    if (f < 0 || f >= kFormationSlots) return std::nullopt;
    std::vector<SubUnitEntry> out;
    int k = 0;
    for (int u = 0; u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        // Read as unsigned, a stored formation of -1 becomes 65535 and matches no f below 400.
        if (!unit.InUse || static_cast<std::uint16_t>(unit.Formation) != f) continue;
        const int l = unit.LeaderLink;
        char part[32];
        // k counts the matches in unit-slot order and is not the unit's stored FormationSlot: the
        // third unit found gets 2. Text too long for the buffer is cut by snprintf.
        std::snprintf(part, sizeof part, "%s%d> ", Letters(f).c_str(), k);
        // A leader link from the file outside the table names no leader.
        const std::string leaderName = IsUnitSlot(l) ? LeaderName(l) : "?";
        // The entry keeps the raw leader link even when it lies outside the table, so test it with
        // IsUnitSlot before using it as an index.
        out.push_back({std::to_string(u) + " - " + part + FieldText(unit.Name, 15) + " : " + NationOf(unit.ObNumber) +
                           " (Leader " + std::to_string(l) + " " + leaderName + ")",
                       l});
        ++k;
    }
    return out;
}

std::optional<FormationDetails> ShowFormationDetails(int f)
{
    const auto units = SubUnits(f);
    // This is also the range check for f, and so must stay ahead of the gForm lookup.
    if (!units) return std::nullopt;
    const FormationRecord& r = gForm[f];
    FormationDetails d;
    d.panel = std::to_string(f) + " - " + Letters(f) + " -> " + FieldText(r.Name, 15) + " Units= " +
              std::to_string(units->size());
    // CommandUnit indexes the leader table, while HqUnit below indexes the unit table. An id
    // outside the table is still shown as a number, with its name and rank texts left empty.
    const int c = r.CommandUnit;
    d.leaderId = std::to_string(c);
    if (IsUnitSlot(c)) {
        d.leaderName = LeaderName(c);
        d.rank = std::to_string(gLeader[c].Rank);
        d.rankTitle = RankTitle(gLeader[c].Rank);
    }
    d.formationName = FieldText(r.Name, 15);
    const int h = r.HqUnit;
    d.commandUnit = std::to_string(h);
    if (IsUnitSlot(h)) d.commandUnitName = FieldText(gUnit[h].Name, 15);
    // A level above 3 has no list entry and gives -1, which SetFormationLevel refuses if it is
    // passed back.
    d.levelIndex = r.Level <= 3 ? r.Level : -1;
    return d;
}

bool SetFormationName(int f, const std::string& name)
{
    if (f < 0 || f >= kFormationSlots) return false;
    StoreText(gForm[f].Name, sizeof gForm[f].Name, name, 15);
    return true;
}

bool SetFormationLevel(int f, int levelIndex)
{
    if (f < 0 || f >= kFormationSlots || levelIndex < 0 || levelIndex > 3) return false;
    // Level 2 is never written: choosing index 2 stores 1, so the details then show index 1.
    gForm[f].Level = static_cast<std::uint8_t>(levelIndex == 2 ? 1 : levelIndex);
    return true;
}

void FillLeaderGrid(CellGrid& grid)
{
    // Clearing first matters because an inactive leader gets only its number and "No"; otherwise
    // its other cells would keep text from an earlier fill.
    grid.Clear();
    for (int c = 0; c < kLeaderColumns; ++c) grid.At(0, c) = kLeaderTitles[c];
    for (int l = 0; l < kMaxUnits; ++l) {
        const LeaderRecord& r = gLeader[l];
        const int row = l + 1;
        grid.At(row, 0) = std::to_string(l);
        if (!r.Active) {
            grid.At(row, 1) = "No";
            continue;
        }
        grid.At(row, 1) = "Yes";
        grid.At(row, 2) = LeaderName(l);
        // A nation past the table is shown as stored and named as nation 0; Save stores 0.
        grid.At(row, 3) = std::to_string(r.Nation);
        grid.At(row, 4) = NationOf(r.Nation);
        grid.At(row, 5) = std::to_string(r.Rank);
        grid.At(row, 6) = std::to_string(r.Rally);
        grid.At(row, 7) = std::to_string(r.Command[0]);
        // Columns 8 and 9 cross over: armour is Command[2] and artillery is Command[1].
        // SaveLeaderGrid and ApplyRatings use the same mapping, so change all three together.
        grid.At(row, 8) = std::to_string(r.Command[2]);
        grid.At(row, 9) = std::to_string(r.Command[1]);
        grid.At(row, 10) = std::to_string(r.Kills);
    }
    // The link runs from unit to leader, so the unit columns need a pass of their own over the
    // units. If two units link to one leader, the higher unit slot overwrites the lower, and a
    // leader without a unit keeps these cells empty.
    for (int u = 0; u < kMaxUnits; ++u) {
        const UnitRecord& unit = gUnit[u];
        if (!unit.InUse || !IsUnitSlot(unit.LeaderLink) || !gLeader[unit.LeaderLink].Active) continue;
        const int row = unit.LeaderLink + 1;
        grid.At(row, 11) = std::to_string(u);
        grid.At(row, 12) = FieldText(unit.Name, 15);
        grid.At(row, 13) = std::to_string(unit.Morale);
        grid.At(row, 14) = std::to_string(unit.Experience);
    }
}

std::optional<BadCell> SaveLeaderGrid(const CellGrid& grid)
{
    struct Column { int column; long long limit; };
    // Pairs of grid column and highest stored value. The store pass picks them by position, from
    // kColumns[0] for rank to kColumns[5] for kills, so reordering them would send values to the
    // wrong fields.
    static constexpr Column kColumns[] = {{5, 10}, {6, 255}, {7, 255}, {8, 255}, {9, 255}, {10, 65535}};
    for (int l = 0; l < kMaxUnits; ++l) {
        // Inactive leaders have blank number cells after a fill, so checking them would report
        // errors nobody typed.
        if (!gLeader[l].Active) continue;
        for (const Column& c : kColumns)
            if (!ParseInteger(grid.At(l + 1, c.column))) return BadCell{l + 1, kLeaderTitles[c.column], grid.At(l + 1, c.column)};
    }
    for (int l = 0; l < kMaxUnits; ++l) {
        LeaderRecord& r = gLeader[l];
        if (!r.Active) continue;
        const int row = l + 1;
        // Dereferencing the parse result is valid because the first pass has parsed these same
        // cells. The clamp runs before the narrowing casts: a rank of 12 stores 10, and kills of
        // 70000 store 65535 rather than 4464.
        auto value = [&](const Column& c) { return Clamp(*ParseInteger(grid.At(row, c.column)), 0, c.limit); };
        StoreText(r.Name, sizeof r.Name, grid.At(row, 2), 15);
        r.Rank = static_cast<std::uint8_t>(value(kColumns[0]));
        r.Rally = static_cast<std::uint8_t>(value(kColumns[1]));
        r.Command[0] = static_cast<std::uint8_t>(value(kColumns[2]));
        r.Command[2] = static_cast<std::uint8_t>(value(kColumns[3]));
        r.Command[1] = static_cast<std::uint8_t>(value(kColumns[4]));
        r.Kills = static_cast<std::uint16_t>(value(kColumns[5]));
        // The nation cells are not read back; only a stored nation beyond the table changes here.
        if (r.Nation >= kNations) r.Nation = 0;
    }
    return std::nullopt;
}

void RenationaliseLeaders(int from, int to)
{
    // The new nation goes into one byte, so pass a value from 0 to 255. Ratings and names stay as
    // they are.
    for (LeaderRecord& l : gLeader)
        if (l.Active && l.Nation == from) l.Nation = static_cast<std::uint8_t>(to);
}

// Returns a slot number, one less than its grid row. From position 5 it examines 6 to the end,
// then 0 to 4, and not 5 itself; position -1 starts at slot 0. If nothing matches, position ends
// at 4, so the next search looks at 5 first.
std::optional<int> SearchNameColumn(const CellGrid& grid, int column, const std::string& needle, int& position)
{
    const std::string n = Lower(Trim(needle));
    // A blank needle would match every cell, so it finds nothing and leaves position alone.
    if (n.empty()) return std::nullopt;
    auto hit = [&](int i) { return Lower(grid.At(i + 1, column)).find(n) != std::string::npos; };
    const int start = position;
    for (int i = start + 1; i < kMaxUnits; ++i) {
        position = i;
        if (hit(i)) return i;
    }
    for (int j = 0; j < start && j < kMaxUnits; ++j) {
        position = j;
        if (hit(j)) return j;
    }
    return std::nullopt;
}

const char* const kRatingGroupNames[kRatingGroups] = {"Unit Morale", "Unit Experience", "Leader Rally",
                                                      "Leader Infantry Command", "Leader Armour Command",
                                                      "Leader Artillery Command"};
const char* const kRatingRangeNames[kRatingGroups] = {"Use Morale Range?", "Use Experience Range?", "Use Rally Range?",
                                                      "Use Inf Command Range?", "Use Arm Command Range?",
                                                      "Use Art Command Range?"};
const int kRatingSpinMax[kRatingGroups] = {95, 140, 100, 100, 100, 100};

namespace {

// Indexed by RatingGroupIndex like the other group tables, with armour ahead of artillery; the
// leader record's Command array has them the other way round.
const char* const kMessageNames[kRatingGroups] = {"Morale", "Experience", "Rally", "InfCommand", "ArmCommand", "ArtCommand"};
// The limit after applying; leader commands are limited only by their byte.
const int kRatingLimit[kRatingGroups] = {95, 140, 100, 255, 255, 255};

// One group's parsed numbers, kept apart from the tables so that a bad entry in a later group can
// still stop the whole run.
struct GroupValues {
    bool on = false;
    bool useRange = false;
    int low = 0;
    int spread = 0;
};

// The rating low value, plus a draw below the spread when a range is used,
// limited to the group's limit; worked out before it reaches its byte so it cannot wrap.
std::uint8_t Rate(const GroupValues& g, int limit)
{
    int v = g.low;
    // With low 50 and high 65 the spread is 15, so results run from 50 to 64 and the high value
    // itself is not drawn.
    if (g.useRange) v += static_cast<int>(RandomBelow(g.spread));
    return static_cast<std::uint8_t>(Clamp(v, 0, limit));
}

} // namespace

// Parses all switched-on groups first and touches the tables only afterwards. Units are matched by
// ObNumber and leaders by Nation. Each match gets its own draw, so a range gives varied ratings
// within the nation.
std::optional<std::string> ApplyRatings(RatingsChoice& choice)
{
    // Text that is not a number counts as nation 0, which changes no ratings; the dialog's edits
    // are still checked and corrected before that return.
    const int nation = static_cast<int>(Clamp(ParseInteger(choice.nation).value_or(0), 0, 99));
    GroupValues v[kRatingGroups];
    for (int g = 0; g < kRatingGroups; ++g) {
        RatingGroup& group = choice.groups[g];
        // A group switched off is not parsed, so bad text in it raises no message.
        if (!group.on) continue;
        v[g].on = true;
        v[g].useRange = group.useRange;
        const auto low = ParseInteger(group.low);
        if (!low) return std::string(kMessageNames[g]) + " Min Value is not an integer";
        // Limited first, so a typed 300 gives the limit and not its low bits.
        v[g].low = static_cast<int>(Clamp(*low, 0, kRatingLimit[g]));
        if (v[g].useRange) {
            const auto high = ParseInteger(group.high);
            if (!high) return std::string(kMessageNames[g]) + " Max Value is not an integer";
            const int h = static_cast<int>(Clamp(*high, 0, 32767));
            // A range needs low below high. With low 70 and high 60, the high edit becomes "70",
            // the range is switched off and every match gets 70. This also keeps the spread at 1
            // or more whenever a draw is made.
            if (v[g].low < h) {
                v[g].spread = h - v[g].low;
            } else {
                group.high = std::to_string(v[g].low);
                v[g].useRange = false;
                group.useRange = false;
            }
        } else {
            group.high = group.low;
        }
    }
    if (nation == 0) return std::nullopt;
    for (UnitRecord& u : gUnit) {
        if (!u.InUse || u.ObNumber != nation) continue;
        if (v[RateMorale].on) u.Morale = Rate(v[RateMorale], 95);
        if (v[RateExperience].on) u.Experience = Rate(v[RateExperience], 140);
    }
    // Runs one group over the nation's active leaders. Draws are taken group by group in the order
    // of the calls below, after those for the units, so moving a call changes which rating
    // receives which random number.
    auto leaderPass = [&](int g, auto&& store) {
        if (!v[g].on) return;
        for (LeaderRecord& l : gLeader)
            if (l.Active && l.Nation == nation) store(l, Rate(v[g], kRatingLimit[g]));
    };
    leaderPass(RateRally, [](LeaderRecord& l, std::uint8_t r) { l.Rally = r; });
    leaderPass(RateInfantry, [](LeaderRecord& l, std::uint8_t r) { l.Command[0] = r; });
    leaderPass(RateArtillery, [](LeaderRecord& l, std::uint8_t r) { l.Command[1] = r; });
    leaderPass(RateArmour, [](LeaderRecord& l, std::uint8_t r) { l.Command[2] = r; });
    return std::nullopt;
}

} // namespace scenutil
