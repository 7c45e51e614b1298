/*
 * Lets a Qt table view show and edit a text grid in place. The model holds a reference to the grid
 * and no copy, so the grid must outlive it. With a title row, view rows sit one below grid rows,
 * and GridRow bridges the two. Typed text reaches the grid through setData, which also notifies
 * the view; texts changed directly in the grid need Refresh.
 */
#include "tools/costcalc/forms/grid_model.h"

#include <QBrush>
#include <QColor>

namespace costcalc {

GridModel::GridModel(TextGrid& grid, bool titleRow, int fixedColumns, int editableColumn, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), titleRow_(titleRow), fixedColumns_(fixedColumns), editableColumn_(editableColumn)
{
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children. A grid of 10 rows with
    // a title row gives 9.
    return parent.isValid() ? 0 : grid_.Rows() - (titleRow_ ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.Cols(); }

QString GridModel::CellText(int gridRow, int col) const
{
    return QString::fromStdString(grid_.Cell(gridRow, col));
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return CellText(GridRow(index), index.column());
    if (role == Qt::BackgroundRole && index.column() < fixedColumns_) return QBrush(QColor(236, 233, 216));
    return {};
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return titleRow_ ? CellText(0, section) : QVariant();
    // Labels are grid row numbers, so the first view row reads 1 under a title row and 0 without
    // one.
    return QString::number(section + (titleRow_ ? 1 : 0));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == editableColumn_) f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // With editableColumn_ at -1 no valid index matches, which leaves the whole grid read-only.
    if (!index.isValid() || role != Qt::EditRole || index.column() != editableColumn_) return false;
    grid_.SetCell(GridRow(index), index.column(), value.toString().toStdString());
    emit dataChanged(index, index, {role});
    return true;
}

void GridModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

} // namespace costcalc
