// The utility's message boxes, file dialogs and modal windows behind one
// interface, so the handlers run under test with scripted answers and never
// block in a modal loop.
#pragma once

#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace scenutil {

struct SaveDialogSetup {
    QString title;
    QString fileName;
    QString defaultSuffix;
    QString filter;
};

class ScenDialogs {
public:
    virtual ~ScenDialogs() = default;
    // A question with OK and Cancel; true for OK.
    virtual bool Ask(const QString& text, const QString& caption = {}) = 0;
    // A message with OK.
    virtual void Inform(const QString& text, const QString& caption = {}) = 0;
    virtual std::optional<QString> SaveFile(const SaveDialogSetup& setup) = 0;
    // Runs one of the utility's modal windows; true when it closed with OK.
    virtual bool RunModal(QDialog& dialog) = 0;
};

class QtScenDialogs : public ScenDialogs {
public:
    explicit QtScenDialogs(QWidget* parent) : parent_(parent) {}
    bool Ask(const QString& text, const QString& caption) override;
    void Inform(const QString& text, const QString& caption) override;
    std::optional<QString> SaveFile(const SaveDialogSetup& setup) override;
    bool RunModal(QDialog& dialog) override;

private:
    QWidget* parent_;
};

// Latin-1 text of the game's files and tables to and from the screen.
QString Screen(const std::string& bytes);
std::string Bytes(const QString& text);

} // namespace scenutil
