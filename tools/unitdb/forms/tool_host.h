// What the editor's tool dialogs (copy and paste, bulk tools, database
// checks) need of the main window, and the questions and file dialogs they
// ask through one interface, so tests drive their handlers with scripted
// answers and never block in a modal loop.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "tools/unitdb/model/bulk_tools.h"
#include "tools/unitdb/model/ob_document.h"
#include "tools/unitdb/model/ob_names.h"
#include "tools/unitdb/model/pick_list.h"

class QDialog;
class QPrinter;
class QWidget;

namespace unitdb {

struct TextFileDialog {
    QString title;
    QString folder;
    QString fileName;        // proposed name
    QStringList filters;     // "Text Files (*.txt)"
    QString defaultSuffix;
};

class ToolAnswers {
public:
    virtual ~ToolAnswers() = default;
    // A Yes/No question; true for Yes.
    virtual bool Confirm(const QString& caption, const QString& text) = 0;
    // A message with an OK button.
    virtual void Inform(const QString& caption, const QString& text) = 0;
    // Shows a dialog modally and returns its result code.
    virtual int ShowModal(QDialog& dialog) = 0;
    virtual std::optional<QString> OpenTextFile(const TextFileDialog& setup) = 0;
    virtual std::optional<QString> SaveTextFile(const TextFileDialog& setup) = 0;
    // The print dialog over the printer; false when cancelled.
    virtual bool SetUpPrinter(QPrinter& printer) = 0;
    virtual std::optional<QFont> ChooseFont(const QFont& initial) = 0;
    // The shared pick list: the number chosen, or kPickCancelled.
    virtual int Pick(PickKind kind) = 0;
};

// The real dialogs of the running program. The pick list is the main
// window's: it is handed in as a function.
class QtToolAnswers : public ToolAnswers {
public:
    explicit QtToolAnswers(QWidget* parent, std::function<int(PickKind)> pick = {}) : parent_(parent), pick_(std::move(pick)) {}
    bool Confirm(const QString& caption, const QString& text) override;
    void Inform(const QString& caption, const QString& text) override;
    int ShowModal(QDialog& dialog) override;
    std::optional<QString> OpenTextFile(const TextFileDialog& setup) override;
    std::optional<QString> SaveTextFile(const TextFileDialog& setup) override;
    bool SetUpPrinter(QPrinter& printer) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;
    int Pick(PickKind kind) override { return pick_ ? pick_(kind) : kPickCancelled; }

private:
    QWidget* parent_;
    std::function<int(PickKind)> pick_;
};

// An icon preview of the unit page, for the bitmap dump.
struct PreviewImage {
    QString fileName;   // "hullimage.bmp", "TurretImage.bmp", "BigImage.bmp"
    QImage image;
};

class ToolHost {
public:
    virtual ~ToolHost() = default;
    virtual ObDocument& Document() = 0;
    virtual const ObNameTables& Names() const = 0;
    virtual ToolAnswers& Answers() = 0;
    // CurrentPage: 1 weapons, 2 units, 3 formations, 4 load/save, 5 info.
    virtual int CurrentPage() const = 0;
    virtual QString ExeFolder() const = 0;
    virtual void ShowStatus(const QString& text) = 0;
    // The record changed under the pages: the page on show takes its entry
    // from the record again and its list is rebuilt, so the next Commit
    // cannot write an old entry back; the check window refills its lists.
    virtual void RecordChanged(const BulkChange& change) = 0;
    virtual int TransparentColour() const = 0;
    // Sets the colour and redraws the unit page's previews.
    virtual void SetTransparentColour(int colour) = 0;
    // The unit page's icon previews that are visible, in the order hull, turret, big.
    virtual std::vector<PreviewImage> VisiblePreviews() = 0;
};

} // namespace unitdb
