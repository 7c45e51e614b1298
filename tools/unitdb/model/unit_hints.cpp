/*
 * Works out from the unit page's texts how its controls should look and which icon previews to
 * show. UnitHints picks the hint for the control that changed, and AllUnitHints runs the hints
 * together for a freshly shown page. A hint starts from normal looks and colours them only for
 * special values, so applying its result also removes an earlier colour. UnitIconPreview is
 * separate: it reads its numbers clamped, picks the kind of picture from the unit class and loads
 * the sprites.
 */
#include "tools/unitdb/model/unit_hints.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "tools/unitdb/model/ob_names.h"
#include "tools/unitdb/model/record_pages.h"
#include "tools/unitdb/model/unit_icons.h"

namespace unitdb {

namespace {

bool OneOf(int c, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), c) != list.end(); }

// A page text read as a plain number; nothing when it is none.
std::optional<int> Number(const PageTexts& edits, const std::string& control)
{
    std::string t = Trimmed(TextOf(edits, control));
    int v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole trimmed text must be one int: "12a", "+5" and a number too large for int all give
    // nothing, while "-5" is read.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return v;
}

// UnitHints and AllUnitHints both walk this list, so a field added here gets EraHint in both.
const char* const kEraFields[] = {"UnitERAHFEdit", "UnitERAHSEdit", "UnitERAHREdit", "UnitERATFEdit",
                                  "UnitERATSEdit", "UnitERATREdit", "UnitERATopEdit"};

// Turns the nation field and its label maroon when the page's nation differs from currentNation. A
// text that is no number counts as nation 0, and the field's text is set to "0" to match.
std::vector<ControlLook> NationHint(const PageTexts& edits, int currentNation)
{
    std::vector<ControlLook> looks = {{"UnitNationEdit"}, {kNationLabel}};
    std::optional<int> n = Number(edits, "UnitNationEdit");
    if (!n) looks[0].text = "0";
    int nation = n.value_or(0);
    if (nation == currentNation) return looks;
    bool emptyName = Trimmed(TextOf(edits, "UnitnameEdit")).empty();
    std::string nationText = n ? Trimmed(TextOf(edits, "UnitNationEdit")) : "0";
    // A blank unit (no name, nation 0, class 0) keeps its normal colour although its nation
    // differs. The test compares texts, so "00" does not count as 0.
    if (emptyName && nationText == "0" && Trimmed(TextOf(edits, "UnitClassEdit")) == "0") return looks;
    looks[0].colour = looks[1].colour = HintColour::Maroon;
    return looks;
}

std::vector<ControlLook> EraHint(const PageTexts& edits, const std::string& control)
{
    ControlLook look{control};
    // Blue starts at 11; a text that is no number counts as 0 and stays normal.
    if (Number(edits, control).value_or(0) > 10) look.colour = HintColour::Blue;
    return {look};
}

std::vector<ControlLook> VisionHint(const PageTexts& edits)
{
    ControlLook field{"UnitVisionEdit"}, caption{kVisionCaption, HintColour::Normal, "Vision"};
    // Both looks always carry the caption's text, so going from 40 down to 39 puts "Vision" back.
    if (Number(edits, "UnitVisionEdit").value_or(0) >= 40) {
        field.colour = caption.colour = HintColour::Blue;
        caption.text = "TI/GSR";
    }
    return {field, caption};
}

std::vector<ControlLook> SurviveHint(const PageTexts& edits)
{
    ControlLook field{"UnitSurviveEdit"};
    // 6 is still normal, 7 is maroon.
    if (Number(edits, "UnitSurviveEdit").value_or(0) > 6) field.colour = HintColour::Maroon;
    return {field};
}

std::vector<ControlLook> FireControlHint(const PageTexts& edits)
{
    ControlLook field{"UnitFCEdit"}, caption{kFireControlCaption, HintColour::Normal, "Fire control"};
    int a = Number(edits, "UnitFCEdit").value_or(0);
    if (a >= 100) {
        field.colour = caption.colour = HintColour::Blue;
        // 100 is the first radar value and shows as 1, so 102 gives "AA Radar 3".
        caption.text = "AA Radar " + std::to_string(a - 99);
    }
    return {field, caption};
}

// Judges the EW value by the unit's class. LabelEW starts hidden and is shown only through flag,
// so each early return also hides a label left by an earlier value.
std::vector<ControlLook> EWHint(const PageTexts& edits)
{
    ControlLook field{"UnitEWEdit"}, label{"LabelEW", HintColour::Blue, "", false}, caption{kEWCaption};
    std::vector<ControlLook> looks = {field, label, caption};
    std::optional<int> cn = Number(edits, "UnitClassEdit"), en = Number(edits, "UnitEWEdit");
    if (!cn || !en) return looks;
    int c = *cn, e = *en, k = ClassIconKind(c);
    // Writes into looks and not into field, label and caption, because the vector holds copies of
    // those three.
    auto flag = [&](HintColour colour, std::string text) {
        looks[0].colour = looks[1].colour = looks[2].colour = colour;
        looks[1].text = std::move(text);
        looks[1].visible = true;
    };
    bool gps = OneOf(c, {63, 229, 243});
    if (k == 1 || k == 2 || k == 6) {
        // These classes get no EW hint, whatever the value.
        if (OneOf(c, {16, 22, 30, 44, 47, 50, 53, 60, 61, 62, 128, 181, 203, 204, 205, 214, 215, 216, 221, 222, 223, 253}))
            return looks;
        // Values 3 and 4 stand for 1 and 2 shots, hence the minus 2; values 1 and 2 are the shot
        // count themselves.
        if (e == 3 || e == 4) flag(HintColour::Blue, "VIRSS - " + std::to_string(e - 2) + " Shots");
        else if (e == 1 || e == 2) flag(HintColour::Blue, "CIWS - " + std::to_string(e) + " Shots");
        else if (e == 15 && (gps || c == 57)) flag(HintColour::Blue, "GPS Arty F/C");
        return looks;
    }
    // Outside kinds 1, 2 and 6 any EW value above 0 is flagged red, except for these classes and
    // for 15 in the three gps classes.
    if (OneOf(c, {8, 16, 29})) return looks;
    if (gps && e == 15) flag(HintColour::Blue, "GPS Arty F/C");
    else if (e > 0) flag(HintColour::Red, "EW should be 0!");
    return looks;
}

std::vector<ControlLook> SmokeHint(const PageTexts& edits)
{
    ControlLook field{"UnitSDEdit"}, caption{kSmokeCaption};
    std::optional<int> s = Number(edits, "UnitSDEdit"), c = Number(edits, "UnitClassEdit");
    if (s && c && *s > 0) {
        int k = ClassIconKind(*c);
        // Only classes of kind 1, 2 or 6 without a big icon may have a value above 0 here. Class
        // 47 is of kind 2 but has a big icon, so it turns red.
        if ((k != 1 && k != 2 && k != 6) || InBigIconClasses(*c)) field.colour = caption.colour = HintColour::Red;
    }
    return {field, caption};
}

std::vector<ControlLook> RofHint(const PageTexts& edits)
{
    ControlLook field{"UnitROFEdit"}, caption{kRofCaption};
    std::optional<int> rof = Number(edits, "UnitROFEdit");
    if (!rof) return {field, caption};
    bool armed = false;
    // One weapon slot above 0 is enough; a slot whose text is no number counts as empty.
    for (int k = 1; k <= 4; ++k) armed |= Number(edits, "UnitWpn" + std::to_string(k) + "Edit").value_or(0) > 0;
    // With a weapon set, a value of 1 is red and 2 is normal; without one, no value is coloured.
    if (armed && *rof <= 1) field.colour = caption.colour = HintColour::Red;
    return {field, caption};
}

} // namespace

// All six are of kind 7 in ClassIconKind, but that kind also holds others, such as 43 and 46,
// which do go on to sprite loading.
bool InNoIconClasses(int c) { return OneOf(c, {10, 31, 155, 156, 210, 211}); }

bool InBigIconClasses(int c)
{
    return OneOf(c, {44, 47, 50, 53, 60, 61, 62, 203, 204, 205, 214, 215, 221, 222, 223, 253});
}

std::vector<ControlLook> UnitHints(const std::string& changed, const PageTexts& edits, int currentNation)
{
    if (changed == "UnitNationEdit") return NationHint(edits, currentNation);
    for (const char* era : kEraFields)
        if (changed == era) return EraHint(edits, changed);
    if (changed == "UnitVisionEdit") return VisionHint(edits);
    if (changed == "UnitSurviveEdit") return SurviveHint(edits);
    if (changed == "UnitFCEdit") return FireControlHint(edits);
    if (changed == "UnitEWEdit") return EWHint(edits);
    // The EW hint depends on the class as well, so a class change can make it appear or vanish.
    if (changed == "UnitClassEdit" && !Trimmed(TextOf(edits, "UnitEWEdit")).empty()) return EWHint(edits);
    if (changed == "UnitSDEdit") return SmokeHint(edits);
    if (changed == "UnitROFEdit") return RofHint(edits);
    // No hint belongs to this control, so there is no look to replace.
    return {};
}

std::vector<ControlLook> AllUnitHints(const PageTexts& edits, int currentNation)
{
    std::vector<ControlLook> all;
    // UnitClassEdit needs no run of its own, since its only hint is the EW one already run here.
    for (const char* c : {"UnitNationEdit", "UnitVisionEdit", "UnitSurviveEdit", "UnitFCEdit", "UnitEWEdit",
                          "UnitSDEdit", "UnitROFEdit"})
        for (ControlLook& l : UnitHints(c, edits, currentNation)) all.push_back(std::move(l));
    for (const char* era : kEraFields)
        for (ControlLook& l : UnitHints(era, edits, currentNation)) all.push_back(std::move(l));
    return all;
}

namespace {

// ClampNumberText's number, or 0 when the text is none.
int Clamped(const PageTexts& edits, const std::string& control, int min, int max)
{
    return NumberOr0(edits, control, min, max);
}

} // namespace

// Tries the cases in a fixed order: no-icon classes show nothing, big-icon classes show one big
// sprite, and the rest show the sprite chosen by class, crew and nation, or else the hull and
// turret of the icon number. The field decides only which icon text is read and whether the season
// fields are affected.
IconPreviewResult UnitIconPreview(const PageTexts& edits, IconField field, const std::string& graphicsFolder,
                                  int transparentColour)
{
    IconPreviewResult r;
    const char* iconControl = field == IconField::Main     ? "UnitIconEdit"
                              : field == IconField::Winter ? "UnitWinterIconEdit"
                                                           : "UnitDesertIconEdit";
    int i = Clamped(edits, iconControl, 0, kLastIcon);
    int c = Clamped(edits, "UnitClassEdit", 0, 255);
    int crew = Clamped(edits, "UnitCrewEdit", 0, 255);
    int nation = Clamped(edits, "UnitNationEdit", 0, 99);
    bool main = field == IconField::Main;
    if (InNoIconClasses(c)) {
        if (main) r.seasonFieldsEnabled = false;
        return r;   // no copy into the season fields here
    }
    try {
        if (InBigIconClasses(c)) {
            r.bigVisible = LoadUnitIcon(graphicsFolder, transparentColour, i, false, r.big);
            if (main) r.seasonFieldsEnabled = true;
        } else if (LoadClassIcon(graphicsFolder, transparentColour, c, crew, nation, r.hull)) {
            r.hullVisible = true;
            // This sprite does not depend on an icon number, so the season icon numbers have no
            // use and their fields are switched off.
            if (main) r.seasonFieldsEnabled = false;
        } else {
            // Turret and hull load independently: one without a sprite stays hidden while the
            // other shows.
            r.turretVisible = LoadUnitIcon(graphicsFolder, transparentColour, i, true, r.turret);
            r.hullVisible = LoadUnitIcon(graphicsFolder, transparentColour, i, false, r.hull);
            if (main) r.seasonFieldsEnabled = true;
        }
    } catch (const SpriteError& e) {
        // The turret may have loaded before the hull threw, so every flag is reset.
        r.hullVisible = r.turretVisible = r.bigVisible = false;
        r.error = e.what();
    }
    // An optional that was never set is not equal to false, so nothing is copied after a sprite
    // error, which leaves it unset.
    if (main && r.seasonFieldsEnabled == false) r.copyMainIconToSeasons = true;
    return r;
}

} // namespace unitdb
