// The modeless "Database Checking Utilities" window: formation lookups and
// checks, unit checks, weapon checks and the scratchpad. Every report comes
// from a model function over the record as it stands when the check runs;
// the lists refill whenever the host says the record changed or was loaded.
#pragma once

#include <QFont>
#include <QWidget>

#include "tools/unitdb/forms/tool_host.h"
#include "tools/unitdb/model/db_checks.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace unitdb {

class TFormFormSearch : public QWidget {
    Q_OBJECT
public:
    explicit TFormFormSearch(ToolHost& host, QWidget* parent = nullptr);

    // The host calls this after every load and every change of the record.
    void DocumentChanged();
    bool ChecksWindowOpen() const { return open_; }

    // Handlers.
    void FormShow();
    void Button1Click();   // "Close"
    void RefreshCheckLists();
    void PageControl1Change(int index);
    void PageControlUnitsChange(int index);
    void PageControlwpnsChange(int index);
    void PageControlMainChange(int index);
    void BitBtnFindUCClick();
    void ListBox1Click();
    void BitBtn1Click();        // Broken Links "Run Search"
    void ListBoxUnitsClick();
    void ListBoxPlatoonsClick();
    void ListBoxCompaniesClick();
    void BitBtn2Click();        // X3 Dates Check "Run Search"
    void Button2Click();        // Formation Date Check "Run Check"
    void ButtonPlCheckClick();  // Platoon In Platoon "Run Check"
    void ListBoxIndUnitFindClick();
    void BitBtn3Click();        // Find Units "Find UC"
    void ListBoxWpns1Click();
    void BitBtn4Click();        // "Find Wpn"
    void ListBoxWpnsClassesClick();
    void BitBtnUnusedWeponDeleteClick();
    void SpeedButtonloadClick();
    void SpeedButtonSaveClick();
    void SpeedButtonPrintClick();
    void SpeedButtonprinterfontClick();

    QStatusBar* StatusBar1;
    QPushButton* Button1;
    QTabWidget* PageControlMain;
    QTabWidget* PageControl1;
    QTabWidget* PageControlUnits;
    QTabWidget* PageControlwpns;
    // Formation checks.
    QListWidget* ListBox1;
    QLineEdit* EditFindUnitClass;
    QPushButton* BitBtnFindUC;
    QPlainTextEdit* Memo2;
    QPushButton* BitBtn1;
    QPlainTextEdit* Memo3;
    QListWidget* ListBoxUnits;
    QPlainTextEdit* Memo4;
    QListWidget* ListBoxPlatoons;
    QPlainTextEdit* Memo1;
    QListWidget* ListBoxCompanies;
    QPlainTextEdit* Memo5;
    QPushButton* BitBtn2;
    QPlainTextEdit* Memo7;
    QPushButton* Button2;
    QPlainTextEdit* Memo10;
    QPushButton* ButtonPlCheck;
    QPlainTextEdit* Memo11;
    // Unit checks.
    QListWidget* ListBoxIndUnitFind;
    QLineEdit* EditFindUCInUC;
    QPushButton* BitBtn3;
    QPlainTextEdit* MemoFoundUnits;
    QPlainTextEdit* Memo6;
    QLabel* Label7;
    QPlainTextEdit* Memo12;
    QPlainTextEdit* Memo14;
    // Weapon checks.
    QListWidget* ListBoxWpns1;
    QLineEdit* EditWpnName;
    QPushButton* BitBtn4;
    QPlainTextEdit* Memo8;
    QListWidget* ListBoxWpnsClasses;
    QPlainTextEdit* Memo9;
    QPushButton* BitBtnUnusedWeponDelete;
    QPlainTextEdit* Memo13;
    // Scratchpad.
    QPlainTextEdit* MemoScratch;
    QPlainTextEdit* Memotmp;
    QPushButton* SpeedButtonload;
    QPushButton* SpeedButtonSave;
    QPushButton* SpeedButtonPrint;
    QPushButton* SpeedButtonprinterfont;

signals:
    // The main window disables its "Database Check Utilities" item while open.
    void opened();
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    CheckContext Context() const;
    void SetStatus(const QString& text);
    void Find(QLineEdit* box, QListWidget* list);
    void BuildFormationTabs();
    void BuildUnitTabs();
    void BuildWeaponTabs();
    QWidget* BuildScratchpad();

    ToolHost& host_;
    bool open_ = false;
    int chosenClass_ = 0;
    QFont printerFont_;
    QString lastOpenName_;
};

} // namespace unitdb
