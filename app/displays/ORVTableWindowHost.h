#pragma once
// What a group module with a table shows in a window of its own: the
// window (closing it deletes the module), a strip along its top with the
// display-currency pop-up at its right end, the module's table view
// filling the rest, and the module's menus in the bar while it is in
// front. The module's window class keeps one host, makes its table view
// over the host's window and strip, and lets the host place, show and
// release them.

#include <memory>

class CPCommandHandler;
class CPMenuControlController;
class CPViewToolbarView;
class CPWindow;
class ORVDevisesPopUpButton;
class ORVModule;
class ORVTableView;
class ORVUserDocumentInterface;

class ORVTableWindowHost {
public:
    // Where a table view goes: under the strip, following the window's
    // width and height.
    static constexpr long kTableTop = 34;
    static constexpr long kFollowsBoth = 48;

    ORVTableWindowHost();
    // Releases what is left (Release).
    ~ORVTableWindowHost();
    ORVTableWindowHost(const ORVTableWindowHost&) = delete;
    ORVTableWindowHost& operator=(const ORVTableWindowHost&) = delete;

    // The module's window titled `title`, at the group's stored position,
    // then the strip (pane `stripPane`) and its pop-up of the group's
    // currencies (pane `popUpPane`), which sends `deviseCommand` to
    // `handler`.
    CPWindow* MakeWindow(ORVModule& module, ORVUserDocumentInterface& group, const unsigned char* title,
                         CPCommandHandler* handler, unsigned long deviseCommand, unsigned int stripPane,
                         unsigned int popUpPane);
    // Takes the table view made over the window and runs its second step.
    void AdoptTableView(std::unique_ptr<ORVTableView> view);
    // Shows the window at its stored place; without one, zoomed when
    // `zoom` asks for it; in front when `front` does.
    void Show(bool zoom, bool front);

    // The module's menu inserted before the windows menu and, when
    // `editItems` is not 0, the edit menu filled with those items; undone
    // by CleanUpMenus (the edit menu back to its default items).
    void InstallMenus(short menu, short editItems);
    void CleanUpMenus();
    // The pop-up reloads the group's currencies.
    void ReloadDevises();
    // The table view, the controller and the strip out of the window, then
    // deleted; the menus taken out.
    void Release();

    CPWindow* GetWindow() const { return mWindow; }
    ORVTableView* GetTableView() const { return mTableView.get(); }
    ORVDevisesPopUpButton* GetDevisesPopUp() const { return mDevises; }
    CPMenuControlController* GetDeviseControl() const { return mDeviseControl.get(); }

private:
    CPWindow* mWindow = nullptr;  // the module's
    std::unique_ptr<CPViewToolbarView> mToolbar;
    ORVDevisesPopUpButton* mDevises = nullptr;  // the strip's
    std::unique_ptr<CPMenuControlController> mDeviseControl;
    std::unique_ptr<ORVTableView> mTableView;
    long mMenu = 0;
    bool mEditMenu = false;
};
