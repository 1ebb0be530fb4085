#pragma once
// Work that waits for the windows on the screen (for the sources of
// platform/qt/host): a task given here runs one event later once every
// window the user sees (not a menu or a tool tip) has been drawn, so that a
// window shown first is on the screen before the work that follows it. The
// launch's windows (the first start's assistant) come after the first main
// window's frame, and the web engine, which takes its time to load, after
// them. A window the system never exposes holds a task half a second at
// the most.

#include <functional>

class QObject;

// Whether every window the user sees has been exposed, and so drawn.
bool QtShownWindowsDrawn();

// Runs `task` one event later, and again later while a window the user
// sees is still to be drawn then; never once `context` is gone.
void QtRunOnceShownWindowsDrawn(QObject* context, std::function<void()> task);
