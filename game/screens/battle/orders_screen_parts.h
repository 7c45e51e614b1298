// The pieces of the orders screen, shared by its files (buttons, keys, map
// clicks, the end of the half-turn) and by its tests.
#pragma once

#include <cstdint>

// The state of one call of the screen.
struct OrdersScreenState {
    std::int16_t side = 0;
    std::int16_t current = -1;  // the unit orders apply to; -1 none
    bool noUnits = false;       // the side has no unit available
    bool redraw = true;         // rebuild the panel, side panel and map at the next pass
    bool firstPass = true;      // the first rebuild also runs the start-of-phase steps
    bool scrolled = false;      // the map scrolled during this pass
    bool exit = false;          // the loop ends after this pass
};

// Button ids of the screen's panel.
enum OrdersButtonId : std::int16_t {
    kOrdersHelp = 2, kOrdersNextFormation = 3, kOrdersNextUnit = 4, kOrdersPreviousUnit = 5, kOrdersHq = 6,
    kOrdersMissions = 7, kOrdersIndirectSmokeHelp = 8, kOrdersRally = 9, kOrdersCancelFireHelp = 11,
    kOrdersLoad = 12, kOrdersUndo = 13, kOrdersTargetScreen = 14, kOrdersFire = 15, kOrdersPreferencesHelp = 16,
    kOrdersSmokeSwitch = 17, kOrdersZoomIn = 18, kOrdersZoomOut = 19, kOrdersAreaFire = 20,
    kOrdersDirectSmoke = 21, kOrdersSave = 22, kOrdersFireRange = 25, kOrdersEndHalfTurn = 26,
    kOrdersPreferences = 201, kOrdersUnitView = 202, kOrdersEndGame = 219, kOrdersRallyPoint = 221,
    kOrdersEncyclopaedia = 401, kOrdersDebugFirst = 777, kOrdersDebugDestroy = 782, kOrdersBailOut = 783,
    kOrdersDebugRemount = 784, kOrdersReplay = 786, kOrdersRoster = 910,
};

// True when the debug result keys are offered: the debug setting is on, the
// computer plays a side and no e-mail password is set.
bool OrdersDebugKeysOffered();
// Creates the panel's buttons and help texts for the side.
void AddOrdersButtons(const OrdersScreenState& s);

// Makes the unit current: undo copy, formation and movement range.
void SelectOrdersUnit(OrdersScreenState& s, std::int16_t unit);
// The first unit of the side that is not Abandoned or worse (a carried unit
// gives way to its carrier); sets the no-units flag and the cursor to (-1, -1)
// when none is left.
void ChooseFirstOrdersUnit(OrdersScreenState& s);

// The command of a pressed button (ids above 1) and of a key no button took.
void RunOrdersButton(OrdersScreenState& s, std::int16_t id);
void RunOrdersKey(OrdersScreenState& s, std::int16_t key);

// The map clicks of one pass: the right click (true when it picked on the
// map) and the left click, after TrackMouseHex has set CursorX, CursorY and
// ClickedUnit (picked is its result).
bool OrdersRightClick(OrdersScreenState& s);
void OrdersLeftClick(OrdersScreenState& s, bool picked);
// A move order of the current unit to the cursor hex.
void OrdersMoveOrder(OrdersScreenState& s);
// A left click on an enemy unit: turn, pick as target and fire.
void OrdersTargetAndFire(OrdersScreenState& s, std::int16_t enemy);
// After the mouse handlers: a current unit lost this pass gives way to the next.
void OrdersCheckLostUnit(OrdersScreenState& s);

// Ending the half-turn (button 26), the game (219) and the debug results.
void OrdersEndHalfTurn(OrdersScreenState& s);
void OrdersEndGame(OrdersScreenState& s);
void OrdersDebugResult(OrdersScreenState& s, std::int16_t id);

// A refused command: the message at (16, 8) of the message bar, a refresh,
// the wait, and a rebuild at the next pass.
void OrdersRefuse(OrdersScreenState& s, std::uint32_t waitMs, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// Prints the question in the message bar, waits for a key and returns it in lower case.
std::int16_t OrdersAsk(std::int16_t x, std::int16_t y, const char* question);
// Prints a message and waits for any key.
void OrdersMessageAndWait(const char* message);
