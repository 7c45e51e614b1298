// Change Unit Data, the problem units list and the list of scenario errors.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>

#include "tools/scenutil/model/change_unit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace scenutil {

class ScenDialogs;
class Session;

class TFormCUD : public QWidget {
    Q_OBJECT
public:
    TFormCUD(Session& session, QWidget* parent = nullptr);
    void FormShow();
    void FillUnitList(int player);
    void ListBoxTargetTypesClick();
    void CheckListBoxUnitClick();
    void BitBtnOKClick();
    // After a conversion the main window's grid is filled again.
    std::function<void()> unitsConverted;
    // Before one: the grid's pending edits reach the tables, or the conversion waits.
    std::function<bool()> mayConvert;

    QComboBox* ComboBoxNatSel;
    QListWidget* CheckListBoxUnit;
    QCheckBox* CheckBoxShowProblemUnits;
    QListWidget* ListBoxTargetTypes;
    QCheckBox* CheckBoxKeepNames;
    QCheckBox* CheckBoxShowOnlyProblemClasses;
    QLabel* LabelName1;
    QLabel* Labelclass1;
    QLabel* Labelcrew1;
    QLabel* LabelCost1;
    QLabel* Labelweapon1a[4];
    QLabel* LabelName;
    QLabel* Labelclass;
    QLabel* Labelcrew;
    QLabel* LabelCost;
    QLabel* Labelweapon[4];
    QLabel* LabelOOBSlot;

private:
    Session& session_;
    ChangeUnitState state_;
};

class TFormListProblemUnits : public QWidget {
    Q_OBJECT
public:
    TFormListProblemUnits(Session& session, ScenDialogs& dialogs, QWidget* parent = nullptr);
    void FormShow(const QString& loadedLabel);
    void BitBtn2Click();
    QPlainTextEdit* MemoListProblem;

private:
    Session& session_;
    ScenDialogs& dialogs_;
};

class TFormScenErrorList : public QWidget {
    Q_OBJECT
public:
    explicit TFormScenErrorList(QWidget* parent = nullptr);
    QPlainTextEdit* Memo;
};

} // namespace scenutil
