#include "tools/costcalc/forms/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace costcalc {
namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const FileDialogSpec& spec, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, spec.title, spec.folder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen && spec.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(spec.filters);
    if (spec.selectedFilter >= 0 && spec.selectedFilter < spec.filters.size()) dialog.selectNameFilter(spec.filters[spec.selectedFilter]);
    dialog.setDefaultSuffix(spec.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

std::optional<QString> QtCalcDialogs::OpenFile(const FileDialogSpec& spec)
{
    return RunFileDialog(parent_, spec, QFileDialog::AcceptOpen);
}

std::optional<QString> QtCalcDialogs::SaveFile(const FileDialogSpec& spec)
{
    return RunFileDialog(parent_, spec, QFileDialog::AcceptSave);
}

bool QtCalcDialogs::Confirm(const QString& text)
{
    return QMessageBox::question(parent_, QString(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtCalcDialogs::Error(const QString& text, const QString& detail)
{
    QMessageBox box(QMessageBox::Critical, QString(), text, QMessageBox::Ok, parent_);
    box.setInformativeText(detail);
    box.exec();
}

} // namespace costcalc
