// The invoice selection editor's entry: it opens nothing without a mask or
// without the maker of the invoicing folder, and asks the maker for the
// dialog of the group with the saved-selection flag.

#include <gtest/gtest.h>

#include <vector>

#include "app/business/records/ORVFacturesSelection.h"
#include "tests/app/business/records/BusinessTestGroup.h"

namespace {

// Records what it is asked; makes no dialog.
class RecordingMaker : public ORVFacturesSelMaskDialogMaker {
public:
    std::unique_ptr<ORVFacturesSelMaskDialogBase> MakeFacturesSelMaskDialog(ORVUserInterface& group,
                                                                            bool editSaved) override
    {
        asked.push_back({&group, editSaved});
        return nullptr;
    }
    struct Call {
        ORVUserInterface* group;
        bool editSaved;
    };
    std::vector<Call> asked;
};

TEST(FacturesSelection, NothingOpensWithoutAMaskOrAMakerAndTheMakerHasTheGroupAndTheFlag)
{
    BusinessTestGroup group;
    // The mask is the group's business data; here only its address counts.
    alignas(8) unsigned char storage[64] = {0};
    auto* mask = reinterpret_cast<ORVFacturesSelMask*>(storage);
    unsigned char name[256] = {4, 'T', 'o', 'u', 't'};

    ASSERT_EQ(ORVGetFacturesSelMaskDialogMaker(), nullptr);
    EXPECT_FALSE(ORVFacturesSelectionDialog(group, name, mask, false));

    RecordingMaker maker;
    ORVFacturesSelMaskDialogMaker* previous = ORVSetFacturesSelMaskDialogMaker(&maker);
    EXPECT_FALSE(ORVFacturesSelectionDialog(group, name, nullptr, true));
    EXPECT_TRUE(maker.asked.empty());
    for (bool editSaved : {true, false})
        EXPECT_FALSE(ORVFacturesSelectionDialog(group, name, mask, editSaved));
    ASSERT_EQ(maker.asked.size(), 2u);
    EXPECT_EQ(maker.asked[0].group, &group);
    EXPECT_TRUE(maker.asked[0].editSaved);
    EXPECT_FALSE(maker.asked[1].editSaved);
    EXPECT_EQ(ORVSetFacturesSelMaskDialogMaker(previous), &maker);
}

}  // namespace
