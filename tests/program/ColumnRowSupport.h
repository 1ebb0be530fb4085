#pragma once
// The rows of the main window's columns as the user meets them: a row of
// the documents or displays column, found by its text under its heading and
// clicked with the mouse.

#include "framework/ui/CPPane.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QAbstractItemModel>
#include <QString>
#include <QTest>
#include <QTreeView>

// The row of that text under one of the column's headings, its heading
// opened and the row scrolled into sight; invalid when there is none.
inline QModelIndex ShowColumnRow(QTreeView& tree, const QString& text)
{
    const QAbstractItemModel& model = *tree.model();
    for (int top = 0; top < model.rowCount(); ++top) {
        const QModelIndex heading = model.index(top, 0);
        for (int row = 0; row < model.rowCount(heading); ++row) {
            const QModelIndex index = model.index(row, 0, heading);
            if (index.data().toString() != text)
                continue;
            tree.setExpanded(heading, true);
            tree.scrollTo(index);
            return index;
        }
    }
    return {};
}

// Whether the column had a row of that text under one of its headings; the
// heading is opened and the row clicked.
inline bool ClickColumnRow(CPPane& column, const QString& text)
{
    auto* tree = qobject_cast<QTreeView*>(WidgetOf(column));
    const QModelIndex index = tree ? ShowColumnRow(*tree, text) : QModelIndex();
    if (!index.isValid())
        return false;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    return true;
}
