/*
 * Prints a formation's details as one column of text, and separately a short state tag for a
 * single unit. FormationInfo runs heading, leader, units and commands in that order, and the
 * sections share no layout data: each continues from TextCursorY, where the previous one stopped.
 * Changing a newline in one section therefore shifts everything below it. Both public functions
 * ignore an index out of range and leave the ink at 10.
 */
#include "game/view/battle/formation_info.h"

#include "game/core/shell/screen_layout.h"

#include "game/data/ob/slots.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/rules/battle/hq_rules.h"
#include "game/rules/battle/leader_titles.h"
#include "game/rules/battle/short_status.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/text_output.h"

namespace {

void Ink(std::uint8_t c) { SetPlainInk(c); }
void At(int x, const char* text) { PrintAt(static_cast<std::int16_t>(x), TextCursorY, "%s", text); }

void Heading(std::int16_t formation)
{
    const FormationRecord& f = gForm[formation];
    Ink(14);
    // Levels other than 1 and 3 are all labelled as platoons, and Commands divides them the same
    // way.
    const char* kind = f.Level == 1 ? "FORMATION %s (Company HQ)\n"
                       : f.Level == 3 ? "FORMATION %s (Battle Group HQ)\n"
                                      : "FORMATION %s (Platoon)\n";
    // The only fixed row of the block; the newlines in the text move the cursor for all that
    // follows.
    PrintAt(275, 36, kind, FormationLetters(formation));
    Ink(11);
    PrintAt(275, TextCursorY, "%.15s\n", f.Name);
    Ink(13);
    PrintAt(275, TextCursorY, "%s Controlled\n\n", gFormCon[formation] != 0 ? "Computer" : "Human");
    if (f.HoldOrders != 0) {
        Ink(118);
        PrintAt(275, TextCursorY, "Reaction Turn: %d\n\n", f.HoldOrders);
    }
}

void Leader(std::int16_t formation)
{
    const FormationRecord& f = gForm[formation];
    // A dead leader ends the section here, before CommandUnit is used to index gLeader, so no link
    // or ratings appear.
    if (!FormationLeaderAlive(formation)) {
        Ink(15);
        PrintAt(275, TextCursorY, "<<Leader Dead!>>");
        return;
    }
    const LeaderRecord& l = gLeader[f.CommandUnit];
    Ink(242);
    PrintAt(275, TextCursorY, "Leader   %s %.15s\n\n", LeaderRankTitle(f.CommandUnit), LeaderName(f.CommandUnit));
    static const char* const kLinks[3] = {"None", "Radio", "Contact"};
    // Only the last decimal digit selects the text, clamped to the three names: 12 gives 2,
    // "Contact"; 7 is also held to 2; a negative remainder becomes 0, "None".
    const int link = f.CommandLink % 10;
    Ink(67);
    At(275, "CHQ Link");
    PrintAt(368, TextCursorY, "%s\n", kLinks[link < 0 ? 0 : link > 2 ? 2 : link]);
    auto rating = [](const char* label, int value) {
        At(275, label);
        PrintAt(368, TextCursorY, "%3d\n", value);
    };
    // Rally is shown net of its penalty, so 60 with a penalty of 15 prints 45.
    rating("Rally", l.Rally - l.RallyPenalty);
    rating("Infantry", l.Command[0]);
    rating("Artillery", l.Command[1]);
    rating("Armour", l.Command[2]);
    Ink(11);
    PrintAt(368, TextCursorY, "\n\n");
}

void Units(std::int16_t formation)
{
    Ink(15);
    PrintAt(275, TextCursorY, "UNITS\n\n");
    Ink(13);
    const int side = gForm[formation].Side;
    for (std::int16_t u = 0; u < kMaxUnits; ++u) {
        const UnitRecord& r = gUnit[u];
        // The side is compared as well as the formation number, so a unit must match on both to be
        // listed.
        if (r.InUse == 0 || r.Formation != formation || r.Side != side) continue;
        PrintAt(266, TextCursorY, "%s%d>  ", FormationLetters(formation), r.FormationSlot);
        PrintAt(290, TextCursorY, "%-15.15s ", r.Name);
        PrintAt(380, TextCursorY, "%s \n", ShortUnitStatusText(u, 1));
    }
    PrintAt(275, TextCursorY, "\n");
}

void Commands(std::int16_t formation)
{
    const FormationRecord& f = gForm[formation];
    Ink(11);
    if (f.Level == 1 || f.Level == 3) {
        PrintAt(275, TextCursorY, "Commands:\n");
        for (std::int16_t n = 0; n < kMaxFormations; ++n) {
            const FormationRecord& o = gForm[n];
            // Subordinates are found by their higher HQ unit matching this formation's own HQ
            // unit. Formations above level 1 are skipped, and so is the formation itself.
            if (o.InUse == 0 || o.Side != f.Side || o.Level > 1 || o.HigherHqUnit != f.HqUnit || n == formation) continue;
            // Limits the list's height: once the cursor has reached 317, one more name and the
            // closing note are printed and the loop stops.
            if (TextCursorY >= 317) {
                PrintAt(275, TextCursorY, "%s - %s \n", FormationLetters(n), o.Name);
                PrintAt(275, TextCursorY, "(+ more not listed)\n");
                break;
            }
            PrintAt(275, TextCursorY, "%s - %s\n", FormationLetters(n), o.Name);
        }
        return;
    }
    // A platoon looks upward instead: its higher HQ unit gives the commanding formation. A result
    // out of range ends the section before gForm or gUnit is indexed with it.
    const std::int16_t company = FormationOfUnit(f.HigherHqUnit);
    if (company < 0 || company >= kMaxFormations) return;
    PrintAt(275, TextCursorY, "Commanded by %s Company\n", FormationLetters(company));
    PrintAt(275, TextCursorY, "%s\n", gForm[company].Name);
    if (!FormationLeaderAlive(company)) {
        Ink(15);
        PrintAt(275, TextCursorY, "<<LEADER IS DEAD!>>\n");
        return;
    }
    const UnitRecord& hq = gUnit[f.HigherHqUnit];
    PrintAt(275, TextCursorY, "%s%d %.15s \n", FormationLetters(company), hq.FormationSlot, hq.Name);
    const std::int16_t l = gForm[company].CommandUnit;
    PrintAt(275, TextCursorY, "%s %.15s\n", LeaderRankTitle(l), LeaderName(l));
}

} // namespace

void FormationInfo(std::int16_t formation)
{
    if (formation < 0 || formation >= kMaxFormations) return;
    CurrentPane = kPaneWholeScreen;
    Heading(formation);
    Leader(formation);
    Units(formation);
    Commands(formation);
    SetPlainInk(10);
}

void DrawUnitStateTag(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    const UnitRecord& u = gUnit[unit];
    // The row is kept because printing can move the text cursor, and both marks must share one
    // line.
    const std::int16_t y = TextCursorY;
    // The first match wins, so an abandoned or destroyed unit never shows its damage. "IM" needs a
    // class with a nonzero movement type, so a class without one falls through to the damage
    // figure. Damage 7 prints "-7" and 12 prints "12", both two characters wide.
    if (u.Status == StatusAbandoned)
        PrintAt(485, y, "AB");
    else if (u.Status == StatusDestroyed)
        PrintAt(485, y, "KO");
    else if (u.Speed == 0 && UnitClassMoveType[u.UnitClass] != 0)
        PrintAt(485, y, "IM");
    else if (u.Damage == 0)
        PrintAt(485, y, "--");
    else if (u.Damage < 10)
        PrintAt(485, y, "-%d", u.Damage);
    else
        PrintAt(485, y, "%2d", u.Damage);
    // Link values above 2 use the last ink. The ink colours only the radio mark, since the state
    // tag was already printed in the caller's ink.
    const int contact = u.ChqLink > 2 ? 2 : u.ChqLink;
    static const std::uint8_t kInk[3] = {15, 14, 11};
    SetPlainInk(kInk[contact]);
    PrintAt(465, y, "%s", u.Radio == 1 ? "R" : "*");
    SetPlainInk(10);
}
