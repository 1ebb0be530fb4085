// The account's opening balances, sums, gains, totals and balances over an
// account's store in memory, a totals engine and a context of the test's
// own; the account announcing the changes is a broadcaster.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/account/document/ORVOpeningBalances.h"
#include "framework/core/CPCollaborators.h"
#include "tests/app/account/document/BareTotauxTestSupport.h"
#include "tests/app/account/document/CompteMessagesTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/TestCompteContext.h"

namespace {

bool SameAmounts(const MontantSet& a, const MontantSet& b)
{
    return a.prevu == b.prevu && a.engage == b.engage && a.pointe == b.pointe;
}

// The balances built as the account builds them: each answer is the role's
// own step unless the test gives the account's override.
class OpeningBalances : public ::testing::Test {
protected:
    void SetUp() override
    {
        store.BuildSets();
        account.AddListener(&messages, true);
    }
    void TearDown() override { account.RemoveListener(&messages); }

    ORVOpeningBalances::Answers OwnAnswers()
    {
        return ORVOpeningBalances::Answers{
            [this](const MontantSet& previous, const MontantSet& values) {
                balances->ApplyReportValues(previous, values);
            },
            [this](MontantSet* values) { balances->GetPlusValues(values); },
            [this](MontantSet* totals) { balances->GetTotauxValues(totals); }};
    }
    void Build(ORVOpeningBalances::Answers answers)
    {
        balances = std::make_unique<ORVOpeningBalances>(store, context, totaux, account, std::move(answers));
    }

    MemoryCompteStore store{"Compte courant"};
    TestCompteContext context = TestCompteContext::Alone();
    BareTotaux totaux;
    CPBroadcaster account;
    CompteMessages messages;
    std::unique_ptr<ORVOpeningBalances> balances;
};

TEST_F(OpeningBalances, TotalsAddTheThreeAmountsAndBalancesAccumulateTheStatuses)
{
    Build(OwnAnswers());
    store.reports = MontantSet(10, 20, 30);
    store.sums = MontantSet(1, 2, 3);
    MontantSet totals;
    balances->GetTotauxValues(&totals);
    EXPECT_TRUE(SameAmounts(totals, MontantSet(11, 22, 33)));
    MontantSet soldes;
    balances->GetSoldesValues(&soldes);
    EXPECT_TRUE(SameAmounts(soldes, MontantSet(66, 55, 33)));
}

// The answers of an account whose file gives its own gains and is asked for
// its totals.
TEST_F(OpeningBalances, TotalsBalancesAndGainsMessagesUseTheGivenAnswers)
{
    MontantSet ownGains(100, 200, 300);
    int totalsAsked = 0;
    ORVOpeningBalances::Answers answers = OwnAnswers();
    answers.plusValues = [&ownGains](MontantSet* values) { *values = ownGains; };
    answers.totauxValues = [this, &totalsAsked](MontantSet* totals) {
        ++totalsAsked;
        balances->GetTotauxValues(totals);
    };
    Build(std::move(answers));
    store.reports = MontantSet(10, 20, 30);
    store.sums = MontantSet(1, 2, 3);
    MontantSet soldes;
    balances->GetSoldesValues(&soldes);
    EXPECT_EQ(totalsAsked, 1);
    EXPECT_TRUE(SameAmounts(soldes, MontantSet(666, 555, 333)));
    MontantSet gains(5, 6, 7);
    balances->SetPlusValues(gains);
    ASSERT_EQ(messages.codes, std::vector<unsigned int>{14});
    EXPECT_TRUE(SameAmounts(messages.previous[0], MontantSet(100, 200, 300)));
}

TEST_F(OpeningBalances, NewOpeningBalancesReachTheTotalsAndAreAlwaysAnnounced)
{
    Build(OwnAnswers());
    store.reports = MontantSet(10, 20, 30);
    balances->SetReportValues(MontantSet(10, 20, 30));
    balances->SetReportValues(MontantSet(1, 2, 3));
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{12, 12}));
    ASSERT_EQ(messages.previous.size(), 2u);
    EXPECT_TRUE(SameAmounts(messages.previous[0], MontantSet(10, 20, 30)));
    EXPECT_TRUE(SameAmounts(messages.values[0], MontantSet(10, 20, 30)));
    EXPECT_TRUE(SameAmounts(messages.previous[1], MontantSet(10, 20, 30)));
    EXPECT_TRUE(SameAmounts(messages.values[1], MontantSet(1, 2, 3)));
    MontantSet engine;
    totaux.GetReportValues(&engine);
    EXPECT_TRUE(SameAmounts(engine, MontantSet(1, 2, 3)));
}

TEST_F(OpeningBalances, NewGainsAreAnnouncedButNotKept)
{
    Build(OwnAnswers());
    MontantSet before;
    balances->GetPlusValues(&before);
    MontantSet gains(5, 6, 7);
    balances->SetPlusValues(gains);
    MontantSet after;
    balances->GetPlusValues(&after);
    EXPECT_TRUE(SameAmounts(after, before));
    EXPECT_EQ(messages.codes, std::vector<unsigned int>{14});
    EXPECT_TRUE(SameAmounts(messages.previous[0], before));
    EXPECT_TRUE(SameAmounts(messages.values[0], gains));
}

}  // namespace
