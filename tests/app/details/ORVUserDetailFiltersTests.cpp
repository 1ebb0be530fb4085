// The group detail filters over member accounts in memory: which members
// they load, how they follow members opening, closing and leaving a module,
// the conversion into the group's currency, the reloads on currency
// changes, the month filters, the summary lines of the totals and the
// treasury, the global detail and the find, and the group's closing.

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/application/ORVContainer.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/details/DetailTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace detail_testing;

namespace {

// These tests drive real group filters over accounts kept in memory. A test adds members to the
// group, opens some of them, opens a detail over a filter, then sends by hand the message an
// account would send. The detail is then read back through its lines and totals. The helpers
// change an account and announce the change as separate steps, so a test decides what the filter
// hears and what a later reload finds.
class UserFilters : public DetailFixture {
protected:
    void SetUp() override
    {
        DetailFixture::SetUp();
        // The group follows the accounts opening and closing, as it does once
        // the container is there.
        container->AddListener(group.get(), true);
    }

    // A member of the group over `fileName`, not open yet, taking part in
    // the balances.
    std::unique_ptr<MemoryCompte> Member(const std::string& fileName)
    {
        // The account and the group's entry are made separately and meet through the file name.
        // CheckModule takes a position, not an id, hence the lookup in between. The checks are
        // EXPECT and not ASSERT because a fatal assertion cannot be used in a function that
        // returns a value.
        auto made = MakeCompte(fileName, fileName);
        CPFileSpec file(root / fileName);
        const short id = group->AddCompte(file, 0);
        EXPECT_NE(id, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, kORVUserSoldesModule, true);
        return made;
    }
    // The qualified name picks the Open that takes an account, since the plain Open in these tests
    // takes a filter. Ownership is handed over, and the test keeps a bare pointer.
    MemoryCompte* OpenMember(const std::string& fileName) { return CompteFixture::Open(Member(fileName)); }
    short PositionOf(MemoryCompte& member)
    {
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(member.AsGroupMember(), &position));
        return position;
    }

    // The operations listed, by account.
    static std::vector<std::pair<ORVCompte*, unsigned int>> Listed(ORVDetail& detail)
    {
        // Detail lines are numbered from 1. Sorting frees the comparisons from the display order,
        // but it goes by account address first, so an expected list written out in full should
        // hold one account only. With several accounts, use CountOf or the size.
        std::vector<std::pair<ORVCompte*, unsigned int>> listed;
        for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i) {
            DetailItem line;
            detail.GetDetailItem(i, &line);
            listed.emplace_back(line.compte, line.opPosition);
        }
        std::sort(listed.begin(), listed.end());
        return listed;
    }
    // This counts lines, not operations: summary lines count too, and a split operation counts
    // once for each line it shows.
    static long CountOf(ORVDetail& detail, ORVCompte* compte)
    {
        const auto listed = Listed(detail);
        return std::count_if(listed.begin(), listed.end(), [&](const auto& line) { return line.first == compte; });
    }
    // The conversion adds up the amounts by status: opening balances of 10, 20 and 30 count as 60.
    static double Total(ORVDetail& detail)
    {
        ExtMontantSet totals;
        detail.GetTotaux(&totals);
        return double(totals);
    }
    // AddOp runs while the message is being built, so the account already holds the operation when
    // its listeners are told. The returned id lets a test announce a change or a deletion of the
    // same operation later.
    static unsigned int Announce(MemoryCompte& member, Operation op)
    {
        ORVCompteModuleOperation added{AddOp(member, op), &op, nullptr};
        member.BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, &added);
        return added.id;
    }
    // Only the message is sent: the operation held by the account is not rewritten here. `before`
    // should match what the detail last heard, as it describes the state being left.
    static void AnnounceChange(MemoryCompte& member, unsigned int id, Operation before, Operation after)
    {
        ORVCompteModuleOperation changed{id, &before, &after};
        member.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &changed);
    }
    // As with a change, the account itself is left alone, so a later reload can bring the
    // operation back. The deleted operation travels in the first slot, like an added one.
    static void AnnounceDeletion(MemoryCompte& member, unsigned int id, Operation op)
    {
        ORVCompteModuleOperation deleted{id, &op, nullptr};
        member.BroadcastMessage(kORVCompteMessage, kORVCompteOperationDeleted, &deleted);
    }
    // The budget month is set apart from the date and carries no year, which lets a test date an
    // operation in January and budget it for December.
    static Operation Dated(double montant, unsigned short day, unsigned short month, unsigned short year, CPMonth mois)
    {
        Operation op = MakeOp(montant);
        op.date = CPGetDate(day, month, year);
        op.mois = mois;
        return op;
    }
    // The filter is allocated bare because the detail opened over it takes it over. A test that
    // keeps the pointer may use it only while that detail lives.
    ORVUserModuleDetailFilter* Sums() { return new ORVUserSumDetailFilter(*group, false, kORVStatusAll, kMontantBoth); }
    // A selection of every expense, with or without the split-line marker.
    Handle Expenses(bool sousOps, MemoryCompte& of)
    {
        // A `montantSens` of 2 keeps the expenses: of -100, -20 and 30, the first two pass.
        ORVSelectionMask mask;
        mask.montantSens = 2;
        mask.sousOps = sousOps;
        Handle selection = nullptr;
        EXPECT_TRUE(mask.ConvertMaskToSelection(&selection, encoding, of.AsCompteInterface()));
        return selection;
    }

    // The selections are built with this encoding and the filters are given the same one to read
    // them, so the two must stay in step.
    const CPDataEncoding encoding{};
};

// Members opening and closing ---------------------------------------------------------------

TEST_F(UserFilters, OnlyOpenMembersAreListedAndAMemberOpenedLaterAddsItsLinesWithoutAReload)
{
    // Three members are in the group but one is open, so the first total is -10 + 25 = 15. Opening
    // the second brings it to 15 - 40 = -25. The -70 of the third never counts, as that account
    // stays closed.
    MemoryCompte* open = OpenMember("Courant.cpt");
    AddOp(*open, MakeOp(-10));
    AddOp(*open, MakeOp(25));
    auto livret = Member("Livret.cpt");
    AddOp(*livret, MakeOp(-40));
    auto epargne = Member("Epargne.cpt");
    AddOp(*epargne, MakeOp(-70));

    auto detail = OpenOwned(Sums());
    EXPECT_EQ(detail->GetFilter().filterKind, kORVUserSumFilterKind);
    EXPECT_TRUE(detail->GetFilter().showComptes);
    EXPECT_EQ(CountOf(*detail, open), 2);
    EXPECT_DOUBLE_EQ(Total(*detail), 15);
    unsigned char name[256];
    EXPECT_EQ(Bytes(detail->GetFilter().GetOwnerName(name)), "Groupe");

    // Listening starts once the detail is open, so its first loading is not among the messages
    // counted.
    DetailMessages messages;
    detail->AddListener(&messages, true);
    MemoryCompte* livretOpen = CompteFixture::Open(std::move(livret));
    EXPECT_EQ(CountOf(*detail, open), 2);
    EXPECT_EQ(CountOf(*detail, livretOpen), 1);
    EXPECT_DOUBLE_EQ(Total(*detail), -25);
    EXPECT_EQ(std::count(messages.codes.begin(), messages.codes.end(), kORVDetailPreloaded), 0)
        << "the detail is not reloaded";
    EXPECT_EQ(std::count(messages.codes.begin(), messages.codes.end(), kORVDetailItemRemoved), 0);
}

TEST_F(UserFilters, AClosingMemberLeavesNoLineAndTheOthersKeepOneLinePerOperationAcrossReloads)
{
    MemoryCompte* courant = OpenMember("Courant.cpt");
    AddOp(*courant, MakeOp(-10));
    MemoryCompte* livret = OpenMember("Livret.cpt");
    AddOp(*livret, MakeOp(-40));
    AddOp(*livret, MakeOp(-5));
    auto* filter = Sums();
    auto detail = OpenOwned(filter);
    ASSERT_EQ(detail->GetNbOfItems(), 3u);
    EXPECT_TRUE(livret->IsListening(filter));

    // The closing is announced while the account is still there.
    livret->BroadcastIsBeingClosed();
    // The announcement alone must remove the lines and end the listening. The account object lives
    // on until the delete below, which is why it can still send a message here.
    EXPECT_EQ(CountOf(*detail, livret), 0);
    EXPECT_FALSE(livret->IsListening(filter));
    EXPECT_DOUBLE_EQ(Total(*detail), -10);
    Announce(*livret, MakeOp(-99));
    EXPECT_EQ(CountOf(*detail, livret), 0) << "it is followed no more";

    // More reloads: a currency renamed reloads every group detail.
    group->GetDevises().AddResource(1, PStr("EUR"), Devise(), nullptr);
    // The name goes to Euro, EUR and Euro again, so each turn is a real change and causes a
    // reload.
    for (int i = 0; i < 3; ++i)
        group->GetDevises().SetResourceName(1, PStr(i % 2 ? "EUR" : "Euro").bytes);
    const unsigned int added = Announce(*courant, MakeOp(-3));
    // Comparing the whole list, rather than looking for the new line, catches a filter that
    // registers again at each reload and then lists one addition several times.
    EXPECT_EQ(Listed(*detail), (std::vector<std::pair<ORVCompte*, unsigned int>>{{courant, 1}, {courant, added}}));

    delete livret;  // it left the open accounts: the test closes it
    EXPECT_EQ(CountOf(*detail, courant), 2);
}

TEST_F(UserFilters, CurrencyChangesReloadTheDetailAndACurrencyAddedDoesNot)
{
    AddOp(*OpenMember("Courant.cpt"), MakeOp(-10));
    auto& devises = group->GetDevises();
    devises.AddResource(1, PStr("EUR"), Devise(), nullptr);
    Devise dollar;
    dollar.taux = 0.8;
    devises.AddResource(2, PStr("USD"), dollar, nullptr);
    auto detail = OpenOwned(Sums());
    DetailMessages messages;
    detail->AddListener(&messages, true);
    // The count runs from the moment the listener was added, so the figures expected below are
    // cumulative: 1, 2, 3.
    const auto reloads = [&] { return std::count(messages.codes.begin(), messages.codes.end(), kORVDetailPreloaded); };

    devises.AddResource(3, PStr("CHF"), dollar, nullptr);
    EXPECT_EQ(reloads(), 0) << "added";
    dollar.taux = 0.9;
    devises.SetResource(2, dollar);
    EXPECT_EQ(reloads(), 1) << "changed";
    devises.SetResourceName(2, PStr("USDollar").bytes);
    EXPECT_EQ(reloads(), 2) << "renamed";
    // The currency removed is one the test gives to no account, and the reload is still expected.
    devises.RemoveResource(3);
    EXPECT_EQ(reloads(), 3) << "removed";
    // After three reloads the single operation still has a single line, so a reload clears the old
    // lines before loading.
    EXPECT_EQ(detail->GetNbOfItems(), 1u);
}

// Conversion ----------------------------------------------------------------------------------------

TEST_F(UserFilters, AForeignMemberIsConvertedBeforeTheSignAndZeroTestsAndTheTotalsAreInTheGroupsCurrency)
{
    MemoryCompte* euros = OpenMember("Euros.cpt");
    MemoryCompte* dollars = OpenMember("Dollars.cpt");
    MemoryCompte* none = OpenMember("Aucune.cpt");
    UseEurosAndDollars(*dollars);
    euros->devise = group->DeviseNameToCode(PStr("EUR"));
    // A member with no currency is taken at face value: its -10 enters the total unconverted.
    none->devise = 0;
    AddOp(*euros, MakeOp(-100));
    AddOp(*none, MakeOp(-10));
    AddOp(*dollars, MakeOp(-100));
    AddOp(*dollars, MakeOp(0.0001));  // 0.00008 once converted: no line
    auto detail = OpenOwned(new ORVUserSumDetailFilter(*group, false, kORVStatusAll, kMontantCredit));
    EXPECT_EQ(detail->GetNbOfItems(), 0u) << "the tiny receipt converts to nothing";
    auto expenses = OpenOwned(Sums());
    // Four operations give three lines even with both signs accepted, because the zero test drops
    // the tiny receipt after conversion. The total is -100 - 10 - 100 × 0.8 = -190.
    EXPECT_EQ(Listed(*expenses).size(), 3u);
    EXPECT_DOUBLE_EQ(Total(*expenses), -100 - 10 - 80);

    // A change of a dollar operation takes out what was added for it.
    const unsigned int id = Announce(*dollars, MakeOp(-12.34));
    // The expected figure goes through the group's own conversion, so that any rounding done there
    // is matched instead of being worked out again here.
    EXPECT_DOUBLE_EQ(Total(*expenses), -190 + group->DeviseToMontant(dollars->GetCompteDevise(), -12.34));
    AnnounceChange(*dollars, id, MakeOp(-12.34), MakeOp(-50));
    AnnounceDeletion(*dollars, id, MakeOp(-50));
    // The change must take out the converted -12.34 and put in -50 × 0.8 = -40, which the deletion
    // then takes out. Adding and subtracting can leave a tiny floating-point remainder, hence the
    // tolerance.
    EXPECT_NEAR(Total(*expenses), -190, 1e-9);
    ExtMontantSet totals;
    TvaMontant vat;
    expenses->GetTotaux(&totals);
    expenses->GetTvaTotaux(&vat);
    // The totals kept up message by message are read first, then recomputed and read again.
    // Reading them after this call would compare the recomputed totals with themselves.
    expenses->UpdateTotaux();
    ExtMontantSet recomputed;
    TvaMontant recomputedVat;
    expenses->GetTotaux(&recomputed);
    expenses->GetTvaTotaux(&recomputedVat);
    ExpectSameTotals(totals, recomputed, vat, recomputedVat);
}

// Take-part flags ----------------------------------------------------------------------------------

TEST_F(UserFilters, AMemberLeavingTheModuleKeepsNoStaleLine)
{
    MemoryCompte* courant = OpenMember("Courant.cpt");
    AddOp(*courant, MakeOp(-10));
    MemoryCompte* livret = OpenMember("Livret.cpt");
    const unsigned int first = AddOp(*livret, MakeOp(-40));
    auto* filter = Sums();
    auto detail = OpenOwned(filter);
    ASSERT_EQ(detail->GetNbOfItems(), 2u);

    // The account stays open and only its part in the module ends, so this takes another path than
    // a closing but must have the same effect on lines and listening.
    group->CheckModule(PositionOf(*livret), kORVUserSoldesModule, false);
    EXPECT_EQ(Listed(*detail), (std::vector<std::pair<ORVCompte*, unsigned int>>{{courant, 1}}));
    EXPECT_FALSE(livret->IsListening(filter));
    AnnounceDeletion(*livret, first, MakeOp(-40));
    Announce(*livret, MakeOp(-5));
    EXPECT_EQ(detail->GetNbOfItems(), 1u);
    EXPECT_DOUBLE_EQ(Total(*detail), -10);

    group->CheckModule(PositionOf(*livret), kORVUserSoldesModule, true);
    // Two lines, not one: AnnounceDeletion never removed the -40 from the account, and the -5 was
    // added to it while the filter was not listening. The reload reads what the account holds.
    EXPECT_EQ(CountOf(*detail, livret), 2) << "back in, it is loaded again";
}

// Months ------------------------------------------------------------------------------------------

TEST_F(UserFilters, MonthFiltersPlaceABudgetMonthInTheYearOfItsDateAndFollowMoves)
{
    MemoryCompte* member = OpenMember("Courant.cpt");
    // Member enrols an account for the balances only, and the month filters below work on another
    // module.
    group->CheckModule(PositionOf(*member), kORVUserBilanModule, true);
    // Dated 15 January 2025 with budget month 12, this counts for December 2024, not December
    // 2025.
    const unsigned int decemberForJanuary = AddOp(*member, Dated(-1, 15, 1, 2025, 12));
    const unsigned int november = AddOp(*member, Dated(-2, 20, 11, 2024, 11));
    const unsigned int january = AddOp(*member, Dated(-3, 5, 1, 2025, 1));
    const unsigned int february = AddOp(*member, Dated(-4, 5, 2, 2025, 2));
    AddOp(*member, Dated(-5, 5, 3, 2025, 3));
    AddOp(*member, Dated(-6, 5, 10, 2024, 10));
    // The ids come out in ascending order, so the expected lists follow the order in which the
    // operations were added, not their months.
    const auto ids = [](ORVDetail& detail) {
        std::vector<unsigned int> ids;
        for (const auto& line : Listed(detail))
            ids.push_back(line.second);
        return ids;
    };

    auto december = OpenOwned(
        new ORVUserBilanMonthDetailFilter(*group, false, kORVStatusAll, kMontantBoth, 12, 2024, kTvaFilterTTC));
    EXPECT_EQ(ids(*december), (std::vector<unsigned int>{decemberForJanuary}));
    // The span crosses the new year, from November 2024 to February 2025. The March and October
    // operations fall one month outside either end and show that both bounds hold.
    auto span = OpenOwned(new ORVUserBilanMonthsDetailFilter(*group, false, kORVStatusAll, kMontantBoth, 11, 2024, 2,
                                                             2025, kTvaFilterTTC));
    EXPECT_EQ(ids(*span), (std::vector<unsigned int>{decemberForJanuary, november, january, february}));
    EXPECT_EQ(december->GetFilter().filterKind, kORVUserMonthFilterKind);
    EXPECT_EQ(span->GetFilter().filterKind, kORVUserMonthFilterKind);

    // Moved out of December, then into it.
    AnnounceChange(*member, decemberForJanuary, Dated(-1, 15, 1, 2025, 12), Dated(-1, 15, 1, 2025, 1));
    EXPECT_EQ(december->GetNbOfItems(), 0u);
    // Here both the date and the budget month change. The filter must take in an operation it did
    // not list before, so it has to test the new state and not merely look for an existing line.
    AnnounceChange(*member, january, Dated(-3, 5, 1, 2025, 1), Dated(-3, 5, 12, 2024, 12));
    EXPECT_EQ(ids(*december), (std::vector<unsigned int>{january}));
    EXPECT_DOUBLE_EQ(Total(*december), -3);
}

// Summary lines --------------------------------------------------------------------------------------

TEST_F(UserFilters, TotalsAddSixSummaryLinesPerMemberAndReplaceTheOpeningBalancesConverted)
{
    MemoryCompte* euros = OpenMember("Euros.cpt");
    MemoryCompte* dollars = OpenMember("Dollars.cpt");
    UseEurosAndDollars(*dollars);
    euros->devise = group->DeviseNameToCode(PStr("EUR"));
    AddOp(*euros, MakeOp(-10));
    // Only the dollar member gets opening balances; the euro member keeps its own, which add
    // nothing to the total but still have lines.
    dollars->reports = MontantSet(10, 20, 30);
    auto* filter = new ORVUserTotalDetailFilter(*group, false, kORVStatusAll, kMontantBoth);
    auto detail = OpenOwned(filter);
    EXPECT_EQ(CountOf(*detail, euros), 7) << "zero amounts included";
    EXPECT_EQ(CountOf(*detail, dollars), 6);
    // The opening balances make 60 dollars, or 48 once converted, so the total is 38.
    EXPECT_DOUBLE_EQ(Total(*detail), -10 + 0.8 * 60);

    // The new balances must take the place of the old: 0.8 × 600 - 10 = 470. Adding them to the
    // old ones would give 518.
    dollars->SetReportValues(MontantSet(100, 200, 300));
    EXPECT_EQ(CountOf(*detail, dollars), 6);
    EXPECT_DOUBLE_EQ(Total(*detail), -10 + 0.8 * 600);
    std::vector<long> openings;
    for (unsigned int i = 1; i <= detail->GetNbOfItems(); ++i) {
        DetailItem line;
        detail->GetDetailItem(i, &line);
        // The comparison relies on the opening-balance types coming first in the enumeration, up
        // to this one. The capital-gain lines lie beyond it and are left out.
        if (line.compte == dollars && line.type <= kORVDetailReportPrevu) {
            double amount = 0;
            bool positive = false;
            bool vat = false;
            detail->GetDetailItemInfos(line, &amount, &positive, &vat);
            openings.push_back(std::lround(amount));
        }
    }
    std::sort(openings.begin(), openings.end());
    EXPECT_EQ(openings, (std::vector<long>{100, 200, 300})) << "in the account's currency on screen";

    // The capital gains are replaced the same way, converted.
    const MontantSet gains(5, 10, 20);
    PlusValuesChangeData changed{MontantSet(), &gains};
    dollars->BroadcastMessage(kORVCompteMessage, kORVComptePlusValuesChanged, &changed);
    EXPECT_EQ(CountOf(*detail, dollars), 6);
    EXPECT_DOUBLE_EQ(Total(*detail), -10 + 0.8 * 635);

    unsigned char name[256];
    // This filter is never given to a detail, so it can live on the stack: only its name and kind
    // are asked for.
    ORVUserSoldeDetailFilter solde(*group, false, kORVStatusEngage | kORVStatusPointe, kMontantBoth);
    EXPECT_EQ(Bytes(solde.GetFilterName(name)), Bytes(CPUtf8ToPString("Réel", name)));
    EXPECT_EQ(solde.filterKind, kORVUserSoldeFilterKind);
    EXPECT_EQ(filter->filterKind, kORVUserTotalFilterKind);
}

TEST_F(UserFilters, TheTreasuryShowsOpeningLinesOnlyFromTheBeginning)
{
    MemoryCompte* member = OpenMember("Courant.cpt");
    // Up to the day, the detail shows the three opening balances and the operation, hence 4 lines.
    // A single day or a range with a start shows the operation alone.
    member->reports = MontantSet(1, 2, 3);
    AddOp(*member, Dated(-10, 10, 3, 2024, 3));
    const CPDate day = CPGetDate(10, 3, 2024);
    struct Case {
        const char* what;
        ORVUserTresorDetailFilter* filter;
        long lines;
    };
    alignas(16) unsigned char unused[16] = {};
    auto& tresor = reinterpret_cast<ORVUserTresor&>(unused);  // the curve is not kept
    const Case cases[] = {
        {"up to the day",
         new ORVUserTresorDetailFilter(*group, tresor, false, true, kORVStatusAll, kMontantBoth, day, false), 4},
        {"that day", new ORVUserTresorDetailFilter(*group, tresor, false, true, kORVStatusAll, kMontantBoth, day, true),
         1},
        {"a range",
         new ORVUserTresorDetailFilter(*group, tresor, false, true, kORVStatusAll, kMontantBoth, CPGetDate(1, 3, 2024),
                                       day),
         1},
    };
    // The three details stay open together, so the one change of balances below reaches them all.
    std::vector<std::unique_ptr<ORVDetail>> details;
    for (const Case& c : cases)
        details.push_back(OpenOwned(c.filter));
    // The balances change before anything is counted: the two details without opening lines must
    // not gain any from the message, and the first must replace its own, going to -10 + 4 + 5 + 6
    // = 5.
    member->SetReportValues(MontantSet(4, 5, 6));
    for (size_t i = 0; i < details.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(details[i]->GetNbOfItems(), static_cast<unsigned int>(cases[i].lines));
        EXPECT_EQ(details[i]->GetFilter().filterKind, kORVTresorFilterKind);
    }
    EXPECT_DOUBLE_EQ(Total(*details[0]), -10 + 15);
}

// Selections -------------------------------------------------------------------------------------------

TEST_F(UserFilters, TheGlobalDetailListsSplitLinesAndTheFindWholeOperations)
{
    MemoryCompte* member = OpenMember("Courant.cpt");
    // The two split lines, -60 and -40, add up to the operation's -100.
    const unsigned int split = AddOp(*member, MakeOp(-100), {MakeSousOp(-60, 0), MakeSousOp(-40, 0)});
    const unsigned int alone = AddOp(*member, MakeOp(-20));
    AddOp(*member, MakeOp(30));

    auto global = OpenOwned(new ORVUserDetailDetailFilter(*group, kORVUserDetailModule, Expenses(true, *member),
                                                          encoding, PStr("personnalisé").bytes));
    // Each pair is a line type and an amount in hundredths, so -20 reads -2000. Whole operations
    // show as type 3 and split lines as type 5: the split operation appears as its two parts and
    // not as itself.
    EXPECT_EQ(Sorted(LinesOf(*global)), Sorted(Shown{{3, -2000}, {5, -6000}, {5, -4000}}));
    // The selection is built exactly as for the global detail, marker included, so the difference
    // in the result comes from the filter: the find lists the split operation once.
    auto find = OpenOwned(new ORVUserFindDetailFilter(*group, kORVUserDetailModule, Expenses(true, *member), encoding,
                                                      PStr("personnalisé").bytes));
    EXPECT_EQ(Listed(*find), (std::vector<std::pair<ORVCompte*, unsigned int>>{{member, split}, {member, alone}}));
    EXPECT_EQ(find->GetFilter().filterKind, kORVUserSelectionFilterKind);

    auto whole =
        OpenOwned(new ORVUserSelectionDetailFilter(*group, kORVUserDetailModule, false, kORVStatusAll, kMontantBoth,
                                                   Expenses(false, *member), encoding, PStr("Sorties").bytes));
    EXPECT_EQ(Sorted(LinesOf(*whole)), Sorted(Shown{{3, -10000}, {3, -2000}})) << "no split-line criteria";

    // A saved group filter of the totals per filter, with and without
    // split-line criteria, over the operations' budget month.
    group->CheckModule(PositionOf(*member), kORVUserFiltresModule, true);
    alignas(16) unsigned char unused[16] = {};
    auto& filtres = reinterpret_cast<ORVUserFiltres&>(unused);  // the table is not kept
    for (bool sousOps : {false, true}) {
        SCOPED_TRACE(sousOps ? "split-line criteria" : "none");
        ORVSelectionMask mask;
        mask.montantSens = 2;
        mask.sousOps = sousOps;
        // The mask is stored under id 4, the id the filter is given below, so it must be written
        // before the detail opens. The second turn overwrites the first, whose detail is gone by
        // then.
        group->GetFilters().WriteResource(4, PStr("Sorties").bytes, &mask, sizeof mask);
        auto saved = OpenOwned(new ORVUserFiltresFiltreMonthDetailFilter(*group, filtres, false, kORVStatusAll,
                                                                         kMontantBoth, 4, 1, 2024, kTvaFilterTTC));
        const Shown expected = sousOps ? Shown{{3, -2000}, {5, -6000}, {5, -4000}} : Shown{{3, -10000}, {3, -2000}};
        EXPECT_EQ(Sorted(LinesOf(*saved)), Sorted(expected));
        EXPECT_EQ(saved->GetFilter().filterKind, kORVUserFiltresFilterKind);
    }
}

// The group's closing ------------------------------------------------------------------------------------

class NotedFilter : public ORVUserSumDetailFilter {
public:
    NotedFilter(ORVUserPreferences& group, bool* deleted)
        : ORVUserSumDetailFilter(group, false, kORVStatusAll, kMontantBoth), mDeleted(deleted)
    {
    }
    // The flag is written on destruction, so the bool it points to has to outlive the filter.
    ~NotedFilter() override { *mDeleted = true; }

private:
    bool* mDeleted;
};

TEST_F(UserFilters, TheGroupClosingClosesTheDetailAndItsFilter)
{
    AddOp(*OpenMember("Courant.cpt"), MakeOp(-10));
    bool gone = false;
    // Open and not OpenOwned: the test keeps no owner for this detail, because the group's closing
    // is what must destroy it and, with it, the filter.
    Open(new NotedFilter(*group, &gone));
    group->Close();
    EXPECT_TRUE(gone);
}

}  // namespace
