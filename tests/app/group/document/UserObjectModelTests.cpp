// The group as a node of the object model: counts and sub-model objects by
// type, position and name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVUserObjectModel.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPModelObject.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Makes a plain object for each request and records what it was given.
class RecordingFactory : public ORVUserSubModelFactory {
public:
    // One call to the factory as the group made it. The name is copied into a string, so the
    // record does not depend on the caller's buffer.
    struct Request {
        std::string kind;
        // Kept only to compare addresses with the group's own sets; it is not read through.
        const CPResourceSet* set;
        ORVSubModelEntry::Kind entry;
        unsigned int position;
        std::string name;
    };
    std::vector<Request> requests;

    std::unique_ptr<CPModelObject> MakeCategorie(CPModelObject& parent, ORVUserTotaux*, ORVUserCategoriesSet& set,
                                                 const ORVSubModelEntry& entry) override
    {
        return Made("Cate", parent, set, entry);
    }
    std::unique_ptr<CPModelObject> MakeCompteRef(CPModelObject& parent, ORVUserComptesSet& set,
                                                 const ORVSubModelEntry& entry) override
    {
        return Made("CptA", parent, set, entry);
    }
    std::unique_ptr<CPModelObject> MakeDevise(CPModelObject& parent, ORVUserDevisesSet& set,
                                              const ORVSubModelEntry& entry) override
    {
        return Made("Devi", parent, set, entry);
    }
    std::unique_ptr<CPModelObject> MakeFiltresSet(CPModelObject& parent, ORVUserTotaux*, ORVUserFiltersSetsSet& set,
                                                  ORVUserFiltersSet&, const ORVSubModelEntry& entry) override
    {
        return Made("FFil", parent, set, entry);
    }
    std::unique_ptr<CPModelObject> MakeMode(CPModelObject& parent, ORVUserModesSet& set,
                                            const ORVSubModelEntry& entry) override
    {
        return Made("Mode", parent, set, entry);
    }
    std::unique_ptr<CPModelObject> MakePoste(CPModelObject& parent, ORVUserTotaux*, ORVUserPostesSet& set,
                                             const ORVSubModelEntry& entry) override
    {
        return Made("Post", parent, set, entry);
    }

private:
    // Each maker ends here, with its own label for the kind. The request is recorded before the
    // object is made, and a null name is stored as an empty string. The caller owns the object
    // returned.
    std::unique_ptr<CPModelObject> Made(const char* kind, CPModelObject& parent, const CPResourceSet& set,
                                        const ORVSubModelEntry& entry)
    {
        requests.push_back({kind, &set, entry.kind, entry.position, entry.name ? Bytes(entry.name) : ""});
        return std::make_unique<CPTempModelObject>(&parent, 'Temp');
    }
};

// The order matters: the requests are recorded in it and checked by index, where 2 is 'Devi' and 4
// is 'Mode'.
constexpr unsigned int kServed[] = {'Cate', 'CptA', 'Devi', 'FFil', 'Mode', 'Post'};

class UserObjectModel : public testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        // The factory is registered through a global pointer, so it is cleared again in TearDown,
        // before this fixture and its factory are destroyed.
        ORVSetUserSubModelFactory(&factory);
    }
    void TearDown() override { ORVSetUserSubModelFactory(nullptr); }

    unsigned int Count(unsigned int type)
    {
        // Starts at a value no test expects, so a call that answers true without writing the count
        // shows up as 99.
        unsigned int count = 99;
        EXPECT_TRUE(group.GetSubModelCount(type, &count));
        return count;
    }

    RecordingFactory factory;
    // Declared before the group, which is built on it and must be destroyed first.
    CPMemoryResourceStorage storage;
    MemoryGroup group{storage};
};

TEST_F(UserObjectModel, CountsByTypeWithAPlaceForNoEntry)
{
    ORVUserModesSet& modes = group.GetModes();
    // Removes the first entry until none is left; what follows moves up to position 1, so no index
    // has to be kept.
    while (modes.GetResourcesCount() > 0)
        modes.RemoveResource(modes.GetNthResource(1, true));
    // With no mode left the count is still 1, the place for no entry. Categories and filter sets
    // have that extra place too; currencies and budget items count their entries alone. Accounts
    // and modules answer 0, yet the call itself succeeds.
    EXPECT_EQ(Count('Mode'), 1u);
    EXPECT_EQ(Count('Cate'), static_cast<unsigned int>(group.GetCategories().GetResourcesCount()) + 1);
    EXPECT_EQ(Count('FFil'), static_cast<unsigned int>(group.GetFiltersSets().GetResourcesCount()) + 1);
    EXPECT_EQ(Count('Devi'), static_cast<unsigned int>(group.GetDevises().GetResourcesCount()));
    EXPECT_EQ(Count('Post'), static_cast<unsigned int>(group.GetPostes().GetResourcesCount()));
    EXPECT_EQ(Count('CptA'), 0u);
    EXPECT_EQ(Count('Modu'), 0u);
}

TEST_F(UserObjectModel, SetObjectsAreMadeOverTheGroupsSetsForTheEntryAsked)
{
    for (unsigned int type : kServed) {
        CPModelObject* object = nullptr;
        // Position 2 goes to the factory as it is, without being checked against the set: 'CptA'
        // gets an object here although a new group counts no member account.
        ASSERT_TRUE(group.GetSubModelByAbsolutePosition(type, 2, &object));
        // The object made belongs to the caller, so each one is taken over at once and freed at
        // the end of its turn.
        std::unique_ptr<CPModelObject> owned(object);
        ASSERT_NE(object, nullptr);
    }
    ASSERT_EQ(factory.requests.size(), 6u);
    EXPECT_EQ(factory.requests[2].set, &group.GetDevises());
    EXPECT_EQ(factory.requests[4].set, &group.GetModes());
    for (const auto& request : factory.requests) {
        EXPECT_EQ(request.entry, ORVSubModelEntry::kByPosition);
        EXPECT_EQ(request.position, 2u);
    }

    // Starting from an empty record lets the sizes below be read directly: 1 after the request by
    // name, still 1 after the refused 'CptA', and 2 after the new 'Cate'.
    factory.requests.clear();
    CPModelObject* compte = nullptr;
    // No account named "Courant" was added to the group: the name is handed on for the factory to
    // resolve.
    ASSERT_TRUE(group.GetSubModelByName('CptA', PStr("Courant"), &compte));
    delete compte;
    ASSERT_EQ(factory.requests.size(), 1u);
    EXPECT_EQ(factory.requests[0].set, &group.GetComptes());
    EXPECT_EQ(factory.requests[0].name, "Courant");

    CPModelObject* made = nullptr;
    EXPECT_FALSE(group.MakeNewObject('CptA', &made)) << "member accounts are not made here";
    EXPECT_EQ(made, nullptr);
    ASSERT_TRUE(group.MakeNewObject('Cate', &made));
    delete made;
    EXPECT_EQ(factory.requests.back().entry, ORVSubModelEntry::kNew);
    EXPECT_EQ(factory.requests.size(), 2u);
}

TEST_F(UserObjectModel, ModulesAreCountedAndMadeButNotFoundOutsideTheirPlaces)
{
    CPModelObject* object = nullptr;
    // Neither 0 nor 1 is a place while the module count is 0, and a refused request leaves the
    // pointer null.
    EXPECT_FALSE(group.GetSubModelByAbsolutePosition('Modu', 0, &object));
    EXPECT_FALSE(group.GetSubModelByAbsolutePosition('Modu', 1, &object));
    EXPECT_FALSE(group.GetSubModelByName('Modu', PStr("Soldes"), &object));
    EXPECT_EQ(object, nullptr);
    // The group makes the creator object itself; the factory's record stays empty, so this type
    // works without one.
    ASSERT_TRUE(group.MakeNewObject('Modu', &object));
    std::unique_ptr<CPModelObject> creator(object);
    EXPECT_NE(dynamic_cast<ORVUserModuleCreatorObject*>(object), nullptr);
    EXPECT_TRUE(factory.requests.empty());
}

TEST_F(UserObjectModel, AnUnservedTypeAnswersFalseEverywhere)
{
    unsigned int count = 7;
    CPModelObject* object = nullptr;
    EXPECT_FALSE(group.GetSubModelCount('Xxxx', &count));
    // The count is set to 0 even when the answer is false: the 7 put there beforehand does not
    // survive.
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(group.GetSubModelByAbsolutePosition('Xxxx', 1, &object));
    EXPECT_FALSE(group.GetSubModelByName('Xxxx', PStr("a"), &object));
    EXPECT_FALSE(group.MakeNewObject('Xxxx', &object));
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(factory.requests.empty());
}

TEST_F(UserObjectModel, WithoutAFactoryNothingIsMadeButCountsStand)
{
    ORVSetUserSubModelFactory(nullptr);
    CPModelObject* object = nullptr;
    EXPECT_FALSE(group.GetSubModelByName('Cate', PStr("Loyer"), &object));
    EXPECT_EQ(object, nullptr);
    // Counting reads the group's sets directly, so it needs no factory; the extra place for no
    // entry is still included.
    EXPECT_EQ(Count('Mode'), static_cast<unsigned int>(group.GetModes().GetResourcesCount()) + 1);
}

}  // namespace
