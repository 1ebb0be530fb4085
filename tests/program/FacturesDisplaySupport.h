#pragma once
// The group's invoices display in the running program: the toolbar's
// invoices command (2023) sent to the main window showing the group, the
// display it selects, the top-level widget that shows it and a pane's
// place in that widget.

#include "app/business/displays/ORVMainWindowGroupeFacturesDisplay.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/business/invoicing/ORVUserFacturesViews.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/program/ProgramRunSupport.h"

#include <QRect>
#include <QTableView>
#include <QWidget>

// The display 2023 selects, the group's invoices module while it is shown;
// null when the window shows something else.
inline ORVMainWindowGroupeFacturesDisplay* ShowFacturesDisplay(ORVMainWindow& window, ORVUserPreferences& group)
{
    window.DoCommand(2023);
    DeliverQueuedEvents();
    auto* display = dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(window.GetCurrentDisplay());
    if (!display || group.GetUserFactures() != static_cast<ORVUserModule*>(display))
        return nullptr;
    return display;
}

// The widget of a pane of the display.
inline QWidget* FacturesWidgetOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    return view ? view->Widget() : nullptr;
}

// The main window's top-level widget, found through the display's list.
inline QWidget* FacturesTopOf(ORVMainWindowGroupeFacturesDisplay& display)
{
    QWidget* list = FacturesWidgetOf(display.GetList());
    return list ? list->window() : nullptr;
}

// The pane's place in its top-level widget.
inline QRect FacturesPlaceOf(CPPane* pane)
{
    QWidget* widget = FacturesWidgetOf(pane);
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

// The table that shows the display's list.
inline QTableView* FacturesTableOf(ORVMainWindowGroupeFacturesDisplay& display)
{
    QWidget* widget = FacturesWidgetOf(display.GetList());
    if (!widget)
        return nullptr;
    if (auto* table = qobject_cast<QTableView*>(widget))
        return table;
    return widget->findChild<QTableView*>();
}
