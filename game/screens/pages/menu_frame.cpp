/*
 * Supplies the common parts of the menu screens. OpenMenuScreen comes first in a drawing, since it
 * sets the pane, font and panel that the photo, title and password functions then draw with.
 * ConfirmEndGame and ShowTimedMessage instead interrupt a finished menu and wait for the player.
 */
#include "game/screens/pages/menu_frame.h"

#include <cstring>

#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"

#include "game/data/records/records_tables.h"
#include "game/data/shell/waits.h"

#include "game/rules/units/player_control_rules.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_panes.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

#include "game/screens/pages/list_photos.h"

namespace {

constexpr int kPhotoRowsY[3] = {95, 195, 295};

void ShowPhotoColumn(std::int16_t row, int x)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    // The row is used unchecked and must lie in 0 to kListPhotoRows - 1, as the two pick functions
    // ensure.
    const auto& photos = ListPhotoTable[static_cast<std::size_t>(row)];
    for (int i = 0; i < 3; ++i)
        ShowUnitPhotoAt(photos[static_cast<std::size_t>(i)], static_cast<std::int16_t>(x + ox),
                        static_cast<std::int16_t>(kPhotoRowsY[i] + oy));
}

} // namespace

void OpenMenuScreen(std::int16_t x, std::int16_t y)
{
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    RestoreStatusLinePane();
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("BATTLE.SHP");
    DrawBackgroundShape("BIGLCD2.Shp");
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, x, y, -1, "");
    ClearButtonHelp();
    TextBackground = -1;
    SelectFont(kQdFont4);
}

void ShowMenuPhotos()
{
    const std::int16_t left = PickListPhotoRow();
    ShowPhotoColumn(left, 50);
    ShowPhotoColumn(PickOtherListPhotoRow(left), 430);
}

void PrintPlayerTitle(std::int16_t side, std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1)
{
    PrintCentred(x0, y0, x1, y1, "%s Player", SideNationName(side));
}

void PrintMaskedPassword(std::int16_t side, std::int16_t x, std::int16_t y)
{
    // The password itself is never printed: the screen and the text hook
    // (the battle recorder) see one "*" a character.
    char stars[sizeof gEmail.Password[0]] = {};
    // The zero-filled buffer supplies the end of the string, which holds while the password is
    // shorter than its field.
    std::memset(stars, '*', PasswordLength(side));
    PrintAt(x, y, "PASSWORD: %s", stars);
}

bool ConfirmEndGame(const char* question)
{
    // The menu's own pane is put back before the wait, so later drawing doesn't land on the status
    // line.
    const std::int32_t saved = CurrentPane;
    CurrentPane = kPaneStatusLine;
    plat::FillPane(gPanes[kPaneStatusLine], 0);
    PrintAt(16, 2, "%s", question);
    CurrentPane = saved;
    PresentScreen();
    WaitForKeyOrClick();
    const std::int16_t key = gInputState.lastKey;
    // The key is used up here, so the answer isn't taken again as input to the menu.
    gInputState.lastKey = 0;
    return key == 'y' || key == 'Y';
}

void ShowTimedMessage(const char* text, int x0, int y0, int x1, int y1, std::uint32_t ms)
{
    const int pane = ShowFramedMessage(text, x0, y0, x1, y1);
    WaitMs(ms);
    // A negative number means that no pane was opened, so there is nothing to free.
    if (pane >= 0) FreeTempPane(pane);
}
