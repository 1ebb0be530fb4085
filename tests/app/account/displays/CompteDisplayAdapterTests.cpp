// The adapter that makes an account module a display of the account: the
// account display base answers first, the module the rest, keys go to the
// module alone, and a display answering for both faces does not loop.

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "framework/core/CPCommand.h"
#include "tests/app/account/displays/CompteDisplaysTestSupport.h"

#include <memory>
#include <vector>

namespace {

// A module answering every command, enabled and marked, and noting them.
class RecordingModule : public CPCommandHandler {
public:
    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override
    {
        // The number is noted before the answer is given, so a list compared with one expected
        // entry also proves that the module was asked exactly once.
        asked.push_back(command);
        *enabled = true;
        *marked = true;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        done.push_back(command);
        return true;
    }
    // Questions and executions are kept apart, so a test can tell a command whose state was asked
    // from one that was carried out.
    std::vector<unsigned long> asked;
    std::vector<unsigned long> done;
};

// A module with a key handler of its own.
class KeyedModule : public RecordingModule {
public:
    // Only 'k' is accepted, so both a true and a false answer can be followed through the display.
    // Keys leave no entry in asked or done.
    bool HandleKeyDown(unsigned char key, short) override { return key == 'k'; }
};

// A sub-display answering every command but 8, 9, 17, 18, 500, 501 and
// 930, as far as the display base lets them reach it.
class AnsweringSubDisplay : public ORVMainWindowDisplay {
public:
    using ORVMainWindowDisplay::ORVMainWindowDisplay;
    // The answer is disabled where RecordingModule's is enabled: the flag alone tells which of the
    // two answered a command.
    bool GetCommandState(unsigned long command, bool* enabled, bool*) override
    {
        asked.push_back(command);
        *enabled = false;
        return true;
    }
    bool DoCommand(unsigned long command) override
    {
        done.push_back(command);
        return true;
    }
    std::vector<unsigned long> asked;
    std::vector<unsigned long> done;
};

// One object with two faces: the module M and the display that routes to it. Both bases declare
// GetCommandState and DoCommand, so a call on the object itself would be ambiguous; tests go
// through Display() or Module() to choose a face.
template <class M>
class AdaptedDisplay : public M, public ORVMainWindowCompteDisplay_T<M> {
public:
    // The last argument hands the object to the adapter as its module. M is the first base, so it
    // is already constructed when the adapter receives the pointer.
    AdaptedDisplay(ORVMainWindow& window, ORVCompte* account)
        : ORVMainWindowCompteDisplay_T<M>(&window, ORVMainWindow::kFirstMember, 2101, window.GetDisplayContainer(),
                                          account, this)
    {
    }
    // A sub-display shown under the display, which the base owns.
    AnsweringSubDisplay& ShowSubDisplay(ORVMainWindow& window)
    {
        // The raw pointer is given to mSubDisplay on the next line. The returned reference is good
        // only while mSubDisplay keeps this object, so a second call ends the use of the first
        // reference.
        auto* sub = new AnsweringSubDisplay(&window, ORVMainWindow::kFirstMember, 2102, nullptr);
        this->mSubDisplay.reset(sub);
        return *sub;
    }
    // The conversion only settles which base the name is looked up in. The call stays virtual, so
    // an override in a derived display is still reached.
    ORVMainWindowDisplay& Display() { return *this; }
    M& Module() { return *this; }
};

// A display that answers 4242 itself for both faces and gives the adapter
// the rest.
class BothFacesDisplay : public AdaptedDisplay<RecordingModule> {
public:
    using AdaptedDisplay::AdaptedDisplay;
    // Both bases have a virtual function of this signature, so this one override replaces both,
    // and a call through either face lands here.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override
    {
        if (command == 4242) {
            *enabled = false;
            return true;
        }
        // The qualified name calls the adapter's version directly instead of coming back here. For
        // 5000 through Module(), the path is this override, the adapter, then RecordingModule's
        // own function, which notes 5000.
        return ORVMainWindowCompteDisplay_T::GetCommandState(command, enabled, marked);
    }
    bool DoCommand(unsigned long command) override
    {
        // For 4242 the right side is not evaluated, so neither the adapter nor the module sees the
        // command.
        return command == 4242 || ORVMainWindowCompteDisplay_T::DoCommand(command);
    }
};

using CompteDisplayAdapter = CompteWindowFixture;

TEST_F(CompteDisplayAdapter, TheAccountBaseWinsAndTheModuleGetsWhatItLeaves)
{
    window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, false);
    AdaptedDisplay<RecordingModule> display(*window, &first);
    EXPECT_EQ(display.GetModule(), &display.Module());
    bool enabled = false;
    // The flags start at the opposite of what is expected, so the checks below pass only if the
    // call wrote both.
    bool marked = true;
    // 1101 selects the account's treasury display: the base's, unmarked.
    EXPECT_TRUE(display.Display().GetCommandState(1101, &enabled, &marked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(display.asked.empty());
    EXPECT_TRUE(display.Display().GetCommandState(5000, &enabled, &marked));
    EXPECT_TRUE(display.Display().DoCommand(5001));
    // 5000 was only asked and 5001 only done. One entry in each list shows that carrying out a
    // command does not ask the module for its state first.
    EXPECT_EQ(display.asked, std::vector<unsigned long>{5000});
    EXPECT_EQ(display.done, std::vector<unsigned long>{5001});
}

TEST_F(CompteDisplayAdapter, TheModulesCommandsReachItWhateverSubDisplayIsShownAndTheSubDisplaysDoNot)
{
    window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, false);
    AdaptedDisplay<RecordingModule> display(*window, &first);
    const std::vector<unsigned long> moduleCommands{8, 9, 17, 18, 500, 501, 930};
    for (bool withSubDisplay : {false, true}) {
        SCOPED_TRACE(withSubDisplay);
        // The same display serves both rounds. Without clearing, the second round would compare
        // fourteen entries with seven.
        display.asked.clear();
        display.done.clear();
        AnsweringSubDisplay* sub = withSubDisplay ? &display.ShowSubDisplay(*window) : nullptr;
        for (unsigned long command : moduleCommands) {
            bool enabled = false;
            bool marked = false;
            EXPECT_TRUE(display.Display().GetCommandState(command, &enabled, &marked)) << command;
            // True can only be the module's answer here, as the sub-display would have written
            // false.
            EXPECT_TRUE(enabled) << command;
            EXPECT_TRUE(display.Display().DoCommand(command)) << command;
        }
        // Comparing whole lists checks the order too, and that no command was offered twice.
        EXPECT_EQ(display.asked, moduleCommands);
        EXPECT_EQ(display.done, moduleCommands);
        if (!sub)
            continue;
        EXPECT_TRUE(sub->asked.empty());
        bool enabled = true;
        bool marked = false;
        EXPECT_TRUE(display.Display().GetCommandState(6000, &enabled, &marked));
        EXPECT_FALSE(enabled) << "the sub-display's answer";
        EXPECT_TRUE(display.Display().DoCommand(6000));
        EXPECT_EQ(sub->asked, std::vector<unsigned long>{6000});
        EXPECT_EQ(sub->done, std::vector<unsigned long>{6000});
        EXPECT_EQ(display.asked, moduleCommands) << "never offered to the module";
        EXPECT_EQ(display.done, moduleCommands);
    }
}

TEST_F(CompteDisplayAdapter, ADisplayAnsweringForBothFacesGetsBaseThenModuleWithoutComingBack)
{
    window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, false);
    BothFacesDisplay display(*window, &first);
    bool enabled = true;
    bool marked = false;
    // Each face's call goes to the override, then to the adapter, which
    // asks the module's own operation and ends there.
    EXPECT_TRUE(display.Module().GetCommandState(4242, &enabled, &marked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(display.Module().GetCommandState(5000, &enabled, &marked));
    EXPECT_TRUE(display.Display().GetCommandState(5001, &enabled, &marked));
    // The call enters by the module's face, yet the account base still answers before the module,
    // so 1101 is missing from the list checked below.
    EXPECT_TRUE(display.Module().GetCommandState(1101, &enabled, &marked)) << "the base's";
    EXPECT_TRUE(display.Module().DoCommand(5002));
    EXPECT_TRUE(display.Display().DoCommand(5003));
    EXPECT_TRUE(display.Display().DoCommand(4242));
    // Of the commands asked, 4242 stopped at the override and 1101 at the base, which leaves one
    // from each face. A second offer to the module would show as an extra entry.
    EXPECT_EQ(display.asked, (std::vector<unsigned long>{5000, 5001}));
    EXPECT_EQ(display.done, (std::vector<unsigned long>{5002, 5003}));
}

TEST_F(CompteDisplayAdapter, KeysAreTheModulesAloneAndAModuleWithoutAKeyHandlerAnswersFalse)
{
    window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, false);
    AdaptedDisplay<RecordingModule> plain(*window, &first);
    // RecordingModule overrides no key handler, so the answer is the one it inherits.
    EXPECT_FALSE(plain.Display().HandleKeyDown('k', 0));
    AdaptedDisplay<KeyedModule> keyed(*window, &first);
    EXPECT_TRUE(keyed.Display().HandleKeyDown('k', 0));
    EXPECT_FALSE(keyed.Display().HandleKeyDown('x', 0));
    EXPECT_TRUE(keyed.asked.empty());
}

// The sub-display template over the same module: the adapter's routing,
// and the display it is shown under.
class AdaptedSubDisplay : public RecordingModule, public ORVMainWindowCompteSubDisplay_T<RecordingModule> {
public:
    AdaptedSubDisplay(ORVMainWindow& window, ORVCompte* account, ORVMainWindowDisplay* parent)
        : ORVMainWindowCompteSubDisplay_T(&window, ORVMainWindow::kFirstMember, 2001, window.GetDisplayContainer(),
                                          account, parent, this)
    {
    }
};

TEST_F(CompteDisplayAdapter, TheSubDisplayTemplateRoutesLikeTheAdapterAndKeepsItsParent)
{
    window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, false);
    // Declared before the sub-display, the parent is destroyed after it, so the host pointer stays
    // valid for the sub-display's whole life.
    AdaptedDisplay<RecordingModule> parent(*window, &first);
    AdaptedSubDisplay sub(*window, &first, &parent.Display());
    EXPECT_EQ(sub.GetHostDisplay(), &parent.Display());
    EXPECT_EQ(sub.GetModule(), static_cast<RecordingModule*>(&sub));
    ORVMainWindowDisplay& display = sub;
    bool enabled = false;
    bool marked = false;
    EXPECT_TRUE(display.GetCommandState(1100, &enabled, &marked));
    EXPECT_TRUE(display.DoCommand(500));
    // 1100 was answered before the module's turn, and 500 was carried out without a question about
    // its state.
    EXPECT_TRUE(sub.asked.empty());
    EXPECT_EQ(sub.done, std::vector<unsigned long>{500});
}

}  // namespace
