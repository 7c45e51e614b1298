/*
 * Fills a CombatDisplay with drawing, text, scrolling and sound functions and passes it to
 * SetCombatDisplay for the combat rules to call. Most entries only narrow int arguments to the
 * types of the view functions. The text entries depend on CurrentPane and TextBackground, which
 * the status line functions change and leave changed.
 */
#include "game/view/combat/combat_display_hooks.h"


#include "game/rules/combat/combat_display.h"
#include "game/data/records/records_tables.h"
#include "game/data/flow/turn_state.h"
#include "game/view/mapview/map_view_geometry.h"
#include "game/view/mapview/map_view_scroll.h"
#include "game/view/mapview/minimap.h"
#include "game/view/mapview/replay_display.h"
#include "game/view/mapview/shot_animation.h"
#include "game/view/sound/sound_effects.h"
#include "game/view/shell/drawing_surfaces.h"
#include "game/core/shell/screen_layout.h"
#include "game/view/mapview/hover_help.h"
#include "game/view/shell/message_bar.h"
#include "game/view/shell/pump.h"
#include "game/view/shell/text_output.h"

namespace {

void PrintText(int x, int y, const char* text)
{
    // The text goes through "%s" so that a percent sign in it is printed, not read as a format.
    PrintAt(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), "%s", text);
}

void FillStatusLine(int colour)
{
    // Only the low eight bits of the colour are used: 256 would fill with 0.
    FillPaneRecorded(kPaneStatusLine, static_cast<std::uint8_t>(colour));
    CurrentPane = kPaneStatusLine;
    TextBackground = -1;
}

void StatusLineText(int x, int y, const char* text)
{
    // Pane and background are set again on each call, because other drawing may have changed them
    // since the fill. Nothing is cleared here, so new text lands on top of the old.
    CurrentPane = kPaneStatusLine;
    TextBackground = -1;
    PrintText(x, y, text);
}

void FollowHex(int x, int y)
{
    // The cursor must be set first, since ScrollViewToCursor takes its destination from it.
    CursorX = static_cast<std::int16_t>(x);
    CursorY = static_cast<std::int16_t>(y);
    DrawMinimap(CurrentSide, 1);
    ScrollViewToCursor();
}

} // namespace

void InstallCombatDisplay()
{
    CombatDisplay d;
    d.ClearMessageBar = ClearMessageBar;
    d.PrintAt = PrintText;
    d.PrintAtCursor = [](const char* text) { PrintAtCursor("%s", text); };
    d.SetInk = [](int colour) { SetPlainInk(static_cast<std::uint8_t>(colour)); };
    d.Refresh = PumpAndRefresh;
    d.RefreshPane = [](int pane) { PumpAndRefreshPane(pane); };
    d.FillStatusLine = FillStatusLine;
    d.StatusLineText = StatusLineText;
    d.RestoreStatusLinePane = RestoreStatusLinePane;
    d.FollowHex = FollowHex;
    d.CentreOnHex = [](int x, int y) { CentreMapOnHex(x, y, 1, CurrentSide); };
    // This moves the cursor hex without any drawing; ScrollViewToCursor is a separate entry.
    d.SetCursorHex = [](int x, int y) {
        CursorX = static_cast<std::int16_t>(x);
        CursorY = static_cast<std::int16_t>(y);
    };
    d.ScrollViewToCursor = ScrollViewToCursor;
    // Coordinates, picture and weapon have to fit in 16 bits and the flag in 8, or the casts
    // change them.
    d.AnimateShot = [](int fromX, int fromY, int toX, int toY, int flag, int picture, int weapon) {
        AnimateShot(static_cast<std::int16_t>(fromX), static_cast<std::int16_t>(fromY), static_cast<std::int16_t>(toX),
                    static_cast<std::int16_t>(toY), static_cast<std::uint8_t>(flag), static_cast<std::int16_t>(picture),
                    static_cast<std::int16_t>(weapon));
    };
    d.PlaySound = [](int n) { return PlaySoundEffect(n); };
    d.HasSound = [](int n) { return HasSoundEffect(n); };
    d.RecordDrawing = [](bool on) { SetDrawHooks(on); };
    SetCombatDisplay(d);
}
