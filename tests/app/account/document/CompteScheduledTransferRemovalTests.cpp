// The removal of a scheduled transfer's mirror on the accounts themselves:
// the mirror leaves the target's scheduled operations through the target
// account's own handling of that set (its generated operations, split lines
// and loans), which only a whole account gives.

#include <gtest/gtest.h>

#include "tests/app/account/document/VirementTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

class CompteOpAutoVirementRemoval : public VirementFixture {
protected:
    OperationAuto Schedule(const char* montant, MontantType sense)
    {
        return TransferSchedule(targetId, montant, sense);
    }
};

}  // namespace

TEST_F(CompteOpAutoVirementRemoval, TheMirrorGoesWithItsScheduledTransfer)
{
    OperationAuto schedule = Schedule("100", kMontantDebit);
    ASSERT_TRUE(source->HandleOperationAutomatiqueVirement(PStr("Epargne"), nullptr, &schedule, false, true));
    CPResourceSet& mirrors = target->GetOpAutomatiques();
    ASSERT_TRUE(mirrors.ResourceExists(schedule.virementDestID));
    dialogs.answers = {false};
    EXPECT_FALSE(
        source->RemoveOperationAutomatiqueVirement(PStr("Epargne"), targetId, schedule.virementDestID, true, true));
    EXPECT_TRUE(mirrors.ResourceExists(schedule.virementDestID));
    source->DeleteOperationAutomatiqueVirement(PStr("Epargne"), targetId, schedule.virementDestID, false, true);
    EXPECT_FALSE(mirrors.ResourceExists(schedule.virementDestID));

    // A scheduled transfer whose mirror is gone from T gets a new one.
    OperationAuto after = schedule;
    ASSERT_TRUE(source->HandleOperationAutomatiqueVirement(PStr("Epargne"), &schedule, &after, false, true));
    EXPECT_TRUE(mirrors.ResourceExists(after.virementDestID));
}
