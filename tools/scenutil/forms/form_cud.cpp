/*
 * Drives three windows: one converts ticked units to another type, one lists problem units and
 * saves the list as text, one shows scenario errors. In the first, the player and filter boxes are
 * copied into state_, both lists are filled from it, and the selected rows pick the labels. OK
 * collects the ticks, asks mayConvert, converts, marks the session modified, refills the report
 * grid, calls unitsConverted and then rebuilds the lists. The first two windows have empty lists
 * until their FormShow() runs.
 */
#include "tools/scenutil/forms/form_cud.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include "formats/file_io.h"

#include "tools/common/centre_on_screen.h"
#include "tools/scenutil/forms/dialogs.h"
#include "tools/scenutil/model/session.h"

namespace scenutil {
namespace {

QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void ShowLabels(const TypeLabels& l, QLabel* name, QLabel* cls, QLabel* crew, QLabel* cost, QLabel* const* weapons)
{
    name->setText(Screen(l.name));
    cls->setText(Screen(l.unitClass));
    crew->setText(Screen(l.crew));
    cost->setText(Screen(l.cost));
    for (int w = 0; w < 4; ++w) weapons[w]->setText(Screen(l.weapons[w]));
}

} // namespace

TFormCUD::TFormCUD(Session& session, QWidget* parent) : QWidget(parent, Qt::Window), session_(session)
{
    setWindowTitle("Change Unit Data");
    resize(756, 559);
    CentreOnScreen(*this);
    auto* outer = new QHBoxLayout(this);
    auto* split = new QSplitter(this);
    outer->addWidget(split);

    auto* left = new QWidget(split);
    auto* lv = new QVBoxLayout(left);
    lv->addWidget(BoldLabel("Select Unit(s) to change", left));
    ComboBoxNatSel = new QComboBox(left);
    ComboBoxNatSel->addItems({"Player 0", "Player 1"});
    lv->addWidget(ComboBoxNatSel);
    LabelName1 = new QLabel("Inactive", left);
    Labelclass1 = new QLabel(" ---", left);
    Labelcrew1 = new QLabel(" --- ", left);
    LabelCost1 = new QLabel(" ---", left);
    for (QLabel* l : {LabelName1, Labelclass1, Labelcrew1, LabelCost1}) lv->addWidget(l);
    // The loop variable is a reference into the array, so the assignment stores each new label in
    // its slot while adding it to the layout.
    for (auto*& l : Labelweapon1a) lv->addWidget(l = new QLabel(" ---", left));
    CheckListBoxUnit = new QListWidget(left);
    lv->addWidget(CheckListBoxUnit, 1);
    CheckBoxShowProblemUnits = new QCheckBox("Show Only Problem Units", left);
    CheckBoxShowProblemUnits->setToolTip("Show only units of this nation marked as possible problem units");
    lv->addWidget(CheckBoxShowProblemUnits);

    auto* right = new QWidget(split);
    auto* rv = new QVBoxLayout(right);
    rv->addWidget(BoldLabel("Select Unit Type to change to:", right));
    LabelName = new QLabel(right);
    Labelclass = new QLabel(right);
    Labelcrew = new QLabel(right);
    LabelCost = new QLabel(right);
    for (QLabel* l : {LabelName, Labelclass, Labelcrew, LabelCost}) rv->addWidget(l);
    for (auto*& l : Labelweapon) rv->addWidget(l = new QLabel(right));
    LabelOOBSlot = new QLabel(right);
    rv->addWidget(LabelOOBSlot);
    ListBoxTargetTypes = new QListWidget(right);
    rv->addWidget(ListBoxTargetTypes, 1);
    CheckBoxKeepNames = new QCheckBox("Keep Existing Unit Names", right);
    CheckBoxKeepNames->setToolTip("Keep the existing scenario name (do not replace with OOB unit name)");
    CheckBoxShowOnlyProblemClasses = new QCheckBox("Show Only Problem Unit Classes", right);
    rv->addWidget(CheckBoxKeepNames);
    rv->addWidget(CheckBoxShowOnlyProblemClasses);
    auto* bar = new QHBoxLayout;
    auto* ok = new QPushButton("OK", right);
    ok->setToolTip("Execute changes");
    auto* close = new QPushButton("Close", right);
    close->setToolTip("Close this form");
    bar->addWidget(ok);
    bar->addWidget(close);
    rv->addLayout(bar);

    // Connected only after the box got its entries, so adding them starts no list fill; the first
    // one comes from FormShow(). The entry index is the player number.
    connect(ComboBoxNatSel, &QComboBox::currentIndexChanged, this, [this](int p) { FillUnitList(p); });
    connect(CheckBoxShowProblemUnits, &QCheckBox::clicked, this, [this] { FillUnitList(ComboBoxNatSel->currentIndex()); });
    connect(CheckBoxShowOnlyProblemClasses, &QCheckBox::clicked, this, [this] {
        // setChecked() does not emit clicked, so the other box's handler stays quiet and the lists
        // are filled once.
        if (CheckBoxShowOnlyProblemClasses->isChecked()) CheckBoxShowProblemUnits->setChecked(true);
        FillUnitList(ComboBoxNatSel->currentIndex());
    });
    connect(ListBoxTargetTypes, &QListWidget::currentRowChanged, this, [this] { ListBoxTargetTypesClick(); });
    connect(CheckListBoxUnit, &QListWidget::currentRowChanged, this, [this] { CheckListBoxUnitClick(); });
    connect(ok, &QPushButton::clicked, this, &TFormCUD::BitBtnOKClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TFormCUD::FormShow() { FillUnitList(ComboBoxNatSel->currentIndex()); }

// Rebuilds both lists from the filters. The unit items are new, so their ticks are gone
// afterwards; a caller that needs the ticks must read them first.
void TFormCUD::FillUnitList(int player)
{
    // A combo box without a selection reports -1, which becomes player 0.
    state_.player = player < 0 ? 0 : player;
    state_.onlyProblemUnits = CheckBoxShowProblemUnits->isChecked();
    state_.onlyProblemClasses = CheckBoxShowOnlyProblemClasses->isChecked();
    // Clearing and refilling would fire currentRowChanged on half-built lists. With signals
    // blocked, the two click handlers are called by hand once their list is complete.
    const QSignalBlocker blockUnits(CheckListBoxUnit);
    const QSignalBlocker blockTypes(ListBoxTargetTypes);
    CheckListBoxUnit->clear();
    // Qualified because the member of the same name hides the free function.
    for (const std::string& e : scenutil::FillUnitList(state_, session_.Grid())) {
        auto* item = new QListWidgetItem(Screen(e), CheckListBoxUnit);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    ListBoxTargetTypes->clear();
    for (const std::string& e : FillTargetTypes(state_)) ListBoxTargetTypes->addItem(Screen(e));
    ListBoxTargetTypes->setCurrentRow(ListBoxTargetTypes->count() > 0 ? 0 : -1);
    ListBoxTargetTypesClick();
    CheckListBoxUnit->setCurrentRow(0);
    CheckListBoxUnitClick();
}

void TFormCUD::ListBoxTargetTypesClick()
{
    const auto labels = TargetTypeLabels(state_, ListBoxTargetTypes->currentRow());
    // Without a type on offer the labels say so instead of showing the last one.
    const TypeLabels none{"No unit type", "", "", "", "", {"", "", "", ""}};
    const TypeLabels& l = labels ? *labels : none;
    ShowLabels(l, LabelName, Labelclass, Labelcrew, LabelCost, Labelweapon);
    LabelOOBSlot->setText(Screen(l.obSlot));
}

void TFormCUD::CheckListBoxUnitClick()
{
    // The row is handed on as the unit number, so the list must keep one row per unit slot in slot
    // order, with no gaps closed by a filter.
    ShowLabels(UnitLabels(CheckListBoxUnit->currentRow()), LabelName1, Labelclass1, Labelcrew1, LabelCost1, Labelweapon1a);
}

void TFormCUD::BitBtnOKClick()
{
    // Ticks are gathered by slot: a tick on row 5 sets checked[5], and slots beyond the list stay
    // false. They and the current row are read before mayConvert runs, so nothing that callback
    // does to the unit list can change them.
    std::vector<bool> checked(kUnitSlots, false);
    for (int u = 0; u < CheckListBoxUnit->count() && u < kUnitSlots; ++u)
        checked[static_cast<std::size_t>(u)] = CheckListBoxUnit->item(u)->checkState() == Qt::Checked;
    const int remembered = CheckListBoxUnit->currentRow();
    if (mayConvert && !mayConvert()) return;
    // A conversion that reports false ends here, with the session unmarked and the ticks still in
    // place.
    if (!ConvertCheckedUnits(state_, ListBoxTargetTypes->currentRow(), checked)) return;
    session_.MarkModified();
    session_.Grid().FillReportGrid();
    if (unitsConverted) unitsConverted();
    FillUnitList(state_.player);
    // The refill put the selection on row 0. If the remembered row is 0 too, no signal follows, so
    // the labels are refreshed by an explicit call.
    CheckListBoxUnit->setCurrentRow(remembered);
    CheckListBoxUnitClick();
}

TFormListProblemUnits::TFormListProblemUnits(Session& session, ScenDialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session), dialogs_(dialogs)
{
    setWindowTitle("Problem Units List");
    resize(492, 541);
    CentreOnScreen(*this);
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* save = new QPushButton("Save", this);
    save->setToolTip("save List To TXT file");
    auto* close = new QPushButton("Close", this);
    bar->addWidget(save);
    bar->addWidget(close);
    bar->addStretch();
    v->addLayout(bar);
    MemoListProblem = new QPlainTextEdit(this);
    MemoListProblem->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(MemoListProblem, 1);
    v->addWidget(new QStatusBar(this));
    connect(save, &QPushButton::clicked, this, &TFormListProblemUnits::BitBtn2Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TFormListProblemUnits::FormShow(const QString& loadedLabel)
{
    // Starts over each time, so anything typed into the list since the last showing is lost.
    MemoListProblem->clear();
    for (const std::string& l : ProblemUnitLines(Bytes(loadedLabel), session_.Grid())) MemoListProblem->appendPlainText(Screen(l));
}

void TFormListProblemUnits::BitBtn2Click()
{
    const auto path = dialogs_.SaveFile({"Save Results", "ProblemList", "txt", "Text Files (*.txt)"});
    if (!path) return;
    std::string text;
    // Each line gets a CRLF ending, the last one included: two lines A and B are written as A CRLF
    // B CRLF, and an empty list as a single CRLF.
    for (const QString& l : MemoListProblem->toPlainText().split('\n')) text += Bytes(l) + "\r\n";
    std::string error;
    if (!fmt::WriteFileAtomic(path->toLocal8Bit().toStdString(), text, &error))
        dialogs_.Inform("The list could not be saved: " + Screen(error), "Error");
}

// Only builds the window; the text is put in through the public Memo, which setReadOnly() closes
// to typing but not to code.
TFormScenErrorList::TFormScenErrorList(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Scenario Errors List");
    resize(360, 472);
    CentreOnScreen(*this);
    auto* v = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setReadOnly(true);
    v->addWidget(Memo);
}

} // namespace scenutil
