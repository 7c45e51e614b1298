// The scenario editor's question before landing craft are bought, on the
// top status line, answered by a scripted key.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted_input.h"

#include "game/core/shell/main_window.h"
#include "game/core/shell/screen_layout.h"

#include "game/rules/computer/deployment_display.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/screen_fixture.h"
#include "tests/common/starter_screen.h"

namespace {

class LandingCraftQuestion : public StarterScreenTest {
protected:
    LandingCraftQuestion() : StarterScreenTest("landingcraft") {}
    plat::ScriptedInput script_;
};

TEST_F(LandingCraftQuestion, TheStatusLineAsksAndTheKeyIsTheAnswer)
{
    script_.Type(GameWindowLayer().FrameCount() + 5, "n");
    script_.CloseAfterEnd(100);
    screen_->Script(script_);
    const std::int16_t key = AskLandingCraft("U.S.M.C.");
    EXPECT_TRUE(key == 'n' || key == 'N') << key;
    bool asked = false;
    for (const std::string& s : Printed()) asked = asked || s == "Buy Landing Craft for U.S.M.C. (Y/N)?";
    EXPECT_TRUE(asked);
    // The status line is filled with colour 12 behind the question.
    const plat::Pane& line = gPanes[kPaneStatusLine];
    ASSERT_FALSE(line.IsNull());
    EXPECT_EQ(line.buffer->Row(line.rect.y1 - 1)[line.rect.x1 - 1], 12);
}

} // namespace
