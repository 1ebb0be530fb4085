// The group's menus in the running program. While the group's accounts list
// is shown the bar holds "Groupe", then "Activité" and "Comptabilité", then
// the list's own "Comptes"; "Groupe" shows its deals, assignments and
// extras after "Trésorerie", as it does beside an account's register, whose
// bar has neither "Activité" nor "Comptabilité". The items of "Activité"
// show the cross tables of receipts, expenses and the result by assignment
// and by deal with the group's entries, the outstanding receipts and the
// global filters. In an account that holds securities, "Liste > Import
// comptable…" is greyed.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeEncoursDisplays.h"
#include "app/group/analyses/ORVUserSuiviCroise.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/window/ORVMainWindowGroupeFiltresDisplay.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Labels are compared without the "&" that marks a mnemonic, so "&Groupe" reads "Groupe". text()
// hands back a copy, so the action keeps its own label.
std::string Plain(const QAction* action)
{
    return action->text().remove(QLatin1Char('&')).toStdString();
}

// Takes the first visible top-level widget that has a menu bar somewhere beneath it. Qt promises
// no order for topLevelWidgets(), so the result is only definite while a single visible window has
// a bar. The bar is looked up again at each call, since selecting another document can change what
// it holds.
QMenuBar* ShownMenuBar()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
            return bar;
    // With no bar on screen the callers return an empty list or a null menu, and the test then
    // fails on a comparison instead of crashing.
    return nullptr;
}

// The titles of the bar's menus.
std::vector<std::string> BarTitles()
{
    // Entries without a menu and hidden ones are left out, so two titles next to each other in
    // this list are also neighbours on screen. The checks on the order of the menus rest on that.
    std::vector<std::string> titles;
    if (QMenuBar* bar = ShownMenuBar())
        for (QAction* menu : bar->actions())
            if (menu->menu() && menu->isVisible())
                titles.push_back(Plain(menu));
    return titles;
}

// The bar's menu of that title, or null.
QMenu* BarMenu(const std::string& title)
{
    // The first menu with the title wins. Unlike BarTitles(), this does not ask whether the menu
    // is visible.
    if (QMenuBar* bar = ShownMenuBar())
        for (QAction* menu : bar->actions())
            if (menu->menu() && Plain(menu) == title)
                return menu->menu();
    return nullptr;
}

// The items of a menu: a separator reads "-", a sub-menu "title >".
std::vector<std::string> Items(QMenu* menu)
{
    std::vector<std::string> items;
    // A null menu gives an empty list, so the result of BarMenu() can be passed straight in and a
    // missing menu shows up as a mismatch.
    if (!menu)
        return items;
    for (QAction* action : menu->actions())
        items.push_back(action->isSeparator() ? "-" : Plain(action) + (action->menu() ? " >" : ""));
    return items;
}

using GroupMenusProgram = GroupProgramTest;

// The bar is read twice in one run, first with the group's accounts list selected, then with a
// member account. The readings are copied into the variables below and compared after Run()
// returns. An ASSERT that fails inside the lambda leaves only the lambda, so the expectations at
// the end still run, on empty values.
TEST_F(GroupMenusProgram, TheGroupsBarHoldsActiviteAndComptabiliteAndGroupeItsDealsAssignmentsAndExtras)
{
    std::vector<std::string> onList, onRegister;
    std::vector<std::string> groupe, groupeFromRegister, comptabilite, affaires, affectations, extras;
    std::vector<bool> comptabiliteEnabled;
    size_t activiteItems = 0;
    // Both flags start false, so an item that is not found fails the test just as one in the wrong
    // state does.
    bool importGreyed = false, exportEnabled = false;
    const int code = Run([&] {
        // Gives the account securities before the window shows it, the state in which the import
        // item is expected greyed and the export item enabled. Returning false reports that the
        // document was no account that could be filled.
        const auto fill = [](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            compte->SetHasTitres(true, false);
            return true;
        };
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        // The bar is read only once the events queued by the selection have been delivered.
        DeliverQueuedEvents();
        onList = BarTitles();
        groupe = Items(BarMenu("Groupe"));
        // Each sub-menu is searched for inside "Groupe" by its title, and an entry counts only if
        // it really opens a menu. The title also picks the list that receives the items: anything
        // other than "Affaires" or "Affectations" goes to extras.
        for (const char* sub : {"Affaires", "Affectations", "Extras"}) {
            QAction* item = nullptr;
            if (QMenu* menu = BarMenu("Groupe"))
                for (QAction* action : menu->actions())
                    if (action->menu() && Plain(action) == sub)
                        item = action;
            std::vector<std::string>& into = std::string(sub) == "Affaires"       ? affaires
                                             : std::string(sub) == "Affectations" ? affectations
                                                                                  : extras;
            into = Items(item ? item->menu() : nullptr);
        }
        activiteItems = Items(BarMenu("Activité")).size();
        if (QMenu* menu = BarMenu("Comptabilité")) {
            // Qt emits this signal just before a menu is displayed. Emitting it by hand lets
            // whatever is connected to it run without opening the menu, so titles and enabled
            // states are read as a user would find them.
            emit menu->aboutToShow();
            comptabilite = Items(menu);
            // Separators are skipped here but kept in comptabilite, so the positions differ after
            // the separator: the 12 entries expected there include one "-" and give 11 flags, and
            // "Déclaration de TVA" is entry 10 but flag 9, counted from 0.
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    comptabiliteEnabled.push_back(action->isEnabled());
        }

        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        DeliverQueuedEvents();
        onRegister = BarTitles();
        // The menu is looked up afresh instead of reusing the earlier one, because the bar now
        // belongs to the account's register.
        groupeFromRegister = Items(BarMenu("Groupe"));
        if (QAction* import = MenuPathItem({"Liste", "Import comptable…"}))
            importGreyed = !import->isEnabled();
        if (QAction* exported = MenuPathItem({"Liste", "Export comptable…"}))
            exportEnabled = exported->isEnabled();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
    });
    EXPECT_EQ(code, 0);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();

    // Gives the title that directly follows another. A title that is absent or last gives an empty
    // string, which matches no expected title: from "Groupe", "Activité" alone, asking for what
    // follows "Activité" gives "".
    const auto after = [](const std::vector<std::string>& titles, const std::string& title) {
        const auto found = std::find(titles.begin(), titles.end(), title);
        return found != titles.end() && found + 1 != titles.end() ? *(found + 1) : std::string();
    };
    // The three checks form a chain that fixes four menus in a row. What stands before "Groupe" is
    // left open.
    EXPECT_EQ(after(onList, "Groupe"), "Activité");
    EXPECT_EQ(after(onList, "Activité"), "Comptabilité");
    EXPECT_EQ(after(onList, "Comptabilité"), "Comptes") << "the display's own menu after the group's";
    const std::vector<std::string> groupeItems{"Liste des comptes",
                                               "-",
                                               "Factures",
                                               "Articles >",
                                               "-",
                                               "Clients >",
                                               "Fournisseurs >",
                                               "Tiers >",
                                               "-",
                                               "Recettes >",
                                               "Dépenses >",
                                               "Résultat >",
                                               "Trésorerie >",
                                               "Affaires >",
                                               "Affectations >",
                                               "Extras >",
                                               "-",
                                               "Livres >",
                                               "Déclaration",
                                               "-",
                                               "Détail global…",
                                               "Recherche d'opérations…",
                                               "-",
                                               "Assistant…",
                                               "Préférences du groupe…"};
    EXPECT_EQ(groupe, groupeItems);
    EXPECT_EQ(groupeFromRegister, groupeItems) << "the same beside an account";
    // The extra parentheses keep the commas of the braced list from being taken as separators
    // between the macro's arguments.
    EXPECT_EQ(affaires,
              (std::vector<std::string>{"Liste des affaires", "-", "Suivi des affaires par mois",
                                        "Suivi des affaires par catégories", "Suivi des affaires par affectations",
                                        "Suivi des affaires par tiers"}));
    EXPECT_EQ(affectations,
              (std::vector<std::string>{"Liste des affectations", "-", "Suivi des affectations par mois",
                                        "Suivi des affectations par catégories", "Suivi des affectations par affaires",
                                        "Suivi des affectations par tiers"}));
    EXPECT_EQ(extras, (std::vector<std::string>{"Totaux par catégories…", "Totaux par tiers…"}));
    // The count includes separators, since Items() lists them as "-". Adding or removing either an
    // item or a separator changes it.
    EXPECT_EQ(activiteItems, 24u);
    EXPECT_EQ(comptabilite,
              (std::vector<std::string>{"TVA", "Plan comptable", "Dossier comptable…", "État des honoraires versés…",
                                        "Immobilisations", "Export comptable…", "Grand Livre…", "Balance…", "Journaux…",
                                        "-", "Déclaration de TVA", "Taux de TVA"}));
    // The VAT statement follows whether the group keeps VAT, which it does
    // not: greyed; the others are the group's always.
    EXPECT_EQ(comptabiliteEnabled,
              (std::vector<bool>{false, true, true, true, true, true, true, true, true, true, true}));
    EXPECT_EQ(std::count(onRegister.begin(), onRegister.end(), "Activité"), 0);
    EXPECT_EQ(std::count(onRegister.begin(), onRegister.end(), "Comptabilité"), 0);
    EXPECT_EQ(after(onRegister, "Groupe"), "Compte");
    EXPECT_TRUE(importGreyed) << "no reader of an accountant's entries is offered";
    EXPECT_TRUE(exportEnabled);
}

// Chooses six cross tables one after another, then the outstanding receipts and the filters, in a
// single run over one filled account. Each table is boiled down to a line of text, so one
// comparison at the end covers the item, the display's number, and the row and column looked for.
TEST_F(GroupMenusProgram, TheItemsOfActiviteShowTheCrossTablesWithTheGroupsEntriesAndTheOutstandingReceipts)
{
    struct Case {
        const char* item;
        short display;
        const char* row;     // an entry of the table's rows
        const char* column;  // and of its columns
    };
    // The two result tables look for different kinds of category, an expense in 3103 and a receipt
    // in 3104, so between them both kinds are seen to reach the result.
    const Case cases[] = {
        {"Suivi des recettes par affectations", 3083, "Honoraires", "Atelier"},
        {"Suivi des recettes par affaires", 3084, "Honoraires", "Chantier"},
        {"Suivi des dépenses par affectations", 3093, "Fournitures", "Atelier"},
        {"Suivi des dépenses par affaires", 3094, "Fournitures", "Chantier"},
        {"Résultat par affectations", 3103, "Fournitures", "Atelier"},
        {"Résultat par affaires", 3104, "Honoraires", "Chantier"},
    };
    std::vector<std::string> shown;
    short encours = 0, filtres = 0;
    bool encoursDisplay = false, filtresDisplay = false;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "ORVSetGroupeDisplayCommands",
                     "ORVSetDisplayDetailService", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902",
                     "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const unsigned short year = CPGetCurrentYear();
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            // The deal and the assignment are handed over with both the group's list and the
            // account's, under the numbers 30 and 31. The operations below refer to them by these
            // numbers, so the two places must agree.
            AddNamed(group.GetAffaires(), compte->GetAffaires(), "Chantier", 30, UserAffaire());
            AddNamed(group.GetAffectations(), compte->GetAffectations(), "Atelier", 31, Affectation());
            Categorie honoraires;
            honoraires.type = kCategorieRecette;
            // The categories are added to the account's own list, as 40 and 41, the numbers used
            // in the lines below.
            compte->GetCategories().AddResource(40, PStr("Honoraires"), &honoraires, sizeof honoraires, nullptr);
            Categorie fournitures;
            fournitures.type = kCategorieDepense;
            compte->GetCategories().AddResource(41, PStr("Fournitures"), &fournitures, sizeof fournitures, nullptr);
            // A fee and a purchase on the deal and the assignment, and a
            // fee to come.
            struct Line {
                double amount;
                short categorie;
                OpStatus status;
            };
            // An expense is entered as a negative amount. The two kOpPointee lines come to 600 -
            // 150 = 450, while the 900 stands apart as kOpPrevue.
            for (const Line& line : {Line{600, 40, kOpPointee}, Line{-150, 41, kOpPointee}, Line{900, 40, kOpPrevue}}) {
                Operation op;
                op.mois = 2;
                op.date = CPGetDate(10, 2, year);
                op.montant = line.amount;
                op.categorie = line.categorie;
                op.affaire = 30;
                op.affectation = 31;
                op.status = line.status;
                SetPascal(op.libelle, "Chantier");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        for (const Case& c : cases) {
            // The text grows with each step that succeeds, so a mismatch tells how far the item
            // got: the label alone means it could not be chosen, and a label and number without
            // more means the display was not a cross table.
            std::string seen = c.item;
            if (ChooseMenuPath({"Activité", c.item})) {
                auto* table = dynamic_cast<ORVUserSuiviCroise*>(window->GetCurrentDisplay());
                seen += ": " + std::to_string(window->GetDisplayID());
                if (table) {
                    // The name is first turned into an identifier in the table's set, then the
                    // identifier is sought among the headers. An entry that exists in the set but
                    // has no header in the table therefore reads "no row" or "no column".
                    const short row = table->GetSet1().GetResourceID(PStr(c.row));
                    const short column = table->GetSet2().GetResourceID(PStr(c.column));
                    seen += row != 0 && table->GetRows().GetHeaderIndex(row) > 0 ? " row" : " no row";
                    seen += column != 0 && table->GetColumns().GetHeaderIndex(column) > 0 ? " column" : " no column";
                }
            }
            shown.push_back(seen);
        }
        if (ChooseMenuPath({"Activité", "Encours des recettes"})) {
            encours = window->GetDisplayID();
            // The class is checked as well as the number, since the number alone does not show
            // which display was built.
            encoursDisplay = dynamic_cast<ORVMainWindowGroupeEncoursDisplay*>(window->GetCurrentDisplay()) != nullptr;
        }
        if (ChooseMenuPath({"Activité", "Filtres globaux"})) {
            filtres = window->GetDisplayID();
            filtresDisplay = dynamic_cast<ORVMainWindowGroupeFiltresDisplay*>(window->GetCurrentDisplay()) != nullptr;
        }
        LeaveWithoutServices(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    std::vector<std::string> wanted;
    // For the last case this gives "Résultat par affaires: 3104 row column".
    for (const Case& c : cases)
        wanted.push_back(std::string(c.item) + ": " + std::to_string(c.display) + " row column");
    EXPECT_EQ(shown, wanted);
    // The item carries the command of the same item of "Recettes".
    EXPECT_EQ(encours, 3086);
    EXPECT_TRUE(encoursDisplay);
    EXPECT_EQ(filtres, 1301);
    EXPECT_TRUE(filtresDisplay);
}

}  // namespace
