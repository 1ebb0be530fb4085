// The details a cross table opens, over a member account in memory: which
// lines a cell, a row or column total and the grand total list with and
// without the undefined lines, so that each detail lists what its figure
// counts.

#include <gtest/gtest.h>

#include <memory>
#include <algorithm>
#include <set>
#include <vector>

#include "app/application/ORVContainer.h"
#include "app/group/analyses/ORVUserSuiviCroiseDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "tests/app/details/DetailTestSupport.h"

using namespace detail_testing;

namespace user_suivi_croise_filters_testing {

// The member's entries; the group lacks "Orphelin" and "Inconnu".
constexpr short kVentes = 1, kLoyer = 2, kOrphelin = 3;
constexpr short kAlpha = 1, kGamma = 2, kInconnu = 3;

// SetUp builds one group and one open member. In March the member holds a (100, Ventes and Alpha),
// b (30, Ventes, no third party), c (15, Ventes and Inconnu), d (20, Ventes and Gamma), e (12,
// Orphelin and Alpha) and f (5, neither). The tests open the detail of a figure and compare the
// positions it lists with these letters.
class UserSuiviCroiseFilters : public DetailFixture {
protected:
    void SetUp() override
    {
        DetailFixture::SetUp();
        container->AddListener(group.get(), true);
        for (const auto& [name, type] : {std::pair<const char*, TypeOfCategorie>{"Ventes", 2}, {"Loyer", 1}}) {
            Categorie categorie;
            categorie.type = type;
            group->GetCategories().AddResource(group->GetCategories().GetUniqueID(), PStr(name), categorie, nullptr);
        }
        for (const auto& [name, type] :
             {std::pair<const char*, TypeOfTiers>{"Alpha", kTiersClient}, {"Gamma", kTiersFournisseur}}) {
            auto tiers = std::make_unique<UserTiers>();
            tiers->type = type;
            Tiers().AddResource(Tiers().GetUniqueID(), PStr(name), *tiers, nullptr);
        }
        auto made = MakeCompte("Courant.cpt", "Courant");
        for (const auto& [id, name] : {std::pair<short, const char*>{kVentes, "Ventes"}, {kLoyer, "Loyer"}}) {
            Categorie categorie;
            made->GetCategories().AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
        }
        for (const auto& [id, name] : {std::pair<short, const char*>{kAlpha, "Alpha"}, {kGamma, "Gamma"}}) {
            // A default size of 0 would give an empty vector, whose data() may be null; the
            // minimum of one zeroed byte gives AddResource a real address.
            std::vector<unsigned char> record(std::max(made->GetTiers().GetDefaultSize(), 1u));
            made->GetTiers().AddResource(id, PStr(name), record.data(), static_cast<unsigned int>(record.size()),
                                         nullptr);
        }
        CPFileSpec file(root / "Courant.cpt");
        short position = 0;
        // CheckModule takes the account's position in the group, so what AddCompte returns is
        // first turned into one.
        EXPECT_TRUE(group->GetCompteIndex(group->AddCompte(file, 0), &position));
        group->CheckModule(position, kORVUserCrossTablesModule, true);
        // made gives up the account here and must not be used afterwards; member is a plain
        // pointer that the fixture does not delete.
        member = CompteFixture::Open(std::move(made));
        // Entries of the member alone.
        Categorie orphelin;
        member->GetCategories().AddResource(kOrphelin, PStr("Orphelin"), &orphelin, sizeof orphelin, nullptr);
        std::vector<unsigned char> record(std::max(member->GetTiers().GetDefaultSize(), 1u));
        member->GetTiers().AddResource(kInconnu, PStr("Inconnu"), record.data(),
                                       static_cast<unsigned int>(record.size()), nullptr);
        // The results are kept because the details give their lines by opPosition, which Listed
        // collects for comparison.
        a = Add(100, kVentes, kAlpha);
        b = Add(30, kVentes, 0);
        c = Add(15, kVentes, kInconnu);
        d = Add(20, kVentes, kGamma);
        e = Add(12, kOrphelin, kAlpha);
        f = Add(5, 0, 0);
        Add(-40, kLoyer, kAlpha, 4);  // out of the months
        // The group has taken the member's new entries: it names them its
        // own way, which leaves the member's without namesake.
        for (CPResourceSet* set :
             {static_cast<CPResourceSet*>(&group->GetCategories()), static_cast<CPResourceSet*>(&group->GetTiers())})
            for (const char* name : {"Orphelin", "Inconnu"})
                if (set->ResourceExists(PStr(name)))
                    set->SetResourceName(set->GetResourceID(PStr(name)), PStr("Autre nom"));
        // The new names in the group's sets must not have reached the member, or c and e would
        // match again. A failure here stops the test before its body runs.
        ASSERT_TRUE(member->GetCategories().ResourceExists(PStr("Orphelin")));
        ASSERT_TRUE(member->GetTiers().ResourceExists(PStr("Inconnu")));
        ASSERT_FALSE(group->GetCategories().ResourceExists(PStr("Orphelin")));
        ASSERT_FALSE(Tiers().ResourceExists(PStr("Inconnu")));
    }

    CPResourceSet_T<UserTiers>& Tiers() { return dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers()); }
    short GroupID(CPResourceSet& set, const char* name) { return set.GetResourceID(PStr(name)); }
    // The date and mois name the same month, so a line is in or out of the span whichever of the
    // two is looked at.
    unsigned int Add(double montant, short categorie, short tiers, unsigned short month = 3)
    {
        Operation op = MakeOp(montant, 0, kOpPointee, 10);
        op.date = CPGetDate(10, month, 2024);
        op.mois = month;
        op.categorie = categorie;
        op.tiers = tiers;
        return AddOp(*member, op);
    }
    // The callers pass a filter made with new and leave it to OpenOwned. Items are numbered from
    // 1, and the set makes their order irrelevant.
    std::set<unsigned int> Listed(ORVDetailFilter* filter)
    {
        auto detail = OpenOwned(filter);
        std::set<unsigned int> listed;
        for (unsigned int i = 1; i <= detail->GetNbOfItems(); ++i) {
            DetailItem line;
            detail->GetDetailItem(i, &line);
            EXPECT_EQ(line.compte, member);
            listed.insert(line.opPosition);
        }
        return listed;
    }

    // March 2024 alone, with both signs of amounts, so the -40 of April must appear in no list.
    ORVUserSuiviCroiseSpan span{false, 7, kMontantBoth, kTvaFilterTTC, 3, 2024, 3, 2024};
    MemoryCompte* member = nullptr;
    unsigned int a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

TEST_F(UserSuiviCroiseFilters, EachFigureListsWhatItCountsUndefinedLinesAndNamesakesIncluded)
{
    ORVUserCategorieHandler categories(group->AsSetsOwner());
    ORVUserTiersHandler tiers(group->AsSetsOwner());
    const short ventes = GroupID(group->GetCategories(), "Ventes");
    const short alpha = GroupID(Tiers(), "Alpha");
    using Lines = std::set<unsigned int>;
    // The undefined line lists the lines without entry and those whose
    // entry has no namesake in the group.
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseCellDetailFilter(*group, categories, tiers, ventes, 0, span)),
              (Lines{b, c}));
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseCellDetailFilter(*group, categories, tiers, 0, alpha, span)), (Lines{e}));
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseCellDetailFilter(*group, categories, tiers, 0, 0, span)), (Lines{f}));
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseCellDetailFilter(*group, categories, tiers, ventes, alpha, span)),
              (Lines{a}));
    // A row's total with the undefined column shown, then without it.
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseLineTotalDetailFilter(*group, categories, ventes, tiers, false, true, span)),
              (Lines{a, b, c, d}));
    // The two flags say whether the other list is held to its defined entries and whether its
    // undefined line is shown. False and true take the whole row, 165; true and false drop b,
    // which has no third party, and c, whose party the group lacks, which leaves 120.
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseLineTotalDetailFilter(*group, categories, ventes, tiers, true, false, span)),
              (Lines{a, d}));
    // A column's total of the undefined column.
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseLineTotalDetailFilter(*group, tiers, 0, categories, false, true, span)),
              (Lines{b, c, f}));
    EXPECT_EQ(
        Listed(new ORVUserSuiviCroiseTotalDetailFilter(*group, categories, false, true, tiers, false, true, span)),
        (Lines{a, b, c, d, e, f}));
    // Both lists are held to their defined entries: b and c fail on the third party, e on the
    // category, f on both.
    EXPECT_EQ(
        Listed(new ORVUserSuiviCroiseTotalDetailFilter(*group, categories, true, false, tiers, true, false, span)),
        (Lines{a, d}));
    // With both category flags true, the first one wins: e has a known third party and would be
    // listed if undefined categories counted.
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseTotalDetailFilter(*group, categories, true, true, tiers, true, false, span)),
              (Lines{a, d}));

    // Over the customers, the supplier has no namesake either.
    ORVUserClientsSet clients(Tiers());
    ORVUserTiersHandler customers(group->AsSetsOwner(), clients);
    // Gamma is a supplier, so the customers' set does not hold it and d moves to the undefined
    // line.
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseCellDetailFilter(*group, categories, customers, ventes, 0, span)),
              (Lines{b, c, d}));
    EXPECT_EQ(
        Listed(new ORVUserSuiviCroiseLineTotalDetailFilter(*group, categories, ventes, customers, true, false, span)),
        (Lines{a}));
}

TEST_F(UserSuiviCroiseFilters, ACellFollowsARenameOfItsEntriesInTheGroupAndItsMembers)
{
    ORVUserCategorieHandler categories(group->AsSetsOwner());
    ORVUserTiersHandler tiers(group->AsSetsOwner());
    const short ventes = GroupID(group->GetCategories(), "Ventes");
    // The pointer is kept to ask the filter for its name after the rename, so detail has to stay
    // alive until then.
    auto* filter =
        new ORVUserSuiviCroiseCellDetailFilter(*group, categories, tiers, ventes, GroupID(Tiers(), "Alpha"), span);
    auto detail = OpenOwned(filter);
    // The rename goes through the group and not through its set, as SetUp does, so that the
    // member's category is renamed too.
    group->RenameCategorie(ventes, PStr("Chiffre"));
    unsigned char name[256] = {0};
    // The qualified call runs this base's version even if the filter's class overrides it.
    EXPECT_EQ(Bytes(filter->ORVUserSuiviCroiseCellFilterAddOn::AddToFilterName(name)), "Chiffre, Alpha");
    // A new filter still finds a, which it could not do if the account had kept the name Ventes.
    EXPECT_EQ(Listed(new ORVUserSuiviCroiseCellDetailFilter(*group, categories, tiers, ventes,
                                                            GroupID(Tiers(), "Alpha"), span)),
              (std::set<unsigned int>{a}));
}

}  // namespace user_suivi_croise_filters_testing
