// The node of one document of the group's invoice store, over a group in
// memory holding three invoices: its place in the store, its lines, its
// properties written back once, and a document deleted behind it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/properties/nodes/ORVFactureModelObject.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPModelObject.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/properties/nodes/ModelNodeTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The store's deletions, as the group file makes them.
class StoreGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // The number is recorded before the erase and whether or not the invoice exists, so the list
    // counts the deletions asked for, not the records really removed.
    void DeleteFacture(unsigned int number) override
    {
        deleted.push_back(number);
        invoices.erase(number);
    }
    std::vector<unsigned int> deleted;
};

// Fills the group with three invoices whose keys, 40, 80 and 120, differ from their places 1, 2
// and 3, so a node that mixes up key and place fails. Tests change the group's map directly to act
// behind a node's back, then ask the node again.
class FactureNodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<StoreGroup>(storage);
        // The store's keys, in its order, and each document's lines.
        const struct {
            unsigned int key;
            const char* label;
            // The line counts all differ, so a count taken from the wrong document shows.
            int lines;
        } documents[] = {{40, "Devis jardin", 1}, {80, "Facture cuisine", 2}, {120, "Avoir cuisine", 4}};
        for (const auto& document : documents) {
            Facture facture;
            SetPascal(facture.header.libelle, document.label);
            for (int n = 0; n < document.lines; ++n)
                facture.lignes.AddItem(LigneFacture());
            group->invoices[document.key] = facture;
        }
    }

    std::string Text(CPModelObject& node, unsigned int code)
    {
        // Starts as an empty Pascal string, so a refused read gives "" and not leftover bytes. 256
        // bytes hold the length byte and up to 255 characters.
        unsigned char text[256] = {0};
        long cell = CPModelCellOf(text);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(node.GetObjectProperty(code, cell));
        return Bytes(text);
    }

    // Declared before the group, which is built over it, so that it is also destroyed after it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<StoreGroup> group;
};

TEST_F(FactureNodes, ADocumentIsFoundByItsPlaceInTheStoreUntilItIsDeleted)
{
    // Places count from 1, so 0 and 4 are the two values just outside the three documents.
    EXPECT_FALSE(ORVFactureModelObject::AtPosition(nullptr, group.get(), 0));
    EXPECT_FALSE(ORVFactureModelObject::AtPosition(nullptr, group.get(), 4));
    auto third = ORVFactureModelObject::AtPosition(nullptr, group.get(), 3);
    ASSERT_TRUE(third);
    unsigned int id = 0, index = 0;
    EXPECT_TRUE(third->GetObjectID(&id));
    EXPECT_EQ(id, 120u);
    EXPECT_TRUE(third->GetObjectIndex(&index));
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(Name(*third), "Avoir cuisine");

    // The second deletes itself from the store; the third moves up.
    auto second = ORVFactureModelObject::AtPosition(nullptr, group.get(), 2);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->DeleteMySelf());
    EXPECT_EQ(group->deleted, std::vector<unsigned int>{80});
    // With 80 gone the store holds 40 and 120, so the same node now answers 2 where it answered 3:
    // the place is worked out from the store at each call.
    EXPECT_TRUE(third->GetObjectIndex(&index));
    EXPECT_EQ(index, 2u);

    // Deleted meanwhile: no place, no name, no property, no lines; the
    // store is never asked for the key again.
    group->invoices.erase(120);
    EXPECT_FALSE(third->GetObjectIndex(&index));
    EXPECT_EQ(Name(*third), "");
    unsigned char text[256] = {0};
    long cell = CPModelCellOf(text);
    EXPECT_FALSE(third->GetObjectProperty('libl', cell));
    unsigned int count = 7;
    EXPECT_FALSE(third->GetSubModelCount(kORVLigneFactureType, &count));
    // A write to a missing invoice has to be refused before the store is reached; the empty list
    // of modified invoices below confirms it.
    EXPECT_FALSE(third->SetObjectProperty('libl', CPModelCellOf(PStr("Revenu").bytes)));
    EXPECT_FALSE(third->DeleteMySelf());
    // Still only 80: the refused deletion of 120 did not reach DeleteFacture, which would have
    // recorded it.
    EXPECT_EQ(group->deleted, std::vector<unsigned int>{80});
    EXPECT_TRUE(group->invoicesModified.empty());
    // Looked up with count because operator[] would itself insert the missing key. This also shows
    // that none of the calls above brought the invoice back.
    EXPECT_EQ(group->invoices.count(120), 0u);
}

TEST_F(FactureNodes, LinesAreCountedButNeverReached)
{
    // Built straight from the key 80, unlike AtPosition, which takes a place.
    ORVFactureModelObject node(nullptr, group.get(), 80);
    unsigned int count = 0;
    EXPECT_TRUE(node.GetSubModelCount(kORVLigneFactureType, &count));
    EXPECT_EQ(count, 2u);
    EXPECT_FALSE(node.GetSubModelCount('Oper', &count));
    // The same pointer goes through the three refused calls, so the null check at the end covers
    // them all.
    CPModelObject* out = nullptr;
    // Position 1 would be valid, since the document has two lines; it is the access itself that is
    // refused.
    EXPECT_FALSE(node.GetSubModelByAbsolutePosition(kORVLigneFactureType, 1, &out));
    EXPECT_FALSE(node.MakeNewObject(kORVLigneFactureType, &out));
    EXPECT_FALSE(node.MakeNewObject(kORVFactureType, &out));
    EXPECT_EQ(out, nullptr);
}

TEST_F(FactureNodes, AKnownPropertyIsStoredOnceAnUnknownOneNotAtAll)
{
    ORVFactureModelObject node(nullptr, group.get(), 40);
    EXPECT_EQ(Text(node, 'libl'), "Devis jardin");
    EXPECT_TRUE(node.SetObjectProperty('libl', CPModelCellOf(PStr("Devis terrasse").bytes)));
    // Comparing the whole list checks both the key and that one property change makes a single
    // store write.
    EXPECT_EQ(group->invoicesModified, std::vector<unsigned int>{40});
    EXPECT_EQ(Bytes(group->invoices[40].header.libelle), "Devis terrasse");
    EXPECT_EQ(group->invoices[40].lignes.GetNumItems(), 1u) << "the lines go back with the header";
    EXPECT_EQ(Name(node), "Devis terrasse");

    EXPECT_FALSE(node.SetObjectProperty('Zzzz', CPModelCellOf(PStr("x").bytes)));
    // The size is still 1 from the earlier write, so the unknown code caused no second one.
    EXPECT_EQ(group->invoicesModified.size(), 1u);
    unsigned char text[256] = {0};
    long cell = CPModelCellOf(text);
    EXPECT_FALSE(node.GetObjectProperty('Zzzz', cell));
}

}  // namespace
