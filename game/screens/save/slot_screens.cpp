#include "game/screens/save/slot_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/draw_primitives.h"

#include "game/core/files/data_files.h"
#include "game/core/numbers/random.h"
#include "game/core/shell/main_window.h"

#include "game/data/editor/side_schemes.h"
#include "game/data/flow/battle_state.h"
#include "game/data/pbem/pbem.h"
#include "game/data/records/records_tables.h"
#include "game/data/save/chunk_registry.h"
#include "game/data/save/save_file.h"
#include "game/data/save/slot_comments.h"
#include "game/data/shell/waits.h"

#include "game/view/battle/hover_help.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/input_state.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/message_panes.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"
#include "game/view/toolkit/text_pages.h"
#include "game/view/toolkit/unit_photos.h"

#include "game/screens/pages/list_photos.h"
#include "game/screens/pbem/pbem_password.h"

namespace {

constexpr std::int16_t kPrevious = 100, kNext = 101, kExit = kEscapeButtonId, kLoad = 800;
constexpr std::int16_t kRowFirst = 500;
constexpr std::int16_t kNameMaxLength = 33;
constexpr std::size_t kTitleCut = 34;

struct Origin {
    int x = 0, y = 0;
};

Origin Centre()
{
    Origin o;
    CentreFixedPanes(o.x, o.y);
    return o;
}

// The reason of a refused file goes under the notice: a player whose
// opponent's file is refused must learn what was wrong with it.
void ShowLoadFailure()
{
    const int pane = ShowFramedMessage("Save game failed to load !!!\n", 190, 41, 450, 55);
    if (pane < 0) return;
    const std::string& reason = SaveFileError();
    const int why = reason.empty() ? -1 : ShowFramedMessage(reason.c_str(), 10, 58, 630, 72);
    WaitMsOrInput(reason.empty() ? 1000 : 2500);
    if (why >= 0) FreeTempPane(why);
    FreeTempPane(pane);
}

// A write that failed: its reason until a key or click (a refusal has told the player already).
void ShowSaveFailure()
{
    const std::string& reason = SaveFileError();
    const int pane = ShowFramedMessage(reason.empty() ? "Save failed" : reason.c_str(), 10, 41, 630, 55);
    if (pane < 0) return;
    WaitMsOrInput(2500);
    FreeTempPane(pane);
}

bool InRange(SlotListKind kind, std::int32_t slot) { return slot >= 0 && slot < SlotCount(kind); }

std::uint8_t LoadSlot(std::int16_t type, SlotListKind kind, std::int16_t slot, const ChunkList* list)
{
    if (InRange(kind, slot) && ReadSaveFile(type, slot, 0, list)) {
        AssignSidesByNation();
        return 1;
    }
    ShowLoadFailure();
    return 0;
}

// What a slot button of a full-screen list did.
enum class SlotAction { Stay, Redraw, Leave };

struct ListScreen {
    const char* title;
    std::int16_t titleX;
    std::int16_t panelX, panelY;
    std::int16_t previousX, nextX, exitX;
    SlotListKind kind;
    bool clampPages;
    bool tiledBackground;
    const char* previousLabel = "PREVIOUS";
    const char* nextLabel = "NEXT";
    const char* exitLabel = "EXIT";
};

void ReadTitle(SlotListKind kind, std::int32_t slot, char (&title)[kCommentSize])
{
    ReadCommentFile(CommentFileName(kind, slot), title);
}

// The row's second, third and first photo down the left of the list.
void ShowListPhotos(std::int16_t row, const Origin& o)
{
    const auto& photos = ListPhotoTable[static_cast<std::size_t>(row)];
    const auto x = static_cast<std::int16_t>(80 + o.x);
    ShowUnitPhotoAt(photos[1], x, static_cast<std::int16_t>(130 + o.y));
    ShowUnitPhotoAt(photos[2], x, static_cast<std::int16_t>(225 + o.y));
    ShowUnitPhotoAt(photos[0], x, static_cast<std::int16_t>(320 + o.y));
}

void DrawListScreen(const ListScreen& screen, std::int32_t first, std::int16_t photoRow)
{
    const Origin origin = Centre();
    ActivatePanel(&SharedPanel);
    SelectButtonSheet("BATTLE.SHP");
    DrawBackgroundShape("BIGLCD.SHP");
    CurrentPane = kPaneWholeScreen;
    CreatePanel(&SharedPanel, screen.panelX, screen.panelY, -1, "");
    ClearButtonHelp();
    TextBackground = -1;
    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintAt(screen.titleX, 45, "%s", screen.title);
    SetGameCursor(nullptr, kCursorHourglass);
    const fmt::ShapeSheet* rows = &gResources.sheets[kMenuBut1];
    for (int i = 0; i < kSlotsPerPage && first + i < SlotCount(screen.kind); ++i) {
        char title[kCommentSize];
        ReadTitle(screen.kind, first + i, title);
        const auto y = static_cast<std::int16_t>(70 + 14 * i);
        SelectFont(kQdFont4);
        SetPlainInk(13);
        PrintAt(300, y, "%3.3d", first + i);
        AddShapeTextButton(&SharedPanel, static_cast<std::int16_t>(i + 2), 333, y, rows, 10, "%.79s",
                           title[0] != '\0' ? title : "-- Empty --");
    }
    SetGameCursor(nullptr, kCursorArrow);
    const fmt::ShapeSheet* sheet = CurrentButtonShapes();
    if (first > 0) AddShapeTextButton(&SharedPanel, kPrevious, screen.previousX, 423, sheet, 253, "%s", screen.previousLabel);
    if (HasNextPage(screen.kind, first))
        AddShapeTextButton(&SharedPanel, kNext, screen.nextX, 423, sheet, 253, "%s", screen.nextLabel);
    AddShapeTextButton(&SharedPanel, kExit, screen.exitX, 423, sheet, 253, "%s", screen.exitLabel);
    ShowListPhotos(photoRow, origin);
    SetDefaultTextColours();
    SetPlainInk(10);
    PumpAndRefresh();
}

template <typename Action>
void RunListScreen(const ListScreen& screen, Action action)
{
    if (!ScreenInputAvailable()) return;
    SeedRandomFromClock();
    std::int16_t photoRow = PickListPhotoRow();
    StopPaletteCycling();
    ResetPointer();
    if (screen.tiledBackground) DrawTiledBackground(0);
    std::int32_t first = 0;
    bool redraw = true;
    while (true) {
        if (redraw) DrawListScreen(screen, first, photoRow);
        redraw = false;
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        // Scripted input that has sent its close brings no EXIT: the list would wait for ever.
        if (id == kExit || GameWindowLayer().ScriptedInputEnded()) break;
        if (id == kPrevious || id == kNext) {
            first = screen.clampPages ? MovePage(screen.kind, first, id == kNext ? 1 : -1)
                                      : first + (id == kNext ? kSlotsPerPage : -kSlotsPerPage);
            photoRow = PickListPhotoRow();
            redraw = true;
        } else if (id >= 2 && id < 2 + kSlotsPerPage) {
            const SlotAction a = action(first + id - 2);
            if (a == SlotAction::Leave) break;
            redraw = a == SlotAction::Redraw;
        }
        PumpAndRefresh();
        plat::SleepMs(5);
    }
    ResetPointer();
    ClosePanel(&SharedPanel);
    if (screen.tiledBackground) DrawTiledBackground(0);
}

// The player names the slot in the title buffer; false when it ends empty.
bool NameSlot(const char* prompt, char* title)
{
    int ox = 0, oy = 0;
    GetScreenOrigin(ox, oy);
    CurrentPane = kPaneWholeScreen;
    SetPlainInk(13);
    PrintAt(73, 70, "%s", prompt);
    const int pane = AllocTempPane(50 + ox, 90 + oy, 270 + ox, 120 + oy);
    if (pane >= 0) {
        plat::FillPane(gPanes[static_cast<std::size_t>(pane)], 15);
        const std::int32_t saved = CurrentPane;
        CurrentPane = pane;
        SetPlainInk(10);
        gInputState.lastKey = 0;
        EditLine(pane, title, 0, kNameMaxLength, 10, 10);
        CurrentPane = saved;
        FreeTempPane(pane);
    }
    return title[0] != '\0';
}

void CutTitle(char* title) { title[kTitleCut] = '\0'; }

} // namespace

void SaveGameListScreen(std::int16_t pbem)
{
    const SlotListKind kind = pbem ? ListEmailGames : ListSavedGames;
    const ListScreen screen{pbem ? "PBEM GAME LIST" : "SAVE GAME LIST", 396, 170, 90, 333, 470, 95, kind, false, false};
    ChunkList list = RecorderChunkList();
    RunListScreen(screen, [&](std::int32_t slot) {
        char made[kCommentSize];
        BuildSaveComment(made, sizeof made);
        ReadSaveComment(slot, pbem ? 1 : 0);
        if (IsGameMadeTitle(SaveCommentText)) std::snprintf(SaveCommentText, sizeof SaveCommentText, "%s", made);
        CutTitle(SaveCommentText);
        if (!NameSlot("INPUT A NAME FOR YOUR SAVE FILE\n", SaveCommentText)) return SlotAction::Redraw;
        const std::int32_t before = CurrentSaveSlot;
        CurrentSaveSlot = slot;
        bool saved;
        if (pbem) {
            UpdatePbemLedger(slot, 0, 0, 0);
            const ChunkList email = EmailChunkList();
            saved = WriteSaveFile(SaveTypeEmail, slot, 0, &email);
        } else {
            saved = WriteSaveFile(SaveTypeGame, slot, 0, &list);
        }
        if (!saved) {
            // Nothing was saved there: the game keeps its slot, and the player learns why.
            CurrentSaveSlot = before;
            ShowSaveFailure();
            return SlotAction::Redraw;
        }
        WriteSaveComment(slot, pbem ? 1 : 0);
        return SlotAction::Leave;
    });
}

void SaveMapListScreen()
{
    const ListScreen screen{"SAVE MAP LIST", 400, 170, 90, 333, 470, 95, ListMaps, false, false};
    RunListScreen(screen, [](std::int32_t slot) {
        ReadMapComment(slot);
        if (MapCommentText[0] == '\0') std::snprintf(MapCommentText, sizeof MapCommentText, "Map %d", static_cast<int>(slot));
        if (!NameSlot("INPUT A NAME FOR YOUR MAP FILE\n", MapCommentText)) return SlotAction::Redraw;
        if (!WriteSaveFile(SaveTypeMap, slot, 0, &MapChunkList())) return SlotAction::Redraw;
        WriteMapComment(slot);
        return SlotAction::Leave;
    });
}

std::uint8_t LoadMapListScreen()
{
    ListScreen screen{"LOAD MAP LIST ", 400, 170, 90, 333, 470, 110, ListMaps, false, false};
    screen.previousLabel = "Previous";
    screen.nextLabel = "Next";
    screen.exitLabel = "Exit";
    std::uint8_t loaded = 0;
    RunListScreen(screen, [&](std::int32_t slot) {
        if (ReadSaveFile(SaveTypeMap, slot, 0, &MapChunkList())) {
            loaded = 1;
            return SlotAction::Leave;
        }
        // A refused map is told, and the player picks another or leaves.
        ShowLoadFailure();
        return SlotAction::Redraw;
    });
    return loaded;
}

void SaveScenarioListScreen()
{
    const ListScreen screen{"SCENARIO SAVE LIST", 380, 333, 54, 333, 196, 470, ListScenarios, true, true};
    RunListScreen(screen, [](std::int32_t slot) {
        char made[kCommentSize];
        BuildScenarioComment(made, sizeof made);
        ReadScenarioComment(slot);
        // The line editor has no key that brings a default text back, so the default title reaches the
        // player as the starting text of an empty slot.
        if (ScenarioCommentText[0] == '\0') std::snprintf(ScenarioCommentText, sizeof ScenarioCommentText, "%s", made);
        if (!NameSlot("INPUT A NAME FOR YOUR SCENARIO\n", ScenarioCommentText)) return SlotAction::Redraw;
        if (!WriteSaveFile(SaveTypeScenario, slot, 0, nullptr)) return SlotAction::Stay;
        WriteScenarioComment(slot);
        return SlotAction::Leave;
    });
}

void SaveTournamentListScreen()
{
    const ListScreen screen{"TOURNAMENT SCENARIO SAVE LIST", 320, 333, 54, 333, 196, 470, ListTournaments, true, true};
    RunListScreen(screen, [](std::int32_t slot) {
        ReadTournamentComment(slot);
        if (!NameSlot("INPUT A NAME FOR YOUR SCENARIO\n", TournamentCommentText)) return SlotAction::Redraw;
        // The tournament save sets player 2's initial password (mode 0).
        if (!EnterPbemPassword(0)) return SlotAction::Redraw;
        if (!WriteSaveFile(SaveTypeTournament, slot, 0, nullptr)) {
            DrawTiledBackground(0);
            return SlotAction::Redraw;
        }
        WriteTournamentComment(slot);
        plat::FillPane(gPanes[kPaneStatusLine], 12);
        const std::int32_t saved = CurrentPane;
        CurrentPane = kPaneStatusLine;
        PrintAt(16, 1, "Tourney Saved OK!");
        CurrentPane = saved;
        WaitMs(2);
        return SlotAction::Leave;
    });
}

std::uint8_t ScenarioListScreen(std::int16_t& slot)
{
    slot = -1;
    if (!ScreenInputAvailable()) return 0;
    DrawTiledBackground(0);
    std::int32_t first = 0, textOffset = 0, nextOffset = 0;
    std::int16_t selected = -1;
    bool redraw = true;
    while (true) {
        if (redraw) {
            int ox = 0, oy = 0;
            CentreFixedPanes(ox, oy);
            ActivatePanel(&SharedPanel);
            SelectButtonSheet("BATTLE.SHP");
            DrawBackgroundShape("BIGLCD.SHP");
            CurrentPane = kPaneWholeScreen;
            CreatePanel(&SharedPanel, 333, 54, -1, "");
            ClearButtonHelp();
            SelectFont(kQdFont1);
            SetPlainInk(14);
            PrintAt(400, 45, "SCENARIO LIST");
            const fmt::ShapeSheet* rows = &gResources.sheets[kMenuBut1];
            for (int i = 0; i < kSlotsPerPage; ++i) {
                char title[kCommentSize];
                ReadTitle(ListScenarios, first + i, title);
                const auto y = static_cast<std::int16_t>(60 + 14 * i);
                SelectFont(kQdFont4);
                SetPlainInk(13);
                PrintAt(300, y, "%3.3d", first + i);
                AddShapeTextButton(&SharedPanel, static_cast<std::int16_t>(kRowFirst + i), 333, y, rows, 10, "%.79s",
                                   title[0] != '\0' ? title : "-- Empty --");
            }
            const fmt::ShapeSheet* sheet = CurrentButtonShapes();
            if (first > 0) AddShapeTextButton(&SharedPanel, kPrevious, 333, 413, sheet, 253, "PREVIOUS");
            if (HasNextPage(ListScenarios, first)) AddShapeTextButton(&SharedPanel, kNext, 196, 413, sheet, 253, "NEXT");
            AddShapeTextButton(&SharedPanel, kExit, 470, 413, sheet, 253, "EXIT");
            AddShapeTextButton(&SharedPanel, kLoad, 59, 413, sheet, 253, "LOAD");
            if (selected >= 0) {
                SetButtonState(&SharedPanel, selected, kButtonPressed);
                RedrawButton(&SharedPanel, selected);
                char path[64];
                std::snprintf(path, sizeof path, "scenarios/qdscn%3.3d.txt", static_cast<int>(first + selected - kRowFirst));
                SetPlainInk(13);
                nextOffset = DrawTextFilePage(path, static_cast<std::int16_t>(50 + ox), static_cast<std::int16_t>(70 + oy),
                                              static_cast<std::int16_t>(250 + ox), static_cast<std::int16_t>(355 + oy), 0,
                                              textOffset);
                if (nextOffset >= 0) {
                    if (textOffset > 0 && nextOffset == kTextFinished) {
                        AddShapeTextButton(&SharedPanel, 700, 168, 350, sheet, 253, "BEGINNING");
                        SetButtonHelp(700, "Show text from the start");
                    }
                    if (nextOffset != kTextFinished) {
                        AddShapeTextButton(&SharedPanel, 701, 42, 350, sheet, 253, "MORE");
                        SetButtonHelp(701, "Show more text");
                    }
                }
            }
            SetPlainInk(10);
            PumpAndRefresh();
            redraw = false;
        }
        const std::int16_t id = PollButtons(1);
        ShowHoverInfo(0, 0);
        if (id >= kRowFirst && id < kRowFirst + kSlotsPerPage) {
            selected = id;
            textOffset = 0;
            redraw = true;
        } else if (id == 700 || id == 701) {
            textOffset = id == 700 ? 0 : nextOffset;
            redraw = true;
        } else if (id == kPrevious || id == kNext) {
            first = MovePage(ListScenarios, first, id == kNext ? 1 : -1);
            selected = -1;
            redraw = true;
        } else if ((id == kLoad && selected >= 0) || id == kExit) {
            if (selected < 0) break;
            const auto chosen = static_cast<std::int16_t>(first + selected - kRowFirst);
            if (ReadSaveFile(SaveTypeScenario, chosen, 0, nullptr)) {
                slot = chosen;
                break;
            }
            ShowLoadFailure();
            redraw = true;
        }
        PumpAndRefresh();
        plat::SleepMs(5);
    }
    ResetPointer();
    ClosePanel(&SharedPanel);
    DrawTiledBackground(0);
    PresentScreen();
    return slot >= 0 ? 1 : 0;
}

// The opening menu's briefing box starts at x 320.
constexpr std::int16_t kListRowLeft = 125, kListRowRight = 316;

void LoadListChooser(std::int16_t kind, std::int16_t first)
{
    static constexpr const char* kTitles[] = {"LOAD GAME LIST", "SCENARIO LIST", "CAMPAIGN LIST", "PBEM GAME LIST",
                                              "TOURNAMENT SCENARIO LIST"};
    if (kind < 0 || kind > 4) return;
    const auto listKind = static_cast<SlotListKind>(kind);
    SetPlainInk(77);
    PrintAt(kind == ListScenarios ? 160 : 155, 50, "%s", kTitles[kind]);
    SetGameCursor(nullptr, kCursorHourglass);
    const ButtonStyleRecord saved = ButtonStyle;
    // A long title is cut before the briefing box beside the list, and so is its row's click area.
    ButtonStyle = {1, 0, 0, 0, 0, 0, SetTextColourScheme8, kListRowRight};
    // Rows 10 pixels apart need the standard font; the menu's heading font is taller.
    const int font = SelectedFont();
    SelectFont(kQdFont4);
    // A row answers across the list's column, not only on its text: a click
    // just right of a short title selected nothing, and START then did nothing.
    const std::int16_t minWidth = MinButtonWidth;
    MinButtonWidth = kListRowRight - kListRowLeft;
    for (int i = 0; i < kSlotsPerPage && first + i < SlotCount(listKind); ++i) {
        const auto y = static_cast<std::int16_t>(66 + 10 * i);
        SetPlainInk(13);
        PrintAt(90, y, "%3.3d", first + i);
        const std::string label = ListRowLabel(listKind, first + i);
        AddTextButtonAt(static_cast<std::int16_t>(kRowFirst + i), kListRowLeft, y, &SharedPanel, "%s", label.c_str());
        if (ButtonRecord* row = FindButton(&SharedPanel, static_cast<std::int16_t>(kRowFirst + i)))
            row->X1 = std::min(row->X1, kListRowRight);
    }
    MinButtonWidth = minWidth;
    SetGameCursor(nullptr, kCursorArrow);
    SelectFont(font);
    ButtonStyle.PaintCallback = SetTextColourScheme2;
    ButtonStyle.LabelLimit = 0;
    if (first > 0) {
        AddTextButtonAt(600, 175, 330, &SharedPanel, "PREVIOUS");
        SetButtonHelp(600, "Show previous part of list");
    }
    if (HasNextPage(listKind, first)) {
        AddTextButtonAt(601, 125, 330, &SharedPanel, "NEXT");
        SetButtonHelp(601, "Show next part of list");
    }
    ButtonStyle = saved;
}

std::uint8_t LoadSavedGameSlot(std::int16_t slot, std::uint8_t pbem)
{
    const ChunkList list = pbem ? EmailChunkList() : RecorderChunkList();
    SeedRandomFromClock();
    ResetPointer();
    return LoadSlot(pbem ? SaveTypeEmail : SaveTypeGame, pbem ? ListEmailGames : ListSavedGames, slot, &list);
}

std::uint8_t LoadScenarioSlot(std::int16_t slot) { return LoadSlot(SaveTypeScenario, ListScenarios, slot, nullptr); }

std::uint8_t LoadTournamentSlot(std::int16_t slot)
{
    return LoadSlot(SaveTypeTournament, ListTournaments, slot, nullptr);
}

void WriteAutoSave(std::int16_t)
{
    if (gEmail.Password[0][0] != '\0' || gEmail.Password[1][0] != '\0') return;
    const ChunkList list = RecorderChunkList();
    if (!WriteCommentFile(CommentFileName(ListSavedGames, 0), ">> Auto-Saved Game", kAutoSaveCommentSize)) return;
    WriteSaveFile(SaveTypeGame, 0, 0, &list);
}
