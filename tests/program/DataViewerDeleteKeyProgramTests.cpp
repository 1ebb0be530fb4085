// The Delete key in the data viewer lists of the running program: the
// group's categories and budget items (its settings in the displays
// column), its customers, suppliers, parties, articles and deals (the menu
// bar), its VAT rates and returns (the "Comptabilité" menu, each in a
// window of its own), and the account's categories, parties, deals and
// VAT rates (the account's displays column). In each, a line clicked and
// the Delete key pressed asks what Backspace asks, and the confirmed
// question takes the line out.

#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPDataViewer.h"
#include "framework/lists/CPDataViewerViews.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// What one list's keys met: each key's questions and the list's lines
// before the first and after each.
struct Met {
    std::vector<std::vector<std::string>> questions;
    std::vector<int> lines;
};

class DataViewerDeleteKeyProgram : public GroupProgramTest {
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

    // A record named `name` of `set`, of the set's own size, `record`'s
    // bytes first.
    template <class Record>
    static void AddRecord(CPResourceSet& set, const char* name, const Record& record)
    {
        std::vector<unsigned char> bytes(std::max<std::size_t>(set.GetDefaultSize(), sizeof record));
        std::memcpy(bytes.data(), &record, sizeof record);
        set.AddResource(set.GetUniqueID(), PStr(name), bytes.data(), static_cast<unsigned int>(bytes.size()),
                        nullptr);
    }

    // The item view of a data viewer's list.
    static QAbstractItemView* ItemViewOf(CPPane* pane)
    {
        QWidget* widget = pane ? WidgetOf(*pane) : nullptr;
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            return view;
        return widget ? widget->findChild<QAbstractItemView*>() : nullptr;
    }
    // The list the step shows: in a window it opened, else in the main
    // window's display.
    static QAbstractItemView* ListShown(ORVMainWindow& window, const TopLevelWindows& before)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.contains(top) && top->isVisible())
                if (auto* view = top->findChild<QAbstractItemView*>())
                    return view;
        auto* viewer = dynamic_cast<CPDataViewer*>(window.GetCurrentDisplay());
        return viewer ? ItemViewOf(viewer->GetListView()) : nullptr;
    }
    // The entry of the displays column clicked, its section opened first.
    static bool ChooseEntry(ORVMainWindow& window, short sectionID, short displayID)
    {
        ORVMainWindowDisplayView& column = *window.GetDisplayView();
        long ref = 0;
        long line = 0;
        if (sectionID != 0 && column.FindItemByID(sectionID, &ref, &line) && !column.IsExpanded(ref))
            column.ExpandItem(ref, true);
        DeliverQueuedEvents();
        return ClickDisplayEntry(window, displayID) && window.GetSelectedDisplayItem() == displayID;
    }

    // The first line clicked, then Backspace declined, Delete declined and
    // Delete confirmed, the list's lines counted before and after each.
    static Met PressKeys(QAbstractItemView& view)
    {
        Met met;
        const QPointer<QAbstractItemView> held(&view);
        const auto lines = [&] { return held ? held->model()->rowCount() : -1; };
        met.lines.push_back(lines());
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
            if (!held || held->model()->rowCount() < 1) {
                ADD_FAILURE() << "no line to press the key on";
                break;
            }
            const QModelIndex first = held->model()->index(0, held->model()->columnCount() / 2);
            held->scrollTo(first);
            QTest::mouseClick(held->viewport(), Qt::LeftButton, {}, held->visualRect(first).center());
            DeliverQueuedEvents();
            QTest::keyClick(held, p.key);
            DeliverQueuedEvents();
            met.questions.push_back(asked);
            met.lines.push_back(lines());
        }
        return met;
    }
};

TEST_F(DataViewerDeleteKeyProgram, TheDeleteKeyAsksWhatBackspaceAsksInEveryDataViewerList)
{
    struct Road {
        const char* name;
        std::function<bool(ORVMainWindow&)> show;
        bool account;  // shown from the account's page
    };
    const auto entry = [](short section, short display) {
        return [=](ORVMainWindow& window) { return ChooseEntry(window, section, display); };
    };
    // An item of the menu bar, in whichever menu or sub-menu holds it.
    const auto menu = [](const char* title) {
        return [title](ORVMainWindow&) {
            QAction* item = ValidatedMenuBarItem(QString::fromUtf8(title));
            if (!item || !item->isEnabled())
                return false;
            item->trigger();
            DeliverQueuedEvents();
            return true;
        };
    };
    const auto path = [](const char* menuTitle, const char* title) {
        return [=](ORVMainWindow&) { return ChooseMenuPath({menuTitle, title}); };
    };
    const std::vector<Road> roads = {
        {"group's categories", entry(kORVGroupeParametresDisplay, kORVGroupePrefsCategoriesDisplay), false},
        {"group's budget items",
         [](ORVMainWindow&) {
             return ChooseMenuPath({"Activité", "Budget"}) && ChooseMenuPath({"Budget", "Postes budgétaires…"});
         },
         false},
        {"customers", menu("Liste des clients"), false},
        {"suppliers", menu("Liste des fournisseurs"), false},
        {"parties", menu("Liste des tiers"), false},
        {"articles", menu("Liste des articles"), false},
        {"deals", menu("Liste des affaires"), false},
        {"VAT rates", path("Comptabilité", "Taux de TVA"), false},
        {"VAT returns", path("Comptabilité", "Déclaration de TVA"), false},
        {"account's categories", entry(2900, 2902), true},
        {"account's parties", entry(2900, 2922), true},
        {"account's payment modes", entry(2900, 2905), true},
    };
    std::vector<Met> met(roads.size());
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetDialogDescriptionProvider",
                     "CPSetMenuDescriptionProvider", "CPSetApplicationStringTable", "ORVSetRecordDialogs",
                     "CPSetSelectionService", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "CPSetLocalMenuItemSource", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDisplays 1901",
                     "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111",
                     "ORVMainWindowRegistry::RegisterDisplays 1902-1909 3071 3101 3112 3113",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        // One record of each list more than the sample has, used by no
        // operation.
        const auto fill = [](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            Categorie categorie;
            group.GetCategories().AddResource(group.GetCategories().GetUniqueID(), PStr("Essai"), categorie, nullptr);
            CPArray_T<BudgetItem> months(5);
            group.GetPostes().AddResource(group.GetPostes().GetUniqueID(), PStr("Essai"), Poste(), months, nullptr);
            for (const TypeOfTiers type : {kTiersClient, kTiersFournisseur, kTiersAutre}) {
                UserTiers tiers;
                tiers.type = type;
                AddRecord(group.GetTiers(), type == kTiersClient ? "Client essai"
                                            : type == kTiersFournisseur ? "Fournisseur essai"
                                                                        : "Autre essai",
                          tiers);
            }
            AddRecord(group.GetArticles(), "Article essai", Article());
            AddRecord(group.GetAffaires(), "Affaire essai", UserAffaire());
            AddRecord(group.GetTVAs(), "TVA essai", TauxTVA());
            AddRecord(group.GetDeclarationsTVA(), "Déclaration essai", DeclarationTVA());
            AddRecord(compte->GetCategories(), "Essai", Categorie());
            AddRecord(compte->GetTiers(), "Tiers essai", UserTiers());
            AddRecord(compte->GetModes(), "Mode essai", Mode());
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        for (std::size_t n = 0; n < roads.size(); ++n) {
            SCOPED_TRACE(roads[n].name);
            const short page = roads[n].account ? ORVMainWindow::kFirstMember : ORVMainWindow::kGroupDocument;
            if (window->GetSelectedDocumentItem() != page) {
                ASSERT_TRUE(window->SelectDocumentItem(page, false, true));
                DeliverQueuedEvents();
            }
            const TopLevelWindows before;
            QAbstractItemView* view = roads[n].show(*window) ? ListShown(*window, before) : nullptr;
            if (!view) {
                ADD_FAILURE() << "the list does not show";
                continue;
            }
            met[n] = PressKeys(*view);
            // A list of its own window closes again.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (!before.contains(top) && top->isVisible())
                    top->close();
            DeliverQueuedEvents();
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    const std::string question = "Etes-vous sûr de vouloir supprimer les éléments sélectionnés\u00a0?";
    // The first question a key met: the list's own, before any the
    // confirmed deletion asks of the line's record.
    const auto firstOf = [](const std::vector<std::string>& asked) { return asked.empty() ? "" : asked.front(); };
    for (std::size_t n = 0; n < roads.size(); ++n) {
        SCOPED_TRACE(roads[n].name);
        const Met& m = met[n];
        if (m.questions.size() != 3 || m.lines.size() != 4) {
            ADD_FAILURE() << "the keys were not all pressed";
            continue;
        }
        EXPECT_EQ(firstOf(m.questions[0]), question) << "Backspace";
        EXPECT_EQ(m.questions[1], m.questions[0]) << "Delete asks what Backspace asks";
        EXPECT_EQ(firstOf(m.questions[2]), question) << "Delete";
        EXPECT_EQ(m.lines[1], m.lines[0]) << "Backspace declined";
        EXPECT_EQ(m.lines[2], m.lines[0]) << "Delete declined";
        EXPECT_LT(m.lines[3], m.lines[0]) << "Delete confirmed";
    }
}

}  // namespace
