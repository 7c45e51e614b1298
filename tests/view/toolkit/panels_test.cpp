// The button toolkit: layout, sizing, styles, slots and the polling rule.
#include <gtest/gtest.h>

#include "platform/draw_primitives.h"
#include "platform/window_messages.h"

#include "game/core/shell/main_window.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

#include "tests/common/screen_fixture.h"

namespace {

int gClicks = 0;

class Panels : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen_test::InstallMadeUpFonts();
        CurrentPane = kPaneWholeScreen;
        plat::FillPane(gPanes[kPaneWholeScreen], 0);
        MinButtonWidth = 0;
        ButtonStyle = ButtonStyleRecord{};
        LeftMargin = 0;
        gClicks = 0;
        ClickHook = [] { ++gClicks; };
    }
    void TearDown() override
    {
        ClosePanel(&SharedPanel);
        ButtonStyle = ButtonStyleRecord{};
        MinButtonWidth = 0;
    }
    // A panel of two buttons side by side with hot keys, and one below.
    void BuildTwoButtons()
    {
        CreatePanel(&SharedPanel, 0, 0, -1, "");
        AddShapeButton(&SharedPanel, 1, 100, 100, &sheet, 0, 'e');
        AddShapeButton(&SharedPanel, 2, 200, 100, &sheet, 0, 'Q');
        ActivatePanel(&SharedPanel);
    }
    void Click(int x, int y)
    {
        gInputState.mouseX = x;
        gInputState.mouseY = y;
        SetMouseButtons(1, 0, 0);
    }
    screen_test::HeadlessScreen screen;
    fmt::ShapeSheet sheet = MakeSheet();

    static fmt::ShapeSheet MakeSheet()
    {
        fmt::ShapeSheet s(5);
        for (int i = 0; i < 5; ++i) {
            s[i].width = 40;
            s[i].height = 20;
            s[i].pixels.assign(800, static_cast<std::uint8_t>(20 + i));
            s[i].mask.assign(800, 1);
        }
        return s;
    }
};

TEST_F(Panels, LabelsEndingInALineFeedFlowIntoAColumnOfBevelledButtons)
{
    CreatePanel(&SharedPanel, 10, 10, -1, "Title\n");
    AddNumberedTextButton(&SharedPanel, "One\n");
    AddNumberedTextButton(&SharedPanel, "Two\n");
    const ButtonRecord* title = SharedPanel.FirstButton;
    const ButtonRecord* one = title->Next;
    const ButtonRecord* two = one->Next;
    EXPECT_EQ(title->State, kButtonLabel);
    EXPECT_EQ(one->Id, 1);
    EXPECT_EQ(two->Id, 2);
    EXPECT_EQ(SharedPanel.ButtonCount, 3);
    // Each box starts at the bottom edge of the one before, at the margin.
    EXPECT_EQ(one->X0, 0);
    EXPECT_EQ(one->Y0, title->Y1);
    EXPECT_EQ(two->Y0, one->Y1);
    EXPECT_EQ(one->X1 - one->X0, 4 * 8 + 6);  // fixed pitch: four cells of "W" and the bevel
    EXPECT_EQ(one->Y1 - one->Y0, 16);
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], one->X0 + 1, one->Y0 + 8), 9);  // left edge
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], one->X0 + 4, one->Y0 + 3), 11);  // the normal ink, "O" centred in its cell
}

TEST_F(Panels, WithoutALineFeedTheNextButtonStartsRightOfTheText)
{
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    AddTextButton(5, &SharedPanel, "ab");
    AddTextButton(6, &SharedPanel, "c");
    const ButtonRecord* a = SharedPanel.FirstButton->Next;
    const ButtonRecord* c = a->Next;
    EXPECT_EQ(c->X0, a->X0 + 3 + 2 * 8 + 3);  // two fixed-pitch cells
    EXPECT_EQ(c->Y0, a->Y0 + 3);
    EXPECT_EQ(NextButtonId, 6);
}

TEST_F(Panels, NarrowButtonsWidenToTheMinimumAndTheStyleOverridesDefaults)
{
    MinButtonWidth = 150;
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    AddTextButtonAt(7, 20, 30, &SharedPanel, "x");
    ButtonStyle.Enabled = 1;
    ButtonStyle.FixedPitch = 0;
    ButtonStyle.Centred = 1;
    ButtonStyle.Bevelled = 0;
    ButtonStyle.PaintCallback = SetTextColourScheme2;
    AddTextButtonAt(8, 20, 60, &SharedPanel, "x");
    const ButtonRecord* plain = FindButton(&SharedPanel, 7);
    const ButtonRecord* styled = FindButton(&SharedPanel, 8);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(styled, nullptr);
    EXPECT_EQ(plain->X0, 20);
    EXPECT_EQ(plain->X1 - plain->X0, 150);
    EXPECT_EQ(plain->FixedPitch, 1);
    EXPECT_EQ(plain->Bevelled, 1);
    // The label of a widened button still starts at the inset (cell of 8, "x" 6 wide, centred in it).
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], 20 + 3 + 1, 33), 11);
    EXPECT_EQ(styled->FixedPitch, 0);
    EXPECT_EQ(styled->Centred, 1);
    EXPECT_EQ(styled->Bevelled, 0);
    EXPECT_EQ(styled->PaintCallback, &SetTextColourScheme2);
    EXPECT_EQ(styled->Y1 - styled->Y0, 10);
    // Centred: the ink of scheme 2 at the middle, the default inks back afterwards.
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], 20 + 75, 65), 13);
    EXPECT_EQ(gTextColourTables[1][kGlyphInk], 11);
}

TEST_F(Panels, ClicksComeBeforeKeysAndHotKeysMatchBothCases)
{
    BuildTwoButtons();
    Click(210, 105);
    gInputState.lastKey = 'E';
    EXPECT_EQ(PollButtons(1), 2);   // the click first
    EXPECT_EQ(gInputState.lastKey, 'E');
    EXPECT_EQ(PollButtons(1), 1);   // then the key, lower-cased, matches 'e'
    EXPECT_EQ(gInputState.lastKey, 0);
    gInputState.lastKey = 'q';
    EXPECT_EQ(PollButtons(1), 2);   // 'q' matches the upper-case hot key 'Q'
    gInputState.lastKey = 'Z';
    EXPECT_EQ(PollButtons(1), -1);
    EXPECT_EQ(gInputState.lastKey, 'z');  // lower-cased even when nothing matched
    EXPECT_EQ(gClicks, 3);
}

TEST_F(Panels, EscIs9999WithoutAnyButtonOfThatId)
{
    BuildTwoButtons();
    gInputState.lastKey = 27;
    EXPECT_EQ(PollButtons(1), kEscapeButtonId);
    EXPECT_EQ(gClicks, 0);  // no button flashed
}

TEST_F(Panels, PollingWithoutConsumeHighlightsAndLeavesInputPending)
{
    BuildTwoButtons();
    gInputState.mouseX = 110;
    gInputState.mouseY = 110;
    EXPECT_EQ(PollButtons(0), -1);
    EXPECT_EQ(HoveredId, 1);
    EXPECT_EQ(FindButton(&SharedPanel, 1)->State, kButtonHighlighted);
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], 100, 100), 21);  // the highlighted frame
    Click(110, 110);
    gInputState.lastKey = 'q';
    EXPECT_EQ(PollButtons(0), -1);
    EXPECT_EQ(gInputState.lastKey, 'q');
    EXPECT_EQ(PollButtons(1), 1);
    EXPECT_EQ(PollButtons(1), 2);
    // Leaving the button takes the highlight off.
    gInputState.mouseX = 5;
    EXPECT_EQ(PollButtons(0), -1);
    EXPECT_EQ(HoveredId, -1);
    EXPECT_EQ(FindButton(&SharedPanel, 1)->State, kButtonNormal);
}

TEST_F(Panels, KeysAreDroppedWhileArrowPressesArePending)
{
    BuildTwoButtons();
    gInputState.arrowLeft = 1;
    gInputState.lastKey = 'e';
    EXPECT_EQ(PollButtons(1), -1);
    EXPECT_EQ(gInputState.lastKey, 0);
    gInputState.arrowLeft = 0;
}

TEST_F(Panels, AClickOutsideIsForgottenAndOverlapsGoToTheFirstButton)
{
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    AddHotArea(&SharedPanel, 3, 0, 0, 50, 50);
    AddHotArea(&SharedPanel, 4, 25, 25, 75, 75);
    ActivatePanel(&SharedPanel);
    Click(300, 300);
    EXPECT_EQ(PollButtons(1), -1);
    EXPECT_EQ(gInputState.clickLatched, 0);
    gInputState.mouseX = gInputState.mouseY = 30;
    Click(30, 30);
    EXPECT_EQ(PollButtons(1), 3);
    EXPECT_EQ(HoveredId, 3);
    // X1 and Y1 are outside the rectangle.
    Click(75, 74);
    EXPECT_EQ(PollButtons(1), -1);
}

TEST_F(Panels, HitTestsAreRelativeToThePanelsPane)
{
    CurrentPane = kPaneStatusLine;
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    AddHotArea(&SharedPanel, 9, 0, 0, 10, 10);
    ActivatePanel(&SharedPanel);
    const PaneRect& r = gPaneRects[kPaneStatusLine];
    EXPECT_NE(PressableButtonAt(r.x0 + 5, r.y0 + 5), nullptr);
    EXPECT_EQ(PressableButtonAt(r.x0 + 10, r.y0 + 5), nullptr);
}

TEST_F(Panels, SlotsAndButtonCountsHaveTheirLimits)
{
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    for (int i = 0; i < 1200; ++i) AddHotArea(&SharedPanel, static_cast<std::int16_t>(i + 1), 0, 0, 1, 1);
    EXPECT_EQ(SharedPanel.ButtonCount, kMaxPanelButtons);
    EXPECT_FALSE(AddHotArea(&SharedPanel, 5000, 0, 0, 1, 1));

    // Re-creating the panel frees its old buttons and reuses the slot.
    const std::int16_t slot = SharedPanel.Slot;
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    EXPECT_EQ(SharedPanel.Slot, slot);
    EXPECT_EQ(SharedPanel.ButtonCount, 1);
    EXPECT_EQ(FindButton(&SharedPanel, 5), nullptr);

    // Closing a panel that was never activated frees nothing.
    ClosePanel(&SharedPanel);
    EXPECT_EQ(SharedPanel.Slot, slot);
    EXPECT_EQ(PanelSlotTable[static_cast<std::size_t>(slot)].InUse, 1);

    PanelRecord others[kPanelSlots];
    for (PanelRecord& p : others) CreatePanel(&p, 0, 0, -1, "");
    EXPECT_EQ(others[kPanelSlots - 1].Slot, -1);  // the shared panel holds one of the 20
    AddTextButton(1, &others[kPanelSlots - 1], "ignored");
    EXPECT_EQ(others[kPanelSlots - 1].FirstButton, nullptr);
    for (PanelRecord& p : others) {
        ActivatePanel(&p);
        ClosePanel(&p);
    }
    ActivatePanel(&SharedPanel);
    ClosePanel(&SharedPanel);
    EXPECT_EQ(SharedPanel.Slot, -1);
    for (const PanelSlot& s : PanelSlotTable) EXPECT_EQ(s.InUse, 0);
}

TEST_F(Panels, StatesAndRedrawsNeedAButtonOfTheId)
{
    BuildTwoButtons();
    EXPECT_TRUE(SetButtonState(&SharedPanel, 2, kButtonPressed));
    EXPECT_FALSE(SetButtonState(&SharedPanel, 77, kButtonPressed));
    EXPECT_FALSE(RedrawButton(&SharedPanel, 77));
    EXPECT_TRUE(RedrawButton(&SharedPanel, 2));
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], 200, 100), 22);
    EXPECT_FALSE(SetButtonPaintCallback(&SharedPanel, 77, SetTextColourScheme1));
    // A label (state 4) with a positive id still answers clicks.
    SetButtonState(&SharedPanel, 1, kButtonLabel);
    Click(101, 101);
    EXPECT_EQ(PollButtons(1), 1);
    EXPECT_EQ(HoveredId, -1);  // but it is never highlighted
}

// A chosen button (pressed and marked) keeps its pressed frame through the pointer passing over it and
// the flash of a click; a button only in state 2 loses it to the click.
TEST_F(Panels, AChosenButtonStaysDrawnPressed)
{
    BuildTwoButtons();
    EXPECT_FALSE(ShowButtonChosen(&SharedPanel, 77));
    EXPECT_FALSE(SetButtonMark(&SharedPanel, 77, 1));
    ASSERT_TRUE(ShowButtonChosen(&SharedPanel, 1));
    SetButtonState(&SharedPanel, 2, kButtonPressed);
    RedrawButton(&SharedPanel, 2);
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], 100, 100), 22);
    Click(105, 105);
    EXPECT_EQ(PollButtons(1), 1);
    gInputState.mouseX = gInputState.mouseY = 400;  // the pointer leaves
    PollButtons(0);
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], 100, 100), 22) << "the chosen button lost its pressed frame";
    Click(205, 105);
    EXPECT_EQ(PollButtons(1), 2);
    gInputState.mouseX = gInputState.mouseY = 400;
    PollButtons(0);
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], 200, 100), 20);
    // The label state wins over a mark: an inactive button never looks pressed.
    SetButtonState(&SharedPanel, 1, kButtonLabel);
    RedrawButton(&SharedPanel, 1);
    EXPECT_EQ(plat::GetPixel(gPanes[kPaneWholeScreen], 100, 100), 24);
}

TEST_F(Panels, WaitForKeyOrClickLeavesTheKeyForTheCaller)
{
    BuildTwoButtons();
    plat::ScriptedInput script;
    const std::uint64_t base = GameWindowLayer().FrameCount();
    script.Key(base + 3, 'Y');
    screen.Script(script);
    WaitForKeyOrClick();
    EXPECT_EQ(gInputState.lastKey, 'y');
    plat::ScriptedInput clicks;
    clicks.Click(GameWindowLayer().FrameCount() + 2, 5, 5);
    screen.Script(clicks);
    WaitForKeyOrClick();
    EXPECT_EQ(gInputState.lastKey, 0);
    EXPECT_EQ(gInputState.left, 0);
}

} // namespace

namespace {

// Columns of the whole-screen pane in the rows from y0 to y1 that hold ink.
int InkRightOf(int x, int y0, int y1)
{
    const plat::Pane& p = gPanes[kPaneWholeScreen];
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int c = x; c < p.Width(); ++c) ink += plat::GetPixel(p, c, y) != 0 ? 1 : 0;
    return ink;
}

TEST_F(Panels, ALabelLongerThanItsPictureButtonIsCutAtTheButtonsEdge)
{
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    const std::string title = "Werra Bridge: assault against the computer, 6/1985 and more";
    AddShapeTextButton(&SharedPanel, 1, 100, 100, &sheet, 0, "%s", title.c_str());
    ActivatePanel(&SharedPanel);
    const ButtonRecord* b = FindButton(&SharedPanel, 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::string(b->Label), title) << "the label itself is kept";
    plat::FillPane(gPanes[kPaneWholeScreen], 0);
    DrawButton(SharedPanel, *const_cast<ButtonRecord*>(b));
    EXPECT_GT(InkRightOf(b->X0, b->Y0, b->Y1), 0);
    EXPECT_EQ(InkRightOf(b->X1, b->Y0, b->Y1), 0);
    EXPECT_GT(InkRightOf(b->X1 - 10, b->Y0, b->Y1), 0) << "the label runs up to the edge";
}

TEST_F(Panels, ATextButtonsLabelStopsAtItsLimit)
{
    CreatePanel(&SharedPanel, 0, 0, -1, "");
    ButtonStyle = {1, 0, 0, 0, 0, 0, nullptr, 0};  // no bevel: every pixel drawn is the label's
    AddTextButtonAt(1, 20, 50, &SharedPanel, "%s", "A long row label that would run far to the right");
    ActivatePanel(&SharedPanel);
    ButtonRecord* b = FindButton(&SharedPanel, 1);
    ASSERT_NE(b, nullptr);
    ASSERT_GT(b->X1, 80);
    b->LabelLimit = 80;
    plat::FillPane(gPanes[kPaneWholeScreen], 0);
    DrawButton(SharedPanel, *b);
    EXPECT_GT(InkRightOf(20, b->Y0, b->Y1), 0);
    EXPECT_EQ(InkRightOf(80, b->Y0, b->Y1), 0);
}

} // namespace
