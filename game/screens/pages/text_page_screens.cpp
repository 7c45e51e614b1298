/*
 * Builds the names of scenario and campaign text files and shows such a file page by page over a
 * full-screen background. Each show function fills a PageScreen with the file, the text box, the
 * callbacks and the label, checks that the file has a size above zero, and hands it to RunPages.
 * RunPages draws a page, takes the offset the drawer returns as the start of the next one, and
 * turns button ids into page moves or a result. The background callback runs before the button
 * callbacks, because it selects the sheet that CurrentButtonShapes then gives them.
 */
#include "game/screens/pages/text_page_screens.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/clock.h"

#include "game/core/files/data_files.h"

#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_pages.h"

namespace {

// The order of the ids matters: RunPages leaves its loop on any id of kContinue or more, so an id
// for moving between pages has to stay below 3.
constexpr std::int16_t kBack = 1, kForward = 2, kContinue = 3, kExitId = 9999;

// How one of the two screens looks; the page loop is common.
struct PageScreen {
    // The show functions fill the fields by position from here through allowExit, so a field put
    // in between would shift their values.
    std::string file;
    void (*background)() = nullptr;
    // Corners in layout coordinates; RunPages adds ox and oy when it draws.
    int boxX0, boxY0, boxX1, boxY1;
    void (*buttons)(const PageScreen&) = nullptr;
    // Only the pointer is held, so the caller's text has to live until RunPages returns.
    const char* continueLabel = "";
    std::uint8_t allowExit = 0;
    // Left at 0 by the show functions; Centre fills them on entry to RunPages and again before
    // each page is drawn.
    int ox = 0, oy = 0;
    void (*paging)(const PageScreen&, int page, std::int32_t next) = nullptr;  // none: PagingButtons
    int maxPages = 0;  // 0: no limit
};

const fmt::ShapeSheet* MenuButtons() { return &gResources.sheets[kMenuBut1]; }

void Centre(PageScreen& s) { CentreFixedPanes(s.ox, s.oy); }

std::int16_t At(int origin, int v) { return static_cast<std::int16_t>(origin + v); }

void PagingButtons(const PageScreen& s, int page, std::int32_t next)
{
    if (page > 0) {
        AddShapeButton(&SharedPanel, kBack, At(s.ox, 590), At(s.oy, 430), MenuButtons(), 25, 0);
        DrawShapeFrame(kPaneWholeScreen, MenuButtons(), 45, At(s.ox, 590), At(s.oy, 448));
    }
    if (next != kTextFinished) {
        DrawShapeFrame(kPaneWholeScreen, MenuButtons(), 46, At(s.ox, 590), At(s.oy, 448));
        AddShapeButton(&SharedPanel, kForward, At(s.ox, 590), At(s.oy, 450), MenuButtons(), 30, 0);
    }
}

// The result passed in is what comes back when input stops being available before a button ends
// the loop; kContinue turns it into 1 and a higher id into 0.
std::uint8_t RunPages(PageScreen& s, std::uint8_t result)
{
    Centre(s);
    StopPaletteCycling();
    ClosePanel(&SharedPanel);
    SetGameCursor(nullptr, kCursorArrow);
    // The page starts grow with the pages shown: a long result text pages on
    // to its end (a fixed stack of 30 kept offering the arrow past its last
    // entry and showed the same page again).
    std::vector<std::int32_t> starts;
    starts.reserve(kTextPageStack);
    int page = 0;
    std::int32_t offset = 0, next = 0;
    bool redraw = true;
    std::int16_t id = -1;
    while (ScreenInputAvailable()) {
        if (redraw) {
            CurrentPane = kPaneWholeScreen;
            Centre(s);
            s.background();
            // Cuts the stack back to the current page. With starts 0, 900 and 1700, going back
            // from page 2 sets the offset to 900 and leaves two entries; going forward adds the
            // third again.
            starts.resize(static_cast<std::size_t>(page) + 1);
            starts[static_cast<std::size_t>(page)] = offset;
            // Returns the offset where the next page begins, or kTextFinished at the end of the
            // text. A negative value gets no paging buttons and no forward move.
            next = DrawTextFilePage(s.file.c_str(), At(s.ox, s.boxX0), At(s.oy, s.boxY0), At(s.ox, s.boxX1),
                                    At(s.oy, s.boxY1), 0, offset);
            // A page that shows nothing cannot be paged past: no arrow for it.
            if (next >= 0 && next != kTextFinished && next <= offset) next = kTextFinished;
            ActivatePanel(&SharedPanel);
            CreatePanel(&SharedPanel, At(s.ox, 110), At(s.oy, 330), -1, "");
            // Pages count from 0, so with a limit of 30 page 29 is the last. Setting next to
            // kTextFinished stops both the arrow and the forward branch below.
            if (s.maxPages > 0 && page + 1 >= s.maxPages) next = kTextFinished;
            if (next >= 0) (s.paging != nullptr ? s.paging : PagingButtons)(s, page, next);
            s.buttons(s);
            PumpAndRefresh();
            redraw = false;
        }
        id = PollButtons(1);
        if (id == kBack && page > 0) {
            offset = starts[static_cast<std::size_t>(--page)];
            redraw = true;
        } else if (id == kForward && next >= 0 && next != kTextFinished) {
            ++page;
            offset = next;
            redraw = true;
        } else if (id == kContinue) {
            result = 1;
        } else if (id >= kContinue) {
            result = 0;  // "Exit" and Esc
        }
        if (id >= kContinue) break;
        PumpAndRefresh();
        // Keeps the loop from spinning while it waits for a button.
        plat::SleepMs(5);
    }
    PresentScreen();
    ClosePanel(&SharedPanel);
    return result;
}

void LcdBackground()
{
    DrawBackgroundShape("biglcd.shp");
    SelectButtonSheet("battle.shp");
}

void GoOnButton(const PageScreen& s)
{
    AddShapeTextButton(&SharedPanel, kContinue, At(s.ox, 150), At(s.oy, 422), CurrentButtonShapes(), 20, "Go On");
}

void CampaignBackground()
{
    SelectButtonSheet("battle.shp");
    DrawShapeFrame(kPaneWholeScreen, CurrentButtonShapes(), 287, 0, 0);
    DrawShapeFrame(kPaneWholeScreen, CurrentButtonShapes(), 286, 50, 30);
}

// Serves both campaign screens, so the buttons come from whichever sheet the background selected.
// The label goes through "%s" so that a percent sign in it is not read as a format.
void CampaignButtons(const PageScreen& s)
{
    AddShapeTextButton(&SharedPanel, kContinue, At(s.ox, 294), At(s.oy, 422), CurrentButtonShapes(), 20, "%s",
                       s.continueLabel);
    if (s.allowExit != 0)
        AddShapeTextButton(&SharedPanel, kExitId, At(s.ox, 294), At(s.oy, 436), CurrentButtonShapes(), 20, "Exit");
}

void UserCampaignBackground()
{
    DrawBackgroundShape("biglcd.shp");
    SelectButtonSheet("krvopen.shp");
}

void UserCampaignPaging(const PageScreen& s, int page, std::int32_t next)
{
    if (page > 0) AddShapeButton(&SharedPanel, kBack, At(s.ox, 540), At(s.oy, 415), CurrentButtonShapes(), 25, 0);
    if (next != kTextFinished)
        AddShapeButton(&SharedPanel, kForward, At(s.ox, 540), At(s.oy, 435), CurrentButtonShapes(), 30, 0);
}

} // namespace

// Number 7, kind 5 and node 12 give "campaigns/U007i012.txt". A kind outside 0 to 5 is clamped, so
// the letter index stays inside the table.
std::string UserCampaignTextName(std::int16_t number, std::int16_t kind, std::int16_t node)
{
    static const char kLetters[] = "abcdei";
    char name[64];
    std::snprintf(name, sizeof name, "campaigns/U%.3d%c%.3d.txt", static_cast<int>(number),
                  kLetters[std::clamp<int>(kind, 0, 5)], static_cast<int>(node));
    return name;
}

// Node comes before kind here but after it in UserCampaignTextName; both are int16, so the
// compiler does not catch a swap.
bool ShowUserCampaignText(std::int16_t number, std::int16_t node, std::int16_t kind, const char* label,
                          bool exitAllowed)
{
    // Clamped here as well, because the fallback below computes a result code from kind: 2 becomes
    // 1003, the file scendrw.txt.
    kind = static_cast<std::int16_t>(std::clamp<int>(kind, 0, 5));
    PageScreen s{UserCampaignTextName(number, kind, node), UserCampaignBackground, 40, 40, 580, 400,
                 CampaignButtons, label != nullptr ? label : "", static_cast<std::uint8_t>(exitAllowed ? 1 : 0)};
    s.paging = UserCampaignPaging;
    s.maxPages = kTextPageStack;
    if (GetDataFileSize(s.file.c_str()) <= 0) {
        if (kind == 5) return true;
        s.file = ScenarioResultTextName(static_cast<std::int16_t>(1001 + kind));
        if (GetDataFileSize(s.file.c_str()) <= 0) return true;
    }
    const bool goOn = RunPages(s, exitAllowed ? 0 : 1) != 0;
    return exitAllowed ? goOn : true;  // without Exit, Esc goes on too
}

std::string ScenarioResultTextName(std::int16_t resultCode)
{
    static const char* const kNames[5] = {"scenarios/scendd.txt", "scenarios/scenmd.txt", "scenarios/scendrw.txt",
                                          "scenarios/scenmv.txt", "scenarios/scendv.txt"};
    // A code outside the five results names no file rather than one past the table.
    if (resultCode < 1001 || resultCode > 1005) return {};
    return kNames[resultCode - 1001];
}

// Kind 1, number 3 and suffix 0 give "campaigns/campACin.txt"; number 70 gives
// "campaigns/campA070in.txt".
std::string CampaignTextName(std::int16_t kind, std::int16_t number, std::int16_t suffixIndex)
{
    static const char* const kSuffix[4] = {"in", "lo", "mv", "dv"};
    if (suffixIndex < 0 || suffixIndex > 3) return {};
    char name[64];
    // A number past 62 would give a byte above '~' (or wrap into NUL, '/' or
    // '.'), so it is written in three digits; 1 to 62 keep their letter.
    if (number >= 1 && number <= 62)
        std::snprintf(name, sizeof name, "campaigns/camp%c%c%s.txt", static_cast<char>(kind + 64),
                      static_cast<char>(number + 64), kSuffix[suffixIndex]);
    else
        std::snprintf(name, sizeof name, "campaigns/camp%c%03d%s.txt", static_cast<char>(kind + 64), number,
                      kSuffix[suffixIndex]);
    return name;
}

std::uint8_t ShowScenarioTextPages(std::int16_t resultCode)
{
    PageScreen s{ScenarioResultTextName(resultCode), LcdBackground, 40, 80, 600, 450, GoOnButton, "", 0};
    // Whether the file can be read is told by its size, not by a trial drawing.
    if (s.file.empty() || GetDataFileSize(s.file.c_str()) <= 0) return 1;
    const std::uint8_t result = RunPages(s, 0);
    // Clears the buttons and the key that closed the pages, so the next screen does not find them
    // still set.
    gInputState.left = gInputState.right = 0;
    gInputState.lastKey = 0;
    return result;
}

std::uint8_t ShowCampaignTextPages(std::int16_t kind, std::int16_t number, std::int16_t suffixIndex,
                                   const char* continueLabel, std::uint8_t allowExit)
{
    // Serves as the answer for a missing file and as the starting result of RunPages. Esc still
    // returns 0 when Exit is not offered, unlike in ShowUserCampaignText.
    const std::uint8_t result = allowExit == 0 ? 1 : 0;
    PageScreen s{CampaignTextName(kind, number, suffixIndex), CampaignBackground, 480, 40, 600, 450,
                 CampaignButtons, continueLabel != nullptr ? continueLabel : "", allowExit};
    if (s.file.empty() || GetDataFileSize(s.file.c_str()) <= 0) return result;
    return RunPages(s, result);
}
