/*
 * Checks HostCanBeReached with no double installed: loopback passes by address and by name, while
 * empty, reserved and malformed names fail.
 */
#include "system/Reachability.h"

#include <gtest/gtest.h>

namespace {

TEST(Reachability, TheLocalMachineIsReachableAndNamesThatResolveToNothingAreNot)
{
    EXPECT_TRUE(HostCanBeReached("127.0.0.1"));
    EXPECT_TRUE(HostCanBeReached("localhost"));
    EXPECT_FALSE(HostCanBeReached(""));
    EXPECT_FALSE(HostCanBeReached("no-such-host.invalid"));
    EXPECT_FALSE(HostCanBeReached("not a host name"));
}

}  // namespace
