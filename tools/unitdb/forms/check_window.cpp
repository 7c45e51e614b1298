/*
 * Builds the check window and turns each click or tab change into a model report. A handler takes
 * a fresh CheckContext from Context(), calls one model function and puts the returned lines into a
 * memo or list. The lists carry no entry numbers of their own: handlers work out the entry from
 * the row, so the lists must keep the order and the unused slots the model gives them.
 * RefreshCheckLists refills them when the window is shown and when the host reports a change.
 * Clearing unused weapons is the one action here that edits the record, and it reports back
 * through the host.
 */
#include "tools/unitdb/forms/check_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QVBoxLayout>

#include "formats/file_io.h"

namespace unitdb {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The memo belongs to the parent passed in until a layout moves it to its tab. Wrapping is off so
// that each report line stays on one row and long lines scroll sideways.
QPlainTextEdit* Memo(QWidget* parent, const char* name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setStyleSheet("QPlainTextEdit { background: #d4d0c8; }");   // grey: read-only
    return m;
}

QListWidget* List(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    // The cap keeps the list narrow on a wide window, so the spare width goes to the memo beside
    // it.
    l->setMaximumWidth(300);
    return l;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// Replaces the whole memo in one call: the lines "a" and "b" become "a\nb". An empty report leaves
// the memo blank, so no text of an earlier run stays behind.
void SetLines(QPlainTextEdit* memo, const ReportLines& lines)
{
    QStringList text;
    for (const auto& l : lines) text << Q(l);
    memo->setPlainText(text.join('\n'));
}

// Adds below the text already there, where SetLines would replace it.
void AddLines(QPlainTextEdit* memo, const ReportLines& lines)
{
    for (const auto& l : lines) memo->appendPlainText(Q(l));
}

// Clearing also drops the current row, so currentRow() is -1 afterwards until a row is picked.
// Click handlers therefore have to cope with a list that has no current row.
void FillList(QListWidget* list, const ReportLines& lines)
{
    list->clear();
    for (const auto& l : lines) list->addItem(Q(l));
}

// Element i is the text of row i, so an index found in the vector can be used directly as a list
// row.
std::vector<std::string> ListTexts(const QListWidget* list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    return texts;
}

// A tab of a list on the left and a memo on the right, with optional rows above.
QWidget* ListMemoTab(QWidget* parent, QListWidget* list, QPlainTextEdit* memo, std::initializer_list<QWidget*> above = {})
{
    auto* tab = new QWidget(parent);
    auto* all = new QVBoxLayout(tab);
    // The widgets were made with the window as parent; adding them to this tab's layout moves them
    // to the tab, which then owns them.
    for (QWidget* w : above) all->addWidget(w);
    auto* row = new QHBoxLayout;
    // A check that needs no choice passes a null list, and its memo then takes the full width.
    // With a list, the stretch factors share the width one to two, up to the list's maximum.
    if (list) row->addWidget(list, 1);
    row->addWidget(memo, 2);
    all->addLayout(row, 1);
    return tab;
}

QWidget* FindRow(QWidget* parent, QLineEdit* box, QPushButton* button)
{
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(box);
    row->addWidget(button);
    // The stretch takes the spare width and keeps the box and its button together at the left.
    row->addStretch();
    return w;
}

QLabel* Note(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// True for a row that carries the invalid mark and also when no row is current. A caller that gets
// false can therefore use currentRow() + 1 without testing for -1. The text is put in upper case
// first, so the case used in the row does not matter.
bool Invalid(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return !item || item->text().trimmed().toUpper().contains(kInvalidMark);
}

} // namespace

// Qt::Window makes this a separate window even when it has a parent. The order below matters: the
// status bar and the tab controls must exist before the Build functions run, and the scratchpad
// must exist before its font is read for the printer.
TFormFormSearch::TFormFormSearch(ToolHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host)
{
    setObjectName("TFormFormSearch");
    setWindowTitle("Database Checking Utilities");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Grey list panels are read-only memo components - right click for actions", this), 1);
    Button1 = Button(this, "Close", "Button1");
    top->addWidget(Button1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    PageControlMain = new QTabWidget(this);
    PageControlMain->setObjectName("PageControlMain");
    PageControl1 = new QTabWidget(this);
    PageControlUnits = new QTabWidget(this);
    PageControlwpns = new QTabWidget(this);
    BuildFormationTabs();
    BuildUnitTabs();
    BuildWeaponTabs();
    // The order of these pages fixes their indexes: PageControlMainChange knows the scratchpad as
    // index 3.
    PageControlMain->addTab(PageControl1, "Formation Checks");
    PageControlMain->addTab(PageControlUnits, "Unit Checks");
    PageControlMain->addTab(PageControlwpns, "Weapons Check");
    PageControlMain->addTab(BuildScratchpad(), "Scratchpad");
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(PageControlMain, 1);
    all->addWidget(StatusBar1);
    // Every tab's caption is on show: the window is at least as wide as its longest row of tabs.
    for (QTabWidget* tabs : {PageControlMain, PageControl1, PageControlUnits, PageControlwpns})
        tabs->setUsesScrollButtons(false);
    resize(900, 560);
    move(16, 16);

    // Connected only after all tabs are in place. A QTabWidget emits currentChanged when its first
    // tab is added, and an earlier connection would run the handlers on a half-built window.
    connect(Button1, &QPushButton::clicked, this, &TFormFormSearch::Button1Click);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TFormFormSearch::PageControl1Change);
    connect(PageControlUnits, &QTabWidget::currentChanged, this, &TFormFormSearch::PageControlUnitsChange);
    connect(PageControlwpns, &QTabWidget::currentChanged, this, &TFormFormSearch::PageControlwpnsChange);
    connect(PageControlMain, &QTabWidget::currentChanged, this, &TFormFormSearch::PageControlMainChange);
    // Printing starts with the scratchpad's own font, and the button's caption shows which font
    // that is. SpeedButtonprinterfontClick changes both together.
    printerFont_ = MemoScratch->font();
    SpeedButtonprinterfont->setText(Q(PrinterFontCaption(printerFont_.family().toStdString(), printerFont_.pointSize(),
                                                         printerFont_.bold(), printerFont_.italic())));
    SetStatus("Find formations using a particular unit class");
}

// The order of the addTab calls sets the indexes 0 to 7 that PageControl1Change switches on, so a
// tab put in the middle means renumbering its cases. The lists are connected through itemClicked,
// which setCurrentRow does not emit: selecting a row from code runs no report, and the find
// handlers have to call the click handler themselves.
void TFormFormSearch::BuildFormationTabs()
{
    ListBox1 = List(this, "ListBox1");
    EditFindUnitClass = new QLineEdit(this);
    BitBtnFindUC = Button(this, "Find UC", "BitBtnFindUC");
    Memo2 = Memo(this, "Memo2");
    PageControl1->addTab(ListMemoTab(this, ListBox1, Memo2, {FindRow(this, EditFindUnitClass, BitBtnFindUC)}), "Check Unit Class");
    BitBtn1 = Button(this, "Run Search", "BitBtn1");
    Memo3 = Memo(this, "Memo3");
    PageControl1->addTab(ListMemoTab(this, nullptr, Memo3, {BitBtn1}), "Broken Links");
    ListBoxUnits = List(this, "ListBoxUnits");
    Memo4 = Memo(this, "Memo4");
    PageControl1->addTab(ListMemoTab(this, ListBoxUnits, Memo4), "Template Unit Finder");
    ListBoxPlatoons = List(this, "ListBoxPlatoons");
    Memo1 = Memo(this, "Memo1");
    PageControl1->addTab(ListMemoTab(this, ListBoxPlatoons, Memo1), "Platoon Finder");
    ListBoxCompanies = List(this, "ListBoxCompanies");
    Memo5 = Memo(this, "Memo5");
    PageControl1->addTab(ListMemoTab(this, ListBoxCompanies, Memo5), "Company Finder");
    BitBtn2 = Button(this, "Run Search", "BitBtn2");
    Memo7 = Memo(this, "Memo7");
    PageControl1->addTab(
        ListMemoTab(this, nullptr, Memo7,
                    {Note(this, "Any formation which uses a template unit with an X3 radio code where that tempalte unit is not available "),
                     Note(this, "100% of the formation's lifespan will cause severe problems - any formation listed here has such a problem"),
                     BitBtn2}),
        "X3 Dates Check");
    Button2 = Button(this, "Run Check", "Button2");
    Memo10 = Memo(this, "Memo10");
    PageControl1->addTab(
        ListMemoTab(this, nullptr, Memo10,
                    {Note(this, "Check all formations for gaps (no unit available at date)"),
                     Note(this, "This reports only highlight possible problems  -  eg a formation may be designed to only use infantry SAM when available"),
                     Button2}),
        "Formation Date Check");
    ButtonPlCheck = Button(this, "Run Check", "ButtonPlCheck");
    Memo11 = Memo(this, "Memo11");
    PageControl1->addTab(ListMemoTab(this, nullptr, Memo11,
                                     {Note(this, "Check for any platoons containing platoons (which should be Companies)"), ButtonPlCheck}),
                         "Platoon In Platoon");

    connect(BitBtnFindUC, &QPushButton::clicked, this, &TFormFormSearch::BitBtnFindUCClick);
    connect(ListBox1, &QListWidget::itemClicked, this, &TFormFormSearch::ListBox1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFormSearch::BitBtn1Click);
    connect(ListBoxUnits, &QListWidget::itemClicked, this, &TFormFormSearch::ListBoxUnitsClick);
    connect(ListBoxPlatoons, &QListWidget::itemClicked, this, &TFormFormSearch::ListBoxPlatoonsClick);
    connect(ListBoxCompanies, &QListWidget::itemClicked, this, &TFormFormSearch::ListBoxCompaniesClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormFormSearch::BitBtn2Click);
    connect(Button2, &QPushButton::clicked, this, &TFormFormSearch::Button2Click);
    connect(ButtonPlCheck, &QPushButton::clicked, this, &TFormFormSearch::ButtonPlCheckClick);
}

// The tabs get the indexes 0 to 3 used in PageControlUnitsChange. Tabs 1 to 3 have no button;
// their checks run when the tab is opened.
void TFormFormSearch::BuildUnitTabs()
{
    ListBoxIndUnitFind = List(this, "ListBoxIndUnitFind");
    EditFindUCInUC = new QLineEdit(this);
    BitBtn3 = Button(this, "Find UC", "BitBtn3");
    MemoFoundUnits = Memo(this, "MemoFoundUnits");
    PageControlUnits->addTab(ListMemoTab(this, ListBoxIndUnitFind, MemoFoundUnits, {FindRow(this, EditFindUCInUC, BitBtn3)}),
                             "Find Units");
    Memo6 = Memo(this, "Memo6");
    PageControlUnits->addTab(ListMemoTab(this, nullptr, Memo6), "Find Foreign Units");
    Label7 = Note(this, "NB - Crew and assault boat are always \"orphans\" - these 2 must never be in a formation. Barge may be "
                        "(if only present as a generated unit from a barge carrier)");
    Memo12 = Memo(this, "Memo12");
    PageControlUnits->addTab(ListMemoTab(this, nullptr, Memo12, {Label7}), "Find Orphan Unit Classes");
    Memo14 = Memo(this, "Memo14");
    PageControlUnits->addTab(
        ListMemoTab(this, nullptr, Memo14, {Note(this, "Find Units with bad ammo loads (AP ammo with no effect etc)")}), "Bad Ammo");
    connect(ListBoxIndUnitFind, &QListWidget::itemClicked, this, &TFormFormSearch::ListBoxIndUnitFindClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFormSearch::BitBtn3Click);
}

// The tabs get the indexes 0 to 2 used in PageControlwpnsChange.
void TFormFormSearch::BuildWeaponTabs()
{
    ListBoxWpns1 = List(this, "ListBoxWpns1");
    EditWpnName = new QLineEdit(this);
    BitBtn4 = Button(this, "Find Wpn", "BitBtn4");
    Memo8 = Memo(this, "Memo8");
    PageControlwpns->addTab(ListMemoTab(this, ListBoxWpns1, Memo8, {FindRow(this, EditWpnName, BitBtn4)}), "Find Weapon Users");
    ListBoxWpnsClasses = List(this, "ListBoxWpnsClasses");
    Memo9 = Memo(this, "Memo9");
    PageControlwpns->addTab(ListMemoTab(this, ListBoxWpnsClasses, Memo9), "Weapons by Class");
    BitBtnUnusedWeponDelete = Button(this, "Clear Unused Weapons?", "BitBtnUnusedWeponDelete");
    Memo13 = Memo(this, "Memo13");
    PageControlwpns->addTab(ListMemoTab(this, nullptr, Memo13, {BitBtnUnusedWeponDelete}), "Find Unused Weapons");
    connect(ListBoxWpns1, &QListWidget::itemClicked, this, &TFormFormSearch::ListBoxWpns1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormFormSearch::BitBtn4Click);
    connect(ListBoxWpnsClasses, &QListWidget::itemClicked, this, &TFormFormSearch::ListBoxWpnsClassesClick);
    connect(BitBtnUnusedWeponDelete, &QPushButton::clicked, this, &TFormFormSearch::BitBtnUnusedWeponDeleteClick);
}

// Returns the page for the constructor to add. These two memos are made directly rather than with
// Memo(), because the user must be able to type in the scratchpad.
QWidget* TFormFormSearch::BuildScratchpad()
{
    auto* tab = new QWidget(this);
    MemoScratch = new QPlainTextEdit(tab);
    MemoScratch->setObjectName("MemoScratch");
    // Never shown and in no layout: SpeedButtonPrintClick puts the text to print here and walks
    // its document line by line.
    Memotmp = new QPlainTextEdit(tab);
    Memotmp->setObjectName("Memotmp");
    Memotmp->hide();
    SpeedButtonload = Button(tab, "Load", "SpeedButtonload");
    SpeedButtonSave = Button(tab, "Save", "SpeedButtonSave");
    SpeedButtonPrint = Button(tab, "Print", "SpeedButtonPrint");
    SpeedButtonprinterfont = Button(tab, "Printer Font", "SpeedButtonprinterfont");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {SpeedButtonload, SpeedButtonSave, SpeedButtonPrint, SpeedButtonprinterfont}) buttons->addWidget(b);
    buttons->addStretch();
    auto* all = new QVBoxLayout(tab);
    all->addLayout(buttons);
    all->addWidget(MemoScratch, 1);
    connect(SpeedButtonload, &QPushButton::clicked, this, &TFormFormSearch::SpeedButtonloadClick);
    connect(SpeedButtonSave, &QPushButton::clicked, this, &TFormFormSearch::SpeedButtonSaveClick);
    connect(SpeedButtonPrint, &QPushButton::clicked, this, &TFormFormSearch::SpeedButtonPrintClick);
    connect(SpeedButtonprinterfont, &QPushButton::clicked, this, &TFormFormSearch::SpeedButtonprinterfontClick);
    return tab;
}

// Called anew for each check instead of being kept, so a check gets the nation and names that hold
// when it runs, even after another database was loaded.
CheckContext TFormFormSearch::Context() const
{
    const ObDocument& doc = host_.Document();
    // The long checks show the item they are at in the status bar, as they go.
    QStatusBar* bar = StatusBar1;
    return {doc.record, doc.currentNation, host_.Names(), [bar](const std::string& item) {
                bar->showMessage(QString::fromStdString(item));
                // A check runs on the interface thread and does not return to the event loop until
                // it is done. Drawing the bar at once is what makes the progress visible; a normal
                // update would wait until the end.
                bar->repaint();
            }};
}

void TFormFormSearch::SetStatus(const QString& text) { StatusBar1->showMessage(text); }

// Runs each time the window is shown, not just the first time, so reopening it refills the lists
// and emits opened() again.
void TFormFormSearch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFormFormSearch::closeEvent(QCloseEvent* event)
{
    // Cleared before the signal, so a slot that asks ChecksWindowOpen() already gets the new
    // answer. Nothing here asks for deletion on close, so closing just hides the window and the
    // scratchpad keeps its text.
    open_ = false;
    emit closed();
    QWidget::closeEvent(event);
}

void TFormFormSearch::FormShow()
{
    // Set before the signal for the same reason as in closeEvent: slots of opened() must already
    // see the window as open.
    open_ = true;
    emit opened();
    RefreshCheckLists();
}

void TFormFormSearch::Button1Click() { close(); }

void TFormFormSearch::DocumentChanged()
{
    // The lists name entries of the record: a load or a change makes them stale.
    RefreshCheckLists();
}

// Refills the lists and clears the memos whose text answered a row that is no longer chosen.
// Selecting row 0 from code emits no itemClicked, so no report is run for it.
void TFormFormSearch::RefreshCheckLists()
{
    const ReportLines classes = UnitClassListLines(host_.Names());
    // Both class lists get the same lines, and in both the row is the class number itself, counted
    // from 0.
    FillList(ListBox1, classes);
    FillList(ListBoxIndUnitFind, classes);
    ListBox1->setCurrentRow(0);
    ListBoxIndUnitFind->setCurrentRow(0);
    Memo2->clear();
    // Matches the row 0 just selected in ListBox1.
    chosenClass_ = 0;
    const CheckContext c = Context();
    FillList(ListBoxUnits, ListTemplateUnits(c));
    Memo4->clear();
    FillList(ListBoxPlatoons, ListPlatoons(c));
    Memo1->clear();
    FillList(ListBoxCompanies, ListCompanies(c));
    Memo5->clear();
    // This tab has no button to run its check again. Running it here keeps the report right when
    // the record changes while the tab is already open.
    SetLines(Memo6, FindForeignUnits(c));
    FillList(ListBoxWpns1, ListAllWeapons(c));
    FillList(ListBoxWpnsClasses, ListWeaponClasses());
}

// Tabs 2 to 4 refill their list and clear the memo that belonged to the earlier choice. Tabs 1, 6
// and 7 wait for their button; 6 and 7 reach the default case and leave the status bar as it is
// until their check is complete.
void TFormFormSearch::PageControl1Change(int index)
{
    const CheckContext c = Context();
    switch (index) {
    case 0: SetStatus("Find formations using a particular unit class"); break;
    case 1: SetStatus("Find Formations with broken links (unit or sub-formation)"); break;
    case 2:
        SetStatus("Find any Formations which use the specified unit as a template unit");
        FillList(ListBoxUnits, ListTemplateUnits(c));
        Memo4->clear();
        break;
    case 3:
        SetStatus("Find any Coy type Formations which use the specified platoon as a subordinate formation");
        FillList(ListBoxPlatoons, ListPlatoons(c));
        Memo1->clear();
        break;
    case 4:
        SetStatus("Find All Coys and list subordinate platoons");
        FillList(ListBoxCompanies, ListCompanies(c));
        Memo5->clear();
        break;
    case 5:
        SetStatus("Find all formations with an X3 template unit where dates conflict");
        // This check runs as soon as its tab is opened; the button on the tab runs it again.
        BitBtn2Click();
        break;
    default: break;
    }
}

// Opening a tab is what runs the checks of tabs 1 to 3. To repeat one of them, the user goes to
// another tab and back.
void TFormFormSearch::PageControlUnitsChange(int index)
{
    const CheckContext c = Context();
    switch (index) {
    case 0: SetStatus("Find all units of this class in the Unit database"); break;
    case 1:
        SetStatus("list all units which are not assigned to the current nationality");
        SetLines(Memo6, FindForeignUnits(c));
        break;
    case 2:
        SetStatus("list all unit classes which are not assigned to any formation (orphans)");
        SetLines(Memo12, FindOrphanClasses(c));
        break;
    case 3:
        SetStatus("list all units with bad ammo loads (innefective HEAT etc)");
        SetLines(Memo14, FindBadAmmo(c));
        break;
    default: break;
    }
}

void TFormFormSearch::PageControlwpnsChange(int index)
{
    const CheckContext c = Context();
    switch (index) {
    case 0:
        SetStatus("Find all users of a particular weapon ID");
        FillList(ListBoxWpns1, ListAllWeapons(c));
        break;
    case 1:
        SetStatus("Find all Weapons of a specified Weapon Class in the weapons D/B");
        FillList(ListBoxWpnsClasses, ListWeaponClasses());
        break;
    case 2:
        SetStatus("Find all Weapons which are unused");
        // Replaces the whole memo, including lines that BitBtnUnusedWeponDeleteClick added to it,
        // so the tab shows what is unused now.
        SetLines(Memo13, FindUnusedWeapons(c));
        break;
    default: break;
    }
}

void TFormFormSearch::PageControlMainChange(int index)
{
    // Index 3 is the scratchpad. The other pages keep the text in the bar, since changing the
    // outer page does not make the inner tab controls emit currentChanged.
    if (index == 3) SetStatus("Use as you like - e.g. for a to-do list");
}

// The search is given the current row, so pressing the button again can move on from the last hit.
// A negative result leaves the selection alone. Only the row is set here; the caller runs the
// report.
void TFormFormSearch::Find(QLineEdit* box, QListWidget* list)
{
    const int row = FindNextInList(box->text().toStdString(), ListTexts(list), list->currentRow());
    if (row >= 0) list->setCurrentRow(row);
}

void TFormFormSearch::BitBtnFindUCClick()
{
    Find(EditFindUnitClass, ListBox1);
    // Called by hand because the new row was set from code. When nothing was found, this repeats
    // the report for the row that was already current.
    ListBox1Click();
}

void TFormFormSearch::ListBox1Click()
{
    if (ListBox1->currentRow() < 0) return;
    // The row is the class number with no offset: row 0 is class 0. The unit, platoon, company and
    // weapon lists add 1 instead.
    chosenClass_ = ListBox1->currentRow();
    SetLines(Memo2, FindFormationsUsingClass(Context(), chosenClass_));
}

void TFormFormSearch::BitBtn1Click()
{
    // The time is formatted here in the user's short local format, and the model function receives
    // it as ready text.
    const QString now = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    SetLines(Memo3, CheckAllFormationLinks(Context(), now.toStdString()));
}

void TFormFormSearch::ListBoxUnitsClick()
{
    // Rows count from 0 and units from 1, so row 4 is unit 5. This needs a row for every slot,
    // used or not, which is why the slot is tested before the report is made.
    const int u = ListBoxUnits->currentRow() + 1;
    if (!UnitExists(host_.Document().record, u)) return;
    SetLines(Memo4, ListFormationsUsingUnit(Context(), u));
}

void TFormFormSearch::ListBoxPlatoonsClick()
{
    // Rows with the invalid mark stay in the list to keep row + 1 equal to the formation number;
    // clicking one leaves the memo as it was.
    if (Invalid(ListBoxPlatoons)) return;
    SetLines(Memo1, ListPlatoonUsers(Context(), ListBoxPlatoons->currentRow() + 1));
}

void TFormFormSearch::ListBoxCompaniesClick()
{
    // Same rule as for platoons: the row gives the formation number, and marked rows have no
    // report.
    if (Invalid(ListBoxCompanies)) return;
    SetLines(Memo5, ListCompanyMembers(Context(), ListBoxCompanies->currentRow() + 1));
}

// Shared by the button and by PageControl1Change, which calls it when the tab is opened.
void TFormFormSearch::BitBtn2Click() { SetLines(Memo7, CheckX3Dates(Context())); }

void TFormFormSearch::Button2Click()
{
    SetLines(Memo10, FormationDateCheck(Context()));
    // Set after the check, because a running check can write its progress to the same status bar.
    SetStatus("Formation date check complete");
}

void TFormFormSearch::ButtonPlCheckClick()
{
    SetLines(Memo11, PlatoonInPlatoonCheck(Context()));
    SetStatus("Platoon check complete");
}

void TFormFormSearch::ListBoxIndUnitFindClick()
{
    if (ListBoxIndUnitFind->currentRow() < 0) return;
    // Uses the row as the class number, as ListBox1Click does.
    SetLines(MemoFoundUnits, FindUnitsOfClass(Context(), ListBoxIndUnitFind->currentRow()));
}

void TFormFormSearch::BitBtn3Click()
{
    Find(EditFindUCInUC, ListBoxIndUnitFind);
    ListBoxIndUnitFindClick();
}

void TFormFormSearch::ListBoxWpns1Click()
{
    const int w = ListBoxWpns1->currentRow() + 1;
    // The range is tested before the array is indexed, and the order of the conditions guarantees
    // it. With no current row w is 0 and stops at the first test; kLastWeapon itself is still
    // allowed. An empty name marks an unused slot, which has no users to list.
    if (w < 1 || w > kLastWeapon || host_.Document().record.weapons[static_cast<std::size_t>(w)].name.empty()) return;
    SetLines(Memo8, FindWeaponUsers(Context(), w));
}

void TFormFormSearch::BitBtn4Click()
{
    Find(EditWpnName, ListBoxWpns1);
    ListBoxWpns1Click();
}

void TFormFormSearch::ListBoxWpnsClassesClick()
{
    if (ListBoxWpnsClasses->currentRow() < 0) return;
    // Weapon classes are counted from 1, so row 0 is class 1, unlike the unit class lists.
    SetLines(Memo9, ListWeaponsOfClass(Context(), ListBoxWpnsClasses->currentRow() + 1));
}

// Asks first, with a question worked out from the present record, then clears the weapons in the
// record itself.
void TFormFormSearch::BitBtnUnusedWeponDeleteClick()
{
    if (!host_.Answers().Confirm("Confirm Delete", Q(ClearUnusedWeaponsQuestion(Context())))) return;
    WeaponClearance clear = ClearUnusedWeapons(host_.Document().record);
    // Added below the list of unused weapons so the user sees both. The refresh that follows
    // RecordChanged does not touch this memo, so the lines stay until the tab is opened again.
    AddLines(Memo13, clear.lines);
    BulkChange change;
    // Passes on just the weapons that were cleared; the host needs them to bring the rest of the
    // program up to date.
    change.weapons = clear.changed;
    host_.RecordChanged(change);
}

void TFormFormSearch::SpeedButtonloadClick()
{
    auto path = host_.Answers().OpenTextFile({"Load text File", host_.ExeFolder(), {}, {"Text Files (*.txt)"}, "txt"});
    // A cancelled file dialog gives no path and leaves the scratchpad and the remembered name
    // unchanged.
    if (!path) return;
    // SpeedButtonSaveClick offers this file name as its default.
    lastOpenName_ = *path;
    MemoScratch->clear();
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return host_.Answers().Inform("Load text File", "Unable to read " + *path);
    // Read in the system's local encoding, the same one Save writes. Text mode has already turned
    // CR LF line ends into plain newlines.
    MemoScratch->setPlainText(QString::fromLocal8Bit(file.readAll()));
}

void TFormFormSearch::SpeedButtonSaveClick()
{
    // Offers only the name of the last loaded file, without its folder, since the dialog starts in
    // the program's folder. Before any load the name is empty.
    auto path = host_.Answers().SaveTextFile({"SaveText File", host_.ExeFolder(), QFileInfo(lastOpenName_).fileName(),
                                              {"Text Files (*.txt)"}, "txt"});
    if (!path) return;
    std::string error;
    QString text = MemoScratch->toPlainText();
    // Ends the last line with a newline, while an empty scratchpad still gives an empty file.
    if (!text.isEmpty()) text += '\n';
    if (!fmt::WriteFileAtomic(path->toStdString(), text.toLocal8Bit().toStdString(), &error))
        return host_.Answers().Inform("SaveText File", "Unable to write " + *path + ": " + Q(error));
    SetStatus("Text file saved");
}

// Prints the selection if there is one and the user agrees, otherwise the whole scratchpad. The
// text is laid out by hand, one line of text per printed line.
void TFormFormSearch::SpeedButtonPrintClick()
{
    QString text = MemoScratch->toPlainText();
    const QString selection = MemoScratch->textCursor().selectedText();
    if (!selection.isEmpty() && host_.Answers().Confirm("Print Selection", "Print Selected text Only?"))
        text = QString(selection).replace(QChar::ParagraphSeparator, '\n');
    // The hidden memo's document splits the text into blocks, one for each line, and the loop
    // below draws them.
    Memotmp->setPlainText(text);
    QPrinter printer;
    if (!host_.Answers().SetUpPrinter(printer)) return;
    QPainter painter;
    if (!painter.begin(&printer)) return host_.Answers().Inform("Print", "Unable to start the print job");
    // Tying the font to the printer makes its point size follow the printer's resolution. The
    // metrics must be read after this, so that line height and page height are in the same units.
    painter.setFont(QFont(printerFont_, &printer));
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int pageHeight = painter.viewport().height();
    // drawText takes y as the baseline, so starting at 0 would put the first line above the page.
    // With a line height of 100 and a page height of 1000, baselines run from 100 to 1000, which
    // is ten lines; the eleventh would be at 1100 and starts a new page at 100.
    int y = lineHeight;
    for (QTextBlock block = Memotmp->document()->begin(); block.isValid(); block = block.next()) {
        if (y > pageHeight) {
            printer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, block.text());
        y += lineHeight;
    }
    painter.end();
}

void TFormFormSearch::SpeedButtonprinterfontClick()
{
    auto font = host_.Answers().ChooseFont(printerFont_);
    if (!font) return;
    // Affects printing only; the scratchpad keeps its font on screen. A cancelled dialog leaves
    // both the font and the caption alone.
    printerFont_ = *font;
    SpeedButtonprinterfont->setText(Q(PrinterFontCaption(printerFont_.family().toStdString(), printerFont_.pointSize(),
                                                         printerFont_.bold(), printerFont_.italic())));
}

} // namespace unitdb
