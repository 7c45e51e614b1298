/*
 * Answers the tool dialogs' questions with modal Qt dialogs, all parented to the one widget given
 * at construction. Opening and saving a text file share one helper and differ only in the accept
 * mode. A cancelled dialog comes back as an empty optional or as false, so a caller must test the
 * answer before using it.
 */
#include "tools/unitdb/forms/tool_host.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace unitdb {

namespace {

std::optional<QString> RunFileDialog(QWidget* parent, const TextFileDialog& setup, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, setup.title, setup.folder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(setup.filters);
    // A name typed without a suffix gets this one: "list" with the suffix "txt" is returned as
    // "list.txt".
    dialog.setDefaultSuffix(setup.defaultSuffix);
    if (!setup.fileName.isEmpty()) dialog.selectFile(setup.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

} // namespace

bool QtToolAnswers::Confirm(const QString& caption, const QString& text)
{
    // Closing the box with Escape counts as No.
    return QMessageBox::question(parent_, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtToolAnswers::Inform(const QString& caption, const QString& text)
{
    QMessageBox::information(parent_, caption, text);
}

int QtToolAnswers::ShowModal(QDialog& dialog) { return dialog.exec(); }

std::optional<QString> QtToolAnswers::OpenTextFile(const TextFileDialog& setup)
{
    return RunFileDialog(parent_, setup, QFileDialog::AcceptOpen);
}

std::optional<QString> QtToolAnswers::SaveTextFile(const TextFileDialog& setup)
{
    return RunFileDialog(parent_, setup, QFileDialog::AcceptSave);
}

bool QtToolAnswers::SetUpPrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QFont> QtToolAnswers::ChooseFont(const QFont& initial)
{
    // On cancel getFont returns the initial font, so only this flag tells a cancel from a choice
    // of the same font.
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, initial, parent_);
    if (!ok) return std::nullopt;
    return font;
}

} // namespace unitdb
