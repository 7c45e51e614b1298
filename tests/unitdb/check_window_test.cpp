// The database check window driven through its handlers over starter files:
// lists refill after a load or a change, the weapon deletion asks and
// reports, the scratchpad loads, saves and prints, and each tab's picture.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <fstream>

#include "tools/unitdb/forms/check_window.h"

#include "tests/unitdb/tool_forms_fixture.h"

using namespace unitdb;
using namespace tooltest;
using obtest::TempDir;

namespace {

// An empty memo still gives one empty string, because split returns at least one part, so front()
// and back() on the result are valid even before a report has been written.
QStringList Lines(const QPlainTextEdit* memo) { return memo->toPlainText().split('\n'); }

} // namespace

TEST(CheckWindow, ListsRefillAfterALoadAndAChange)
{
    App();
    FakeHost host;
    host.Load(12);
    TFormFormSearch window(host);
    // The hook keeps a reference to window, so it may only run while the window lives. It is set
    // before FormShow so that changes reported through the host reach DocumentChanged from then
    // on.
    host.onChange = [&] { window.DocumentChanged(); };
    window.FormShow();
    EXPECT_TRUE(window.ChecksWindowOpen());
    ASSERT_EQ(window.ListBoxUnits->count(), 999);
    const QString us = window.ListBoxUnits->item(0)->text();
    EXPECT_EQ(window.ListBox1->count(), 256);
    EXPECT_EQ(window.ListBoxWpnsClasses->count(), 24);
    host.Load(11);
    window.DocumentChanged();
    EXPECT_NE(window.ListBoxUnits->item(0)->text(), us);
    // The first six characters are the number and its separator, "001 - ", and are cut off to
    // leave the name and the optional template mark, which is worked out here from the newly
    // loaded record.
    EXPECT_EQ(window.ListBoxUnits->item(0)->text().toStdString().substr(6),
              TrimName(host.doc->record.units[1].name) + (IsUnitInAnyFormation(host.doc->record, 1) ? " - Template Unit " : ""));
    // A change made elsewhere reaches the lists through the host.
    host.doc->record.weapons[7].name = "Renamed";
    // Even an empty change set makes the lists refill: weapon 7 is read back from row 6.
    host.RecordChanged({});
    EXPECT_EQ(window.ListBoxWpns1->item(6)->text(), "007 - Renamed");
    window.Button1Click();
    EXPECT_FALSE(window.ChecksWindowOpen());
}

TEST(CheckWindow, LookupsFromTheLists)
{
    App();
    FakeHost host;
    host.Load(12);
    TFormFormSearch window(host);
    window.FormShow();
    window.EditFindUnitClass->setText("tank");
    window.BitBtnFindUCClick();
    // The unit class list starts at class 0, so here the row is the class number itself: row 59 is
    // class 59. The same click also writes the formation report to Memo2.
    EXPECT_EQ(window.ListBox1->currentRow(), 59);
    EXPECT_TRUE(Lines(window.Memo2).back().endsWith("formations found using UC 59"));
    // An *INVALID* platoon line does nothing.
    int invalid = -1;
    for (int i = 0; i < window.ListBoxPlatoons->count() && invalid < 0; ++i)
        if (window.ListBoxPlatoons->item(i)->text().contains(kInvalidMark)) invalid = i;
    // Without this stop a missing mark would leave row -1, nothing would be chosen, and the empty
    // memo below would prove nothing about *INVALID* lines.
    ASSERT_GE(invalid, 0);
    window.ListBoxPlatoons->setCurrentRow(invalid);
    window.ListBoxPlatoonsClick();
    EXPECT_TRUE(window.Memo1->toPlainText().isEmpty());
    window.ListBoxCompanies->setCurrentRow(5);   // formation 6, a company in every starter file
    window.ListBoxCompaniesClick();
    EXPECT_TRUE(Lines(window.Memo5).front().startsWith("Company 6 "));
    window.ListBoxWpns1->setCurrentRow(197);
    window.ListBoxWpns1Click();
    EXPECT_EQ(Lines(window.Memo8).front(), "users of weapon ID 198 1000lb Bomb:");
}

TEST(CheckWindow, ClearUnusedWeaponsAsksNamesAndRefreshes)
{
    App();
    FakeHost host;
    host.Load(12);
    host.doc->record.weapons[240].name = "Spare gun";
    host.doc->record.weapons[240].weaponClass = 6;
    TFormFormSearch window(host);
    window.FormShow();
    // No button is pressed before Memo13 is read: showing the window and turning to this tab must
    // be enough to fill the unused weapon report.
    window.PageControlMain->setCurrentIndex(2);
    window.PageControlwpns->setCurrentIndex(2);
    EXPECT_TRUE(window.Memo13->toPlainText().contains("240 - Spare gun - UNUSED "));
    host.answers.confirms = {false};
    window.BitBtnUnusedWeponDeleteClick();
    EXPECT_EQ(host.answers.questions.back(), "Confirm Delete: Delete ALL Unused Weapons?");
    EXPECT_EQ(host.doc->record.weapons[240].name, "Spare gun");
    host.answers.confirms = {true};
    window.BitBtnUnusedWeponDeleteClick();
    EXPECT_TRUE(host.doc->record.weapons[240].name.empty());
    EXPECT_TRUE(window.Memo13->toPlainText().contains("240 - Spare gun - UNUSED - DELETED"));
    EXPECT_TRUE(Lines(window.Memo13).back() == "RUN COMPLETED");
    // Two clicks, one change: the declined run must not report one, and the accepted run names
    // entry 240 alone, so no other weapon was cleared or replaced.
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].weapons, std::vector<int>{240});
}

TEST(CheckWindow, ScratchpadLoadSaveAndPrintToPdf)
{
    App();
    TempDir tmp("scratchpad");
    FakeHost host;
    host.exeFolder = QString::fromStdString(tmp.path.string());
    TFormFormSearch window(host);
    // Saving before any load proposes an empty file name.
    host.answers.files = {QString::fromStdString((tmp.path / "first.txt").string())};
    window.MemoScratch->setPlainText("to do");
    window.SpeedButtonSaveClick();
    EXPECT_TRUE(host.answers.fileDialogs.back().fileName.isEmpty());
    EXPECT_EQ(host.answers.fileDialogs.back().title, "SaveText File");
    EXPECT_EQ(window.StatusBar1->currentMessage(), "Text file saved");

    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load handler reads the file.
    std::ofstream(tmp.path / "notes.txt") << "line one\nline two\n";
    host.answers.files = {QString::fromStdString((tmp.path / "notes.txt").string())};
    window.SpeedButtonloadClick();
    EXPECT_EQ(window.MemoScratch->toPlainText(), "line one\nline two\n");
    EXPECT_EQ(host.answers.fileDialogs.back().folder, host.exeFolder);
    host.answers.files = {QString::fromStdString((tmp.path / "out.txt").string())};
    window.SpeedButtonSaveClick();
    // The proposed name comes from the last load, not the last save: first.txt was saved earlier,
    // yet notes.txt is offered.
    EXPECT_EQ(host.answers.fileDialogs.back().fileName, "notes.txt");
    std::vector<std::uint8_t> saved = obtest::ReadFile(tmp.path / "out.txt");
    // The loaded text ends in a newline and the save adds one more after it, so 18 characters come
    // back as 19 bytes.
    EXPECT_EQ(std::string(saved.begin(), saved.end()), "line one\nline two\n\n");

    // A file that cannot be read leaves the memo empty and says so.
    host.answers.files = {QString::fromStdString((tmp.path / "missing.txt").string())};
    window.SpeedButtonloadClick();
    EXPECT_TRUE(window.MemoScratch->toPlainText().isEmpty());
    EXPECT_EQ(host.answers.informs.size(), 1u);

    window.MemoScratch->setPlainText("print me\nand me");
    host.answers.pdf = QString::fromStdString((tmp.path / "scratch.pdf").string());
    window.SpeedButtonPrintClick();
    ASSERT_TRUE(fs::exists(tmp.path / "scratch.pdf"));
    EXPECT_GT(fs::file_size(tmp.path / "scratch.pdf"), 500u);
    EXPECT_EQ(window.Memotmp->toPlainText(), "print me\nand me");

    // With a selection, the answer decides what is printed.
    QTextCursor cursor = window.MemoScratch->textCursor();
    cursor.setPosition(0);
    // KeepAnchor leaves the anchor at 0 while the position moves to 5, which selects the five
    // letters of "print"; setTextCursor is needed because textCursor() returns a copy.
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    window.MemoScratch->setTextCursor(cursor);
    host.answers.confirms = {true};
    host.answers.pdf.clear();   // the print dialog cancelled: nothing printed
    window.SpeedButtonPrintClick();
    EXPECT_EQ(host.answers.questions.back(), "Print Selection: Print Selected text Only?");
    // Memotmp holds the text chosen for printing even though the print dialog was cancelled, which
    // lets the test see the choice without a PDF.
    EXPECT_EQ(window.Memotmp->toPlainText(), "print");

    host.answers.font = QFont("DejaVu Sans", 12, QFont::Bold);
    window.SpeedButtonprinterfontClick();
    EXPECT_EQ(window.SpeedButtonprinterfont->text(), "Printer Font DejaVu Sans 12 pt Bold");
}

// At the size it opens at, no tab of the window hides behind scroll arrows.
TEST(CheckWindow, EveryTabIsOnShowAtTheOpeningSize)
{
    App();
    FakeHost host;
    host.Load(12);
    TFormFormSearch window(host);
    window.show();
    const std::pair<QTabWidget*, int> groups[] = {
        {window.PageControlMain, 0}, {window.PageControl1, 0}, {window.PageControlUnits, 1}, {window.PageControlwpns, 2}};
    for (auto [tabs, page] : groups) {
        window.PageControlMain->setCurrentIndex(page);  // a tab row is laid out when its page is on show
        // Layout work is posted as events, so it has to run before tabRect is read; otherwise the
        // positions could be those of an earlier layout.
        QApplication::processEvents();
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i) {
            // Tabs scrolled away to the left have a negative left edge. right() is inclusive, so
            // in a bar 400 pixels wide the last permitted value is 399.
            const QRect r = bar->tabRect(i);
            EXPECT_GE(r.left(), 0) << bar->tabText(i).toStdString();
            EXPECT_LE(r.right(), bar->width() - 1) << bar->tabText(i).toStdString() << " is cut off";
            // A tab inside the bar may still be squeezed and its text shortened, so its width must
            // also hold the full text.
            EXPECT_GE(r.width(), bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
                << bar->tabText(i).toStdString();
        }
    }
}

TEST(CheckWindow, PicturesOfEveryTab)
{
    App();
    FakeHost host;
    host.Load(12);
    TFormFormSearch window(host);
    window.show();
    // Fill each memo the way its tab or button does, then picture each tab.
    window.ListBox1->setCurrentRow(59);
    window.ListBox1Click();
    window.BitBtn1Click();
    window.ListBoxUnits->setCurrentRow(4);
    window.ListBoxUnitsClick();
    window.ListBoxPlatoons->setCurrentRow(8);
    window.ListBoxPlatoonsClick();
    window.ListBoxCompanies->setCurrentRow(5);
    window.ListBoxCompaniesClick();
    window.Button2Click();
    window.ButtonPlCheckClick();
    window.ListBoxIndUnitFind->setCurrentRow(59);
    window.ListBoxIndUnitFindClick();
    window.ListBoxWpns1->setCurrentRow(0);
    window.ListBoxWpns1Click();
    window.ListBoxWpnsClasses->setCurrentRow(5);
    window.ListBoxWpnsClassesClick();
    window.MemoScratch->setPlainText("Check the X3 radios of the recce units\nRe-date the 1990s tank companies");
    // One row per inner tab widget: its main page and the word used in the picture's file name, so
    // tab 2 of the weapons is saved as unitdb_check_weapons_2.
    struct Group {
        QTabWidget* tabs;
        int main;
        const char* name;
    } groups[] = {{window.PageControl1, 0, "formations"},
                  {window.PageControlUnits, 1, "units"},
                  {window.PageControlwpns, 2, "weapons"}};
    for (const Group& g : groups) {
        window.PageControlMain->setCurrentIndex(g.main);
        for (int i = 0; i < g.tabs->count(); ++i) {
            g.tabs->setCurrentIndex(i);
            SavePng(window, QString("unitdb_check_%1_%2").arg(g.name).arg(i));
        }
    }
    window.PageControlMain->setCurrentIndex(3);
    SavePng(window, "unitdb_check_scratchpad");
    window.close();
}
