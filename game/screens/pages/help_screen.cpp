/*
 * Shows long text files a page at a time and remembers where earlier pages began, so that the
 * reader can go back. RunTextScreen owns the loop and a TextPagerState; DrawTextScreen draws one
 * page, which yields the offset of the next, and only then can the paging buttons be chosen. The
 * pager functions change nothing but that state, and the redraw that follows makes the change
 * visible. ShowHelpScreen and ShowFormationText supply the file, the box height and a function
 * that places their buttons.
 */
#include "game/screens/pages/help_screen.h"

#include <cstdio>

#include "platform/clock.h"

#include "game/core/files/data_files.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

// Each buttonId is 100 plus the entry's own index, because RunTextScreen turns a pressed id back
// into a topic by subtracting 100. Entries can't be reordered without renumbering them and
// adjusting kTopicOrder.
const std::array<HelpTopic, kHelpTopics> HelpTopicTable = {{
    {"Bexor HELP", 477, 100, "MAIN HELP", "Goto the main Bexor help item"},
    {"PBEM HELP", 477, 101, "PBEM HELP", "Read help on PBEM procedures"},
    {"GAME HELP", 477, 102, "GAME HELP", "Read help on game play procedures"},
    {"DEPLOYMENT HELP", 450, 103, "DEPLOY HELP", "Read help on deployment"},
    {"EDITOR HELP", 472, 104, "EDITOR HELP", "Read help on scenario editor"},
    {"MAP GENERATOR HELP", 436, 105, "MAPGEN HELP", "Read help on The Random Map generator"},
}};

void ResetPager(TextPagerState& s)
{
    s = TextPagerState{};
}

bool PagerHasBeginning(const TextPagerState& s) { return s.offset > 0; }

// A negative offset, or one from kTextFinished upwards, means that no page follows.
bool PagerHasMore(const TextPagerState& s) { return s.next >= 0 && s.next < kTextFinished; }

void PagerBeginning(TextPagerState& s)
{
    s.offset = 0;
    s.page = 0;
}

// The history keeps the latest kPageHistorySize page starts in a ring, so
// MORE goes on working past that many pages and nothing is written beyond it.
void PagerMore(TextPagerState& s)
{
    // Without a next page the state stays as it is. Otherwise the current start is stored under
    // its page index: from a fresh state, page 1 at offset 0 puts 0 in history[1] and moves on to
    // page 2.
    if (!PagerHasMore(s)) return;
    if (s.page >= 0) {
        s.history[static_cast<std::size_t>(s.page % kPageHistorySize)] = s.offset;
        if (s.page > s.highest) s.highest = s.page;
    }
    s.offset = s.next;
    ++s.page;
}

void PagerPrevious(TextPagerState& s)
{
    if (s.page <= 0) {
        PagerBeginning(s);
        return;
    }
    // With highest at 2001 the ring holds pages 2 to 2001, since 2001 % 2000 has overwritten slot
    // 1. Going back to page 1 therefore restarts the text instead of using the offset of page
    // 2001.
    --s.page;
    // A page start that fell out of the ring is gone; the text starts again.
    if (s.page <= s.highest - kPageHistorySize) {
        PagerBeginning(s);
        return;
    }
    s.offset = s.history[static_cast<std::size_t>(s.page % kPageHistorySize)];
}

std::string HelpFileName(std::int16_t topic)
{
    char name[64];
    // The precision pads with zeros to three digits, so topic 4 gives help004.txt.
    std::snprintf(name, sizeof name, "game data/text/help%.3d.txt", static_cast<int>(topic));
    return name;
}

std::string FormationTextFileName(std::int16_t nation, std::int16_t formationType)
{
    char name[64];
    // Nation 2 with formation type 15 gives ft002015.txt.
    std::snprintf(name, sizeof name, "game data/text/ft%-.3d%-.3d.txt", static_cast<int>(nation),
                  static_cast<int>(formationType));
    return name;
}

namespace {

constexpr std::int16_t kBeginningId = 700, kMoreId = 701, kPreviousId = 702, kExitId = 999;

struct TextScreen {
    std::string file;
    std::int16_t boxBottom = 420;
    // Places EXIT, the paging buttons and anything of the screen's own.
    void (*buttons)(const TextPagerState&, int ox, int oy, const void* extra) = nullptr;
    // Handed to the buttons function at every drawing, so what it points at must outlive the loop.
    const void* extra = nullptr;
    bool recentre = false;
};

std::int16_t At(int origin, int v) { return static_cast<std::int16_t>(origin + v); }

void PagingButton(std::int16_t id, int x, int y, const char* label, const char* help)
{
    AddShapeTextButton(&SharedPanel, id, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                       CurrentButtonShapes(), 20, "%s", label);
    SetButtonHelp(id, "%s", help);
}

// The three positions are those of BEGINNING, PREVIOUS and MORE, in that order. Nothing is placed
// for a move that the state can't make.
void OfferPaging(const TextPagerState& s, int ox, int oy, const int (&pos)[3][2])
{
    if (PagerHasBeginning(s)) {
        PagingButton(kBeginningId, ox + pos[0][0], oy + pos[0][1], "BEGINNING", "Show text from the start");
        PagingButton(kPreviousId, ox + pos[1][0], oy + pos[1][1], "PREVIOUS", "Go back to the last page of text");
    }
    if (PagerHasMore(s)) PagingButton(kMoreId, ox + pos[2][0], oy + pos[2][1], "MORE", "Show more text");
}

void DrawTextScreen(TextScreen& screen, TextPagerState& s)
{
    int ox = 0, oy = 0;
    if (screen.recentre)
        CentreFixedPanes(ox, oy);
    else
        GetScreenOrigin(ox, oy);
    ActivatePanel(&SharedPanel);
    CurrentPane = kPaneWholeScreen;
    DrawBackgroundShape("BIGLCD2.Shp");
    SelectButtonSheet("battle.shp");
    SetStatusLinePane(At(ox, 66), At(oy, 4), At(ox, 572), At(oy, 20));
    CreatePanel(&SharedPanel, At(ox, 0), At(oy, 0), -1, "");
    ShowHoverInfo(-1, 0);
    // Page starts are never negative, so such an offset falls back to the start of the file.
    if (s.offset < 0) {
        s.offset = 0;
        s.page = 0;
    }
    s.next = DrawTextFilePage(screen.file.c_str(), At(ox, 40), At(oy, 40), At(ox, 430), At(oy, screen.boxBottom), 0,
                              s.offset);
    // This has to follow the drawing of the page, because the choice to offer MORE reads the
    // s.next set just above.
    screen.buttons(s, ox, oy, screen.extra);
    PumpAndRefresh();
}

// Runs the page loop; `topic` is the help topic switched by its buttons (null
// on the formation text screen).
void RunTextScreen(TextScreen& screen, std::int16_t* topic)
{
    ClearActivePanels();
    ResetPointer();
    ClearButtonHelp();
    TextPagerState s;
    ResetPager(s);
    bool redraw = true;
    while (ScreenInputAvailable()) {
        if (redraw) DrawTextScreen(screen, s);
        // Any handled button leads to a redraw; only the idle branch below clears the flag again
        // and sleeps briefly, so waiting doesn't keep the processor busy.
        redraw = true;
        const std::int16_t id = PollButtons(1);
        if (id == kBeginningId) {
            PagerBeginning(s);
        } else if (id == kMoreId) {
            PagerMore(s);
        } else if (id == kPreviousId) {
            PagerPrevious(s);
        } else if (id == kExitId || id == kEscapeButtonId) {
            break;
        } else if (topic != nullptr && id >= 100 && id < 100 + kHelpTopics) {
            *topic = static_cast<std::int16_t>(id - 100);
            // The new file starts at offset 0 while the page index runs on. That does no harm:
            // PREVIOUS isn't offered at offset 0, and the next MORE stores this start under the
            // current index.
            screen.file = HelpFileName(*topic);
            s.offset = 0;
        } else {
            redraw = false;
            PumpAndRefresh();
            plat::SleepMs(5);
        }
    }
    PresentScreen();
    ClosePanel(&SharedPanel);
    ClearActivePanels();
}

// The topic buttons' column, top to bottom.
constexpr int kTopicOrder[kHelpTopics] = {0, 2, 3, 4, 1, 5};

void HelpButtons(const TextPagerState& s, int ox, int oy, const void* extra)
{
    // Points at the same variable that RunTextScreen changes, so the title follows a switch of
    // topic.
    const std::int16_t topic = *static_cast<const std::int16_t*>(extra);
    const HelpTopic& t = HelpTopicTable[static_cast<std::size_t>(topic)];
    const int previousFont = gResources.currentFont;
    SelectFont(kQdFont1);
    PrintAt(At(ox, t.titleX), At(oy, 45), "%s", t.title);
    SelectFont(previousFont);
    static constexpr int kPos[3][2] = {{55, 420}, {185, 420}, {315, 420}};
    OfferPaging(s, ox, oy, kPos);
    // The rows lie 40 apart from 75 on. Row 4 shows table entry 1, PBEM HELP, at 235, and its id
    // still selects topic 1 whatever its place in the column.
    for (int row = 0; row < kHelpTopics; ++row) {
        const HelpTopic& b = HelpTopicTable[static_cast<std::size_t>(kTopicOrder[row])];
        PagingButton(b.buttonId, ox + 450, oy + 75 + 40 * row, b.label, b.help);
    }
    PagingButton(kExitId, ox + 450, oy + 420, "EXIT", "Exit the help screen");
}

void FormationButtons(const TextPagerState& s, int ox, int oy, const void*)
{
    PagingButton(kExitId, ox + 450, oy + 40, "EXIT", "Exit the formation information screen");
    static constexpr int kPos[3][2] = {{450, 110}, {450, 145}, {450, 75}};
    OfferPaging(s, ox, oy, kPos);
}

} // namespace

void ShowHelpScreen(std::int16_t topic)
{
    // A topic outside the table opens the main help rather than reading past it.
    if (topic < 0 || topic >= kHelpTopics) topic = 0;
    // The address of topic goes in twice, here for HelpButtons to read and below for the loop to
    // write.
    TextScreen screen{HelpFileName(topic), 420, HelpButtons, &topic, false};
    RunTextScreen(screen, &topic);
}

void ShowFormationText(std::int16_t nation, std::int16_t formationType)
{
    TextScreen screen{FormationTextFileName(nation, formationType), 430, FormationButtons, nullptr, true};
    // The null topic keeps ids 100 to 105 from switching files on this screen.
    RunTextScreen(screen, nullptr);
}
