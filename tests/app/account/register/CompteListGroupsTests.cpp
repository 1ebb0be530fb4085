// The register's groups of lines, the copy of its lines kept while its
// display is left, and how it follows its account: changes of operations
// and split lines, hiding and showing, finding, the fields a selection
// shares and the click totals.

#include "app/account/document/ORVCompteTotaux.h"
#include "framework/core/CPScrapBook.h"
#include "system/Clipboard.h"
#include "system/SystemFeedback.h"
#include "tests/app/account/register/CompteListTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

namespace {

// The clock is pinned at 15 March 2024, 9:15, since date titles depend on today. In the lists
// expected from Shown(), a number under 1000 is an operation, 1000 + id one of its split lines,
// 2000 + id its remainder line and 3000 + id a title, named by the first operation of its group.
class CompteListGroupsTest : public CompteListTest {
protected:
    void SetUp() override
    {
        CompteListTest::SetUp();
        SetToday(15, 3, 2024);
    }
    void TearDown() override
    {
        // The base fixture is taken down while the clock is still pinned; the clock is then
        // released, or the pinned instant would last into the tests that follow.
        CompteListTest::TearDown();
        SetClockForTesting(std::nullopt);
    }
    // Takes day, month, year, the reverse of what LocalInstant wants. A test may call it again
    // halfway to move today.
    static void SetToday(int day, int month, int year) { SetClockForTesting(LocalInstant(year, month, day, 9, 15, 0)); }

    // The titles of the group lines, in order.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> out;
        for (unsigned int i = 1; i <= list->GetLines().GetNumItems(); ++i) {
            ListDataItem item;
            list->GetListItem(i, &item);
            // Room for the longest Pascal string: a length byte and 255 characters.
            unsigned char title[256];
            if (item.type == kListGroup)
                out.push_back(Bytes(list->GetGroupTitle(item, title)));
        }
        return out;
    }
    // The line of the group title of that operation.
    unsigned int TitleLine(unsigned int op)
    {
        // Lines count from 1, so 0 stands for no line. The check is an EXPECT because an ASSERT
        // cannot be used in a function that returns a value.
        unsigned int line = 0;
        EXPECT_TRUE(list->FindGroup(op, &line));
        return line;
    }
    // The register follows the account's changes.
    void Follow() { compte->AddListener(list.get(), false); }
    std::size_t StoredGroupStates()
    {
        // Read from the account's preferences and not from the register, so the count still works
        // once the list is destroyed.
        CPEncodableArray_T<ORVCompteListGroupPref> states{5};
        compte->GetPrefs(&states);
        return states.GetNumItems();
    }
};

TEST_F(CompteListGroupsTest, DateGroupsAreRelativeToTodayAndEarlierYearsShareOneState)
{
    const unsigned int yesterday = Add(Op(14, 3, 2024, -1));
    const unsigned int today = Add(Op(15, 3, 2024, -2));
    const unsigned int tomorrow = Add(Op(16, 3, 2024, -3));
    MakeList();
    SetKeys(0, true, 0, true);
    list->Preload();
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + yesterday, yesterday, 3000 + today, today,
                                                  3000 + tomorrow, tomorrow}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Hier", "Aujourd'hui", "Demain"}));

    // On the first of the month the last day of February is last month.
    SetToday(1, 3, 2024);
    // 2024 is a leap year, so 29 February is also the day before the pinned 1 March. The change of
    // month wins: the title is not "Hier".
    const unsigned int february = Add(Op(29, 2, 2024, -4));
    list->ShowAll();
    EXPECT_EQ(Titles().front(), "Le dernier mois");

    // Two and three years back: two groups, one remembered state.
    const unsigned int twoYears = Add(Op(10, 6, 2022, -5));
    // Added last but dated first: the expected order comes from the dates, not from the ids.
    const unsigned int threeYears = Add(Op(10, 6, 2021, -6));
    list->ShowAll();
    const std::vector<std::string> titles = Titles();
    // The literal is cut after \x8E because a hex escape swallows the hex digits that follow it,
    // and the e of "e 2021" is one. Seen from 1 March, the operations of 14, 15 and 16 March fall
    // under one title.
    EXPECT_EQ(titles, (std::vector<std::string>{"Ann\x8E" "e 2021", "Ann\x8E" "e 2022", "Le dernier mois",
                                                "Les prochains jours"}));
    ASSERT_TRUE(list->CollapseGroup(TitleLine(threeYears), true));
    // Only 2021 was folded, but sorting again applies the remembered states, so 2022 comes back
    // folded too and both titles stand without their operations.
    list->SetClassement(0, true, 0, true);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + threeYears, 3000 + twoYears, 3000 + february, february,
                                                  3000 + yesterday, yesterday, today, tomorrow}));
}

// 1234567 and 1239999 share 123 and make one group; 5550001 makes another. The title shows the
// whole number of the group's first operation, not the three characters compared.
TEST_F(CompteListGroupsTest, ChequeNumbersGroupOnTheirFirstThreeCharactersAndSomeKeysHaveNoTitles)
{
    Operation first = Op(1, 1, 2024, -30);
    SetPascal(first.noCheque, "1234567");
    Operation second = Op(2, 1, 2024, 50);
    SetPascal(second.noCheque, "1239999");
    Operation third = Op(3, 1, 2024, -7);
    SetPascal(third.noCheque, "5550001");
    const unsigned int a = Add(first), b = Add(second), c = Add(third);
    MakeList();
    SetKeys(2, true, 0, true);
    list->Preload();
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + a, a, b, 3000 + c, c}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"1234567", "5550001"}));

    // A collapsed title's amount is its receipts minus its expenses.
    ASSERT_TRUE(list->CollapseGroup(1, true));
    double amount = 0;
    ASSERT_TRUE(list->GetLineMontant(1, &amount));
    EXPECT_DOUBLE_EQ(amount, 50 - 30);

    for (const Classement key : {Classement(3), Classement(7), Classement(25)}) {
        SCOPED_TRACE(int(key));
        // The first group is still folded when the key changes. Three lines afterwards prove that
        // its two hidden operations came back and that no title was left.
        list->SetClassement(key, true, 0, true);
        EXPECT_TRUE(Titles().empty());
        EXPECT_EQ(list->GetLines().GetNumItems(), 3u);
    }
}

TEST_F(CompteListGroupsTest, GroupsOffAndOnComeBackCollapsedAsRemembered)
{
    const short food = 3, rent = 4;
    for (const auto& [id, name] : {std::pair{food, "Courses"}, std::pair{rent, "Loyer"}}) {
        Categorie categorie;
        // The titles under key 4 are the categories' names, so the categories must exist in the
        // account before the lines are made.
        compte->GetCategories().AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
    }
    Operation a = Op(1, 1, 2024, -30);
    a.categorie = food;
    Operation b = Op(2, 1, 2024, -500);
    b.categorie = rent;
    const unsigned int ida = Add(a), idb = Add(b);
    MakeList();
    SetKeys(4, true, 0, true);
    list->Preload();
    ASSERT_EQ(Titles(), (std::vector<std::string>{"Courses", "Loyer"}));
    ASSERT_TRUE(list->CollapseGroup(TitleLine(idb), true));

    // ShowGroups returns the state it replaces: true here, as the titles were shown, then false on
    // the next call.
    EXPECT_TRUE(list->ShowGroups(false));
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{ida, idb}));
    EXPECT_FALSE(list->ShowGroups(true));
    // Loyer was folded with remembering, so it comes back as a title alone, while Courses comes
    // back open.
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + ida, ida, 3000 + idb}));

    // A fold under a key whose groups are not remembered keeps no state.
    list->SetClassement(23, true, 0, true);
    ASSERT_EQ(Shown(), (std::vector<unsigned int>{3000 + ida, ida, idb}));
    ASSERT_TRUE(list->CollapseGroup(1, true));
    ASSERT_TRUE(list->ExpandGroup(1, true));
    // The list is ended and destroyed before the count, so only what it left in the account is
    // counted: the one state of Loyer, and nothing for the fold made under key 23.
    list->Ending();
    list.reset();
    EXPECT_EQ(StoredGroupStates(), 1u);
}

TEST_F(CompteListGroupsTest, AGroupFoldedWithoutRememberingKeepsItsLinesWhenTheTitlesGoOrTheLinesAreSaved)
{
    const unsigned int a = Add(Op(1, 1, 2024, -30)), b = Add(Op(2, 1, 2024, -40)), c = Add(Op(3, 2, 2024, -50));
    MakeList();
    list->Preload();
    ASSERT_TRUE(list->ShowGroups(true));
    const std::vector<unsigned int> grouped = Shown();

    // Folded for the moment only: the title keeps its unfolded mark.
    ASSERT_TRUE(list->CollapseGroup(TitleLine(a), false));
    ASSERT_LT(Shown().size(), grouped.size());
    EXPECT_TRUE(list->ShowGroups(false));
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{a, b, c}));

    ASSERT_FALSE(list->ShowGroups(true));
    ASSERT_TRUE(list->CollapseGroup(TitleLine(c), false));
    ASSERT_TRUE(list->SaveListContent());
    // No restore has run yet: saving itself puts the hidden lines back, so the register shows
    // every group open, as before the fold.
    EXPECT_EQ(Shown(), grouped);
}

TEST_F(CompteListGroupsTest, SavedLinesComeBackWithoutTheOperationsDeletedMeanwhile)
{
    // 60 + 30 leaves 10 of the 100 unassigned, hence a remainder line; the -7 of the third
    // operation is wholly split and gets none.
    const unsigned int a = Add(Op(1, 1, 2024, 100), {Sous(60), Sous(30)});
    const unsigned int b = Add(Op(2, 2, 2024, -5));
    const unsigned int c = Add(Op(3, 2, 2024, -7), {Sous(-7)});
    MakeList();
    SetKeys(0, true, 0, true);
    list->Preload();
    ASSERT_EQ(Titles().size(), 2u);  // two earlier months of the year
    list->ExtendOperations(true);
    ASSERT_TRUE(list->CollapseGroup(TitleLine(b), true));
    const std::vector<unsigned int> shown = Shown();
    ASSERT_EQ(shown, (std::vector<unsigned int>{3000 + a, a, 1000 + a, 1000 + a, 2000 + a, 3000 + b}));

    ASSERT_TRUE(list->SaveListContent());
    // Replaces the lines, folds included, so that what is shown next can only come from the kept
    // copy.
    list->ShowAll();
    ASSERT_TRUE(list->RestoreListContent());
    EXPECT_EQ(Shown(), shown);
    // Two of the three are hidden in the folded group: the count is of operations held, not of
    // lines seen.
    EXPECT_EQ(list->GetOperationsNbr(), 3u);
    EXPECT_FALSE(list->RestoreListContent());  // kept once

    // Deleted meanwhile: gone with its split lines.
    ASSERT_TRUE(list->SaveListContent());
    // The register does not follow the account in this test, so it is not told of the deletion;
    // the restore has to check each kept operation against the account.
    compte->DeleteOperation(a);
    ASSERT_TRUE(list->RestoreListContent());
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + b}));
    ASSERT_TRUE(list->ExpandGroup(1, true));
    // The third operation was unfolded before its group was folded, and its split line went
    // through the fold, the save and the restore with it.
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{3000 + b, b, c, 1000 + c}));

    // A kept line naming no live operation goes with its split lines.
    CPBroadcastArray_T<ListDataItem> kept{5};
    // A split line's id holds its operation in the high 16 bits and its own number in the low
    // ones, so (999 << 16) | 1 is the first split line of operation 999, which the account does
    // not have.
    for (const ListDataItem& item : {Item(kListOperation, 999, 0, true), Item(kListSousOperation, (999 << 16) | 1, 999),
                                     Item(kListRemainder, 0, 999), Item(kListOperation, b)})
        kept.AddItem(item);
    compte->GetTotaux()->SetPreloadListArray(kept);
    // Without titles the expected list is the surviving operation alone.
    list->GetPrefs().displayGroups = 0;
    ASSERT_TRUE(list->RestoreListContent());
    EXPECT_EQ(Shown(), std::vector<unsigned int>{b});
    EXPECT_EQ(list->GetOperationsNbr(), 1u);
}

TEST_F(CompteListGroupsTest, RecountedTotalsReadTheAccountAndCountTheFoldedGroupsLines)
{
    const unsigned int a = Add(Op(1, 1, 2024, -30));
    const unsigned int b = Add(Op(2, 1, 2024, -40));
    Add(Op(3, 2, 2024, 50, "", kOpPointee));
    MakeList();
    list->Preload();
    ASSERT_TRUE(list->ShowGroups(true));
    ASSERT_TRUE(list->CollapseGroup(TitleLine(a), false));
    // Changed behind the register's back: its running totals do not know.
    for (auto& [id, op] : compte->operations) {
        if (id == b)
            op.montant = -90;
    }
    list->RecountTotaux();
    ExtMontantSet totals;
    list->GetTotaux(&totals);
    // -30 and the new -90, both hidden in the folded group. Expenses keep their minus sign in
    // these totals.
    EXPECT_DOUBLE_EQ(totals.depense.engage, -120);
    EXPECT_DOUBLE_EQ(totals.recette.pointe, 50);
    EXPECT_EQ(list->GetOperationsNbr(), 3u) << "the folded group's two operations too";
}

TEST_F(CompteListGroupsTest, SplitLineChangesAddAndRemoveTheRemainderLine)
{
    const unsigned int a = Add(Op(1, 1, 2024, 100), {Sous(60), Sous(40)});
    MakeList();
    list->GetPrefs().displayGroups = 0;
    list->Preload();
    Follow();
    list->ExtendOperation(1, true);
    ASSERT_EQ(Shown(), (std::vector<unsigned int>{a, 1000 + a, 1000 + a}));
    // The second split line: for operation 1 this is 65536 + 2 = 65538.
    const unsigned int forty = (a << 16) | 2;

    SousOperation line;
    compte->GetSousOperation(forty, &line);
    line.montant = 30;
    compte->ModifySousOperation(a, line, forty);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{a, 1000 + a, 1000 + a, 2000 + a}));
    double rest = 0;
    ASSERT_TRUE(list->GetLineMontant(4, &rest));
    EXPECT_DOUBLE_EQ(rest, 10);
    line.montant = 40;
    compte->ModifySousOperation(a, line, forty);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{a, 1000 + a, 1000 + a}));
    SetPascal(line.libelle, "Autre");
    // A new label leaves the sum at 100, so the change must not bring a remainder line back.
    compte->ModifySousOperation(a, line, forty);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{a, 1000 + a, 1000 + a}));

    // A deleted split line leaves no remainder until the operation is
    // folded and unfolded again.
    compte->DeleteSousOperation(a, forty);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{a, 1000 + a}));
    list->ExtendOperation(1, false);
    // Unfolding makes the split lines again from the account: 60 of 100 is assigned, so the
    // remainder line is there this time.
    list->ExtendOperation(1, true);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{a, 1000 + a, 2000 + a}));
}

TEST_F(CompteListGroupsTest, AnUnfoldedOperationShowsARemainderWhereItsSplitLinesFallShort)
{
    const unsigned int shortOne = Add(Op(1, 1, 2024, 100), {Sous(50), Sous(45)});
    SousOperation vat60 = Sous(60), vat40 = Sous(40);
    vat60.montantTva = 6;
    vat40.montantTva = 4;
    Operation taxed = Op(2, 1, 2024, 100);
    // The amounts, 60 + 40, add up to 100; only the VAT falls short, 10.01 against 6 + 4 = 10. One
    // cent of VAT is enough for a remainder line.
    taxed.montantTva = 10.01;
    taxed.montantTvaSousOp = 10;
    const unsigned int vatOne = Add(taxed, {vat60, vat40});
    MakeList();
    list->GetPrefs().displayGroups = 0;
    list->Preload();
    list->ExtendOperations(true);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{shortOne, 1000 + shortOne, 1000 + shortOne, 2000 + shortOne, vatOne,
                                                  1000 + vatOne, 1000 + vatOne, 2000 + vatOne}));
    double rest = 0;
    ASSERT_TRUE(list->GetLineMontant(4, &rest));
    EXPECT_DOUBLE_EQ(rest, 5);
}

TEST_F(CompteListGroupsTest, AChangedOperationMovesWithItsLinesAndANewOneIsSelectedEvenInASearch)
{
    const unsigned int a = Add(Op(1, 1, 2024, 100, "Salaire"), {Sous(60), Sous(30)});
    const unsigned int b = Add(Op(5, 1, 2024, -20, "Pain"));
    MakeList();
    list->GetPrefs().displayGroups = 0;
    SetKeys(0, true, 0, true);
    list->Preload();
    SyncView();
    Follow();
    list->ExtendOperation(1, true);
    SyncView();

    Operation moved;
    compte->GetOperation(a, &moved);
    moved.date = CPGetDate(9, 1, 2024);
    // From 1 to 9 January the operation passes the one of the 5th, and its two split lines and its
    // remainder must follow it, still unfolded.
    compte->ModifyOperation(a, moved);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{b, a, 1000 + a, 1000 + a, 2000 + a}));
    std::vector<long> rows;
    view.GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{1});

    list->SetQuickSearch(PStr("Pain"));
    ASSERT_EQ(Shown(), std::vector<unsigned int>{b});
    // "Journal" does not match the search for "Pain", yet the new operation is shown, and its date
    // puts it first. The operation of 9 January stays hidden.
    Operation added = Op(2, 1, 2024, -3, "Journal");
    unsigned int id = 0;
    compte->AddOperation(added, &id, false);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{id, b}));
    view.GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{0});
}

TEST_F(CompteListGroupsTest, HidingShowingAndFindingNext)
{
    const unsigned int a = Add(Op(1, 1, 2024, -1, "", kOpPrevue));
    const unsigned int b = Add(Op(2, 1, 2024, -2, "", kOpEngagee), {Sous(-2)});
    const unsigned int c = Add(Op(3, 1, 2024, -3, "", kOpPrevue));
    MakeList();
    list->GetPrefs().displayGroups = 0;
    list->Preload();
    list->ExtendOperations(true);

    // Hiding takes the operation's split line away too; showing it again puts both back at their
    // place by date.
    list->Hide(b);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{a, c}));
    EXPECT_EQ(list->GetOperationsNbr(), 2u);
    EXPECT_FALSE(list->IsAllShown());
    list->Show(b, true);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{a, b, 1000 + b, c}));

    int beeps = 0;
    // The counter is a local that the installed object writes to, so the previous feedback must be
    // back before the test returns. No ASSERT stands in between, as it would leave early.
    auto previous = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
    SyncView();
    ORVSelectionMask planned;
    // With committed and ticked operations left out, the mask finds the planned ones: the first
    // and the third.
    planned.engage = false;
    planned.pointe = false;
    list->Find(planned);
    std::vector<long> rows;
    view.GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{0});
    list->FindNext(1, false);
    view.GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{3});
    EXPECT_EQ(beeps, 0);
    list->FindNext(4, false);
    EXPECT_EQ(beeps, 1);
    InstallSystemFeedback(std::move(previous));
}

TEST_F(CompteListGroupsTest, TheFieldsASelectionSharesAndTheCountOnTheClipboard)
{
    Operation first = Op(1, 1, 2024, -10, "Pain");
    first.categorie = 7;
    Operation second = Op(2, 1, 2024, -12, "Lait");
    second.categorie = 7;
    const unsigned int a = Add(first);
    const unsigned int b = Add(second, {Sous(-6, 7), Sous(-6, 8)});
    MakeList();
    list->GetPrefs().displayGroups = 0;

    const struct {
        std::vector<ListDataItem> lines;
        bool category;
        bool label;
    } cases[] = {
        {{Item(kListOperation, a), Item(kListOperation, b)}, true, false},
        {{Item(kListSousOperation, (b << 16) | 1, b), Item(kListSousOperation, (b << 16) | 2, b)}, false, true},
    };
    for (const auto& c : cases) {
        CPArray_T<ListDataItem> items{5};
        for (const ListDataItem& item : c.lines)
            items.AddItem(item);
        ApplyRecord record;
        ASSERT_TRUE(list->GetApplyRecord(items, &record));
        EXPECT_EQ(record.sameCategorie != 0, c.category);
        EXPECT_EQ(record.sameLibelle != 0, c.label);
    }
    // No lines, nothing to share: the answer is false and the null record is not written to.
    EXPECT_FALSE(list->GetApplyRecord(CPArray_T<ListDataItem>{5}, nullptr));

    // A clipboard in memory keeps the test off the system's own.
    auto previous = InstallClipboard(MakeMemoryClipboard());
    list->Preload();
    list->ExtendOperations(true);
    SyncView();
    // Four lines are selected, two operations and two split lines, but the text expected is "2":
    // split lines are not counted.
    view.SelectAllLines(true);
    list->SetListClickMode(3);
    list->CopyListClickTotal();
    Handle h = nullptr;
    ASSERT_TRUE(CPGetScrapData('TEXT', &h));
    // The handle's text has no closing zero, so its length comes from the handle's size. The
    // caller owns the handle and disposes of it.
    EXPECT_EQ(std::string(*h, std::size_t(CPGetHandleSize(h))), "2");
    CPDisposeHandle(h);
    InstallClipboard(std::move(previous));
}

TEST_F(CompteListGroupsTest, ASavedSelectionIsShownByItsIdAndAnUnknownOneChangesNothing)
{
    const unsigned int planned = Add(Op(1, 1, 2024, -1, "", kOpPrevue));
    const unsigned int committed = Add(Op(2, 1, 2024, -2, "", kOpEngagee));
    ORVSelectionMask mask;
    mask.engage = false;
    mask.pointe = false;
    compte->GetSelections().AddResource(2, PStr("Pr\x8Evues").bytes, &mask, sizeof mask, nullptr);
    MakeList();
    list->GetPrefs().displayGroups = 0;
    list->Preload();

    // No selection is stored under 5, so the lines stay and the register still counts as showing
    // everything.
    list->ShowSelection(short(5));
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{planned, committed}));
    EXPECT_TRUE(list->IsAllShown());
    list->ShowSelection(short(2));
    EXPECT_EQ(Shown(), std::vector<unsigned int>{planned});
    ORVSelectionMask shown;
    EXPECT_TRUE(list->GetSelection(&shown));
    EXPECT_FALSE(shown.engage);
    list->ShowAll();
    // Showing everything drops the selection, so there is no mask left to give.
    EXPECT_FALSE(list->GetSelection(&shown));
}

}  // namespace
