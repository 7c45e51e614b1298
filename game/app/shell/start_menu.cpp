/*
 * Runs the opening menu from its first drawing to the closing screen. Each pass of the loop
 * redraws the menu if StartMenuState asks for it, polls for a button id, lets Act carry out that
 * button and then lets Select update the highlighted row. Act has to come first, because Select
 * drops the selection that START and EDIT CAMPAIGN work on. Battles, campaigns and most other
 * screens are entered through the gServices table; they share the global battle state, which is
 * cleared whenever the menu is rebuilt.
 */
#include "game/app/shell/start_menu.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/main_window.h"

#include "game/data/battle/bombard_state.h"
#include "game/data/campaign/user_campaign_record.h"
#include "game/data/flow/battle_state.h"
#include "game/data/flow/turn_state.h"
#include "game/data/ob/ob_image.h"
#include "game/data/ob/slots.h"
#include "game/data/pbem/pbem.h"
#include "game/data/pbem/pbem_ledger.h"
#include "game/data/recorder/recorder_channels.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/battle_reset.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"
#include "game/data/shell/waits.h"

#include "game/rules/campaign/campaign_forces.h"
#include "game/rules/combat/reinforcements.h"
#include "game/rules/editor/map_generator.h"
#include "game/rules/setup/battle_preparation.h"
#include "game/rules/units/unit_creation.h"

#include "game/view/battle/hover_help.h"
#include "game/view/map/map_view_geometry.h"
#include "game/view/sound/sound_channels.h"
#include "game/view/sound/sound_tracks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/message_panes.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"

#include "game/screens/campaign/campaign_runs.h"
#include "game/screens/editor/editor_setup.h"
#include "game/screens/flow/battle_driver.h"
#include "game/screens/pages/help_screen.h"
#include "game/screens/pages/preferences_screen.h"
#include "game/screens/pbem/email_security.h"
#include "game/screens/save/slot_screens.h"
#include "game/screens/setup/encyclopaedia.h"
#include "game/screens/setup/player_control.h"

namespace {

// List rows have the ids 500 to 549, so a row's id minus this gives its place on the page.
constexpr std::int16_t kEntryFirst = 500;
constexpr std::int16_t kExit = 999;
constexpr std::int16_t kMenuFrame = 0;
constexpr std::int16_t kPageFrame = 5;  // the smaller buttons under the briefing
constexpr int kSecurityBasic = 333;
constexpr int kPasswordTries = 10;

// The entries are matched by position, so their order must follow the members of
// StartMenuServices. Several have the same signature, and swapping two of those would still
// compile.
StartMenuServices DefaultServices()
{
    return {RunBattle,          EditorSetupScreen, EncyclopaediaScreen, ShowHelpScreen,
            PreferencesScreen,  RunGeneratedCampaign, RunPbemCampaign, RunLongCampaign,
            PlayUserCampaign,   UserCampaignEditor, PlayerControlScreen, SecurityMenu,
            SaveGameListScreen};
}

StartMenuServices gServices = DefaultServices();

struct Origin {
    int x = 0, y = 0;
};
// Added to the fixed coordinates of the status line and the briefing. CentreFixedPanes is given it
// at the start of the menu and on each rebuild, before either is drawn.
Origin gOrigin;

// Undoes the SetStatusLinePane of Rebuild. It is called before a battle, a saved campaign or a
// nested screen starts, so that these do not inherit the menu's status line position.
void StatusLineBack() { RestoreStatusLinePane(); }

// The battle state that every action from the menu starts without: the
// whole battle state as start-up left it, and the menu's own panes.
void ClearBattleState()
{
    ResetAllBattleState();
    ClearLeaderNamesUsed();  // a new game gives its leaders names afresh
    ClearUserCampaign();  // the record and gUsrCampNum: a campaign's battles load over them
    CentreFixedPanes(gOrigin.x, gOrigin.y);
    StopPaletteCycling();
    ClearButtonHelp();
}

// A refused save's message in the side panel, until a key or click.
void ShowSaveRefusal(const char* message)
{
    plat::FillPane(gPanes[kPaneSidePanel], 15);
    CurrentPane = kPaneSidePanel;
    PrintAt(16, 8, "%s", message);
    PresentScreen();
    WaitForKeyOrClick();
    // Drops the key that closed the message, so that it is not left in the input state for the
    // next reader.
    gInputState.lastKey = 0;
}

void AddMenuButton(const MenuButton& b, const char* help, std::int16_t frame = kMenuFrame)
{
    // Label and help go through "%s", so a percent sign in either is printed as it stands.
    AddShapeTextButton(&SharedPanel, b.id, b.x, b.y, CurrentButtonShapes(), frame, "%s", b.label);
    SetButtonPaintCallback(&SharedPanel, b.id, SetTextColourScheme4);
    SetButtonHelp(b.id, "%s", help);
}

void DrawBriefing(StartMenuState& s)
{
    s.textShown = false;
    // Only scenarios and user campaigns have a briefing. For other lists, or without a selected
    // row, the function leaves textShown false and adds no paging buttons.
    const bool scenarios = s.kind == 1 && !s.campaignMode;
    const bool campaigns = s.kind == 2 && s.campaignMode;
    if (s.selection < 0 || (!scenarios && !campaigns)) return;
    char path[64];
    const int slot = SelectedSlot(s);
    // The slot number is padded to three digits: slot 7 gives qdscn007.txt or Ucamp007.txt.
    if (scenarios)
        std::snprintf(path, sizeof path, "scenarios\\qdscn%3.3d.txt", slot);
    else
        std::snprintf(path, sizeof path, "campaigns/Ucamp%.3d.txt", slot);
    const std::int32_t next =
        DrawTextFilePage(path, static_cast<std::int16_t>(320 + gOrigin.x), static_cast<std::int16_t>(60 + gOrigin.y),
                         static_cast<std::int16_t>(530 + gOrigin.x), static_cast<std::int16_t>(345 + gOrigin.y), 0,
                         s.textOffset < 0 ? 0 : s.textOffset);
    // A negative result means no page to offer: textShown stays false and neither button appears.
    if (next < 0) return;
    s.textShown = true;
    s.nextTextOffset = next;
    // BEGINNING appears only on the last page of a text with several pages; every earlier page
    // gets MORE instead. Button 701 continues from the nextTextOffset kept above.
    if (s.textOffset > 0 && next == kTextFinished)
        AddMenuButton({700, "BEGINNING", 420, 330, nullptr}, "Show text from the start", kPageFrame);
    if (next != kTextFinished) AddMenuButton({701, "MORE", 380, 330, nullptr}, "Show more text", kPageFrame);
}

// The selected row is drawn pressed and marked: pressed alone, the hover
// redrew it plain as soon as the pointer left it, and no row showed what
// START would open.
void ShowSelected(std::int16_t id, bool on)
{
    SetButtonMark(&SharedPanel, id, on ? 1 : 0);
    SetButtonState(&SharedPanel, id, on ? kButtonPressed : kButtonNormal);
    RedrawButton(&SharedPanel, id);
}

// Draws the whole menu from the state alone, so code that changes the list, page or text only has
// to set s.rebuild and leave the drawing to the next pass of the loop.
void Rebuild(StartMenuState& s)
{
    // This happens on every rebuild, even for a mere change of list. Nothing loaded earlier can be
    // counted on afterwards, which is why StartSelection loads the chosen slot itself.
    ClearBattleState();
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("krvopen.shp");
    DrawBackgroundShape("BIGLCD2.SHP");
    SetStatusLinePane(static_cast<std::int16_t>(66 + gOrigin.x), static_cast<std::int16_t>(4 + gOrigin.y),
                      static_cast<std::int16_t>(572 + gOrigin.x), static_cast<std::int16_t>(20 + gOrigin.y));
    CurrentPane = kPaneWholeScreen;
    LayoutX = 110;
    LayoutY = 120;
    CreatePanel(&SharedPanel, 210, 330, -1, "");
    SelectFont(kQdFont4);
    TextBackground = -1;
    SetPlainInk(58);
    PrintAt(250, 442, "Karvoden ");
    SetPlainInk(14);
    SelectFont(kQdFont1);
    SetPlainInk(13);
    for (const MenuButton& b : StartMenuButtons(s)) AddMenuButton(b, b.help);
    LoadListChooser(s.kind, static_cast<std::int16_t>(s.page));
    DrawBriefing(s);
    // The panel was created anew above, so the selected row has to be given its pressed look and
    // mark again after the list is loaded.
    if (s.selection >= 0) ShowSelected(s.selection, true);
    SelectFont(kQdFont4);
    SetPlainInk(10);
    PumpAndRefreshPane(kPaneWholeScreen);
    s.rebuild = false;
}

// Covers what the nested screen left behind at once; the menu itself follows on the next pass of
// the loop, through s.rebuild.
void AfterNestedScreen(StartMenuState& s)
{
    DrawTiledBackground(0);
    s.rebuild = true;
}

void RunNested(void (*routine)(), StartMenuState& s)
{
    StatusLineBack();
    routine();
    AfterNestedScreen(s);
}

// A message in a framed temporary pane until a key or click.
void ShowPbemMessage(const char* text, int x0, int y0, int x1, int y1)
{
    const int pane = ShowFramedMessage(text, x0, y0, x1, y1);
    // Without a pane there is nothing to show, so the function returns at once instead of waiting
    // for a key on an invisible message.
    if (pane < 0) return;
    WaitForKeyOrClick();
    FreeTempPane(pane);
    gInputState.lastKey = 0;
}

// A refusal about an OB file: the message, the file's name and the prompt
// on three lines of a pane made taller for them, until a key or a click.
void ShowPbemObRefusal(const char* text, const std::string& file)
{
    const int h = TextLineHeight();
    // The pane is opened empty and sized for three text lines plus 8 pixels: a line height of 12
    // puts the bottom at 41 + 36 + 8 = 85.
    const int pane = ShowFramedMessage("", 150, 41, 490, 41 + 3 * h + 8);
    if (pane < 0) return;
    const std::int32_t saved = CurrentPane;
    CurrentPane = pane;
    const auto w = static_cast<std::int16_t>(gPanes[static_cast<std::size_t>(pane)].Width());
    // Keeps the message only up to its first line break, because the prompt is printed separately
    // as the third line.
    const std::string first(text, std::strcspn(text, "\n"));
    // The three lines lie one line height apart: with h = 12 their offsets are -4, -16 and -28.
    PrintCentred(0, -4, w, 0, "%s", first.c_str());
    PrintCentred(0, static_cast<std::int16_t>(-(4 + h)), w, 0, "%s", file.c_str());
    PrintCentred(0, static_cast<std::int16_t>(-(4 + 2 * h)), w, 0, "%s", "Press any key to continue");
    CurrentPane = saved;
    PresentScreen();
    WaitForKeyOrClick();
    FreeTempPane(pane);
    gInputState.lastKey = 0;
}

// Restarts the campaign a saved game belongs to. Numbers 1 and 5 are the ones StartCampaign stores
// in gCampNum; a number not listed here starts nothing.
void ResumeByCampaign(std::int16_t campaign)
{
    switch (campaign) {
    case 1: gServices.RunGeneratedCampaign(); break;
    case 4: gServices.RunLongCampaign(); break;
    case 3:
        // ClearBattleState has cleared gUsrCampNum, so it is taken from the loaded scenario state
        // before the campaign runs.
        gUsrCampNum = ScenarioState.UserCampaign;
        gServices.PlayUserCampaign(ScenarioState.UserCampaign);
        break;
    case 5: gServices.RunPbemCampaign(); break;
    default: break;
    }
}

// Continues a game whose slot the caller has already loaded. CampaignFlag 0 means a single battle;
// otherwise the campaign named by gCampNum takes over. pbem tells that the game came from the
// e-mail list.
void ResumeSavedGame(std::int32_t slot, bool pbem)
{
    const bool password = gEmail.Password[0][0] != '\0' || gEmail.Password[1][0] != '\0';
    if (ScenarioState.CampaignFlag == 0) {
        CurrentSaveSlot = slot;
        // The control screen is shown only when neither side has a password and at least one
        // gCompDeploy entry is set. In all other cases the battle resumes with ControlMode 2.
        if (gEmail.Password[0][0] == '\0' && !gCompDeploy[0] && !gCompDeploy[1])
            ControlMode = 2;
        else if (password)
            ControlMode = 2;
        else
            gServices.PlayerControlScreen(-1);
        PrepareBattleUnits();
        StatusLineBack();
        gServices.RunBattle();
        return;
    }
    ControlMode = 1;
    StatusLineBack();
    // Only campaign 5 opened from the e-mail list skips the control screen. The same campaign
    // opened from the ordinary saved games still asks.
    if (!(pbem && gCampNum == 5)) gServices.PlayerControlScreen(-1);
    PrepareBattleUnits();
    ResumeByCampaign(gCampNum);
}

void StartEmailGame(std::int32_t slot)
{
    if (!LoadSavedGameSlot(static_cast<std::int16_t>(slot), 1)) return;
    CurrentSaveSlot = slot;
    // The integrity check runs only if at least one side has set a password; a game without any is
    // resumed directly.
    if (gEmail.Password[0][0] != '\0' || gEmail.Password[1][0] != '\0') {
        const std::int32_t result = CheckPbemIntegrity(slot);
        const PbemCheckOutcome outcome = PbemCheckDecision(gPBEMMode, result);
        const std::string obFile = PbemCheckObFile(gPBEMMode, result);
        // A refusal that concerns an OB file also names that file and needs the three-line pane.
        // The other messages use the simple one, which is made wider and taller for the longer
        // basic security texts.
        if (outcome.message != nullptr && !obFile.empty()) {
            ShowPbemObRefusal(outcome.message, obFile);
        } else if (outcome.message != nullptr) {
            if (gPBEMMode == kSecurityBasic)
                ShowPbemMessage(outcome.message, 100, 41, 500, 65);
            else
                ShowPbemMessage(outcome.message, 190, 41, 450, 55);
        }
        // A message does not by itself stop the game: warnings with resume set are shown and play
        // goes on.
        if (!outcome.resume) return;
    }
    ResumeSavedGame(slot, true);
}

void StartTournament(std::int32_t slot)
{
    if (!LoadTournamentSlot(static_cast<std::int16_t>(slot))) return;
    ScenarioState.ScenarioLoaded = 1;
    ComputerSide[0] = ComputerSide[1] = 0;
    // A tournament scenario brings no ledger state: the update below takes
    // the slot's counters from the ledger rather than zeroing its record.
    gPbem.LedgerReadState = 1;
    // The tournament's forces are preset: without the mark player 2's resume
    // would run side 1's purchase instead of the initial password check.
    PbemSetUp = 1;
    ScenarioState.BattlePhase = 222;
    // The saved control settings repeat the live ones: mode 2 and no computer side.
    gEmail.SavedControlMode = 2;
    gEmail.SavedComputerSide[0] = gEmail.SavedComputerSide[1] = 0;
    gEmail.ControlSet = 1;
    ControlMode = 2;
    ScenarioState.PbemValue1 = ScenarioState.PbemValue2 = 9788;
    RecountUnits(-1);
    PrepareBattleUnits();
    ResetReinforcementUnits();
    // Side 0 must set a password; a player who keeps leaving the menu
    // without one goes back to the opening menu instead of being held.
    for (int i = 0; i < kPasswordTries && gEmail.Password[0][0] == '\0'; ++i) gServices.SecurityMenu(0);
    if (gEmail.Password[0][0] == '\0') return;
    // The ledger update works on the tournament's own slot, so it has to come before
    // CurrentSaveSlot is reset for the player's choice.
    CurrentSaveSlot = slot;
    UpdatePbemLedger(slot, 0, 0, 0);
    // The game's e-mail slot is the one chosen in the list. A player who
    // leaves the list without one goes back to the menu: the tournament's own
    // slot number would make the first e-mail save overwrite that e-mail
    // slot's game unasked.
    CurrentSaveSlot = -1;
    gServices.SaveGameListScreen(1);
    // Only a negative slot counts as no choice; slot 0 is a valid one.
    if (CurrentSaveSlot < 0) return;
    StatusLineBack();
    gServices.RunBattle();
}

void StartSelection(StartMenuState& s)
{
    if (s.selection < 0) return;
    const std::int32_t slot = SelectedSlot(s);
    // Battle music is allowed only while the chosen game runs. The cases end with break rather
    // than return so that the reset at the end is always reached.
    gBattleMusicAllowed = 1;
    switch (s.kind) {
    case 0:
        // A slot that fails to load starts nothing and skips AfterNestedScreen. The menu is still
        // rebuilt, because Select sets the flag for START in any case.
        if (LoadSavedGameSlot(static_cast<std::int16_t>(slot), 0)) {
            ResumeSavedGame(slot, false);
            AfterNestedScreen(s);
        }
        break;
    case 1:
        if (LoadScenarioSlot(static_cast<std::int16_t>(slot))) {
            gServices.PlayerControlScreen(-11);
            ScenarioState.ScenarioLoaded = 1;
            PrepareBattleUnits();
            ResetReinforcementUnits();
            StatusLineBack();
            gServices.RunBattle();
            // The mark holds only for the battle just played and is taken back before the menu
            // returns.
            ScenarioState.ScenarioLoaded = 0;
            AfterNestedScreen(s);
        }
        break;
    case 2:
        ScenarioState.CampaignFlag = 0;
        ScenarioState.BattlePhase = 0;
        gServices.PlayUserCampaign(static_cast<std::int16_t>(slot));
        CampaignBattle = 0;
        AfterNestedScreen(s);
        break;
    case 3:
        StartEmailGame(slot);
        AfterNestedScreen(s);
        break;
    case 4:
        StartTournament(slot);
        // Cleared here rather than in StartTournament, which has several early returns after
        // setting the mark.
        ScenarioState.ScenarioLoaded = 0;
        AfterNestedScreen(s);
        break;
    default: break;
    }
    gBattleMusicAllowed = 0;
}

// Starts a new campaign under the given number. The flags, gCampNum and the preferences are set
// before run is called, and the soundtrack is stopped once it returns.
void StartCampaign(StartMenuState& s, std::uint8_t number, void (*run)())
{
    gBattleMusicAllowed = 1;
    CampaignBattle = 1;
    gCampNum = number;
    ScenarioState.BattlePhase = 0;
    ScenarioState.CampaignFlag = 0;
    ClearUserCampaign();
    ReadPreferences();
    run();
    DrawTiledBackground(0);
    StopSoundtrack();
    gBattleMusicAllowed = 0;
    s.rebuild = true;
}

// Carries out one button. With id -1 (nothing pressed), a list row or EXIT, it reaches the default
// case, where ApplyMenuListSwitch leaves the state as it is.
void Act(StartMenuState& s, std::int16_t id)
{
    switch (id) {
    case 4:
        gBattleMusicAllowed = 1;
        PbemSetUp = 0;
        ScenarioState.BattlePhase = 0;
        RunNested(gServices.RunBattle, s);
        gBattleMusicAllowed = 0;
        break;
    case 5:
    case 6:
        // The rules and the map view behave as in the editor while it runs.
        InScenarioEditor = 1;
        RunNested(gServices.EditorSetupScreen, s);
        InScenarioEditor = 0;
        break;
    case 100:
        // No rebuild is requested here or for the help screen: Select does that for every pressed
        // button that is not a list row.
        gServices.PreferencesScreen(1, 1);
        DrawTiledBackground(0);
        break;
    case 101: StartSelection(s); break;
    case 203:
        // SelectedSlot gives -1 when no campaign is selected, and the editor is opened with that
        // value.
        gServices.UserCampaignEditor(static_cast<std::int16_t>(SelectedSlot(s)));
        AfterNestedScreen(s);
        break;
    case 204:
        gServices.EncyclopaediaScreen();
        LoadObFile(ScenarioState.Nation[0]);
        AfterNestedScreen(s);
        break;
    case 205:
        // CANCEL leaves campaign mode for the first page of the saved games. The rotation of the
        // list button is not advanced.
        s.kind = 0;
        s.page = 0;
        s.textOffset = 0;
        s.campaignMode = false;
        s.rebuild = true;
        break;
    // The slot depends on the page as well as the row, so Select then drops the selection rather
    // than let it point to another slot.
    case 600: s.page = MovePage(static_cast<SlotListKind>(s.kind), s.page, -1); break;
    case 601: s.page = MovePage(static_cast<SlotListKind>(s.kind), s.page, 1); break;
    case 700: s.textOffset = 0; break;
    // Paging the text keeps the row selected, as ids from 700 up do not clear it in Select. The
    // rebuild then draws the same briefing from the new offset.
    case 701: s.textOffset = s.nextTextOffset; break;
    case 801: StartCampaign(s, 1, gServices.RunGeneratedCampaign); break;
    case 802: StartCampaign(s, 5, gServices.RunPbemCampaign); break;
    case 998:
        gServices.ShowHelpScreen(0);
        DrawTiledBackground(0);
        break;
    default: ApplyMenuListSwitch(s, id); break;
    }
}

void Select(StartMenuState& s, std::int16_t id)
{
    // Any button below 700 releases the old row. A click on another row therefore first restores
    // the old one and then marks the new one below.
    if (s.selection >= 0 && id != -1 && id < 700) {
        ShowSelected(s.selection, false);
        s.selection = -1;
    }
    if (id >= 500 && id <= 549) {
        s.selection = id;
        s.textOffset = 0;
        ShowSelected(id, true);
        // Scenarios and campaigns have a briefing to draw for the new row, which takes a full
        // rebuild. In the other lists, repainting the row is enough.
        if (s.kind == 1 || s.kind == 2) s.rebuild = true;
    } else if (id != -1) {
        s.rebuild = true;
    }
}

} // namespace

// Returns the table itself, not a copy: an entry replaced through it is what the menu calls from
// then on, until ResetMenuServices restores the defaults.
StartMenuServices& MenuServices() { return gServices; }
void ResetMenuServices() { gServices = DefaultServices(); }

// Derives the buttons from the state without drawing anything. Campaign mode swaps the list
// buttons for campaign actions and EXIT for CANCEL, so the program can be left only from the
// normal menu.
std::vector<MenuButton> StartMenuButtons(const StartMenuState& s)
{
    std::vector<MenuButton> b;
    if (!s.campaignMode) {
        static constexpr MenuButton kRotation[3] = {
            {200, "SAVED GAMES", 58, 348, "Switch to saved games"},
            {8, "PBEM GAMES", 58, 348, "Switch to Tournament Scenarios"},
            {9, "TOURNAMENTS", 58, 348, "Switch to saved games"},
        };
        // Three lists share one button. At rotation 0 it offers SAVED GAMES (id 200); pressing it
        // moves the rotation to 1, and the next rebuild shows PBEM GAMES in its place. A rotation
        // out of range falls back to the first entry.
        b.push_back(kRotation[s.rotation >= 0 && s.rotation < 3 ? s.rotation : 0]);
        b.push_back({201, "SCENARIOS", 190, 348, "Switch to scenarios"});
        b.push_back({202, "CAMPAIGNS", 322, 348, "Switch to campaigns"});
        b.push_back({4, "BATTLE", 58, 381, "Build and play a battle"});
    } else {
        b.push_back({801, "GENERATE", 322, 348, "Generate a campaign against the AI"});
        b.push_back({802, "PBEM CAMPAIGN", 190, 348, "Generate a PBEM campaign against a human opponent"});
        b.push_back({203, "EDIT CAMPAIGN", 58, 348, "Edit the selected User campaign"});
    }
    b.push_back({100, "PREFERENCES", 190, 381, "Set game preferences"});
    b.push_back({204, "ENCYCLOPAEDIA", 322, 381, "Go to the Encyclopaedia"});
    if (!s.campaignMode) b.push_back({6, "EDITOR", 454, 381, "Build, Edit and Save Custom Scenarios"});
    b.push_back({998, "HELP", 454, 348, "Go to the help screen"});
    b.push_back({101, "START", 58, 413,
                 s.campaignMode ? "Start the selected User Campaign" : "Start selection"});
    if (!s.campaignMode)
        b.push_back({kExit, "EXIT", 454, 413, "Exit the Game and Return to your Desktop"});
    else
        b.push_back({205, "CANCEL", 454, 413, "Cancel Campaign mode and return to main screen"});
    return b;
}

// Switches to the list that belongs to a button id and starts it at its first page. Any other id
// returns false with the state untouched, which Act relies on for ids it does not handle itself.
bool ApplyMenuListSwitch(StartMenuState& s, std::int16_t id)
{
    switch (id) {
    case 200: s.kind = 0; break;
    case 8: s.kind = 3; break;
    case 9: s.kind = 4; break;
    case 201: s.kind = 1; break;
    case 202: s.kind = 2; break;
    default: return false;
    }
    s.page = 0;
    s.textOffset = 0;
    s.campaignMode = id == 202;
    // Advances on every list switch, also for SCENARIOS and CAMPAIGNS, and wraps from 2 to 0.
    s.rotation = static_cast<std::int16_t>((s.rotation + 1) % 3);
    s.rebuild = true;
    return true;
}

std::int32_t SelectedSlot(const StartMenuState& s)
{
    // The page is counted in slots, not in screens: page 20 with row 503 gives slot 23. Without a
    // selection the result is -1.
    return s.selection < 0 ? -1 : s.page + s.selection - kEntryFirst;
}

// Turns a check result into a message, or none, and a decision to go on. In basic mode every
// result lets the game continue, and only 4 and 5 bring a warning.
PbemCheckOutcome PbemCheckDecision(std::int32_t mode, std::int32_t result)
{
    if (mode == kSecurityBasic) {
        if (result == 4)
            return {"BASIC SECURITY WARNING! - Changes have been detected in Player 1's Obat file.\n Press any key to continue\n",
                    true};
        if (result == 5)
            return {"BASIC SECURITY WARNING! - Changes have been detected in Player 2's Obat file.\n Press any key to continue\n",
                    true};
        return {nullptr, true};
    }
    // This depends on the numbering of the results: everything up to PbemCheckCountersDiffered
    // passes silently, so a result meant to stop the game has to be numbered above it.
    if (result <= PbemCheckCountersDiffered) return {nullptr, true};
    const char* message = PbemCheckMessage(result);
    // The opponent's reload is reported; the player may still go on.
    return {message != nullptr ? message : PbemCheckMessage(PbemCheckUnknown), result == PbemCheckOpponentReloaded};
}

// Names the OB file behind a missing or differing result, for side 1 or side 2. It reads the
// nations from ScenarioState, so the saved game must be loaded first, as StartEmailGame does.
std::string PbemCheckObFile(std::int32_t mode, std::int32_t result)
{
    if (mode == kSecurityBasic) return "";
    switch (result) {
    case PbemCheckObMissing1:
    case PbemCheckObDiffers1: return ObFileName(ScenarioState.Nation[0]);
    case PbemCheckObMissing2:
    case PbemCheckObDiffers2: return ObFileName(ScenarioState.Nation[1]);
    default: return "";
    }
}

void RunStartMenu()
{
    // The notice draws into the menu's side panel, so it is installed only for the life of the
    // menu and removed after the loop.
    SetSaveRefusalNotice(ShowSaveRefusal);
    SetGamePalette();
    StampLedgerDate();
    DrawTiledBackground(0);
    CentreFixedPanes(gOrigin.x, gOrigin.y);
    GameWindowLayer().Pump();
    StartMenuState s;
    std::int16_t id = -1;
    // EXIT is tested at the end of the pass, so its id still runs through Act and Select. The
    // rebuild that Select then requests is never drawn.
    do {
        if (s.rebuild) Rebuild(s);
        id = PollButtons(1);
        ShowHoverInfo(0, 0);
        if (id != -1) SelectFont(kQdFont4);
        Act(s, id);
        Select(s, id);
        PumpAndRefresh();
        // A short pause on each pass keeps the polling loop from taking a whole processor core.
        plat::SleepMs(5);
    } while (id != kExit);
    SetSaveRefusalNotice(nullptr);
    ClosePanel(&SharedPanel);
    ShowClosingScreen();
    FreeAllSoundChannels();
}

void ShowClosingScreen()
{
    SeedRandomFromClock();
    // The quote is drawn once and used for all five frames, so that only the dots change. With 500
    // ms per frame and the final 2000 ms the screen lasts at least 4.5 seconds.
    const std::int16_t q = RandomRange1(100);
    for (std::int16_t n = 0; n <= 4; ++n) ShowEndQuote(q, n);
    WaitMs(2000);
}

// Draws one complete frame: the background goes first and covers the previous caption, then come
// the quote and the caption with its dots. With dots 3 the caption reads "Closing Down ...".
void ShowEndQuote(std::int16_t q, std::int16_t dots)
{
    CurrentPane = kPaneMapView;
    char file[64];
    std::snprintf(file, sizeof file, "game data/text/endquote%d.txt", q);
    std::string caption = "Closing Down ";
    // A negative count is treated as 0, since its cast to an unsigned size would ask for a huge
    // string.
    caption.append(dots > 0 ? static_cast<std::size_t>(dots) : 0, '.');
    GameWindowLayer().Pump();
    DrawTiledBackground(0);
    SelectFont(kQdFont7);
    SetPlainInk(13);
    DrawTextFilePage(file, 20, 20, static_cast<std::int16_t>(gScreenLayout.width - 120), 400, 0, 0);
    SelectFont(kQdFont8);
    SetPlainInk(11);
    PrintAt(20, static_cast<std::int16_t>(gScreenLayout.height - 100), "%s", caption.c_str());
    PresentScreen();
    WaitMs(500);
}
