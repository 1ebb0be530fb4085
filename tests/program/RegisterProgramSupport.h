#pragma once
// The account register shown in a main window of the running program, and
// the table its lines are drawn in.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>

// The register shown, or null with a failure.
inline ORVMainWindowCompteListDisplay* ShownRegister(ORVMainWindow* window)
{
    auto* display = window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
    if (!display)
        ADD_FAILURE() << "the register does not show";
    return display;
}

// The table the register's lines are drawn in.
inline QAbstractItemView* RegisterTable(ORVMainWindowCompteListDisplay& display)
{
    QWidget* pane = WidgetOf(*display.GetListPane());
    auto* table = qobject_cast<QAbstractItemView*>(pane);
    return table ? table : pane->findChild<QAbstractItemView*>();
}
