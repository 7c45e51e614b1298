// The Formations page: the slot labels, the unit and men counts, the rules of
// the formation type, the Commit check and the show and save operations.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/ob_names.h"
#include "tools/unitdb/model/page_texts.h"
#include "tools/unitdb/model/unit_page.h"

namespace unitdb {

const std::vector<NumericField<OBFormation>>& FormationNumericFields();

std::string FormSlotEdit(int slot);    // "FormSlot1Edit"
std::string FormSlotLabel(int slot);   // "Formslot1Label"
std::string FormDateLabel(int slot);   // "Form01DateLabel"
std::string FormTypeLabelOf(int slot); // "Form01TypeLabel"

// The rules of a working formation type.
struct FormationRules {
    bool subFormationsAllowed = false;   // types 2, 3 and 5
    bool sectionsOnly = false;           // type 3
};
FormationRules ShowFormationTypeRules(int type);
std::string RuleLine(const FormationRules& rules, int formation);

// The three labels of one slot; error marks a label shown in maroon.
struct SlotInfo {
    std::string value;   // the box's text after reading (not a number gives "0")
    std::string name, date, type;
    bool error = false;
};
SlotInfo ShowSlotInfo(const OBRecord& record, int slot, const std::string& text, const FormationRules& rules);

// Counts of one slot value: units (a sub-formation counts its filled slots)
// and men (a sub-formation's unit crews, one level deep).
int Totalise(const OBRecord& record, int value);
int TemplateMenCount(const OBRecord& record, int value);
int UnitCrew(const OBRecord& record, int unit);

struct FormationPage {
    PageTexts edits;
    PageTexts labels;
    std::set<std::string> errorLabels;   // labels shown in maroon
    int workingType = 0;                 // CurrentFormationType
    FormationRules rules;
};

// Fills the page. A formation other than 1 stored as type 5 becomes type 2 in
// the record at once, with the Bn HQ message.
FormationPage ShowFormation(OBRecord& record, const ObNameTables& names, int formation,
                            std::vector<PageMessage>* messages = nullptr);

// Redraws every slot's labels and the rule line of the page from its boxes
// and working type (after a type change).
void RefreshFormationSlots(const OBRecord& record, int formation, FormationPage& page);

// The type box read (empty or no number gives 0): the new working type.
int ReadFormationType(PageTexts& edits, const ObNameTables& names, PageTexts& labels);

// The Commit check over the page's boxes; messages get the error box texts.
bool ValidateFormationSlots(const OBRecord& record, int formation, FormationPage& page,
                            std::vector<PageMessage>& messages);

// The page stored into the entry, all fields or none (NumberTextError).
OBFormation ReadFormationPage(const PageTexts& edits, const OBFormation& stored);
bool SaveFormation(const PageTexts& edits, OBRecord& record, int formation);

FormationPage EraseFormationPage(int formation);

} // namespace unitdb
