// The account's table by assignment, its cross table and its detail in the
// main window of the running program, on Qt widgets: each chosen with the
// account's own command from its register. The tables show their toolbar,
// the table over the message, follow the selection below, keep their own
// divider records; the detail asks for its criteria at once, shows the
// lines, shows one of them in the register and comes back with the same
// search; closing the account while the detail shows leaves no display.

#include "app/account/displays/ORVMainWindowCompteBilanAffectationsDisplay.h"
#include "app/account/displays/ORVMainWindowCompteDetailDisplay.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/details/ORVDetailListView.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/files/ORV3Compte.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/ModalDialogSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// The text a static text shows on screen.
QString LabelText(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = view ? view->Widget() : nullptr;
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label && widget)
        label = widget->findChild<QLabel*>();
    return label ? label->text() : QString();
}

// Each new modal window but a message box is noted and closed, as a
// cancel does.
class CancellingModalDialogs {
public:
    CancellingModalDialogs()
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == mLast || modal->inherits("QMessageBox"))
                return;
            mLast = modal;
            titles.push_back(modal->windowTitle().toStdString());
            modal->close();
        });
        mPoll.start(20);
    }
    std::vector<std::string> titles;

private:
    QTimer mPoll;
    QPointer<QWidget> mLast;
};

class AccountAssignmentsDetailDisplays : public SampleAccountProgramTest {
protected:
    static constexpr unsigned long kAffectationsCommand = 1119;
    static constexpr unsigned long kCroiseCommand = 1120;
    static constexpr unsigned long kDetailCommand = 1106;

    static void InstallDisplayRows()
    {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetWindowFactory",
                     "ORVSetCompteServices", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 2105-2106 2300"});
    }
    static void RemoveServices()
    {
        ORVSetCompteServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetRecordDialogs(nullptr);
    }
    // The program's rows, then the sample account shown in its register
    // with operations of those amounts; null, with a failure, when it
    // cannot be shown.
    ORVMainWindow* ShowAccountWith(std::initializer_list<double> amounts)
    {
        InstallDisplayRows();
        ORVMainWindow* window = ShowSampleAccount();
        auto* list = window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
        if (!list) {
            ADD_FAILURE() << "no register";
            return nullptr;
        }
        for (double amount : amounts)
            AddSampleOperation(list->ORVCompteList::GetCompte(), amount < 0 ? "Boulangerie" : "Salaire", amount);
        DeliverQueuedEvents();
        return window;
    }
    static ORVCompte& CompteOf(ORVMainWindow& window)
    {
        return *dynamic_cast<ORVMainWindowCompteDisplay*>(window.GetCurrentDisplay())->GetCompte();
    }
    static void Select(CPTableView& table, void (*select)(CPTableSelection&))
    {
        select(*table.GetSelection());
        table.SelectionChanged();
        DeliverQueuedEvents();
    }
};

TEST_F(AccountAssignmentsDetailDisplays, TheAssignmentsAndCrossTablesShowTheirTableOverTheSubViewThatFollowsIt)
{
    const int code = Run([&] {
        ORVMainWindow* window = ShowAccountWith({-42.5});
        ASSERT_NE(window, nullptr);
        ORVCompte& compte = CompteOf(*window);

        // "Suivi des affectations" of the account's menu.
        ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(kAffectationsCommand));
        DeliverQueuedEvents();
        auto* affectations = dynamic_cast<ORVMainWindowCompteBilanAffectationsDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(affectations, nullptr);
        EXPECT_EQ(affectations->GetDisplayID(), 2105);
        ASSERT_NE(affectations->GetTableView(), nullptr);
        EXPECT_EQ(affectations->GetToolbar()->GetNbOfItems(), 5u);
        EXPECT_NE(affectations->GetTrackingMenu(), 0);
        EXPECT_NE(MenuBarItem(QString::fromUtf8("Début de période")), nullptr);
        // The assignments' own "Suivi", with its VAT choice.
        EXPECT_NE(MenuPathItem({"Suivi", "Affectations…"}), nullptr);
        EXPECT_NE(MenuPathItem({"Suivi", "TTC"}), nullptr);
        EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(affectations->GetSubDisplay()), nullptr);
        EXPECT_FALSE(affectations->GetSplitView()->IsSubViewCollapsed(2));

        // A cell: its operations below with the "Détail" menu, once; a
        // line: its chart; nothing selected: the message, neither menu.
        Select(*affectations->GetTableView(), [](CPTableSelection& s) { s.SelectCell(1, 1, 0); });
        EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(affectations->GetSubDisplay()), nullptr);
        Select(*affectations->GetTableView(), [](CPTableSelection& s) { s.SelectCell(1, 2, 0); });
        int detailMenus = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    detailMenus += menu->text().remove(QLatin1Char('&')) == QString::fromUtf8("Détail");
        EXPECT_EQ(detailMenus, 1);
        Select(*affectations->GetTableView(), [](CPTableSelection& s) { s.SelectRow(1, 0); });
        EXPECT_NE(dynamic_cast<ORVMainWindowGraphSubDisplay*>(affectations->GetSubDisplay()), nullptr);
        EXPECT_NE(MenuBarItem(QStringLiteral("Histogrammes")), nullptr);
        Select(*affectations->GetTableView(), [](CPTableSelection& s) { s.ClearSelection(); });
        EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(affectations->GetSubDisplay()), nullptr);
        EXPECT_EQ(MenuBarItem(QStringLiteral("Histogrammes")), nullptr);
        EXPECT_EQ(MenuBarItem(QStringLiteral("Nouvelle recherche")), nullptr);

        // Collapsed, then left for the cross table: its own record 1033
        // keeps its sub-view open; the table by assignment comes back
        // collapsed from record 1032.
        affectations->GetSplitView()->CollapseSubView(2, false);
        ASSERT_TRUE(affectations->DoCommand(kCroiseCommand));
        DeliverQueuedEvents();
        auto* croise = dynamic_cast<ORVMainWindowCompteBilanCroiseDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(croise, nullptr);
        EXPECT_EQ(croise->GetDisplayID(), 2106);
        EXPECT_FALSE(croise->GetSplitView()->IsSubViewCollapsed(2));
        EXPECT_NE(MenuBarItem(QStringLiteral("Trier les resources 2")), nullptr);
        EXPECT_EQ(MenuBarItem(QString::fromUtf8("Renommer la catégorie")), nullptr);
        EXPECT_NE(MenuBarItem(QString::fromUtf8("Regrouper")), nullptr);
        auto* stored = dynamic_cast<ORV3Compte*>(&compte);
        ASSERT_NE(stored, nullptr);
        ORVModuleDisplayPrefs prefs;
        EXPECT_TRUE(stored->GetModuleDisplayPrefs().ReadResource(1032, &prefs, sizeof prefs));
        EXPECT_EQ(prefs.showSecondPane, 0);

        // A period of six months: the module counts it before the toolbar
        // shows its dates.
        const QString before = LabelText(croise->GetPeriodText());
        EXPECT_FALSE(before.isEmpty());
        croise->DoCmdDefinePeriodLength(6);
        DeliverQueuedEvents();
        EXPECT_EQ(croise->GetPeriod().GetNbOfMonths(), 6);
        EXPECT_NE(LabelText(croise->GetPeriodText()), before);

        window->SelectDisplay(2105, false);
        DeliverQueuedEvents();
        affectations = dynamic_cast<ORVMainWindowCompteBilanAffectationsDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(affectations, nullptr);
        EXPECT_TRUE(affectations->GetSplitView()->IsSubViewCollapsed(2));
        EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(affectations->GetSubDisplay()), nullptr);

        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        RemoveServices();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

TEST_F(AccountAssignmentsDetailDisplays, TheDetailAsksItsCriteriaShowsALineInTheRegisterAndComesBackWithTheSearch)
{
    std::vector<std::string> dialogs;
    const int code = Run([&] {
        ORVMainWindow* window = ShowAccountWith({-42.5, 1200.0});
        ASSERT_NE(window, nullptr);

        // "Détail" of the account's menu: the criteria asked at once,
        // accepted as offered.
        auto confirming = std::make_unique<ConfirmingModalDialogs>();
        ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(kDetailCommand));
        DeliverQueuedEvents();
        dialogs = confirming->titles;
        auto* detail = dynamic_cast<ORVMainWindowCompteDetailDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->GetDisplayID(), 2300);
        EXPECT_EQ(detail->GetToolbar()->GetNbOfItems(), 6u);
        EXPECT_TRUE(detail->HasOwnSearch());
        EXPECT_EQ(detail->GetNbOfItems(), 2u);
        EXPECT_NE(MenuBarItem(QStringLiteral("Nouvelle recherche")), nullptr);
        EXPECT_NE(MenuBarItem(QStringLiteral("Voir dans la Liste")), nullptr);

        // "Voir dans la Liste" on the first line: the register of the same
        // window, the operation selected there.
        ASSERT_NE(detail->GetListView(), nullptr);
        detail->GetListView()->SelectLine(0, true);
        ASSERT_TRUE(detail->DoCommand(9001));
        DeliverQueuedEvents();
        auto* list = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(window->GetSelectedDisplayItem(), 2001);
        std::int64_t selected = -1;
        EXPECT_TRUE(list->GetFirstSelectedLine(&selected));
        EXPECT_EQ(MenuBarItem(QStringLiteral("Nouvelle recherche")), nullptr);

        // Back to the detail: the same search, without asking again.
        window->SelectDisplay(2300, false);
        DeliverQueuedEvents();
        detail = dynamic_cast<ORVMainWindowCompteDetailDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(detail, nullptr);
        EXPECT_TRUE(detail->HasOwnSearch());
        EXPECT_EQ(detail->GetNbOfItems(), 2u);
        EXPECT_EQ(confirming->titles.size(), dialogs.size());
        confirming.reset();

        // Closing the account while the detail shows: the detail goes once,
        // the window keeps no display of it.
        gContainer->CloseAllComptes();
        DeliverQueuedEvents();
        EXPECT_EQ(dynamic_cast<ORVMainWindowCompteDetailDisplay*>(window->GetCurrentDisplay()), nullptr);
        EXPECT_EQ(MenuBarItem(QStringLiteral("Nouvelle recherche")), nullptr);
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        RemoveServices();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_EQ(dialogs.size(), 1u) << "the criteria, once";
    EXPECT_NE(dialogs[0].find("Détail"), std::string::npos) << dialogs[0];
}

TEST_F(AccountAssignmentsDetailDisplays, ACancelledFirstSearchLeavesAnEmptyDetailWithBothSearchCommandsEnabled)
{
    std::vector<std::string> dialogs;
    const int code = Run([&] {
        ORVMainWindow* window = ShowAccountWith({-42.5});
        ASSERT_NE(window, nullptr);
        {
            CancellingModalDialogs cancelling;
            ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(kDetailCommand));
            DeliverQueuedEvents();
            dialogs = cancelling.titles;
        }
        auto* detail = dynamic_cast<ORVMainWindowCompteDetailDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(detail, nullptr);
        EXPECT_FALSE(detail->HasOwnSearch());
        EXPECT_EQ(detail->GetNbOfItems(), 0u);
        for (unsigned long command : {4400ul, 4401ul}) {
            bool enabled = false;
            bool marked = false;
            EXPECT_TRUE(detail->GetCommandState(command, &enabled, &marked));
            EXPECT_TRUE(enabled) << command;
        }
        // Leaving and coming back without criteria asks again.
        window->SelectDisplay(2001, false);
        DeliverQueuedEvents();
        {
            CancellingModalDialogs cancelling;
            window->SelectDisplay(2300, false);
            DeliverQueuedEvents();
            EXPECT_TRUE(cancelling.titles.empty()) << "a state without criteria keeps the filter";
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        RemoveServices();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_EQ(dialogs.size(), 1u);
}

}  // namespace
