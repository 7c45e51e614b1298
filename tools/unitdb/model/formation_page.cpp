/*
 * Moves a formation between its record entry and the boxes and labels of an edit page, and checks
 * its slots. One table of numeric fields drives both showing and reading. ShowFormation fills a
 * page, RefreshFormationSlots redraws the slot lines from the boxes, ValidateFormationSlots
 * repairs and judges them, and SaveFormation stores them without calling that check itself. Slot
 * values share one number range: 1 to 999 are units, and 1001 to 1999 stand for formations 1 to
 * 999.
 */
#include "tools/unitdb/model/formation_page.h"

#include <charconv>
#include <cstdio>

#include "tools/unitdb/model/record_pages.h"

namespace unitdb {

namespace {

// M is deduced from the member pointer, and the setter casts to it without a check, so the limits
// given must fit the member's type.
template <class M>
NumericField<OBFormation> Scalar(const char* control, const char* caption, int min, int max, M OBFormation::*m)
{
    return {control, caption, min, max, 3, [m](const OBFormation& f) { return int(f.*m); },
            [m](OBFormation& f, int v) { f.*m = static_cast<M>(v); }};
}

std::vector<NumericField<OBFormation>> BuildFields()
{
    using F = OBFormation;
    // In the order the page is stored.
    std::vector<NumericField<OBFormation>> f = {
        Scalar("FormNationEdit", "Nation", 0, 255, &F::nation),
        Scalar("FormAvailEdit", "Available from", 0, 120, &F::fromYear),
        Scalar("FormMonthAvailEdit", "Available from", 1, 12, &F::fromMonth),
        Scalar("FormUntilEdit", "Until", 0, 120, &F::toYear),
        Scalar("FormMonthUnAvailEdit", "Until", 1, 12, &F::toMonth),
        Scalar("FormPageEdit", "Purchase screen", 0, 255, &F::buyPage),
        Scalar("FormTypeEdit", "Formation Type", 0, 255, &F::formationType),
        Scalar("FormExpModEdit", "Experience Modifier", -25, 25, &F::experienceMod),
        Scalar("FormMoraleModEdit", "Morale Modifier", -25, 25, &F::moraleMod),
    };
    // The c_str() pointers are taken after all ten strings are in, because a push_back that
    // reallocates would invalidate them. The list is static so that it outlives this call.
    static std::vector<std::string> slots;
    for (int k = 1; k <= 10; ++k) slots.push_back(FormSlotEdit(k));
    // Each lambda copies the zero-based k, so member 0 belongs to the box of slot 1.
    for (std::size_t k = 0; k < 10; ++k)
        f.push_back({slots[k].c_str(), "Unit/Formation", 0, 1999, 4,
                     [k](const OBFormation& m) { return int(m.members[k]); },
                     [k](OBFormation& m, int v) { m.members[k] = static_cast<std::uint16_t>(v); }});
    return f;
}

std::string Two(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%2.2d", n);
    return buf;
}

// Serves two rules: these types may hold sub-formations, and for that reason may not be one
// themselves. Together they keep valid formations one level deep.
bool IsCompanyType(int t) { return t == 2 || t == 3 || t == 5; }

const OBFormation* SubFormation(const OBRecord& record, int value)
{
    // 1001 gives entry 1 and 1999 gives entry 999. 1000 would land on entry 0 and gives null like
    // any other value outside the range, so callers must test the result.
    if (value <= 1000 || value > 1999) return nullptr;
    return &record.formations[std::size_t(value - 1000)];
}

} // namespace

const std::vector<NumericField<OBFormation>>& FormationNumericFields()
{
    // Built on the first call and then kept. BuildFields must not run twice, since it appends to
    // its own static list.
    static const std::vector<NumericField<OBFormation>> fields = BuildFields();
    return fields;
}

std::string FormSlotEdit(int slot) { return "FormSlot" + std::to_string(slot) + "Edit"; }
// The small "s" in "Formslot" differs from the edit box names. These strings are map keys, so the
// spelling matters.
std::string FormSlotLabel(int slot) { return "Formslot" + std::to_string(slot) + "Label"; }
std::string FormDateLabel(int slot) { return "Form" + Two(slot) + "DateLabel"; }
std::string FormTypeLabelOf(int slot) { return "Form" + Two(slot) + "TypeLabel"; }

FormationRules ShowFormationTypeRules(int type)
{
    // Type 3 sets both flags, types 2 and 5 the first one, and other types neither.
    return {IsCompanyType(type), type == 3};
}

std::string RuleLine(const FormationRules& rules, int formation)
{
    // Tested first because type 3 also allows sub-formations and would otherwise get the general
    // company line.
    if (rules.sectionsOnly) return "Combat Group (is allowed sub-formations of sections only)";
    if (rules.subFormationsAllowed)
        return formation == 1 ? "First Formation (Battle Group HQ) - allowed sub-formations BUT NOT RECOMMENDED!"
                              : "Company type formation (is allowed sub-formations of platoons or sections)";
    return "Platoon type formation (may only contain units)";
}

namespace {

// A box read as a plain number, blanks trimmed; anything else gives 0.
int SlotNumber(const std::string& text, bool& wasNumber)
{
    std::string t = Trimmed(text);
    int v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be used up: "12a" stops at the letter and is refused, as are a leading
    // plus sign, an empty box and a number too large for int.
    wasNumber = !t.empty() && ec == std::errc() && p == t.data() + t.size();
    return wasNumber ? v : 0;
}

} // namespace

SlotInfo ShowSlotInfo(const OBRecord& record, int slot, const std::string& text, const FormationRules& rules)
{
    SlotInfo info;
    bool number = true;
    int v = SlotNumber(text, number);
    info.value = number ? text : "0";
    // Slot 1 is judged before the formation rules, so a formation there is an error whatever the
    // type allows.
    if (slot == 1 && v > 999) {
        info.date = "ERROR - form in slot 1!";
        info.error = true;
        return info;
    }
    if (v <= 999) {
        // Zero, and a box that is not a number, leave the name empty but still show the type
        // "unit".
        if (v >= 1) info.name = record.units[std::size_t(v)].name;
        info.type = "unit";
        return info;
    }
    const OBFormation* sub = SubFormation(record, v);
    if (!sub) return info;   // 1000 or above 1999 names nothing
    info.name = sub->name;
    if (!rules.subFormationsAllowed) {
        info.type = "ERROR - form in plt!";
        info.error = true;
        return info;
    }
    info.type = FormationTypeName(sub->formationType);
    // The order decides the message. In a formation of type 3, a sub-formation of type 2 reads "Co
    // in a Co", one of type 1 "Not a section", and one of type 0 shows its dates.
    if (IsCompanyType(sub->formationType)) {
        info.type = "ERROR - Co in a Co!";
        info.error = true;
    } else if (rules.sectionsOnly && sub->formationType != 0) {
        info.type = "ERROR - Not a section!";
        info.error = true;
    } else {
        info.date = std::to_string(sub->fromMonth) + "/" + std::to_string(sub->fromYear) + " to " +
                    std::to_string(sub->toMonth) + "/" + std::to_string(sub->toYear);
    }
    return info;
}

int UnitCrew(const OBRecord& record, int unit)
{
    return unit >= 1 && unit <= kLastUnit ? record.units[std::size_t(unit)].crew : 0;
}

int Totalise(const OBRecord& record, int value)
{
    if (value >= 1 && value <= 999) return 1;
    const OBFormation* sub = SubFormation(record, value);
    if (!sub) return 0;
    int n = 0;
    // Adds one per filled slot and does not follow nested formations, so seven filled slots give 7
    // and formations that name each other cannot loop.
    for (std::uint16_t m : sub->members) n += m != 0;
    return n;
}

int TemplateMenCount(const OBRecord& record, int value)
{
    if (value >= 1 && value <= 999) return UnitCrew(record, value);
    const OBFormation* sub = SubFormation(record, value);
    if (!sub) return 0;
    int men = 0;
    // Members that are themselves formations add nothing. Members 5, 5 and 1002, with a crew of 4
    // for unit 5, give 8 men.
    for (std::uint16_t m : sub->members)
        if (m >= 1 && m <= 999) men += UnitCrew(record, m);
    return men;
}

namespace {

void ShowSlot(const OBRecord& record, int slot, FormationPage& page)
{
    SlotInfo info = ShowSlotInfo(record, slot, TextOf(page.edits, FormSlotEdit(slot)), page.rules);
    // The text goes back into the box, so an entry that is not a number turns into "0" on the
    // page.
    page.edits[FormSlotEdit(slot)] = info.value;
    page.labels[FormSlotLabel(slot)] = info.name;
    page.labels[FormDateLabel(slot)] = info.date;
    page.labels[FormTypeLabelOf(slot)] = info.type;
    for (const std::string& l : {FormDateLabel(slot), FormTypeLabelOf(slot)}) {
        // A page is refreshed many times, so a slot that is now in order must lose the mark set by
        // an earlier pass.
        if (info.error) page.errorLabels.insert(l);
        else page.errorLabels.erase(l);
    }
}

} // namespace

void RefreshFormationSlots(const OBRecord& record, int formation, FormationPage& page)
{
    // The rules must be renewed before the slots are drawn, because ShowSlot reads them from the
    // page.
    page.rules = ShowFormationTypeRules(page.workingType);
    page.labels["LabelCo"] = RuleLine(page.rules, formation);
    for (int k = 1; k <= 10; ++k) ShowSlot(record, k, page);
}

FormationPage ShowFormation(OBRecord& record, const ObNameTables& names, int formation,
                            std::vector<PageMessage>* messages)
{
    OBFormation& f = record.formations[std::size_t(formation)];
    FormationPage page;
    if (formation > 1 && f.formationType == 5) {
        // Only formation 1 is the Bn HQ: another is stored as a Company at once, so the message shows
        // once and the page holds no change of its own.
        f.formationType = 2;
        // The record is corrected even when the caller passes no message list.
        if (messages)
            messages->push_back({MessageKind::Error, "Only the first formation can be the Bn HQ!\r\n\r\nThis formation "
                                                     "code reset to Company"});
    }
    // Has to follow the type reset, so the box shows the new type, and to precede the slot
    // refresh, which reads the boxes and not the record.
    WriteNumericFields(FormationNumericFields(), f, page.edits);
    page.workingType = f.formationType;
    page.labels["FormTypeLabel"] = FormationTypeName(page.workingType);
    page.labels["FormNamelabel"] = "Formation " + ThreeDigits(formation);
    page.edits["FormNameEdit"] = Trimmed(f.name);
    page.labels["FormNationLabel"] = NationName(names, f.nation);
    page.labels["FormCatLabel"] = BuyPageName(f.buyPage);
    RefreshFormationSlots(record, formation, page);
    int units = (f.members[0] >= 1 && f.members[0] <= 999) ? 1 : 0;
    int men = 0;
    for (std::size_t k = 0; k < 10; ++k) {
        // Slot 1 is counted above and skipped here. Unit 12 in slot 1 and 1003 in slot 2, with
        // four filled slots in formation 3, give 1 + 4 = 5.
        if (k > 0) units += Totalise(record, f.members[k]);
        men += TemplateMenCount(record, f.members[k]);
    }
    page.labels["TotalCount"] = std::to_string(units);
    page.labels["LabelTotalCrew"] = std::to_string(men);
    return page;
}

int ReadFormationType(PageTexts& edits, const ObNameTables&, PageTexts& labels)
{
    bool number = true;
    int t = SlotNumber(TextOf(edits, "FormTypeEdit"), number);
    if (!number || Trimmed(TextOf(edits, "FormTypeEdit")).empty()) t = 0;
    // Writes the number back in plain form, so "007" becomes "7" and a text that is no number
    // becomes "0".
    edits["FormTypeEdit"] = std::to_string(t);
    labels["FormTypeLabel"] = FormationTypeName(t);
    return t;
}

bool ValidateFormationSlots(const OBRecord& record, int formation, FormationPage& page,
                            std::vector<PageMessage>& messages)
{
    // The type is read first because the slot rules depend on it. ReadFormationType does not use
    // its name tables, so an empty set will do.
    page.workingType = ReadFormationType(page.edits, ObNameTables{}, page.labels);
    // The slot lines follow the boxes as typed, so a refused Commit shows why.
    RefreshFormationSlots(record, formation, page);
    page.rules = ShowFormationTypeRules(page.workingType);
    bool number = true;
    int first = SlotNumber(TextOf(page.edits, FormSlotEdit(1)), number);
    // The comma joins both assignments under the one if, so the box and the local value become
    // zero together.
    if (!number || Trimmed(TextOf(page.edits, FormSlotEdit(1))).empty()) page.edits[FormSlotEdit(1)] = "0", first = 0;
    // Returns at once, so slots 2 to 10 are not reported until slot 1 holds a unit.
    if (first > 999) {
        messages.push_back({MessageKind::Error, "The item in slot 1 must be a UNIT and not a FORMATION"});
        return false;
    }
    // Gathers one line per bad slot, so a single message names them all.
    std::string lines;
    for (int k = 2; k <= 10; ++k) {
        int v = SlotNumber(TextOf(page.edits, FormSlotEdit(k)), number);
        if (!number || Trimmed(TextOf(page.edits, FormSlotEdit(k))).empty()) page.edits[FormSlotEdit(k)] = "0", v = 0;
        if (v <= 999) continue;
        const OBFormation* sub = SubFormation(record, v);
        int type = sub ? sub->formationType : -1;
        std::string n = std::to_string(k);
        // The order matters: a platoon type refuses any value above 999, and the missing formation
        // is caught next, so the later branches see a real type.
        if (!page.rules.subFormationsAllowed) lines += "The item in slot " + n + " is not a UNIT\r\n";
        // 1000 and numbers above 1999 name no formation: stored, they would be a broken link.
        else if (!sub) lines += "The formation in slot " + n + " does not exist\r\n";
        else if (page.rules.sectionsOnly) {
            if (type != 0) lines += "The formation in slot " + n + " is not a SECTION\r\n";
        } else if (IsCompanyType(type)) lines += "The Formation In slot " + n + " cannot be a COMPANY\r\n";
    }
    if (lines.empty()) return true;
    messages.push_back({MessageKind::Error, "Error(s) in formation data\r\n\r\n" + lines});
    return false;
}

OBFormation ReadFormationPage(const PageTexts& edits, const OBFormation& stored)
{
    // Starts from the stored entry, so members without a box on the page keep their values.
    OBFormation f = stored;
    f.name = Trimmed(TextOf(edits, "FormNameEdit")).substr(0, 15);
    ReadNumericFields(FormationNumericFields(), edits, f);
    return f;
}

bool SaveFormation(const PageTexts& edits, OBRecord& record, int formation)
{
    // Read whole before storing: a bad box used to leave the boxes before it stored.
    OBFormation f = ReadFormationPage(edits, record.formations[std::size_t(formation)]);
    // Compared before the assignment, so the result tells the caller whether the entry really
    // changed.
    bool changed = !(f == record.formations[std::size_t(formation)]);
    record.formations[std::size_t(formation)] = f;
    return changed;
}

FormationPage EraseFormationPage(int formation)
{
    FormationPage page;
    // The names come from the field table, which includes the ten slot boxes, so a field added
    // there is blanked here as well.
    for (const auto& f : FormationNumericFields()) page.edits[f.control] = "";
    page.edits["FormNameEdit"] = "";
    page.labels["FormNamelabel"] = "Formation " + ThreeDigits(formation);
    for (int k = 1; k <= 10; ++k) {
        page.labels[FormSlotLabel(k)] = "";
        page.labels[FormDateLabel(k)] = "";
        page.labels[FormTypeLabelOf(k)] = "";
    }
    page.labels["FormNationLabel"] = "";
    page.labels["FormCatLabel"] = "";
    page.labels["FormTypeLabel"] = "";
    page.labels["TotalCount"] = "0";
    return page;
}

} // namespace unitdb
