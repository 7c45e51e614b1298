/*
 * Lets the user find a picture by its number and hands the choice back to the caller. The number
 * edit is the hub: the scroll bar, a click on a preview and a click in the file list write their
 * number into it, and its textChanged signal redraws the nine previews and moves the scroll bar to
 * match. PicturesFolder and InitialPicture have to be set before FormShow runs, since it lists
 * that folder and starts at that number. OK settles SelectedPicture from the edit, while Cancel
 * leaves it at its last value.
 */
#include "tools/unitdb/forms/lbm_browse_form.h"

#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "tools/unitdb/forms/previews.h"
#include "tools/unitdb/model/ob_names.h"
#include "tools/unitdb/model/unit_pictures.h"

namespace unitdb {

// The scroll bar and the edit get their first value, 5, before the signals are connected, so
// building the form loads no pictures while PicturesFolder is still unset.
TLBMBrowseForm::TLBMBrowseForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("LBM Browser");
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* grid = new QGridLayout;
    for (int k = 0; k < 9; ++k) {
        Previews[std::size_t(k)] = new IconPreview(this, QSize(160, 80));
        Previews[std::size_t(k)]->setFrameStyle(k == 4 ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
        // A hidden preview keeps its place, so the nine stay in their grid.
        QSizePolicy policy = Previews[std::size_t(k)]->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        Previews[std::size_t(k)]->setSizePolicy(policy);
        // Grid row 2 belongs to the scroll bar, so the last three previews move down by one: k = 7
        // gives row 7 / 3 + 1 = 3, column 1.
        grid->addWidget(Previews[std::size_t(k)], k / 3 + (k >= 6 ? 1 : 0), k % 3);
        connect(Previews[std::size_t(k)], &IconPreview::clicked, this, [this, k] { PreviewClick(k - 4); });
    }
    TheLBMImage = Previews[4];
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    // Picture numbers run to 99999; the record keeps their low 16 bits.
    ScrollBar1->setRange(0, kLastPicture);
    ScrollBar1->setPageStep(12);
    ScrollBar1->setSingleStep(5);
    ScrollBar1->setValue(5);
    grid->addWidget(ScrollBar1, 2, 0, 1, 3);
    left->addLayout(grid);
    auto* idRow = new QHBoxLayout;
    auto* idLabel = new QLabel("LBM ID : ", this);
    QFont bold = idLabel->font();
    bold.setBold(true);
    idLabel->setFont(bold);
    idRow->addWidget(idLabel);
    LBMIDEdit = new QLineEdit("5", this);
    LBMIDEdit->setMaximumWidth(80);
    idRow->addWidget(LBMIDEdit);
    idRow->addWidget(new QLabel("(Click on an LBM to select)", this));
    idRow->addStretch();
    OKButton = new QPushButton("OK", this);
    OKButton->setToolTip("Click to select the current LBM");
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setToolTip("Ignore Changes");
    idRow->addWidget(OKButton);
    idRow->addWidget(CancelButton);
    left->addLayout(idRow);
    StatusLine = new QLabel(this);
    left->addWidget(StatusLine);
    row->addLayout(left);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setMinimumWidth(140);
    row->addWidget(FileListBox1);
    connect(LBMIDEdit, &QLineEdit::textChanged, this, &TLBMBrowseForm::LBMIDEditChange);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TLBMBrowseForm::ScrollBar1Change);
    connect(FileListBox1, &QListWidget::itemClicked, this, &TLBMBrowseForm::FileListBox1Click);
    connect(OKButton, &QPushButton::clicked, this, &TLBMBrowseForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

int TLBMBrowseForm::EditNumber() const
{
    // Runs on each change of the text, so half-typed input must not throw out of a slot.
    try {
        return std::stoi(ClampNumberText(0, kLastPicture, LBMIDEdit->text().toStdString()));
    } catch (const std::exception&) {
        return 0;   // "1-2" and the like: read as 0 rather than failing
    }
}

void TLBMBrowseForm::FormShow()
{
    SelectedPicture = InitialPicture != 0 ? std::clamp(InitialPicture, 0, kLastPicture) : 5;
    FileListBox1->clear();
    QDir dir(QString::fromStdString(PicturesFolder));
    for (const QString& f : dir.entryList(QDir::Files, QDir::Name))
        if (f.endsWith(".lbm", Qt::CaseInsensitive)) FileListBox1->addItem(f);
    {
        // Unblocked, the scroll bar would write the number into the edit itself, and the previews
        // would be loaded there and once more below.
        QSignalBlocker block(ScrollBar1);
        ScrollBar1->setValue(SelectedPicture);
    }
    // QLineEdit signals textChanged only when the text differs. On a first opening without an
    // initial picture the edit already reads "5", so the previews have to be drawn directly.
    if (LBMIDEdit->text() == QString::number(SelectedPicture)) ShowThumbnails();
    else LBMIDEdit->setText(QString::number(SelectedPicture));
}

void TLBMBrowseForm::LBMIDEditChange() { ShowThumbnails(); }

void TLBMBrowseForm::ShowThumbnails()
{
    int n = EditNumber();
    {
        QSignalBlocker block(ScrollBar1);
        // Blocked so that the bar does not write back into the edit while the user types: "007"
        // would turn into "7" under the cursor.
        ScrollBar1->setValue(n);
    }
    std::array<int, 9> numbers = BrowserNumbers(n);
    std::string refused;
    for (std::size_t k = 0; k < 9; ++k) {
        fmt::Picture8 picture;
        bool shown = false;
        try {
            shown = LoadUnitPicture(PicturesFolder, numbers[k], picture);
        } catch (const PictureError& e) {
            // One refused file hides its own preview; the others still refresh.
            if (refused.empty()) refused = e.what();
        }
        if (shown) Previews[k]->SetImage(PictureImage(picture));
        Previews[k]->setVisible(shown);
        ShownNumbers[k] = shown ? numbers[k] : -1;
    }
    // With nothing refused the text is empty, which also clears the message of an earlier number.
    StatusLine->setText(QString::fromStdString(refused));
    QList<QListWidgetItem*> items =
        FileListBox1->findItems(QString::fromStdString(PictureFileName(n)), Qt::MatchFixedString);
    // Selecting the line from code raises no itemClicked, so this does not come back through
    // FileListBox1Click.
    if (!items.isEmpty()) FileListBox1->setCurrentItem(items.front());
}

void TLBMBrowseForm::ScrollBar1Change()
{
    LBMIDEdit->setText(QString::number(ScrollBar1->value()));
    SelectedPicture = EditNumber();
}

void TLBMBrowseForm::PreviewClick(int k)
{
    // The clamp matters near the ends: at number 2 a click on the first preview (k = -4) gives -2,
    // which becomes 0.
    SelectedPicture = std::clamp(EditNumber() + k, 0, kLastPicture);
    LBMIDEdit->setText(QString::number(SelectedPicture));
}

void TLBMBrowseForm::FileListBox1Click()
{
    QListWidgetItem* item = FileListBox1->currentItem();
    if (!item) return;
    bool ok = false;
    int n = PictureNumberOfFile(item->text().toStdString(), ok);
    if (!ok) {
        StatusLine->setText(item->text() + " names no picture number");
        return;
    }
    SelectedPicture = n;
    LBMIDEdit->setText(QString::number(n));
}

void TLBMBrowseForm::OKButtonClick()
{
    // Typing a number redraws the previews but does not touch SelectedPicture, so the edit is read
    // once more here.
    SelectedPicture = EditNumber();
    accept();
}

} // namespace unitdb
