// An account's entries in a main window's displays column: which rows its
// type shows, how they are expanded, and which display comes first.

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/displays/ORVMainWindowCompteItem.h"
#include "tests/app/account/displays/CompteDisplaysTestSupport.h"

#include <string>
#include <utility>
#include <vector>

namespace {

class CompteItem : public CompteWindowFixture {
protected:
    void SetUp() override
    {
        CompteWindowFixture::SetUp();
        RecordDisplays(1, 2999);
    }
    bool SettingsExpanded()
    {
        long ref = 0;
        long line = 0;
        return window->GetDisplayView()->FindItemByID(2900, &ref, &line) &&
               window->GetDisplayView()->IsExpanded(ref);
    }
};

TEST_F(CompteItem, TheAccountTypeDecidesWhichEntriesAreListed)
{
    struct Case {
        short type;
        bool titres;
        std::vector<long> suivi;
        std::vector<long> settings;
    };
    const Case cases[] = {
        {1, false, {2001, 2002, 2003, 2004, 2005, 2500}, {2901, 2902, 2905, 2904, 2922, 2909, 2906, 2907, 2910}},
        {5, false, {2001, 2002, 2500}, {2901, 2902, 2905, 2904, 2922, 2909, 2906, 2907}},
        {7, false, {2001, 2500}, {2901, 2902, 2922, 2909, 2906, 2907}},
        {2, true, {2001, 2002, 2003, 2004, 2005, 2400, 2500},
         {2901, 2902, 2905, 2904, 2922, 2909, 2906, 2907, 2910, 2401}},
    };
    for (const Case& c : cases) {
        first.type = c.type;
        first.hasTitres = c.titres;
        ASSERT_TRUE(window->SelectDocumentItem(1001, true, true));
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Entries(2000), c.suivi);
        EXPECT_EQ(Entries(2100), (std::vector<long>{2300, 2201}));
        EXPECT_EQ(Entries(2900), c.settings);
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, true, false);
        long ref = 0;
        long line = 0;
        EXPECT_FALSE(window->GetDisplayView()->FindItemByID(2000, &ref, &line)) << "the rows go with the item";
    }
}

TEST_F(CompteItem, TheFirstDisplayFollowsTheOneTheWindowWasOn)
{
    window->SelectDocumentItem(ORVMainWindow::kHomeDocument, true, true);
    window->SelectDocumentItem(1001, false, true);
    EXPECT_EQ(window->GetDisplayID(), 2001) << "from home: the register";

    window->SelectDisplay(2500, false);
    window->SelectDocumentItem(1002, false, true);
    EXPECT_EQ(window->GetDisplayID(), 2500) << "from an account's notes: the next account's notes";

    window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, false);
    window->SelectDisplay(1005, false);
    window->SelectDocumentItem(1001, false, true);
    EXPECT_EQ(window->GetDisplayID(), 2002) << "from the group's curve: the account's curve";
}

TEST_F(CompteItem, TheSettingsExpansionPassesToTheNextAccountUnlessItSavedItsOwn)
{
    window->SelectDocumentItem(1001, true, false);
    EXPECT_TRUE(SettingsExpanded());
    long ref = 0;
    long line = 0;
    ASSERT_TRUE(window->GetDisplayView()->FindItemByID(2900, &ref, &line));
    window->GetDisplayView()->ExpandItem(ref, false);
    window->SelectDocumentItem(1002, true, false);
    EXPECT_FALSE(SettingsExpanded()) << "no saved state: the window's flag";

    // The first account saved its outline with the settings closed; open
    // them there and the third visit shows them open, whatever the flag.
    window->SelectDocumentItem(1001, true, false);
    EXPECT_FALSE(SettingsExpanded());
    ASSERT_TRUE(window->GetDisplayView()->FindItemByID(2900, &ref, &line));
    window->GetDisplayView()->ExpandItem(ref, true);
    window->SelectDocumentItem(1002, true, false);
    ASSERT_TRUE(window->GetDisplayView()->FindItemByID(2900, &ref, &line));
    window->GetDisplayView()->ExpandItem(ref, false);
    window->SelectDocumentItem(1001, true, false);
    EXPECT_FALSE(window->GetSettingsExpanded());
    EXPECT_TRUE(SettingsExpanded()) << "the saved array wins over the flag";
    CPHierViewState saved;
    EXPECT_TRUE(second.GetPreferences().LoadArray(ORVMainWindowCompteItem::kOutlineStateID, saved));
}

TEST_F(CompteItem, AnAccountClosingIsForgottenAndLeftAndItsListSavesNothing)
{
    window->SelectDocumentItem(1001, true, false);
    auto* item = dynamic_cast<ORVMainWindowCompteItem*>(window->GetDocumentItem());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetCompte(), &first);
    container.BroadcastMessage(kORVContainerMessage, kORVCompteClosed, &second.AsDocument());
    EXPECT_EQ(item->GetCompte(), &first);
    // The window leaves the account shown as it closes.
    container.BroadcastMessage(kORVContainerMessage, kORVCompteClosed, &first.AsDocument());
    EXPECT_NE(window->GetSelectedDocumentItem(), 1001);
    EXPECT_EQ(dynamic_cast<ORVMainWindowCompteItem*>(window->GetDocumentItem()), nullptr);
    CPHierViewState saved;
    EXPECT_FALSE(first.GetPreferences().LoadArray(ORVMainWindowCompteItem::kOutlineStateID, saved));
}

// The install puts the "Filtres" row after "Détail"; refreshing the filter
// sheets' rows: nothing while "Analyse" holds no "Filtres" row; then that row
// becomes the base sheet and one entry per sheet, at its place, and the given
// entry is selected.
TEST_F(CompteItem, TheFilterRowsAreRebuiltOnlyWhereAnalyseHoldsThemAndTheGivenEntryIsSelected)
{
    ORVMainWindowDisplayView& column = *window->GetDisplayView();
    const auto selectedID = [&column] {
        long id = 0;
        long line = 0;
        return column.GetSelectedItemID(&id, &line) ? id : 0;
    };
    const auto children = [&column](long groupID) {
        std::vector<std::pair<long, std::string>> rows;
        long group = 0;
        long line = 0;
        if (!column.FindItemByID(groupID, &group, &line))
            return rows;
        for (long n = 1; n <= column.GetNbOfChildItems(group); ++n) {
            CPHierarchicViewItem item;
            bool expanded = false;
            long ref = 0;
            if (column.GetNthChildItem(group, n, &item, &expanded, &ref))
                rows.emplace_back(static_cast<long>(item.id), Bytes(item.name));
        }
        return rows;
    };
    window->SelectDocumentItem(1001, true, true);
    // The install's row: the filters display alone, the account having no
    // sheet yet.
    EXPECT_EQ(children(2100), (std::vector<std::pair<long, std::string>>{{2300, "D\x8Etail"}, {2201, "Filtres"}}));

    // No "Filtres" row: nothing is added, the entry is selected all the same.
    long analyse = 0;
    long line = 0;
    long filters = 0;
    ASSERT_TRUE(column.FindItemByID(2201, &filters, &line));
    column.DeleteItem(filters);
    window->RefreshSubDisplayList(2201, 2300);
    EXPECT_EQ(Entries(2100), std::vector<long>{2300});
    EXPECT_EQ(selectedID(), 2300);

    // A "Filtres" entry ahead of "Détail" is rebuilt at its place.
    ASSERT_TRUE(column.FindItemByID(2100, &analyse, &line));
    ASSERT_TRUE(column.InsertItem(analyse, 1, CPHierarchicViewItem(2201, PStr("Filtres"), 16, true), nullptr));
    ASSERT_EQ(Entries(2100), (std::vector<long>{2201, 2300}));
    // Without sheets it stays one entry.
    window->RefreshSubDisplayList(2201, 2201);
    EXPECT_EQ(children(2100), (std::vector<std::pair<long, std::string>>{{2201, "Filtres"}, {2300, "D\x8Etail"}}));
    EXPECT_EQ(selectedID(), 2201);

    first.GetFiltersSets().AddResource(4, PStr("Courses"), "", 1, nullptr);
    first.GetFiltersSets().AddResource(7, PStr("Loisirs"), "", 1, nullptr);
    window->RefreshSubDisplayList(2201, 2202);
    EXPECT_EQ(Entries(2100), (std::vector<long>{2200, 2300}));
    const std::vector<std::pair<long, std::string>> sheets = {
        {2201, "Feuille de base"}, {2202, "Courses"}, {2203, "Loisirs"}};
    EXPECT_EQ(children(2200), sheets);
    long group = 0;
    ASSERT_TRUE(column.FindItemByID(2200, &group, &line));
    EXPECT_TRUE(column.IsExpanded(group)) << "opened on the entry selected";
    EXPECT_EQ(selectedID(), 2202);

    // Again, with a third sheet: the group is replaced, not added to.
    first.GetFiltersSets().AddResource(9, PStr("Travaux"), "", 1, nullptr);
    window->RefreshSubDisplayList(2201, 2204);
    EXPECT_EQ(Entries(2100), (std::vector<long>{2200, 2300}));
    EXPECT_EQ(children(2200).size(), 4u);
    EXPECT_EQ(children(2200).back(), (std::pair<long, std::string>{2204, "Travaux"}));
    EXPECT_EQ(selectedID(), 2204);

    // Another family only selects.
    window->RefreshSubDisplayList(2300, 2001);
    EXPECT_EQ(children(2200).size(), 4u);
    EXPECT_EQ(selectedID(), 2001);
}

}  // namespace
