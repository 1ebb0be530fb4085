#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPRecordModelObject.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"
#include "tests/framework/persistence/ResourceSetTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// An entry set that may refuse removals and knows which records are the
// sub-records of which parent.
class EntryTreeSet : public EntrySet {
public:
    using EntrySet::EntrySet;
    bool CanRemoveResource(short id) override { return id != refused; }
    short GetSubResourcesCount(short id) override { return short(subs[id].size()); }
    short GetNthSubResource(short id, short n) override { return subs[id].at(n - 1); }
    bool GetSubResourceIndex(short id, short subID, short* position) override
    {
        const std::vector<short>& list = subs[id];
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] == subID) {
                *position = short(i + 1);
                return true;
            }
        }
        return false;
    }
    short refused = 0;
    std::map<short, std::vector<short>> subs;
};

class RecordModelObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        set.AddResource(10, PStr("Loyer"), MakeEntry(750, 1, "avril"), nullptr);
        set.AddResource(20, PStr("Eau"), MakeEntry(30, 2, ""), nullptr);
        set.AddResource(30, PStr("Sans-nom"), MakeEntry(0, 0, ""), nullptr);
    }
    std::string Name(CPModelObject& object)
    {
        PStr name;
        return Bytes(object.GetObjectName(name));
    }

    CPMemoryResourceStorage storage;
    EntryTreeSet set{storage};
    EntryStructure structure{&set};
    CPTempModelObject root{nullptr, 'Root'};
};

TEST_F(RecordModelObject, NoRecordStandsAfterTheLast)
{
    CPResourceModelObject byZero(&root, &set, 0u, &structure, 'Entr');
    CPResourceModelObject beyond(&root, &set, 4u, &structure, 'Entr');
    CPResourceModelObject byName(&root, &set, PStr("Gaz").bytes, &structure, 'Entr');
    for (CPResourceModelObject* object : {&byZero, &beyond, &byName}) {
        EXPECT_EQ(object->GetResourceID(), 0);
        unsigned int index = 0;
        EXPECT_TRUE(object->GetObjectIndex(&index));
        EXPECT_EQ(index, 4u);
        EXPECT_EQ(Name(*object),
                  "Non d\x8E"
                  "fini");
        EXPECT_FALSE(object->DeleteMySelf());
    }
    CPResourceModelObject second(&root, &set, 2u, &structure, 'Entr');
    EXPECT_EQ(second.GetResourceID(), 20);
    CPResourceModelObject named(&root, &set, PStr("Loyer").bytes, &structure, 'Entr');
    EXPECT_EQ(named.GetResourceID(), 10);
}

TEST_F(RecordModelObject, ANewRecordTakesAUniqueName)
{
    CPResourceModelObject made(&root, &set, &structure, 'Entr');
    ASSERT_NE(made.GetResourceID(), 0);
    EXPECT_EQ(set.GetResourcesCount(), 4);
    EXPECT_TRUE(set.ResourceExists(made.GetResourceID()));
    EXPECT_NE(Name(made), "Sans-nom");
    EXPECT_EQ(Name(made).substr(0, 8), "Sans-nom");
}

TEST_F(RecordModelObject, ARecordRemovedBehindItsObject)
{
    CPResourceModelObject object(&root, &set, short(20), &structure, 'Entr');
    unsigned int index = 0;
    EXPECT_TRUE(object.GetObjectIndex(&index));
    EXPECT_EQ(index, 2u);
    set.RemoveResource(20);
    EXPECT_EQ(Name(object), "");
    EXPECT_FALSE(object.GetObjectIndex(&index));
    EXPECT_FALSE(object.DeleteMySelf());
    long value = 0;
    EXPECT_FALSE(object.SetObjectProperty('amnt', value));
    EXPECT_TRUE(object.GetObjectID(&index));
    EXPECT_EQ(index, 20u);
}

TEST_F(RecordModelObject, DeletionFollowsTheSet)
{
    set.refused = 10;
    CPResourceModelObject refused(&root, &set, short(10), &structure, 'Entr');
    EXPECT_FALSE(refused.DeleteMySelf());
    EXPECT_TRUE(set.ResourceExists(10));
    CPResourceModelObject allowed(&root, &set, short(20), &structure, 'Entr');
    EXPECT_TRUE(allowed.DeleteMySelf());
    EXPECT_FALSE(set.ResourceExists(20));
}

TEST_F(RecordModelObject, PropertiesTravelThroughTheCell)
{
    CPResourceModelObject object(&root, &set, short(10), &structure, 'Entr');
    long value = 0;
    EXPECT_TRUE(object.GetObjectProperty('amnt', value));
    EXPECT_EQ(value, 750);
    EXPECT_TRUE(object.SetObjectProperty('ref ', -7));
    unsigned char note[256] = {};
    long cell = CPModelCellOf(note);
    EXPECT_TRUE(object.GetObjectProperty('note', cell));
    EXPECT_EQ(Bytes(note), "avril");
    PStr newNote("mai");
    EXPECT_TRUE(object.SetObjectProperty('note', CPModelCellOf(newNote.bytes)));
    Entry entry;
    set.GetResource(10, &entry);
    EXPECT_EQ(int(entry.ref), -7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(entry.note + 1), entry.note[0]), "mai");

    PStr taken("Eau");
    EXPECT_TRUE(object.SetObjectProperty(kCPObjectNameProperty, CPModelCellOf(taken.bytes)));
    EXPECT_EQ(Name(object), "Eau 1");
    unsigned char name[256] = {};
    cell = CPModelCellOf(name);
    EXPECT_TRUE(object.GetObjectProperty(kCPObjectNameProperty, cell));
    EXPECT_EQ(Bytes(name), "Eau 1");
    EXPECT_TRUE(object.GetObjectProperty(kCPObjectIndexProperty, value));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(object.GetObjectProperty('none', value));
    EXPECT_FALSE(object.SetObjectProperty('none', 1));
}

TEST_F(RecordModelObject, SubRecordsAnswerTheirPlaceUnderTheirParent)
{
    set.subs[10] = {30, 20, -5};
    set.AddResource(-5, PStr("Gaz"), MakeEntry(1, 1, ""), nullptr);
    CPSubResourceModelObject third(&root, &set, 10, &set, 3u, &structure, 'Entr');
    EXPECT_EQ(third.GetResourceID(), -5);
    unsigned int index = 0;
    EXPECT_TRUE(third.GetObjectIndex(&index));
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(set.GetResourceIndex(-5), 4);

    CPSubResourceModelObject beyond(&root, &set, 10, &set, 4u, &structure, 'Entr');
    EXPECT_EQ(beyond.GetResourceID(), 0);
    CPSubResourceModelObject elsewhere(&root, &set, 20, &set, short(30), &structure, 'Entr');
    EXPECT_FALSE(elsewhere.GetObjectIndex(&index));
}

}  // namespace
