/*
 * The base delegate fills the style option from the model first, then only the drawn copy of the
 * text is cut by ChartFile::Shown.
 */
#include "ChartItemDelegate.h"

#include "ChartFile.h"

void ChartItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = ChartFile::Shown(option->text);
}
