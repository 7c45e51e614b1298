/*
 * Lets the player decide whether a human or the computer plays each side, then sets up what
 * follows from it. The choice is held twice, as one flag per side and as a bit mask, and the two
 * must change together; the control mode is looked up from the mask. Stored settings supply the
 * starting choice, the screen loop may alter it, and the leaving step sets the battle phase and
 * stores the settings for the next visit. Two human sides at turn 0 are the special case that
 * leads to e-mail set-up or to side 1's purchase.
 */
#include "game/screens/setup/player_control.h"

#include <cstring>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"
#include "game/data/map/nation_flags.h"
#include "game/data/pbem/pbem.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"
#include "game/data/shell/waits.h"

#include "game/rules/units/player_control_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_panes.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/pages/menu_frame.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/pbem/pbem_password.h"
#include "game/screens/save/slot_screens.h"

namespace {

constexpr std::int16_t kSide0Button = 180, kSide1Button = 182, kContinue = 199;

struct Origin {
    int x = 0, y = 0;
};

Origin CentredOrigin()
{
    Origin o;
    CentreFixedPanes(o.x, o.y);
    return o;
}

// Bit 0 of the mask is set when the computer plays side 0 and bit 1 when it plays side 1, so 0
// means two humans and 3 means none.
bool BothHuman(std::int16_t mask) { return mask == 0; }

// --- SET PLAYER CONTROL

void DrawSideRow(std::int16_t side, std::int16_t y)
{
    const bool computer = ComputerSide[side] != 0;
    const fmt::ShapeSheet* interface = &gResources.sheets[kKrmuzShapes];
    DrawShapeFrame(kPaneWholeScreen, interface, computer ? 7 : 6, 130, y);
    const std::uint8_t nation = ScenarioState.Nation[side];
    DrawShapeFrame(kPaneWholeScreen, CurrentButtonShapes(), NationFlagShape(nation, 1), 75, y);
    PrintCentred(55, static_cast<std::int16_t>(y - 14), 125, static_cast<std::int16_t>(y - 2), "%s", SideNationName(side));
    const std::int16_t id = side == 0 ? kSide0Button : kSide1Button;
    AddHotArea(&SharedPanel, id, 130, y, 200, static_cast<std::int16_t>(y + 28));
    if (side == 1 && CampaignBattle > 0 && computer)
        SetButtonHelp(id, "This Option is NOT AVAILABLE in Campaign Games");
    else
        SetButtonHelp(id, "%s %s", computer ? "Computer" : "Human", SideNationName(side));
}

void DrawPlayerControl(std::int16_t mask)
{
    ControlMode = ControlModeByMask[mask];
    OpenMenuScreen(230, 90);
    // The photos go under the rows: their left column shares the rows' space.
    ShowMenuPhotos();
    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintAt(67, 110, "SET PLAYER CONTROL");
    SelectFont(kQdFont4);
    SetPlainInk(13);
    PrintAt(115, 170, "PLAYER 1");
    PrintAt(115, 270, "PLAYER 2");
    DrawSideRow(0, 186);
    DrawSideRow(1, 286);
    AddShapeTextButton(&SharedPanel, kContinue, 447, 396, CurrentButtonShapes(), 253, "Continue");
    SetButtonHelp(kContinue, "Continue with this Set Up");
    SetPlainInk(10);
    PumpAndRefresh();
}

std::int16_t StartingMask()
{
    // Nothing is stored yet: side 0 is human and side 1 the computer's, which is mask 2.
    if (gEmail.ControlSet != 1) {
        ComputerSide[0] = 0;
        ComputerSide[1] = 1;
        return 2;
    }
    ControlMode = gEmail.SavedControlMode;
    const std::int16_t mask = MaskOfControlMode(ControlMode);
    // The per-side choice follows the mode in force, not the bytes beside it
    // in the file: when the two disagreed, the screen showed the opposite of
    // what was played.
    ComputerSidesOfMask(mask, ComputerSide);
    return mask;
}

std::int16_t ChooseControl(std::int16_t mask)
{
    bool redraw = true;
    while (true) {
        if (redraw) DrawPlayerControl(mask);
        redraw = false;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        if (id == kContinue) break;
        if (id == kSide0Button) {
            // Flag and mask bit flip together. From the starting mask 2, a press here gives 3,
            // both sides played by the computer.
            ComputerSide[0] ^= 1;
            mask = static_cast<std::int16_t>(mask ^ 1);
            redraw = true;
        } else if (id == kSide1Button) {
            // In a campaign side 1 stays the computer's; the press only redraws.
            if (CampaignBattle <= 0) {
                ComputerSide[1] ^= 1;
                mask = static_cast<std::int16_t>(mask ^ 2);
            }
            redraw = true;
        }
        PumpAndRefresh();
        plat::SleepMs(5);
    }
    ControlMode = ControlModeByMask[mask];
    return mask;
}

void LeavePlayerControl(std::int16_t mode, std::int16_t mask)
{
    // Two humans at turn 0 with mode -11 begin an e-mail game. The phase is set before the
    // security menu and the save list, so that a game saved there carries it; without a password
    // for side 0 the save is skipped and side 0's turn begins.
    if (BothHuman(mask) && ScenarioState.Turn == 0 && mode == -11) {
        PbemSetUp = 1;
        ScenarioState.BattlePhase = PhaseAwaitingFirstEmailSave;
        SecurityMenu(0);
        if (HasPassword(0)) {
            UpdatePbemLedger(CurrentSaveSlot, 0, 0, 0);
            SaveGameListScreen(1);
        } else {
            ScenarioState.BattlePhase = PhaseSide0Turn;
        }
    } else if (BothHuman(mask) && ScenarioState.Turn == 0) {
        // Two humans at turn 0 in another mode: the game goes on with side 1's purchase and is not
        // an e-mail game.
        ScenarioState.BattlePhase = PhaseSide1Purchase;
        PbemSetUp = 0;
    } else {
        PbemSetUp = 0;
    }
    ClosePanel(&SharedPanel);
    // StartingMask reads the mode back once ControlSet is 1, so the next visit opens with this
    // choice.
    gEmail.SavedControlMode = ControlMode;
    gEmail.SavedComputerSide[0] = ComputerSide[0];
    gEmail.SavedComputerSide[1] = ComputerSide[1];
    gEmail.ControlSet = 1;
    DrawTiledBackground(0);
}

} // namespace

void PlayerControlScreen(std::int16_t mode)
{
    SeedRandomFromClock();
    ClearButtonHelp();
    ClearActivePanels();
    ResetPointer();
    DrawTiledBackground(0);
    // Called for its effect on the panes; the origin it returns is not needed.
    CentredOrigin();
    std::int16_t mask = StartingMask();
    // Without a window or a script nobody can choose: the starting choice stands.
    if (ScreenInputAvailable()) mask = ChooseControl(mask);
    // ChooseControl does this itself, but when it is skipped the mode must still be derived from
    // the starting mask.
    ControlMode = ControlModeByMask[mask];
    LeavePlayerControl(mode, mask);
}
