#pragma once
// Draws the entries of a chart's item list from their first
// ChartFile::kLongestShown characters: a hand-edited line of a megabyte laid
// out whole would hold the window for a second at every paint. The entries
// keep their whole texts.

#include <QStyledItemDelegate>

class ChartItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
