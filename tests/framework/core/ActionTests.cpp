/*
 * Runs scripted actions through a CPActionHandler and checks three things after each step: the
 * handler's return values, the undo menu item and the alerts shown. Posting an action performs it
 * at once and, if it succeeds, keeps it as the last action; the single undo command then
 * alternates between undoing and redoing it. A step that returns false ends that silently, while
 * one that throws is reported by an alert unless its code is 0. The fixture supplies a fake menu
 * bar and a dialog recorder, and a shared table of throwing cases feeds the tests for do, undo and
 * redo.
 */
#include "framework/core/CPAction.h"

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/CommandTestDoubles.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Undo and redo texts of the framework's list 271: "Annuler ^1", "Refaire ^1".
constexpr short kTexts = 271;

// The buffer lives only for this call; the returned std::string holds its own copy of the text.
std::string entry(short list, short index)
{
    unsigned char text[256];
    return Bytes(CPStrGet(list, index, text));
}

// An action whose steps do what the test tells them.
class ScriptedAction : public CPAction {
public:
    // The do step is a constructor argument because posting runs it immediately. The two pairs are
    // list and index of the menu texts: entry 3 while the action can be undone, entry 7 while it
    // can be redone.
    explicit ScriptedAction(std::function<bool()> onDo = [] { return true; })
        : CPAction(kTexts, 3, kTexts, 7), mDo(std::move(onDo))
    {
    }

    bool DoAction() override { return mDo(); }
    bool UndoAction() override { return onUndo(); }
    bool RedoAction() override { return onRedo(); }

    // Replaced by a test before it moves the action into the handler, and called only by later
    // commands, so whatever the lambdas capture must still exist then.
    std::function<bool()> onUndo = [] { return true; };
    std::function<bool()> onRedo = [] { return true; };

private:
    std::function<bool()> mDo;
};

class ActionHandlerTest : public ::testing::Test {
protected:
    ActionHandlerTest() : handler(nullptr), scope(dialogs)
    {
        // The undo command is the second item of menu 2, which is where UndoItem reads the title.
        // The "?" must be replaced by the handler for any expected text to match.
        host.menus = {{2, {{9, "Couper"}, {kCPUndoCommand, "?"}}}};
    }

    // The undo item as the menu shows it after validation, and its state.
    std::string UndoItem(bool* enabled)
    {
        bool checked = true;
        *enabled = true;
        // Asking for the state also refreshes the item's title, so this call must come before the
        // title is read. Both flags start as true: a disabled item can only come from the handler,
        // and a changed check mark would show.
        EXPECT_TRUE(handler.GetCommandState(kCPUndoCommand, enabled, &checked));
        EXPECT_TRUE(checked);  // left alone
        return host.Title(2, 2);
    }

    void ExpectUndoItem(const std::string& text, bool expectedEnabled)
    {
        bool enabled = !expectedEnabled;
        EXPECT_EQ(text, UndoItem(&enabled));
        EXPECT_EQ(expectedEnabled, enabled);
    }

    FakeMenuBarHost host;
    CPActionHandler handler;
    CPRecordingDialogs dialogs;
    // Declared after dialogs, so it is destroyed before the recorder it refers to.
    CPRecordingDialogs::Scope scope;
};

TEST_F(ActionHandlerTest, TheUndoItemFollowsDoUndoAndRedo)
{
    ExpectUndoItem(entry(kTexts, 1), false);  // "Annuler"
    EXPECT_EQ("Annuler", entry(kTexts, 1));
    EXPECT_TRUE(handler.DoCommand(kCPUndoCommand));  // nothing to undo: handled, does nothing
    // DoCommand tells whether the command is known, ExecuteCommand whether something was done, so
    // with no action the first returns true and the second false.
    EXPECT_FALSE(handler.ExecuteCommand(kCPUndoCommand));

    int undone = 0, redone = 0;
    auto action = std::make_unique<ScriptedAction>();
    action->onUndo = [&] {
        ++undone;
        return true;
    };
    action->onRedo = [&] {
        ++redone;
        return true;
    };
    ASSERT_TRUE(handler.PostToDoAction(std::move(action)));
    ExpectUndoItem(entry(kTexts, 3), true);

    EXPECT_TRUE(handler.DoCommand(kCPUndoCommand));
    EXPECT_EQ(1, undone);
    ExpectUndoItem(entry(kTexts, 7), true);

    // The same command as before now redoes, because the last step was an undo; the item then
    // returns to entry 3.
    EXPECT_TRUE(handler.ExecuteCommand(kCPUndoCommand));
    EXPECT_EQ(1, redone);
    ExpectUndoItem(entry(kTexts, 3), true);
    EXPECT_TRUE(dialogs.shown.empty());

    // An unknown command is refused by all three entry points, so a caller can pass it on
    // elsewhere.
    EXPECT_FALSE(handler.DoCommand(12));
    bool enabled = false, checked = false;
    EXPECT_FALSE(handler.GetCommandState(12, &enabled, &checked));
    EXPECT_FALSE(handler.ExecuteCommand(12));
}

TEST_F(ActionHandlerTest, AFailedActionLeavesNoLastAction)
{
    ASSERT_TRUE(handler.PostToDoAction(std::make_unique<ScriptedAction>()));
    // The action that succeeded before isn't kept either: after a failure there is no last action
    // at all.
    EXPECT_FALSE(handler.PostToDoAction(std::make_unique<ScriptedAction>([] { return false; })));
    EXPECT_EQ(nullptr, handler.GetLastAction());
    ExpectUndoItem("Annuler", false);

    ASSERT_TRUE(handler.PostToDoAction(std::make_unique<ScriptedAction>()));
    // A null action counts as a failure and clears the previous action in the same way.
    EXPECT_FALSE(handler.PostToDoAction(nullptr));
    EXPECT_EQ(nullptr, handler.GetLastAction());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ActionHandlerTest, AnUndoOrRedoThatFailsLeavesNeitherPossible)
{
    // In the first pass undo itself returns false; in the second it succeeds and the redo after it
    // returns false. Both must end with nothing to undo or redo.
    for (bool failUndo : {true, false}) {
        auto action = std::make_unique<ScriptedAction>();
        action->onUndo = [failUndo] { return !failUndo; };
        action->onRedo = [] { return false; };
        ASSERT_TRUE(handler.PostToDoAction(std::move(action)));
        if (!failUndo) {
            EXPECT_TRUE(handler.UndoLastAction());
        }
        EXPECT_FALSE(failUndo ? handler.UndoLastAction() : handler.RedoLastAction());
        EXPECT_FALSE(handler.CanUndo());
        EXPECT_FALSE(handler.CanRedo());
        ExpectUndoItem("Annuler", false);
        EXPECT_FALSE(handler.UndoLastAction());  // nothing replays
        EXPECT_FALSE(handler.RedoLastAction());
    }
}

// What a user sees of each kind of failure: the error alert reads
// "Erreur : <code>, <message>"; a plain alert shows the generic message alone.
struct Thrown {
    const char* name;
    std::function<void()> raise;
    bool shown;
    std::string message;
};

std::vector<Thrown> thrownCases()
{
    const std::string generic = entry(258, 1);
    const std::string prefix = entry(262, 3);
    const std::string comma = entry(262, 4);
    // Code 0 is the silent one, thrown as an exception or as a bare code. The casts to short
    // matter, since a handler for short doesn't catch an int. With code 5 the expected text is
    // prefix, "5", comma and the exception's own text; a bare code has none and gets the generic
    // message.
    return {
        {"silent exception", [] { throw CPException(0); }, false, ""},
        {"silent bare code", [] { throw short(0); }, false, ""},
        {"exception with text", [] { throw CPException(5, PStr("Fichier verrouillé")); }, true,
         prefix + "5" + comma + "Fichier verrouillé"},
        {"bare code", [] { throw short(3); }, true, prefix + "3" + comma + generic},
        {"anything else", [] { throw std::runtime_error("boom"); }, true, generic},
    };
}

void expectReported(const CPRecordingDialogs& dialogs, const Thrown& thrown)
{
    // The count is asserted before shown[0] is read; a failure here leaves only this helper, not
    // the calling test.
    ASSERT_EQ(thrown.shown ? 1u : 0u, dialogs.shown.size());
    if (thrown.shown) {
        EXPECT_EQ(CPRecordingDialogs::Kind::Alert, dialogs.shown[0].kind);
        EXPECT_EQ(thrown.message, dialogs.shown[0].message);
        EXPECT_EQ("", dialogs.shown[0].cancelButton);
    }
}

TEST_F(ActionHandlerTest, WhatAnActionThrowsIsReportedAndTheActionDropped)
{
    for (const auto& thrown : thrownCases()) {
        SCOPED_TRACE(thrown.name);
        // The recorder is shared by all cases of the loop, so without clearing it the count in
        // expectReported would include earlier alerts.
        dialogs.shown.clear();
        // A successful action is posted first, so the null last action below shows that the throw
        // also removed what was there before.
        ASSERT_TRUE(handler.PostToDoAction(std::make_unique<ScriptedAction>()));
        EXPECT_FALSE(handler.PostToDoAction(std::make_unique<ScriptedAction>([&] {
            thrown.raise();
            return true;
        })));
        expectReported(dialogs, thrown);
        EXPECT_EQ(nullptr, handler.GetLastAction());
    }
}

TEST_F(ActionHandlerTest, WhatUndoOrRedoThrowsIsReportedAndTheActionCleared)
{
    for (bool inUndo : {true, false}) {
        // The table lives until the loop ends, so the lambdas may hold a reference to the current
        // entry.
        for (const auto& thrown : thrownCases()) {
            SCOPED_TRACE(std::string(thrown.name) + (inUndo ? " in undo" : " in redo"));
            auto action = std::make_unique<ScriptedAction>();
            (inUndo ? action->onUndo : action->onRedo) = [&]() -> bool {
                thrown.raise();
                return true;
            };
            ASSERT_TRUE(handler.PostToDoAction(std::move(action)));
            // Redo is only reachable after a successful undo, so that case needs one extra command
            // before the one that throws.
            if (!inUndo) {
                ASSERT_TRUE(handler.DoCommand(kCPUndoCommand));
            }
            // Cleared just before the throwing command, so that only its own alert is counted.
            dialogs.shown.clear();
            EXPECT_TRUE(handler.DoCommand(kCPUndoCommand));  // does not throw to the caller
            expectReported(dialogs, thrown);
            EXPECT_EQ(nullptr, handler.GetLastAction());
            ExpectUndoItem("Annuler", false);
        }
    }
}

}  // namespace
