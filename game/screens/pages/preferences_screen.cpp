/*
 * Lets the player edit the values in gPref through a table of items that gives each its kind,
 * place, step and limits. An item's index fixes its button ids: index + 1 for a switch, + 101 for
 * minus, + 201 for plus and + 999 for typing a number. PreferencesScreen reads the preferences,
 * then loops: FullDraw creates the buttons and their help, and a pressed id goes to AskNumber or
 * ApplyPreferenceButton, which change gPref and ask for a redraw. The values are written back
 * once, when the loop ends.
 */
#include "game/screens/pages/preferences_screen.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"

#include "game/core/files/data_files.h"
#include "game/core/shell/preference_index.h"

#include "game/data/flow/turn_state.h"
#include "game/data/records/chunk_blocks.h"
#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "game/view/battle/hover_help.h"
#include "game/view/sound/sound_tracks.h"
#include "game/view/toolkit/drawing_surfaces.h"
#include "game/view/toolkit/game_resources.h"
#include "game/view/toolkit/line_editors.h"
#include "game/view/toolkit/palette_cycle.h"
#include "game/view/toolkit/panels.h"
#include "game/view/toolkit/pump.h"
#include "game/view/toolkit/text_colours.h"
#include "game/view/toolkit/text_output.h"

namespace {

using K = PreferenceItemKind;

// These prompts are shared by the two sides' items. A prompt also marks an item as open to typing:
// AskNumber and StoreTypedPreference turn away items without one.
constexpr const char* kSearch = "Search % ";
constexpr const char* kHitting = "Hitting % ";
constexpr const char* kRout = "Rout/Rally % ";
constexpr const char* kQuality = "Troop Quality ";
constexpr const char* kTank = "Tank Toughness ";
constexpr const char* kInfantry = "Infantry Toughness ";
constexpr const char* kPoints = "Battle Points ";
constexpr const char* kSorties = "Air Sorties ";

// Item i of the screen, in index order.
const PreferenceItem kItems[kPreferenceItems] = {
    {K::Switch, 48, 123, false, "BATTLE FX", nullptr, 0, 0, 1},
    {K::Switch, 151, 123, false, "OBJECTIVE FLAGS", nullptr, 0, 0, 1},
    {K::Switch, 48, 177, false, "SOUND FX", nullptr, 0, 0, 1},
    {K::Switch, 151, 177, false, "ID TAGS", nullptr, 0, 0, 1},
    {K::Switch, 48, 228, false, "HEX-GRID", nullptr, 0, 0, 1},
    {K::Switch, 151, 228, false, "AUTO RALLY", nullptr, 0, 0, 1},
    {K::Switch, 48, 285, false, "ANIMATION", nullptr, 0, 0, 1},
    {K::Switch, 151, 285, false, "MOVE RADIUS", nullptr, 0, 0, 1},
    {K::None, 0, 0, false, "", nullptr, 0, 0, 0},
    {K::Switch, 42, 370, true, "BREAKDOWNS", nullptr, 0, 0, 1},
    {K::Switch, 42, 414, true, "AMMO LIMIT", nullptr, 0, 0, 1},
    {K::Switch, 115, 370, true, "COMMAND", nullptr, 0, 0, 1},
    {K::Switch, 115, 414, true, "MORALE", nullptr, 0, 0, 1},
    {K::Switch, 188, 370, true, "SPOTTERS", nullptr, 0, 0, 1},
    {K::Switch, 188, 414, true, "MOVE & SHOOT", nullptr, 0, 0, 1},
    {K::Switch, 261, 370, true, "MINES", nullptr, 0, 0, 1},
    {K::Switch, 261, 414, true, "TRAINING", nullptr, 0, 0, 1},
    {K::Level, 54, 78, false, "SOUND VOLUME", nullptr, 1, 0, 4},
    {K::Level, 156, 78, false, "ANIMATION LEVEL", nullptr, 1, 0, 4},
    {K::Level, 260, 78, false, "MESSAGE DELAY", nullptr, 1, 0, 4},
    {K::Side0, 335, 77, true, "SEARCHING", kSearch, 10, 30, 250},
    {K::Side1, 510, 77, true, "SEARCHING", kSearch, 10, 30, 250},
    {K::Side0, 335, 107, true, "HITTING", kHitting, 10, 30, 250},
    {K::Side1, 510, 107, true, "HITTING", kHitting, 10, 30, 250},
    {K::Side0, 335, 137, true, "ROUT/RALLY", kRout, 10, 30, 250},
    {K::Side1, 510, 137, true, "ROUT/RALLY", kRout, 10, 30, 250},
    {K::Side0, 335, 167, true, "TROOP QUALITY", kQuality, 5, 30, 120},
    {K::Side1, 510, 167, true, "TROOP QUALITY", kQuality, 5, 30, 120},
    {K::Side0, 335, 197, true, "TANK TOUGHNESS", kTank, 10, 30, 250},
    {K::Side1, 510, 197, true, "TANK TOUGHNESS", kTank, 10, 30, 250},
    {K::Side0, 335, 227, true, "INF TOUGHNESS", kInfantry, 10, 30, 250},
    {K::Side1, 510, 227, true, "INF TOUGHNESS", kInfantry, 10, 30, 250},
    {K::Single, 418, 365, true, "ARTY EFFECTIVENESS", "Artillery Effectiveness ", 10, 10, 1000},
    {K::MapSize, 520, 327, true, "MAP WIDTH", nullptr, 10, 20, 160},
    {K::Switch, 254, 177, false, "FAST ARTILLERY", nullptr, 0, 0, 1},
    {K::Switch, 254, 228, true, "HIDDEN FIRE", nullptr, 0, 0, 1},
    {K::Side0, 335, 257, true, "BATTLE POINTS", kPoints, 250, 0, 32767},
    {K::Side1, 510, 257, true, "BATTLE POINTS", kPoints, 250, 0, 32767},
    {K::Side0, 335, 287, true, "AIR SORTIES", kSorties, 1, -1, 50},
    {K::Side1, 510, 287, true, "AIR SORTIES", kSorties, 1, -1, 50},
    {K::Switch, 254, 123, false, "AI TANK HEAVY", nullptr, 0, 0, 1},
    {K::MapSize, 345, 327, true, "MAP HEIGHT", nullptr, 10, 20, 200},
};

// Index of the TRAINING entry, used to name that switch in the help of the quality buttons it
// disables.
constexpr int kTraining = 16;
// Beyond the range of a signed 16-bit value, so battle points are kept in gPref as unsigned bits:
// 65000 is stored as -536.
constexpr std::uint16_t kMaxPoints = 65000;

// These item numbers are positions in kItems, as are those in the tests below. Inserting or moving
// an entry means changing them, and the button ids with them.
bool IsPointsItem(int item) { return item == 36 || item == 37; }
bool IsQualityItem(int item) { return item == 26 || item == 27; }
bool TrainingOn() { return gPref[PREF_COUNTRY_EXP] != 0; }
// Items 26 and 27, the troop quality of the two sides, lie between the ranges because they are
// shown as plain numbers.
bool IsPercentItem(int item) { return (item >= 20 && item <= 25) || (item >= 28 && item <= 32); }

// Reading through the unsigned type restores large values: 40000 is stored as -25536 and comes
// back as 40000. Code that needs the amount should use this rather than gPref directly.
std::uint16_t Points(int item) { return static_cast<std::uint16_t>(gPref[PreferenceIndexOfItem(item)]); }
void SetPoints(int item, std::uint32_t v)
{
    gPref[PreferenceIndexOfItem(item)] = static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
}

void StepValue(int item, int direction)
{
    const PreferenceItem& it = kItems[item];
    if (IsQualityItem(item) && TrainingOn()) return;  // national training sets the quality
    // Points have limits of their own here, and the step and maximum in the table don't apply to
    // them.
    if (IsPointsItem(item)) {
        const std::uint32_t p = Points(item);
        if (direction < 0) {
            const std::uint32_t r = p < 250 ? 0 : p - 250;
            // A result of 99 or less becomes 0, which stands for the default. From 300 one step
            // down would give 50 and so ends at 0, while 350 goes to 100 and stays there.
            SetPoints(item, r <= 99 ? 0 : r);
        } else {
            SetPoints(item, std::min<std::uint32_t>(p + 250, kMaxPoints));
        }
        return;
    }
    std::int16_t& v = gPref[PreferenceIndexOfItem(item)];
    // The sum is formed as an int and limited before it is narrowed. A search value of 245 plus 10
    // becomes 250, not 255. Only the limit in the direction of the step is applied, so a value
    // already beyond the other one moves back step by step.
    const int next = v + direction * it.step;
    v = static_cast<std::int16_t>(direction < 0 ? std::max<int>(next, it.minimum) : std::min<int>(next, it.maximum));
}

} // namespace

const PreferenceItem& PreferenceItemAt(int i)
{
    static const PreferenceItem none{K::None, 0, 0, false, "", nullptr, 0, 0, 0};
    return i >= 0 && i < kPreferenceItems ? kItems[i] : none;
}

std::int16_t PreferenceIndexOfItem(int item)
{
    // Battle points are the exception with places of their own; for the other items the index in
    // the table is also the index in gPref. Code that uses gPref[item] directly relies on having
    // dealt with items 36 and 37 first.
    if (item == 36) return PREF_POINT0;
    if (item == 37) return PREF_POINT1;
    return static_cast<std::int16_t>(item);
}

bool PreferenceButtonLocked(std::int16_t id, const PreferenceContext& context)
{
    // EXIT is let through before any decoding, so a locked screen can still be left.
    if (!context.locked || id == kPreferencesExit) return false;
    int item = -1;
    // The hundreds are dropped, so minus and plus lead to the same item: 127 and 227 both give 26,
    // as does the number box 1025 by the other branch. Id 100 gives -1, which is no item.
    if (id >= 1 && id <= 900) item = id % 100 - 1;
    else if (id >= 999) item = id - 999;
    // An id that names no item is no item, not an entry past the table.
    return PreferenceItemAt(item).locked;
}

bool ApplyPreferenceButton(std::int16_t id, const PreferenceContext& context)
{
    // The lock is tested ahead of any change, so a locked button alters nothing and causes no
    // redraw.
    if (PreferenceButtonLocked(id, context)) return false;
    const int switchItem = id - 1;
    if (switchItem >= 0 && switchItem < kPreferenceItems && kItems[switchItem].kind == K::Switch) {
        std::int16_t& v = gPref[switchItem];
        // This flips between 0 and 1 and counts on the stored value being one of the two.
        v = static_cast<std::int16_t>(1 - v);
        return true;
    }
    // Minus and plus of items 17..41: MAP HEIGHT (41) has buttons too, so its
    // 142 and 242 are taken with the rest.
    const int minusItem = id - 101, plusItem = id - 201;
    // Id 118 is the minus of item 17, the first with a level. Items 34, 35 and 40 fall inside the
    // range but are switches, so they are left out. True is returned even if the value was already
    // at its limit, which costs only a redraw.
    if (minusItem >= 17 && minusItem <= 41 && kItems[minusItem].kind != K::Switch) {
        StepValue(minusItem, -1);
        return true;
    }
    if (plusItem >= 17 && plusItem <= 41 && kItems[plusItem].kind != K::Switch) {
        StepValue(plusItem, +1);
        return true;
    }
    return false;
}

void StoreTypedPreference(int item, std::int32_t typed, bool cancelled)
{
    if (item < 20 || item > 39 || kItems[item].prompt == nullptr) return;
    // Esc leaves the value as it was rather than storing the minimum.
    if (cancelled) return;
    // The same rule as in StepValue: while training is on, the quality can't be set by hand.
    if (IsQualityItem(item) && TrainingOn()) return;
    if (IsPointsItem(item)) {
        // Typing 70000 stores 65000. Typing 60 stores 0, the default, while 100 is kept.
        const std::uint32_t v = static_cast<std::uint32_t>(std::clamp<std::int32_t>(typed, 0, kMaxPoints));
        SetPoints(item, v < 100 ? 0 : v);
        return;
    }
    const PreferenceItem& it = kItems[item];
    // Points have returned above, so the item number can serve as the index here. A hitting value
    // typed as 5 becomes 30, and 400 becomes 250.
    gPref[item] = static_cast<std::int16_t>(std::clamp<std::int32_t>(typed, it.minimum, it.maximum));
}

void PreferenceValueText(int item, char* out, int size)
{
    const std::int16_t v = gPref[PreferenceIndexOfItem(item)];
    // Three cases show XXX instead of a number: quality while training sets it, points of 0, and
    // air sorties below 0, which minus reaches at -1. The test comes first so that these values
    // are never printed as numbers.
    const bool unset = (IsQualityItem(item) && TrainingOn()) || (IsPointsItem(item) && v == 0) ||
                       ((item == 38 || item == 39) && v < 0);
    if (unset)
        std::snprintf(out, static_cast<std::size_t>(size), "XXX");
    else if (IsPointsItem(item))
        std::snprintf(out, static_cast<std::size_t>(size), "%u", static_cast<unsigned>(static_cast<std::uint16_t>(v)));
    else if (IsPercentItem(item))
        std::snprintf(out, static_cast<std::size_t>(size), "%d%%", v);
    else
        std::snprintf(out, static_cast<std::size_t>(size), "%d", v);
}

namespace {

struct ScreenState {
    std::int16_t unlockAll = 0;
    std::int16_t applyMapSize = 0;
    // Where the centred layout begins on the screen, filled in by CentreFixedPanes. X and Y add it
    // to the layout coordinates, so it must be set before anything is placed.
    int ox = 0, oy = 0;
    // Set by FullDraw after it selects pref.shp; Frame and Button draw from it.
    const fmt::ShapeSheet* sheet = nullptr;
    PreferenceContext context;
};

const char* NationOf(int side)
{
    const int n = ScenarioState.Nation[side];
    // A number from kNations upwards gives an empty name instead of reading beyond the table.
    return n < kNations ? NationName[n] : "";
}

std::int16_t X(const ScreenState& s, int x) { return static_cast<std::int16_t>(s.ox + x); }
std::int16_t Y(const ScreenState& s, int y) { return static_cast<std::int16_t>(s.oy + y); }

void Frame(const ScreenState& s, int frame, int x, int y)
{
    DrawShapeFrame(kPaneWholeScreen, s.sheet, static_cast<std::int16_t>(frame), X(s, x), Y(s, y));
}

void Button(const ScreenState& s, int id, int frame, int x, int y)
{
    AddShapeButton(&SharedPanel, static_cast<std::int16_t>(id), X(s, x), Y(s, y), s.sheet,
                   static_cast<std::int16_t>(frame), 0);
}

// Draws a value in its own font and ink, then returns to kFont1 and ink 11. DrawItems chooses
// those once for the whole list, so without the return the labels that follow would come out in
// the value's style.
void ValueAt(const ScreenState& s, int item, int x, int y)
{
    char text[16];
    PreferenceValueText(item, text, sizeof text);
    SelectFont(kQdFont4);
    SetPlainInk(13);
    // From x on, centred only in the 24 rows below the anchor.
    PrintAt(X(s, x), Y(s, y + (24 - TextLineHeight()) / 2), "%s", text);
    SelectFont(kFont1);
    SetPlainInk(11);
}

void StepHelp(const ScreenState& s, int item, const char* nation)
{
    const PreferenceItem& it = kItems[item];
    const std::int16_t v = gPref[PreferenceIndexOfItem(item)];
    // The same two default cases as in PreferenceValueText. Quality under training isn't among
    // them; FullDraw sets the help for that afterwards.
    const bool atDefault = (IsPointsItem(item) && v == 0) || ((item == 38 || item == 39) && v < 0);
    const auto minus = static_cast<std::int16_t>(item + 101), plus = static_cast<std::int16_t>(item + 201);
    (void)s;
    // The current value is part of the text, so the help has to be set again at each full drawing.
    // A null nation is for items that belong to neither side.
    if (nation != nullptr && atDefault) {
        SetButtonHelp(minus, "%s for %s is at default", it.label, nation);
        SetButtonHelp(plus, "%s for %s is at default", it.label, nation);
    } else if (nation != nullptr) {
        SetButtonHelp(plus, "%s, %s is %d, press to increase", nation, it.label, v);
        SetButtonHelp(minus, "%s, %s is %d, press to decrease", nation, it.label, v);
    } else {
        SetButtonHelp(plus, "%s is %d, press to increase", it.label, v);
        SetButtonHelp(minus, "%s is %d, press to decrease", it.label, v);
    }
}

void DrawSwitch(const ScreenState& s, int i, const PreferenceItem& it)
{
    PrintCentred(X(s, it.x + 15), Y(s, it.y - 12), X(s, it.x + 55), Y(s, it.y - 2), "%s", it.label);
    // Frame 2 shows the switch on and frame 1 off. The clickable area covers the whole 71 by 29
    // picture.
    Frame(s, gPref[i] > 0 ? 2 : 1, it.x, it.y);
    AddHotArea(&SharedPanel, static_cast<std::int16_t>(i + 1), X(s, it.x), Y(s, it.y), X(s, it.x + 71),
               Y(s, it.y + 29));
}

void DrawLevel(const ScreenState& s, int i, const PreferenceItem& it)
{
    PrintCentred(X(s, it.x - 16), Y(s, it.y - 12), X(s, it.x + 74), Y(s, it.y - 2), "%s", it.label);
    // A value from the file is not clamped above; the sheet has frames up to 18.
    Frame(s, 14 + std::clamp<int>(gPref[i], 0, 4), it.x, it.y);
    // The picture is split into two areas that don't overlap: up to x + 25 a click lowers the
    // level, and from x + 26 it raises it.
    AddHotArea(&SharedPanel, static_cast<std::int16_t>(i + 101), X(s, it.x - 5), Y(s, it.y), X(s, it.x + 25),
               Y(s, it.y + 20));
    AddHotArea(&SharedPanel, static_cast<std::int16_t>(i + 201), X(s, it.x + 26), Y(s, it.y), X(s, it.x + 63),
               Y(s, it.y + 20));
    SetButtonHelp(static_cast<std::int16_t>(i + 101), "%s is %d, press to decrease", it.label, gPref[i]);
    SetButtonHelp(static_cast<std::int16_t>(i + 201), "%s is %d, press to increase", it.label, gPref[i]);
}

// The value box with its plus, minus and (where given) number box.
void DrawBox(const ScreenState& s, int i, int box, int buttons, int numberBox, int value, int y)
{
    // The ids made here are the ones ApplyPreferenceButton and AskNumber decode, so the offsets
    // must stay in step. A negative numberBox leaves out the box for typing, as the map sizes do,
    // having no prompt.
    Frame(s, 3, box, y);
    Button(s, i + 201, 4, buttons, y + 1);
    Button(s, i + 101, 9, buttons, y + 13);
    if (numberBox >= 0) {
        Button(s, i + 999, 21, numberBox, y + 1);
        SetButtonHelp(static_cast<std::int16_t>(i + 999), "Enter a number");
    }
    ValueAt(s, i, value, y);
}

void DrawSideValue(const ScreenState& s, int i, const PreferenceItem& it)
{
    // The label is printed once for both sides, centred between the two boxes: side 0's box starts
    // at 335 + 15 = 350 and side 1's at 510.
    if (it.kind == K::Side0) {
        PrintCentred(X(s, 388), Y(s, it.y + 7), X(s, 548), Y(s, it.y + 17), "%s", it.label);
        DrawBox(s, i, it.x + 15, it.x + 82, it.x + 65, it.x + 30, it.y);
        StepHelp(s, i, NationOf(0));
    } else {
        DrawBox(s, i, it.x, it.x + 67, it.x + 50, it.x + 15, it.y);
        StepHelp(s, i, NationOf(1));
    }
}

void DrawSingle(const ScreenState& s, int i, const PreferenceItem& it)
{
    PrintAt(X(s, it.x - 6), Y(s, it.y - 10), "%s", it.label);
    DrawBox(s, i, it.x + 15, it.x + 82, it.x + 65, it.x + 30, it.y);
    StepHelp(s, i, nullptr);
}

void DrawMapSize(const ScreenState& s, int i, const PreferenceItem& it)
{
    // Map sizes appear only if the caller wants them applied; otherwise neither the values nor
    // their buttons are created.
    if (s.applyMapSize != 1) return;
    if (i == 33) {
        PrintAt(X(s, it.x + 12), Y(s, it.y - 10), "%s", it.label);
        DrawBox(s, i, it.x, it.x + 50, -1, it.x + 15, it.y);
    } else {
        PrintAt(X(s, it.x + 15), Y(s, it.y - 10), "%s", it.label);
        DrawBox(s, i, it.x + 15, it.x + 65, -1, it.x + 34, it.y);
    }
    StepHelp(s, i, nullptr);
}

void DrawItems(const ScreenState& s)
{
    SelectFont(kFont1);
    SetPlainInk(11);
    for (int i = 0; i < kPreferenceItems; ++i) {
        const PreferenceItem& it = kItems[i];
        switch (it.kind) {
        case K::Switch: DrawSwitch(s, i, it); break;
        case K::Level: DrawLevel(s, i, it); break;
        case K::Side0:
        case K::Side1: DrawSideValue(s, i, it); break;
        case K::Single: DrawSingle(s, i, it); break;
        case K::MapSize: DrawMapSize(s, i, it); break;
        case K::None: break;
        }
    }
}

void LockHelp()
{
    for (int i = 0; i < kPreferenceItems; ++i) {
        if (!kItems[i].locked) continue;
        // Covers the ids that PreferenceButtonLocked decodes by hundreds, from i + 1 to i + 801.
        // For item 26 that is 27, 127 and so on to 827, with 1025 added below.
        for (int hundred = 0; hundred <= 800; hundred += 100)
            SetButtonHelp(static_cast<std::int16_t>(i + 1 + hundred), "%s can not be changed in two player games",
                          kItems[i].label);
        SetButtonHelp(static_cast<std::int16_t>(i + 999), "%s can not be changed in two player games", kItems[i].label);
    }
}

void FullDraw(ScreenState& s)
{
    ReapplyBattleSoundVolume();
    // The origin is found again at each full drawing and has to be known before the first use of X
    // or Y.
    CentreFixedPanes(s.ox, s.oy);
    StopPaletteCycling();
    SetGameCursor(nullptr, kCursorArrow);
    SelectButtonSheet("pref.shp");
    // Taken straight after the sheet is selected, because the frames and buttons below are drawn
    // from it.
    s.sheet = CurrentButtonShapes();

    CurrentPane = kPaneWholeScreen;
    ActivatePanel(&SharedPanel);
    // Removes the help of the previous drawing before DrawItems sets the new texts, since their
    // values may have changed.
    ClearButtonHelp();
    SetStatusLinePane(X(s, 66), Y(s, 4), X(s, 572), Y(s, 20));
    CreatePanel(&SharedPanel, 1, 1, -1, "");
    Frame(s, 0, 0, 0);

    SelectFont(kQdFont1);
    SetPlainInk(14);
    PrintAt(X(s, 109), Y(s, 42), "GENERAL PREFERENCES");
    SetPlainInk(13);
    PrintAt(X(s, 391), Y(s, 42), "PLAYER PREFERENCES");
    SetPlainInk(118);
    PrintAt(X(s, 108), Y(s, 339), "REALISM PREFERENCES");
    SelectFont(kQdFont4);
    SetPlainInk(14);
    PrintCentred(X(s, 349), Y(s, 58), X(s, 429), Y(s, 68), "%s", NationOf(0));
    PrintCentred(X(s, 508), Y(s, 58), X(s, 588), Y(s, 68), "%s", NationOf(1));

    DrawItems(s);
    // Comes after DrawItems, which also sets help for these ids, so the reason for the lock is the
    // text set last.
    if (s.context.locked) LockHelp();
    if (TrainingOn())
        for (const int id : {127, 227, 128, 228})
            SetButtonHelp(static_cast<std::int16_t>(id), "Disabled, turn off %s to enable", kItems[kTraining].label);

    SelectFont(kQdFont1);
    AddShapeTextButtonKey(&SharedPanel, kPreferencesExit, X(s, 475), Y(s, 413), &gResources.sheets[kMenuBut1], 6, 0,
                          "EXIT");
    SetButtonHelp(kPreferencesExit, "Return to last screen");
    ShowHoverInfo(0, 0);
    ShownHelpId = -1;
    LastHoverX = -1;
    PumpAndRefresh();
}

void AskNumber(int item)
{
    const PreferenceItem& it = kItems[item];
    // The range of ids that leads here also takes in items 33 to 35, which have no prompt and so
    // end at this line. The quality test saves the player from typing a number that would be
    // thrown away.
    if (it.prompt == nullptr || (IsQualityItem(item) && TrainingOn())) return;
    std::int32_t typed = 0;
    const bool entered = InputNumberOrCancel(kPaneStatusLine, it.prompt, typed);
    // A cancelled entry is passed on as such, so StoreTypedPreference leaves the old value alone
    // instead of limiting the 0 in typed.
    StoreTypedPreference(item, typed, !entered);
}

} // namespace

void PreferencesScreen(std::int16_t unlockAll, std::int16_t applyMapSize)
{
    ScreenState s;
    s.unlockAll = unlockAll;
    s.applyMapSize = applyMapSize;
    // The lock needs all three conditions, so a caller that sets unlockAll, or the scenario
    // editor, leaves every item open.
    s.context.locked = unlockAll == 0 && ControlMode == 2 && InScenarioEditor == 0;
    // Remembered before ReadPreferences, so a value that changes by being read in counts as a
    // change at the end as well.
    const std::int16_t battleFx = gPref[PREF_MUSIC];
    CentreFixedPanes(s.ox, s.oy);
    ReadPreferences();
    PumpAndRefresh();
    bool redraw = true;
    std::int16_t id = -1;
    // Without a window or a script nothing can answer: leave at once.
    while (ScreenInputAvailable() && id != kPreferencesExit) {
        if (redraw) FullDraw(s);
        redraw = false;
        id = PollButtons(1);
        ShowHoverInfo(0, 0);
        // These ids are the number boxes of items 20 to 39; 1025 asks for item 26. A locked one
        // fails the test and goes on to ApplyPreferenceButton, which refuses it too.
        if (id >= 1019 && id <= 1038 && !PreferenceButtonLocked(id, s.context)) {
            AskNumber(id - 999);
            redraw = true;
        } else if (id != -1 && id != kPreferencesExit) {
            redraw = ApplyPreferenceButton(id, s.context);
        }
        PumpAndRefresh();
        plat::SleepMs(5);
    }

    // Every way out of the loop passes here, so changes are kept and there is no exit that
    // discards them.
    WritePreferences();
    SetPlainInk(10);
    gTextColourTables[0][0] = 0;  // plain text goes back to no background, whatever the screen left
    SelectFont(kQdFont4);
    ClosePanel(&SharedPanel);
    // The map takes its new size only now, after the last edit, and only for a caller that asked
    // for it.
    if (applyMapSize == 1) {
        MapWidth = gPref[PREF_MAP_WIDTH];
        MapHeight = gPref[PREF_MAP_HEIGHT];
    }
    // The soundtrack is updated only if its preference differs from the one held on entry.
    if (gPref[PREF_MUSIC] != battleFx) UpdateSoundtrack();
}
