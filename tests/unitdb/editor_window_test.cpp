// The editor's main window headless: loading, committing, saving, the
// questions before edits are dropped, the dumps and the pictures a person sees.
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/ob_layout.h"

#include "tools/unitdb/forms/hint_filter.h"
#include "tools/unitdb/forms/pick_form.h"
#include "tools/unitdb/forms/splash.h"

#include "tests/common/failing_writes.h"
#include "tests/unitdb/editor_window_util.h"

namespace unitdb::test {
namespace {

TEST(EditorWindow, StartsOnTheLoadPageWithTheStarterFiles)
{
    EditorGameFolder folder("start");
    EditorWindow w(folder);
    EXPECT_EQ(w.form->windowTitle().toStdString(), "Gravlin for Ostrel : No File Loaded ");
    EXPECT_EQ(w.form->CurrentPage, EditorPage::LoadSave);
    // One line for each file number from 1 to 99, so the row is the number less one: row 6 is
    // obat07. A leading question mark marks a file that is not in the folder, as on row 94.
    ASSERT_EQ(w.form->JexListBox->count(), 99);
    EXPECT_EQ(w.form->JexListBox->item(6)->text().toStdString(), "obat07 - GB");
    EXPECT_EQ(w.form->JexListBox->item(0)->text().toStdString(), "obat01 - Egypt");
    EXPECT_EQ(w.form->JexListBox->item(94)->text().toStdString(), " ? obat95 - Nation 95");
    EXPECT_EQ(w.form->JexListBox->currentRow(), 0);   // the first file found
    // With no file loaded there is nothing to save, and tab 0 stays hidden.
    EXPECT_FALSE(w.form->SaveBtn->isEnabled());
    EXPECT_FALSE(w.form->Viewer->isTabVisible(0));
    // A missing file is refused with the directory hint.
    w.form->JexListBox->setCurrentRow(94);
    w.form->OpenBtnClick();
    ASSERT_EQ(w.dialogs->messages.size(), 1u);
    EXPECT_EQ(w.dialogs->messages[0].text, "Try changing your current directory !");
    EXPECT_FALSE(w.form->FileLoaded());
    w.form->resize(1000, 700);
    SavePng(*w.form, "unitdb_load_save_page.png");
}

// Enter on the selected line loads it, as a double click does; the window opens mid-screen, so the
// About box and the picture browser that centre on it do too.
TEST(EditorWindow, EnterOnALineLoadsItAndTheWindowOpensMidScreen)
{
    EditorGameFolder folder("enter-load");
    EditorWindow w(folder);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The distance is the sum of the horizontal and vertical offsets. Two pixels are allowed
    // because halving an odd width or height rounds.
    EXPECT_LE((w.form->geometry().center() - area.center()).manhattanLength(), 2)
        << "the window opens at " << w.form->x() << ", " << w.form->y();
    // The window is shown so that the list can take the focus before the key is sent.
    w.form->show();
    w.form->JexListBox->setCurrentRow(6);
    w.form->JexListBox->setFocus();
    QTest::keyClick(w.form->JexListBox, Qt::Key_Return);
    EXPECT_TRUE(w.form->FileLoaded());
    EXPECT_EQ(w.form->CurrentNation(), 7);
    w.form->hide();
}

// Started outside a game folder the list is empty and the status bar says which folder is missing.
TEST(EditorWindow, StartedOutsideAGameFolderSaysWhatIsMissing)
{
    // The form is built directly here, without the EditorWindow helper, and Qt needs its
    // application object before the first widget.
    EnsureApp();
    obtest::TempDir dir("no-game");
    auto d = std::make_unique<ScriptedDialogs>();
    TSDIAppForm form(dir.path.string(), dir.path.string(), std::move(d));
    EXPECT_EQ(form.JexListBox->count(), 0);
    const std::string status = form.StatusText().toStdString();
    EXPECT_NE(status.find("No OB folder"), std::string::npos) << status;
    EXPECT_NE(status.find("OObs"), std::string::npos) << status;
    // a game data/OObs folder without OB files is named as such
    fs::create_directories(dir.path / "game data" / "OObs");
    TSDIAppForm empty(dir.path.string(), dir.path.string(), std::make_unique<ScriptedDialogs>());
    // rfind with position 0 tests only the start of the text, so the result 0 means the status
    // begins with this sentence; the folder name that follows is left open.
    EXPECT_EQ(empty.StatusText().toStdString().rfind("No OB files (obat001.obf .. obat099.obf) in ", 0), 0u)
        << empty.StatusText().toStdString();
}

// Edits one unit field and one weapon field through the window, then compares the saved file byte
// by byte with a copy read beforehand. A stray write elsewhere shows up as an extra offset in the
// list.
TEST(EditorWindow, CommittedUnitAndWeaponAreTheOnlyBytesSaved)
{
    EditorGameFolder folder("commit_save");
    const fs::path file = folder.obFolder / "obat007.obf";
    const auto before = obtest::ReadFile(file);
    EditorWindow w(folder);
    w.Load(7);
    ASSERT_TRUE(w.form->FileLoaded());
    EXPECT_EQ(w.form->CurrentPage, EditorPage::Units);
    EXPECT_EQ(w.LabelText("UnitNumLabel"), "Unit 001");
    // The new value is worked out from the stored one, so the byte is sure to differ whatever the
    // starter file holds.
    std::string speed = w.Text("UnitSpeedEdit");
    // A foot unit's disabled season fields carry the main icon, which Commit stores.
    bool seasonsFollowIcon = !w.form->Edit("UnitWinterIconEdit")->isEnabled();
    EXPECT_EQ(w.Text("UnitWinterIconEdit"), w.Text("UnitIconEdit"));
    w.Type("UnitSpeedEdit", std::to_string(std::stoi(speed) + 1));
    EXPECT_TRUE(w.form->PageHasEdits(EditorPage::Units));
    w.form->CommitButtonClick();
    EXPECT_FALSE(w.form->PageHasEdits(EditorPage::Units));
    // Commit acts on the page in front, so the unit is committed before the switch and the weapon
    // after it.
    w.form->Viewer->setCurrentWidget(w.form->Weapons);
    EXPECT_EQ(w.form->CurrentPage, EditorPage::Weapons);
    std::string range = w.Text("WeaponRangeEdit");
    w.Type("WeaponRangeEdit", std::to_string(std::stoi(range) + 3));
    w.form->CommitButtonClick();
    w.form->SaveBtnClick();
    EXPECT_TRUE(w.dialogs->questions.empty());
    EXPECT_EQ(w.form->StatusText().toStdString(), "Saved " + (folder.obFolder / "obat007.obf").string());
    // Save Current File (Ctrl+S) names the same file, not a name without its extension.
    w.form->StatusBar->clearMessage();
    w.form->SaveAs1->trigger();
    EXPECT_EQ(w.form->StatusText().toStdString(), "Saved " + (folder.obFolder / "obat007.obf").string());
    const auto after = obtest::ReadFile(file);
    // Equal sizes are a precondition of the loop below, which uses one index for both buffers.
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back(i);
    // The obsolete weapon size byte is committed as 0.
    std::vector<std::size_t> expected = {6080 + 1, 41080 + 1};
    if (before[4330 + 1] != 0) expected.insert(expected.begin(), 4330 + 1);
    // A season icon counts as changed only if its byte on disk differed from the main icon's.
    // Where they were already equal, Commit stores the same value and no offset appears.
    if (seasonsFollowIcon && before[101080 + 2] != before[88080 + 2]) expected.push_back(101080 + 2);
    if (seasonsFollowIcon && before[103080 + 2] != before[88080 + 2]) expected.push_back(103080 + 2);
    EXPECT_EQ(changed, expected);
    // Reloaded, the page shows the committed values.
    w.Load(7);
    EXPECT_EQ(w.Text("UnitSpeedEdit"), std::to_string(std::stoi(speed) + 1));
}

// Saving with typed but uncommitted text asks first. Cancel must leave the text on the page, and
// Yes must commit it and go on to write the file in the same call.
TEST(EditorWindow, SaveOffersToCommitThePageFirst)
{
    EditorGameFolder folder("save_uncommitted");
    EditorWindow w(folder);
    w.Load(7);
    w.Type("UnitnameEdit", "Renamed");
    w.dialogs->answers = {Answer::Cancel};
    w.form->SaveBtnClick();
    EXPECT_EQ(w.dialogs->questions.size(), 1u);
    EXPECT_EQ(w.Text("UnitnameEdit"), "Renamed");
    w.dialogs->answers = {Answer::Yes};
    w.form->SaveBtnClick();
    // Read back through a separate document, so the name is known to have reached the disk. It is
    // looked for in unit 1, the unit shown after a load.
    EditorDocument reread;
    reread.doc.obFolder = folder.obFolder.string();
    reread.doc.currentNation = 7;
    ASSERT_EQ(LoadOBRecord(reread.doc, 7), 0);
    EXPECT_EQ(reread.doc.record.units[1].name, "Renamed");
}

TEST(EditorWindow, LoadWithUnsavedEditsAsksAndCancelKeepsThem)
{
    EditorGameFolder folder("load_asks");
    EditorWindow w(folder);
    w.Load(7);
    w.Type("UnitnameEdit", "Edited");
    // Cancel stops the load altogether: nation 7 stays in the window together with the typed name.
    w.dialogs->answers = {Answer::Cancel};
    w.Load(11);
    EXPECT_EQ(w.dialogs->questions.size(), 1u);
    EXPECT_EQ(w.form->CurrentNation(), 7);
    EXPECT_EQ(w.Text("UnitnameEdit"), "Edited");
    // Committed but not saved counts too.
    w.form->CommitButtonClick();
    EXPECT_TRUE(w.form->AnyUnsavedEdits());
    // For this question Yes means that the edits may be dropped, so the load goes ahead and the
    // new file starts without unsaved edits.
    w.dialogs->answers = {Answer::Yes};
    w.Load(11);
    EXPECT_EQ(w.form->CurrentNation(), 11);
    EXPECT_FALSE(w.form->AnyUnsavedEdits());
}

TEST(EditorWindow, ExitAsksAndNoKeepsTheWindow)
{
    EditorGameFolder folder("exit");
    EditorWindow w(folder);
    w.Load(7);
    w.Type("UnitnameEdit", "Edited");
    // A Qt event starts out accepted, so finding it not accepted shows that the window turned the
    // close down.
    QCloseEvent no;
    w.dialogs->answers = {Answer::No};
    QApplication::sendEvent(w.form.get(), &no);
    EXPECT_FALSE(no.isAccepted());
    ASSERT_EQ(w.dialogs->questions.size(), 1u);
    EXPECT_NE(w.dialogs->questions[0].find("Do you really want to quit?\r\n\r\n - Have you saved all your edits?"),
              std::string::npos);
    // The warning about unsaved edits is part of the same single question, and typed text that was
    // never committed is enough to bring it up.
    EXPECT_NE(w.dialogs->questions[0].find("not been saved"), std::string::npos);
}

// Dumping covers the files of other nations as well, so the test makes sure that the loaded
// record, its nation and its unsaved state come through unchanged.
TEST(EditorWindow, DumpAllKeepsTheDocumentInHand)
{
    EditorGameFolder folder("dump_all");
    EditorWindow w(folder);
    w.Load(7);
    w.Type("UnitnameEdit", "Kept");
    // Committed but not saved, so memory and disk now differ. The last check relies on this to
    // tell which of the two was dumped.
    w.form->CommitButtonClick();
    w.dialogs->answers = {Answer::Yes};
    w.form->ExportBtnClick();
    EXPECT_EQ(w.form->CurrentNation(), 7);
    EXPECT_EQ(w.form->Document().doc.record.units[1].name, "Kept");
    EXPECT_TRUE(w.form->AnyUnsavedEdits());
    // A sample over three nations and the three kinds of table: units, weapons and formations.
    for (const char* f : {"obatDUMP07unit.csv", "obatDUMP11wpns.csv", "obatDUMP44fmns.csv"})
        EXPECT_TRUE(fs::exists(folder.obFolder / f)) << f;
    EXPECT_FALSE(fs::exists(folder.obFolder / "obatDUMP95unit.csv"));   // missing files are skipped
    // Going through the missing numbers must not create OB files for them either.
    EXPECT_FALSE(fs::exists(folder.obFolder / "obat099.obf"));
    EXPECT_EQ(w.form->StatusText().toStdString(), "Text files written to " + folder.obFolder.string());
    // The dumped text of nation 7 is the file on disk, not the edit in hand.
    auto unitCsv = obtest::ReadFile(folder.obFolder / "obatDUMP07unit.csv");
    // The commas make this match a whole CSV field, so a longer text that merely contains the word
    // does not count.
    EXPECT_EQ(std::string(unitCsv.begin(), unitCsv.end()).find(",Kept,"), std::string::npos);
}

// Makes saving fail in two ways, through a folder that takes no new file and through a limit on
// file growth. Each failure adds one message, and the edits stay marked as unsaved after the
// first.
TEST(EditorWindow, AFailedSaveReportsAndLeavesTheOldFile)
{
    EditorGameFolder folder("save_fails");
    EditorWindow w(folder);
    w.Load(7);
    w.Type("UnitnameEdit", "Never");
    w.form->CommitButtonClick();
    // A folder nobody may write into, root included.
    w.dialogs->saveFiles = {QString("/proc/obat007.obf")};
    w.form->SaveAsBtnClick();
    ASSERT_EQ(w.dialogs->messages.size(), 1u);
    EXPECT_EQ(w.dialogs->messages[0].kind, BoxKind::Error);
    EXPECT_NE(w.form->StatusText().toStdString().find("Not saved"), std::string::npos);
    EXPECT_TRUE(w.form->AnyUnsavedEdits());
    // Taken between the two failures, as the reference for the second, which aims at the real
    // file.
    const auto before = obtest::ReadFile(folder.obFolder / "obat007.obf");
    {
        // The guard is confined to this block, so it is gone before the checks and the clean-up of
        // the folder.
        const krv_test::NoFileGrowth full;
        w.form->SaveBtnClick();
    }
    EXPECT_EQ(w.dialogs->messages.size(), 2u);
    // The old file must survive byte for byte, so a failed save may not leave it cut short or half
    // written.
    EXPECT_EQ(obtest::ReadFile(folder.obFolder / "obat007.obf"), before);
}

TEST(EditorWindow, SaveAsRefusesNamesLongerThanTwelve)
{
    EditorGameFolder folder("save_as");
    EditorWindow w(folder);
    w.Load(7);
    // The two names are used up in order, one for each Save As. obat007copy.obf has 15 characters
    // and is refused; obat098.obf has 11 and passes the limit of 12.
    w.dialogs->saveFiles = {QString::fromStdString((folder.obFolder / "obat007copy.obf").string()),
                            QString::fromStdString((folder.obFolder / "obat098.obf").string())};
    w.form->SaveAsBtnClick();
    EXPECT_EQ(w.dialogs->messages.size(), 1u);
    // Cut to twelve characters the refused name would read "obat007copy.", so this rules out a
    // save under a shortened name.
    EXPECT_FALSE(fs::exists(folder.obFolder / "obat007copy."));
    w.form->SaveAsBtnClick();
    EXPECT_TRUE(fs::exists(folder.obFolder / "obat098.obf"));
    // Row 97 is file 98. The line now begins with the file name and not with a question mark, so
    // the list was refreshed after the save.
    EXPECT_EQ(w.form->JexListBox->item(97)->text().toStdString().substr(0, 6), "obat98");
    // Saving under the number 98 does not turn the loaded nation into 98.
    EXPECT_EQ(w.form->CurrentNation(), 7);
}

TEST(EditorWindow, ARefusedUnitCommitKeepsThePage)
{
    EditorGameFolder folder("refused_commit");
    EditorWindow w(folder);
    w.Load(7);
    // Copied by value, because the whole entry is compared with it after the commit attempt.
    OBUnit stored = w.form->Document().doc.record.units[1];
    // This class together with a weapon in slot 1 is a combination Commit turns down. The harmless
    // new name is there to show that nothing of the page is stored, while the typed text stays for
    // correction.
    w.Type("UnitClassEdit", "60");
    w.Type("UnitWpn1Edit", "1");
    w.Type("UnitnameEdit", "Spotter");
    w.form->CommitButtonClick();
    EXPECT_EQ(w.Text("UnitnameEdit"), "Spotter");
    EXPECT_EQ(w.form->Document().doc.record.units[1], stored);
    ASSERT_FALSE(w.dialogs->messages.empty());
    EXPECT_EQ(w.dialogs->messages[0].kind, BoxKind::Error);
}

TEST(EditorWindow, StepFindRestoreAndClear)
{
    EditorGameFolder folder("step_find");
    EditorWindow w(folder);
    w.Load(7);
    std::string first = w.Text("UnitnameEdit");
    w.Type("UnitnameEdit", "typed");
    w.form->Fwd1BtnClick();
    w.form->Back1BtnClick();
    EXPECT_EQ(w.Text("UnitnameEdit"), first);   // the stored value, not the edit
    // The mouse-down handler steps by ten: from unit 1 to unit 11, which is row 10 of the list.
    w.form->Fwd1BtnMouseDown();
    EXPECT_EQ(w.form->CurrentUnit, 11);
    EXPECT_EQ(w.form->UnitListBox->currentRow(), 10);
    // Typed in lower case on purpose: the search ignores case, and the text is turned to capitals,
    // as the message for a failed search shows.
    w.form->EditFind->setCurrentText("chieftain");
    w.form->SpeedButtonFindClick();
    EXPECT_NE(UpperCased(w.Text("UnitnameEdit")).find("CHIEFTAIN"), std::string::npos);
    // Searching again for the same text must not add a second line to the search history.
    w.form->SpeedButtonFindClick();
    EXPECT_EQ(w.form->EditFind->count(), 1);
    w.form->EditFind->setCurrentText("no such name");
    w.form->SpeedButtonFindClick();
    EXPECT_EQ(w.dialogs->messages.back().text, "Could not find a unit name containing NO SUCH NAME");
    // Erase blanks only the page. Restore can bring the name back because the record still has it.
    w.form->EraseButtonClick();
    EXPECT_EQ(w.Text("UnitClassEdit"), "216");
    EXPECT_EQ(w.Text("UnitnameEdit"), "");
    w.form->RestoreButtonClick();
    EXPECT_NE(w.Text("UnitnameEdit"), "");
    // The load page has no entry to commit or restore, so both buttons do no more than report in
    // the status bar, each with its own text.
    w.form->Viewer->setCurrentWidget(w.form->Load);
    w.form->CommitButtonClick();
    EXPECT_EQ(w.form->StatusText().toStdString(), "Unknown Page!");
    w.form->RestoreButtonClick();
    EXPECT_EQ(w.form->StatusText().toStdString(), "Wrong Page");
}

TEST(EditorWindow, MoveAsksBeforeOverwritingANamedTarget)
{
    EditorGameFolder folder("move");
    EditorWindow w(folder);
    w.Load(7);
    // A reference to the live record, so the checks below see the effect of each move. The names
    // are copied as strings because the entries themselves change.
    const OBRecord& r = w.form->Document().doc.record;
    std::string name1 = r.units[1].name, name2 = r.units[2].name;
    ASSERT_FALSE(name2.empty());
    // In the pick list the line equals the unit number, since the list starts with entry 0; in
    // UnitListBox the row is one less.
    w.dialogs->modal = {PickLine(2)};
    w.dialogs->answers = {Answer::No};
    w.form->SpeedButton_MoveClick();
    EXPECT_EQ(r.units[1].name, name1);
    EXPECT_EQ(r.units[2].name, name2);
    // No Yes is queued for this move: the target has no name, so nothing would be lost by writing
    // over it.
    w.dialogs->modal = {PickLine(900)};
    w.form->SpeedButton_MoveClick();
    EXPECT_EQ(r.units[900].name, name1);
    // A move empties the source entry, and the window then follows the unit to its new number.
    EXPECT_EQ(r.units[1].name, "");
    EXPECT_EQ(w.form->CurrentUnit, 900);
    // Cancelled pick: nothing.
    w.form->SpeedButton_MoveClick();
    EXPECT_EQ(w.form->CurrentUnit, 900);
}

// A pick changes the edit field and the label beside it, while the record waits for Commit. The
// nation pick at the end shows both sides: the label reads Russia and the stored nation is still
// not 11.
TEST(EditorWindow, PickButtonsFillThePageOnly)
{
    EditorGameFolder folder("picks");
    EditorWindow w(folder);
    w.Load(7);
    std::string slot = w.Text("UnitWpn1Edit"), label = w.LabelText("UnitWpn1NameLbl");
    // With no dialog script queued the pick counts as cancelled, yet its title is still recorded,
    // which is what the check on modalTitles uses.
    w.form->UnitWpnPickBtnClick(1);   // cancelled
    EXPECT_EQ(w.Text("UnitWpn1Edit"), slot);
    EXPECT_EQ(w.LabelText("UnitWpn1NameLbl"), label);
    EXPECT_EQ(w.dialogs->modalTitles.back(), "Pick List : Unit Weapon");
    w.dialogs->modal = {PickLine(0)};
    w.form->UnitWpnPickBtnClick(1);
    EXPECT_EQ(w.Text("UnitWpn1Edit"), "0");
    EXPECT_EQ(w.LabelText("UnitWpn1NameLbl"), "");
    w.dialogs->modal = {PickLine(11)};
    w.form->UnitGetNationBtnClick();
    EXPECT_EQ(w.LabelText("UnitNationLabel"), "Russia");
    EXPECT_NE(w.form->Document().doc.record.units[1].nation, 11);
    // The pick list a person sees.
    w.form->PickForm->FillList("Pick List : Unit Weapon",
                               PickLines(PickKind::PickWeapon, w.form->Document().doc.record, w.form->Settings().names, 0));
    w.form->PickForm->Select(12);
    SavePng(*w.form->PickForm, "unitdb_pick_list.png");
}

// Walks through the pages and saves a picture of each for a person to look at. Only what can be
// tested without looking, such as the help address, the splash position and its timer, is checked
// in code.
TEST(EditorWindow, PagesAPersonSees)
{
    EditorGameFolder folder("pages");
    EditorWindow w(folder);
    w.form->resize(1100, 720);
    w.Load(7);
    w.form->show();
    SavePng(*w.form, "unitdb_units_page.png");
    w.form->Viewer->setCurrentWidget(w.form->Weapons);
    SavePng(*w.form, "unitdb_weapons_page.png");
    w.form->Viewer->setCurrentWidget(w.form->Info);
    EXPECT_EQ(w.Text("GravoCommentEdit"), w.form->Document().doc.record.comment);
    SavePng(*w.form, "unitdb_info_page.png");
    w.form->About1Click();
    EXPECT_EQ(w.dialogs->modalTitles.size(), 1u);
    SavePng(*w.form->AboutBox, "unitdb_about_box.png");
    w.form->Button1Click();
    // The help page goes through the scripted dialogs, which record the address, so no browser
    // opens during the test.
    ASSERT_EQ(w.dialogs->urls.size(), 1u);
    EXPECT_TRUE(w.dialogs->urls[0].toLocalFile().endsWith("GVKRVHelp.htm"));
    TSplash splash(folder.editorFolder.string());
    EXPECT_TRUE(splash.Timer1->isActive());
    // The splash opens in the middle of the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(splash.geometry().center(), screen.center());
    SavePng(splash, "unitdb_splash.png");
    // Releasing a key dismisses the splash early; the stopped timer is the sign that the key was
    // handled.
    QKeyEvent key(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&splash, &key);
    EXPECT_FALSE(splash.Timer1->isActive());
    w.form->hide();
}

TEST(EditorWindow, InfoCommitStoresTheComment)
{
    EditorGameFolder folder("info");
    EditorWindow w(folder);
    w.Load(7);
    w.form->Viewer->setCurrentWidget(w.form->Info);
    // The spaces at both ends are deliberate: the comment has to be stored exactly as typed,
    // without trimming.
    w.Type("GravoCommentEdit", "  my comment ");
    EXPECT_TRUE(w.form->PageHasEdits(EditorPage::Info));
    w.form->CommitButtonClick();
    EXPECT_EQ(w.form->Document().doc.record.comment, "  my comment ");
    EXPECT_FALSE(w.form->PageHasEdits(EditorPage::Info));
}

} // namespace
} // namespace unitdb::test

namespace unitdb::test {
namespace {

TEST(EditorWindow, HintsOffShowNoTooltips)
{
    EditorGameFolder folder("hints_off");
    fs::path ini = folder.editorFolder / "GVKRV.ini";
    auto text = obtest::ReadFile(ini);
    std::string s(text.begin(), text.end());
    // The setting is rewritten before the window is built, since the form takes its settings from
    // the file then. If "Hints=1" were not in the file, find would return npos and replace would
    // throw, so the test cannot pass on an unchanged file.
    s.replace(s.find("Hints=1"), 7, "Hints=0");
    obtest::WriteFile(ini, std::vector<std::uint8_t>(s.begin(), s.end()));
    EditorWindow w(folder);
    EXPECT_FALSE(w.form->Settings().hints);
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    EXPECT_TRUE(QApplication::sendEvent(w.form->OpenBtn, &tip));   // eaten by the filter
    EXPECT_FALSE(tip.isAccepted() && QToolTip::isVisible());
    // The counterpart: an untouched folder has hints on, so the result above comes from the edited
    // line and not from a default.
    EditorGameFolder on("hints_on");
    EditorWindow v(on);
    EXPECT_TRUE(v.form->Settings().hints);
}

// Starts at the upper end of the range, 32000. The first button, up, must leave the value there,
// and the second, down, takes it to 31999.
TEST(EditorWindow, IconArrowsStepWithinTheirRange)
{
    EditorGameFolder folder("arrows");
    EditorWindow w(folder);
    w.Load(7);
    w.Type("UnitIconEdit", "32000");
    auto* arrows = w.form->findChild<QWidget*>("UpDown1");
    ASSERT_NE(arrows, nullptr);
    // findChildren returns the buttons in the order they were added to their parent, so index 0 is
    // up and index 1 is down.
    auto buttons = arrows->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    buttons[0]->click();
    EXPECT_EQ(w.Text("UnitIconEdit"), "32000");
    buttons[1]->click();
    EXPECT_EQ(w.Text("UnitIconEdit"), "31999");
}

} // namespace
} // namespace unitdb::test

namespace unitdb::test {
namespace {

TEST(EditorWindow, HintPauseIsTheStylesTooltipDelay)
{
    EnsureApp();
    // Qt asks the application's style how many milliseconds to wait before showing a tooltip, so
    // the configured pause takes effect through this hint.
    HintPauseStyle style(1500);
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1500);
}

// OB files the editor can open but the game would refuse: the editor says why
// on loading, and saves over such a file only when the user says so.
struct RefusedFile {
    // The end of the expected text, shared by the warning on loading and the question on saving.
    const char* reason;
    // Changes the bytes of a good file in place to produce the fault.
    std::function<void(std::vector<std::uint8_t>&)> spoil;
};

TEST(HostileObFiles, AFileTheGameRefusesIsWarnedOfAndSavedOnlyWhenAsked)
{
    // The first case sets one weapon slot of unit 19 to 252, above the limit of 250. The second
    // adds 195000 - 191080 = 3920 bytes at the end. The third fills the whole file with 0xFF, so
    // the first fault met is 255 in unit 0.
    const std::vector<RefusedFile> cases = {
        {"unit entry 19 names weapon 252 of 250", [](std::vector<std::uint8_t>& b) { b[ob::kUnitWeapons.At(19) + 2] = 252; }},
        {"195000 bytes; an OB file has 191080", [](std::vector<std::uint8_t>& b) { b.resize(195000, 0xFF); }},
        {"unit entry 0 names weapon 255 of 250", [](std::vector<std::uint8_t>& b) { std::fill(b.begin(), b.end(), 0xFF); }},
    };
    for (const RefusedFile& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case gets its own folder, because the save at the end of the loop writes over the
        // file.
        EditorGameFolder folder("refused");
        const fs::path file = folder.obFolder / "obat007.obf";
        std::vector<std::uint8_t> bytes = obtest::ReadFile(file);
        c.spoil(bytes);
        obtest::WriteFile(file, bytes);
        EditorWindow w(folder);
        w.Load(7);
        ASSERT_TRUE(w.form->FileLoaded());
        ASSERT_FALSE(w.dialogs->messages.empty());
        EXPECT_EQ(w.dialogs->messages.back().caption, "OB File Warning");
        // The load itself succeeds. The refusal is only a warning, so that such a file can still
        // be opened and edited.
        EXPECT_EQ(w.dialogs->messages.back().text, std::string("The game would refuse obat007.obf: ") + c.reason);
        w.form->SaveBtnClick();   // answered No
        ASSERT_FALSE(w.dialogs->questions.empty());
        EXPECT_NE(w.dialogs->questions.back().find(std::string("The game would refuse this OB file: ") + c.reason),
                  std::string::npos);
        // After No the file must still hold exactly the spoiled bytes.
        EXPECT_EQ(obtest::ReadFile(file), bytes);
        w.dialogs->answers = {Answer::Yes};
        w.form->SaveBtnClick();
        EXPECT_EQ(w.form->StatusText().toStdString(), "Saved " + file.string());
    }
}

TEST(HostileObFiles, TheStarterFilesLoadWithoutAWarning)
{
    EditorGameFolder folder("accepted");
    EditorWindow w(folder);
    w.Load(7);
    ASSERT_TRUE(w.form->FileLoaded());
    // Other messages are let through; only the caption of the refusal warning would fail the test.
    for (const auto& m : w.dialogs->messages) EXPECT_NE(m.caption, "OB File Warning") << m.text;
    w.form->SaveBtnClick();
    EXPECT_TRUE(w.dialogs->questions.empty());
}

} // namespace
} // namespace unitdb::test
