// The sample group with two member accounts open in the running program:
// its entry chosen again while an account's display shows, its accounts
// closed while one shows, and the program quit with both accounts open.

#include "app/application/ORVContainer.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/core/CPCollaborators.h"
#include "tests/program/GroupProgramSupport.h"

#include <QTest>

namespace {

// Counts the accounts the container announces closed.
class ClosedComptesCounter : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVContainerMessage && code == kORVCompteClosed)
            ++closed;
    }
    int closed = 0;
};

class GroupReopenProgram : public GroupProgramTest {
protected:
    // The sample group with "Courant" and "Livret", chosen in the window
    // and each account opened from the list, the second one showing the
    // display `displayID`.
    ORVMainWindow* ShowBothAccounts(short displayID)
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant", "Livret"});
        if (!window)
            return nullptr;
        window->GetDisplayView()->SelectItemByID(displayID);
        window->SelectDisplay(displayID, false);
        DeliverQueuedEvents();
        return window;
    }
    // The second account's entry chosen again, which shows a display; then
    // home, the accounts closed.
    static bool ChooseSecondAccountAndLeave(ORVMainWindow& window)
    {
        const bool shown = window.SelectDocumentItem(short(ORVMainWindow::kFirstMember + 1), false, true) &&
                           window.GetCurrentDisplay() != nullptr;
        DeliverQueuedEvents();
        window.SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        return shown;
    }
};

// The register and the detail: an account display the account owns, and
// one the window owns.
constexpr short kShownDisplays[] = {2001, 2300};

TEST_F(GroupReopenProgram, ChoosingTheOpenSampleGroupAgainShowsItAndKeepsItsAccountsOpen)
{
    for (const short displayID : kShownDisplays) {
        SCOPED_TRACE(displayID);
        alerts.clear();
        short shown = 0, documentAfter = 0;
        bool showsDisplay = false, memberAgain = false;
        int openAfter = 0;
        const int code = Run([&] {
            ORVMainWindow* window = ShowBothAccounts(displayID);
            ASSERT_NE(window, nullptr);
            shown = window->GetCurrentDisplay() ? window->GetSelectedDisplayItem() : 0;
            ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
            DeliverQueuedEvents();
            documentAfter = window->GetSelectedDocumentItem();
            showsDisplay = window->GetCurrentDisplay() != nullptr;
            openAfter = gContainer->GetNbOfComptes();
            // The accounts' entries still open their displays.
            memberAgain = ChooseSecondAccountAndLeave(*window);
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(alerts.empty()) << alerts.front();
        EXPECT_EQ(shown, displayID);
        EXPECT_EQ(documentAfter, ORVMainWindow::kGroupDocument);
        EXPECT_TRUE(showsDisplay);
        EXPECT_EQ(openAfter, 2);
        EXPECT_TRUE(memberAgain);
    }
}

TEST_F(GroupReopenProgram, ClosingTheAccountsWhileOneShowsLeavesItForTheGroup)
{
    for (const short displayID : kShownDisplays) {
        SCOPED_TRACE(displayID);
        alerts.clear();
        short documentAfter = 0;
        bool showsDisplay = false, memberAgain = false;
        int openAfter = -1;
        const int code = Run([&] {
            ORVMainWindow* window = ShowBothAccounts(displayID);
            ASSERT_NE(window, nullptr);
            gContainer->CloseAllComptes();
            DeliverQueuedEvents();
            openAfter = gContainer->GetNbOfComptes();
            documentAfter = window->GetSelectedDocumentItem();
            showsDisplay = window->GetCurrentDisplay() != nullptr;
            memberAgain = ChooseSecondAccountAndLeave(*window);
        });
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(alerts.empty()) << alerts.front();
        EXPECT_EQ(openAfter, 0);
        EXPECT_EQ(documentAfter, ORVMainWindow::kGroupDocument);
        EXPECT_TRUE(showsDisplay);
        EXPECT_TRUE(memberAgain);
    }
}

TEST_F(GroupReopenProgram, QuittingWithBothAccountsOpenClosesBoth)
{
    ClosedComptesCounter counter;
    const int code = Run([&] {
        ORVMainWindow* window = ShowBothAccounts(2001);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(gContainer->GetNbOfComptes(), 2);
        gContainer->AddListener(&counter, false);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(counter.closed, 2);
}

} // namespace
