// The bulk tools' dialogs and the main-window handlers that run them. Every
// tool that changes the record tells the host, which shows the page's entry
// again and rebuilds its list.
#pragma once

#include <QDialog>

#include "tools/unitdb/forms/tool_host.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;

namespace unitdb {

class TFormReclassify : public QDialog {
    Q_OBJECT
public:
    explicit TFormReclassify(ToolHost& host, QWidget* parent = nullptr);
    void FormShow();
    void UnitWpn1PickBtnClick();   // "..." of the from class
    void SpeedButton1Click();      // "..." of the to class
    void BitBtn1Click();           // "Reclassify"

    QLineEdit* EditFrom;
    QLineEdit* EditTo;
    QLineEdit* EditFromdesc;
    QLineEdit* EditToDesc;
    QPushButton* FromPick;
    QPushButton* ToPick;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QStatusBar* StatusBar1;

private:
    void PickClass(QLineEdit* number, QLineEdit* name);
    ToolHost& host_;
};

class TRenatDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRenatDlg(ToolHost& host, QWidget* parent = nullptr);
    void init(int nation);
    void UnitWpn1PickBtnClick();
    void SpeedButton1Click();
    void BitBtn1Click();   // "Renumber"

    QLabel* Label1;
    QLineEdit* RenatFromEdit;
    QLineEdit* RenatToEdit;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* FromPick;
    QPushButton* ToPick;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    ToolHost& host_;
};

class TFormDeleteAll : public QDialog {
    Q_OBJECT
public:
    explicit TFormDeleteAll(ToolHost& host, QWidget* parent = nullptr);
    void UnitWpn1PickBtnClick();
    void BitBtn1Click();   // "Delete": asks, then closes with OK
    int ChosenNation() const { return nation_; }
    bool DeleteUnits() const { return units_; }
    bool DeleteFormations() const { return formations_; }

    QLineEdit* RenatFromEdit;
    QLabel* Label4;
    QPushButton* Pick;
    QCheckBox* CheckBoxDelUnits;
    QCheckBox* CheckBoxDelFormations;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    ToolHost& host_;
    int nation_ = 0;
    bool units_ = true, formations_ = true;
};

class TFormSandR : public QDialog {
    Q_OBJECT
public:
    explicit TFormSandR(QWidget* parent = nullptr);
    QLineEdit* EditsearchString;
    QLineEdit* EditReplace;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

class TFormColour : public QDialog {
    Q_OBJECT
public:
    explicit TFormColour(ToolHost& host, QWidget* parent = nullptr);
    void FormShow();
    void SpinEdit1Change(int value);
    void Button1Click();   // OK
    void Button2Click();   // Cancel

    QSpinBox* SpinEdit1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    ToolHost& host_;
    int remembered_ = 240;
};

// The bulk tools' dialogs, created once, and the menu handlers of the main window.
class BulkTools {
public:
    explicit BulkTools(ToolHost& host, QWidget* parent = nullptr);
    void Reclassify1Click();             // a new dialog for each use
    void Renationalise1Click();
    void DeleteAllMarked1Click();
    void SpeedButtonSandRClick();
    void ResetAllIcons1Click();
    void ChangeTransparentColour1Click();
    void DumpIconBitmapsF51Click();

    TRenatDlg& Renat() { return renat_; }
    TFormDeleteAll& DeleteAll() { return deleteAll_; }
    TFormSandR& SandR() { return sandR_; }
    TFormColour& Colour() { return colour_; }

private:
    ToolHost& host_;
    QWidget* parent_;
    TRenatDlg renat_;
    TFormDeleteAll deleteAll_;
    TFormSandR sandR_;
    TFormColour colour_;
};

// A preview as a 24-bit bitmap: its background (the colour of the bottom
// row's first pixel) becomes light pink.
QImage CopyPreviewToBitmap(const QImage& image);

// Writes the visible previews into the OB folder; the status bar names the
// files and the folder. False with a message when a file cannot be written.
bool DumpIconBitmaps(ToolHost& host);

} // namespace unitdb
