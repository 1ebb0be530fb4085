// The invoices list's order by its two keys and their tie-breaks, the quick
// search, one document shown or hidden, and find and find next.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"

namespace {

// Tests the order of an in-memory invoices list, then its quick search, then finding, hiding and
// showing single documents. Every test fills the store with Add before Open builds the list, then
// drives the module and compares the document numbers that Lines returns, where a group line reads
// as the negative of its number. Sorting is checked both through SetClassement and through the
// compare callback, which has to give the same order. The search tests share ten documents made in
// SetUp and the find tests four, so a changed amount, date or label there can alter several
// expected lists.
FacturesDataItem Line(FacturesDataKind kind, unsigned int id)
{
    FacturesDataItem item;
    item.kind = kind;
    item.facture = id;
    return item;
}

class OrderTest : public InvoicingTest {
protected:
    // Re-sorts the lines already in the list instead of rebuilding them, so a group line added by
    // hand is still there afterwards. The second key matters only where documents tie on the
    // first.
    std::vector<long> SortedBy(ClassementFactures key1, bool ascending1, ClassementFactures key2 = 30,
                               bool ascending2 = true)
    {
        module->SetClassement(key1, ascending1, key2, ascending2);
        return Lines();
    }
};

TEST_F(OrderTest, DocumentsEqualOnBothKeysAndTheDateKeepTheirDataIdOrder)
{
    // Both documents are built from one header, so they tie on everything but the hour and the
    // data id. Document 2 is an hour later but has id 10 against 20, so 2 before 1 shows that the
    // id decides and not the time. The order must hold in all four direction pairs, since the last
    // tie-break doesn't turn round with the keys.
    FactureHeader h = Invoice(Day(3, 3, 2024), 10);
    SetPascal(h.libelle, "Pose");
    h.header.dataID = 20;
    Add(1, h);
    h.header.dataID = 10;
    h.date += 3600;  // the same day
    Add(2, h);
    Open();
    for (bool ascending1 : {true, false})
        for (bool ascending2 : {true, false})
            EXPECT_EQ(SortedBy(3, ascending1, 29, ascending2), (std::vector<long>{2, 1}))
                << ascending1 << ascending2;
}

TEST_F(OrderTest, EachKeyOrdersAsItsRuleSays)
{
    struct Case {
        const char* what;
        ClassementFactures key;
        // Receives a fresh header and the document number from 1 to 4; the value lists in the
        // cases are therefore indexed with n - 1.
        std::function<void(FactureHeader&, int)> set;  // for the documents 1 to 4
        std::vector<long> order;
    };
    CPResourceSet& modes = group->GetModes();
    Mode mode;
    // Records are made in reverse name order, B before A, so that the order of creation can't pass
    // for the order by name.
    const short modeB = AddRecord(modes, "B virement", &mode, sizeof mode);
    const short modeA = AddRecord(modes, "A chèque", &mode, sizeof mode);
    const short tiersB = AddTiers("Bernard");
    const short tiersA = AddTiers("Albert");
    UserAffaire affaire;
    const short chantier = AddRecord(group->GetAffaires(), "Chantier", &affaire, sizeof affaire);
    const Case cases[] = {
        {"17: unpaid first", 17, [](FactureHeader& h, int n) { h.soldee = n % 2; }, {2, 4, 1, 3}},
        {"27: negatives by size, then the others", 27,
         [](FactureHeader& h, int n) { h.total_ht = std::vector<double>{0, 3, -10, -5}[n - 1]; }, {4, 3, 1, 2}},
        {"19: no reminder first", 19,
         [](FactureHeader& h, int n) {
             // Document 3 keeps no reminder and leads. The latest reminder counts for the others:
             // 2 April for document 2, 4 April for document 4 and 28 April for document 1, whose
             // first reminder of 1 April would otherwise have put it second.
             if (n != 3)
                 h.relance1 = Day(n, 4, 2024);
             if (n == 1)
                 h.relance2 = Day(28, 4, 2024);
         },
         {3, 2, 4, 1}},
        {"4: none or missing first", 4,
         [&](FactureHeader& h, int n) { h.client = std::vector<short>{tiersB, 99, tiersA, 0}[n - 1]; }, {2, 4, 3, 1}},
        {"20: none or missing first", 20,
         [&](FactureHeader& h, int n) { h.mode = std::vector<short>{modeB, 0, modeA, 77}[n - 1]; }, {2, 4, 3, 1}},
        {"21: accounts the group does not hold count as none", 21,
         [](FactureHeader& h, int n) { h.compte = std::vector<short>{0, 5, 0, 6}[n - 1]; }, {1, 2, 3, 4}},
        {"23: none or missing first", 23,
         [&](FactureHeader& h, int n) { h.affaire = std::vector<short>{chantier, 0, 9, 0}[n - 1]; }, {2, 3, 4, 1}},
    };
    // All four documents share date and amount before the case sets its field, so the expected
    // order comes from that field, and ties fall back to the order 1 to 4. For key 27 the amounts
    // 0, 3, -10, -5 give -5, -10, 0, 3, hence documents 4, 3, 1, 2.
    for (const Case& c : cases) {
        group->invoices.clear();
        for (int n = 1; n <= 4; ++n) {
            FactureHeader h = Invoice(Day(10, 3, 2024), 1);
            c.set(h, n);
            Add(unsigned(n), h);
        }
        Open();
        EXPECT_EQ(SortedBy(c.key, true), c.order) << c.what;
        // The store is emptied and refilled for the next case, so the list has to be closed here
        // and opened again on the new documents.
        Close();
    }
}

TEST_F(OrderTest, AGroupLineSortsJustBeforeItsDocument)
{
    for (unsigned int n = 1; n <= 3; ++n)
        Add(n, Invoice(Day(int(n), 3, 2024), 1));
    Open();
    // Appended at the end of the list, so only the sort can bring it in front of document 2. The
    // first key is descending here, yet the group line still comes before its document and not
    // after it.
    module->GetLines().AddItem(Line(kFacturesGroup, 2));
    EXPECT_EQ(SortedBy(1, false), (std::vector<long>{3, -2, 2, 1}));
    FactureCompareData context;
    context.group = group.get();
    EXPECT_LT(ORVUserFactures::sCompareItems(Line(kFacturesGroup, 2), Line(kFacturesDocument, 2), 0, &context), 0);
    // A line compared with itself is the one case that must give 0.
    EXPECT_EQ(ORVUserFactures::sCompareItems(Line(kFacturesDocument, 2), Line(kFacturesDocument, 2), 0, &context), 0);
}

// The sort of the whole list and the compare callback that places one line
// are two ways of one order: they must agree on every key and direction.
TEST_F(OrderTest, TheListSortAgreesWithTheCompareCallbackOnEveryKey)
{
    CPResourceSet& modes = group->GetModes();
    Mode mode;
    // 0 stands for no mode and 55 for a number without a record, so the comparison also meets
    // absent and missing records. The parties below do the same with 0 and 66.
    const short modes2[] = {0, AddRecord(modes, "Espèces", &mode, sizeof mode),
                            AddRecord(modes, "carte", &mode, sizeof mode), 55};
    const short parties[] = {0, AddTiers("Zoé"), AddTiers("adèle"), 66};
    for (unsigned int n = 1; n <= 12; ++n) {
        // The remainders repeat values on purpose: amounts cycle through -7.5, 5, 17.5 and -20, so
        // many documents tie on a key and the second key and tie-breaks get used.
        FactureHeader h = Invoice(Day(1 + int(n * 7 % 28), 1 + int(n % 5), 2024) + n * 3600, (n % 4) * 12.5 - 20);
        h.etat = EtatFacture(1 + n % 3);
        h.etatDevis = EtatDevis(1 + n % 2);
        h.date_devis = Day(int(n % 3) + 1, 2, 2024);
        h.date_bl = Day(int(n % 4) + 1, 2, 2024);
        SetPascal(h.libelle, std::string(1, char('a' + n % 3)) + "bc");
        SetPascal(h.numero, "F" + std::to_string(n % 6));
        SetPascal(h.no_devis, "D" + std::to_string(n % 2));
        h.client = parties[n % 4];
        h.mode = modes2[(n / 2) % 4];
        h.solde = (n % 3) * -4.0;
        h.soldee = n % 2;
        h.relances = short(n % 3);
        h.relance1 = n % 3 ? Day(int(n), 4, 2024) : 0;
        h.mois = CPMonth(1 + n % 4);
        h.note = short(n % 2);
        // Ids fall as the document numbers rise, so a tie settled by id gives the reverse of the
        // order in which documents were added.
        h.header.dataID = 100 - n;
        Add(n, h);
    }
    Open();
    for (ClassementFactures key = 1; key <= 31; ++key) {
        for (bool ascending : {true, false}) {
            // The second key is always another one than the first and runs the opposite way: key
            // 28 is paired with 29, key 29 with 1 and key 31 with 3. A direction applied to the
            // wrong key then shows up.
            module->SetClassement(key, ascending, ClassementFactures(key % 29 + 1), !ascending);
            FactureCompareData context;
            context.group = group.get();
            // The callback gets the keys as the module holds them, so both sorts are compared on
            // the same settings.
            module->GetClassement(&context.classement1, &context.ascendant1, &context.classement2,
                                  &context.ascendant2);
            CPBroadcastArray_T<FacturesDataItem>& lines = module->GetLines();
            // Array positions start at 1, so the last pair is read at i and i + 1 with i one below
            // the count.
            for (unsigned int i = 1; i < lines.GetNumItems(); ++i) {
                FacturesDataItem a, b;
                lines.GetArrayItem(i, &a);
                lines.GetArrayItem(i + 1, &b);
                // Strictly below 0, because two different lines may never compare equal: with a
                // tie, the place of a line would depend on which of the two ways put it there.
                EXPECT_LT(ORVUserFactures::sCompareItems(a, b, 0, &context), 0)
                    << "key " << key << (ascending ? " ascending" : " descending") << ", line " << i;
            }
        }
    }
}

TEST_F(OrderTest, AResortReadsEachHeaderOnce)
{
    for (unsigned int n = 1; n <= 200; ++n)
        Add(n, Invoice(Day(1 + int(n % 28), 3, 2024), n % 17));
    Open();
    // Opening the list reads headers too, so the count starts after it. Sorting 200 lines takes
    // far more than 200 comparisons, so the expected 200 holds only if the sort values are
    // gathered once per document. Amounts repeat every 17 documents, which brings the second key
    // in without further reads.
    group->headerReads = 0;
    module->SetClassement(27, true, 3, false);
    EXPECT_EQ(group->headerReads, 200);
}

// Documents for the quick search, on the French calendar.
class QuickSearchTest : public InvoicingTest {
protected:
    // Each document is there for one kind of text, or as a near miss for it. Day gives noon, so
    // the hours added or taken off below stay within the same day.
    void SetUp() override
    {
        FactureHeader h = Invoice(Day(1, 1, 2024), 100);
        h.total_ttc = 120;
        Add(1, h);
        Add(2, Invoice(Day(2, 1, 2024), -100));
        h = Invoice(Day(3, 1, 2024), 5);
        SetPascal(h.libelle, "Lot 1003");
        Add(3, h);
        h = Invoice(Day(4, 1, 2024), 7);
        h.etat = kEtatBonLivraison;
        h.date_bl = Day(15, 3, 2024) + 5 * 3600;  // at five in the afternoon
        Add(4, h);
        h = Invoice(Day(5, 1, 2024), 8);
        h.relances = 2;
        h.relance1 = Day(1, 3, 2024);
        h.relance2 = Day(15, 3, 2024) - 4 * 3600;
        Add(5, h);
        // The header still carries document 5's reminder dates, including 15 March; only the count
        // of 1 keeps document 6 out of the search for that date.
        h.relances = 1;  // its second reminder is not counted
        h.date = Day(6, 1, 2024);
        h.total_ht = h.total_ttc = 9;
        Add(6, h);
        h = Invoice(Day(7, 1, 2024), 11);
        h.mois = 3;
        Add(7, h);
        h = Invoice(Day(8, 1, 2024), 12);
        SetPascal(h.libelle, "Travaux de mars");
        Add(8, h);
        h = Invoice(Day(9, 1, 2024), 13);
        h.client = AddTiers("Dupont SA");
        Add(9, h);
        h = Invoice(Day(10, 1, 2024), 14);
        SetPascal(h.libelle, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        Add(10, h);
        Open();
    }
    std::vector<long> Search(const std::string& text)
    {
        module->SetQuickSearch(PStr(text));
        return Lines();
    }
};

TEST_F(QuickSearchTest, EachKindOfTextFindsItsDocuments)
{
    struct Case {
        std::string text;
        std::vector<long> lines;
    };
    // Labels match in any case, but a month name only as "Mars", which is why "mars" misses
    // document 7. The March dates of documents 4 and 5 don't answer to the month name either.
    const Case cases[] = {
        {"100", {1, 2, 3}},     // 100 and -100 before or with tax, and a label
        {"-100", {2}},          // the amount itself
        {"15/03/2024", {5, 4}}, // any hour of the day; a second reminder only when there are two
        {"Mars", {7, 8}},       // March's booking month, and a label
        {"mars", {8}},          // only through the label
        {"Dupont SA", {9}},     // the customer's exact name
        {"Dupont", {}},         // a part of it names no customer
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD", {10}},  // cut to 32 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(Search(c.text), c.lines) << c.text;
}

TEST_F(QuickSearchTest, AnEmptyTextShowsAllAndTheSearchLastsOneRebuild)
{
    ORVFacturesSelMask mask;
    EXPECT_EQ(Search("mars"), (std::vector<long>{8}));
    EXPECT_TRUE(module->GetSelection(&mask));
    double ttc = 0;
    EXPECT_EQ(module->GetListTotal(nullptr, &ttc, nullptr, nullptr), 1);
    EXPECT_DOUBLE_EQ(ttc, 12);
    EXPECT_EQ(Search("").size(), 10u);
    EXPECT_FALSE(module->GetSelection(&mask));
    EXPECT_EQ(Search("mars").size(), 1u);
    // Preload rebuilds the list without a new search, so the ten documents return although "mars"
    // was the last text.
    module->Preload();
    EXPECT_EQ(Lines().size(), 10u) << "the next rebuild follows the current selection again";
}

TEST_F(QuickSearchTest, ASelectionAfterASearchWorksOnTheLinesItLeftAndAFullMatchShowsAll)
{
    ORVFacturesSelMask mask;
    ASSERT_EQ(Search("100"), (std::vector<long>{1, 2, 3}));
    mask.version = 2;  // within the lines shown
    // Of the totals with tax 120, -100 and 5 left by the search, the last two pass. Documents 4 to
    // 7 have small totals as well and stay out because only the shown lines are tested.
    mask.totalTTC = {7, 10, 0};
    module->ShowSelection(mask);
    EXPECT_EQ(Lines(), (std::vector<long>{2, 3}));
    module->ShowAll();
    EXPECT_EQ(Lines().size(), 10u);
    // A text that every reference holds finds every document: the list
    // shows all again.
    for (auto& [number, facture] : group->invoices)
        SetPascal(facture.header.reference, "REF-" + std::to_string(number));
    EXPECT_EQ(Search("ref-").size(), 10u);
    // A search that leaves nothing out must not count as a selection.
    EXPECT_FALSE(module->GetSelection(&mask));
}

class FindTest : public InvoicingTest {
protected:
    void SetUp() override
    {
        for (unsigned int n = 1; n <= 4; ++n)
            Add(n, Invoice(Day(int(n), 3, 2024), 10.0 * n));
        Open();
    }
    static ORVFacturesSelMask AtLeast(double total)
    {
        ORVFacturesSelMask mask;
        mask.totalTTC = {6, total, 0};
        return mask;
    }
};

TEST_F(FindTest, FindNextGoesDownTheListSkippingGroupLinesAndNeverStartsOver)
{
    // The array position is 1-based while selected rows count from 0: the group line at position 3
    // is row 2, which moves document 3 to row 3 and document 4 to row 4.
    module->GetLines().InsertItem(3, Line(kFacturesGroup, 3));
    EXPECT_FALSE(module->FindDefined());
    module->Find(AtLeast(20));
    EXPECT_TRUE(module->FindDefined());
    EXPECT_EQ(view->Selected(), (std::vector<long>{1}));
    module->FindNext(2, true);
    EXPECT_EQ(view->Selected(), (std::vector<long>{3})) << "the group line in row 2 is passed";
    module->FindNext(4, true);
    EXPECT_EQ(view->Selected(), (std::vector<long>{4}));
    EXPECT_EQ(Beeps(), 0);
    // Row 5 is past the last line. The search beeps and keeps row 4 selected, although rows 1 and
    // 3 would match again from the top.
    module->FindNext(5, true);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(view->Selected(), (std::vector<long>{4}));
}

TEST_F(FindTest, FindWithoutAMatchBeepsAndKeepsTheSelection)
{
    module->ShowFacture(2);
    module->Find(AtLeast(1000));
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(view->Selected(), (std::vector<long>{1}));
    EXPECT_FALSE(module->ShowFacture(9));
    EXPECT_EQ(view->Selected(), (std::vector<long>{1}));
}

TEST_F(FindTest, HideAndShowMoveOneLineAndItsAmountsWithoutTouchingTheStore)
{
    // Drops what was heard while the list opened, so that the exact comparisons below see only the
    // messages of Hide and Show.
    messages.heard.clear();
    module->Hide(2);
    EXPECT_EQ(Lines(), (std::vector<long>{1, 3, 4}));
    double ttc = 0;
    EXPECT_EQ(module->GetListTotal(nullptr, &ttc, nullptr, nullptr), 3);
    EXPECT_DOUBLE_EQ(ttc, 80);
    ORVFacturesSelMask mask;
    EXPECT_TRUE(module->GetSelection(&mask));
    // The document is already hidden, so the second call must send no message; one "UMOD 5" is
    // expected for the two calls. Show behaves the same way below.
    module->Hide(2);
    EXPECT_EQ(messages.heard, (std::vector<std::string>{"UMOD 5"}));

    module->Show(2);
    // The line returns to its sorted place and not to the end, and is selected there as row 1. The
    // total goes from 10 + 30 + 40 = 80 back to 100.
    EXPECT_EQ(Lines(), (std::vector<long>{1, 2, 3, 4}));
    EXPECT_EQ(module->GetListTotal(nullptr, &ttc, nullptr, nullptr), 4);
    EXPECT_DOUBLE_EQ(ttc, 100);
    EXPECT_EQ(view->Selected(), (std::vector<long>{1}));
    module->Show(2);
    EXPECT_EQ(messages.heard, (std::vector<std::string>{"UMOD 5", "UMOD 3"}));
    EXPECT_EQ(group->invoices.size(), 4u);
}

}  // namespace
