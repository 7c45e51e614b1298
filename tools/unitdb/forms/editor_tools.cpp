/*
 * Wires the copy, paste, bulk and check tools to the main window and acts as the host through
 * which they reach its document, settings and dialogs. Clicks and menu items run inside the
 * window's Guard. Pasted texts go into the page's boxes, while a tool that changes the record
 * itself reports through RecordChanged, which marks the edits as unsaved, redraws the page and
 * then refills the check window.
 */
#include "tools/unitdb/forms/editor_tools.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

#include "tools/unitdb/forms/main_form.h"
#include "tools/unitdb/forms/previews.h"

namespace unitdb {

namespace {

// The tools' questions go through the window's dialogs, so the window's
// tests script them; the scratchpad's file, print and font dialogs are the
// real ones.
class WindowAnswers : public ToolAnswers {
public:
    WindowAnswers(TSDIAppForm& w, EditorDialogs& dialogs) : w_(w), dialogs_(dialogs), qt_(&w) {}
    bool Confirm(const QString& caption, const QString& text) override
    {
        return dialogs_.Ask(caption, text, false) == Answer::Yes;
    }
    void Inform(const QString& caption, const QString& text) override
    {
        dialogs_.Message(BoxKind::Information, caption, text);
    }
    int ShowModal(QDialog& dialog) override
    {
        // The dialog's own result code carries "All" and "Yes"; a run that
        // reports OK without setting one counts as OK.
        dialog.setResult(QDialog::Rejected);
        const bool ok = dialogs_.RunModal(dialog);
        // With a scripted RunModal that returns true and leaves the dialog alone, result() is
        // still Rejected, so Accepted is returned. A dialog closed with ResultAll makes RunModal
        // return false, since 10 is not Accepted, yet the 10 is passed on from result().
        return ok && dialog.result() == QDialog::Rejected ? int(QDialog::Accepted) : dialog.result();
    }
    std::optional<QString> OpenTextFile(const TextFileDialog& s) override { return qt_.OpenTextFile(s); }
    std::optional<QString> SaveTextFile(const TextFileDialog& s) override { return qt_.SaveTextFile(s); }
    bool SetUpPrinter(QPrinter& printer) override { return qt_.SetUpPrinter(printer); }
    std::optional<QFont> ChooseFont(const QFont& initial) override { return qt_.ChooseFont(initial); }
    int Pick(PickKind kind) override { return w_.Pick(kind); }

private:
    TSDIAppForm& w_;
    EditorDialogs& dialogs_;
    QtToolAnswers qt_;
};

// Copy, paste and the redraw in RecordChanged act only on these page numbers; on other pages they
// do nothing.
bool RecordPage(int page) { return page >= 1 && page <= 3; }

} // namespace

// The window's buttons, menu actions and dialogs_ must exist before this runs. WindowAnswers keeps
// a reference to the object behind dialogs_, so that object has to outlive the tools. The bulk
// tools and the check window receive *this while it is still being built, which is why answers_
// and copyPaste_ are declared ahead of them.
EditorTools::EditorTools(TSDIAppForm& window)
    : w_(window), answers_(std::make_unique<WindowAnswers>(window, *window.dialogs_)),
      copyPaste_(std::make_unique<CopyPasteTool>(&window)), bulk_(std::make_unique<BulkTools>(*this, &window)),
      checks_(std::make_unique<TFormFormSearch>(*this, &window))
{
    AddMenuItems();
    connect(w_.CopyButton, &QToolButton::clicked, this, [this] { w_.Guard([this] { CopyButtonClick(); }); });
    connect(w_.PasteButton, &QToolButton::clicked, this, [this] { w_.Guard([this] { PasteButtonClick(); }); });
    connect(w_.SpeedButtonSandR, &QToolButton::clicked, this,
            [this] { w_.Guard([this] { bulk_->SpeedButtonSandRClick(); }); });
    connect(w_.Findform, &QAction::triggered, this, [this] { w_.Guard([this] { FindformClick(); }); });
    connect(checks_.get(), &TFormFormSearch::opened, this, [this] { w_.Findform->setEnabled(false); });
    // Closing the check window brings the item back only while a file is loaded.
    connect(checks_.get(), &TFormFormSearch::closed, this, [this] { w_.Findform->setEnabled(w_.FileLoaded()); });
}

EditorTools::~EditorTools() = default;

void EditorTools::AddMenuItems()
{
    // The menu is found as the QObject parent of Findform, so that action must have been created
    // with the menu as its parent.
    QMenu* file = qobject_cast<QMenu*>(w_.Findform->parent());
    // Each new action goes directly in front of the given one, so calls that share an anchor
    // appear in call order: Reclassify, Renationalise and Reset All Icons stand in that order
    // above SaveFileAs1.
    auto item = [&](QAction* before, const char* text, auto handler) {
        auto* a = new QAction(text, file);
        file->insertAction(before, a);
        connect(a, &QAction::triggered, this, [this, handler] { w_.Guard([this, handler] { handler(); }); });
        return a;
    };
    // In the menu's order: after "Write CSV Files", before "Save File As..",
    // "Database Check Utilities" and "E&xit".
    Reclassify1 = item(w_.SaveFileAs1, "Reclassify", [this] { bulk_->Reclassify1Click(); });
    Renationalise1 = item(w_.SaveFileAs1, "Renationalise (Renumber units, formations to another nation's ID)",
                          [this] { bulk_->Renationalise1Click(); });
    ResetAllIcons1 = item(w_.SaveFileAs1, "Reset All Icons", [this] { bulk_->ResetAllIcons1Click(); });
    ResetAllIcons1->setToolTip("Initialise all Winter and Desert Icons");
    ChangeTransparentColour1 = item(w_.Findform, "Change Transparent Colour", [this] { bulk_->ChangeTransparentColour1Click(); });
    // With several separators in the menu the loop ends on the last one; with none, the items go
    // directly in front of ExitItem.
    QAction* exit = w_.ExitItem;
    for (QAction* a : file->actions())
        if (a->isSeparator()) exit = a;   // the separator in front of "E&xit"
    DeleteAllMarked1 = item(exit, "Delete All Marked", [this] { bulk_->DeleteAllMarked1Click(); });
    DumpIconBitmapsF51 = item(exit, "Dump Icon Bitmaps [F5]", [this] { bulk_->DumpIconBitmapsF51Click(); });
    DumpIconBitmapsF51->setShortcut(QKeySequence(Qt::Key_F5));
    DumpIconBitmapsF51->setShortcutContext(Qt::WindowShortcut);
    // These three stay grey until EnableFileItems finds a file loaded; the other items added here
    // are enabled from the start.
    for (QAction* a : {Reclassify1, Renationalise1, ChangeTransparentColour1}) a->setEnabled(false);
}

void EditorTools::EnableFileItems()
{
    if (!w_.FileLoaded()) return;
    for (QAction* a : {Reclassify1, Renationalise1, ChangeTransparentColour1}) a->setEnabled(true);
    // Follows the same rule as the opened and closed signals, so a load or a Commit does not
    // enable the item while the check window is open.
    w_.Findform->setEnabled(!checks_->ChecksWindowOpen());
}

void EditorTools::DocumentChanged()
{
    EnableFileItems();
    // The check window's lists name the record's entries: refill them now.
    if (checks_->ChecksWindowOpen()) checks_->DocumentChanged();
}

void EditorTools::CopyButtonClick()
{
    const EditorPage page = w_.CurrentPage;
    if (!RecordPage(static_cast<int>(page)) || !w_.FileLoaded()) return;
    copyPaste_->CopyButtonClick(*this, w_.PageEdits(page));
}

void EditorTools::PasteButtonClick()
{
    const EditorPage page = w_.CurrentPage;
    if (!RecordPage(static_cast<int>(page)) || !w_.FileLoaded()) return;
    // The texts go on the page; Commit stores them.
    for (const ControlText& c : copyPaste_->PasteButtonClick(*this, w_.CurrentEntry(page))) {
        // Names are looked up among the boxes first, then among the labels, and a name found in
        // neither is skipped. setText emits textChanged but not textEdited, so only handlers
        // connected to the former react to a paste.
        if (QLineEdit* e = w_.Edit(c.control)) e->setText(QString::fromStdString(c.text));
        else if (QLabel* l = w_.Label(c.control)) l->setText(QString::fromStdString(c.text));
    }
}

void EditorTools::FindformClick()
{
    if (checks_->ChecksWindowOpen()) return;
    checks_->show();
    checks_->raise();
}

ObDocument& EditorTools::Document() { return w_.ed_.doc; }
const ObNameTables& EditorTools::Names() const { return w_.settings_.names; }
ToolAnswers& EditorTools::Answers() { return *answers_; }
int EditorTools::CurrentPage() const { return static_cast<int>(w_.CurrentPage); }
QString EditorTools::ExeFolder() const { return QString::fromStdString(w_.settingsFolder_); }
void EditorTools::ShowStatus(const QString& text) { w_.StatusBar->showMessage(text); }

void EditorTools::RecordChanged(const BulkChange& change)
{
    // An empty change leaves the unsaved flag as it was, but the page and the check window are
    // refreshed all the same.
    if (!change.Empty()) w_.ed_.unsavedEdits = true;
    // The page on show takes its entry from the record again and its list is
    // rebuilt: otherwise the next Commit would write the old entry back.
    if (w_.FileLoaded() && RecordPage(static_cast<int>(w_.CurrentPage))) w_.ViewerChange();
    DocumentChanged();
}

int EditorTools::TransparentColour() const { return w_.settings_.transparentColour; }

void EditorTools::SetTransparentColour(int colour)
{
    w_.settings_.transparentColour = colour;
    if (w_.FileLoaded() && w_.CurrentPage == EditorPage::Units) w_.UnitIconPreview(0);
}

std::vector<PreviewImage> EditorTools::VisiblePreviews()
{
    std::vector<PreviewImage> out;
    const std::pair<IconPreview*, const char*> previews[] = {
        {w_.HullImage, "hullimage.bmp"}, {w_.TurretImage, "TurretImage.bmp"}, {w_.BigImage, "BigImage.bmp"}};
    // isHidden() is true only for a preview hidden in its own right, so one whose parent page is
    // merely not on show still counts. A preview without an image is left out.
    for (const auto& [image, name] : previews)
        if (image && !image->isHidden() && !image->Image().isNull()) out.push_back({name, image->Image()});
    return out;
}

} // namespace unitdb
