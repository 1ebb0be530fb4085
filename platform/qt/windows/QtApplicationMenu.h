#pragma once
// What the menu bar host asks of the application object. Linux has no
// application menu, so the Qt menu bar shows its items in the menus of the
// model without being part of it: "Quitter" (Ctrl+Q) below the items of
// menu 1, "Préférences…" below those of menu 2, and in "Aide" the about item,
// the update check and the support information. Each is validated when its
// menu opens or before its shortcut runs, and run when chosen; with nothing
// installed they are disabled.
//
// And the application level of the route of menu commands: a command that
// the active window's owner does not know, or any command while no window
// is active, goes to the installed fallback; with none it is disabled.
// What either runs may throw: the menu bar tells the user.

enum class QtApplicationAction { Preferences, About, CheckUpdate, SupportInfos, Quit };

class QtApplicationActions {
public:
    virtual ~QtApplicationActions() = default;
    // Whether the item is enabled now.
    virtual bool ValidateApplicationAction(QtApplicationAction action) = 0;
    virtual void DoApplicationAction(QtApplicationAction action) = 0;
};

class QtMenuCommandFallback {
public:
    virtual ~QtMenuCommandFallback() = default;
    // Whether the item of that command is enabled now; its check mark is
    // left as it is.
    virtual bool ValidateMenuCommand(unsigned long command) = 0;
    virtual void HandleMenuCommand(unsigned long command) = 0;
};

// Install (not owned; null removes) and return the previous one.
QtApplicationActions* QtSetApplicationActions(QtApplicationActions* actions);
QtMenuCommandFallback* QtSetMenuCommandFallback(QtMenuCommandFallback* fallback);
QtApplicationActions* QtGetApplicationActions();
QtMenuCommandFallback* QtGetMenuCommandFallback();
