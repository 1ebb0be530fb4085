// The register's own preload over an account in memory: its lines, the
// totals, VAT totals and count of the operations it shows, the all-shown
// flag and the 'CMOD' messages, its place in the account's register
// slot, and showing one operation.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/account/register/ORVCompteList.h"
#include "tests/app/account/document/CompteTestSupport.h"

namespace {

// The 'CMOD' codes a module sends, with the count of each 3.
class ModuleMessages : public CPListener {
public:
    std::vector<unsigned int> codes;
    std::vector<std::uint64_t> counts;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kORVCompteModuleMessage)
            return;
        codes.push_back(code);
        if (code == kORVCompteModuleCountSet)
            counts.push_back(*static_cast<std::uint64_t*>(data));
    }
};

struct Line {
    ListDataType type;
    std::uint32_t first;   // the operation, or the split line
    std::uint32_t second;  // the split line's operation
    bool extended;
    bool operator==(const Line&) const = default;
};

std::vector<Line> Lines(const CPArray_T<ListDataItem, CPBroadcastArray>& lines)
{
    std::vector<Line> out;
    for (unsigned int i = 1; i <= lines.GetNumItems(); ++i) {
        ListDataItem item;
        lines.GetArrayItem(i, &item);
        if (item.type == kListOperation)
            out.push_back({item.type, item.data.op.op, 0, item.data.op.extended != 0});
        else
            out.push_back({item.type, item.data.sousOp.sousOp, item.data.sousOp.op, false});
    }
    return out;
}

class CompteListTest : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = MakeCompte("Courant.cpt");
    }
    void TearDown() override
    {
        list.reset();
        compte.reset();
        CompteFixture::TearDown();
    }

    static Operation Op(double montant, OpStatus status, double montantTva = 0)
    {
        Operation op;
        op.montant = montant;
        op.montantTva = montantTva;
        op.status = status;
        return op;
    }
    static SousOperation Sous(unsigned int opNumber, double montant, bool deleted = false)
    {
        SousOperation line;
        line.operation = static_cast<unsigned short>(opNumber);
        line.montant = montant;
        line.header.deleted = deleted;
        return line;
    }

    std::unique_ptr<MemoryCompte> compte;
    std::unique_ptr<ORVCompteList> list;  // goes before the account
    ModuleMessages messages;
};

TEST_F(CompteListTest, OwnPreloadListsEveryOperationWithItsSplitLinesAndTotalsThem)
{
    // 1: a receipt split in two live lines and a deleted one; 2: a pointed
    // expense with VAT; 3: a planned expense.
    Operation split = Op(100, kOpEngagee, 10);
    split.sousOpsNbr = 2;
    const unsigned int a = compte->AddMemoryOperation(split, {Sous(1, 60), Sous(1, 5, true), Sous(1, 40)});
    const unsigned int b = compte->AddMemoryOperation(Op(-30, kOpPointee, -5));
    const unsigned int c = compte->AddMemoryOperation(Op(-20.5, kOpPrevue));
    list = std::make_unique<ORVCompteList>(*compte);
    list->AddListener(&messages, false);

    list->Preload();

    const unsigned int a1 = (a << 16) | 1, a3 = (a << 16) | 3;
    EXPECT_EQ(Lines(list->GetLines()), (std::vector<Line>{{kListOperation, a, 0, true},
                                                          {kListSousOperation, a1, a, false},
                                                          {kListSousOperation, a3, a, false},
                                                          {kListOperation, b, 0, false},
                                                          {kListOperation, c, 0, false}}));
    ExtMontantSet totals;
    list->GetTotaux(&totals);
    EXPECT_DOUBLE_EQ(totals.recette.engage, 100);
    EXPECT_DOUBLE_EQ(totals.depense.pointe, -30);
    EXPECT_DOUBLE_EQ(totals.depense.prevu, -20.5);
    EXPECT_DOUBLE_EQ(totals.recette.pointe + totals.recette.prevu + totals.depense.engage, 0);
    TvaMontant tva;
    list->GetTvaTotaux(&tva);
    EXPECT_DOUBLE_EQ(tva.ht, 90 - 25 - 20.5);
    EXPECT_DOUBLE_EQ(tva.tva, 10 - 5);
    EXPECT_EQ(list->GetOperationsNbr(), 3u);
    EXPECT_TRUE(list->IsAllShown());
    // Totals, count, then the end of the preload.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVCompteModuleTotalsSet, kORVCompteModuleCountSet,
                                                         kORVCompteModulePreloaded}));

    // A second preload rebuilds the lines rather than adding to them.
    list->Preload();
    EXPECT_EQ(list->GetLines().GetNumItems(), 5u);
    EXPECT_EQ(list->GetOperationsNbr(), 3u);
}

TEST_F(CompteListTest, CountSetsTheAllShownFlagAndBroadcasts)
{
    compte->AddMemoryOperation(Op(1, kOpEngagee));
    compte->AddMemoryOperation(Op(2, kOpEngagee));
    list = std::make_unique<ORVCompteList>(*compte);
    list->AddListener(&messages, false);

    struct Case {
        std::uint64_t count;
        bool allShown;
    };
    for (const Case c : {Case{2, true}, Case{1, false}, Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(c.count);
        messages.codes.clear();
        messages.counts.clear();
        list->SetOperationsNbr(c.count);
        EXPECT_EQ(list->IsAllShown(), c.allShown);
        EXPECT_EQ(list->GetOperationsNbr(), c.count);
        EXPECT_EQ(messages.codes, std::vector<unsigned int>{kORVCompteModuleCountSet});
        EXPECT_EQ(messages.counts, std::vector<std::uint64_t>{c.count});
    }
}

TEST_F(CompteListTest, TheRegisterHoldsTheAccountsRegisterSlotWhileItLives)
{
    EXPECT_EQ(compte->GetCompteList(), nullptr);
    list = std::make_unique<ORVCompteList>(*compte);
    EXPECT_EQ(compte->GetCompteList(), list.get());
    list.reset();
    EXPECT_EQ(compte->GetCompteList(), nullptr);
}

// A register whose view records where it is asked to scroll.
class ScrollingList : public ORVCompteList {
public:
    using ORVCompteList::ORVCompteList;
    std::vector<unsigned int> scrolledTo;

protected:
    void ScrollToLine(unsigned int index) override { scrolledTo.push_back(index); }
};

constexpr const char* kHiddenQuestion =
    "L'op\x8Eration est masqu\x8E"
    "e, souhaitez-vous afficher toutes les op\x8Erations ?";

TEST_F(CompteListTest, ShowingAnOperationSelectsAndScrollsToItsLine)
{
    Operation split = Op(100, kOpEngagee);
    split.sousOpsNbr = 1;
    compte->AddMemoryOperation(split, {Sous(1, 100)});
    const unsigned int b = compte->AddMemoryOperation(Op(-30, kOpEngagee));
    auto scrolling = std::make_unique<ScrollingList>(*compte);
    ScrollingList& view = *scrolling;
    list = std::move(scrolling);
    list->Preload();

    // The operation line, after the first operation's split line.
    EXPECT_TRUE(list->ShowOperation(b, false));
    EXPECT_EQ(list->GetSelectedLine(), 3u);
    EXPECT_EQ(view.scrolledTo, std::vector<unsigned int>{3});
    EXPECT_TRUE(dialogs.shown.empty());

    // A position no operation is stored at: nothing is asked or selected.
    EXPECT_FALSE(list->ShowOperation(999, false));
    EXPECT_EQ(list->GetSelectedLine(), 3u);
    EXPECT_EQ(view.scrolledTo.size(), 1u);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CompteListTest, AHiddenOperationIsShownOnlyWhenTheUserAgreesToShowAll)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        list.reset();
        compte = MakeCompte("Courant.cpt");
        dialogs.shown.clear();
        compte->AddMemoryOperation(Op(10, kOpEngagee));
        const unsigned int b = compte->AddMemoryOperation(Op(-30, kOpEngagee));
        auto scrolling = std::make_unique<ScrollingList>(*compte);
        ScrollingList& view = *scrolling;
        list = std::move(scrolling);
        list->Preload();
        // Hide the second operation as a selection would.
        list->GetLines().DeleteItem(2);
        list->SetOperationsNbr(1);
        ASSERT_FALSE(list->IsAllShown());
        dialogs.answers = {yes};

        EXPECT_EQ(list->ShowOperation(b, false), yes);

        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, CPRecordingDialogs::Kind::Alert);
        EXPECT_EQ(dialogs.shown[0].message, kHiddenQuestion);
        EXPECT_EQ(list->GetLines().GetNumItems(), yes ? 2u : 1u);
        EXPECT_EQ(list->IsAllShown(), yes);
        EXPECT_EQ(list->GetSelectedLine(), yes ? 2u : 0u);
        EXPECT_EQ(view.scrolledTo, yes ? std::vector<unsigned int>{2} : std::vector<unsigned int>{});
    }
}

TEST_F(CompteListTest, TheAccountShowsAnOperationThroughItsOpenRegisterOnly)
{
    const unsigned int a = compte->AddMemoryOperation(Op(10, kOpEngagee));

    EXPECT_FALSE(compte->ShowOperation(a, false));
    EXPECT_EQ(compte->shownListes, std::vector<short>{0});

    list = std::make_unique<ORVCompteList>(*compte);
    list->Preload();
    EXPECT_TRUE(compte->ShowOperation(a, false));
    EXPECT_EQ(list->GetSelectedLine(), 1u);
    EXPECT_EQ(compte->shownListes, (std::vector<short>{0, 0}));

    // Gone, the register no longer answers for the account.
    list.reset();
    EXPECT_FALSE(compte->ShowOperation(a, false));
}

}  // namespace
