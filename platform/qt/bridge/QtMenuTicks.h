#pragma once
// Timer ticks wait while a menu is up (a menu of the menu bar, a pop-up, a
// contextual menu), as they do while a modal dialog runs: a filter of the
// whole application holds a modal run (system/RunLoop.h) for every menu
// shown, until it hides or goes, whoever showed it and however.

// Installs the filter on the application object; once is enough, a second
// call does nothing. Without an application object, nothing.
void HoldTimerTicksWhileMenusShow();
