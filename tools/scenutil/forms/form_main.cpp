/*
 * Runs the main window of the scenario tool, with one tab that deletes, moves and copies scenario
 * slots and one that loads, edits and saves a scenario. A picked list row is the slot number that
 * the session loads, after which the labels, the report grid and the open tool windows are filled
 * again. Typed grid values stay in the grid's cells until StorePendingEdits carries them to the
 * unit tables. Tools that refill the grid from those tables must therefore store first, then
 * change the tables, then refill and redraw. Steps that would drop unsaved work ask the user
 * first.
 */
#include "tools/scenutil/forms/form_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "game/data/records/records_names.h"
#include "game/data/records/records_tables.h"

#include "tools/common/centre_on_screen.h"
#include "tools/common/fit_columns.h"
#include "tools/scenutil/forms/cell_grid_model.h"
#include "tools/scenutil/forms/dialogs.h"
#include "tools/scenutil/forms/edit_mask_delegate.h"
#include "tools/scenutil/forms/form_cud.h"
#include "tools/scenutil/forms/form_formations.h"
#include "tools/scenutil/forms/form_tools.h"
#include "tools/scenutil/model/slot_files.h"
#include "tools/scenutil/model/unit_tools.h"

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

QPushButton* Button(const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    return b;
}

// A nation outside 0 to kNations - 1 takes the name at index 0, so a bad value in a scenario never
// indexes past the table. Both -1 and kNations end up there.
QString NationLabel(int nation) { return NationName[nation >= 0 && nation < kNations ? nation : 0]; }

} // namespace

// Without a dialogs object the window makes its own QtScenDialogs, with itself as the parent. The
// tabs are built before the tool windows, and the lists are filled last because they need the
// widgets of both tabs.
TFormScenutilMain::TFormScenutilMain(std::unique_ptr<ScenDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtScenDialogs>(this))
{
    setWindowTitle("Plotvane Scenario Utility for Karvoden V1.2");
    resize(872, 669);
    CentreOnScreen(*this);
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(BuildRenumberTab(), "Renumber");
    PageControl1->addTab(BuildFixerTab(), "Scenario Fixer");
    PageControl1->setCurrentIndex(1);
    setCentralWidget(PageControl1);

    Renationalise = new TFormRenationalise(this);
    RenameUnits = new TFormScenRenameUnits(this);
    ScenarioData = new TFormScenarioData(session_, *dialogs_, this);
    LeaderRandom = new TFormLeaderRandom(session_, *dialogs_, this);
    // The editor takes references to Renationalise and LeaderRandom, so both must already exist at
    // this point.
    Formeditor = new TFormFormeditor(session_, *dialogs_, *Renationalise, *LeaderRandom, this);
    SearchIcon = new TFormSearchIcon(session_, *dialogs_, this);
    ListProblemUnits = new TFormListProblemUnits(session_, *dialogs_, this);
    Cud = new TFormCUD(session_, this);
    ErrorList = new TFormScenErrorList(this);
    // The conversion window knows nothing of this grid and works through two callbacks. mayConvert
    // stores typed grid values and answers false when one cannot be stored; unitsConverted redraws
    // the grid afterwards.
    Cud->unitsConverted = [this] { RefreshGrid(); };
    Cud->mayConvert = [this] { return StorePendingEdits(); };
    // The editor is still open when this runs. The cells are brought up to date first, because
    // RefreshGrid only shows what the cells already hold.
    Formeditor->ratingsApplied = [this] {
        session_.Grid().RefreshMoraleExperienceColumns();
        RefreshGrid();
    };

    // FormCreate: the game state is ready (the program's entry point started it).
    FillScenarioNameList();
    session_.Grid().ResetReportGrid();
    SetToolsEnabled(false);
    FillRenumberLists();
    // The name list was filled with its signals blocked, so ListBoxScennamesClick has not run and
    // the button's first state is set by hand.
    ButtonLoad->setEnabled(false);
    ErrorList->Memo->clear();

    auto* load = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_A), this);
    connect(load, &QShortcut::activated, this, &TFormScenutilMain::ButtonTestClick);
    auto* all = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_T), this);
    connect(all, &QShortcut::activated, this, &TFormScenutilMain::CheckAllScenarios);
}

// The order within the list counts too: Formeditor holds references to LeaderRandom and
// Renationalise, so it is deleted before them.
TFormScenutilMain::~TFormScenutilMain()
{
    // The windows and the grid read the session and the dialogs, which go
    // before the base class deletes its children: they go first.
    for (QWidget* w : std::initializer_list<QWidget*>{Cud, ListProblemUnits, SearchIcon, ErrorList, Formeditor, LeaderRandom,
                                                       ScenarioData, RenameUnits, Renationalise})
        delete w;
    // takeCentralWidget gives up the window's ownership of the tabs, so they can be deleted here.
    // The grid view goes with them, while its model still exists.
    delete takeCentralWidget();
    // The model is a child of this window, but waiting for the base class would leave it alive
    // after session_, whose cells it reads. Deleting it here also removes it from the parent's
    // children, so it is not deleted twice.
    delete gridModel_;
}

// The page starts with empty lists; FillRenumberLists fills them later. A click in a list only
// records a slot, and the three buttons act on the recorded slots rather than on the lists'
// selection.
QWidget* TFormScenutilMain::BuildRenumberTab()
{
    auto* page = new QWidget;
    auto* h = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    PanelSourceScenario = new QLabel("No source", page);
    PanelSourceScenario->setFrameShape(QFrame::Panel);
    ListViewMoveSource = new QTreeWidget(page);
    ListViewMoveSource->setHeaderLabels({"Scenarios"});
    ListViewMoveSource->setRootIsDecorated(false);
    left->addWidget(PanelSourceScenario);
    left->addWidget(ListViewMoveSource, 1);
    auto* middle = new QVBoxLayout;
    auto* del = Button("Delete", "DELETE the selected scenario", page);
    QFont bold = del->font();
    bold.setBold(true);
    del->setFont(bold);
    auto* move = Button("Move ->", "Move Scenario to new slot", page);
    auto* copy = Button("Copy ->", "Copy the Scenario into the selected slot", page);
    middle->addStretch();
    for (QPushButton* b : {del, move, copy}) middle->addWidget(b);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    PaneltargetSlot = new QLabel("No target", page);
    PaneltargetSlot->setFrameShape(QFrame::Panel);
    ListViewMoveTarget = new QTreeWidget(page);
    ListViewMoveTarget->setHeaderLabels({"Target Slots"});
    ListViewMoveTarget->setRootIsDecorated(false);
    right->addWidget(PaneltargetSlot);
    right->addWidget(ListViewMoveTarget, 1);
    h->addLayout(left, 1);
    h->addLayout(middle);
    h->addLayout(right, 1);
    connect(ListViewMoveSource, &QTreeWidget::itemClicked, this, [this] { ListViewMoveSourceClick(); });
    connect(ListViewMoveTarget, &QTreeWidget::itemClicked, this, [this] { ListViewMoveTargetClick(); });
    connect(del, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonDeleteScenarioClick);
    connect(move, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonMoveScenClick);
    connect(copy, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonCopyScenClick);
    return page;
}

// Creates the widgets that most of the other methods use, as well as gridModel_, so it has to run
// before anything loads or refreshes. The returned page has no parent until the tab widget takes
// it.
QWidget* TFormScenutilMain::BuildFixerTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* bar = new QHBoxLayout;
    ButtonLoad = Button("Load", "Load a Scenario to Fix", page);
    LabelSelected = new QLabel("None Selected", page);
    auto* close = Button("Close", "", page);
    bar->addWidget(ButtonLoad);
    bar->addWidget(LabelSelected, 1);
    bar->addWidget(close);
    v->addLayout(bar);

    auto* split = new QSplitter(Qt::Vertical, page);
    auto* top = new QWidget(split);
    auto* tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    ListBoxScennames = new QListWidget(top);
    ListBoxScennames->setFlow(QListView::TopToBottom);
    // Titles run down the list and wrap into further columns, and Adjust lays them out again on a
    // resize. The cell size set here is a starting value that FillScenarioNameList replaces.
    ListBoxScennames->setWrapping(true);
    ListBoxScennames->setResizeMode(QListView::Adjust);
    ListBoxScennames->setUniformItemSizes(true);
    ListBoxScennames->setGridSize(QSize(280, 18));
    tv->addWidget(ListBoxScennames, 1);

    auto* report = new QGridLayout;
    report->addWidget(BoldLabel("Scenario Report", top), 0, 0);
    LabelLoaded = new QLabel("None Selected", top);
    report->addWidget(LabelLoaded, 0, 1, 1, 3);
    LabelNation1 = new QLabel(top);
    LabelNation2 = new QLabel(top);
    LabelDate = new QLabel(top);
    LabelLength = new QLabel("Length: ", top);
    report->addWidget(new QLabel("Nation 1", top), 1, 0);
    report->addWidget(LabelNation1, 1, 1);
    report->addWidget(new QLabel("Nation 2", top), 1, 2);
    report->addWidget(LabelNation2, 1, 3);
    report->addWidget(new QLabel("Battle Date", top), 1, 4);
    report->addWidget(LabelDate, 1, 5);
    report->addWidget(LabelLength, 1, 6);
    // The position in this table is the index in ToolButtons, and the connections further down use
    // the same numbers. Inserting or moving a row means changing those connections as well, or a
    // button will run another tool.
    static const char* const kTools[8][2] = {
        {"Nation", "Renationalise units, flags and victory hexes"},
        {"Rename", "Rename units (search and Replace)"},
        {"Scenario", "Edit Scenario data"},
        {"Formations", "Edit Formation and leader data"},
        {"Icon Search", "Search for and/or replace Icons"},
        {"Ratings", "Adjust Morale, Experience and leader ratings"},
        {"Change", "Change Unit Data"},
        {"Save", "Save your changes"},
    };
    auto* tools = new QHBoxLayout;
    for (int i = 0; i < 8; ++i) tools->addWidget(ToolButtons[i] = Button(kTools[i][0], kTools[i][1], top));
    tools->addStretch();
    // The report row above fills columns 0 to 6, so the tool row spans 7 columns to reach the same
    // width.
    report->addLayout(tools, 2, 0, 1, 7);
    report->addWidget(BoldLabel("Scenario Name", top), 3, 0);
    EditScenarioName = new QLineEdit(top);
    EditScenarioName->setMaxLength(33);
    // Wide enough for the 33 characters it holds, whatever they are.
    EditScenarioName->setMinimumWidth(EditScenarioName->fontMetrics().horizontalAdvance(QString(33, QChar('W'))) + 12);
    report->addWidget(EditScenarioName, 3, 1, 1, 3);
    LabelProblem = new QLabel("Problem Unit(s) Found", top);
    LabelProblem->setStyleSheet("color: red;");
    ButtonListProblems = Button("List Problem Units", "List Units that appear to have problems", top);
    EditNameSearch = new QLineEdit(top);
    auto* search = Button("Name Search", "Search for Unit Name in scenario", top);
    auto* problems = new QHBoxLayout;
    problems->addWidget(LabelProblem);
    problems->addWidget(ButtonListProblems);
    problems->addStretch();
    problems->addWidget(EditNameSearch);
    problems->addWidget(search);
    report->addLayout(problems, 4, 0, 1, 7);
    tv->addLayout(report);

    StringGridReport = new QTableView(split);
    gridModel_ = new CellGridModel(session_.Grid().Cells(), this);
    gridModel_->maxLength = [](int column) { return column == ColName ? 15 : column == ColOob || column == ColIdTag ? 2 : 0; };
    // An edit changes only the grid's cells and marks the session, which is enough for
    // MayDropChanges to ask. The unit tables get the value later, through StorePendingEdits.
    gridModel_->edited = [this] { session_.MarkModified(); };
    StringGridReport->setModel(gridModel_);
    StringGridReport->setItemDelegate(new EditMaskDelegate(StringGridReport));
    StringGridReport->verticalHeader()->hide();
    StringGridReport->verticalHeader()->setDefaultSectionSize(20);
    // Measures the text in the view, so the model has to be set by now.
    FitReportColumns();
    split->addWidget(top);
    split->addWidget(StringGridReport);
    v->addWidget(split, 1);
    // Hidden until a RefreshGrid finds that the grid reports a problem.
    LabelProblem->hide();
    ButtonListProblems->hide();

    connect(ListBoxScennames, &QListWidget::itemSelectionChanged, this, &TFormScenutilMain::ListBoxScennamesClick);
    connect(ListBoxScennames, &QListWidget::itemDoubleClicked, this, [this] { ButtonTestClick(); });
    connect(ButtonLoad, &QPushButton::clicked, this, &TFormScenutilMain::ButtonTestClick);
    connect(close, &QPushButton::clicked, this, &TFormScenutilMain::BitBtnCloseClick);
    connect(ToolButtons[0], &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonEditClick);
    connect(ToolButtons[1], &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonRenameClick);
    connect(ToolButtons[2], &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonScenarioClick);
    connect(ToolButtons[3], &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonFormationsClick);
    connect(ToolButtons[4], &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonIconSearchClick);
    connect(ToolButtons[5], &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonRatingsClick);
    connect(ToolButtons[6], &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonChangeClick);
    connect(ToolButtons[7], &QPushButton::clicked, this, &TFormScenutilMain::SpeedButtonSaveClick);
    connect(ButtonListProblems, &QPushButton::clicked, this, &TFormScenutilMain::ListProblemUnitsClick);
    connect(search, &QPushButton::clicked, this, &TFormScenutilMain::SpeedButton1Click);
    return page;
}

// Save is one of these buttons, so it too is off while no scenario is loaded.
void TFormScenutilMain::SetToolsEnabled(bool on)
{
    for (QPushButton* b : ToolButtons) b->setEnabled(on);
}

// Redraws the view from the cells and does not read the unit tables. A caller that changed the
// tables must first run ResetReportGrid and FillReportGrid, or the old values stay on screen. The
// widths are fitted after the refresh because they depend on the new text.
void TFormScenutilMain::RefreshGrid()
{
    gridModel_->Refresh();
    FitReportColumns();
    ShowProblemState();
}

void TFormScenutilMain::FitReportColumns()
{
    // The set widths are the least: the font may need more for a title or a value to read whole.
    FitColumnsToText(*StringGridReport, std::vector<int>(std::begin(kReportColumnWidths), std::end(kReportColumnWidths)));
}

void TFormScenutilMain::ShowProblemState()
{
    LabelProblem->setVisible(session_.Grid().Problem());
    ButtonListProblems->setVisible(session_.Grid().Problem());
}

// Titles are added in slot order, so a row number can serve as a slot number; sorting or filtering
// this list would break loading. Blocking the signals keeps the clearing from running
// ListBoxScennamesClick. The selection is lost, and a caller that wants one must set it again.
void TFormScenutilMain::FillScenarioNameList()
{
    const QSignalBlocker block(ListBoxScennames);
    ListBoxScennames->clear();
    int widest = 0;
    const QFontMetrics names(ListBoxScennames->font());
    for (const std::string& t : ScenarioTitles()) {
        ListBoxScennames->addItem(Screen(t));
        widest = std::max(widest, names.horizontalAdvance(Screen(t)));
    }
    // The columns are as wide as the longest title, so that none is cut.
    constexpr int kTitlePadding = 16;
    // A widest title of 300 pixels gives columns of 316, while one of 200 gives 216 and so stays
    // at the least width of 280.
    ListBoxScennames->setGridSize(QSize(std::max(280, widest + kTitlePadding), 18));
}

// Forgets both chosen slots along with the old entries, so that a button cannot act on a choice
// made before the files changed. The value -1 means nothing is chosen, and the button handlers
// test for it.
void TFormScenutilMain::FillRenumberLists()
{
    sourceSlot_ = targetSlot_ = -1;
    PanelSourceScenario->setText("No source");
    PaneltargetSlot->setText("No target");
    ListViewMoveSource->clear();
    ListViewMoveTarget->clear();
    const auto titles = ScenarioTitles();
    for (int n = 0; n < kScenarioSlots; ++n) {
        for (QTreeWidget* list : {ListViewMoveSource, ListViewMoveTarget}) {
            auto* item = new QTreeWidgetItem(list, QStringList{Screen(titles[static_cast<std::size_t>(n)])});
            // The slot number travels with the item, so the click handlers do not depend on its
            // position in the list.
            item->setData(0, Qt::UserRole, n);
        }
    }
}

void TFormScenutilMain::ListBoxScennamesClick()
{
    const int row = ListBoxScennames->currentRow();
    // The list can have a current row while nothing is selected, so both are tested.
    if (row < 0 || ListBoxScennames->selectedItems().isEmpty()) {
        LabelSelected->setText("None Selected");
        ButtonLoad->setEnabled(false);
        return;
    }
    const QString text = ListBoxScennames->item(row)->text();
    LabelSelected->setText(text);
    // An unused slot is known only by the mark in its title, so the text decides whether Load is
    // offered.
    ButtonLoad->setEnabled(!text.contains(kUnusedMark));
}

// True means the caller may go on, either because there is nothing to lose or because the user
// agreed. No question is asked when no scenario is loaded, even if the session is marked as
// modified.
bool TFormScenutilMain::MayDropChanges()
{
    if (!session_.Modified() || session_.LoadedSlot() < 0) return true;
    return dialogs_->Ask("The loaded scenario has changes that are not saved. Discard them?", "Unsaved Changes");
}

// Sets everything that depends on whether a scenario is loaded, for a good load as well as for a
// failed one or an unload. entryText is read only when loaded is true.
void TFormScenutilMain::ShowLoadedState(bool loaded, const QString& entryText)
{
    SetToolsEnabled(loaded);
    if (loaded) {
        LabelLoaded->setText(entryText);
        LabelNation1->setText(NationLabel(ScenarioState.Nation[0]));
        LabelNation2->setText(NationLabel(ScenarioState.Nation[1]));
        const int year = ScenarioState.Year;
        // The year counts from 1900. Month 7 with year 41 reads 07/1941, year 100 reads 07/2000
        // and year 105 reads 07/2005.
        LabelDate->setText(year <= 99 ? QString::asprintf("%2.2d/19%2.2d", ScenarioState.Month, year)
                                      : QString::asprintf("%2.2d/20%2.2d", ScenarioState.Month, year - 100));
        LabelLength->setText("Length: " + QString::number(ScenarioState.GameLength));
    } else {
        LabelLoaded->setText("None Loaded");
        LabelNation1->clear();
        LabelNation2->clear();
        LabelDate->clear();
        LabelLength->setText("Length: ");
    }
    // The box holds 33 characters; the whole title is kept so that saving without touching the box
    // writes it back whole.
    loadedTitle_ = LabelLoaded->text();
    EditScenarioName->setText(loadedTitle_);
    RefreshGrid();
}

// Only windows that are open need this, since a hidden one runs FormShow before it is next shown.
// The modal dialogs are left out, as they are filled when they open.
void TFormScenutilMain::RefillToolWindows()
{
    // Windows left open over the last scenario must not act on its lists.
    if (Cud->isVisible()) Cud->FormShow();
    if (ListProblemUnits->isVisible()) ListProblemUnits->FormShow(LabelLoaded->text());
    if (SearchIcon->isVisible()) SearchIcon->FormShow();
}

void TFormScenutilMain::ButtonTestClick()
{
    const int slot = ListBoxScennames->currentRow();
    if (slot < 0) return;
    // Asked before the load, because the session holds one scenario and a load replaces it.
    if (!MayDropChanges()) return;
    const bool loaded = session_.LoadAndFill(slot);
    // Runs after a failed load too, which clears the labels and turns the tools off. The message
    // comes last, when the window already shows that nothing is loaded.
    ShowLoadedState(loaded, ListBoxScennames->item(slot)->text());
    RefillToolWindows();
    // The game's reason for refusing the file, not only "None Loaded".
    if (!loaded) dialogs_->Inform("The scenario did not load:\n" + Screen(session_.LoadError()), "Load Failed");
}

void TFormScenutilMain::SpeedButtonSaveClick()
{
    if (!dialogs_->Ask("Save these edits?", "Save Scenario")) return;
    const QString typed = EditScenarioName->text();
    // With a loaded title of 40 characters the box shows the first 33. If those are unchanged, all
    // 40 are saved; if even one differs, the typed text is saved instead.
    const QString title = typed == loadedTitle_.left(EditScenarioName->maxLength()) ? loadedTitle_ : typed;
    // Save returns a message when it fails and nothing when it succeeds. On failure the lists are
    // left as they were, but the grid is redrawn in both cases.
    if (const auto failed = session_.Save(Bytes(title))) {
        dialogs_->Inform("Save FAILED!\n" + Screen(*failed));
        gridModel_->Refresh();
        return;
    }
    const int slot = session_.LoadedSlot();
    // The saved title may be new, so both places that show titles are filled again. The slot is
    // then selected anew, which also updates LabelSelected through ListBoxScennamesClick. The
    // choices on the Renumber tab are dropped.
    FillScenarioNameList();
    ListBoxScennames->setCurrentRow(slot);
    FillRenumberLists();
    gridModel_->Refresh();
}

void TFormScenutilMain::SpeedButton1Click()
{
    if (EditNameSearch->text().isEmpty()) return;
    const auto hit = session_.NameSearch(Bytes(EditNameSearch->text()));
    // Without a hit, the grid keeps its current cell and no message appears.
    if (!hit) return;
    StringGridReport->setCurrentIndex(gridModel_->index(*hit, ColName));
    StringGridReport->setFocus();
}

// The check works through the same session as the editor, so unsaved changes are asked about
// first. The member has the same name as the free function that does the work, hence the scenutil
// qualifier on the call; without it the name would mean this method.
void TFormScenutilMain::CheckAllScenarios()
{
    if (!MayDropChanges()) return;
    ErrorList->Memo->clear();
    ErrorList->show();
    // The slot being checked is the selected entry of the list, so the run shows how far it is.
    const auto lines = scenutil::CheckAllScenarios(session_, [this](int n) {
        ListBoxScennames->setCurrentRow(n);
        // The run holds the event loop, so without this the moving selection would not be painted
        // until the end.
        QApplication::processEvents();
    });
    for (const std::string& l : lines) ErrorList->Memo->appendPlainText(Screen(l));
    ListBoxScennames->setCurrentRow(0);
    // The window goes back to the first slot, but shows it as loaded only if that is what the
    // session holds after the run. Otherwise the tools are turned off.
    ShowLoadedState(session_.LoadedSlot() == 0, ListBoxScennames->item(0)->text());
    RefillToolWindows();
    // Brings the list back if it was closed while the run was processing events.
    ErrorList->show();
}

void TFormScenutilMain::BitBtnCloseClick() { close(); }

void TFormScenutilMain::closeEvent(QCloseEvent* event)
{
    // closing_ remembers that the close was agreed to, so a further close event does not ask
    // again.
    if (!closing_ && !MayDropChanges()) {
        event->ignore();
        return;
    }
    closing_ = true;
    // These four are the windows opened with show rather than run as modal dialogs, so they can
    // still be open at this point.
    Cud->close();
    SearchIcon->close();
    ListProblemUnits->close();
    ErrorList->close();
    event->accept();
}

// Carries typed grid values to the unit tables. On false the user has been told which value
// failed, and the caller must stop: going on to refill the grid would overwrite what was typed.
bool TFormScenutilMain::StorePendingEdits()
{
    if (const auto bad = session_.Grid().StoreGrid()) {
        dialogs_->Inform(Screen(bad->Message()));
        return false;
    }
    return true;
}

void TFormScenutilMain::SpeedButtonEditClick()
{
    if (!dialogs_->RunModal(*Renationalise)) return;
    // Stored only after the dialog is accepted, so cancelling it leaves the pending edits as they
    // were. It has to come before the change, since the grid is filled again from the tables
    // below.
    if (!StorePendingEdits()) return;
    ApplyRenationalise(Renationalise->Choice());
    session_.MarkModified();
    session_.Grid().ResetReportGrid();
    session_.Grid().FillReportGrid();
    RefreshGrid();
}

void TFormScenutilMain::SpeedButtonRenameClick()
{
    if (!dialogs_->RunModal(*RenameUnits)) return;
    // The trimmed names go back into the dialog's own boxes. A target of only spaces thus becomes
    // empty and is caught by the test that follows.
    RenameUnits->EditTargetName->setText(RenameUnits->EditTargetName->text().trimmed());
    RenameUnits->EditNewName->setText(RenameUnits->EditNewName->text().trimmed());
    if (RenameUnits->EditTargetName->text().isEmpty()) {
        dialogs_->Inform("Type the name to change first: an empty name would rename every empty slot.");
        return;
    }
    if (!StorePendingEdits()) return;
    // The qualifier is needed because the member RenameUnits, the dialog, hides the function of
    // that name.
    scenutil::RenameUnits(Bytes(RenameUnits->EditTargetName->text()), Bytes(RenameUnits->EditNewName->text()));
    session_.MarkModified();
    session_.Grid().ResetReportGrid();
    session_.Grid().FillReportGrid();
    RefreshGrid();
}

void TFormScenutilMain::SpeedButtonScenarioClick()
{
    // The dialog is kept between runs, so it is filled from the present state each time before it
    // opens.
    ScenarioData->FormShow();
    dialogs_->RunModal(*ScenarioData);
}

void TFormScenutilMain::SpeedButtonFormationsClick()
{
    Formeditor->FormShow();
    // The result is not used. Changes to ratings reach the grid through the ratingsApplied
    // callback while the editor is still open.
    dialogs_->RunModal(*Formeditor);
}

void TFormScenutilMain::SpeedButtonIconSearchClick()
{
    // A second click while the window is open does nothing, so FormShow does not run again in the
    // middle of its use.
    if (SearchIcon->isVisible()) return;
    SearchIcon->FormShow();
    SearchIcon->show();
}

void TFormScenutilMain::SpeedButtonRatingsClick()
{
    if (!dialogs_->RunModal(*LeaderRandom)) return;
    // Only the morale and experience columns are brought up to date, instead of the full reset and
    // refill that the nation and rename tools do.
    session_.Grid().RefreshMoraleExperienceColumns();
    RefreshGrid();
}

void TFormScenutilMain::SpeedButtonChangeClick()
{
    // An open window is only raised, without storing the grid or filling the window again.
    if (Cud->isVisible()) {
        Cud->raise();
        return;
    }
    // Conversions refill the grid: pending edits reach the tables first.
    if (!StorePendingEdits()) return;
    Cud->FormShow();
    Cud->show();
}

void TFormScenutilMain::ListProblemUnitsClick()
{
    if (ListProblemUnits->isVisible()) {
        ListProblemUnits->raise();
        return;
    }
    // Filled before it is shown, with the loaded title passed along.
    ListProblemUnits->FormShow(LabelLoaded->text());
    ListProblemUnits->show();
}

void TFormScenutilMain::ListViewMoveSourceClick()
{
    QTreeWidgetItem* item = ListViewMoveSource->currentItem();
    if (!item) return;
    // Text and slot are recorded together, because the later questions show the text while the
    // file work uses the number.
    PanelSourceScenario->setText(item->text(0));
    sourceSlot_ = item->data(0, Qt::UserRole).toInt();
}

void TFormScenutilMain::ListViewMoveTargetClick()
{
    QTreeWidgetItem* item = ListViewMoveTarget->currentItem();
    if (!item) return;
    PaneltargetSlot->setText(item->text(0));
    targetSlot_ = item->data(0, Qt::UserRole).toInt();
}

// Asks only when the slot is the loaded one. The second argument begins a sentence: slot 5 with
// "Deleting it" reads "Scenario 5 is loaded. Deleting it unloads it and drops any changes not
// saved. Go on?"
bool TFormScenutilMain::ConfirmLoadedSlotTouched(int slot, const QString& what)
{
    if (slot != session_.LoadedSlot()) return true;
    return dialogs_->Ask("Scenario " + QString::number(slot) + " is loaded. " + what +
                         " unloads it and drops any changes not saved. Go on?");
}

// Runs after each successful delete, move or copy. Titles are read again for both tabs, and if the
// session has no scenario left, the labels are cleared and the tools turned off.
void TFormScenutilMain::AfterSlotFilesChanged()
{
    FillRenumberLists();
    FillScenarioNameList();
    if (session_.LoadedSlot() < 0) ShowLoadedState(false, {});
}

void TFormScenutilMain::SpeedButtonDeleteScenarioClick()
{
    if (sourceSlot_ < 0) {
        dialogs_->Inform("Please select a scenario to delete in the source scenario column!");
        return;
    }
    // Copied to a local because sourceSlot_ goes back to -1 when the lists are filled again.
    const int slot = sourceSlot_;
    if (!dialogs_->Ask("Delete Scenario " + QString::number(slot) + " => " + PanelSourceScenario->text() + "?")) return;
    if (!ConfirmLoadedSlotTouched(slot, "Deleting it")) return;
    if (!DeleteScenarioFiles(slot)) {
        dialogs_->Inform("error deleting file!");
        return;
    }
    // The session is told only after the files are gone, so a failed delete leaves the loaded
    // scenario in place.
    session_.SlotRemoved(slot);
    AfterSlotFilesChanged();
}

void TFormScenutilMain::SpeedButtonMoveScenClick()
{
    if (sourceSlot_ < 0) {
        dialogs_->Inform("Please select a scenario to move in the source scenario column!");
        return;
    }
    if (targetSlot_ < 0) {
        dialogs_->Inform("Please select a scenario slot to move to in the target slots column!");
        return;
    }
    const int from = sourceSlot_, to = targetSlot_;
    if (ScenarioFileExists(to) &&
        !dialogs_->Ask("Overwrite Existing target Scenario " + QString::number(to) + " => " + PaneltargetSlot->text() + "?"))
        return;
    // Only the target is checked, since it is the one overwritten. Moving loaded slot 3 to slot 5
    // does not ask this question; moving slot 3 to a loaded slot 5 does. The session is then given
    // both numbers by SlotMoved.
    if (from != to && !ConfirmLoadedSlotTouched(to, "Overwriting it")) return;
    if (!MoveScenarioFiles(from, to)) {
        dialogs_->Inform("Error Moving Scenario!!\n" + Screen(SlotFileError()));
        return;
    }
    session_.SlotMoved(from, to);
    AfterSlotFilesChanged();
}

void TFormScenutilMain::SpeedButtonCopyScenClick()
{
    if (sourceSlot_ < 0) {
        dialogs_->Inform("Please select a scenario to copy in the source scenario column!");
        return;
    }
    if (targetSlot_ < 0) {
        dialogs_->Inform("Please select a scenario slot to copy to in the target slots column!");
        return;
    }
    const int from = sourceSlot_, to = targetSlot_;
    if (ScenarioFileExists(to) &&
        !dialogs_->Ask("Overwrite Existing target Scenario " + QString::number(to) + " => " + PaneltargetSlot->text() + "?"))
        return;
    if (from != to && !ConfirmLoadedSlotTouched(to, "Overwriting it")) return;
    if (!CopyScenarioFiles(from, to)) {
        dialogs_->Inform("Error Copying Scenario!!\n" + Screen(SlotFileError()));
        return;
    }
    // The target's file now holds another scenario than the one in memory, so the session lets go
    // of it. This comes before AfterSlotFilesChanged, which looks at LoadedSlot to decide whether
    // to clear the window.
    if (to == session_.LoadedSlot()) session_.Unload();
    AfterSlotFilesChanged();
}

} // namespace scenutil
