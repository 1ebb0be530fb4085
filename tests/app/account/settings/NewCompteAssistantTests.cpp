// The new account assistant: the kind, model and source account chosen on
// step 1, the place of the file, the copy choices, and the account made
// once the assistant has gone.

#include "tests/app/account/settings/CompteAssistantsTestSupport.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using NewForm = ORVNewCompteAssistantForm;
using Step1 = ORVUserNewCompteAssistantNewStep1Panel;
using Place = ORVUserNewCompteAssistantPlacePanel;
using Choices = ORVUserNewCompteAssistantNewCopyStep2Panel;

// Walks the new account assistant from panel to panel as a user would, then checks what came of
// it: the calls recorded by assistantContainer, the files under root, the members of group and the
// alerts. Open puts up the form, Next, Back and Quit press its buttons, and Step tells which panel
// is current. Answers to a file panel are queued in panels.answers before the press or choice that
// puts the panel up. The last two tests do without the form and call ORVCallNewCompteAssistant
// with the choices already made, so they exercise the making of the account alone.
class NewCompteAssistant : public CompteAssistantsTest {
protected:
    // The one group object plays two parts here, the document and the window supervisor. The named
    // references make both conversions first, so the two interfaces, not the group's own type, are
    // what OpenAssistant is given.
    void Open()
    {
        ORVUserDocumentInterface& document = *group;
        CPPlateformWindowOwnerSupervisor& supervisor = *group;
        OpenAssistant<NewForm>(document, supervisor);
    }
    // Call it only while the assistant is open and is a NewForm: the pointer cast gives null
    // otherwise, and the result is dereferenced at once.
    NewForm& Assistant() { return *dynamic_cast<NewForm*>(assistant); }
};

TEST_F(NewCompteAssistant, TheDefaultRunMakesTheChequeAccountBesideTheGroupAndSetsItUp)
{
    Open();
    EXPECT_EQ(Title(), "Bienvenue dans l'assistant de création de compte");
    EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
    Next();
    ASSERT_EQ(Step(), NewForm::kStep1Panel);
    // The kind with setup is chosen beforehand, which is why two presses of Next without any click
    // lead to kSetupPanel.
    EXPECT_NE(Current<Step1>().GetKindButton(NewForm::kEmptyWithSetup)->GetValue(), 0);
    Next();
    ASSERT_EQ(Step(), NewForm::kSetupPanel);
    EXPECT_EQ(Utf8(Current<Place>().GetNameField()->GetText()), "Compte chèque");
    EXPECT_EQ(Button(kCPAssistantNextItem).GetTitle(), "Suite");
    // This press ends the assistant, so its result is checked, and open must be false right after.
    EXPECT_TRUE(Next());

    EXPECT_FALSE(open);
    // The record ends in false here and in true for the empty account of the next test.
    EXPECT_EQ(assistantContainer->created, std::vector<std::string>{"create Compte chèque false"});
    EXPECT_TRUE(fs::is_regular_file(root / "Compte chèque"));
    ASSERT_EQ(group->GetNbOfComptes(), 1);
    CPFileSpec member;
    // Members count from 1, so the only one is number 1.
    ASSERT_TRUE(group->GetNthCompte(1, &member, false));
    EXPECT_TRUE(CPEqualFileSpec(member, CPFileSpec(root / "Compte chèque")));
    EXPECT_EQ(setups.shown, std::vector<std::string>{"setup"});
    EXPECT_TRUE(Shown().empty());
}

TEST_F(NewCompteAssistant, AnEmptyAccountOutsideTheGroupIsMadeWithoutTheGroupsLists)
{
    Open();
    Next();
    // The kind decides the panel that follows step 1: this click leads to kEmptyPanel where the
    // default led to kSetupPanel.
    Current<Step1>().GetKindButton(NewForm::kEmpty)->Click();
    Next();
    ASSERT_EQ(Step(), NewForm::kEmptyPanel);
    // The box starts ticked, as the default run joined the group without touching it. This click
    // clears it, so the member count below stays 0.
    Current<Place>().GetAddToGroupBox()->Click();
    Type(*Current<Place>().GetNameField(), "Livret");
    Next();
    EXPECT_EQ(assistantContainer->created, std::vector<std::string>{"create Livret true"});
    EXPECT_EQ(group->GetNbOfComptes(), 0);
    EXPECT_TRUE(setups.shown.empty());
}

TEST_F(NewCompteAssistant, WithoutAResolvableMemberTheAccountPopUpOffersOnlyAnOtherFile)
{
    Open();
    Next();
    Step1& step1 = Current<Step1>();
    EXPECT_EQ(Items(*step1.GetComptePopUp()), std::vector<std::string>{"Autre..."});
    step1.GetKindButton(NewForm::kFromCompte)->Click();
    // Turning the kind on is not enough: as long as no source account is known, Suite stays off.
    EXPECT_FALSE(NextEnabled());

    // Picking "Autre..." asks for an account file; a file chosen names the
    // item and allows Suite.
    const CPFileSpec source(root / "Ancien.cpt");
    // Queued before the choice, since choosing the item puts up the panel and takes its answer at
    // once.
    panels.answers.push_back(source);
    step1.GetComptePopUp()->Choose(1);
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].types, std::vector<unsigned int>{'CPT3'});
    // The chosen file renames the item instead of adding one, so item 1 is still the way to ask
    // for another file.
    EXPECT_EQ(Items(*step1.GetComptePopUp()), std::vector<std::string>{"Autre : Ancien.cpt"});
    EXPECT_TRUE(NextEnabled());

    // Cancelled the second time: the earlier file stays.
    step1.GetComptePopUp()->Choose(1);
    // No answer was left in the queue, which counts as a cancelled panel.
    EXPECT_EQ(Items(*step1.GetComptePopUp()), std::vector<std::string>{"Autre : Ancien.cpt"});
    EXPECT_TRUE(NextEnabled());
    Next();
    ASSERT_EQ(Step(), NewForm::kCopyChoicesPanel);
    // The source reaches mOptions by the time the choices panel is up, and that panel's text names
    // the same file.
    EXPECT_EQ(Assistant().mOptions.compteFileSpec, source);
    EXPECT_EQ(Utf8(Current<Choices>().GetComment()),
              "Cochez les éléments que vous souhaitez récupérer à partir du compte Ancien.cpt :");
}

TEST_F(NewCompteAssistant, ThePopUpsTurnTheirKindOnAndStep1ShowsWhatWasChosen)
{
    fs::create_directories(root / "Modèles" / "Comptes");
    Write(root / "Modèles" / "Comptes" / "Famille.cpt", "model");
    Write(root / "Modèles" / "Comptes" / "Pro.cpt", "model");
    // Neither a model nor an account: it is here to be left out of the pop-up.
    Write(root / "Modèles" / "Comptes" / "Lisez-moi.txt", "text");
    Write(root / "Courant", "account");
    CPFileSpec member(root / "Courant");
    group->AddCompte(member, 0);

    Open();
    Next();
    Step1& step1 = Current<Step1>();
    std::vector<std::string> models = Items(*step1.GetModelPopUp());
    // Sorted before the comparison, so the test does not rest on the order in which the pop-up
    // lists the files.
    std::sort(models.begin(), models.end());
    EXPECT_EQ(models, (std::vector<std::string>{"Famille.cpt", "Pro.cpt"}));
    // With a member whose file exists, item 1 is that member and "Autre..." moves down to item 2.
    EXPECT_EQ(Items(*step1.GetComptePopUp()), (std::vector<std::string>{"Courant", "Autre..."}));

    step1.GetComptePopUp()->Choose(1);
    EXPECT_NE(step1.GetKindButton(NewForm::kFromCompte)->GetValue(), 0);
    step1.GetModelPopUp()->Choose(2);
    EXPECT_NE(step1.GetKindButton(NewForm::kFromModel)->GetValue(), 0);
    // The kinds exclude each other: choosing a model turns off the kind that the account pop-up
    // had just turned on.
    EXPECT_EQ(step1.GetKindButton(NewForm::kFromCompte)->GetValue(), 0);
    // Item 2 may be either model, as the order is not fixed, so its name is read here and compared
    // after the return to step 1.
    const std::string chosen = Utf8(step1.GetModelPopUp()->GetMenuItemText(2));
    Next();
    ASSERT_EQ(Step(), NewForm::kModelPanel);
    Back();
    // Step 1 is fetched again after Back, so the checks read the panel now current and not the
    // reference taken earlier.
    EXPECT_NE(Current<Step1>().GetKindButton(NewForm::kFromModel)->GetValue(), 0);
    const short value = static_cast<short>(Current<Step1>().GetModelPopUp()->GetValue());
    EXPECT_EQ(Utf8(Current<Step1>().GetModelPopUp()->GetMenuItemText(value)), chosen);
}

TEST_F(NewCompteAssistant, ThePlaceNeedsANameInTheGroupsFolderAndTheOtherPlaceAsksForIt)
{
    // This is the name the panel proposes, so pressing Next without typing runs into the file.
    Write(root / "Compte chèque", "account");
    Open();
    Next();
    Next();
    Place& place = Current<Place>();
    // A file of that name beside the group: the panel stays.
    Next();
    EXPECT_EQ(Step(), NewForm::kSetupPanel);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Un fichier portant le nom Compte chèque existe déjà !"});
    Type(*place.GetNameField(), "");
    EXPECT_FALSE(NextEnabled());
    place.GetOtherPlaceButton()->Click();
    // With the other place chosen the name comes from the save panel, so the empty field no longer
    // blocks Suite.
    EXPECT_TRUE(NextEnabled());

    // The save panel proposes its own name, whatever was typed; cancelled,
    // the panel stays.
    Next();
    EXPECT_EQ(Step(), NewForm::kSetupPanel);
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].kind, CPRecordingFilePanels::Kind::Save);
    EXPECT_EQ(panels.shown[0].text, "Nouveau compte");
    EXPECT_EQ(panels.shown[0].defaultName, "Nouveau compte");
    const CPFileSpec elsewhere(root / "Ailleurs" / "Épargne");
    fs::create_directories(root / "Ailleurs");
    panels.answers.push_back(elsewhere);
    EXPECT_TRUE(Next());
    // The record carries the file name only. The check of the path below is what shows that the
    // account went into the other folder.
    EXPECT_EQ(assistantContainer->created, std::vector<std::string>{"create Épargne false"});
    EXPECT_TRUE(fs::is_regular_file(elsewhere.GetPath()));
}

TEST_F(NewCompteAssistant, SelectionsAndFiltersGoOnlyWithCategoriesAndModes)
{
    Open();
    Next();
    Current<Step1>().GetKindButton(NewForm::kFromCompte)->Click();
    panels.answers.push_back(CPFileSpec(root / "Ancien.cpt"));
    Current<Step1>().GetComptePopUp()->Choose(1);
    Next();
    Choices& choices = Current<Choices>();
    choices.GetBox(Choices::kCategories)->Click();
    EXPECT_FALSE(choices.GetBox(Choices::kSelections)->IsTicked());
    EXPECT_FALSE(choices.GetBox(Choices::kFilters)->IsTicked());
    choices.GetBox(Choices::kModes)->Click();
    // One click on Filters must leave Categories and Modes ticked along with it, while Selections,
    // which nobody clicked, stays off.
    choices.GetBox(Choices::kFilters)->Click();
    EXPECT_TRUE(choices.GetBox(Choices::kFilters)->IsTicked());
    EXPECT_TRUE(choices.GetBox(Choices::kCategories)->IsTicked());
    EXPECT_TRUE(choices.GetBox(Choices::kModes)->IsTicked());
    EXPECT_FALSE(choices.GetBox(Choices::kSelections)->IsTicked());
    choices.GetBox(Choices::kReport)->Click();
    Next();
    EXPECT_FALSE(Assistant().mOptions.copySelections);
    EXPECT_TRUE(Assistant().mOptions.copyFiltres);
    EXPECT_TRUE(Assistant().mOptions.soldeEnReport);
    EXPECT_EQ(Utf8(Current<Place>().GetComment()), "Veuillez indiquer à quel endroit et sous quel nom créer le compte :");
}

TEST_F(NewCompteAssistant, QuitterMakesNothing)
{
    // Zero presses quit on the welcome panel, one on step 1 and two on the setup panel. The checks
    // after the loop cover the three rounds together.
    for (int steps = 0; steps < 3; ++steps) {
        Open();
        for (int n = 0; n < steps; ++n)
            Next();
        EXPECT_TRUE(Quit());
        EXPECT_FALSE(open);
    }
    EXPECT_TRUE(assistantContainer->created.empty());
    EXPECT_EQ(group->GetNbOfComptes(), 0);
}

TEST_F(NewCompteAssistant, AModelCopyOntoAnExistingNameIsReportedAndMakesNothing)
{
    Write(root / "Modèle.cpt", "model");
    Write(root / "Pris", "earlier account");
    CPFileSpec target(root / "Pris");
    CPFileSpec model(root / "Modèle.cpt");
    ORVCopyCompteOptions options;
    ORVCompte* made = nullptr;
    EXPECT_FALSE(ORVCallNewCompteAssistant(NewForm::kFromModel, target, model, options, true, &made));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Un fichier portant le nom Pris existe déjà !"});
    EXPECT_EQ(group->GetNbOfComptes(), 0);
    // Read back to prove that the refused copy left the earlier file's content alone, not merely
    // its name.
    std::ifstream kept(root / "Pris");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "earlier account");

    // A model copied under a free name joins the group and is opened.
    dialogs.shown.clear();
    CPFileSpec free(root / "Nouveau");
    EXPECT_TRUE(ORVCallNewCompteAssistant(NewForm::kFromModel, free, model, options, true, &made));
    // The call succeeds and still gives no account through made: a copied model is opened by the
    // container, as the record below shows.
    EXPECT_EQ(made, nullptr);
    EXPECT_TRUE(fs::is_regular_file(root / "Nouveau"));
    EXPECT_EQ(group->GetNbOfComptes(), 1);
    EXPECT_EQ(assistantContainer->opened, std::vector<std::string>{"open Nouveau"});
    EXPECT_TRUE(Shown().empty());
}

TEST_F(NewCompteAssistant, AFailedCreationGoesThroughTheContainersErrorReport)
{
    CPFileSpec target(root / "Refusé");
    CPFileSpec model;
    ORVCopyCompteOptions options;
    ORVCompte* made = nullptr;
    // What is thrown decides what is shown: a CPException with its codes gives a precise message,
    // the number 1 the general one, and the number 0 fails without a word.
    const struct {
        std::function<void()> failure;
        std::vector<std::string> shown;
    } cases[] = {
        {[] { throw CPException(short(351), short(6)); },
         {"Vous devez ouvrir ou créer un groupe de comptes avant d'ouvrir ou de créer un compte !"}},
        {[] { throw short(1); }, {"Une erreur est intervenue\u00A0!"}},
        {[] { throw short(0); }, {}},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        assistantContainer->failure = c.failure;
        // The exception must not leave this call: it comes back as false, with made still null.
        EXPECT_FALSE(ORVCallNewCompteAssistant(NewForm::kEmptyWithSetup, target, model, options, true, &made));
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(Shown(), c.shown);
    }
    EXPECT_EQ(group->GetNbOfComptes(), 0);
    // The kind asked for a setup, yet none may be shown for an account that was not made.
    EXPECT_TRUE(setups.shown.empty());
}

}  // namespace
