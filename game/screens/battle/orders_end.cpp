// The end of the orders phase: the half-turn ended, the game left or saved
// for later, the debug results, and the crew bailing out.
#include "game/data/battle/map_view_state.h"
#include "game/data/flow/battle_state.h"
#include "game/data/records/records_tables.h"
#include "game/data/records/unit_slots.h"
#include "game/data/shell/waits.h"

#include "game/rules/battle/unit_finders.h"
#include "game/rules/combat/crews.h"
#include "game/rules/combat/destruction.h"
#include "game/rules/combat/load_orders.h"
#include "game/rules/combat/spotting.h"
#include "game/rules/combat/transport.h"
#include "game/rules/units/player_control_rules.h"

#include "game/view/battle/unit_info_panels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"

#include "game/screens/battle/orders_screen.h"
#include "game/screens/battle/orders_screen_parts.h"
#include "game/screens/save/slot_screens.h"

namespace {

// Takes the player out of the orders phase, or applies the bail-out and debug commands to the
// selected unit. Ending the turn and ending the game both ask first, take only 'y' as consent, and
// then go through Finish, which sets the flags and s.exit. The forced battle results set their own
// flags instead. OrdersDebugResult is also the way in to BailOut.
constexpr std::int16_t kCrewObIndex = 249;
constexpr std::int16_t kCannotUnloadUnit = -2;
constexpr std::int16_t kCannotUnloadHere = -3;

void Finish(OrdersScreenState& s, bool turnEnded)
{
    // OrdersEnded tells the two exits apart: 1 for a finished half-turn, 0 for a game left or put
    // aside; the other two flags are the same for both.
    OrdersEnded = turnEnded ? 1 : 0;
    LeaveTurnMenuFlag = 1;
    s.exit = true;
}

void BailOut(OrdersScreenState& s)
{
    if (!IsUnitSlot(s.current)) return;
    // Tested before the status because a unit that fled off the map meets both conditions, and
    // this message is the more exact one.
    if (gUnit[s.current].OffMap == 1) return OrdersRefuse(s, 1000, "Not available if off map!");
    if (gUnit[s.current].Status >= StatusRetreating) return OrdersRefuse(s, 1000, "Not available if fleeing!");
    const std::int16_t r = LoadUnloadUnit(s.current, true, 0, 0, 0);
    // Only these two results stop the order before the question; any other goes on to it.
    if (r == kCannotUnloadUnit || r == kCannotUnloadHere) {
        if (r == kCannotUnloadUnit) ShowOrderMessage(s.current, "<<< %.15s CAN'T UNLOAD HERE>>>", gUnit[s.current].Name);
        else ShowOrderMessage(s.current, "<<<YOU CANNOT UNLOAD HERE>>>");
        WaitMs(1000);
        s.redraw = true;
        return;
    }
    if (OrdersAsk(16, 8, "Really bail out the crew (Y/N) ? ..") == 'y') {
        const std::int16_t crew = BailOutCrew(s.current, true, 0);
        // A result outside the slot range leaves the selection as it was; otherwise the crew
        // becomes the selected unit and its spotting is refreshed.
        if (crew >= 0 && crew < kMaxUnits) {
            s.current = crew;
            UpdateSpottingAndReactionFire(crew, kSpotAfterMove, 0);
        }
    }
    s.redraw = true;
}

} // namespace

void OrdersEndHalfTurn(OrdersScreenState& s)
{
    DrawActionIcon(kPaneWholeScreen, 3, 0);
    const std::int16_t key = OrdersAsk(16, 8, "Do you want to end your turn now? Y/N");
    ClearMessageBar();
    PresentScreen();
    s.redraw = true;
    if (key != 'y') return;
    // Set before the autosave is written, and to the other side: when side 0 ends its turn the
    // phase becomes PhaseSide1Turn.
    if (IsEmailGame()) ScenarioState.BattlePhase = s.side == 0 ? PhaseSide1Turn : PhaseSide0Turn;
    WriteAutoSave(s.side);
    Finish(s, true);
}

void OrdersEndGame(OrdersScreenState& s)
{
    const bool email = IsEmailGame();
    SetPlainInk(11);
    const std::int16_t key =
        OrdersAsk(16, 8, email ? "SAVE this turn now and finish it later? Y/N " : "Do you really want to end the game  Y/N ");
    SetPlainInk(10);
    s.redraw = true;
    if (key != 'y') return;
    if (email) {
        ClearMessageBar();
        SetPlainInk(14);
        PrintAt(16, 8, "REMEMBER! - this is NOT YET a finished PBEM turn so DO NOT send it to your PBEM Opponent");
        PrintAt(16, 17, "UNTIL you have come back and COMPLETED it with the end turn button (BLUE > triangle)");
        PresentScreen();
        WaitMs(2000);
        SetPlainInk(11);
        PrintAt(16, 27, "(press any key to continue..)");
        SetPlainInk(10);
        PresentScreen();
        WaitForKeyOrClick();
        // The key that closed the notice is wiped so that it is not read again as a command.
        gInputState.lastKey = 0;
        // Unlike OrdersEndHalfTurn this keeps the phase with the same side, since the turn is to
        // be finished later: side 0 stays at PhaseSide0Turn.
        ScenarioState.BattlePhase = s.side == 0 ? PhaseSide0Turn : PhaseSide1Turn;
        MidTurnSaveFlag = 1;
    }
    PlayerEndedGameFlag = 0;
    if (!email) {
        ScenarioState.Turn = kTurnGameEnded;
        PlayerEndedGameFlag = 1;
    }
    Finish(s, false);
}

void OrdersDebugResult(OrdersScreenState& s, std::int16_t id)
{
    // Handled before the debug test, so bailing out works even when the debug keys are not
    // offered.
    if (id == kOrdersBailOut) return BailOut(s);
    if (!OrdersDebugKeysOffered()) return;
    if (id < kOrdersDebugDestroy) {
        // Results count from 1: kOrdersDebugFirst gives 1 and the id two above it gives 3. The ids
        // must therefore stay consecutive and below kOrdersDebugDestroy.
        ForcedBattleResult = static_cast<std::int16_t>(id - kOrdersDebugFirst + 1);
        ScenarioState.Turn = kTurnGameEnded;
        LeaveTurnMenuFlag = 1;
        s.exit = true;
        return;
    }
    s.redraw = true;
    if (!IsUnitSlot(s.current)) return;
    if (id == kOrdersDebugDestroy) {
        DestroyUnit(s.current, true, -1);
        s.current = NextUnitInFormationOrder(s.current, s.side, 0);
    } else {
        const bool crew = gUnit[s.current].ObIndex == kCrewObIndex;
        // The selected unit may be either half of the pair: a crew goes in as the second argument,
        // a vehicle as the first, with -1 for the half to be found.
        const std::int16_t r = crew ? RemountCrew(-1, s.current, 0) : RemountCrew(s.current, -1, 0);
        if (r >= 0 && r < kMaxUnits) s.current = r;
    }
    // The selection may have changed or run out, so the formation is taken again from a valid slot
    // only.
    if (IsUnitSlot(s.current)) CurrentFormation = gUnit[s.current].Formation;
}
