/*
 * Builds the in-place cell editor and limits what it accepts by the mask that the column's header
 * text selects; an empty mask leaves the standard editor as it is.
 */
#include "tools/scenutil/forms/edit_mask_delegate.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "tools/scenutil/forms/dialogs.h"
#include "tools/scenutil/model/report_grid.h"

namespace scenutil {

QWidget* EditMaskDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) return editor;
    const QString title = index.model()->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    const std::string mask = ReportEditMask(Bytes(title));
    if (mask == "99;0; ") {
        line->setMaxLength(2);
        line->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9 ]{0,2}"), line));
    } else if (!mask.empty()) {
        // The characters before the first semicolon set the length: a mask of "ccc;0; " would
        // allow 3.
        line->setMaxLength(static_cast<int>(mask.find(';')));
    }
    return editor;
}

} // namespace scenutil
