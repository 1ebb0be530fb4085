#pragma once
// What the program tests of list windows read from a list's table: the
// titles of its visible columns, and how many pixels of a grab near a
// colour lie in a column's first 30 pixels of one row (a swatch drawn
// there).

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVWindow.h"
#include "app/displays/ORVDataViewer.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/lists/QtListTableView.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

// The viewer's window, as the account's list commands make it: the
// viewer closes it as it goes.
inline CPWindow* MakeCompteListWindow(ORVCompte& compte, ORVDataViewer& viewer)
{
    unsigned char title[256] = {0};
    CPWindow* window = ORVMakeWindow(compte.GetWindowPos(), viewer.GetWindowID(), viewer, 1, title, 14, nullptr);
    viewer.SetWindow(window);
    viewer.KillWindowOnDelete(true);
    window->SetPosition(Rect{60, 60, 400, 900});
    return window;
}

inline std::vector<std::string> VisibleColumnTitles(QtListTableView& table)
{
    std::vector<std::string> titles;
    for (int column = 0; column < table.model()->columnCount(); ++column)
        if (!table.isColumnHidden(column))
            titles.push_back(table.model()->headerData(column, Qt::Horizontal).toString().toStdString());
    return titles;
}

// The left edge of the visible column of that title; -1 for none.
inline int ColumnPosition(QtListTableView& table, const QString& title)
{
    for (int column = 0; column < table.model()->columnCount(); ++column)
        if (!table.isColumnHidden(column) && table.model()->headerData(column, Qt::Horizontal).toString() == title)
            return table.columnViewportPosition(column);
    return -1;
}

// `image` is a grab of the table's window.
inline int SwatchPixels(QtListTableView& table, const QImage& image, int x, int row, const QColor& swatch)
{
    const QPoint origin = table.viewport()->mapTo(table.window(), QPoint(x, table.rowViewportPosition(row)));
    int count = 0;
    for (int dy = 0; dy < table.rowHeight(row); ++dy)
        for (int dx = 0; dx < 30; ++dx) {
            const QColor c = image.pixelColor(origin + QPoint(dx, dy));
            if (std::abs(c.red() - swatch.red()) + std::abs(c.green() - swatch.green()) +
                    std::abs(c.blue() - swatch.blue()) <
                12)
                ++count;
        }
    return count;
}
