// The Formations page: its controls, ShowFormation, the slot buttons and the
// handlers that keep the slot labels and the type rules in step with the boxes.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "tools/unitdb/forms/main_form.h"
#include "tools/unitdb/forms/right_click_button.h"

namespace unitdb {

// Creates the page's controls and enters the boxes and changing labels in FormationPageControls
// under their control names, the keys that the handlers below and the field table use. Fixed
// captions are not entered. The boxes must be registered before the connections at the end,
// because looking up an unknown name in pc.edits would yield a null pointer.
QWidget* TSDIAppForm::BuildFormationsPage()
{
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    FormationListBox = new QListWidget(page);
    FormationListBox->setMaximumWidth(190);
    row->addWidget(FormationListBox);
    // The signal also comes from keyboard moves and from rows set by code, but not from a click on
    // the row that is already current.
    connect(FormationListBox, &QListWidget::currentRowChanged, this,
            [this] { Guard([this] { FormationListBoxDblClick(); }); });
    auto* body = new QVBoxLayout;
    row->addLayout(body, 1);
    PageControls& pc = FormationPageControls;
    // The minimum is measured as well as the maximum because a minus sign takes a place: a range
    // of -100 to 100 asked for with 3 characters gets 4.
    auto edit = [&](const std::string& name, int chars) {
        // Never fewer characters than the field's values have (a nation 120 in two).
        for (const auto& f : FormationNumericFields())
            if (name == f.control) chars = std::max<int>(chars, int(std::to_string(f.min).size()));
        for (const auto& f : FormationNumericFields())
            if (name == f.control) chars = std::max<int>(chars, int(std::to_string(f.max).size()));
        auto* e = new QLineEdit(page);
        e->setMaxLength(chars);
        e->setMaximumWidth(chars >= 15 ? 160 : 56);
        pc.edits[name] = e;
        return e;
    };
    auto label = [&](const std::string& name, const QString& text = {}) {
        auto* l = new QLabel(text, page);
        l->setStyleSheet("color: rgb(0,0,128)");
        pc.labels[name] = l;
        return l;
    };
    auto button = [&](const char* hint) {
        auto* b = new RightClickButton(page);
        b->setText("...");
        b->setToolTip(hint);
        return b;
    };
    auto* head = new QGridLayout;
    body->addLayout(head);
    QLabel* number = label("FormNamelabel", "Formation 000");
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    head->addWidget(number, 0, 0);
    head->addWidget(edit("FormNameEdit", 15), 0, 1, 1, 3);
    head->addWidget(new QLabel("Nation", page), 1, 0);
    head->addWidget(edit("FormNationEdit", 2), 1, 1);
    RightClickButton* nationBtn = button("Select nation ");
    head->addWidget(nationBtn, 1, 2);
    head->addWidget(label("FormNationLabel"), 1, 3);
    head->addWidget(new QLabel("Available from", page), 2, 0);
    head->addWidget(edit("FormMonthAvailEdit", 3), 2, 1);
    head->addWidget(edit("FormAvailEdit", 3), 2, 2);
    pc.edits["FormAvailEdit"]->setToolTip(
        "(if there is a 100 before the number, the formation is made unavailable - to the AI)");
    head->addWidget(new QLabel("Until", page), 3, 0);
    head->addWidget(edit("FormMonthUnAvailEdit", 3), 3, 1);
    head->addWidget(edit("FormUntilEdit", 3), 3, 2);
    head->addWidget(new QLabel("Purchase screen", page), 4, 0);
    head->addWidget(edit("FormPageEdit", 2), 4, 1);
    RightClickButton* pageBtn = button("Select the buy page - default lets QD choose based on slot 1s type");
    head->addWidget(pageBtn, 4, 2);
    head->addWidget(label("FormCatLabel"), 4, 3);
    head->addWidget(new QLabel("Formation Type", page), 5, 0);
    head->addWidget(edit("FormTypeEdit", 2), 5, 1);
    RightClickButton* typeBtn = button("");
    head->addWidget(typeBtn, 5, 2);
    head->addWidget(label("FormTypeLabel"), 5, 3);
    head->addWidget(new QLabel("Experience Modifier", page), 1, 4);
    head->addWidget(edit("FormExpModEdit", 3), 1, 5);
    head->addWidget(new QLabel("Morale Modifier", page), 2, 4);
    head->addWidget(edit("FormMoraleModEdit", 3), 2, 5);
    head->addWidget(new QLabel("Total units : ", page), 3, 4);
    head->addWidget(label("TotalCount", "0"), 3, 5);
    head->addWidget(new QLabel("Template men : ", page), 4, 4);
    head->addWidget(label("LabelTotalCrew", "0"), 4, 5);
    head->setColumnStretch(3, 1);
    QLabel* rule = label("LabelCo");
    QFont ruleFont = rule->font();
    ruleFont.setBold(true);
    rule->setFont(ruleFont);
    body->addWidget(rule);

    auto* slotGrid = new QGridLayout;
    body->addLayout(slotGrid);
    slotGrid->addWidget(new QLabel("Availability", page), 0, 4);
    slotGrid->addWidget(new QLabel("Formation Type", page), 0, 5);
    // Grid row 0 holds the headings, so the slot number doubles as the row number.
    for (int k = 1; k <= 10; ++k) {
        slotGrid->addWidget(new QLabel(k == 1 ? QString("Unit 1") : QString("Unit/Formation %1").arg(k), page), k, 0);
        QLineEdit* e = edit(FormSlotEdit(k), 4);
        slotGrid->addWidget(e, k, 1);
        RightClickButton* b = button(k == 1 ? "slot 1 MUST be a unit - NOT a formation" : "Right click to pick formation");
        slotGrid->addWidget(b, k, 2);
        QLabel* name = label(FormSlotLabel(k));
        name->setMinimumWidth(130);
        slotGrid->addWidget(name, k, 3);
        slotGrid->addWidget(label(FormDateLabel(k)), k, 4);
        slotGrid->addWidget(label(FormTypeLabelOf(k)), k, 5);
        // textChanged is used so that numbers set by the pick buttons, by a paste or by the
        // clamping of slot 1 also refresh the slot's labels. Each lambda holds its own copy of k.
        connect(e, &QLineEdit::textChanged, this, [this, k] { Guard([=, this] { FormSlotEditChange(k); }); });
        connect(b, &QToolButton::clicked, this, [this, k] { Guard([=, this] { FormSlotPickBtnClick(k); }); });
        // Slot 1 gets no right-click pick, as it may hold a unit only.
        if (k > 1)
            connect(b, &RightClickButton::rightPressed, this, [this, k] { Guard([=, this] { FormSlotPickBtnMouseDown(k); }); });
    }
    pc.edits[FormSlotEdit(1)]->setToolTip("MUST be a unit");
    pc.edits[FormSlotEdit(2)]->setToolTip("Formation = 1000 + subformation number");
    slotGrid->setColumnStretch(3, 1);
    body->addWidget(new QLabel("NB - Year Fields index 0=>1900 50=>1950 100=>2000 120=>2020", page));
    body->addStretch();

    connect(pc.edits[FormSlotEdit(1)], &QLineEdit::textEdited, this, [this] { Guard([this] { FormSlot1EditKeyUp(); }); });
    // Typing and leaving the box both run the same handler. Neither signal is emitted by setText,
    // so the handler can correct the box without calling itself.
    connect(pc.edits["FormTypeEdit"], &QLineEdit::editingFinished, this, [this] { Guard([this] { FormTypeEditExit(); }); });
    connect(pc.edits["FormTypeEdit"], &QLineEdit::textEdited, this, [this] { Guard([this] { FormTypeEditExit(); }); });
    connect(pc.edits["FormNationEdit"], &QLineEdit::textChanged, this, [this] { Guard([this] { FormNationEditChange(); }); });
    connect(pc.edits["FormPageEdit"], &QLineEdit::textEdited, this, [this] { Guard([this] { FormPageEditChange(); }); });
    connect(nationBtn, &QToolButton::clicked, this, [this] { Guard([this] { FormPickNationBtnClick(); }); });
    connect(pageBtn, &QToolButton::clicked, this, [this] { Guard([this] { FormCatPickBtnClick(); }); });
    connect(typeBtn, &QToolButton::clicked, this, [this] { Guard([this] { FormTypePickBtnClick(); }); });
    return page;
}

// Colours the date and type labels of the ten slots dark red when their names are in errorLabels
// and navy otherwise. It has to be called after each change to that set, since nothing else links
// the set to the screen.
void TSDIAppForm::SetFormationLabelColours()
{
    for (int k = 1; k <= 10; ++k)
        for (const std::string& name : {FormDateLabel(k), FormTypeLabelOf(k)})
            if (QLabel* l = Label(name))
                l->setStyleSheet(WorkingFormation.errorLabels.count(name) ? "color: rgb(128,0,0)" : "color: rgb(0,0,128)");
}

void TSDIAppForm::PutFormationPage(const FormationPage& page)
{
    // While filling_ is set, FormSlotEditChange returns at once. Otherwise the first slot text put
    // on the page would make it read the half-filled boxes back into WorkingFormation.edits.
    filling_ = true;
    WorkingFormation = page;
    PutTexts(FormationPageControls, page.edits, page.labels);
    filling_ = false;
    SetFormationLabelColours();
}

void TSDIAppForm::ShowFormation()
{
    std::vector<PageMessage> messages;
    // The qualifier selects the free function; the plain name would find this method.
    FormationPage page = unitdb::ShowFormation(ed_.doc.record, settings_.names, CurrentFormation, &messages);
    PutFormationPage(page);
    // Called directly because an unchanged nation text emits no signal, although the nation it is
    // compared with may have changed. It can also put 0 into the box, so it must run before the
    // snapshot of shown texts is taken.
    FormNationEditChange();
    FormationPageControls.shown = PageEdits(EditorPage::Formations);
    FormationPageControls.everShown = true;
    ShowPageMessages(messages);
}

// Looks the slot's number up under the current type rules and shows the name, date and type found.
// Besides edits to the box, a change of formation type also leads here for all ten slots, since
// the rules take part in the lookup.
void TSDIAppForm::FormSlotEditChange(int slot)
{
    if (filling_) return;
    WorkingFormation.edits = PageEdits(EditorPage::Formations);
    SlotInfo info = ShowSlotInfo(ed_.doc.record, slot, WorkingFormation.edits[FormSlotEdit(slot)], WorkingFormation.rules);
    // The corrected number is written back with filling_ set, because setText would otherwise
    // start this handler again. An equal text is left alone, as setText would move the cursor to
    // the end.
    filling_ = true;
    if (Edit(FormSlotEdit(slot))->text().toStdString() != info.value)
        Edit(FormSlotEdit(slot))->setText(QString::fromStdString(info.value));
    filling_ = false;
    Label(FormSlotLabel(slot))->setText(QString::fromStdString(info.name));
    Label(FormDateLabel(slot))->setText(QString::fromStdString(info.date));
    Label(FormTypeLabelOf(slot))->setText(QString::fromStdString(info.type));
    // Both labels enter or leave the error set together, so a slot that is put right loses its red
    // again.
    for (const std::string& l : {FormDateLabel(slot), FormTypeLabelOf(slot)}) {
        if (info.error) WorkingFormation.errorLabels.insert(l);
        else WorkingFormation.errorLabels.erase(l);
    }
    SetFormationLabelColours();
}

// Holds typed numbers in slot 1 to 0..999, which keeps out the 1000 + n form used for
// subformations: 1005 becomes 999. Writing the clamped text emits textChanged, and
// FormSlotEditChange then updates the labels.
void TSDIAppForm::FormSlot1EditKeyUp()
{
    QLineEdit* e = Edit(FormSlotEdit(1));
    std::string clamped;
    try {
        clamped = ClampNumberText(0, 999, e->text().toStdString());
    } catch (const NumberTextError&) {
        return;   // a half-typed "1-" stays until it reads as a number
    }
    if (e->text().toStdString() != clamped) e->setText(QString::fromStdString(clamped));
}

void TSDIAppForm::FormTypeEditExit()
{
    if (filling_) return;
    FormationPage& w = WorkingFormation;
    w.edits = PageEdits(EditorPage::Formations);
    // The old type is kept so that the slots are looked up again only when the type really
    // changes, not on each keystroke.
    int old = w.workingType;
    w.workingType = ReadFormationType(w.edits, settings_.names, w.labels);
    QLineEdit* type = Edit("FormTypeEdit");
    // An emptied box is left empty, so a new number can be typed into it.
    if (type->text().toStdString() != w.edits["FormTypeEdit"] && !type->text().isEmpty())
        type->setText(QString::fromStdString(w.edits["FormTypeEdit"]));
    Label("FormTypeLabel")->setText(QString::fromStdString(w.labels["FormTypeLabel"]));
    w.rules = ShowFormationTypeRules(w.workingType);
    Label("LabelCo")->setText(QString::fromStdString(RuleLine(w.rules, CurrentFormation)));
    // Runs after the new rules are stored, because each slot lookup reads them from
    // WorkingFormation.
    if (w.workingType != old)
        for (int k = 1; k <= 10; ++k) FormSlotEditChange(k);
}

// Formation 1 gets type 5 without a pick list; for others a negative pick means that nothing was
// chosen and the page stays as it is. Setting the box by code does not start FormTypeEditExit, so
// the type name, working type, rules and rule line are updated here, in time for the slot lookups
// at the end.
void TSDIAppForm::FormTypePickBtnClick()
{
    int n;
    if (CurrentFormation == 1) {
        dialogs_->Message(BoxKind::Information, QString(),
                          "Formation 1 is the one and only Bn HQ\r\nAnd the only class 5 formation allowed");
        n = 5;
    } else {
        n = Pick(PickKind::PickFormationType);
    }
    if (n < 0) return;
    filling_ = true;
    Edit("FormTypeEdit")->setText(QString::number(n));
    filling_ = false;
    Label("FormTypeLabel")->setText(QString::fromStdString(FormationTypeName(n)));
    WorkingFormation.workingType = n;
    WorkingFormation.rules = ShowFormationTypeRules(n);
    Label("LabelCo")->setText(QString::fromStdString(RuleLine(WorkingFormation.rules, CurrentFormation)));
    for (int k = 1; k <= 10; ++k) FormSlotEditChange(k);
}

void TSDIAppForm::FormCatPickBtnClick()
{
    int n = Pick(PickKind::PickBuyPage);
    if (n < 0) return;
    Edit("FormPageEdit")->setText(QString::number(n));
    // The box reacts only to typing, so the name has to be set here as well.
    Label("FormCatLabel")->setText(QString::fromStdString(BuyPageName(n)));
}

void TSDIAppForm::FormPageEditChange()
{
    QLineEdit* e = Edit("FormPageEdit");
    std::string t = Trimmed(e->text().toStdString());
    int n = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole trimmed text must be a number: 12a stops at the a and becomes 0, as does a value
    // too large for int, while 007 is rewritten as 7.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) n = 0;   // no number counts as 0
    if (n < 0) return;   // a negative number stays as typed
    if (e->text().toStdString() != std::to_string(n)) e->setText(QString::number(n));
    Label("FormCatLabel")->setText(QString::fromStdString(BuyPageName(n)));
}

void TSDIAppForm::FormNationEditChange()
{
    QLineEdit* e = Edit("FormNationEdit");
    if (!e) return;
    std::string t = Trimmed(e->text().toStdString());
    int plain = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), plain);
    // plain serves only to test whether the text is a number. During a page fill the box is left
    // alone, so that the text from the record is shown unaltered.
    if (!filling_ && (t.empty() || ec != std::errc() || p != t.data() + t.size())) {
        // Blocking the signals keeps setText from entering this handler a second time.
        QSignalBlocker block(e);
        e->setText("0");   // an empty box, or one that is no number, reads 0
    }
    // Read afresh from the page, so a 0 just put in is taken into account. The colour then tells
    // whether the formation belongs to the current nation: navy or the default if so, dark red if
    // not.
    int n = NumberOr0(PageEdits(EditorPage::Formations), "FormNationEdit", -1000000, 1000000);
    bool own = n == CurrentNation();
    Label("FormNationLabel")->setStyleSheet(own ? "color: rgb(0,0,128)" : "color: rgb(128,0,0)");
    e->setStyleSheet(own ? "" : "color: rgb(128,0,0)");
}

void TSDIAppForm::FormPickNationBtnClick()
{
    int n = Pick(PickKind::PickNation);
    if (n < 0) return;
    Edit("FormNationEdit")->setText(QString::number(n));
    // Changing the box has already run FormNationEditChange, but that sets only colours, so the
    // name is written here.
    Label("FormNationLabel")->setText(QString::fromStdString(NationName(settings_.names, n)));
}

void TSDIAppForm::FormSlotPickBtnClick(int slot)
{
    int n = Pick(PickKind::PickUnit);
    if (n < 0) return;
    // The labels need no work here, as the changed text runs FormSlotEditChange for this slot.
    Edit(FormSlotEdit(slot))->setText(QString::number(n));
}

// Right-click pick of a subformation, ignored when the rules of the current type allow none. The
// rules are those last stored by the type handlers or by the page fill.
void TSDIAppForm::FormSlotPickBtnMouseDown(int slot)
{
    if (!WorkingFormation.rules.subFormationsAllowed) return;
    int n = Pick(PickKind::PickFormation);
    if (n < 0) return;
    // Formation 12 is stored as 1012, while a pick of 0 stays 0, since 1000 would refer to a
    // formation 0.
    Edit(FormSlotEdit(slot))->setText(QString::number(n > 0 ? 1000 + n : 0));
}

} // namespace unitdb
