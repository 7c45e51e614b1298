// The windows of PlotvaneKRV driven through their handlers, with scripted
// answers for every message box and modal window, and a picture of each.
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QValidator>
#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>

#include "game/data/records/records_names.h"
#include "game/data/save/save_file.h"

#include "tools/scenutil/forms/dialogs.h"
#include "tools/scenutil/forms/form_cud.h"
#include "tools/scenutil/forms/form_formations.h"
#include "tools/scenutil/forms/form_main.h"
#include "tools/scenutil/forms/form_tools.h"
#include "tools/scenutil/model/slot_files.h"

#include "tests/common/hostile_save.h"
#include "tests/common/qt_monkey.h"
#include "tests/common/widget_fit.h"

#include "scenutil_fixture.h"

using namespace scenutil;

namespace {

// Qt needs its application object before the first widget is made, so SetUp calls this ahead of
// building the window.
void App() { qt_monkey::EnsureApplication("test_scenutil"); }

// Questions take their replies from the front of answers, messages are just collected, and a modal
// window is handed to the modal function. A test sets these before the click that needs them.
struct ScriptedDialogs : ScenDialogs {
    std::deque<bool> answers;
    std::vector<QString> asked;
    std::vector<QString> informed;
    std::function<bool(QDialog&)> modal;
    std::optional<QString> saveAnswer;

    bool Ask(const QString& text, const QString&) override
    {
        asked.push_back(text);
        // An unplanned question fails the test and is answered with false, so leaving the queue
        // empty is itself a check that nothing is asked.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void Inform(const QString& text, const QString&) override { informed.push_back(text); }
    std::optional<QString> SaveFile(const SaveDialogSetup&) override { return saveAnswer; }
    bool RunModal(QDialog& dialog) override
    {
        // Clearing the result keeps one left from an earlier run out of this one. The dialog is
        // shown, not executed: the script runs straight through without a modal event loop and
        // finds the dialog visible. Without a script the answer is false.
        dialog.setResult(0);
        dialog.show();
        const bool result = modal ? modal(dialog) : false;
        dialog.hide();
        return result;
    }
};

void Shot(QWidget& w, const char* name)
{
    std::filesystem::create_directories(KRV_TEST_OUTPUT);
    // Pending layout and paint events are run first, so the picture shows the window as the last
    // calls left it.
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(QString(KRV_TEST_OUTPUT) + "/scenutil_" + name + ".png")) << name;
}

class FormTest : public ScenutilTest {
protected:
    void SetUp() override
    {
        ScenutilTest::SetUp();
        App();
        auto d = std::make_unique<ScriptedDialogs>();
        // The window takes ownership of the dialogs; this plain pointer is kept to script them and
        // is good as long as the window lives.
        dialogs = d.get();
        window = std::make_unique<TFormScenutilMain>(std::move(d));
    }
    void TearDown() override
    {
        // The window goes before the base fixture is torn down, the reverse of SetUp. The dialogs
        // pointer must not be used from here on.
        window.reset();
        ScenutilTest::TearDown();
    }
    // The row number is the slot number. ButtonTestClick also loads rows that read as unused, for
    // which ButtonLoad stays disabled.
    void Load(int slot)
    {
        window->ListBoxScennames->setCurrentRow(slot);
        window->ButtonTestClick();
    }
    // The model's row is the unit number itself, with the column titles kept in its header.
    QString Cell(int unit, int column) const
    {
        return window->StringGridReport->model()->index(unit, column).data().toString();
    }
    // Writes straight to the model, past the line editor and its validator, so the limits that the
    // editor puts on typing do not apply here.
    void Edit(int unit, int column, const QString& text)
    {
        window->StringGridReport->model()->setData(window->StringGridReport->model()->index(unit, column), text, Qt::EditRole);
    }

    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<TFormScenutilMain> window;
};

TEST_F(FormTest, StartsWithTheSlotListAndNothingLoaded)
{
    EXPECT_EQ(window->windowTitle(), "Plotvane Scenario Utility for Karvoden V1.2");
    EXPECT_EQ(window->PageControl1->tabText(window->PageControl1->currentIndex()), "Scenario Fixer");
    EXPECT_EQ(window->ListBoxScennames->count(), 1000);
    EXPECT_EQ(window->ListBoxScennames->item(7)->text(), "7 - UNUSED - ");
    EXPECT_FALSE(window->ButtonLoad->isEnabled());
    for (QPushButton* b : window->ToolButtons) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(window->SessionState().LoadedSlot(), -1);
    EXPECT_EQ(window->StringGridReport->model()->headerData(12, Qt::Horizontal).toString(), "Form Leader? ");
    window->ListBoxScennames->setCurrentRow(2);
    EXPECT_FALSE(window->ButtonLoad->isEnabled());  // an untitled slot reads as unused
    window->ListBoxScennames->setCurrentRow(1);
    EXPECT_TRUE(window->ButtonLoad->isEnabled());
    window->show();
    Shot(*window, "main_window_empty");
    window->PageControl1->setCurrentIndex(0);
    Shot(*window, "renumber_tab");
}

// The main window and its list, search and change windows open in the middle of the screen.
TEST_F(FormTest, WindowsOpenCentred)
{
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (QWidget* w : std::initializer_list<QWidget*>{window.get(), window->ListProblemUnits, window->ErrorList,
                                                      window->SearchIcon, window->Cud}) {
        // Halving an odd width or height can shift the centre by a pixel, so a distance of 1
        // passes.
        EXPECT_LE((w->geometry().center() - middle).manhattanLength(), 1) << w->windowTitle().toStdString();
    }
}

// A slot the game's loader refuses: the window says why, not only "None Loaded".
TEST_F(FormTest, ASlotTheGameRefusesShowsTheReason)
{
    Load(1);
    ASSERT_EQ(window->SessionState().LoadedSlot(), 1);
    // A good scenario is loaded, one field is spoilt and the result is written without the usual
    // checks, so it is the battle phase that the loader has to refuse in slot 40.
    ScenarioState.BattlePhase = 222;
    ASSERT_TRUE(WriteUncheckedSave(SaveTypeScenario, 40));
    dialogs->informed.clear();
    Load(40);
    // A refused load does not fall back to slot 1: the session ends with nothing loaded.
    EXPECT_EQ(window->SessionState().LoadedSlot(), -1);
    EXPECT_EQ(window->LabelLoaded->text(), "None Loaded");
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_TRUE(dialogs->informed[0].contains("battle phase 222")) << dialogs->informed[0].toStdString();
    EXPECT_EQ(window->SessionState().LoadError(), SaveFileError());
}

TEST_F(FormTest, GridEditorsFollowTheColumnMasks)
{
    Load(0);
    QAbstractItemModel* m = window->StringGridReport->model();
    // Makes the editor through the grid's own delegate but hands it to the test, whose unique_ptr
    // deletes it. A different kind of widget would come back as null.
    auto editorFor = [&](int column) {
        return qobject_cast<QLineEdit*>(window->StringGridReport->itemDelegate()->createEditor(
            window->StringGridReport->viewport(), QStyleOptionViewItem(), m->index(0, column)));
    };
    std::unique_ptr<QLineEdit> oob(editorFor(ColOob));
    ASSERT_TRUE(oob);
    EXPECT_EQ(oob->maxLength(), 2);
    // validate takes both arguments by reference and may change them, so they must be variables.
    int pos = 0;
    QString text = "1a";
    EXPECT_EQ(oob->validator()->validate(text, pos), QValidator::Invalid);
    text = "42";
    EXPECT_EQ(oob->validator()->validate(text, pos), QValidator::Acceptable);
    std::unique_ptr<QLineEdit> name(editorFor(ColName));
    EXPECT_EQ(name->maxLength(), 15);
    EXPECT_FALSE(name->validator());
    std::unique_ptr<QLineEdit> men(editorFor(ColMen));
    EXPECT_FALSE(men->validator());
    // 32767 is the length limit a QLineEdit has by default, so the Men column sets none of its
    // own.
    EXPECT_EQ(men->maxLength(), 32767);
}

TEST_F(FormTest, LoadShowsTheScenarioAndItsProblems)
{
    Load(1);
    EXPECT_EQ(window->SessionState().LoadedSlot(), 1);
    EXPECT_EQ(window->LabelLoaded->text(), "Hunfeld Crossroads: problem cases, 9/1986");
    EXPECT_EQ(window->LabelNation1->text(), NationName[12]);
    EXPECT_EQ(window->LabelDate->text(), "09/1986");
    EXPECT_EQ(window->LabelLength->text(), "Length: 15");
    // The full title has 41 characters; the box shows the first 33, "Hunfeld Crossroads: problem
    // cases", without the date.
    EXPECT_EQ(window->EditScenarioName->text(), window->LabelLoaded->text().left(33));  // a title holds 33 characters
    // The window has not been shown yet, so isVisible would be false whatever the label's state;
    // isHidden tells whether the label itself was hidden.
    EXPECT_FALSE(window->LabelProblem->isHidden());
    for (QPushButton* b : window->ToolButtons) EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(Cell(0, ColName), "M1A1 Abrams");
    window->show();
    Shot(*window, "main_window_loaded");
    // A double click loads even a slot that reads as unused.
    Load(2);
    EXPECT_EQ(window->SessionState().LoadedSlot(), 2);
    EXPECT_EQ(window->LabelLoaded->text(), "2 - UNUSED - ");
    // Slot 9 holds no scenario; choosing it drops the one that was loaded, and the tool button
    // checked below is switched off again.
    Load(9);
    EXPECT_EQ(window->LabelLoaded->text(), "None Loaded");
    EXPECT_FALSE(window->ToolButtons[7]->isEnabled());
}

// Every column title and every value of the loaded scenario reads whole in the report grid, the
// Problem? cells included; no column is narrower than its set width.
TEST_F(FormTest, ReportColumnsFitTheirTitlesAndValues)
{
    Load(1);
    QTableView* grid = window->StringGridReport;
    for (int c = 0; c < grid->model()->columnCount(); ++c) EXPECT_GE(grid->columnWidth(c), kReportColumnWidths[c]) << c;
    ExpectColumnsFit(*grid, "report");
}

// The slot list's columns and the Scenario Name box are as wide as the titles they show.
TEST_F(FormTest, LongTitlesReadWholeInTheListAndTheNameBox)
{
    Load(1);
    window->show();
    QApplication::processEvents();
    const QListWidget* list = window->ListBoxScennames;
    const QFontMetrics names(list->font());
    for (int i = 0; i < list->count(); ++i)
        ASSERT_GT(list->gridSize().width(), names.horizontalAdvance(list->item(i)->text()))
            << list->item(i)->text().toStdString();
    // 33 characters is the longest title the box takes, and W is among the widest letters, so this
    // is close to the widest text it must show.
    window->EditScenarioName->setText(QString(33, QChar('W')));
    QApplication::processEvents();
    ExpectTextWhole(*window->EditScenarioName, "Scenario Name");
    ExpectCaptionsWhole(*window, "main window");
}

TEST_F(FormTest, UnsavedChangesAreNotDroppedWithoutAsking)
{
    Load(1);
    Edit(0, ColName, "Edited");
    // Loading, the check of all slots and closing each ask before they drop the edit. An answer of
    // false stops them, with slot 1 and the edited cell as they were; the last question is
    // answered true and slot 0 is loaded over the edit.
    dialogs->answers = {false};
    Load(0);
    EXPECT_EQ(window->SessionState().LoadedSlot(), 1);
    EXPECT_EQ(Cell(0, ColName), "Edited");
    dialogs->answers = {false};
    window->CheckAllScenarios();
    EXPECT_EQ(Cell(0, ColName), "Edited");
    dialogs->answers = {false};
    EXPECT_FALSE(window->close());
    dialogs->answers = {true};
    Load(0);
    EXPECT_EQ(window->SessionState().LoadedSlot(), 0);
    EXPECT_EQ(dialogs->asked.size(), 4u);
    EXPECT_TRUE(window->close());  // nothing unsaved: no question
}

TEST_F(FormTest, SaveWritesGridAndTitleOrNamesTheBadCell)
{
    Load(1);
    Edit(7, ColOob, "9");  // the TOW team's OB number 150 was shown; the edit stores a new one
    // 300 is more than the field takes: the save stores 255, as checked below.
    Edit(0, ColMen, "300");
    window->EditScenarioName->setText("Hunfeld repaired");
    dialogs->answers = {true};
    window->SpeedButtonSaveClick();
    EXPECT_TRUE(dialogs->informed.empty());
    EXPECT_EQ(window->ListBoxScennames->item(1)->text(), "Hunfeld repaired");
    EXPECT_EQ(window->ListBoxScennames->currentRow(), 1);
    EXPECT_EQ(+gUnit[0].Strength, 255);
    EXPECT_FALSE(window->SessionState().Modified());
    Edit(3, ColMorale, "high");
    dialogs->answers = {true};
    // The bad cell has to be found before the file is opened for writing: the write time taken
    // here must still be the same after the failed save.
    const auto before = std::filesystem::last_write_time(SlotFiles(1).scenario);
    window->SpeedButtonSaveClick();
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_TRUE(dialogs->informed[0].startsWith("Save FAILED!"));
    EXPECT_TRUE(dialogs->informed[0].contains("Morale*")) << dialogs->informed[0].toStdString();
    EXPECT_EQ(std::filesystem::last_write_time(SlotFiles(1).scenario), before);
    dialogs->answers = {false};
    window->SpeedButtonSaveClick();  // Cancel: nothing
    EXPECT_EQ(dialogs->informed.size(), 1u);
}

// A title longer than the name box is written back whole when the box was not touched.
TEST_F(FormTest, SaveKeepsAnUntouchedLongTitleWhole)
{
    Load(1);
    ASSERT_EQ(window->LabelLoaded->text(), "Hunfeld Crossroads: problem cases, 9/1986");
    dialogs->answers = {true};
    // The box holds 33 of the title's 41 characters. Saving the text of the box would cut the
    // title after the word "cases", so an untouched box must not count as a new title.
    window->SpeedButtonSaveClick();
    EXPECT_TRUE(dialogs->informed.empty());
    EXPECT_EQ(window->ListBoxScennames->item(1)->text(), "Hunfeld Crossroads: problem cases, 9/1986");
}

TEST_F(FormTest, NationAndRenameKeepPendingEditsAndRefuseAnEmptyName)
{
    Load(0);
    Edit(4, ColMen, "3");
    // The cast is not checked: the script has to fit the window that the next click opens.
    dialogs->modal = [](QDialog& d) {
        auto& r = static_cast<TFormRenationalise&>(d);
        r.EditNatOne->setValue(11);
        r.EditNatTwo->setValue(16);
        Shot(r, "nation_dialog");
        r.ButtonOKClick();
        return r.result() == QDialog::Accepted;
    };
    window->SpeedButtonEditClick();
    EXPECT_EQ(Cell(4, ColMen), "3");  // the edit reached the table before the grid was filled again
    // Unit 9 belongs to the second side, so its OB number follows EditNatTwo.
    EXPECT_EQ(Cell(9, ColOob), "16");
    EXPECT_EQ(+ScenarioState.Nation[1], 16);
    dialogs->modal = [](QDialog& d) {
        auto& r = static_cast<TFormScenRenameUnits&>(d);
        // Unused slots have an empty name. A blank target that was let through could match them
        // and give them the name Ghost, so it must be refused with a message.
        r.EditTargetName->setText("  ");
        r.EditNewName->setText("Ghost");
        Shot(r, "rename_dialog");
        r.accept();
        return true;
    };
    window->SpeedButtonRenameClick();
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_EQ(Cell(30, ColName), " - INACTIVE - ");
    EXPECT_STREQ(gUnit[30].Name, "");
    dialogs->modal = [](QDialog& d) {
        auto& r = static_cast<TFormScenRenameUnits&>(d);
        // Spaces around the target and upper or lower case do not matter: this finds T-72B.
        r.EditTargetName->setText(" t-72b ");
        r.EditNewName->setText("T-72 Ural");
        r.accept();
        return true;
    };
    window->SpeedButtonRenameClick();
    EXPECT_EQ(Cell(9, ColName), "T-72 Ural");
}

TEST_F(FormTest, ScenarioDataCancelKeepsTheHeaderAndSidesMustDiffer)
{
    Load(1);
    const int length = ScenarioState.GameLength;
    dialogs->modal = [](QDialog& d) {
        auto& s = static_cast<TFormScenarioData&>(d);
        s.EditEndTurn->setText("40");
        s.reject();
        return s.result() == QDialog::Accepted;
    };
    window->SpeedButtonScenarioClick();
    EXPECT_EQ(+ScenarioState.GameLength, length);
    bool stayedOpen = false;
    dialogs->modal = [&](QDialog& d) {
        auto& s = static_cast<TFormScenarioData&>(d);
        EXPECT_EQ(s.MemoScenText->toPlainText().left(18), "HUNFELD CROSSROADS");
        Shot(s, "scenario_data_dialog");
        ExpectCaptionsWhole(s, "Scenario Data");
        // Both players now have the same map side, so accept refuses and leaves the dialog open.
        // Visibility is read inside the script, because RunModal hides the dialog when the script
        // returns.
        s.UpDownp2mapSide->setValue(0);
        // 300 is stored as 90, the upper limit of the game length.
        s.EditEndTurn->setText("300");
        s.accept();
        stayedOpen = s.isVisible();
        s.UpDownp2mapSide->setValue(1);
        s.MemoScenText->setPlainText("Line one*\nLine two");
        // The briefing is written by its own button, apart from the header fields that accept
        // stores.
        s.BitBtnsaveScenTextClick();
        s.accept();
        return s.result() == QDialog::Accepted;
    };
    window->SpeedButtonScenarioClick();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(dialogs->informed.size(), 1u);
    EXPECT_EQ(dialogs->informed[0], "Map sides are the same - cannot close!");
    EXPECT_EQ(+ScenarioState.GameLength, 90);
    // Read in binary, so the line ends are seen as they are in the file: CR LF after both lines,
    // the last one included.
    std::ifstream in(SlotFiles(1).briefing, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "Line one*\r\nLine two\r\n");
}

TEST_F(FormTest, FormationEditorAndRatings)
{
    Load(1);
    dialogs->modal = [&](QDialog& d) {
        auto& f = static_cast<TFormFormeditor&>(d);
        EXPECT_EQ(f.CheckListBoxforms->count(), 400);
        f.CheckListBoxforms->setCurrentRow(6);
        EXPECT_GT(f.ListBoxSubUnits->count(), 0);
        Shot(f, "formations_tab");
        f.PageControl->setCurrentIndex(1);
        Shot(f, "leaders_tab");
        ExpectColumnsFit(*f.StringGridLeaders, "Leaders");
        QAbstractItemModel* m = f.StringGridLeaders->model();
        // Finds the leader with nation 120 in column 3; the row number is also the index into
        // gLeader. The loop ends at the first one found.
        int belov = -1;
        for (int l = 0; l < 1000 && belov < 0; ++l)
            if (m->index(l, 3).data().toString() == "120") belov = l;
        EXPECT_GE(belov, 0);
        // Saving brings both values into range: the rank of 12 typed here becomes 10, and the
        // nation of 120, which was not touched, becomes 0.
        m->setData(m->index(belov, 5), "12", Qt::EditRole);
        f.SpeedButtonSaveLeaderClick();
        EXPECT_EQ(+gLeader[belov].Rank, 10);
        EXPECT_EQ(+gLeader[belov].Nation, 0);
        f.accept();
        return true;
    };
    window->SpeedButtonFormationsClick();
    dialogs->modal = [](QDialog& d) {
        auto& r = static_cast<TFormLeaderRandom&>(d);
        r.EditNatOne->setText("12");
        r.Low[RateMorale]->setText("80");
        // With the range switched off the high value follows the low one, 80 to 80, so the random
        // rating has one possible result and can be checked exactly.
        r.Range[RateMorale]->setChecked(false);
        Shot(r, "ratings_dialog");
        r.ButtonOKClick();
        return true;
    };
    window->SpeedButtonRatingsClick();
    EXPECT_EQ(Cell(0, ColMorale), "80");
    EXPECT_EQ(window->LeaderRandom->High[RateMorale]->text(), "80");
}

TEST_F(FormTest, IconSearchWindow)
{
    Load(1);
    window->SpeedButtonIconSearchClick();
    ASSERT_TRUE(window->SearchIcon->isVisible());
    window->SearchIcon->EditFindIcon->setText("40");
    window->SearchIcon->BitBtnGoClick();
    EXPECT_TRUE(window->SearchIcon->Memo->toPlainText().contains("i40 d41 w42"));
    // Text that is not a number is read as 0, and the box is set to show it.
    window->SearchIcon->EditFindIcon->setText("forty");
    window->SearchIcon->BitBtnGoClick();
    EXPECT_EQ(window->SearchIcon->EditFindIcon->text(), "0");
    window->SearchIcon->PageControl->setCurrentIndex(1);
    window->SearchIcon->EditTargetIcon->setText("40");
    window->SearchIcon->EditNewIcon->setText("45");
    dialogs->answers = {true};
    window->SearchIcon->BitBtnReplaceClick();
    EXPECT_TRUE(window->SearchIcon->Memo->toPlainText().endsWith("Changed 1"));
    Shot(*window->SearchIcon, "icon_search_window");
    // A load refills the window left open over the last scenario.
    dialogs->answers = {true};  // the replaced icons are not saved
    Load(0);
    EXPECT_TRUE(window->SearchIcon->Memo->toPlainText().isEmpty());
}

TEST_F(FormTest, ChangeUnitDataRepairsAndRefillsOnLoad)
{
    Load(1);
    window->SpeedButtonChangeClick();
    TFormCUD& cud = *window->Cud;
    ASSERT_TRUE(cud.isVisible());
    cud.CheckBoxShowProblemUnits->setChecked(true);
    cud.FillUnitList(0);
    EXPECT_EQ(cud.CheckListBoxUnit->item(2)->text(), "002 -Non Problem Unit-");
    EXPECT_GT(cud.ListBoxTargetTypes->count(), 0);
    cud.ListBoxTargetTypes->setCurrentRow(-1);
    cud.CheckListBoxUnit->item(4)->setCheckState(Qt::Checked);
    cud.BitBtnOKClick();  // no target: refused
    EXPECT_EQ(+gUnit[4].ObIndex, 999);
    int m1 = -1;
    // The row's text may go on after the name, so the beginning is compared; the loop stops at the
    // first match.
    for (int i = 0; i < cud.ListBoxTargetTypes->count() && m1 < 0; ++i)
        if (cud.ListBoxTargetTypes->item(i)->text().startsWith("M1A1 Abrams")) m1 = i;
    ASSERT_GE(m1, 0);
    cud.ListBoxTargetTypes->setCurrentRow(m1);
    EXPECT_EQ(cud.LabelName->text(), "M1A1 Abrams");
    cud.CheckListBoxUnit->item(4)->setCheckState(Qt::Checked);
    cud.CheckListBoxUnit->setCurrentRow(4);
    Shot(cud, "change_unit_window");
    Edit(2, ColMen, "many");  // a bad pending edit holds the conversion back
    // The pending cells are read back into the records before the conversion. "many" is no number,
    // so the click stops there: one message, and unit 4 keeps its OB index of 999.
    cud.BitBtnOKClick();
    EXPECT_EQ(+gUnit[4].ObIndex, 999);
    ASSERT_EQ(dialogs->informed.size(), 1u);
    Edit(2, ColMen, "5");  // a good one reaches the table before the grid is filled again
    cud.BitBtnOKClick();
    EXPECT_EQ(Cell(2, ColMen), "5");
    EXPECT_NE(+gUnit[4].ObIndex, 999);
    EXPECT_EQ(Cell(4, ColProblem), "No");
    EXPECT_EQ(Cell(4, ColName), "M1A1 Abrams");
    dialogs->answers = {true};  // the conversion is not saved
    Load(0);  // the window follows the new scenario
    EXPECT_EQ(cud.CheckListBoxUnit->item(0)->text(), "000 -Non Problem Unit-");
    EXPECT_EQ(cud.CheckListBoxUnit->item(20)->text(), "020 ---");  // past Fulda Gap's 20 units
}

TEST_F(FormTest, ProblemListWindowAndItsFile)
{
    Load(1);
    window->ListProblemUnitsClick();
    TFormListProblemUnits& list = *window->ListProblemUnits;
    ASSERT_TRUE(list.isVisible());
    EXPECT_TRUE(list.MemoListProblem->toPlainText().startsWith("Hunfeld Crossroads"));
    Shot(list, "problem_units_window");
    const std::string path = (Folder() / "ProblemList.txt").string();
    dialogs->saveAnswer = QString::fromStdString(path);
    list.BitBtn2Click();
    // Opened in binary, so the test sees that the lines end in CR LF, with the title, the rule and
    // an empty line ahead of the problems.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.substr(0, 20), "Hunfeld Crossroads: ");
    EXPECT_NE(text.find("\r\n===========================\r\n\r\n"), std::string::npos);
}

TEST_F(FormTest, CheckAllShowsTheErrorListAndEndsOnSlotZero)
{
    // Nothing is loaded or edited yet, so the check starts without a question.
    window->CheckAllScenarios();
    ASSERT_TRUE(window->ErrorList->isVisible());
    const QString memo = window->ErrorList->Memo->toPlainText();
    EXPECT_TRUE(memo.startsWith("Start Run"));
    EXPECT_TRUE(memo.contains("Problem Found in scenario 1  --- Hunfeld"));
    EXPECT_TRUE(memo.endsWith("Run Complete"));
    EXPECT_EQ(window->SessionState().LoadedSlot(), 0);
    Shot(*window->ErrorList, "scenario_errors_window");
}

// While the check runs the window repaints with the slot being checked
// selected in the list, so the player sees how far it has gone.
TEST_F(FormTest, CheckAllShowsEachSlotAsItIsChecked)
{
    std::vector<int> rows;
    QTimer probe;
    // A timer of interval 0 fires when the event loop runs and has nothing else to do, so it notes
    // the selected row at the points where the check lets the window repaint. It would collect
    // nothing if the check held up the event loop.
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] { rows.push_back(window->ListBoxScennames->currentRow()); });
    probe.start();
    window->CheckAllScenarios();
    probe.stop();
    ASSERT_GT(rows.size(), 10u);
    // Rows may repeat, since one slot can be seen by several ticks, but they must not go back
    // between slot 0 and the last one.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), kScenarioSlots - 1);
    EXPECT_EQ(window->ListBoxScennames->currentRow(), 0);  // the run ends on slot 0 again
}

TEST_F(FormTest, RenumberKeepsTheLoadedSlotRight)
{
    Load(1);
    window->PageControl1->setCurrentIndex(0);
    // No source row is chosen yet, so the click ends with a message and moves nothing.
    window->SpeedButtonMoveScenClick();
    EXPECT_EQ(dialogs->informed.back(), "Please select a scenario to move in the source scenario column!");
    window->ListViewMoveSource->setCurrentItem(window->ListViewMoveSource->topLevelItem(1));
    window->ListViewMoveSourceClick();
    window->ListViewMoveTarget->setCurrentItem(window->ListViewMoveTarget->topLevelItem(1));
    window->ListViewMoveTargetClick();
    // Slot 1 is both source and target. Carrying the overwrite out could destroy the very file
    // that is to be moved, so the move must fail and the file stay.
    dialogs->answers = {true};  // overwrite "itself"
    window->SpeedButtonMoveScenClick();
    EXPECT_TRUE(dialogs->informed.back().startsWith("Error Moving Scenario!!"));
    EXPECT_TRUE(ScenarioFileExists(1));
    window->ListViewMoveTarget->setCurrentItem(window->ListViewMoveTarget->topLevelItem(25));
    window->ListViewMoveTargetClick();
    // Slot 25 is free, so no overwrite question comes; with no answers queued, one would fail the
    // test.
    window->SpeedButtonMoveScenClick();
    EXPECT_EQ(window->SessionState().LoadedSlot(), 25);  // the move carries the loaded slot
    EXPECT_EQ(window->PanelSourceScenario->text(), "No source");
    EXPECT_EQ(window->ListViewMoveTarget->topLevelItem(25)->text(0), "Hunfeld Crossroads: problem cases, 9/1986");
    // Deleting the loaded slot asks once more and unloads it.
    window->ListViewMoveSource->setCurrentItem(window->ListViewMoveSource->topLevelItem(25));
    window->ListViewMoveSourceClick();
    // Two answers: one for the delete itself, one for the further question because slot 25 is the
    // loaded one.
    dialogs->answers = {true, true};
    window->SpeedButtonDeleteScenarioClick();
    EXPECT_EQ(window->SessionState().LoadedSlot(), -1);
    EXPECT_EQ(window->LabelLoaded->text(), "None Loaded");
    EXPECT_FALSE(ScenarioFileExists(25));
    window->ListViewMoveSource->setCurrentItem(window->ListViewMoveSource->topLevelItem(25));
    window->ListViewMoveSourceClick();
    // Now slot 25 is neither loaded nor there: one question is enough, and the missing file gives
    // the error message.
    dialogs->answers = {true};
    window->SpeedButtonDeleteScenarioClick();
    EXPECT_EQ(dialogs->informed.back(), "error deleting file!");
}

} // namespace
