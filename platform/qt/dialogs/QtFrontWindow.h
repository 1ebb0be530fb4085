#pragma once
// Where alerts, questions and panels stand: over the window or panel in
// front. Qt types; for the sources of platform/qt only.

class QWidget;

// The window an alert, a question or a panel belongs over: the modal
// window in front (a panel running modally, which the window manager may
// not have focused yet), else the active window, else the main window;
// null when none of them is shown.
QWidget* QtFrontWindow();

// Makes the top-level `window`, before it is shown, stand above `front`:
// transient for it, and staying on top as well when `front` does (a panel
// of the modal level), which the window manager would otherwise keep above
// anything that does not.
void QtStackAbove(QWidget& window, QWidget* front);

// The main window: the document window activated last (the window host
// tells), the last resort of QtFrontWindow.
void QtNoteMainWindow(QWidget* window);
