// The group's resource handlers: an account's entry mapped to the group's
// by name, and the renames, merges and deletions asked of the user.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "app/group/lists/ORVUserCategoryKindSets.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "tests/app/group/document/IntegrityTestSupport.h"
#include "tests/app/group/document/ScriptedChooser.h"

namespace {

CPArray_T<short> IDs(std::initializer_list<short> ids)
{
    CPArray_T<short> array;
    for (short id : ids)
        array.AddItem(id);
    return array;
}

// The fixture adds a scripted chooser to the group, members and dialogs that the tests inherit.
// Entries go straight into the group's set, so a dialog or prompt recorded later comes from the
// handler under test.
class ResourceHandlers : public IntegrityTest {
protected:
    Categorie OfKind(TypeOfCategorie type)
    {
        Categorie record;
        record.type = type;
        return record;
    }
    // GetUniqueID is asked before AddResource, and the ID is returned because tests refer to
    // entries by ID. The kind matters only where a view filters on it, hence the expense default.
    short AddCategorie(const char* name, TypeOfCategorie type = kCategorieDepense)
    {
        const short id = group->GetCategories().GetUniqueID();
        group->GetCategories().AddResource(id, PStr(name), OfKind(type), nullptr);
        return id;
    }

    // It installs itself as the chooser service when the fixture is built and puts the previous
    // one back when it is destroyed. With no picks scripted it answers as if cancelled.
    ScriptedChooser chooser;
};

// Account and group number their entries independently, so an account's ID means nothing to the
// group. The handler has to go from the account's ID to a name, and from that name to the group's
// ID, with 0 for no match.
TEST_F(ResourceHandlers, AnAccountEntryMapsToTheGroupEntryOfTheSameName)
{
    const short loyer = AddCategorie("Loyer", kCategorieDepense);
    const short salaire = AddCategorie("Salaire", kCategorieRecette);
    const short cheque = AddEntry(group->GetModes(), "Cheque");
    FakeCompte_T<ORVCompteInterface> compte;
    // The capitals are deliberate: this entry must still map to the group's "Loyer", so the
    // comparison of names ignores case.
    const short ownLoyer = AddEntry(compte.GetCategories(), "LOYER");
    const short ownSalaire = AddEntry(compte.GetCategories(), "Salaire");
    const short ownAutre = AddEntry(compte.GetCategories(), "Autre");
    const short ownCheque = AddEntry(compte.GetModes(), "Cheque");

    ORVUserCategorieHandler categories(group->AsSetsOwner());
    // A view on the same categories that lets only receipts through. It is declared before the
    // handler that takes it, and so is destroyed after it.
    ORVUserRecettesCategoriesSet recettesSet(group->GetCategories());
    ORVUserCategorieHandler recettes(group->AsSetsOwner(), recettesSet);
    ORVUserModeHandler modes(group->AsSetsOwner());

    struct Case {
        short own;
        short all;       // through the whole categories
        short receipts;  // through the receipts view
    };
    // "Loyer" is an expense, so it maps through the whole set but gives 0 through the receipts
    // view, while "Salaire" maps through both. "Autre" has no namesake in the group, 0 is no
    // category, and 77 is an ID the account does not hold: all three give 0.
    const Case cases[] = {
        {ownLoyer, loyer, 0}, {ownSalaire, salaire, salaire}, {ownAutre, 0, 0}, {0, 0, 0}, {77, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        Operation op;
        op.categorie = c.own;
        EXPECT_EQ(categories.GetUserID(compte, op), c.all);
        EXPECT_EQ(recettes.GetUserID(compte, op), c.receipts);
        SousOperation sous;
        sous.categorie = c.own;
        // The operation passed here is blank, so a match can only come from the split line's own
        // category.
        EXPECT_EQ(categories.GetUserID(compte, Operation(), sous), c.all);
    }
    EXPECT_TRUE(categories.CompteIDExistsInUserSet(compte, ownLoyer));
    EXPECT_FALSE(categories.CompteIDExistsInUserSet(compte, ownAutre));

    // A split line never names a payment mode.
    Operation op;
    // The operation does carry a mode that maps, as the first call shows. The overload with a
    // split must still answer 0 and not fall back on the operation's mode.
    op.mode = ownCheque;
    EXPECT_EQ(modes.GetUserID(compte, op), cheque);
    EXPECT_EQ(modes.GetUserID(compte, op, SousOperation()), 0);
}

TEST_F(ResourceHandlers, ARenameNeedsANewNameAndReachesTheMembers)
{
    const short loyer = AddCategorie("Loyer");
    // The member is closed, so the rename has to reach an account that is not open as well as the
    // group's own list.
    FakeMemberCompte* member = AddClosedMember("Courant.cpt");
    AddEntry(member->GetCategories(), "Loyer");
    ORVUserCategorieHandler handler(group->AsSetsOwner());

    // Three refusals: a cancelled prompt, an empty name given by the caller, and an empty name
    // typed. Only a null name makes the handler ask, which is why three calls leave two dialogs.
    dialogs.answers = {false};  // cancelled
    EXPECT_FALSE(handler.RenameResource(loyer, nullptr));
    EXPECT_FALSE(handler.RenameResource(loyer, PStr("")));
    dialogs.typed = {""};
    EXPECT_FALSE(handler.RenameResource(loyer, nullptr));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, "Nouveau nom pour la cat\x8Egorie ?");
    // The prompt starts from the current name, recorded here because the dialog was cancelled.
    EXPECT_EQ(dialogs.shown[0].answer, "Loyer");
    EXPECT_EQ(NamesOf(group->GetCategories()), std::vector<std::string>{"Loyer"});

    dialogs.typed = {"Habitation"};
    EXPECT_TRUE(handler.RenameResource(loyer, nullptr));
    EXPECT_EQ(NamesOf(group->GetCategories()), std::vector<std::string>{"Habitation"});
    EXPECT_EQ(NamesOf(member->GetCategories()), std::vector<std::string>{"Habitation"});
}

TEST_F(ResourceHandlers, MergingKeepsTheChosenEntryAndMergesTheMembers)
{
    const short loyer = AddCategorie("Loyer");
    const short charges = AddCategorie("Charges");
    const short logement = AddCategorie("Logement");
    // The member knows two of the three names and lacks "Logement", the one that will be kept. The
    // merge must therefore bring that name into the account, not merely redirect operations to an
    // entry already there.
    FakeMemberCompte* member = AddOpenMember("Courant.cpt");
    const short ownLoyer = AddEntry(member->GetCategories(), "Loyer");
    const short ownCharges = AddEntry(member->GetCategories(), "Charges");
    member->operations = {OperationWith(&Operation::categorie, ownLoyer),
                          OperationWith(&Operation::categorie, ownCharges)};
    ORVUserCategorieHandler handler(group->AsSetsOwner());

    // A cancelled choice must leave the group's three entries and the member's two as they were.
    // The chooser does not consume a 0, so the script is replaced below, not added to.
    chooser.picks = {0};
    EXPECT_FALSE(handler.GroupResources(IDs({loyer, charges, logement})));
    EXPECT_EQ(NamesOf(group->GetCategories()).size(), 3u);
    EXPECT_EQ(NamesOf(member->GetCategories()).size(), 2u);

    chooser.picks = {logement};
    EXPECT_TRUE(handler.GroupResources(IDs({loyer, charges, logement})));
    EXPECT_EQ(chooser.prompts.back(), "Regrouper avec quelle cat\x8Egorie ?");
    EXPECT_EQ(NamesOf(group->GetCategories()), std::vector<std::string>{"Logement"});
    ASSERT_EQ(NamesOf(member->GetCategories()), std::vector<std::string>{"Logement"});
    // The ID is looked up by name after the merge, since the account's surviving entry need not
    // have an ID seen before. The ASSERT above makes sure that there is exactly one entry to find.
    const short own = IDOf(member->GetCategories(), "Logement");
    EXPECT_EQ(member->operations[0].categorie, own);
    EXPECT_EQ(member->operations[1].categorie, own);
}

TEST_F(ResourceHandlers, DeletingAnEntryInUseNamesTheMemberAndAnUnusedOneIsConfirmed)
{
    const short loyer = AddCategorie("Loyer");
    const short edf = AddCategorie("EDF");
    FakeMemberCompte* member = AddClosedMember("Courant.cpt");
    // It is the operation that puts the category in use. The group's entry and the member's have
    // separate IDs, and the name "Loyer" links them.
    member->operations = {OperationWith(&Operation::categorie, AddEntry(member->GetCategories(), "Loyer"))};
    ORVUserCategorieHandler handler(group->AsSetsOwner());

    // No answer is scripted because the refusal is only a message: an entry in use is never put to
    // the user for confirmation.
    EXPECT_FALSE(handler.DeleteResource(loyer));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The literal is cut after \x8E because a hexadecimal escape takes every hex digit that
    // follows, and the next letter, "e", is one. Joined, the two characters would be read as a
    // single oversized escape.
    EXPECT_EQ(dialogs.shown[0].message,
              "Impossible de supprimer cette cat\x8Egorie, elle est utilis\x8E"
              "e dans Courant.cpt !");
    EXPECT_TRUE(group->GetCategories().ResourceExists(loyer));

    // For an unused entry the user decides: declining returns false and keeps the entry, accepting
    // removes it.
    dialogs.answers = {false};
    EXPECT_FALSE(handler.DeleteResource(edf));
    EXPECT_EQ(dialogs.shown.back().message, "Confirmez-vous la suppression de EDF ?");
    EXPECT_TRUE(group->GetCategories().ResourceExists(edf));
    dialogs.answers = {true};
    EXPECT_TRUE(handler.DeleteResource(edf));
    EXPECT_FALSE(group->GetCategories().ResourceExists(edf));
}

TEST_F(ResourceHandlers, CommandNamesAndCopiesIntoAnAccount)
{
    ORVUserCategorieHandler categories(group->AsSetsOwner());
    unsigned char name[256];
    unsigned char setName[256];
    // The expected texts are built from the set's own name, so the test holds whatever that name
    // is.
    group->GetCategories().GetResourceSetName(setName);
    EXPECT_EQ(Bytes(categories.GetSortCommandName(name)), "Trier les " + Bytes(setName));
    EXPECT_EQ(Bytes(categories.GetPreferencesCommandName(name)), Bytes(setName));

    const short salaire = AddCategorie("Salaire", kCategorieRecette);
    FakeCompte_T<ORVCompteInterface> holder;
    const short own = AddEntry(holder.GetCategories(), "Salaire");
    // False means that no entry was added, not that nothing was done: the account's "Salaire"
    // keeps its ID and holds the group's receipt kind afterwards.
    EXPECT_FALSE(categories.CopyFromUserToCompte(salaire, holder));
    EXPECT_EQ(IDOf(holder.GetCategories(), "Salaire"), own);
    Categorie copied;
    holder.GetCategories().GetResource(own, &copied, sizeof copied);
    EXPECT_EQ(copied.type, kCategorieRecette);

    FakeCompte_T<ORVCompteInterface> empty;
    EXPECT_TRUE(categories.CopyFromUserToCompte(salaire, empty));
    EXPECT_NE(IDOf(empty.GetCategories(), "Salaire"), 0);
}

TEST_F(ResourceHandlers, RenamingADealOntoAnotherMergesThemAndAnEmptyOrCancelledNameDoesNothing)
{
    CPResourceSet& affaires = group->GetAffaires();
    const short chantier = AddEntry(affaires, "Chantier");
    const short travaux = AddEntry(affaires, "Travaux");
    FactureHeader header;
    header.affaire = chantier;
    // The invoice refers to "Chantier" by ID, which is what makes that deal count as used.
    AddInvoice(1, header);
    ORVUserAffairesHandler handler(group->AsSetsOwner());

    dialogs.answers = {false};  // cancelled
    EXPECT_FALSE(handler.RenameResource(chantier, nullptr));
    EXPECT_EQ(dialogs.shown.back().message, "Nouveau nom pour l'affaire ?");
    EXPECT_FALSE(handler.RenameResource(chantier, PStr("")));
    EXPECT_EQ(NamesOf(affaires).size(), 2u);

    // The new name already belongs to another deal, so the two become one instead of sharing a
    // name. The invoice must follow: use moves from the old ID to that of "Travaux".
    EXPECT_TRUE(handler.RenameResource(chantier, PStr("Travaux")));
    EXPECT_EQ(NamesOf(affaires), std::vector<std::string>{"Travaux"});
    EXPECT_FALSE(group->AffaireIsUsed(chantier, PStr()));
    EXPECT_TRUE(group->AffaireIsUsed(travaux, PStr()));
}

TEST_F(ResourceHandlers, GroupingThirdPartiesKeepsTheChosenOneInTheGroupAndInEveryMember)
{
    CPResourceSet& tiers = group->GetTiers();
    const short a = AddEntry(tiers, "A");
    const short b = AddEntry(tiers, "B");
    const short c = AddEntry(tiers, "C");
    // The kept name, "B", is in neither account. The open one has "A" and "C", which must collapse
    // into one entry, and the closed one has only "C", so both the merging and the plain
    // replacement are covered.
    FakeMemberCompte* open = AddOpenMember("Courant.cpt");
    const short ownA = AddEntry(open->GetTiers(), "A");
    const short ownC = AddEntry(open->GetTiers(), "C");
    open->operations = {OperationWith(&Operation::tiers, ownA), OperationWith(&Operation::tiers, ownC)};
    FakeMemberCompte* closed = AddClosedMember("Epargne.cpt");
    const short closedC = AddEntry(closed->GetTiers(), "C");
    closed->operations = {OperationWith(&Operation::tiers, closedC)};
    ORVUserTiersHandler handler(group->AsSetsOwner());

    chooser.picks = {0};
    EXPECT_FALSE(handler.GroupResources(IDs({a, b, c})));
    EXPECT_EQ(NamesOf(tiers).size(), 3u);

    chooser.picks = {b};
    EXPECT_TRUE(handler.GroupResources(IDs({a, b, c})));
    EXPECT_EQ(chooser.prompts.back(), "Regrouper avec quelle tiers ?");
    EXPECT_EQ(NamesOf(tiers), std::vector<std::string>{"B"});
    ASSERT_EQ(NamesOf(open->GetTiers()), std::vector<std::string>{"B"});
    const short own = IDOf(open->GetTiers(), "B");
    EXPECT_EQ(open->operations[0].tiers, own);
    EXPECT_EQ(open->operations[1].tiers, own);
    ASSERT_EQ(NamesOf(closed->GetTiers()), std::vector<std::string>{"B"});
    // The closed account is checked with its own ID for "B", which need not equal the open
    // account's.
    EXPECT_EQ(closed->operations[0].tiers, IDOf(closed->GetTiers(), "B"));
}

TEST_F(ResourceHandlers, DeletingAThirdPartyAnAccountUsesNamesThatAccount)
{
    const short dupont = AddEntry(group->GetTiers(), "Dupont");
    FakeMemberCompte* member = AddClosedMember("Courant.cpt");
    // As for categories, an operation in a closed account is enough to block the deletion, and the
    // message must name that account.
    member->operations = {OperationWith(&Operation::tiers, AddEntry(member->GetTiers(), "Dupont"))};
    ORVUserTiersHandler handler(group->AsSetsOwner());

    EXPECT_FALSE(handler.DeleteResource(dupont));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Impossible de supprimer ce tiers, il est utilis\x8E dans Courant.cpt !");
    EXPECT_TRUE(group->GetTiers().ResourceExists(dupont));
}

TEST_F(ResourceHandlers, TheBusinessListsOpenTheirOwnSettingsPanes)
{
    ORVUserTiersHandler tiers(group->AsSetsOwner());
    ORVUserAffairesHandler affaires(group->AsSetsOwner());
    // The effect is read from the group's default pane, so each call is checked before the next
    // one overwrites it.
    tiers.EditResources();
    EXPECT_EQ(group->GetDefaultPrefsPane(), 16);
    affaires.EditResources();
    EXPECT_EQ(group->GetDefaultPrefsPane(), 17);
}

}  // namespace
