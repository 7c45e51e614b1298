// The main window of PlotvaneKRV: the "Renumber" tab with the slot file
// operations, and the "Scenario Fixer" tab with the slot list, the header
// labels, the tool buttons and the report grid.
#pragma once

#include <QMainWindow>
#include <memory>

#include "tools/scenutil/forms/dialogs.h"
#include "tools/scenutil/model/session.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace scenutil {

class CellGridModel;
class TFormCUD;
class TFormFormeditor;
class TFormLeaderRandom;
class TFormListProblemUnits;
class TFormRenationalise;
class TFormScenarioData;
class TFormScenErrorList;
class TFormScenRenameUnits;
class TFormSearchIcon;

class TFormScenutilMain : public QMainWindow {
    Q_OBJECT
public:
    // Without dialogs the real message boxes and modal loops are used.
    explicit TFormScenutilMain(std::unique_ptr<ScenDialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~TFormScenutilMain() override;

    Session& SessionState() { return session_; }

    void FillScenarioNameList();
    void FillRenumberLists();
    void ListBoxScennamesClick();
    void ButtonTestClick();
    void SpeedButtonSaveClick();
    void SpeedButton1Click();
    void CheckAllScenarios();
    void BitBtnCloseClick();
    void SpeedButtonEditClick();
    void SpeedButtonRenameClick();
    void SpeedButtonScenarioClick();
    void SpeedButtonFormationsClick();
    void SpeedButtonIconSearchClick();
    void SpeedButtonRatingsClick();
    void SpeedButtonChangeClick();
    void ListProblemUnitsClick();
    void ListViewMoveSourceClick();
    void ListViewMoveTargetClick();
    void SpeedButtonDeleteScenarioClick();
    void SpeedButtonMoveScenClick();
    void SpeedButtonCopyScenClick();
    // The grid's texts changed in the tables: show them again.
    void RefreshGrid();

    QTabWidget* PageControl1;
    QListWidget* ListBoxScennames;
    QPushButton* ButtonLoad;
    QLabel* LabelSelected;
    QLabel* LabelLoaded;
    QLabel* LabelNation1;
    QLabel* LabelNation2;
    QLabel* LabelDate;
    QLabel* LabelLength;
    QLabel* LabelProblem;
    QPushButton* ButtonListProblems;
    QLineEdit* EditScenarioName;
    QLineEdit* EditNameSearch;
    QTableView* StringGridReport;
    QPushButton* ToolButtons[8];  // Nation, Rename, Scenario, Formations, Icon Search, Ratings, Change, Save
    QLabel* PanelSourceScenario;
    QLabel* PaneltargetSlot;
    QTreeWidget* ListViewMoveSource;
    QTreeWidget* ListViewMoveTarget;

    TFormRenationalise* Renationalise;
    TFormScenRenameUnits* RenameUnits;
    TFormScenarioData* ScenarioData;
    TFormFormeditor* Formeditor;
    TFormSearchIcon* SearchIcon;
    TFormLeaderRandom* LeaderRandom;
    TFormListProblemUnits* ListProblemUnits;
    TFormCUD* Cud;
    TFormScenErrorList* ErrorList;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString loadedTitle_;  // the loaded scenario's whole title
    QWidget* BuildFixerTab();
    QWidget* BuildRenumberTab();
    void SetToolsEnabled(bool on);
    void ShowLoadedState(bool loaded, const QString& entryText);
    void ShowProblemState();
    // Each report column as wide as its set width, its title and its widest value need.
    void FitReportColumns();
    // Pending grid edits into the tables before a tool refills the grid; false (with a message) for a bad cell.
    bool StorePendingEdits();
    // True when there is nothing unsaved or the user lets it go.
    bool MayDropChanges();
    bool ConfirmLoadedSlotTouched(int slot, const QString& what);
    void AfterSlotFilesChanged();
    void RefillToolWindows();

    Session session_;
    std::unique_ptr<ScenDialogs> dialogs_;
    CellGridModel* gridModel_;
    int sourceSlot_ = -1;
    int targetSlot_ = -1;
    bool closing_ = false;
};

} // namespace scenutil
