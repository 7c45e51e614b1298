// The "Copy/Paste Dialogue" and the two tool-bar directions that use it:
// "Copy to Paste Buffer" reads the page on show into its transfer record and
// lets the user choose a buffer entry; "Paste from Buffer" fetches an entry
// and hands back the texts the page shows (Commit then stores them).
#pragma once

#include <QDialog>
#include <memory>

#include "tools/unitdb/forms/tool_host.h"
#include "tools/unitdb/model/paste_buffers.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace unitdb {

// What the buffers, transfer records and check boxes hold for the whole run.
struct PasteState {
    PasteBuffers buffers;
    XferUnit unit;
    XferWeapon weapon;
    XferFormation formation;
    PasteOptions options;
    PasteState() { InitPasteBuffers(buffers); }
};

class TPasterDlg : public QDialog {
    Q_OBJECT
public:
    // Results beyond Accepted (OK) and Rejected (Cancel).
    enum { ResultAll = 10, ResultYes = 11 };

    TPasterDlg(PasteState& state, QWidget* parent = nullptr);

    void SetUnitMode(PasteOp op, ToolHost& host);
    void SetWeaponMode(PasteOp op, ToolHost& host);
    void SetFormationMode(PasteOp op, ToolHost& host);
    void RefreshBufferList();

    // Handlers.
    void OKBtnClick();
    void CopyAllBtnClick();
    void BitBtnclrPasteClick();
    void CheckBoxPasteArmourClick();
    void CheckBoxPasteAsnationClick();

    // Whether the last OK of a paste fetched an entry into the transfer record.
    bool Fetched() const { return fetched_; }
    PasteKind Kind() const { return kind_; }
    PasteOp Op() const { return op_; }

    QLabel* LabelStatus;
    QCheckBox* CheckBoxPasteArmour;
    QCheckBox* CheckBoxPasteAsnation;
    QListWidget* ListBox1;
    QPushButton* OKbtn;
    QPushButton* CancelBtn;
    QPushButton* CopyAllBtn;
    QPushButton* BitBtnclrPaste;
    QStatusBar* StatusBar;

private:
    void SetMode(PasteKind kind, PasteOp op, ToolHost& host);
    int SelectedEntry() const;   // 1..999, 0 when no line is selected

    PasteState& state_;
    ToolHost* host_ = nullptr;
    PasteKind kind_ = PasteKind::Units;
    PasteOp op_ = PasteOp::Copy;
    bool fetched_ = false;
};

// The main window's two tool-bar directions, for the page on show.
class CopyPasteTool {
public:
    explicit CopyPasteTool(QWidget* parent = nullptr);
    PasteState& State() { return *state_; }
    TPasterDlg& Dialog() { return *dialog_; }

    // "Copy to Paste Buffer": false when the page holds a text that is no
    // number (said to the user; no buffer entry changes) or the page has no entries.
    bool CopyButtonClick(ToolHost& host, const PageTexts& page);
    // "Paste from Buffer": the texts the page is to show, empty when nothing
    // was pasted; after a Paste All the host was told the record changed.
    ControlTexts PasteButtonClick(ToolHost& host, int currentEntry);

private:
    std::unique_ptr<PasteState> state_;
    std::unique_ptr<TPasterDlg> dialog_;
};

} // namespace unitdb
