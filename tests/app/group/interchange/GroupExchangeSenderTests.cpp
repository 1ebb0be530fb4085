// The group exchange's sending of balances: offered only with a sender,
// which receives the group and whether to send at once.

#include "app/group/interchange/ORVUserGroupExchange.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemoryGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GroupExchangeSender, TheBalancesAreSentOnlyThroughTheSenderItIsGiven)
{
    ORVInstallApplicationStringTable();
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);

    ORVUserGroupExchange without;
    EXPECT_FALSE(without.SendsSoldes());
    without.SendSoldes(group, true);  // nothing to run, nothing fails

    std::vector<std::string> calls;
    ORVUserGroupExchange with(nullptr, [&](ORVUserPreferences& sent, bool now) {
        calls.push_back(std::string(&sent == &group ? "group" : "other") + (now ? " now" : " assistant"));
    });
    EXPECT_TRUE(with.SendsSoldes());
    with.SendSoldes(group, false);
    with.SendSoldes(group, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"group assistant", "group now"}));
}

}  // namespace
