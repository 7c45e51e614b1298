// Tallyforge's single window: the loaded OB file, the three grids of the
// cost model and the buttons that load, price, save and batch OB files.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "tools/costcalc/forms/dialogs.h"
#include "tools/costcalc/forms/grid_model.h"
#include "tools/costcalc/model/calculator.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QWidget;

namespace costcalc {

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    // The program path names the settings file and the folder of the debug
    // listing; the dialogs answer the window's questions.
    TFormMain(const QString& programPath, std::unique_ptr<CalcDialogs> dialogs, QWidget* parent = nullptr);
    ~TFormMain() override;

    Calculator& Model() { return calc_; }
    QString StatusText() const;

    // Dialog settings, as the handlers pass them to the dialogs.
    FileDialogSetup OpenDialog1;
    FileDialogSetup OpenDialog2;
    FileDialogSetup SaveDialog1;

    // Controls, by the names the handlers use.
    QLineEdit* EditOBFileName = nullptr;
    QLineEdit* EditOBInfo = nullptr;
    QPushButton* BitBtnReCalc = nullptr;
    QPushButton* BitBtnWriteOOB = nullptr;
    QPushButton* BitBtnLoadOB = nullptr;
    QPushButton* BitBtnBatchCalc = nullptr;
    QPushButton* BitBtnExit = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetCost = nullptr;
    QWidget* TabSheetWeapons = nullptr;
    QWidget* TabSheetScales = nullptr;
    QTableView* StringGridCosts = nullptr;
    QTableView* StringGridWpns = nullptr;
    QTableView* StringGridScales = nullptr;
    QLineEdit* EditMultiplier = nullptr;
    QPushButton* BitBtnLoadScales = nullptr;
    QPushButton* BitBtnsavescales = nullptr;

    bool ReadObFile(const QString& path);
    bool WriteObFile();
    bool BatchCalcOne(int obNumber);

public slots:
    void FormCreate();
    void BitBtnLoadOBClick();
    void BitBtnReCalcClick();
    void BitBtnWriteOOBClick();
    void BitBtnBatchCalcClick();
    void BitBtnLoadScalesClick();
    void BitBtnsavescalesClick();
    void BitBtnExitClick();

private:
    void BuildControls();
    QWidget* BuildTopPanel();
    QWidget* BuildScalesPage();
    QTableView* BuildGrid(GridModel* model, const std::initializer_list<int>& widths, bool titleRow);
    void SetStatus(const QString& text);
    void ShowLoadedName(const QString& path);
    void CalculateAllUnits();
    void RefreshGrids();
    template <class Handler> void Guarded(Handler&& handler);

    Calculator calc_;
    std::unique_ptr<CalcDialogs> dialogs_;
    QString programPath_;
    bool gameObFolderModern_ = false;  // "Load OB" opens on a game folder's own (modern) OB files
    QLabel* statusText_ = nullptr;
    GridModel* costsModel_ = nullptr;
    GridModel* weaponsModel_ = nullptr;
    GridModel* scalesModel_ = nullptr;
    QString lastWriteError_;
};

} // namespace costcalc
