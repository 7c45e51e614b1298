// The opening menu: the resting state of the game between battles, and the
// closing screen shown when the player leaves it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Runs the menu until EXIT; then the closing screen.
void RunStartMenu();
// One end quote chosen at random, shown with 0 to 4 dots, then a pause.
void ShowClosingScreen();
// One frame of the closing screen: end quote q with its caption and dots.
void ShowEndQuote(std::int16_t q, std::int16_t dots);

// What the menu shows and does, apart from its screen.
struct StartMenuState {
    std::int16_t kind = 1;        // 0 saved games, 1 scenarios, 2 user campaigns, 3 e-mail, 4 tournaments
    std::int32_t page = 0;        // first slot shown
    std::int16_t selection = 500; // entry button id, -1 none
    std::int32_t textOffset = 0;
    std::int32_t nextTextOffset = 0;
    bool campaignMode = false;
    std::int16_t rotation = 0;    // which list the first button switches to
    bool rebuild = true;
    bool textShown = false;       // a briefing page is on the screen
};

struct MenuButton {
    std::int16_t id;
    const char* label;
    std::int16_t x, y;
    const char* help;
};
// The shape buttons of the current mode, in the order they are made.
std::vector<MenuButton> StartMenuButtons(const StartMenuState& state);
// A list switch (200, 8, 9, 201, 202): true when the id is one.
bool ApplyMenuListSwitch(StartMenuState& state, std::int16_t id);
// The slot of the selection (-1 none).
std::int32_t SelectedSlot(const StartMenuState& state);

// What a saved e-mail game's integrity result means: the message shown
// (null for none) and whether the game resumes.
struct PbemCheckOutcome {
    const char* message;
    bool resume;
};
PbemCheckOutcome PbemCheckDecision(std::int32_t securityMode, std::int32_t result);
// The OB file a full-security result is about ("" for the others): the
// message alone left the player to guess which file to compare.
std::string PbemCheckObFile(std::int32_t securityMode, std::int32_t result);

// The routines the menu hands over to, replaceable so that tests can watch
// what the menu starts without playing it.
struct StartMenuServices {
    void (*RunBattle)();
    void (*EditorSetupScreen)();
    void (*EncyclopaediaScreen)();
    void (*ShowHelpScreen)(std::int16_t topic);
    void (*PreferencesScreen)(std::int16_t a, std::int16_t b);
    void (*RunGeneratedCampaign)();
    void (*RunPbemCampaign)();
    void (*RunLongCampaign)();
    void (*PlayUserCampaign)(std::int16_t number);
    void (*UserCampaignEditor)(std::int16_t number);
    void (*PlayerControlScreen)(std::int16_t mode);
    void (*SecurityMenu)(std::int16_t side);
    void (*SaveGameListScreen)(std::int16_t pbem);
};
StartMenuServices& MenuServices();
void ResetMenuServices();
