// The roads of the running program, for a group and for one of its
// accounts, taken as a user takes them: every selectable row of the
// displays column clicked once and every enabled item of the menu bar and
// its sub-menus chosen once, each from the document's first display. A row
// or an item must show what it stands for: its display in the window (the
// one the program's routing names, when it names one), or a window, an
// assistant, a panel or a question of its own in front, which the walk
// closes again. Then every display the program's registry builds (and every
// segment bar it makes) must have been reached by such a road, by a tab of
// a bar so shown or by an item of a display's own menu (named here, as no
// routing tells of them); and every window of its own the program builds
// must have come up, unless the item that opens it is greyed for good, as
// listed here with why. Displays and items left without a road on purpose
// are listed with why too: the test fails on any other display, window or
// item without a road, and on a listed one that has gained one.

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteCommands.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/account/register/ORVCompteListActionMaker.h"
#include "app/account/register/ORVCompteListServices.h"
#include "app/application/ORVAssistants.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/application/ORVSmallNotes.h"
#include "app/business/records/ORVProDownloadDIVU.h"
#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserReports.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPSelection.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/internet/CPInternetScripts.h"
#include "framework/internet/CPSendMail.h"
#include "framework/internet/CPStockExchange.h"
#include "system/Modules.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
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

const WithoutRoad* ListedWithoutRoad(const std::string& what, short id)
{
    for (const WithoutRoad& listed : kWithoutRoad)
        if (what == listed.what && id >= listed.first && id <= listed.last)
            return &listed;
    return nullptr;
}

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

// The enabled items the walk leaves: they act on what the window shows (or
// on the window itself, or the program) and show nothing of their own.
struct Action {
    unsigned long command;  // 0: an item of the application's menu, by its title
    const char* title;      // null: whatever the item reads
    const char* why;
};
constexpr Action kActions[] = {
    {4, nullptr, "closes the window the walk runs in"},
    {1035, nullptr, "closes the accounts the walk shows"},
    {16, nullptr, "selects every line of the list shown"},
    {2200, nullptr, "orders the accounts list shown"},
    {2201, nullptr, "orders the accounts list shown"},
    {2202, nullptr, "orders the accounts list shown"},
    {2203, nullptr, "orders the accounts list shown"},
    {2204, nullptr, "orders the accounts list shown"},
    // The group answers the dating of an account with nothing: an account
    // shown asks for the date.
    {1034, "Date d'historique de travail…", "dates an account's loading, which a group does not have"},
    {3105, nullptr, "shows or hides the register's balances strip"},
    {3106, nullptr, "shows or hides the register's totals strip"},
    {3123, nullptr, "shows or hides the register's groups"},
    {3107, nullptr, "sets the register's click mode"},
    {3122, nullptr, "sets the register's click mode"},
    {0, "Quitter", "ends the program"},
    {0, "Rechercher une mise à jour…",
     "asks the update service over the network, which the application of the program tests leaves out"},
};

const Action* ListedAction(unsigned long command, const QString& title)
{
    for (const Action& action : kActions)
        if (action.command == command && (!action.title || title == QString::fromUtf8(action.title)))
            return &action;
    return nullptr;
}

// The items greyed for good, each by why: the walk finds each in the bar,
// greyed, and counts what it would open among the windows with no road.
struct Greyed {
    unsigned long command;
    const char* path;
    const char* why;
};
constexpr Greyed kGreyed[] = {
    {2106, "Comptabilité > TVA",
     "the VAT statement, with its VAT report, its boxes' details and its forecast, follows whether the group keeps "
     "VAT, which no group does"},
};

// The group's commands that have a handler of the group and stand in no
// menu the program describes: no road leads to them, and the walk checks
// that none has gained an item of the bar without being walked here.
struct InNoMenu {
    unsigned long command;
    const char* what;
};
constexpr InNoMenu kInNoMenu[] = {
    {2116, "the partners' current accounts"},     {2128, "the detail of one deal"},
    {2134, "the detail of one assignment"},       {2140, "the detail of one receipt category"},
    {2146, "the detail of one expense category"}, {2150, "the outstanding savings"},
};

// The windows of their own the program builds, each known by its title (a
// window's whose title starts so), and the greyed item that would open the
// one no road reaches.
struct OwnWindow {
    const char* what;
    const char* title;
    ORVMainWindow::DisplaySubject of;  // whose road opens it
    unsigned long greyedBy;
};
constexpr auto kOfGroup = ORVMainWindow::DisplaySubject::kGroup;
constexpr OwnWindow kOwnWindows[] = {
    {"the chart of accounts", "Exemple (Plan comptable)", kOfGroup, 0},
    {"the fixed assets", "Exemple (Immobilisations)", kOfGroup, 0},
    {"the VAT returns", "Déclaration de TVA", kOfGroup, 0},
    {"the VAT rates", "Taux de TVA", kOfGroup, 0},
    {"the journals", "Journaux", kOfGroup, 0},
    {"the ledger", "Grand Livre", kOfGroup, 0},
    {"the trial balance", "Balance", kOfGroup, 0},
    {"the accountant's file", "Dossier comptable", kOfGroup, 0},
    {"the fees report", "État des honoraires versés", kOfGroup, 0},
    {"the group's accounting export, with the FEC", "Export comptable", kOfGroup, 0},
    {"the account's accounting export", "Export comptable", ORVMainWindow::DisplaySubject::kCompte, 0},
    {"the totals by category", "Totaux par catégories", kOfGroup, 0},
    {"the totals by third party", "Totaux par tiers", kOfGroup, 0},
    {"the VAT statement", "Exemple (TVA)", kOfGroup, 2106},
};

// The pages of the web engine, which starts once a process: the walk's
// window selects them, and a stand-in of the walk makes nothing for them,
// so that the page is never loaded here.
struct WebPages {
    short first;
    short last;
};
constexpr WebPages kWebPages[] = {
    // The home, help and web pages; the account's bank site.
    {1, 2},
    {101, 499},
    {901, 901},
    {2000, 2000},
    {2003, 2003},
    // The rate update's blank page, the web shop's pages, the online
    // declaration.
    {1909, 1909},
    {3151, 3152},
    {3902, 3902}};

// Notes any web view the walk makes, the engine loaded or not before: the
// engine is loaded once a process, so a case run earlier in the same
// process may have loaded it, and then only the views tell.
class WebViewWatch final : public QObject {
public:
    WebViewWatch() { qApp->installEventFilter(this); }
    ~WebViewWatch() override { qApp->removeEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->inherits("QWebEngineView") || watched->inherits("QWebEnginePage"))
            seen = true;
        else if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child && (child->inherits("QWebEngineView") || child->inherits("QWebEnginePage")))
                seen = true;
        }
        return false;
    }
};

bool IsWebPage(short id)
{
    for (const WebPages& pages : kWebPages)
        if (id >= pages.first && id <= pages.last)
            return true;
    return false;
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

QString ItemText(const QAction* action)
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

// An item of the bar: its command (0 for an item of the application's
// menu), the titles from its menu down to it, and whether it is enabled.
struct BarItem {
    unsigned long command;
    std::vector<QString> path;
    bool enabled;

    std::string Named() const
    {
        std::string named;
        for (const QString& title : path)
            named += (named.empty() ? "" : " > ") + title.toStdString();
        return named;
    }
    // An item stands for one road, whichever display's bar holds it.
    std::string Key() const { return std::to_string(command) + " " + path.back().toStdString(); }
};

// Every item of the menu bar and of its sub-menus, each menu validated
// first as when the user opens it. The menus are copied first: a
// validation may rebuild a menu.
std::vector<BarItem> BarItems()
{
    std::vector<BarItem> items;
    QMenuBar* bar = VisibleMenuBar();
    if (!bar)
        return items;
    std::function<void(QMenu*, const std::vector<QString>&)> walk = [&](QMenu* menu, const std::vector<QString>& path) {
        QPointer<QMenu> held(menu);
        emit menu->aboutToShow();
        if (!held)
            return;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            std::vector<QString> here = path;
            here.push_back(ItemText(action));
            if (action->menu())
                walk(action->menu(), here);
            else
                items.push_back(
                    {action->data().isValid() ? static_cast<unsigned long>(action->data().toULongLong()) : 0, here,
                     action->isEnabled()});
        }
    };
    std::vector<QPointer<QMenu>> menus;
    for (QAction* top : bar->actions())
        if (top->menu() && top->isVisible())
            menus.emplace_back(top->menu());
    for (const QPointer<QMenu>& menu : menus)
        if (menu)
            walk(menu, {ItemText(menu->menuAction())});
    return items;
}

// The item at `path` of the bar, each menu on the way validated as when
// the user opens it; null when there is none.
QAction* BarItemAt(const std::vector<QString>& path)
{
    QMenuBar* bar = VisibleMenuBar();
    if (!bar)
        return nullptr;
    QList<QAction*> actions = bar->actions();
    QAction* found = nullptr;
    for (const QString& title : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->isVisible() && ItemText(action) == title)
                found = action;
        if (!found)
            return nullptr;
        if (QMenu* menu = found->menu()) {
            emit menu->aboutToShow();
            actions = menu->actions();
        }
    }
    return found && !found->menu() ? found : nullptr;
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

std::string Described(const QWidget* window)
{
    if (const auto* box = qobject_cast<const QMessageBox*>(window))
        return "question \"" + box->text().toStdString() + "\"";
    return std::string(IsFilePanel(window) ? "panel" : "window") + " \"" + window->windowTitle().toStdString() + "\"";
}

// The visible, enabled button of `window` that reads `title`, or null.
QAbstractButton* ButtonOf(QWidget* window, const char* title)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() &&
            button->text().remove(QLatin1Char('&')) == QString::fromUtf8(title))
            return button;
    return nullptr;
}

// One more way to close a window the walk opened, as a user leaves it
// without taking it up, the `attempt`-th: a question is declined and a
// dialog of the platform (page set-up, print) rejected; a window of the
// program takes its "Quitter", "Annuler" or "Fermer" button, then its close
// box, and last its "OK" (a calculator has no other way out). False when
// no way is left. File panels are the walk's FilePanelCancel's.
bool Dismiss(QWidget* window, int attempt)
{
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        if (attempt > 0)
            return false;
        QAbstractButton* no = box->escapeButton();
        for (QAbstractButton* button : box->buttons())
            if (!no &&
                (box->buttonRole(button) == QMessageBox::RejectRole || box->buttonRole(button) == QMessageBox::NoRole))
                no = button;
        if (!no && !box->buttons().isEmpty())
            no = box->buttons().front();
        if (no)
            no->click();
        else
            box->done(QMessageBox::Cancel);
        return true;
    }
    auto* dialog = qobject_cast<QDialog*>(window);
    if (dialog && std::strcmp(dialog->metaObject()->className(), "QDialog") != 0) {
        if (attempt > 0)
            return false;
        dialog->reject();
        return true;
    }
    std::vector<std::function<void()>> ways;
    for (const char* title : {"Quitter", "Annuler", "Fermer"})
        if (QAbstractButton* leave = ButtonOf(window, title)) {
            ways.push_back([leave] { leave->click(); });
            break;
        }
    ways.push_back([window] { window->close(); });
    if (QAbstractButton* ok = ButtonOf(window, "OK"))
        ways.push_back([ok] { ok->click(); });
    if (attempt >= static_cast<int>(ways.size()))
        return false;
    ways[static_cast<std::size_t>(attempt)]();
    return true;
}

// What one road showed: its display, or each window it brought up, with
// whether that came up in front and active.
struct RoadResult {
    std::string what;
    std::string title;  // a window's
    bool front = false;
};

class DisplayRoads : public GroupProgramTest {
protected:
    // What the program's registry builds.
    ORVMainWindowRegistry everything;
    // The displays of the document walked, each with the first road found.
    ORVMainWindow::DisplaySubject subject = ORVMainWindow::DisplaySubject::kGroup;
    std::map<short, std::string> reached;
    // The roads taken, by their key, and what each showed.
    std::set<std::string> taken;
    std::map<std::string, std::vector<RoadResult>> shown;
    // The document each road was taken in.
    std::map<std::string, ORVMainWindow::DisplaySubject> takenIn;
    // Every item seen in the bar, enabled or not.
    std::vector<BarItem> seenItems;

    void Reach(short id, const std::string& road)
    {
        if (id != 0 && ORVMainWindow::SubjectOf(id) == subject)
            reached.emplace(StandsFor(id), road);
    }

    // The tabs of the window's segment bar, where it stands.
    void ReachTabs(ORVMainWindow& window)
    {
        if (ORVMainWindowSegmentTopView* bar = window.GetSegmentBar())
            for (short tab : bar->GetTabDisplays())
                Reach(tab, "segment of the bar " + std::to_string(bar->GetMainDisplayID()));
    }

    // Takes one road, `act`, with every window it brings up noted and
    // closed: a question, a panel or a modal window inside its run, any
    // other window once `act` is done. What it showed: each window, or the
    // window's display when it changed or is `expected`.
    std::vector<RoadResult> Follow(ORVMainWindow& window, const std::function<void()>& act, short expected,
                                   const std::string& road)
    {
        std::vector<RoadResult> seen;
        const short displayBefore = window.GetDisplayID();
        const ORVMainWindowDisplay* displayShownBefore = window.GetCurrentDisplay();
        const TopLevelWindows before;
        // Each window up, with the ways tried to close it.
        struct Up {
            QPointer<QWidget> window;
            int attempts = 0;
            bool busy = false;
        };
        std::vector<std::shared_ptr<Up>> ups;
        const auto find = [&](const QWidget* up) -> std::shared_ptr<Up> {
            for (const std::shared_ptr<Up>& held : ups)
                if (held->window.data() == up)
                    return held;
            return nullptr;
        };
        // A window noted as it comes up: in front when it is the active
        // window, or the modal one that takes the input above all others
        // (which the window system may not have activated yet).
        const auto note = [&](QWidget* up) {
            auto held = std::make_shared<Up>();
            held->window = up;
            ups.push_back(held);
            seen.push_back(
                {Described(up), up->windowTitle().toStdString(),
                 up->isVisible() && (QApplication::activeWindow() == up || QApplication::activeModalWidget() == up)});
            return held;
        };
        // The next way to close it, tried from a timer of its own, so that
        // a question it raises is watched meanwhile.
        const auto close = [&road](const std::shared_ptr<Up>& held) {
            if (held->busy || !held->window)
                return;
            held->busy = true;
            QTimer::singleShot(0, held->window, [held, &road] {
                if (held->window && !Dismiss(held->window, held->attempts++) && held->attempts == 4)
                    ADD_FAILURE() << road << ": " << Described(held->window) << " does not close";
                DeliverQueuedEvents();
                held->busy = false;
            });
        };
        // A modal window (a question too), closed inside its run.
        const auto take = [&](QWidget* up) {
            std::shared_ptr<Up> held = find(up);
            close(held ? held : note(up));
        };
        ProgramBoxAnswering boxes([&](QMessageBox& box) {
            take(&box);
            return true;
        });
        FilePanelCancel panels([&](QFileDialog& panel) { note(&panel); });
        QTimer modal;
        QObject::connect(&modal, &QTimer::timeout, [&] {
            QWidget* up = QApplication::activeModalWidget();
            if (!up || before.contains(up) || IsFilePanel(up) || qobject_cast<QMessageBox*>(up))
                return;
            take(up);
        });
        modal.start(1);
        act();
        DeliverQueuedEvents();
        // The windows up now that no run has taken: a panel whose run is
        // about to start (its host's timer "modalStart" runs) is waited for,
        // any other is closed here.
        std::vector<QPointer<QWidget>> after;
        for (QWidget* up : QApplication::topLevelWidgets())
            if (!before.contains(up))
                after.emplace_back(up);
        for (const QPointer<QWidget>& up : after) {
            if (!up || !up->isVisible() || find(up))
                continue;
            const auto* start = up->findChild<QTimer*>(QStringLiteral("modalStart"), Qt::FindDirectChildrenOnly);
            if (start && start->isActive()) {
                EXPECT_TRUE(WaitForEvent([&] { return !up || !up->isVisible(); }))
                    << road << ": " << Described(up) << " stays up";
                continue;
            }
            std::shared_ptr<Up> held = note(up);
            while (up && up->isVisible() && held->attempts < 4) {
                if (!Dismiss(up, held->attempts++))
                    continue;
                DeliverQueuedEvents();
            }
            if (up && up->isVisible())
                ADD_FAILURE() << road << ": " << Described(up) << " does not close";
        }
        EXPECT_TRUE(WaitForEvent([&] {
            for (const std::shared_ptr<Up>& held : ups)
                if (held->window && held->window->isVisible())
                    return false;
            return true;
        })) << road
            << ": a window it brought up stays up";
        modal.stop();
        DeliverQueuedEvents();
        const short now = window.GetDisplayID();
        if (seen.empty() && (now != displayBefore || window.GetCurrentDisplay() != displayShownBefore ||
                             (expected != 0 && now == expected)))
            seen.push_back({"display " + std::to_string(now), "", true});
        if (expected != 0)
            EXPECT_EQ(now, expected) << road << " shows another display";
        if (expected != 0 ? now == expected : now != displayBefore)
            Reach(now, road);
        ReachTabs(window);
        return seen;
    }

    // The document walked and its first display again (a road may have
    // gone home): every road starts there.
    static void Back(ORVMainWindow& window, short document, short start)
    {
        // A road that went home (the support page) leaves the group open:
        // the window takes it again, as when the group comes to the front.
        if (window.GetSelectedDocumentItem() == ORVMainWindow::kHomeDocument)
            window.SetUserPreferences(ORVCurrentUserDocument(), false);
        if (window.GetSelectedDocumentItem() != document)
            window.SelectDocumentItem(document, false, true);
        if (window.GetDisplayID() != start)
            ClickDisplayEntry(window, start);
        DeliverQueuedEvents();
    }

    // A display reached, shown again by a row of the column or an item of
    // the bar that selects it.
    static bool ShowAgain(ORVMainWindow& window, short id)
    {
        if (!ClickDisplayEntry(window, id)) {
            for (const BarItem& item : BarItems()) {
                if (!item.enabled || SelectedBy(item.command) != id)
                    continue;
                if (QAction* action = BarItemAt(item.path)) {
                    action->trigger();
                    DeliverQueuedEvents();
                    break;
                }
            }
        }
        return window.GetDisplayID() == id;
    }

    void Record(const std::string& road, std::vector<RoadResult> seen)
    {
        EXPECT_FALSE(seen.empty()) << road << " shows nothing";
        for (const RoadResult& up : seen)
            EXPECT_TRUE(up.front) << road << ": " << up.what << " is not in front";
        shown[road] = std::move(seen);
        takenIn[road] = subject;
    }

    // Every row of the column and every enabled item of the bar where the
    // document's first display stands, each taken once from there (an item
    // that selects that display from the display beside it), and the roads
    // inside displays.
    void Walk(ORVMainWindow& window)
    {
        const short document = window.GetSelectedDocumentItem();
        const short start = window.GetDisplayID();
        const std::map<short, std::string> rows = ColumnRows(*window.GetDisplayView());
        short beside = 0;
        for (const auto& [id, road] : rows) {
            if (!taken.insert(road).second)
                continue;
            Back(window, document, start);
            Record(road, Follow(
                             window, [&window, id = id] { ClickDisplayEntry(window, id); }, id, road));
            if (beside == 0 && id != start && !IsWebPage(id))
                beside = id;
        }
        Back(window, document, start);
        const std::vector<BarItem> items = BarItems();
        seenItems.insert(seenItems.end(), items.begin(), items.end());
        for (const BarItem& item : items) {
            const std::string road = "menu: " + item.Named();
            if (!item.enabled || ListedAction(item.command, item.path.back()) || !taken.insert(item.Key()).second)
                continue;
            const short routed = SelectedBy(item.command);
            // A routed command whose display the program does not build
            // opens a window of its own.
            const short expected = routed != 0 && registry.FindDisplayMaker(routed) ? routed : 0;
            Back(window, document, expected == start && beside != 0 ? beside : start);
            QAction* action = BarItemAt(item.path);
            if (!action || !action->isEnabled()) {
                ADD_FAILURE() << road << (action ? " is greyed" : " is gone") << " where it was taken from";
                continue;
            }
            Record(road, Follow(
                             window, [action] { action->trigger(); }, expected, road));
        }
        for (const InnerRoad& inner : kInnerRoads) {
            if (!reached.count(inner.from))
                continue;
            Back(window, document, start);
            EXPECT_TRUE(ShowAgain(window, inner.from)) << inner.from << ", reached by " << reached[inner.from];
            const std::string road = "menu of " + std::to_string(inner.from) + ": " + inner.menu + " > " + inner.item;
            QAction* action = BarItemAt({QString::fromUtf8(inner.menu), QString::fromUtf8(inner.item)});
            if (!action || !action->isEnabled()) {
                ADD_FAILURE() << "no item " << inner.menu << " > " << inner.item << " in " << inner.from;
                continue;
            }
            Record(road, Follow(
                             window, [action] { action->trigger(); }, 0, road));
        }
        Back(window, document, start);
    }

    // The program's services, installed as at its start, and put back as
    // the walk found them once it is over.
    void InstallAsAtStart()
    {
        const auto keep = [this](auto set) {
            auto* before = set(nullptr);
            set(before);
            putBack.push_back([set, before] { set(before); });
        };
        keep(&ORVSetUserServices);
        keep(&ORVSetRecordDialogs);
        keep(&ORVSetWindowFactory);
        keep(&ORVSetAssistantService);
        keep(&ORVSetUserPrefsDialogService);
        keep(&ORVSetCompteAssistantService);
        keep(&ORVSetUserCommandServices);
        keep(&ORVSetDisplayDetailService);
        keep(&ORVSetUserReportMaker);
        keep(&ORVSetUserPrefsPaneFactory);
        keep(&ORVSetUserExchangeService);
        keep(&ORVSetCompteServices);
        keep(&ORVSetCompteListServices);
        keep(&ORVSetSmallNoteWindows);
        keep(&ORVSetProDIVUService);
        keep(&CPSetInternetScriptService);
        keep(&CPSetSelectionService);
        keep(&CPSetStockExchangeService);
        keep(&CPSetMailTransport);
        keep(&CPSetDialogDescriptionProvider);
        putBack.push_back([] { ORVSetCompteListActionMaker(nullptr); });
        for (const ORVWiringRow& row : ORVWiringTable())
            if (row.stage == ORVWiringStage::kAtStart && std::string(row.seam).rfind("ORVMainWindowRegistry::", 0) != 0)
                row.install();
    }

    void TearDown() override
    {
        for (auto back = putBack.rbegin(); back != putBack.rend(); ++back)
            (*back)();
        GroupProgramTest::TearDown();
    }

    std::vector<std::function<void()>> putBack;
};

TEST_F(DisplayRoads, EveryRoadIsTakenAndShowsItsDisplayOrItsWindowInFront)
{
    std::map<short, std::string> groupReached;
    std::map<short, std::string> compteReached;
    bool webLoaded = true;
    const int code = Run([&] {
        // What the program's registry builds: every row of the wiring table
        // that registers with it, in a registry of the test's own.
        ORVSetMainWindowRegistryForTesting(&everything);
        for (const ORVWiringRow& row : ORVWiringTable())
            if (std::string(row.seam).rfind("ORVMainWindowRegistry::", 0) == 0)
                row.install();
        // The walk's window the same, but for the web pages, which the
        // stand-in selects without making them.
        ORVSetMainWindowRegistryForTesting(&registry);
        for (const ORVWiringRow& row : ORVWiringTable())
            if (std::string(row.seam).rfind("ORVMainWindowRegistry::", 0) == 0)
                row.install();
        for (const WebPages& pages : kWebPages)
            registry.RegisterDisplays(pages.first, pages.last,
                                      [](const ORVDisplayMakeArgs&) -> ORVMainWindowDisplay* { return nullptr; });
        // Every other service the program installs at its start, so that
        // the bar's items are enabled as a user finds them.
        InstallAsAtStart();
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
        // A model of a bank identity document where the program looks for
        // one, which it does not ship: its item offers the models there.
        const std::filesystem::path ribs = root / "bin" / "Modèles" / "RIBs";
        std::filesystem::create_directories(ribs);
        std::ofstream(ribs / "RIB.txt") << "<NOM COMPLET>\n";
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);

        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        ASSERT_TRUE(BringMainWindowToFront());
        const bool webLoadedBefore = ModuleLoaded("web");
        const WebViewWatch webViews;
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
        webLoaded = (!webLoadedBefore && ModuleLoaded("web")) || webViews.seen;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(webLoaded) << "the walk loaded the web engine or made a web view";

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

    // Every window of its own came up by a road, or its item is greyed for
    // good.
    for (const OwnWindow& own : kOwnWindows) {
        std::string by;
        for (const auto& [road, seen] : shown)
            for (const RoadResult& up : seen)
                if (by.empty() && takenIn[road] == own.of && up.title.rfind(own.title, 0) == 0)
                    by = road;
        if (own.greyedBy != 0)
            EXPECT_EQ(by, "") << own.what << ", listed as greyed for good, came up";
        else
            EXPECT_NE(by, "") << own.what << " (\"" << own.title << "\"): no road brought it up";
    }
    for (const Greyed& greyed : kGreyed) {
        bool found = false;
        for (const BarItem& item : seenItems) {
            if (item.command != greyed.command)
                continue;
            found = true;
            EXPECT_EQ(item.Named(), greyed.path);
            EXPECT_FALSE(item.enabled) << greyed.path << ", greyed for good as " << greyed.why << ", is enabled";
        }
        EXPECT_TRUE(found) << greyed.path << " is not in the bar";
    }
    for (const InNoMenu& alone : kInNoMenu)
        for (const BarItem& item : seenItems)
            EXPECT_NE(item.command, alone.command) << alone.what << " has an item now: " << item.Named();
    for (const Action& action : kActions) {
        bool found = false;
        for (const BarItem& item : seenItems)
            found = found || (item.command == action.command &&
                              (!action.title || item.path.back() == QString::fromUtf8(action.title)));
        EXPECT_TRUE(found) << "left as an action, but in no menu: " << action.command << " "
                           << (action.title ? action.title : "");
    }
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

}  // namespace
