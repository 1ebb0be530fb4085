// The details of VAT rates over member accounts in memory: the group's
// rates found in each member by name (case and diacritics ignored), every
// rate or the lines without rate, the name following the group's set; the
// account's rates found by ID, the split parts at their own rate, the month
// form of the lines without rate, and the account list's fresh columns.

#include "app/business/vat/ORVCompteTauxTVAListe.h"
#include "app/business/vat/ORVUserTauxTVAFilters.h"
#include "system/MacRoman.h"
#include "tests/app/business/vat/VatTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vat_testing;

namespace {

// The lines listed as (account, type, amount in cents).
using Listed = std::multiset<std::tuple<ORVCompte*, int, long>>;

// Each test puts rates in the set of the group, in those of the member accounts, or in both, adds
// operations that carry the rate IDs of their own account, opens a filter as a detail and compares
// its lines through LinesOf.
class TauxTVAFilters : public VatFixture {
protected:
    // The ID comes from the set and is returned, since the filters are built from it; account
    // rates get the ID the test picks, so the two need not agree.
    short AddGroupRate(const std::string& name)
    {
        CPResourceSet& set = group->GetTVAs();
        const short id = set.GetUniqueID();
        AddListRecord(set, id, Utf8ToMacRoman(name), TauxTVA());
        return id;
    }
    static void AddCompteRate(MemoryCompte& compte, short id, const std::string& name)
    {
        AddListRecord(compte.GetTVAs(), id, Utf8ToMacRoman(name), TauxTVA());
    }
    // An operation of March 2024 at that rate of its account, no VAT
    // amount unless given.
    static unsigned int AddRateOp(MemoryCompte& compte, double montant, short tva, std::vector<SousOperation> lines = {},
                                  CPMonth mois = 3, double montantTva = 0)
    {
        Operation op = MakeOp(montant, montantTva);
        // An ID in the account's own set, not in the group's; 0 means no rate.
        op.tva = tva;
        // Month and date are set together so that the two agree; the day is fixed at the 10th.
        op.mois = mois;
        op.date = CPGetDate(10, mois, 2024);
        return AddOp(compte, op, std::move(lines));
    }
    // A split part carries its own rate and month, independent of the operation it is added to;
    // the month must be given when the operation is not in March.
    static SousOperation Split(double montant, short tva, CPMonth mois = 3)
    {
        SousOperation line = MakeSousOp(montant, 0);
        line.tva = tva;
        line.mois = mois;
        return line;
    }
    // Builds a multiset, so the order of the lines does not matter but a line listed twice does.
    // The sign and VAT flags are read because the call fills them, and are left out of the
    // comparison.
    static Listed LinesOf(ORVDetail& detail)
    {
        Listed listed;
        // Detail items are numbered from 1, so the count itself is included.
        for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i) {
            DetailItem line;
            detail.GetDetailItem(i, &line);
            double amount = 0;
            bool positive = false;
            bool vat = false;
            detail.GetDetailItemInfos(line, &amount, &positive, &vat);
            // Rounding to whole cents makes the amounts comparable exactly: 65.00 becomes 6500.
            listed.emplace(line.compte, line.type, std::lround(amount * 100));
        }
        return listed;
    }
    // Lists the lines again under the current rate names; the tests call it after a rename or a
    // removal, before they compare lines.
    static void Reload(ORVDetail& detail)
    {
        detail.Reset();
        detail.Preload();
    }
    static std::string Text(const unsigned char* text) { return MacRomanToUtf8(Bytes(text)); }
    // The text is converted before the local buffer goes out of scope.
    static std::string FilterName(ORVDetailFilter& filter)
    {
        unsigned char name[256];
        return Text(filter.GetFilterName(name));
    }
    // Returns a bare pointer meant for OpenOwned. A test that keeps the pointer may use it only
    // while the opened detail lives.
    ORVUserTauxTVADetailFilter* GroupFilter(short tauxID)
    {
        return new ORVUserTauxTVADetailFilter(*group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, tauxID);
    }

    static constexpr int kOp = kORVDetailOperation;
    static constexpr int kSplit = kORVDetailSousOperation;
};

// The group's rates -------------------------------------------------------------------------------

TEST_F(TauxTVAFilters, AGroupRateListsTheMembersLinesAtTheirCopiesOfItsNameInAnySpellingAndNoOther)
{
    // The group's set keeps names unique byte for byte: two rates of one
    // name differ in case.
    const short normale = AddGroupRate("TVA normale");
    const short normaleBis = AddGroupRate("Tva Normale");
    const short reduit = AddGroupRate("Taux réduit");
    AddCompteRate(*euros, 901, "TVA NORMALE");
    AddCompteRate(*euros, 902, "TAUX REDUIT");
    // A rate with an ID but no name; operations at it count with those that have no rate at all.
    AddCompteRate(*euros, 903, "");
    AddCompteRate(*dollars, 911, "tva normale");
    AddCompteRate(*dollars, 912, "taux reduit");
    AddRateOp(*euros, 10, 901);
    AddRateOp(*euros, 20, 902);
    AddRateOp(*euros, 30, 0);
    AddRateOp(*euros, 40, 903);
    // This rate matches none of the group's names and is not nameless either, so the 50 appears in
    // no row below.
    AddRateOp(*euros, 50, RateID(*euros, kVente20));
    AddRateOp(*dollars, 60, 911);
    // The part of 5 goes to rate 911 and leaves 70 - 5 = 65 on the operation at 912, hence 500 and
    // 6500 cents in different rows.
    AddRateOp(*dollars, 70, 912, {Split(5, 911)});

    struct Case {
        const char* what;
        short taux;
        Listed lines;
    };
    // The first two rows are equal because "TVA normale" and "Tva Normale" match the same account
    // rates, though their group IDs differ.
    const std::vector<Case> cases = {
        {"capitals and another id", normale, {{euros, kOp, 1000}, {dollars, kOp, 6000}, {dollars, kSplit, 500}}},
        {"two group rates of one name list each other's lines",
         normaleBis,
         {{euros, kOp, 1000}, {dollars, kOp, 6000}, {dollars, kSplit, 500}}},
        {"accents ignored", reduit, {{euros, kOp, 2000}, {dollars, kOp, 6500}}},
        {"rate 0: the lines without rate and those at a rate without name", 0, {{euros, kOp, 3000}, {euros, kOp, 4000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto detail = OpenOwned(GroupFilter(c.taux));
        EXPECT_EQ(LinesOf(*detail), c.lines);
    }
}

TEST_F(TauxTVAFilters, EveryRateKeepsTheLinesWithoutRateOnlyWhenAskedAndTheMonthsBoundTheLines)
{
    const short normale = AddGroupRate("TVA normale");
    AddCompteRate(*euros, 901, "TVA normale");
    AddRateOp(*euros, 10, 901);
    AddRateOp(*euros, 20, 0);
    // April at the rate and, on the next line, May without one: two months outside the March
    // filter, which the range filters then pick up.
    AddRateOp(*euros, 30, 901, {}, 4);
    AddRateOp(*euros, 40, 0, {}, 5);

    // The flag decides whether March operations without rate join those that have one.
    auto month = [&](bool sansTaux) {
        return OpenOwned(new ORVUserTauxTVAMonthDetailFilter(*group, false, kORVStatusAll, kMontantBoth,
                                                             kTvaFilterTTC, sansTaux, 3, 2024));
    };
    // The 20 has no rate and drops out; with the flag set, on the next line, it comes back.
    EXPECT_EQ(LinesOf(*month(false)), (Listed{{euros, kOp, 1000}}));
    EXPECT_EQ(LinesOf(*month(true)), (Listed{{euros, kOp, 1000}, {euros, kOp, 2000}}));

    // Both end months are included: April gives the 30 and May the 40, which has no rate but is
    // asked for.
    auto months = OpenOwned(new ORVUserTauxTVAMonthsDetailFilter(*group, false, kORVStatusAll, kMontantBoth,
                                                                 kTvaFilterTTC, true, 4, 2024, 5, 2024));
    EXPECT_EQ(LinesOf(*months), (Listed{{euros, kOp, 3000}, {euros, kOp, 4000}}));

    // One rate over March and April gives 10 and 30. The 20 falls in the range but has no rate.
    auto one = OpenOwned(new ORVUserTauxTVATauxTVAMonthsDetailFilter(*group, false, kORVStatusAll, kMontantBoth,
                                                                     kTvaFilterTTC, normale, 3, 2024, 4, 2024));
    EXPECT_EQ(LinesOf(*one), (Listed{{euros, kOp, 1000}, {euros, kOp, 3000}}));
    auto oneMonth = OpenOwned(new ORVUserTauxTVATauxTVAMonthDetailFilter(*group, false, kORVStatusAll, kMontantBoth,
                                                                         kTvaFilterTTC, normale, 4, 2024));
    EXPECT_EQ(LinesOf(*oneMonth), (Listed{{euros, kOp, 3000}}));
}

TEST_F(TauxTVAFilters, AGroupRateFollowsItsRenamingAndAfterItsRemovalMatchesOnlyRatesWithoutName)
{
    const short normale = AddGroupRate("TVA normale");
    AddCompteRate(*euros, 901, "TVA normale");
    AddCompteRate(*euros, 902, "TVA PLEINE");
    AddCompteRate(*euros, 903, "");
    AddRateOp(*euros, 10, 901);
    AddRateOp(*euros, 20, 902);
    AddRateOp(*euros, 30, 903);
    // The pointer is kept next to the detail so that the name of the filter can be read after the
    // rate changes.
    auto* filter = GroupFilter(normale);
    auto detail = OpenOwned(filter);
    ASSERT_EQ(LinesOf(*detail), (Listed{{euros, kOp, 1000}}));
    // The last 13 characters are the separator of 2 and the name of 11; what comes before them is
    // not checked here.
    EXPECT_EQ(FilterName(*filter).substr(FilterName(*filter).size() - 13), ", TVA normale") << FilterName(*filter);
    unsigned char empty[256] = {};
    // Added to an empty name, the rate comes without the leading separator.
    EXPECT_EQ(Text(filter->AddToFilterName(empty)), "TVA normale");

    // Only the group's rate is renamed. The accounts keep their names, so the match moves from 901
    // to 902, whose "TVA PLEINE" differs just in case.
    group->GetTVAs().SetResourceName(normale, PStr("TVA pleine").bytes);
    // The new name is read before the reload, so it does not depend on the lines being rebuilt.
    EXPECT_EQ(Text(filter->GetTauxName()), "TVA pleine");
    Reload(*detail);
    EXPECT_EQ(LinesOf(*detail), (Listed{{euros, kOp, 2000}}));

    group->GetTVAs().RemoveResource(normale);
    // The filter keeps the ID of the removed rate; its name now reads as empty, which is what
    // makes it match the nameless 903 and its 30.
    EXPECT_EQ(filter->tauxID, normale);
    EXPECT_EQ(Text(filter->GetTauxName()), "");
    Reload(*detail);
    EXPECT_EQ(LinesOf(*detail), (Listed{{euros, kOp, 3000}})) << "only the account's rate without name";
}

TEST_F(TauxTVAFilters, AGroupRateCriterionOutlivingTheGroupKeepsItsLastName)
{
    const short normale = AddGroupRate("TVA normale");
    // Built on its own, without a filter or a detail, so that it can be kept past the end of the
    // group.
    auto addOn = std::make_unique<ORVUserTauxTVAFilterAddOn>(*group, normale);
    // Must come before the group is destroyed: on this notice the add-on drops its pointer to the
    // group's set.
    group->BroadcastIsBeingClosed();
    EXPECT_EQ(addOn->tauxSet, nullptr);
    // The global is cleared before the group goes, so nothing reaches a destroyed group through
    // it.
    gUserPrefs = nullptr;
    container.reset();
    group.reset();
    unsigned char name[256] = {};
    // With the set gone, the name can only come from what the add-on kept itself.
    EXPECT_EQ(Text(addOn->AddToFilterName(name)), "TVA normale");
    // Destroyed here on purpose, after the group, so its destructor also runs without the set.
    addOn.reset();
}

// The account's rates -----------------------------------------------------------------------------

TEST_F(TauxTVAFilters, AnAccountRateIsItsIdTheSplitPartsGoingToTheirOwnRate)
{
    // Two rates of one name in the same account: a match by name would mix them, a match by ID
    // keeps them apart.
    AddCompteRate(*euros, 901, "TVA normale");
    AddCompteRate(*euros, 902, "TVA normale");
    AddRateOp(*euros, 10, 901);
    // The parts of 5 and 7 leave 20 - 5 - 7 = 8 on the operation. The 7 stays a line of its own
    // although it has the same rate as the operation.
    AddRateOp(*euros, 20, 902, {Split(5, 901), Split(7, 902)});
    AddRateOp(*euros, 30, 0);

    // Held by a smart pointer while its fields are checked, then released to OpenOwned.
    auto first = std::make_unique<ORVCompteTauxTVADetailFilter>(*euros, 901);
    EXPECT_EQ(first->filterKind, kORVCompteTauxTVAFilterKind);
    EXPECT_EQ(first->sortColumn, 2);
    auto detail = OpenOwned(first.release());
    EXPECT_EQ(LinesOf(*detail), (Listed{{euros, kOp, 1000}, {euros, kSplit, 500}}));
    auto second = OpenOwned(new ORVCompteTauxTVADetailFilter(*euros, 902));
    EXPECT_EQ(LinesOf(*second), (Listed{{euros, kOp, 800}, {euros, kSplit, 700}}));
}

TEST_F(TauxTVAFilters, TheAccountMonthFormWithoutRateListsThatMonthsLinesWithoutRate)
{
    AddCompteRate(*euros, 901, "TVA normale");
    AddRateOp(*euros, 10, 901);
    AddRateOp(*euros, 20, 0);
    AddRateOp(*euros, 30, 0, {}, 4);
    // This form takes no rate ID, just the month. The 10 has a rate and the 30 is in April, which
    // leaves the 20.
    auto* month = new ORVCompteTauxTVAMonthDetailFilter(*euros, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC, 3,
                                                        2024);
    // Read before the filter is handed over on the next line, where the detail is a temporary gone
    // at the end of the statement.
    EXPECT_EQ(month->filterKind, kORVCompteTauxTVAMonthFilterKind);
    EXPECT_EQ(LinesOf(*OpenOwned(month)), (Listed{{euros, kOp, 2000}}));
    // The range opens in February, before the first operation; of its lines only the March 10 is
    // at rate 901.
    auto months = OpenOwned(new ORVCompteTauxTVATauxTVAMonthsDetailFilter(*euros, false, kORVStatusAll, kMontantBoth,
                                                                          kTvaFilterTTC, 901, 2, 2024, 4, 2024));
    EXPECT_EQ(LinesOf(*months), (Listed{{euros, kOp, 1000}}));
}

TEST_F(TauxTVAFilters, AnAccountRateRenamedOrRemovedChangesTheNameAndKeepsItsLinesById)
{
    AddCompteRate(*euros, 901, "TVA normale");
    AddRateOp(*euros, 10, 901);
    auto* filter = new ORVCompteTauxTVADetailFilter(*euros, 901);
    auto detail = OpenOwned(filter);
    EXPECT_NE(FilterName(*filter).find(", TVA normale"), std::string::npos) << FilterName(*filter);

    // The operation holds the ID, not the name, so a rename touches the wording alone.
    euros->GetTVAs().SetResourceName(901, PStr("TVA 20").bytes);
    EXPECT_EQ(Text(filter->GetTauxName()), "TVA 20");
    EXPECT_NE(FilterName(*filter).find(", TVA 20"), std::string::npos) << FilterName(*filter);

    euros->GetTVAs().RemoveResource(901);
    EXPECT_EQ(Text(filter->GetTauxName()), "");
    Reload(*detail);
    // The operation still carries 901, so the line stays after the removal, whereas a group rate,
    // matched by name, would lose it.
    EXPECT_EQ(LinesOf(*detail), (Listed{{euros, kOp, 1000}}));
}

TEST_F(TauxTVAFilters, TheAccountListShowsTheNameAloneThenTheOrderColumnInAFreshLayout)
{
    ORVCompteTauxTVAListe liste(*euros);
    EXPECT_EQ(liste.GetColumnsID(), 10035);
    // All seven columns must have a header, but the first alone is shown in a fresh layout.
    for (unsigned short id = 1; id <= 7; ++id) {
        // Declared inside the loop so that no value from the previous column can pass for this
        // one's.
        bool always = false, shown = false;
        short width = 0, min = 0, max = 0, before = 0;
        unsigned short style = 0;
        unsigned char title[256] = {};
        ASSERT_TRUE(liste.GetHeader(id, &always, &shown, &width, &min, &max, title, &style, &before)) << id;
        EXPECT_EQ(shown, id == 1) << id;
        if (id == 1) {
            EXPECT_EQ(Text(title), "Nom");
            EXPECT_EQ(width, 250);
        }
    }
    bool always = false, shown = false;
    short width = 0, min = 0, max = 0, before = 0;
    unsigned short style = 0;
    unsigned char title[256] = {};
    // The order column has its own ID and is asked for apart from the loop.
    ASSERT_TRUE(liste.GetHeader(kORVDataCustomOrderColumn, &always, &shown, &width, &min, &max, title, &style, &before));
    EXPECT_EQ(Text(title), "Tri");
    // Either flag is enough: the column counts as visible if it is permanent or shown at first.
    EXPECT_TRUE(always || shown);
}

}  // namespace
