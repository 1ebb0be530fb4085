// The account detail filters over memory accounts: what each lists, its
// name, the opening-balance and capital-gains lines kept current, the
// register's and modules' messages, and the account's closing.

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVContainer.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/details/DetailTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// Turns a UTF-8 literal into the bytes of a Mac Roman Pascal string. Expected names with accents,
// such as "Réel" or "Dépense", have to pass through here before they are compared with
// FilterNameOf; plain ASCII names have the same bytes in both encodings and are compared as they
// are.
std::string MacRoman(const char* text)
{
    unsigned char name[256];
    return Bytes(CPUtf8ToPString(text, name));
}

// Gives the name in the same byte form as MacRoman, with no conversion back to UTF-8.
std::string FilterNameOf(ORVDetailFilter& filter)
{
    unsigned char name[256];
    return Bytes(filter.GetFilterName(name));
}

// Collects the operation positions behind the detail's lines. Being a set, it counts an operation
// shown on several split or VAT lines once and forgets the order of the lines, so tests that care
// about amounts or repeated lines compare LinesOf as well.
std::set<unsigned int> ListedOperations(ORVDetail& detail)
{
    std::set<unsigned int> ops;
    // Items are numbered from 1 to the count inclusive; an empty detail never enters the loop.
    for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i) {
        DetailItem line;
        detail.GetDetailItem(i, &line);
        // The range test relies on the operation, split and VAT types standing together in the
        // enumeration. The opening-balance and capital-gains lines lie outside it, so they put no
        // position in the set.
        if (line.type >= kORVDetailOperation && line.type <= kORVDetailSousOperationTVA)
            ops.insert(line.opPosition);
    }
    return ops;
}

// A record of default values under that name.
void AddNamedRecord(CPResourceSet& set, short id, const char* name)
{
    // The set says how large a record must be, and the whole buffer is then filled with its
    // defaults, so the helper serves modes, scheduled operations and transfer targets alike.
    std::vector<unsigned char> record(set.MinimumRecordBuffer());
    set.GetDefaultResource(id, record.data());
    unsigned char text[256];
    set.AddResource(id, CPUtf8ToPString(name, text), record.data(), static_cast<unsigned int>(record.size()),
                    nullptr);
}

// An account whose capital gains the test sets.
class GainsCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    // Answers with the test's own values, which is how a detail on this account gets amounts for
    // its gains lines.
    void GetPlusValues(MontantSet* values) override { *values = gains; }
    void SetPlusValues(MontantSet& values) override
    {
        // The parameter is a non-const reference, so the requested values are copied before the
        // base class handles them. The member changes only after the base call: whatever asks
        // GetPlusValues during that call still gets the previous gains.
        const MontantSet next = values;
        MemoryCompte::SetPlusValues(values);
        gains = next;
    }
    // Until a test sets them the gains are zero, and the balance detail shows them as lines of 0
    // rather than leaving them out.
    MontantSet gains;
};

// Notes its own deletion.
class NotedSoldeFilter : public ORVCompteSoldeDetailFilter {
public:
    // The filter belongs to the detail opened on it, so the flag set by the destructor tells that
    // the detail has been closed.
    NotedSoldeFilter(ORVCompte& compte, bool* deleted)
        : ORVCompteSoldeDetailFilter(compte, false, false, kORVStatusAll, kMontantBoth), mDeleted(deleted)
    {
    }
    ~NotedSoldeFilter() override { *mDeleted = true; }

private:
    // Borrowed: the flag must outlive the filter, and with it the detail.
    bool* mDeleted;
};

class CompteFilters : public DetailFixture {
protected:
    // Builds an operation whose date and attribution month are set apart. The month carries no
    // year, which is what lets a December date belong to January in the period tests.
    static Operation Dated(double montant, unsigned short day, unsigned short month, unsigned short year,
                           CPMonth mois, OpStatus status = kOpEngagee)
    {
        Operation op = MakeOp(montant, 0, status);
        op.date = CPGetDate(day, month, year);
        op.mois = mois;
        return op;
    }
};

// Periods -----------------------------------------------------------------------

TEST_F(CompteFilters, PeriodsCountAnOperationInTheYearOfItsAttributionMonth)
{
    // The year of an attribution month follows from the operation's date. 20 December 2024 for
    // month 1 counts in January 2025, 5 January 2025 for month 12 in December 2024, and 15 January
    // 2023 for month 11 in November 2022: in each case the year that brings the month nearest to
    // the date.
    const unsigned int decemberForJanuary = AddOp(*compte, Dated(-1, 20, 12, 2024, 1));
    const unsigned int january = AddOp(*compte, Dated(-2, 10, 1, 2025, 1));
    const unsigned int januaryForDecember = AddOp(*compte, Dated(-3, 5, 1, 2025, 12));
    const unsigned int november = AddOp(*compte, Dated(-4, 3, 11, 2024, 11));
    const unsigned int february = AddOp(*compte, Dated(-5, 28, 1, 2025, 2));
    AddOp(*compte, Dated(-6, 15, 1, 2023, 11));  // November 2022
    AddOp(*compte, Dated(-7, 5, 3, 2025, 3));
    // A split line counts in its own month, with its operation's date.
    SousOperation partForJanuary = MakeSousOp(-8, 0);
    // With the operation's date of 28 December 2024, month 1 means January 2025 here too, although
    // the operation itself is attributed to December 2024.
    partForJanuary.mois = 1;
    SousOperation partForDecember = MakeSousOp(-9, 0);
    partForDecember.mois = 12;
    const unsigned int split = AddOp(*compte, Dated(-17, 28, 12, 2024, 12), {partForJanuary, partForDecember});

    // January 2025 takes the two operations of -1 and -2 and only the -8 part of the split one, as
    // a line of type 5. Its -9 part belongs to December and stays out. Amounts in the expected
    // lines are in hundredths, so -8 reads -800.
    auto month = OpenOwned(new ORVCompteMonthDetailFilter(*compte, false, true, kORVStatusAll, kMontantBoth,
                                                          kTvaFilterTTC, 1, 2025));
    EXPECT_EQ(ListedOperations(*month), (std::set<unsigned int>{decemberForJanuary, january, split}));
    EXPECT_EQ(Sorted(LinesOf(*month)), Sorted(Shown{{3, -100}, {3, -200}, {5, -800}}));

    // Both ends of the span are included and it crosses the year: November 2024 and February 2025
    // are in, while November 2022 and March 2025 are out even though one shares its month number
    // with the first end.
    auto months = OpenOwned(new ORVCompteMonthsDetailFilter(*compte, false, false, kORVStatusAll, kMontantBoth,
                                                            kTvaFilterTTC, 11, 2024, 2, 2025));
    EXPECT_EQ(ListedOperations(*months),
              (std::set<unsigned int>{decemberForJanuary, january, januaryForDecember, november, february, split}));
}

// Cheque books ---------------------------------------------------------------------

TEST_F(CompteFilters, AChequeBookListsItsNumbersBehindItsPrefix)
{
    // The book covers A100 to A124: 25 numbers starting at 100, so A125 is the first one past its
    // end and A99 the last one before it.
    Chequier book;
    SetPascal(book.prefix, "A");
    book.first = 100;
    book.number = 25;
    compte->GetChequiers().AddResource(3, PStr("Carnet A").bytes, &book, sizeof book, nullptr);
    std::set<unsigned int> listed;
    // "a105" belongs to the book because the prefix is compared without regard to case. "100" has
    // a fitting number but no prefix, and "B101" a fitting number behind another prefix, so both
    // stay out.
    for (const char* number : {"A100", "A124", "a105", "A125", "B101", "", "A99", "100"}) {
        Operation op = MakeOp(-10);
        SetPascal(op.noCheque, number);
        const unsigned int index = AddOp(*compte, op);
        if (std::string(number) == "A100" || std::string(number) == "A124" || std::string(number) == "a105")
            listed.insert(index);
    }
    auto* filter = new ORVCompteChequierDetailFilter(*compte, 3);
    auto detail = OpenOwned(filter);
    EXPECT_EQ(ListedOperations(*detail), listed);
    EXPECT_EQ(FilterNameOf(*filter), "Carnet A");

    // A book the account does not hold lists nothing.
    auto none = OpenOwned(new ORVCompteChequierDetailFilter(*compte, 9));
    EXPECT_EQ(none->GetNbOfItems(), 0u);
}

// Calls the comparison directly, without an account or a detail, because these limits concern only
// the arithmetic on the number's digits.
TEST_F(CompteFilters, ChequeNumbersAreComparedWithoutWrappingOrOverflow)
{
    // Holds 100 to 124. Reading 4294967396 into 32 bits would wrap it to 100 and wrongly place it
    // in this book.
    Chequier low;
    low.first = 100;
    low.number = 25;
    Chequier high;
    // The book starts at 2147483642 and its 25th number is 2147483666, past the largest 32-bit
    // signed value. An end computed in 32 bits would overflow and lose 2147483647, which is the
    // sixth number of the book; 2147483641 lies just before the first.
    high.first = std::numeric_limits<std::int32_t>::max() - 5;
    high.number = 25;
    struct Case {
        const char* number;
        const Chequier* book;
        bool concerned;
    };
    const Case cases[] = {
        {"4294967396", &low, false},  // 2^32 + 100: its digits do not fit 32 bits
        {"124", &low, true},
        {"2147483647", &high, true},  // the book's end lies beyond 32 bits
        {"2147483641", &high, false},
        {"-5", &low, false},
    };
    for (const Case& c : cases) {
        unsigned char text[256];
        SetPascal(text, sizeof text, c.number);
        EXPECT_EQ(ORVChequeIsInChequier(text, *c.book), c.concerned) << c.number;
    }
}

// Statements ---------------------------------------------------------------------------

TEST_F(CompteFilters, StatementsListReconciledRealOperationsOfExactlyTheirReference)
{
    AddNamedRecord(compte->GetModes(), 2, "Carte");
    // Rows 1, 2, 3 and 5 differ from row 0 in a single field, so a wrong listing points at the
    // criterion that failed. Row 4 changes the mode and moves the reconciliation day to one still
    // inside the span.
    struct Row {
        const char* releve;
        OpStatus status;
        bool fictive;
        short mode;
        unsigned short reconciledDay;
    };
    const Row rows[] = {
        {"R1", kOpPointee, false, 2, 10},  // 0
        {"r1", kOpPointee, false, 2, 10},  // 1: another reference
        {"R1", kOpEngagee, false, 2, 10},  // 2: not reconciled
        {"R1", kOpPointee, true, 2, 10},   // 3: fictive
        {"R1", kOpPointee, false, 1, 12},  // 4: another mode
        {"R1", kOpPointee, false, 2, 25},  // 5: reconciled after the span
    };
    std::vector<unsigned int> ids;
    for (const Row& row : rows) {
        Operation op = MakeOp(-10, 0, row.status);
        SetPascal(op.releve, row.releve);
        op.fictive = row.fictive;
        op.mode = row.mode;
        // The span of the dated filter is judged by this reconciliation date, so it is the date
        // that varies between the rows.
        op.datePointe = CPGetDate(row.reconciledDay, 3, 2024);
        // Kept in the order of the rows, so ids[n] is the operation of row n in the expectations
        // below.
        ids.push_back(AddOp(*compte, op));
    }
    // The plain statement filter looks neither at the mode nor at the reconciliation date, which
    // is why rows 4 and 5 are listed. The reference is compared exactly, case included: "r1" is
    // another statement, unlike the prefix of a cheque book.
    auto* statement = new ORVCompteReleveDetailFilter(*compte, kMontantBoth, PStr("R1").bytes);
    auto detail = OpenOwned(statement);
    EXPECT_EQ(ListedOperations(*detail), (std::set<unsigned int>{ids[0], ids[4], ids[5]}));
    EXPECT_EQ(FilterNameOf(*statement), "R1");

    // Days 10 and 12 fall in the span and day 25 after it, so row 5 drops out of both dated
    // filters.
    const CPDate first = CPGetDate(1, 3, 2024);
    const CPDate last = CPGetDate(20, 3, 2024);
    // A last argument of 0 accepts every mode and leaves the name at the reference alone. A mode's
    // id keeps only its operations and adds the mode's name, giving "R1 Carte" for mode 2.
    auto* anyMode = new ORVCompteReleveDateDetailFilter(*compte, kMontantBoth, PStr("R1").bytes, first, last, 0);
    auto spanned = OpenOwned(anyMode);
    EXPECT_EQ(ListedOperations(*spanned), (std::set<unsigned int>{ids[0], ids[4]}));
    EXPECT_EQ(FilterNameOf(*anyMode), "R1");
    auto* card = new ORVCompteReleveDateDetailFilter(*compte, kMontantBoth, PStr("R1").bytes, first, last, 2);
    auto byCard = OpenOwned(card);
    EXPECT_EQ(ListedOperations(*byCard), (std::set<unsigned int>{ids[0]}));
    EXPECT_EQ(FilterNameOf(*card), "R1 Carte");
}

// Entries of the account's lists ------------------------------------------------------------

TEST_F(CompteFilters, ListEntriesKeepTheirOperationsAndNameTheDetail)
{
    // Each filter below takes its name from the record with its id, so the records must be in the
    // account's lists before the names are read.
    AddNamedRecord(compte->GetModes(), 4, "Virement");
    AddNamedRecord(compte->GetOpAutomatiques(), 5, "Loyer mensuel");
    AddNamedRecord(compte->GetTargets(), 6, "Livret");
    Operation op = MakeOp(-10);
    op.mode = 4;
    const unsigned int byMode = AddOp(*compte, op);
    // Starting again from MakeOp clears the field set before. Otherwise this operation would still
    // carry mode 4 and be listed by the mode filter as well.
    op = MakeOp(-20);
    op.automatique = 5;
    const unsigned int scheduled = AddOp(*compte, op);
    op = MakeOp(30);
    op.virementId = 6;
    const unsigned int transfer = AddOp(*compte, op);
    // Carries none of the three links, so it must appear in no list.
    AddOp(*compte, MakeOp(-40));

    struct Case {
        // The detail opened in the loop takes the filter over, so this pointer may be read only
        // while that detail lives.
        ORVCompteDetailFilter* filter;
        unsigned int expected;
        const char* name;
    };
    const Case cases[] = {
        {new ORVCompteModeDetailFilter(*compte, 4), byMode, "Virement"},
        {new ORVCompteAutomatiqueDetailFilter(*compte, 5), scheduled, "Loyer mensuel"},
        {new ORVCompteDestinationDetailFilter(*compte, 6), transfer, "Livret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto detail = OpenOwned(c.filter);
        EXPECT_EQ(ListedOperations(*detail), (std::set<unsigned int>{c.expected}));
        EXPECT_EQ(FilterNameOf(*c.filter), c.name);
        EXPECT_EQ(c.filter->filterKind, kORVCompteFilterKind);
    }
}

// The register ----------------------------------------------------------------------------------

TEST_F(CompteFilters, ARegisterClassesEveryLineByTheSignOfItsWholeOperation)
{
    // The parts add up to 50 here and to -50 in the next operation, and both contain a part of 80.
    // Only the sign of the sum tells them apart: asked for receipts, the filter lists the first 80
    // and leaves out the second, and the receipt's part of -30 is not listed either.
    const unsigned int receipt = AddOp(*compte, MakeOp(50), {MakeSousOp(80, 0), MakeSousOp(-30, 0)});
    AddOp(*compte, MakeOp(-50), {MakeSousOp(80, 0), MakeSousOp(-130, 0)});
    ORVCompteList list(*compte);
    // The filter reads the lines the register holds, so the register has to be loaded before the
    // detail opens.
    list.Preload();
    auto* filter = new ORVCompteListDetailFilter(list, false, false, kORVStatusAll, kMontantCredit, kTvaFilterTTC);
    auto detail = OpenOwned(filter);
    EXPECT_EQ(LinesOf(*detail), (Shown{{5, 8000}}));
    EXPECT_EQ(ListedOperations(*detail), (std::set<unsigned int>{receipt}));

    // It follows the register, not the account.
    list.Reset();
    // The detail is not reopened: the register's own messages empty it and fill it again.
    EXPECT_EQ(detail->GetNbOfItems(), 0u);
    list.Preload();
    EXPECT_EQ(LinesOf(*detail), (Shown{{5, 8000}}));
    list.Preload();
    EXPECT_EQ(LinesOf(*detail), (Shown{{5, 8000}})) << "a preload without a reset does not double the lines";
    Operation later = MakeOp(70);
    // The operation is already in the account when its message is sent by hand, yet the detail
    // stays at one line until the register itself adds the operation below.
    ORVCompteModuleOperation added{AddOp(*compte, later), &later, nullptr};
    compte->BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, &added);
    EXPECT_EQ(detail->GetNbOfItems(), 1u) << "the account's own message is not followed";
    list.AddOperation(added.id, later);
    EXPECT_EQ(Sorted(LinesOf(*detail)), Sorted(Shown{{3, 7000}, {5, 8000}}));
}

// Balances and totals ----------------------------------------------------------------------------

TEST_F(CompteFilters, ABalanceListsItsStatusesOpeningAndGainsLinesAndFollowsTheirChanges)
{
    // Declared before the detail so that, destroyed in reverse order, the detail goes while its
    // account still exists.
    GainsCompte own("Banque");
    // The values are planned, committed and reconciled, in that order. The mask below leaves out
    // planned, so 2 shows as line type 1, 3 as line type 0, and the 1 has no line.
    own.reports = MontantSet(1, 2, 3);
    AddOp(own, MakeOp(-10, 0, kOpPrevue));
    AddOp(own, MakeOp(-20, 0, kOpEngagee));
    AddOp(own, MakeOp(-40, 0, kOpPointee));
    auto* filter = new ORVCompteSoldeDetailFilter(own, false, false, kORVStatusEngage | kORVStatusPointe,
                                                  kMontantBoth);
    auto detail = OpenOwned(filter);
    EXPECT_EQ(FilterNameOf(*filter), MacRoman("Réel"));
    EXPECT_EQ(filter->filterKind, kORVCompteSoldeFilterKind);
    EXPECT_EQ(Sorted(LinesOf(*detail)), Sorted(Shown{{0, 300}, {1, 200}, {7, 0}, {8, 0}, {3, -2000}, {3, -4000}}));

    MontantSet reports(5, 6, 7);
    own.SetReportValues(reports);
    // SetPlusValues takes a non-const reference, so the values need a named object.
    MontantSet gains(0.5, 1.5, 2.5);
    own.SetPlusValues(gains);
    // There are six lines before and after: the opening and gains lines take their new amounts
    // instead of being added a second time, and the operations keep theirs.
    EXPECT_EQ(Sorted(LinesOf(*detail)), Sorted(Shown{{0, 700}, {1, 600}, {7, 250}, {8, 150}, {3, -2000}, {3, -4000}}))
        << "replaced, and still no planned line";
    // The totals kept up to date through the changes are read before UpdateTotaux rebuilds them.
    // Read afterwards, both sets would come from the rebuild and the comparison would prove
    // nothing.
    ExtMontantSet totals;
    detail->GetTotaux(&totals);
    ExtMontantSet recomputed;
    TvaMontant vat;
    TvaMontant recomputedVat;
    detail->GetTvaTotaux(&vat);
    detail->UpdateTotaux();
    detail->GetTotaux(&recomputed);
    detail->GetTvaTotaux(&recomputedVat);
    ExpectSameTotals(totals, recomputed, vat, recomputedVat);

    // Other masks name their balances, or not.
    for (auto [mask, name] : {std::pair{kORVStatusAll, "Final"}, std::pair{kORVStatusPointe, "En banque"},
                              std::pair{kORVStatusPrevu, ""}}) {
        // The filter is never opened: its name depends on its own settings, not on a detail. A
        // mask that stands for no balance gives an empty name.
        ORVCompteSoldeDetailFilter other(own, false, false, mask, kMontantDebit);
        EXPECT_EQ(FilterNameOf(other), name) << mask;
    }
}

TEST_F(CompteFilters, ClosingTheAccountClosesEveryDetailOnIt)
{
    // The call is qualified because Open on its own, in this fixture, opens a detail over a
    // filter. The account is held by a bare pointer so that the test can delete it itself.
    MemoryCompte* opened = CompteFixture::Open(MakeCompte("Banque.cpt", "Banque"));
    AddOp(*opened, MakeOp(-10));
    bool firstGone = false;
    bool secondGone = false;
    bool otherGone = false;
    // Neither detail has an owner in the test, since the account's closing deletes them; an owning
    // pointer would delete them a second time. There are two because the first leaves the
    // account's listeners while the closing is still being announced, and the second must be
    // reached all the same.
    Open(new NotedSoldeFilter(*opened, &firstGone));
    Open(new NotedSoldeFilter(*opened, &secondGone));
    auto other = OpenOwned(new NotedSoldeFilter(*compte, &otherGone));
    delete opened;  // it announces its closing, as the account file does
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondGone);
    EXPECT_FALSE(otherGone) << "a detail on another account stays";
}

// The treasury --------------------------------------------------------------------------------------

TEST_F(CompteFilters, TheTreasuryFromTheBeginningHasTheOpeningBalancesOneDayNone)
{
    compte->reports = MontantSet(1, 2, 3);
    // The reconciliation date decides, not the operation's own. This one is in through 15 March,
    // the one dated 30 March is out because it was reconciled on 2 April, and the one dated 1
    // April is in because it was reconciled on 31 March, the last day itself.
    Operation op = Dated(-10, 10, 3, 2024, 3, kOpPointee);
    op.datePointe = CPGetDate(15, 3, 2024);
    const unsigned int inside = AddOp(*compte, op);
    op = Dated(-20, 30, 3, 2024, 3, kOpPointee);
    op.datePointe = CPGetDate(2, 4, 2024);
    AddOp(*compte, op);
    op = Dated(-30, 1, 4, 2024, 4, kOpPointee);
    op.datePointe = CPGetDate(31, 3, 2024);
    const unsigned int reconciledBefore = AddOp(*compte, op);
    AddOp(*compte, Dated(-40, 5, 3, 2024, 3, kOpEngagee));

    const CPDate last = CPGetDate(31, 3, 2024);
    // The last argument chooses between everything up to the date, with the opening balance, and
    // that single day, without it.
    auto* upTo = new ORVCompteTresorDetailFilter(*compte, false, false, kORVStatusPointe, kMontantBoth, last, false);
    auto detail = OpenOwned(upTo);
    EXPECT_EQ(Sorted(LinesOf(*detail)), Sorted(Shown{{0, 300}, {3, -1000}, {3, -3000}}));
    EXPECT_EQ(ListedOperations(*detail), (std::set<unsigned int>{inside, reconciledBefore}));
    unsigned char date[256];
    EXPECT_EQ(FilterNameOf(*upTo), "En banque, " + Bytes(CPDateToShortString(last, date)));
    EXPECT_EQ(upTo->filterKind, kORVTresorFilterKind);

    // The operation dated 10 March is found on 15 March, its reconciliation day. The mask accepts
    // every status, yet the committed operation of 5 March stays out since it does not fall on
    // that day.
    auto oneDay = OpenOwned(new ORVCompteTresorDetailFilter(*compte, false, false, kORVStatusAll, kMontantBoth,
                                                            CPGetDate(15, 3, 2024), true));
    EXPECT_EQ(LinesOf(*oneDay), (Shown{{3, -1000}}));
    // Both details are open on the account when its opening balances change: one updates its line
    // from 300 to 600, the other must not gain one.
    compte->SetReportValues(MontantSet(4, 5, 6));
    EXPECT_EQ(LinesOf(*oneDay), (Shown{{3, -1000}})) << "no opening line, even after a change";
    EXPECT_EQ(Sorted(LinesOf(*detail)), Sorted(Shown{{0, 600}, {3, -1000}, {3, -3000}}));
}

// Securities -------------------------------------------------------------------------------------------

TEST_F(CompteFilters, SecuritiesChoosePurchasesOrSalesByAmountAndQuantity)
{
    Titre titre;
    compte->GetTitres().AddResource(1, PStr("ACME").bytes, &titre, sizeof titre, nullptr);
    // A positive quantity buys and a negative one sells. The security's id need not exist in the
    // account: id 2 is used below without a record.
    const auto security = [&](double montant, double quantity, short id = 1) {
        Operation op = MakeOp(montant);
        op.isATitre = true;
        op.titre = id;
        op.quantity = quantity;
        return AddOp(*compte, op);
    };
    // Shares received for nothing have no amount whose sign could class them. The filter puts them
    // with the receipts, beside the sale, and not with the purchases.
    const unsigned int freeShare = security(0, 10);
    const unsigned int purchase = security(-100, 5);
    const unsigned int sale = security(120, -5);
    const unsigned int otherTitre = security(-50, 2, 2);
    // Not a security, so even the filter without a chosen security leaves it out.
    AddOp(*compte, MakeOp(10));

    struct Case {
        MontantType type;
        short titreID;
        std::set<unsigned int> expected;
        const char* name;
    };
    // A security id of 0 accepts them all. The name then carries no security, and with both
    // directions asked for no direction either, which leaves "TTC".
    const Case cases[] = {
        {kMontantCredit, 1, {freeShare, sale}, "Recette,TTC,ACME"},
        {kMontantDebit, 1, {purchase}, "Dépense,TTC,ACME"},
        {kMontantBoth, 0, {freeShare, purchase, sale, otherTitre}, "TTC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* filter = new ORVCompteTitresDetailFilter(*compte, false, false, kORVStatusAll, c.type, c.titreID);
        auto detail = OpenOwned(filter);
        EXPECT_EQ(ListedOperations(*detail), c.expected);
        EXPECT_EQ(FilterNameOf(*filter), MacRoman(c.name));
    }
    auto free = OpenOwned(new ORVCompteTitresDetailFilter(*compte, false, false, kORVStatusAll, kMontantCredit, 1));
    EXPECT_EQ(Sorted(LinesOf(*free)), Sorted(Shown{{3, 0}, {3, 12000}})) << "the free share's line of 0.00";
}

// Balance sheet and saved filters -------------------------------------------------------------------------

TEST_F(CompteFilters, BalanceSheetCellsJudgeEachSplitLineByItsOwnMonthAndCategory)
{
    // Only category 1 exists. Left at its default values it counts as an expense category in the
    // last filter below.
    Categorie categorie;
    compte->GetCategories().AddResource(1, PStr("Courses").bytes, &categorie, sizeof categorie, nullptr);
    const auto part = [](double montant, short categorieID, CPMonth mois) {
        SousOperation line = MakeSousOp(montant, 0);
        line.categorie = categorieID;
        line.mois = mois;
        return line;
    };
    // The operation is itself in category 1 and in March, but the cell must not take its -100:
    // only the part of -60 has both the category and the month. The -25 is in category 2 and the
    // -15 in April.
    Operation op = Dated(-100, 10, 3, 2024, 3);
    op.categorie = 1;
    AddOp(*compte, op, {part(-60, 1, 3), part(-25, 2, 3), part(-15, 1, 4)});
    // The register is not preloaded here, unlike in the register's test; the cells find their
    // lines all the same.
    ORVCompteList list(*compte);
    auto* filter = new ORVCompteBilanCatMonthDetailFilter(list, false, kORVStatusAll, kMontantBoth, 1, 3, 2024,
                                                          kTvaFilterTTC);
    auto detail = OpenOwned(filter);
    EXPECT_EQ(LinesOf(*detail), (Shown{{5, -6000}}));
    // The constructor takes no choice about split lines. The cell sets it by itself, as it has to
    // judge each part alone.
    EXPECT_TRUE(filter->ORVCompteDetailFilter::sousOpsSeparees);
    EXPECT_EQ(filter->filterKind, kORVCompteBilanFilterKind);
    unsigned char expected[256] = {};
    // The month is added by the filters' own helper, so the test checks the composition of the
    // name without fixing how a month is written.
    CPStrCopy(PStr("TTC, Courses").bytes, expected);
    ORVDetailFilter::AddMonthToFilterName(expected, 3, 2024);
    EXPECT_EQ(FilterNameOf(*filter), Bytes(expected));

    // March to April takes the parts of -60 and -15. A part whose category has no record has no
    // kind either, so it cannot count as an expense.
    auto* expenses = new ORVCompteBilanCatsMonthsDetailFilter(list, false, kORVStatusAll, kMontantBoth, 3, 2024, 4,
                                                              2024, kCategorieDepense, kTvaFilterTTC);
    auto kinds = OpenOwned(expenses);
    EXPECT_EQ(Sorted(LinesOf(*kinds)), Sorted(Shown{{5, -6000}, {5, -1500}})) << "category 2 does not exist";
}

TEST_F(CompteFilters, SavedFilterCellsListTheFiltersOperationsOverTheirPeriod)
{
    // The saved filter keeps receipts only, so the -50 below is left out whatever the period.
    ORVSelectionMask mask;
    mask.montantSens = 3;  // receipts
    mask.sousOps = false;
    compte->GetFilters().AddResource(2, PStr("Entrées").bytes, &mask, sizeof mask, nullptr);
    const unsigned int march = AddOp(*compte, Dated(100, 5, 3, 2024, 3));
    const unsigned int april = AddOp(*compte, Dated(200, 5, 4, 2024, 4));
    AddOp(*compte, Dated(-50, 5, 3, 2024, 3));
    ORVCompteList list(*compte);

    auto all = OpenOwned(new ORVCompteFiltresFiltreDetailFilter(list, false, kORVStatusAll, kMontantBoth, 2,
                                                                kTvaFilterTTC));
    EXPECT_EQ(ListedOperations(*all), (std::set<unsigned int>{march, april}));
    EXPECT_EQ(all->GetFilter().filterKind, kORVCompteFiltresFilterKind);
    // The period is added to the saved criteria: April alone keeps the 200, and January to March,
    // ends included, keeps the 100.
    auto one = OpenOwned(new ORVCompteFiltresFiltreMonthDetailFilter(list, false, kORVStatusAll, kMontantBoth, 2, 4,
                                                                     2024, kTvaFilterTTC));
    EXPECT_EQ(ListedOperations(*one), (std::set<unsigned int>{april}));
    auto span = OpenOwned(new ORVCompteFiltresFiltreMonthsDetailFilter(list, false, kORVStatusAll, kMontantBoth, 2, 1,
                                                                       2024, 3, 2024, kTvaFilterTTC));
    EXPECT_EQ(ListedOperations(*span), (std::set<unsigned int>{march}));
    // A filter id with no record gives an empty detail, not an unfiltered one.
    auto absent = OpenOwned(new ORVCompteFiltresFiltreDetailFilter(list, false, kORVStatusAll, kMontantBoth, 7,
                                                                   kTvaFilterTTC));
    EXPECT_EQ(absent->GetNbOfItems(), 0u);
}

}  // namespace
