// The group's accounts list in the running program: a group of three
// cheque accounts (one in dollars, one closed behind a password) opened
// from the documents column shows its accounts list, by account type as a
// new group lists them, under its toolbar strip, the
// "Comptes" section open with "Liste des comptes" chosen, the locked
// account's amounts hidden, and "Solde global" last; the grabs of the
// display and of the displays column are written for a look.

#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// The fixture writes a group and its three accounts to disk and closes them again, so that the
// test opens the group through the main window. The test runs in a callback passed to Run: there
// it opens the group, reads the list's rows, the displays column and the frames, and stores what
// it finds in locals declared before the run. The expectations come after Run has returned. A
// fatal assertion leaves just the function or callback it stands in, so most locals start at a
// value that the later expectations refuse.
class GroupAccountsListTest : public GroupProgramTest {
protected:
    // "Exemple" with "Courant" in euros, "Dollars" in dollars and "Coffre"
    // behind a password, all closed.
    void MakeThreeAccountsGroup()
    {
        CPFileSpec groupFile(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        Devise dollar;
        dollar.taux = 0.5;
        unsigned char name[256];
        CPUtf8ToPString("Dollar", dollar.monnaie);
        // The buffer `name` serves in turn for the currency's code and the password; each
        // conversion overwrites the last text, so it must be used before the next one.
        group->GetDevises().AddResource(2, CPUtf8ToPString("USD", name), dollar, nullptr);
        for (const char* compteName : {"Courant", "Dollars", "Coffre"}) {
            ORVCompteDocumentInterface* compte = nullptr;
            CPFileSpec file(examples / compteName);
            ASSERT_TRUE(gContainer->CreateCompte(file, &compte, false)) << compteName;
            ASSERT_NE(group->AddCompte(file, 0), 0) << compteName;
            // The account's own currency, which it keeps once closed, and
            // the group's entry of it.
            if (std::string(compteName) == "Dollars")
                if (auto* member = ORVCompteOf(compte)) {
                    // The code is looked up by the name "USD" instead of repeating the 2 given
                    // above. The same code goes to the account itself and to the group's entry for
                    // it.
                    const DeviseCode usd = group->DeviseNameToCode(CPUtf8ToPString("USD", name));
                    member->SetCompteDevise(usd);
                    group->SetCompteDeviseCode(member->AsGroupMember(), usd);
                }
        }
        gContainer->CloseAllComptes();
        // The entry is read, changed and written back whole, so the fields not touched here keep
        // what AddCompte stored. Entry 3 is "Coffre", the third name added by the loop.
        UserCompte entry;
        ASSERT_TRUE(group->GetCompteInfos(3, &entry));
        entry.hasPassword = 1;
        // The entry holds the hashed password, not its text, and hasPassword is set along with it.
        ASSERT_TRUE(ORVHashComptePassword(CPUtf8ToPString("secret", name), 0, entry.password));
        ASSERT_TRUE(group->SetCompteInfos(3, entry));
        gContainer->CloseUserPreferences(&gUserPrefs);
    }

};

TEST_F(GroupAccountsListTest, TheGroupOpensOnItsAccountsListWithTheLockedAccountsAmountsHidden)
{
    bool shown = false;
    std::vector<std::string> firstColumn;
    std::vector<bool> locked;
    // Starts at "?" because an empty currency is what the total line should give: an empty start
    // could not be told from a line that was never read.
    std::string totalCurrency = "?";
    std::string dollarsCurrency;
    bool toolbarAbove = false;
    bool comptesOpen = false;
    // Starts open, against the expectation, so that a section which is not found fails the test
    // instead of passing as closed.
    bool parametresOpen = true;
    long selectedEntry = 0;
    bool comptesMenu = false;
    int listInk = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        MakeThreeAccountsGroup();
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr) << "the group opens on its accounts list";
        shown = window->GetSelectedDisplayItem() == 1001;
        ORVMainWindowGroupeComptesList& list = *display->GetList();
        // Rows count from 1, and the last one is the total line.
        for (long row = 1; row <= static_cast<long>(display->GetRows().GetNumItems()); ++row) {
            unsigned char text[256] = {0};
            // Prepare comes before the row's other reads: Prepared() takes no row, so its locked
            // flag is that of the row prepared last.
            list.Prepare(row);
            list.GetLineString(row, 1, text);
            firstColumn.push_back(CPPStringToUtf8(text));
            locked.push_back(list.Prepared().locked);
            // The same buffer now receives the row's currency; its first column is already copied
            // into firstColumn, which the "Dollars" test below relies on.
            list.GetLineString(row, 2, text);
            if (row == static_cast<long>(display->GetRows().GetNumItems()))
                totalCurrency = CPPStringToUtf8(text);
            else if (firstColumn.back() == "Dollars")
                dollarsCurrency = CPPStringToUtf8(text);
        }
        CPHostRect toolbar = display->GetToolbar()->GetCocoaView()->Frame();
        CPHostRect lines = list.GetCocoaView()->Frame();
        // Positions grow downwards: a strip at y 0 with height 34 ends at 34, so the list must
        // start at 34 or lower.
        toolbarAbove = toolbar.y + toolbar.height <= lines.y && toolbar.height == 34;

        ORVMainWindowDisplayView& displays = *window->GetDisplayView();
        long index = 0;
        long ref = 0;
        CPHierarchicViewItem item;
        bool expanded = false;
        // The lookup fills `expanded` when it finds the section; otherwise comptesOpen keeps its
        // false and the expectation fails.
        if (displays.GetChildIndexByID(0, 1000, &index, &item, &expanded, &ref))
            comptesOpen = expanded;
        if (displays.GetChildIndexByID(0, 1900, &index, &item, &expanded, &ref))
            parametresOpen = expanded;
        long line = 0;
        displays.GetSelectedItemID(&selectedEntry, &line);
        // Looked up while the group is still the selected document, before the home document is
        // chosen below.
        comptesMenu = MenuBarItem(QStringLiteral("Ajouter un compte existant")) != nullptr;

        if (auto* view = dynamic_cast<QtHostView*>(window->GetRightContainer()->GetCocoaView())) {
            const QImage image = view->Widget()->grab().toImage();
            image.save(QString::fromStdString(TestOutputPath("group_accounts_list.png")));
            // The counted region starts at 40, below the strip of height 34, so the ink of the
            // toolbar's controls does not count as lines of the list.
            listInk = InkIn(image, QRect(0, 40, image.width(), image.height() / 3));
        }
        if (auto* view = dynamic_cast<QtHostView*>(displays.GetCocoaView()))
            view->Widget()->grab().toImage().save(QString::fromStdString(TestOutputPath("group_sidebar.png")));
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    // The streamed message is evaluated on failure alone, so front() is not called on an empty
    // list of alerts.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(shown);
    // The caption of the account type comes first, then the accounts in the order the fixture
    // added them, then the total: five rows, matched one for one by the locked flags below.
    EXPECT_EQ(firstColumn, (std::vector<std::string>{"Comptes chèque", "Courant", "Dollars", "Coffre", "Solde global"}));
    EXPECT_EQ(locked, (std::vector<bool>{true, false, false, true, true}))
        << "the locked account, its caption line and the total line";
    EXPECT_EQ(dollarsCurrency, "USD");
    EXPECT_EQ(totalCurrency, "");
    EXPECT_TRUE(toolbarAbove);
    EXPECT_TRUE(comptesOpen);
    EXPECT_FALSE(parametresOpen);
    EXPECT_EQ(selectedEntry, 1001);
    EXPECT_TRUE(comptesMenu) << "the \"Comptes\" menu";
    EXPECT_GT(listInk, 200) << "the list's lines are drawn";
}

}  // namespace
