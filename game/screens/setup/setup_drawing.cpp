#include "game/screens/setup/setup_drawing.h"

#include "game/core/shell/data_files.h"
#include "game/core/shell/screen_layout.h"
#include "game/view/shell/game_resources.h"
#include "game/view/shell/panels.h"
#include "game/view/shell/text_output.h"

namespace {
constexpr std::uint8_t kHeadingInk = 240;
}

void DrawSheetFrame(std::int16_t frame, std::int16_t x, std::int16_t y)
{
    DrawShapeFrame(kPaneWholeScreen, CurrentButtonShapes(), frame, x, y);
}

void SetupHeading(std::int16_t x, std::int16_t y, const char* text)
{
    SelectFont(kQdFont1);
    SetPlainInk(kHeadingInk);
    PrintAt(x, y, "%s", text);
    SelectFont(kQdFont4);
}
