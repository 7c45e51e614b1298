/*
 * Lets the user choose one line from a list. The caller fills it with FillList, runs the dialog
 * and reads SelectedIndex after an accepted close; OK and a double-click accept, Cancel rejects.
 * The result is a row counted from 0, not a number printed in the line.
 */
#include "tools/unitdb/forms/pick_form.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace unitdb {

TPickForm::TPickForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Pick List");
    // No border icons: it closes through its buttons, a double-click or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    layout->addWidget(ListBox1);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton("OK", this);
    BitBtn1 = new QPushButton("Cancel", this);
    OKBtn->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    StatusBar1 = new QStatusBar(this);
    layout->addWidget(StatusBar1);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(380, 460);
}

void TPickForm::FillList(const QString& caption, const std::vector<std::string>& lines)
{
    setWindowTitle(caption);
    ListBox1->clear();
    for (const std::string& l : lines) ListBox1->addItem(QString::fromStdString(l));
    Select(0);
}

// Gives -1 for an empty list. The row can still be read after Cancel, so the dialog's result must
// be tested first.
int TPickForm::SelectedIndex() const { return ListBox1->currentRow(); }

void TPickForm::Select(int line)
{
    ListBox1->setCurrentRow(line);
    // A line outside the list, such as 0 in an empty one, has no item to scroll to.
    if (auto* item = ListBox1->item(line)) ListBox1->scrollToItem(item);
}

} // namespace unitdb
