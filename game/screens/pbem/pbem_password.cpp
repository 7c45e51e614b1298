#include "game/screens/pbem/pbem_password.h"

#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"

#include "game/data/flow/battle_state.h"
#include "game/data/pbem/pbem.h"
#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/units/player_control_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/battle/unit_info_panels.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_bar.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

#include "game/screens/pages/list_photos.h"
#include "game/screens/pbem/email_security.h"

namespace {

constexpr std::int16_t kContinue = 2, kAskEachPass = 3, kPassword = 4, kAbort = 5, kEscape = 9999;
constexpr int kPlayer2 = 1;
constexpr std::int16_t kPasswordChars = 9;

struct PasswordScreen {
    std::int16_t mode = 0;
    bool controls = false;
    int ox = 0, oy = 0;
    std::int16_t rows[2] = {0, 1};
};

std::int16_t At(int origin, int v) { return static_cast<std::int16_t>(origin + v); }

void PickPhotoRows(PasswordScreen& s)
{
    s.rows[0] = static_cast<std::int16_t>(Random(kListPhotoRows));
    s.rows[1] = static_cast<std::int16_t>(Random(kListPhotoRows));
    // Two different rows; a repeat takes the next row rather than drawing again.
    if (s.rows[1] == s.rows[0]) s.rows[1] = static_cast<std::int16_t>((s.rows[0] + 1) % kListPhotoRows);
}

void DrawPhotos(const PasswordScreen& s)
{
    for (int column = 0; column < 2; ++column)
        for (int k = 0; k < 3; ++k)
            ShowUnitPhotoAt(PasswordScreenPhotos[static_cast<std::size_t>(s.rows[column])][static_cast<std::size_t>(k)],
                            At(s.ox, column == 0 ? 50 : 430), At(s.oy, 95 + 100 * k));
}

// The password line: "PASSWORD: " and one "*" a typed character, never the text.
void DrawPasswordLine(const PasswordScreen& s)
{
    const std::size_t n = strnlen(gEmail.Password[kPlayer2], sizeof gEmail.Password[kPlayer2]);
    char stars[16] = {};
    for (std::size_t i = 0; i < n && i < sizeof stars - 1; ++i) stars[i] = '*';
    plat::FillRect(gPanes[kPaneWholeScreen], plat::Rect{At(s.ox, 240), At(s.oy, 340), At(s.ox, 400), At(s.oy, 356)}, 15);
    SetPlainInk(10);
    PrintCentred(At(s.ox, 240), At(s.oy, 340), At(s.ox, 400), At(s.oy, 356), "PASSWORD: %s", stars);
}

void Redraw(PasswordScreen& s)
{
    CentreFixedPanes(s.ox, s.oy);
    SetStatusLinePane(At(s.ox, 66), At(s.oy, 4), At(s.ox, 572), At(s.oy, 20));
    StopPaletteCycling();
    CurrentPane = kPaneWholeScreen;
    ActivatePanel(&SharedPanel);
    ClearButtonHelp();
    SelectButtonSheet("BATTLE.SHP");
    DrawBackgroundShape("BIGLCD2.Shp");
    CreatePanel(&SharedPanel, At(s.ox, 1), At(s.oy, 1), -1, "");
    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintCentred(At(s.ox, 160), At(s.oy, 40), At(s.ox, 480), At(s.oy, 60), "%s",
                 s.mode == 1 ? "PLAYER 2 INITIAL PASSWORD" : "SETTING P2 INITIAL PASSWORD");
    PrintCentred(At(s.ox, 160), At(s.oy, 62), At(s.ox, 480), At(s.oy, 80), "%s Player", SideNationName(1));
    SelectFont(kQdFont4);
    if (s.controls) {
        AddShapeTextButton(&SharedPanel, kContinue, At(s.ox, 275), At(s.oy, 400), CurrentButtonShapes(), 20,
                           "Continue");
        SetButtonHelp(kContinue, "continue to next stage");
        AddShapeTextButton(&SharedPanel, kPassword, At(s.ox, 275), At(s.oy, 370), CurrentButtonShapes(), 20,
                           "Password");
        SetButtonHelp(kPassword,
                      "Enter a Security Password (+ENTER) THEN press Continue for a SECURE PBEM game\n");
        DrawPasswordLine(s);
    }
    SetButtonHelp(kEscape, "Exit this battle and go to the Start Menu\n");
    DrawPhotos(s);
    PumpAndRefresh();
}

void TypePassword(PasswordScreen& s)
{
    // Once entered, the password is not typed again on this screen.
    if (gEmail.PasswordEntered[kPlayer2] != 0) return;
    const int pane = AllocTempPane(At(s.ox, 200), At(s.oy, 300), At(s.ox, 440), At(s.oy, 330));
    if (pane >= 0) {
        CurrentPane = pane;
        plat::FillPane(gPanes[static_cast<std::size_t>(pane)], 15);
        SetPlainInk(10);
        PrintCentred(0, 0, static_cast<std::int16_t>(gPanes[static_cast<std::size_t>(pane)].Width()),
                     static_cast<std::int16_t>(gPanes[static_cast<std::size_t>(pane)].Height()),
                     "Enter Tournament P2 Password Now");
        PresentScreen();
    }
    CurrentPane = kPaneWholeScreen;
    gInputState.lastKey = 0;
    char typed[kPasswordChars + 1] = {};
    EditLineMasked(kPaneWholeScreen, typed, 1, kPasswordChars + 1, At(s.ox, 250), At(s.oy, 342));
    std::memset(gEmail.Password[kPlayer2], 0, sizeof gEmail.Password[kPlayer2]);
    std::memcpy(gEmail.Password[kPlayer2], typed, strnlen(typed, kPasswordChars));
    std::memset(typed, 0, sizeof typed);
    gEmail.PasswordEntered[kPlayer2] = 1;
    if (pane >= 0) FreeTempPane(pane);
}

// "Abort setting password ? [Y/N]" in the message bar; true for y or Y.
bool ConfirmAbort()
{
    ClearMessageBar();
    PrintAt(5, 5, "Abort setting password ? [Y/N]");
    PresentScreen();
    gInputState.lastKey = 0;
    WaitForKeyOrClick();
    const std::int32_t key = gInputState.lastKey;
    gInputState.lastKey = 0;
    ClearMessageBar();
    return key == 'y' || key == 'Y';
}

void Leave()
{
    RestoreStatusLinePane();
    DrawActionIcon(kPaneMessageBar, 0, 0);
    ClosePanel(&SharedPanel);
    ClearActivePanels();
}

} // namespace

std::uint8_t EnterPbemPassword(std::int16_t mode)
{
    ControlMode = 2;
    PasswordScreen s;
    s.mode = mode;
    if (mode == 1) {
        ScenarioState.PbemValue2 = static_cast<std::int16_t>(Random(127));
    } else {
        std::memset(gEmail.Password[kPlayer2], 0, sizeof gEmail.Password[kPlayer2]);
        gEmail.PasswordEntered[kPlayer2] = 0;
        ScenarioState.PbemValue2 = kTournamentValue;
        s.controls = true;
    }
    if (!ScreenInputAvailable()) return 0;
    PickPhotoRows(s);
    bool aborted = false, done = false;
    Redraw(s);
    while (!done) {
        std::int16_t id = s.controls ? PollButtons(1) : kAskEachPass;
        ShowHoverInfo(0, 0);
        if (id == kEscape) id = kAbort;
        switch (id) {
        case kContinue:
            if (gEmail.Password[kPlayer2][0] != '\0') done = true;
            break;
        case kAskEachPass: {
            bool empty = false;
            if (AskPlayerPassword(kPlayer2, &empty)) {
                std::memset(gEmail.Password[kPlayer2], 0, sizeof gEmail.Password[kPlayer2]);
                gEmail.PasswordEntered[kPlayer2] = 0;
                done = true;
            } else if (empty) {
                // An empty answer (Esc) leaves the screen as the abort does,
                // rather than asking again with no way out.
                aborted = true;
                AbortBattleFlag = 1;
                done = true;
            }
            break;
        }
        case kPassword:
            TypePassword(s);
            Redraw(s);
            break;
        case kAbort:
            if (ConfirmAbort()) {
                aborted = true;
                AbortBattleFlag = 1;
                done = true;
            } else {
                Redraw(s);
            }
            break;
        default: break;
        }
        if (!done) {
            PumpAndRefresh();
            plat::SleepMs(5);
        }
        if (!ScreenInputAvailable()) break;
    }
    Leave();
    if (aborted) return 0;
    if (mode == 1) return gEmail.PasswordEntered[kPlayer2] == 0 ? 1 : 0;
    return gEmail.PasswordEntered[kPlayer2] != 0 ? 1 : 0;
}

void ShowPbemSecurityCounters(std::uint8_t waitKey)
{
    if (gEmail.Password[0][0] == '\0' && gEmail.Password[1][0] == '\0') return;
    ClearMessageBar();
    if (gPBEMMode == kPbemBasicSecurity) {
        PrintAt(5, 5, "Basic PBEM Security Mode");
    } else {
        PrintAt(5, 5, "Player 1 (%s): Loads: %3.3d, Quits: %3.3d Fails: %3.3d", SideNationName(0),
                static_cast<int>(gPbem.State.Loads[0]), static_cast<int>(gPbem.State.Quits[0]),
                static_cast<int>(gPbem.State.Fails[0]));
        PrintAt(5, 25, "Player 2 (%s): : Loads: %3.3d, Quits: %3.3d Fails: %3.3d", SideNationName(1),
                static_cast<int>(gPbem.State.Loads[1]), static_cast<int>(gPbem.State.Quits[1]),
                static_cast<int>(gPbem.State.Fails[1]));
    }
    if (waitKey != 0) {
        PrintAt(320, 15, "Press any key to continue game...");
        PresentScreen();
        WaitForKeyOrClick();
        gInputState.lastKey = 0;
    } else {
        PresentScreen();
        WaitMs(2000);
    }
}
