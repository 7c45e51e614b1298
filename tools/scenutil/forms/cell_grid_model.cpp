/*
 * Serves a text grid held by reference to a Qt table view and writes typed edits straight back
 * into it. Model rows leave out the heading row, so data() and setData() both add 1: model row 0
 * is grid row 1. An accepted edit is stored first, then announced with dataChanged, then passed on
 * by calling the edited callback, which therefore finds the new text in the grid.
 */
#include "tools/scenutil/forms/cell_grid_model.h"

#include "tools/scenutil/forms/dialogs.h"

namespace scenutil {

int CellGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Rows() - 1; }

int CellGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Columns(); }

QVariant CellGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return Screen(grid_.At(index.row() + 1, index.column()));
}

QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return Screen(grid_.At(0, section));
    return {};
}

Qt::ItemFlags CellGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() > 0) f |= Qt::ItemIsEditable;
    return f;
}

bool CellGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
    QString text = value.toString();
    const int limit = maxLength ? maxLength(index.column()) : 0;
    if (limit > 0 && text.size() > limit) text.truncate(limit);
    grid_.At(index.row() + 1, index.column()) = Bytes(text);
    emit dataChanged(index, index);
    if (edited) edited();
    return true;
}

void CellGridModel::Refresh()
{
    // The texts have already changed, so the empty reset only makes attached views drop what they
    // hold and read again.
    beginResetModel();
    endResetModel();
}

} // namespace scenutil
