#pragma once
// Where alerts, questions and panels stand: over the window or panel in
// front. Qt types; for the sources of platform/qt only.

#include <functional>

class QWidget;

// The window an alert, a question or a panel belongs over: the modal
// window in front (a panel running modally, which the window manager may
// not have focused yet), else the window a command opened last that has
// not had the focus yet (a report's preview, whose question comes as it is
// made: the window manager gives the focus back to the window a question
// stands over, and raises that window with it), else the active window,
// else the main window; null when none of them is shown.
QWidget* QtFrontWindow();

// How the window a command opened last that has not had the focus yet is
// found: the host follows the windows shown and made active. Null takes it
// out.
void QtSetNewestWindowAwaitingFocus(std::function<QWidget*()> newest);

// Makes the top-level `window`, before it is shown, stand above `front`:
// transient for it, and staying on top as well when `front` does (a panel
// of the modal level), which the window manager would otherwise keep above
// anything that does not.
void QtStackAbove(QWidget& window, QWidget* front);

// The main window: the document window activated last (the window host
// tells), the last resort of QtFrontWindow.
void QtNoteMainWindow(QWidget* window);
