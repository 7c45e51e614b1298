// The Units page: which control shows which field of a unit entry, the show
// and save operations over the page's working copy, the weapon-slot rules a
// unit must pass before Commit, and the cleared page.
#pragma once

#include <string>
#include <vector>

#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/ob_names.h"
#include "tools/unitdb/model/page_texts.h"

namespace unitdb {

const std::vector<NumericField<OBUnit>>& UnitNumericFields();

// The page of a unit entry: the edits' texts and the labels' texts.
struct UnitPage {
    PageTexts edits;    // "UnitnameEdit", "UnitNationEdit", ...
    PageTexts labels;   // "UnitNumLabel", "UnitNationLabel", "UnitClassLabel", "UnitMCLabel", "UnitWpn1NameLbl"..
    bool nameInFormation = false;   // name shown bold and underlined
    bool emptyOwnSlot = false;      // number label red: an empty slot of this nation
};

// The name of weapon slot value w: "" for 0 or a number past the weapon table.
std::string WeaponNameOf(const OBRecord& record, int w);

UnitPage ShowUnit(const OBRecord& record, const ObNameTables& names, int unit, int currentNation);

// The page read into a unit: the name trimmed and cut to 15 characters,
// every number clamped to its field's range; class 138 has no speed, swim or
// vision. Throws NumberTextError (nothing stored) when a field is no number.
OBUnit ReadUnitPage(const PageTexts& edits, const OBUnit& stored);

// SaveUnit: the page stored into the entry, all fields or none. True when the
// entry changed.
bool SaveUnit(const PageTexts& edits, OBRecord& record, int unit);

enum class MessageKind { Information, Warning, Error };

struct PageMessage {
    MessageKind kind;
    std::string text;
};

// One weapon slot against the unit class on the page; refused adds an error,
// an advisory a warning that still passes.
bool CheckUnitWeaponSlot(const OBRecord& record, const std::string& classText, const std::string& slotText, int slot,
                         std::vector<PageMessage>& messages);

// All four slots, each always checked; true when none refused.
bool CheckUnitWeapons(const OBRecord& record, const PageTexts& edits, std::vector<PageMessage>& messages);

// The cleared page (Commit stores an empty unit of class 216).
UnitPage EraseUnitPage(const ObNameTables& names, int unit);

// The Units page controls for weapon slot k (1..4).
std::string WeaponSlotControl(int slot);
std::string WeaponNameLabel(int slot);

} // namespace unitdb
