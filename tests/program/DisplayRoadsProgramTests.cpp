// The roads to the displays in the running program: for a group and for
// one of its accounts, every display the main windows' registry builds
// (and every segment bar it makes) is reached by a road a user has, found
// by walking what the window offers: the rows of the displays column, the
// enabled items of the menu bar and its sub-menus (each item's command
// taken through the program's routing to the display it selects), and the
// tabs of the segment bar of every family so reached, shown by taking one
// of those roads. Only the roads inside a display's own menu, which no
// routing tells of, are named here, and the walk takes each of them; and
// the displays left without a road on purpose, each with why: the test
// fails on any other display without a road, and on a listed one that has
// gained one.

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPBridge.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Displays no road reaches, as the program is meant to be.
struct WithoutRoad {
    const char* what;  // "display" or "bar"
    short first;
    short last;
    const char* why;
};
constexpr WithoutRoad kWithoutRoad[] = {
    // The accounts list under the ids of its sub-view's other segments:
    // those segments switch the sub-view in place, the window never
    // selects these ids.
    {"display", 1002, 1003, "the accounts list under its sub-view's other segments"},
    // The group's directories: no entry of the group's column and no
    // command selects them.
    {"display", 1910, 1910, "the group's directories"},
    // The deals' and assignments' sections under their own ids, which no
    // entry of the column bears: their first tabs (3062, 3072) show the
    // same tables.
    {"display", 3060, 3060, "the deals' section"},
    {"display", 3070, 3070, "the assignments' section"},
    // The budget under the business budget bar: no entry of the column and
    // no command selects 3110 to 3113; "Budget" shows the same budget as
    // display 1207, without the bar.
    {"display", 3110, 3113, "the business budget section"},
    {"bar", 3110, 3110, "the business budget section"},
    // The closing section's bar: it and its reports (3132, 3133) are built
    // for no display id.
    {"bar", 3130, 3130, "the closing section"},
    // The account's home page: its id is the heading "Suivi de trésorerie"
    // of the account's column, which cannot be chosen.
    {"display", 2000, 2000, "the account's home page"},
    // The account's predefined split operations, saved selections,
    // dictionary, deals and VAT rates: no entry of the account's column
    // and no command selects them.
    {"display", 2908, 2908, "the account's predefined split operations"},
    {"display", 2911, 2912, "the account's saved selections and dictionary"},
    {"display", 2920, 2921, "the account's deals and VAT rates"},
};

// Roads inside a display: an item of the display's own menu that switches
// the window to a list, which no routing tells of. The walk takes each
// from its display, once that display is reached, and follows it.
struct InnerRoad {
    short from;
    const char* menu;
    const char* item;
};
constexpr InnerRoad kInnerRoads[] = {
    {1207, "Budget", "Postes budgétaires…"},
    // The account's table by assignment goes to the account's assignments.
    {2105, "Suivi", "Catégories…"},
};

const WithoutRoad* ListedWithoutRoad(const std::string& what, short id)
{
    for (const WithoutRoad& listed : kWithoutRoad)
        if (what == listed.what && id >= listed.first && id <= listed.last)
            return &listed;
    return nullptr;
}

// The filter sheets: the ids after the first of each range show the
// group's or the account's further sheets, which the filter display's own
// sheet pop-up reaches once the user has made them; the first stands for
// them all.
constexpr short kGroupFilters = 1301;
constexpr short kLastGroupFilter = 1399;
constexpr short kCompteFilters = 2201;
constexpr short kLastCompteFilter = 2299;

short StandsFor(short id)
{
    if (id > kGroupFilters && id <= kLastGroupFilter)
        return kGroupFilters;
    if (id > kCompteFilters && id <= kLastCompteFilter)
        return kCompteFilters;
    return id;
}

QString Plain(const QAction* action)
{
    return action->text().remove(QLatin1Char('&'));
}

// The visible main window's menu bar.
QMenuBar* VisibleMenuBar()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
            return bar;
    return nullptr;
}

// An enabled item of the bar: its command and where it stands.
struct BarItem {
    unsigned long command;
    std::string path;
};

// Every enabled item of the menu bar and of its sub-menus, each menu
// validated first as when the user opens it. The menus are copied first:
// a validation may rebuild a menu.
std::vector<BarItem> EnabledBarItems()
{
    std::vector<BarItem> items;
    QMenuBar* bar = VisibleMenuBar();
    if (!bar)
        return items;
    std::function<void(QMenu*, const std::string&)> walk = [&](QMenu* menu, const std::string& path) {
        QPointer<QMenu> held(menu);
        emit menu->aboutToShow();
        if (!held)
            return;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            const std::string here = path + " > " + Plain(action).toStdString();
            if (action->menu())
                walk(action->menu(), here);
            else if (!action->isSeparator() && action->isVisible() && action->isEnabled() && action->data().isValid())
                items.push_back({static_cast<unsigned long>(action->data().toULongLong()), here});
        }
    };
    std::vector<QPointer<QMenu>> menus;
    for (QAction* top : bar->actions())
        if (top->menu() && top->isVisible())
            menus.emplace_back(top->menu());
    for (const QPointer<QMenu>& menu : menus)
        if (menu)
            walk(menu, Plain(menu->menuAction()).toStdString());
    return items;
}

// The item of the bar that carries `command`, by its place, or null.
QAction* BarAction(unsigned long command)
{
    QMenuBar* bar = VisibleMenuBar();
    if (!bar)
        return nullptr;
    std::function<QAction*(QMenu*)> find = [&](QMenu* menu) -> QAction* {
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                if (QAction* inner = find(action->menu()))
                    return inner;
            } else if (action->data().isValid() && action->data().toULongLong() == command) {
                return action;
            }
        }
        return nullptr;
    };
    for (QAction* top : bar->actions())
        if (top->menu())
            if (QAction* found = find(top->menu()))
                return found;
    return nullptr;
}

// The item `title` of the bar's menu `menu`, or null.
QAction* BarAction(const QString& menu, const QString& title)
{
    QMenuBar* bar = VisibleMenuBar();
    if (!bar)
        return nullptr;
    for (QAction* top : bar->actions())
        if (top->menu() && Plain(top) == menu)
            for (QAction* action : top->menu()->actions())
                if (!action->menu() && Plain(action) == title)
                    return action;
    return nullptr;
}

// The display a menu command selects, through the program's routing: the
// account's own commands, then the group's; 0 for a command that selects
// none.
short SelectedBy(unsigned long command)
{
    if (const short compte = ORVMainWindowCompteDisplay::CommandDisplay(command))
        return compte;
    for (const ORVMainWindowGroupeDisplay::Route& route : ORVMainWindowGroupeDisplay::Routes())
        if (route.command == command)
            return route.displayID;
    return 0;
}

// The selectable rows of the displays column, whichever sections are
// open, by the display they show.
std::map<short, std::string> ColumnRows(ORVMainWindowDisplayView& column)
{
    std::map<short, std::string> rows;
    std::function<void(long, const std::string&)> walk = [&](long group, const std::string& path) {
        CPHierarchicViewItem item;
        bool expanded = false;
        long ref = 0;
        for (long k = 1; column.GetNthChildItem(group, k, &item, &expanded, &ref); ++k) {
            const std::string name = CPPStringToUtf8(item.name);
            const std::string here = path.empty() ? name : path + " > " + name;
            if (item.selectable && item.id != 0)
                rows.emplace(static_cast<short>(item.id), "column: " + here);
            walk(ref, here);
        }
    };
    walk(0, "");
    return rows;
}

class DisplayRoads : public GroupProgramTest {
protected:
    // What the program's registry builds.
    ORVMainWindowRegistry everything;
    // The displays of the document walked, each with the first road found.
    ORVMainWindow::DisplaySubject subject = ORVMainWindow::DisplaySubject::kGroup;
    std::map<short, std::string> reached;

    void Reach(short id, const std::string& road)
    {
        if (id != 0 && ORVMainWindow::SubjectOf(id) == subject)
            reached.emplace(StandsFor(id), road);
    }

    // The roads the window offers where it stands: its column and its bar.
    void TakeInWhatTheWindowOffers(ORVMainWindow& window)
    {
        for (const auto& [id, road] : ColumnRows(*window.GetDisplayView()))
            Reach(id, road);
        for (const BarItem& item : EnabledBarItems())
            Reach(SelectedBy(item.command), "menu: " + item.path);
        if (ORVMainWindowSegmentTopView* bar = window.GetSegmentBar())
            for (short tab : bar->GetTabDisplays())
                Reach(tab, "segment of the bar " + std::to_string(bar->GetMainDisplayID()));
    }

    // Takes the road to `id` the walk found, a row of the column or an item
    // of the bar; whether the window shows it afterwards.
    static bool Take(ORVMainWindow& window, short id)
    {
        if (!ClickDisplayEntry(window, id)) {
            QAction* item = nullptr;
            for (const BarItem& enabled : EnabledBarItems())
                if (!item && SelectedBy(enabled.command) == id)
                    item = BarAction(enabled.command);
            if (!item)
                return false;
            item->trigger();
            DeliverQueuedEvents();
        }
        return window.GetDisplayID() == id;
    }

    // The roads offered where the document's first display stands; then,
    // for each family of the reached displays under a segment bar, one of
    // them shown by its road and the roads offered there, until no new
    // family comes; then the roads inside displays.
    void Walk(ORVMainWindow& window)
    {
        const short start = window.GetDisplayID();
        TakeInWhatTheWindowOffers(window);
        std::set<short> families;
        for (bool more = true; more;) {
            more = false;
            const std::map<short, std::string> known = reached;
            for (const auto& [id, road] : known) {
                const short family = ORVMainWindow::SegmentFamilyOf(id);
                if (family == 0 || !families.insert(family).second)
                    continue;
                more = true;
                Take(window, start);
                EXPECT_TRUE(Take(window, id)) << id << " by " << road;
                TakeInWhatTheWindowOffers(window);
            }
        }
        for (const InnerRoad& road : kInnerRoads) {
            if (!reached.count(road.from))
                continue;
            Take(window, start);
            EXPECT_TRUE(Take(window, road.from)) << road.from;
            if (QAction* item = BarAction(QString::fromUtf8(road.menu), QString::fromUtf8(road.item))) {
                item->trigger();
                DeliverQueuedEvents();
                Reach(window.GetDisplayID(),
                      "menu of " + std::to_string(road.from) + ": " + road.menu + " > " + road.item);
            } else {
                ADD_FAILURE() << "no item " << road.menu << " > " << road.item << " in " << road.from;
            }
        }
        Take(window, start);
    }
};

TEST_F(DisplayRoads, EveryRegisteredDisplayHasARoadInTheRunningProgram)
{
    std::map<short, std::string> groupReached;
    std::map<short, std::string> compteReached;
    const int code = Run([&] {
        // What the program's registry builds: every row of the wiring table
        // that registers with it, in a registry of the test's own.
        ORVSetMainWindowRegistryForTesting(&everything);
        for (const ORVWiringRow& row : ORVWiringTable())
            if (std::string(row.seam).rfind("ORVMainWindowRegistry::", 0) == 0)
                row.install();
        // The walk's window the same, but for the home, help and web pages:
        // it shows no web page (the web engine starts once a process).
        ORVSetMainWindowRegistryForTesting(&registry);
        for (const ORVWiringRow& row : ORVWiringTable()) {
            const std::string seam = row.seam;
            if (seam.rfind("ORVMainWindowRegistry::", 0) == 0 &&
                seam.rfind("ORVMainWindowRegistry::RegisterDisplays 1-2,", 0) != 0)
                row.install();
        }
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService", "ORVSetUserServices",
                     "ORVSetUserCommandServices", "ORVSetWindowFactory"});
        // A group whose web-shop link is on and an account that holds
        // securities, so that every entry their columns may hold shows.
        const auto fill = [](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            compte->SetHasTitres(true, false);
            ORVUserSiteMarchandPrefs shop;
            group.GetPrefs(&shop);
            shop.divu = 1;
            group.SetPrefs(shop);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);

        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        subject = ORVMainWindow::DisplaySubject::kGroup;
        Walk(*window);
        groupReached = std::move(reached);
        reached.clear();

        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        DeliverQueuedEvents();
        subject = ORVMainWindow::DisplaySubject::kCompte;
        Walk(*window);
        compteReached = std::move(reached);

        LeaveWithoutServices(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();

    // What the registry builds for a group or an account, each display by
    // the id that stands for it; a family's bar is reached with any display
    // of the family.
    std::map<short, const std::map<short, std::string>*> registered;
    for (short id : everything.DisplayIDs()) {
        const ORVMainWindow::DisplaySubject of = ORVMainWindow::SubjectOf(id);
        if (of == ORVMainWindow::DisplaySubject::kGroup)
            registered.emplace(StandsFor(id), &groupReached);
        else if (of == ORVMainWindow::DisplaySubject::kCompte)
            registered.emplace(StandsFor(id), &compteReached);
    }
    ASSERT_TRUE(registered.count(1001) && registered.count(2001)) << "the program's registry is filled";
    std::map<short, std::string> barsReached;
    for (const auto& [id, road] : groupReached)
        if (const short family = ORVMainWindow::SegmentFamilyOf(id))
            barsReached.emplace(family, road);
    std::string withoutRoad;
    std::string gainedRoad;
    std::set<const WithoutRoad*> listedAndRegistered;
    const auto check = [&](short id, const std::map<short, std::string>& roads, const std::string& what) {
        const auto road = roads.find(id);
        const WithoutRoad* listed = ListedWithoutRoad(what, id);
        if (listed)
            listedAndRegistered.insert(listed);
        if (road == roads.end() && !listed)
            withoutRoad += " " + what + " " + std::to_string(id);
        if (road != roads.end() && listed)
            gainedRoad += " " + what + " " + std::to_string(id) + ", " + listed->why + " (" + road->second + ")";
    };
    for (const auto& [id, roads] : registered)
        check(id, *roads, "display");
    for (short bar : everything.SegmentBarIDs())
        check(bar, barsReached, "bar");
    EXPECT_EQ(withoutRoad, "") << "registered, with no road a user has";
    EXPECT_EQ(gainedRoad, "") << "listed as without a road, but reached";
    for (const WithoutRoad& listed : kWithoutRoad)
        EXPECT_TRUE(listedAndRegistered.count(&listed)) << "listed, but not registered: " << listed.first;
}

}  // namespace
