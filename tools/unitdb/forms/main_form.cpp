/*
 * Builds the editor's main window and carries an OB file from the list on the Load/Save page into
 * ed_, through the edit pages and back to disk. Until a file is loaded only the Load/Save tab is
 * visible and the save controls are disabled; LoadNation replaces ed_ as a whole, goes back to
 * slot 1 and opens the rest. Page edits live in the controls until they are committed to the
 * record, and saving writes the record. Questions and messages go through dialogs_, and the
 * handlers connected here run inside Guard, which turns an exception into an error box.
 */
#include "tools/unitdb/forms/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "tools/common/centre_on_screen.h"
#include "tools/unitdb/forms/editor_tools.h"
#include "tools/unitdb/forms/hint_filter.h"
#include "tools/unitdb/forms/lbm_browse_form.h"
#include "tools/unitdb/forms/pick_form.h"
#include "tools/unitdb/forms/right_click_button.h"
#include "tools/unitdb/forms/splash.h"
#include "tools/unitdb/model/unit_page.h"
#include "tools/unitdb/model/weapon_page.h"

namespace unitdb {

namespace fs = std::filesystem;

// The order of the steps counts. The OB folder must be known before SetList reads it, BuildToolBar
// makes the SpeedPanel and EditFind used further down, and the status bar must exist before
// SetList, which may write to it. EditorTools gets the window only when its controls are in place.
TSDIAppForm::TSDIAppForm(const std::string& programFolder, const std::string& workingDirectory,
                         std::unique_ptr<EditorDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(std::move(dialogs))
{
    setWindowTitle("Gravlin for Ostrel : Initialising");
    settingsFolder_ = SettingsFolder(programFolder, workingDirectory);
    settings_ = ReadEditorSettings(FindFileIn(settingsFolder_, kSettingsFileName));
    folders_ = EditorFoldersOf(workingDirectory);
    ed_.doc.obFolder = folders_.ob;

    BuildToolBar();
    Viewer = new QTabWidget(this);
    Units = BuildUnitsPage();
    Weapons = BuildWeaponsPage();
    Formations = BuildFormationsPage();
    Info = BuildInfoPage();
    Load = BuildLoadPage();
    Viewer->addTab(Units, "Units");
    Viewer->addTab(Weapons, "Weapons");
    Viewer->addTab(Formations, "Formations");
    Viewer->addTab(Info, "Info");
    Viewer->addTab(Load, "Load/Save");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(SpeedPanel);
    layout->addWidget(Viewer, 1);
    setCentralWidget(central);
    StatusBar = new QStatusBar(this);
    setStatusBar(StatusBar);
    BuildMenus();

    PickForm = new TPickForm(this);
    AboutBox = new TmyAboutBox(settingsFolder_, *dialogs_, this);
    LBMBrowseForm = new TLBMBrowseForm(this);

    // FormCreate: only the Load/Save page until a file is loaded.
    EditFind->setEnabled(false);
    SpeedButtonFind->setEnabled(false);
    SpeedButtonSandR->setEnabled(false);
    Viewer->setCurrentWidget(Load);
    // Set by hand because the tab signal is not connected yet, so ViewerChange does not run for
    // this first page.
    CurrentPage = EditorPage::LoadSave;
    SetButtons(false);
    for (QAction* a : {SaveAs1, WriteCsv1, SaveFileAs1, Findform}) a->setEnabled(false);
    for (QPushButton* b : {SaveBtn, SaveAsBtn, ExportBtn}) b->setEnabled(false);
    // Tabs 0 to 3 are Units, Weapons, Formations and Info in the order they were added; Load/Save
    // is tab 4 and stays visible. A tab inserted before it would shift these numbers, here and in
    // LoadNation.
    for (int i = 0; i < 4; ++i) Viewer->setTabVisible(i, false);
    // Connected only after the first page is chosen and the tabs are hidden, so that building the
    // window does not set off ViewerChange with no file loaded.
    connect(Viewer, &QTabWidget::currentChanged, this, [this] { Guard([this] { ViewerChange(); }); });
    resize(1000, 700);
    // From here on resizeEvent holds the window to this size; before this it finds no valid
    // minimum and lets the resize pass.
    minimumSize_ = size();
    // Removed with the window, as its child.
    qApp->installEventFilter(new HintFilter(settings_.hints, this));
    setWindowTitle("Gravlin for Ostrel : No File Loaded ");
    tools_ = std::make_unique<EditorTools>(*this);
    SetList();
    // The About box and the picture browser centre on this window: it opens mid-screen.
    CentreOnScreen(*this);
}

TSDIAppForm::~TSDIAppForm() = default;

QString TSDIAppForm::StatusText() const { return StatusBar->currentMessage(); }

void TSDIAppForm::SetStatus(const std::string& text) { StatusBar->showMessage(QString::fromStdString(text)); }

void TSDIAppForm::Show(const ObMessage& m, BoxKind kind)
{
    dialogs_->Message(kind, QString::fromStdString(m.caption), QString::fromStdString(m.text));
}

// Shows one box for each message, in the order given. A kind that is neither Error nor Warning is
// shown as Information.
void TSDIAppForm::ShowPageMessages(const std::vector<PageMessage>& messages)
{
    for (const PageMessage& m : messages) {
        BoxKind kind = m.kind == MessageKind::Error     ? BoxKind::Error
                       : m.kind == MessageKind::Warning ? BoxKind::Warning
                                                        : BoxKind::Information;
        dialogs_->Message(kind, QString(), QString::fromStdString(m.text));
    }
}

// Qt does not support exceptions that leave a slot through its event loop, so handlers are wrapped
// in this. Only what derives from std::exception is caught, and whatever the body changed before
// it threw stays changed.
void TSDIAppForm::Guard(const std::function<void()>& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        dialogs_->Message(BoxKind::Error, "Error", QString::fromStdString(e.what()));
    }
}

void TSDIAppForm::BuildToolBar()
{
    SpeedPanel = new QWidget(this);
    auto* row = new QHBoxLayout(SpeedPanel);
    row->setContentsMargins(0, 0, 0, 0);
    auto tool = [&](const char* text, const char* hint) {
        auto* b = new QToolButton(SpeedPanel);
        b->setText(text);
        b->setToolTip(hint);
        row->addWidget(b);
        return b;
    };
    EraseButton = tool("Clear", "Clear this form");
    CopyButton = tool("Copy", "Copy to Paste Buffer");
    PasteButton = tool("Paste", "Paste from Buffer");
    SpeedButton_Move = tool("Move", "Move this item to another slot number");
    Back1Btn = new RightClickButton(SpeedPanel);
    Back1Btn->setText("<");
    Back1Btn->setToolTip("Right click << 10 ");
    row->addWidget(Back1Btn);
    Fwd1Btn = new RightClickButton(SpeedPanel);
    Fwd1Btn->setText(">");
    Fwd1Btn->setToolTip("Right click >> 10");
    row->addWidget(Fwd1Btn);
    RestoreButton = tool("Restore", "Restore to last Commit action [F9]");
    CommitButton = tool("Commit", "Commit your changes [F12]");
    row->addWidget(new QLabel("Find:", SpeedPanel));
    EditFind = new QComboBox(SpeedPanel);
    EditFind->setEditable(true);
    EditFind->setMaxVisibleItems(24);
    // NoInsert keeps the combo box from adding the typed text to its list by itself when Enter is
    // pressed.
    EditFind->setInsertPolicy(QComboBox::NoInsert);
    EditFind->setMinimumWidth(160);
    EditFind->setToolTip("Enter search text or select a previously entered search string");
    row->addWidget(EditFind);
    SpeedButtonFind = tool("Find", "[F11,F3] Find next item containing search sub-string");
    // Qt reads a single ampersand in a button text as a shortcut mark; the doubled one shows as
    // "S&R".
    SpeedButtonSandR = tool("S&&R", "Search and replce Names");
    row->addStretch();
    // Makes a slot out of a member function. The handler is captured by value because the slot
    // runs long after this function has returned.
    auto guarded = [this](void (TSDIAppForm::*handler)()) { return [this, handler] { Guard([=, this] { (this->*handler)(); }); }; };
    connect(EraseButton, &QToolButton::clicked, this, guarded(&TSDIAppForm::EraseButtonClick));
    connect(SpeedButton_Move, &QToolButton::clicked, this, guarded(&TSDIAppForm::SpeedButton_MoveClick));
    connect(Back1Btn, &QToolButton::clicked, this, guarded(&TSDIAppForm::Back1BtnClick));
    connect(Fwd1Btn, &QToolButton::clicked, this, guarded(&TSDIAppForm::Fwd1BtnClick));
    connect(Back1Btn, &RightClickButton::rightPressed, this, guarded(&TSDIAppForm::Back1BtnMouseDown));
    connect(Fwd1Btn, &RightClickButton::rightPressed, this, guarded(&TSDIAppForm::Fwd1BtnMouseDown));
    connect(RestoreButton, &QToolButton::clicked, this, guarded(&TSDIAppForm::RestoreButtonClick));
    connect(CommitButton, &QToolButton::clicked, this, guarded(&TSDIAppForm::CommitButtonClick));
    connect(SpeedButtonFind, &QToolButton::clicked, this, guarded(&TSDIAppForm::SpeedButtonFindClick));
    // Enter in the search field takes the same route as the Find button.
    connect(EditFind->lineEdit(), &QLineEdit::returnPressed, this, guarded(&TSDIAppForm::SpeedButtonFindClick));
}

void TSDIAppForm::BuildMenus()
{
    QMenu* file = menuBar()->addMenu("&File");
    auto item = [this](QMenu* menu, const char* text, void (TSDIAppForm::*handler)()) {
        QAction* a = menu->addAction(text);
        // The lambda takes no parameter, which drops the checked flag that triggered carries and
        // lets plain handlers without arguments serve as menu commands.
        connect(a, &QAction::triggered, this, [this, handler] { Guard([=, this] { (this->*handler)(); }); });
        return a;
    };
    SaveAs1 = item(file, "&Save Current File", &TSDIAppForm::SaveAs1Click);
    SaveAs1->setShortcut(QKeySequence("Ctrl+S"));
    WriteCsv1 = item(file, "Write CSV Files", &TSDIAppForm::ExportBtnClick);
    SaveFileAs1 = item(file, "Save File As..", &TSDIAppForm::SaveAsBtnClick);
    Findform = file->addAction("Database Check Utilities");
    file->addSeparator();
    ExitItem = item(file, "E&xit", &TSDIAppForm::ExitItemClick);
    ExitItem->setShortcut(QKeySequence("Alt+X"));
    QMenu* help = menuBar()->addMenu("&Help");
    Help2 = item(help, "Help", &TSDIAppForm::Button1Click);
    About1 = item(help, "&About...", &TSDIAppForm::About1Click);
}

QWidget* TSDIAppForm::BuildLoadPage()
{
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    JexListBox = new QListWidget(page);
    QFont bold = JexListBox->font();
    bold.setBold(true);
    JexListBox->setFont(bold);
    row->addWidget(JexListBox, 2);
    auto* right = new QVBoxLayout;
    FolderLabel = new QLabel(page);
    FolderLabel->setWordWrap(true);
    right->addWidget(FolderLabel);
    DirectoryListBox1 = new QListWidget(page);
    right->addWidget(DirectoryListBox1, 1);
    auto button = [&](const char* text, const char* hint) {
        auto* b = new QPushButton(text, page);
        b->setToolTip(hint);
        right->addWidget(b);
        return b;
    };
    OpenBtn = button("Open", "Load the selected jex (Or, double-click on a jex to open it)");
    OpenBtn->setDefault(true);
    SaveBtn = button("Save", "Save your edits to disk, overwriting the selected jex");
    SaveAsBtn = button("Save As..", "Save your edits to disk, overwriting the selected gravo as another filename");
    ExportBtn = button("Dump CSV", "Print data from currently loaded qdob as 3 csv files");
    Button1 = button("Help", "");
    ExitButton = button("Exit", "");
    row->addLayout(right, 1);
    auto guarded = [this](void (TSDIAppForm::*handler)()) { return [this, handler] { Guard([=, this] { (this->*handler)(); }); }; };
    // A double click or Enter on a line loads it (a main window has no default button).
    connect(JexListBox, &QListWidget::itemActivated, this, guarded(&TSDIAppForm::JexListBoxDblClick));
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this, guarded(&TSDIAppForm::DirectoryListBox1Change));
    connect(OpenBtn, &QPushButton::clicked, this, guarded(&TSDIAppForm::OpenBtnClick));
    connect(SaveBtn, &QPushButton::clicked, this, guarded(&TSDIAppForm::SaveBtnClick));
    connect(SaveAsBtn, &QPushButton::clicked, this, guarded(&TSDIAppForm::SaveAsBtnClick));
    connect(ExportBtn, &QPushButton::clicked, this, guarded(&TSDIAppForm::ExportBtnClick));
    connect(Button1, &QPushButton::clicked, this, guarded(&TSDIAppForm::Button1Click));
    connect(ExitButton, &QPushButton::clicked, this, guarded(&TSDIAppForm::ExitItemClick));
    return page;
}

QWidget* TSDIAppForm::BuildInfoPage()
{
    auto* page = new QWidget(this);
    auto* col = new QVBoxLayout(page);
    col->addWidget(new QLabel("OB file Comments - use for copyright and version info etc.", page));
    GravoCommentEdit = new QLineEdit(page);
    GravoCommentEdit->setMaxLength(int(kCommentChars));
    col->addWidget(GravoCommentEdit);
    col->addWidget(new QLabel("(This string appears at the foot of the Encyclopaedia page for the ob)", page));
    col->addStretch();
    return page;
}

// ---- the Load/Save page

void TSDIAppForm::SetList()
{
    JexListBox->clear();
    // Stays -1 unless ObListLines puts a row in it, and then no line is selected.
    int first = -1;
    for (const std::string& line : ObListLines(ed_.doc.obFolder, settings_.names, first))
        JexListBox->addItem(QString::fromStdString(line));
    if (first >= 0) JexListBox->setCurrentRow(first);
    // Started outside a game folder the list is empty: say which folder was looked for.
    if (JexListBox->count() == 0) SetStatus(MissingObFilesText(ed_.doc.obFolder));
    FolderLabel->setText(QString::fromStdString(ed_.doc.obFolder));
    DirectoryListBox1->clear();
    // The way up is added by hand, since NoDotAndDotDot below leaves both dot entries out of the
    // listing.
    DirectoryListBox1->addItem("..");
    QDir dir(QString::fromStdString(ed_.doc.obFolder));
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        DirectoryListBox1->addItem(sub);
}

void TSDIAppForm::DirectoryListBox1Change()
{
    QListWidgetItem* item = DirectoryListBox1->currentItem();
    if (!item) return;
    // The OB folder moves; the working directory stays (nothing else depends on it).
    QString path = QDir::cleanPath(QString::fromStdString(ed_.doc.obFolder) + "/" + item->text());
    // With "/game/ob" in hand and ".." clicked, cleanPath gives "/game". The item's text has to be
    // read before SetList, which clears the list and deletes the item. LoadNation and Save take
    // their folder from this same field.
    ed_.doc.obFolder = path.toStdString();
    SetList();
    SetStatus("Searching in " + ed_.doc.obFolder);
}

// Returns true when the caller may go on: at once if nothing is unsaved, otherwise only on a Yes.
// The action opens the question's last sentence, so it has to read well before "anyway and lose
// them?".
bool TSDIAppForm::AskToDropEdits(const QString& action)
{
    if (!AnyUnsavedEdits()) return true;
    return dialogs_->Ask("Unsaved Edits",
                         "There are edits that have not been saved.\r\n\r\n" + action + " anyway and lose them?",
                         true) == Answer::Yes;
}

void TSDIAppForm::JexListBoxDblClick()
{
    int row = JexListBox->currentRow();
    if (row < 0) return;
    // Rows count from 0 and nations from 1, so row 0 is nation 1. LoadNation goes the other way
    // with n - 1, which means the list must keep one line for each nation, in order.
    int n = row + 1;
    // Checked before the question about unsaved edits, so the user is not asked to give them up
    // for a file that is not there.
    if (!ObFileExistsIn(ed_.doc.obFolder, n)) {
        dialogs_->Message(BoxKind::Information, "File Not Found", "Try changing your current directory !");
        return;
    }
    if (!AskToDropEdits("Load " + QString::fromStdString(ObShortName(n)))) return;
    LoadNation(n);
}

void TSDIAppForm::LoadNation(int n)
{
    // The file is read into a document of its own and takes the place of ed_ only after
    // LoadOBRecord has returned 0. Reading straight into ed_ could lose the open document on a
    // failed load.
    EditorDocument loaded;
    loaded.doc.obFolder = ed_.doc.obFolder;
    loaded.doc.currentNation = static_cast<std::uint16_t>(n);
    ObMessage message;
    if (LoadOBRecord(loaded.doc, n, &message) != 0) {
        // The document in hand stays as it was.
        Show(message);
        return;
    }
    ed_ = std::move(loaded);
    // Only a warning: the file is loaded already and stays open, so that it can be looked at and
    // edited.
    if (const std::string refusal = GameRefusalOf(ed_.doc); !refusal.empty())
        dialogs_->Message(BoxKind::Warning, "OB File Warning",
                          QString::fromStdString("The game would refuse " + ed_.doc.fileName + ": " + refusal));
    QString line = JexListBox->item(n - 1) ? JexListBox->item(n - 1)->text() : QString();
    setWindowTitle("Gravlin for Ostrel : - " + line);
    CurrentWeapon = CurrentUnit = CurrentFormation = 1;
    // The controls still hold values from the file before, so the marks of what has been shown are
    // cleared before a page is filled from the new record.
    for (PageControls* c : {&UnitPageControls, &WeaponPageControls, &FormationPageControls}) c->everShown = false;
    GravoCommentEdit->setProperty("shown", QString());
    SetStatus("Loaded " + ed_.doc.obFolder + "/" + line.toStdString());
    for (QAction* a : {SaveAs1, WriteCsv1, SaveFileAs1}) a->setEnabled(true);
    for (QPushButton* b : {SaveBtn, SaveAsBtn, ExportBtn}) b->setEnabled(true);
    for (int i = 0; i < 4; ++i) Viewer->setTabVisible(i, true);
    ShowInfo();
    // Changing the tab raises currentChanged, which runs ViewerChange. If Units is already on show
    // there is no such signal, and the page would keep the former file's values without the direct
    // call.
    if (Viewer->currentWidget() == Units) ViewerChange();
    else Viewer->setCurrentWidget(Units);
    // Comes last, when ed_ and the pages already belong to the new file.
    tools_->DocumentChanged();
}

void TSDIAppForm::OpenBtnClick() { JexListBoxDblClick(); }

// A file the game would refuse is saved only when the user says so.
bool TSDIAppForm::SaveOverRefusal()
{
    // An empty text means the game would take the file, and the save goes on without a question.
    const std::string refusal = GameRefusalOf(ed_.doc);
    if (refusal.empty()) return true;
    return dialogs_->Ask("OB File Warning",
                         QString::fromStdString("The game would refuse this OB file: " + refusal +
                                                "\r\n\r\nSave it all the same?"),
                         false) == Answer::Yes;
}

void TSDIAppForm::DoSave(bool)
{
    if (!FileLoaded()) return;
    // Edits still on a page are not in the record: offer to commit them first.
    if (PageHasEdits(CurrentPage)) {
        Answer a = dialogs_->Ask("Uncommitted Edits",
                                 "The page on show has edits that are not committed.\r\n\r\nCommit them before saving?",
                                 true);
        if (a == Answer::Cancel) return;
        // A commit that fails stops the save, so the user can put the page right. Any answer other
        // than Yes or Cancel saves the record without the page's edits.
        if (a == Answer::Yes && !CommitPage(CurrentPage)) return;
    }
    // Asked after the commit, because the commit may change the record that is being judged.
    if (!SaveOverRefusal()) return;
    // Save and Save Current File (Ctrl+S) both name the file written, extension and all.
    SaveOutcome out = SaveCurrentFile(ed_, ed_.doc.obFolder);
    if (!out.ok) Show(out.message);
    // The status line is set on failure too, after the box with the message.
    SetStatus(out.status);
}

void TSDIAppForm::SaveBtnClick() { DoSave(false); }
void TSDIAppForm::SaveAs1Click() { DoSave(true); }

void TSDIAppForm::SaveAsBtnClick()
{
    if (!FileLoaded()) return;
    SaveDialogSetup setup{"Save As", QString::fromStdString(ed_.doc.obFolder), {"obat Files (obat*.obf)", "All Files (*)"}};
    std::optional<QString> path = dialogs_->SaveFile(setup);
    // A cancelled dialog gives no path, and the test stops there before the refusal question is
    // asked.
    if (!path || !SaveOverRefusal()) return;
    QFileInfo info(*path);
    SaveOutcome out = SaveFileAs(ed_, info.fileName().toStdString(), info.absolutePath().toStdString());
    if (!out.ok) Show(out.message);
    SetStatus(out.status);
    // The folder is listed again so that a newly written file can show up in it.
    SetList();
    update();
}

void TSDIAppForm::ExportBtnClick()
{
    if (!FileLoaded()) return;
    std::vector<ObMessage> warnings;
    if (dialogs_->Ask("Dump All?", "Dump all OOB CSV files?", false) == Answer::Yes) {
        // Each file is read into a document of its own: the one in hand stays.
        warnings = DumpAllObCsv(ed_.doc.obFolder, settings_.names, nullptr, [this](int n) {
            SetStatus("Processing OOB Number " + std::to_string(n));
            // Lets the status line repaint during the long run. User input is held back, so no
            // click or key can start another handler, such as a load, in the middle of the dump.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } else {
        // Works from the document in memory, so committed edits that are not yet saved to the OB
        // file are part of it.
        warnings = DumpObCsv(ed_.doc, settings_.names, CurrentNation(), ed_.doc.obFolder);
    }
    for (const ObMessage& w : warnings) Show(w, BoxKind::Warning);
    SetStatus("Text files written to " + ed_.doc.obFolder);
}

void TSDIAppForm::Button1Click()
{
    std::string help = FindFileIn(settingsFolder_, kHelpFileName);
    // If no help file is found the path is empty and nothing is opened.
    if (!help.empty()) dialogs_->OpenUrl(QUrl::fromLocalFile(QString::fromStdString(help)));
}

void TSDIAppForm::About1Click() { dialogs_->RunModal(*AboutBox); }

// Goes through close() so that closeEvent asks its question here as well.
void TSDIAppForm::ExitItemClick() { close(); }

// The question comes up even when nothing is unsaved; unsaved edits only add a line to it.
// Ignoring the event keeps the window open.
void TSDIAppForm::closeEvent(QCloseEvent* event)
{
    QString text = "Do you really want to quit?\r\n\r\n - Have you saved all your edits?";
    if (AnyUnsavedEdits()) text += "\r\n\r\nThere are edits that have not been saved.";
    if (dialogs_->Ask("Program Exit", text, false) == Answer::Yes) event->accept();
    else event->ignore();
}

void TSDIAppForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!minimumSize_.isValid()) return;
    QSize s = size().expandedTo(minimumSize_);
    // With a minimum of 1000 x 700, a window dragged to 900 x 800 goes back to 1000 x 800. The
    // resize brings a second event, which finds the size already right and ends there.
    if (s != size()) resize(s);
}

// Qt passes a key up to the window when the focused control has not used it. The event goes on to
// QMainWindow afterwards, whether or not one of these keys matched.
void TSDIAppForm::keyPressEvent(QKeyEvent* event)
{
    Guard([&] {
        switch (event->key()) {
        case Qt::Key_F12: CommitButtonClick(); break;
        case Qt::Key_F11:
        case Qt::Key_F3:
            // EditFind is disabled until a file has been loaded, so its state also tells whether
            // there is anything to search.
            if (EditFind->isEnabled()) SpeedButtonFindClick();
            break;
        case Qt::Key_F9: RestoreButtonClick(); break;
        case Qt::Key_F1: Button1Click(); break;
        default: break;
        }
    });
    QMainWindow::keyPressEvent(event);
}

int TSDIAppForm::Pick(PickKind kind)
{
    std::vector<std::string> lines = PickLines(kind, ed_.doc.record, settings_.names, WorkingFormation.workingType);
    PickForm->FillList(QString::fromStdString(PickCaption(kind)), lines);
    bool ok = dialogs_->RunModal(*PickForm);
    // PickResult gets the same lines that filled the form, so the selected index refers to the
    // same entries. The last argument is true when the dialog was not accepted.
    return PickResult(lines, PickForm->SelectedIndex(), !ok);
}

} // namespace unitdb
