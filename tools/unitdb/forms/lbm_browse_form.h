// The "LBM Browser": nine picture previews around a number, a scroll bar, the
// number edit and the pictures folder's file list, to pick a picture by sight.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace unitdb {

class IconPreview;

class TLBMBrowseForm : public QDialog {
    Q_OBJECT
public:
    explicit TLBMBrowseForm(QWidget* parent = nullptr);

    int InitialPicture = 0;    // put in by the caller; 0 means none
    int SelectedPictureNumber() const { return SelectedPicture; }
    std::string PicturesFolder;

    // Top row Minus4..Minus2, middle Minus1, TheLBMImage, Plus1, bottom Plus2..Plus4.
    std::array<IconPreview*, 9> Previews{};
    IconPreview* TheLBMImage = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLineEdit* LBMIDEdit = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QListWidget* FileListBox1 = nullptr;
    QLabel* StatusLine = nullptr;
    int SelectedPicture = 5;

    // The number each preview shows (-1 hidden), for the tests.
    std::array<int, 9> ShownNumbers{};

public slots:
    void FormShow();
    void LBMIDEditChange();
    void ScrollBar1Change();
    void PreviewClick(int k);   // k from -4 to 4; 0 is TheLBMImage
    void FileListBox1Click();
    void OKButtonClick();

private:
    int EditNumber() const;
    void ShowThumbnails();
};

} // namespace unitdb
