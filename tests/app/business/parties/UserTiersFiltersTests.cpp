// The group details of third parties and deals over member accounts in
// memory: which lines the criteria accept (by name across the members'
// own lists, case and diacritics ignored), how they follow renames,
// removals, additions and kind changes of the group's records, the names,
// titles and columns of the filters, the split flag of the customer's
// account and the group closing under a criterion.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/application/ORVContainer.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "tests/app/details/DetailTestSupport.h"

using namespace detail_testing;

namespace user_tiers_filters_testing {

// Fixture shared by the tests below. A party or deal exists twice: once in the group's set, with
// the ID the filters are given, and once in each member's own list, with the ID its operations
// carry. The tests therefore add the group's record, open the members, add their copies under
// chosen IDs, then add the operations and compare what a detail lists. Names are what ties the two
// sides together.
class UserTiersFilters : public DetailFixture {
protected:
    void SetUp() override
    {
        // The base part runs first because the next line already uses its container and group.
        DetailFixture::SetUp();
        container->AddListener(group.get(), true);
    }

    // The casts are to references, so a set of another class throws std::bad_cast and fails the
    // test at once instead of giving a null pointer to follow.
    CPResourceSet_T<UserTiers>& GroupTiers() { return dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers()); }
    CPResourceSet_T<UserAffaire>& GroupAffaires()
    {
        return dynamic_cast<CPResourceSet_T<UserAffaire>&>(group->GetAffaires());
    }
    // The kind is stored on the group's record here; the members' copies added by AddCompteTiers
    // leave it at its default. The returned ID is the one to hand to filters, never to an
    // operation, which carries its member's ID. Names are written in UTF-8 in the tests and kept
    // in Mac Roman.
    short AddGroupTiers(const std::string& name, TypeOfTiers type)
    {
        UserTiers record;
        record.type = type;
        const short id = GroupTiers().GetUniqueID();
        GroupTiers().AddResource(id, PStr(Utf8ToMacRoman(name)), record, nullptr);
        return id;
    }
    short AddGroupAffaire(const std::string& name)
    {
        const short id = GroupAffaires().GetUniqueID();
        GroupAffaires().AddResource(id, PStr(Utf8ToMacRoman(name)), UserAffaire(), nullptr);
        return id;
    }
    // The caller picks the ID, so a test can give one party different IDs in two members and show
    // that matching goes by name. This set takes the record as raw bytes with their size, unlike
    // the group's typed set.
    static void AddCompteTiers(MemoryCompte& compte, short id, const std::string& name)
    {
        UserTiers record;
        compte.GetTiers().AddResource(id, PStr(Utf8ToMacRoman(name)), &record, sizeof record, nullptr);
    }
    static void AddCompteAffaire(MemoryCompte& compte, short id, const std::string& name)
    {
        UserAffaire record;
        compte.GetAffaires().AddResource(id, PStr(Utf8ToMacRoman(name)), &record, sizeof record, nullptr);
    }
    // An open member taking part in the global trackings (16), the business
    // accounts (12) and the deals (17).
    MemoryCompte* OpenMember(const std::string& fileName)
    {
        auto made = MakeCompte(fileName, fileName);
        CPFileSpec file(root / fileName);
        const short id = group->AddCompte(file, 0);
        short position = 0;
        // An EXPECT because the ASSERT macros need a function returning void. After a failure here
        // the code goes on with whatever position holds.
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        for (ModuleGlobal module : {kORVUserTiersSuiviModule, kORVUserTiersProModule, kORVUserAffairesModule})
            group->CheckModule(position, module, true);
        // Ownership moves into the fixture; the pointer returned is only borrowed by the test.
        return CompteFixture::Open(std::move(made));
    }
    // The month defaults to March, the month most tests ask for. The year stays as MakeOp sets it,
    // and the month filters of these tests ask for 2024.
    static unsigned int AddTiersOp(MemoryCompte& compte, double montant, short tiers, CPMonth mois = 3,
                                   std::vector<SousOperation> lines = {})
    {
        Operation op = MakeOp(montant);
        op.tiers = tiers;
        op.mois = mois;
        return AddOp(compte, op, std::move(lines));
    }
    // The month is fixed to March, which the April case of the deals test relies on to list
    // nothing.
    static unsigned int AddAffaireOp(MemoryCompte& compte, double montant, short affaire,
                                     std::vector<SousOperation> lines = {})
    {
        Operation op = MakeOp(montant);
        op.affaire = affaire;
        op.mois = 3;
        return AddOp(compte, op, std::move(lines));
    }
    // The party and deal are the split line's own and may differ from those of the operation
    // holding it. The month matches the March default of the operations, so a month filter takes
    // both or neither.
    static SousOperation Split(double montant, short tiers, short affaire = 0)
    {
        SousOperation line = MakeSousOp(montant, 0);
        line.tiers = tiers;
        line.affaire = affaire;
        line.mois = 3;
        return line;
    }
    // The lines listed as (account, amount in cents), sorted.
    static std::multiset<std::pair<ORVCompte*, long>> Listed(ORVDetail& detail)
    {
        std::multiset<std::pair<ORVCompte*, long>> listed;
        // Items are numbered from 1, so the count itself is the last valid index.
        for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i) {
            DetailItem line;
            detail.GetDetailItem(i, &line);
            double amount = 0;
            bool positive = false;
            bool vat = false;
            detail.GetDetailItemInfos(line, &amount, &positive, &vat);
            // Rounding to whole cents lets amounts be compared exactly: -10.0 becomes -1000
            // whatever small error the double carries.
            listed.emplace(line.compte, std::lround(amount * 100));
        }
        return listed;
    }
    // Builds the list again, so that a check made after a rename tests the criteria as they stand
    // now and not the lines gathered at opening.
    static void Reload(ORVDetail& detail)
    {
        detail.Reset();
        detail.Preload();
    }
    static std::string Text(const unsigned char* text) { return MacRomanToUtf8(Bytes(text)); }
    static std::string FilterName(ORVDetailFilter& filter)
    {
        // A Pascal string takes one length byte and up to 255 characters, hence 256.
        unsigned char name[256];
        return Text(filter.GetFilterName(name));
    }
    static std::string Title(ORVDetailFilter& filter)
    {
        unsigned char name[256];
        return Text(filter.GetName(name));
    }
    static std::string SubName(ORVDetailFilter& filter)
    {
        unsigned char name[256];
        return Text(filter.GetSubName(name));
    }
    static std::string MonthPart(unsigned short month, unsigned short year)
    {
        // The buffer starts as an empty Pascal string, so the text added to it is the month part
        // alone. Tests build their expected endings from it instead of spelling out the date
        // format.
        unsigned char part[256] = {};
        return Text(ORVDetailFilter::AddMonthToFilterName(part, month, year));
    }
};

using Lines = std::multiset<std::pair<ORVCompte*, long>>;

// One third party ---------------------------------------------------------------------------------

TEST_F(UserTiersFilters, OnePartyMatchesItsCopiesByNameInEveryMemberAndNeverALineWithoutParty)
{
    const short dupont = AddGroupTiers("Dupont", kTiersClient);
    const short societe = AddGroupTiers("Société Générale", kTiersFournisseur);
    MemoryCompte* a = OpenMember("A.cpt");
    MemoryCompte* b = OpenMember("B.cpt");
    // The members' own lists give the same parties other IDs and spellings.
    AddCompteTiers(*a, 3, "DUPONT");
    AddCompteTiers(*a, 4, "Martin");
    AddCompteTiers(*b, 7, "Dupont");
    AddCompteTiers(*b, 8, "SOCIETE generale");
    // Each operation of this test has its own amount, so an expected line points to exactly one of
    // them: -1000 can only be the -10 of this line.
    AddTiersOp(*a, -10, 3);
    AddTiersOp(*a, -20, 0);
    AddTiersOp(*a, -30, 4);
    AddTiersOp(*b, -40, 7);
    AddTiersOp(*b, -50, 8);
    AddTiersOp(*b, -60, 9);  // an ID the member's list does not hold

    struct Case {
        const char* what;
        short tiers;
        Lines lines;
    };
    // A filter given 0 takes any line whose party ID is not 0. That includes Martin, whom the
    // group does not hold, and ID 9, which is missing from B's own list. Of the six operations
    // only the -20, with party 0, is left out.
    const std::vector<Case> cases = {
        {"Dupont in both members", dupont, {{a, -1000}, {b, -4000}}},
        {"accents and case ignored", societe, {{b, -5000}}},
        {"any party: every line that has one, known in its member",
         0,
         {{a, -1000}, {a, -3000}, {b, -4000}, {b, -5000}, {b, -6000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto detail = OpenOwned(new ORVUserTiersTiersDetailFilter(*group, kORVUserTiersSuiviModule, false, true,
                                                                   kORVStatusAll, kMontantBoth, kTvaFilterTTC,
                                                                   c.tiers));
        EXPECT_EQ(Listed(*detail), c.lines);
    }
}

// Two stages on one filter: first a rename made through the group, then the removal of the party.
// The filter is not rebuilt in between, so each check shows it following the group by itself.
TEST_F(UserTiersFilters, ARenamedPartyKeepsItsLinesAndARemovedOneHasNoNameAndMatchesNothing)
{
    const short dupont = AddGroupTiers("Dupont", kTiersClient);
    MemoryCompte* a = OpenMember("A.cpt");
    MemoryCompte* b = OpenMember("B.cpt");
    AddCompteTiers(*a, 3, "DUPONT");
    AddCompteTiers(*b, 7, "Dupont");
    AddTiersOp(*a, -10, 3);
    AddTiersOp(*b, -40, 7);

    // The raw pointer is kept because the test questions the filter directly later on; the detail
    // opened with it must stay alive for as long as it is used.
    auto* filter = new ORVUserTiersTiersDetailFilter(*group, kORVUserTiersSuiviModule, false, true, kORVStatusAll,
                                                     kMontantBoth, kTvaFilterTTC, dupont);
    auto detail = OpenOwned(filter);
    // Stops the test if the two lines are not there at the start, as the checks after the rename
    // would then prove nothing.
    ASSERT_EQ(Listed(*detail).size(), 2u);

    // The rename goes through the group, not through its set alone, and reaches the open members:
    // A's copy, ID 3, turns from DUPONT into Durand. Without that the match by name would lose
    // both lines.
    group->RenameTiers(dupont, PStr("Durand"));
    EXPECT_EQ(Text(filter->GetTiersName()), "Durand") << "the name read again";
    unsigned char copy[256];
    EXPECT_EQ(Text(a->GetTiers().GetResourceName(3, copy)), "Durand") << "the member's copy follows the group";
    Reload(*detail);
    EXPECT_EQ((Listed(*detail)), (Lines{{a, -1000}, {b, -4000}})) << "the renamed copies still match";
    EXPECT_NE(FilterName(*filter).find("Durand"), std::string::npos) << FilterName(*filter);

    // Gone from the group (the members' lines no longer naming it): the
    // criterion keeps its ID with an empty name and lists nothing.
    Operation op;
    op.tiers = 3;
    // The copies have different IDs, 3 in A and 7 in B, and are removed before the group's own
    // record.
    for (auto* member : {a, b})
        member->GetTiers().RemoveResource(member == a ? 3 : 7);
    GroupTiers().RemoveResource(dupont);
    EXPECT_EQ(filter->tiersID, dupont);
    EXPECT_EQ(Text(filter->GetTiersName()), "");
    // With a Durand back under ID 3 in A, the operation's party has a name again. The refusal that
    // follows thus comes from the criterion having lost its party, not from an ID that A cannot
    // resolve.
    AddCompteTiers(*a, 3, "Durand");
    // The qualified call skips virtual dispatch and asks the party criterion alone, leaving aside
    // the other conditions of the complete filter.
    EXPECT_FALSE(filter->ORVUserTiersFilterAddOn::OperationIsConcerned(a->AsTotauxCompte(), 1, op));
    EXPECT_EQ(FilterName(*filter).find("Durand"), std::string::npos) << FilterName(*filter);
}

// Every party of a kind and the kind sub-set ---------------------------------------------------------

TEST_F(UserTiersFilters, TheKindCriterionTakesTheGroupsPartiesOfTheKindAndFollowsTheirChanges)
{
    const short dupont = AddGroupTiers("Dupont", kTiersClient);
    AddGroupTiers("Bâtiment SA", kTiersFournisseur);
    MemoryCompte* a = OpenMember("A.cpt");
    AddCompteTiers(*a, 1, "dupont");
    AddCompteTiers(*a, 2, "Batiment sa");
    AddCompteTiers(*a, 3, "Inconnu");  // only in the member
    Operation op;
    // The same operation is used again with another party ID each time, so nothing but the party
    // can change the answer. The IDs are those of member A.
    const auto accepts = [&](ORVUserTypeOfTiersFilterAddOn& addOn, short tiers) {
        op.tiers = tiers;
        return addOn.OperationIsConcerned(a->AsTotauxCompte(), 1, op);
    };

    // Both criteria are made before the group's set changes and are questioned again afterwards,
    // so the later answers show that they follow the changes.
    ORVUserTypeOfTiersFilterAddOn every(*group, kTiersTous);
    ORVUserTypeOfTiersFilterAddOn clients(*group, kTiersClient);
    EXPECT_TRUE(accepts(every, 1));
    EXPECT_TRUE(accepts(every, 2));
    // This differs from a party filter made with 0, which takes any line with a party: here the
    // member's name must also be found in the group's set, even when all kinds are asked for.
    EXPECT_FALSE(accepts(every, 3)) << "a name the group does not hold";
    EXPECT_FALSE(accepts(every, 0)) << "a line without party";
    EXPECT_TRUE(accepts(clients, 1));
    EXPECT_FALSE(accepts(clients, 2));

    // Made while Bâtiment SA is the one supplier. The same object is counted again below, after
    // the changes to the group's set.
    ORVUserSubTiersResourceSet fournisseurs(*group, kTiersFournisseur);
    EXPECT_EQ(fournisseurs.GetResourcesCount(), 1);
    // An addition and a change of kind in the group's set.
    const short inconnu = AddGroupTiers("INCONNU", kTiersFournisseur);
    UserTiers record;
    // The record is read, changed and written back, so its other fields keep their values.
    GroupTiers().GetResource(dupont, &record);
    record.type = kTiersFournisseur;
    GroupTiers().SetResource(dupont, record);
    // The one supplier at the start, plus INCONNU added and Dupont turned from client to supplier,
    // makes 3.
    EXPECT_EQ(fournisseurs.GetResourcesCount(), 3);
    EXPECT_TRUE(fournisseurs.ResourceExists(dupont));
    EXPECT_TRUE(fournisseurs.ResourceExists(inconnu));
    EXPECT_TRUE(accepts(every, 3)) << "the member's name is now the group's";
    EXPECT_FALSE(accepts(clients, 1)) << "Dupont is a supplier now";
    // A set made after the change must agree with the ones that followed it: Dupont was the only
    // client, so none is left.
    ORVUserSubTiersResourceSet clientsSet(*group, kTiersClient);
    EXPECT_EQ(clientsSet.GetResourcesCount(), 0);
}

// Names, titles and columns ----------------------------------------------------------------------------

TEST_F(UserTiersFilters, TheFiltersNameTheirPartyOrKindAndSetTheirTitlesSubNamesAndColumns)
{
    const short dupont = AddGroupTiers("Dupont", kTiersClient);
    const std::string month = MonthPart(3, 2024);

    ORVUserTiersAllTiersMonthDetailFilter clients(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC,
                                                   kTiersClient, 3, 2024);
    // Searching backwards from position 0 can match nowhere else, so this tests that the name
    // starts with the label.
    EXPECT_EQ(FilterName(clients).rfind("Clients, ", 0), 0u) << FilterName(clients);
    // Mind the order of the arguments: the kind comes last here, after the two months, but before
    // the month in the one-month form above.
    ORVUserTiersAllTiersMonthsDetailFilter employes(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, 1,
                                                    2024, 3, 2024, kTiersEmploye);
    EXPECT_EQ(FilterName(employes).rfind("Employés, ", 0), 0u) << FilterName(employes);
    ORVUserTiersAllTiersMonthDetailFilter every(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, kTiersTous,
                                                 3, 2024);
    ORVUserTiersMonthDetailFilter cell(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, 3, 2024);
    EXPECT_EQ(FilterName(every), FilterName(cell)) << "kind 0 has no label";

    ORVUserTiersTiersMonthDetailFilter one(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, dupont, 3, 2024);
    const std::string name = FilterName(one);
    const std::string ending = "Dupont, " + month;
    // Guards the subtraction below, which is unsigned: a name shorter than its expected ending
    // would wrap to a huge position and make substr throw.
    ASSERT_GE(name.size(), ending.size()) << name;
    EXPECT_EQ(name.substr(name.size() - ending.size()), ending);
    EXPECT_EQ(Title(one), "Groupe (Tiers) {Détail : " + name + "}");

    // These filters are never opened in a detail. Their names and the fields set by their
    // constructors are all that is checked.
    ORVUserCompteCourantDetailFilter courant(*group, kORVUserTiersProModule, dupont);
    ORVUserCompteClientDetailFilter client(*group, kORVUserTiersProModule, dupont, false);
    ORVUserCompteFournisseurDetailFilter fournisseur(*group, kORVUserTiersProModule, dupont, true);
    ORVUserEncoursClientsDetailFilter encoursClients(*group, kORVUserTiersSuiviModule);
    ORVUserEncoursClientsClotureDetailFilter clotureClients(*group, kORVUserTiersSuiviModule);
    ORVUserEncoursFournisseursDetailFilter encoursFournisseurs(*group, kORVUserTiersSuiviModule);
    ORVUserEncoursFournisseursClotureDetailFilter clotureFournisseurs(*group, kORVUserTiersSuiviModule);
    struct Case {
        ORVUserModuleDetailFilter* filter;
        std::string title;
        std::string subName;
        short show, hide;
        bool split;
        unsigned short mask;
    };
    // The client and supplier accounts are given opposite flags, false and true, to show that the
    // argument reaches sousOpsSeparees. Each Encours title occurs twice, so a failure trace does
    // not tell the two forms apart; their split flag and status mask do.
    const std::vector<Case> cases = {
        {&courant, "Groupe (Compte courant Dupont)", "Compte courant", 0, 0, true, kORVStatusAll},
        {&client, "Groupe (Compte client Dupont)", "Compte client", 0, kOperationFieldTiers, false, kORVStatusAll},
        {&fournisseur, "Groupe (Compte fournisseur Dupont)", "Compte fournisseur", 0, kOperationFieldTiers, true,
         kORVStatusAll},
        {&encoursClients, "Groupe (Encours clients)", "Encours clients", kOperationFieldTiers, 0, false,
         kORVStatusPrevu},
        {&clotureClients, "Groupe (Encours clients)", "Encours clients", kOperationFieldTiers, 0, true, kORVStatusAll},
        {&encoursFournisseurs, "Groupe (Encours fournisseurs)", "Encours fournisseurs", kOperationFieldTiers, 0, false,
         kORVStatusPrevu},
        {&clotureFournisseurs, "Groupe (Encours fournisseurs)", "Encours fournisseurs", kOperationFieldTiers, 0, true,
         kORVStatusAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Title(*c.filter), c.title);
        EXPECT_EQ(SubName(*c.filter), c.subName);
        EXPECT_EQ(c.filter->showColumn, c.show);
        EXPECT_EQ(c.filter->hideColumn, c.hide);
        EXPECT_EQ(c.filter->sortColumn, kOperationFieldDate);
        EXPECT_EQ(c.filter->sousOpsSeparees, c.split);
        EXPECT_EQ(c.filter->statusMask, c.mask);
        EXPECT_FALSE(c.filter->ht);
        EXPECT_EQ(c.filter->tvaFilter, kTvaFilterTTC);
    }
    EXPECT_EQ(courant.module, kORVUserTiersProModule);
    EXPECT_EQ(encoursClients.module, kORVUserTiersSuiviModule);
    // This filter was given no module, so the module checked next is the one its constructor
    // chooses.
    EXPECT_EQ(SubName(cell), "Tiers");
    EXPECT_EQ(cell.module, kORVUserTiersSuiviModule);
    EXPECT_TRUE(cell.sousOpsSeparees);
}

// The month forms, the customer's account with split lines -----------------------------------------

TEST_F(UserTiersFilters, TheMonthFormsTakeTheLinesOfTheirMonthsOfTheParty)
{
    const short dupont = AddGroupTiers("Dupont", kTiersClient);
    AddGroupTiers("Martin", kTiersFournisseur);
    MemoryCompte* a = OpenMember("A.cpt");
    AddCompteTiers(*a, 1, "Dupont");
    AddCompteTiers(*a, 2, "Martin");
    AddTiersOp(*a, -10, 1, 3);
    AddTiersOp(*a, -20, 1, 4);
    AddTiersOp(*a, -30, 2, 3);
    AddTiersOp(*a, -40, 2, 5);
    AddTiersOp(*a, -50, 0, 3);

    auto month = OpenOwned(new ORVUserTiersTiersMonthDetailFilter(*group, false, kORVStatusAll, kMontantBoth,
                                                                   kTvaFilterTTC, dupont, 3, 2024));
    // Of the five operations, only the -10 is both Dupont's and in March.
    EXPECT_EQ(Listed(*month), (Lines{{a, -1000}}));
    auto months = OpenOwned(new ORVUserTiersTiersMonthsDetailFilter(*group, false, kORVStatusAll, kMontantBoth,
                                                                     kTvaFilterTTC, dupont, 3, 2024, 4, 2024));
    // Both ends of the range count: March brings the -10 and April the -20.
    EXPECT_EQ(Listed(*months), (Lines{{a, -1000}, {a, -2000}}));
    auto suppliers = OpenOwned(new ORVUserTiersAllTiersMonthsDetailFilter(
        *group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, 3, 2024, 5, 2024, kTiersFournisseur));
    // The supplier Martin has lines in March and May, the two ends of this range, and both are
    // taken.
    EXPECT_EQ(Listed(*suppliers), (Lines{{a, -3000}, {a, -4000}}));
    auto everyParty = OpenOwned(new ORVUserTiersAllTiersMonthDetailFilter(*group, false, kORVStatusAll, kMontantBoth,
                                                                           kTvaFilterTTC, kTiersTous, 3, 2024));
    EXPECT_EQ(Listed(*everyParty), (Lines{{a, -1000}, {a, -3000}})) << "never the line without party";
}

// The flag decides whether an operation is listed whole or in parts. Both ways must give the same
// total, so the operation's own line is reduced by its split lines when these are listed beside
// it.
TEST_F(UserTiersFilters, ACustomersAccountWithTheSplitFlagCountsTheOperationLineForWhatItsSplitLinesLeave)
{
    const short dupont = AddGroupTiers("Dupont", kTiersClient);
    MemoryCompte* a = OpenMember("A.cpt");
    AddCompteTiers(*a, 1, "Dupont");
    // The split lines take 30 and 20 of the 100, which leaves 50 for the operation's own line.
    // With the flag set the list reads 5000, 3000 and 2000 cents, again 10000 in all.
    AddTiersOp(*a, 100, 1, 3, {Split(30, 1), Split(20, 1)});

    auto whole = OpenOwned(new ORVUserCompteClientDetailFilter(*group, kORVUserTiersProModule, dupont, false));
    EXPECT_EQ(Listed(*whole), (Lines{{a, 10000}}));
    auto split = OpenOwned(new ORVUserCompteClientDetailFilter(*group, kORVUserTiersProModule, dupont, true));
    EXPECT_EQ(Listed(*split), (Lines{{a, 5000}, {a, 3000}, {a, 2000}}));
}

// Deals ----------------------------------------------------------------------------------------------

TEST_F(UserTiersFilters, ADealsLinesAreJudgedOnTheirOwnDealByNameInEveryMember)
{
    const short chantier = AddGroupAffaire("Chantier Été");
    MemoryCompte* a = OpenMember("A.cpt");
    MemoryCompte* b = OpenMember("B.cpt");
    AddCompteAffaire(*a, 1, "Chantier Été");
    AddCompteAffaire(*a, 2, "Autre");
    AddCompteAffaire(*b, 5, "CHANTIER ETE");
    // Split lines whose deal differs from their operation's.
    AddAffaireOp(*a, -120, 1, {Split(-60, 0, 2), Split(-40, 0, 1)});
    // The reverse situation: the operation is on the other deal and its split line on the
    // Chantier. The -10 is listed for the Chantier, while the remaining -5 shows up only when any
    // deal is accepted.
    AddAffaireOp(*a, -15, 2, {Split(-10, 0, 1)});
    AddAffaireOp(*a, -7, 0);
    AddAffaireOp(*b, -20, 5);

    // For a deal filter 0 means the lines without a deal, whereas a party filter made with 0 takes
    // the lines that have a party.
    const CPResID none = 0;
    struct Case {
        const char* what;
        // Each pointer is handed over once, to OpenOwned in the loop, so one filter must not be
        // put in two cases.
        ORVDetailFilter* filter;
        Lines lines;
    };
    // The -120 on deal 1 splits into -60 for deal 2 and -40 for deal 1, leaving -20 on deal 1. One
    // deal therefore lists the -20 and the -40 but not the -60, and any deal lists all three. The
    // last case expects nothing because each operation is in March and it asks for April.
    const std::vector<Case> cases = {
        {"one deal",
         new ORVUserAffaireDetailFilter(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, chantier),
         {{a, -2000}, {a, -4000}, {a, -1000}, {b, -2000}}},
        {"one deal, made with 0: the lines without deal",
         new ORVUserAffaireDetailFilter(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, none),
         {{a, -700}}},
        {"any deal", new ORVUserAffairesMonthDetailFilter(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC,
                                                          false, 3, 2024),
         {{a, -2000}, {a, -6000}, {a, -4000}, {a, -500}, {a, -1000}, {b, -2000}}},
        {"any deal and the lines without", new ORVUserAffairesMonthsDetailFilter(*group, false, kORVStatusAll,
                                                                                 kMontantBoth, kTvaFilterTTC, true,
                                                                                 1, 2024, 12, 2024),
         {{a, -2000}, {a, -6000}, {a, -4000}, {a, -500}, {a, -1000}, {a, -700}, {b, -2000}}},
        {"one deal, one month", new ORVUserAffairesAffaireMonthDetailFilter(*group, false, kORVStatusAll,
                                                                           kMontantBoth, kTvaFilterTTC, chantier, 4,
                                                                           2024),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto detail = OpenOwned(c.filter);
        EXPECT_EQ(Listed(*detail), c.lines);
        EXPECT_EQ(detail->GetFilter().filterKind, kORVUserAffairesFilterKind);
        EXPECT_EQ(SubName(detail->GetFilter()), "Affaires");
    }
}

// First the place of the deal in the filter name, with and without other parts around it, then a
// rename that the existing filter must follow.
TEST_F(UserTiersFilters, ARenamedDealKeepsItsLinesAndTheFilterNameEndsWithTheDeal)
{
    const short chantier = AddGroupAffaire("Chantier");
    MemoryCompte* a = OpenMember("A.cpt");
    AddCompteAffaire(*a, 1, "chantier");
    AddAffaireOp(*a, -10, 1);

    // VAT filter 3 is "both" with no word of its own: the base part is empty.
    auto* bare = new ORVUserAffaireDetailFilter(*group, false, kORVStatusAll, kMontantBoth, 3, chantier);
    auto detail = OpenOwned(bare);
    // With nothing before it, the deal stands alone and gets no leading separator.
    EXPECT_EQ(FilterName(*bare), "Chantier");
    ORVUserAffairesAffaireMonthsDetailFilter months(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC,
                                                   chantier, 1, 2024, 6, 2024);
    // A plain filter with the same criteria but no deal supplies the expected wording, so the test
    // does not depend on how that wording reads.
    ORVUserMonthsDetailFilter base(*group, kORVUserAffairesModule, false, true, kORVStatusAll, kMontantBoth, 1, 2024,
                                   6, 2024, kTvaFilterTTC);
    unsigned char part[256] = {};
    const std::string period = Text(ORVDetailFilter::AddMonthsToFilterName(part, 1, 2024, 6, 2024));
    const std::string baseName = FilterName(base);
    // Cutting the period off the end leaves the base words with their closing comma and space. The
    // next check drops those two characters and puts the deal between the words and the period, so
    // "X, P" becomes "X, Chantier, P".
    const std::string basePart = baseName.substr(0, baseName.size() - period.size());
    EXPECT_EQ(FilterName(months), basePart.substr(0, basePart.size() - 2) + ", Chantier, " + period);
    ORVUserAffairesMonthsDetailFilter any(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, false, 1, 2024,
                                          6, 2024);
    EXPECT_EQ(FilterName(any), baseName) << "any deal adds nothing";

    group->RenameAffaire(chantier, PStr("Travaux"));
    // The field itself has changed, without the filter being made again or asked for its name
    // first.
    EXPECT_EQ(Text(bare->affaireName), "Travaux");
    Reload(*detail);
    // The line is still found by name, so A's copy, entered as "chantier", has taken the new name
    // too.
    EXPECT_EQ(Listed(*detail), (Lines{{a, -1000}}));
    EXPECT_EQ(FilterName(*bare), "Travaux");
    EXPECT_EQ(Title(*bare), "Groupe (Affaires) {Détail : Travaux}");
}

// The group closing ---------------------------------------------------------------------------------

TEST_F(UserTiersFilters, CriteriaLetGoOfTheGroupsSetsWhenTheGroupClosesBeforeThem)
{
    const short dupont = AddGroupTiers("Dupont", kTiersClient);
    const short chantier = AddGroupAffaire("Chantier");
    MemoryCompte* a = OpenMember("A.cpt");
    AddCompteTiers(*a, 1, "Dupont");
    AddCompteAffaire(*a, 1, "Chantier");
    // The two IDs of 1 come from A's separate lists of parties and deals, so one operation can
    // serve for the three criteria.
    Operation op;
    op.tiers = 1;
    op.affaire = 1;
    // Held by pointer so that the test can end the criteria after the group, against the usual
    // order.
    auto one = std::make_unique<ORVUserTiersFilterAddOn>(*group, dupont);
    auto kind = std::make_unique<ORVUserTypeOfTiersFilterAddOn>(*group, kTiersClient);
    auto deal = std::make_unique<ORVUserAffaireFilterAddOn>(*group, chantier);
    // Checked before the closing, so that the refusals afterwards can only come from it.
    ASSERT_TRUE(one->OperationIsConcerned(a->AsTotauxCompte(), 1, op));
    ASSERT_TRUE(kind->OperationIsConcerned(a->AsTotauxCompte(), 1, op));
    ASSERT_TRUE(deal->OperationIsConcerned(a->AsTotauxCompte(), 1, op));

    // Sent while the group still exists: this is the moment for the criteria to drop their
    // pointers, since the sets they point to end with the group below.
    group->BroadcastIsBeingClosed();
    EXPECT_EQ(one->tiersSet, nullptr);
    EXPECT_EQ(kind->GetTiersOfType(), nullptr);
    EXPECT_EQ(deal->affairesSet, nullptr);
    // Without a set a criterion refuses the line; it neither accepts it by default nor reads
    // through the null pointer.
    EXPECT_FALSE(one->OperationIsConcerned(a->AsTotauxCompte(), 1, op));
    EXPECT_FALSE(kind->OperationIsConcerned(a->AsTotauxCompte(), 1, op));
    EXPECT_FALSE(deal->OperationIsConcerned(a->AsTotauxCompte(), 1, op));
    // The group and its sets go first; the criteria end after them.
    gUserPrefs = nullptr;
    // The container has had the group as a listener since SetUp, so it ends while the group is
    // still there.
    container.reset();
    group.reset();
    unsigned char name[256] = {};
    // The criterion holds the name itself, so it can still give it with the group gone. A party
    // removed from an open group, in contrast, leaves an empty name.
    EXPECT_EQ(Text(one->AddToFilterName(name)), "Dupont");
    // The destructors now run with no group left, so they must not reach for the sets to take
    // themselves off.
    one.reset();
    kind.reset();
    deal.reset();
}

}  // namespace user_tiers_filters_testing
