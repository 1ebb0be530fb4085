// The details the cross balance of categories by assignment opens, over a
// member account in memory: names matched capitals and accents aside, split
// lines judged on their own, the undefined ids, and the pair's title.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "app/application/ORVContainer.h"
#include "app/group/analyses/ORVUserBilanCroiseDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "system/MacRoman.h"
#include "tests/app/details/DetailTestSupport.h"

using namespace detail_testing;

namespace user_bilan_croise_filters_testing {

// The member's records: its category "LOYER" and assignment "Évasion"
// stand for the group's "Loyer" and "Evasion".
constexpr short kVentes = 1, kLoyer = 2;
constexpr short kNord = 1, kEvasion = 2;

// One member account is opened in a group whose names differ from its own in case or accents, then
// filled with four whole operations and a split one, all in month 3. Tests build a filter on the
// group's ids and compare the amounts it lists.
class UserBilanCroiseFilters : public DetailFixture {
protected:
    void SetUp() override
    {
        DetailFixture::SetUp();
        container->AddListener(group.get(), true);
        // The group's ids come from GetUniqueID and need not equal kVentes, kLoyer and the rest,
        // which are the member's; tests look them up with GroupID.
        for (const char* name : {"Ventes", "Loyer"})
            group->GetCategories().AddResource(group->GetCategories().GetUniqueID(), PStr(name), Categorie(), nullptr);
        for (const char* name : {"Nord", "Evasion"})
            group->GetAffectations().AddResource(group->GetAffectations().GetUniqueID(), PStr(name), Affectation(),
                                                 nullptr);
        auto made = MakeCompte("Courant.cpt", "Courant");
        for (const auto& [id, name] : {std::pair<short, const char*>{kVentes, "Ventes"}, {kLoyer, "LOYER"}}) {
            Categorie categorie;
            made->GetCategories().AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
        }
        for (const auto& [id, name] :
             {std::pair<short, std::string>{kNord, "Nord"}, {kEvasion, Utf8ToMacRoman("Évasion")}}) {
            Affectation affectation;
            made->GetAffectations().AddResource(id, PStr(name.c_str()), &affectation, sizeof affectation, nullptr);
        }
        CPFileSpec file(root / "Courant.cpt");
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(group->AddCompte(file, 0), &position));
        group->CheckModule(position, kORVUserCrossTablesModule, true);
        // The records must be in place before this, as made is empty once moved; from here the
        // account is reached through member, which Add needs.
        member = CompteFixture::Open(std::move(made));
        Add(100, kLoyer, kEvasion);
        Add(200, kLoyer, kNord);
        Add(300, kVentes, kEvasion);
        Add(400, 0, kEvasion);
        // An operation of Ventes and Nord split into one line of Loyer and
        // Evasion and one of its own.
        Operation op = Made(900, kVentes, kNord);
        // The lines add up to the operation, 500 + 400 = 900. Each has its own category,
        // assignment and month, so a filter can accept one line and reject its neighbour.
        SousOperation loyer = MakeSousOp(500, 0);
        loyer.categorie = kLoyer;
        loyer.affectation = kEvasion;
        loyer.mois = 3;
        SousOperation own = MakeSousOp(400, 0);
        own.categorie = kVentes;
        own.affectation = kNord;
        own.mois = 3;
        AddOp(*member, op, {loyer, own});
    }

    static Operation Made(double montant, short categorie, short affectation)
    {
        Operation op = MakeOp(montant, 0, kOpPointee, 10);
        op.mois = 3;
        op.categorie = categorie;
        op.affectation = affectation;
        return op;
    }
    void Add(double montant, short categorie, short affectation)
    {
        AddOp(*member, Made(montant, categorie, affectation));
    }
    short GroupID(CPResourceSet& set, const char* name) { return set.GetResourceID(PStr(name)); }
    // The amounts listed, in cents.
    std::multiset<long> Listed(ORVDetailFilter* filter)
    {
        // A multiset leaves the order of the lines out of the comparison but still counts repeated
        // amounts. Callers pass a filter fresh from new and never delete it.
        auto detail = OpenOwned(filter);
        std::multiset<long> amounts;
        for (const auto& [type, cents] : LinesOf(*detail))
            amounts.insert(cents);
        return amounts;
    }

    MemoryCompte* member = nullptr;
};

TEST_F(UserBilanCroiseFilters, ThePairMatchesNamesAsideFromCapitalsAndAccentsAndSplitLinesOnTheirOwn)
{
    const short loyer = GroupID(group->GetCategories(), "Loyer");
    const short evasion = GroupID(group->GetAffectations(), "Evasion");
    const short ventes = GroupID(group->GetCategories(), "Ventes");
    const short nord = GroupID(group->GetAffectations(), "Nord");
    using Amounts = std::multiset<long>;
    const auto pair = [&](short categorie, short affectation) {
        return Listed(new ORVUserBilanCroiseDetailFilter(*group, categorie, affectation, false, 7, kMontantBoth,
                                                         kTvaFilterTTC, 3, 2024, 3, 2024));
    };
    // The whole operation of 100 and the split line of 500 match both names. 200 fails on the
    // assignment, 300 on the category, and the 500 is found although its operation is filed under
    // Ventes and Nord.
    EXPECT_EQ(pair(loyer, evasion), (Amounts{10000, 50000}));
    // The split operation itself is Ventes and Nord, yet its 900 is not listed: its 400 line
    // stands in for it.
    EXPECT_EQ(pair(ventes, nord), (Amounts{40000}));
    // Id 0 asks for lines without a category, here the 400 operation, and does not mean any
    // category.
    EXPECT_EQ(pair(0, evasion), (Amounts{40000}));
    // The category's whole row, the assignment's whole column, everything.
    EXPECT_EQ(Listed(new ORVUserBilanCroiseCategorieDetailFilter(*group, loyer, false, 7, kMontantBoth,
                                                                 kTvaFilterTTC, 3, 2024, 3, 2024)),
              (Amounts{10000, 20000, 50000}));
    // 300 and 400 join the pair's two amounts, so neither Ventes nor a missing category keeps a
    // line out of the column.
    EXPECT_EQ(Listed(new ORVUserBilanCroiseAffectationDetailFilter(*group, evasion, false, 7, kMontantBoth,
                                                                   kTvaFilterTTC, 3, 2024, 3, 2024)),
              (Amounts{10000, 30000, 40000, 50000}));
    // Four whole operations and two split lines make six; counting the split operation as well
    // would give seven.
    EXPECT_EQ(Listed(new ORVUserBilanCroiseTotalDetailFilter(*group, false, 7, kMontantBoth, kTvaFilterTTC, 3, 2024,
                                                             3, 2024))
                  .size(),
              6u);
    // Another year lists nothing.
    EXPECT_TRUE(Listed(new ORVUserBilanCroiseDetailFilter(*group, loyer, evasion, false, 7, kMontantBoth,
                                                          kTvaFilterTTC, 3, 2022, 3, 2022))
                    .empty());
}

TEST_F(UserBilanCroiseFilters, ThePairsNameJoinsItsNamesAndFollowsTheGroup)
{
    const short loyer = GroupID(group->GetCategories(), "Loyer");
    const short evasion = GroupID(group->GetAffectations(), "Evasion");
    // before is the text already in the name and after the result. A comma goes between parts that
    // are there, so an id of 0 adds neither a name nor a separator.
    const struct {
        short categorie, affectation;
        const char* before;
        const char* after;
    } cases[] = {
        {loyer, evasion, "", "Loyer, Evasion"},
        {loyer, evasion, "Courant", "Courant, Loyer, Evasion"},
        {0, evasion, "", "Evasion"},
        {loyer, 0, "", "Loyer"},
        {0, 0, "Courant", "Courant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        ORVUserBilanCroiseFilterAddOn addOn(*group, c.categorie, c.affectation);
        unsigned char name[256] = {0};
        CPStrCopy(PStr(c.before), name);
        EXPECT_EQ(Bytes(addOn.AddToFilterName(name)), c.after);
    }
    // Built before the rename and the removal, the add-on must look names up by id when called; a
    // name stored here would still read Loyer.
    ORVUserBilanCroiseFilterAddOn addOn(*group, loyer, evasion);
    group->GetCategories().SetResourceName(loyer, PStr("Charges"));
    group->GetAffectations().RemoveResource(evasion);
    unsigned char name[256] = {0};
    // The removed id is still not 0, so the separator is written, followed by an empty name.
    EXPECT_EQ(Bytes(addOn.AddToFilterName(name)), "Charges, ");
    ORVUserBilanCroiseFilterAddOn none(*group);
    EXPECT_EQ(none.categorieID, 0);
    EXPECT_EQ(none.affectationID, 0);
}

}  // namespace user_bilan_croise_filters_testing
