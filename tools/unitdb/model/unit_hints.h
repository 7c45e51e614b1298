// The Units page's reactions to what is typed: colour hints on special
// values and the choice of icon preview. Pure functions from the page's texts;
// nothing here changes the record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/picture.h"

#include "tools/unitdb/model/page_texts.h"

namespace unitdb {

enum class HintColour { Normal, Blue, Red, Maroon };

// One control's look after a hint: its colour and, for captions, its text.
struct ControlLook {
    ControlLook(std::string c, HintColour k = HintColour::Normal, std::optional<std::string> t = std::nullopt,
                std::optional<bool> v = std::nullopt)
        : control(std::move(c)), colour(k), text(std::move(t)), visible(v)
    {
    }
    std::string control;
    HintColour colour = HintColour::Normal;
    std::optional<std::string> text;    // a new text, when the hint sets one
    std::optional<bool> visible;        // LabelEW only
};

// The captions the hints recolour.
inline constexpr const char* kVisionCaption = "Label58";
inline constexpr const char* kFireControlCaption = "Label61";
inline constexpr const char* kEWCaption = "UnitEWCaption";
inline constexpr const char* kSmokeCaption = "UnitSDCaption";
inline constexpr const char* kRofCaption = "UnitROFCaption";
inline constexpr const char* kNationLabel = "UnitNationLabel";

// The hints a change of the control runs (a class change also reruns the EW
// hint when the EW text is not empty). Each returned look replaces the
// control's current one.
std::vector<ControlLook> UnitHints(const std::string& changedControl, const PageTexts& edits, int currentNation);

// Every hint at once, as after ShowUnit.
std::vector<ControlLook> AllUnitHints(const PageTexts& edits, int currentNation);

bool InNoIconClasses(int unitClass);
bool InBigIconClasses(int unitClass);

enum class IconField { Main, Winter, Desert };

// What the icon previews show for the page's texts.
struct IconPreviewResult {
    bool hullVisible = false, turretVisible = false, bigVisible = false;
    fmt::Shape8 hull, turret, big;
    std::optional<bool> seasonFieldsEnabled;   // set by the main icon's preview only
    bool copyMainIconToSeasons = false;        // the season fields get the main icon number
    std::string error;                          // a refused sprite file: every preview hidden
};

IconPreviewResult UnitIconPreview(const PageTexts& edits, IconField field, const std::string& graphicsFolder,
                                  int transparentColour);

} // namespace unitdb
