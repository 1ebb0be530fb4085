// The invoices display's menus and quick search in the running program:
// the sample group holds two invoices made here; the main window's toolbar
// button "Factures" shows the invoices display, and the menu bar then holds
// "Factures" (its "Nouvelle facture…" on Ctrl+N) and the invoices'
// "Édition". A text typed in the main window's quick-search field and
// confirmed with Return narrows the list to the matching invoice, the
// totals line following; emptying the field lists both again.

#include "app/business/invoicing/ORVUserFacturesViews.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The titles of the menus of the visible window's menu bar.
std::vector<std::string> MenuTitles(QWidget* window)
{
    // An action without a submenu is skipped, and the mnemonic marks are removed, so "&Factures"
    // is listed as "Factures". A window without a menu bar gives an empty list, which then fails
    // the title checks instead of crashing here.
    std::vector<std::string> titles;
    if (auto* bar = window->findChild<QMenuBar*>())
        for (QAction* menu : bar->actions())
            if (menu->menu())
                titles.push_back(menu->text().remove(QLatin1Char('&')).toStdString());
    return titles;
}

// The main window's toolbar item that sends `command`.
QAction* ToolbarItem(QWidget* window, unsigned long command)
{
    // The command number is stored in the action's data. An action without data converts to 0, so
    // this search suits non-zero commands such as 2023. The first match wins, and null means that
    // no toolbar of the window holds the command.
    for (QToolBar* toolbar : window->findChildren<QToolBar*>())
        for (QAction* action : toolbar->actions())
            if (action->data().toULongLong() == command)
                return action;
    return nullptr;
}

// Prepares the group before the program opens it: the invoices are written by a callback handed to
// the opening helper, so the list is already filled when the display is first shown.
class GroupFacturesCommandsProgram : public GroupProgramTest {
protected:
    ORVMainWindow* OpenGroupWithTwoInvoices()
    {
        // The rows to install before the window opens. Row 3012 registers the invoices display
        // that command 2023 leads to; the rows for commands, menus and strings supply the toolbar
        // button and the menus the test reads.
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [&](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            const struct {
                const char* libelle;
                double ht;
            } invoices[] = {{"Facture cuisine équipée", 1200}, {"Facture salle de bains", 800}};
            // The day advances with each invoice, so they are dated 1 and 2 March 2024 and can be
            // told apart by date as well as by label and amount.
            short day = 1;
            for (const auto& d : invoices) {
                Facture facture;
                FactureHeader& h = facture.header;
                h.etat = kEtatFacture;
                h.date = CPGetDate(day++, 3, 2024);
                SetPascal(h.libelle, Utf8ToMacRoman(d.libelle));
                // One amount fills the net, gross and outstanding figures. Both invoices therefore
                // count as unpaid, and the totals line adds up to 1200 + 800 = 2000 in all three
                // places.
                h.total_ht = h.total_ttc = h.solde = d.ht;
                unsigned int position = 0;
                group.AddFacture(facture, &position, false);
            }
            return true;
        };
        return OpenSampleGroupsAccounts({"Courant"}, fill);
    }
};

TEST_F(GroupFacturesCommandsProgram, TheToolbarShowsTheDisplayWithItsMenusAndTheQuickSearchNarrowsTheList)
{
    // Results are declared outside the lambda and checked after Run. An ASSERT inside the lambda
    // leaves just the lambda, so these starting values are chosen to make the later checks fail
    // when a step was never reached.
    bool opened = false, narrowedBack = false;
    std::vector<std::string> menus;
    std::string newShortcut, editFirst, statusBefore, statusAfter, statusBack;
    std::vector<long> linesAfter;
    std::size_t linesBefore = 0;
    const int code = Run([&] {
        ORVMainWindow* window = OpenGroupWithTwoInvoices();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        // The group must be the chosen document before the toolbar is searched, since the invoices
        // command is tested from the main window showing the group.
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        // The window's controller is a QtWindowHost on this platform. The cast is unchecked, so
        // this line holds just for windows hosted by Qt.
        QWidget* main = static_cast<QtWindowHost*>(window->GetWindow()->GetCocoaController())->Widget();
        QAction* button = ToolbarItem(main, 2023);
        ASSERT_NE(button, nullptr) << "the toolbar's invoices button";
        // A disabled action ignores trigger(), so the test waits until the button's state has
        // caught up with its command before pressing it.
        ASSERT_TRUE(WaitForEvent([&] { return button->isEnabled(); })) << "the button follows its command";
        button->trigger();
        DeliverQueuedEvents();

        // The group hands out its invoices module through a general type. The cast yields null
        // both when no module exists and when it is of another kind, and the next check covers
        // both.
        auto* factures = dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(group->GetUserFactures());
        ASSERT_NE(factures, nullptr);
        ASSERT_EQ(window->GetCurrentDisplay(), factures);
        QWidget* top = main;
        opened = true;
        // The menu bar may change some events after the display does. Reading the titles before
        // the new item appears could capture the previous menus.
        ASSERT_TRUE(WaitForEvent([&] { return MenuBarItem(QString::fromUtf8("Nouvelle facture")) != nullptr; }));
        menus = MenuTitles(top);
        if (QAction* item = MenuBarItem(QString::fromUtf8("Nouvelle facture")))
            newShortcut = item->shortcut().toString(QKeySequence::PortableText).toStdString();
        if (QAction* item = MenuBarItem(QString::fromUtf8("Éditer")))
            editFirst = item->text().remove(QLatin1Char('&')).toStdString();

        ORVUserFacturesBottomView* bottom = factures->GetStatusView();
        ASSERT_NE(bottom, nullptr);
        // The texts are Pascal strings: a length byte and up to 255 characters, hence 256 bytes.
        // The zero fill makes an unwritten buffer read as empty. The selection text is requested
        // but not compared.
        const auto status = [&] {
            unsigned char shown[256] = {0}, selection[256] = {0};
            bottom->GetStatusTexts(shown, selection);
            return MacRomanToUtf8(Bytes(shown));
        };
        linesBefore = factures->GetLines().GetNumItems();
        statusBefore = status();

        QLineEdit* field = nullptr;
        // The field is recognised by its placeholder text, so changing that wording breaks the
        // search here. There is no break in the loop: if several fields matched, the last one
        // found would be used.
        for (QLineEdit* edit : top->findChildren<QLineEdit*>())
            if (edit->placeholderText() == QStringLiteral("Recherche"))
                field = edit;
        ASSERT_NE(field, nullptr) << "the quick-search field";
        QTest::keyClicks(field, QString::fromUtf8("cuisine"));
        QTest::keyClick(field, Qt::Key_Return);
        DeliverQueuedEvents();
        // List items are numbered from 1. An item refers to its invoice, so the amount is read
        // from the group; a reference that the group can't resolve adds nothing and shows up as a
        // missing 1200.
        for (unsigned int n = 1; n <= factures->GetLines().GetNumItems(); ++n) {
            FacturesDataItem item;
            factures->GetLines().GetArrayItem(n, &item);
            FactureHeader header;
            if (group->GetFacture(item.facture, &header))
                linesAfter.push_back(long(header.total_ht));
        }
        statusAfter = status();

        // Emptying the field lists everything again.
        field->selectAll();
        // No Return follows this time: removing the text is expected to bring the full list back
        // by itself, unlike the narrowing, which was confirmed with Return.
        QTest::keyClick(field, Qt::Key_Backspace);
        DeliverQueuedEvents();
        narrowedBack = factures->GetLines().GetNumItems() == linesBefore;
        statusBack = status();

        // Leaving goes from the inside out: first another display, then a wait until the group has
        // dropped its invoices module, then the home document, and last the accounts. The wait
        // matters because the module may end some events after the switch.
        window->SelectDisplay(1001, false);
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserFactures() == nullptr; }));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The streamed message is evaluated just when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(opened);
    const auto has = [&](const std::string& title) {
        return std::find(menus.begin(), menus.end(), title) != menus.end();
    };
    EXPECT_TRUE(has("Factures")) << "menus: " << testing::PrintToString(menus);
    EXPECT_TRUE(has("Édition")) << "menus: " << testing::PrintToString(menus);
    EXPECT_EQ(newShortcut, "Ctrl+N");
    EXPECT_EQ(editFirst, "Éditer…") << "the invoices' Édition menu";
    EXPECT_EQ(linesBefore, 2u);
    // The counts and sums come from both invoices: 1200 + 800 = 2000.00, and the unpaid part is
    // the same because both outstanding amounts equal the totals.
    EXPECT_EQ(statusBefore, "2 pièces affichées (2000.00 HT / 2000.00 TTC), 2 non soldées (2000.00)");
    EXPECT_EQ(linesAfter, std::vector<long>{1200}) << "only the kitchen invoice";
    // With one line left, the wording must also change to the singular: "pièce affichée" and "non
    // soldée".
    EXPECT_EQ(statusAfter, "1 pièce affichée (1200.00 HT / 1200.00 TTC), 1 non soldée (1200.00)");
    EXPECT_TRUE(narrowedBack);
    // Comparing with the first text, not just the line count, shows that the totals followed the
    // list back as well.
    EXPECT_EQ(statusBack, statusBefore);
}

}  // namespace
