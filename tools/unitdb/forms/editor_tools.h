// The main window's copy and paste buttons, bulk-tool menu items and the
// database check window, hooked into the window as the host they all use.
#pragma once

#include <QObject>
#include <memory>

#include "tools/unitdb/forms/bulk_dialogs.h"
#include "tools/unitdb/forms/check_window.h"
#include "tools/unitdb/forms/copy_paste_dialog.h"
#include "tools/unitdb/forms/tool_host.h"

class QAction;

namespace unitdb {

class TSDIAppForm;

class EditorTools : public QObject, public ToolHost {
    Q_OBJECT
public:
    // Adds the menu items and connects the tool-bar buttons of the window.
    explicit EditorTools(TSDIAppForm& window);
    ~EditorTools() override;

    // The window calls this after every load and every change of the record
    // it makes itself (Commit, Move): the check window's lists refill.
    void DocumentChanged();

    void CopyButtonClick();
    void PasteButtonClick();
    void FindformClick();

    CopyPasteTool& CopyPaste() { return *copyPaste_; }
    BulkTools& Bulk() { return *bulk_; }
    TFormFormSearch& CheckWindow() { return *checks_; }

    QAction* Reclassify1 = nullptr;
    QAction* Renationalise1 = nullptr;
    QAction* ResetAllIcons1 = nullptr;
    QAction* ChangeTransparentColour1 = nullptr;
    QAction* DeleteAllMarked1 = nullptr;
    QAction* DumpIconBitmapsF51 = nullptr;

    // ToolHost.
    ObDocument& Document() override;
    const ObNameTables& Names() const override;
    ToolAnswers& Answers() override;
    int CurrentPage() const override;
    QString ExeFolder() const override;
    void ShowStatus(const QString& text) override;
    void RecordChanged(const BulkChange& change) override;
    int TransparentColour() const override;
    void SetTransparentColour(int colour) override;
    std::vector<PreviewImage> VisiblePreviews() override;

private:
    void AddMenuItems();
    void EnableFileItems();

    TSDIAppForm& w_;
    std::unique_ptr<ToolAnswers> answers_;
    std::unique_ptr<CopyPasteTool> copyPaste_;
    std::unique_ptr<BulkTools> bulk_;
    std::unique_ptr<TFormFormSearch> checks_;
};

} // namespace unitdb
