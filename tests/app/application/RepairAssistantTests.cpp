/*
 * Runs the repair assistant against recording hosts and checks which choice it holds when it ends.
 * The assistant starts its own modal window on construction; the tests then click a choice and
 * push Next or Quit as a user would. Either button leads to DoQuit, where a subclass copies the
 * choices into an optional owned by the fixture. The checks after that point read this copy, not
 * the assistant.
 */
#include "app/application/ORVRepairAssistant.h"

#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Reads the expected wording from string list 445, so the tests follow the resource and hold no
// copy of it. The fixture's constructor installs the strings beforehand.
std::string Entry(short index)
{
    unsigned char text[256];
    return Bytes(CPStrGet(445, index, text));
}

std::string TitleOf(CPControl& control)
{
    unsigned char text[256] = {};
    return Bytes(control.GetTitle(text));
}

// Held in an optional by the fixture: an empty optional means the assistant has not ended, which
// differs from an end with all three flags false.
struct Outcome {
    bool finished = false;
    bool openAndRecompute = false;
    bool updateNoPiece = false;
};

// Keeps the choice the assistant recorded when it ends.
class WatchedRepairAssistant : public ORVRepairAssistantForm {
public:
    WatchedRepairAssistant(CPPlateformWindowOwnerSupervisor& supervisor, std::optional<Outcome>& outcome)
        : ORVRepairAssistantForm(nullptr, supervisor), mOutcome(outcome)
    {
    }
    void DoQuit(bool finished) override
    {
        // Copied before the base class ends the assistant, while its getters can still be asked.
        mOutcome = Outcome{finished, GetOpenAndRecompute(), GetUpdateNoPiece()};
        ORVRepairAssistantForm::DoQuit(finished);
    }

private:
    std::optional<Outcome>& mOutcome;
};

class RepairAssistantTest : public ::testing::Test {
protected:
    RepairAssistantTest() : previousHosts(CPSetHostFactory(&hosts)) { ORVInstallApplicationStringTable(); }
    ~RepairAssistantTest() override { CPSetHostFactory(previousHosts); }

    // The order of these members matters. The recording factory must exist before previousHosts is
    // initialized, since that initializer installs it and keeps the one it replaces. The
    // destructor's body puts the old one back before the members are destroyed.
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPPlateformWindowOwnerSupervisor supervisor;
    std::optional<Outcome> outcome;
};

TEST_F(RepairAssistantTest, OnePanelAskingTheInterventionThenTheEnd)
{
    auto* assistant = new WatchedRepairAssistant(supervisor, outcome);
    ASSERT_EQ(CPWindow::sModalWindow, assistant->GetWindow());  // started itself, modal
    unsigned char title[256];
    EXPECT_EQ(Bytes(assistant->GetWindow()->GetName(title)), Entry(1));
    EXPECT_EQ(assistant->GetTitle(), Entry(2));

    // The argument is the current step on entry and the next one on return. After the single panel
    // the answer is true with -1; it is set to 1 again below because the call overwrote it.
    short step = 1;
    EXPECT_TRUE(assistant->GetNextPanel(step));
    EXPECT_EQ(step, -1);
    step = 1;
    EXPECT_FALSE(assistant->GetPreviousPanel(step));
    EXPECT_EQ(assistant->GetPanel(2), nullptr);

    auto* panel = dynamic_cast<ORVRepairAssistantWelcomePanel*>(assistant->GetCurrentPanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetComment(), Entry(3));
    EXPECT_EQ(TitleOf(*panel->GetOpenChoice()), Entry(4));
    // This title is compared with a UTF-8 literal turned into a Pascal string, unlike the others,
    // which come from the list.
    unsigned char noPiece[256];
    EXPECT_EQ(TitleOf(*panel->GetNoPieceChoice()),
              Bytes(CPUtf8ToPString("Mettre à jour les numéros de pièces", noPiece)));
    EXPECT_EQ(panel->GetOpenChoice()->GetValue(), 1);
    EXPECT_EQ(panel->GetNoPieceChoice()->GetValue(), 0);
    EXPECT_FALSE(assistant->GetNavigationButton(kCPAssistantBackItem)->IsEnabled());

    // The second choice is recorded when the user goes on; nothing else
    // happens to the account.
    panel->GetNoPieceChoice()->Click();
    // The two choices exclude each other: a click on the second clears the first.
    EXPECT_EQ(panel->GetOpenChoice()->GetValue(), 0);
    EXPECT_TRUE(assistant->GetNavigationButton(kCPAssistantNextItem)->Push());
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->finished);
    EXPECT_FALSE(outcome->openAndRecompute);
    EXPECT_TRUE(outcome->updateNoPiece);
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(RepairAssistantTest, QuittingKeepsTheDefaultChoice)
{
    auto* assistant = new WatchedRepairAssistant(supervisor, outcome);
    auto* panel = static_cast<ORVRepairAssistantWelcomePanel*>(assistant->GetCurrentPanel());
    // The click changes the button alone. The flags take the panel's values on Next, so after Quit
    // they still hold the defaults: recompute true, piece numbers false.
    panel->GetNoPieceChoice()->Click();
    EXPECT_TRUE(assistant->GetNavigationButton(kCPAssistantQuitItem)->Push());
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->finished);
    EXPECT_TRUE(outcome->openAndRecompute);
    EXPECT_FALSE(outcome->updateNoPiece);
}

}  // namespace
