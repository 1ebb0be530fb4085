#pragma once
// The group's VAT statement in a window of its own: a toolbar with the
// display currency over the statement's table, the statement's menus in
// the bar while the window is in front. One a group: showing it again
// brings it to the front. Closing the window deletes the statement, which
// keeps its display flags in the group.

#include "app/business/vat/ORVUserTVA.h"
#include "app/displays/ORVModuleTableWindow.h"

class ORVUserTVAWindow final : public ORVUserTVA {
public:
    // The group's statement, its window shown; null when it could not be
    // made (the error is the caller's to report).
    static ORVUserTVA* Show(ORVUserPreferences& group);

    ~ORVUserTVAWindow() override;

    CPMenuControlController* GetDeviseMenuControl() override { return mHost.GetDeviseMenuControl(); }
    void DevisesChanged() override;
    void InstallMenus() override;
    void CleanUpMenus() override;

protected:
    // The module's own ending, then the table's settings.
    void ModuleEnding() override;

private:
    explicit ORVUserTVAWindow(ORVUserPreferences& group);
    void Open();

    ORVModuleTableWindow mHost;
};
