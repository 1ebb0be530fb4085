// The group's reference lists, settings and rate update in the running
// program: the sample group with two business accounts, "Courant" and
// "Livret", and six categories of the group, each account holding
// operations in some of them. Chosen in the group's displays column,
// "Catégories" shows its strip and its list, and one category selected
// shows its operations of both accounts below; "Préférences" under
// "Paramètres du groupe" shows the group's nine tabs; the currencies'
// "Mettre à jour le cours des devises" opens the update assistant, which
// "Quitter" ends, leaving the rate update display's blank page.

#include "app/account/document/ORVCompte.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/assistants/ORVUserPrefsTabFormView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplays.h"
#include "app/group/window/ORVMainWindowGroupePrefsDisplay.h"
#include "app/group/window/ORVMainWindowUpdateDevisesDisplay.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

const QString kListsUpdaterTitle = QStringLiteral("Assistant de mise à jour des devises");
const char* const kListsCategories[] = {"Alimentation", "Loyer", "Salaire", "Loisirs", "Santé", "Transports"};

class GroupListsProgram : public GroupProgramTest {
protected:
    // The sample group with its two business accounts and six categories,
    // written and closed, then the group chosen in the window with the
    // program's rows of these displays installed.
    ORVMainWindow* ShowGroupWithCategories()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group",
                     "ORVSetDisplayDetailService", "ORVMainWindowRegistry::RegisterDisplays 1901",
                     "ORVMainWindowRegistry::RegisterDisplays 1902-1909 3071 3101 3112 3113"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            for (const char* name : kListsCategories) {
                unsigned char text[256];
                CPUtf8ToPString(name, text);
                Categorie categorie;
                short id = 0;
                if (position == 1) {
                    id = group.GetCategories().GetUniqueID();
                    group.GetCategories().AddResource(id, text, categorie, nullptr);
                }
                CPResourceSet& own = compte->GetCategories();
                // The group's lists reach an account made in it; a name it
                // lacks is refused with an error.
                short ownID = 0;
                try {
                    ownID = own.GetResourceID(text);
                } catch (...) {  // a bare code
                }
                if (ownID == 0) {
                    ownID = own.GetUniqueID();
                    own.AddResource(ownID, text, &categorie, sizeof categorie, nullptr);
                }
                // Rent in both accounts, the rest in the first one only.
                const bool rent = std::string(name) == "Loyer";
                if (!rent && position != 1)
                    continue;
                for (int n = 1; n <= (rent ? 2 : 1); ++n) {
                    Operation op;
                    op.date = CPGetDate(static_cast<unsigned short>(n * 5), 3, 2026);
                    op.mois = 3;
                    op.montant = rent ? -350.0 * position : -42.0;
                    op.status = kOpEngagee;
                    op.categorie = ownID;
                    SetPascal(op.libelle, name);
                    unsigned int index = 0;
                    compte->AddOperation(op, &index, false);
                }
            }
            // The group's category details cover its business accounts.
            group.CheckModule(position, kORVUserProComptesModule, true);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant", "Livret"}, fill);
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true))
            return nullptr;
        return window;
    }
    // The entry of the displays column clicked, its section opened first.
    template <class Display>
    static Display* Choose(ORVMainWindow& window, short sectionID, short displayID)
    {
        ORVMainWindowDisplayView& column = *window.GetDisplayView();
        long ref = 0;
        long line = 0;
        if (sectionID != 0 && column.FindItemByID(sectionID, &ref, &line) && !column.IsExpanded(ref))
            column.ExpandItem(ref, true);
        if (!ClickDisplayEntry(window, displayID))
            return nullptr;
        DeliverQueuedEvents();
        return dynamic_cast<Display*>(window.GetCurrentDisplay());
    }
    static QImage Grab(ORVMainWindow& window, const std::string& name)
    {
        QImage image;
        if (auto* view = dynamic_cast<QtHostView*>(window.GetRightContainer()->GetCocoaView())) {
            image = view->Widget()->grab().toImage();
            image.save(QString::fromStdString(TestOutputPath(name)));
        }
        return image;
    }
    static QImage GrabPane(CPPane* pane, const std::string& name)
    {
        QImage image;
        if (auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr) {
            image = view->Widget()->grab().toImage();
            image.save(QString::fromStdString(TestOutputPath(name)));
        }
        return image;
    }
    // The visible button of a top-level window (not the assistant's) whose
    // tool tip reads `text`.
    static QAbstractButton* ToolbarButton(const QString& text)
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowTitle() == kListsUpdaterTitle)
                continue;
            for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->toolTip() == text)
                    return button;
        }
        return nullptr;
    }
    static void LeaveAndCloseComptes(ORVMainWindow& window)
    {
        window.SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    }
};

TEST_F(GroupListsProgram, TheCategoriesShowTheSelectedOnesLinesAndTheSettingsTheirNineTabs)
{
    unsigned int buttons = 0;
    unsigned int lines = 0;
    unsigned int detailLines = 0;
    std::set<std::string> detailAccounts;
    bool showSolde = false;
    bool categoriesGrabbed = false, stripGrabbed = false, listGrabbed = false, detailGrabbed = false;
    std::vector<short> panes;
    int tabsGrabbed = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowGroupWithCategories();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();

        // "Catégories": the strip, the list and, for one category, its
        // lines of both accounts below.
        auto* categories = Choose<ORVMainWindowGroupeCategoriesDisplay>(*window, 1900, 1903);
        ASSERT_NE(categories, nullptr);
        buttons = categories->GetToolbar()->GetNbOfItems();
        lines = static_cast<unsigned int>(categories->GetListView()->GetNbOfLines());
        long loyer = -1;
        for (long row = 0; row < static_cast<long>(categories->GetListView()->GetNbOfLines()); ++row) {
            const unsigned int index = categories->ListToDataIndex(row + 1);
            const short id = categories->GetGroupDocument().GetCategories().GetNthResource(static_cast<short>(index),
                                                                                          true);
            unsigned char name[256] = {0};
            categories->GetGroupDocument().GetCategories().GetResourceName(id, name);
            if (CPPStringToUtf8(name) == "Loyer")
                loyer = row;
        }
        ASSERT_GE(loyer, 0);
        categories->GetListView()->SetSelection({loyer});
        categories->UserSelectionChanged();
        DeliverQueuedEvents();
        auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(categories->GetSubDisplay());
        ASSERT_NE(detail, nullptr);
        showSolde = detail->GetShowSolde();
        detailLines = detail->GetNbOfItems();
        for (unsigned int n = 1; n <= detail->GetNbOfItems(); ++n) {
            DetailItem item;
            detail->GetDetailItem(n, &item);
            unsigned char name[256] = {0};
            if (item.compte)
                item.compte->GetName(name);
            detailAccounts.insert(CPPStringToUtf8(name));
        }
        categoriesGrabbed = !Grab(*window, "group_categories.png").isNull();
        stripGrabbed = !GrabPane(categories->GetToolbar(), "group_categories_strip.png").isNull();
        listGrabbed = !GrabPane(categories->GetListView(), "group_categories_list.png").isNull();
        detailGrabbed = !GrabPane(categories->GetSubViewContainer(), "group_categories_lines.png").isNull();

        // "Préférences" under "Paramètres du groupe": the nine tabs.
        auto* settings = Choose<ORVMainWindowGroupePrefsDisplay>(*window, 1900, 1901);
        ASSERT_NE(settings, nullptr);
        for (short tab = 1; tab <= kORVUserPrefsTabCount; ++tab) {
            settings->GetForm()->SetPaneID(ORVUserPrefsPaneOfTab(tab), nullptr);
            DeliverQueuedEvents();
            panes.push_back(settings->GetForm()->GetPaneID());
            tabsGrabbed += !Grab(*window, "group_settings_tab" + std::to_string(tab) + ".png").isNull();
        }
        LeaveAndCloseComptes(*window);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(buttons, 5u) << "add, delete, modify, sort and the default columns";
    EXPECT_GE(lines, 6u);
    EXPECT_TRUE(showSolde);
    EXPECT_EQ(detailLines, 4u) << "two rents in each account";
    EXPECT_EQ(detailAccounts, (std::set<std::string>{"Courant", "Livret"}));
    EXPECT_TRUE(categoriesGrabbed);
    EXPECT_TRUE(stripGrabbed);
    EXPECT_TRUE(listGrabbed);
    EXPECT_TRUE(detailGrabbed);
    EXPECT_EQ(panes, (std::vector<short>{23, 24, 1, 2, 20, 19, 12, 11, 26}));
    EXPECT_EQ(tabsGrabbed, 9);
}

// The web engine starts once a process and cannot start again after its
// application is gone: the rate update display's web page runs the
// program in a process of its own, which reports from there.
TEST_F(GroupListsProgram, TheCurrenciesUpdateButtonOpensTheAssistantWhichQuitterEndsOnABlankPage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool assistantEnded = false;
            bool quitFound = false;
            bool buttonFound = false;
            short afterQuit = 0;
            bool blankPage = false;
            const int code = Run([&] {
                ORVMainWindow* window = ShowGroupWithCategories();
                if (!window)
                    return;
                DeliverQueuedEvents();
                if (!Choose<ORVMainWindowGroupeDevisesDisplay>(*window, 1900, 1902))
                    return;
                QAbstractButton* update = ToolbarButton(QStringLiteral("Mettre à jour le cours des devises"));
                buttonFound = update != nullptr;
                if (!update)
                    return;
                // Clicked from the run loop, so that the steps wait for the
                // assistant's modal run however it starts.
                QTimer::singleShot(0, update, [update] { QTest::mouseClick(update, Qt::LeftButton); });
                assistantEnded = InAssistantRun(kListsUpdaterTitle, [&] {
                    QAbstractButton* quit =
                        ButtonReading(WindowTitled(kListsUpdaterTitle), QStringLiteral("Quitter"));
                    quitFound = quit != nullptr;
                    if (quit)
                        QTest::mouseClick(quit, Qt::LeftButton);
                });
                DeliverQueuedEvents();
                afterQuit = window->GetSelectedDisplayItem();
                auto* rates = dynamic_cast<ORVMainWindowUpdateDevisesDisplay*>(window->GetCurrentDisplay());
                blankPage = rates && rates->GetStartPage()[0] == 0 && rates->GetOpenAssistant() == nullptr;
                LeaveAndCloseComptes(*window);
            });
            std::string problems;
            if (code != 0)
                problems += "the run ended with " + std::to_string(code) + "\n";
            if (!buttonFound)
                problems += "the currencies' strip has no update button\n";
            if (!quitFound)
                problems += "the update assistant has no Quitter button in its modal run\n";
            if (!assistantEnded)
                problems += "the update assistant did not end\n";
            if (afterQuit != 1909)
                problems += "the window shows display " + std::to_string(afterQuit) + ", not the rate update\n";
            if (!blankPage)
                problems += "the rate update display does not stay on its blank page\n";
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
