// The copy/paste, bulk tools and check window reached from the editor's main
// window: tool-bar buttons and menu items, with the window's own dialogs scripted.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "tools/unitdb/forms/editor_tools.h"

#include "tests/unitdb/editor_window_util.h"

using namespace unitdb;
using namespace unitdb::test;

namespace {

// Builds a script for the paste dialog: it selects the zero-based row, runs the OK handler and
// reports acceptance. The static_cast is unchecked, so queue it only for a step that opens a
// TPasterDlg.
std::function<bool(QDialog&)> ChooseBufferLine(int row)
{
    return [row](QDialog& d) {
        auto& dlg = static_cast<TPasterDlg&>(d);
        dlg.ListBox1->setCurrentRow(row);
        dlg.OKBtnClick();
        return true;
    };
}

// The form's ShowUnit takes no argument, so the number must be in CurrentUnit before the call.
void ShowUnit(EditorWindow& w, int unit)
{
    w.form->CurrentUnit = unit;
    w.form->ShowUnit();
}

} // namespace

TEST(EditorTools, UnitCopiedFrom12PastedInto11AsTargetNationIsCommittedAndSaved)
{
    EditorGameFolder folder("tools_paste");
    EditorWindow w(folder);
    w.Load(12);
    ShowUnit(w, 5);
    // Held by value because loading file 11 further down replaces the document's record, and a
    // reference would then show another nation's unit 5.
    const OBUnit source = w.form->Document().doc.record.units[5];
    // List rows start at 0 and units at 1, so row 4 is unit 5, the entry whose buffer flag is
    // checked after the click.
    w.dialogs->modal = {ChooseBufferLine(4)};
    w.form->CopyButton->click();
    EXPECT_TRUE(w.form->Tools().CopyPaste().State().buffers.units[5].used);

    // The copied unit has to outlive this change of file: it sits in the copy/paste state, apart
    // from the loaded record.
    w.Load(11);
    ASSERT_EQ(w.form->CurrentNation(), 11);
    ShowUnit(w, 900);
    // The target must be blank beforehand. If unit 900 already had a name, the later check that
    // pasting leaves the record alone would prove nothing.
    ASSERT_TRUE(w.Text("UnitnameEdit").empty());
    // setChecked does not emit clicked, so the box's click handler is called by hand, and before
    // OK so that the option is in force when the line is taken.
    w.dialogs->modal = {[](QDialog& d) {
        auto& dlg = static_cast<TPasterDlg&>(d);
        dlg.CheckBoxPasteAsnation->setChecked(true);
        dlg.CheckBoxPasteAsnationClick();
        return ChooseBufferLine(4)(d);
    }};
    w.form->PasteButton->click();
    EXPECT_EQ(w.Text("UnitnameEdit"), source.name);
    // With the option ticked the nation is that of the loaded file, 11, while the name still comes
    // from the copied unit.
    EXPECT_EQ(w.Text("UnitNationEdit"), "11");
    EXPECT_EQ(w.LabelText("UnitNumLabel"), "Unit 900");
    EXPECT_TRUE(w.form->Document().doc.record.units[900].name.empty());   // only Commit stores it
    w.form->CommitButtonClick();
    w.form->SaveBtnClick();

    // A fresh document is read back from disk, so the comparisons test the saved bytes and not the
    // record still held by the window.
    ObDocument saved;
    saved.obFolder = folder.obFolder.string();
    saved.currentNation = 11;
    ASSERT_EQ(LoadOBRecord(saved, 11), 0);
    const OBUnit& u = saved.record.units[900];
    EXPECT_EQ(u.name, source.name);
    // Nation is the one field here that is expected to follow the target file; the others must
    // equal the copied unit.
    EXPECT_EQ(u.nation, 11);
    EXPECT_EQ(u.unitClass, source.unitClass);
    EXPECT_EQ(u.weapons, source.weapons);
    EXPECT_EQ(u.rounds, source.rounds);
    EXPECT_EQ(u.steelArmour, source.steelArmour);
    EXPECT_EQ(u.cost, source.cost);
    EXPECT_EQ(u.icon, source.icon);
    EXPECT_EQ(u.firstYear, source.firstYear);
    EXPECT_EQ(u.lastMonth, source.lastMonth);
}

TEST(EditorTools, PasteAllFromAnEmptyBufferChangesNothing)
{
    EditorGameFolder folder("tools_paste_all");
    EditorWindow w(folder);
    w.Load(11);
    // A full copy, so that the units can be compared after the paste attempt.
    const OBRecord before = w.form->Document().doc.record;
    // Copy All is pressed with nothing copied beforehand, and the script then returns false, as if
    // the dialog were closed without OK.
    w.dialogs->modal = {[](QDialog& d) {
        static_cast<TPasterDlg&>(d).CopyAllBtnClick();
        return false;
    }};
    w.form->PasteButton->click();
    ASSERT_EQ(w.dialogs->messages.size(), 1u);
    EXPECT_EQ(w.dialogs->messages[0].text, EmptyBufferText(PasteKind::Units));
    EXPECT_EQ(w.form->Document().doc.record.units, before.units);
    EXPECT_FALSE(w.form->AnyUnsavedEdits());
}

TEST(EditorTools, DeletedUnitsDoNotComeBackOnTheNextCommit)
{
    EditorGameFolder folder("tools_delete");
    EditorWindow w(folder);
    w.Load(12);
    ShowUnit(w, 3);
    ASSERT_FALSE(w.Text("UnitnameEdit").empty());
    // Answers and dialog scripts are queued before the trigger, because the dialog runs and
    // finishes inside that call.
    w.dialogs->answers = {Answer::Yes};
    w.dialogs->modal = {[](QDialog& d) {
        auto& dlg = static_cast<TFormDeleteAll&>(d);
        dlg.RenatFromEdit->setText("12");
        dlg.CheckBoxDelFormations->setChecked(false);
        dlg.BitBtn1Click();
        // Passes on the result the button handler set, so a deletion the dialog did not accept is
        // not reported as accepted.
        return dlg.result() == QDialog::Accepted;
    }};
    w.form->Tools().DeleteAllMarked1->trigger();
    EXPECT_TRUE(w.Text("UnitnameEdit").empty());   // the page shows the emptied entry
    // Row 2 is unit 3. An emptied entry keeps its three-digit number as its whole line.
    EXPECT_EQ(w.form->UnitListBox->item(2)->text().trimmed(), "003");
    // Commit copies the page into the record. Had the page kept the old fields, this step would
    // write the deleted unit back.
    w.form->CommitButtonClick();
    EXPECT_TRUE(w.form->Document().doc.record.units[3].name.empty());
    EXPECT_TRUE(w.form->AnyUnsavedEdits());
}

TEST(EditorTools, MenuItemsFollowTheLoadAndTheCheckWindowRefills)
{
    EditorGameFolder folder("tools_menu");
    EditorWindow w(folder);
    EditorTools& tools = w.form->Tools();
    EXPECT_FALSE(tools.Reclassify1->isEnabled());
    EXPECT_FALSE(w.form->Findform->isEnabled());
    w.Load(12);
    EXPECT_TRUE(tools.Reclassify1->isEnabled());
    EXPECT_TRUE(w.form->Findform->isEnabled());
    EXPECT_TRUE(w.form->SpeedButtonSandR->isEnabled());
    EXPECT_EQ(tools.DumpIconBitmapsF51->shortcut(), QKeySequence(Qt::Key_F5));
    w.form->Findform->trigger();
    // The check window stays open beside the editor, and its menu item is disabled until
    // Button1Click closes it at the end of the test.
    ASSERT_TRUE(tools.CheckWindow().ChecksWindowOpen());
    EXPECT_FALSE(w.form->Findform->isEnabled());
    // A committed rename reaches the window's lists at once.
    ShowUnit(w, 5);
    w.Type("UnitnameEdit", "Renamed Squad");
    w.form->CommitButtonClick();
    // "005 - " is 6 characters and "Renamed Squad" 13, so the first 19 cover number and name and
    // leave out whatever follows on the line.
    EXPECT_EQ(tools.CheckWindow().ListBoxUnits->item(4)->text().left(19), "005 - Renamed Squad");
    // So does another file.
    w.dialogs->answers = {Answer::Yes};   // drop the unsaved rename
    w.Load(11);
    ASSERT_EQ(w.form->CurrentNation(), 11);
    EXPECT_NE(tools.CheckWindow().ListBoxUnits->item(4)->text().left(19), "005 - Renamed Squad");
    tools.CheckWindow().Button1Click();
    EXPECT_TRUE(w.form->Findform->isEnabled());
}

TEST(EditorTools, FileMenuOrder)
{
    EditorGameFolder folder("tools_menu_order");
    EditorWindow w(folder);
    QStringList items;
    // The menu is reached as the parent of one of its own actions. Its action list is in display
    // order, so a moved item fails as surely as a missing one.
    for (QAction* a : qobject_cast<QWidget*>(w.form->Findform->parent())->actions())
        if (!a->isSeparator()) items << a->text();
    EXPECT_EQ(items, (QStringList{"&Save Current File", "Write CSV Files", "Reclassify",
                                  "Renationalise (Renumber units, formations to another nation's ID)", "Reset All Icons",
                                  "Save File As..", "Change Transparent Colour", "Database Check Utilities",
                                  "Delete All Marked", "Dump Icon Bitmaps [F5]", "E&xit"}));
}

TEST(EditorTools, ReclassifyAndSearchAndReplaceShowTheChangedEntry)
{
    EditorGameFolder folder("tools_reclassify");
    EditorWindow w(folder);
    w.Load(12);
    // Looks up the first unit of class 59 instead of relying on a fixed number. Units start at 1,
    // so 0 means none was found.
    int tank = 0;
    for (int u = 1; u <= kLastUnit && !tank; ++u)
        if (w.form->Document().doc.record.units[static_cast<std::size_t>(u)].unitClass == 59) tank = u;
    ASSERT_GT(tank, 0);
    ShowUnit(w, tank);
    // The button handler makes the change itself, so the new class is expected even though the
    // script returns false.
    w.dialogs->modal = {[](QDialog& d) {
        auto& dlg = static_cast<TFormReclassify&>(d);
        dlg.EditFrom->setText("59");
        dlg.EditTo->setText("125");
        dlg.BitBtn1Click();
        return false;
    }};
    w.form->Tools().Reclassify1->trigger();
    EXPECT_EQ(w.Text("UnitClassEdit"), "125");
    // The next Commit keeps the new class rather than writing the old one back.
    w.form->CommitButtonClick();
    EXPECT_EQ(w.form->Document().doc.record.units[static_cast<std::size_t>(tank)].unitClass, 125);

    const std::string name = w.Text("UnitnameEdit");
    // Unlike the reclassify script, this one only fills in the two fields and accepts; the
    // replacing happens after the dialog returns. The name is captured by value for use at that
    // time.
    w.dialogs->modal = {[name](QDialog& d) {
        auto& dlg = static_cast<TFormSandR&>(d);
        dlg.EditsearchString->setText(QString::fromStdString(name));
        dlg.EditReplace->setText("Renamed Tank");
        return true;
    }};
    ASSERT_TRUE(w.form->SpeedButtonSandR->isEnabled());
    w.form->SpeedButtonSandR->click();
    EXPECT_EQ(w.Text("UnitnameEdit"), "Renamed Tank");
    EXPECT_TRUE(w.form->UnitListBox->item(tank - 1)->text().contains("Renamed Tank"));
}
