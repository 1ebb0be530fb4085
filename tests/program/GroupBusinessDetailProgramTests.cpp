// The group's business details in the running program, through the group
// detail windows the program installs: a deal's detail lists the member's
// lines of that deal in a window of its own, a customer's account opened
// with the Option key lists the operation lines apart from their split
// lines, and the group's command for the customers' outstanding amounts
// opens their planned lines.

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVWindow.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/details/ORVDetail.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/window/ORVUserDetailWindows.h"
#include "system/MacRoman.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace {

// Opens the group's detail windows through the installed command services and compares the
// operations they list with the ones put into the account. The test gives the group a deal and a
// customer, gives the member account its own records of both, adds operations, and opens one
// detail after another. AddOperation returns positions, from which the expected sets are made, and
// Listed reads the same positions back from a detail. NewWindowTitle needs a snapshot of the
// windows taken before the opening. Each window is closed before the next one is opened, because
// the last step counts the details that the group still has.
class GroupBusinessDetailTest : public GroupProgramTest {
protected:
    // The group's detail windows.
    static std::vector<ORVDetail*> Details(ORVUserPreferences& group)
    {
        std::vector<ORVDetail*> details;
        CPObjectArray_T<ORVModule>& modules = group.GetModules();
        // Modules are numbered from 1 up to and including GetNumItems(). The pointers still belong
        // to the group and are good only as long as the details' windows stay open.
        for (unsigned int n = 1; n <= modules.GetNumItems(); ++n)
            if (auto* detail = dynamic_cast<ORVDetail*>(modules.GetObject(n)))
                details.push_back(detail);
        return details;
    }
    // The operation positions the detail lists.
    static std::multiset<unsigned int> Listed(ORVDetail& detail)
    {
        // A multiset ignores the order but keeps repetitions, so an operation listed twice does
        // not pass for one listed once.
        std::multiset<unsigned int> listed;
        for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i) {
            DetailItem line;
            detail.GetDetailItem(i, &line);
            listed.insert(line.opPosition);
        }
        return listed;
    }
    // The title of the one visible top-level window that was not there.
    static std::string NewWindowTitle(const TopLevelWindows& before, QWidget** opened)
    {
        std::string title;
        // `opened` is left as it was when nothing new is visible, so callers set it to null first.
        // With several new windows the last one found would win.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible()) {
                *opened = widget;
                title = widget->windowTitle().toStdString();
            }
        return title;
    }
    // Every operation is dated 12 March 2024 with month 3; the tests vary the amount, the status,
    // the customer, the deal and the split lines. Customer and deal are the account's own numbers,
    // not the group's, and 0 stands for none.
    static unsigned int AddOperation(ORVCompte& compte, double montant, short tiers, short affaire, OpStatus status,
                                     std::vector<SousOperation> lines = {})
    {
        Operation op;
        op.date = CPGetDate(12, 3, 2024);
        op.mois = 3;
        op.montant = montant;
        op.status = status;
        op.tiers = tiers;
        op.affaire = affaire;
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        // The split lines come after their operation because they are attached by its position,
        // which AddOperation has just filled in.
        for (SousOperation& line : lines) {
            unsigned int linePosition = 0;
            compte.AddSousOperation(position, line, &linePosition);
        }
        return position;
    }
};

TEST_F(GroupBusinessDetailTest, ADealsCustomersAndOutstandingDetailsOpenInWindowsOverTheMembersLines)
{
    bool everyKind = false;
    std::string dealTitle;
    std::multiset<unsigned int> dealLines;
    std::multiset<unsigned int> expectedDeal;
    bool dealFilter = false;
    bool goneWithItsWindow = false;
    std::string clientTitle;
    bool clientSplit = false;
    unsigned int clientLines = 0;
    bool encoursFilter = false;
    std::multiset<unsigned int> encoursLines;
    std::multiset<unsigned int> expectedEncours;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetWindowFactory",
                     "ORVSetUserCommandServices"});
        everyKind = ORVUserDetailWindows::OpensEveryKind();
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        group->OpenAllComptes(10, false);
        CPObjectArray_T<ORVGroupCompteInterface> open;
        group->GetOpenComptes(open);
        // The next line takes object 1, so there must be exactly one open account; it is the one
        // that gets all the records and operations.
        ASSERT_EQ(open.GetNumItems(), 1u) << "the member, \"Courant\", open";
        ORVGroupCompteInterface& member = *open.GetObject(1);
        auto* compte = ORVCompteOf(&member);
        ASSERT_NE(compte, nullptr);
        for (ModuleGlobal module : {kORVUserTiersProModule, kORVUserTiersSuiviModule, kORVUserAffairesModule})
            group->CheckModule(member, module, true);

        // The group's deal and customer, and the member's copies of them
        // under its own spelling.
        CPResourceSet& affaires = group->GetAffaires();
        const short chantier = affaires.GetUniqueID();
        UserAffaire affaire;
        affaires.AddResource(chantier, PStr(Utf8ToMacRoman("Chantier Été")), &affaire, sizeof affaire, nullptr);
        CPResourceSet& tiers = group->GetTiers();
        const short dupont = tiers.GetUniqueID();
        UserTiers client;
        client.type = kTiersClient;
        tiers.AddResource(dupont, PStr("Dupont"), &client, sizeof client, nullptr);
        // The account has its own number 4 and a spelling without capitals or accent, so the
        // group's "Chantier Été" has to be matched by name, regardless of case and accents.
        compte->GetAffaires().AddResource(4, PStr("chantier ete"), &affaire, sizeof affaire, nullptr);
        compte->GetTiers().AddResource(6, PStr("DUPONT"), &client, sizeof client, nullptr);

        const unsigned int ofDeal = AddOperation(*compte, -80, 0, 4, kOpEngagee);
        // Has neither customer nor deal: it must not turn up in any of the lists.
        AddOperation(*compte, -15, 0, 0, kOpEngagee);
        SousOperation part;
        part.montant = 40;
        part.tiers = 6;
        part.mois = 3;
        // A planned operation of Dupont with a split line of 40 for the same customer. The
        // customer's account has to list the two apart, while the outstanding amounts list the
        // operation once.
        const unsigned int planned = AddOperation(*compte, 100, 6, 0, kOpPrevue, {part});
        // Also Dupont's, but already committed: it counts in the customer's account and must stay
        // out of the outstanding amounts, which take planned lines.
        AddOperation(*compte, 30, 6, 0, kOpEngagee);
        expectedDeal = {ofDeal};
        expectedEncours = {planned};
        DeliverQueuedEvents();

        ORVUserCommandServices* services = ORVGetUserCommandServices();
        ASSERT_NE(services, nullptr);
        ORVUserDetailFilterInfos deal;
        deal.kind = ORVUserDetailKind::Affaire;
        deal.itemID = chantier;
        deal.showSolde = true;
        // Taken just before the opening, so that the windows already there are not mistaken for
        // the detail's.
        TopLevelWindows before;
        ORVDetail* detail = services->OpenUserDetail(*group, deal);
        DeliverQueuedEvents();
        ASSERT_NE(detail, nullptr);
        QWidget* opened = nullptr;
        dealTitle = NewWindowTitle(before, &opened);
        dealFilter = dynamic_cast<ORVUserAffaireDetailFilter*>(&detail->GetFilter()) != nullptr;
        dealLines = Listed(*detail);
        // Title, filter and lines have been read by now, since closing the window also removes the
        // detail and `detail` must not be used after it. If no window was found the flag stays
        // false and its check fails.
        if (opened) {
            opened->close();
            DeliverQueuedEvents();
            goneWithItsWindow = Details(*group).empty();
        }

        // The customer's account, the Option key held.
        ORVUserDetailFilterInfos account;
        account.kind = ORVUserDetailKind::CompteClient;
        account.module = kORVUserTiersProModule;
        account.itemID = dupont;
        account.optionKey = true;
        // A new snapshot for the second opening; `opened` is reset below for the same reason.
        before = TopLevelWindows();
        detail = services->OpenUserDetail(*group, account);
        DeliverQueuedEvents();
        ASSERT_NE(detail, nullptr);
        opened = nullptr;
        clientTitle = NewWindowTitle(before, &opened);
        clientSplit = detail->GetFilter().sousOpsSeparees;
        clientLines = detail->GetNbOfItems();
        if (opened) {
            opened->close();
            DeliverQueuedEvents();
        }

        // The group's command for the customers' outstanding amounts.
        group->DoUserShowEncoursClients();
        DeliverQueuedEvents();
        const std::vector<ORVDetail*> details = Details(*group);
        // This holds only because the two earlier windows were closed. With any other number the
        // flag stays false and the check fails, without an element being read that may not exist.
        if (details.size() == 1) {
            encoursFilter = dynamic_cast<ORVUserEncoursClientsDetailFilter*>(&details[0]->GetFilter()) != nullptr;
            encoursLines = Listed(*details[0]);
        }
        // This command hands back no detail or window, so whatever appeared since the last
        // snapshot is closed before the group is left.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible())
                widget->close();
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        // The installed services are taken out again at the end, after the window has left the
        // group and the queued events have been delivered.
        ORVSetUserCommandServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetRecordDialogs(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(everyKind);
    EXPECT_TRUE(dealFilter);
    EXPECT_NE(dealTitle.find("(Affaires)"), std::string::npos) << dealTitle;
    EXPECT_NE(dealTitle.find("Chantier Été"), std::string::npos) << dealTitle;
    EXPECT_EQ(dealLines, expectedDeal) << "the member's line of the deal, found by name";
    EXPECT_TRUE(goneWithItsWindow) << "the detail goes with its window";
    EXPECT_NE(clientTitle.find("(Compte client Dupont)"), std::string::npos) << clientTitle;
    EXPECT_TRUE(clientSplit) << "the Option key lists the split lines apart";
    // The operation of 100, its split line of 40 and the operation of 30 make three lines; without
    // the separation there would be fewer.
    EXPECT_EQ(clientLines, 3u) << "the two operations of Dupont and the split line apart";
    EXPECT_TRUE(encoursFilter);
    EXPECT_EQ(encoursLines, expectedEncours) << "the customer's planned operation";
}

}  // namespace
