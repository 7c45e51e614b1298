/*
 * Builds the calculator's main window and joins its buttons to the calculator object, which holds
 * the loaded OB file, the scales and the grids. A click runs inside Guarded, asks through the
 * dialogs interface, lets the calculator work, then refreshes the grid models and the status line.
 * Loading a file comes first: it reveals the other buttons and sets the folder and the set that a
 * batch uses. The multiplier travels as text between its edit field and the calculator around each
 * calculation.
 */
#include "tools/costcalc/forms/form_main.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

#include "tools/common/centre_on_screen.h"
#include "tools/common/fit_columns.h"
#include "tools/costcalc/model/batch.h"
#include "tools/costcalc/model/path_text.h"
#include "tools/costcalc/model/settings.h"

namespace costcalc {
namespace {

// Reads the bytes as UTF-8, the counterpart of the toStdString calls that hand paths to the
// calculator.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The hourglass for as long as a batch runs, whatever ends it.
struct BusyCursor {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore; the
    // destructor also runs on a break or an exception.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// The batch runs on the window's own thread, so without this call the status and grids would not
// be redrawn until it ended.
void LetWindowRepaint() { QCoreApplication::processEvents(); }

} // namespace

TFormMain::TFormMain(const QString& programPath, std::unique_ptr<CalcDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(std::move(dialogs)), programPath_(programPath)
{
    // A caller such as a test may pass its own dialogs; a null pointer selects the Qt ones, with
    // this window as their parent.
    if (!dialogs_) dialogs_ = std::make_unique<QtCalcDialogs>(this);
    // The folders stay empty here. FormCreate fills in the one for OB files, and the scale
    // handlers set theirs before each use.
    OpenDialog1 = {"Select an OB File:", {}, {"KRV OB Files (obat*.obf)", "WW2 OB Files (qdob*.obf)"}, 0, "obf", true};
    OpenDialog2 = {"Select a ScaleSet file", {}, {"Scale Files (*.sss)", "Text Files (*.Txt)", "All Files (*.*)"}, 0, "sss", true};
    SaveDialog1 = {"Save ScaleSet file", {}, {"Scale Files (*.sss)", "Text Files (*.txt)", "All Files (*.*)"}, 0, "sss", false};
    // The controls must exist before the lines below: the multiplier is written into its edit
    // field, and FormCreate selects a tab.
    BuildControls();
    calc_.Multiplier = 1.0f;
    EditMultiplier->setText("1.0");
    FormCreate();
}

TFormMain::~TFormMain()
{
    // The views and their models read the calculator's grids, which go
    // before the base class deletes its children.
    delete takeCentralWidget();
    // The views are gone by now, so none is left pointing at a model. Deleting a child also takes
    // it off the window's list, so the base class does not delete it again.
    delete costsModel_;
    delete weaponsModel_;
    delete scalesModel_;
}

// --- Controls -----------------------------------------------------------------

void TFormMain::BuildControls()
{
    setWindowTitle("The Quorvales OOB Cost Calculator V7.00");
    resize(930, 600);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildTopPanel());

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setDocumentMode(true);
    // The models are made before the views, because BuildGrid attaches its model and fits the
    // columns to it at once.
    costsModel_ = new GridModel(calc_.StringGridCosts, true, 2, -1, this);
    weaponsModel_ = new GridModel(calc_.StringGridWpns, true, 2, -1, this);
    scalesModel_ = new GridModel(calc_.StringGridScales, false, 2, kScaleValue, this);
    StringGridCosts = BuildGrid(costsModel_, {80, 110, 80, 80, 80, 80, 80, 80, 80, 100, 80}, true);
    StringGridCosts->setObjectName("StringGridCosts");
    StringGridWpns = BuildGrid(weaponsModel_, {64, 168, 102, 80, 76, 74, 82, 80, 64}, true);
    StringGridWpns->setObjectName("StringGridWpns");
    TabSheetCost = StringGridCosts;
    TabSheetWeapons = StringGridWpns;
    // Needed although its tab is hidden: this call also creates the multiplier field, which each
    // calculation reads, and the two scale buttons connected below.
    TabSheetScales = BuildScalesPage();
    PageControl1->addTab(TabSheetCost, "Calculated Cost");
    PageControl1->addTab(TabSheetWeapons, "Weapons Values");
    PageControl1->addTab(TabSheetScales, "Scalings");
    PageControl1->setTabVisible(2, false);   // nothing shows the scales page
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);

    StatusBar1 = statusBar();
    statusText_ = new QLabel(StatusBar1);
    StatusBar1->addWidget(statusText_, 1);

    // The connections come last because the buttons are created by BuildTopPanel and
    // BuildScalesPage.
    connect(BitBtnReCalc, &QPushButton::clicked, this, &TFormMain::BitBtnReCalcClick);
    connect(BitBtnWriteOOB, &QPushButton::clicked, this, &TFormMain::BitBtnWriteOOBClick);
    connect(BitBtnLoadOB, &QPushButton::clicked, this, &TFormMain::BitBtnLoadOBClick);
    connect(BitBtnBatchCalc, &QPushButton::clicked, this, &TFormMain::BitBtnBatchCalcClick);
    connect(BitBtnExit, &QPushButton::clicked, this, &TFormMain::BitBtnExitClick);
    connect(BitBtnLoadScales, &QPushButton::clicked, this, &TFormMain::BitBtnLoadScalesClick);
    connect(BitBtnsavescales, &QPushButton::clicked, this, &TFormMain::BitBtnsavescalesClick);
}

QWidget* TFormMain::BuildTopPanel()
{
    auto* panel = new QWidget(this);
    panel->setFixedHeight(69);
    auto* grid = new QGridLayout(panel);
    grid->addWidget(new QLabel("Currently loaded OB File :", panel), 0, 0);
    EditOBFileName = new QLineEdit("No OB Loaded", panel);
    EditOBFileName->setObjectName("EditOBFileName");
    EditOBFileName->setReadOnly(true);
    grid->addWidget(EditOBFileName, 0, 1);
    EditOBInfo = new QLineEdit(panel);
    EditOBInfo->setObjectName("EditOBInfo");
    EditOBInfo->setReadOnly(true);
    grid->addWidget(EditOBInfo, 1, 0, 1, 2);

    auto* buttons = new QWidget(panel);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    // Takes the member pointer by reference, so the call itself fills in the member. The order of
    // the calls is the order of the buttons from left to right.
    auto button = [&](QPushButton*& target, const char* name, const char* text) {
        target = new QPushButton(text, buttons);
        target->setObjectName(name);
        row->addWidget(target);
    };
    button(BitBtnReCalc, "BitBtnReCalc", "Recalculate");
    button(BitBtnWriteOOB, "BitBtnWriteOOB", "SAVE OOB");
    button(BitBtnLoadOB, "BitBtnLoadOB", "Load OB");
    button(BitBtnBatchCalc, "BitBtnBatchCalc", "Batch Calc");
    button(BitBtnExit, "BitBtnExit", "Exit");
    // Escape acts as a click on Exit and so closes the window.
    BitBtnExit->setShortcut(Qt::Key_Escape);
    // Without a loaded file these have nothing to work on. ReadObFile shows the first two; the
    // batch button waits until the load handler has also finished its calculation.
    BitBtnReCalc->hide();
    BitBtnWriteOOB->hide();
    BitBtnBatchCalc->hide();
    BitBtnBatchCalc->setEnabled(false);
    grid->addWidget(buttons, 0, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* TFormMain::BuildScalesPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel("Overall Multiplier", page), 0, 0);
    EditMultiplier = new QLineEdit("1.00", page);
    EditMultiplier->setObjectName("EditMultiplier");
    layout->addWidget(EditMultiplier, 0, 1);
    BitBtnLoadScales = new QPushButton("Load Scaleset", page);
    BitBtnLoadScales->setObjectName("BitBtnLoadScales");
    BitBtnsavescales = new QPushButton("Save Scaleset", page);
    BitBtnsavescales->setObjectName("BitBtnsavescales");
    BitBtnLoadScales->hide();
    BitBtnsavescales->hide();
    layout->addWidget(BitBtnLoadScales, 0, 2);
    layout->addWidget(BitBtnsavescales, 0, 3);
    layout->addWidget(new QLabel("Class ID", page), 1, 0);
    layout->addWidget(new QLabel("Class Name", page), 1, 1);
    // This grid has no title row of its own; the labels placed above it serve instead.
    StringGridScales = BuildGrid(scalesModel_, {64, 114, 154}, false);
    StringGridScales->setObjectName("StringGridScales");
    // Replaces the setting from BuildGrid, which turns editing off, so the scales can be changed
    // in place.
    StringGridScales->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::AnyKeyPressed);
    layout->addWidget(StringGridScales, 2, 0, 1, 5);
    layout->setColumnStretch(4, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QTableView* TFormMain::BuildGrid(GridModel* model, const std::initializer_list<int>& widths, bool titleRow)
{
    auto* view = new QTableView(this);
    view->setModel(model);
    view->setShowGrid(true);
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    // The hidden header still decides the row height, so the size has to be set here.
    view->verticalHeader()->setDefaultSectionSize(20);
    // Must be set before the columns are fitted: a hidden title row is left out of the width
    // calculation.
    view->horizontalHeader()->setVisible(titleRow);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // The widths are the least: titles such as "*Scaled Value*" and long values need more.
    KeepColumnsFitted(*view, std::vector<int>(widths));
    return view;
}

// --- Helpers ------------------------------------------------------------------

template <class Handler> void TFormMain::Guarded(Handler&& handler)
{
    // No exception may leave a handler into the event loop.
    try {
        handler();
    } catch (const std::exception& e) {
        // The handler's local objects are already destroyed when this box opens, so a busy cursor
        // has been taken back. Whatever the handler changed before the error stays changed.
        dialogs_->Error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        dialogs_->Error("Unexpected error");
    }
}

QString TFormMain::StatusText() const { return statusText_->text(); }

void TFormMain::SetStatus(const QString& text) { statusText_->setText(text); }

// Reads the set flag, so the caller must have settled IsWw2Set first. With the flag off, a file
// named OBAT012.OBF is shown in the name field as "KRV OOB obat012.obf"; the status line adds
// "loaded" and any note about entries past the weapon table.
void TFormMain::ShowLoadedName(const QString& path)
{
    const QString shortName = Q(FileNameOf(path.toStdString())).toLower();
    const QString set = calc_.IsWw2Set ? "WW2 OOB " : "KRV OOB ";
    SetStatus(set + shortName + " loaded" + Q(PastWeaponTableText(calc_.EntriesPastWeaponTable())));
    EditOBFileName->setText(set + shortName);
}

// The calculator writes straight into its grids, so the models have to be told before the views
// can show new values.
void TFormMain::RefreshGrids()
{
    costsModel_->Refresh();
    weaponsModel_->Refresh();
    scalesModel_->Refresh();
}

// Hands the typed multiplier to the calculator and afterwards shows the text the calculator holds,
// which keeps the field and the result in step. BatchCalcOne makes the same exchange around its
// own calculation.
void TFormMain::CalculateAllUnits()
{
    calc_.MultiplierText = EditMultiplier->text().toStdString();
    calc_.CalculateAllUnits();
    EditMultiplier->setText(Q(calc_.MultiplierText));
    RefreshGrids();
}

// --- Files --------------------------------------------------------------------

bool TFormMain::ReadObFile(const QString& path)
{
    std::string error;
    if (!calc_.ReadObFile(path.toStdString(), &error)) {
        // On failure the buttons and the OB comment stay as they were, and the false result stops
        // the caller before it changes the folder or the set.
        dialogs_->Error("Could not Load", Q(error));
        return false;
    }
    BitBtnReCalc->show();
    BitBtnLoadScales->show();
    BitBtnsavescales->show();
    BitBtnWriteOOB->show();
    // Latin-1 gives each byte one character, so no byte of the comment can fail to decode.
    EditOBInfo->setText(QString::fromLatin1(calc_.ObComment()));
    // A refusal by the game is only a warning here: the file stays loaded and the result is true.
    // The reason comes up again when the user asks to save.
    if (!calc_.GameRefusal.empty())
        dialogs_->Error("The game would refuse this OB file", Q(calc_.GameRefusal));
    return true;
}

bool TFormMain::WriteObFile()
{
    std::string error;
    const bool ok = calc_.WriteObFile(&error);
    // Refreshed whether or not the write succeeded, before the caller reports the outcome.
    costsModel_->Refresh();
    // Kept for the click handler, which shows it. It is set only on failure, so it means something
    // only straight after a false result.
    if (!ok) lastWriteError_ = Q(error);
    return ok;
}

// Handles one file of the batch and returns whether the batch may go on. The model does the
// loading, calculating and writing; this method supplies the callbacks that update the window and
// put the question about a refused file.
bool TFormMain::BatchCalcOne(int obNumber)
{
    // Used for the messages and the displayed name only. Folder and name are joined as they are,
    // so the folder must already end in its separator.
    const QString path = Q(calc_.ObFileFolder + BatchFileName(calc_.IsWw2Set, obNumber));
    calc_.MultiplierText = EditMultiplier->text().toStdString();
    std::string error;
    const auto writeRefused = [&](const std::string& reason) {
        return dialogs_->Confirm("The game would refuse " + path + " (" + Q(reason) + ").  Overwrite it all the same?");
    };
    // The namespace is needed: a plain BatchCalcOne would find this member function and hide the
    // free one.
    const BatchOutcome outcome = costcalc::BatchCalcOne(calc_, obNumber, &error, [&](BatchStep step) {
        switch (step) {
        case BatchStep::Loaded:
            BitBtnReCalc->show();
            BitBtnWriteOOB->show();
            EditOBInfo->setText(QString::fromLatin1(calc_.ObComment()));
            ShowLoadedName(path);
            break;
        case BatchStep::Calculated:
            EditMultiplier->setText(Q(calc_.MultiplierText));
            RefreshGrids();
            break;
        case BatchStep::Written: SetStatus("OB File Written OK"); break;
        }
        // Repaints after each step, so the user sees the file name, the costs and the write status
        // as they change.
        LetWindowRepaint();
    }, writeRefused);
    switch (outcome) {
    case BatchOutcome::Done: return true;
    // Leaving a file alone counts as success, so the batch carries on with the next one.
    case BatchOutcome::Kept: SetStatus("OB File left as it was"); return true;
    case BatchOutcome::LoadFailed:
        // Two boxes follow each other: the first gives the reason, the second names the file and
        // says that the batch stops.
        dialogs_->Error("Could not Load", Q(error));
        dialogs_->Error("Couldn't load " + path + " - batch operation aborted");
        return false;
    case BatchOutcome::WriteFailed:
        costsModel_->Refresh();
        dialogs_->Error("FILE WRITE ERROR!! - batch operation aborted", Q(error));
        return false;
    }
    // Only an outcome not listed above gets here, and it ends the batch.
    return false;
}

// --- Handlers -------------------------------------------------------------------

void TFormMain::FormCreate()
{
    calc_.DebugTextOn = false;
    const CalcSettings settings = ReadCalcSettings(SettingsPathOf(programPath_.toStdString()));
    calc_.DebugTextOn = settings.debugText;
    calc_.FileModeOn = settings.fileMode;
    PageControl1->setCurrentIndex(0);
    // Set before the next call, which takes it together with the current directory to choose where
    // "Load OB" opens.
    calc_.ProgramFolder = FolderOf(programPath_.toStdString());
    // Started in a game folder, "Load OB" opens on its OB files rather than on the program's folder.
    const std::string obFolder = InitialObFolder(QDir::currentPath().toStdString(), calc_.ProgramFolder);
    OpenDialog1.folder = Q(obFolder);
    // There the game's own OB files are the modern set: the WW2 filter would show none of them.
    gameObFolderModern_ = obFolder != calc_.ProgramFolder && HoldsModernObFilesOnly(obFolder);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Leaves 80 pixels of the usable height free but never goes below 300: 1040 gives 960, and
        // 350 gives 300. The width is kept.
        resize(width(), std::max(300, area.height() - 80));
        // Comes after the resize, because centring works from the window's current size.
        CentreOnScreen(*this);
    }
    // Stays empty until a file has loaded; the batch takes its folder from here.
    calc_.ObFileFolder.clear();
}

void TFormMain::BitBtnLoadOBClick()
{
    Guarded([this] {
        // The condition covers both flags: either one selects filter 0, the KRV files, and with
        // neither set the WW2 filter at index 1 is used.
        OpenDialog1.selectedFilter = calc_.FileModeOn || gameObFolderModern_ ? 0 : 1;
        const std::optional<QString> chosen = dialogs_->OpenFile(OpenDialog1);
        if (!chosen || !ReadObFile(*chosen)) return;
        calc_.ObFileFolder = FolderOf(chosen->toStdString());
        // Must follow the folder and name of the new file and precede ShowLoadedName, which words
        // its text by this flag.
        calc_.IsWw2Set = IsWw2Path(calc_.ObFileName);
        ShowLoadedName(*chosen);
        // Done before the calculation, so the new file is costed with reset scales and not with
        // those edited or loaded for the file before it.
        calc_.ResetScales();
        CalculateAllUnits();
        // Reached only if the calculation did not throw, so a batch cannot be started from a file
        // that failed halfway.
        BitBtnBatchCalc->setEnabled(true);
        BitBtnBatchCalc->show();
    });
}

void TFormMain::BitBtnReCalcClick()
{
    Guarded([this] {
        // Works with the scales as they stand, unlike loading a file, which resets them first.
        CalculateAllUnits();
        SetStatus("Points Recalculated");
    });
}

void TFormMain::BitBtnWriteOOBClick()
{
    Guarded([this] {
        // When the game would refuse the file, the question carries the reason, so the user knows
        // it before overwriting.
        const QString question = calc_.GameRefusal.empty()
                                     ? QString("Overwrite this OOB?")
                                     : "The game would refuse this OB file (" + Q(calc_.GameRefusal) +
                                           ").  Overwrite it all the same?";
        if (!dialogs_->Confirm(question)) return;
        if (WriteObFile()) SetStatus("OB File Written OK");
        else dialogs_->Error("FILE WRITE ERROR!!", lastWriteError_);
    });
}

void TFormMain::BitBtnBatchCalcClick()
{
    Guarded([this] {
        const bool ww2 = calc_.IsWw2Set;
        if (!dialogs_->Confirm(ww2 ? "Calculate and save entire WW2 OOB set?" : "Calculate and save entire KRV OOB set?")) return;
        // Created after the question, so the user answers with the normal cursor; it lasts until
        // the handler ends.
        BusyCursor busy;
        SetStatus(ww2 ? "WW2 OOB batch Calculation started" : "KRV OOB batch Calculation started");
        LetWindowRepaint();
        // The first failure ends the loop. Files written before it keep their new contents.
        for (int obNumber : BatchObNumbers(ww2))
            if (!BatchCalcOne(obNumber)) break;
        LetWindowRepaint();
        SetStatus("OOB Batch Calculation - Job Complete");
    });
}

void TFormMain::BitBtnLoadScalesClick()
{
    Guarded([this] {
        // Set again on each click, so the dialog starts in the program's folder wherever the last
        // file was chosen.
        OpenDialog2.folder = Q(calc_.ProgramFolder);
        const std::optional<QString> chosen = dialogs_->OpenFile(OpenDialog2);
        if (!chosen) return;
        const bool ok = calc_.LoadScaleSet(chosen->toStdString());
        // Refreshed after a failed load too, so the grid shows whatever scales the calculator now
        // holds. The handler does not recalculate the costs; that takes a click on Recalculate.
        scalesModel_->Refresh();
        SetStatus("ScaleSet " + chosen->toLower() + (ok ? " loaded OK" : " LOAD FAILED!"));
    });
}

void TFormMain::BitBtnsavescalesClick()
{
    Guarded([this] {
        SaveDialog1.folder = Q(calc_.ProgramFolder);
        const std::optional<QString> chosen = dialogs_->SaveFile(SaveDialog1);
        if (!chosen) return;
        // A failed save is reported in the status line only, with no error box, just as for
        // loading scales.
        const bool ok = calc_.SaveScaleSet(chosen->toStdString());
        SetStatus("ScaleSet " + chosen->toLower() + (ok ? " saved OK" : " SAVE FAILED!"));
    });
}

void TFormMain::BitBtnExitClick() { close(); }

} // namespace costcalc
