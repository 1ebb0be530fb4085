/*
 * Checks what a bare model object answers and how its ID and index properties follow the matching
 * virtual queries. A root refuses lookups, creation and deletion and leaves the caller's outputs
 * alone, but gives an empty Pascal string as its name. Numbered overrides the two queries, so the
 * second test can read their results back through GetObjectProperty.
 */
#include "framework/core/CPModelObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Overrides only its ID and index, as a document might.
class Numbered : public CPCustomModelObject {
public:
    Numbered(CPModelObject* parent, bool known) : CPCustomModelObject(parent, 'Numb'), mKnown(known) {}
    bool GetObjectID(unsigned int* id) const override
    {
        // The unsigned value is 0xFFFFFFFC. Widened to a 64-bit long it would read 4294967292
        // unless the property first takes it as signed.
        if (mKnown)
            *id = static_cast<unsigned int>(-4);
        return mKnown;
    }
    bool GetObjectIndex(unsigned int* index) const override
    {
        if (mKnown)
            *index = 2;
        return mKnown;
    }

private:
    bool mKnown;
};

TEST(ModelObject, TheRootAnswersOnlyItsNameIDAndIndex)
{
    CPTempModelObject root(nullptr, 'Root');
    EXPECT_EQ(root.GetPlatformModelObject(), static_cast<CPNullObject*>(&root));
    EXPECT_EQ(root.GetObjectType(), 0u);
    unsigned char name[256] = {3, 'a', 'b', 'c'};
    EXPECT_EQ(root.GetObjectName(name)[0], 0);

    // 77 and &root mark the outputs: a refused query must write nothing, which is checked once
    // after the whole run of calls.
    unsigned int untouched = 77;
    CPModelObject* out = &root;
    EXPECT_FALSE(root.GetObjectID(&untouched));
    EXPECT_FALSE(root.GetObjectIndex(&untouched));
    EXPECT_FALSE(root.GetSubModelCount('Oper', &untouched));
    EXPECT_FALSE(root.GetSubModelByAbsolutePosition('Oper', 1, &out));
    EXPECT_FALSE(root.GetSubModelByName('Oper', name, &out));
    EXPECT_FALSE(root.GetObjectProperty('Oper', &out));
    EXPECT_FALSE(root.MakeNewObject('Oper', &out));
    EXPECT_FALSE(root.SetObjectProperty('pnam', 1));
    EXPECT_FALSE(root.DeleteMySelf());
    EXPECT_EQ(untouched, 77u);
    EXPECT_EQ(out, &root);

    long value = 5;
    EXPECT_FALSE(root.GetObjectProperty(kCPObjectIDProperty, value));
    EXPECT_FALSE(root.GetObjectProperty(kCPObjectIndexProperty, value));
    EXPECT_FALSE(root.GetObjectProperty('xxxx', value));
    EXPECT_EQ(value, 5);
    // The length byte starts at 2, so a 0 afterwards proves that the name was written through the
    // cell.
    unsigned char buffer[256] = {2, 'z', 'z'};
    long cell = CPModelCellOf(buffer);
    EXPECT_TRUE(root.GetObjectProperty(kCPObjectNameProperty, cell));
    EXPECT_EQ(buffer[0], 0);
}

TEST(ModelObject, IDAndIndexPropertiesFollowTheirQueries)
{
    CPTempModelObject root(nullptr, 'Root');
    Numbered known(&root, true);
    long value = 0;
    EXPECT_TRUE(known.GetObjectProperty(kCPObjectIDProperty, value));
    EXPECT_EQ(value, -4);  // sign-extended
    EXPECT_TRUE(known.GetObjectProperty(kCPObjectIndexProperty, value));
    EXPECT_EQ(value, 2);
    // value still holds 2 from the index read, so a refused query that wrote anyway would show.
    Numbered unknown(&root, false);
    EXPECT_FALSE(unknown.GetObjectProperty(kCPObjectIDProperty, value));
    EXPECT_EQ(value, 2);
}

}  // namespace
