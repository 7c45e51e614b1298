// The Units page's previews and hints, the picture browser and the
// Formations page, headless over the starter files.
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "tools/unitdb/forms/lbm_browse_form.h"
#include "tools/unitdb/forms/previews.h"
#include "tools/unitdb/model/unit_hints.h"
#include "tools/unitdb/model/unit_icons.h"

#include "tests/unitdb/editor_window_util.h"

namespace unitdb::test {
namespace {

// The first unit of the loaded file matching the test.
int FirstUnit(TSDIAppForm& f, const std::function<bool(const OBUnit&)>& wanted)
{
    const OBRecord& r = f.Document().doc.record;
    for (int n = 1; n <= kLastUnit; ++n)
        if (!r.units[std::size_t(n)].name.empty() && wanted(r.units[std::size_t(n)])) return n;
    return 0;
}

void ShowUnitNumber(EditorWindow& w, int n)
{
    w.form->UnitListBox->setCurrentRow(n - 1);
    ASSERT_EQ(w.form->CurrentUnit, n);
}

TEST(EditorPreviews, EachUnitKindShowsItsPreview)
{
    EditorGameFolder folder("previews");
    EditorWindow w(folder);
    w.form->resize(1100, 720);
    w.Load(12);
    auto& f = *w.form;
    struct Kind {
        const char* what;
        std::function<bool(const OBUnit&)> wanted;
        bool hull, turret, big, seasons;
    } kinds[] = {
        {"tank", [](const OBUnit& u) { return u.unitClass >= 12 && u.unitClass <= 15 && UnitIconSprite(u.icon, true) >= 0; },
         true, true, false, true},
        {"large", [](const OBUnit& u) { return InBigIconClasses(u.unitClass); }, false, false, true, true},
        {"soldier", [](const OBUnit& u) { return SoldierSprite(u.unitClass, u.crew, u.nation) >= 0; },
         true, false, false, false},
        {"none", [](const OBUnit& u) { return InNoIconClasses(u.unitClass); }, false, false, false, false},
    };
    for (const Kind& k : kinds) {
        int n = FirstUnit(f, k.wanted);
        ASSERT_GT(n, 0) << "no starter unit of kind " << k.what;
        ShowUnitNumber(w, n);
        EXPECT_EQ(f.HullImage->isVisibleTo(&f), k.hull) << k.what;
        EXPECT_EQ(f.TurretImage->isVisibleTo(&f), k.turret) << k.what;
        EXPECT_EQ(f.BigImage->isVisibleTo(&f), k.big) << k.what;
        EXPECT_EQ(f.Edit("UnitWinterIconEdit")->isEnabled(), k.seasons) << k.what;
        EXPECT_EQ(f.Edit("UnitDesertIconEdit")->isEnabled(), k.seasons) << k.what;
        EXPECT_TRUE(f.LBMImage->isVisibleTo(&f)) << k.what;   // every starter unit has its photo
        // What the preview puts in disabled season fields is no edit of the user's.
        EXPECT_FALSE(f.PageHasEdits(EditorPage::Units)) << k.what;
        if (!k.seasons && !InNoIconClasses(f.Document().doc.record.units[std::size_t(n)].unitClass)) {
            EXPECT_EQ(w.Text("UnitWinterIconEdit"), w.Text("UnitIconEdit"));
        }
        f.show();
        if (std::string(k.what) == "tank") SavePng(f, "unitdb_units_page_tank.png");
        if (std::string(k.what) == "soldier") SavePng(f, "unitdb_units_page_infantry.png");
        f.hide();
    }
    // Loading another file after showing them asks nothing.
    w.Load(7);
    EXPECT_TRUE(w.dialogs->questions.empty());
    EXPECT_EQ(f.CurrentNation(), 7);
}

// The previews show the icon of the field last changed or entered: entering the winter icon field
// brings its icon back after the main icon was typed.
TEST(EditorPreviews, EnteringASeasonIconFieldShowsItsIcon)
{
    EditorGameFolder folder("enter");
    EditorWindow w(folder);
    w.Load(12);
    auto& f = *w.form;
    int n = FirstUnit(f, [](const OBUnit& u) {
        return u.unitClass >= 12 && u.unitClass <= 15 && UnitIconSprite(u.icon, true) >= 0;
    });
    ASSERT_GT(n, 0);
    ShowUnitNumber(w, n);
    ASSERT_TRUE(f.Edit("UnitWinterIconEdit")->isEnabled());
    const std::string main = w.Text("UnitIconEdit");
    w.Type("UnitWinterIconEdit", "4");   // a hull without a turret
    EXPECT_FALSE(f.TurretImage->isVisibleTo(&f));
    w.Type("UnitIconEdit", "");
    w.Type("UnitIconEdit", main);
    ASSERT_TRUE(f.TurretImage->isVisibleTo(&f));
    QFocusEvent enter(QEvent::FocusIn);
    QApplication::sendEvent(f.Edit("UnitWinterIconEdit"), &enter);
    EXPECT_FALSE(f.TurretImage->isVisibleTo(&f)) << "entering the winter field left the main icon shown";
    // and entering the main Icon field brings the main icon back, not the last season's sprite
    QApplication::sendEvent(f.Edit("UnitIconEdit"), &enter);
    EXPECT_TRUE(f.TurretImage->isVisibleTo(&f)) << "entering the Icon field left the winter icon shown";
}

// A unit without its picture (a missing file, an empty slot) leaves the page as it was: a click
// meant for the Icon field still lands on it.
TEST(EditorPreviews, AMissingPictureMovesNoField)
{
    EditorGameFolder folder("no-picture");
    EditorWindow w(folder);
    w.form->resize(1100, 720);
    w.Load(12);
    auto& f = *w.form;
    ShowUnitNumber(w, FirstUnit(f, [](const OBUnit& u) { return u.picture > 0; }));
    f.show();
    ASSERT_TRUE(f.LBMImage->isVisibleTo(&f));
    const auto place = [&](const char* control) {
        QApplication::processEvents();
        QWidget* e = f.Edit(control);
        return QRect(e->mapTo(&f, QPoint(0, 0)), e->size());
    };
    const char* fields[] = {"UnitIconEdit", "UnitWinterIconEdit", "UnitDesertIconEdit", "UnitNationEdit"};
    std::vector<QRect> before;
    for (const char* c : fields) before.push_back(place(c));
    for (const char* picture : {"99998", "0"}) {
        w.Type("UnitLBMEdit", picture);
        ASSERT_FALSE(f.LBMImage->isVisibleTo(&f)) << picture;
        for (std::size_t i = 0; i < std::size(fields); ++i)
            EXPECT_EQ(place(fields[i]), before[i]) << fields[i] << " moved without picture " << picture;
    }
    f.hide();
}

TEST(EditorPreviews, HintsFollowTheTyping)
{
    EditorGameFolder folder("hints");
    EditorWindow w(folder);
    w.Load(7);
    w.Type("UnitFCEdit", "105");
    EXPECT_EQ(w.LabelText("Label61"), "AA Radar 6");
    w.Type("UnitFCEdit", "5");
    EXPECT_EQ(w.LabelText("Label61"), "Fire control");
    w.Type("UnitClassEdit", "12");
    w.Type("UnitEWEdit", "3");
    EXPECT_EQ(w.LabelText("LabelEW"), "VIRSS - 1 Shots");
    EXPECT_TRUE(w.form->LabelEW->isVisibleTo(w.form.get()));
    w.Type("UnitClassEdit", "5");   // the class reruns the EW hint
    EXPECT_EQ(w.LabelText("LabelEW"), "EW should be 0!");
    w.Type("UnitEWEdit", "0");
    EXPECT_FALSE(w.form->LabelEW->isVisibleTo(w.form.get()));
    EXPECT_EQ(w.form->Document().doc.record.units[1].fireControl == 105, false);   // hints change no record
}

TEST(EditorPreviews, PictureBrowserNumbersAndChoice)
{
    EditorGameFolder folder("browser");
    EditorWindow w(folder);
    w.Load(12);
    TLBMBrowseForm& b = *w.form->LBMBrowseForm;
    b.PicturesFolder = (folder.game / "game data/pictures").string();
    b.InitialPicture = 2;
    b.FormShow();
    EXPECT_EQ(b.LBMIDEdit->text().toStdString(), "2");
    // The four lower previews are numbers 0, 0, 0 and 1, each shown only when its file exists.
    bool one = fs::exists(folder.game / "game data/pictures/pm00001.lbm");
    EXPECT_EQ(b.ShownNumbers[3], one ? 1 : -1);
    EXPECT_EQ(b.ShownNumbers[0], -1);   // there is no picture 0
    b.LBMIDEdit->setText("10");
    b.PreviewClick(3);
    EXPECT_EQ(b.SelectedPicture, 13);
    EXPECT_EQ(b.LBMIDEdit->text().toStdString(), "13");
    EXPECT_EQ(b.ScrollBar1->value(), 13);
    b.LBMIDEdit->setText("123456");   // shown as 99999, the end of the bar
    EXPECT_EQ(b.ScrollBar1->value(), 99999);
    b.InitialPicture = 0;
    b.FormShow();
    EXPECT_EQ(b.SelectedPicture, 5);
    // Picked through the Units page: the field gets the number; the working directory stays.
    const QString cwd = QDir::currentPath();
    int photo = w.form->Document().doc.record.units[1].picture;
    w.Type("UnitLBMEdit", "12x");   // not a plain number: read through the number cleaner
    w.dialogs->modal = {[&](QDialog& d) {
        auto& browser = static_cast<TLBMBrowseForm&>(d);
        EXPECT_EQ(browser.LBMIDEdit->text().toStdString(), "12");
        browser.LBMIDEdit->setText(QString::number(photo));
        browser.OKButtonClick();
        return true;
    }};
    w.form->LBMPickButtonClick();
    EXPECT_EQ(w.Text("UnitLBMEdit"), std::to_string(photo));
    EXPECT_EQ(QDir::currentPath(), cwd);
    EXPECT_TRUE(w.dialogs->messages.empty());
    // A refused picture hides its own preview, the others still show, one status line says why.
    fs::path pictures = folder.game / "game data/pictures";
    obtest::WriteFile(pictures / "pm00200.lbm", {'b', 'a', 'd'});
    obtest::WriteFile(pictures / "pm00201.lbm", {'b', 'a', 'd'});
    for (int n : {197, 198, 199, 202})
        fs::copy_file(pictures / "pm00001.lbm",
                      pictures / QString("pm%1.lbm").arg(n, 5, 10, QChar('0')).toStdString(),
                      fs::copy_options::overwrite_existing);
    b.PicturesFolder = pictures.string();
    b.LBMIDEdit->setText("200");
    EXPECT_EQ(b.ShownNumbers[4], -1);
    EXPECT_EQ(b.ShownNumbers[5], -1);
    EXPECT_EQ(b.ShownNumbers[3], 199);
    EXPECT_EQ(b.ShownNumbers[6], 202);
    EXPECT_NE(b.StatusLine->text().toStdString().find("00200.lbm"), std::string::npos);
    b.LBMIDEdit->setText("105");
    b.adjustSize();
    SavePng(b, "unitdb_picture_browser.png");
}

TEST(EditorFormations, CompanyPageSlotOneAndTheBnHqRule)
{
    EditorGameFolder folder("formations");
    EditorWindow w(folder);
    w.form->resize(1100, 720);
    w.Load(12);
    auto& f = *w.form;
    OBRecord& r = f.Document().doc.record;
    int company = 0;
    for (int n = 2; n <= kLastFormation && !company; ++n)
        if (r.formations[std::size_t(n)].formationType == 2 && !r.formations[std::size_t(n)].name.empty()) company = n;
    ASSERT_GT(company, 0);
    f.Viewer->setCurrentWidget(f.Formations);
    f.FormationListBox->setCurrentRow(company - 1);
    EXPECT_EQ(f.CurrentFormation, company);
    EXPECT_EQ(w.LabelText("LabelCo"), "Company type formation (is allowed sub-formations of platoons or sections)");
    EXPECT_NE(w.LabelText("TotalCount"), "0");
    f.show();
    SavePng(f, "unitdb_formations_page_company.png");
    f.hide();
    // Typing 1500 into slot 1 leaves 999.
    QLineEdit* slot1 = f.Edit("FormSlot1Edit");
    slot1->setText("");
    QTest::keyClicks(slot1, "1500");
    EXPECT_EQ(slot1->text().toStdString(), "999");
    // Formation 7 stored as a Bn HQ: shown as a Company with the message and stored as one at once, so
    // leaving it asks about no edit.
    r.formations[7].name = "Odd HQ";
    r.formations[7].formationType = 5;
    std::vector<std::uint8_t> image = f.Document().doc.image;
    f.FormationListBox->setCurrentRow(6);
    EXPECT_EQ(w.Text("FormTypeEdit"), "2");
    EXPECT_EQ(w.LabelText("FormTypeLabel"), "Company");
    ASSERT_FALSE(w.dialogs->messages.empty());
    EXPECT_EQ(w.dialogs->messages.back().text,
              "Only the first formation can be the Bn HQ!\r\n\r\nThis formation code reset to Company");
    EXPECT_EQ(+r.formations[7].formationType, 2);
    const std::size_t asked = w.dialogs->modalTitles.size();
    f.Fwd1BtnClick();
    EXPECT_EQ(w.dialogs->modalTitles.size(), asked) << "a question about edits nobody made";
    EXPECT_EQ(f.CurrentFormation, 8);
    EXPECT_EQ(f.Document().doc.image, image);
    // Right click on a slot button of a platoon does nothing.
    int platoon = 0;
    for (int n = 2; n <= kLastFormation && !platoon; ++n)
        if (r.formations[std::size_t(n)].formationType == 1 && !r.formations[std::size_t(n)].name.empty()) platoon = n;
    ASSERT_GT(platoon, 0);
    f.FormationListBox->setCurrentRow(platoon - 1);
    std::size_t modals = w.dialogs->modalTitles.size();
    f.FormSlotPickBtnMouseDown(3);
    EXPECT_EQ(w.dialogs->modalTitles.size(), modals);
    // A platoon given a sub-formation is refused with both boxes and keeps its page.
    w.Type("FormSlot3Edit", std::to_string(1000 + company));
    std::size_t before = w.dialogs->messages.size();
    f.CommitButtonClick();
    ASSERT_EQ(w.dialogs->messages.size(), before + 2);
    EXPECT_EQ(w.dialogs->messages.back().text, "Formation data was NOT saved!");
    EXPECT_EQ(w.Text("FormSlot3Edit"), std::to_string(1000 + company));
    EXPECT_EQ(w.LabelText("Form03TypeLabel"), "ERROR - form in plt!");
    EXPECT_EQ(w.LabelText("Form03DateLabel"), "");
}

} // namespace
} // namespace unitdb::test

namespace unitdb::test {
namespace {

TEST(EditorFormations, NationAndPurchasePageBoxes)
{
    EditorGameFolder folder("formation_boxes");
    EditorWindow w(folder);
    w.Load(12);
    w.form->Viewer->setCurrentWidget(w.form->Formations);
    w.Type("FormNationEdit", "");
    EXPECT_EQ(w.Text("FormNationEdit"), "0");
    EXPECT_NE(w.form->Label("FormNationLabel")->styleSheet().indexOf("128,0,0"), -1);   // not this file's nation
    w.Type("FormNationEdit", "12");
    EXPECT_NE(w.form->Label("FormNationLabel")->styleSheet().indexOf("0,0,128"), -1);
    QLineEdit* page = w.form->Edit("FormPageEdit");
    page->clear();
    QTest::keyClicks(page, "3x");
    EXPECT_EQ(w.Text("FormPageEdit"), "0");
    page->clear();
    QTest::keyClicks(page, "10");
    EXPECT_EQ(w.LabelText("FormCatLabel"), "Battalion HQ.");
}

} // namespace
} // namespace unitdb::test
