// Checks of a companion program's window as a person reads it: no title or
// value of a grid cut short, no caption clipped by its own box.
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>
#include <string>

#include <gtest/gtest.h>

// Every title and every value of the grid reads whole in its column.
inline void ExpectColumnsFit(const QTableView& grid, const std::string& what)
{
    const QAbstractItemModel* model = grid.model();
    ASSERT_NE(model, nullptr) << what;
    const QFontMetrics cells(grid.font());
    const QHeaderView* header = grid.horizontalHeader();
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        if (!header->isHidden()) {
            EXPECT_GE(grid.columnWidth(c), header->sectionSizeHint(c)) << what << ": title " << title.toStdString();
        }
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->data(model->index(r, c)).toString();
            if (text.isEmpty()) continue;
            ASSERT_GT(grid.columnWidth(c), cells.horizontalAdvance(text))
                << what << ": column " << title.toStdString() << " row " << r << " " << text.toStdString();
        }
    }
}

// Every one-line caption on show in the window is as wide as its text.
inline void ExpectCaptionsWhole(QWidget& window, const std::string& what)
{
    QApplication::processEvents();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->wordWrap() || label->text().isEmpty() ||
            label->text().contains('\n') || label->textFormat() == Qt::RichText)
            continue;
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << what << ": \"" << label->text().toStdString() << "\" is clipped";
        // inside the window's own margins, not squeezed against (or past) its edge
        const QRect inside = window.layout() ? window.rect().marginsRemoved(window.layout()->contentsMargins()) : window.rect();
        const QRect shown(label->mapTo(&window, QPoint(0, 0)), label->size());
        EXPECT_TRUE(inside.contains(shown))
            << what << ": \"" << label->text().toStdString() << "\" runs past the window's edge";
    }
}

// The line edit shows its whole text.
inline void ExpectTextWhole(const QLineEdit& edit, const std::string& what)
{
    EXPECT_GT(edit.width(), edit.fontMetrics().horizontalAdvance(edit.text()) + 8)
        << what << ": \"" << edit.text().toStdString() << "\" is cut";
}
