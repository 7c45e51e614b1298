/*
 * Runs the bulk edits of the unit database from modal dialogs. BulkTools opens each dialog through
 * the host's Answers(), the edit functions change the host's record and return a BulkChange, and
 * that change goes to RecordChanged. Reclassify and Renationalise apply their edit while the
 * dialog is still open, as often as the button is pressed. Delete and search-and-replace only
 * collect choices, which BulkTools applies once the dialog is accepted. The colour dialog works
 * live on the host and must have FormShow called before each showing. The last functions save the
 * visible icon previews as bitmaps.
 */
#include "tools/unitdb/forms/bulk_dialogs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace unitdb {

namespace {

// Q and S convert as UTF-8 in both directions, so text survives the round trip between the widgets
// and the edit functions.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// Limits the length only, not the characters: the box can be empty or hold letters. That is why
// the handlers reading these boxes catch NumberTextError. The parent owns the widget.
QLineEdit* NumberBox(QWidget* parent, const char* name, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setFixedWidth(60);
    return e;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (caption == "...") b->setFixedWidth(32);
    return b;
}

} // namespace

// ---- Reclassify ----------------------------------------------------------

TFormReclassify::TFormReclassify(ToolHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
    setObjectName("TFormReclassify");
    setWindowTitle("Reclassify All");
    EditFrom = NumberBox(this, "EditFrom", 3);
    EditTo = NumberBox(this, "EditTo", 3);
    // The description boxes are filled by FormShow and PickClass; the edit itself reads just the
    // two number boxes.
    EditFromdesc = new QLineEdit(this);
    EditFromdesc->setReadOnly(true);
    EditToDesc = new QLineEdit(this);
    EditToDesc->setReadOnly(true);
    FromPick = Button(this, "...", "FromPick");
    ToPick = Button(this, "...", "ToPick");
    BitBtn1 = Button(this, "Reclassify", "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = Button(this, "&Close", "BitBtn2");
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("From class", this), 0, 0);
    grid->addWidget(EditFrom, 0, 1);
    grid->addWidget(FromPick, 0, 2);
    grid->addWidget(EditFromdesc, 0, 3);
    grid->addWidget(new QLabel("To class", this), 1, 0);
    grid->addWidget(EditTo, 1, 1);
    grid->addWidget(ToPick, 1, 2);
    grid->addWidget(EditToDesc, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
    all->addWidget(StatusBar1);
    setFixedSize(460, 150);

    connect(FromPick, &QPushButton::clicked, this, &TFormReclassify::UnitWpn1PickBtnClick);
    connect(ToPick, &QPushButton::clicked, this, &TFormReclassify::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormReclassify::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog is built anew for each opening, so the constructor sets the starting values
    // itself.
    FormShow();
}

// Number and description have to be set together: "Fort" is written here as the name of class 0,
// without a lookup in the host's names.
void TFormReclassify::FormShow()
{
    EditFrom->setText("0");
    EditTo->setText("0");
    EditFromdesc->setText("Fort");
    EditToDesc->setText("Fort");
}

// Shared by both picker buttons. A negative answer means nothing was picked and leaves both boxes
// as they were; otherwise number and name are set as a pair, so they agree after a pick.
void TFormReclassify::PickClass(QLineEdit* number, QLineEdit* name)
{
    const int k = host_.Answers().Pick(PickKind::PickUnitClass);
    if (k < 0) return;
    number->setText(QString::number(k));
    name->setText(Q(UnitClassName(host_.Names(), k)));
}

void TFormReclassify::UnitWpn1PickBtnClick() { PickClass(EditFrom, EditFromdesc); }
void TFormReclassify::SpeedButton1Click() { PickClass(EditTo, EditToDesc); }

// Leaves the dialog open, so several classes can be changed one after another. The count is put
// back to 0 first: when a number text is refused, the status bar then shows 0 and not the result
// of the previous run.
void TFormReclassify::BitBtn1Click()
{
    StatusBar1->showMessage("Reclassified : 0");
    try {
        BulkChange change = Reclassify(host_.Document().record, S(EditFrom->text()), S(EditTo->text()));
        StatusBar1->showMessage(Q(ReclassifyStatus(static_cast<int>(change.units.size()))));
        // The record is already changed at this point; this call tells the host which entries were
        // touched.
        host_.RecordChanged(change);
    } catch (const NumberTextError& e) {
        host_.Answers().Inform("Reclassify All", e.what());
    }
}

// ---- Renationalise -------------------------------------------------------

TRenatDlg::TRenatDlg(ToolHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
    setObjectName("TRenatDlg");
    setWindowTitle("Renationalise Dialogue");
    Label1 = new QLabel(this);
    RenatFromEdit = NumberBox(this, "RenatFromEdit", 2);
    RenatToEdit = NumberBox(this, "RenatToEdit", 2);
    Label4 = new QLabel(this);
    Label5 = new QLabel(this);
    Label6 = new QLabel(this);
    FromPick = Button(this, "...", "FromPick");
    ToPick = Button(this, "...", "ToPick");
    BitBtn1 = Button(this, "Renumber", "BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = Button(this, "&Close", "BitBtn2");

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0, 1, 4);
    grid->addWidget(new QLabel("From nation", this), 1, 0);
    grid->addWidget(RenatFromEdit, 1, 1);
    grid->addWidget(FromPick, 1, 2);
    grid->addWidget(Label4, 1, 3);
    grid->addWidget(new QLabel("To nation", this), 2, 0);
    grid->addWidget(RenatToEdit, 2, 1);
    grid->addWidget(ToPick, 2, 2);
    grid->addWidget(Label5, 2, 3);
    grid->addWidget(Label6, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addLayout(buttons);
    setFixedSize(440, 180);

    // Does for nations what PickClass does for classes: a negative answer changes nothing, and box
    // and label are set together.
    auto pick = [this](QLineEdit* box, QLabel* label) {
        const int n = host_.Answers().Pick(PickKind::PickNation);
        if (n < 0) return;
        box->setText(QString::number(n));
        label->setText(Q(NationName(host_.Names(), n)));
    };
    // The helper is copied into each connection because the local one is gone when the constructor
    // returns. The box and label are members, reached through this at the time of the click.
    connect(FromPick, &QPushButton::clicked, this, [this, pick] { pick(RenatFromEdit, Label4); });
    connect(ToPick, &QPushButton::clicked, this, [this, pick] { pick(RenatToEdit, Label5); });
    connect(BitBtn1, &QPushButton::clicked, this, &TRenatDlg::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Must run before each showing, since BulkTools keeps one dialog object for its whole life. Both
// boxes start at the given nation with matching names, and the result line of an earlier run is
// cleared.
void TRenatDlg::init(int nation)
{
    Label1->setText(Q(RenatCurrentLabel(nation, host_.Names())));
    RenatFromEdit->setText(QString::number(nation));
    RenatToEdit->setText(QString::number(nation));
    Label4->setText(Q(NationName(host_.Names(), nation)));
    Label5->setText(Label4->text());
    Label6->clear();
}

// Clicking the button reuses the pick helper connected to it, so there is a single path for
// choosing a nation.
void TRenatDlg::UnitWpn1PickBtnClick() { FromPick->click(); }
void TRenatDlg::SpeedButton1Click() { ToPick->click(); }

// Like the reclassify handler it stays open after a run and shows a zero count first, which
// remains if a number text is refused. Units and formations are counted separately from the
// returned change.
void TRenatDlg::BitBtn1Click()
{
    Label6->setText(Q(RenationaliseUnitProgress(0)));
    try {
        BulkChange change = Renationalise(host_.Document().record, S(RenatFromEdit->text()), S(RenatToEdit->text()));
        Label6->setText(Q(RenationaliseProgress(static_cast<int>(change.units.size()),
                                                static_cast<int>(change.formations.size()))));
        // The main window gets the same text, as Label6 is cleared at the next init.
        host_.ShowStatus(Label6->text());
        host_.RecordChanged(change);
    } catch (const NumberTextError& e) {
        host_.Answers().Inform("Renationalise Dialogue", e.what());
    }
}

// ---- Delete all marked ---------------------------------------------------

TFormDeleteAll::TFormDeleteAll(ToolHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
    setObjectName("TFormDeleteAll");
    setWindowTitle("Choose nation to Delete");
    RenatFromEdit = NumberBox(this, "RenatFromEdit", 2);
    RenatFromEdit->setText("0");
    // Matches the "0" put in the box above. These values are set only once: the dialog object is
    // reused, so a later opening shows the previous nation and check marks.
    Label4 = new QLabel(Q(NationName(host.Names(), 0)), this);
    Pick = Button(this, "...", "Pick");
    CheckBoxDelUnits = new QCheckBox("Delete Units", this);
    CheckBoxDelUnits->setChecked(true);
    CheckBoxDelFormations = new QCheckBox("Delete Formations", this);
    CheckBoxDelFormations->setChecked(true);
    BitBtn1 = Button(this, "Delete", "BitBtn1");
    BitBtn2 = Button(this, "Quit", "BitBtn2");
    BitBtn2->setToolTip("Quit without deleting");

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Delete any", this));
    row->addWidget(RenatFromEdit);
    row->addWidget(Pick);
    row->addWidget(Label4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row);
    all->addWidget(CheckBoxDelUnits);
    all->addWidget(CheckBoxDelFormations);
    all->addLayout(buttons);
    setFixedSize(380, 160);

    connect(Pick, &QPushButton::clicked, this, &TFormDeleteAll::UnitWpn1PickBtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDeleteAll::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormDeleteAll::UnitWpn1PickBtnClick()
{
    const int n = host_.Answers().Pick(PickKind::PickNation);
    if (n < 0) return;
    RenatFromEdit->setText(QString::number(n));
    Label4->setText(Q(NationName(host_.Names(), n)));
}

// Deletes nothing itself. It stores the choices and accepts, and DeleteAllMarked1Click does the
// deletion afterwards. A declined confirmation or a refused number returns early with the dialog
// still open and the user's entries intact.
void TFormDeleteAll::BitBtn1Click()
{
    if (!host_.Answers().Confirm("Confirm Delete", "Really delete these items?")) return;
    try {
        // Two characters can still be "-5" or letters, so the text passes through ClampNumberText
        // with the bounds 0 and 99 before std::stoi sees it.
        nation_ = std::stoi(ClampNumberText(0, 99, S(RenatFromEdit->text())));
    } catch (const NumberTextError& e) {
        host_.Answers().Inform("Choose nation to Delete", e.what());
        return;
    }
    // Read after the number has been accepted, so a refused number leaves the earlier unit and
    // formation choices unchanged.
    units_ = CheckBoxDelUnits->isChecked();
    formations_ = CheckBoxDelFormations->isChecked();
    accept();
}

// ---- Search and replace --------------------------------------------------

TFormSandR::TFormSandR(QWidget* parent) : QDialog(parent)
{
    setObjectName("TFormSandR");
    setWindowTitle("Search And Replace");
    EditsearchString = new QLineEdit(this);
    EditsearchString->setObjectName("EditsearchString");
    EditsearchString->setMaxLength(15);
    EditReplace = new QLineEdit(this);
    EditReplace->setObjectName("EditReplace");
    EditReplace->setMaxLength(15);
    OKBtn = Button(this, "OK", "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = Button(this, "Cancel", "CancelBtn");
    auto* form = new QFormLayout;
    form->addRow("Replace", EditsearchString);
    form->addRow("With", EditReplace);
    form->addRow("", new QLabel("(Case Insensitive)", this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);
    setFixedSize(320, 150);
    // Accepts without looking at the texts; an empty search text is reported later by
    // SpeedButtonSandRClick. Both texts stay in the boxes for the next opening.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// ---- Transparent colour --------------------------------------------------

TFormColour::TFormColour(ToolHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
    setObjectName("TFormColour");
    setWindowTitle("16 Bit Monitor Transparency Colour setup");
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(0, 255);
    Button1 = Button(this, "OK", "Button1");
    Button2 = Button(this, "Cancel", "Button2");
    auto* all = new QVBoxLayout(this);
    all->addWidget(SpinEdit1, 0, Qt::AlignHCenter);
    for (const char* note : {"(For 32 bit True Colour and 256 Colour, 240 is best)",
                             "If you run in 16 bit High colour - you may need to change the value",
                             "use this utility to find a colour value your 16 bit colour display likes, then change "
                             "the value in the ini file manually"}) {
        auto* label = new QLabel(note, this);
        label->setWordWrap(true);
        all->addWidget(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    all->addLayout(buttons);
    setFixedSize(420, 200);
    // Each change of the box reaches the host at once, so the effect can be judged while the
    // dialog is open.
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFormColour::SpinEdit1Change);
    connect(Button1, &QPushButton::clicked, this, &TFormColour::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormColour::Button2Click);
}

// Remembers the host's colour for the Cancel button, so it has to run before each showing and
// before the box is touched.
void TFormColour::FormShow()
{
    remembered_ = host_.TransparentColour();
    // The box starts at the colour in use: OK without a change keeps it.
    QSignalBlocker quiet(SpinEdit1);
    // With the box's signals blocked, this does not call SpinEdit1Change and send the colour
    // straight back to the host.
    SpinEdit1->setValue(remembered_);
}

void TFormColour::SpinEdit1Change(int value) { host_.SetTransparentColour(value); }

// Usually repeats the value that the last change already sent; what matters is that the box and
// the host agree when the dialog closes.
void TFormColour::Button1Click()
{
    host_.SetTransparentColour(SpinEdit1->value());
    accept();
}

// Takes back the live changes. Opened at 240 and turned to 200, the host has 200 by now and gets
// 240 again.
void TFormColour::Button2Click()
{
    host_.SetTransparentColour(remembered_);
    reject();
}

// ---- The main window's handlers ------------------------------------------

BulkTools::BulkTools(ToolHost& host, QWidget* parent)
    : host_(host), parent_(parent), renat_(host, parent), deleteAll_(host, parent), sandR_(parent), colour_(host, parent)
{
}

// Built on the stack for each click, unlike the other dialogs, which are members. Being destroyed
// here, it also leaves its parent's list of children. The dialog reports its own changes to the
// host.
void BulkTools::Reclassify1Click()
{
    TFormReclassify dialog(host_, parent_);
    host_.Answers().ShowModal(dialog);
}

void BulkTools::Renationalise1Click()
{
    if (!host_.Document().fileLoaded) return host_.Answers().Inform("", "Please load a file first!!");
    renat_.init(host_.Document().currentNation);
    host_.Answers().ShowModal(renat_);
    // Sends an empty change once the dialog has closed, even if no run was made; each run has
    // already reported its own change.
    host_.RecordChanged({});
}

// Any result other than Accepted ends here with the record untouched. Only an accepted dialog has
// validated and stored the nation and the two choices read below.
void BulkTools::DeleteAllMarked1Click()
{
    if (host_.Answers().ShowModal(deleteAll_) != QDialog::Accepted) return;
    BulkChange change = DeleteAllMarked(host_.Document().record, deleteAll_.ChosenNation(), deleteAll_.DeleteUnits(),
                                        deleteAll_.DeleteFormations());
    // Each arg fills the lowest place marker left, so the order counts: 12 units, 3 formations and
    // nation 4 give "Deleted 12 units and 3 formations of nation 4".
    host_.ShowStatus(QString("Deleted %1 units and %2 formations of nation %3")
                         .arg(change.units.size())
                         .arg(change.formations.size())
                         .arg(deleteAll_.ChosenNation()));
    host_.RecordChanged(change);
}

void BulkTools::SpeedButtonSandRClick()
{
    if (host_.Answers().ShowModal(sandR_) != QDialog::Accepted) return;
    // The current page is passed along with the two texts. An empty result stands for an empty
    // search text: the user is told so and the host gets no change notice.
    auto change = SearchAndReplace(host_.Document().record, host_.CurrentPage(), S(sandR_.EditsearchString->text()),
                                   S(sandR_.EditReplace->text()));
    if (!change) return host_.Answers().Inform("Search And Replace", kEmptySearchText);
    host_.RecordChanged(*change);
}

void BulkTools::ResetAllIcons1Click()
{
    if (!host_.Answers().Confirm("Icon Initialise", "Do you really want to set all Icons to Summer?")) return;
    host_.RecordChanged(ResetAllIcons(host_.Document().record));
}

void BulkTools::ChangeTransparentColour1Click()
{
    // FormShow is an ordinary call, not tied to Qt's show event. Without it the Cancel button
    // would restore the colour remembered at an earlier opening.
    colour_.FormShow();
    host_.Answers().ShowModal(colour_);
}

// The result can be ignored because DumpIconBitmaps reports success and failure to the user
// itself.
void BulkTools::DumpIconBitmapsF51Click() { DumpIconBitmaps(host_); }

// Takes the bottom left pixel as the background colour and paints every pixel equal to it pale
// pink, including any inside the picture. In a 32 by 32 image that pixel is (0, 31). The other
// pixels keep their red, green and blue and lose their alpha.
QImage CopyPreviewToBitmap(const QImage& image)
{
    // The background is compared with its alpha, so a preview whose
    // transparent colour is see-through still finds it.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(source.size(), QImage::Format_RGB888);
    // Has to come before the background is read: with a height of 0 the row would be -1.
    if (source.isNull() || source.height() == 0 || source.width() == 0) return out;
    const QRgb background = source.pixel(0, source.height() - 1);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = source.pixel(x, y);
            out.setPixel(x, y, p == background ? qRgb(255, 225, 225) : qRgb(qRed(p), qGreen(p), qBlue(p)));
        }
    return out;
}

// Stops at the first picture that cannot be written; those saved before it stay on disk. Returns
// true when all were written, and also when no preview is visible, in which case the status line
// says so.
bool DumpIconBitmaps(ToolHost& host)
{
    // Into the OB folder, which stays put, not the process's working
    // directory, which a browse of the pictures may have moved.
    const std::string folder = host.Document().obFolder;
    QStringList written;
    for (const PreviewImage& preview : host.VisiblePreviews()) {
        const QString path = Q(IconBitmapPath(folder, S(preview.fileName)));
        // The format is named outright, so it does not depend on the file extension. Qt refuses to
        // save a null image, so an empty preview counts as a failed write.
        if (!CopyPreviewToBitmap(preview.image).save(path, "BMP")) {
            host.Answers().Inform("Dump Icon Bitmaps", "Unable to write " + path);
            return false;
        }
        written << preview.fileName;
    }
    host.ShowStatus(written.isEmpty() ? "No icon preview on show: no bitmap written"
                                      : "Icon bitmaps " + written.join(", ") + " written to " + Q(folder));
    return true;
}

} // namespace unitdb
