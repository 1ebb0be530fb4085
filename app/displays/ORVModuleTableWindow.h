#pragma once
// What a module shown in a window of its own puts around its table: the
// window, a strip along its top with the display-currency pop-up at the
// right, the table view filling the rest, and the module's menus in the bar
// while the window is in front. The module owns the window (it is the
// window's owner and deletes it) and this host, which owns the panes.

#include <memory>
#include <utility>

#include "app/displays/ORVTableView.h"

class CPCommandHandler;
class CPMenuControlController;
class CPViewToolbarView;
class CPWindow;
class CPWindowOwner;
class ORVDevisesPopUpButton;
class ORVUserDocumentInterface;

class ORVModuleTableWindow {
public:
    // Where the table goes: below the strip, to the window's edges,
    // following its size.
    static constexpr unsigned int kTablePane = 3;
    static constexpr long kStripHeight = 34;
    static constexpr long kTableFollowsBoth = 48;

    ORVModuleTableWindow();
    ORVModuleTableWindow(const ORVModuleTableWindow&) = delete;
    ORVModuleTableWindow& operator=(const ORVModuleTableWindow&) = delete;
    // The table goes before the strip. The module lets go of its table view
    // (SetTableView(nullptr)) before.
    ~ORVModuleTableWindow();

    // The window of `owner`, titled `title` (empty: the module names it
    // later), placed from the group's window positions, deleted with its
    // owner; the strip and the pop-up of the group's currencies, which sends
    // `deviseCommand` to `handler` (no handler: no strip, the table from the
    // window's top).
    CPWindow* Open(CPWindowOwner& owner, ORVUserDocumentInterface& group, const unsigned char* title,
                   CPCommandHandler* handler, unsigned long deviseCommand);

    // The table view, made as View(leading..., window, no parent, its pane
    // and place), then initialised. The host keeps it.
    template <class View, class... Leading>
    View& ShowTable(Leading&&... leading)
    {
        auto made = std::make_unique<View>(std::forward<Leading>(leading)..., mWindow, nullptr, kTablePane, 0,
                                           mStrip ? kStripHeight : 0, -1, -1, kTableFollowsBoth);
        View& shown = *made;
        mTable = std::move(made);
        shown.ITableView();
        return shown;
    }

    // The window at its saved place (zoomed when it has none), shown in
    // front.
    void Present();

    CPWindow* GetWindow() const { return mWindow; }
    ORVTableView* GetTableView() const { return mTable.get(); }
    // The module ends: the table's settings are written (ORVTableView::
    // Ending); nothing without a table.
    void Ending();
    ORVDevisesPopUpButton* GetDevisesPopUp() const { return mDevises; }
    CPMenuControlController* GetDeviseMenuControl() const { return mDevisesControl.get(); }
    // The pop-up reads the group's currencies again.
    void ReloadDevises();

    // The module's menu `menuID` before the windows menu and, unless
    // `editItems` is 0, the "Édition" menu made of those items; once, until
    // CleanUpMenus takes the menu out and puts the default "Édition" back.
    void InstallMenus(short menuID, short editItems);
    void CleanUpMenus();

private:
    CPWindow* mWindow = nullptr;  // the owner's
    std::unique_ptr<CPViewToolbarView> mStrip;
    ORVDevisesPopUpButton* mDevises = nullptr;  // the strip's
    std::unique_ptr<CPMenuControlController> mDevisesControl;
    std::unique_ptr<ORVTableView> mTable;
    long mMenu = 0;
    bool mEditMenu = false;
};
