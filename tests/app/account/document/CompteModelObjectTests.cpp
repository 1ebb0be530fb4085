// The account's answers as a node of the object model that need no node of
// the property layer: its counterpart and name, its counts, its open views,
// and what it answers while no node maker is installed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVCompteModelObjects.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// An open view of the account, listed among its modules while it lives.
class TestView : public ORVCompteModule {
public:
    explicit TestView(ORVCompte& compte) : ORVCompteModule(compte.AsModuleHost(), 1000) {}
    unsigned int GetModuleType() const override { return 'eLis'; }
};

// Each test starts with one open account holding one stored operation, and with no sub-model maker
// installed.
class CompteModelObject : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        // The maker is shared by the whole program, so the current one is saved before it is set
        // to null; TearDown puts it back for the tests that follow.
        mPreviousFactory = ORVGetCompteSubModelFactory();
        ORVSetCompteSubModelFactory(nullptr);
        compte = Open(MakeCompte("Courant.cpt"));
        Operation op;
        op.date = CPGetDate(10, 3, 2025);
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
    }
    void TearDown() override
    {
        ORVSetCompteSubModelFactory(mPreviousFactory);
        CompteFixture::TearDown();
    }

    unsigned int Count(unsigned int type)
    {
        // Starts at 77 so that a call answering true without writing the count can't pass for a
        // count of 0.
        unsigned int count = 77;
        EXPECT_TRUE(compte->GetSubModelCount(type, &count));
        return count;
    }

    MemoryCompte* compte = nullptr;

private:
    ORVCompteSubModelFactory* mPreviousFactory = nullptr;
};

TEST_F(CompteModelObject, ItsCounterpartLeadsBackToItAndItAnswersItsName)
{
    // The memory account stands in for the file class, which keeps the
    // account's own answer.
    CPNullObject* counterpart = compte->ORVCompte::GetPlatformModelObject();
    // The qualified call skips any override in MemoryCompte. The check is fatal because the next
    // lines use the pointer.
    ASSERT_NE(counterpart, nullptr);
    EXPECT_EQ(compte->ORVCompte::GetPlatformModelObject(), counterpart) << "one counterpart for the account's life";
    EXPECT_EQ(ORVCompteOf(counterpart), compte);
    unsigned char name[256];
    EXPECT_EQ(Bytes(compte->GetObjectName(name)), "Compte");
}

TEST_F(CompteModelObject, OpenViewsAreTheirOwnNodesAndANewOneIsTheViewCreator)
{
    {
        // The view lives until the inner block ends; the count of 0 checked after it shows that
        // its destruction takes it off the account's list.
        TestView view(*compte);
        EXPECT_EQ(Count('Modu'), 1u);
        CPModelObject* out = nullptr;
        // Positions start at 1: with one view open, 1 finds it while 0 and 2 are refused.
        ASSERT_TRUE(compte->GetSubModelByAbsolutePosition('Modu', 1, &out));
        EXPECT_EQ(out, static_cast<CPModelObject*>(&view)) << "the view itself, not a copy";
        // Reset to null so that the check after the three refused calls proves none of them wrote
        // a result.
        out = nullptr;
        EXPECT_FALSE(compte->GetSubModelByAbsolutePosition('Modu', 2, &out));
        EXPECT_FALSE(compte->GetSubModelByAbsolutePosition('Modu', 0, &out));
        EXPECT_FALSE(compte->GetSubModelByName('Modu', PStr("eLis"), &out));
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(Count('Modu'), 0u);

    CPModelObject* made = nullptr;
    ASSERT_TRUE(compte->MakeNewObject('Modu', &made));
    // The caller owns the object MakeNewObject returns, so it is held here and deleted at the end
    // of the test.
    std::unique_ptr<CPModelObject> creator(made);
    EXPECT_TRUE(dynamic_cast<ORVCompteModuleCreatorObject*>(creator.get()));
}

TEST_F(CompteModelObject, WithoutAMakerTheAccountCountsButMakesNothing)
{
    // The model counts one category more than the resources: with 3 resources it answers 4.
    EXPECT_EQ(Count('Cate'), static_cast<unsigned int>(compte->GetCategories().GetResourcesCount()) + 1);
    EXPECT_EQ(Count('Oper'), 1u);
    unsigned int count = 77;
    EXPECT_FALSE(compte->GetSubModelCount('Zzzz', &count));
    // A refused type still writes the count: the 77 is replaced by 0.
    EXPECT_EQ(count, 0u);

    // Taken before the loop, as MakeNewObject on 'Cate' must not leave a new resource behind when
    // it fails.
    const short categories = compte->GetCategories().GetResourcesCount();
    // Position 1 is within the counts checked above for 'Cate' and 'Oper', so for those two the
    // refusal comes from the absent maker and not from the position.
    for (unsigned int type : {'Cate', 'Chq ', 'FFil', 'Mode', 'OpeA', 'OpeP', 'SOpP', 'Titr', 'Ttva', 'Oper'}) {
        CPModelObject* out = nullptr;
        EXPECT_FALSE(compte->GetSubModelByAbsolutePosition(type, 1, &out));
        EXPECT_FALSE(compte->GetSubModelByName(type, PStr("Loisirs"), &out));
        EXPECT_FALSE(compte->MakeNewObject(type, &out));
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(compte->GetCategories().GetResourcesCount(), categories);
    // The one operation left is the one SetUp added.
    EXPECT_EQ(compte->operations.size(), 1u) << "no operation stored without its node";
    CPModelObject* out = nullptr;
    EXPECT_FALSE(compte->GetObjectProperty('cSol', &out));
    EXPECT_EQ(out, nullptr);
}

}  // namespace
