// The small tool windows of the main window: nation change, rename, icon
// search and replace, and the scenario header with its briefing.
#pragma once

#include <QDialog>
#include <QWidget>

#include "tools/scenutil/model/unit_tools.h"

// The members are only pointers to these widgets, so declaring the classes is enough here.
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace scenutil {

class ScenDialogs;
class Session;

// Run it modally and read Choice() only after an accepted result.
class TFormRenationalise : public QDialog {
    Q_OBJECT
public:
    explicit TFormRenationalise(QWidget* parent = nullptr);
    void ButtonOKClick();
    void ButtonCancelClick() { reject(); }
    // Returns a copy, so a caller can keep it while the dialog is used again.
    RenationaliseChoice Choice() const { return choice_; }
    void SetOptionsEnabled(bool on);

    QSpinBox* EditNatOne;
    QSpinBox* EditNatTwo;
    QCheckBox* CheckBoxIdTag;
    QCheckBox* CheckBoxVictoryHexes;

private:
    RenationaliseChoice choice_;
};

// The edits keep their text after either button, so a caller that reuses the dialog must clear
// them itself if it wants them empty.
class TFormScenRenameUnits : public QDialog {
    Q_OBJECT
public:
    explicit TFormScenRenameUnits(QWidget* parent = nullptr);
    QLineEdit* EditTargetName;
    QLineEdit* EditNewName;
};

// A plain widget, not a dialog: it has no result, and its effects go straight to the tables and
// the session.
class TFormSearchIcon : public QWidget {
    Q_OBJECT
public:
    TFormSearchIcon(Session& session, ScenDialogs& dialogs, QWidget* parent = nullptr);
    void FormShow();
    void BitBtnGoClick();
    void BitBtnReplaceClick();

    QTabWidget* PageControl;
    QLineEdit* EditFindIcon;
    QLineEdit* EditTargetIcon;
    QLineEdit* EditNewIcon;
    QCheckBox* CheckStandard;
    QCheckBox* CheckDesert;
    QCheckBox* CheckWinter;
    QPlainTextEdit* Memo;

private:
    // References, not owned; both objects must live longer than this window.
    Session& session_;
    ScenDialogs& dialogs_;
};

// Call FormShow before each run, since OK writes every header widget back, including those the
// user never touched.
class TFormScenarioData : public QDialog {
    Q_OBJECT
public:
    TFormScenarioData(Session& session, ScenDialogs& dialogs, QWidget* parent = nullptr);
    void FormShow();
    void BitBtnsaveScenTextClick();
    // Overridden so that OK can be refused and the dialog stays open.
    void done(int result) override;

    QLineEdit* EditScenLocName;
    QLineEdit* EditEndTurn;
    QSpinBox* UpDownp1mapSide;
    QSpinBox* UpDownp2mapSide;
    QSpinBox* UpDownScenMonth;
    QSpinBox* UpDownScenYear;
    QSpinBox* UpDownEditScenVis1;
    QPlainTextEdit* MemoScenText;

private:
    Session& session_;
    ScenDialogs& dialogs_;
};

} // namespace scenutil
