// The record pages' shared handlers: page switching, the entry lists,
// stepping, Commit, Restore, Find, Move and Clear.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include "tools/unitdb/forms/editor_tools.h"
#include "tools/unitdb/forms/main_form.h"
#include "tools/unitdb/forms/right_click_button.h"
#include "tools/unitdb/model/record_move.h"
#include "tools/unitdb/model/unit_page.h"
#include "tools/unitdb/model/weapon_page.h"

namespace unitdb {

// Searches the Units, Weapons and Formations maps in that order, so a name used on two pages gives
// the earlier page's edit. The Info page has no map, so its edit is matched by name. An unknown
// name gives null.
QLineEdit* TSDIAppForm::Edit(const std::string& name) const
{
    for (const PageControls* c : {&UnitPageControls, &WeaponPageControls, &FormationPageControls}) {
        auto it = c->edits.find(name);
        if (it != c->edits.end()) return it->second;
    }
    return name == "GravoCommentEdit" ? GravoCommentEdit : nullptr;
}

QLabel* TSDIAppForm::Label(const std::string& name) const
{
    for (const PageControls* c : {&UnitPageControls, &WeaponPageControls, &FormationPageControls}) {
        auto it = c->labels.find(name);
        if (it != c->labels.end()) return it->second;
    }
    return nullptr;
}

namespace {

PageTexts TextsOf(const PageControls& c)
{
    PageTexts t;
    for (const auto& [name, edit] : c.edits) t[name] = edit->text().toStdString();
    return t;
}

} // namespace

// Reads the controls, not the record, so the result includes typed texts that are not committed
// yet. The Load/Save page gives an empty map.
PageTexts TSDIAppForm::PageEdits(EditorPage page) const
{
    switch (page) {
    case EditorPage::Units: return TextsOf(UnitPageControls);
    case EditorPage::Weapons: return TextsOf(WeaponPageControls);
    case EditorPage::Formations: return TextsOf(FormationPageControls);
    case EditorPage::Info: return {{"GravoCommentEdit", GravoCommentEdit->text().toStdString()}};
    default: return {};
    }
}

// An edit is a difference between the controls and the texts noted when the page was last filled,
// so a change typed and then typed back does not count. everShown keeps a page that was never
// filled from being compared. Info keeps its noted text in the "shown" property of its edit.
bool TSDIAppForm::PageHasEdits(EditorPage page) const
{
    if (!FileLoaded()) return false;
    switch (page) {
    case EditorPage::Units: return UnitPageControls.everShown && PageEdits(page) != UnitPageControls.shown;
    case EditorPage::Weapons: return WeaponPageControls.everShown && PageEdits(page) != WeaponPageControls.shown;
    case EditorPage::Formations:
        return FormationPageControls.everShown && PageEdits(page) != FormationPageControls.shown;
    case EditorPage::Info: return GravoCommentEdit->text() != GravoCommentEdit->property("shown").toString();
    default: return false;
    }
}

bool TSDIAppForm::AnyUnsavedEdits() const
{
    if (ed_.unsavedEdits) return true;
    for (EditorPage p : {EditorPage::Units, EditorPage::Weapons, EditorPage::Formations, EditorPage::Info})
        if (PageHasEdits(p)) return true;
    return false;
}

void TSDIAppForm::PutTexts(PageControls& controls, const PageTexts& edits, const PageTexts& labels)
{
    for (const auto& [name, text] : edits) {
        // Names without a control are skipped, and controls that the map does not name keep their
        // text. An equal text is not set again, because setText moves the cursor and drops the
        // undo history.
        auto it = controls.edits.find(name);
        if (it != controls.edits.end() && it->second->text().toStdString() != text)
            it->second->setText(QString::fromStdString(text));
    }
    for (const auto& [name, text] : labels) {
        auto it = controls.labels.find(name);
        if (it != controls.labels.end()) it->second->setText(QString::fromStdString(text));
    }
}

void TSDIAppForm::SetButtons(bool enabled)
{
    // The casts give the braced list one element type, which the loop needs to compile. The Find
    // controls are not in it; ViewerChange enables those itself.
    for (QToolButton* b : {static_cast<QToolButton*>(Back1Btn), static_cast<QToolButton*>(Fwd1Btn), EraseButton,
                           CopyButton, PasteButton, RestoreButton, CommitButton, SpeedButton_Move})
        b->setEnabled(enabled);
}

// Returns a reference to the window's own number, so Step, Find and Move change the current entry
// by assigning to it. Pages other than Weapons and Units fall through to CurrentFormation, which
// is why those three first leave when LastEntry gives 0.
int& TSDIAppForm::CurrentEntry(EditorPage page)
{
    return page == EditorPage::Weapons ? CurrentWeapon : page == EditorPage::Units ? CurrentUnit : CurrentFormation;
}

void TSDIAppForm::FillListBox(QListWidget* list, EditorPage page, int current)
{
    // Clearing and refilling would report row changes, so the list's signals stay blocked until
    // the return. Entries count from 1 and rows from 0: entry 12 selects row 11.
    QSignalBlocker block(list);
    list->clear();
    for (const std::string& line : EntryListLines(ed_.doc.record, page)) list->addItem(QString::fromStdString(line));
    list->setCurrentRow(current - 1);
    list->setFocus();
}

void TSDIAppForm::SelectEntryLine(EditorPage page)
{
    QListWidget* list = page == EditorPage::Weapons ? wpnlistbox : page == EditorPage::Units ? UnitListBox : FormationListBox;
    QSignalBlocker block(list);
    list->setCurrentRow(CurrentEntry(page) - 1);
}

void TSDIAppForm::ShowPage(EditorPage page)
{
    switch (page) {
    case EditorPage::Units: ShowUnit(); break;
    case EditorPage::Weapons: ShowWeapon(); break;
    case EditorPage::Formations: ShowFormation(); break;
    case EditorPage::Info: ShowInfo(); break;
    default: break;
    }
}

// CurrentPage is set before anything is shown, because the tool-bar handlers choose their record
// type by it. On a record page with a file loaded, the list is filled at the page's remembered
// entry and the page is then shown; without a file only the Find controls are enabled.
void TSDIAppForm::ViewerChange()
{
    QWidget* w = Viewer->currentWidget();
    if (w == Info) {
        CurrentPage = EditorPage::Info;
        ShowInfo();
        return;
    }
    if (w == Load) {
        CurrentPage = EditorPage::LoadSave;
        SetButtons(false);
        return;
    }
    CurrentPage = w == Units ? EditorPage::Units : w == Weapons ? EditorPage::Weapons : EditorPage::Formations;
    if (FileLoaded()) {
        QListWidget* list = CurrentPage == EditorPage::Weapons ? wpnlistbox
                            : CurrentPage == EditorPage::Units ? UnitListBox
                                                               : FormationListBox;
        SetButtons(true);
        FillListBox(list, CurrentPage, CurrentEntry(CurrentPage));
        ShowPage(CurrentPage);
    }
    EditFind->setEnabled(true);
    SpeedButtonFind->setEnabled(true);
    SpeedButtonSandR->setEnabled(SpeedButtonFind->isEnabled());
}

void TSDIAppForm::UnitListBoxDblClick()
{
    // Row -1 means that no line is current; adding 1 would make it entry 0, and entries start at
    // 1.
    if (UnitListBox->currentRow() < 0) return;
    CurrentUnit = UnitListBox->currentRow() + 1;
    ShowUnit();
}

void TSDIAppForm::wpnlistboxDblClick()
{
    if (wpnlistbox->currentRow() < 0) return;
    CurrentWeapon = wpnlistbox->currentRow() + 1;
    ShowWeapon();
}

void TSDIAppForm::FormationListBoxDblClick()
{
    if (FormationListBox->currentRow() < 0) return;
    CurrentFormation = FormationListBox->currentRow() + 1;
    ShowFormation();
}

// The parameter type is written unitdb::Step because the plain name would find this method here.
// Without a file, or on a page without entries, only a repaint is requested.
void TSDIAppForm::Step(unitdb::Step step)
{
    int last = LastEntry(CurrentPage);
    if (last == 0 || !FileLoaded()) {
        update();
        return;
    }
    int& current = CurrentEntry(CurrentPage);
    // current refers to the member itself, so the new number is in place when SelectEntryLine and
    // ShowPage read it.
    current = StepEntry(current, last, step);
    SelectEntryLine(CurrentPage);
    ShowPage(CurrentPage);
    update();
}

void TSDIAppForm::Fwd1BtnClick() { Step(Step::Forward); }
void TSDIAppForm::Back1BtnClick() { Step(Step::Back); }
void TSDIAppForm::Fwd1BtnMouseDown() { Step(Step::Forward10); }
void TSDIAppForm::Back1BtnMouseDown() { Step(Step::Back10); }

// Stores the page's texts in the record and returns false if nothing was stored. After a save the
// page is shown again from the record and the entry list is refilled, so both follow what was
// stored. The |= keeps the mark of an earlier commit when this save returns false.
bool TSDIAppForm::CommitPage(EditorPage page)
{
    OBRecord& record = ed_.doc.record;
    switch (page) {
    case EditorPage::Weapons:
        ed_.unsavedEdits |= SaveWeapon(PageEdits(page), record, CurrentWeapon);
        ShowWeapon();
        FillListBox(wpnlistbox, page, CurrentWeapon);
        return true;
    case EditorPage::Units: {
        if (QLabel* l = Label("UnitNumLabel")) l->setStyleSheet("color: navy");
        std::vector<PageMessage> messages;
        // The check comes before SaveUnit, so a refused unit is never written to the record. Its
        // messages are shown before ok is tested and so can accompany an accepted unit too.
        bool ok = CheckUnitWeapons(record, PageEdits(page), messages);
        ShowPageMessages(messages);
        // A refused unit keeps the page as typed, so the edits can be mended.
        if (!ok) return false;
        ed_.unsavedEdits |= SaveUnit(PageEdits(page), record, CurrentUnit);
        ShowUnit();
        FillListBox(UnitListBox, page, CurrentUnit);
        return true;
    }
    case EditorPage::Formations: {
        std::vector<PageMessage> messages;
        // Validation works on a copy that holds the texts as typed. The copy is put back on the
        // page even when it is refused, and SaveFormation then reads the controls afresh, so the
        // record receives what the page shows after validation.
        FormationPage working = WorkingFormation;
        working.edits = PageEdits(page);
        bool ok = ValidateFormationSlots(record, CurrentFormation, working, messages);
        PutFormationPage(working);
        ShowPageMessages(messages);
        if (!ok) {
            dialogs_->Message(BoxKind::Warning, QString(), "Formation data was NOT saved!");
            return false;
        }
        ed_.unsavedEdits |= SaveFormation(PageEdits(page), record, CurrentFormation);
        ShowFormation();
        FillListBox(FormationListBox, page, CurrentFormation);
        return true;
    }
    case EditorPage::Info:
        ed_.unsavedEdits |= SaveInfo(GravoCommentEdit->text().toStdString(), record);
        ShowInfo();
        return true;
    default: SetStatus("Unknown Page!"); return false;
    }
}

void TSDIAppForm::CommitButtonClick()
{
    // Without a file only the Load/Save page gets through, and CommitPage then answers with its
    // status text. The tools are told of a change only after a commit that succeeded.
    if (!FileLoaded() && CurrentPage != EditorPage::LoadSave) return;
    if (CommitPage(CurrentPage)) tools_->DocumentChanged();
}

// Drops uncommitted edits by filling the page from the record again; edits already committed stay.
// The Info page is not served and gets the status text.
void TSDIAppForm::RestoreButtonClick()
{
    if (CurrentPage == EditorPage::Units || CurrentPage == EditorPage::Weapons ||
        CurrentPage == EditorPage::Formations) {
        if (FileLoaded()) ShowPage(CurrentPage);
    } else {
        SetStatus("Wrong Page");
    }
}

void TSDIAppForm::SpeedButtonFindClick()
{
    std::string text = EditFind->currentText().toStdString();
    if (Trimmed(text).empty()) return;
    // The old history is kept for comparison so that the drop-down gains a row only when the
    // history changed. Its signals are blocked meanwhile, and the typed text is put back after the
    // insertion. This happens before the file test, so a search without a file is remembered too.
    std::vector<std::string> before = FindHistory;
    AddFindHistory(FindHistory, text);
    if (FindHistory != before) {
        QSignalBlocker block(EditFind);
        EditFind->insertItem(0, QString::fromStdString(FindHistory.front()));
        EditFind->setCurrentText(QString::fromStdString(text));
    }
    int last = LastEntry(CurrentPage);
    if (last == 0 || !FileLoaded()) return;
    int& current = CurrentEntry(CurrentPage);
    std::optional<int> m = FindEntry(EntryNames(ed_.doc.record, CurrentPage), current, text);
    // Without a match the current entry stays, and the page is still shown again from the record
    // before the message appears.
    if (m) current = *m;
    SelectEntryLine(CurrentPage);
    ShowPage(CurrentPage);
    if (!m) dialogs_->Message(BoxKind::Information, QString(), QString::fromStdString(NotFoundText(CurrentPage, text)));
}

void TSDIAppForm::SpeedButton_MoveClick()
{
    if (!FileLoaded() || LastEntry(CurrentPage) == 0) return;
    PickKind kind = CurrentPage == EditorPage::Weapons ? PickKind::PickWeapon
                    : CurrentPage == EditorPage::Units ? PickKind::PickUnit
                                                       : PickKind::PickFormation;
    int from = CurrentEntry(CurrentPage);
    int to = Pick(kind);
    // Pick gives -2 when cancelled and 0 for an invalid line, and both end here. So does choosing
    // the entry itself, which would otherwise be source and target at once.
    if (to == from || to < 1) return;
    OBRecord& record = ed_.doc.record;
    // A target without a name is taken without asking. The name list is indexed by the entry
    // number itself, unlike the list rows: entry 7 is at index 7, but in row 6.
    if (TargetNamed(record, CurrentPage, to) &&
        dialogs_->Ask("Move", "Slot " + QString::number(to) + " holds " +
                                  QString::fromStdString(EntryNames(record, CurrentPage)[std::size_t(to)]) +
                                  ".\r\n\r\nOverwrite it?",
                      false) != Answer::Yes)
        return;
    std::vector<PageMessage> messages;
    // Each move receives the page's current texts, so edits that were not committed take part in
    // it.
    bool moved = false;
    // The target is checked and written before the source is cleared; a
    // refused move leaves both slots as they were.
    if (CurrentPage == EditorPage::Units)
        moved = MoveUnit(record, settings_.names, from, to, PageEdits(CurrentPage), messages);
    else if (CurrentPage == EditorPage::Weapons)
        moved = MoveWeapon(record, from, to, PageEdits(CurrentPage));
    else {
        FormationPage working = WorkingFormation;
        working.edits = PageEdits(CurrentPage);
        moved = MoveFormation(record, from, to, working, messages);
    }
    ShowPageMessages(messages);
    if (!moved) {
        SetStatus("Not moved");
        return;
    }
    ed_.unsavedEdits = true;
    // The target becomes the current entry before the list and page are refreshed, since ShowPage
    // reads the number from the window. The display thus follows the moved entry.
    CurrentEntry(CurrentPage) = to;
    FillListBox(CurrentPage == EditorPage::Weapons ? wpnlistbox
                : CurrentPage == EditorPage::Units ? UnitListBox
                                                   : FormationListBox,
                CurrentPage, to);
    ShowPage(CurrentPage);
    SetStatus("Moved " + std::to_string(from) + " to " + std::to_string(to));
    tools_->DocumentChanged();
}

// Puts an empty entry's texts on the page but does not touch the record: Commit stores them, and
// Restore brings the old ones back. The noted texts stay as they were, so PageHasEdits sees the
// erased page as edited.
void TSDIAppForm::EraseButtonClick()
{
    if (!FileLoaded()) return;
    switch (CurrentPage) {
    case EditorPage::Units: PutUnitPage(EraseUnitPage(settings_.names, CurrentUnit)); break;
    case EditorPage::Weapons: {
        WeaponPage p = EraseWeaponPage(CurrentWeapon);
        PutTexts(WeaponPageControls, p.edits, p.labels);
        break;
    }
    case EditorPage::Formations: {
        FormationPage p = EraseFormationPage(CurrentFormation);
        p.workingType = WorkingFormation.workingType;
        p.rules = WorkingFormation.rules;
        // The flag is up only while the texts are put in, marking these changes as made by the
        // program and not typed.
        filling_ = true;
        PutTexts(FormationPageControls, p.edits, p.labels);
        filling_ = false;
        break;
    }
    default: break;
    }
}

void TSDIAppForm::ShowWeapon()
{
    WeaponPage p = unitdb::ShowWeapon(ed_.doc.record, CurrentWeapon);
    PutTexts(WeaponPageControls, p.edits, p.labels);
    // The noted texts are read back from the controls instead of taken from p.edits. An edit that
    // p.edits does not name, or that shortened its text, would otherwise look like a change by the
    // user.
    WeaponPageControls.shown = PageEdits(EditorPage::Weapons);
    WeaponPageControls.everShown = true;
}

void TSDIAppForm::ShowInfo()
{
    GravoCommentEdit->setText(QString::fromStdString(ed_.doc.record.comment));
    // Notes the text as the edit holds it after setText, for PageHasEdits to compare with.
    GravoCommentEdit->setProperty("shown", GravoCommentEdit->text());
    GravoCommentEdit->setFocus();
}

void TSDIAppForm::WpnClassPickbtnClick()
{
    int n = Pick(PickKind::PickWeaponClass);
    // Only negative results stop here, so 0 is accepted, unlike in Move. The number and its name
    // go to the page alone; the record changes on Commit.
    if (n < 0) return;
    Edit("WeaponClassEdit")->setText(QString::number(n));
    Label("WeaponClassLabel")->setText(QString::fromStdString(WeaponClassName(n)));
}

} // namespace unitdb
