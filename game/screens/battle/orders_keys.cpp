// The orders screen's keys that no button takes.
#include "platform/draw_primitives.h"

#include "game/core/shell/preference_index.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/selection_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/target_codes.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"

#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/missiles.h"
#include "game/rules/combat/retreat_moves.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/map/move_range.h"

#include "game/view/battle/fire_weapon_menu.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/map/tactical_map.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/op_fire_filter_screen.h"
#include "game/screens/battle/orders_screen_parts.h"
#include "game/screens/battle/unit_info_screen.h"
#include "game/screens/pbem/pbem_password.h"

namespace {

// Compared with a unit's Landing field; here these values only pick which refusal SmokeDischargers
// gives.
constexpr std::uint8_t kSwimmingTank = 4;
constexpr std::uint8_t kSnorkellingTank = 5;

// The text is presented before the wait, otherwise it would not be visible during it. The orders
// loop stands still for the whole 1000 ms.
void Notice(const char* text)
{
    ClearMessageBar();
    PrintAt(5, 5, "%s", text);
    PresentScreen();
    WaitMs(1000);
}

// Both early returns skip the repaint here, but RunOrdersKey still asks for a rebuild afterwards.
void UnitInfo(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current)) return;
    if (!UnitInfoScreen(s.current)) return;
    if (gScreenLayout.width == kLayoutWidth) DrawActionIcon(kPaneWholeScreen, 5, 0);
    else plat::FillPane(gPanes[kPaneWholeScreen], 0);
    RedrawTacticalMap(0, s.side);
    PresentScreen();
    UpdateSpottingAndReactionFire(s.current, kSpotAfterMove, 0);
}

// The checks run in order and the first that applies gives the message. A pinned unit may still
// fire its dischargers; any Status above StatusPinned is refused.
void SmokeDischargers(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current)) return;
    const UnitRecord& u = gUnit[s.current];
    if (u.OffMap == 1) return OrdersRefuse(s, 1000, "Not available if off map! ..");
    if (u.Landing == kSwimmingTank) return OrdersRefuse(s, 1000, "Not available to swimming DD tank! ..");
    if (u.Landing == kSnorkellingTank) return OrdersRefuse(s, 1000, "Not available to snorkelling tank! ..");
    if (u.Status > StatusPinned) return OrdersRefuse(s, 1000, "Not available if fleeing! ..");
    FireSmokeDischargers(s.current);
}

// Fires one weapon slot, chosen by key, at the target already set. The first guard gives up
// silently and without a redraw, using the CurrentUnitCanFire value worked out by the last
// Rebuild. The target must be a unit number, so negative values and codes from kFirstHexTarget
// upward are refused.
void FireOneWeapon(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current) || !CurrentUnitCanFire || gUnit[s.current].Status >= StatusRetreating) return;
    UnitRecord& u = gUnit[s.current];
    if (u.Target < 0 || u.Target >= kFirstHexTarget)
        return OrdersRefuse(s, 1000, "Unit has no direct fire target selected! ..");
    if (u.OffMap == 1) return OrdersRefuse(s, 1000, "Not available if off map! ..");
    FireSelectedWeaponMenu(s.current);
    PresentScreen();
    WaitForKeyOrClick();
    // The digit's character code becomes a slot number: '3' gives 3, while Escape (27) gives -21
    // and falls outside the range tested below.
    SingleWeaponSlot = static_cast<std::int16_t>(gInputState.lastKey - '0');
    // Without this the next pass would run the same digit as a command, so '1' would also show the
    // security counters.
    gInputState.lastKey = 0;
    if (SingleWeaponSlot >= 1 && SingleWeaponSlot <= 4) {
        u.ArtilleryDelay = 0;
        FireAtTarget(s.current, -1);
        // Cleared before reaction fire is worked out, so the choice covers this one shot only.
        SingleWeaponSlot = 0;
        if (ShotFiredFlag) UpdateSpottingAndReactionFire(s.current, kSpotAfterFire, 0);
        // Set whether or not a shot was really fired.
        gUnit[s.current].ArtilleryDelay = 222;
    }
    MovementRange(s.current);
    s.redraw = true;
}

void Flip(std::uint8_t& value) { value = value != 0 ? 0 : 1; }

} // namespace

// Cases that break out of the switch request a rebuild. Those that return leave s.redraw as it is,
// or have set it themselves.
void RunOrdersKey(OrdersScreenState& s, std::int16_t key)
{
    if (key >= 'A' && key <= 'Z') key = static_cast<std::int16_t>(key - 'A' + 'a');
    switch (key) {
    case ' ': UnitInfo(s); break;
    case '.': gPref[PREF_HEX_SIDE] = gPref[PREF_HEX_SIDE] != 0 ? 0 : 1; break;
    case '0':
        if (IsUnitSlot(s.current)) OpFireFilterScreen(s.current);
        break;
    case '1': ShowPbemSecurityCounters(1); break;
    case '5': Flip(ShowFormationTags); break;
    case '\r':
    case '\n':
        // A left click at the pointer, taken by this pass's click handler.
        gInputState.left = 1;
        // No rebuild is requested here, because MouseHandlers skips the click while s.redraw is
        // set.
        return;
    case '8':
        if (!IsUnitSlot(s.current)) return;
        ReverseVehicle(s.current, s.side, 1);
        // Worked out again because the reverse may have changed where the unit can go.
        MovementRange(s.current);
        break;
    case '\\':
        if (gPref[PREF_OBJ_FLAGS] == 0) {
            gPref[PREF_OBJ_FLAGS] = 1;
            Notice("Victory hex display ENABLED");
        } else {
            gPref[PREF_OBJ_FLAGS] = 0;
            Notice("DISABLED Victory hex display");
        }
        break;
    case '`':
    case 'd': SmokeDischargers(s); break;
    case 'a': Flip(FormationMoveMode); break;
    case 'm':
        // Only the value 1 counts as on; anything else is switched to 1.
        if (ShowMapLabels == 1) {
            ShowMapLabels = 0;
            Notice("Map text OFF");
        } else {
            ShowMapLabels = 1;
            Notice("Map text ENABLED");
        }
        break;
    case 'w': FireOneWeapon(s); return;
    default: return;
    }
    s.redraw = true;
}
