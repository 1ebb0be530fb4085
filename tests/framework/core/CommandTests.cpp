#include "framework/core/CPCommand.h"

#include "tests/framework/core/CommandTestDoubles.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Answers one command with a fixed state and counts what it performs.
class ScriptedHandler : public CPCommandHandler {
public:
    ScriptedHandler(bool handles, bool setsEnabled, bool doResult)
        : mHandles(handles), mSetsEnabled(setsEnabled), mDoResult(doResult)
    {
    }

    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        seenEnabled = *enabled;
        seenChecked = *checked;
        if (mSetsEnabled)
            *enabled = true;
        return mHandles && command == 7;
    }
    bool DoCommand(unsigned long command) override
    {
        ++performed;
        return mDoResult;
    }

    int performed = 0;
    bool seenEnabled = true;
    bool seenChecked = true;

private:
    bool mHandles, mSetsEnabled, mDoResult;
};

TEST(CommandHandler, ExecuteCommandPerformsOnlyWhatIsHandledAndEnabled)
{
    struct Case {
        bool handles, setsEnabled, doResult;
        bool expected;
        int performed;
    } const cases[] = {
        {false, true, true, false, 0},  // not handled, though "enabled"
        {true, false, true, false, 0},  // handled but disabled
        {true, true, true, true, 1},
        {true, true, false, false, 1},  // performed, and says it did not handle it
    };
    for (const auto& c : cases) {
        ScriptedHandler handler(c.handles, c.setsEnabled, c.doResult);
        EXPECT_EQ(c.expected, handler.ExecuteCommand(7));
        EXPECT_EQ(c.performed, handler.performed);
        // Both flags start cleared, whatever the caller's variables held.
        EXPECT_FALSE(handler.seenEnabled);
        EXPECT_FALSE(handler.seenChecked);
    }
    ScriptedHandler handler(true, true, true);
    EXPECT_FALSE(handler.HandleKeyDown('a', 0));
}

TEST(CommandHandler, CommandNamesGoThroughTheMenuBar)
{
    ScriptedHandler handler(true, true, true);
    unsigned char name[256];
    {
        FakeMenuBarHost host;
        host.menus = {{1, {{3, "Ouvrir"}}}, {129, {{5, "Copier"}, {42, "Ancien"}, {42, "Second"}}}};

        PStr renamed("Nouveau");
        EXPECT_EQ(renamed.bytes, handler.SetCommandName(42, renamed));
        EXPECT_EQ("Nouveau", host.Title(129, 2));
        EXPECT_EQ("Second", host.Title(129, 3));  // only the first item carrying it
        EXPECT_EQ("Nouveau", Bytes(handler.GetCommandName(42, name)));

        std::memcpy(name, "\x03old", 4);
        EXPECT_EQ("", Bytes(handler.GetCommandName(99, name)));  // no item: emptied
        handler.SetCommandName(99, renamed);                     // nothing to rename
        EXPECT_EQ("Ouvrir", host.Title(1, 1));
    }
    // Without a menu bar there is nothing to read or rename.
    std::memcpy(name, "\x03old", 4);
    EXPECT_EQ("", Bytes(handler.GetCommandName(42, name)));
    handler.SetCommandName(42, PStr("x"));
}

TEST(StackCurrentCommand, PutsThePreviousCommandBackWhenLeavingTheScope)
{
    unsigned long current = 5;
    try {
        CPStackCurrentCommand outer(&current, 11);
        {
            CPStackCurrentCommand inner(&current, 12);
            EXPECT_EQ(12u, current);
        }
        EXPECT_EQ(11u, current);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(5u, current);
}

}  // namespace
