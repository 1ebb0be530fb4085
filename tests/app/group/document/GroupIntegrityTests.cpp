// The shared lists' integrity: is-used tests with their where-used text,
// changes, renames and merges that reach every member, removals, copies into
// the members, and the budget item and family of a category.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/application/ORVResourceSets.h"
#include "app/group/document/ORVUserCategorieGroup.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVExternLink.h"
#include "framework/core/CPMemory.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/group/document/IntegrityTestSupport.h"

namespace {

// The group categories' removals, with what the members held at that moment.
class RemovalWatch : public CPListener {
public:
    RemovalWatch(short watched, std::vector<FakeMemberCompte*> members) : mWatched(watched), mMembers(members) {}
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kCPResourceMessage || code != kCPResourceWillRemove || *static_cast<short*>(data) != mWatched)
            return;
        ++removals;
        for (FakeMemberCompte* member : mMembers)
            membersAtRemoval.push_back(NamesOf(member->GetCategories()));
    }
    int removals = 0;
    std::vector<std::vector<std::string>> membersAtRemoval;

private:
    short mWatched;
    std::vector<FakeMemberCompte*> mMembers;
};

// Every 'RSRC' message code heard.
class ResourceMessages : public CPListener {
public:
    std::vector<unsigned int> codes;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kCPResourceMessage)
            codes.push_back(code);
    }
};

using GroupIntegrity = IntegrityTest;

// Renames and merges

TEST_F(GroupIntegrity, RenamingOntoAnExistingCategoryMergesInTheGroupAndEveryMember)
{
    const short loyer = AddCategorie("Loyer");
    const short logement = AddCategorie("Logement");
    const short article = AddArticle("Bail", loyer, 0);
    FakeMemberCompte* open = AddOpenMember("Courant.cpt");
    FakeMemberCompte* closed = AddClosedMember("Epargne.cpt");
    for (FakeMemberCompte* member : {open, closed}) {
        const short ownLoyer = AddEntry(member->GetCategories(), "Loyer");
        const short ownLogement = AddEntry(member->GetCategories(), "Logement");
        member->operations = {OperationWith(&Operation::categorie, ownLoyer),
                              OperationWith(&Operation::categorie, ownLogement)};
        SousOperation sous;
        sous.categorie = ownLoyer;
        member->sousOperations = {{0, sous}};
    }
    ASSERT_FALSE(IsOpen(closed));
    RemovalWatch watch(loyer, {open, closed});
    group->GetCategories().AddListener(&watch, true);

    group->RenameCategorie(loyer, PStr("Logement"));

    EXPECT_EQ(NamesOf(group->GetCategories()), std::vector<std::string>{"Logement"});
    EXPECT_EQ(ArticleOf(article).categorie, logement);
    EXPECT_TRUE(IsOpen(closed));
    for (FakeMemberCompte* member : {open, closed}) {
        CPResourceSet& own = member->GetCategories();
        ASSERT_EQ(NamesOf(own), std::vector<std::string>{"Logement"});
        const short ownLogement = IDOf(own, "Logement");
        EXPECT_EQ(member->operations[0].categorie, ownLogement);
        EXPECT_EQ(member->operations[1].categorie, ownLogement);
        EXPECT_EQ(member->sousOperations[0].second.categorie, ownLogement);
    }
    // The group's entry went once, last: every member had merged by then.
    EXPECT_EQ(watch.removals, 1);
    EXPECT_EQ(watch.membersAtRemoval, (std::vector<std::vector<std::string>>{{"Logement"}, {"Logement"}}));

    // Opening the members again (as a later session does) brings nothing back.
    group->CheckComptes();
    EXPECT_EQ(NamesOf(group->GetCategories()), std::vector<std::string>{"Logement"});
}

TEST_F(GroupIntegrity, ARenameOpensClosedMembersWithoutTheOldNameComingBack)
{
    const short loyer = AddCategorie("Loyer");
    FakeMemberCompte* closed = AddClosedMember("Epargne.cpt");
    AddEntry(closed->GetCategories(), "Loyer");
    AddEntry(closed->GetCategories(), "EDF");  // the group lacks it: the check adds it
    FakeMemberCompte* lost = AddClosedMember("Perdu.cpt");
    AddEntry(lost->GetCategories(), "Loyer");
    std::filesystem::remove(root / "Perdu.cpt");  // and the user does not locate it

    group->RenameCategorie(loyer, PStr("Habitation"));

    EXPECT_EQ(NameOf(group->GetCategories(), loyer), "Habitation");
    EXPECT_EQ(NamesOf(group->GetCategories()), (std::vector<std::string>{"Habitation", "EDF"}));
    EXPECT_EQ(NamesOf(closed->GetCategories()), (std::vector<std::string>{"Habitation", "EDF"}));
    EXPECT_FALSE(IsOpen(lost));

    // The guard ends with the rename: a later check adds names as usual.
    AddEntry(closed->GetCategories(), "Loyer");
    group->CheckCompte(*closed);
    EXPECT_NE(IDOf(group->GetCategories(), "Loyer"), 0);
}

TEST_F(GroupIntegrity, TheSameNameDoesNothingAndAnotherSpellingRespellsEverywhere)
{
    const short loyer = AddCategorie("loyer");
    FakeMemberCompte* member = AddOpenMember("Courant.cpt");
    const short own = AddEntry(member->GetCategories(), "loyer");
    ResourceMessages heard;
    group->GetCategories().AddListener(&heard, true);
    member->GetCategories().AddListener(&heard, true);

    group->RenameCategorie(loyer, PStr("loyer"));
    EXPECT_TRUE(heard.codes.empty());

    group->RenameCategorie(loyer, PStr("Loyer"));
    EXPECT_EQ(NamesOf(group->GetCategories()), std::vector<std::string>{"Loyer"});
    EXPECT_EQ(NamesOf(member->GetCategories()), std::vector<std::string>{"Loyer"});
    EXPECT_EQ(IDOf(member->GetCategories(), "Loyer"), own);
}

TEST_F(GroupIntegrity, ARenameNamesTheNewEntryInTheSavedFiltersAndLeavesTheRestAsStored)
{
    CPMemoryResourceStorage bigEndian{CPMacPowerPCEncoding()};
    IntegrityGroup bigGroup(bigEndian);
    ORVUserCategoriesSet& categories = bigGroup.GetCategories();
    categories.AddResource(1, PStr("Loyer"), Categorie(), nullptr);
    categories.AddResource(2, PStr("Logement"), Categorie(), nullptr);
    categories.AddResource(3, PStr("EDF"), Categorie(), nullptr);
    bigGroup.GetTiers().AddResource(4, PStr("Loyer"), std::make_unique<UserTiers>().get(), sizeof(UserTiers), nullptr);
    ORVSelectionMask named;
    named.categories.SetIds({1, 3});
    named.tiers.SetIds({4});  // a third party of the same name stays as it is
    named.montantMode = 6;
    ORVSelectionMask other;
    other.categories.SetIds({3});
    bigGroup.GetFilters().AddResource(5, PStr("Fixes"), named, nullptr);
    bigGroup.GetFilters().AddResource(6, PStr("EDF"), other, nullptr);
    bigGroup.GetOpSelections().AddResource(7, PStr("Fixes"), named, nullptr);
    CPDataEncoding encoding;
    const std::vector<unsigned char> before = StoredBytes(bigGroup.GetFilters(), 5, &encoding);
    const std::vector<unsigned char> untouched = StoredBytes(bigGroup.GetFilters(), 6, &encoding);

    bigGroup.RenameCategorie(1, PStr("Logement"));

    for (CPResourceSet* set : {static_cast<CPResourceSet*>(&bigGroup.GetFilters()),
                               static_cast<CPResourceSet*>(&bigGroup.GetOpSelections())}) {
        const short id = set == &bigGroup.GetFilters() ? 5 : 7;
        ORVSelectionMask read;
        set->GetResource(id, &read, sizeof read);
        EXPECT_EQ(read.categories.GetIds(), (std::vector<short>{2, 3}));
        EXPECT_EQ(read.tiers.GetIds(), std::vector<short>{4});
        EXPECT_EQ(read.montantMode, 6);
    }
    std::vector<unsigned char> after = StoredBytes(bigGroup.GetFilters(), 5, &encoding);
    EXPECT_TRUE(Holds(after, "Logement"));
    // Naming the old entry again gives back the stored bytes exactly.
    CPStackHandle block(after.data(), static_cast<long>(after.size()));
    ASSERT_TRUE(RenameInSelection(block, encoding, kORVSelCategorie, PStr("Logement"), PStr("Loyer")));
    CPStackHandleLock lock(block);
    EXPECT_EQ(std::vector<unsigned char>(*static_cast<Handle>(block), *static_cast<Handle>(block) + before.size()),
              before);
    EXPECT_EQ(CPGetHandleSize(block), static_cast<long>(before.size()));
    EXPECT_EQ(StoredBytes(bigGroup.GetFilters(), 6, &encoding), untouched);
}

// Is-used tests and their where-used text

TEST_F(GroupIntegrity, TheGroupsOwnRecordsMakeAnEntryUsedWithTheGroupsName)
{
    const short cheque = AddEntry(group->GetModes(), "Cheque");
    const short taux = AddEntry(group->GetTVAs(), "20 %");
    const short client = AddEntry(group->GetTiers(), "Client");
    const short affaire = AddEntry(group->GetAffaires(), "Chantier");
    FakeMemberCompte* member = AddOpenMember("Courant.cpt");
    AddEntry(member->GetModes(), "Cheque");
    FactureHeader header;
    header.mode = cheque;
    header.client = client;
    header.affaire = affaire;
    AddInvoice(1, header);
    AddArticle("Bail", 0, taux);

    unsigned char where[256] = {0};
    EXPECT_TRUE(group->ModeIsUsed(cheque, where));
    EXPECT_EQ(Bytes(where), "Groupe");
    EXPECT_TRUE(group->TauxTVAIsUsed(taux, where));
    EXPECT_TRUE(group->TiersIsUsed(client, where));
    EXPECT_TRUE(group->AffaireIsUsed(affaire, where));

    // An ID the group set lacks is never used, even when records name it;
    // articles and directories are looked for whether they exist or not.
    header = FactureHeader();
    header.mode = 40;
    AddInvoice(2, header, {41});
    AddArticle("Vis", 42, 0);
    EXPECT_FALSE(group->ModeIsUsed(40, where));
    EXPECT_FALSE(group->TauxTVAIsUsed(41, where));
    EXPECT_FALSE(group->CategorieIsUsed(42, where));
    EXPECT_TRUE(group->ArticleIsUsed(1, where));
    UserTiers linked;
    linked.directoryID = 43;
    group->GetTiers().AddResource(44, PStr("Lie"), &linked, sizeof linked, nullptr);
    EXPECT_TRUE(group->ExternLinkIsUsed(43, where));
}

TEST_F(GroupIntegrity, AMembersUseNamesTheMemberAndClosedMembersAreAsked)
{
    const short loyer = AddCategorie("Loyer");
    const short travaux = AddEntry(group->GetAffectations(), "Travaux");
    AddOpenMember("Courant.cpt");
    FakeMemberCompte* closed = AddClosedMember("Epargne.cpt");
    const short own = AddEntry(closed->GetCategories(), "LOYER");
    SousOperation sous;
    sous.categorie = own;
    closed->operations = {Operation()};
    closed->sousOperations = {{0, sous}};
    AddEntry(closed->GetAffectations(), "Travaux");

    unsigned char where[256] = {0};
    EXPECT_TRUE(group->CategorieIsUsed(loyer, where));
    EXPECT_EQ(Bytes(where), "Epargne.cpt");
    EXPECT_TRUE(IsOpen(closed));

    // Unused anywhere: the last account asked leaves its name.
    EXPECT_FALSE(group->AffectationIsUsed(travaux, where));
    EXPECT_EQ(Bytes(where), "Epargne.cpt");
}

TEST_F(GroupIntegrity, ChangingAVATRateRewritesOnlyTheInvoicesWithALineAtThatRate)
{
    const short vingt = AddEntry(group->GetTVAs(), "20 %");
    const short dix = AddEntry(group->GetTVAs(), "10 %");
    AddInvoice(1, FactureHeader(), {dix, dix});
    AddInvoice(2, FactureHeader(), {dix, vingt, vingt});
    AddInvoice(3, FactureHeader(), {});
    const short article = AddArticle("Vis", 0, vingt);

    group->ChangeTauxTVA(vingt, dix);

    EXPECT_EQ(group->invoicesModified, std::vector<unsigned>{2});
    const Facture& changed = group->invoices[2];
    for (unsigned n = 1; n <= changed.lignes.GetNumItems(); ++n) {
        LigneFacture ligne;
        changed.lignes.GetArrayItem(n, &ligne);
        EXPECT_EQ(ligne.tauxTVA, dix);
    }
    EXPECT_EQ(ArticleOf(article).tva, dix);
}

TEST_F(GroupIntegrity, AnInvoiceKeepsItsAccountAndItsAssignmentFromBeingDeleted)
{
    const short travaux = AddEntry(group->GetAffectations(), "Travaux");
    FactureHeader header;
    header.compte = 7;
    header.affectation = travaux;
    AddInvoice(1, header);

    EXPECT_FALSE(group->CanDeleteCompte(7));
    EXPECT_TRUE(group->CanDeleteCompte(8));
    unsigned char where[256] = {0};
    EXPECT_TRUE(group->AffectationIsUsed(travaux, where));
    EXPECT_EQ(Bytes(where), "Groupe");

    // Deleting it all the same leaves no invoice naming it.
    group->AffectationToBeDeleted(travaux);
    EXPECT_EQ(group->invoices[1].header.affectation, 0);
}

// Removals

TEST_F(GroupIntegrity, DeletingADirectoryUnlinksItsPartiesAndNeverRefuses)
{
    const ORVExternLink link;
    group->GetExternLinks().AddResource(3, PStr("Annuaire"), &link, sizeof link, nullptr);
    ORVExternIDResourceSet& ids = group->GetExternIDs();
    auto linked = std::make_unique<UserTiers>();
    linked->externLinkID = 3;
    linked->directoryID = 3;
    ASSERT_TRUE(linked->SetPersonExternID(ids, PStr("p-1")));
    ASSERT_TRUE(linked->SetCompanyExternID(ids, PStr("c-1")));
    auto listed = std::make_unique<UserTiers>();
    listed->externLinkID = 9;
    listed->directoryID = 3;
    auto other = std::make_unique<UserTiers>();
    other->externLinkID = 9;
    other->directoryID = 9;
    CPResourceSet& tiers = group->GetTiers();
    tiers.AddResource(1, PStr("Lie"), linked.get(), sizeof(UserTiers), nullptr);
    tiers.AddResource(2, PStr("Liste"), listed.get(), sizeof(UserTiers), nullptr);
    tiers.AddResource(5, PStr("Autre"), other.get(), sizeof(UserTiers), nullptr);

    group->ExternLinkToBeDeleted(3);

    auto read = std::make_unique<UserTiers>();
    tiers.GetResource(1, read.get(), sizeof(UserTiers));
    EXPECT_EQ(read->externLinkID, 0);
    EXPECT_EQ(read->directoryID, 0);
    EXPECT_EQ(read->personExternID, 0);
    EXPECT_EQ(read->companyExternID, 0);
    EXPECT_EQ(ids.GetResourcesCount(), 0);
    tiers.GetResource(2, read.get(), sizeof(UserTiers));
    EXPECT_EQ(read->externLinkID, 9);
    EXPECT_EQ(read->directoryID, 0);
    tiers.GetResource(5, read.get(), sizeof(UserTiers));
    EXPECT_EQ(read->directoryID, 9);
}

TEST_F(GroupIntegrity, AnEntryLeavingTheGroupLeavesTheOpenMembersThatDoNotUseIt)
{
    const short cheque = AddEntry(group->GetModes(), "Cheque");
    FakeMemberCompte* unused = AddOpenMember("Courant.cpt");
    AddEntry(unused->GetModes(), "Cheque");
    FakeMemberCompte* using_ = AddOpenMember("Pro.cpt");
    const short own = AddEntry(using_->GetModes(), "Cheque");
    using_->operations = {OperationWith(&Operation::mode, own)};
    FakeMemberCompte* closed = AddClosedMember("Epargne.cpt");
    AddEntry(closed->GetModes(), "Cheque");
    FactureHeader header;
    header.mode = cheque;
    AddInvoice(1, header);

    group->ModeToBeDeleted(cheque);

    EXPECT_EQ(group->invoices[1].header.mode, 0);
    EXPECT_TRUE(NamesOf(unused->GetModes()).empty());
    EXPECT_EQ(NamesOf(using_->GetModes()), std::vector<std::string>{"Cheque"});
    EXPECT_FALSE(IsOpen(closed));
}

// Copies into the members

TEST_F(GroupIntegrity, AddingAndRemovingACategoryReachesEveryMember)
{
    Categorie record;
    record.type = kCategorieRecette;
    const short salaire = AddCategorie("Salaire");
    FakeMemberCompte* holder = AddOpenMember("Courant.cpt");
    const short own = AddEntry(holder->GetCategories(), "salaire");
    FakeMemberCompte* closed = AddClosedMember("Epargne.cpt");

    EXPECT_TRUE(group->AddCategorieToComptes(salaire, record));
    EXPECT_EQ(NamesOf(holder->GetCategories()), std::vector<std::string>{"salaire"});
    EXPECT_EQ(NamesOf(closed->GetCategories()), std::vector<std::string>{"Salaire"});
    Categorie copied;
    closed->GetCategories().GetResource(IDOf(closed->GetCategories(), "Salaire"), &copied, sizeof copied);
    EXPECT_EQ(copied.type, kCategorieRecette);

    EXPECT_EQ(IDOf(holder->GetCategories(), "Salaire"), own);

    EXPECT_TRUE(group->RemoveCategorieFromComptes(salaire));
    EXPECT_TRUE(NamesOf(closed->GetCategories()).empty());
    EXPECT_TRUE(NamesOf(holder->GetCategories()).empty());
    EXPECT_TRUE(group->AddCategorieToComptes(99, record));  // unknown: nothing, true
    EXPECT_TRUE(NamesOf(closed->GetCategories()).empty());
}

// Budget items and families

TEST_F(GroupIntegrity, TheRecordDescriptionsReachTheGroupOpenAtTheTimeOfEachCall)
{
    struct CurrentGroup {
        decltype(gUserPrefs) before = gUserPrefs;
        ~CurrentGroup() { gUserPrefs = before; }
    } restore;
    ORVCategorieGroup& current = ORVCurrentGroupCategories();
    AddCategorie("Loyer");

    gUserPrefs = nullptr;
    short poste = 0;
    EXPECT_FALSE(current.SetCategoriePoste(PStr("Loyer"), PStr("Maison"), true));
    EXPECT_FALSE(current.GetCategoriePoste(PStr("Loyer"), &poste));
    EXPECT_EQ(current.GetPostes(), nullptr);
    EXPECT_EQ(current.GetCatFamilies(), nullptr);

    gUserPrefs = &group->AsUserDocument();
    EXPECT_TRUE(current.SetCategoriePoste(PStr("Loyer"), PStr("Maison"), true));
    ASSERT_TRUE(current.GetCategoriePoste(PStr("Loyer"), &poste));
    EXPECT_EQ(NameOf(group->GetPostes(), poste), "Maison");
    EXPECT_EQ(current.GetPostes(), &group->GetPostes());
    EXPECT_EQ(current.GetCatFamilies(), &group->GetCatFamilies());
}

TEST_F(GroupIntegrity, MergesAndRemovalsMoveTheGroupsRecordsThroughTheDocumentsOwnChanges)
{
    const short loyer = AddCategorie("Loyer");
    const short logement = AddCategorie("Logement");
    const short edf = AddCategorie("EDF");
    const short bail = AddArticle("Bail", loyer, 0);
    const short contrat = AddArticle("Contrat", edf, 0);

    group->RenameCategorie(loyer, PStr("Logement"));
    group->CategorieToBeDeleted(edf);
    group->RenameArticle(bail, PStr("Contrat"));
    group->ArticleToBeDeleted(contrat);

    // A file class that overrides the moves is heard for each of them; a
    // merge moves the records, then the old entry's removal moves what is
    // left of it to none.
    using Change = std::tuple<unsigned int, short, short>;
    EXPECT_EQ(group->changes, (std::vector<Change>{{'CATE', loyer, logement},
                                                   {'CATE', loyer, 0},
                                                   {'CATE', edf, 0},
                                                   {'ARTI', bail, contrat},
                                                   {'ARTI', bail, 0},
                                                   {'ARTI', contrat, 0}}));
}

TEST_F(GroupIntegrity, SetCategoriePosteAttachesToTheNamedItemOrToItemZero)
{
    AddCategorie("Loyer");
    AddCategorie("EDF");
    ORVUserPostesSet& postes = group->GetPostes();
    CPArray_T<BudgetItem> values(5);
    postes.AddResource(5, PStr("Maison"), Poste(), values, nullptr);
    // A category under no budget item has none to answer.
    auto posteOf = [&]() {
        short poste = 0;
        return group->GetCategoriePoste(PStr("Loyer"), &poste) ? poste : short(0);
    };

    struct Case {
        const char* item;
        bool create;
        const char* expected;  // the item's name, "" for item 0
    };
    const Case cases[] = {
        {"Maison", false, "Maison"},  {"", false, ""},
        {"Voiture", true, "Voiture"}, {"Vacances", false, ""},
        {"maison", false, "Maison"},  {"Voiture", false, "Voiture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_TRUE(group->SetCategoriePoste(PStr("Loyer"), PStr(c.item), c.create));
        const short poste = posteOf();
        EXPECT_EQ(poste == 0 ? std::string() : NameOf(postes, poste), c.expected);
    }
    EXPECT_EQ(IDOf(postes, "Vacances"), 0);
    EXPECT_FALSE(group->SetCategoriePoste(PStr("Inconnue"), PStr("Maison"), true));

    // Families work the same way.
    EXPECT_TRUE(group->SetCategorieFamily(PStr("EDF"), PStr("Energie"), true));
    short family = 0;
    ASSERT_TRUE(group->GetCategorieFamily(PStr("EDF"), &family));
    EXPECT_EQ(NameOf(group->GetCatFamilies(), family), "Energie");
    EXPECT_FALSE(group->HasTVA());
    EXPECT_EQ(group->GetRegimeTVA(), 2);
}

}  // namespace
