/*
 * Builds the widgets of four tool windows and moves values between them and the scenario tables.
 * The nation and rename dialogs only gather input, which the caller reads after OK; the icon
 * window and the header dialog act on the tables themselves and then mark the session modified.
 * Neither FormShow is connected to a signal here, so the owner has to call it before the window is
 * shown, or stale values stay in the edits. Text from the tables passes through Screen on its way
 * to a widget and through Bytes on its way back.
 */
#include "tools/scenutil/forms/form_tools.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "tools/common/centre_on_screen.h"
#include "tools/scenutil/forms/dialogs.h"
#include "tools/scenutil/model/cells.h"
#include "tools/scenutil/model/scenario_header.h"
#include "tools/scenutil/model/session.h"

namespace scenutil {
namespace {

// The label starts from the font it was given, so only the weight changes. As with every widget
// made here, the parent owns and deletes it.
QLabel* Bold(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton* BoldButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

// The range has to be set before the value: setValue clips to the range in force, and a fresh
// QSpinBox only spans 0 to 99.
QSpinBox* Spin(int low, int high, int value, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

// A text that is not an integer counts as 0, and the edit then shows "0".
int IntegerOrZero(QLineEdit* edit)
{
    const auto v = ParseInteger(Bytes(edit->text()));
    if (!v) edit->setText("0");
    // The clamp makes the narrowing to int defined: "3000000000" gives 2147483647, while the edit
    // keeps the typed text because it did parse.
    return static_cast<int>(Clamp(v.value_or(0), -2147483647, 2147483647));
}

// Splits at line feeds and keeps blank lines: "a", a blank line and "b" give three entries. An
// empty text gives no entries, where split alone would give one empty line.
std::vector<std::string> Lines(const QString& text)
{
    std::vector<std::string> out;
    if (text.isEmpty()) return out;
    for (const QString& l : text.split('\n')) out.push_back(Bytes(l));
    return out;
}

} // namespace

// Both numbers are spin boxes limited to 0 to 99, so ButtonOKClick needs no parsing or range check
// of its own.
TFormRenationalise::TFormRenationalise(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Change Nation Number");
    setFixedSize(402, 151);
    auto* grid = new QGridLayout(this);
    EditNatOne = Spin(0, 99, 0, this);
    EditNatTwo = Spin(0, 99, 16, this);
    CheckBoxIdTag = new QCheckBox("Change ID Tag", this);
    CheckBoxVictoryHexes = new QCheckBox("Change Victory Hexes", this);
    CheckBoxIdTag->setChecked(true);
    CheckBoxVictoryHexes->setChecked(true);
    auto* ok = BoldButton("OK", this);
    auto* cancel = BoldButton("Cancel", this);
    grid->addWidget(Bold("Change Nation", this), 0, 0);
    grid->addWidget(EditNatOne, 0, 1);
    grid->addWidget(Bold("to", this), 0, 2);
    grid->addWidget(EditNatTwo, 0, 3);
    grid->addWidget(CheckBoxIdTag, 1, 0, 1, 2);
    grid->addWidget(CheckBoxVictoryHexes, 1, 2, 1, 2);
    grid->addWidget(ok, 2, 1);
    grid->addWidget(cancel, 2, 2);
    connect(ok, &QPushButton::clicked, this, &TFormRenationalise::ButtonOKClick);
    connect(cancel, &QPushButton::clicked, this, &TFormRenationalise::ButtonCancelClick);
}

// The widgets are copied into choice_ before accept() ends the dialog, so a caller that sees
// Accepted can read Choice() at once. Cancel skips this, and choice_ then still holds what the
// last OK stored.
void TFormRenationalise::ButtonOKClick()
{
    choice_.from = EditNatOne->value();
    choice_.to = EditNatTwo->value();
    choice_.changeIdTag = CheckBoxIdTag->isChecked();
    choice_.changeVictoryHexes = CheckBoxVictoryHexes->isChecked();
    accept();
}

// Only the enabled state changes. A disabled box keeps its tick, and ButtonOKClick still copies
// that tick into choice_.
void TFormRenationalise::SetOptionsEnabled(bool on)
{
    CheckBoxIdTag->setEnabled(on);
    CheckBoxVictoryHexes->setEnabled(on);
}

// The dialog changes no unit itself. OK and Cancel go straight to accept and reject, and the
// caller takes the two texts from the public edits.
TFormScenRenameUnits::TFormScenRenameUnits(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Rename Units");
    setFixedSize(422, 116);
    auto* grid = new QGridLayout(this);
    EditTargetName = new QLineEdit(this);
    EditNewName = new QLineEdit(this);
    // Both edits stop at 15 characters, the same length to which ConvertUnit cuts a unit name.
    EditTargetName->setMaxLength(15);
    EditNewName->setMaxLength(15);
    auto* ok = BoldButton("OK", this);
    auto* cancel = BoldButton("Cancel", this);
    grid->addWidget(Bold("Change any", this), 0, 0);
    grid->addWidget(EditTargetName, 0, 1);
    grid->addWidget(new QLabel("(case Ignored)", this), 0, 2);
    grid->addWidget(Bold("To", this), 1, 0);
    grid->addWidget(EditNewName, 1, 1);
    grid->addWidget(ok, 2, 1);
    grid->addWidget(cancel, 2, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Qt::Window keeps this a separate window although it has a parent, and the parent still deletes
// it. Both tabs write their results to the one memo below them, so each run replaces the lines of
// the run before.
TFormSearchIcon::TFormSearchIcon(Session& session, ScenDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), session_(session), dialogs_(dialogs)
{
    setWindowTitle("Search For Icon");
    resize(504, 436);
    CentreOnScreen(*this);
    auto* v = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    auto* search = new QWidget(PageControl);
    auto* s = new QHBoxLayout(search);
    EditFindIcon = new QLineEdit("0", search);
    auto* go = new QPushButton("Search", search);
    s->addWidget(new QLabel("Icon No.", search));
    s->addWidget(EditFindIcon);
    s->addWidget(go);
    auto* replace = new QWidget(PageControl);
    auto* r = new QGridLayout(replace);
    EditTargetIcon = new QLineEdit("0", replace);
    EditNewIcon = new QLineEdit("0", replace);
    CheckStandard = new QCheckBox("Standard Icon", replace);
    CheckDesert = new QCheckBox("Desert Icon", replace);
    CheckWinter = new QCheckBox("Winter Icon", replace);
    // All three icon kinds start ticked, so a replacement covers each of them unless the user
    // takes one out.
    for (QCheckBox* c : {CheckStandard, CheckDesert, CheckWinter}) c->setChecked(true);
    auto* rep = new QPushButton("Replace", replace);
    r->addWidget(new QLabel("Icon No.", replace), 0, 0);
    r->addWidget(EditTargetIcon, 0, 1);
    r->addWidget(new QLabel("to Replace", replace), 0, 2);
    r->addWidget(new QLabel("With", replace), 1, 0);
    r->addWidget(EditNewIcon, 1, 1);
    r->addWidget(CheckStandard, 2, 0);
    r->addWidget(CheckDesert, 2, 1);
    r->addWidget(CheckWinter, 2, 2);
    r->addWidget(rep, 3, 1);
    PageControl->addTab(search, "Search for Icons");
    PageControl->addTab(replace, "Replace Icons");
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    v->addWidget(PageControl);
    v->addWidget(Memo, 1);
    connect(go, &QPushButton::clicked, this, &TFormSearchIcon::BitBtnGoClick);
    connect(rep, &QPushButton::clicked, this, &TFormSearchIcon::BitBtnReplaceClick);
}

// Resets the memo and the search number only. The numbers and ticks of the replace tab stay as the
// user left them.
void TFormSearchIcon::FormShow()
{
    Memo->clear();
    EditFindIcon->setText("0");
}

// The number is read first, so a text that is no integer turns into a visible 0 and the lines
// listed belong to the number shown.
void TFormSearchIcon::BitBtnGoClick()
{
    const int icon = IntegerOrZero(EditFindIcon);
    Memo->clear();
    for (const std::string& line : SearchIcons(icon)) Memo->appendPlainText(Screen(line));
}

void TFormSearchIcon::BitBtnReplaceClick()
{
    IconReplaceChoice c;
    // Reading the numbers before the question makes the prompt name exactly the values that will
    // be used: "abc" is asked about as 0.
    c.oldIcon = IntegerOrZero(EditTargetIcon);
    c.newIcon = IntegerOrZero(EditNewIcon);
    c.standard = CheckStandard->isChecked();
    c.desert = CheckDesert->isChecked();
    c.winter = CheckWinter->isChecked();
    // A refusal returns before the memo or any table is touched, so the earlier result lines stay
    // readable.
    if (!dialogs_.Ask("Replace instances of " + QString::number(c.oldIcon) + "\nwith " + QString::number(c.newIcon) + " ?",
                      "Confirm"))
        return;
    Memo->clear();
    // The report grid is handed over together with the choice, so the replacement works with the
    // same grid the session holds.
    for (const std::string& line : ReplaceIcons(c, session_.Grid())) Memo->appendPlainText(Screen(line));
    // The session is marked once the replacement has run, without looking at the lines it
    // returned.
    session_.MarkModified();
}

// The references are kept, so the session and the dialogs must outlive this window. The numbers
// given to the spin boxes here are only starting values, which FormShow replaces.
TFormScenarioData::TFormScenarioData(Session& session, ScenDialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session), dialogs_(dialogs)
{
    setWindowTitle("Scenario Data");
    resize(403, 340);
    auto* v = new QVBoxLayout(this);
    auto* header = new QGridLayout;
    EditScenLocName = new QLineEdit(this);
    EditScenLocName->setMaxLength(30);
    EditEndTurn = new QLineEdit(this);
    UpDownp1mapSide = Spin(0, 1, 0, this);
    UpDownp2mapSide = Spin(0, 1, 1, this);
    UpDownScenMonth = Spin(1, 12, 1, this);
    UpDownScenYear = Spin(kYearSpinMin, kYearSpinMax, 70, this);
    UpDownEditScenVis1 = Spin(0, 255, 0, this);
    header->addWidget(new QLabel("Scenario Location Name", this), 0, 0);
    header->addWidget(EditScenLocName, 0, 1, 1, 3);
    header->addWidget(new QLabel("End Turn (Length)", this), 1, 0);
    header->addWidget(EditEndTurn, 1, 1);
    header->addWidget(new QLabel("Visibility", this), 1, 2);
    header->addWidget(UpDownEditScenVis1, 1, 3);
    header->addWidget(new QLabel("Map Sides", this), 2, 0);
    auto* sides = new QHBoxLayout;
    sides->addWidget(new QLabel("P1", this));
    sides->addWidget(UpDownp1mapSide);
    sides->addWidget(new QLabel("P2", this));
    sides->addWidget(UpDownp2mapSide);
    sides->addWidget(new QLabel("0 = Left", this));
    header->addLayout(sides, 2, 1, 1, 3);
    header->addWidget(new QLabel("Date", this), 3, 0);
    header->addWidget(UpDownScenMonth, 3, 1);
    header->addWidget(UpDownScenYear, 3, 2);
    v->addLayout(header);
    MemoScenText = new QPlainTextEdit(this);
    // Without wrapping, a row on the screen is one line of the briefing, and the user sees where
    // Lines will split it.
    MemoScenText->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(MemoScenText, 1);
    auto* bar = new QHBoxLayout;
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* saveText = new QPushButton("Save Scen Text", this);
    bar->addWidget(ok);
    bar->addWidget(cancel);
    bar->addStretch();
    bar->addWidget(saveText);
    v->addLayout(bar);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveText, &QPushButton::clicked, this, &TFormScenarioData::BitBtnsaveScenTextClick);
}

// Fills the header widgets from the tables and the memo from the loaded slot's briefing. The spin
// boxes clip what they are given: a stored month of 0 shows as 1, and OK then stores 1.
void TFormScenarioData::FormShow()
{
    const HeaderFields f = ReadHeaderFields();
    EditScenLocName->setText(Screen(f.locationName));
    EditEndTurn->setText(Screen(f.endTurn));
    UpDownp1mapSide->setValue(f.mapSide[0]);
    UpDownp2mapSide->setValue(f.mapSide[1]);
    UpDownScenMonth->setValue(f.month);
    UpDownScenYear->setValue(f.year);
    UpDownEditScenVis1->setValue(f.visibility);
    // Clearing first keeps the briefing of an earlier scenario from staying in view when there is
    // none to read.
    MemoScenText->clear();
    std::vector<std::string> lines;
    // A negative slot means nothing is loaded, and the test order keeps ReadBriefing from being
    // called with it.
    if (session_.LoadedSlot() >= 0 && ReadBriefing(session_.LoadedSlot(), lines)) {
        QStringList text;
        for (const std::string& l : lines) text << Screen(l);
        MemoScenText->setPlainText(text.join('\n'));
    }
}

// QDialog sends both accept() and reject() through here, so one override covers the OK and Cancel
// buttons and the Escape key. Storing here rather than after the dialog has closed allows a
// refused header to keep it open.
void TFormScenarioData::done(int result)
{
    // Cancel leaves the header as it was; only OK stores it.
    if (result != QDialog::Accepted) {
        QDialog::done(result);
        return;
    }
    // Only the header fields are gathered. The memo is not part of OK; its text reaches the slot
    // through BitBtnsaveScenTextClick alone.
    HeaderFields f;
    f.locationName = Bytes(EditScenLocName->text());
    f.endTurn = Bytes(EditEndTurn->text());
    f.mapSide[0] = UpDownp1mapSide->value();
    f.mapSide[1] = UpDownp2mapSide->value();
    f.month = UpDownScenMonth->value();
    f.year = UpDownScenYear->value();
    f.visibility = UpDownEditScenVis1->value();
    if (!StoreHeaderFields(f)) {
        dialogs_.Inform(kMapSidesSameMessage, "Error");
        // Returning without QDialog::done leaves the dialog open with the typed values, so the
        // user can correct the map sides and press OK again.
        return;
    }
    // The session is marked only after the fields were stored, so neither a cancelled nor a
    // refused dialog counts as a change.
    session_.MarkModified();
    QDialog::done(result);
}

// Writes the memo to the loaded slot's briefing at once, apart from the header and without marking
// the session modified. A later Cancel does not take it back. With no slot loaded there is no
// target, and the click does nothing.
void TFormScenarioData::BitBtnsaveScenTextClick()
{
    if (session_.LoadedSlot() < 0) return;
    std::string error;
    if (!WriteBriefing(session_.LoadedSlot(), Lines(MemoScenText->toPlainText()), &error))
        dialogs_.Inform("The briefing could not be written: " + Screen(error), "Error");
}

} // namespace scenutil
