#pragma once
// How a Qt host lets go of its widgets (for the sources of platform/qt).
//
// A pane owns its host and its owner may delete it in the middle of a call
// that one of the host's widgets made (a click that closes the window): the
// host is then destroyed while the widget's event handler is still running.
// So a host never deletes a widget itself. It hides it and releases it with
// deleteLater, and the widget, which reaches its host only through a
// CPGuardedHost (framework/ui/CPPaneHost.h), asks again after every call
// into the framework and returns at once when the host is gone. Qt deletes
// a widget's children with it, so a widget that held another host's widget
// would delete it twice: the panes take their views out of a dying pane or
// window first (CPPane, CPPaneContainer).

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

// Hidden now, deleted when the event loop next runs; nothing for null.
void QtReleaseWidget(QWidget* widget);

// The widget a host owns: released with QtReleaseWidget when the holder
// goes. A widget that Qt already deleted along with its parent is seen as
// null, never released twice.
template <class Widget>
class QtOwnedWidget {
public:
    explicit QtOwnedWidget(Widget* widget) : mWidget(widget) {}
    ~QtOwnedWidget() { QtReleaseWidget(mWidget.data()); }
    QtOwnedWidget(const QtOwnedWidget&) = delete;
    QtOwnedWidget& operator=(const QtOwnedWidget&) = delete;

    Widget* Get() const { return mWidget.data(); }
    Widget* operator->() const { return mWidget.data(); }

private:
    QPointer<Widget> mWidget;
};
