// The register over an account in memory, without panes but a list view:
// its preload and messages, its line order, the selection modes, the quick
// search, the selection total, the preference setters, the pull-downs and
// the alerts of its closing.

#include "tests/app/account/register/CompteListTestSupport.h"

namespace {

// The listeners are attached after the register is built and before the preload, so the recorded
// codes are those of the preload alone. One listens to the line array and the other to the
// register, which broadcast separately.
TEST_F(CompteListTest, AnEmptyAccountPreloadsToNoLinesInOneLoadThenTotalsCountAndEnd)
{
    MakeList();
    list->GetPrefs().displayGroups = 0;
    list->SetOperationsNbr(5);  // as left by an earlier load
    Codes arrays(kCPArrayMessage);
    Codes modules(kORVCompteModuleMessage);
    list->GetLines().AddListener(&arrays, false);
    list->AddListener(&modules, false);

    list->Preload();

    EXPECT_EQ(list->GetLines().GetNumItems(), 0u);
    ExtMontantSet totals;
    list->GetTotaux(&totals);
    EXPECT_TRUE(totals.IsNull());
    EXPECT_EQ(list->GetOperationsNbr(), 0u);
    EXPECT_TRUE(list->IsAllShown());
    // One load: the panes refresh once.
    ASSERT_FALSE(arrays.codes.empty());
    // With the start code first, the end code last and one of each, every other array message
    // falls inside a single load. A second load, or a line added outside it, would break one of
    // these four checks.
    EXPECT_EQ(arrays.codes.front(), kCPArrayLoadingStarts);
    EXPECT_EQ(arrays.codes.back(), kCPArrayLoadingEnds);
    EXPECT_EQ(std::count(arrays.codes.begin(), arrays.codes.end(), kCPArrayLoadingStarts), 1);
    EXPECT_EQ(std::count(arrays.codes.begin(), arrays.codes.end(), kCPArrayLoadingEnds), 1);
    // The comparison is on the whole vector, so the order counts too: totals, then the number of
    // operations, then the end of the preload, and no other module message in between.
    EXPECT_EQ(modules.codes, (std::vector<unsigned int>{kORVCompteModuleTotalsSet, kORVCompteModuleCountSet,
                                                        kORVCompteModulePreloaded}));
}

TEST_F(CompteListTest, PreloadSortsFoldedLinesAndTotalsThem)
{
    // The later operation is added first, so storage order and date order differ and the preload
    // has to sort.
    const unsigned int late = Add(Op(20, 1, 2024, 100, "B"), {Sous(60), Sous(40)});
    Operation vat = Op(10, 1, 2024, -30, "A", kOpPointee);
    vat.montantTva = -5;
    const unsigned int early = Add(vat);
    MakeList();
    list->GetPrefs().displayGroups = 0;
    // Unfolded lines of a previous showing come back folded.
    list->GetLines().AddItem(Item(kListOperation, late, 0, true));
    // A split line's ID holds its operation's ID in the high 16 bits and its rank, from 1, in the
    // low 16.
    list->GetLines().AddItem(Item(kListSousOperation, (late << 16) | 1, late));

    list->Preload();

    EXPECT_EQ(Shown(), (std::vector<unsigned int>{early, late}));
    ListDataItem first;
    // List positions start at 1. The operation of 20 January, put in unfolded above, sorts second,
    // and its split line is gone from the list.
    list->GetListItem(2, &first);
    EXPECT_FALSE(first.data.op.extended);
    ExtMontantSet totals;
    list->GetTotaux(&totals);
    EXPECT_DOUBLE_EQ(totals.recette.engage, 100);
    EXPECT_DOUBLE_EQ(totals.depense.pointe, -30);
    TvaMontant tva;
    list->GetTvaTotaux(&tva);
    // The net total takes the tax out of each amount: 100 has none, and -30 with a tax of -5
    // leaves -25, so the sum is 75.
    EXPECT_DOUBLE_EQ(tva.ht, 100 - 25);
    EXPECT_DOUBLE_EQ(tva.tva, -5);
    EXPECT_EQ(list->GetOperationsNbr(), 2u);
}

TEST_F(CompteListTest, LinesFollowBothKeysThenTheDateThenTheDataID)
{
    // Stored in this order; the data IDs are not the storage order.
    const unsigned int a = Add(Op(10, 1, 2024, -500, "Loyer"));
    const unsigned int b = Add(Op(10, 1, 2024, -500, "Loyer"));
    const unsigned int c = Add(Op(5, 1, 2024, -500, "Loyer"));
    const unsigned int d = Add(Op(20, 1, 2024, -10, "Achat"));
    const unsigned int e = Add(Op(1, 1, 2024, 100, "Zinc"));
    const unsigned int f = Add(Op(10, 1, 2024, -800, "Loyer"));
    // The IDs are set straight in the stored records: a, stored first, gets 50 and b, stored
    // second, gets 20. Ordering ties by storage would give a before b, ordering them by data ID
    // gives b before a.
    compte->operations[0].second.header.dataID = 50;
    compte->operations[1].second.header.dataID = 20;
    MakeList();
    list->GetPrefs().displayGroups = 0;

    // In the last case the date is both keys, so f, b and a, all of 10 January, are told apart by
    // data ID alone. The one f got when it was added comes before 20, hence f, b, a.
    constexpr Classement kDate = 0, kLabel = 3, kAmount = 7;
    const struct {
        Classement key1;
        bool ascending1;
        Classement key2;
        bool ascending2;
        std::vector<unsigned int> order;
    } cases[] = {
        // a and b are equal on both keys and the date: data ID 20 before 50.
        // The smaller expense first.
        {kLabel, true, kAmount, true, {d, c, b, a, f, e}},
        // The first key reversed; ties still go by ascending date.
        {kLabel, false, kAmount, true, {e, c, b, a, f, d}},
        {kLabel, true, kAmount, false, {d, f, c, b, a, e}},
        {kDate, true, kDate, true, {e, c, f, b, a, d}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.key1) << k.ascending1 << int(k.key2) << k.ascending2);
        SetKeys(k.key1, k.ascending1, k.key2, k.ascending2);
        list->Preload();
        EXPECT_EQ(Shown(), k.order);
        // A re-sort from the reverse order gives the same lines.
        list->SetClassement(k.key1, k.ascending1, k.key2, k.ascending2);
        EXPECT_EQ(Shown(), k.order);
        // And each pair compares as the order says.
        const OperationCompareData data = list->GetCompareData();
        // Positions run from 1 to the count, and the loop stops one short because each turn also
        // reads line i + 1.
        for (unsigned int i = 1; i < list->GetLines().GetNumItems(); ++i) {
            ListDataItem x, y;
            list->GetListItem(i, &x);
            list->GetListItem(i + 1, &y);
            // The result must be strictly negative one way and strictly positive the other. A zero
            // would mean two different operations compare as equal, and their order would then
            // depend on the order before the sort.
            EXPECT_LT(ORVCompteList::sCompareItems(x, y, 0, const_cast<OperationCompareData*>(&data)), 0) << i;
            EXPECT_GT(ORVCompteList::sCompareItems(y, x, 0, const_cast<OperationCompareData*>(&data)), 0) << i;
        }
    }
}

TEST_F(CompteListTest, ASortKeepsSplitRemainderAndTitleLinesWithTheirOperation)
{
    const unsigned int a = Add(Op(10, 1, 2024, -50, "Beta"), {Sous(-20), Sous(-10)});
    const unsigned int b = Add(Op(11, 1, 2024, -5, "Alpha"));
    MakeList();
    list->GetPrefs().displayGroups = 0;
    // Both IDs carry the owner in the high half, so the two split lines differ only by their rank,
    // 1 or 2.
    const unsigned int a1 = (a << 16) | 1, a2 = (a << 16) | 2;
    // Scrambled: the remainder first, the second split line before the first.
    for (const ListDataItem& item :
         {Item(kListRemainder, 0, a), Item(kListSousOperation, a2, a), Item(kListOperation, a, 0, true),
          Item(kListGroup, a, 0, true), Item(kListOperation, b), Item(kListSousOperation, a1, a)})
        list->GetLines().AddItem(item);
    Codes messages(kORVCompteListMessage);
    list->AddListener(&messages, false);

    // Label ascending, then date ascending: Alpha comes before Beta, although Beta has the earlier
    // date. The lines are those added by hand, as nothing was preloaded.
    list->SetClassement(3, true, 0, true);

    // The title stays just before its operation, the split lines follow it and the remainder
    // closes the block. Both split lines read as 1000 + a here, so this check can't tell which
    // comes first.
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{b, 3000 + a, a, 1000 + a, 1000 + a, 2000 + a}));
    ListDataItem split;
    list->GetListItem(4, &split);
    const std::uint32_t splitId = split.data.sousOp.sousOp;
    EXPECT_EQ(splitId, a1);
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{kORVCompteListClassementChanged});
}

TEST_F(CompteListTest, SelectionModesBuildTheLinesFromTheAccountOrFromTheList)
{
    const unsigned int p1 = Add(Op(1, 1, 2024, -1, "", kOpPrevue));
    const unsigned int c1 = Add(Op(2, 1, 2024, -2, "", kOpEngagee));
    const unsigned int p2 = Add(Op(3, 1, 2024, -3, "", kOpPrevue));
    const unsigned int c2 = Add(Op(4, 1, 2024, -4, "", kOpEngagee));
    MakeList();
    list->GetPrefs().displayGroups = 0;
    // With planned and reconciled switched off, only committed operations pass. The mode stays at
    // the mask's default, which builds the lines from the account.
    ORVSelectionMask committed;
    committed.prevu = false;
    committed.pointe = false;

    // 1: the committed operations of the account.
    list->ShowSelection(committed);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{c1, c2}));
    EXPECT_FALSE(list->IsAllShown());

    // 3: the lines shown stay in their order; only the missing operations
    // the selection admits come in.
    list->GetLines().Clear();
    list->GetLines().AddItem(Item(kListOperation, c2));
    list->GetLines().AddItem(Item(kListOperation, c1));
    ORVSelectionMask all;
    all.sousOpsState = 3;
    list->ShowSelection(all);
    // Both planned operations, of 1 and 3 January, come before c2 of 4 January, the first line
    // shown, so they go in ahead of it. c2 and c1 keep their reversed order.
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{p1, p2, c2, c1}));
    EXPECT_EQ(list->GetOperationsNbr(), 4u);
    EXPECT_TRUE(list->IsAllShown());

    // 3 over sorted lines is a sorted merge.
    list->ShowSelection(committed);
    all.sousOpsState = 3;
    list->ShowSelection(all);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{p1, c1, p2, c2}));

    // 2 and 4 keep or drop the lines shown.
    ORVSelectionMask planned = committed;
    planned.prevu = true;
    planned.engage = false;
    planned.sousOpsState = 4;
    list->ShowSelection(planned);
    EXPECT_EQ(Shown(), (std::vector<unsigned int>{c1, c2}));
    planned.sousOpsState = 2;
    list->ShowSelection(planned);
    EXPECT_EQ(Shown(), std::vector<unsigned int>{});
    // 4 on an empty register gives none.
    planned.sousOpsState = 4;
    list->ShowSelection(planned);
    EXPECT_EQ(Shown(), std::vector<unsigned int>{});
    EXPECT_EQ(list->GetOperationsNbr(), 0u);
}

TEST_F(CompteListTest, ASelectionThatCannotBeConvertedChangesNothing)
{
    Add(Op(1, 1, 2024, -1, "", kOpPrevue));
    const unsigned int c = Add(Op(2, 1, 2024, -2, "", kOpEngagee));
    MakeList();
    list->GetPrefs().displayGroups = 0;
    ORVSelectionMask committed;
    // Reconciled stays admitted here, but the account holds none, so the committed operation is
    // the one line shown.
    committed.prevu = false;
    list->ShowSelection(committed);
    ASSERT_EQ(Shown(), std::vector<unsigned int>{c});
    // Attached after the first selection, so it would record only what the refused one sends.
    Codes modules(kORVCompteModuleMessage);
    list->AddListener(&modules, false);

    list->refuseSelection = true;
    // If converted, the default mask would let in the planned operation as well, and both the
    // lines and the totals would change.
    list->ShowSelection(ORVSelectionMask());

    EXPECT_EQ(Shown(), std::vector<unsigned int>{c});
    ExtMontantSet totals;
    list->GetTotaux(&totals);
    // The total still covers the one line shown, so it was not recomputed for the refused mask.
    EXPECT_DOUBLE_EQ(totals.depense.engage, -2);
    EXPECT_EQ(list->GetOperationsNbr(), 1u);
    EXPECT_TRUE(modules.codes.empty());
}

TEST_F(CompteListTest, QuickSearchMatchesAmountsDatesRecordsLabelsAndMonths)
{
    const short alimentation = 7;
    Categorie categorie;
    compte->GetCategories().AddResource(alimentation, PStr("Alimentation"), &categorie, sizeof categorie, nullptr);
    const unsigned int salaire = Add(Op(10, 1, 2024, 12.5, "Salaire"));
    const unsigned int pharmacie = Add(Op(11, 1, 2024, -12.5, "Pharmacie"));
    // The whole amount is 100, so only the split line of 12.5 can make a search for 12,50 find
    // this operation.
    const unsigned int virement = Add(Op(12, 1, 2024, 100, "Virement"), {Sous(12.5), Sous(87.5)});
    // Here the split line is -12.5 under an operation of 50. It is found by -12,50 but not by
    // 12,50, whereas Pharmacie, whose own amount is -12.5, is found by both: without a sign, the
    // text ignores the sign of the operation's amount but not that of a split line.
    const unsigned int rembt = Add(Op(13, 1, 2024, 50, "Remboursement"), {Sous(-12.5), Sous(62.5)});
    const unsigned int cadeau = Add(Op(25, 12, 2023, -30, "Cadeau"));
    Operation courses = Op(1, 12, 2023, -40, "Courses", kOpPointee);
    // The operation is dated 1 December and reconciled on the 25th, so the search for 25/12/2023
    // reaches it through its reconciliation date.
    courses.datePointe = CPGetDate(25, 12, 2023);
    courses.categorie = alimentation;
    const unsigned int coursesId = Add(courses);
    // The category is on the split line alone, so a search by category name has to look there too.
    // The label begins with an accented capital in Mac Roman, and the plain lower-case text still
    // finds it.
    const unsigned int epicerie = Add(Op(14, 1, 2024, -20, "\x83PICERIE FINE"), {Sous(-20, alimentation)});
    Operation divers = Op(15, 1, 2024, -5, "Divers");
    divers.mois = 3;
    const unsigned int diversId = Add(divers);
    unsigned char march[256];
    CPGetMonthName(3, march);
    std::string otherCase = Bytes(march);
    // Flips the case of the first letter of the month's name, whichever case the calendar gives.
    // This text finds nothing, so month names are matched with their case, unlike labels.
    otherCase[0] = static_cast<char>(otherCase[0] == 'm' ? 'M' : 'm');
    MakeList();
    list->GetPrefs().displayGroups = 0;
    // Date is both keys, so each expected list is in date order: Courses of 1 December comes
    // before Cadeau of the 25th.
    SetKeys(0, true, 0, true);
    list->Preload();

    // A category must be typed in full, since Aliment finds nothing, while part of a label is
    // enough. The cases run in turn on one register, and a search after an empty result still
    // finds lines, so each one starts again from the account and not from the lines on show.
    const struct {
        std::string text;
        std::vector<unsigned int> shown;
    } cases[] = {
        {"12,50", {salaire, pharmacie, virement}},
        {"-12,50", {pharmacie, rembt}},
        {"25/12/2023", {coursesId, cadeau}},
        {"Alimentation", {coursesId, epicerie}},
        {"Aliment", {}},
        {"epicerie", {epicerie}},
        {Bytes(march), {diversId}},
        {otherCase, {}},
        {"", {coursesId, cadeau, salaire, pharmacie, virement, rembt, epicerie, diversId}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        list->SetQuickSearch(PStr(c.text));
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(list->GetOperationsNbr(), c.shown.size());
        // Eight operations were added above. Only a result holding all of them counts as showing
        // everything.
        EXPECT_EQ(list->IsAllShown(), c.shown.size() == 8);
    }

    // The totals are those of the operations found.
    list->SetQuickSearch(PStr("12,50"));
    ExtMontantSet totals;
    list->GetTotaux(&totals);
    // Virement counts for its whole 100, not for the split line of 12.5 that matched: 12.5 + 100 =
    // 112.5.
    EXPECT_DOUBLE_EQ(totals.recette.engage, 112.5);
    EXPECT_DOUBLE_EQ(totals.depense.engage, -12.5);
}

TEST_F(CompteListTest, TheQuickSearchTextIsCutTo32Characters)
{
    MakeList();
    list->SetQuickSearch(PStr(std::string(40, 'x')));
    EXPECT_EQ(Bytes(list->GetQuickSearchText()), std::string(32, 'x'));
}

TEST_F(CompteListTest, TheSelectionTotalCountsACollapsedGroupWholeAndSplitLinesOnTheirOwn)
{
    // a: 100 split into 60 and 30 (a remainder of 10); b and c a second group.
    const unsigned int a = Add(Op(1, 1, 2024, 100), {Sous(60), Sous(30)});
    const unsigned int b = Add(Op(2, 1, 2024, -40));
    const unsigned int c = Add(Op(3, 1, 2024, 15));
    MakeList();
    auto& lines = list->GetLines();
    for (const ListDataItem& item :
         {Item(kListGroup, a, 0, true), Item(kListOperation, a, 0, true), Item(kListSousOperation, (a << 16) | 1, a),
          Item(kListRemainder, 0, a), Item(kListGroup, b, 0, true), Item(kListOperation, b), Item(kListOperation, c)})
        lines.AddItem(item);
    // Position 5 is the title of the second group. Collapsing it removes the lines of b and c,
    // leaving five.
    ASSERT_TRUE(list->CollapseGroup(5, true));
    ASSERT_EQ(Shown(), (std::vector<unsigned int>{3000 + a, a, 1000 + a, 2000 + a, 3000 + b}));
    // The view keeps its own number of rows, which must match the list before rows are selected in
    // it.
    SyncView();
    double amount = 0;
    ASSERT_TRUE(list->GetLineMontant(5, &amount));
    // A collapsed title stands for its operations: -40 + 15 = -25.
    EXPECT_DOUBLE_EQ(amount, 15 - 40);

    // The expanded title adds nothing; the split line and the remainder add
    // their own amounts beside their operation's.
    view.SelectAllLines(true);
    ExtMontant total = list->GetUserSelectionTotal();
    EXPECT_DOUBLE_EQ(total.recette, 100 + 60 + 10);
    // The collapsed group adds its net of -25 as one expense, not 15 to the income and 40 to the
    // expenses. Expenses are positive in this total, while the register's own totals above keep
    // them negative.
    EXPECT_DOUBLE_EQ(total.depense, 40 - 15);
    // Five lines are selected, but only the line of operation a is counted; the titles, the split
    // line and the remainder are not.
    EXPECT_EQ(list->GetUserSelectionNbr(), 1u);

    view.SelectOneLine(4);
    total = list->GetUserSelectionTotal();
    EXPECT_DOUBLE_EQ(total.recette, 0);
    EXPECT_DOUBLE_EQ(total.depense, 40 - 15);
}

TEST_F(CompteListTest, APredefinedOperationIsChosenFromTheThirdItemOn)
{
    OpPredefinie record;
    compte->GetOpPredefinies().AddResource(12, PStr("Loyer"), &record, sizeof record, nullptr);
    compte->GetOpPredefinies().AddResource(5, PStr("EDF"), &record, sizeof record, nullptr);
    MakeList();
    // For these two values the answer is 0, no operation, and the pull-down is left as it was.
    for (const int value : {0, 1}) {
        list->newOp.value = value;
        EXPECT_EQ(list->GetOpPredefinie(), 0);
        EXPECT_EQ(list->newOp.value, value);
    }
    list->newOp.value = 3;
    // Value 3 maps to the first predefined operation in the collection's own order, so the test
    // does not depend on whether 12 or 5 comes first.
    EXPECT_EQ(list->GetOpPredefinie(), compte->GetOpPredefinies().GetNthResource(1, true));
    // A successful choice puts the pull-down back to 0, so reading it again would give no
    // operation.
    EXPECT_EQ(list->newOp.value, 0);
}

TEST_F(CompteListTest, EachSetterBroadcastsItsCodeAndTheAccountGetsThePreferencesAtTheEnd)
{
    MakeList();
    list->GetPrefs().displayGroups = 0;
    Codes messages(kORVCompteListMessage);
    list->AddListener(&messages, false);
    // Kept to show that the setters change the register's copy of the preferences and leave the
    // account's alone until the ending.
    ORVCompteListPrefs before;
    compte->GetPrefs(&before);

    list->SetSoldesDisplay(3);
    list->SetListDisplay(2);
    list->SetTextSize(10);
    list->SetTotauxDisplay(true, 2);
    list->SetPrintParams(true, false, 4, 11, false);
    list->SetReglementInfos(true, CPGetDate(3, 2, 2024));
    list->SetPointageInfos(true, false, CPGetDate(4, 2, 2024), PStr("R1234567"));

    // Seven calls give seven codes, in the order of the calls. The list display and the text size
    // share code 3, and the two sets of reconciliation and payment details share code 8.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{2, 3, 3, 4, 5, 8, 8}));
    EXPECT_EQ(view.GetLineHeight(), 15);
    // The statement reference is cut to its first five characters.
    EXPECT_EQ(Bytes(list->GetPrefs().pointageReleve), "R1234");
    ORVCompteListPrefs stored;
    compte->GetPrefs(&stored);
    // Still the old value, although the register already has 3.
    EXPECT_EQ(stored.soldesMode, before.soldesMode);

    list->Ending();
    list.reset();
    compte->GetPrefs(&stored);
    EXPECT_EQ(stored.soldesMode, 3);
    EXPECT_EQ(stored.showMode, 2);
    EXPECT_EQ(stored.printSize, 11);
}

TEST_F(CompteListTest, ClosingAlertsOnANegativeCashAccountOrANonZeroNonBankAccount)
{
    // A cash account, type 5, is judged on the third balance alone: -3 in the first two raises
    // nothing. A non-bank account, type 7, is judged on the first. Both allow for rounding:
    // 0.00005 either side of zero passes, while 0.0002 and -0.01 do not. A bank account of type 1
    // may be negative.
    const struct {
        ORVTypeOfCompte type;
        MontantSet soldes;  // all; committed and reconciled; reconciled
        std::string alert;
    } cases[] = {
        {5, {0, 0, -0.00005}, ""},
        {5, {0, 0, -0.01}, "Le compte de caisse Caisse ne devrait pas \x90tre n\x8Egatif !"},
        {5, {-3, -3, 0}, ""},
        {7, {0.0002, 0, 0}, "Le compte d'op\x8Erations non bancaires Caisse devrait avoir un solde nul !"},
        {7, {0.00005, 0, -0.00005}, ""},
        {1, {-5, -5, -5}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        dialogs.shown.clear();
        Write(root / "Caisse.cpt", "account");
        // Declared before the register over it, so the account is destroyed after it. Its name is
        // the one quoted in the alerts.
        auto typed = std::make_unique<TypedCompte>("Caisse", CPFileSpec(root / "Caisse.cpt"));
        typed->type = c.type;
        typed->soldes = c.soldes;
        auto closing = std::make_unique<ORVCompteList>(*typed);
        closing->SetSoldesDisplay(4);

        // The closing's ending warns, once however often it is asked, even
        // when its first write failed and the closing is tried again; the
        // destructor after it shows nothing more.
        typed->failingWrites = 1;
        EXPECT_THROW(closing->Ending(), CPException);
        closing->Ending();
        closing->Ending();
        // Destroyed before the alerts are counted, so one shown by the destructor would be counted
        // too.
        closing.reset();

        if (c.alert.empty()) {
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].message, c.alert);
        }
        // Stored whether an alert showed or not.
        ORVCompteListPrefs stored;
        typed->GetPrefs(&stored);
        EXPECT_EQ(stored.soldesMode, 4);

        // A register deleted without its ending (a teardown) shows nothing.
        dialogs.shown.clear();
        auto dropped = std::make_unique<ORVCompteList>(*typed);
        dropped.reset();
        EXPECT_TRUE(dialogs.shown.empty());
    }
}

// Makes operation nodes that answer the operation's position as their ID.
class OperationNodes : public ORVCompteSubModelFactory {
public:
    // Installs itself for the whole program and remembers the factory in place, which the
    // destructor puts back. The object must therefore outlive every request for a node, and such
    // objects must be destroyed in the reverse order of their creation.
    OperationNodes() : mPrevious(ORVGetCompteSubModelFactory()) { ORVSetCompteSubModelFactory(this); }
    ~OperationNodes() override { ORVSetCompteSubModelFactory(mPrevious); }

    class Node : public CPTempModelObject {
    public:
        Node(unsigned int position) : CPTempModelObject(nullptr, 'Oper'), position(position) {}
        // The comma operator stores the position, then returns true.
        bool GetObjectID(unsigned int* id) const override { return *id = position, true; }
        unsigned int position;
    };
    using Made = std::unique_ptr<CPModelObject>;
    Made MakeOperation(ORVCompte&, unsigned int position) override { return std::make_unique<Node>(position); }
    Made MakeCategorie(ORVCompte&, const ORVSubModelEntry&) override { return nullptr; }
    Made MakeChequier(ORVCompte&, const ORVSubModelEntry&) override { return nullptr; }
    Made MakeFiltresSet(ORVCompte&, const ORVSubModelEntry&) override { return nullptr; }
    Made MakeMode(ORVCompte&, const ORVSubModelEntry&) override { return nullptr; }
    Made MakeOpAuto(ORVCompte&, const ORVSubModelEntry&) override { return nullptr; }
    Made MakeOpPred(ORVCompte&, const ORVSubModelEntry&) override { return nullptr; }
    Made MakeSousOpPred(ORVCompte&, const ORVSubModelEntry&) override { return nullptr; }
    Made MakeTitre(ORVCompte&, const ORVSubModelEntry&) override { return nullptr; }
    Made MakeTauxTva(ORVCompte&, const ORVSubModelEntry&) override { return nullptr; }
    Made MakeMontants(ORVCompte&, const MontantSet&) override { return nullptr; }
    Made MakeReports(ORVCompte&, const MontantSet&) override { return nullptr; }

private:
    ORVCompteSubModelFactory* mPrevious;
};

TEST_F(CompteListTest, TheNthOperationOfTheObjectModelIsTheNthOperationLine)
{
    OperationNodes nodes;
    const unsigned int late = Add(Op(9, 1, 2024, -1), {Sous(-1)});
    const unsigned int early = Add(Op(2, 1, 2024, -2));
    MakeList();
    list->GetPrefs().displayGroups = 0;
    SetKeys(0, true, 0, true);
    list->Preload();
    // Unfolds the operations, which adds the split line of late as a third line.
    list->ExtendOperations(true);
    ASSERT_EQ(Shown(), (std::vector<unsigned int>{early, late, 1000 + late}));

    for (const auto& [n, position] : {std::pair{1u, early}, std::pair{2u, late}}) {
        CPModelObject* node = nullptr;
        ASSERT_TRUE(list->GetSubModelByAbsolutePosition('Oper', n, &node));
        // The caller owns the node it receives, so it is taken over at once and freed even when a
        // check fails.
        std::unique_ptr<CPModelObject> owned(node);
        unsigned int id = 0;
        ASSERT_TRUE(owned->GetObjectID(&id));
        EXPECT_EQ(id, position);
    }
    CPModelObject* none = nullptr;
    // The list does have a third line, but it is a split line. The position counts operations, and
    // there are only two.
    EXPECT_FALSE(list->GetSubModelByAbsolutePosition('Oper', 3, &none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(CompteListTest, TheRegisterHoldsTheAccountsRegisterSlotWhileItLives)
{
    EXPECT_EQ(compte->GetCompteList(), nullptr);
    MakeList();
    EXPECT_EQ(compte->GetCompteList(), list.get());
    // Destroying the register empties the slot, so the account is not left pointing at a dead
    // object.
    list.reset();
    EXPECT_EQ(compte->GetCompteList(), nullptr);
}

// The literal is cut after the second \x8E because a hexadecimal escape takes in every hex digit
// that follows, and the next letter, e, is one. Joined, the two would read as a single escape too
// large for a char.
constexpr const char* kHiddenQuestion =
    "L'op\x8Eration est masqu\x8E"
    "e, souhaitez-vous afficher toutes les op\x8Erations ?";

TEST_F(CompteListTest, ShowingAnOperationSelectsItsLineAloneAndAsksWhenItIsHidden)
{
    const unsigned int a = Add(Op(1, 1, 2024, 10));
    const unsigned int b = Add(Op(2, 1, 2024, -30));
    MakeList();
    list->GetPrefs().displayGroups = 0;
    list->Preload();
    SyncView();

    EXPECT_TRUE(list->ShowOperation(b, false));
    std::vector<long> rows;
    view.GetSelection(rows);
    // Rows start at 0, so row 1 is the second line, that of b.
    EXPECT_EQ(rows, std::vector<long>{1});
    // No operation is stored there: nothing is asked.
    EXPECT_FALSE(list->ShowOperation(999, false));
    EXPECT_TRUE(dialogs.shown.empty());

    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        dialogs.shown.clear();
        // On the second pass a is still hidden, since the first answer was no. Hiding it again
        // changes nothing, and the count checked below is 1 both times.
        list->Hide(a);
        SyncView();
        ASSERT_FALSE(list->IsAllShown());
        ASSERT_EQ(list->GetOperationsNbr(), 1u);
        dialogs.answers = {yes};

        EXPECT_EQ(list->ShowOperation(a, false), yes);

        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].message, kHiddenQuestion);
        EXPECT_EQ(list->IsAllShown(), yes);
        // After a yes the whole register is back, with a in its place by date; after a no the line
        // of b stays alone.
        EXPECT_EQ(Shown(), yes ? (std::vector<unsigned int>{a, b}) : (std::vector<unsigned int>{b}));
    }
}

TEST_F(CompteListTest, TheAccountShowsAnOperationThroughItsOpenRegisterOnly)
{
    const unsigned int a = Add(Op(1, 1, 2024, 10));

    EXPECT_FALSE(compte->ShowOperation(a, false));
    // The account asked for list 0 even though no register came of it, so the call is recorded
    // while the answer is false.
    EXPECT_EQ(compte->shownListes, std::vector<short>{0});

    MakeList();
    list->Preload();
    EXPECT_TRUE(compte->ShowOperation(a, false));
    EXPECT_EQ(compte->shownListes, (std::vector<short>{0, 0}));

    list.reset();
    // With the register gone the account is back to refusing, as at the start.
    EXPECT_FALSE(compte->ShowOperation(a, false));
}

}  // namespace
