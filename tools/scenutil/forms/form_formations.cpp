/*
 * Drives two dialogs: one sets leader rating ranges, the other edits formations and leaders on two
 * tabs. Formation changes are applied at once, and the list is then rebuilt. Leader cells are
 * different: they are edited in leaders_, a text copy behind leaderModel_, and are stored only
 * through the save handler. Renationalising and rating changes bypass that copy, after which the
 * grid is refilled and unsaved cell edits are replaced. FormShow() fills both tabs and has to run
 * before the form is used.
 */
#include "tools/scenutil/forms/form_formations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "tools/common/fit_columns.h"
#include "tools/scenutil/forms/cell_grid_model.h"
#include "tools/scenutil/forms/dialogs.h"
#include "tools/scenutil/forms/form_tools.h"
#include "tools/scenutil/model/session.h"

namespace scenutil {
namespace {

QPushButton* Button(const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    return b;
}

QLineEdit* ReadOnly(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

} // namespace

TFormLeaderRandom::TFormLeaderRandom(Session& session, ScenDialogs& dialogs, QWidget* parent)
    : QDialog(parent), session_(session), dialogs_(dialogs)
{
    setWindowTitle("Adjust Leader Ratings");
    setFixedSize(493, 377);
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    auto* nationLabel = new QLabel("Change Nation", this);
    QFont bold = nationLabel->font();
    bold.setBold(true);
    nationLabel->setFont(bold);
    EditNatOne = new QLineEdit("0", this);
    EditNatOne->setFixedWidth(40);
    grid->addWidget(nationLabel, 0, 0);
    grid->addWidget(EditNatOne, 0, 1);
    auto* leaders = new QLabel("Leaders", this);
    leaders->setFont(bold);
    grid->addWidget(leaders, 3, 0);
    for (int g = 0; g < kRatingGroups; ++g) {
        // Row 3 holds the "Leaders" heading, so groups 0 and 1 go to rows 1 and 2 and group 2
        // jumps to row 4. The buttons sit in row 9, which leaves room for 7 groups (group 6 is in
        // row 8).
        const int row = g < 2 ? g + 1 : g + 2;
        Group[g] = new QCheckBox(kRatingGroupNames[g], this);
        Low[g] = new QLineEdit("50", this);
        High[g] = new QLineEdit("65", this);
        Range[g] = new QCheckBox(kRatingRangeNames[g], this);
        Range[g]->setToolTip("If Unchecked, the low value is used as a fixed value");
        Group[g]->setChecked(true);
        Range[g]->setChecked(true);
        Low[g]->setToolTip(QString("0..%1").arg(kRatingSpinMax[g]));
        Low[g]->setFixedWidth(40);
        High[g]->setFixedWidth(40);
        Group[g]->setMinimumWidth(Group[g]->sizeHint().width());
        Range[g]->setMinimumWidth(Range[g]->sizeHint().width());
        grid->addWidget(Group[g], row, 0);
        grid->addWidget(Low[g], row, 1);
        grid->addWidget(High[g], row, 2);
        grid->addWidget(Range[g], row, 3);
    }
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    ok->setFont(bold);
    cancel->setFont(bold);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 9, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(10, 1);
    connect(ok, &QPushButton::clicked, this, &TFormLeaderRandom::ButtonOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes the entries as typed, without parsing or range checks; ApplyRatings() gets the raw text.
RatingsChoice TFormLeaderRandom::Read() const
{
    RatingsChoice c;
    c.nation = Bytes(EditNatOne->text());
    for (int g = 0; g < kRatingGroups; ++g)
        c.groups[g] = {Group[g]->isChecked(), Bytes(Low[g]->text()), Bytes(High[g]->text()), Range[g]->isChecked()};
    return c;
}

// Puts back only the upper values and the range ticks; nation, lower values and group ticks stay
// as the user left them.
void TFormLeaderRandom::Show(const RatingsChoice& c)
{
    for (int g = 0; g < kRatingGroups; ++g) {
        High[g]->setText(Screen(c.groups[g].high));
        Range[g]->setChecked(c.groups[g].useRange);
    }
}

// Applies the ratings and closes. Show() runs after ApplyRatings() so that any change to the upper
// values or range ticks reaches the fields, and before the message so the user sees it while
// reading.
void TFormLeaderRandom::ButtonOKClick()
{
    RatingsChoice c = Read();
    const auto message = ApplyRatings(c);
    Show(c);
    if (message) dialogs_.Inform(Screen(*message));
    else session_.MarkModified();
    // Only a run without a message marks the session. The dialog is accepted either way, so
    // RunModal() returns true to its caller in both cases.
    accept();
}

// The renat and ratings dialogs are kept by reference and must outlive this form; they are reused
// each time their button is pressed.
TFormFormeditor::TFormFormeditor(Session& session, ScenDialogs& dialogs, TFormRenationalise& renat,
                                 TFormLeaderRandom& ratings, QWidget* parent)
    : QDialog(parent), session_(session), dialogs_(dialogs), renat_(renat), ratings_(ratings),
      leaders_(kLeaderRows, kLeaderColumns)
{
    setWindowTitle("Formations Editor");
    resize(745, 430);
    auto* v = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    v->addWidget(PageControl);

    auto* forms = new QWidget(PageControl);
    auto* h = new QHBoxLayout(forms);
    CheckListBoxforms = new QListWidget(forms);
    h->addWidget(CheckListBoxforms, 1);
    auto* right = new QVBoxLayout;
    ListBoxSubUnits = new QListWidget(forms);
    PanelFormname = new QLabel(forms);
    PanelFormname->setFrameShape(QFrame::Panel);
    right->addWidget(ListBoxSubUnits, 1);
    right->addWidget(PanelFormname);
    auto* fields = new QGridLayout;
    EditShowleaderID = ReadOnly(forms);
    EditShowleaderrank = new QLineEdit(forms);
    EditShowleaderrankString = ReadOnly(forms);
    EditShowleadername = new QLineEdit(forms);
    EditFormName = new QLineEdit(forms);
    EditFormName->setMaxLength(15);
    EditCmdUnitID = ReadOnly(forms);
    EditCmdUnitName = ReadOnly(forms);
    ComboBoxFormLevel = new QComboBox(forms);
    // The order of the entries matters: the index is what ShowFormationDetails() supplies as
    // levelIndex and what SetFormationLevel() receives.
    for (const char* e : kFormationLevelEntries) ComboBoxFormLevel->addItem(e);
    auto* setName = Button("Set", "Set the formation name and level", forms);
    auto* checked = Button("Update Checked to level", "Update all CHECKED formations to the above level", forms);
    auto* saveLeaders = Button("Save Leaders", "Save leader data", forms);
    auto* ok = Button("OK", "", forms);
    QFont bold = ok->font();
    bold.setBold(true);
    ok->setFont(bold);
    fields->addWidget(new QLabel("Leader ID", forms), 0, 0);
    fields->addWidget(EditShowleaderID, 0, 1);
    fields->addWidget(new QLabel("Rank", forms), 0, 2);
    fields->addWidget(EditShowleaderrank, 0, 3);
    fields->addWidget(EditShowleaderrankString, 0, 4);
    fields->addWidget(new QLabel("Name", forms), 1, 0);
    fields->addWidget(EditShowleadername, 1, 1, 1, 4);
    fields->addWidget(new QLabel("Formation Name", forms), 2, 0);
    fields->addWidget(EditFormName, 2, 1, 1, 3);
    fields->addWidget(setName, 2, 4);
    fields->addWidget(new QLabel("Command Unit", forms), 3, 0);
    fields->addWidget(EditCmdUnitID, 3, 1);
    fields->addWidget(EditCmdUnitName, 3, 2, 1, 3);
    fields->addWidget(new QLabel("Formation Level", forms), 4, 0);
    fields->addWidget(ComboBoxFormLevel, 4, 1, 1, 2);
    fields->addWidget(checked, 4, 3, 1, 2);
    fields->addWidget(saveLeaders, 5, 3);
    fields->addWidget(ok, 5, 4);
    right->addLayout(fields);
    h->addLayout(right, 1);
    PageControl->addTab(forms, "Formations");

    auto* leaderPage = new QWidget(PageControl);
    auto* lv = new QVBoxLayout(leaderPage);
    auto* bar = new QHBoxLayout;
    auto* save = Button("Save", "Save leader data", leaderPage);
    auto* cancel = Button("Reset", "Reset leader changes to last saved values", leaderPage);
    auto* renatButton = Button("Renationalise", "Block change nation ID to new nationality", leaderPage);
    auto* ratingsButton = Button("Ratings", "Adjust Morale, Experience and leader ratings", leaderPage);
    EditLeaderFind = new QLineEdit(leaderPage);
    auto* find = Button("Find Leader", "", leaderPage);
    for (QWidget* w : std::initializer_list<QWidget*>{save, cancel, renatButton, ratingsButton, EditLeaderFind, find})
        bar->addWidget(w);
    lv->addLayout(bar);
    StringGridLeaders = new QTableView(leaderPage);
    leaderModel_ = new CellGridModel(leaders_, this);
    // Column 2 holds the leader name, the same column the search uses; 0 leaves the others
    // unlimited.
    leaderModel_->maxLength = [](int column) { return column == 2 ? 15 : 0; };
    StringGridLeaders->setModel(leaderModel_);
    StringGridLeaders->verticalHeader()->hide();
    StringGridLeaders->verticalHeader()->setDefaultSectionSize(20);
    // The set widths are the least: "Nat ID", "Unit Morale" and long names read whole.
    KeepColumnsFitted(*StringGridLeaders,
                      std::vector<int>(std::begin(kLeaderColumnWidths), std::end(kLeaderColumnWidths)));
    lv->addWidget(StringGridLeaders, 1);
    PageControl->addTab(leaderPage, "Leaders");

    connect(CheckListBoxforms, &QListWidget::currentRowChanged, this, [this] { CheckListBoxformsClick(); });
    connect(ListBoxSubUnits, &QListWidget::itemDoubleClicked, this, [this] { ListBoxSubUnitsDblClick(); });
    connect(setName, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonSetFormationnameClick);
    connect(checked, &QPushButton::clicked, this, &TFormFormeditor::BitBtnCheckedClick);
    connect(saveLeaders, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonSaveLeaderClick);
    connect(save, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonSaveLeaderClick);
    connect(cancel, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtoncancelleaderClick);
    connect(renatButton, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonRenatClick);
    connect(ratingsButton, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonRandomLeadersClick);
    connect(find, &QPushButton::clicked, this, &TFormFormeditor::SpeedButtonLeaderSearchClick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormFormeditor::FormShow()
{
    FillFormationList();
    FillLeaderGrid();
}

// Creates one row per formation slot, so a list row is also the formation number the handlers use.
// Ticks are lost, because each item is made anew.
void TFormFormeditor::FillFormationList()
{
    // Keeps clear() and setCurrentRow(-1) from calling ShowFormation() during the rebuild. Callers
    // that want a selection must set it again afterwards.
    const QSignalBlocker block(CheckListBoxforms);
    CheckListBoxforms->clear();
    ListBoxSubUnits->clear();
    PanelFormname->clear();
    for (int f = 0; f < kFormationSlots; ++f) {
        auto* item = new QListWidgetItem(Screen(FormationListEntry(f)), CheckListBoxforms);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    CheckListBoxforms->setCurrentRow(-1);
}

// Fills the right side for formation f. subUnitLeaders_ grows in step with the list box, so entry
// i is the leader of list row i; clear and fill them together or a double click jumps to the wrong
// leader. If SubUnits() or ShowFormationDetails() gives nothing, the edit fields keep their former
// text.
void TFormFormeditor::ShowFormation(int f)
{
    ListBoxSubUnits->clear();
    subUnitLeaders_.clear();
    PanelFormname->clear();
    const auto units = SubUnits(f);
    if (!units) return;
    for (const SubUnitEntry& e : *units) {
        ListBoxSubUnits->addItem(Screen(e.text));
        subUnitLeaders_.push_back(e.leader);
    }
    const auto d = ShowFormationDetails(f);
    if (!d) return;
    PanelFormname->setText(Screen(d->panel));
    EditShowleaderID->setText(Screen(d->leaderId));
    EditShowleadername->setText(Screen(d->leaderName));
    EditShowleaderrank->setText(Screen(d->rank));
    EditShowleaderrankString->setText(Screen(d->rankTitle));
    EditFormName->setText(Screen(d->formationName));
    EditCmdUnitID->setText(Screen(d->commandUnit));
    EditCmdUnitName->setText(Screen(d->commandUnitName));
    ComboBoxFormLevel->setCurrentIndex(d->levelIndex);
}

void TFormFormeditor::CheckListBoxformsClick() { ShowFormation(CheckListBoxforms->currentRow()); }

void TFormFormeditor::ListBoxSubUnitsDblClick()
{
    const int row = ListBoxSubUnits->currentRow();
    if (row < 0 || row >= static_cast<int>(subUnitLeaders_.size())) return;
    const int leader = subUnitLeaders_[static_cast<std::size_t>(row)];
    // The header takes one of the kLeaderRows grid rows, so the model has kLeaderRows - 1 rows and
    // the last leader that can be shown is kLeaderRows - 2. Negative numbers have no row.
    if (leader < 0 || leader >= kLeaderRows - 1) return;
    PageControl->setCurrentIndex(1);
    const QModelIndex cell = leaderModel_->index(leader, 1);
    // Scrolling first brings the row to the top; setCurrentIndex() alone would scroll only as far
    // as needed to make it visible.
    StringGridLeaders->scrollTo(cell, QAbstractItemView::PositionAtTop);
    StringGridLeaders->setCurrentIndex(cell);
}

void TFormFormeditor::SpeedButtonSetFormationnameClick()
{
    const int f = CheckListBoxforms->currentRow();
    // Without a chosen formation or level there is nothing to set.
    if (f < 0) return;
    SetFormationName(f, Bytes(EditFormName->text()));
    SetFormationLevel(f, ComboBoxFormLevel->currentIndex());
    session_.MarkModified();
    FillFormationList();
    CheckListBoxforms->setCurrentRow(f);
    ShowFormation(f);
}

// Gives the chosen level to each ticked formation. The ticks are read before the refill, which
// clears them, so a further change needs new ticks.
void TFormFormeditor::BitBtnCheckedClick()
{
    const int level = ComboBoxFormLevel->currentIndex();
    const int selected = CheckListBoxforms->currentRow();
    // The session is marked only when SetFormationLevel() reports true, so a pass with no ticks or
    // no accepted level leaves it unmarked.
    for (int f = 0; f < CheckListBoxforms->count(); ++f)
        if (CheckListBoxforms->item(f)->checkState() == Qt::Checked && SetFormationLevel(f, level)) session_.MarkModified();
    FillFormationList();
    if (selected >= 0) {
        CheckListBoxforms->setCurrentRow(selected);
        ShowFormation(selected);
    }
}

void TFormFormeditor::FillLeaderGrid()
{
    // The plain name would find this method instead of the free function. The fill writes to the
    // grid directly, past the model, hence the Refresh().
    scenutil::FillLeaderGrid(leaders_);
    leaderModel_->Refresh();
}

void TFormFormeditor::SpeedButtonSaveLeaderClick()
{
    // A returned value describes an entry that could not be saved. The grid is not refilled then,
    // so the typed text stays for correction, and the session is left unmarked.
    if (const auto bad = SaveLeaderGrid(leaders_)) {
        dialogs_.Inform(Screen(bad->Message()));
        return;
    }
    session_.MarkModified();
}

void TFormFormeditor::SpeedButtonRenatClick()
{
    // The dialog is shared, so its options are switched off only for this use and on again whether
    // it was confirmed or cancelled.
    renat_.SetOptionsEnabled(false);
    if (dialogs_.RunModal(renat_)) {
        RenationaliseLeaders(renat_.Choice().from, renat_.Choice().to);
        session_.MarkModified();
        FillLeaderGrid();
    }
    renat_.SetOptionsEnabled(true);
}

// The ratings dialog applies its values and marks the session itself in ButtonOKClick(); here only
// the grid and the ratingsApplied callback follow.
void TFormFormeditor::SpeedButtonRandomLeadersClick()
{
    if (!dialogs_.RunModal(ratings_)) return;
    FillLeaderGrid();
    if (ratingsApplied) ratingsApplied();
}

// leaderSearch_ belongs to the form and is passed to each search, so what one search leaves in it
// is there for the next. The result is used as a model row, header not counted.
void TFormFormeditor::SpeedButtonLeaderSearchClick()
{
    const auto hit = SearchNameColumn(leaders_, 2, Bytes(EditLeaderFind->text()), leaderSearch_);
    if (!hit) return;
    const QModelIndex cell = leaderModel_->index(*hit, 2);
    StringGridLeaders->setCurrentIndex(cell);
    // Moves the focus from the button to the table, so the arrow keys go on from the hit.
    StringGridLeaders->setFocus();
}

} // namespace scenutil
