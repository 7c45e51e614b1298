// The Weapons page's controls.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "tools/unitdb/forms/main_form.h"
#include "tools/unitdb/model/weapon_page.h"

namespace unitdb {

// Builds the page from a table of fields and enters each edit in WeaponPageControls under its
// control name, the key by which other code reaches it. Unlike on the Units page, the edits get no
// textChanged connection here, so typing triggers no handler set up by this method.
QWidget* TSDIAppForm::BuildWeaponsPage()
{
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    wpnlistbox = new QListWidget(page);
    wpnlistbox->setMaximumWidth(190);
    row->addWidget(wpnlistbox);
    // Moving through the list with the arrow keys runs this as well as a click does.
    connect(wpnlistbox, &QListWidget::currentRowChanged, this, [this] { Guard([this] { wpnlistboxDblClick(); }); });
    auto* body = new QVBoxLayout;
    row->addLayout(body, 1);
    PageControls& pc = WeaponPageControls;
    auto* grid = new QGridLayout;
    body->addLayout(grid);
    auto* number = new QLabel("Weapon 000", page);
    QFont bold = number->font();
    bold.setBold(true);
    number->setFont(bold);
    pc.labels["WeaponNumberLabel"] = number;
    grid->addWidget(number, 0, 0);
    auto* name = new QLineEdit(page);
    name->setMaxLength(15);
    name->setMaximumWidth(160);
    pc.edits["WeaponNameEdit"] = name;
    grid->addWidget(name, 0, 1, 1, 2);
    struct Line {
        const char* control;
        const char* caption;
        const char* note;
    };
    // One entry makes one grid row, in this order. WeaponClassEdit must stay first: its pick
    // button and name label are placed in row 1 by fixed numbers further down.
    const Line lines[] = {
        {"WeaponClassEdit", "Weapon Class", ""},
        {"WeaponSizeEdit", "Weapon Size", "Obsolete"},
        {"WarheadSizeEdit", "Warhead Size", ""},
        {"WeaponHEPenEdit", "HE Penetration", ""},
        {"WeaponHEKillEdit", "HE Kill", ""},
        {"WeaponAPPenEdit", "AP Penetration", "222 here is used to signify HEAT ammo when AP used"},
        {"WeaponAPKillEdit", "AP Kill", ""},
        {"WeaponSabotPenEdit", "Sabot Penetration", ""},
        {"WeaponsabotrangeEdit", "Sabot Range", "Also min range for some weapons - eg ATGM"},
        {"WeaponHEATPenEdit", "HEAT Penetration", "HEAT also covers HESH ammo"},
        {"WeaponRangeEdit", "Weapon Range",
         "Ranges > 199 are used for off map weapons range abstraction inc. LR-SAM\nand stand off air missiles - a 202 "
         "is longer ranged than a 201"},
        {"WeaponAccuracyEdit", "Accuracy", ""},
    };
    // Row 0 holds the weapon number and name, so the twelve fields take rows 1 to 12.
    int r = 1;
    for (const Line& l : lines) {
        grid->addWidget(new QLabel(l.caption, page), r, 0);
        auto* e = new QLineEdit(page);
        // This limits only the length; a value such as 999 can still be typed in each of these
        // fields.
        e->setMaxLength(3);
        e->setMaximumWidth(56);
        pc.edits[l.control] = e;
        grid->addWidget(e, r, 1);
        // Notes go in column 3, because column 2 is kept for the pick button of the class row.
        grid->addWidget(new QLabel(l.note, page), r, 3);
        ++r;
    }
    // The user cannot type here, but the edit stays in the map, so code can still fill it and read
    // it.
    pc.edits["WeaponSizeEdit"]->setEnabled(false);
    pc.edits["WeaponAPPenEdit"]->setToolTip(
        "222 is a special code for HEAT weapons used other than in slot 1 (eg LAW, ATGMs)");
    auto* pick = new QPushButton("...", page);
    pick->setMaximumWidth(28);
    grid->addWidget(pick, 1, 2);
    auto* classLabel = new QLabel(page);
    pc.labels["WeaponClassLabel"] = classLabel;
    // Shares its cell with the note of the class row, which must therefore stay empty or the two
    // texts would overlap.
    grid->addWidget(classLabel, 1, 3);
    connect(pick, &QPushButton::clicked, this, [this] { Guard([this] { WpnClassPickbtnClick(); }); });
    // Spare width goes to the notes and the class name, so captions and edits stay close together.
    grid->setColumnStretch(3, 1);
    body->addWidget(new QLabel("NB - Sabot is simply a second AP type, with a different max range and/or AP value so is "
                               "sometimes used \nas an improved AP or better (e.g. say DU) APDS type ammo",
                               page));
    body->addWidget(new QLabel("Warhead size, HE kill and weapon class all interact to create different weapon sounds, "
                               "blast graphics,\nand terminal effects - e.g. larger Wh size can add to armour "
                               "penetration, cause craters, and so on",
                               page));
    body->addWidget(new QLabel("Only use class 11 aircraft weapons on planes - except for rocket pods used on helicopters",
                               page));
    body->addStretch();
    return page;
}

} // namespace unitdb
