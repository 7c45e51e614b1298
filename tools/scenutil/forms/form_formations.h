// The formation editor with its leader grid, and the ratings dialog.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "tools/scenutil/model/cells.h"
#include "tools/scenutil/model/formations.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTableView;

namespace scenutil {

class CellGridModel;
class ScenDialogs;
class Session;
class TFormRenationalise;

// The main window makes one instance of this dialog, runs it from its own Ratings button and also
// lends it to the formation editor. Both openings therefore work on the same widgets.
class TFormLeaderRandom : public QDialog {
    Q_OBJECT
public:
    TFormLeaderRandom(Session& session, ScenDialogs& dialogs, QWidget* parent = nullptr);
    void ButtonOKClick();
    // The dialog's edits as a choice, and back after the corrections.
    RatingsChoice Read() const;
    void Show(const RatingsChoice& choice);

    QLineEdit* EditNatOne;
    // Group, Low, High and Range each have kRatingGroups entries, so a loop over one can run over
    // the others with the same bound.
    QCheckBox* Group[kRatingGroups];
    QLineEdit* Low[kRatingGroups];
    QLineEdit* High[kRatingGroups];
    QCheckBox* Range[kRatingGroups];

private:
    Session& session_;
    ScenDialogs& dialogs_;
};

class TFormFormeditor : public QDialog {
    Q_OBJECT
public:
    TFormFormeditor(Session& session, ScenDialogs& dialogs, TFormRenationalise& renat, TFormLeaderRandom& ratings,
                    QWidget* parent = nullptr);
    // The main window builds the editor once and keeps it, so it calls this before each modal run.
    // A new path that opens the editor has to do the same.
    void FormShow();
    void FillFormationList();
    void FillLeaderGrid();
    void CheckListBoxformsClick();
    void ListBoxSubUnitsDblClick();
    void SpeedButtonSetFormationnameClick();
    void BitBtnCheckedClick();
    void SpeedButtonSaveLeaderClick();
    void SpeedButtoncancelleaderClick() { FillLeaderGrid(); }
    void SpeedButtonRenatClick();
    void SpeedButtonRandomLeadersClick();
    void SpeedButtonLeaderSearchClick();
    // Called when the ratings changed the units, so the main grid can follow.
    std::function<void()> ratingsApplied;

    QTabWidget* PageControl;
    QListWidget* CheckListBoxforms;
    QListWidget* ListBoxSubUnits;
    QLabel* PanelFormname;
    QLineEdit* EditShowleaderID;
    QLineEdit* EditShowleaderrank;
    QLineEdit* EditShowleaderrankString;
    QLineEdit* EditShowleadername;
    QLineEdit* EditFormName;
    QLineEdit* EditCmdUnitID;
    QLineEdit* EditCmdUnitName;
    QComboBox* ComboBoxFormLevel;
    QLineEdit* EditLeaderFind;
    QTableView* StringGridLeaders;

private:
    void ShowFormation(int f);

    // These four are references, not owned here, so their targets have to outlive the editor. The
    // main window creates both dialogs before the editor and deletes them after it.
    Session& session_;
    ScenDialogs& dialogs_;
    TFormRenationalise& renat_;
    TFormLeaderRandom& ratings_;
    CellGrid leaders_;
    CellGridModel* leaderModel_;
    std::vector<int> subUnitLeaders_;
    int leaderSearch_ = 0;
};

} // namespace scenutil
