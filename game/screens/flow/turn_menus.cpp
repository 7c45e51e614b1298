/*
 * Runs the menus a side meets before giving orders and before deploying. OrdersPhaseMenu and
 * DeployPhaseMenu both go through RunMenu, which draws, asks for the password once, and passes
 * button presses to an action function whose After value says whether to stay, redraw or end. The
 * larger screens are reached through the replaceable gServices table. A true result means the
 * password was passed, not that play goes on: leaving the game also returns true and is signalled
 * through ScenarioState.Turn and GameExited.
 */
#include "game/screens/flow/turn_menus.h"

#include "platform/clock.h"

#include "game/core/files/data_files.h"

#include "game/data/flow/battle_state.h"
#include "game/data/map/nation_flags.h"
#include "game/data/pbem/pbem.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"

#include "game/rules/computer/computer_turn.h"
#include "game/rules/units/player_control_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/sound/sound_tracks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/battle/deployment.h"
#include "game/screens/battle/orders_screen.h"
#include "game/screens/flow/battle_driver.h"
#include "game/screens/pages/menu_frame.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/battle_setup.h"
#include "game/screens/setup/player_control.h"

namespace {

constexpr TurnMenuServices kDefaultServices{OrdersPhaseScreen, DeploymentScreen, AutoDeploySide, SaveGameListScreen,
                                            BattleSummaryText};
// The working copy that the menus call through. Entries changed by way of TurnMenuHooks stay in
// force until ResetTurnMenuHooks copies the defaults back.
TurnMenuServices gServices = kDefaultServices;

constexpr std::int16_t kMenuX = 250;
constexpr std::int16_t kMenuFrame = 8;  // frames 8 to 12 of "battle.shp"
constexpr std::int16_t kMissionFrame = 40;
constexpr int kMirrorNation = 100;
constexpr int kUserCampaign = 3;

struct MenuButton {
    std::int16_t id;
    const char* label;
    std::int16_t y;
    const char* help;
};

// What the action asks of the menu loop.
enum class After { Stay, Redraw, End };

void DrawFlag(std::int16_t side)
{
    // When both sides have the same nation, side 1 asks for the flag of nation 100 instead of its
    // own and draws it at a slightly different position.
    const bool mirror = side == 1 && ScenarioState.Nation[0] == ScenarioState.Nation[1];
    if (!SelectButtonSheet("Icon0095.shp")) return;
    const std::int16_t nation = mirror ? static_cast<std::int16_t>(kMirrorNation) : ScenarioState.Nation[side];
    DrawShapeFrame(kPaneWholeScreen, CurrentButtonShapes(), NationFlagShape(nation, 3), mirror ? 320 : 317,
                   mirror ? 95 : 85);
}

void AddMenuButton(const MenuButton& b)
{
    AddShapeTextButton(&SharedPanel, b.id, kMenuX, b.y, CurrentButtonShapes(), kMenuFrame, "%s", b.label);
    SetButtonHelp(b.id, "%s", b.help);
}

// The frame both menus share, drawn on every pass that redraws.
void DrawMenuFrame(std::int16_t side)
{
    DrawTiledBackground(0);
    OpenMenuScreen(240, 90);
    SetPlainInk(14);
    PrintPlayerTitle(side, 200, 60, 439, 70);
    DrawFlag(side);
    // DrawFlag has selected the flag sheet, so the menu's sheet must be selected again before
    // buttons take their frames from it.
    SelectButtonSheet("BATTLE.SHP");
}

void FinishMenuFrame(std::int16_t side)
{
    ShowMenuPhotos();
    if (HasPassword(side)) {
        SetPlainInk(10);
        PrintMaskedPassword(side, 270, 400);
    }
    SetPlainInk(10);
    PumpAndRefresh();
}

// Clears GameExited first, so a refusal leaves it at 0. On a yes, the ended-game turn and
// GameExited are what tell the callers that the game is over, since the menu itself just ends.
bool EndGameAsked(const char* question)
{
    GameExited = 0;
    if (!ConfirmEndGame(question)) return false;
    ScenarioState.Turn = kTurnGameEnded;
    GameExited = 1;
    gSpecialBattle = 0;
    return true;
}

// Runs a menu: draws it with `draw`, asks for the password on the first
// drawing, then hands each pressed id to `act`. False after a failed password.
template <typename Draw, typename Act>
bool RunMenu(std::int16_t side, Draw draw, Act act)
{
    bool redraw = true, first = true;
    while (true) {
        if (redraw) {
            draw();
            // The menu is drawn first so the question appears on top of it. Clearing first
            // afterwards means later redraws, such as the return from a save, do not ask again.
            if (first && !PasswordGate(side)) return false;
            if (first && HasPassword(side)) draw();  // the question's panes are gone
            first = false;
        }
        redraw = false;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        // Ids of 0 or below are not passed to the action; the loop just keeps running.
        const After a = id > 0 ? act(id) : After::Stay;
        if (a == After::End) return true;
        redraw = a == After::Redraw;
        PumpAndRefresh();
        plat::SleepMs(5);
    }
}

void LeaveMenu()
{
    ClosePanel(&SharedPanel);
    ResetPointer();
    ClearActivePanels();
}

void DrawOrdersMenu(std::int16_t side)
{
    DrawMenuFrame(side);
    AddMenuButton({2, "START TURN", 144, "Go to Map - Give Orders to Units\n"});
    // An e-mail game offers only START TURN. OrdersAction refuses the other ids for such games as
    // well, so the two lists must be changed together.
    if (!IsEmailGame()) {
        AddMenuButton({3, "SAVE GAME", 186, "Save the Game in Progress\n"});
        AddMenuButton({4, "QUIT ORDERS", 228, "End the Orders Phase - Go to the Execution Phase\n"});
        AddMenuButton({5, "EXIT GAME", 336, "Exit the Game and go to the Start Menu\n"});
    }
    FinishMenuFrame(side);
}

After OrdersAction(std::int16_t side, std::int16_t id)
{
    const bool email = IsEmailGame();
    switch (id) {
    case 2:
        RestoreStatusLinePane();
        // The ledger state is loaded before this turn's entry is added, and the game is saved
        // before the orders screen opens, so the started turn is already on record while the
        // player gives orders.
        if (email) {
            LoadPbemLedgerState(CurrentSaveSlot);
            UpdatePbemLedger(CurrentSaveSlot, side, 1, 0);
            AutoSaveEmailGame(side, false);
        }
        gServices.OrdersPhaseScreen(side);
        return After::End;
    case 3:
        if (email) return After::Stay;
        gServices.SaveGameListScreen(0);
        return After::Redraw;
    // Ending without opening the orders screen skips this side's orders; OrdersPhaseMenu still
    // returns true.
    case 4: return email ? After::Stay : After::End;
    case 5:
        if (email) return After::Stay;
        return EndGameAsked("DO YOU REALLY WANT TO END THE GAME?  Y/N ") ? After::End : After::Redraw;
    default: return After::Stay;
    }
}

void DrawDeployMenu(std::int16_t side)
{
    DrawMenuFrame(side);
    if (gCampNum != kUserCampaign) AddMenuButton({2, "AUTO DEPLOY", 108, "Your units will be deployed by the computer\n"});
    AddMenuButton({3, "HUMAN DEPLOY", 150, "Go to Map - Deploy Your Units\n"});
    AddMenuButton({6, "QUIT DEPLOY", 192, "Quit the Deploy Phase - Start the Game\n"});
    if (!IsEmailGame()) AddMenuButton({5, "SAVE GAME", 234, "Save the Game in Progress\n"});
    // The mission button takes its frame from the kKrmuzShapes sheet rather than the selected one,
    // so it cannot go through AddMenuButton.
    AddShapeTextButton(&SharedPanel, 11, 240, 414, &gResources.sheets[kKrmuzShapes], kMissionFrame, "Mission");
    SetButtonHelp(11, "Show Mission Data");
    AddMenuButton({7, "EXIT GAME", 336, "Exit the Game and go to the Start Menu\n"});
    FinishMenuFrame(side);
}

// Deploying, by hand or by computer, comes back to this menu, so a side can go in several times.
// Only QUIT DEPLOY or a confirmed exit ends it.
After DeployAction(std::int16_t side, std::int16_t id)
{
    switch (id) {
    case 2:
        if (gCampNum == kUserCampaign) return After::Stay;
        // The computer places the units first, then the deployment screen opens on the result so
        // the player can still work on it.
        gServices.AutoDeploySide(side);
        RestoreStatusLinePane();
        gServices.DeploymentScreen(side);
        return After::Redraw;
    case 3:
        RestoreStatusLinePane();
        gServices.DeploymentScreen(side);
        return After::Redraw;
    case 6: return After::End;
    case 5:
        if (IsEmailGame()) return After::Stay;
        gServices.SaveGameListScreen(0);
        return After::Redraw;
    case 11:
        gServices.BattleSummaryText(side);
        return After::Redraw;
    case 7: return EndGameAsked("DO YOU REALLY WANT TO END THE GAME ? Y/N ") ? After::End : After::Redraw;
    default: return After::Stay;
    }
}

} // namespace

TurnMenuServices& TurnMenuHooks() { return gServices; }
void ResetTurnMenuHooks() { gServices = kDefaultServices; }

bool OrdersPhaseMenu(std::int16_t side)
{
    side = static_cast<std::int16_t>(side & 1);
    ViewingSide = static_cast<std::uint8_t>(side);
    ClearActivePanels();
    UpdateSoundtrack();
    // In control modes 0 and 1 the menu appears only up to turn 1; from turn 2 on the side goes
    // straight to its orders, with no password question.
    if ((ControlMode == 0 || ControlMode == 1) && ScenarioState.Turn > 1) {
        gServices.OrdersPhaseScreen(side);
        return true;
    }
    // Headless (rules run without a screen) nobody can answer a menu: a side
    // with a password is refused, any other goes straight to its orders.
    if (!ScreenInputAvailable()) {
        if (HasPassword(side)) return false;
        gServices.OrdersPhaseScreen(side);
        return true;
    }
    const bool passed = RunMenu(side, [&] { DrawOrdersMenu(side); }, [&](std::int16_t id) { return OrdersAction(side, id); });
    // Runs after a failed password too, so the panel and pointer are cleaned up on either result.
    LeaveMenu();
    ClearScreen(0);
    StopSoundtrack();
    return passed;
}

bool DeployPhaseMenu(std::int16_t side)
{
    side = static_cast<std::int16_t>(side & 1);
    int ox = 0, oy = 0;
    DrawTiledBackground(0);
    CentreFixedPanes(ox, oy);
    ClearActivePanels();
    ViewingSide = static_cast<std::uint8_t>(side);
    // Headless, the same rule as for orders applies: a side with a password is refused, and any
    // other goes directly to the deployment screen.
    if (!ScreenInputAvailable()) {
        if (HasPassword(side)) return false;
        gServices.DeploymentScreen(side);
        return true;
    }
    const bool passed = RunMenu(side, [&] { DrawDeployMenu(side); }, [&](std::int16_t id) { return DeployAction(side, id); });
    LeaveMenu();
    return passed;
}
