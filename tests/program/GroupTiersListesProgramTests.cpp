// The group's customers in the running program: the sample group with two
// customers and a member account holding their operations. The group's
// command "Liste des clients" (2117) shows, under the customers' bar with
// "Clients" chosen, the strip, the customers' list and the hint below; one
// customer selected shows its operations below the list. The grab is kept
// for a look. A name longer than its column ends with an ellipsis.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeTiersDisplays.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserServices.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/DrawnTextSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <vector>

namespace {

// The pane's rectangle in its window's coordinates, so that panes with different parents can be
// compared with each other and cut out of one grab of the window. It is an empty rectangle when
// the pane is null or has no Qt widget behind it.
QRect TiersListePlaceOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = view ? view->Widget() : nullptr;
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

// The member's copy of the group's party `name`, made when it lacks one.
short TiersListeCopy(CPResourceSet& own, unsigned char* name)
{
    short id = 0;
    // A missing name may come back as 0 or as a thrown code; `id` is 0 in both cases and the copy
    // is made below.
    try {
        id = own.GetResourceID(name);
    } catch (...) {  // a bare code
    }
    if (id == 0) {
        // The ID comes from the member's own set, so it may differ from the ID of the group's
        // party. The shared name is what ties the two here.
        id = own.GetUniqueID();
        UserTiers tiers;
        own.AddResource(id, name, &tiers, sizeof tiers, nullptr);
    }
    return id;
}

using GroupTiersListesProgram = GroupProgramTest;

TEST_F(GroupTiersListesProgram, TheCustomersCommandShowsTheirListAndOneCustomersOperationsBelow)
{
    // Filled during the run and checked after it, when the window's panes can no longer be asked.
    short shown = 0, segment = 0, selected = 0;
    bool hint = false;
    unsigned long customers = 0;
    long lines = 0;
    int stripInk = 0, listInk = 0, detailInk = 0;
    QRect strip, list, below;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        // The operations are dated in the current year, so the test does not age.
        const unsigned short year = CPGetCurrentYear();
        // Called for the member at `position`. It gives the group its two customers and the member
        // its own copies of them, with the operations that the detail must show.
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            // Without an account there is nothing to hold the operations: false reports the
            // failure to the caller.
            if (!compte)
                return false;
            for (const char* name : {"Durand", "Martin"}) {
                UserTiers client;
                // The type puts the party among the customers.
                client.type = kTiersClient;
                const short id = group.GetTiers().GetUniqueID();
                group.GetTiers().AddResource(id, PStr(name), &client, sizeof client, nullptr);
                // Operations refer to the member's copy, not to the group's party, hence the
                // second ID.
                const short own = TiersListeCopy(compte->GetTiers(), PStr(name));
                // Three operations of Durand's, one of Martin's.
                const std::vector<unsigned short> days =
                    name[0] == 'D' ? std::vector<unsigned short>{3, 12, 24} : std::vector<unsigned short>{8};
                for (unsigned short day : days) {
                    Operation op;
                    op.mois = 3;
                    op.date = CPGetDate(day, 3, year);
                    // The day makes each amount different: 253, 262 and 274 for Durand, 258 for
                    // Martin.
                    op.montant = 250.0 + day;
                    op.tiers = own;
                    op.status = kOpEngagee;
                    SetPascal(op.libelle, name);
                    unsigned int index = 0;
                    compte->AddOperation(op, &index, false);
                }
            }
            // The parties' lines cover the member.
            group.CheckModule(position, kORVUserTiersSuiviModule, true);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        // A set size gives the strip, the list and the detail room to be drawn, whatever size the
        // window opened with.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1400, 900);
        DeliverQueuedEvents();

        // "Liste des clients" from the group's display.
        ORVMainWindowDisplay* groupDisplay = window->GetCurrentDisplay();
        ASSERT_NE(groupDisplay, nullptr);
        // Sent to the group's display and not to the window, as the display is what answers this
        // command here.
        ASSERT_TRUE(groupDisplay->DoCommand(2117));
        ASSERT_TRUE(WaitForEvent([&] { return window->GetSelectedDisplayItem() == 3031; }));
        DeliverQueuedEvents();
        auto* clients = dynamic_cast<ORVMainWindowGroupeClientsDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(clients, nullptr);
        shown = clients->GetDisplayID();
        // Without a bar `segment` stays 0 and its expectation fails.
        if (ORVMainWindowSegmentTopView* bar = window->GetSegmentBar())
            segment = bar->GetSegmentedControl()->GetSelectedSegment();
        // Read before any selection: with no customer selected, the lower pane holds a message.
        // The detail takes its place further down.
        hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(clients->GetSubDisplay()) != nullptr;
        customers = clients->GetLines().GetNumItems();

        // Durand's line selected, as a click does.
        long durand = -1;
        // Lines count from 1. Each goes from the line to the data index, from there to the
        // resource's ID, then to its name, so Durand is found wherever the sort puts him.
        for (unsigned int line = 1; line <= clients->GetLines().GetNumItems(); ++line) {
            const short id = clients->GetShownTiers().GetNthResource(
                static_cast<short>(clients->ListToDataIndex(line)), true);
            unsigned char name[256] = {0};
            clients->GetShownTiers().GetResourceName(id, name);
            if (Bytes(name) == "Durand")
                durand = static_cast<long>(line) - 1;
        }
        ASSERT_GE(durand, 0);
        clients->GetListView()->SetSelection({durand});
        // The selection is set from code, so the display is told of it by a call of its own.
        clients->UserSelectionChanged();
        DeliverQueuedEvents();
        selected = clients->GetSelectedRecord();
        // Asked for again, because the selection has replaced the message by the detail.
        auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(clients->GetSubDisplay());
        ASSERT_NE(detail, nullptr);
        // The lines may come later, so at least three are waited for. The exact number is checked
        // after the run, where one of Martin's among them would make four.
        ASSERT_TRUE(WaitForEvent([&] { return detail->GetNbOfItems() >= 3; }));
        lines = detail->GetNbOfItems();
        strip = TiersListePlaceOf(clients->GetToolbar());
        list = TiersListePlaceOf(clients->GetListView());
        below = TiersListePlaceOf(clients->GetSubViewContainer());
        auto* side = dynamic_cast<QtHostView*>(clients->GetListView()->GetCocoaView());
        ASSERT_NE(side, nullptr);
        QWidget* top = side->Widget()->window();
        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("customers_list.png")));
        // The grab is in device pixels, the rectangles in the window's units. On a screen with a
        // ratio of 2, the window 1400 wide gives an image 2800 wide, and a pane at x = 100 starts
        // at pixel 200.
        const double ratio = grab.width() / double(top->width());
        const auto scaled = [&](const QRect& r) {
            return QRect(int(r.x() * ratio), int(r.y() * ratio), int(r.width() * ratio), int(r.height() * ratio));
        };
        stripInk = InkIn(grab, scaled(strip));
        listInk = InkIn(grab, scaled(list));
        detailInk = InkIn(grab, scaled(below));

        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        // Taken away once the accounts are closed, so that the service is not left set for the
        // next test.
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(shown, 3031);
    EXPECT_EQ(segment, 1) << "\"Clients\"";
    EXPECT_TRUE(hint);
    EXPECT_EQ(customers, 2u);
    EXPECT_NE(selected, 0);
    EXPECT_EQ(lines, 3) << "Durand's three operations";
    // The strip on top, the list under it, the lines below the list.
    EXPECT_GE(list.top(), strip.bottom());
    // QRect's bottom is its last line, top + height - 1. A list from 70 with a height of 300 ends
    // at 369, and a pane that touches it starts at 370, which passes.
    EXPECT_GE(below.top(), list.bottom());
    EXPECT_GT(stripInk, 50) << "the strip's buttons";
    EXPECT_GT(listInk, 100) << "the customers' lines";
    EXPECT_GT(detailInk, 100) << "the detail's lines";
}

// A customer's name longer than its column shows cut with an ellipsis, so
// that it is not read as a whole name.
TEST_F(GroupTiersListesProgram, ACustomersNameTooLongForItsColumnShowsAnEllipsis)
{
    // Plain ASCII, so its size in bytes is also its number of characters, which the comparison
    // with the drawn text needs. It also stays below the 255 bytes that a Pascal string can hold.
    const std::string name = "Etablissements Durand-Lefebvre et Fils, menuiserie, charpente, couverture, "
                             "zinguerie, isolation, ravalement de facades et renovation de l'habitat ancien";
    std::vector<std::string> drawn;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        // One customer and no operations: the list alone is looked at.
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [&](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
                UserTiers client;
                client.type = kTiersClient;
                group.GetTiers().AddResource(group.GetTiers().GetUniqueID(), PStr(name.c_str()), &client,
                                             sizeof client, nullptr);
                return true;
            });
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        // Through the menu bar this time, where the test above sends the command's number.
        ASSERT_TRUE(ChooseMenuPath({"Groupe", "Clients", "Liste des clients"}));
        ASSERT_TRUE(WaitForEvent([&] { return window->GetSelectedDisplayItem() == 3031; }));
        DeliverQueuedEvents();
        auto* clients = dynamic_cast<ORVMainWindowGroupeClientsDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(clients, nullptr);
        auto* list = dynamic_cast<QtHostView*>(clients->GetListView()->GetCocoaView());
        ASSERT_NE(list, nullptr);
        // The name is looked for by its first two letters, since its end is expected to be
        // missing. The size test drops texts of a single character.
        for (const DrawnText& text : TextsDrawnBy(*list->Widget()))
            if (text.text.size() > 1 && text.text.startsWith(QStringLiteral("Et")))
                drawn.push_back(text.text.toStdString());
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // An ASSERT, since drawn[0] is read below.
    ASSERT_EQ(drawn.size(), 1u) << "the customer's line draws its name once";
    const QString shown = QString::fromStdString(drawn[0]);
    // If the whole name fits, the ellipsis cannot be tested, so the test stops here instead of
    // failing on the next check for the wrong reason.
    ASSERT_LT(shown.size(), static_cast<qsizetype>(name.size())) << "the name fits: nothing to see";
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << drawn[0];
    // The ellipsis is one character, so chopped(1) leaves the part of the name that is shown:
    // "Etablissements Dur…" gives "Etablissements Dur", which must begin the full name.
    EXPECT_TRUE(QString::fromStdString(name).startsWith(shown.chopped(1))) << drawn[0];
}

}  // namespace
