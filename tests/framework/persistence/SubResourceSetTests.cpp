#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPSubResourceSet.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

namespace {

// Records of an even kind belong to the view.
struct EvenKinds : CPSubResourceSet_T<TestRecord> {
    using CPSubResourceSet_T::CPSubResourceSet_T;
    using CPSubResourceSet_T::IsConcerned;
    bool IsConcerned(const unsigned char*, const TestRecord& record) override { return record.kind % 2 == 0; }
};

// The master's editor makes the kind odd.
struct Master : TestRecordSet {
    using TestRecordSet::EditResource;
    using TestRecordSet::TestRecordSet;
    bool EditResource(unsigned char*, TestRecord* record) override
    {
        record->kind = 7;
        return true;
    }
};

TestRecord OfKind(short kind)
{
    TestRecord r;
    r.kind = kind;
    return r;
}

// A master of five records, kinds 1 to 5; records 2 and 4 are members.
struct SubSetFixture : testing::Test {
    SubSetFixture() : master(storage)
    {
        const char* names[] = {"Banque", "\x83pargne", "Caisse", "Titres", "Pr\x90t"};
        for (short id = 1; id <= 5; ++id)
            master.AddResource(id, PStr(names[id - 1]), OfKind(id), nullptr);
        view = std::make_unique<EvenKinds>(master);
        view->AddListener(&log, false);
        master.AddListener(&masterLog, false);
    }

    CPMemoryResourceStorage storage;
    Master master;
    std::unique_ptr<EvenKinds> view;
    MessageLog log, masterLog;
};

TEST_F(SubSetFixture, ShowsTheMembersInTheMastersOrder)
{
    EXPECT_EQ(view->GetResourcesCount(), 2);
    EXPECT_EQ(view->GetNthResource(1, true), 2);
    EXPECT_EQ(view->GetResourceIndex(short(4)), 2);
    EXPECT_EQ(BareCode([&] { view->GetNthResource(3, true); }), 1);
    EXPECT_TRUE(view->ResourceExists(short(4)));
    EXPECT_FALSE(view->ResourceExists(short(3)));
    // Names are looked up ignoring case and accents.
    EXPECT_EQ(view->GetResourceID(PStr("EPARGNE")), 2);
    EXPECT_FALSE(view->ResourceExists(PStr("caisse")));
    TestRecord read;
    short id = 0;
    EXPECT_TRUE(view->ReadResource(PStr("titres"), &id, &read));
    EXPECT_EQ(id, 4);
    EXPECT_EQ(+read.kind, 4);
}

TEST_F(SubSetFixture, TranslatesAdditionsAndChangesOfMembership)
{
    master.AddResource(6, PStr("Refused"), OfKind(9), nullptr);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(view->GetResourcesCount(), 2);

    view->AddResource(8, PStr("Accepted"), OfKind(8), nullptr);  // through the view: the master adds
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].code, 4u);
    EXPECT_EQ(log.messages[0].data, std::vector<short>{8});
    EXPECT_TRUE(master.ResourceExists(short(8)));
    EXPECT_EQ(view->GetResourcesCount(), 3);

    log.messages.clear();
    // A list over the view queries it after each message, so the table
    // holds the membership from before each change.
    master.SetResource(4, OfKind(5));  // member 4 leaves
    EXPECT_EQ(view->GetResourcesCount(), 2);
    master.SetResource(3, OfKind(6));  // record 3 joins
    EXPECT_EQ(view->GetResourcesCount(), 3);
    master.SetResource(2, OfKind(2));  // member 2 stays
    PStr name("Autre");
    master.SetResourceName(1, name);  // not a member: nothing
    ASSERT_EQ(log.Codes(), (std::vector<unsigned int>{8, 4, 5}));
    EXPECT_EQ(log.messages[0].data, std::vector<short>{2});
    EXPECT_EQ(log.messages[1].data, std::vector<short>{3});
    EXPECT_EQ(Order(*view), (std::vector<short>{2, 3, 8}));
}

TEST_F(SubSetFixture, TranslatesRemovalsIntoTheViewsPositions)
{
    EXPECT_EQ(view->GetResourcesCount(), 2);
    view->RemoveResource(2);
    EXPECT_EQ(masterLog.Codes(), (std::vector<unsigned int>{7, 8}));
    EXPECT_EQ(masterLog.messages[1].data, std::vector<short>{2});  // the master's position
    ASSERT_EQ(log.Codes(), std::vector<unsigned int>{8});
    EXPECT_EQ(log.messages[0].data, std::vector<short>{1});

    // Removals made on the master, the table not built beforehand: a
    // non-member first (the members move up in the master), then a member.
    log.messages.clear();
    master.AddResource(6, PStr("Six"), OfKind(6), nullptr);  // master: 1 3 4 5 6
    log.messages.clear();
    master.RemoveResource(1);
    master.RemoveResource(6);
    ASSERT_EQ(log.Codes(), std::vector<unsigned int>{8});
    EXPECT_EQ(log.messages[0].data, std::vector<short>{2});
    EXPECT_EQ(Order(*view), std::vector<short>{4});
}

TEST_F(SubSetFixture, EditingThroughTheViewGivesTheViewsPosition)
{
    short position = -1;
    PStr name;
    ASSERT_TRUE(view->ModifyResource(4, name, &position));
    EXPECT_EQ(position, 0);  // kind 7: no longer a member
    EXPECT_EQ(view->GetResourcesCount(), 1);
    TestRecord read;
    master.GetResource(4, &read);
    EXPECT_EQ(+read.kind, 7);
}

TEST(SubResourceSet, FollowsMovesInItsMaster)
{
    CPMemoryResourceStorage storage;
    CPResourceSet indexSet(storage, 'INDX', kCPVariableSize);
    CPSortableResourceSet_T<TestRecord> master(storage, 'LIST', indexSet, 1);
    for (short id = 1; id <= 4; ++id)
        master.AddResource(id, PStr(std::to_string(id)), OfKind(id), nullptr);
    EvenKinds view(master);
    MessageLog log;
    view.AddListener(&log, false);
    EXPECT_EQ(Order(view), (std::vector<short>{2, 4}));
    master.MoveResourceTo(4, 1);
    EXPECT_EQ(log.Codes(), std::vector<unsigned int>{12});
    EXPECT_EQ(Order(view), (std::vector<short>{4, 2}));
}

}  // namespace
