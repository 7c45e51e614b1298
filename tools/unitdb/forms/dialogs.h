// The editor's message boxes, questions, file dialog, modal forms and the
// desktop's URL opener behind one interface, so the window's handlers run
// under test with scripted answers and never block in a modal loop.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QDialog;
class QWidget;

namespace unitdb {

enum class BoxKind { Information, Warning, Error };
enum class Answer { Yes, No, Cancel };

struct SaveDialogSetup {
    QString title;
    QString folder;
    QStringList filters;   // "obat Files (obat*.obf)", "All Files (*)"
};

class EditorDialogs {
public:
    virtual ~EditorDialogs() = default;
    // A box with an OK button.
    virtual void Message(BoxKind kind, const QString& caption, const QString& text) = 0;
    // A question; withCancel adds a Cancel button to Yes and No.
    virtual Answer Ask(const QString& caption, const QString& text, bool withCancel) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<QString> SaveFile(const SaveDialogSetup& setup) = 0;
    // Shows a modal form (pick list, picture browser, about box); true when it closed with OK.
    virtual bool RunModal(QDialog& dialog) = 0;
    // Opens a page or file with the desktop's opener; false when it could not.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// The real dialogs of the running program.
class QtEditorDialogs : public EditorDialogs {
public:
    explicit QtEditorDialogs(QWidget* parent) : parent_(parent) {}
    void Message(BoxKind kind, const QString& caption, const QString& text) override;
    Answer Ask(const QString& caption, const QString& text, bool withCancel) override;
    std::optional<QString> SaveFile(const SaveDialogSetup& setup) override;
    bool RunModal(QDialog& dialog) override;
    bool OpenUrl(const QUrl& url) override;

private:
    QWidget* parent_;
};

} // namespace unitdb
