// A table view's model over one of the utility's text grids: row 0 of the
// grid is the header, column 0 is fixed, every other cell is edited in place.
#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "tools/scenutil/model/cells.h"

namespace scenutil {

class CellGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CellGridModel(CellGrid& grid, QObject* parent = nullptr) : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The grid's texts changed behind the model's back.
    void Refresh();
    // Typed text is cut to this many characters in a column (0: no limit).
    std::function<int(int column)> maxLength;
    // Runs after a typed edit.
    std::function<void()> edited;

private:
    CellGrid& grid_;
};

} // namespace scenutil
