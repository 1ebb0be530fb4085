#pragma once
// The invoices' menus in the menu bar while a host of the invoices module
// (its own window, or a main window's display) is active: "Factures"
// (description 6100) before the windows menu, and the "Édition" menu filled
// from description 6101. Taking them out puts the default "Édition" back.

class ORVUserFacturesMenus {
public:
    ORVUserFacturesMenus() = default;
    // Takes the menus out when they are in.
    ~ORVUserFacturesMenus();
    ORVUserFacturesMenus(const ORVUserFacturesMenus&) = delete;
    ORVUserFacturesMenus& operator=(const ORVUserFacturesMenus&) = delete;

    // Once: a second call while they are in changes nothing. Nothing
    // without a menu bar.
    void Install();
    // Harmless when repeated or when nothing was installed.
    void Uninstall();
    bool IsInstalled() const { return mMenu != 0 || mEditMenu; }

private:
    long mMenu = 0;
    bool mEditMenu = false;
};
