// The keys of the group's lists in the running program: in the accounts
// list, the invoices, the group's detail and the budget, a line (a cell)
// clicked and the Delete key pressed does what Backspace does there: the
// accounts list asks whether to take the account out of the group and the
// invoices whether to delete the document, as "Effacer" does, and the
// confirmed question takes it out; the detail, whose "Effacer" stays
// greyed, and the budget, where only the menu's "Effacer" clears cells,
// ask nothing and clear nothing.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeFacturesDisplay.h"
#include "app/details/ORVDetailListView.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/window/ORVMainWindowGroupeBudgetDisplay.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/group/window/ORVMainWindowGroupeDetailDisplay.h"
#include "app/group/window/ORVUserComptesViews.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPPeriod.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ModalDialogSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The item view that shows a list pane.
QAbstractItemView* ItemViewOf(CPPane& pane)
{
    QWidget* widget = WidgetOf(pane);
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        return view;
    return widget ? widget->findChild<QAbstractItemView*>() : nullptr;
}

// The view's line `row` (0-based) clicked in its middle column; false when
// the view has no such line.
bool ClickLine(QAbstractItemView& view, int row)
{
    const QAbstractItemModel& model = *view.model();
    if (row < 0 || row >= model.rowCount())
        return false;
    const QModelIndex index = model.index(row, model.columnCount() / 2);
    view.scrollTo(index);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    DeliverQueuedEvents();
    return true;
}

// What one list's keys met: each key's questions, and the state of what
// the key would clear before and after each.
struct Met {
    std::vector<std::vector<std::string>> questions;
    std::vector<double> states;
};

class ListDeleteKeysProgram : public GroupProgramTest {
protected:
    void TearDown() override
    {
        ORVSetUserServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ORVSetUserCommandServices(nullptr);
        ORVSetDisplayDetailService(nullptr);
        ORVSetRecordDialogs(nullptr);
        GroupProgramTest::TearDown();
    }

    // Backspace declined, Delete declined, then Delete confirmed, each on
    // the line `press` clicks, with `state` read before the first and after
    // each.
    Met PressKeys(const std::function<QWidget*()>& press, const std::function<double()>& state)
    {
        Met met;
        met.states.push_back(state());
        const struct {
            Qt::Key key;
            bool confirm;
        } presses[] = {{Qt::Key_Backspace, false}, {Qt::Key_Delete, false}, {Qt::Key_Delete, true}};
        for (const auto& p : presses) {
            std::vector<std::string> asked;
            ProgramBoxAnswering boxes([&](QMessageBox& box) {
                asked.push_back(box.text().toStdString());
                for (QAbstractButton* button : box.buttons())
                    if ((box.buttonRole(button) == QMessageBox::AcceptRole ||
                         box.buttonRole(button) == QMessageBox::YesRole) == p.confirm) {
                        button->click();
                        return true;
                    }
                return false;
            });
            QWidget* target = press();
            if (!target) {
                ADD_FAILURE() << "no line to press the key on";
                break;
            }
            QTest::keyClick(target, p.key);
            DeliverQueuedEvents();
            met.questions.push_back(asked);
            met.states.push_back(state());
        }
        return met;
    }
};

TEST_F(ListDeleteKeysProgram, TheDeleteKeyDoesWhatBackspaceDoesInTheAccountsListTheInvoicesTheDetailAndTheBudget)
{
    Met comptes, factures, detail, budget;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetDialogDescriptionProvider",
                     "ORVSetRecordDialogs", "CPSetSelectionService", "ORVSetGroupeDisplayCommands",
                     "ORVSetDisplayDetailService", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        // Two accounts (one to take out), two invoices, two operations and
        // a budget item.
        const auto fill = [](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            if (position == 1) {
                for (const char* libelle : {"Facture cuisine", "Facture salle de bains"}) {
                    Facture facture;
                    facture.header.etat = kEtatFacture;
                    facture.header.date = CPGetDate(2, 3, 2024);
                    SetPascal(facture.header.libelle, Utf8ToMacRoman(libelle));
                    facture.header.total_ht = facture.header.total_ttc = facture.header.solde = 100;
                    unsigned int at = 0;
                    group.AddFacture(facture, &at, false);
                }
                for (const char* libelle : {"Loyer", "Marché"}) {
                    Operation op;
                    op.date = CPGetDate(5, 3, 2024);
                    op.mois = 3;
                    op.montant = -50;
                    SetPascal(op.libelle, libelle);
                    unsigned int at = 0;
                    compte->AddOperation(op, &at, false);
                }
                CPArray_T<BudgetItem> months(5);
                group.GetPostes().AddResource(group.GetPostes().GetUniqueID(), PStr("Habitation"), Poste(), months,
                                              nullptr);
            }
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant", "Epargne"}, fill);
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();

        // The accounts list: "Epargne" taken out of the group.
        auto* list = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(list, nullptr);
        comptes = PressKeys(
            [&]() -> QWidget* {
                QAbstractItemView* view = ItemViewOf(*list->GetListView());
                int epargne = -1;
                unsigned char name[256] = {0};
                for (int row = 0; view && row < view->model()->rowCount(); ++row) {
                    const CPResID id = list->GetRow(row + 1).id;
                    if (id != 0 && CPPStringToUtf8(group->GetComptes().GetResourceName(id, name)) == "Epargne")
                        epargne = row;
                }
                return view && ClickLine(*view, epargne) ? view : nullptr;
            },
            [&] { return group->GetNbOfComptes(); });

        // The invoices: the first deleted.
        ASSERT_TRUE(ChooseMenuPath({"Groupe", "Factures"}));
        auto* invoices = dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(invoices, nullptr);
        factures = PressKeys(
            [&]() -> QWidget* {
                QTableView* view = FacturesTableOf(*invoices);
                return view && ClickLine(*view, 0) ? view : nullptr;
            },
            [&] { return group->GetNbOfFactures(); });

        // The group's detail over both operations: its criteria confirmed
        // as they stand.
        {
            ConfirmingModalDialogs criteria;
            ASSERT_TRUE(ClickDisplayEntry(*window, ORVMainWindowGroupeDetailDisplay::kDisplayID));
        }
        auto* shown = dynamic_cast<ORVMainWindowGroupeDetailDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(WaitForEvent([&] { return shown->GetNbOfItems() >= 2; }));
        detail = PressKeys(
            [&]() -> QWidget* {
                QAbstractItemView* view = ItemViewOf(*shown->GetListView());
                return view && ClickLine(*view, 0) ? view : nullptr;
            },
            [&] { return shown->GetNbOfItems(); });

        // The budget: a budgeted month of the item, its cell chosen.
        ASSERT_TRUE(ChooseMenuPath({"Activité", "Budget"}));
        auto* sheet = dynamic_cast<ORVMainWindowGroupeBudgetDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(sheet, nullptr);
        sheet->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        sheet->PeriodChanged();
        const short poste = group->GetPostes().GetNthResource(1, true);
        group->GetTotaux()->SetBudgetValue(poste, 3, 2024, -600);
        sheet->GetTable().CellsChanged();
        DeliverQueuedEvents();
        const auto budgeted = [&] { return sheet->GetTable().GetNumData(1, 3, 2, nullptr, nullptr, nullptr); };
        budget = PressKeys(
            [&]() -> QWidget* {
                sheet->GetTableView()->GetSelection()->SelectCell(3, 1, 0);
                sheet->GetTableView()->SelectionChanged();
                DeliverQueuedEvents();
                QWidget* cells = WidgetOf(*sheet->GetTableView());
                if (cells)
                    cells->setFocus();
                return cells;
            },
            budgeted);
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();

    // Where Backspace asks, Delete asks the same; the account and the
    // invoice go once confirmed, and only then.
    const struct {
        const char* name;
        const Met& met;
        double before;  // the accounts, the invoices, the detail's lines (0: as many as shown), the cell
        bool asks;
    } lists[] = {{"accounts list", comptes, 2, true},
                 {"invoices", factures, 2, true},
                 {"detail", detail, 0, false},
                 {"budget", budget, -600, false}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(l.met.questions.size(), 3u);
        ASSERT_EQ(l.met.states.size(), 4u);
        const double before = l.met.states[0];
        if (l.before != 0) {
            EXPECT_EQ(before, l.before);
        }
        EXPECT_EQ(l.met.questions[0].size(), l.asks ? 1u : 0u) << "Backspace";
        EXPECT_EQ(l.met.questions[1], l.met.questions[0]) << "Delete asks what Backspace asks";
        EXPECT_EQ(l.met.questions[2], l.met.questions[0]);
        EXPECT_EQ(l.met.states[1], before) << "Backspace declined";
        EXPECT_EQ(l.met.states[2], before) << "Delete declined";
        EXPECT_EQ(l.met.states[3], l.asks ? before - 1 : before) << "Delete confirmed";
    }
}

}  // namespace
