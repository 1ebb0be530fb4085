// The roads of the running program, for a group and for one of its
// accounts, taken as a user takes them: every selectable row of the
// displays column clicked once and every enabled item of the menu bar and
// its sub-menus chosen once, each from the document's first display. A row
// or an item must show what it stands for: its display in the window (the
// one the program's routing names, when it names one), or a window, an
// assistant, a panel or a question of its own in front, which the walk
// closes again. Then each display reached is shown again the way it was
// reached, and every enabled item of its own menus (its "Édition" too) is
// chosen from it, the register's with its line selected, and each enabled
// button of the display is clicked likewise (a party's statement shown on
// the walk's customer or supplier): such an item may
// instead change what the window shows, the marks of its menu or the
// clipboard, but it must do one of these. Each window of its own that is
// not an assistant is opened again the same way, and every enabled item of
// its own menus and every button of it is taken likewise. Then every
// display the program's registry builds (and every segment bar it makes)
// must have been reached by such a road, by a tab of a bar so shown or by
// an item of a display's own menu; and every window of its own the program
// builds must have come up, unless the item that opens it is greyed for
// good, as listed here with why. Displays, items left without a road on purpose and items greyed where
// the walk takes them (buttons too) are listed with why too: the test fails on any other
// display, window or item without a road or greyed, and on a listed one
// that has gained one.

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
#include "app/group/document/ORVGroupCommandTable.h"
#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserReports.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPSelection.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/internet/CPInternetScripts.h"
#include "framework/internet/CPSendMail.h"
#include "framework/internet/CPStockExchange.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/views/QtControlHosts.h"
#include "platform/qt/windows/CocoaMenuBar.h"
#include "system/Modules.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramAtStartSupport.h"
#include "tests/program/RegisterProgramSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QClipboard>
#include <QMimeData>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The walk is taken in legs, each a test of its own, so that the slices of
// the program's tests share it out. Every leg opens the sample and takes the
// roads of its document (each row of its column, each item of its bar and
// the roads inside its displays), then the own menus and buttons of the
// displays that are its own; the leg of the document's first display also
// takes the document's windows of their own. A listing is checked by the leg
// that finds what it lists: the leg of the display it names, or the one it
// names itself.
enum class Leg {
    kOfDisplay,        // in a listing: the leg of the display it names
    kGroup,            // the group's displays before the business section
    kCompte,           // the account's displays
    kBusinessSales,    // the business section's invoices, sales, customers and suppliers
    kBusinessDeals,    // its other third parties, deals, assignments and receipts
    kBusinessResults,  // its expenses, result and dashboard, the articles and the books
};
constexpr Leg kLegs[] = {Leg::kGroup, Leg::kCompte, Leg::kBusinessSales, Leg::kBusinessDeals, Leg::kBusinessResults};

// A leg's name, in its test's name and in the reports.
const char* NameOf(Leg leg)
{
    switch (leg) {
        case Leg::kGroup: return "TheGroup";
        case Leg::kCompte: return "TheAccount";
        case Leg::kBusinessSales: return "TheBusinessSales";
        case Leg::kBusinessDeals: return "TheBusinessDeals";
        case Leg::kBusinessResults: return "TheBusinessResults";
        case Leg::kOfDisplay: break;
    }
    return "OfDisplay";
}

void PrintTo(Leg leg, std::ostream* out)
{
    *out << NameOf(leg);
}

// The leg whose walk takes the own menus and buttons of display `id`.
Leg LegOf(short id)
{
    if (ORVMainWindow::SubjectOf(id) == ORVMainWindow::DisplaySubject::kCompte)
        return Leg::kCompte;
    if (id < 3000)
        return Leg::kGroup;
    if (id < 3050)
        return Leg::kBusinessSales;
    if (id < 3090)
        return Leg::kBusinessDeals;
    return Leg::kBusinessResults;
}

// The leg that checks a listing of display `display` (0: in any), which
// names its leg when it names no display.
Leg OwnerOf(short display, Leg named)
{
    return named != Leg::kOfDisplay ? named : LegOf(display);
}

// Each listing of no display names the leg that checks it.
template <class Listing, std::size_t count>
constexpr bool EachNamesItsLeg(const Listing (&listings)[count])
{
    for (const Listing& listing : listings) {
        short display = 0;
        if constexpr (requires { listing.display; })
            display = listing.display;
        if (display == 0 && listing.leg == Leg::kOfDisplay)
            return false;
    }
    return true;
}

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
    {2105, "Suivi", "Affectations…"},
};

// The enabled items the walk leaves: they act on what the window shows (or
// on the window itself, or the program) and show nothing of their own.
struct Action {
    unsigned long command;  // 0: an item of the application's menu, by its title
    const char* title;      // null: whatever the item reads
    const char* why;
    Leg leg = Leg::kOfDisplay;  // the leg that finds it in a menu
};
constexpr Action kActions[] = {
    {4, nullptr, "closes the window the walk runs in", Leg::kGroup},
    {1035, nullptr, "closes the accounts the walk shows", Leg::kGroup},
    {16, nullptr, "selects every line of the list shown", Leg::kGroup},
    {2200, nullptr, "orders the accounts list shown", Leg::kGroup},
    {2201, nullptr, "orders the accounts list shown", Leg::kGroup},
    {2202, nullptr, "orders the accounts list shown", Leg::kGroup},
    {2203, nullptr, "orders the accounts list shown", Leg::kGroup},
    {2204, nullptr, "orders the accounts list shown", Leg::kGroup},
    // The group answers the dating of an account with nothing: an account
    // shown asks for the date.
    {1034, "Date d'historique de travail…", "dates an account's loading, which a group does not have", Leg::kGroup},
    {3105, nullptr, "shows or hides the register's balances strip", Leg::kCompte},
    {3106, nullptr, "shows or hides the register's totals strip", Leg::kCompte},
    {3123, nullptr, "shows or hides the register's groups", Leg::kCompte},
    {3107, nullptr, "sets the register's click mode", Leg::kCompte},
    {3122, nullptr, "sets the register's click mode", Leg::kCompte},
    {0, "Quitter", "ends the program", Leg::kGroup},
    // Items of displays' own menus that show nothing the walk can see.
    {14, nullptr, "pastes what the clipboard holds, which the walk empties before an item", Leg::kGroup},
    // The budget offers "Effacer" at any time, as its menu is meant to:
    // with no cell selected it clears none.
    {15, nullptr, "clears the selected cells of the budget, and none is selected", Leg::kGroup},
    {3203, nullptr, "asks the quotes service over the network, which the walk's application leaves out", Leg::kGroup},
    {3424, nullptr, "swaps the signs of the loaded statement's lines, and none is loaded", Leg::kCompte},
    {3404, nullptr, "searches the loaded statement's lines, and none is loaded", Leg::kCompte},
    {4111, nullptr, "orders the categories, which the sample shows in order already", Leg::kCompte},
    {4611, nullptr, "orders the cross table's first headers, which the sample shows in order already", Leg::kCompte},
    {4613, nullptr, "orders the cross table's second headers, which the sample shows in order already", Leg::kCompte},
    {4310, nullptr, "hands the schedule to the desktop's calendar, which the walk's application leaves out",
     Leg::kGroup},
    // The invoices' list: its folders open in the desktop's file manager,
    // which the walk's application leaves out, and its choices keep some
    // of the group's documents, of which the sample has none.
    {6116, nullptr, "opens the documents' folder in the desktop's file manager", Leg::kBusinessSales},
    {6117, nullptr, "opens the quotes' folder in the desktop's file manager", Leg::kBusinessSales},
    {6118, nullptr, "opens the delivery notes' folder in the desktop's file manager", Leg::kBusinessSales},
    {6119, nullptr, "opens the invoices' folder in the desktop's file manager", Leg::kBusinessSales},
    {6120, nullptr, "opens the reminders' folder in the desktop's file manager", Leg::kBusinessSales},
    {6121, nullptr, "keeps the unpaid invoices: the sample's empty list stays empty", Leg::kBusinessSales},
    {6122, nullptr, "keeps the invoices past due: the sample's empty list stays empty", Leg::kBusinessSales},
    {6123, nullptr, "keeps the reminded invoices past due: the sample's empty list stays empty", Leg::kBusinessSales},
    {6124, nullptr, "keeps the unreminded invoices past due: the sample's empty list stays empty", Leg::kBusinessSales},
    // Items of the register's "Édition" on the split parts of the selected
    // operation: the walk's one operation has none, so that its amount, the
    // sum of no parts, is left as it is and nothing unfolds or folds.
    {3002, nullptr, "adds up the selected operation's split parts, and it has none", Leg::kCompte},
    {3009, nullptr, "unfolds the selected operation's split parts, and it has none", Leg::kCompte},
    {3010, nullptr, "folds the selected operation's split parts, and it has none", Leg::kCompte},
    {0, "Rechercher une mise à jour…",
     "asks the update service over the network, which the application of the program tests leaves out", Leg::kGroup},
};

// The enabled buttons of the displays the walk leaves, in the display
// named (0: in any), by their title or tip: they show nothing the walk can
// see.
struct ButtonLeft {
    short display;
    const char* name;
    const char* why;
    Leg leg = Leg::kOfDisplay;  // the leg that finds it, where it names no display
};
constexpr const char* kOnePagePreview = "moves between the preview's pages, and it has one page";
constexpr const char* kFittedAlready =
    "fits the table's sizes to what it holds, which a table of the same sizes fitted earlier in the walk";
constexpr const char* kNoBudgetCell = "copies the selected budget cell's amount, and the walk selects none";
constexpr ButtonLeft kButtonsLeft[] = {
    {0, "Présentation d'origine", "puts the list's columns back as they first were, as the sample's are", Leg::kGroup},
    // "Ajuster les colonnes et les lignes" puts the table's default sizes
    // back and fits them to what the table holds: it changes the tables
    // the walk clicks it in first; these keep their sizes with a table
    // fitted before them in their leg (the suppliers' follow-up with the
    // customers'), and stand fitted by then.
    {3042, "Ajuster les colonnes et les lignes", kFittedAlready},
    {3062, "Ajuster les colonnes et les lignes", kFittedAlready},
    {3082, "Ajuster les colonnes et les lignes", kFittedAlready},
    {3084, "Ajuster les colonnes et les lignes", kFittedAlready},
    {3092, "Ajuster les colonnes et les lignes", kFittedAlready},
    {3094, "Ajuster les colonnes et les lignes", kFittedAlready},
    {3100, "Ajuster les colonnes et les lignes", kFittedAlready},
    {3102, "Ajuster les colonnes et les lignes", kFittedAlready},
    {2103, "Ajuster les colonnes et les lignes", kFittedAlready},
    {1004, "Synchroniser avec iCal™",
     "hands the schedule to the desktop's calendar, which the walk's application leaves out"},
    {0, "Mettre à jour les cours des titres",
     "asks the quotes service over the network, which the walk's application leaves out", Leg::kGroup},
    {1207, "Copier le montant budgété jusqu'au premier mois", kNoBudgetCell},
    {1207, "Copier le montant budgété vers le mois précédent", kNoBudgetCell},
    {1207, "Copier le montant budgété vers le mois suivant", kNoBudgetCell},
    {1207, "Copier le montant budgété jusqu'au dernier mois", kNoBudgetCell},
    {2004, "Chercher la première opération associée à l'écriture de la banque",
     "searches the loaded statement's lines, and none is loaded"},
    {2909, "Réparer", "merges the account's duplicated transfer destinations, of which the sample has none"},
    {0, "Aller à la première page", kOnePagePreview, Leg::kBusinessSales},
    {0, "Page précédente", kOnePagePreview, Leg::kBusinessSales},
    {0, "Aller à la page suivante", kOnePagePreview, Leg::kBusinessSales},
    {0, "Aller à la dernière page", kOnePagePreview, Leg::kBusinessSales},
};

const ButtonLeft* ListedButton(short display, const QString& name)
{
    for (const ButtonLeft& left : kButtonsLeft)
        if ((left.display == 0 || left.display == display) && name == QString::fromUtf8(left.name))
            return &left;
    return nullptr;
}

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
    Leg leg;  // the leg that finds it in the bar
};
constexpr Greyed kGreyed[] = {
    {2106, "Comptabilité > TVA",
     "the VAT statement, with its VAT report, its boxes' details and its forecast, follows whether the group keeps "
     "VAT, which no group does",
     Leg::kGroup},
};

// The items the walk finds greyed where it takes them, each by why, in the
// display it was read in (0: in any): any other greyed item fails the walk,
// and so does a listed one that is enabled wherever the walk takes it.
struct GreyedWhere {
    short display;
    unsigned long command;
    const char* why;
    Leg leg = Leg::kOfDisplay;  // the leg that finds it, where it names no display
};
constexpr const char* kNoRow = "acts on the selected row of the list, and the walk selects none";
constexpr const char* kNoCell = "acts on the selected line, column or cell of the table, and the walk selects none";
constexpr const char* kNoStatement = "acts on the loaded statement's lines or card, and none is loaded";
constexpr const char* kNoFilter = "acts on the selected filter or sheet, and the walk selects none";
constexpr const char* kOnePage = "moves between the preview's pages, and it has one page or none";
constexpr const char* kNoDocument = "acts on the selected document of the invoices' list, which holds none";
constexpr GreyedWhere kGreyedWhere[] = {
    {0, 5, "the document holds no change to save", Leg::kGroup},
    {0, 11, "nothing to undo", Leg::kGroup},
    {0, 12, "nothing is selected to cut", Leg::kGroup},
    {0, 13, "nothing is selected to copy", Leg::kGroup},
    {1001, 2001, "no account of the list is selected"},
    {1001, 2003, "no account of the list is selected"},
    {1001, 2007, "no account of the list is selected"},
    {2001, 1034, "the walk's account holds securities, whose loading is not dated"},
    {2001, 1111, "the account is in the group already"},
    {2001, 3003, "groups several selected operations, and one is selected"},
    {2001, 3019, "the register shows no group line"},
    {2001, 3020, "the register shows no group line"},
    {2001, 3012, "follows a search, which the walk does not start"},
    {2001, 3103, "the register shows everything"},
    // No reader of an accountant's entries is built: the item is greyed
    // rather than doing nothing.
    {2001, 1028, "the register has no accounting import to run"},
    {2002, 21, "deletes the selected simulation, and none is selected"},
    {0, 900, kNoCell, Leg::kCompte},
    {0, 903, kNoCell, Leg::kCompte},
    {0, 4100, kNoCell, Leg::kCompte},
    {0, 4101, kNoCell, Leg::kCompte},
    {0, 4102, kNoCell, Leg::kCompte},
    {0, 4600, kNoCell, Leg::kCompte},
    {0, 4601, kNoCell, Leg::kCompte},
    {0, 4602, kNoCell, Leg::kCompte},
    {0, 951, kNoRow, Leg::kGroup},
    {0, 952, kNoRow, Leg::kGroup},
    {0, 953, kNoRow, Leg::kGroup},
    {0, 954, kNoRow, Leg::kGroup},
    {0, 3801, kNoRow, Leg::kCompte},
    {0, 9050, kNoRow, Leg::kGroup},
    {0, 9051, kNoRow, Leg::kGroup},
    {0, 9052, kNoRow, Leg::kGroup},
    {0, 958, "the list hides no row", Leg::kGroup},
    {1905, 955, "the budget items keep the order the user gives them"},
    {0, 3204, "acts on the selected security, and the portfolio holds none", Leg::kGroup},
    {0, 3205, "acts on the selected security, and the portfolio holds none", Leg::kGroup},
    {0, 3206, "acts on the selected security, and the portfolio holds none", Leg::kGroup},
    {2004, 3400, kNoStatement},
    {2004, 3402, kNoStatement},
    {2004, 3403, kNoStatement},
    {2004, 3405, kNoStatement},
    {2004, 3406, kNoStatement},
    {2004, 3407, kNoStatement},
    {2004, 3411, kNoStatement},
    {2004, 3412, kNoStatement},
    {2004, 3420, kNoStatement},
    {2004, 3421, kNoStatement},
    {2004, 3422, kNoStatement},
    {2004, 3423, kNoStatement},
    {2004, 3425, kNoStatement},
    {2004, 3426, kNoStatement},
    {2004, 3427, kNoStatement},
    {2004, 3428, kNoStatement},
    {0, 3602, kNoFilter, Leg::kGroup},
    {0, 3603, kNoFilter, Leg::kGroup},
    {0, 3604, kNoFilter, Leg::kGroup},
    {0, 3605, kNoFilter, Leg::kGroup},
    {0, 3606, kNoFilter, Leg::kGroup},
    {0, 3609, kNoFilter, Leg::kGroup},
    {0, 3610, kNoFilter, Leg::kGroup},
    {0, 3612, kNoFilter, Leg::kGroup},
    {3107, 4110, "the dashboard keeps its own lines"},
    {3107, 9101, "the dashboard keeps its own lines"},
    {3107, 9102, "the dashboard keeps its own lines"},
    {1005, 4400, "searches from the detail below the curve, which shows none until a day is chosen"},
    {1005, 4401, "searches from the detail below the curve, which shows none until a day is chosen"},
    {0, 9000, "acts on the selected operation of the detail, and none is selected", Leg::kGroup},
    {0, 9001, "acts on the selected operation of the detail, and none is selected", Leg::kGroup},
    {0, 9003, "follows a search, which the walk does not start", Leg::kGroup},
    // In the windows of their own.
    {0, 4000, "acts on the selected account number of the chart, and the walk selects none", Leg::kGroup},
    {0, 4001, "acts on the selected account number of the chart, and the walk selects none", Leg::kGroup},
    {0, 4002, "acts on the selected account number of the chart, and the walk selects none", Leg::kGroup},
    {0, 4003, "acts on the selected account number of the chart, and the walk selects none", Leg::kGroup},
    {0, 4006, "acts on the selected account number of the chart, and the walk selects none", Leg::kGroup},
    {0, 4007, "acts on the selected account number of the chart, and the walk selects none", Leg::kGroup},
    {0, 4400, "searches from the detail below the table, which shows none until a cell is chosen", Leg::kBusinessSales},
    {0, 4401, "searches from the detail below the table, which shows none until a cell is chosen", Leg::kBusinessSales},
    {0, 603, kNoRow, Leg::kBusinessSales},
    {0, 604, kNoRow, Leg::kBusinessSales},
    {0, 605, kNoRow, Leg::kBusinessSales},
    {0, 606, kNoRow, Leg::kBusinessSales},
    {0, 607, kNoRow, Leg::kBusinessSales},
    {0, 931, kOnePage, Leg::kBusinessSales},
    {0, 932, kOnePage, Leg::kBusinessSales},
    {0, 933, kOnePage, Leg::kBusinessSales},
    {0, 934, kOnePage, Leg::kBusinessSales},
    // The business section's invoices, quotes and delivery notes: the
    // sample's group has none.
    {0, 6101, kNoDocument, Leg::kBusinessSales},
    {0, 6102, kNoDocument, Leg::kBusinessSales},
    {0, 6105, kNoDocument, Leg::kBusinessSales},
    {0, 6106, kNoDocument, Leg::kBusinessSales},
    {0, 6107, kNoDocument, Leg::kBusinessSales},
    {0, 6108, kNoDocument, Leg::kBusinessSales},
    {0, 6109, kNoDocument, Leg::kBusinessSales},
    {0, 6110, kNoDocument, Leg::kBusinessSales},
    {0, 6111, kNoDocument, Leg::kBusinessSales},
    {0, 6112, kNoDocument, Leg::kBusinessSales},
    {0, 6115, kNoDocument, Leg::kBusinessSales},
    {0, 6125, kNoDocument, Leg::kBusinessSales},
    {0, 6126, kNoDocument, Leg::kBusinessSales},
    {0, 6133, kNoDocument, Leg::kBusinessSales},
    {0, 6135, kNoDocument, Leg::kBusinessSales},
    {0, 6104, "follows a search, which the walk does not start", Leg::kBusinessSales},
    {0, 6113, "shows the whole list again, which no choice restricts yet", Leg::kBusinessSales},
    {0, 8002, "acts on the selected fixed asset, and the list holds none", Leg::kGroup},
    {0, 8004, "acts on the selected fixed asset, and the list holds none", Leg::kGroup},
};

// The buttons of the displays the walk finds greyed, by their title or
// tip, in any display.
constexpr const char* kNoDetailLine = "acts on the selected operations of the detail, and none is selected";
constexpr ButtonLeft kButtonsGreyed[] = {
    {0, "Associer une note", kNoDocument, Leg::kBusinessSales},
    {0, "Associer une pièce jointe", kNoDocument, Leg::kBusinessSales},
    {0, "Envoyer par email", kNoDocument, Leg::kBusinessSales},
    {0, "Imprime le document", kNoDocument, Leg::kBusinessSales},
    {0, "Ouvrir le document", kNoDocument, Leg::kBusinessSales},
    {0, "Modifier un article", kNoRow, Leg::kBusinessSales},
    {0, "Supprimer un article", kNoRow, Leg::kBusinessSales},
    {0, "Envoyer un email", kNoRow, Leg::kBusinessSales},
    {0, "Extrait de compte", kNoRow, Leg::kBusinessSales},
    {0, "Modifier un client", kNoRow, Leg::kBusinessSales},
    {0, "Supprimer un client", kNoRow, Leg::kBusinessSales},
    {0, "Modifier un fournisseur", kNoRow, Leg::kBusinessSales},
    {0, "Supprimer un fournisseur", kNoRow, Leg::kBusinessSales},
    {0, "Modifier un tiers", kNoRow, Leg::kCompte},
    {0, "Supprimer un tiers", kNoRow, Leg::kCompte},
    {0, "Modifier une affaire", kNoRow, Leg::kBusinessDeals},
    {0, "Supprimer une affaire", kNoRow, Leg::kBusinessDeals},
    {0, "Modifier une affectation", kNoRow, Leg::kCompte},
    {0, "Supprimer une affectation", kNoRow, Leg::kCompte},
    {0, "Modifier une catégorie", kNoRow, Leg::kGroup},
    {0, "Supprimer une catégorie", kNoRow, Leg::kGroup},
    {0, "Associer des notes aux opérations", kNoDetailLine, Leg::kGroup},
    {0, "Associer des pièces jointes aux opérations", kNoDetailLine, Leg::kGroup},
    // The group's and the account's lists of records.
    {0, "Supprimer un titre", kNoRow, Leg::kCompte},
    {0, "Modifier un titre", kNoRow, Leg::kCompte},
    {0, "Supprimer une devise", kNoRow, Leg::kGroup},
    {0, "Modifier une devise", kNoRow, Leg::kGroup},
    {0, "Supprimer un poste budgétaire", kNoRow, Leg::kGroup},
    {0, "Modifier un poste budgétaire", kNoRow, Leg::kGroup},
    {0, "Supprimer un mode de paiement", kNoRow, Leg::kGroup},
    {0, "Modifier un mode de paiement", kNoRow, Leg::kGroup},
    {0, "Supprimer un chéquier", kNoRow, Leg::kCompte},
    {0, "Modifier un chéquier", kNoRow, Leg::kCompte},
    {0, "Supprimer une opération automatique", kNoRow, Leg::kCompte},
    {0, "Modifier une opération automatique", kNoRow, Leg::kCompte},
    {0, "Supprimer une opération prédéfinie", kNoRow, Leg::kCompte},
    {0, "Modifier une opération prédéfinie", kNoRow, Leg::kCompte},
    {0, "Supprimer un compte de destination de virement", kNoRow, Leg::kCompte},
    {0, "Modifier un compte de destination de virement", kNoRow, Leg::kCompte},
    {0, "Supprimer un libellé bancaire", kNoRow, Leg::kCompte},
    {0, "Modifier un libellé bancaire", kNoRow, Leg::kCompte},
    {0, "Supprimer le filtre sélectionné", kNoFilter, Leg::kGroup},
    {0, "Modifier le filtre sélectionné", kNoFilter, Leg::kGroup},
    {0, "Déplacer le filtre sélectionné vers le haut", kNoFilter, Leg::kGroup},
    {0, "Déplacer le filtre sélectionné vers le bas", kNoFilter, Leg::kGroup},
    {0, "Afficher la note", "acts on the note of the selected budget cell, and the walk selects none", Leg::kGroup},
    {0, "Supprimer la note", "acts on the note of the selected budget cell, and the walk selects none", Leg::kGroup},
    // Settings' panes.
    {0, "Enregistrer", "the settings shown hold no change to save", Leg::kGroup},
    {0, "Relevant du RSI (assurance vieillesse)", "follows a liberal activity, which the sample's group does not have",
     Leg::kGroup},
    {0, "Relevant de la CIPAV (assurance vieillesse)",
     "follows a liberal activity, which the sample's group does not have", Leg::kGroup},
    {0, "Mot de passe...", "follows the account's password box, which is not ticked", Leg::kCompte},
    // The statement's reconciliation.
    {0, "Chercher l'opération suivante associée à l'écriture de la banque", kNoStatement, Leg::kCompte},
    {0, "Ne pas rapprocher/Rapprocher cette écriture", kNoStatement, Leg::kCompte},
    {0, "Ajouter l'écriture de la banque à mes opérations", kNoStatement, Leg::kCompte},
    {0, "Pointer l'opération avec l'écriture de la banque", kNoStatement, Leg::kCompte},
    {0, "Mémoriser l'écriture de la banque dans les libellés bancaires", kNoStatement, Leg::kCompte},
    {0, "Consulter l'encours carte bancaire", kNoStatement, Leg::kCompte},
    {0, "Pointer l'encours carte bancaire", kNoStatement, Leg::kCompte},
    {0, "Relevés PDF", "lists the account's statements in PDF, of which it has none", Leg::kCompte},
    // The budget's formula buttons act on its edit field, which the walk
    // leaves without the focus.
    {1207, "Fonctions", "inserts a function into the budget's edit field, which is without the focus"},
    {1207, "Valider", "applies the budget's edit field, which is without the focus"},
    {1207, "Annuler", "clears the budget's edit field, which is without the focus"},
};

const ButtonLeft* ListedGreyedButton(const QString& name)
{
    for (const ButtonLeft& greyed : kButtonsGreyed)
        if (name == QString::fromUtf8(greyed.name))
            return &greyed;
    return nullptr;
}

const GreyedWhere* ListedGreyed(short display, unsigned long command)
{
    for (const GreyedWhere& listed : kGreyedWhere)
        if ((listed.display == 0 || listed.display == display) && listed.command == command)
            return &listed;
    return nullptr;
}

// The group's commands that have a handler of the group and stand in no
// menu the program describes: no road leads to them, and the walk checks
// that none has gained an item of the bar without being walked here.
struct InNoMenu {
    unsigned long command;
    const char* what;
};
constexpr InNoMenu kInNoMenu[] = {
    {2100, "the third parties' follow-up"},       {2103, "the employees' follow-up by month"},
    {2116, "the partners' current accounts"},     {2119, "one customer's account"},
    {2122, "one supplier's account"},             {2128, "the detail of one deal"},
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

// The id of a menu of the bar, 0 for none.
long MenuID(const QMenu* menu)
{
    CocoaMenuBar* bar = CocoaMenuBar::Shared();
    for (int index = 0; bar && index < bar->NumberOfMenus(); ++index)
        if (const long ref = bar->MenuAtIndex(index); bar->Menu(ref) == menu)
            return bar->GetMenuID(ref);
    return 0;
}

// The menus every display of a document shows: "Fichier", "Fenêtres" and
// "Aide", "Groupe", a group's "Activité" and "Comptabilité", an account's
// "Compte" and "Suivis". Any other menu of the bar is the display's own, and
// so is its "Édition", which each display fills.
bool IsDisplaysOwnMenu(long id)
{
    for (const long common : {1L, 3L, 4L, 1000L, kORVGroupeActiviteMenu, kORVGroupeComptabiliteMenu,
                              long{ORVMainWindowCompteDisplay::kCompteMenu},
                              long{ORVMainWindowCompteDisplay::kSuivisMenu}})
        if (id == common)
            return false;
    return true;
}

// An item of the bar: its command (0 for an item of the application's
// menu), the titles from its menu down to it, and whether it is enabled.
struct BarItem {
    unsigned long command;
    std::vector<QString> path;
    bool enabled;
    long menu;  // the id of its menu of the bar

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
    long menuID = 0;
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
                     action->isEnabled(), menuID});
        }
    };
    std::vector<QPointer<QMenu>> menus;
    for (QAction* top : bar->actions())
        if (top->menu() && top->isVisible())
            menus.emplace_back(top->menu());
    for (const QPointer<QMenu>& menu : menus)
        if (menu) {
            menuID = MenuID(menu);
            walk(menu, {ItemText(menu->menuAction())});
        }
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

// The group's customer and supplier, whose statements the walk shows.
constexpr const char* kWalkCustomer = "Martin";
constexpr const char* kWalkSupplier = "Cabinet Conseil";

// How the walk takes up a modal window: answered, waited on (it is not
// laid out yet), or declined as any other.
enum class Answer { kTaken, kNotYet, kDeclined };

// Answers a chooser as a user does: its row reading `row` clicked, once it
// is laid out, then its "OK"; any other window is declined.
Answer ChooseRow(QWidget& chooser, const QString& row)
{
    auto* table = chooser.findChild<QTableView*>();
    if (!table || !table->model())
        return Answer::kDeclined;
    if (!table->isVisible())
        return Answer::kNotYet;
    for (int line = 0; line < table->model()->rowCount(); ++line) {
        const QModelIndex index = table->model()->index(line, 0);
        if (index.data().toString() != row)
            continue;
        table->scrollTo(index);
        const QRect place = table->visualRect(index);
        if (place.isEmpty() || !table->viewport()->rect().contains(place))
            return Answer::kNotYet;
        QAbstractButton* ok = ButtonOf(&chooser, "OK");
        if (!ok)
            return Answer::kDeclined;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseClick(ok, Qt::LeftButton);
        return Answer::kTaken;
    }
    ADD_FAILURE() << "the chooser \"" << chooser.windowTitle().toStdString() << "\" has no row " << row.toStdString();
    return Answer::kDeclined;
}

// Where a user clicks a button: a box or a round one on its mark, which
// the control's wide frame may leave far from its middle, any other in its
// middle.
QPoint ClickPoint(const QAbstractButton& button)
{
    if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button))
        return {std::min(8, button.width() / 2), button.height() / 2};
    return button.rect().center();
}

// What one road showed: its display, or each window it brought up, with
// whether that came up in front and active.
struct RoadResult {
    std::string what;
    std::string title;  // a window's
    bool front = false;
};

// How a display was first reached, so that the walk can show it again the
// user's way: a row of the column, an item of the bar or of a display's own
// menu taken where display `from` stands, or the `tab`-th tab of the
// segment bar over `from`.
struct Way {
    enum class Kind { kColumn, kBar, kItem, kTab };
    Kind kind = Kind::kColumn;
    short from = 0;
    std::vector<QString> path;
    std::size_t tab = 0;
};

// The check marks of the items of the bar's menu `title`, each validated as
// when the user opens it: a mode an item sets shows there.
std::vector<bool> Marks(const QString& title)
{
    std::vector<bool> marks;
    QMenuBar* bar = VisibleMenuBar();
    if (!bar)
        return marks;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        QPointer<QMenu> held(menu);
        emit menu->aboutToShow();
        if (!held)
            return;
        for (QAction* action : menu->actions())
            if (action->menu())
                walk(action->menu());
            else if (!action->isSeparator())
                marks.push_back(action->isChecked());
    };
    for (QAction* top : bar->actions())
        if (top->menu() && top->isVisible() && ItemText(top) == title)
            walk(top->menu());
    return marks;
}

// The window in front, menu bar and all, to tell an item that acted in
// place from one that did nothing.
QImage Picture()
{
    if (QWidget* front = QApplication::activeWindow())
        return front->grab().toImage();
    QMenuBar* bar = VisibleMenuBar();
    return bar ? bar->window()->grab().toImage() : QImage();
}

class DisplayRoads : public ProgramAtStartTest {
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

    // How the road being taken was reached (a display it shows is reached
    // so) and how each display reached was.
    Way way;
    std::map<short, Way> ways;

    void Reach(short id, const std::string& road, const Way& by)
    {
        if (id != 0 && ORVMainWindow::SubjectOf(id) == subject && reached.emplace(StandsFor(id), road).second)
            ways.emplace(StandsFor(id), by);
    }

    // The tabs of the window's segment bar, where it stands.
    void ReachTabs(ORVMainWindow& window)
    {
        if (ORVMainWindowSegmentTopView* bar = window.GetSegmentBar()) {
            const std::vector<short>& tabs = bar->GetTabDisplays();
            for (std::size_t tab = 0; tab < tabs.size(); ++tab)
                Reach(tabs[tab], "segment of the bar " + std::to_string(bar->GetMainDisplayID()),
                      {Way::Kind::kTab, window.GetDisplayID(), {}, tab});
        }
    }

    // Takes one road, `act`, with every window it brings up noted and
    // closed: a question, a panel or a modal window inside its run, any
    // other window once `act` is done. What it showed: each window, or the
    // window's display when it changed or is `expected`.
    // An item of the menu `inPlace` may instead change what the window shows
    // or the marks of that menu.
    // A modal window that `answer` takes up is left to it, and so is one it
    // waits on until it is laid out.
    std::vector<RoadResult> Follow(ORVMainWindow& window, const std::function<void()>& act, short expected,
                                   const std::string& road, const QString& inPlace = {},
                                   const std::function<Answer(QWidget&)>& answer = {})
    {
        std::vector<RoadResult> seen;
        const short displayBefore = window.GetDisplayID();
        const ORVMainWindowDisplay* displayShownBefore = window.GetCurrentDisplay();
        const QImage pictureBefore = !inPlace.isEmpty() ? Picture() : QImage();
        const std::vector<bool> marksBefore = !inPlace.isEmpty() ? Marks(inPlace) : std::vector<bool>();
        if (!inPlace.isEmpty())
            QApplication::clipboard()->clear();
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
                 up->isVisible() && (QApplication::activeWindow() == up || QApplication::activeModalWidget() == up ||
                                     QApplication::activePopupWidget() == up)});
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
        std::set<const QWidget*> answered;
        QTimer modal;
        QObject::connect(&modal, &QTimer::timeout, [&] {
            // A pop-up menu a button opens runs inside the click: noted,
            // then left as the user leaves it.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                if (!find(popup))
                    note(popup);
                popup->close();
                return;
            }
            QWidget* up = QApplication::activeModalWidget();
            if (!up || before.contains(up) || IsFilePanel(up) || qobject_cast<QMessageBox*>(up) || answered.count(up))
                return;
            if (answer && !find(up))
                switch (answer(*up)) {
                    case Answer::kTaken:
                        answered.insert(up);
                        note(up);
                        return;
                    case Answer::kNotYet: return;
                    case Answer::kDeclined: break;
                }
            take(up);
        });
        modal.start(1);
        act();
        DeliverQueuedEvents();
        // A display that switches the window to another at its next idle
        // tick: that tick is waited for.
        EXPECT_TRUE(WaitForEvent([&window] {
            const ORVMainWindowContainerView* view = window.GetContainerView();
            return !view || (view->nextDisplayID == 0 && view->nextDocumentID == 0);
        })) << road << ": the display it sends the window to does not come";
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
        // The marks first: a picture of the window costs a drawing of all of it.
        if (seen.empty() && !inPlace.isEmpty() && (Marks(inPlace) != marksBefore || Picture() != pictureBefore))
            seen.push_back({"display " + std::to_string(now) + " changed in place", "", true});
        if (seen.empty() && !inPlace.isEmpty() && QApplication::clipboard()->mimeData() &&
            !QApplication::clipboard()->mimeData()->formats().isEmpty())
            seen.push_back({"the clipboard", "", true});
        if (expected != 0) {
            EXPECT_EQ(now, expected) << road << " shows another display";
        }
        if (expected != 0 ? now == expected : now != displayBefore)
            Reach(now, road, way);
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

    // The way each road of the bar was taken.
    std::map<std::string, Way> roadWays;

    void Record(const std::string& road, std::vector<RoadResult> seen)
    {
        roadWays[road] = way;
        EXPECT_FALSE(seen.empty()) << road << " shows nothing";
        for (const RoadResult& up : seen)
            EXPECT_TRUE(up.front) << road << ": " << up.what << " is not in front";
        shown[road] = std::move(seen);
        takenIn[road] = subject;
    }

    // Every row of the column and every enabled item of the bar where the
    // document's first display stands, each taken once from there (an item
    // that selects that display from the display beside it), and the roads
    // inside displays; then the items of the own menus of each display
    // reached that is `leg`'s, each taken from that display, and the
    // document's windows of their own when its first display is `leg`'s.
    void Walk(ORVMainWindow& window, Leg leg)
    {
        const short document = window.GetSelectedDocumentItem();
        const short start = window.GetDisplayID();
        ways.clear();
        ways[StandsFor(start)] = {};
        const std::map<short, std::string> rows = ColumnRows(*window.GetDisplayView());
        short beside = 0;
        for (const auto& [id, road] : rows) {
            if (!taken.insert(road).second)
                continue;
            Back(window, document, start);
            way = {};
            Record(road, Follow(
                             window, [&window, id = id] { ClickDisplayEntry(window, id); }, id, road));
            if (beside == 0 && id != start && !IsWebPage(id))
                beside = id;
        }
        Back(window, document, start);
        const std::vector<BarItem> items = BarItems();
        seenItems.insert(seenItems.end(), items.begin(), items.end());
        for (const BarItem& item : items) {
            if (IsDisplaysOwnMenu(item.menu))
                continue;
            const std::string road = "menu: " + item.Named();
            if (!item.enabled) {
                Skipped(start, item);
                continue;
            }
            if (ListedAction(item.command, item.path.back()) || !taken.insert(item.Key()).second)
                continue;
            const short routed = SelectedBy(item.command);
            // A routed command whose display the program does not build
            // opens a window of its own.
            const short expected = routed != 0 && registry.FindDisplayMaker(routed) ? routed : 0;
            const short from = expected == start && beside != 0 ? beside : start;
            Back(window, document, from);
            QAction* action = BarItemAt(item.path);
            if (!action || !action->isEnabled()) {
                ADD_FAILURE() << road << (action ? " is greyed" : " is gone") << " where it was taken from";
                continue;
            }
            way = {Way::Kind::kBar, from, item.path, 0};
            Record(road, Follow(
                             window, [action] { action->trigger(); }, expected, road));
        }
        for (const InnerRoad& inner : kInnerRoads) {
            if (!reached.count(inner.from))
                continue;
            EXPECT_TRUE(ShowAgain(window, document, start, inner.from))
                << inner.from << ", reached by " << reached[inner.from];
            const std::string road = "menu of " + std::to_string(inner.from) + ": " + inner.menu + " > " + inner.item;
            const std::vector<QString> path = {QString::fromUtf8(inner.menu), QString::fromUtf8(inner.item)};
            QAction* action = BarItemAt(path);
            if (!action || !action->isEnabled()) {
                ADD_FAILURE() << "no item " << inner.menu << " > " << inner.item << " in " << inner.from;
                continue;
            }
            way = {Way::Kind::kItem, inner.from, path, 0};
            Record(road, Follow(
                             window, [action] { action->trigger(); }, 0, road));
        }
        // The displays reached so far, and those their menus reach. Every
        // leg of the document reaches the same ones by the roads above; one
        // that only the menus of this leg's displays reach is walked by this
        // leg alone, so it must be this leg's.
        const std::map<short, std::string> byRoads = reached;
        std::set<short> walked;
        for (bool more = true; more;) {
            more = false;
            const std::map<short, std::string> now = reached;
            for (const auto& [id, road] : now)
                if (!IsWebPage(id) && LegOf(id) == leg && walked.insert(id).second) {
                    WalkOwnMenus(window, document, start, id);
                    more = true;
                }
        }
        for (const auto& [id, road] : reached)
            if (!byRoads.count(id) && LegOf(id) != leg)
                ADD_FAILURE() << "display " << id << ", reached by " << road
                              << ", is another leg's, which does not reach it: no leg walks its own menus";
        ownWindowsWalked = LegOf(StandsFor(start)) == leg;
        if (ownWindowsWalked)
            for (const OwnWindow& own : kOwnWindows)
                if (own.of == subject && own.greyedBy == 0)
                    WalkOwnWindow(window, document, start, own);
        Back(window, document, start);
    }

    // The window of its own that `own` names, opened by the road that first
    // brought it up and in front; null when it does not come, or when it is
    // a modal one: an assistant, whose steps its own tests walk.
    QWidget* OpenOwnWindow(ORVMainWindow& window, short document, short start, const OwnWindow& own)
    {
        const auto titled = [&own] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->windowTitle().startsWith(QString::fromUtf8(own.title)))
                    return top;
            return static_cast<QWidget*>(nullptr);
        };
        if (QWidget* up = titled())
            return up;
        for (const auto& [road, seen] : shown) {
            const auto by = roadWays.find(road);
            if (takenIn[road] != subject || by == roadWays.end() || by->second.kind != Way::Kind::kBar)
                continue;
            bool opens = false;
            for (const RoadResult& up : seen)
                opens = opens || up.title.rfind(own.title, 0) == 0;
            if (!opens)
                continue;
            Back(window, document, by->second.from);
            QAction* action = BarItemAt(by->second.path);
            if (!action || !action->isEnabled())
                return nullptr;
            // A modal window runs inside the trigger: it is let go at once.
            bool modal = false;
            QTimer leave;
            QObject::connect(&leave, &QTimer::timeout, [&] {
                if (QWidget* up = QApplication::activeModalWidget()) {
                    modal = true;
                    up->close();
                }
            });
            leave.start(1);
            action->trigger();
            DeliverQueuedEvents();
            leave.stop();
            QWidget* up = titled();
            // An assistant's run starts from its host's timer "modalStart".
            if (up && (up->isModal() || up->findChild<QTimer*>(QStringLiteral("modalStart"),
                                                                  Qt::FindDirectChildrenOnly))) {
                if (QAbstractButton* leave = ButtonOf(up, "Quitter"))
                    leave->click();
                WaitForEvent([held = QPointer<QWidget>(up)] { return !held || !held->isVisible(); });
                return nullptr;
            }
            if (modal || !up)
                return nullptr;
            up->activateWindow();
            QApplication::setActiveWindow(up);
            WaitForEvent([up] { return QApplication::activeWindow() == up; });
            DeliverQueuedEvents();
            return up;
        }
        return nullptr;
    }

    // Every enabled item of the own menus of a window of its own (its
    // "Édition" too) and every button of it, each taken with the window
    // opened again when an item closed it.
    void WalkOwnWindow(ORVMainWindow& window, short document, short start, const OwnWindow& own)
    {
        QPointer<QWidget> up = OpenOwnWindow(window, document, start, own);
        if (!up)
            return;
        std::vector<BarItem> items;
        for (const BarItem& item : BarItems())
            if (IsDisplaysOwnMenu(item.menu) && item.command != 0 && !ListedAction(item.command, item.path.back()))
                items.push_back(item);
        std::vector<QString> buttons;
        for (QAbstractButton* button : up->findChildren<QAbstractButton*>())
            if (button->isVisible())
                buttons.push_back(button->text().remove(QLatin1Char('&')));
        const auto reopen = [&] {
            if (!up || !up->isVisible())
                up = OpenOwnWindow(window, document, start, own);
            if (up && QApplication::activeWindow() != up) {
                up->activateWindow();
                QApplication::setActiveWindow(up);
                WaitForEvent([&up] { return !up || QApplication::activeWindow() == up; });
            }
            return up != nullptr;
        };
        for (const BarItem& item : items) {
            const std::string road = std::string("menu of ") + own.what + ": " + item.Named();
            if (!reopen()) {
                ADD_FAILURE() << road << ": the window does not open again";
                return;
            }
            QAction* action = BarItemAt(item.path);
            if (!action || !action->isEnabled()) {
                if (action)
                    Skipped(0, item);
                else
                    ADD_FAILURE() << road << " is gone";
                continue;
            }
            way = {};
            Record(road, Follow(
                             window, [action] { action->trigger(); }, 0, road, item.path.front()));
        }
        for (const QString& title : buttons) {
            const std::string road = std::string("button of ") + own.what + ": " + title.toStdString();
            if (!reopen()) {
                ADD_FAILURE() << road << ": the window does not open again";
                return;
            }
            QAbstractButton* button = ButtonOf(up, title.toUtf8().constData());
            if (!button) {
                ADD_FAILURE() << road << " is greyed or gone";
                continue;
            }
            way = {};
            Record(road,
                   Follow(
                       window,
                       [button] { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, ClickPoint(*button)); }, 0,
                       road, QStringLiteral("Fichier")));
        }
        if (up)
            up->close();
        DeliverQueuedEvents();
    }

    // A display reached, shown again the way it was first reached, from the
    // document's first display; what that way asks is declined.
    bool ShowAgain(ORVMainWindow& window, short document, short start, short id, int depth = 0)
    {
        const auto found = ways.find(id);
        if (found == ways.end() || depth > 8)
            return false;
        const Way by = found->second;
        Back(window, document, by.kind == Way::Kind::kColumn ? start : by.from);
        if (by.kind != Way::Kind::kColumn && StandsFor(window.GetDisplayID()) != by.from &&
            !ShowAgain(window, document, start, by.from, depth + 1))
            return false;
        // Whatever the way brings up (a chooser the display asks with, a
        // window of its own) is closed as on the first road: left up, it
        // would hold the rest of the walk.
        std::function<void()> act;
        switch (by.kind) {
        case Way::Kind::kColumn:
            act = [&window, id] { ClickDisplayEntry(window, id); };
            break;
        case Way::Kind::kBar:
        case Way::Kind::kItem:
            if (QAction* action = BarItemAt(by.path); action && action->isEnabled())
                act = [action] { action->trigger(); };
            break;
        case Way::Kind::kTab:
            if (ORVMainWindowSegmentTopView* bar = window.GetSegmentBar()) {
                auto* host =
                    dynamic_cast<QtSegmentedControlHost*>(bar->GetSegmentedControl()->GetPlatformSegmentedControl());
                if (host && host->Widget())
                    act = [host, tab = static_cast<int>(by.tab)] {
                        QTest::mouseClick(host->Widget(), Qt::LeftButton, Qt::NoModifier,
                                          host->SegmentRect(tab).center());
                    };
            }
            break;
        }
        if (act) {
            const Way keep = way;
            // A party's statement asks for its party: the walk's customer or
            // supplier is chosen, so that the preview has a page to act on.
            std::function<Answer(QWidget&)> answer;
            if (id == kORVGroupeCompteClientDisplay)
                answer = [](QWidget& chooser) { return ChooseRow(chooser, QString::fromUtf8(kWalkCustomer)); };
            if (id == kORVGroupeCompteFournisseurDisplay)
                answer = [](QWidget& chooser) { return ChooseRow(chooser, QString::fromUtf8(kWalkSupplier)); };
            Follow(window, act, 0, "showing " + std::to_string(id) + " again", {}, answer);
            way = keep;
        }
        return StandsFor(window.GetDisplayID()) == id;
    }

    // The items of display `id`'s own menus, each taken from that display
    // (shown again when an item left it); in the register, with one of its
    // lines selected. Each must show a window or a display, or change what
    // the window shows.
    void WalkOwnMenus(ORVMainWindow& window, short document, short start, short id)
    {
        if (!ShowAgain(window, document, start, id)) {
            ADD_FAILURE() << "display " << id << ", reached by " << reached[id] << ", cannot be shown again";
            return;
        }
        SelectRegisterLine(window);
        std::vector<BarItem> items = BarItems();
        seenItems.insert(seenItems.end(), items.begin(), items.end());
        for (const BarItem& item : items) {
            // The application's items, in any display's menus, are walked
            // once from the bar.
            if (!IsDisplaysOwnMenu(item.menu) || item.command == 0 || ListedAction(item.command, item.path.back()))
                continue;
            const std::string road = "menu of " + std::to_string(id) + ": " + item.Named();
            if (!taken.insert(std::to_string(id) + " " + item.Key()).second)
                continue;
            if ((window.GetSelectedDocumentItem() != document || StandsFor(window.GetDisplayID()) != id ||
                 !window.GetCurrentDisplay()) &&
                !ShowAgain(window, document, start, id)) {
                ADD_FAILURE() << road << ": its display cannot be shown again";
                continue;
            }
            BringMainWindowToFront();
            SelectRegisterLine(window);
            QAction* action = BarItemAt(item.path);
            if (!action) {
                ADD_FAILURE() << road << " is gone where it was taken from";
                continue;
            }
            if (!action->isEnabled()) {
                Skipped(id, item);
                continue;
            }
            way = {Way::Kind::kItem, id, item.path, 0};
            const short routed = SelectedBy(item.command);
            const short expected = routed != 0 && routed != id && registry.FindDisplayMaker(routed) ? routed : 0;
            const bool markedBefore = action->isChecked();
            std::vector<RoadResult> seen = Follow(
                window, [action] { action->trigger(); }, expected, road, item.path.front());
            // The mode the display is in, chosen again, keeps its mark.
            if (seen.empty() && markedBefore)
                if (QAction* again = BarItemAt(item.path); again && again->isChecked())
                    seen.push_back({"its mode, set already", "", true});
            Record(road, std::move(seen));
        }
        WalkOwnButtons(window, document, start, id);
    }

    // The buttons of display `id` where they stand, over it in the window
    // (its strip's), each named by its title, else its tip.
    static std::vector<std::pair<QString, QAbstractButton*>> DisplayButtons(ORVMainWindow& window)
    {
        std::vector<std::pair<QString, QAbstractButton*>> buttons;
        CPContainerView* container = window.GetDisplayContainer();
        auto* host = container ? dynamic_cast<QtHostView*>(container->GetCocoaView()) : nullptr;
        if (!host || !host->Widget())
            return buttons;
        for (QAbstractButton* button : host->Widget()->findChildren<QAbstractButton*>())
            if (button->isVisible()) {
                const QString title = button->text().remove(QLatin1Char('&'));
                buttons.emplace_back(title.isEmpty() ? button->toolTip() : title, button);
            }
        return buttons;
    }

    // Every enabled button of display `id`, each clicked from that display
    // (shown again when a click left it): each must show a window or a
    // display, or change what the window shows.
    void WalkOwnButtons(ORVMainWindow& window, short document, short start, short id)
    {
        if (StandsFor(window.GetDisplayID()) != id && !ShowAgain(window, document, start, id))
            return;
        std::vector<QString> names;
        for (const auto& [name, button] : DisplayButtons(window)) {
            if (!button->isEnabled()) {
                if (const ButtonLeft* listed = ListedGreyedButton(name))
                    buttonsGreyed.insert(listed);
                else
                    greyedButtonsUnlisted += "\n    {\"" + name.toStdString() + "\"} in " + std::to_string(id);
                continue;
            }
            if (const ButtonLeft* left = ListedButton(id, name))
                buttonsLeft.insert(left);
            else
                names.push_back(name);
        }
        for (const QString& name : names) {
            const std::string road = "button of " + std::to_string(id) + ": " + name.toStdString();
            if ((window.GetSelectedDocumentItem() != document || StandsFor(window.GetDisplayID()) != id ||
                 !window.GetCurrentDisplay()) &&
                !ShowAgain(window, document, start, id)) {
                ADD_FAILURE() << road << ": its display cannot be shown again";
                continue;
            }
            BringMainWindowToFront();
            QAbstractButton* button = nullptr;
            for (const auto& [shown, held] : DisplayButtons(window))
                if (!button && shown == name && held->isEnabled())
                    button = held;
            if (!button) {
                ADD_FAILURE() << road << " is greyed or gone";
                continue;
            }
            way = {};
            Record(road,
                   Follow(
                       window,
                       [button] { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, ClickPoint(*button)); }, 0,
                       road, QStringLiteral("Fichier")));
        }
    }

    // The register's line of the account's operation clicked, as a user
    // picks the line an item of its "Édition" acts on; nothing where the
    // register does not show.
    void SelectRegisterLine(ORVMainWindow& window)
    {
        auto* shown = dynamic_cast<ORVMainWindowCompteListDisplay*>(window.GetCurrentDisplay());
        QAbstractItemView* table = shown ? RegisterTable(*shown) : nullptr;
        unsigned int line = 0;
        if (!table)
            return;
        // An item that hid lines ("Masquer la sélection") or showed some
        // only leaves the register so: "Tout montrer" shows every line
        // again, as the walk found it.
        if (QAction* all = BarItemAt({QStringLiteral("Liste"), QStringLiteral("Tout montrer")});
            all && all->isEnabled()) {
            all->trigger();
            DeliverQueuedEvents();
        }
        if (!shown->FindOperation(operationPosition, &line)) {
            ADD_FAILURE() << "the register has no line for the account's operation";
            return;
        }
        const QModelIndex index = table->model()->index(static_cast<int>(line) - 1, 1);
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
        DeliverQueuedEvents();
    }

    // The listed buttons the walk found and left, and those it found
    // greyed, listed or not.
    std::set<const ButtonLeft*> buttonsLeft;
    std::set<const ButtonLeft*> buttonsGreyed;
    std::string greyedButtonsUnlisted;

    // A greyed item, where display `id` stands.
    void Skipped(short id, const BarItem& item) { greyed.push_back({id, item}); }

    // The greyed items the walk found, by the display they were read in.
    std::vector<std::pair<short, BarItem>> greyed;
    // The position of the account's operation.
    unsigned int operationPosition = 0;

    // Whether the walk took the document's windows of their own.
    bool ownWindowsWalked = false;

    // The walk's sample, opened in the program with what it installs at its
    // start: the group, with its web-shop link on, and an account that
    // holds securities, so that every entry their columns may hold shows.
    ORVMainWindow* OpenWalkedSample()
    {
        // What the program's registry builds: every row of the wiring table
        // that registers with it, in a registry of the test's own.
        ORVSetMainWindowRegistryForTesting(&everything);
        for (const ORVWiringRow& row : ORVWiringTable())
            if (std::string(row.seam).rfind("ORVMainWindowRegistry::", 0) == 0)
                row.install();
        InstallDisplaysButWebPages();
        // Every other service the program installs at its start, so that
        // the bar's items are enabled as a user finds them.
        InstallAsAtStart();
        const auto fill = [this](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            compte->SetHasTitres(true, false);
            // One operation, for the register's line that its "Édition"
            // acts on.
            Operation op;
            op.date = CPGetDate(5, 3, 2024);
            op.montant = -42.5;
            SetPascal(op.libelle, "Librairie");
            compte->AddOperation(op, &operationPosition, false);
            // A customer and a supplier, each with an operation, so that
            // their statements have a page (a statement of no line has none).
            UserTiers customer;
            customer.type = kTiersClient;
            AddNamed(group.GetTiers(), compte->GetTiers(), kWalkCustomer, 50, customer);
            UserTiers supplier;
            supplier.type = kTiersFournisseur;
            AddNamed(group.GetTiers(), compte->GetTiers(), kWalkSupplier, 51, supplier);
            for (const auto& [tiers, label, amount] :
                 {std::tuple{short{50}, "Facture Martin", 120.0}, std::tuple{short{51}, "Honoraires", -80.0}}) {
                Operation party;
                party.date = CPGetDate(8, 3, 2024);
                party.montant = amount;
                party.tiers = tiers;
                SetPascal(party.libelle, label);
                unsigned int position = 0;
                compte->AddOperation(party, &position, false);
            }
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
        // A model of document likewise, for the register's "Générer un
        // document…", which offers the models there.
        const std::filesystem::path documents = root / "bin" / "Modèles" / "Documents";
        std::filesystem::create_directories(documents);
        std::ofstream(documents / "Lettre.txt") << "<LIBELLE>\n";
        return OpenSampleGroupsAccounts({"Courant"}, fill);
    }
};

// The walk of one leg, each check of it made on what this leg takes.
class DisplayRoadsLeg : public DisplayRoads, public testing::WithParamInterface<Leg> {};

static_assert(EachNamesItsLeg(kActions) && EachNamesItsLeg(kButtonsLeft) && EachNamesItsLeg(kGreyedWhere) &&
              EachNamesItsLeg(kButtonsGreyed) && EachNamesItsLeg(kGreyed));

TEST_P(DisplayRoadsLeg, EveryRoadIsTakenAndShowsItsDisplayOrItsWindowInFront)
{
    const Leg leg = GetParam();
    bool webLoaded = true;
    const int code = Run([&] {
        ORVMainWindow* window = OpenWalkedSample();
        ASSERT_NE(window, nullptr);

        const bool ofCompte = leg == Leg::kCompte;
        subject = ofCompte ? ORVMainWindow::DisplaySubject::kCompte : ORVMainWindow::DisplaySubject::kGroup;
        ASSERT_TRUE(window->SelectDocumentItem(ofCompte ? ORVMainWindow::kFirstMember : ORVMainWindow::kGroupDocument,
                                               false, true));
        DeliverQueuedEvents();
        ASSERT_TRUE(BringMainWindowToFront());
        const bool webLoadedBefore = ModuleLoaded("web");
        const WebViewWatch webViews;
        Walk(*window, leg);

        LeaveWithoutServices(*window);
        webLoaded = (!webLoadedBefore && ModuleLoaded("web")) || webViews.seen;
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(webLoaded) << "the walk loaded the web engine or made a web view";

    // What the registry builds for a group or an account, each display by
    // the id that stands for it; a family's bar is reached with any display
    // of the family. Each leg answers for its own displays and bars: every
    // leg of a document reaches what the document's roads reach.
    std::set<short> registered;
    for (short id : everything.DisplayIDs()) {
        const ORVMainWindow::DisplaySubject of = ORVMainWindow::SubjectOf(id);
        if (of == ORVMainWindow::DisplaySubject::kGroup || of == ORVMainWindow::DisplaySubject::kCompte)
            registered.insert(StandsFor(id));
    }
    ASSERT_TRUE(registered.count(1001) && registered.count(2001)) << "the program's registry is filled";
    std::map<short, std::string> barsReached;
    for (const auto& [id, road] : reached)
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
    for (short id : registered)
        if (LegOf(id) == leg)
            check(id, reached, "display");
    for (short bar : everything.SegmentBarIDs())
        if (LegOf(bar) == leg)
            check(bar, barsReached, "bar");
    EXPECT_EQ(withoutRoad, "") << "registered, with no road a user has";
    EXPECT_EQ(gainedRoad, "") << "listed as without a road, but reached";
    for (const WithoutRoad& listed : kWithoutRoad)
        if (LegOf(listed.first) == leg) {
            EXPECT_TRUE(listedAndRegistered.count(&listed)) << "listed, but not registered: " << listed.first;
        }

    // Every window of its own came up by a road, or its item is greyed for
    // good: the leg that walks the windows of the document answers.
    for (const OwnWindow& own : kOwnWindows) {
        if (!ownWindowsWalked || own.of != subject)
            continue;
        std::string by;
        for (const auto& [road, seen] : shown)
            for (const RoadResult& up : seen)
                if (by.empty() && up.title.rfind(own.title, 0) == 0)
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
        if (greyed.leg == leg) {
            EXPECT_TRUE(found) << greyed.path << " is not in the bar";
        }
    }
    std::string greyedUnlisted;
    std::set<const GreyedWhere*> greyedListed;
    for (const auto& [display, item] : greyed) {
        if (const GreyedWhere* listed = ListedGreyed(display, item.command))
            greyedListed.insert(listed);
        else if (std::none_of(std::begin(kGreyed), std::end(kGreyed),
                              [&item = item](const Greyed& forGood) { return forGood.command == item.command; }))
            greyedUnlisted += "\n    {" + std::to_string(display) + ", " + std::to_string(item.command) + ", \"" +
                              item.Named() + "\"},";
    }
    EXPECT_EQ(greyedUnlisted, "") << "greyed where the walk takes them, with no reason listed";
    for (const GreyedWhere& listed : kGreyedWhere)
        if (OwnerOf(listed.display, listed.leg) == leg) {
            EXPECT_TRUE(greyedListed.count(&listed)) << "listed as greyed, but enabled or gone: " << listed.display
                                                     << " " << listed.command << ", " << listed.why;
        }
    for (const InNoMenu& alone : kInNoMenu)
        for (const BarItem& item : seenItems)
            EXPECT_NE(item.command, alone.command) << alone.what << " has an item now: " << item.Named();
    EXPECT_EQ(greyedButtonsUnlisted, "") << "buttons greyed where the walk takes them, with no reason listed";
    for (const ButtonLeft& greyed : kButtonsGreyed)
        if (OwnerOf(greyed.display, greyed.leg) == leg) {
            EXPECT_TRUE(buttonsGreyed.count(&greyed))
                << "listed as a greyed button, but enabled or gone: " << greyed.name;
        }
    for (const ButtonLeft& left : kButtonsLeft)
        if (OwnerOf(left.display, left.leg) == leg) {
            EXPECT_TRUE(buttonsLeft.count(&left))
                << "left as a button, but in no display or greyed: " << left.display << " " << left.name;
        }
    for (const Action& action : kActions) {
        if (action.leg != leg)
            continue;
        bool found = false;
        for (const BarItem& item : seenItems)
            found = found || (item.command == action.command &&
                              (!action.title || item.path.back() == QString::fromUtf8(action.title)));
        EXPECT_TRUE(found) << "left as an action, but in no menu: " << action.command << " "
                           << (action.title ? action.title : "");
    }
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

INSTANTIATE_TEST_SUITE_P(DisplayRoads, DisplayRoadsLeg, testing::ValuesIn(kLegs),
                         [](const testing::TestParamInfo<Leg>& info) { return std::string(NameOf(info.param)); });


// A follow-up table shown in the main window, its amounts switched between
// without and with VAT and its number of months changed from its "Suivi"
// menu: each choice takes (its mark moves, the months are asked) and the
// window keeps the program's and the document's title, which the table's
// own title would replace in a window of its own only.
TEST_F(DisplayRoads, AFollowUpTableInTheMainWindowLeavesTheWindowsTitleAloneWhenItsAmountsOrMonthsChange)
{
    struct Table {
        short document;
        std::initializer_list<const char*> road;
        const char* named;
        bool vat;  // whether its "Suivi" offers HT and TTC
    };
    const Table kTables[] = {
        {ORVMainWindow::kGroupDocument, {"Groupe", "Clients", "Suivi des clients par mois"}, "the customers", true},
        {ORVMainWindow::kGroupDocument,
         {"Groupe", "Fournisseurs", "Suivi des fournisseurs par mois"},
         "the suppliers",
         true},
        {ORVMainWindow::kGroupDocument,
         {"Groupe", "Affectations", "Suivi des affectations par mois"},
         "the group's assignments",
         true},
        {ORVMainWindow::kGroupDocument,
         {"Groupe", "Affaires", "Suivi des affaires par catégories"},
         "the group's deals by category",
         false},
        {ORVMainWindow::kFirstMember, {"Suivis", "Suivi par affectations"}, "the account's assignments", true},
        {ORVMainWindow::kFirstMember, {"Suivis", "Suivi croisé"}, "the account's cross table", false},
    };
    std::vector<std::string> titles;
    std::vector<std::string> unasked;
    const int code = Run([&] {
        InstallDisplaysButWebPages();
        InstallAsAtStart();
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"});
        ASSERT_NE(window, nullptr);
        const auto noteTitle = [&](const std::string& what) {
            QWidget* main = QApplication::activeWindow();
            titles.push_back(what + ": " + (main ? main->windowTitle().toStdString() : std::string("no window")));
        };
        for (const Table& table : kTables) {
            ASSERT_TRUE(window->SelectDocumentItem(table.document, false, true));
            DeliverQueuedEvents();
            ASSERT_TRUE(BringMainWindowToFront());
            ASSERT_TRUE(ChooseMenuPath(table.road)) << table.named;
            for (const char* choice : {"HT", "TTC"}) {
                if (!table.vat)
                    break;
                ASSERT_TRUE(ChooseMenuPath({"Suivi", choice})) << table.named;
                QAction* chosen = MenuPathItem({"Suivi", choice});
                ASSERT_NE(chosen, nullptr);
                EXPECT_TRUE(chosen->isChecked()) << table.named << ": " << choice << " is not marked once chosen";
                noteTitle(std::string(table.named) + ", " + choice);
            }
            // Six months typed into the question, confirmed with "OK".
            bool asked = false;
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                auto* field = modal ? modal->findChild<QLineEdit*>() : nullptr;
                QAbstractButton* ok = modal ? ButtonOf(modal, "OK") : nullptr;
                if (asked || !field || !ok)
                    return;
                asked = true;
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("6"));
                ok->click();
            });
            answer.start(5);
            ASSERT_TRUE(ChooseMenuPath({"Suivi", "Nombre de mois…"})) << table.named;
            answer.stop();
            if (!asked)
                unasked.push_back(table.named);
            noteTitle(std::string(table.named) + ", six months");
        }
        LeaveWithoutServices(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(unasked.empty()) << "no number of months asked: " << unasked.front();
    EXPECT_EQ(titles.size(), 4 * 3u + 2 * 1u);
    for (const std::string& title : titles)
        EXPECT_NE(title.find(": Orvalis Mirolda - "), std::string::npos) << title;
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

}  // namespace
