/*
 * Asks a yes or no question on the status line and returns the key pressed, uninterpreted, to the
 * deployment rules, which reach it through the installed hook.
 */
#include "game/view/computer/landing_craft_question.h"

#include "game/core/shell/screen_layout.h"
#include "game/rules/computer/deployment_display.h"
#include "game/view/shell/drawing_surfaces.h"
#include "game/view/shell/input_state.h"
#include "game/view/shell/message_bar.h"
#include "game/view/shell/panels.h"
#include "game/view/shell/text_output.h"

namespace {

constexpr std::uint8_t kQuestionColour = 12;

// The question on the top status line; the answer is the next key or click.
std::int16_t AskOnStatusLine(const char* nation)
{
    FillPaneRecorded(kPaneStatusLine, kQuestionColour);
    CurrentPane = kPaneStatusLine;
    PrintAt(8, 4, "Buy Landing Craft for %s (Y/N)?", nation);
    PresentScreen();
    // A key pressed earlier must not pass for the answer.
    gInputState.lastKey = 0;
    WaitForKeyOrClick();
    const std::int16_t key = static_cast<std::int16_t>(gInputState.lastKey);
    // Cleared again so that later input code does not take the answer as a command.
    gInputState.lastKey = 0;
    return key;
}

} // namespace

void InstallDeploymentDisplay()
{
    DeploymentDisplay d;
    d.AskLandingCraft = AskOnStatusLine;
    SetDeploymentDisplay(d);
}
