// The calculator's dialogs behind one interface, so the window's handlers
// run under test with scripted answers and never block in a modal loop.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace costcalc {

struct FileDialogSetup {
    QString title;
    QString folder;          // where the dialog opens
    QStringList filters;     // "KRV OB Files (obat*.obf)", ...
    int selectedFilter = 0;
    QString defaultSuffix;
    bool mustExist = true;
};

class CalcDialogs {
public:
    virtual ~CalcDialogs() = default;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<QString> OpenFile(const FileDialogSetup& setup) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogSetup& setup) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool Confirm(const QString& text) = 0;
    // An error box with OK; the detail, when given, says why.
    virtual void Error(const QString& text, const QString& detail = {}) = 0;
};

// The real dialogs of the running program.
class QtCalcDialogs : public CalcDialogs {
public:
    explicit QtCalcDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<QString> OpenFile(const FileDialogSetup& setup) override;
    std::optional<QString> SaveFile(const FileDialogSetup& setup) override;
    bool Confirm(const QString& text) override;
    void Error(const QString& text, const QString& detail) override;

private:
    QWidget* parent_;
};

} // namespace costcalc
