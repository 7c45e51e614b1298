// The bulk tools' dialogs driven through their handlers: each change is
// handed to the host so the page and list refresh, and each dialog's picture.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>

#include "tools/unitdb/forms/bulk_dialogs.h"

#include "tests/unitdb/tool_forms_fixture.h"

using namespace unitdb;
using namespace tooltest;
using obtest::TempDir;

namespace {

// Gives the host a loaded document with nation 7 current. Units 1 and 2 share class 59 and nation
// 7, and their names differ only in case. Unit 3 has another class and nation, so it shows whether
// a tool reaches too far.
void Fill(FakeHost& host)
{
    host.doc->currentNation = 7;
    host.doc->fileLoaded = true;
    auto unit = [&](int e, const char* name, int cls, int nation) {
        OBUnit& u = host.doc->record.units[static_cast<std::size_t>(e)];
        u.name = name;
        u.unitClass = static_cast<std::uint8_t>(cls);
        u.nation = static_cast<std::uint8_t>(nation);
        // Icons follow the entry number, so unit 1 has icon 1001.
        u.icon = static_cast<std::uint16_t>(1000 + e);
    };
    unit(1, "T-72", 59, 7);
    unit(2, "t-72", 59, 7);
    unit(3, "Squad", 1, 3);
    host.doc->record.formations[4].name = "Coy";
    host.doc->record.formations[4].nation = 7;
}

} // namespace

TEST(BulkDialogs, ReclassifyCountsAndRefreshes)
{
    // Qt needs its application object before the first widget is made, so this comes before the
    // dialog.
    App();
    FakeHost host;
    Fill(host);
    TFormReclassify dlg(host);
    EXPECT_EQ(dlg.EditFrom->text(), "0");
    EXPECT_EQ(dlg.EditFromdesc->text(), "Fort");
    // The answers are used up in order: the first pick returns class 59, the second is cancelled.
    host.answers.picks = {59, kPickCancelled};
    dlg.UnitWpn1PickBtnClick();
    dlg.SpeedButton1Click();   // cancelled: the box keeps 0
    EXPECT_EQ(dlg.EditFrom->text(), "59");
    EXPECT_EQ(dlg.EditFromdesc->text(), "Main Battle Tank");
    dlg.EditTo->setText("125");
    dlg.BitBtn1Click();
    EXPECT_EQ(dlg.StatusBar1->currentMessage(), "Reclassified : 2 Units");
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].units, (std::vector<int>{1, 2}));
    EXPECT_EQ(host.doc->record.units[1].unitClass, 125);
    // This text is not a number. The user gets one message, and the host still holds only the
    // change from the first run.
    dlg.EditTo->setText("1-2");
    dlg.BitBtn1Click();
    EXPECT_EQ(host.answers.informs.size(), 1u);
    EXPECT_EQ(host.changes.size(), 1u);
    dlg.FormShow();
    dlg.show();
    SavePng(dlg, "unitdb_reclassify_dialog");
}

TEST(BulkDialogs, RenationaliseNeedsAFileAndReportsCounts)
{
    App();
    FakeHost host;
    BulkTools tools(host);
    tools.Renationalise1Click();
    EXPECT_EQ(host.answers.informs, QStringList{": Please load a file first!!"});
    Fill(host);
    host.names.nationNames[7] = "Borduria";
    // The callback plays the user while the dialog is open: it checks the fields, fills them in
    // and presses the buttons. Its return value becomes the dialog's result.
    host.answers.modal = [&](QDialog& d) {
        auto& renat = static_cast<TRenatDlg&>(d);
        EXPECT_EQ(renat.Label1->text(), "Current Jex : 07 - Borduria");
        EXPECT_EQ(renat.RenatFromEdit->text(), "7");
        renat.RenatToEdit->setText("4");
        renat.BitBtn1Click();
        // The work is done when the button is pressed, so closing with Rejected afterwards does
        // not undo it.
        return int(QDialog::Rejected);
    };
    tools.Renationalise1Click();
    // The dialog outlives its run, so its label can still be read. The count covers units 1 and 2
    // and formation 4.
    EXPECT_EQ(tools.Renat().Label6->text(), "Processed : 2 Units, 1 Formations");
    EXPECT_EQ(host.status.back(), "Processed : 2 Units, 1 Formations");
    EXPECT_EQ(host.doc->record.units[1].nation, 4);
    // Moving the entries to nation 4 does not move the page: the current nation stays 7.
    EXPECT_EQ(host.doc->currentNation, 7);
    EXPECT_GE(host.changes.size(), 2u);   // the run, then the page refresh after the dialog
    tools.Renat().show();
    SavePng(tools.Renat(), "unitdb_renationalise_dialog");
}

TEST(BulkDialogs, DeleteAllMarkedAsksAndRefreshes)
{
    App();
    FakeHost host;
    Fill(host);
    BulkTools tools(host);
    TFormDeleteAll& dlg = tools.DeleteAll();
    EXPECT_TRUE(dlg.CheckBoxDelUnits->isChecked());
    EXPECT_TRUE(dlg.CheckBoxDelFormations->isChecked());
    // The first confirmation is answered No and the second Yes.
    host.answers.confirms = {false, true};
    host.answers.modal = [&](QDialog&) {
        dlg.RenatFromEdit->setText("7");
        dlg.CheckBoxDelFormations->setChecked(false);
        dlg.BitBtn1Click();   // No: stays open
        // A result of 0 shows that No neither accepted the dialog nor ended the work on it.
        EXPECT_EQ(dlg.result(), 0);
        dlg.BitBtn1Click();   // Yes
        return dlg.result();
    };
    tools.DeleteAllMarked1Click();
    EXPECT_EQ(host.answers.questions.front(), "Confirm Delete: Really delete these items?");
    // One change for two presses: the refused one never reached the host.
    ASSERT_EQ(host.changes.size(), 1u);
    EXPECT_EQ(host.changes[0].units, (std::vector<int>{1, 2}));
    EXPECT_TRUE(host.doc->record.units[1].name.empty());
    EXPECT_EQ(host.doc->record.units[3].name, "Squad");
    // Formation 4 also belongs to nation 7 and survives only because its box was cleared.
    EXPECT_EQ(host.doc->record.formations[4].name, "Coy");
    dlg.RenatFromEdit->setText("0");
    dlg.CheckBoxDelFormations->setChecked(true);
    dlg.show();
    SavePng(dlg, "unitdb_delete_all_dialog");
}

TEST(BulkDialogs, SearchAndReplaceRefusesAnEmptySearch)
{
    App();
    FakeHost host;
    Fill(host);
    BulkTools tools(host);
    host.answers.modal = [&](QDialog&) {
        // Blanks alone count as an empty search. Unused entries have empty names, so without the
        // refusal every one of them would become "Filler"; entry 10 is checked for that below.
        tools.SandR().EditsearchString->setText("   ");
        tools.SandR().EditReplace->setText("Filler");
        return int(QDialog::Accepted);
    };
    tools.SpeedButtonSandRClick();
    EXPECT_EQ(host.answers.informs.size(), 1u);
    EXPECT_TRUE(host.changes.empty());
    EXPECT_TRUE(host.doc->record.units[10].name.empty());
    host.answers.modal = [&](QDialog&) {
        tools.SandR().EditsearchString->setText("T-72");
        tools.SandR().EditReplace->setText("T-72B");
        return int(QDialog::Accepted);
    };
    tools.SpeedButtonSandRClick();
    ASSERT_EQ(host.changes.size(), 1u);
    // Case is ignored, so "t-72" in unit 2 is replaced along with unit 1.
    EXPECT_EQ(host.changes[0].units, (std::vector<int>{1, 2}));
    tools.SandR().show();
    SavePng(tools.SandR(), "unitdb_search_and_replace_dialog");
}

TEST(BulkDialogs, ResetAllIconsRefreshesThePage)
{
    App();
    FakeHost host;
    Fill(host);
    BulkTools tools(host);
    host.answers.confirms = {false};
    tools.ResetAllIcons1Click();
    EXPECT_TRUE(host.changes.empty());
    host.answers.confirms = {true};
    tools.ResetAllIcons1Click();
    EXPECT_EQ(host.answers.questions.back(), "Icon Initialise: Do you really want to set all Icons to Summer?");
    ASSERT_EQ(host.changes.size(), 1u);
    // The winter icon takes over the summer icon, which Fill set to 1000 + 1.
    EXPECT_EQ(host.doc->record.units[1].winterIcon, 1001);
}

TEST(BulkDialogs, TransparentColourStartsFromTheColourInUse)
{
    App();
    FakeHost host;
    BulkTools tools(host);
    TFormColour& dlg = tools.Colour();
    // OK without touching the box keeps the colour.
    host.answers.modal = [&](QDialog&) {
        EXPECT_EQ(dlg.SpinEdit1->value(), 240);
        dlg.Button1Click();
        return dlg.result();
    };
    tools.ChangeTransparentColour1Click();
    EXPECT_EQ(host.transparent, 240);
    // Moving the box redraws at once; Cancel puts the old colour back.
    host.answers.modal = [&](QDialog&) {
        // Setting the value fires the box's change handler, so the host has the new colour before
        // any button is pressed.
        dlg.SpinEdit1->setValue(17);
        EXPECT_EQ(host.transparent, 17);
        dlg.Button2Click();
        return dlg.result();
    };
    tools.ChangeTransparentColour1Click();
    EXPECT_EQ(host.transparent, 240);
    // The colour is changed behind the dialog's back; FormShow must read it from the host again
    // instead of showing the last value used.
    host.transparent = 3;
    dlg.FormShow();
    EXPECT_EQ(dlg.SpinEdit1->value(), 3);
    dlg.show();
    SavePng(dlg, "unitdb_transparent_colour_dialog");
}

TEST(BulkDialogs, IconBitmapsGoToTheObFolderAndTheStatusBarSaysSo)
{
    App();
    TempDir tmp("dump_icons");
    FakeHost host;
    host.doc->obFolder = tmp.path.string();
    QImage big(4, 3, QImage::Format_RGB32);
    big.fill(qRgb(0, 0, 0));
    big.setPixel(1, 1, qRgb(200, 10, 10));
    // Only one preview is supplied, so hullimage.bmp must not appear and the status line names
    // just the file written.
    host.previews = {{"BigImage.bmp", big}};
    ASSERT_TRUE(DumpIconBitmaps(host));
    EXPECT_TRUE(fs::exists(tmp.path / "BigImage.bmp"));
    EXPECT_FALSE(fs::exists(tmp.path / "hullimage.bmp"));
    EXPECT_EQ(host.status.back().toStdString(), "Icon bitmaps BigImage.bmp written to " + tmp.path.string());
    QImage read(QString::fromStdString((tmp.path / "BigImage.bmp").string()));
    // This image has no alpha channel, and its black fill comes out as the pink background colour.
    // The red dot keeps its colour.
    EXPECT_EQ(read.pixel(0, 0), qRgb(255, 225, 225));
    EXPECT_EQ(read.pixel(1, 1), qRgb(200, 10, 10));
    // An unwritable folder is said, not ignored.
    host.doc->obFolder = (tmp.path / "missing").string();
    // The missing folder is not created: the call fails and the user gets one message.
    EXPECT_FALSE(DumpIconBitmaps(host));
    EXPECT_EQ(host.answers.informs.size(), 1u);
}

TEST(BulkDialogs, SeeThroughBackgroundOfAPreviewTurnsPink)
{
    App();
    QImage sprite(3, 2, QImage::Format_ARGB32);
    sprite.fill(qRgba(0, 0, 0, 0));
    // qRgb sets full opacity. The fill is black too but has alpha 0, so only alpha tells the ink
    // from the background.
    sprite.setPixel(1, 0, qRgb(0, 0, 0));   // black ink stays black
    QImage bmp = CopyPreviewToBitmap(sprite);
    // The result format has no alpha channel, so transparency has to be turned into a real colour
    // during the copy.
    EXPECT_EQ(bmp.format(), QImage::Format_RGB888);
    EXPECT_EQ(bmp.pixel(0, 0), qRgb(255, 225, 225));
    EXPECT_EQ(bmp.pixel(1, 0), qRgb(0, 0, 0));
}
