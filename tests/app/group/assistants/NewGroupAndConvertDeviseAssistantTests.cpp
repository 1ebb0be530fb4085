// The new-group assistant and the change of reference currency over a
// group in memory, as the current group: the steps, the activity the
// second step insists on, the first-account question after the form is
// gone, and the currencies offered and converted to.

#include "app/group/assistants/ORVNewGroupAssistant.h"
#include "app/group/assistants/ORVUserConvertDeviseAssistant.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "tests/app/group/assistants/GroupAssistantsTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"
#include "app/group/document/ORVUserPrefsBlocks.h"

#include <utility>

namespace {

// A group whose settings dialog, accounts and conversion the tests see.
class AssistedGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    short GetNbOfComptes() override { return comptes; }
    // The settings dialog: the pane it opens on; the user ticks an activity
    // there when `chooseActivity` says so.
    void EditParametres(void*) override
    {
        // The pane is noted at the moment the dialog would open, so a test can check which one was
        // asked for.
        settingsPanes.push_back(GetDefaultPrefsPane());
        // With the flag down, opening the settings leaves the blocks as they were, as when the
        // user closes them without choosing.
        if (chooseActivity)
            GetBlocks().autoEntActivite.prestationServicesBNC = 1;
    }
    void DoUserConvertToDevise(DeviseCode code, bool reopen) override
    {
        conversions.emplace_back(code, reopen);
        // True only when a flag was given and it has already fallen. Without a flag the answer
        // stays false, so a test that forgets to connect it fails instead of passing by luck.
        formGoneAtConversion = assistantOpen && !*assistantOpen;
    }
    void AddDevise(short id, const char* code)
    {
        Devise devise;
        // The code goes in twice: inside the record as its symbol, and below as the name of the
        // resource.
        SetPascal(devise.symbol, code);
        GetDevises().AddResource(id, PStr(code).bytes, &devise, sizeof devise, nullptr);
    }

    short comptes = 0;
    bool chooseActivity = false;
    std::vector<short> settingsPanes;
    std::vector<std::pair<DeviseCode, bool>> conversions;
    // Points at the fixture's `open`; the group reads it and never changes it.
    const bool* assistantOpen = nullptr;
    bool formGoneAtConversion = false;
};

// Notes the container commands and whether the assistant was gone then.
class CommandsContainer : public AssistedContainer {
public:
    bool DoCommand(unsigned long command) override
    {
        commands.push_back(command);
        // Read while the command runs, because the flag may have changed by the time the test
        // looks. No flag counts as "gone".
        assistantOpenThen = assistantOpen && *assistantOpen;
        return true;
    }
    std::vector<unsigned long> commands;
    const bool* assistantOpen = nullptr;
    // Starts true, so a test that expects "gone" cannot pass unless a command really came through.
    bool assistantOpenThen = true;
};

// An assistant over the group that says when it is gone.
class WatchedConvertAssistant : public ORVUserConvertDeviseAssistantForm {
public:
    WatchedConvertAssistant(ORVUserPreferences* group, CPPlateformWindowOwnerSupervisor& supervisor, bool& open)
        : ORVUserConvertDeviseAssistantForm(group, supervisor), mOpen(&open)
    {
    }
    // The body runs before the base destructors, so whatever the form does while its base is
    // destroyed already counts as done after it has gone.
    ~WatchedConvertAssistant() override { *mOpen = false; }

private:
    bool* mOpen;
};

// Puts the recording group and container in place of the globals the assistants use, and shares
// one `open` flag between the assistant, the group and the container so they can tell what
// happened first.
class NewGroupAssistants : public GroupAssistantsTest {
protected:
    void SetUp() override
    {
        // The base goes first: its setup must not replace the container that is installed just
        // below.
        GroupAssistantsTest::SetUp();
        commands = std::make_unique<CommandsContainer>();
        commands->assistantOpen = &open;
        gContainer = commands.get();
        group = std::make_unique<AssistedGroup>(storage);
        group->assistantOpen = &open;
        gUserPrefs = &group->AsUserDocument();
    }
    void TearDown() override
    {
        // The group is the test's: no container closes it.
        if (open)
            Button(kCPAssistantQuitItem).Push();
        // The global is cleared before the group it points into is destroyed at the end.
        gUserPrefs = nullptr;
        commands.reset();
        // The base's own container is put back before its TearDown runs, as the one installed here
        // no longer exists.
        gContainer = container.get();
        GroupAssistantsTest::TearDown();
        // The group goes last, after the supervisor side has been taken down, since an assistant
        // is built with a pointer to it.
        group.reset();
    }
    // The assistant's heading, in UTF-8.
    std::string Heading() const
    {
        unsigned char text[256];
        // The title is a Pascal string: 256 bytes hold the length byte and up to 255 characters.
        CPSetPascalBytes(text, assistant->GetTitle());
        return CPPStringToUtf8(text);
    }
    void OpenConvertAssistant()
    {
        // Raised by hand, since the watched assistant only ever lowers the flag, in its
        // destructor.
        open = true;
        // Nothing here deletes the form: it goes away by itself when it is left. Once `open` is
        // false, `assistant` must not be used.
        assistant = new WatchedConvertAssistant(group.get(), supervisor, open);
    }
    ORVUserConvertDeviseAssistantWelcomePanel& ConvertPanel()
    {
        return Current<ORVUserConvertDeviseAssistantWelcomePanel>();
    }
    std::vector<std::string> PopUpItems()
    {
        std::vector<std::string> items;
        CPAssistantFormPopUp& popUp = *ConvertPanel().GetPopUp();
        // Menu items are numbered from 1, so the last one is the count itself.
        for (short n = 1; n <= popUp.GetNbOfMenuItems(); ++n)
            items.push_back(popUp.GetMenuItemText(n));
        return items;
    }

    // Declared before the group, which is built on it, so it is destroyed after it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<AssistedGroup> group;
    std::unique_ptr<CommandsContainer> commands;
};

const std::string kNoActivity =
    "Vous devez impérativement définir une activité dans l'onglet Activité des préférences du groupe.";
const std::string kFirstAccount = "Souhaitez-vous créer un premier compte maintenant ?";

TEST_F(NewGroupAssistants, TheSecondStepGoesOnOnlyOnceAnActivityIsChosenInTheSettings)
{
    OpenAssistant<ORVNewGroupAssistantForm>();
    EXPECT_EQ(Step(), ORVNewGroupAssistantForm::kWelcomePanel);
    EXPECT_EQ(Heading(),
              "Bienvenue dans l'assistant du groupe de comptes");
    EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
    Next();
    ASSERT_EQ(Step(), ORVNewGroupAssistantForm::kIdentityPanel);
    EXPECT_EQ(Heading(), "Préférences du groupe...");

    // Another kind of activity alone is none of the regime's.
    group->GetBlocks().autoEntActivite.autre = 1;
    Next();
    EXPECT_EQ(Step(), ORVNewGroupAssistantForm::kIdentityPanel);
    EXPECT_EQ(Alerts(), std::vector<std::string>{kNoActivity});

    // "Préférences..." opens the settings on the activity pane, where the
    // user ticks one.
    group->chooseActivity = true;
    // The button leads to EditParametres above, which notes the pane and ticks
    // prestationServicesBNC; the assistant must stay on its step meanwhile.
    Current<ORVNewGroupAssistantFormIdentityPanel>().GetPrefsButton()->Push();
    EXPECT_EQ(group->settingsPanes, std::vector<short>{23});
    EXPECT_EQ(Step(), ORVNewGroupAssistantForm::kIdentityPanel);
    Next();
    ASSERT_EQ(Step(), ORVNewGroupAssistantForm::kFinishPanel);
    EXPECT_EQ(Heading(), "C'est fini !");
    // Still the one alert of the refused attempt: the second Next passed without a word.
    EXPECT_EQ(Alerts().size(), 1u);

    // The last step: "Fin", disabled; back to the settings step.
    EXPECT_EQ(Button(kCPAssistantNextItem).GetTitle(), "Fin");
    EXPECT_FALSE(NextEnabled());
    Back();
    EXPECT_EQ(Step(), ORVNewGroupAssistantForm::kIdentityPanel);
}

TEST_F(NewGroupAssistants, LeavingOffersTheFirstAccountOnlyToAGroupWithoutAccounts)
{
    // One way of leaving: the accounts the group has, the replies queued for the dialogs, then the
    // questions and commands expected.
    struct Case {
        const char* name;
        short comptes;
        std::vector<bool> answers;
        std::size_t questions;
        std::vector<unsigned long> commands;
    };
    // In the first row a group with 0 accounts is asked once, the reply is yes, and command 2 must
    // reach the container. With 3 accounts no reply is queued, as no question may come.
    const Case cases[] = {
        {"no account, yes", 0, {true}, 1, {2}},
        {"no account, no", 0, {false}, 1, {}},
        {"accounts", 3, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->comptes = c.comptes;
        // The fixture lives through the whole loop, so what the previous case recorded is dropped
        // first.
        commands->commands.clear();
        dialogs.shown.clear();
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        OpenAssistant<ORVNewGroupAssistantForm>();
        Button(kCPAssistantQuitItem).Push();
        EXPECT_FALSE(open);
        EXPECT_EQ(Alerts().size(), c.questions);
        // front() needs an alert to exist, so the text is checked only where a question is
        // expected.
        if (c.questions) {
            EXPECT_EQ(Alerts().front(), kFirstAccount);
        }
        EXPECT_EQ(commands->commands, c.commands);
        // The container's flag keeps its value from the last command, so it means nothing in a
        // case that sends none.
        if (!c.commands.empty()) {
            EXPECT_FALSE(commands->assistantOpenThen) << "the form is gone before the account assistant";
        }
    }
}

TEST_F(NewGroupAssistants, TheCurrencyChangeOffersTheGroupsOtherCurrenciesAndConvertsOnceTheFormIsGone)
{
    group->AddDevise(1, "EUR");
    group->AddDevise(2, "USD");
    group->AddDevise(3, "CHF");
    OpenConvertAssistant();
    // EUR is the group's reference currency and is left out, although it was added first.
    EXPECT_EQ(PopUpItems(), (std::vector<std::string>{"USD", "CHF"}));
    // The value is a position in the menu, not a resource id: item 1 is USD, which was added under
    // id 2.
    EXPECT_EQ(ConvertPanel().GetPopUp()->GetValue(), 1);
    EXPECT_TRUE(NextEnabled());
    EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
    EXPECT_TRUE(ConvertPanel().GetCheckBox()->IsTicked());

    // Item 2 is CHF, whose resource id is 3; a mix-up of position and id would convert to another
    // currency.
    ConvertPanel().GetPopUp()->Choose(2);
    // The box starts ticked, so one click clears it and the conversion must receive `reopen`
    // false.
    ConvertPanel().GetCheckBox()->Click();
    Next();
    EXPECT_FALSE(open);
    EXPECT_TRUE(group->formGoneAtConversion);
    ASSERT_EQ(group->conversions.size(), 1u);
    // The expected code is asked of the group by name, so the test does not depend on how codes
    // are numbered.
    EXPECT_EQ(group->conversions[0].first, group->DeviseNameToCode(PStr("CHF").bytes));
    EXPECT_FALSE(group->conversions[0].second);

    // Quitter converts nothing.
    OpenConvertAssistant();
    Button(kCPAssistantQuitItem).Push();
    // The count is still 1 from the first run; a conversion on quitting would make it 2.
    EXPECT_EQ(group->conversions.size(), 1u);
}

TEST_F(NewGroupAssistants, AGroupWithOnlyItsReferenceCurrencyCannotStartAConversion)
{
    group->AddDevise(1, "EUR");
    OpenConvertAssistant();
    EXPECT_TRUE(PopUpItems().empty());
    EXPECT_FALSE(NextEnabled());
    // Pushed although disabled: the form must stay and nothing must be converted. TearDown then
    // leaves it through the quit button.
    Next();
    EXPECT_TRUE(open);
    EXPECT_TRUE(group->conversions.empty());
}

}  // namespace
