// Sizes a grid's columns so that every title and every value reads whole: a
// set width is the least a column gets, the font may ask for more. Hooked to
// the model's reset, the columns follow each refill.
#pragma once

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <vector>

inline void FitColumnsToText(QTableView& view, const std::vector<int>& least)
{
    constexpr int kCellPadding = 12;
    const QAbstractItemModel* model = view.model();
    if (model == nullptr) return;
    const QFontMetrics cells(view.font());
    QHeaderView* header = view.horizontalHeader();
    const int rows = model->rowCount();
    for (int c = 0; c < model->columnCount(); ++c) {
        int width = c < static_cast<int>(least.size()) ? least[static_cast<std::size_t>(c)] : 0;
        if (!header->isHidden()) width = std::max(width, header->sectionSizeHint(c));
        for (int r = 0; r < rows; ++r) {
            const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
            if (!text.isEmpty()) width = std::max(width, cells.horizontalAdvance(text) + kCellPadding);
        }
        view.setColumnWidth(c, width);
    }
}

// Fits the columns now and again after every reset of the view's model.
inline void KeepColumnsFitted(QTableView& view, std::vector<int> least)
{
    FitColumnsToText(view, least);
    QObject::connect(view.model(), &QAbstractItemModel::modelReset, &view,
                     [&view, least] { FitColumnsToText(view, least); });
}
