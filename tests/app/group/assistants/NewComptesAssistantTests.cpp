// The first-accounts assistant: its steps by the accounts chosen, the
// account panels' names and balances, and the place of the new folder,
// under Documents or chosen in the save panel, handed to the container.

#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"
#include "tests/app/group/assistants/GroupAssistantsTestSupport.h"

namespace {

using NewForm = ORVUserNewComptesAssistantForm;
using NewWelcome = ORVUserNewComptesAssistantWelcomePanel;
using NewComptePanel = ORVUserNewComptesAssistantCompteSetupPanel;
using NewDoIt = ORVUserNewComptesAssistantDoItPanel;

class NewComptesAssistant : public GroupAssistantsTest {
protected:
    void Open() { OpenAssistant<NewForm>(); }
    // The steps shown going forward from the welcome panel with these
    // boxes, up to the place, then going back to the welcome panel.
    std::vector<short> Walk(bool caisse, bool titres)
    {
        // Leaves the assistant open on its welcome panel; the caller has to quit it before the
        // next walk.
        Open();
        if (caisse)
            Current<NewWelcome>().GetCaisseBox()->Click();
        if (titres)
            Current<NewWelcome>().GetTitresBox()->Click();
        std::vector<short> steps{Step()};
        // The step is tested before Next() is called, so Suite is never pushed on the place panel,
        // where it would hand the accounts to the container. A push that is refused also ends the
        // loop instead of repeating for ever.
        while (Step() != NewForm::kDoItPanel && Next())
            steps.push_back(Step());
        // The place panel is already in the list from the way forward, so it appears once. With
        // the cash box alone the result is 1, 2, 3, 5 and then 3, 2, 1.
        while (Step() != NewForm::kWelcomePanel && Back())
            steps.push_back(Step());
        return steps;
    }
};

TEST_F(NewComptesAssistant, TheStepsAreThoseOfTheAccountsChosen)
{
    // The numbers are the panels' own: 1 is the welcome, 2 the cheque account, 3 the cash account,
    // 4 the securities account and 5 the place. Steps 1, 2 and 5 are in every row; each box adds
    // its own step in both directions.
    const struct {
        bool caisse;
        bool titres;
        std::vector<short> steps;
    } cases[] = {
        {false, false, {1, 2, 5, 2, 1}},
        {false, true, {1, 2, 4, 5, 4, 2, 1}},
        {true, false, {1, 2, 3, 5, 3, 2, 1}},
        {true, true, {1, 2, 3, 4, 5, 4, 3, 2, 1}},
    };
    // The order of the rows also shows that the boxes start unticked at each opening: the third
    // row follows one with the securities box ticked, yet has no step 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.caisse) + std::to_string(c.titres));
        EXPECT_EQ(Walk(c.caisse, c.titres), c.steps);
        Button(kCPAssistantQuitItem).Push();
    }
    // Four walks reached the place panel and came back, and none of them may have created
    // anything.
    EXPECT_TRUE(container->made.empty());
}

TEST_F(NewComptesAssistant, TheWelcomePanelHasNoBackAndTheLastStepReadsSuite)
{
    Open();
    // The title is compared byte for byte in Mac Roman, where 8e is the accented e. The literal is
    // split after it because a hexadecimal escape takes as many hex digits as follow, and the "a"
    // of the next word would be read as one.
    EXPECT_EQ(assistant->GetTitle(),
              "Bienvenue dans l'assistant de cr\x8e"
              "ation de comptes");
    EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
    EXPECT_TRUE(NextEnabled());
    // With no box ticked two pushes are enough, from 1 to 2 and then straight to 5.
    Next();
    Next();
    ASSERT_EQ(Step(), NewForm::kDoItPanel);
    EXPECT_EQ(Button(kCPAssistantNextItem).GetTitle(), "Suite");
}

TEST_F(NewComptesAssistant, AccountPanelsStartOnTheirDefaultNamesAndNeedOne)
{
    Open();
    Current<NewWelcome>().GetCaisseBox()->Click();
    Current<NewWelcome>().GetTitresBox()->Click();
    // In the order of the panels when both boxes are ticked, since each pass of the loop moves one
    // step forward.
    const char* defaults[] = {"Compte Chèque", "Compte Caisse", "Compte Titres"};
    for (const char* name : defaults) {
        Next();
        SCOPED_TRACE(name);
        NewComptePanel& panel = Current<NewComptePanel>();
        EXPECT_EQ(CPPStringToUtf8(CPString(panel.GetNameField()->GetText().c_str())), name);
        EXPECT_EQ(CPPStringToUtf8(CPString(assistant->GetTitle().c_str())), name);
        Type(*panel.GetNameField(), "");
        EXPECT_FALSE(NextEnabled());
        // Checks the push itself as well as the look of the button: a disabled Suite must not move
        // the assistant.
        EXPECT_FALSE(Next());
        // One letter is enough for a name. It is also needed for the loop, as the next pass leaves
        // this panel with Suite.
        Type(*panel.GetNameField(), "B");
        EXPECT_TRUE(NextEnabled());
    }
}

TEST_F(NewComptesAssistant, ABalanceStoredWithSuiteComesBackAtTheNextOpeningButNotTheName)
{
    Open();
    Next();
    NewComptePanel& cheque = Current<NewComptePanel>();
    Type(*cheque.GetNameField(), "Banque Postale");
    Type(*cheque.GetBalanceField(), "1234");
    // Suite is what stores the name and the balance; the steps below depend on this push.
    Next();
    // Back from the place: what was stored shows again.
    Back();
    EXPECT_EQ(Current<NewComptePanel>().GetNameField()->GetText(), "Banque Postale");
    EXPECT_DOUBLE_EQ(Current<NewComptePanel>().GetBalanceField()->GetNum(), 1234);
    // What is typed on a panel left with Retour is not kept.
    Type(*Current<NewComptePanel>().GetBalanceField(), "99");
    // Going back to the welcome panel drops the 99, and the panel shows the stored 1234 when it is
    // reached again.
    Back();
    Next();
    EXPECT_DOUBLE_EQ(Current<NewComptePanel>().GetBalanceField()->GetNum(), 1234);
    Button(kCPAssistantQuitItem).Push();

    // A new form after Quitter: the balance is kept beyond the form's life and returns, while the
    // name starts again from its default.
    Open();
    Next();
    EXPECT_EQ(CPPStringToUtf8(CPString(Current<NewComptePanel>().GetNameField()->GetText().c_str())), "Compte Chèque");
    EXPECT_DOUBLE_EQ(Current<NewComptePanel>().GetBalanceField()->GetNum(), 1234);
}

TEST_F(NewComptesAssistant, ABalanceIsTakenInTheUserLocaleOrRefusedWithTheFieldMessage)
{
    const struct {
        const char* decimal;
        const char* grouping;
        const char* typed;
        bool taken;
        // Read only for the rows that are taken; the 0 of the others is never compared.
        double balance;
    } cases[] = {
        {".", ",", "1000,50", false, 0},   {".", ",", "1000.50", true, 1000.5}, {".", ",", "1,000.50", true, 1000.5},
        {",", "\xC2\xA0", "1000,50", true, 1000.5}, {",", "\xC2\xA0", "1000.50", false, 0},
        {",", "\xC2\xA0", "12a", false, 0},
    };
    // With a point as decimal mark and a comma for grouping, "1,000.50" gives 1000.5 but "1000,50"
    // is refused. The grouping mark is thus not simply dropped, which would have turned the latter
    // into 100050. The same text is taken as 1000.5 once the comma is the decimal mark.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.decimal) + " " + c.typed);
        // The separators change before the assistant opens, and the framework's reset follows each
        // change, as it does again after the loop.
        SetLocaleSeparatorsForTesting({c.decimal, c.grouping});
        CPResetSystemSeparatorsForTesting();
        dialogs.shown.clear();
        Open();
        Next();
        Type(*Current<NewComptePanel>().GetBalanceField(), c.typed);
        Next();
        if (c.taken) {
            EXPECT_EQ(Step(), NewForm::kDoItPanel);
            EXPECT_TRUE(Alerts().empty());
            // Going back shows the stored number, which proves what was understood and not merely
            // that the panel let the text pass.
            Back();
            EXPECT_DOUBLE_EQ(Current<NewComptePanel>().GetBalanceField()->GetNum(), c.balance);
        } else {
            // A refused balance keeps the panel, with one alert and nothing stored in passing.
            EXPECT_EQ(Step(), NewForm::kChequePanel);
            EXPECT_EQ(Alerts(), std::vector<std::string>{"Cette valeur est incorrecte."});
        }
        Button(kCPAssistantQuitItem).Push();
    }
    // The base fixture does not restore the separators, so this test must. Its checks are all
    // EXPECT, which do not return early, so these lines are reached even after a failure.
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();
}

TEST_F(NewComptesAssistant, SuiteOnThePlaceHandsTheDocumentsFolderAndTheAccountsToTheContainer)
{
    Open();
    Current<NewWelcome>().GetTitresBox()->Click();
    Next();
    Type(*Current<NewComptePanel>().GetBalanceField(), "1500");
    Next();
    Type(*Current<NewComptePanel>().GetNameField(), "Bourse");
    Next();
    NewDoIt& place = Current<NewDoIt>();
    EXPECT_EQ(CPPStringToUtf8(CPString(place.GetLocation().GetNameField()->GetText().c_str())),
              "Comptes Auto-Entrepreneur");
    EXPECT_TRUE(place.GetLocation().GetDocumentsButton()->GetValue() != 0);
    Type(*place.GetLocation().GetNameField(), "Mon activité");
    EXPECT_TRUE(Next());

    // The assistant is deleted as soon as it ends when no poster delays it, and its destructor
    // clears open.
    EXPECT_FALSE(open);
    ASSERT_EQ(container->made.size(), 1u);
    const AssistedContainer::Made& made = container->made[0];
    EXPECT_EQ(made.place, (Professional() / "Mon activité").string());
    // The test never made this folder: the assistant creates the parent under Documents, while the
    // group's own folder is passed on as a path.
    EXPECT_TRUE(std::filesystem::is_directory(Professional()));
    // The index follows the account, not the steps shown: 0 cheque, 1 cash, 2 securities. The cash
    // account keeps its slot with create false, so "Bourse" is found at 2.
    EXPECT_EQ(made.create, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(made.names[0], "Compte Chèque");
    EXPECT_EQ(made.names[2], "Bourse");
    EXPECT_DOUBLE_EQ(made.balances[0], 1500);
    EXPECT_FALSE(made.liberal);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(NewComptesAssistant, AFolderOrFileAlreadyThereUnderDocumentsKeepsThePlacePanel)
{
    std::filesystem::create_directories(Professional() / "Mon dossier");
    // A plain file blocks the name just as a folder does, and the message speaks of a folder in
    // both cases.
    Write(Professional() / "Un fichier", "x");
    for (const char* name : {"Mon dossier", "Un fichier"}) {
        SCOPED_TRACE(name);
        dialogs.shown.clear();
        Open();
        Next();
        Next();
        Type(*Current<NewDoIt>().GetLocation().GetNameField(), name);
        Next();
        EXPECT_EQ(Step(), NewForm::kDoItPanel);
        // The form must still be there after the refusal, so that the user can type another name.
        EXPECT_TRUE(open);
        EXPECT_EQ(Alerts(),
                  std::vector<std::string>{std::string("Un dossier portant le nom ") + name + " existe déjà !"});
        Button(kCPAssistantQuitItem).Push();
    }
    EXPECT_TRUE(container->made.empty());
}

// The assistant is left open at the end, here as in several other tests; the base TearDown quits
// it before the container goes.
TEST_F(NewComptesAssistant, AnEmptyFolderNameUnderDocumentsDisablesSuite)
{
    Open();
    Next();
    Next();
    Type(*Current<NewDoIt>().GetLocation().GetNameField(), "");
    EXPECT_FALSE(NextEnabled());
    Type(*Current<NewDoIt>().GetLocation().GetNameField(), "A");
    EXPECT_TRUE(NextEnabled());
}

TEST_F(NewComptesAssistant, TheOtherPlaceIsChosenInTheSavePanel)
{
    Open();
    Next();
    Next();
    // Belongs to the place panel, so it holds good up to the final push, which ends the form.
    ORVUserAssistantLocation& location = Current<NewDoIt>().GetLocation();

    // Cancelled: the Documents place is on again.
    location.GetOtherButton()->Click();
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].kind, CPRecordingFilePanels::Kind::Save);
    EXPECT_EQ(panels.shown[0].text, "Nom du dossier :");
    EXPECT_EQ(panels.shown[0].defaultName, "Comptes Auto-Entrepreneur");
    EXPECT_EQ(panels.shown[0].types, std::vector<unsigned int>{'SOC3'});
    EXPECT_NE(location.GetDocumentsButton()->GetValue(), 0);
    EXPECT_EQ(location.GetOtherButton()->GetValue(), 0);

    // Confirmed: Suite ends even with no name typed.
    const CPFileSpec chosen(root / "Ailleurs" / "Mes comptes");
    panels.answers.push_back(chosen);
    location.GetOtherButton()->Click();
    EXPECT_NE(location.GetOtherButton()->GetValue(), 0);
    // Under Documents an empty name disables Suite; with a place chosen in the panel the name
    // field no longer counts.
    Type(*location.GetNameField(), "");
    EXPECT_TRUE(NextEnabled());
    EXPECT_TRUE(Next());
    ASSERT_EQ(container->made.size(), 1u);
    EXPECT_EQ(container->made[0].place, chosen.GetUtf8Path());
    // No box was ticked, so the cheque account is the only one asked for.
    EXPECT_EQ(container->made[0].create, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(container->made[0].liberal);
    // With another place chosen, the folder under Documents is not created as a side effect.
    EXPECT_FALSE(std::filesystem::exists(Professional()));
}

TEST_F(NewComptesAssistant, QuitterOnAnyPanelMakesNothing)
{
    // With both boxes ticked no panel is skipped, so n pushes lead to step n + 1: none stays on 1,
    // and four reach the place at 5. The bound of 5 keeps Suite from being pushed on the place
    // itself, which would create the accounts.
    for (short steps = 0; steps < 5; ++steps) {
        Open();
        Current<NewWelcome>().GetCaisseBox()->Click();
        Current<NewWelcome>().GetTitresBox()->Click();
        for (short n = 0; n < steps; ++n)
            Next();
        EXPECT_EQ(Step(), steps + 1);
        EXPECT_TRUE(Button(kCPAssistantQuitItem).Push());
        EXPECT_FALSE(open);
    }
    EXPECT_TRUE(container->made.empty());
}

TEST_F(NewComptesAssistant, APlaceThatCannotBeHadIsReportedAndNothingOfAnEarlierRunIsUsed)
{
    // An earlier run left a place.
    NewForm::itsFileSpec = CPFileSpec(root / "Ancien");
    // The home lies under a file: no Documents folder can be made there.
    Write(root / "fichier", "x");
    SetHome(root / "fichier" / "home");
    Open();
    Next();
    Next();
    // The third push is the attempt to use the place; it must leave the panel where it is.
    Next();
    EXPECT_EQ(Step(), NewForm::kDoItPanel);
    // The documents folder that cannot be made is named.
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Impossible de créer le dossier " +
                                                 (root / "fichier" / "home" / "Documents").string() + "\u00A0!"});
    // The failure empties the place rather than leaving the old one, and the container has been
    // asked for nothing.
    EXPECT_TRUE(NewForm::itsFileSpec.IsEmpty());
    EXPECT_TRUE(container->made.empty());
}

}  // namespace
