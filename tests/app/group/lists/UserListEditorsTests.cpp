// The group's list editors driven through their commands: what reaches the
// member accounts on adding, changing, renaming and deleting entries, and
// which accounts are asked about, opened and closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/group/lists/ORVUserAffectationsListe.h"
#include "app/group/lists/ORVUserCategoriesListe.h"
#include "app/group/lists/ORVUserColorsListe.h"
#include "app/group/lists/ORVUserDevisesListe.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/group/lists/ORVUserModesListe.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/group/lists/ListsTestGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace liststest {
namespace {

// A field of a packed record, by value.
template <class T>
T Value(T field)
{
    // EXPECT_EQ takes its arguments by reference, and a reference to a packed field may be
    // misaligned. Passing a copy avoids that.
    return field;
}

// Questions and alerts, as the string lists give them (Mac Roman).
const std::string kUpdateQuestion = "Voulez-vous mettre \x88 jour des comptes du groupe ?";
// The tests use this text only to check that the question was not asked.
const std::string kUpdateAllQuestion = "Voulez-vous mettre \x88 jour tous les comptes du groupe ?";
// The member's name is part of the message, so a test that counts it needs the account using the
// entry to be called Courant. The literal breaks after \x8E because the e that follows would be
// read as another hex digit.
const std::string kCategorieInUse =
    "Impossible de supprimer cette cat\x8Egorie, elle est utilis\x8E"
    "e dans Courant !";
const std::string kCategorieMerge =
    "Attention, la cat\x8Egorie existe d\x8Ej\x88, regrouper les deux cat\x8Egories "
    "ensemble ?";
const std::string kOpenProQuestion = "Souhaitez-vous ouvrir tous les comptes Pro ?";

class UserListEditors : public testing::Test {
protected:
    // Setting the factory returns the one in force before, which TearDown puts back so that later
    // tests are unaffected.
    void SetUp() override { previousHosts = CPSetHostFactory(&hosts); }
    void TearDown() override
    {
        // The list refers to the editor and its header, so it must go first. Both go before the
        // previous factory returns, because they were made while the recording one was in force.
        list.reset();
        editor.reset();
        CPSetHostFactory(previousHosts);
    }

    // Makes the editor with its list and initialises it, as its display does.
    template <class Editor, class View = ORVUserListView>
    Editor& Open()
    {
        // A test may open a second editor, so the old pair is dropped first, in the same order as
        // in TearDown.
        list.reset();
        editor.reset();
        auto made = std::make_unique<Editor>(group);
        // The reference stays good after the move below, since only the pointer changes hands. It
        // keeps the concrete type that the editor member, a pointer to the base viewer, would
        // lose.
        Editor& shown = *made;
        editor = std::move(made);
        list = std::make_unique<View>(group, *editor, nullptr, nullptr, 1, 0, 0, 800, 300, 0, &editor->GetListHeader());
        // Comes last, when the list is already attached to the editor.
        shown.IDataViewer(nullptr);
        return shown;
    }
    void Select(std::vector<unsigned int> indexes)
    {
        // Replaces the whole selection with rows counted from 1, handed over in the order the test
        // lists them.
        CPArray_T<unsigned int> in;
        for (unsigned int index : indexes)
            in.AddItem(index);
        editor->SetUserSelection(in);
    }
    bool Enabled(unsigned long command)
    {
        bool enabled = false, checked = false;
        // The call must also succeed, so a command the editor does not recognise fails the test
        // instead of passing for a disabled one.
        EXPECT_TRUE(editor->GetCommandState(command, &enabled, &checked));
        return enabled;
    }
    long Asked(const std::string& message) const
    {
        // Counts exact matches over everything shown since the test began, so a second round in
        // the same test expects the running total.
        return std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                             [&](const CPRecordingDialogs::Shown& shown) { return shown.message == message; });
    }

    short AddCategorie(const std::string& name, Categorie categorie = {})
    {
        ORVUserCategoriesSet& set = group.GetCategories();
        // Entries go straight into the set, past the editor, so no question is asked. Tests rely
        // on the first one getting ID 1, for example when they expect "detail categorie 1" in the
        // log.
        const short id = set.GetUniqueID();
        set.AddResource(id, P(name).data(), categorie, nullptr);
        return id;
    }
    short AddMode(const std::string& name, Mode mode = {})
    {
        ORVUserModesSet& set = group.GetModes();
        const short id = set.GetUniqueID();
        set.AddResource(id, P(name).data(), mode, nullptr);
        return id;
    }
    static Categorie CategorieOf(CPResourceSet& set, short id)
    {
        Categorie categorie;
        set.GetResource(id, &categorie, sizeof categorie);
        return categorie;
    }
    static ORVRecordingRecordDialogs::CategorieAnswer CategorieAnswer(const std::string& name, Montant objectif)
    {
        Categorie categorie;
        categorie.objectif = objectif;
        return {P(name), categorie, 0, 0};
    }

    // The group's colour table and messages read the string lists.
    struct StringLists {
        // A member's constructor is used because the group below is a member too and is built
        // before SetUp runs. Installing the table in SetUp would come too late for sets that read
        // strings while being built.
        StringLists() { ORVInstallApplicationStringTable(); }
    } stringLists;
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    ORVRecordingRecordDialogs records;
    ORVRecordingRecordDialogs::Scope recordsScope{records};
    // Declared after the string lists and dialog scopes, so those are in place when its sets are
    // built, and before the editor and list, so it outlives them.
    ListsGroup group;
    std::unique_ptr<ORVUserDataViewer> editor;
    std::unique_ptr<CPDataViewerListView> list;
};

// Without members -------------------------------------------------------------

TEST_F(UserListEditors, WithoutMembersAddingModifyingAndDeletingNeverAskAboutAccounts)
{
    AddCategorie("Loyer");
    Open<ORVUserListeAllCategories>();

    records.categorieAnswers.push_back(CategorieAnswer("Voyages", 0));
    editor->DoCommand(kCPDataAddCommand);
    ASSERT_EQ(ListsCompte::Names(group.GetCategories()), (std::vector<std::string>{"Loyer", "Voyages"}));

    Select({1});
    // The answer keeps the name and changes only the objective, so this covers a change of data
    // without a rename.
    records.categorieAnswers.push_back(CategorieAnswer("Loyer", 500));
    editor->DoCommand(kCPDataModifyCommand);
    EXPECT_EQ(Value(CategorieOf(group.GetCategories(), 1).objectif), 500);

    Select({2});
    dialogs.answers = {true, true};  // the viewer's and the group's confirmations
    editor->DoCommand(kCPDataDeleteCommand);
    EXPECT_EQ(ListsCompte::Names(group.GetCategories()), (std::vector<std::string>{"Loyer"}));

    // The earlier steps added, modified and deleted an entry, so these totals cover all three
    // commands at once.
    EXPECT_EQ(Asked(kUpdateQuestion), 0);
    EXPECT_EQ(Asked(kUpdateAllQuestion), 0);
    EXPECT_TRUE(records.chooseComptes.empty());
}

TEST_F(UserListEditors, CurrenciesAndColoursNeverAskNorOpenAnAccount)
{
    // The member starts closed, so an empty log and a closed account at the end show that nothing
    // touched it.
    ListsCompte& courant = group.AddMember("Courant");
    Devise devise;
    group.GetDevises().AddResource(1, P("EUR").data(), devise, nullptr);

    Open<ORVUserDevisesListe>();
    records.deviseAnswers.push_back(ORVRecordingRecordDialogs::DeviseAnswer{P("USD"), devise});
    editor->DoCommand(kCPDataAddCommand);
    EXPECT_EQ(group.GetDevises().GetResourcesCount(), 2);
    Select({2});
    EXPECT_FALSE(Enabled(kORVDataCopyToComptesCommand));
    records.deviseAnswers.push_back(ORVRecordingRecordDialogs::DeviseAnswer{P("USD"), devise});
    editor->DoCommand(kCPDataModifyCommand);
    // A single yes is enough to delete a currency, where deleting a category takes two.
    dialogs.answers = {true};
    editor->DoCommand(kCPDataDeleteCommand);
    EXPECT_EQ(group.GetDevises().GetResourcesCount(), 1);

    Open<ORVUserColorsListe, ORVUserColorsListView>();
    // A row is selected so that the disabled command cannot be explained by an empty selection.
    Select({1});
    EXPECT_FALSE(Enabled(kORVDataCopyToComptesCommand));
    // Sent although it is disabled: the checks below expect it to ask nothing and open nothing.
    editor->DoCommand(kORVDataCopyToComptesCommand);

    EXPECT_EQ(Asked(kUpdateQuestion), 0);
    EXPECT_TRUE(records.chooseComptes.empty());
    EXPECT_TRUE(group.log.empty());
    EXPECT_FALSE(courant.open);
}

// Copying into chosen members -------------------------------------------------

TEST_F(UserListEditors, UpdatingAccountsNeedsASelectionAndCopiesInSelectionOrder)
{
    AddCategorie("Loyer");
    AddCategorie("Salaire");
    AddCategorie("Voyages");
    ListsCompte& courant = group.AddMember("Courant");
    Open<ORVUserListeAllCategories>();

    // Nothing is selected yet, which is what keeps the command disabled here. The member alone is
    // not enough to enable it.
    EXPECT_FALSE(Enabled(kORVDataCopyToComptesCommand));
    // Picks Voyages before Loyer and leaves out Salaire, which must not reach the account.
    Select({3, 1});
    ASSERT_TRUE(Enabled(kORVDataCopyToComptesCommand));
    records.comptesChoices.push_back(std::vector<unsigned int>{1});
    editor->DoCommand(kORVDataCopyToComptesCommand);

    ASSERT_EQ(records.chooseComptes.size(), 1u);
    EXPECT_EQ(Asked(kUpdateQuestion), 0);  // no question before the chooser
    EXPECT_EQ(ListsCompte::Names(courant.categories), (std::vector<std::string>{"Loyer", "Voyages"}));
    // The member was closed beforehand, so it is opened for the copy and closed again afterwards.
    EXPECT_EQ(group.log, (std::vector<std::string>{"open Courant", "close Courant"}));
}

TEST_F(UserListEditors, AnAddedEntryGoesOnlyToTheChosenAccountsWhichKeepTheirOpenState)
{
    // Already open before the command, so it must stay open and appear nowhere in the log, while
    // Epargne is opened and closed again around the copy.
    ListsCompte& courant = group.AddMember("Courant", true);
    ListsCompte& epargne = group.AddMember("Epargne");
    ListsCompte& pro = group.AddMember("Pro");
    Open<ORVUserListeAllCategories>();

    records.categorieAnswers.push_back(CategorieAnswer("Voyages", 250));
    dialogs.answers = {true};
    // Chooses Courant and Epargne by position. Pro is offered, as the chooser's three entries
    // show, but not picked.
    records.comptesChoices.push_back(std::vector<unsigned int>{1, 2});
    editor->DoCommand(kCPDataAddCommand);

    EXPECT_EQ(Asked(kUpdateQuestion), 1);
    ASSERT_EQ(records.chooseComptes.size(), 1u);
    EXPECT_EQ(records.chooseComptes[0].size(), 3u);
    for (ListsCompte* chosen : {&courant, &epargne}) {
        SCOPED_TRACE(chosen->name);
        const short id = ListsCompte::Find(chosen->categories, "Voyages");
        // Stops this test here if the entry is absent, since the next line would read a record for
        // ID 0.
        ASSERT_NE(id, 0);
        EXPECT_EQ(Value(CategorieOf(chosen->categories, id).objectif), 250);
    }
    EXPECT_EQ(pro.categories.GetResourcesCount(), 0);
    EXPECT_TRUE(courant.open);
    EXPECT_FALSE(epargne.open);
    EXPECT_EQ(group.log, (std::vector<std::string>{"open Epargne", "close Epargne"}));
}

TEST_F(UserListEditors, DecliningOrCancellingLeavesTheAccountsAlone)
{
    ListsCompte& courant = group.AddMember("Courant");
    Open<ORVUserListeAllCategories>();

    records.categorieAnswers.push_back(CategorieAnswer("Voyages", 0));
    // The first addition says no to the question itself. The second says yes and then cancels the
    // chooser, which nullopt stands for.
    dialogs.answers = {false};
    editor->DoCommand(kCPDataAddCommand);
    records.categorieAnswers.push_back(CategorieAnswer("Impots", 0));
    dialogs.answers = {true};
    records.comptesChoices.push_back(std::nullopt);
    editor->DoCommand(kCPDataAddCommand);

    // Both entries still join the group: refusing the update concerns only the members.
    EXPECT_EQ(group.GetCategories().GetResourcesCount(), 2);
    EXPECT_EQ(courant.categories.GetResourcesCount(), 0);
    EXPECT_TRUE(group.log.empty());
}

// Deleting -------------------------------------------------------------------

TEST_F(UserListEditors, AnEntryInUseStaysInTheGroupAndInEveryMember)
{
    AddCategorie("Loyer");
    ListsCompte& courant = group.AddMember("Courant");
    ListsCompte& epargne = group.AddMember("Epargne");
    // Only Courant uses its copy. The unused one in Epargne could be deleted on its own, so
    // finding it afterwards shows that the refusal comes before any member is changed.
    courant.Add(courant.categories, "Loyer", Categorie{}, true);
    epargne.Add(epargne.categories, "Loyer", Categorie{});
    Open<ORVUserListeAllCategories>();

    Select({1});
    dialogs.answers = {true, true};
    editor->DoCommand(kCPDataDeleteCommand);

    EXPECT_EQ(Asked(kCategorieInUse), 1);
    EXPECT_EQ(group.GetCategories().GetResourcesCount(), 1);
    EXPECT_NE(ListsCompte::Find(courant.categories, "Loyer"), 0);
    EXPECT_NE(ListsCompte::Find(epargne.categories, "Loyer"), 0);
    // Deleting opens every member first, and they stay open.
    EXPECT_TRUE(courant.open);
    EXPECT_TRUE(epargne.open);
}

TEST_F(UserListEditors, AnUnusedEntryOnceConfirmedLeavesTheGroupAndEveryMember)
{
    AddCategorie("Loyer");
    AddCategorie("Voyages");
    ListsCompte& courant = group.AddMember("Courant");
    ListsCompte& epargne = group.AddMember("Epargne");
    ListsCompte& closed = group.AddMember("Ancien");
    // OpenAllComptes passes over this member, so it is still closed when the copies are removed,
    // and ToBeDeleted leaves closed members alone.
    closed.opens = false;
    for (ListsCompte* member : {&courant, &epargne, &closed})
        member->Add(member->categories, "Voyages", Categorie{});
    Open<ORVUserListeAllCategories>();

    Select({2});
    dialogs.answers = {true, false};  // the group's own confirmation declined
    editor->DoCommand(kCPDataDeleteCommand);
    EXPECT_EQ(group.GetCategories().GetResourcesCount(), 2);
    EXPECT_NE(ListsCompte::Find(courant.categories, "Voyages"), 0);

    // The selection made above is still in place, so the same row is deleted, this time with both
    // confirmations given.
    dialogs.answers = {true, true};
    editor->DoCommand(kCPDataDeleteCommand);
    EXPECT_EQ(ListsCompte::Names(group.GetCategories()), (std::vector<std::string>{"Loyer"}));
    EXPECT_EQ(ListsCompte::Find(courant.categories, "Voyages"), 0);
    EXPECT_EQ(ListsCompte::Find(epargne.categories, "Voyages"), 0);
    // A member whose file cannot be opened is skipped.
    EXPECT_NE(ListsCompte::Find(closed.categories, "Voyages"), 0);
    EXPECT_EQ(Asked(kUpdateQuestion), 0);
}

TEST_F(UserListEditors, AnAssignmentInUseIsRefusedWithTheAccountsName)
{
    ORVUserAffectationsSet& set = group.GetAffectations();
    Affectation affectation;
    set.AddResource(1, P("Maison").data(), affectation, nullptr);
    ListsCompte& courant = group.AddMember("Courant");
    // The use is recorded under the account's own ID. The group connects it with its own entry by
    // the name Maison.
    courant.Add(courant.affectations, "Maison", Affectation{}, true);
    Open<ORVUserAffectationsListe, ORVUserAffectationsListView>();

    Select({1});
    dialogs.answers = {true, true};
    editor->DoCommand(kCPDataDeleteCommand);
    EXPECT_EQ(Asked("Impossible de supprimer cette affectation, elle est utilis\x8E"
                    "e dans Courant !"),
              1);
    EXPECT_EQ(set.GetResourcesCount(), 1);
    EXPECT_NE(ListsCompte::Find(courant.affectations, "Maison"), 0);
}

// Renaming -------------------------------------------------------------------

TEST_F(UserListEditors, RenamingToTheSameNameAnswersFalseWithoutAnotherQuestion)
{
    AddCategorie("Loyer");
    Open<ORVUserListeAllCategories>();
    dialogs.typed = {"Loyer"};
    dialogs.answers = {true};

    EXPECT_FALSE(editor->RenameLine(1));
    // Stops the test if the count is wrong, because the next line indexes the first dialog. That
    // single entry is the request for the name, so no merge or update question followed it.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, CPRecordingDialogs::Kind::Ask);
}

TEST_F(UserListEditors, RenamingOntoAnExistingCategoryMergesItInEveryMember)
{
    const short loyer = AddCategorie("Loyer");
    AddCategorie("Logement");
    ListsCompte& both = group.AddMember("Courant");
    // Loyer is in use and Logement is not, so the merge has a use to carry across in this member.
    const short ownLoyer = both.Add(both.categories, "Loyer", Categorie{}, true);
    const short ownLogement = both.Add(both.categories, "Logement", Categorie{});
    ListsCompte& onlyOld = group.AddMember("Epargne");
    onlyOld.Add(onlyOld.categories, "Loyer", Categorie{});
    Open<ORVUserListeAllCategories>();

    dialogs.typed = {"Logement"};
    // The first answer accepts the typed name and the second refuses the merge, after which both
    // categories must still be there.
    dialogs.answers = {true, false};  // the merge declined
    EXPECT_FALSE(editor->RenameLine(static_cast<unsigned long long>(loyer)));
    EXPECT_EQ(Asked(kCategorieMerge), 1);
    EXPECT_EQ(group.GetCategories().GetResourcesCount(), 2);

    dialogs.typed = {"Logement"};
    dialogs.answers = {true, true};
    EXPECT_TRUE(editor->RenameLine(static_cast<unsigned long long>(loyer)));
    EXPECT_EQ(ListsCompte::Names(group.GetCategories()), (std::vector<std::string>{"Logement"}));
    EXPECT_EQ(ListsCompte::Names(both.categories), (std::vector<std::string>{"Logement"}));
    // The use has moved to the entry that survives and left the one removed. Without that move,
    // the set would have refused to remove Loyer.
    EXPECT_EQ(both.categories.used.count(ownLogement), 1u);
    EXPECT_EQ(both.categories.used.count(ownLoyer), 0u);
    // This member had no Logement, so its Loyer was renamed instead of merged.
    EXPECT_EQ(ListsCompte::Names(onlyOld.categories), (std::vector<std::string>{"Logement"}));
    EXPECT_EQ(Asked(kUpdateAllQuestion), 0);
}

TEST_F(UserListEditors, RespellingAnEntryAsksNoMergeQuestion)
{
    AddCategorie("Loyer");
    Open<ORVUserListeAllCategories>();
    // Differs from the stored name only in case. Whether the lookup finds the entry itself or
    // nothing, Rename takes the branch that renames in place, so one entry with the new spelling
    // remains.
    dialogs.typed = {"LOYER"};
    dialogs.answers = {true};

    EXPECT_TRUE(editor->RenameLine(1));
    EXPECT_EQ(Asked(kCategorieMerge), 0);
    EXPECT_EQ(ListsCompte::Names(group.GetCategories()), (std::vector<std::string>{"LOYER"}));
}

// Modifying ------------------------------------------------------------------

// With (425, 83) declined the members' copies take the new name and keep
// their data; accepted, they take the data too.
class ModifiedName : public UserListEditors, public testing::WithParamInterface<bool> {};

TEST_P(ModifiedName, ReachesEveryMemberTheDataOnlyWhenAccepted)
{
    const bool accepted = GetParam();
    Categorie old;
    // The group and Courant both start at 10 and the answer brings 900, so the objective found at
    // the end tells whether the data was copied.
    old.objectif = 10;
    AddCategorie("Loyer", old);
    ListsCompte& courant = group.AddMember("Courant");
    courant.Add(courant.categories, "Loyer", old, true);
    ListsCompte& epargne = group.AddMember("Epargne");
    Open<ORVUserListeAllCategories>();

    Select({1});
    records.categorieAnswers.push_back(CategorieAnswer("Logement", 900));
    // Only this answer differs between the two runs. The new name must reach the members in both.
    dialogs.answers = {accepted};
    editor->DoCommand(kCPDataModifyCommand);

    EXPECT_EQ(Asked(kUpdateQuestion), 1);
    const short own = ListsCompte::Find(courant.categories, "Logement");
    ASSERT_NE(own, 0);
    EXPECT_EQ(ListsCompte::Names(courant.categories), (std::vector<std::string>{"Logement"}));
    EXPECT_EQ(Value(CategorieOf(courant.categories, own).objectif), accepted ? 900 : 10);
    // The copy was renamed in place and kept its ID, so the operations using it still point at it.
    EXPECT_EQ(courant.categories.used.count(own), 1u);
    EXPECT_EQ(epargne.categories.GetResourcesCount(), 0);  // modifying adds nothing
    EXPECT_FALSE(courant.open);
}

// Bool runs the test twice, once with the update declined and once with it accepted.
INSTANTIATE_TEST_SUITE_P(UserListEditors, ModifiedName, testing::Bool());

TEST_F(UserListEditors, APaymentModeOnlyEverTakesTheName)
{
    Mode groupMode;
    groupMode.type = 2;
    AddMode("CB", groupMode);
    ListsCompte& courant = group.AddMember("Courant");
    Mode own;
    // The account's type differs from the group's 2, and its chequierID is set while the group's
    // is not, so an overwritten record would show in either field.
    own.type = 5;
    own.chequierID = 3;
    courant.Add(courant.modes, "CB", own);
    Open<ORVUserModesListe, ORVUserModesListView>();

    Select({1});
    dialogs.typed = {"Carte bleue"};  // the mode set's editor asks the name
    // Every question gets a yes, so the account's data is kept even when the update is agreed to,
    // unlike for a category.
    dialogs.answers = {true, true};
    editor->DoCommand(kCPDataModifyCommand);

    const short id = ListsCompte::Find(courant.modes, "Carte bleue");
    ASSERT_NE(id, 0);
    Mode after;
    courant.modes.GetResource(id, &after, sizeof after);
    EXPECT_EQ(Value(after.type), 5);
    EXPECT_EQ(Value(after.chequierID), 3);
}

TEST_F(UserListEditors, AModeAddedToAnAccountKeepsNoneOfTheGroupsAccountFields)
{
    Mode mode;
    // Every field checked below is given a value other than zero or empty, so one that was cleared
    // can be told from one that was copied.
    mode.chequierID = 4;
    mode.virementID = 6;
    SetPascal(mode.noCarte, "4970123412341234");
    mode.expirationCarte = 12345;
    SetPascal(mode.titulaireCarte, "M DUPONT");
    SetPascal(mode.noAppelCarte, "0800123456");
    mode.type = 3;
    AddMode("Carte", mode);
    ListsCompte& courant = group.AddMember("Courant");
    Open<ORVUserModesListe, ORVUserModesListView>();

    Select({1});
    records.comptesChoices.push_back(std::vector<unsigned int>{1});
    editor->DoCommand(kORVDataCopyToComptesCommand);

    const short id = ListsCompte::Find(courant.modes, "Carte");
    ASSERT_NE(id, 0);
    Mode copy;
    courant.modes.GetResource(id, &copy, sizeof copy);
    // These five must arrive empty: both IDs, the card number, its expiry and its holder. For a
    // Pascal string that means a length byte of 0.
    EXPECT_EQ(Value(copy.chequierID), 0);
    EXPECT_EQ(Value(copy.virementID), 0);
    EXPECT_EQ(copy.noCarte[0], 0);
    EXPECT_EQ(Value(copy.expirationCarte), 0u);
    EXPECT_EQ(copy.titulaireCarte[0], 0);
    // The call number and the type do travel with the mode, so the copy is selective and not a
    // blank record.
    EXPECT_EQ(Text(copy.noAppelCarte), "0800123456");
    EXPECT_EQ(Value(copy.type), 3);
}

// Details --------------------------------------------------------------------

TEST_F(UserListEditors, ADetailWithClosedBusinessAccountsAsksOnceAndOpensEvenOnNo)
{
    AddCategorie("Loyer");
    // The business account is left closed, which is what makes the editor ask before it shows the
    // detail.
    group.AddMember("Pro").pro = true;
    Open<ORVUserListeAllCategories>();
    Select({1});

    // No means that Pro stays closed, not that the detail is abandoned, so the log gains the
    // detail line alone.
    dialogs.answers = {false};
    editor->DoCommand(kORVDataOpenDetailCommand);
    EXPECT_EQ(Asked(kOpenProQuestion), 1);
    EXPECT_EQ(group.log, (std::vector<std::string>{"detail categorie 1"}));

    // Pro is still closed after the first round, so the question comes again and the total rises
    // to 2. This time the account has to be opened before the detail, as the order in the log
    // shows.
    dialogs.answers = {true};
    editor->DoCommand(kORVDataOpenDetailCommand);
    EXPECT_EQ(Asked(kOpenProQuestion), 2);
    EXPECT_EQ(group.log, (std::vector<std::string>{"detail categorie 1", "open Pro", "detail categorie 1"}));
}

}  // namespace
}  // namespace liststest
