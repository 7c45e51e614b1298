// The orders screen's side-panel buttons: the table, and what each does.
#include <cstdarg>
#include <cstdio>

#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"

#include "game/data/battle/map_view_state.h"
#include "game/data/battle/selection_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/map/unit_icons.h"
#include "game/data/ob/slots.h"
#include "game/data/recorder/recorder.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/target_codes.h"
#include "game/data/records/unit_slots.h"
#include "game/data/replay/replay.h"
#include "game/data/shell/settings.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/move_undo.h"
#include "game/rules/battle/unit_finders.h"
#include "game/rules/battle/unit_view.h"
#include "game/rules/combat/combat_pacing.h"
#include "game/rules/combat/combat_state.h"
#include "game/rules/combat/computer_hooks.h"
#include "game/rules/combat/crews.h"
#include "game/rules/combat/fire.h"
#include "game/rules/combat/load_orders.h"
#include "game/rules/combat/retreat.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/transport.h"
#include "game/rules/computer/computer_turn.h"
#include "game/rules/map/move_range.h"
#include "game/rules/units/player_control_rules.h"
#include "game/rules/units/unit_status.h"
#include "game/rules/units/weapon_fire.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/battle/unit_panels.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/map/map_view_scroll.h"
#include "game/view/map/minimap.h"
#include "game/view/map/tactical_map.h"
#include "game/view/map/view_shading.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/bombard_screen.h"
#include "game/screens/battle/hq_menu.h"
#include "game/screens/battle/load_order_menu.h"
#include "game/screens/battle/map_review.h"
#include "game/screens/battle/orders_screen_parts.h"
#include "game/screens/battle/rally_point_screen.h"
#include "game/screens/battle/target_screen.h"
#include "game/screens/battle/unit_info_screen.h"
#include "game/screens/battle/unit_roster.h"
#include "game/screens/pages/help_screen.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/encyclopaedia.h"

namespace {

// Values FireOrder and AreaFire write into ArtilleryDelay: 0 just before the shot is resolved, 222
// once it is done, and 6 when an area-fire order is called off.
constexpr std::uint8_t kFireCountdownNow = 0;
constexpr std::uint8_t kFireCountdownDone = 222;
constexpr std::uint8_t kFireCountdownCancelled = 6;
constexpr std::int16_t kBombardLeft = 2000;

// shape is an index into the button sheet that is current when the panel is built. The ids are
// dispatched in RunOrdersButton.
struct PanelButton {
    std::int16_t id;
    std::int16_t x, y, shape;
    char key;
    const char* help;
};

// In creation order: where two share a key, the first created takes it.
constexpr PanelButton kButtons[] = {
    {kOrdersPreviousUnit, 53, 26, 750, 'p', "Find the Last Unit\n"},
    {kOrdersNextUnit, 18, 26, 755, 'n', "Find the Next Unit\n"},
    {kOrdersHelp, 18, 56, 700, '?', "Go to Help Screen"},
    {kOrdersNextFormation, 53, 56, 765, 'g', "Find the Next Formation HQ Unit\n"},
    {kOrdersLoad, 18, 86, 770, 'l', "Load Unit onto a Vehicle OR Load Vehicle with a Unit\n"},
    {kOrdersFireRange, 53, 86, 775, 'y', "Set the Firing Range for the Current Unit\n"},
    {kOrdersMissions, 18, 116, 780, 'b', "Plan a Bombardment, Airborne or AOP spotter Mission\n"},
    {kOrdersRally, 53, 116, 785, 'r', "Reduce Suppression of Current Unit\n"},
    {kOrdersFire, 18, 146, 790, 'f', "Fire Weapons at Target of Current Unit\n"},
    {kOrdersTargetScreen, 53, 146, 795, 't', "Set Direct Fire Target for Current Unit\n"},
    {kOrdersAreaFire, 18, 176, 800, 'z', "Attack a Hex with Area Fire\n"},
    {kOrdersDirectSmoke, 53, 176, 805, 'x', "Create Smoke in a Hex with Direct Fire\n"},
    {kOrdersZoomIn, 18, 206, 810, '+', "Zoom the Map\n"},
    {kOrdersZoomOut, 53, 206, 815, '-', "Unzoom the Map\n"},
    {kOrdersSmokeSwitch, 18, 236, 875, 'u', "Clear Dark and Smoke Hexes\n"},
    {kOrdersRoster, 53, 236, 825, 'j', "Go to the unit menu"},
    {kOrdersUndo, 18, 266, 830, 0, "Undo the last Move\n"},
    {kOrdersHq, 53, 266, 840, 'h', "Go to the Headquarters menu\n"},
    {kOrdersEncyclopaedia, 18, 296, 860, 'e', "Go to the Weapons Encyclopaedia"},
    {kOrdersEndGame, 53, 296, 835, 'x', "End the Game and EXIT"},
    {kOrdersSave, 18, 326, 845, 's', "Go to the Save Game Menu\n"},
    {kOrdersEndHalfTurn, 53, 326, 850, 'q', "Quit the Orders Phase\n"},
};

// Indexes the unit table without a check. Callers test IsUnitSlot(s.current) first, since the
// selection can be -1 when the side has no units left.
UnitRecord& Cur(const OrdersScreenState& s) { return gUnit[s.current]; }
bool OffMap(const OrdersScreenState& s) { return Cur(s).OffMap == 1; }

// Chooses the replay button's picture from the other side's recording: 910 with the recorder off,
// 905 when there is something to play, 900 when there is not. AddTextButtons also compares the
// result with 905 to decide on the help text.
std::int16_t ReplayShape(std::int16_t side)
{
    if (!RecorderOn) return 910;
    const RecorderChannel& other = gRecChannel[side == 0 ? 1 : 0];
    return other.Active && other.WritePosition > 0 ? 905 : 900;
}

void AddTextButtons(const OrdersScreenState& s)
{
    const fmt::ShapeSheet* sheet = &gResources.sheets[kMenuBut1];
    int width = 0;
    if (sheet->size() > 20) width = (*sheet)[20].width;
    // Centres the buttons on the 106 wide panel, two pixels to the left: a shape 80 wide gives 53
    // - 40 - 2 = 11. If the sheet is too short to hold shape 20, the width counts as 0 and x is
    // 51.
    const auto x = static_cast<std::int16_t>(106 / 2 - width / 2 - 2);
    // 'p' already belongs to the Previous Unit button, which AddOrdersButtons creates earlier, so
    // this one is reached by clicking.
    AddShapeTextButtonKey(&SharedPanel, kOrdersPreferences, x, 355, sheet, 20, 'p', "Preferences");
    AddShapeTextButtonKey(&SharedPanel, kOrdersUnitView, x, 370, sheet, 20, '}', "Unit View");
    SetButtonHelp(kOrdersUnitView, "Show all hexes visible to unit (in all directions) [}]");
    AddShapeTextButtonKey(&SharedPanel, kOrdersRallyPoint, x, 385, sheet, 20, '^', "Rally Hex");
    SetButtonHelp(kOrdersRallyPoint, "Set Formation Rally Point hex [^]");
    const std::int16_t replay = ReplayShape(s.side);
    AddShapeTextButtonKey(&SharedPanel, kOrdersReplay, 69, 6, CurrentButtonShapes(), replay, 'v', "%s", "");
    if (replay == 905) SetButtonHelp(kOrdersReplay, "Playback last player's turn.");
}

// The eight debug buttons take consecutive ids and the keys '1' to '8', so i = 0 pairs the first
// id with '1'. The bail-out key is added whether or not they are offered. The layout's extra size
// is added to the positions to keep them off larger screens too.
void AddKeyOnlyButtons()
{
    const auto ew = static_cast<std::int16_t>(gScreenLayout.extraWidth);
    const auto eh = static_cast<std::int16_t>(gScreenLayout.extraHeight);
    // Placed off the panel: they are reached by their keys only.
    if (OrdersDebugKeysOffered()) {
        for (std::int16_t i = 0; i < 8; ++i)
            AddShapeTextButtonKey(&SharedPanel, static_cast<std::int16_t>(kOrdersDebugFirst + i),
                                  static_cast<std::int16_t>(5 * ew + 777), static_cast<std::int16_t>(eh + 777),
                                  CurrentButtonShapes(), 275, static_cast<std::int16_t>('1' + i), "%s", "");
    }
    AddShapeTextButtonKey(&SharedPanel, kOrdersBailOut, static_cast<std::int16_t>(777 + ew),
                          static_cast<std::int16_t>(777 + eh), CurrentButtonShapes(), 275, '@', "%s", "");
}

// Only sets a flag; painting is left to the screen that owns the state. It returns void, so
// handlers can write "return Redraw(s)" to stop early and still get a repaint.
void Redraw(OrdersScreenState& s) { s.redraw = true; }

void CentreOn(OrdersScreenState& s)
{
    CentreMapOnUnit(s.current);
    if (s.current >= 0) MovementRange(s.current);
}

// Moves the selection to next, which the caller has already looked up. The undo record is taken
// for the new unit, and the formation is updated only if next is a real slot. The old unit's
// shading is cleared before the switch.
void StepUnit(OrdersScreenState& s, std::int16_t next)
{
    if (!IsUnitSlot(s.current)) return;
    ClearHexShading();
    s.current = next;
    SaveUndoMove(s.current);
    if (IsUnitSlot(s.current)) CurrentFormation = Cur(s).Formation;
    CentreOn(s);
}

void Help()
{
    StopPaletteCycling();
    ShowHelpScreen(2);
}

void Load(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current)) return;
    if (OffMap(s)) return OrdersRefuse(s, 1000, "Not available if off map! ..");
    ClearHexShading();
    const std::int16_t u = LoadOrderMenu(s.current);
    // The menu returns the unit to keep selected. The selection, movement range and undo record
    // change only if that is another unit that is in use; otherwise they stay as they were.
    if (u >= 0 && u < kMaxUnits && u != s.current && IsUnitInUse(u)) {
        s.current = u;
        MovementRange(u);
        SaveUndoMove(u);
    }
    // Loading and unloading change which units stand on the map by themselves, so the markers are
    // placed again, even after a menu that changed nothing.
    PlaceUnitMarkers();
}

void Missions(OrdersScreenState& s)
{
    // Falls back to the side's first unit when there is no selection, when LastSelectedUnit is
    // negative or when the selected unit belongs to the other side. A handler that leaves
    // LastSelectedUnit at -1 would therefore make this button jump to another unit.
    if (!IsUnitSlot(s.current) || LastSelectedUnit < 0 || gLoc[s.current].Side != s.side) {
        s.current = FirstUnitOfSide(s.side);
        if (!IsUnitSlot(s.current)) return;
    }
    if (!CanUnitAct(s.current)) {
        ClearMessageBar();
        PrintAt(16, 16, "%.15s can't assign artillery", Cur(s).Name);
        PresentScreen();
        CombatMessageDelay();
        return;
    }
    // The mission markers are on the map only while the bombardment screen is open and are cleared
    // right after it. The second argument 1 opens that screen for missions; area fire and direct
    // smoke pass 0 and use the result as a distance.
    PlaceAirMissionMarkers();
    BombardScreen(s.current, 1);
    ClearMissionMarkers();
    CentreMapOnHex(gLoc[s.current].X, gLoc[s.current].Y, 1, s.side);
}

// The computer side hears the shot: the unit's hex, shifted a little.
void Heard(const OrdersScreenState& s, std::int16_t chance, bool shifted)
{
    // Subtracting one draw from another shifts the column to either side with equal likelihood,
    // often by nothing. The row is reported exactly.
    std::int16_t x = gLoc[s.current].X;
    if (shifted) x = static_cast<std::int16_t>(x + Random(3) - Random(3));
    ReactToActivityAtHex(x, gLoc[s.current].Y, chance, s.side);
}

// The caller must have set the unit's Target, and AreaFireFlag where it applies, before calling.
// Whether a shot was really fired comes back through the global ShotFiredFlag, which callers test
// before they let the computer react.
void FireOrder(OrdersScreenState& s, bool areaFireShotsOnly = false)
{
    Cur(s).ArtilleryDelay = kFireCountdownNow;
    FireAtTarget(s.current, -1);
    // An area-fire order's flag covers its own shots; the reaction fire they draw is ordinary fire.
    if (areaFireShotsOnly) AreaFireFlag = 0;
    // Spotting and the enemy's reaction fire follow only if a shot went off. This must come after
    // the shot, because it is the answer to it.
    if (ShotFiredFlag) UpdateSpottingAndReactionFire(s.current, kSpotAfterFire, 0);
    if (IsUnitSlot(s.current)) Cur(s).ArtilleryDelay = kFireCountdownDone;
}

// A unit that cannot fire, or is retreating or worse, is passed over without a message or repaint;
// only the off-map case is explained to the player.
void Fire(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current) || !CurrentUnitCanFire || Cur(s).Status >= StatusRetreating) return;
    if (OffMap(s)) return OrdersRefuse(s, 1000, "Not available if off map! ..");
    if (Cur(s).Target == kTargetAreaFire) AreaFireFlag = 1;
    FireOrder(s);
    AreaFireFlag = 0;
    MovementRange(s.current);
    // The chance passed on is 15 when the target code stands for a hex (kFirstHexTarget or above)
    // and 10 for other targets.
    if (ShotFiredFlag) Heard(s, Cur(s).Target >= kFirstHexTarget ? 15 : 10, true);
    Redraw(s);
}

void Target(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current)) return;
    if (OffMap(s)) return OrdersRefuse(s, 1000, "Not available if off map! ..");
    // Sightings are brought up to date first, without reaction fire being asked for, so that the
    // target screen opens on the current state.
    UpdateSpottingAndReactionFire(s.current, kSpotOnly, 1);
    TargetScreen(s.current, Cur(s).Target);
}

// Picks out guns, infantry and infantry weapons. Their shots are reported to the computer side
// with a higher chance than those of other kinds: 15 instead of 10 for area fire, 33 instead of 10
// for smoke.
bool HeavyKind(const UnitRecord& u)
{
    const std::uint8_t kind = UnitClassKind[u.UnitClass];
    return kind == KindGun || kind == KindInfantry || kind == KindInfantryWeapon;
}

// Picks a hex with the bombardment screen and fires at it straight away. Unlike the Fire button it
// replaces the unit's Target, and a cancelled pick wipes the earlier target too.
void AreaFire(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current)) return;
    if (OffMap(s)) return OrdersRefuse(s, 1000, "Not available if off map! ..");
    if (Cur(s).Status >= StatusRetreating) return Redraw(s);
    ShadeUnitView(s.current);
    CentreMapOnUnit(s.current);
    // Raised only while the hex is being picked. It has to drop before firing, which uses the
    // separate AreaFireFlag.
    AreaFireAimFlag = 1;
    // The result is the distance to the picked hex: 1 to 98 is a valid shot, 0 is the unit's own
    // hex, and 99 or more means no pick.
    const std::int16_t d = BombardScreen(s.current, 0);
    AreaFireAimFlag = 0;
    UnitRecord& u = Cur(s);
    if (d >= 1 && d <= 98) {
        u.Target = kTargetAreaFire;
        AreaFireFlag = 1;
        FireOrder(s, true);
        if (ShotFiredFlag) Heard(s, HeavyKind(u) ? 15 : 10, true);
    } else {
        // The unit's own hex or no pick: the order is cancelled.
        u.Target = -1;
        u.ArtilleryDelay = kFireCountdownCancelled;
        // One past the map's edge, so the stored target matches no hex: on a map 60 wide, X
        // becomes 61.
        u.TargetX = static_cast<std::uint8_t>(MapWidth + 1);
        u.TargetY = static_cast<std::uint8_t>(MapHeight + 1);
    }
    Redraw(s);
}

void DirectSmoke(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current)) return;
    if (OffMap(s)) return OrdersRefuse(s, 1000, "Not available if off map! ..");
    // A unit with no shots, or one that is retreating or worse, gets a repaint but no message.
    if (WeaponShotsPerTurn(s.current, 0, false) == 0 || Cur(s).Status >= StatusRetreating) return Redraw(s);
    const std::int16_t d = BombardScreen(s.current, 0);
    // Any distance below 99 is accepted, the unit's own hex included, where area fire needs at
    // least 1. Without a pick the earlier Target is left alone, since it is written only inside
    // this branch.
    if (d < 99) {
        Cur(s).Target = kTargetLaySmoke;
        FireOrder(s);
        if (ShotFiredFlag) Heard(s, HeavyKind(Cur(s)) ? 33 : 10, false);
    }
    Redraw(s);
}

// The map is centred on the cursor's hex, not on the selected unit, so zooming keeps the place the
// player was looking at. At either end of the range only a repaint follows.
void Zoom(OrdersScreenState& s, int step)
{
    const int level = ViewState.ZoomLevel + step;
    if (level < 0 || level >= kZoomLevelCount) return Redraw(s);
    SetZoomLevel(static_cast<std::int16_t>(level));
    CentreMapOnHex(CursorX, CursorY, 1, s.side);
    DrawMinimap(s.side, 0);
    Redraw(s);
}

// The backdrop picture is used only at the standard layout width; wider layouts get a plain fill.
void ClearForInfo()
{
    if (gScreenLayout.width == kLayoutWidth) DrawActionIcon(kPaneWholeScreen, 5, 0);
    else plat::FillPane(gPanes[kPaneWholeScreen], 0);
}

void Roster(OrdersScreenState& s)
{
    std::int16_t u = UnitRosterScreen(s.side, 1);
    if (u < 0 || u >= kMaxUnits) return Redraw(s);
    // A carried unit cannot be selected by itself here, so the pick is replaced by the carrier at
    // the top of its chain. The range is checked again because the chain walk yields a new index.
    u = FollowCarrierChain(u);
    // A unit that is exactly Routed can still be chosen; only worse states are refused. The
    // selection is written after this test, so a refused pick keeps the old one.
    if (u < 0 || u >= kMaxUnits || gUnit[u].Status > StatusRouted) return Redraw(s);
    s.current = u;
    SaveUndoMove(u);
    CurrentFormation = gUnit[u].Formation;
    // A column at or beyond MapWidth marks a unit that is not on the map. Such a unit has no
    // movement range to show, so its information screen is opened instead, and spotting is updated
    // if that screen returns true.
    const bool onMap = gLoc[u].X < MapWidth;
    if (onMap) MovementRange(u);
    CentreMapOnUnit(u);
    if (!onMap) {
        ClearForInfo();
        RedrawTacticalMap(0, s.side);
        PresentScreen();
        if (UnitInfoScreen(u)) UpdateSpottingAndReactionFire(u, kSpotAfterMove, 0);
    }
    Redraw(s);
}

void Undo(OrdersScreenState& s)
{
    if (!UndoAllowed()) {
        OrdersMessageAndWait("Undo may not be used in email games.  Press a key to continue...");
        return Redraw(s);
    }
    UndoLastMove();
    Redraw(s);
}

void Hq(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current)) return;
    // Remembered as the fallback: it is used when the menu picks nobody, and again when following
    // the carriers gives an index outside the table.
    const std::int16_t was = s.current;
    LastSelectedUnit = -1;
    CurrentFormation = HqMenu(Cur(s).Formation);
    ApplyScreenLayout();
    const std::int16_t picked = LastSelectedUnit >= 0 ? LastSelectedUnit : was;
    const std::int16_t u = FollowCarrierChain(picked);
    s.current = u >= 0 && u < kMaxUnits ? u : was;
    // The menu clears the selection to see a pick; left without one, the unit stays selected, or the
    // next Missions press would jump to the side's first unit.
    LastSelectedUnit = s.current;
    SaveUndoMove(s.current);
    CentreOn(s);
    Redraw(s);
}

void Save(OrdersScreenState& s)
{
    if (IsEmailGame()) OrdersMessageAndWait("Email Games are auto-saved.  Press any key to continue game...");
    else SaveGameListScreen(0);
    Redraw(s);
}

void Replay(OrdersScreenState& s)
{
    const std::int16_t key = OrdersAsk(16, 8, "Replay last player's Turn? (Y/N)");
    ClearMessageBar();
    Redraw(s);
    // Only 'n' declines; OrdersAsk has already made it small. Any other key, or a click, goes on
    // to the replay.
    if (key == 'n') return;
    const std::int16_t other = s.side == 0 ? 1 : 0;
    // The button is present even when nothing can be played, so the conditions behind shape 905
    // are tested again here.
    if (!RecorderOn || !gRecChannel[other].Active || gRecChannel[other].WritePosition <= 0) return;
    ClearHexShading();
    // Both channels are paused while the recorded turn is shown. Afterwards only the channel of
    // the side now playing is resumed.
    PauseRecorderChannel(0);
    PauseRecorderChannel(1);
    WatchRecordedTurn(other);
    ResumeRecorderChannel(s.side);
}

void RallyPoint(OrdersScreenState& s)
{
    std::int16_t u = s.current;
    RallyPointScreen(u);
    // A value outside the unit table is dropped and the earlier selection stays.
    if (u >= 0 && u < kMaxUnits) s.current = u;
    Redraw(s);
}

} // namespace

bool OrdersDebugKeysOffered()
{
    // Forcing a result or destroying units belongs to testing against the
    // computer only: in a game between two people (at one machine or by
    // e-mail) it would let one player decide the battle.
    const bool computerPlays = ControlMode == 0 || ControlMode == 1 || ControlMode == 3;
    return gSettings.FLAGCheatOn && computerPlays && !IsEmailGame();
}

// The order of the calls matters for shared keys: the table comes first, then the key-only
// buttons, then the text buttons, and an earlier button keeps the key. The e-mail help texts must
// follow the loop, because they replace what it has just set for the same two ids.
void AddOrdersButtons(const OrdersScreenState& s)
{
    const bool email = IsEmailGame();
    for (const PanelButton& b : kButtons) {
        AddShapeTextButtonKey(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), b.shape, b.key, "%s", "");
        SetButtonHelp(b.id, "%s", b.help);
    }
    if (email) {
        SetButtonHelp(kOrdersEndGame, "This button is to be used ONLY if you wish to complete your turn later.");
        SetButtonHelp(kOrdersEndHalfTurn, "Auto-Save to END YOUR MOVE then send the files to your opponent.");
    }
    AddKeyOnlyButtons();
    AddTextButtons(s);
    SetButtonHelp(kOrdersIndirectSmokeHelp, "Create Smoke in a Hex with Indirect Fire\n");
    SetButtonHelp(kOrdersCancelFireHelp, "Cancel Current Unit's Fire Orders\n");
    SetButtonHelp(kOrdersPreferencesHelp, "Go to the Preferences Menu\n");
}

// The index is stored even if it is no valid slot, in which case nothing else is touched. Centring
// and repainting are left to the caller.
void SelectOrdersUnit(OrdersScreenState& s, std::int16_t unit)
{
    s.current = unit;
    if (!IsUnitSlot(s.current)) return;
    SaveUndoMove(unit);
    CurrentFormation = gUnit[unit].Formation;
    MovementRange(unit);
}

void ChooseFirstOrdersUnit(OrdersScreenState& s)
{
    std::int16_t u = FirstUnitOfSide(s.side);
    const std::int16_t first = u;
    // Walks the side's units until one is Routed or better. Coming back to the starting unit means
    // none is left: with only units 4 and 9, both worse than Routed, the walk goes 4, 9, 4 and
    // ends with -1.
    while (u >= 0 && gUnit[u].Status > StatusRouted) {
        u = NextUnitOfSide(s.side, u, true);
        if (u == first) u = -1;
    }
    s.noUnits = u < 0;
    if (s.noUnits) {
        s.current = -1;
        // With no unit to stand on, the cursor is put off the map, and noUnits tells the caller
        // why.
        CursorX = CursorY = -1;
        return;
    }
    // A carried unit gives way to its direct carrier if that is in use, one level up only.
    const std::int16_t carrier = gUnit[u].Carrier;
    if (carrier >= 0 && carrier < kMaxUnits && IsUnitInUse(carrier)) u = carrier;
    SelectOrdersUnit(s, u);
    CursorX = gLoc[u].X;
    CursorY = gLoc[u].Y;
}

// Takes printf arguments and cuts the text at 199 characters. The finished text is printed through
// "%s", so a percent sign in an inserted name is not read as a format. The call blocks for waitMs
// and then asks for a repaint to remove the message.
void OrdersRefuse(OrdersScreenState& s, std::uint32_t waitMs, const char* format, ...)
{
    char text[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ClearMessageBar();
    PrintAt(16, 8, "%s", text);
    PresentScreen();
    WaitMs(waitMs);
    s.redraw = true;
}

// Waits for a key or a click and returns the key as a small letter, so callers compare with 'n'
// alone. The key is cleared from the input state so that it does not also press a panel button.
std::int16_t OrdersAsk(std::int16_t x, std::int16_t y, const char* question)
{
    ClearMessageBar();
    PrintAt(x, y, "%s", question);
    PresentScreen();
    WaitForKeyOrClick();
    std::int16_t key = gInputState.lastKey;
    gInputState.lastKey = 0;
    if (key >= 'A' && key <= 'Z') key = static_cast<std::int16_t>(key - 'A' + 'a');
    return key;
}

void OrdersMessageAndWait(const char* message)
{
    OrdersAsk(16, 8, message);
    ClearMessageBar();
    PresentScreen();
}

// Cases that return take care of the repaint themselves, or deliberately go without; cases that
// break share the Redraw at the end. A new command must pick one of the two, or its result will
// not show. Unknown ids return without a repaint.
void RunOrdersButton(OrdersScreenState& s, std::int16_t id)
{
    switch (id) {
    case kOrdersPreviousUnit:
        if (IsUnitSlot(s.current)) StepUnit(s, PreviousUnitInFormationOrder(s.current));
        break;
    case kOrdersNextUnit:
        if (IsUnitSlot(s.current)) StepUnit(s, NextUnitInFormationOrder(s.current, s.side, 0));
        break;
    case kOrdersHelp: Help(); break;
    case kOrdersNextFormation:
        if (IsUnitSlot(s.current)) {
            // The selection may come back as no valid slot, so the formation and movement range
            // are guarded again after the jump.
            s.current = NextFormationFirstUnit(s.current);
            SaveUndoMove(s.current);
            CentreMapOnUnit(s.current);
            if (IsUnitSlot(s.current)) CurrentFormation = Cur(s).Formation;
            if (IsUnitSlot(s.current)) MovementRange(s.current);
        }
        break;
    case kOrdersLoad: Load(s); break;
    case kOrdersFireRange:
        if (IsUnitSlot(s.current)) FireRangeScreen(s.current);
        break;
    case kOrdersMissions: Missions(s); break;
    case kOrdersRally:
        if (IsUnitSlot(s.current)) AttemptRally(s.current, true);
        break;
    case kOrdersFire: return Fire(s);
    case kOrdersTargetScreen: Target(s); break;
    case kOrdersAreaFire: return AreaFire(s);
    case kOrdersDirectSmoke: return DirectSmoke(s);
    case kOrdersZoomIn: return Zoom(s, 1);
    case kOrdersZoomOut: return Zoom(s, -1);
    case kOrdersSmokeSwitch:
        SmokeDisplay = SmokeDisplay != 0 ? 0 : 1;
        ClearHexShading();
        break;
    case kOrdersRoster: return Roster(s);
    case kOrdersUndo: return Undo(s);
    case kOrdersHq: return Hq(s);
    case kOrdersEncyclopaedia: EncyclopaediaScreen(); break;
    case kOrdersEndGame: return OrdersEndGame(s);
    case kOrdersEndHalfTurn: return OrdersEndHalfTurn(s);
    case kOrdersSave: return Save(s);
    case kOrdersPreferences: PreferencesScreen(0, 0); break;
    case kOrdersUnitView:
        if (IsUnitSlot(s.current)) ShadeHexesOutOfSight(s.current);
        break;
    case kOrdersRallyPoint: return RallyPoint(s);
    case kOrdersReplay: return Replay(s);
    default:
        // The ids from kOrdersDebugFirst to kOrdersDebugRemount form one unbroken block, so a new
        // button id must not be placed between them.
        if (id >= kOrdersDebugFirst && id <= kOrdersDebugRemount) return OrdersDebugResult(s, id);
        return;
    }
    Redraw(s);
}
