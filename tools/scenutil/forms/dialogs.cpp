/*
 * Answers the utility's dialog interface with real Qt windows that block until the user closes
 * them, and converts text between Latin-1 bytes and QString.
 */
#include "tools/scenutil/forms/dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace scenutil {

bool QtScenDialogs::Ask(const QString& text, const QString& caption)
{
    return QMessageBox::question(parent_, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void QtScenDialogs::Inform(const QString& text, const QString& caption)
{
    QMessageBox::information(parent_, caption, text, QMessageBox::Ok);
}

std::optional<QString> QtScenDialogs::SaveFile(const SaveDialogSetup& setup)
{
    QFileDialog dialog(parent_, setup.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(setup.filter);
    // Appended when the typed name has no suffix: "list" with the suffix "txt" comes back as
    // "list.txt".
    dialog.setDefaultSuffix(setup.defaultSuffix);
    dialog.selectFile(setup.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

bool QtScenDialogs::RunModal(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

QString Screen(const std::string& bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// Characters outside Latin-1 cannot survive this step, so the round trip with Screen() is exact
// only for codes 0 to 255.
std::string Bytes(const QString& text) { return text.toLatin1().toStdString(); }

} // namespace scenutil
