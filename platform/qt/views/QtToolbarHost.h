#pragma once
// The toolbar of a window host (for the sources and tests of platform/qt).
//
// Items are declared one by one under an identifier; each joins the allowed
// set and, when visible, the default set, in declaration order. The user
// chooses which allowed items show from the toolbar's context menu; that
// choice is kept in the preferences domain under the toolbar's identifier
// and comes back when a toolbar of that identifier is installed again.
// Using an item sends its command through the route: a button its own, a
// pop-up the command of its item, a segmented control that of the segment
// used, the search field always kCPToolbarSearchCommand, after storing the
// text searched. Buttons are enabled by the route's validation.
//
// Texts are Mac Roman. The route may delete the window (and this toolbar)
// while a command runs: nothing here touches the toolbar after sending one.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QMainWindow;
class QWidget;

class QtToolbarHost {
public:
    struct Route {
        // The owner's validation: false when the command is not handled.
        std::function<bool(unsigned long command, bool* enabled, bool* checked)> commandState;
        std::function<void(unsigned long command)> doCommand;
    };

    // The toolbar goes into `window` when installed; the window's widget
    // owns every widget made here.
    QtToolbarHost(QMainWindow& window, Route route);
    ~QtToolbarHost();
    QtToolbarHost(const QtToolbarHost&) = delete;
    QtToolbarHost& operator=(const QtToolbarHost&) = delete;

    // A new, empty toolbar; one prepared before goes away.
    void Prepare(const std::string& identifier);
    // Puts the toolbar into the window with the items the user chose last
    // under its identifier, or the default set.
    void Install();
    void Show(bool shown);
    // Opens the menu of the allowed items by the toolbar.
    void Customize();

    void AddButton(const std::string& identifier, const std::string& name, const std::string& toolTip,
                   const std::string& iconName, unsigned long command, bool visible);
    void AddSearch(const std::string& identifier, const std::string& name, unsigned long command, bool visible);
    void EnableSearchMenu();
    std::string SearchString() const { return mSearchString; }
    void SetSearchString(const std::string& text);
    void ClearSearchString();
    void AddPopUp(const std::string& identifier, const std::string& name, unsigned long command, bool visible);
    void ClearPopUpItems(const std::string& identifier);
    void AddPopUpItem(const std::string& identifier, const std::string& title);
    int PopUpSelection(const std::string& identifier) const;
    void AddSegmentedControl(const std::string& identifier, const std::string& name, int selectionMode, int width,
                             bool visible);
    void AddSegmentLabel(const std::string& identifier, const std::string& label, unsigned long command);
    void AddSegmentImage(const std::string& identifier, const std::string& imageName, unsigned long command);
    void EnableSegmentedControl(const std::string& identifier, bool enabled);
    void EnableSegment(const std::string& identifier, int segment, bool enabled);
    void SelectSegment(const std::string& identifier, int segment);
    void AddSpace(bool visible);

    // Enables each button shown by the route's answer for its command.
    void Validate();

    // Null before Prepare.
    QToolBar* ToolBar() const { return mToolBar.data(); }
    // The search field, pop-up (a QComboBox) or segmented control (its
    // buttons in order) of an item; null for another identifier.
    QWidget* Control(const std::string& identifier) const;
    // The action of a button; null for another identifier.
    QAction* ButtonAction(const std::string& identifier) const;
    QLineEdit* SearchField() const;
    // Null until EnableSearchMenu.
    QMenu* SearchMenu() const { return mSearchMenu.data(); }
    // The customisation menu: one checkable entry per allowed item, spaces
    // aside, checked while shown.
    QMenu* CustomizationMenu();
    const std::vector<std::string>& DefaultItems() const { return mDefaultItems; }
    const std::vector<std::string>& AllowedItems() const { return mAllowedItems; }
    // The identifiers of the items now in the toolbar, in order.
    std::vector<std::string> ShownItems() const;
    // The preferences key of the user's choice for a toolbar identifier.
    static std::string ConfigurationKey(const std::string& identifier);

private:
    struct Item;

    Item& Register(const std::string& identifier, bool visible);
    Item* Find(const std::string& identifier) const;
    void SetShown(const std::string& identifier, bool shown);
    void Rebuild();
    void SaveConfiguration() const;
    void Search(const QString& text);
    void ShowEverything();
    void RebuildSearchMenu();

    QMainWindow& mWindow;
    Route mRoute;
    // Context of every connection made here: they end with the toolbar host.
    QObject mContext;
    QPointer<QToolBar> mToolBar;
    std::string mIdentifier;
    bool mInstalled = false;
    std::vector<std::unique_ptr<Item>> mItems;  // declaration order
    std::map<std::string, Item*> mByIdentifier;
    std::vector<std::string> mDefaultItems;
    std::vector<std::string> mAllowedItems;
    // Identifiers the user chose to show; spaces follow the default set.
    std::vector<std::string> mShown;
    int mSpaceCount = 0;
    std::string mSearchString;
    std::vector<QString> mRecentSearches;  // latest first
    QPointer<QMenu> mSearchMenu;
    QPointer<QMenu> mCustomizationMenu;
};
