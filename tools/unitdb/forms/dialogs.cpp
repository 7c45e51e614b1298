/*
 * Turns requests from the window's handlers into Qt dialogs and reduces what Qt returns to the few
 * values a caller tests. The boxes and the file dialog are built per call under parent_, while
 * RunModal runs a form that its caller built and keeps.
 */
#include "tools/unitdb/forms/dialogs.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace unitdb {

void QtEditorDialogs::Message(BoxKind kind, const QString& caption, const QString& text)
{
    QMessageBox::Icon icon = kind == BoxKind::Error     ? QMessageBox::Critical
                             : kind == BoxKind::Warning ? QMessageBox::Warning
                                                        : QMessageBox::Information;
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent_);
    box.exec();
}

Answer QtEditorDialogs::Ask(const QString& caption, const QString& text, bool withCancel)
{
    auto buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) buttons |= QMessageBox::Cancel;
    auto r = QMessageBox::question(parent_, caption, text, buttons);
    // A result other than Yes or No, such as Escape in a box with a Cancel button, comes back as
    // Answer::Cancel.
    return r == QMessageBox::Yes ? Answer::Yes : r == QMessageBox::No ? Answer::No : Answer::Cancel;
}

std::optional<QString> QtEditorDialogs::SaveFile(const SaveDialogSetup& setup)
{
    QFileDialog dialog(parent_, setup.title, setup.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(setup.filters);
    // An accepted dialog without a file counts as cancelled, so front() below has an element to
    // return.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

bool QtEditorDialogs::RunModal(QDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted;
}

bool QtEditorDialogs::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace unitdb
