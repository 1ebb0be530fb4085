/*
 * Opens the group's invoices module in its own window, or brings forward the one already open.
 * Show creates the module and starts it through IUserFactures; IModule lets the base class provide
 * the window, then adds the toolbar and the four panes. The panes refer back to the module and
 * record themselves with it, so the destructor takes them down before the base class goes.
 */
#include "app/business/invoicing/ORVUserFacturesWindow.h"

#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/business/invoicing/ORVUserFacturesViews.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPBridge.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kFacturesWindowStrip = 34;
constexpr short kFacturesWindowStatus = 16;
// Resizing: along the width; both ways; along the width, held to the bottom.
constexpr long kFacturesFollowsWidth = 16;
constexpr long kFacturesFollowsBoth = 48;
constexpr long kFacturesFollowsBottom = 17;
enum : unsigned int { kFacturesStripPane = 1, kFacturesListPane = 2, kFacturesCornerPane = 3, kFacturesStatusPane = 4 };
constexpr long kFacturesSearchItem = 1001;
constexpr unsigned long kFacturesQuickSearchCommand = 9201;

}  // namespace

ORVUserFacturesWindow* ORVUserFacturesWindow::Show(ORVUserPreferences& group)
{
    if (ORVUserModule* registered = group.GetUserFactures()) {
        // The registered module may be of another class, shown elsewhere: the cast then gives
        // null, which is returned without opening a second module.
        auto* shown = dynamic_cast<ORVUserFacturesWindow*>(registered);
        if (shown)
            shown->MoveToFront();
        return shown;
    }
    // Made with new: the window's closing, or the group's, deletes it.
    auto* made = new ORVUserFacturesWindow(group);
    // Until the set-up succeeds nobody else is counted on to delete the module, so a failure
    // deletes it here and passes the exception on.
    try {
        made->IUserFactures(nullptr);
    } catch (...) {
        delete made;
        throw;
    }
    if (CPWindow* window = made->GetWindow())
        window->MoveToFront();
    return made;
}

ORVUserFacturesWindow::ORVUserFacturesWindow(ORVUserPreferences& group) : ORVUserFactures(group, true) {}

ORVUserFacturesWindow::~ORVUserFacturesWindow()
{
    // The menus go first. The corner then goes before the list, because it was built on a pointer
    // to it.
    CleanUpMenus();
    mCorner.reset();
    mBottom.reset();
    mList.reset();
    mTop.reset();
}

void ORVUserFacturesWindow::IModule(CPWindow* window)
{
    // The base runs first because GetWindow is needed just below. The test on mList keeps a
    // repeated call from building a second toolbar and set of panes.
    ORVUserFactures::IModule(window);
    if (!mList)
        if (CPWindow* own = GetWindow()) {
            MakeToolbar(*own);
            MakeViews(*own);
        }
}

void ORVUserFacturesWindow::InstallMenus()
{
    ORVUserFactures::InstallMenus();
    mMenus.Install();
}

void ORVUserFacturesWindow::CleanUpMenus()
{
    // Undoes InstallMenus in reverse order: this window's menus, then the base's.
    mMenus.Uninstall();
    ORVUserFactures::CleanUpMenus();
}

void ORVUserFacturesWindow::MakeToolbar(CPWindow& window)
{
    // Three buffers, because the label and the tip are both passed in the same call and must not
    // overwrite each other.
    unsigned char identifier[256], label[256], tip[256];
    window.EnableToolbar(CPUtf8ToPString("Factures", identifier));
    window.AddToolbarSearch(kFacturesSearchItem, CPUtf8ToPString("Recherche", label),
                            CPUtf8ToPString("Recherche rapide", tip), kFacturesQuickSearchCommand, true);
    window.EnableRecentSearchMenu();
    window.SetToolbar();
}

void ORVUserFacturesWindow::MakeViews(CPWindow& window)
{
    ORVUserPreferences& group = GetUserPrefs();
    Rect frame{};
    window.GetContainerFrame(&frame);
    const long height = frame.bottom - frame.top;
    // In a container 400 high, the list gets 400 - 34 - 16 = 350 from 34 down, and the status line
    // starts at 384. Under 50 the result is negative, and the list is made with height 0.
    const long listHeight = height - kFacturesWindowStrip - kFacturesWindowStatus;
    mTop = std::make_unique<ORVUserFacturesTopView>(group, *this, &window, nullptr, kFacturesStripPane, 0, 0, -1,
                                                    kFacturesWindowStrip, kFacturesFollowsWidth);
    mList = std::make_unique<ORVUserFacturesView>(group, *this, &window, nullptr, kFacturesListPane, 0,
                                                  kFacturesWindowStrip, -1, listHeight > 0 ? listHeight : 0,
                                                  kFacturesFollowsBoth, &GetHeader());
    // Must follow the list, which it takes by reference.
    mCorner = std::make_unique<ORVUserFacturesDisplayView>(group, *this, *mList, &window, nullptr, kFacturesCornerPane,
                                                           0, 0, 0, 0, 0);
    mBottom = std::make_unique<ORVUserFacturesBottomView>(group, *this, &window, nullptr, kFacturesStatusPane, 0,
                                                          height - kFacturesWindowStatus, -1, kFacturesWindowStatus,
                                                          kFacturesFollowsBottom, false);
}
