/*
 * Moves units, weapons and formations between the main window's pages, the paste buffers and the
 * record. A single copy or paste goes through a transfer record in the shared PasteState: copying
 * fills it from the page and the dialog stores it in a buffer entry, while pasting fetches an
 * entry into it and turns it into texts for the page. The "All" button skips the transfer record
 * and works on the document directly. CopyPasteTool owns both state and dialog, and must set the
 * dialog's mode before each showing.
 */
#include "tools/unitdb/forms/copy_paste_dialog.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace unitdb {

namespace {

// Any page other than 1 and 3 comes out as Units, even one that holds no record. Callers therefore
// test IsRecordPage first.
PasteKind KindOfPage(int page)
{
    return page == 1 ? PasteKind::Weapons : page == 3 ? PasteKind::Formations : PasteKind::Units;
}

bool IsRecordPage(int page) { return page >= 1 && page <= 3; }

} // namespace

// Keeps a reference to the state, which must outlive the dialog.
TPasterDlg::TPasterDlg(PasteState& state, QWidget* parent) : QDialog(parent), state_(state)
{
    setObjectName("TPasterDlg");
    setWindowTitle("Copy/Paste Dialogue");
    LabelStatus = new QLabel(this);
    CheckBoxPasteArmour = new QCheckBox("Paste Armour Suite", this);
    CheckBoxPasteArmour->setToolTip("For single pastes, paste only the armour to the target unit");
    CheckBoxPasteAsnation = new QCheckBox("Paste As Target Nation", this);
    CheckBoxPasteAsnation->setToolTip("Paste single units as the target nation, not the source nation ID");
    ListBox1 = new QListWidget(this);
    // A fixed-pitch font lets text padded with spaces line up from row to row.
    ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    OKbtn = new QPushButton("OK", this);
    CancelBtn = new QPushButton("Cancel", this);
    CopyAllBtn = new QPushButton("All", this);
    CopyAllBtn->setToolTip("Copy all to paste buffer OR Paste all from paste buffer (overwrites)");
    BitBtnclrPaste = new QPushButton("Clear", this);
    BitBtnclrPaste->setToolTip("Clear all Paste Buffers");
    StatusBar = new QStatusBar(this);
    LabelStatus->setObjectName("LabelStatus");
    CheckBoxPasteArmour->setObjectName("CheckBoxPasteArmour");
    CheckBoxPasteAsnation->setObjectName("CheckBoxPasteAsnation");
    ListBox1->setObjectName("ListBox1");

    auto* top = new QHBoxLayout;
    top->addWidget(LabelStatus, 1);
    top->addWidget(CheckBoxPasteArmour);
    top->addWidget(CheckBoxPasteAsnation);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {OKbtn, CancelBtn, CopyAllBtn, BitBtnclrPaste}) buttons->addWidget(b);
    buttons->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(ListBox1, 1);
    middle->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addWidget(StatusBar);
    resize(620, 420);

    connect(OKbtn, &QPushButton::clicked, this, &TPasterDlg::OKBtnClick);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(CopyAllBtn, &QPushButton::clicked, this, &TPasterDlg::CopyAllBtnClick);
    connect(BitBtnclrPaste, &QPushButton::clicked, this, &TPasterDlg::BitBtnclrPasteClick);
    // Connected to clicked, which only the user's action emits. The setChecked calls in SetMode
    // therefore do not write back into the options.
    connect(CheckBoxPasteArmour, &QCheckBox::clicked, this, &TPasterDlg::CheckBoxPasteArmourClick);
    connect(CheckBoxPasteAsnation, &QCheckBox::clicked, this, &TPasterDlg::CheckBoxPasteAsnationClick);
}

// Prepares the dialog for one use. Kind, operation and host must be set before RefreshBufferList
// reads them, and fetched_ is reset so that the result of an earlier paste cannot be taken for
// this one.
void TPasterDlg::SetMode(PasteKind kind, PasteOp op, ToolHost& host)
{
    kind_ = kind;
    op_ = op;
    host_ = &host;
    fetched_ = false;
    CheckBoxPasteArmour->setChecked(state_.options.armourOnly);
    CheckBoxPasteAsnation->setChecked(state_.options.asTargetNation);
    RefreshBufferList();
}

void TPasterDlg::SetUnitMode(PasteOp op, ToolHost& host) { SetMode(PasteKind::Units, op, host); }
void TPasterDlg::SetWeaponMode(PasteOp op, ToolHost& host) { SetMode(PasteKind::Weapons, op, host); }

void TPasterDlg::SetFormationMode(PasteOp op, ToolHost& host)
{
    // Must come before SetMode, which copies the option into the check box. The options are shared
    // by all kinds, so it also stays off for the next unit paste until the user ticks it again.
    state_.options.armourOnly = false;
    SetMode(PasteKind::Formations, op, host);
}

void TPasterDlg::RefreshBufferList()
{
    ListBox1->clear();
    LabelStatus->setText(QString::fromStdString(BufferStatusText(kind_, op_)));
    const ObNameTables empty;
    // Before the first SetMode there is no host, and the lines are made with empty name tables.
    const ObNameTables& names = host_ ? host_->Names() : empty;
    for (const std::string& line : BufferListLines(state_.buffers, kind_, names)) ListBox1->addItem(QString::fromStdString(line));
    // Preselects the first entry, so OK without a further choice uses entry 1.
    ListBox1->setCurrentRow(0);
}

// Gives the entry number counted from 1, or 0 for none: row 0 is entry 1. The selection is tested
// as well because a row can stay current after it was deselected.
int TPasterDlg::SelectedEntry() const
{
    const int row = ListBox1->currentRow();
    return row >= 0 && ListBox1->currentItem() && ListBox1->currentItem()->isSelected() ? row + 1 : 0;
}

// On a copy the transfer record goes into the chosen entry, on a paste the entry goes into the
// transfer record. The dialog closes as accepted even if nothing was moved, so the caller has to
// ask Fetched().
void TPasterDlg::OKBtnClick()
{
    const int i = SelectedEntry();
    fetched_ = false;
    if (op_ == PasteOp::Copy) {
        if (i == 0) return accept();
        if (kind_ == PasteKind::Units) StoreUnitEntry(state_.buffers, i, state_.unit);
        if (kind_ == PasteKind::Weapons) StoreWeaponEntry(state_.buffers, i, state_.weapon);
        if (kind_ == PasteKind::Formations) StoreFormationEntry(state_.buffers, i, state_.formation);
        return accept();
    }
    // A paste of nothing must not put the transfer record's previous entry on the page.
    if (i != 0) {
        if (kind_ == PasteKind::Units) fetched_ = FetchUnitEntry(state_.buffers, i, state_.unit);
        if (kind_ == PasteKind::Weapons) fetched_ = FetchWeaponEntry(state_.buffers, i, state_.weapon);
        if (kind_ == PasteKind::Formations) fetched_ = FetchFormationEntry(state_.buffers, i, state_.formation);
    }
    // The message tells the two cases apart: no line was chosen, or the chosen entry holds
    // nothing.
    if (!fetched_ && host_)
        host_->Answers().Inform("Copy/Paste Dialogue", QString::fromStdString(i == 0 ? kNoLineChosenText : EmptyEntryText(i)));
    accept();
}

// Copies or pastes every entry of the present kind. fetched_ is still false from SetMode, so
// PasteButtonClick returns no texts for the page afterwards.
void TPasterDlg::CopyAllBtnClick()
{
    if (!host_) return;
    ObDocument& doc = host_->Document();
    if (op_ == PasteOp::Copy) {
        CopyAllToBuffer(state_.buffers, kind_, doc.record, doc.currentNation);
        return done(ResultAll);
    }
    // Only entries a copy filled are pasted, and only after the user agreed to the count.
    const int count = CountUsedEntries(state_.buffers, kind_);
    if (count == 0) {
        host_->Answers().Inform("Paste All", QString::fromStdString(EmptyBufferText(kind_)));
        // The dialog stays open here, and also after a "no" to the question below, so another
        // choice can be made.
        return;
    }
    if (!host_->Answers().Confirm("Paste All", QString::fromStdString(PasteAllQuestion(kind_, count)))) return;
    // Only the list that matches the kind is filled, with the entries that were written, so the
    // host hears once about the whole paste.
    BulkChange change;
    auto written = PasteAllFromBuffer(state_.buffers, kind_, doc.record);
    (kind_ == PasteKind::Units ? change.units : kind_ == PasteKind::Weapons ? change.weapons : change.formations) = written;
    host_->RecordChanged(change);
    host_->ShowStatus(QString("Pasted %1 entries from the paste buffer").arg(written.size()));
    done(ResultAll);
}

void TPasterDlg::BitBtnclrPasteClick()
{
    // Without a host there is nobody to ask, and the buffers are cleared at once.
    if (!host_ || host_->Answers().Confirm("Clear All?", "Clear all Paste Buffers?")) InitPasteBuffers(state_.buffers);
    done(ResultYes);
}

// Stored at once in the shared state, not on OK, so the choice outlasts the dialog and SetMode
// shows it again next time.
void TPasterDlg::CheckBoxPasteArmourClick() { state_.options.armourOnly = CheckBoxPasteArmour->isChecked(); }
void TPasterDlg::CheckBoxPasteAsnationClick() { state_.options.asTargetNation = CheckBoxPasteAsnation->isChecked(); }

// The dialog is built on *state_, so the state has to be created first.
CopyPasteTool::CopyPasteTool(QWidget* parent)
    : state_(std::make_unique<PasteState>()), dialog_(std::make_unique<TPasterDlg>(*state_, parent))
{
}

// Reads the page into the transfer record and then shows the dialog. False means the page holds no
// record or its texts could not be read. True does not mean that something was stored: the user
// may still have cancelled.
bool CopyPasteTool::CopyButtonClick(ToolHost& host, const PageTexts& page)
{
    const int currentPage = host.CurrentPage();
    if (!IsRecordPage(currentPage)) return false;
    const int nation = host.Document().currentNation;
    std::string error;
    bool ok = false;
    switch (KindOfPage(currentPage)) {
    case PasteKind::Units: ok = FillXferBufferUnit(page, nation, state_->unit, &error); break;
    case PasteKind::Weapons: ok = FillXferBufferWpn(page, nation, state_->weapon, &error); break;
    case PasteKind::Formations: ok = FillXferBufferFormation(page, nation, state_->formation, &error); break;
    }
    // Stops before the dialog opens, so a failed read cannot be stored in a buffer entry.
    if (!ok) {
        host.Answers().Inform("Copy to Paste Buffer", QString::fromStdString(error));
        return false;
    }
    switch (KindOfPage(currentPage)) {
    case PasteKind::Units: dialog_->SetUnitMode(PasteOp::Copy, host); break;
    case PasteKind::Weapons: dialog_->SetWeaponMode(PasteOp::Copy, host); break;
    case PasteKind::Formations: dialog_->SetFormationMode(PasteOp::Copy, host); break;
    }
    host.Answers().ShowModal(*dialog_);
    return true;
}

// Returns the texts to put on the page, or none if nothing is to be pasted. The record is passed
// on as const, so a single paste does not change it here, unlike "All", which writes to it inside
// the dialog.
ControlTexts CopyPasteTool::PasteButtonClick(ToolHost& host, int currentEntry)
{
    const int currentPage = host.CurrentPage();
    if (!IsRecordPage(currentPage)) return {};
    const PasteKind kind = KindOfPage(currentPage);
    if (kind == PasteKind::Units) dialog_->SetUnitMode(PasteOp::Paste, host);
    if (kind == PasteKind::Weapons) dialog_->SetWeaponMode(PasteOp::Paste, host);
    if (kind == PasteKind::Formations) dialog_->SetFormationMode(PasteOp::Paste, host);
    const int result = host.Answers().ShowModal(*dialog_);
    // Both tests are needed, as OK also closes as accepted when no entry was fetched.
    if (result != QDialog::Accepted || !dialog_->Fetched()) return {};
    const ObDocument& doc = host.Document();
    // Built after the dialog has closed, because the user may have changed the options in it.
    const PasteContext ctx{currentEntry, doc.currentNation, state_->options};
    switch (kind) {
    case PasteKind::Units: return PasteToUnit(state_->unit, ctx, doc.record, host.Names());
    case PasteKind::Weapons: return PasteToWeapon(state_->weapon, ctx);
    case PasteKind::Formations: return PasteToFormation(state_->formation, ctx, doc.record, host.Names());
    }
    return {};
}

} // namespace unitdb
