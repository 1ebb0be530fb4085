#pragma once
// The Qt side of a CPMenu (for the sources and tests of platform/qt): a
// menu controller over one QMenu. It builds the items on the menu's behalf
// with 1-based positions, reports the chosen item to the CPMenu
// (DoMenuItemAction with its position), validates its items through the
// CPMenu's GetMenuItemState when the menu opens (when the menu enables its
// items automatically) and shows the menu as a context menu.
//
// An item made here carries its tag and its check mark as given; choosing
// it does not flip the mark. A QMenu it made is its own and released with
// it; a QMenu it was given (a pop-up button's) stays with its owner.

#include "framework/ui/CPControlHosts.h"
#include "platform/qt/bridge/QtWidgetRelease.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QMenu>

#include <functional>
#include <memory>
#include <string>

class QAction;

// A Mac Roman title as a menu item shows it ('&' stays a character, not a
// mnemonic); the menu bar titles its menus and items the same way.
QString CocoaMenuItemText(const std::string& macRoman);

// A QMenu as the framework passes it around.
class QtPlatformMenu final : public CPPlatformMenu {
public:
    explicit QtPlatformMenu(QMenu* menu);

    QMenu* Menu() const { return mMenu.data(); }

    // Whether the controllers' items are validated when the menu opens.
    bool autoenables = true;
    // The button that shows the menu selects the chosen item before the
    // choice is reported.
    std::function<void(QAction*)> willChoose;

private:
    QPointer<QMenu> mMenu;
};

class CocoaMenuController final : public CPMenuHost {
public:
    // A new, empty QMenu of its own; automatic enabling off.
    explicit CocoaMenuController(CPMenu& menu);
    // Serves `platformMenu` (not owned); automatic enabling on.
    CocoaMenuController(CPMenu& menu, QtPlatformMenu& platformMenu);
    ~CocoaMenuController() override;
    CocoaMenuController(const CocoaMenuController&) = delete;
    CocoaMenuController& operator=(const CocoaMenuController&) = delete;

    CPMenu* Menu() const override { return mMenu; }
    void SetCPMenu(CPMenu* menu) override { mMenu = menu; }
    CPPlatformMenu& PlatformMenu() override { return *mServed; }
    // `menu` must be a QtPlatformMenu.
    void SetPlatformMenu(CPPlatformMenu& menu) override;
    void SetAutoenablesItems(bool on) override { mServed->autoenables = on; }
    bool AutoenablesItems() const override { return mServed->autoenables; }
    int NbOfItems() const override;
    int AddItem(const std::string& title, bool enabled, bool checked, long tag, bool bold, bool italic,
                bool underline) override;
    int InsertItem(const std::string& title, int position, bool enabled, bool checked, long tag, bool bold, bool italic,
                   bool underline) override;
    int AddSubMenu(CPPlatformMenu& subMenu, const std::string& title, bool enabled, long tag) override;
    int InsertSubMenu(CPPlatformMenu& subMenu, int position, const std::string& title, bool enabled, long tag) override;
    int AddSeparator() override;
    int InsertSeparatorAtPosition(int position) override;
    long TagForItemAtPosition(int position) const override;
    void RemoveItemAtPosition(int position) override;
    void RemoveItems(int n) override;
    void RemoveAllItems() override;
    void EnableItem(int position, bool enabled) override;
    void CheckItem(int position, bool checked) override;
    void UnCheckAllItems() override;
    void SetItemText(int position, const std::string& title) override;
    bool ItemText(int position, std::string* title) const override;
    // A nested event loop until the menu closes, at the mouse.
    bool DisplayMenu(CPHostView* view, CPMenuChoice* choice) override;

    // The QMenu served; null once Qt deleted it.
    QMenu* QtMenu() const;
    // What choosing an item made here does: it becomes the last chosen item
    // and the CPMenu hears of its position (what it throws is told to the
    // user, CPHostMenuItemAction).
    void HandleMenuAction(QAction* item);
    // The item's enabled state from the CPMenu; false when it knows none.
    bool ValidateMenuItem(QAction* item);
    // Whether the item lies in a sub-menu of the served menu (at any depth),
    // with its menu, the item that opens that menu and the menu of that
    // item; null outputs are skipped.
    bool ItemIsInSubMenu(QAction* item, QMenu** menu, QAction** parentItem, QMenu** parentMenu) const;
    // The item last chosen while a menu shown by DisplayMenu was open; null
    // when none.
    static QAction* SelectedItem();

private:
    QAction* MakeItem(const std::string& title, bool enabled, bool checked, long tag);
    void Insert(QAction* item, int position);
    QAction* ItemAt(int position) const;
    void Serve(QtPlatformMenu& menu);
    void ValidateItems();

    CPMenu* mMenu;
    std::unique_ptr<QObject> mContext;  // the receiver of the items' signals
    std::unique_ptr<QtOwnedWidget<QMenu>> mOwnMenu;
    std::unique_ptr<QtPlatformMenu> mOwnPlatformMenu;
    QtPlatformMenu* mServed = nullptr;
    quint64 mId;
};
