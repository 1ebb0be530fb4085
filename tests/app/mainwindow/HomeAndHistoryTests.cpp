// The home tree of the displays column and the window's navigation
// history: its entries, walking it back and forth, and what a selection
// after walking back drops.

#include "framework/lists/CPHierarchicView.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Entries = std::vector<std::string>;

class HomeAndHistoryTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        RecordDocumentItems();
        RecordDisplays(1, 2);
        RecordDisplays(401, 417);
        RecordDisplays(2001, 2002);
        group.members = {{11, "courant.cpte", &compte}};
        window = Open();
    }
    void TearDown() override
    {
        window->SetUserPreferences(nullptr, true);
        delete window;
        MainWindowFixture::TearDown();
    }

    // The history as "<document> <display>", the entry shown marked "*".
    Entries History() const
    {
        Entries entries;
        const CPArray_T<ORVMainWindowHistoric>& history = window->GetHistoric();
        for (unsigned int n = 1; n <= history.GetNumItems(); ++n) {
            ORVMainWindowHistoric entry;
            history.GetArrayItem(n, &entry);
            entries.push_back(std::to_string(entry.documentID) + " " + std::to_string(entry.displayID) +
                              (n == window->GetHistoricPosition() ? " *" : ""));
        }
        return entries;
    }
    // The back and forward segments.
    std::pair<bool, bool> Segments() const
    {
        const auto& segments = WindowHost(*window).FindToolbarItem("3")->segments;
        return {segments[0].enabled, segments[1].enabled};
    }

    MemberGroup group;
    TestCompte compte{"courant", nullptr};
    ORVMainWindow* window = nullptr;
};

TEST_F(HomeAndHistoryTest, TheHomeTreeListsHelpAndWebSitesOpenAndTheBanksClosed)
{
    CPHierarchicView& displays = *window->GetDisplayView();
    EXPECT_EQ(Rows(displays), (Entries{"-", "100 Aide", "  102 Guide de prise en main", "  103 Manuel d'utilisation",
                                       "  104 Questions-Réponses", "  105 Comment faire ?",
                                       "  106 Modèles de documents", "-", "300 Sites Web", "  301 Calderis",
                                       "  302 L'autoentrepreneur", "  303 URSSAF", "-", "400 Sites de banques"}));
    long banks = 0;
    ASSERT_TRUE(displays.FindItemByID(400, &banks, nullptr));
    ASSERT_EQ(displays.GetNbOfChildItems(banks), 17);
    CPHierarchicViewItem item;
    displays.GetNthChildItem(banks, 17, &item, nullptr, nullptr);
    EXPECT_EQ(item.id, 417);
    EXPECT_EQ(CPPStringToUtf8(item.name), "Société générale");
    EXPECT_EQ(item.icon, 3u);
    displays.GetNthItem(3, &item, nullptr, nullptr, nullptr);
    EXPECT_EQ(item.icon, 26u);
    displays.GetNthItem(2, &item, nullptr, nullptr, nullptr);
    EXPECT_EQ(item.icon, 0u);
    EXPECT_FALSE(item.selectable);

    // However the groups were opened, the item takes every row away.
    displays.ExpandItem(banks, true);
    long help = 0;
    displays.FindItemByID(100, &help, nullptr);
    displays.ExpandItem(help, false);
    window->SelectDocumentItem(8, false, true);
    EXPECT_EQ(displays.GetNbOfItems(), 0);
}

TEST_F(HomeAndHistoryTest, HomeChosenAgainKeepsItsDisplayAndComingFromAnAccountShowsTheHomeDisplay)
{
    window->SelectDisplay(405, false);
    window->SelectDocumentItem(1, true, true);
    EXPECT_EQ(window->GetDisplayID(), 405);

    window->SetUserPreferences(&group, true);
    ASSERT_TRUE(window->SelectDocumentItem(1001, false, true));
    window->SelectDisplay(2001, false);
    window->SelectDocumentItem(1, false, true);
    EXPECT_EQ(window->GetDisplayID(), 1);
    EXPECT_EQ(window->GetCompte(), nullptr);
}

TEST_F(HomeAndHistoryTest, WalkingBackAddsNoEntryAndANewSelectionDropsTheEntriesAhead)
{
    EXPECT_EQ(History(), (Entries{"1 1 *"}));
    EXPECT_EQ(Segments(), std::make_pair(false, false));

    window->GoHome();
    EXPECT_EQ(History(), (Entries{"1 1 *"})) << "home shown already";
    window->SetUserPreferences(&group, true);
    ASSERT_TRUE(window->SelectDocumentItem(1001, false, true));
    window->SelectDisplay(2001, false);
    window->SelectDisplay(2002, false);
    EXPECT_EQ(History(), (Entries{"1 1", "1001 2001", "1001 2002 *"}));
    EXPECT_EQ(Segments(), std::make_pair(true, false));

    window->GoBackward();
    EXPECT_EQ(window->GetDisplayID(), 2001);
    EXPECT_EQ(Segments(), std::make_pair(true, true));
    window->GoBackward();
    EXPECT_EQ(History(), (Entries{"1 1 *", "1001 2001", "1001 2002"}));
    EXPECT_EQ(window->GetSelectedDocumentItem(), 1);
    EXPECT_EQ(window->GetDisplayID(), 1);
    EXPECT_EQ(Segments(), std::make_pair(false, true));

    window->SelectDisplay(2, false);
    EXPECT_EQ(History(), (Entries{"1 1", "1 2 *"}));

    window->RestoreHistoric(5u);
    EXPECT_EQ(History(), (Entries{"1 1", "1 2 *"}));
    EXPECT_EQ(window->GetDisplayID(), 2);
    EXPECT_EQ(Segments(), std::make_pair(true, false));

    window->GoForward();
    EXPECT_EQ(History(), (Entries{"1 1", "1 2 *"})) << "nothing ahead";
}

}  // namespace
