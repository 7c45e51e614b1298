// The main window driven through its handlers, headless.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "formats/byte_reader.h"

#include "tools/costcalc/forms/form_main.h"

#include "tests/common/qt_monkey.h"
#include "tests/common/widget_fit.h"
#include "tests/costcalc/ob_fixture.h"

namespace costcalc {
namespace {

namespace fs = std::filesystem;
using test::ObFixture;

// Drives the main window by calling its click handlers directly, then compares status text, grid
// cells, dialog texts and the bytes left on disk with what is expected. A typical test builds OB
// bytes with Nation, writes them into the Window's temporary folder, queues answers in
// ScriptedDialogs and calls a handler, which takes those answers from the front of the queues.
// Answers must therefore be queued before the call and in the order the handlers will ask. A
// QApplication has to exist before a widget is made, so App runs ahead of each form's
// construction.
void App() { qt_monkey::EnsureApplication("tallyforge"); }

// Answers the window's dialogs from a script and records what it was asked.
struct ScriptedDialogs : CalcDialogs {
    std::deque<QString> files;   // empty text: cancelled
    std::deque<bool> answers;
    QStringList questions;
    QStringList errors;
    std::vector<FileDialogSetup> fileDialogs;

    // Serves open and save dialogs from one queue, so a test that mixes them lists the paths in
    // click order. The setup is recorded before the queue is looked at, which lets a test check
    // the folder and filter of a dialog that was then cancelled. An empty queue cancels as well as
    // an empty text, but the empty text is also used up, so a cancel can stand between two real
    // answers.
    std::optional<QString> Next(const FileDialogSetup& setup)
    {
        fileDialogs.push_back(setup);
        if (files.empty()) return std::nullopt;
        QString f = files.front();
        files.pop_front();
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
    std::optional<QString> OpenFile(const FileDialogSetup& setup) override { return Next(setup); }
    std::optional<QString> SaveFile(const FileDialogSetup& setup) override { return Next(setup); }
    // The question is recorded even when no answer is queued; it then counts as No, so a question
    // the test did not expect cannot approve a write.
    bool Confirm(const QString& text) override
    {
        questions << text;
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void Error(const QString& text, const QString&) override { errors << text; }
};

// Fills unit entries 1 to 4 and leaves entry 5 unused, which the grid checks rely on. extraCrew
// changes only the crew of entry 1: Nation(3) stores 12 instead of 9, so two files of a set can be
// told apart by their bytes.
ObFixture Nation(int extraCrew = 0)
{
    ObFixture ob;
    // The text goes to the very start of the file, and the window shows it as the OB info after a
    // load. The bound of 80 includes the terminating zero.
    std::snprintf(reinterpret_cast<char*>(ob.bytes.data()), 80, "Starter test nation");
    ob.Weapon(1, "7.62mm MG", {2, 1, 2, 1, 6, 8, 20});
    ob.Weapon(2, "Carl Gustav", {2, 4, 2, 0, 3, 6, 8, 0, 0, 40});
    ob.Weapon(3, "105mm L7", {3, 8, 12, 30, 10, 9, 60, 40, 40});
    ob.Unit(1, "Rifle Squad", 68, 0);
    ob.Put(ob::kUnitCrew, 1, 9 + extraCrew);
    ob.Put(ob::kUnitSpeed, 1, 6);
    ob.Slot(1, 0, 1, 20);
    ob.Slot(1, 1, 2, 2, 4);
    ob.Unit(2, "Leopard 1", 13);
    ob.Put(ob::kUnitCrew, 2, 4);
    ob.Put(ob::kUnitSpeed, 2, 30);
    ob.Put(ob::kUnitFireControl, 2, 25);
    ob.Put(ob::kUnitRangeFinder, 2, 12);
    ob.Put(ob::kUnitVision, 2, 45);
    ob.Armour(2, {10, 4, 2, 12, 5, 3, 1});
    ob.Slot(2, 0, 3, 20, 20);
    ob.Slot(2, 1, 1, 30);
    ob.Unit(3, "HQ", 55);
    ob.Unit(4, "Crew", 54);
    // A stored price that shows up in the old-cost column, so a test can tell the value read from
    // the file from a newly calculated one.
    ob.PutCost(2, 321);
    return ob;
}

// Owns a temporary folder and a form working in it. The dialogs pointer does not own: the object
// belongs to the form, so it must not be used once form is reset.
struct Window {
    fs::path dir;
    ScriptedDialogs* dialogs;
    std::unique_ptr<TFormMain> form;

    explicit Window(const std::string& name, const std::string& ini = {})
    {
        App();
        dir = test::TempFolder("form_" + name);
        // Has to be written before the form is constructed, because tests read the settings from
        // the model straight after construction. The temporary stream closes at the end of the
        // statement, so the file is complete by then.
        if (!ini.empty()) std::ofstream(dir / "tallyforge.INI") << ini;
        auto scripted = std::make_unique<ScriptedDialogs>();
        // Taken before the move below, which leaves scripted null.
        dialogs = scripted.get();
        form = std::make_unique<TFormMain>(QString::fromStdString((dir / "tallyforge").string()), std::move(scripted));
    }
    ~Window()
    {
        // Members are destroyed after this body has run, so without the explicit reset the folder
        // would be deleted while the form still existed.
        form.reset();
        fs::remove_all(dir);
    }
    QString Path(const std::string& file) const { return QString::fromStdString((dir / file).string()); }
    // Rows are counted from 1 here and from 0 in the model. In the costs grid this makes the row
    // equal to the unit entry: row 3 reads model row 2, the HQ. In the scales grid it is one more
    // than the class, so row 256 is class 255.
    QString Cell(QTableView* view, int row, int col) const
    {
        return view->model()->data(view->model()->index(row - 1, col)).toString();
    }
};

// Counts differing bytes outside the cost block, the range from kUnitCost.offset up to but not
// including End(). A difference in length adds one and the common part is still compared, so 0
// means equal length and equal bytes everywhere else.
std::size_t DifferencesOutsideCosts(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    std::size_t n = a.size() == b.size() ? 0 : 1;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i] && (i < ob::kUnitCost.offset || i >= ob::kUnitCost.End())) ++n;
    return n;
}

// Started in a game folder, "Load OB" opens on its OB folder with the modern filter.
TEST(TallyforgeWindow, LoadObOpensOnTheGameFoldersObFiles)
{
    const fs::path game = test::TempFolder("form_game");
    fs::create_directories(game / "game data" / "OObs");
    Nation().WriteTo(game / "game data" / "OObs" / "obat001.obf");
    const QString was = QDir::currentPath();
    // The current folder belongs to the whole process, so it is set before the window is made and
    // put back afterwards for the tests that follow. The inner block destroys the window before
    // the game folder is removed.
    QDir::setCurrent(QString::fromStdString(game.string()));
    {
        Window w("game-folder");
        // No file is queued, so the dialog is cancelled, yet its setup has been recorded for the
        // checks below.
        w.form->BitBtnLoadOBClick();  // cancelled
        ASSERT_FALSE(w.dialogs->fileDialogs.empty());
        EXPECT_EQ(w.dialogs->fileDialogs.back().folder.toStdString(), (game / "game data" / "OObs").string());
        EXPECT_EQ(w.dialogs->fileDialogs.back().selectedFilter, 0);
    }
    QDir::setCurrent(was);
    fs::remove_all(game);
}

// Every title and value of the Costs and Weapons grids reads whole ("*Scaled Value*" with its stars).
TEST(TallyforgeWindow, TheGridsShowEveryTitleAndValueWhole)
{
    Window w("fit");
    Nation().WriteTo(w.dir / "obat001.obf");
    w.dialogs->files = {w.Path("obat001.obf")};
    w.form->BitBtnLoadOBClick();
    ASSERT_TRUE(w.dialogs->errors.isEmpty()) << w.dialogs->errors.join("; ").toStdString();
    w.form->show();
    // Lets the pending show and layout events run, so the column widths are measured on a laid-out
    // window.
    QApplication::processEvents();
    ExpectColumnsFit(*w.form->StringGridCosts, "Costs");
    ExpectColumnsFit(*w.form->StringGridWpns, "Weapons");
    w.form->hide();
}

TEST(TallyforgeWindow, LoadRecalculateSaveChangesOnlyTheCostBlock)
{
    Window w("save");
    TFormMain& f = *w.form;
    EXPECT_EQ(f.windowTitle(), "The Quorvales OOB Cost Calculator V7.00");
    EXPECT_EQ(f.EditOBFileName->text(), "No OB Loaded");
    // The window has not been shown yet, so isVisible would be false for each button before and
    // after the load. isHidden turns false as soon as a button is shown explicitly, even inside a
    // window that is not on screen.
    EXPECT_TRUE(f.BitBtnReCalc->isHidden());
    EXPECT_TRUE(f.BitBtnWriteOOB->isHidden());
    EXPECT_TRUE(f.BitBtnBatchCalc->isHidden());
    EXPECT_FALSE(f.BitBtnBatchCalc->isEnabled());
    EXPECT_EQ(f.EditMultiplier->text(), "1.0");

    // Stays unchanged as the reference for the bytes on disk after the refused and the confirmed
    // write.
    const ObFixture ob = Nation();
    ob.WriteTo(w.dir / "obat001.obf");
    w.dialogs->files = {w.Path("obat001.obf")};
    f.BitBtnLoadOBClick();
    ASSERT_TRUE(w.dialogs->errors.isEmpty()) << w.dialogs->errors.join("; ").toStdString();
    EXPECT_EQ(w.dialogs->fileDialogs.back().selectedFilter, 1);   // no settings: the WW2 filter
    EXPECT_EQ(w.dialogs->fileDialogs.back().folder.toStdString(), w.dir.string() + "/");
    EXPECT_EQ(f.StatusText(), "KRV OOB obat001.obf loaded");
    EXPECT_EQ(f.EditOBFileName->text(), "KRV OOB obat001.obf");
    EXPECT_EQ(f.EditOBInfo->text(), "Starter test nation");
    EXPECT_FALSE(f.BitBtnReCalc->isHidden());
    EXPECT_FALSE(f.BitBtnWriteOOB->isHidden());
    EXPECT_FALSE(f.BitBtnBatchCalc->isHidden());
    EXPECT_TRUE(f.BitBtnBatchCalc->isEnabled());
    EXPECT_EQ(f.EditMultiplier->text(), "1");
    EXPECT_EQ(w.Cell(f.StringGridCosts, 3, kCostScaled), "50");
    EXPECT_EQ(w.Cell(f.StringGridCosts, 4, kCostScaled), "0");
    EXPECT_EQ(w.Cell(f.StringGridCosts, 2, kCostOld), "321");
    EXPECT_EQ(w.Cell(f.StringGridCosts, 5, kCostName), "UNUSED");
    EXPECT_EQ(f.StringGridCosts->model()->headerData(kCostScaled, Qt::Horizontal).toString(), "*Scaled Value*");
    EXPECT_EQ(w.Cell(f.StringGridWpns, 2, kWpnSpecial), "INFATW3");
    EXPECT_EQ(w.Cell(f.StringGridScales, 1, kScaleValue), "40");   // no title row: row 0 is class 0

    f.BitBtnReCalcClick();
    EXPECT_EQ(f.StatusText(), "Points Recalculated");
    f.show();
    // QPixmap::save does not create folders, so the output folder has to exist first.
    fs::create_directories(KRV_TEST_OUTPUT);
    EXPECT_TRUE(f.grab().save(QString(KRV_TEST_OUTPUT) + "/costcalc_main_window.png"));

    // No: nothing is written.
    w.dialogs->answers = {false};
    f.BitBtnWriteOOBClick();
    EXPECT_EQ(test::ReadBytes(w.dir / "obat001.obf"), ob.bytes);
    w.dialogs->answers = {true};
    f.BitBtnWriteOOBClick();
    EXPECT_EQ(w.dialogs->questions.back(), "Overwrite this OOB?");
    EXPECT_EQ(f.StatusText(), "OB File Written OK");
    const auto saved = test::ReadBytes(w.dir / "obat001.obf");
    EXPECT_EQ(DifferencesOutsideCosts(ob.bytes, saved), 0u);
    for (int unit = 1; unit <= 4; ++unit) {
        // The price on screen and the 16-bit value in the file must agree for each filled entry,
        // including the crew entry, whose price is 0.
        const int price = w.Cell(f.StringGridCosts, unit, kCostScaled).toInt();
        EXPECT_EQ(fmt::ReadAt<std::uint16_t>(saved, ob::kUnitCost.At(static_cast<std::size_t>(unit))), price) << unit;
    }
    // The checks above would also pass on a file that already held these prices; this one requires
    // the write to have changed something.
    EXPECT_NE(saved, ob.bytes);
}

TEST(TallyforgeWindow, TheStatusLineNamesEntriesWithWeaponsPastTheTable)
{
    Window w("pasttable");
    ObFixture ob = Nation();
    // The table holds 250 weapons, numbered 0 to 249, so 250 is the first number past it. One such
    // slot is enough to leave the whole entry without a new price, while its old cost and the
    // other entries are unaffected.
    ob.Slot(2, 3, 250);
    ob.Slot(4, 0, 255);
    ob.WriteTo(w.dir / "obat001.obf");
    w.dialogs->files = {w.Path("obat001.obf")};
    TFormMain& f = *w.form;
    f.BitBtnLoadOBClick();
    EXPECT_EQ(f.StatusText(), "KRV OOB obat001.obf loaded - unit entries 2, 4 name weapons past the weapon table (not priced)");
    EXPECT_EQ(w.Cell(f.StringGridCosts, 2, kCostScaled), "");
    EXPECT_EQ(w.Cell(f.StringGridCosts, 2, kCostOld), "321");
    EXPECT_EQ(w.Cell(f.StringGridCosts, 3, kCostScaled), "50");
}

TEST(TallyforgeWindow, AFileTheGameRefusesIsWarnedOfAndOverwrittenOnlyWhenConfirmed)
{
    Window w("refused");
    ObFixture ob = Nation();
    ob.Slot(2, 3, 252);
    ob.WriteTo(w.dir / "obat001.obf");
    w.dialogs->files = {w.Path("obat001.obf")};
    TFormMain& f = *w.form;
    f.BitBtnLoadOBClick();
    // The warning does not stop the load: the write below still works on this file.
    EXPECT_EQ(w.dialogs->errors, QStringList{"The game would refuse this OB file"});
    w.dialogs->answers = {false};
    f.BitBtnWriteOOBClick();
    EXPECT_EQ(w.dialogs->questions.back().toStdString(),
              "The game would refuse this OB file (unit entry 2 names weapon 252 of 250).  Overwrite it all the same?");
    EXPECT_EQ(test::ReadBytes(w.dir / "obat001.obf"), ob.bytes);
    w.dialogs->answers = {true};
    f.BitBtnWriteOOBClick();
    EXPECT_EQ(f.StatusText(), "OB File Written OK");
}

TEST(TallyforgeWindow, FailedLoadsAndWritesAreReported)
{
    Window w("fail");
    TFormMain& f = *w.form;
    Nation().WriteTo(w.dir / "obat001.obf");
    ObFixture shorter = Nation();
    // One byte short is enough for the file to be refused.
    shorter.bytes.resize(ob::kFileSize - 1);
    shorter.WriteTo(w.dir / "obat002.obf");

    // One answer for each of the three load clicks: a good file, the short one and a cancel.
    w.dialogs->files = {w.Path("obat001.obf"), w.Path("obat002.obf"), QString()};
    f.BitBtnLoadOBClick();
    f.BitBtnLoadOBClick();
    EXPECT_EQ(w.dialogs->errors, QStringList{"Could not Load"});
    // The file loaded before stays, with its results.
    EXPECT_EQ(f.EditOBFileName->text(), "KRV OOB obat001.obf");
    EXPECT_EQ(f.Model().ObFileName, (w.dir / "obat001.obf").string());
    EXPECT_EQ(w.Cell(f.StringGridCosts, 3, kCostScaled), "50");
    f.BitBtnLoadOBClick();   // cancelled
    EXPECT_EQ(w.dialogs->errors.size(), 1);

    // The folder "gone" does not exist, so the file cannot be opened for writing although the
    // overwrite is confirmed.
    f.Model().ObFileName = (w.dir / "gone" / "obat001.obf").string();
    w.dialogs->answers = {true};
    f.BitBtnWriteOOBClick();
    EXPECT_EQ(w.dialogs->errors.back(), "FILE WRITE ERROR!!");
    EXPECT_NE(f.StatusText(), "OB File Written OK");
}

TEST(TallyforgeWindow, BatchRunStopsAtTheFirstMissingFile)
{
    Window w("batch");
    TFormMain& f = *w.form;
    Nation().WriteTo(w.dir / "obat001.obf");
    // The extra crew makes the second file differ from the first, so the comparison after the
    // refused batch would notice one written over the other.
    Nation(3).WriteTo(w.dir / "obat002.obf");
    w.dialogs->files = {w.Path("obat001.obf")};
    f.BitBtnLoadOBClick();
    w.dialogs->answers = {false};
    f.BitBtnBatchCalcClick();
    EXPECT_EQ(w.dialogs->questions.back(), "Calculate and save entire KRV OOB set?");
    EXPECT_EQ(test::ReadBytes(w.dir / "obat002.obf"), Nation(3).bytes);

    w.dialogs->answers = {true};
    f.BitBtnBatchCalcClick();
    // The batch builds its names with a capital O, while the files here are in lower case; the run
    // still finds obat002.obf, so case does not matter in the lookup.
    const QString missing = QString::fromStdString(w.dir.string() + "/Obat003.obf");
    // Two messages for one missing file: the failed load reports itself, then the batch names the
    // file it stopped at. The closing status text is the same as for a full run.
    EXPECT_EQ(w.dialogs->errors, (QStringList{"Could not Load", "Couldn't load " + missing + " - batch operation aborted"}));
    EXPECT_EQ(f.StatusText(), "OOB Batch Calculation - Job Complete");
    EXPECT_EQ(f.EditOBFileName->text(), "KRV OOB obat002.obf");
    // overrideCursor is null when no override is active, so this fails if the run leaves a wait
    // cursor behind.
    EXPECT_FALSE(QApplication::overrideCursor());
    for (const char* name : {"obat001.obf", "obat002.obf"}) {
        const auto bytes = test::ReadBytes(w.dir / name);
        EXPECT_EQ(fmt::ReadAt<std::uint16_t>(bytes, ob::kUnitCost.At(3)), 50) << name;
    }
}

TEST(TallyforgeWindow, Ww2FilesAreToldByTheirPathAndBatchTheirOwnSet)
{
    Window w("ww2");
    TFormMain& f = *w.form;
    fs::create_directories(w.dir / "QDOB");
    Nation().WriteTo(w.dir / "QDOB" / "obat001.obf");   // a "qdob" folder makes it a WW2 file
    // The WW2 batch goes through the qdob names, not the name of the loaded file: it prices
    // qdob001.obf and stops at the missing Qdob002.obf.
    Nation().WriteTo(w.dir / "QDOB" / "qdob001.obf");
    w.dialogs->files = {w.Path("QDOB/obat001.obf")};
    f.BitBtnLoadOBClick();
    EXPECT_TRUE(f.Model().IsWw2Set);
    EXPECT_EQ(f.StatusText(), "WW2 OOB obat001.obf loaded");
    EXPECT_EQ(f.EditOBFileName->text(), "WW2 OOB obat001.obf");
    EXPECT_EQ(w.Cell(f.StringGridScales, 256, kScaleName), "Heavy Glider");

    w.dialogs->answers = {true};
    f.BitBtnBatchCalcClick();
    EXPECT_EQ(w.dialogs->questions.back(), "Calculate and save entire WW2 OOB set?");
    const QString missing = QString::fromStdString(w.dir.string() + "/QDOB/Qdob002.obf");
    EXPECT_EQ(w.dialogs->errors.back(), "Couldn't load " + missing + " - batch operation aborted");
    EXPECT_EQ(f.EditOBFileName->text(), "WW2 OOB qdob001.obf");
    EXPECT_EQ(fmt::ReadAt<std::uint16_t>(test::ReadBytes(w.dir / "QDOB" / "qdob001.obf"), ob::kUnitCost.At(3)), 50);
}

// A dialog that fails with an exception: the handler reports it instead of
// letting it into the event loop.
struct BrokenDialogs : ScriptedDialogs {
    std::optional<QString> OpenFile(const FileDialogSetup&) override { throw std::runtime_error("dialog broke"); }
};

TEST(TallyforgeWindow, HandlersReportExceptionsInsteadOfPassingThemOn)
{
    App();
    auto broken = std::make_unique<BrokenDialogs>();
    BrokenDialogs* dialogs = broken.get();
    TFormMain f("/nonexistent/tallyforge", std::move(broken));
    f.BitBtnLoadOBClick();
    f.BitBtnLoadScalesClick();
    // One message per handler, carrying the exception's own text.
    EXPECT_EQ(dialogs->errors, (QStringList{"dialog broke", "dialog broke"}));
    EXPECT_EQ(f.EditOBFileName->text(), "No OB Loaded");
}

TEST(TallyforgeWindow, SettingsAndScaleSets)
{
    Window w("scales", "[Options]\r\nFileMode=1\r\nDebugText=1\r\n");
    TFormMain& f = *w.form;
    EXPECT_TRUE(f.Model().FileModeOn);
    EXPECT_TRUE(f.Model().DebugTextOn);
    Nation().WriteTo(w.dir / "obat001.obf");
    w.dialogs->files = {w.Path("obat001.obf")};
    f.BitBtnLoadOBClick();
    // Without settings the same click opens on filter 1; with this INI file it opens on 0.
    EXPECT_EQ(w.dialogs->fileDialogs.back().selectedFilter, 0);
    EXPECT_TRUE(fs::exists(w.dir / kDebugFileName));
    EXPECT_FALSE(f.BitBtnLoadScales->isHidden());

    std::string lines;
    // 255 lines are one short of the 256 classes, so the first set must fail; the second gets the
    // missing line.
    for (int i = 0; i < 255; ++i) lines += "20\r\n";
    std::ofstream(w.dir / "short.sss") << lines;
    std::ofstream(w.dir / "full.sss") << lines << "20\r\n";
    // Two loads and then the save. "Full.sss" is spelled differently from the file on disk and
    // must still load, and the status line shows the path in lower case.
    w.dialogs->files = {w.Path("short.sss"), w.Path("Full.sss"), w.Path("saved.sss")};
    f.BitBtnLoadScalesClick();
    EXPECT_EQ(f.StatusText(), "ScaleSet " + w.Path("short.sss").toLower() + " LOAD FAILED!");
    f.BitBtnLoadScalesClick();
    EXPECT_EQ(f.StatusText(), "ScaleSet " + w.Path("full.sss").toLower() + " loaded OK");
    EXPECT_EQ(w.Cell(f.StringGridScales, 256, kScaleValue), "20");
    // A cell edited past what the field holds counts as 999.
    f.StringGridScales->model()->setData(f.StringGridScales->model()->index(55, kScaleValue), "1000");
    f.BitBtnsavescalesClick();
    EXPECT_EQ(f.StatusText(), "ScaleSet " + w.Path("saved.sss").toLower() + " saved OK");
    const auto bytes = test::ReadBytes(w.dir / "saved.sss");
    // The neighbours still hold 20, so only the edited class was changed and written as 999.
    EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("20\r\n999\r\n20\r\n"), std::string::npos);

    // A recalculation with these scales keeps the HQ at 50 of its own scale.
    f.BitBtnReCalcClick();
    // The HQ's total is its price times its scale: 50 x 999 = 49950. Dividing by the same scale
    // gives 50 again, so the scaled value does not depend on the scale chosen.
    EXPECT_EQ(w.Cell(f.StringGridCosts, 3, kCostTotal), "49950");
    EXPECT_EQ(w.Cell(f.StringGridCosts, 3, kCostScaled), "50");
}

} // namespace
} // namespace costcalc
