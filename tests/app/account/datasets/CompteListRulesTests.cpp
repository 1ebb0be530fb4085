// The rules of the account's lists: what may be removed, what the account
// hears, colours, the category order, the securities' opening values, the
// transfer targets chosen by file and the simulations' loans.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/datasets/CompteAccountTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

class CompteListRules : public ::testing::Test {
protected:
    // Runs after the fixture's members are constructed, so the account is built before the string
    // table is installed.
    void SetUp() override { ORVInstallApplicationStringTable(); }
    // The table is global to the process; clearing it keeps one test's strings out of the next.
    void TearDown() override { CPSetApplicationStringTable(nullptr); }

    // Declared before the account that is built on it, so the storage also outlives it.
    CPMemoryResourceStorage file;
    AccountCompte compte{file};
};

TEST_F(CompteListRules, AnEntryInUseCannotGoAndTheAccountClearsReferencesFirst)
{
    ORVCompteCategoriesSet& categories = *compte.sets.mCategories;
    PStr name("Loisirs");
    // Both entries carry the same name, so the differing answers below can depend only on the ID.
    categories.AddResource(4, name, Categorie(), nullptr);
    categories.AddResource(5, name, Categorie(), nullptr);
    // A split line is what uses category 4: the account's test says so.
    compte.used.insert({'CATE', 4});
    EXPECT_FALSE(categories.CanRemoveResource(4));
    EXPECT_TRUE(categories.CanRemoveResource(5));

    categories.RemoveResource(5);
    // Just one notice is expected: asking CanRemoveResource about 4 and 5 must not notify the
    // account.
    EXPECT_EQ(compte.notices, (std::vector<std::pair<unsigned int, short>>{{'CATE', 5}}));
    EXPECT_FALSE(categories.ResourceExists(5));

    // Without the account's operations nothing can go.
    CPMemoryResourceStorage other;
    BuiltCompte bare(other);
    bare.sets.mModes->AddResource(1, name, Mode(), nullptr);
    EXPECT_FALSE(bare.sets.mModes->CanRemoveResource(1));
    // The refusal is an exception rather than a silent return, and the entry must survive it.
    EXPECT_THROW(bare.sets.mModes->RemoveResource(1), CPException);
    EXPECT_TRUE(bare.sets.mModes->ResourceExists(1));
}

TEST_F(CompteListRules, AdditionsToTheSharedListsAreAnnounced)
{
    PStr name("Entrée");
    compte.sets.mCategories->AddResource(1, name, Categorie(), nullptr);
    compte.sets.mAffectations->AddResource(1, name, Affectation(), nullptr);
    compte.sets.mModes->AddResource(1, name, Mode(), nullptr);
    compte.sets.mTVAs->AddResource(1, name, TauxTVA(), nullptr);
    compte.sets.mChequiers->AddResource(1, name, Chequier(), nullptr);
    compte.sets.mLibelles->AddResource(1, name, LibelleTelematique(), nullptr);
    // Six additions leave four messages, so an addition to some of these lists is silent. The
    // vector also fixes the order in which the messages arrive.
    EXPECT_EQ(compte.messages, (std::vector<long>{15, 16, 17, 22}));
}

TEST_F(CompteListRules, CategoriesSortByKindRankThenByName)
{
    ORVCompteCategoriesSet& categories = *compte.sets.mCategories;
    struct Entry {
        const char* name;
        TypeOfCategorie type;
    };
    // The kinds rank 7, 2, 1, 3, 0, which is neither ascending nor descending. Kinds 2, 1 and 0
    // have two entries each, entered in reverse alphabetical order for 2 and 0, so the name rule
    // is tested too.
    const std::vector<Entry> entries = {{"Divers", 0},   {"Salaire", 2}, {"Alimentation", 1}, {"Livret", 3},
                                        {"Speciale", 7}, {"Autre", 0},   {"Loyer", 1},        {"Allocations", 2}};
    short id = 1;
    for (const Entry& entry : entries) {
        Categorie categorie;
        categorie.type = entry.type;
        PStr name(entry.name);
        categories.AddResource(id++, name, categorie, nullptr);
    }
    categories.SortResources();
    std::vector<std::string> order;
    for (short n = 1; n <= categories.GetResourcesCount(); ++n) {
        unsigned char name[256];
        // GetNthResource turns a sorted position into an ID, and the name is then looked up by
        // that ID. IDs stay as assigned; sorting changes only the positions.
        order.push_back(Bytes(categories.GetResourceName(categories.GetNthResource(n, true), name)));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Speciale", "Allocations", "Salaire", "Alimentation", "Loyer", "Livret",
                                               "Autre", "Divers"}));
}

TEST_F(CompteListRules, ColoursComeFromTheGroupOnlyForAKnownColourID)
{
    compte.colors[3] = RGBColor{100, 200, 300};
    struct Case {
        short colorID;
        bool shown;
    };
    // 0 and 8 have no colour in the account, while 3 was registered above.
    for (const Case& c : {Case{0, false}, Case{3, true}, Case{8, false}}) {
        SCOPED_TRACE(c.colorID);
        Categorie categorie;
        categorie.colorID = c.colorID;
        Affectation affectation;
        affectation.colorID = c.colorID;
        Mode mode;
        mode.colorID = c.colorID;
        PStr name("Entrée");
        // Each round rewrites entry 1 in the three lists, so the lists don't grow between cases.
        compte.sets.mCategories->WriteResource(1, name, categorie);
        compte.sets.mAffectations->WriteResource(1, name, affectation);
        compte.sets.mModes->WriteResource(1, name, mode);
        for (CPResourceSet* set : std::vector<CPResourceSet*>{
                 compte.sets.mCategories.get(), compte.sets.mAffectations.get(), compte.sets.mModes.get()}) {
            // Preset to a value that no case supplies: when the answer is false, the caller's
            // colour must come back untouched.
            RGBColor color{1, 1, 1};
            EXPECT_EQ(set->GetResourceColor(1, &color), c.shown);
            const RGBColor expected = c.shown ? RGBColor{100, 200, 300} : RGBColor{1, 1, 1};
            EXPECT_EQ(color, expected);
        }
    }
}

TEST_F(CompteListRules, SecuritiesOpeningValuesFollowTheReconciledCarriedForwardAmount)
{
    ORVCompteTitresSet& titres = *compte.sets.mTitres;
    // The arguments are prevu, engage and pointe, as the checks at the end confirm. Only pointe,
    // 1000, may move.
    compte.report = MontantSet(10, 20, 1000);
    Titre titre;
    titre.initialSolde = 250;
    PStr name("Actions");
    titres.AddResource(1, name, titre, nullptr);
    // 1000 carried forward plus the opening value of 250.
    EXPECT_DOUBLE_EQ(compte.report.pointe, 1250);
    titre.initialSolde = 100;
    titres.SetResource(1, titre);
    // Only the difference is applied: 1250 - 250 + 100 = 1100. The old 250 must come from what the
    // list holds, since titre has already been changed.
    EXPECT_DOUBLE_EQ(compte.report.pointe, 1100);
    titres.RemoveResource(1);
    EXPECT_DOUBLE_EQ(compte.report.pointe, 1000);
    EXPECT_DOUBLE_EQ(compte.report.prevu, 10);
    EXPECT_DOUBLE_EQ(compte.report.engage, 20);
    // Adding and changing a security send no notice; only the removal does.
    EXPECT_EQ(compte.notices, (std::vector<std::pair<unsigned int, short>>{{'TITR', 1}}));
}

TEST_F(CompteListRules, TransferTargetIsChosenByFileNeverThisAccount)
{
    CPRecordingDialogs alerts;
    CPRecordingDialogs::Scope alertsScope(alerts);
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope(panels);
    const CPFileSpec other{std::filesystem::path("/comptes/Epargne.cpt")};
    // The answers are used in order: the account's own file is refused with an alert and the
    // chooser opens again, then the second file is accepted. That makes two panels and one alert.
    panels.answers = {compte.ownFile, other};

    ORVCompteTargetsSet& targets = *compte.sets.mTargets;
    CompteTarget target;
    PStr name("Nouvelle destination");
    ASSERT_TRUE(targets.EditResource(name, &target));
    EXPECT_EQ(Bytes(name), "Epargne.cpt");
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_NE(alerts.shown[0].message.find("virement d'un compte sur lui-m"), std::string::npos);
    EXPECT_EQ(panels.shown.size(), 2u);
    // Must come before the indexing below, because operator[] would create a missing alias and
    // hide the failure.
    ASSERT_TRUE(compte.aliases.count(target.aliasID));
    EXPECT_EQ(compte.aliases[target.aliasID], other);

    // Cancelling the chooser abandons the edit, even after a refused
    // choice: the target still locates the file it had.
    panels.answers = {compte.ownFile};
    CompteTarget edited = target;
    PStr kept("Epargne.cpt");
    EXPECT_FALSE(targets.EditResource(kept, &edited));
    EXPECT_EQ(Bytes(kept), "Epargne.cpt");
    EXPECT_EQ(edited.aliasID, target.aliasID);
    EXPECT_EQ(compte.aliases[target.aliasID], other);
    // The refused file must not leave an alias behind.
    EXPECT_EQ(compte.aliases.size(), 1u);

    // Removal deletes the alias before the account hears of it.
    targets.AddResource(2, name, target, nullptr);
    targets.RemoveResource(2);
    // These are the only events recorded, so the earlier edits and the addition logged nothing
    // here.
    EXPECT_EQ(compte.events, (std::vector<std::string>{"alias", "notice"}));
    EXPECT_FALSE(compte.aliases.count(target.aliasID));
    EXPECT_FALSE(targets.ResourceExists(2));
}

TEST_F(CompteListRules, SimulationTakesItsLoanAlongOnlyWhenTheAccountHoldsIt)
{
    ORVCompteSimulationsSet& simulations = *compte.sets.mSimulations;
    PStr name("Prêt");
    PlacementEmprunt loan;
    compte.emprunts->AddResource(7, name, loan, nullptr);
    compte.emprunts->AddResource(8, name, loan, nullptr);
    Simulation withLoan;
    withLoan.placementEmpruntID = 7;
    Simulation missingLoan;
    // The account holds loans 7 and 8 only, so this simulation refers to a loan that doesn't
    // exist.
    missingLoan.placementEmpruntID = 9;
    simulations.AddResource(1, name, withLoan, nullptr);
    simulations.AddResource(2, name, missingLoan, nullptr);

    // A reference to a missing loan must not block the removal, nor cost the account either of its
    // loans.
    EXPECT_NO_THROW(simulations.RemoveResource(2));
    EXPECT_FALSE(simulations.ResourceExists(2));
    EXPECT_EQ(compte.emprunts->GetResourcesCount(), 2);
    simulations.RemoveResource(1);
    EXPECT_FALSE(compte.emprunts->ResourceExists(7));
    // Loan 8 belongs to neither simulation and has to stay when 7 goes.
    EXPECT_TRUE(compte.emprunts->ResourceExists(8));
}

}  // namespace
