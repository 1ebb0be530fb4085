// The customers and suppliers views of the group's third parties: what
// each announces of the changes of the group's set, as seen from inside
// the view, and what its members answer.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/group/lists/ORVUserBusinessSets.h"
#include "tests/app/group/document/IntegrityTestSupport.h"

namespace {

// Each 'RSRC' message of a view: its code and its number, when it has one.
class ViewMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kCPResourceMessage)
            seen.emplace_back(code, data ? *static_cast<short*>(data) : -1);
    }
    std::vector<std::pair<unsigned int, short>> seen;
};
using Seen = std::vector<std::pair<unsigned int, short>>;

class TiersKindSets : public IntegrityTest {
protected:
    void SetUp() override
    {
        IntegrityTest::SetUp();
        alpha = Add("Alpha", kTiersClient);
        beta = Add("Beta", kTiersClient);
        gamma = Add("Gamma", kTiersClient);
        fourni = Add("Fourni", kTiersFournisseur);
        clients = std::make_unique<ORVUserClientsSet>(Tiers());
        suppliers = std::make_unique<ORVUserFournisseursSet>(Tiers());
        clients->AddListener(&clientsSeen, false);
        suppliers->AddListener(&suppliersSeen, false);
    }
    void TearDown() override
    {
        clients.reset();
        suppliers.reset();
        IntegrityTest::TearDown();
    }

    ORVUserTiersSet& Tiers() { return static_cast<ORVUserTiersSet&>(group->GetTiers()); }
    short Add(const char* name, TypeOfTiers type)
    {
        auto record = std::make_unique<UserTiers>();
        record->type = type;
        const short id = Tiers().GetUniqueID();
        Tiers().AddResource(id, PStr(name), *record, nullptr);
        return id;
    }
    void SetKind(short id, TypeOfTiers type)
    {
        auto record = std::make_unique<UserTiers>();
        Tiers().GetResource(id, record.get());
        record->type = type;
        Tiers().SetResource(id, *record);
    }
    void Forget()
    {
        clientsSeen.seen.clear();
        suppliersSeen.seen.clear();
    }

    short alpha = 0, beta = 0, gamma = 0, fourni = 0;
    std::unique_ptr<ORVUserClientsSet> clients;
    std::unique_ptr<ORVUserFournisseursSet> suppliers;
    ViewMessages clientsSeen, suppliersSeen;
};

TEST_F(TiersKindSets, ACustomerBecomingSupplierLeavesOneViewFromItsPlaceAndJoinsTheOther)
{
    // Nothing has asked the views anything yet.
    SetKind(beta, kTiersFournisseur);
    EXPECT_EQ(clientsSeen.seen, (Seen{{kCPResourceRemoved, 2}}));
    EXPECT_EQ(suppliersSeen.seen, (Seen{{kCPResourceAdded, beta}}));
    EXPECT_EQ(clients->GetResourcesCount(), 2);
    EXPECT_EQ(suppliers->GetResourcesCount(), 2);

    Forget();
    unsigned char name[] =
        "\x05"
        "Alfa2";
    Tiers().SetResourceName(alpha, name);
    EXPECT_EQ(clientsSeen.seen, (Seen{{kCPResourceRenamed, alpha}}));
    EXPECT_TRUE(suppliersSeen.seen.empty());

    Forget();
    Add("Autre", kTiersFournisseur);
    EXPECT_TRUE(clientsSeen.seen.empty());
    EXPECT_EQ(suppliersSeen.seen.size(), 1u);

    // Moving any party reorders both views.
    Forget();
    Tiers().MoveResourceTo(Tiers().GetResourceIndex(fourni), 1);
    EXPECT_EQ(clientsSeen.seen.back(), (std::pair<unsigned int, short>{kCPResourcesSorted, -1}));
    EXPECT_EQ(suppliersSeen.seen.back(), (std::pair<unsigned int, short>{kCPResourcesSorted, -1}));
}

TEST_F(TiersKindSets, ARemovalIsAnnouncedFromTheMembersPlaceHoweverTheViewWasLastAsked)
{
    // The views were last asked before a change that moved their members.
    EXPECT_EQ(clients->GetResourcesCount(), 3);
    const short first = Add("Aaron", kTiersClient);
    Tiers().MoveResourceTo(Tiers().GetResourceIndex(first), 1);
    Forget();
    Tiers().RemoveResource(gamma);
    EXPECT_EQ(clientsSeen.seen, (Seen{{kCPResourceRemoved, 4}}));
    EXPECT_TRUE(suppliersSeen.seen.empty());
    // A party that is no customer goes silently from the customers' view,
    // through it or not.
    Forget();
    clients->RemoveResource(fourni);
    EXPECT_TRUE(clientsSeen.seen.empty());
    EXPECT_EQ(suppliersSeen.seen, (Seen{{kCPResourceRemoved, 1}}));
}

TEST_F(TiersKindSets, MembersAnswerFromTheViewAndTheRestFromTheWholeSet)
{
    EXPECT_EQ(suppliers->GetNthResource(1, true), fourni);
    EXPECT_EQ(clients->GetResourceIndex(gamma), 3);
    unsigned char accents[] =
        "\x05"
        "bEta";
    EXPECT_TRUE(clients->ResourceExists(accents));
    EXPECT_FALSE(suppliers->ResourceExists(accents));
    EXPECT_EQ(clients->GetResourcesCount(true), Tiers().GetResourcesCount(true));
    EXPECT_THROW(clients->GetResourceIndex(fourni), short);
    // The copy of a member is a member: its own place is given back.
    short copy = 0, position = -1;
    unsigned char copyName[256] =
        "\x04"
        "Beta";
    EXPECT_TRUE(clients->DuplicateResource(beta, copyName, false, &copy, &position));
    EXPECT_NE(copy, 0);
    EXPECT_EQ(position, clients->GetResourceIndex(copy));
    // So is the copy of a record given whole, and the copy of a supplier
    // is none.
    auto record = std::make_unique<UserTiers>();
    Tiers().GetResource(alpha, record.get());
    unsigned char secondName[256] =
        "\x06"
        "Alpha2";
    const short second = Tiers().GetUniqueID();
    clients->DuplicateResource(alpha, second, secondName, record.get(), &position);
    EXPECT_EQ(position, clients->GetResourceIndex(second));
    Tiers().GetResource(fourni, record.get());
    unsigned char thirdName[256] =
        "\x07"
        "Fourni2";
    clients->DuplicateResource(fourni, Tiers().GetUniqueID(), thirdName, record.get(), &position);
    EXPECT_EQ(position, 0);
    // A view without members.
    for (short id : {alpha, beta, gamma, copy, second})
        Tiers().RemoveResource(id);
    EXPECT_EQ(clients->GetResourcesCount(), 0);
    try {
        clients->GetNthResource(1, true);
        ADD_FAILURE() << "member 1 of an empty view";
    } catch (short code) {
        EXPECT_EQ(code, 1);
    }
}

}  // namespace
