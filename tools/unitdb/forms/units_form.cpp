// The Units page: its controls, ShowUnit, the pick buttons, the colour hints
// and the icon and picture previews.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "tools/unitdb/forms/hint_filter.h"
#include "tools/unitdb/forms/lbm_browse_form.h"
#include "tools/unitdb/forms/main_form.h"
#include "tools/unitdb/forms/previews.h"
#include "tools/unitdb/model/unit_hints.h"
#include "tools/unitdb/model/unit_page.h"
#include "tools/unitdb/model/unit_pictures.h"

namespace unitdb {

namespace {

// The edit's character limit, never below the digits of its field's largest
// value: a two-character radio edit cut a stored 100 to 10 on show.
int CharsOf(const std::string& control)
{
    // A field with chars 2 and a maximum of 100 gets max(2, 3) = 3 characters.
    for (const auto& f : UnitNumericFields())
        if (control == f.control) return std::max<int>(f.chars, int(std::to_string(f.max).size()));
    // A control that is not in the numeric table gets three characters.
    return 3;
}

// The style sheet for a hint colour. With no hint a caption goes back to the navy that
// BuildUnitsPage gives it, while an edit gets an empty sheet, which removes the colour of an
// earlier hint.
QString ColourCss(HintColour c, bool caption)
{
    switch (c) {
    case HintColour::Blue: return "color: rgb(0,0,255)";
    case HintColour::Red: return "color: rgb(255,0,0)";
    case HintColour::Maroon: return "color: rgb(128,0,0)";
    default: return caption ? "color: rgb(0,0,128)" : "";
    }
}

} // namespace

// Builds the page and enters its edits and named labels in UnitPageControls. The names are the
// keys by which ShowUnit, the hints, the previews and the pick buttons find the controls later, so
// a renamed control must be renamed in all of them. The rows are laid out by running counters, so
// the order of the calls is the order on screen.
QWidget* TSDIAppForm::BuildUnitsPage()
{
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    UnitListBox = new QListWidget(page);
    UnitListBox->setMaximumWidth(190);
    row->addWidget(UnitListBox);
    // Runs on every change of the current row, by mouse, keyboard or code, not only on a double
    // click.
    connect(UnitListBox, &QListWidget::currentRowChanged, this, [this] { Guard([this] { UnitListBoxDblClick(); }); });
    auto* body = new QVBoxLayout;
    row->addLayout(body, 1);
    PageControls& pc = UnitPageControls;

    // Makes an edit, enters it under its name and ties its textChanged to the hints. That signal
    // also fires when code sets a new text, so the pick buttons and arrows refresh the hints
    // without calling them. The name is captured by value because the connection outlives this
    // call.
    auto edit = [&](const std::string& name, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        e->setMaxLength(name == "UnitnameEdit" ? 15 : CharsOf(name));
        e->setMaximumWidth(name == "UnitnameEdit" ? 160 : 56);
        pc.edits[name] = e;
        connect(e, &QLineEdit::textChanged, this, [this, name] { Guard([&] { UnitHintsChange(name); }); });
        return e;
    };
    // Labels made here can be reached by name, so the hints can recolour, rewrite or hide them; a
    // plain QLabel on this page stays as it is built.
    auto label = [&](const std::string& name, const QString& text, QWidget* parent) {
        auto* l = new QLabel(text, parent);
        pc.labels[name] = l;
        return l;
    };
    // The button does nothing until the caller connects its click.
    auto button = [&](const char* hint, QWidget* parent) {
        auto* b = new QPushButton("...", parent);
        b->setMaximumWidth(28);
        b->setToolTip(hint);
        return b;
    };

    // Name row with the picture beside it.
    auto* top = new QHBoxLayout;
    QLabel* num = label("UnitNumLabel", "Unit 000", page);
    QFont bold = num->font();
    bold.setBold(true);
    num->setFont(bold);
    top->addWidget(num);
    top->addWidget(edit("UnitnameEdit", page));
    LBMImage = new IconPreview(page, QSize(160, 80));
    // A missing picture hides the preview but keeps its place: the fields below must not move up
    // under the pointer.
    QSizePolicy keepPlace = LBMImage->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    LBMImage->setSizePolicy(keepPlace);
    top->addWidget(LBMImage);
    LBMPickButton = button("2 different types for modern or WW2 - Pxx and Pmxx", page);
    top->addWidget(LBMPickButton);
    connect(LBMPickButton, &QPushButton::clicked, this, [this] { Guard([this] { LBMPickButtonClick(); }); });
    top->addStretch();
    body->addLayout(top);

    auto* grids = new QHBoxLayout;
    body->addLayout(grids);
    // General fields: caption, edit and, for some, a pick button and a name label.
    auto* general = new QGridLayout;
    grids->addLayout(general);
    int r = 0;
    // Adds one row and returns its number, so that a caller can put a button and a name label
    // beside the edit. The counter moves on after the return value is taken: Nation gets row 0 and
    // leaves r at 1 for the unit class. A captionName is passed only where the caption itself must
    // be found by name later.
    auto line = [&](const char* caption, const std::string& control, const char* captionName = nullptr) {
        QLabel* c = captionName ? label(captionName, caption, page) : new QLabel(caption, page);
        general->addWidget(c, r, 0);
        general->addWidget(edit(control, page), r, 1);
        return r++;
    };
    int nationRow = line("Nation", "UnitNationEdit");
    QPushButton* nationBtn = button("Select nation ", page);
    general->addWidget(nationBtn, nationRow, 2);
    general->addWidget(label("UnitNationLabel", "", page), nationRow, 3);
    int classRow = line("Unit Class", "UnitClassEdit");
    QPushButton* classBtn = button("Select unit class (type)", page);
    general->addWidget(classBtn, classRow, 2);
    general->addWidget(label("UnitClassLabel", "", page), classRow, 3);
    int mcRow = line("Move Class", "UnitMCEdit");
    QPushButton* mcBtn = button("You can have a unit move other than its default for its class", page);
    general->addWidget(mcBtn, mcRow, 2);
    general->addWidget(label("UnitMCLabel", "", page), mcRow, 3);
    general->addWidget(new QLabel("Avaiable From", page), r, 0);
    general->addWidget(edit("UnitMonthAvailEdit", page), r, 1);
    general->addWidget(new QLabel("Of", page), r, 2);
    // Only this last cell moves the counter on, so month, "Of" and year share one row, here row 3.
    general->addWidget(edit("UnitYrAvailEdit", page), r++, 3, Qt::AlignLeft);
    general->addWidget(new QLabel("Until", page), r, 0);
    general->addWidget(edit("UnitMonthUnAvailEdit", page), r, 1);
    general->addWidget(new QLabel("Of", page), r, 2);
    general->addWidget(edit("UnitYrUnavailEdit", page), r++, 3, Qt::AlignLeft);
    for (auto [caption, control] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Sound", "UnitSoundByteEdit"}, {"Cost", "UnitCostEdit"}, {"Crew", "UnitCrewEdit"},
             {"Size", "UnitSizeEdit"}, {"Carry", "UnitCarryEdit"}, {"Weight", "UnitWeightEdit"},
             {"LBM", "UnitLBMEdit"}, {"Speed", "UnitSpeedEdit"}, {"Swim", "UnitSwimEdit"}})
        line(caption, control);
    int ewRow = line("EW", "UnitEWEdit", kEWCaption);
    // Starts hidden and empty; it appears only when a hint look for this name asks for it. It
    // spans columns 2 and 3, where other rows have their button and name.
    LabelEW = label("LabelEW", "", page);
    LabelEW->setStyleSheet("color: rgb(0,0,255)");
    LabelEW->hide();
    general->addWidget(LabelEW, ewRow, 2, 1, 2);
    line("Radio", "UnitRadioEdit");
    line("Vision", "UnitVisionEdit", kVisionCaption);
    // The empty row after the last field, here 17, takes the spare height, so the fields stay
    // together at the top.
    general->setRowStretch(r, 1);

    auto* right = new QVBoxLayout;
    grids->addLayout(right, 1);
    // Weapons: number, pick, name, then the rounds and the sound.
    auto* weapons = new QGridLayout;
    right->addLayout(weapons);
    const char* heads[] = {"", "", "", "HE", "AP", "Sabot", "HEAT", "Sound"};
    // The headings start at column 1 because column 0 holds the row captions: "HE" has index 3 and
    // stands in column 4, over the HE rounds.
    for (int c = 0; c < 8; ++c) weapons->addWidget(new QLabel(heads[c], page), 0, c + 1);
    // k is both the grid row and the weapon slot number; row 0 is taken by the headings.
    for (int k = 1; k <= 4; ++k) {
        std::string n = std::to_string(k);
        weapons->addWidget(new QLabel(QString("Weapon %1").arg(k), page), k, 0);
        weapons->addWidget(edit(WeaponSlotControl(k), page), k, 1);
        QPushButton* pick = button("Select weapon", page);
        weapons->addWidget(pick, k, 2);
        // k is captured by value: each button must keep its own slot after the loop variable has
        // moved on.
        connect(pick, &QPushButton::clicked, this, [this, k] { Guard([=, this] { UnitWpnPickBtnClick(k); }); });
        QLabel* name = label(WeaponNameLabel(k), "", page);
        name->setMinimumWidth(120);
        weapons->addWidget(name, k, 3);
        weapons->addWidget(edit("UnitWpn" + n + "HEAmmoEdit", page), k, 4);
        weapons->addWidget(edit("UnitWpn" + n + "APAmmoEdit", page), k, 5);
        // Only the first slot has sabot and HEAT rounds. The other rows leave columns 6 and 7
        // empty, so the sound field stays in column 8 on every row.
        if (k == 1) {
            weapons->addWidget(edit("UnitSabotAmmoEdit", page), k, 6);
            weapons->addWidget(edit("UnitHEATAmmoEdit", page), k, 7);
        }
        weapons->addWidget(edit("UnitWPNSound" + n + "Edit", page), k, 8);
    }
    // Armour: seven facings of steel, HEAT and reactive armour.
    auto* armour = new QGridLayout;
    right->addLayout(armour);
    const char* facings[] = {"HF", "HS", "HR", "TF", "TS", "TR", "Top"};
    for (int c = 0; c < 7; ++c) armour->addWidget(new QLabel(facings[c], page), 0, c + 1);
    // The three name arrays follow the order of facings, since the index alone joins an edit to
    // its column heading. Letter case is part of the key and differs between some names, so copy a
    // name exactly.
    const char* steel[] = {"UnitSteelHFEdit", "UnitSteelHSEdit", "UnitSteelHREdit", "UnitSteelTFEdit",
                           "UnitSteelTSEdit", "UnitSteelTREdit", "UnitSteelTopEdit"};
    const char* heat[] = {"UnitHEATHFEdit", "UnitHEATHSEdit", "UNITHEATHREdit", "UnitHEATTFEdit",
                          "UNITHEATTSEdit", "UnitHEATTREdit", "UnitHEATTopEdit"};
    const char* era[] = {"UnitERAHFEdit", "UnitERAHSEdit", "UnitERAHREdit", "UnitERATFEdit",
                         "UnitERATSEdit", "UnitERATREdit", "UnitERATopEdit"};
    const char* const* rows[] = {steel, heat, era};
    const char* rowNames[] = {"Steel", "HEAT", "Reactive"};
    // Row and column 0 hold the captions, so both indexes are shifted by one: a = 1, c = 2 puts
    // UNITHEATHREdit in row 2, column 3, under "HR".
    for (int a = 0; a < 3; ++a) {
        armour->addWidget(new QLabel(rowNames[a], page), a + 1, 0);
        for (int c = 0; c < 7; ++c) armour->addWidget(edit(rows[a][c], page), a + 1, c + 1);
    }
    // Fire control and the rest, then the icons with their previews.
    auto* misc = new QGridLayout;
    right->addLayout(misc);
    int m = 0;
    // Unlike line, this does not move the row counter on, so two calls with columns 0 and 2 share
    // a row; the caller advances m when the row is complete.
    auto pair = [&](const char* caption, const char* control, const char* captionName, int col) {
        misc->addWidget(captionName ? label(captionName, caption, page) : new QLabel(caption, page), m, col);
        misc->addWidget(edit(control, page), m, col + 1);
    };
    pair("Fire control", "UnitFCEdit", kFireControlCaption, 0);
    pair("Range Finder", "UnitRFEdit", nullptr, 2);
    ++m;
    pair("Stabiliser", "UnitStabiliserEdit", nullptr, 0);
    pair("Survivability", "UnitSurviveEdit", nullptr, 2);
    ++m;
    pair("ROF", "UnitROFEdit", kRofCaption, 0);
    pair("Smoke Dischargers", "UnitSDEdit", kSmokeCaption, 2);
    ++m;
    // Each icon field has an up-down pair stepping its number by 1 within 0..32000.
    auto upDown = [&](const char* name, const char* control, int col) {
        auto* box = new QWidget(page);
        // UnitIconPreview finds the box by this object name to enable or disable both arrows
        // together with their season field.
        box->setObjectName(name);
        auto* arrows = new QHBoxLayout(box);
        arrows->setContentsMargins(0, 0, 0, 0);
        arrows->setSpacing(0);
        for (int delta : {1, -1}) {
            auto* b = new QPushButton(delta > 0 ? "+" : "-", box);
            b->setMaximumWidth(20);
            arrows->addWidget(b);
            // The connection keeps only the pointer in control, so callers must pass strings that
            // outlive the page, as the literals below do.
            connect(b, &QPushButton::clicked, this, [this, control, delta] {
                Guard([=, this] {
                    // The number is read afresh at each click, so typed text counts too. At the
                    // ends the clamp holds it: 32000 + 1 stays 32000 and 0 - 1 stays 0. A changed
                    // text fires textChanged, which updates the hints and the preview.
                    int v = NumberOr0(PageEdits(EditorPage::Units), control, 0, 32000);
                    Edit(control)->setText(QString::number(std::clamp(v + delta, 0, 32000)));
                });
            });
        }
        misc->addWidget(box, m, col);
    };
    pair("Icon", "UnitIconEdit", nullptr, 0);
    upDown("UpDown1", "UnitIconEdit", 2);
    ++m;
    pair("Winter Icon", "UnitWinterIconEdit", nullptr, 0);
    upDown("UpDown2", "UnitWinterIconEdit", 2);
    ++m;
    pair("Desert Icon", "UnitDesertIconEdit", nullptr, 0);
    upDown("UpDown3", "UnitDesertIconEdit", 2);
    ++m;
    // The three previews are not in a layout: UnitIconPreview places them by hand inside this
    // widget, so the minimum size is what keeps room for them.
    auto* icons = new QWidget(page);
    icons->setMinimumSize(220, 90);
    HullImage = new IconPreview(icons);
    TurretImage = new IconPreview(icons);
    BigImage = new IconPreview(icons);
    for (IconPreview* p : {HullImage, TurretImage, BigImage}) p->hide();
    misc->addWidget(icons, m, 0, 1, 4);
    // The numbers are the values UnitIconPreview takes: 0 main, 1 winter, 2 desert. The loop must
    // come after the pair calls above, which create the edits; indexing the map earlier would
    // yield a null pointer.
    for (auto [control, which] : {std::pair{"UnitIconEdit", 0}, {"UnitWinterIconEdit", 1}, {"UnitDesertIconEdit", 2}}) {
        QLineEdit* e = pc.edits[control];
        connect(e, &QLineEdit::textChanged, this, [this, which] { Guard([=, this] { UnitIconPreview(which); }); });
        // Entering an icon field shows its icon too: the previews follow the field last changed or entered.
        e->installEventFilter(new FocusInFilter([this, which] { Guard([=, this] { UnitIconPreview(which); }); }, e));
    }
    // A second connection beside the hints: each change of the picture number, typed or picked,
    // reloads the picture.
    connect(pc.edits["UnitLBMEdit"], &QLineEdit::textChanged, this, [this] { Guard([this] { ShowUnitPicture(); }); });
    right->addWidget(new QLabel("NB - Year Fields index 0=>1900 50=>1950 100=>2000 120=>2020", page));
    right->addWidget(new QLabel("ERA >10 is Advanced (deduct 10 for actual no of charges)", page));
    right->addStretch();
    pc.edits["UnitLBMEdit"]->setToolTip("2 different types for modern or WW2 - Pxx and Pmxx");

    connect(nationBtn, &QPushButton::clicked, this, [this] { Guard([this] { UnitGetNationBtnClick(); }); });
    connect(classBtn, &QPushButton::clicked, this, [this] { Guard([this] { UnitPickUCBtnClick(); }); });
    connect(mcBtn, &QPushButton::clicked, this, [this] { Guard([this] { UnitPickMCBtnClick(); }); });
    // Gives the named labels the navy that ColourCss also returns for a caption without a hint.
    // LabelEW is left out to keep its blue.
    for (auto& [name, l] : pc.labels)
        if (name != "LabelEW") l->setStyleSheet("color: rgb(0,0,128)");
    return page;
}

// Puts the prepared texts on the page, then sets the name in bold and underlined when the unit is
// used in a formation. Both flags are written either way, so the mark does not linger when the
// next unit is in none.
void TSDIAppForm::PutUnitPage(const UnitPage& page)
{
    PutTexts(UnitPageControls, page.edits, page.labels);
    if (QLineEdit* name = Edit("UnitnameEdit")) {
        QFont f = name->font();
        f.setBold(page.nameInFormation);
        f.setUnderline(page.nameInFormation);
        name->setFont(f);
    }
}

// Shows the current unit in a fixed order: texts, hints, previews, and last the snapshot of what
// is on show. Hints and previews read the edits rather than the record, so they need the page
// filled first.
void TSDIAppForm::ShowUnit()
{
    filling_ = true;
    // The qualifier is needed because this method hides the free function of the same name.
    UnitPage page = unitdb::ShowUnit(ed_.doc.record, settings_.names, CurrentUnit, CurrentNation());
    PutUnitPage(page);
    filling_ = false;
    if (page.emptyOwnSlot) Label("UnitNumLabel")->setStyleSheet("color: rgb(255,0,0)");
    // An empty name asks for the hints of all fields at once instead of those tied to one control.
    UnitHintsChange("");
    UnitIconPreview(0);
    ShowUnitPicture();
    // Taken after the previews: what they put in the season fields is what
    // Commit would store, not an edit of the user's.
    UnitPageControls.shown = PageEdits(EditorPage::Units);
    UnitPageControls.everShown = true;
}

// Works out the looks from the texts now on the page and applies colour, text and visibility to
// each control named. A name is looked up among the edits first, then among the labels, and one
// found in neither is skipped. Visibility is applied to labels only.
void TSDIAppForm::UnitHintsChange(const std::string& control)
{
    PageTexts edits = PageEdits(EditorPage::Units);
    std::vector<ControlLook> looks =
        control.empty() ? AllUnitHints(edits, CurrentNation()) : UnitHints(control, edits, CurrentNation());
    for (const ControlLook& look : looks) {
        if (QLineEdit* e = Edit(look.control)) {
            e->setStyleSheet(ColourCss(look.colour, false));
            // Equal text is left alone because setText would still move the cursor and drop the
            // undo history while the user types. A text that does differ fires textChanged and so
            // enters this method again for that control.
            if (look.text && e->text().toStdString() != *look.text) e->setText(QString::fromStdString(*look.text));
        } else if (QLabel* l = Label(look.control)) {
            l->setStyleSheet(ColourCss(look.colour, true));
            if (look.text) l->setText(QString::fromStdString(*look.text));
            if (look.visible) l->setVisible(*look.visible);
        }
    }
}

// Draws the icon of one season field from the texts on the page, then applies what the result says
// about the season fields. Its optional parts are acted on only when set.
void TSDIAppForm::UnitIconPreview(int which)
{
    // 0 is the main icon, 1 winter, and any other value desert.
    IconField field = which == 0 ? IconField::Main : which == 1 ? IconField::Winter : IconField::Desert;
    IconPreviewResult r =
        unitdb::UnitIconPreview(PageEdits(EditorPage::Units), field, folders_.graphics, settings_.transparentColour);
    auto put = [&](IconPreview* p, bool visible, const fmt::Shape8& shape) {
        // A preview that is to be hidden keeps its old image; only its visibility changes.
        if (visible) p->SetImage(ShapeImage(shape, settings_.transparentColour));
        p->setVisible(visible);
    };
    put(HullImage, r.hullVisible, r.hull);
    put(TurretImage, r.turretVisible, r.turret);
    put(BigImage, r.bigVisible, r.big);
    // Hull and turret overlap, the turret centred on the hull; the large icon is centred.
    QWidget* area = HullImage->parentWidget();
    // Done after the images are set, from the sizes the widgets have by then. In an area of 220 by
    // 90 a preview of 40 by 30 goes to x = 90, y = 30.
    for (IconPreview* p : {HullImage, TurretImage, BigImage})
        p->move((area->width() - p->width()) / 2, (area->height() - p->height()) / 2);
    // Sibling widgets stack in the order they were made, so the turret is raised explicitly to lie
    // over the hull.
    TurretImage->raise();
    if (!r.error.empty()) SetStatus(r.error);
    // When the result leaves this unset, the season fields and their arrows keep the state they
    // had.
    if (r.seasonFieldsEnabled) {
        Edit("UnitWinterIconEdit")->setEnabled(*r.seasonFieldsEnabled);
        Edit("UnitDesertIconEdit")->setEnabled(*r.seasonFieldsEnabled);
        for (const char* arrows : {"UpDown2", "UpDown3"})
            if (auto* box = findChild<QWidget*>(arrows)) box->setEnabled(*r.seasonFieldsEnabled);
    }
    // Writes the main icon's number into both season fields: with 412 in the main field both then
    // read 412. The main text goes through the number cleaner first, so what is copied is always a
    // number within 0..32000. The blocked signals also mean that the hints do not run for these
    // two changes.
    if (r.copyMainIconToSeasons) {
        std::string main = std::to_string(NumberOr0(PageEdits(EditorPage::Units), "UnitIconEdit", 0, 32000));
        for (const char* season : {"UnitWinterIconEdit", "UnitDesertIconEdit"}) {
            QLineEdit* e = Edit(season);
            QSignalBlocker block(e);   // the previews keep showing the main icon
            e->setText(QString::fromStdString(main));
        }
    }
}

// Loads the picture whose number stands in the LBM field and shows it, or hides the preview when
// there is none. A PictureError ends up in the status line, and since shown is then still false,
// the preview is hidden in that case too.
void TSDIAppForm::ShowUnitPicture()
{
    int p = NumberOr0(PageEdits(EditorPage::Units), "UnitLBMEdit", 0, kLastPicture);
    fmt::Picture8 picture;
    bool shown = false;
    try {
        shown = LoadUnitPicture(folders_.pictures, p, picture);
    } catch (const PictureError& e) {
        SetStatus(e.what());
    }
    if (shown) LBMImage->SetImage(PictureImage(picture));
    LBMImage->setVisible(shown);
}

// Hands the browse form the current number and folder before each showing, because the form object
// is kept between uses. When the form is accepted, the new text fires textChanged, which loads the
// picture; a cancel leaves the field untouched.
void TSDIAppForm::LBMPickButtonClick()
{
    // The field is read through the number cleaner: any text gives a number.
    LBMBrowseForm->InitialPicture = NumberOr0(PageEdits(EditorPage::Units), "UnitLBMEdit", 0, kLastPicture);
    LBMBrowseForm->PicturesFolder = folders_.pictures;
    LBMBrowseForm->FormShow();
    if (dialogs_->RunModal(*LBMBrowseForm))
        Edit("UnitLBMEdit")->setText(QString::number(LBMBrowseForm->SelectedPictureNumber()));
}

// The pick handlers share one pattern: a negative number means cancelled and leaves the page as it
// was, otherwise the number goes into the edit and its name into the label beside it. They change
// only the page's controls, not the record.
void TSDIAppForm::UnitGetNationBtnClick()
{
    int n = Pick(PickKind::PickNation);
    if (n < 0) return;
    Edit("UnitNationEdit")->setText(QString::number(n));
    Label("UnitNationLabel")->setText(QString::fromStdString(NationName(settings_.names, n)));
}

void TSDIAppForm::UnitPickUCBtnClick()
{
    int n = Pick(PickKind::PickUnitClass);
    if (n < 0) return;
    Edit("UnitClassEdit")->setText(QString::number(n));
    Label("UnitClassLabel")->setText(QString::fromStdString(UnitClassName(settings_.names, n)));
    // A change of the class field triggers only the hints, so the preview is refreshed here by
    // hand, and it goes back to the main icon.
    UnitIconPreview(0);
}

void TSDIAppForm::UnitPickMCBtnClick()
{
    int n = Pick(PickKind::PickMoveClass);
    if (n < 0) return;
    Edit("UnitMCEdit")->setText(QString::number(n));
    Label("UnitMCLabel")->setText(QString::fromStdString(MoveClassName(n)));
}

// slot is 1 to 4, as in BuildUnitsPage. The name comes from the weapons in the open record, not
// from the name tables, so it follows edits made to the weapons there.
void TSDIAppForm::UnitWpnPickBtnClick(int slot)
{
    int n = Pick(PickKind::PickWeapon);
    if (n < 0) return;
    Edit(WeaponSlotControl(slot))->setText(QString::number(n));
    Label(WeaponNameLabel(slot))->setText(QString::fromStdString(WeaponNameOf(ed_.doc.record, n)));
}

} // namespace unitdb
