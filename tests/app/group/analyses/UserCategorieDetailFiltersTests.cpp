// The ready-made group details of one category and of the outstanding
// income, expenses and savings, over member accounts in memory: which
// members and lines they list, and how they are set up and named.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/application/ORVContainer.h"
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "tests/app/details/DetailTestSupport.h"

using namespace detail_testing;

namespace user_categorie_filters_testing {

// Gives the group three categories, one of each kind, and opens member accounts that hold
// categories of the same names. The tests add operations to business and private members, open a
// detail over one of the group's filters, and compare what it lists with the expected pairs of
// account and operation position. A filter thus shows through its lines which members, statuses
// and kinds it lets in. The setup has to come before any member is opened, and a filter passed to
// OpenOwned is no longer the test's to free.
class UserCategorieFilters : public DetailFixture {
protected:
    void SetUp() override
    {
        DetailFixture::SetUp();
        container->AddListener(group.get(), true);
        AddGroupCategorie("Loyer", 1, kLoyer);
        AddGroupCategorie("Salaire", 2, kSalaire);
        AddGroupCategorie("Livret", 3, kLivret);
    }
    // The group's set and each member's set use the same three numbers here. The assignment test
    // at the end gives them different ones.
    static constexpr short kLoyer = 1, kSalaire = 2, kLivret = 3;

    void AddGroupCategorie(const char* name, TypeOfCategorie type, short id)
    {
        Categorie categorie;
        categorie.type = type;
        group->GetCategories().AddResource(id, PStr(name), categorie, nullptr);
    }
    // An open member with the three categories, business (`pro`) or not.
    MemoryCompte* OpenMember(const std::string& fileName, bool pro)
    {
        // The order matters: the account gets its categories, is put on the group's list, is
        // marked as business or not, and only then is opened.
        auto made = MakeCompte(fileName, fileName);
        for (const auto& [id, name] :
             {std::pair<short, const char*>{kLoyer, "Loyer"}, {kSalaire, "Salaire"}, {kLivret, "Livret"}}) {
            // The member's record is left at its defaults. The kind of a category, on which the
            // outstanding filters depend, is set only in the group's set.
            Categorie categorie;
            made->GetCategories().AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
        }
        CPFileSpec file(root / fileName);
        // AddCompte answers an ID while CheckModule wants a position in the list, so the one is
        // turned into the other.
        const short id = group->AddCompte(file, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, kORVUserProComptesModule, pro);
        // The account is moved into the fixture, so the pointer returned is for use only and the
        // caller must not delete it.
        return CompteFixture::Open(std::move(made));
    }
    // The result is the position of the new operation in its account, the value that Listed finds
    // in opPosition.
    static unsigned int Add(MemoryCompte& compte, double montant, short categorie, OpStatus status = kOpEngagee)
    {
        Operation op = MakeOp(montant, 0, status);
        op.categorie = categorie;
        return AddOp(compte, op);
    }
    // Items are counted from 1. The result is a set, so the order of the lines is not compared.
    // The account is part of each pair because positions are only unique within one account.
    static std::set<std::pair<ORVCompte*, unsigned int>> Listed(ORVDetail& detail)
    {
        std::set<std::pair<ORVCompte*, unsigned int>> listed;
        for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i) {
            DetailItem line;
            detail.GetDetailItem(i, &line);
            listed.emplace(line.compte, line.opPosition);
        }
        return listed;
    }
};

TEST_F(UserCategorieFilters, ACategoryListsItsLinesOfTheBusinessMembersInEveryStatusAndFollowsARename)
{
    MemoryCompte* pro = OpenMember("Pro.cpt", true);
    MemoryCompte* perso = OpenMember("Perso.cpt", false);
    // These two Loyer lines of the business member are the ones to be listed. The other three each
    // miss on one point: no category, another category, or a member that is not in the business
    // module.
    const unsigned int planned = Add(*pro, -10, kLoyer, kOpPrevue);
    const unsigned int reconciled = Add(*pro, -20, kLoyer, kOpPointee);
    const unsigned int none = Add(*pro, -5, 0);
    Add(*pro, 30, kSalaire);
    Add(*perso, -40, kLoyer);

    // The filter's fields are read before OpenOwned takes it over.
    auto* made = new ORVUserCategorieDetailFilter(*group, kLoyer);
    EXPECT_EQ(made->filterKind, kORVUserCategorieFilterKind);
    EXPECT_EQ(made->statusMask, 7);
    EXPECT_EQ(made->montantType, kMontantBoth);
    EXPECT_EQ(made->sortColumn, 2);
    EXPECT_EQ(made->module, kORVUserProComptesModule);
    auto detail = OpenOwned(made);
    EXPECT_EQ(Listed(*detail), (std::set<std::pair<ORVCompte*, unsigned int>>{{pro, planned}, {pro, reconciled}}));

    // Category 0 means the operations without a category, not all of them: the -5 line alone is
    // listed.
    auto without = OpenOwned(new ORVUserCategorieDetailFilter(*group, 0));
    EXPECT_EQ(Listed(*without), (std::set<std::pair<ORVCompte*, unsigned int>>{{pro, none}}));

    // Renamed in the group and in its members, it still finds them.
    group->RenameCategorie(kLoyer, PStr("Charges"));
    auto renamed = OpenOwned(new ORVUserCategorieDetailFilter(*group, kLoyer));
    EXPECT_EQ(Listed(*renamed).size(), 2u);
}

TEST_F(UserCategorieFilters, TheOutstandingFiltersListThePlannedLinesOfTheirKindOnly)
{
    MemoryCompte* pro = OpenMember("Pro.cpt", true);
    MemoryCompte* perso = OpenMember("Perso.cpt", false);
    // One line of each kind is planned, in the business member. The others must stay out: -11 is
    // engaged, -12 has no category and so no kind, and -13 belongs to the private member.
    const unsigned int loyer = Add(*pro, -10, kLoyer, kOpPrevue);
    Add(*pro, -11, kLoyer, kOpEngagee);
    Add(*pro, -12, 0, kOpPrevue);
    const unsigned int salaire = Add(*pro, 50, kSalaire, kOpPrevue);
    const unsigned int livret = Add(*pro, -60, kLivret, kOpPrevue);
    Add(*perso, -13, kLoyer, kOpPrevue);

    // The three filters are created here but handed over one by one, each in its own turn of the
    // loop.
    const struct {
        ORVUserEncoursDetailFilter* filter;
        unsigned int listed;
        const char* name;
    } cases[] = {
        {new ORVUserEncoursDepensesDetailFilter(*group, kORVUserProComptesModule), loyer,
         "Groupe (Encours des dépenses)"},
        {new ORVUserEncoursRecettesDetailFilter(*group, kORVUserProComptesModule), salaire,
         "Groupe (Encours des recettes)"},
        {new ORVUserEncoursEpargneDetailFilter(*group, kORVUserProComptesModule), livret,
         "Groupe (Encours de l'épargne)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.filter->filterKind, kORVUserEncoursFilterKind);
        // Mask 1 lets only planned operations through, against 7 for every status in the category
        // filter.
        EXPECT_EQ(c.filter->statusMask, 1);
        EXPECT_EQ(c.filter->showColumn, 8);
        EXPECT_EQ(c.filter->sortColumn, 2);
        unsigned char name[256] = {0};
        EXPECT_EQ(Bytes(c.filter->GetName(name)), Utf8ToMacRoman(c.name));
        // The filter changes hands here, so its fields and its name are checked above.
        auto detail = OpenOwned(c.filter);
        EXPECT_EQ(Listed(*detail), (std::set<std::pair<ORVCompte*, unsigned int>>{{pro, c.listed}}));
    }
}

TEST_F(UserCategorieFilters, AnAssignmentsDetailKeepsTheMembersSpellingsAndEveryAssignmentLeavesTheUnassigned)
{
    Affectation chantier;
    group->GetAffectations().AddResource(7, PStr("Chantier"), chantier, nullptr);
    MemoryCompte* member = OpenMember("Pro.cpt", true);
    short position = 0;
    // OpenMember only sets the business module. Assignments have a module of their own, and the
    // account must be marked for it as well before these details can include it.
    ASSERT_TRUE(group->GetCompteIndex(member->AsGroupMember(), &position));
    group->CheckModule(position, kORVUserAffectationsModule, true);
    unsigned char text[256];
    Affectation own;
    // The member's spelling differs in case and in an accent, and its ID is 1 where the group has
    // 7. The match therefore goes by name, without regard to either difference. Bureau, next, has
    // no counterpart in the group.
    member->GetAffectations().AddResource(1, CPUtf8ToPString("CHANTIÉR", text), &own, sizeof own, nullptr);
    member->GetAffectations().AddResource(2, PStr("Bureau"), &own, sizeof own, nullptr);
    const auto add = [&](short affectation) {
        Operation op = MakeOp(-10);
        op.affectation = affectation;
        return AddOp(*member, op);
    };
    const unsigned int spelt = add(1);
    const unsigned int other = add(2);
    const unsigned int none = add(0);

    // The first 7 is the status mask and the last is the group's assignment ID.
    auto one = OpenOwned(new ORVUserAffectationDetailFilter(*group, false, 7, kMontantBoth, 2, 7));
    EXPECT_EQ(Listed(*one), (std::set<std::pair<ORVCompte*, unsigned int>>{{member, spelt}}));
    EXPECT_EQ(one->GetFilter().filterKind, kORVUserAffectationFilterKind);
    // The months run from January 1904 to December 2039, wide enough that no date decides the
    // result. Bureau is listed although the group does not know it, since the line does have an
    // assignment; the line without one is left out until the flag after the sort column is true.
    auto every = OpenOwned(
        new ORVUserAffectationsMonthsDetailFilter(*group, false, 7, kMontantBoth, 2, false, 1, 1904, 12, 2039));
    EXPECT_EQ(Listed(*every), (std::set<std::pair<ORVCompte*, unsigned int>>{{member, spelt}, {member, other}}));
    auto withNone = OpenOwned(
        new ORVUserAffectationsMonthsDetailFilter(*group, false, 7, kMontantBoth, 2, true, 1, 1904, 12, 2039));
    EXPECT_EQ(Listed(*withNone).count({member, none}), 1u);

    // Renamed in the group, the add-on names it anew.
    ORVUserAffectationFilterAddOn addOn(*group, short(7));
    // The add-on was built before this renaming. A name copied at that time would still read
    // "Chantier", so the add-on must look it up when asked.
    group->GetAffectations().SetResourceName(7, PStr("Travaux").bytes);
    unsigned char name[256] = {0};
    EXPECT_EQ(Bytes(addOn.AddToFilterName(name)), "Travaux");
}

}  // namespace user_categorie_filters_testing
