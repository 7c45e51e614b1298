/*
 * Shows the calculator's file choosers and message boxes as modal Qt dialogs, with opening and
 * saving sharing one helper that returns the chosen path or nothing.
 */
#include "tools/costcalc/forms/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace costcalc {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogSetup& setup, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, setup.title, setup.folder);
    dialog.setAcceptMode(mode);
    // Only an open dialog can insist on an existing file; saving has to accept a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen && setup.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(setup.filters);
    // An index outside the list leaves Qt's own choice of filter.
    if (setup.selectedFilter >= 0 && setup.selectedFilter < setup.filters.size()) dialog.selectNameFilter(setup.filters[setup.selectedFilter]);
    dialog.setDefaultSuffix(setup.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

std::optional<QString> QtCalcDialogs::OpenFile(const FileDialogSetup& setup)
{
    return RunFileDialog(parent_, setup, QFileDialog::AcceptOpen);
}

std::optional<QString> QtCalcDialogs::SaveFile(const FileDialogSetup& setup)
{
    return RunFileDialog(parent_, setup, QFileDialog::AcceptSave);
}

bool QtCalcDialogs::Confirm(const QString& text)
{
    // Any result but Yes counts as a refusal, including a box that is dismissed.
    return QMessageBox::question(parent_, QString(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtCalcDialogs::Error(const QString& text, const QString& detail)
{
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, parent_);
    box.setInformativeText(detail);
    box.exec();
}

} // namespace costcalc
