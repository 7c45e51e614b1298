// EDIT CAMPAIGN: the user campaign's name, nation, verdict levels and core
// type, and its node table of linked scenarios, result links and points; a
// node's title button opens the scenario list that links a scenario to it.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/screen_layout.h"

#include "game/data/campaign/user_campaign_record.h"
#include "game/data/map/nation_flags.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/slot_comments.h"
#include "game/data/shell/settings.h"

#include "game/rules/campaign/user_campaign_editing.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_panes.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/campaign/campaign_runs.h"
#include "game/screens/pages/button_screen_loop.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/nation_pick.h"
#include "game/screens/setup/setup_drawing.h"

namespace {

// A button in the node table has the id base + row, so the bases are 100 apart and a page must
// hold fewer than 100 rows. Ids 60 to 63 are the four victory levels and 64 the divisor, drawn by
// one loop. The ids from 500 and 600 belong to the scenario list.
constexpr std::int16_t kFlag = 2, kName = 3, kSave = 10, kCancelPick = 49, kEndValue = 50, kNextNodes = 51,
                       kPreviousNodes = 52, kClearSelection = 53, kLevels = 60, kDivisor = 64, kCoreType = 65,
                       kTitle = 200, kNodeNumber = 1000, kBuy = 1100, kSupport = 1200, kAir = 1300,
                       kScenarioRow = 500, kPreviousSlots = 600, kNextSlots = 601, kExit = kEscapeButtonId;
// Ordered from decisive loss to decisive victory, the same order as the link helps, prompts,
// column heads and NodeLink's second index. 500 and 600 are passed over because the scenario list
// uses them.
constexpr std::int16_t kLinkIds[kUserCampaignLinks] = {300, 400, 700, 800, 900};
constexpr std::int16_t kTextButton = 8;
constexpr int kRowY = 118, kRowStep = 10;
constexpr char kNoName[] = "A Campaign With No Name";

struct EditorState {
    std::int16_t campaign = 0;
    // True while the scenario list stands in place of the node table.
    bool picker = false;
    int firstNode = 0;
    int firstSlot = 0;
    // -1 means nothing is selected; node 0 is a real choice, so tests must use >= 0. The value
    // 1000 ends the campaign where it is linked.
    int selected = -1;  // a node number or 1000
    // The node that waits for a scenario. It is set together with picker, and Link reads it.
    int linking = -1;
    bool redraw = true;
    bool exit = false;
};

UserCampaignRecord& U() { return gUserCampaign; }

// The editor's message box, a second or until a key or click; a success
// shows on colour 12, an error on 15.
constexpr int kSuccessFill = 12, kErrorFill = 15;
void ShowEditorMessage(const char* text, int fill = kErrorFill)
{
    const int pane = ShowFramedMessage(text, 190, 41, 450, 55, fill);
    if (pane < 0) return;
    // Forgets the key or click that started the action; otherwise it would dismiss the message at
    // once.
    gInputState.lastKey = 0;
    gInputState.left = gInputState.right = 0;
    const std::uint32_t until = plat::Milliseconds() + 1000;
    while (plat::Milliseconds() < until && gInputState.lastKey == 0 && !gInputState.left && !gInputState.right) {
        PumpAndRefresh();
        plat::SleepMs(5);
    }
    FreeTempPane(pane);
    // The key that dismissed the message is used up, so the editor does not take it as a command.
    gInputState.lastKey = 0;
}

// Row i of the page shows node firstNode + i, while the button ids carry only the row: with
// firstNode 20, row 3 is node 23 and its title button 203. Rows past the last node stay blank.
void DrawNodeRow(const EditorState& s, int i)
{
    const int n = s.firstNode + i;
    if (n >= kUserCampaignNodes) return;
    const auto y = static_cast<std::int16_t>(kRowY + kRowStep * i);
    const auto id = [i](int base) { return static_cast<std::int16_t>(base + i); };
    static constexpr const char* kLinkHelps[kUserCampaignLinks] = {
        "Change the scenario link for decisive loss result", "Change the scenario link for marginal loss result",
        "Change the scenario link for a draw result", "Change the scenario link for a marginal victory result",
        "Change the scenario link for a decisive victory result"};
    AddTextButtonAt(id(kNodeNumber), 22, y, &SharedPanel, "%.3d", n);
    SetButtonHelp(id(kNodeNumber), "Select this number, then click on a scenario link to change it");
    // An empty node gets a button too, since pressing it is how a scenario is linked there.
    if (U().NodeInUse[n] != 0) AddTextButtonAt(id(kTitle), 52, y, &SharedPanel, "%s", U().NodeTitle[n]);
    else AddTextButtonAt(id(kTitle), 52, y, &SharedPanel, "-------------- No Scenario --------------");
    SetButtonHelp(id(kTitle), "Link a scenario to this spot in the campaign. Press again to delete link.");
    for (int l = 0; l < kUserCampaignLinks; ++l) {
        // The columns stand at x 290, 326, 362, 398 and 434; DrawNodeMode places their heads by
        // the same sum.
        AddTextButtonAt(id(kLinkIds[l]), static_cast<std::int16_t>(290 + 36 * l), y, &SharedPanel, "%.4d",
                        U().NodeLink[n][l]);
        SetButtonHelp(id(kLinkIds[l]), "%s", kLinkHelps[l]);
    }
    AddTextButtonAt(id(kBuy), 475, y, &SharedPanel, "%.5d", U().NodeBuyPoints[n]);
    SetButtonHelp(id(kBuy), "Select this to change buy points for this scenario node");
    AddTextButtonAt(id(kSupport), 530, y, &SharedPanel, "%.5d", U().NodeSupport[n]);
    SetButtonHelp(id(kSupport), "Select this to change battle support points for this scenario node");
    AddTextButtonAt(id(kAir), 590, y, &SharedPanel, "%.2d", U().NodeAirStrikes[n]);
    SetButtonHelp(id(kAir), "Select this to change the air strike number for this scenario node");
}

void DrawNodeMode(const EditorState& s)
{
    CountNodesInUse();
    // The placeholder goes into the record itself and not just onto the button. UserCampaignEditor
    // takes an empty name as the sign of a new campaign.
    if (U().Name[0] == '\0') std::snprintf(U().Name, sizeof U().Name, "%s", kNoName);
    const fmt::ShapeSheet* shapes = CurrentButtonShapes();
    AddShapeTextButton(&SharedPanel, kName, 100, 30, shapes, kTextButton, "%s", U().Name);
    SetButtonHelp(kName, "Name the campaign");
    AddShapeTextButton(&SharedPanel, kSave, 400, 440, shapes, kTextButton, "SAVE");
    SetButtonHelp(kSave, "Save the campaign data");
    AddShapeTextButton(&SharedPanel, kExit, 520, 440, shapes, kTextButton, "EXIT");
    SetButtonHelp(kExit, "Exit the campaign editor");
    SelectFont(kQdFont4);
    SetPlainInk(13);
    PrintAt(240, 32, "Victory Conditions:");
    static constexpr const char* kLevelNames[5] = {"ML Level", "== Level", "MV Level", "DV Level", "BPR Div"};
    static constexpr const char* kLevelHelps[5] = {"Change the score to achieve a MARGINAL LOSS for the campaign",
                                                   "Change the score to achieve a DRAW for the campaign",
                                                   "Change the score to achieve a MARGINAL VICTORY for the campaign",
                                                   "Change the score to achieve a DECISIVE VICTORY for the campaign",
                                                   "Change the VP allocated for remaining buy points (0=ignore)"};
    for (int v = 0; v < 5; ++v) {
        const auto x = static_cast<std::int16_t>(240 + 64 * v);
        PrintAt(x, 44, "%s", kLevelNames[v]);
        // The fifth value is the divisor, which is read as unsigned: 40000 kept in 16 signed bits
        // is -25536 and prints as 40000 again.
        const unsigned value = v < 4 ? U().ScoreLevel[v] : static_cast<std::uint16_t>(U().VictoryDivisor);
        AddTextButtonAt(static_cast<std::int16_t>(kLevels + v), x, 56, &SharedPanel, "%.4u", value);
        SetButtonHelp(static_cast<std::int16_t>(kLevels + v), "%s", kLevelHelps[v]);
    }
    PrintAt(240, 72, "Campaign Type:");
    AddTextButtonAt(kCoreType, 330, 72, &SharedPanel, "%s", U().CoreType == kFixedCore ? "FIXED Core" : "OPEN Core");
    SetButtonHelp(kCoreType, "Change the Campaign to a 'Fixed Core' or 'Open Core' Campaign");
    PrintAt(22, 90, "Linked Scenario Array for Campaign #%.4d", s.campaign);
    PrintAt(22, 104, "Node                Scenario Name");
    static constexpr const char* kHeads[] = {" DL", " ML", "<-==+>", " MV", " DV"};
    for (int l = 0; l < kUserCampaignLinks; ++l) PrintAt(static_cast<std::int16_t>(290 + 36 * l), 104, "%s", kHeads[l]);
    PrintAt(475, 104, "Build");
    PrintAt(530, 104, "Support");
    PrintAt(590, 104, "Flights");
    // The rows in the list screens' plain text buttons, 10 pixels apart.
    const ButtonStyleRecord saved = ButtonStyle;
    // ButtonStyle is global, so the plain style is put on for the rows alone and the saved one
    // restored before the buttons below them are made.
    ButtonStyle = {1, 0, 0, 0, 0, 0, SetTextColourScheme8, 0};
    for (int i = 0; i < kNodesPerPage; ++i) DrawNodeRow(s, i);
    ButtonStyle = saved;
    AddTextButtonAt(kEndValue, 22, 378, &SharedPanel, "1000 -> End Campaign");
    SetButtonHelp(kEndValue, "Select this number, then click on a scenario link to end the campaign at that point");
    // Shown only while a number is held, because a held number changes what a click on a link
    // does.
    if (s.selected >= 0) {
        AddTextButtonAt(kClearSelection, 170, 378, &SharedPanel, "Clear Selection (%d)", s.selected);
        SetButtonHelp(kClearSelection, "Clear selection ");
    }
    AddTextButtonAt(kNextNodes, 330, 378, &SharedPanel, "NEXT");
    SetButtonHelp(kNextNodes, "-> To next page of scenario nodes");
    if (s.firstNode > 0) {
        AddTextButtonAt(kPreviousNodes, 380, 378, &SharedPanel, "PREVIOUS");
        SetButtonHelp(kPreviousNodes, "<- To previous page of scenario nodes");
    }
}

// Rebuilds the whole panel for the page that is up. The flag button is on both pages, which is why
// Act handles it before asking whether the list is open.
void Redraw(const EditorState& s)
{
    int ox = 0, oy = 0;
    CentreFixedPanes(ox, oy);
    OpenLcdMenuPanel();
    AddShapeButton(&SharedPanel, kFlag, 20, 26, CurrentButtonShapes(), NationFlagShape(U().Nation, 1), 0);
    SetButtonHelp(kFlag, "Pick a nation for this campaign, currently %s", NationShortName(U().Nation));
    if (s.picker) {
        AddShapeTextButton(&SharedPanel, kCancelPick, 400, 440, CurrentButtonShapes(), kTextButton,
                           "CANCEL scenario selection");
        SetButtonHelp(kCancelPick, "<- To previous page of scenario nodes");
        LoadListChooser(ListScenarios, static_cast<std::int16_t>(s.firstSlot));
    } else {
        DrawNodeMode(s);
    }
    PumpAndRefreshPane(kPaneWholeScreen);
}

// Callers store the value only on true, so a cancelled prompt leaves the record as it was.
bool AskNumber(const char* prompt, std::int32_t& value) { return InputNumberOrCancel(kPaneStatusLine, prompt, value); }

void AskName()
{
    // The name is typed into a buffer of its own, so cancelling keeps the old one.
    char buffer[120] = {};
    // The prompt has the top line to itself, as the screen's other prompts do:
    // drawn over the hover line, "Name the campaign" stayed under it.
    plat::FillPane(gPanes[kPaneStatusLine], 12);
    // The pane is switched for the prompt and put back, so later drawing does not land in the
    // status line.
    const std::int32_t pane = CurrentPane;
    CurrentPane = kPaneStatusLine;
    const bool named = PromptLine(kPaneStatusLine, buffer, "Input Campaign Name  : ", 1, 31, 3, 3);
    CurrentPane = pane;
    // At most 31 characters are kept. If an empty line is accepted, DrawNodeMode fills in the
    // placeholder at the next redraw.
    if (named) std::snprintf(U().Name, sizeof U().Name, "%.31s", buffer);
}

// C clears the node at once. R only opens the scenario list for it, so the old scenario stays if
// the player then cancels. Another key changes nothing.
void ClearOrReplace(EditorState& s, int node)
{
    plat::FillPane(gPanes[kPaneStatusLine], 12);
    const std::int32_t pane = CurrentPane;
    CurrentPane = kPaneStatusLine;
    PrintAt(3, 3, "Clear or Replace this scenario? (C/R) ");
    CurrentPane = pane;
    PumpAndRefresh();
    WaitForKeyOrClick();
    // Lower-cased, so C and c are the same answer.
    const int key = std::tolower(gInputState.lastKey);
    gInputState.lastKey = 0;
    if (key == 'c') ClearCampaignNode(node);
    else if (key == 'r') s.picker = true, s.linking = node;
}

// Both errors return with the list still open, so the player can try another scenario or cancel;
// only a finished link goes back to the node table.
void Link(EditorState& s, std::int32_t slot)
{
    switch (LinkScenarioToNode(s.campaign, s.linking, slot)) {
    case LinkResult::NoScenario: ShowEditorMessage("Error: Unable to load this scenario file"); return;
    case LinkResult::NotSaved: ShowEditorMessage("Error: Unable to save this campaign link"); return;
    case LinkResult::Linked: break;
    }
    char text[64];
    // Campaign 7 and node 12 give C007s012.dat.
    std::snprintf(text, sizeof text, "Scenario saved as : C%.3ds%.3d.dat", s.campaign, s.linking);
    ShowEditorMessage(text, kSuccessFill);
    s.picker = false;
}

void ActOnRow(EditorState& s, std::int16_t id)
{
    static constexpr const char* kLinkPrompts[kUserCampaignLinks] = {
        "Node to branch to if decisively beaten : ", "Node to branch to on a marginal loss : ",
        "Node to branch to if a draw : ", "Node to branch to if a marginal victory : ",
        "Node to branch to if a decisive victory: "};
    // Splits the id into row and column: 703 is row 3 with base 700, the draw link of node
    // firstNode + 3.
    const int i = id % 100;
    const int n = s.firstNode + i;
    // Act passes on a whole range of ids, so those between two columns' rows are dropped here, as
    // are rows past the last node.
    if (i >= kNodesPerPage || n >= kUserCampaignNodes) return;
    std::int32_t v = 0;
    const int base = id - i;
    if (base == kNodeNumber) {
        s.selected = n;
    } else if (base == kTitle) {
        // A node in use asks first, since its scenario would be lost; an empty one goes straight
        // to the list.
        if (U().NodeInUse[n] != 0) ClearOrReplace(s, n);
        else s.picker = true, s.linking = n;
    } else if (base == kBuy) {
        if (AskNumber("Amount of buy points (0-> game default) : ", v)) U().NodeBuyPoints[n] = EditedPoints(v);
    } else if (base == kSupport) {
        if (AskNumber("Amount of support troop buy points (0-> game default) : ", v)) U().NodeSupport[n] = EditedPoints(v);
    } else if (base == kAir) {
        if (AskNumber("Amount of air strikes (-1[=use preferences value] or 0[=none] to 50) : ", v))
            U().NodeAirStrikes[n] = EditedAirStrikes(v);
    } else {
        for (int l = 0; l < kUserCampaignLinks; ++l) {
            if (base != kLinkIds[l]) continue;
            // With a number held, the click writes it without a prompt, and it stays held, so one
            // target can be set on several links in turn. With none held, the player types the
            // target.
            if (s.selected >= 0) U().NodeLink[n][l] = static_cast<std::int16_t>(s.selected);
            else if (AskNumber(kLinkPrompts[l], v)) U().NodeLink[n][l] = EditedLink(v);
        }
    }
}

// Flag and exit come first, as they work on both pages. While the list is open, its branch takes
// all other ids, so no node can be edited behind it. An unknown id returns before the redraw is
// asked for.
void Act(EditorState& s, std::int16_t id)
{
    std::int32_t v = 0;
    if (id == kFlag) {
        // The scenario's first nation is brought into line with the campaign before the picker
        // opens for that side. Picking a nation also closes the scenario list.
        ScenarioState.Nation[0] = U().Nation;
        U().Nation = NationalityPicker(0);
        s.picker = false;
    } else if (id == kExit) {
        s.exit = true;
    } else if (s.picker) {
        // A list row stands for slot firstSlot + id - 500: with firstSlot 20, id 504 links slot
        // 24.
        if (id == kCancelPick) s.picker = false;
        else if (id == kPreviousSlots) s.firstSlot = MoveScenarioPage(s.firstSlot, -1);
        else if (id == kNextSlots) s.firstSlot = MoveScenarioPage(s.firstSlot, 1);
        else if (id >= kScenarioRow && id < kScenarioRow + kNodesPerPage) Link(s, s.firstSlot + id - kScenarioRow);
        else return;
    } else if (id == kName) {
        AskName();
    } else if (id == kSave) {
        // A failed save keeps the record in memory; the player is told.
        if (!WriteUserCampaign(s.campaign)) ShowEditorMessage("Error: Unable to save this campaign");
    } else if (id >= kLevels && id < kDivisor) {
        // The id gives the index: 62 sets ScoreLevel[2], the marginal victory level.
        if (AskNumber("Enter new victory score : ", v)) U().ScoreLevel[id - kLevels] = EditedVictoryLevel(v);
    } else if (id == kDivisor) {
        if (AskNumber("Enter new divisor (1000-> 1 VP added per 1000 buy points left) : ", v))
            U().VictoryDivisor = static_cast<std::int16_t>(EditedDivisor(v));
    } else if (id == kCoreType) {
        // Any type other than kFixedCore counts as open, here as on the button, so a press always
        // lands on one of the two known values.
        U().CoreType = U().CoreType == kFixedCore ? 0 : kFixedCore;
    } else if (id == kEndValue) {
        s.selected = 1000;
    } else if (id == kClearSelection) {
        s.selected = -1;
    } else if (id == kNextNodes || id == kPreviousNodes) {
        s.firstNode = MoveNodePage(s.firstNode, id == kNextNodes ? 1 : -1);
    } else if (id >= kTitle && id < kAir + kNodesPerPage) {
        // Comes after the tests for the single buttons, whose ids all lie below kTitle.
        ActOnRow(s, id);
    } else {
        return;
    }
    // Set even after a cancelled prompt, since the prompt has drawn over the status line.
    s.redraw = true;
}

} // namespace

// Edits the one shared record, gUserCampaign. SAVE is the button that calls WriteUserCampaign;
// leaving does not call it and does not ask.
void UserCampaignEditor(std::int16_t number)
{
    EditorState s;
    // Limited before use, because the number picks the record to read and is also kept in the
    // globals below.
    s.campaign = ClampUserCampaignNumber(number);
    ReadUserCampaign(s.campaign);
    ReadGameSettings();
    // A new campaign starts from the scenario's current nation, so the defaults must be set before
    // the next line writes the campaign's nation over it.
    if (U().Name[0] == '\0') SetNewCampaignDefaults(ScenarioState.Nation[0]);
    ScenarioState.Nation[0] = U().Nation;
    ScenarioState.Difficulty = 0;
    // The same value that the rebuild screen tests as kCampUser.
    gCampNum = 3;
    gUsrCampNum = s.campaign;
    ScenarioState.UserCampaign = s.campaign;
    ClearActivePanels();
    ResetPointer();
    // Without screen input the editor starts with its exit flag set, so the record is loaded and
    // the globals set, but no button is needed to leave.
    s.exit = !ScreenInputAvailable();
    RunButtonScreen(s.exit, s.redraw, [&] { Redraw(s); }, [&](std::int16_t id) { Act(s, id); });
    ClosePanel(&SharedPanel);
    ClearActivePanels();
}
