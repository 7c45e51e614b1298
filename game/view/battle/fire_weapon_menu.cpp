/*
 * Draws a framed box listing a unit's four weapon slots with their ammunition and range, then,
 * when the unit has a target, the target's name and distance. FireSelectedWeaponMenu defines and
 * fills the pane first, because the rows, target lines and frame are all placed relative to it.
 * Nothing here reads a key or changes the unit.
 */
#include "game/view/battle/fire_weapon_menu.h"

#include "platform/draw_primitives.h"

#include "game/data/ob/ob_cache.h"
#include "game/data/records/records_tables.h"

#include "game/rules/combat/distances.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"

namespace {

constexpr std::int16_t kGap = 9;  // extra space above the weapon rows and the target lines

void WeaponRow(const UnitRecord& u, int k, std::int16_t y)
{
    // The slot holds an index into WeaponCache, so a value outside it prints a padded dash instead
    // of being looked up.
    const std::int16_t w = u.WeaponSlot[k];
    if (w < 0 || w >= kWeaponSlots) {
        PrintAt(8, y, "-                  \n");
        return;
    }
    int ap = u.Ammo[k][1];
    if (k == 0) ap += u.Ammo[k][2] + u.Ammo[k][3];  // the main gun's penetrators count as AP
    PrintAt(8, y, "%d. %.15s ", k + 1, WeaponCache[w].Name);
    PrintAt(150, y, "he:%d", u.Ammo[k][0]);
    PrintAt(200, y, "ap:%d", ap);
    PrintAt(250, y, "rg:%d\n", WeaponCache[w].Range);
}

void TargetLines(std::int16_t unit, std::int16_t target, std::int16_t y)
{
    const std::uint16_t d = UnitDistance(unit, target);
    const std::int16_t line = TextLineHeight();
    PrintAt(8, y, "Target: %.15s\n", gUnit[target].Name);
    y = static_cast<std::int16_t>(y + line);
    PrintAt(8, y, "Range:  %3u hex", static_cast<unsigned>(d));
    // Completes the plural on the same line: 1 gives "hex", 2 gives "hexes".
    if (d > 1) PrintAtCursor("es");
}

void Frame(const plat::Pane& pane)
{
    plat::DrawLine(pane, 0, 0, 300, 0, 8);
    plat::DrawLine(pane, 0, 130, 300, 130, 8);
    plat::DrawLine(pane, 0, 0, 0, 130, 8);
    plat::DrawLine(pane, 300, 0, 300, 130, 8);
}

} // namespace

void FireSelectedWeaponMenu(std::int16_t unit)
{
    if (unit < 0 || unit >= kMaxUnits) return;
    const UnitRecord& u = gUnit[unit];
    // The corners differ by 301 and 131, which Frame's fixed 300 and 130 rely on, so resize both
    // together.
    DefinePane(kPanePicture, 180, 290, 481, 421);
    SelectFont(kQdFont4);
    SetPlainInk(13);
    plat::FillPane(gPanes[kPanePicture], 1);
    CurrentPane = kPanePicture;
    const std::int16_t line = TextLineHeight();
    PrintAt(12, 6, "FIRE ONLY THE SELECTED WEAPON");
    PrintAt(12, 16, "select a weapon to fire (1-4)\n");
    // With a line height of 10 the rows start at 35, 45, 55 and 65, and the target lines at 84.
    auto y = static_cast<std::int16_t>(16 + line + kGap);
    for (int k = 0; k < 4; ++k) {
        WeaponRow(u, k, y);
        y = static_cast<std::int16_t>(y + line);
    }
    if (u.Target >= 0 && u.Target < kMaxUnits) TargetLines(unit, u.Target, static_cast<std::int16_t>(y + kGap));
    Frame(gPanes[kPanePicture]);
    PumpAndRefresh();
}
