// The copy/paste dialog driven through its handlers: the two tool-bar
// directions over starter files, Paste All, empty entries and Clear.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "tools/unitdb/forms/copy_paste_dialog.h"

#include "tests/unitdb/fake_page.h"
#include "tests/unitdb/tool_forms_fixture.h"

using namespace unitdb;
using namespace tooltest;
using obtest::TempDir;

namespace {

// What the unit page shows of an entry.
void ShowUnit(obtest::FakePage& page, const FakeHost& host, int e)
{
    // The entry goes through PasteToUnit with default options, so the fake page gets the same
    // control texts a paste would put there.
    XferUnit shown;
    shown.record = host.doc->record.units[static_cast<std::size_t>(e)];
    page.Apply(PasteToUnit(shown, {e, host.doc->currentNation, {}}, host.doc->record, host.names));
}

// A dialog run that picks a line (row from 0, -1 for none) and presses a button.
std::function<int(QDialog&)> Choose(int row, std::function<void(TPasterDlg&)> press)
{
    // Captured by value: the function is stored in the host's answers and runs after Choose has
    // returned.
    return [row, press](QDialog& d) {
        // The cast is unchecked, so this function may only answer a modal run of TPasterDlg.
        auto& dlg = static_cast<TPasterDlg&>(d);
        // clearSelection leaves the list's current row as it was, so "no line" here means that
        // nothing is selected, not that the current row is -1.
        if (row < 0) dlg.ListBox1->clearSelection();
        else dlg.ListBox1->setCurrentRow(row);
        press(dlg);
        return dlg.result();
    };
}

void PressOk(TPasterDlg& d) { d.OKBtnClick(); }
void PressAll(TPasterDlg& d) { d.CopyAllBtnClick(); }

} // namespace

TEST(CopyPasteDialog, UnitFrom12PastedInto11AsTargetNationReachesTheFile)
{
    App();
    TempDir tmp("paste_dialog");
    // A copy in the temporary folder is loaded and saved, so the game's own file stays as it was.
    fs::copy_file(fs::path(KRV_GAMEFOLDER) / "game data" / "OObs" / ObFileNameOf(11), tmp.path / ObFileNameOf(11));
    FakeHost host;
    CopyPasteTool tool;
    host.Load(12);
    const OBUnit source = host.doc->record.units[5];
    obtest::FakePage page;
    ShowUnit(page, host, 5);
    host.answers.modal = Choose(4, PressOk);   // buffer entry 5
    ASSERT_TRUE(tool.CopyButtonClick(host, page.texts));
    EXPECT_EQ(tool.Dialog().LabelStatus->text(), "Select unit buffer to COPY to");
    EXPECT_TRUE(tool.State().buffers.units[5].used);

    host.Load(11, tmp.path);
    const OBUnit target = host.doc->record.units[900];
    ShowUnit(page, host, 900);
    // The option is set in the tool's state instead of by a click; the check box is read
    // afterwards to show that the dialog took it over.
    tool.State().options.asTargetNation = true;
    host.answers.modal = Choose(4, PressOk);
    ControlTexts texts = tool.PasteButtonClick(host, 900);
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(tool.Dialog().CheckBoxPasteAsnation->isChecked());
    page.Apply(texts);
    EXPECT_EQ(page.texts["UnitNationEdit"], "11");
    EXPECT_EQ(page.texts["UnitNumLabel"], "Unit 900");
    // Commit: the page's save writes its fields over the entry.
    XferUnit committed;
    // Starting from the old entry matters: FillXferBufferUnit writes over it only what the page
    // holds, so spareA and spareB keep the target's values, as expected at the end.
    committed.record = target;
    ASSERT_TRUE(FillXferBufferUnit(page.texts, 11, committed));
    host.doc->record.units[900] = committed.record;
    ASSERT_EQ(SaveOBRecord(*host.doc, 11, tmp.path.string()), 0);

    // A second host reads the file again, so the comparison covers what was saved and not what is
    // still in memory.
    FakeHost again;
    again.Load(11, tmp.path);
    OBUnit want = source;
    want.nation = 11;
    want.spareA = target.spareA;
    want.spareB = target.spareB;
    EXPECT_EQ(again.doc->record.units[900], want);
}

TEST(CopyPasteDialog, PasteAllFromAnEmptyBufferChangesNothing)
{
    App();
    FakeHost host;
    host.Load(11);
    const OBRecord before = host.doc->record;
    CopyPasteTool tool;
    // Page 1 is weapons and page 3 formations. Each page gets its own message and no question, so
    // the empty buffer is noticed before a confirmation would be asked.
    for (int page : {1, 2, 3}) {
        host.page = page;
        host.answers.modal = Choose(0, PressAll);
        EXPECT_TRUE(tool.PasteButtonClick(host, 1).empty());
    }
    EXPECT_EQ(host.answers.informs.size(), 3u);
    EXPECT_EQ(host.answers.informs[0], "Paste All: The weapon paste buffer is empty: nothing pasted.");
    EXPECT_TRUE(host.answers.questions.empty());
    EXPECT_TRUE(host.changes.empty());
    EXPECT_EQ(host.doc->record.units, before.units);
    EXPECT_EQ(host.doc->record.weapons, before.weapons);
    EXPECT_EQ(host.doc->record.formations, before.formations);
}

TEST(CopyPasteDialog, CopyAllThenPasteAllAsksWithTheCountAndRefreshes)
{
    App();
    FakeHost host;
    host.page = 3;
    host.Load(12);
    CopyPasteTool tool;
    obtest::FakePage page;
    host.answers.modal = Choose(0, PressAll);
    tool.CopyButtonClick(host, page.texts);
    // Counted before the next load, this is both the number the question must name and the number
    // of formations the accepted paste must change.
    const int used = CountUsedEntries(tool.State().buffers, PasteKind::Formations);
    ASSERT_GT(used, 0);

    host.Load(11);
    host.answers.confirms = {false};   // No: nothing pasted, the dialog stays open
    host.answers.modal = Choose(0, PressAll);
    const OBRecord before = host.doc->record;
    tool.PasteButtonClick(host, 1);
    ASSERT_EQ(host.answers.questions.size(), 1u);
    EXPECT_EQ(host.answers.questions[0].toStdString(), "Paste All: " + PasteAllQuestion(PasteKind::Formations, used));
    EXPECT_EQ(host.doc->record.formations, before.formations);
    EXPECT_TRUE(host.changes.empty());

    host.answers.confirms = {true};
    // The modal answer set above is still in place, so this call presses Paste All again. One
    // recorded change after two runs shows that the refused one reported nothing.
    tool.PasteButtonClick(host, 1);
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(static_cast<int>(host.changes[0].formations.size()), used);
    EXPECT_EQ(tool.Dialog().result(), TPasterDlg::ResultAll);
}

TEST(CopyPasteDialog, PasteFromAnEmptyEntryOrNoLinePastesNothing)
{
    App();
    FakeHost host;
    host.Load(12);
    CopyPasteTool tool;
    // The transfer record still holds an earlier copy: it must not reappear.
    tool.State().unit.record.name = "Earlier copy";
    // Row 11 is buffer entry 12, which was never filled; -1 chooses no line. Both must return no
    // texts, each with its own message.
    for (int row : {11, -1}) {
        host.answers.modal = Choose(row, PressOk);
        EXPECT_TRUE(tool.PasteButtonClick(host, 7).empty()) << row;
    }
    ASSERT_EQ(host.answers.informs.size(), 2u);
    EXPECT_EQ(host.answers.informs[0], "Copy/Paste Dialogue: Buffer entry 012 is unused: nothing pasted.");
    EXPECT_EQ(host.answers.informs[1].toStdString(), std::string("Copy/Paste Dialogue: ") + kNoLineChosenText);
}

TEST(CopyPasteDialog, ABadNumberOnThePageShowsNoDialog)
{
    App();
    FakeHost host;
    host.Load(12);
    CopyPasteTool tool;
    obtest::FakePage page;
    ShowUnit(page, host, 5);
    page.texts["UnitCostEdit"] = "1-2";
    // The modal function would accept the dialog, so a run that got this far would be seen in the
    // flag. The number must fail before the dialog opens and before a buffer is written.
    bool shown = false;
    host.answers.modal = [&](QDialog&) {
        shown = true;
        return int(QDialog::Accepted);
    };
    EXPECT_FALSE(tool.CopyButtonClick(host, page.texts));
    EXPECT_FALSE(shown);
    EXPECT_EQ(host.answers.informs.size(), 1u);
    EXPECT_EQ(CountUsedEntries(tool.State().buffers, PasteKind::Units), 0);
}

TEST(CopyPasteDialog, ArmourBoxIsClearedForFormationsAndClearEmptiesTheBuffers)
{
    App();
    FakeHost host;
    host.Load(12);
    CopyPasteTool tool;
    TPasterDlg& dlg = tool.Dialog();
    dlg.SetUnitMode(PasteOp::Paste, host);
    dlg.CheckBoxPasteArmour->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to carry the box into the
    // options.
    dlg.CheckBoxPasteArmourClick();
    EXPECT_TRUE(tool.State().options.armourOnly);
    dlg.SetFormationMode(PasteOp::Paste, host);
    EXPECT_FALSE(dlg.CheckBoxPasteArmour->isChecked());
    EXPECT_FALSE(tool.State().options.armourOnly);

    CopyAllToBuffer(tool.State().buffers, PasteKind::Units, host.doc->record, 12);
    host.answers.confirms = {false};
    dlg.BitBtnclrPasteClick();
    // ResultYes is seen although the answer was No, so the result does not tell whether the
    // buffers were emptied; their count does.
    EXPECT_EQ(dlg.result(), TPasterDlg::ResultYes);
    EXPECT_GT(CountUsedEntries(tool.State().buffers, PasteKind::Units), 0);
    host.answers.confirms = {true};
    dlg.BitBtnclrPasteClick();
    EXPECT_EQ(host.answers.questions.back(), "Clear All?: Clear all Paste Buffers?");
    EXPECT_EQ(CountUsedEntries(tool.State().buffers, PasteKind::Units), 0);
    dlg.SetUnitMode(PasteOp::Copy, host);
    for (int i = 0; i < dlg.ListBox1->count(); ++i) ASSERT_TRUE(dlg.ListBox1->item(i)->text().contains("*Unused*"));
}

TEST(CopyPasteDialog, Picture)
{
    App();
    FakeHost host;
    host.Load(12);
    CopyPasteTool tool;
    // The gaps leave entries such as 4, 6 and 7 unused, so the picture shows both kinds of line.
    for (int e : {1, 2, 3, 5, 8}) {
        XferUnit x;
        x.record = host.doc->record.units[static_cast<std::size_t>(e)];
        x.sourceNation = 12;
        StoreUnitEntry(tool.State().buffers, e, x);
    }
    tool.Dialog().SetUnitMode(PasteOp::Paste, host);
    tool.Dialog().show();
    SavePng(tool.Dialog(), "unitdb_copy_paste_dialog");
    tool.Dialog().hide();
}
