#include "framework/internet/CPTelephony.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string TextOf(Handle handle)
{
    return std::string(*handle, std::size_t(CPGetHandleSize(handle)));
}

TEST(Telephony, NothingOpensOrDials)
{
    CPTelSession session;
    EXPECT_FALSE(session.OpenSession());
    EXPECT_FALSE(session.CloseSession());
    EXPECT_FALSE(session.SetProperty(1, nullptr, 0));
    CPTelLine line(&session);
    EXPECT_FALSE(line.OpenLine(0x10003));
    EXPECT_FALSE(
        line.Dial(reinterpret_cast<const unsigned char*>("\x0A"
                                                         "0123456789")));
    EXPECT_FALSE(line.Drop());
    EXPECT_FALSE(line.CloseLine());
    EXPECT_FALSE(line.SetProperty(1, nullptr, 0));
}

TEST(Telephony, ANewLineIsIdleAndLeavesTheHandleAlone)
{
    CPTelSession session;
    CPTelLine line(&session);
    Handle text = CPNewHandle("kept", 4);
    long value = -1;
    EXPECT_TRUE(line.GetProperty(1, text, &value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(TextOf(text), "kept");
    value = -1;
    EXPECT_FALSE(line.GetProperty(2, text, &value));
    EXPECT_EQ(value, -1);
    CPDisposeHandle(text);
}

TEST(Telephony, TheSessionGivesZeroAndWritesANumberAsText)
{
    CPTelSession session;
    Handle text = CPNewHandle("longer text", 11);
    long value = 7;
    EXPECT_TRUE(session.GetProperty(1, text, &value));
    EXPECT_EQ(value, 0);
    value = -1205;
    EXPECT_TRUE(session.GetProperty(2, text, &value));
    EXPECT_EQ(TextOf(text), "-1205");
    EXPECT_FALSE(session.GetProperty(3, text, &value));
    CPDisposeHandle(text);
}

}  // namespace
