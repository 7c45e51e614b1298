// A table view's model over one of the calculator's text grids.
#pragma once

#include <QAbstractTableModel>

#include "tools/costcalc/model/text_grid.h"

namespace costcalc {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // With a title row, row 0 of the grid is the header and the view's
    // rows are grid rows 1 on. Editable columns accept typed text.
    GridModel(TextGrid& grid, bool titleRow, int fixedColumns, int editableColumn = -1, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The grid's texts changed behind the model's back.
    void Refresh();
    // The text of a grid cell by grid row.
    QString CellText(int gridRow, int col) const;

private:
    int GridRow(const QModelIndex& index) const { return index.row() + (titleRow_ ? 1 : 0); }

    TextGrid& grid_;
    bool titleRow_;
    int fixedColumns_;
    int editableColumn_;
};

} // namespace costcalc
