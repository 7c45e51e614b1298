// GravlinKRV's main window: the tool bar, the five pages (Units, Weapons,
// Formations, Info, Load/Save), the menus and the status bar, over one
// loaded OB document. Every handler catches what the model throws and shows
// it, so no exception crosses the Qt event loop.
#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tools/unitdb/forms/dialogs.h"
#include "tools/unitdb/model/editor_settings.h"
#include "tools/unitdb/model/formation_page.h"
#include "tools/unitdb/model/ob_workflow.h"
#include "tools/unitdb/model/pick_list.h"
#include "tools/unitdb/model/record_pages.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QWidget;

namespace unitdb {

class EditorTools;
class TPickForm;
class TmyAboutBox;
class TLBMBrowseForm;
class IconPreview;

// A tool-bar button that also reports the right mouse button.
class RightClickButton;

// The edits and labels of one record page and the texts it was last filled with.
struct PageControls {
    std::map<std::string, QLineEdit*> edits;
    std::map<std::string, QLabel*> labels;
    PageTexts shown;
    bool everShown = false;
};

class TSDIAppForm : public QMainWindow {
    Q_OBJECT
    friend class EditorTools;   // the copy/paste, bulk and check tools act on the window's state

public:
    // programFolder holds the settings file (else the working directory does);
    // workingDirectory gives the game folder.
    TSDIAppForm(const std::string& programFolder, const std::string& workingDirectory,
                std::unique_ptr<EditorDialogs> dialogs, QWidget* parent = nullptr);
    ~TSDIAppForm() override;

    // Editor state.
    EditorDocument& Document() { return ed_; }
    const EditorSettings& Settings() const { return settings_; }
    const EditorFolders& Folders() const { return folders_; }
    EditorPage CurrentPage = EditorPage::LoadSave;
    int CurrentUnit = 1;
    int CurrentWeapon = 1;
    int CurrentFormation = 1;
    int CurrentNation() const { return ed_.doc.currentNation; }
    bool FileLoaded() const { return ed_.doc.fileLoaded; }
    QString StatusText() const;
    std::vector<std::string> FindHistory;

    // Edits on a record page that Commit has not stored, or committed edits
    // not yet saved.
    bool PageHasEdits(EditorPage page) const;
    bool AnyUnsavedEdits() const;

    // Controls by the names the handlers use.
    QWidget* SpeedPanel = nullptr;
    RightClickButton* Back1Btn = nullptr;
    RightClickButton* Fwd1Btn = nullptr;
    QToolButton* EraseButton = nullptr;
    QToolButton* CopyButton = nullptr;
    QToolButton* PasteButton = nullptr;
    QToolButton* SpeedButton_Move = nullptr;
    QToolButton* RestoreButton = nullptr;
    QToolButton* CommitButton = nullptr;
    QComboBox* EditFind = nullptr;
    QToolButton* SpeedButtonFind = nullptr;
    QToolButton* SpeedButtonSandR = nullptr;
    QTabWidget* Viewer = nullptr;
    QWidget* Units = nullptr;
    QWidget* Weapons = nullptr;
    QWidget* Formations = nullptr;
    QWidget* Info = nullptr;
    QWidget* Load = nullptr;
    QStatusBar* StatusBar = nullptr;
    QListWidget* JexListBox = nullptr;
    QListWidget* DirectoryListBox1 = nullptr;
    QLabel* FolderLabel = nullptr;
    QPushButton* OpenBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* SaveAsBtn = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* ExitButton = nullptr;
    QListWidget* UnitListBox = nullptr;
    QListWidget* wpnlistbox = nullptr;
    QListWidget* FormationListBox = nullptr;
    QLineEdit* GravoCommentEdit = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* WriteCsv1 = nullptr;
    QAction* SaveFileAs1 = nullptr;
    QAction* Findform = nullptr;
    QAction* ExitItem = nullptr;
    QAction* Help2 = nullptr;
    QAction* About1 = nullptr;
    TPickForm* PickForm = nullptr;
    TmyAboutBox* AboutBox = nullptr;
    TLBMBrowseForm* LBMBrowseForm = nullptr;
    IconPreview* HullImage = nullptr;
    IconPreview* TurretImage = nullptr;
    IconPreview* BigImage = nullptr;
    IconPreview* LBMImage = nullptr;
    QPushButton* LBMPickButton = nullptr;
    QLabel* LabelEW = nullptr;

    PageControls UnitPageControls;
    PageControls WeaponPageControls;
    PageControls FormationPageControls;
    QLineEdit* Edit(const std::string& name) const;   // any page's edit by name
    QLabel* Label(const std::string& name) const;

    // Copy and paste, the bulk tools and the database check window.
    EditorTools& Tools() { return *tools_; }

    // Pick(kind): -2 cancelled, else the number chosen (0 for an invalid line).
    int Pick(PickKind kind);

    // The page's texts as they stand.
    PageTexts PageEdits(EditorPage page) const;
    FormationPage WorkingFormation;   // the Formations page's rules and labels

public slots:
    void SetList();
    void JexListBoxDblClick();
    void OpenBtnClick();
    void SaveBtnClick();
    void SaveAs1Click();
    void SaveAsBtnClick();
    void ExportBtnClick();
    void Button1Click();
    void About1Click();
    void ExitItemClick();
    void DirectoryListBox1Change();
    void ViewerChange();
    void SetButtons(bool enabled);
    void UnitListBoxDblClick();
    void wpnlistboxDblClick();
    void FormationListBoxDblClick();
    void Fwd1BtnClick();
    void Back1BtnClick();
    void Fwd1BtnMouseDown();
    void Back1BtnMouseDown();
    void CommitButtonClick();
    void RestoreButtonClick();
    void SpeedButtonFindClick();
    void SpeedButton_MoveClick();
    void EraseButtonClick();
    void ShowUnit();
    void ShowWeapon();
    void ShowFormation();
    void ShowInfo();
    void UnitGetNationBtnClick();
    void UnitPickUCBtnClick();
    void UnitPickMCBtnClick();
    void UnitWpnPickBtnClick(int slot);
    void WpnClassPickbtnClick();
    void FormTypePickBtnClick();
    void FormCatPickBtnClick();
    void FormPickNationBtnClick();
    void FormSlotPickBtnClick(int slot);
    void FormSlotPickBtnMouseDown(int slot);
    void FormTypeEditExit();
    void FormSlotEditChange(int slot);
    void FormSlot1EditKeyUp();
    void FormNationEditChange();
    void FormPageEditChange();
    void UnitHintsChange(const std::string& control);
    void UnitIconPreview(int which);   // 0 main, 1 winter, 2 desert
    void ShowUnitPicture();
    void LBMPickButtonClick();

protected:
    void closeEvent(QCloseEvent* event) override;   // FormCloseQuery
    void keyPressEvent(QKeyEvent* event) override;  // FormKeyDown
    void resizeEvent(QResizeEvent* event) override; // FormResize

private:
    void BuildToolBar();
    void BuildMenus();
    QWidget* BuildLoadPage();
    QWidget* BuildUnitsPage();
    QWidget* BuildWeaponsPage();
    QWidget* BuildFormationsPage();
    QWidget* BuildInfoPage();
    void FillListBox(QListWidget* list, EditorPage page, int current);
    void SelectEntryLine(EditorPage page);
    int& CurrentEntry(EditorPage page);
    void ShowPage(EditorPage page);
    void Step(Step step);
    bool CommitPage(EditorPage page);
    void PutTexts(PageControls& controls, const PageTexts& edits, const PageTexts& labels);
    void SetStatus(const std::string& text);
    void Show(const ObMessage& m, BoxKind kind = BoxKind::Error);
    void ShowPageMessages(const std::vector<struct PageMessage>& messages);
    // Runs a handler's body; what it throws is shown, never passed on.
    void Guard(const std::function<void()>& body);
    bool AskToDropEdits(const QString& action);
    void LoadNation(int nation);
    void DoSave(bool menuItem);
    bool SaveOverRefusal();
    void PutUnitPage(const struct UnitPage& page);
    void PutFormationPage(const FormationPage& page);
    void SetFormationLabelColours();

    std::unique_ptr<EditorDialogs> dialogs_;
    EditorSettings settings_;
    EditorFolders folders_;
    std::string settingsFolder_;
    EditorDocument ed_;
    QSize minimumSize_;
    bool filling_ = false;   // set while a show operation fills a page
    std::unique_ptr<EditorTools> tools_;
};

} // namespace unitdb
