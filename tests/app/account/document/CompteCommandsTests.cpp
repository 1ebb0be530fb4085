// The account's commands over an account in memory: the command table, the
// names proposed for copies and conversions, the module answers and the
// history date left as it is.

#include "tests/app/account/document/CompteCommandsTestSupport.h"

#include "framework/core/CPStringUtils.h"
#include "system/RunLoopTimer.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

// Reads the text from the string list at run time, so a check against a panel's text holds
// whatever the entry's wording. The buffer starts zeroed.
std::string Entry(short list, short index)
{
    unsigned char text[256] = {0};
    CPStrGet(list, index, text);
    return Bytes(text);
}

class CompteCommandsTest : public CompteFixture {
protected:
    // The file is written before the account is made on it, and ICompte runs before the account is
    // handed over. The pointer returned is for use only: a test must not delete it. The name is
    // separate from the file's, so a test can give a long or tagged name to a plain file.
    CommandsCompte* OpenCommandsCompte(const std::string& fileName, const std::string& name = "Compte")
    {
        Write(root / fileName, "account");
        auto compte = std::make_unique<CommandsCompte>(name, CPFileSpec(root / fileName));
        compte->ICompte(false, true, false, false);
        return compte.release();  // the container's from now on
    }

    CPRecordingFilePanels panels;
    // Declared after the panels it refers to, so it is destroyed before them.
    CPRecordingFilePanels::Scope panelsScope{panels};
};

// One question to the command table: the account kind to set, whether the table must know the
// command, and the enabled state expected. That last value is ignored when handled is false.
struct StateCase {
    unsigned long command;
    bool securities;
    bool handled;
    bool enabled;
};

TEST_F(CompteCommandsTest, the_command_table_enables_by_the_account_kind)
{
    const StateCase cases[] = {
        {1034, true, true, false},  {1034, false, true, true},   {1107, true, true, true},
        {1107, false, true, false}, {18, false, true, true},     {1100, false, true, true},
        {1104, false, true, false}, {1116, false, true, false},  {1119, false, true, false},
        {5, false, true, false},    {1121, false, true, true},   {1114, false, false, false},
        {1120, false, true, false}, {4242, false, false, false},
    };
    CommandsCompte* compte = OpenCommandsCompte("Titres.cpt");
    for (const StateCase& c : cases) {
        // The kind changes on one and the same account between cases, so the state has to be
        // worked out at each call, not once at opening.
        compte->hasTitres = c.securities;
        // Starts as the opposite of what is expected, so a handled command that leaves the flag
        // alone fails. For 1034 with securities it starts true and must come back false.
        bool enabled = !c.enabled;
        bool checked = false;
        EXPECT_EQ(compte->GetCommandState(c.command, &enabled, &checked), c.handled) << c.command;
        if (c.handled) {
            EXPECT_EQ(enabled, c.enabled) << c.command << (c.securities ? " securities" : "");
        }
        EXPECT_FALSE(checked) << "never marked";
    }
}

TEST_F(CompteCommandsTest, commands_outside_the_table_are_not_carried_out)
{
    CommandsCompte* compte = OpenCommandsCompte("Compte.cpt");
    // 1120 and 5 are known to GetCommandState, which answers them as disabled, yet DoCommand still
    // returns false for them. 1114 and 4242 are unknown to both.
    for (unsigned long command : {1114ul, 1120ul, 5ul, 6ul, 4242ul})
        EXPECT_FALSE(compte->DoCommand(command)) << command;
    EXPECT_TRUE(compte->shown.empty());
}

TEST_F(CompteCommandsTest, adding_to_the_group_is_offered_only_to_an_account_outside_it)
{
    CommandsCompte* compte = OpenCommandsCompte("Membre.cpt");
    bool enabled = false;
    // The checked flag is passed as null here, so the table must accept callers that do not want
    // it.
    ASSERT_TRUE(compte->GetCommandState(1111, &enabled, nullptr));
    EXPECT_TRUE(enabled);

    ASSERT_TRUE(compte->DoCommand(1111));
    short index = 0;
    // Membership is asked of the group itself, so the command has to have added the account and
    // not merely returned true.
    EXPECT_TRUE(group->GetCompteIndex(compte->AsGroupMember(), &index));
    ASSERT_TRUE(compte->GetCommandState(1111, &enabled, nullptr));
    EXPECT_FALSE(enabled) << "a member cannot be added again";
}

TEST_F(CompteCommandsTest, conversion_into_euros_is_offered_unless_the_account_is_in_euros)
{
    CommandsCompte* compte = OpenCommandsCompte("Devise.cpt");
    bool enabled = false;
    // The currency is switched on the open account, and the next call must follow it.
    compte->devise = ORVDeviseCode("EUR");
    ASSERT_TRUE(compte->GetCommandState(1033, &enabled, nullptr));
    EXPECT_FALSE(enabled);
    compte->devise = ORVDeviseCode("USD");
    ASSERT_TRUE(compte->GetCommandState(1033, &enabled, nullptr));
    EXPECT_TRUE(enabled);
}

TEST_F(CompteCommandsTest, display_commands_and_module_types_reach_the_matching_view)
{
    CommandsCompte* compte = OpenCommandsCompte("Vues.cpt");
    const std::pair<unsigned long, const char*> commands[] = {
        {1100, "liste 0"}, {1101, "tresorerie"},   {1102, "internet"}, {1103, "releves"}, {1104, "bilan 0"},
        {1105, "filtres"}, {1107, "portefeuille"}, {1108, "notes"},    {1116, "bilan 1"}, {1117, "bilan 2"},
        {1118, "bilan 3"}, {1119, "affectations"}, {1121, "web"},
    };
    for (const auto& [command, view] : commands) {
        // Cleared at each turn, so the comparison with a one-element list also catches a command
        // that shows a second view.
        compte->shown.clear();
        EXPECT_TRUE(compte->DoCommand(command)) << command;
        EXPECT_EQ(compte->shown, std::vector<std::string>{view}) << command;
    }
    // The types are four-character constants, whose numeric value the compiler defines; both sides
    // must spell them the same way. The four bilan types give the kinds 0 to 3, the same as
    // commands 1104 and 1116 to 1118.
    const std::pair<unsigned int, const char*> modules[] = {
        {'eLis', "liste 0"},  {'eBil', "bilan 0"},    {'eBiD', "bilan 1"},      {'eBiR', "bilan 2"},
        {'eBiE', "bilan 3"},  {'eFil', "filtres"},    {'ePor', "portefeuille"}, {'eNot', "notes"},
        {'eTel', "internet"}, {'eTre', "tresorerie"},
    };
    for (const auto& [type, view] : modules) {
        compte->shown.clear();
        compte->ShowCompteModule(type);
        EXPECT_EQ(compte->shown, std::vector<std::string>{view});
        EXPECT_EQ(compte->GetCompteModule(type), nullptr) << "no module of that type is open";
    }
    compte->shown.clear();
    // A type with no view is ignored: no display method is reached.
    compte->ShowCompteModule('eXYZ');
    EXPECT_TRUE(compte->shown.empty());
}

TEST_F(CompteCommandsTest, the_copy_of_a_long_name_is_cut_to_31_characters)
{
    const std::string name30 = "Compte courant de la famille D";
    ASSERT_EQ(name30.size(), 30u);
    CommandsCompte* compte = OpenCommandsCompte("Long.cpt", name30);
    // No answer was queued, which the recording panels take as a cancel; what was proposed is
    // still recorded.
    compte->DoUserSaveCopyAs();  // the panel is cancelled
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].defaultName.size(), 31u);
    // The suffix " - Copie" takes 8 characters, so the name keeps its first 23: 23 + 8 = 31. The
    // name is cut, not the suffix.
    EXPECT_EQ(panels.shown[0].defaultName, "Compte courant de la fa - Copie");
    EXPECT_EQ(panels.shown[0].text, Entry(353, 62));
    EXPECT_TRUE(compte->copies.empty()) << "a cancelled panel copies nothing";

    EXPECT_EQ(ORVCompteCopyName("Banque.cpt"), "Banque - Copie.cpt") << "the extension stays at the end";
}

TEST_F(CompteCommandsTest, a_copy_goes_to_the_chosen_file_inside_the_group_bracket)
{
    CommandsCompte* compte = OpenCommandsCompte("Compte.cpt");
    // The answer must be queued before the command, which asks for the file and copies within the
    // one call.
    panels.answers.push_back(CPFileSpec(root / "Copie.cpt"));
    compte->DoUserSaveCopyAs();
    ASSERT_EQ(compte->copies.size(), 1u);
    EXPECT_EQ(compte->copies[0].file, "Copie.cpt");
    // A plain copy passes 0 as its currency, where a conversion passes the code of the currency to
    // convert into.
    EXPECT_EQ(compte->copies[0].currency, 0u);
    EXPECT_EQ(compte->copies[0].historyDate, compte->GetHistoriqueDate());
}

struct TagCase {
    const char* name;
    bool trimSpace;
    const char* tagged;
};

// A tag counts only when it is three letters in brackets, ends the name before any extension, and
// has something in front of it. "Banque [USD].CPT" sets .CPT aside, loses [USD] and, with
// trimSpace, the space before it, then becomes Banque + [EUR] + .CPT. "[USD]" alone and "Compte
// [US]" have no tag to replace, so the new one is added after them. No space is ever put in before
// an added tag.
TEST_F(CompteCommandsTest, a_currency_tag_replaces_the_one_that_ends_the_name)
{
    const TagCase cases[] = {
        {"Compte [USD]", false, "Compte [EUR]"},
        {"Compte [USD]", true, "Compte[EUR]"},
        {"Compte", false, "Compte[EUR]"},
        {"Compte[EUR]", true, "Compte[EUR]"},
        {"Banque.cpt", true, "Banque[EUR].cpt"},
        {"Banque [USD].CPT", true, "Banque[EUR].CPT"},
        {"[USD]", true, "[USD][EUR]"},
        {"Compte [USD] perso", true, "Compte [USD] perso[EUR]"},
        {"Compte [US]", false, "Compte [US][EUR]"},
    };
    for (const TagCase& c : cases)
        EXPECT_EQ(ORVCompteCurrencyName(c.name, ORVDeviseCode("EUR"), c.trimSpace), c.tagged) << c.name;
    EXPECT_EQ(ORVCompteCurrencyName("Compte", ORVDeviseCode("XEU"), false), "Compte[XEU]");
}

TEST_F(CompteCommandsTest, conversion_into_euros_proposes_the_name_with_its_tag_replaced)
{
    CommandsCompte* compte = OpenCommandsCompte("Dollars.cpt", "Compte [USD]");
    compte->DoUserConvertToEuro();  // cancelled
    ASSERT_EQ(panels.shown.size(), 1u);
    // The space before the old tag stays, as in the trimSpace false case. The name comes from the
    // account, not from its file, Dollars.cpt.
    EXPECT_EQ(panels.shown[0].defaultName, "Compte [EUR]");
    EXPECT_EQ(panels.shown[0].text, Entry(353, 75));

    panels.answers.push_back(CPFileSpec(root / "Euros.cpt"));
    compte->DoUserConvertToEuro();
    ASSERT_EQ(compte->copies.size(), 1u);
    EXPECT_EQ(compte->copies[0].file, "Euros.cpt");
    EXPECT_EQ(compte->copies[0].currency, ORVDeviseCode("EUR"));
}

TEST_F(CompteCommandsTest, assistants_and_preferences_are_shown_through_their_services)
{
    // Both doubles must be in place before the commands run. Three of the four commands reach the
    // assistants, in the order listed below, and the remaining one opens a preferences pane.
    RecordingCompteAssistants assistants;
    RecordingCompteServices services;
    CommandsCompte* compte = OpenCommandsCompte("Compte.cpt");
    EXPECT_TRUE(compte->DoCommand(1027));
    EXPECT_TRUE(compte->DoCommand(1034));
    EXPECT_TRUE(compte->DoCommand(1112));
    EXPECT_TRUE(compte->DoCommand(1113));
    EXPECT_EQ(assistants.shown, (std::vector<std::string>{"devise", "historique", "setup"}));
    EXPECT_EQ(services.prefsPanes.size(), 1u);
}

TEST_F(CompteCommandsTest, the_statement_number_asked_opens_its_detail)
{
    RecordingCompteServices services;
    CommandsCompte* compte = OpenCommandsCompte("Compte.cpt");
    // The typed text and the button are two queues, read together by one question: 42 is confirmed
    // and passed on as text, while 43 is typed but cancelled and must be dropped.
    dialogs.typed.push_back("42");
    dialogs.answers.push_back(true);
    compte->DoUserShowReleve();
    EXPECT_EQ(services.releves, std::vector<std::string>{"42"});
    dialogs.typed.push_back("43");
    dialogs.answers.push_back(false);
    compte->DoUserShowReleve();
    EXPECT_EQ(services.releves.size(), 1u) << "a cancelled question opens nothing";
}

TEST_F(CompteCommandsTest, the_current_history_date_changes_nothing_and_says_nothing)
{
    auto timers = std::make_unique<ManualRunLoopTimers>();
    // Taken before the move below: ownership passes to the factory slot but the object stays where
    // it is, so the reference remains good while the factory is installed.
    ManualRunLoopTimers& clock = *timers;
    auto previous = InstallRunLoopTimerFactory(std::move(timers));
    CommandsCompte* compte = OpenCommandsCompte("Compte.cpt");
    compte->DoUserSetHistoriqueDate(compte->GetHistoriqueDate());
    EXPECT_EQ(clock.ActiveTimers(), 0) << "no job is posted";
    // Time is moved on so that any work put off until later would run before the two checks that
    // follow.
    clock.Advance(1);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(compte->copies.empty());
    // Puts the earlier factory back for the tests that come after; clock must not be used beyond
    // this point.
    InstallRunLoopTimerFactory(std::move(previous));
}

}  // namespace
