// The in-place editor of the report grid: the column's title chooses its
// edit mask (names at most 15 characters, the OB number and id tag at most
// two digits), as StringGridReportGetEditMask does.
#pragma once

#include <QStyledItemDelegate>

namespace scenutil {

class EditMaskDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace scenutil
