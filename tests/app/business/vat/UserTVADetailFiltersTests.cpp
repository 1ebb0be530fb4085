// The details of the VAT statement's boxes over member accounts in memory:
// the lines of each box by the VAT date of their operation, the rates each
// box keeps, base and VAT lines, and the VAT paid by its assigned month.

#include "app/business/vat/ORVUserTVADetailFilters.h"
#include "system/MacRoman.h"
#include "tests/app/business/vat/VatTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vat_testing;

namespace {

using MakeFilter = std::function<ORVUserTVADetailFilter*(ORVUserPreferences&, const ORVCalculTVAItem&, bool)>;

// Turns a filter class into a plain function with one signature, so that filters of different
// types can sit side by side in a table of cases. The class must have a constructor taking the
// group, the period and the forecast flag.
template <class Filter>
MakeFilter Maker()
{
    // The filter is made with new and handed back raw; Lines passes it straight on to OpenOwned.
    return [](ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast) {
        return new Filter(group, period, forecast);
    };
}

// Compares the contents of a box's detail with short literal lists. Amounts are whole cents, so
// equality is exact: a base of 100 is written Op(10000) and a VAT of 8.50 is written Vat(850).
class UserTVADetails : public VatFixture {
protected:
    // The lines of a box's detail for one month of 2024, as (type, cents).
    Shown Lines(const MakeFilter& make, unsigned short month, bool forecast = false)
    {
        // Declared before the detail, so it outlives it. A new filter is built on each call, which
        // is why a test can change the preferences between two calls and see the new rule at once.
        const ORVCalculTVAItem period(kDeclarationMensuelle, 2024, month);
        auto detail = OpenOwned(make(*group, period, forecast));
        // Sorting takes the order of the accounts and of their operations out of the comparison.
        return Sorted(LinesOf(*detail));
    }
    static Shown Op(long cents) { return {{kORVDetailOperation, cents}}; }
    static Shown Vat(long cents) { return {{kORVDetailOperationTVA, cents}}; }
};

TEST_F(UserTVADetails, AServiceIsListedByItsReconciliationOnAReceiptsBasisAndByItsDateOnDebits)
{
    SetPrefs(kDeclarationMensuelle);
    // Dated 10 January and reconciled on 5 March. The two months differ so that the list it turns
    // up in tells which date was used; its base is 120 - 20 = 100.
    AddOp(*euros, Line(*euros, kPrestation20, 120, 20, CPGetDate(10, 1, 2024), kOpPointee, CPGetDate(5, 3, 2024)));
    // Goods by their date whatever their status.
    AddOp(*euros, Line(*euros, kVente20, 240, 40, CPGetDate(20, 2, 2024), kOpPrevue));
    const MakeFilter ventes = Maker<ORVUserTVAVentesDetailFilter>();
    EXPECT_EQ(Lines(ventes, 3), Op(10000));
    EXPECT_EQ(Lines(ventes, 1), Shown{});
    EXPECT_EQ(Lines(ventes, 2), Op(20000));

    // Switches to the debits basis with the same operations. The service moves from March to
    // January, while the goods stay in February under both rules.
    SetPrefs(kDeclarationMensuelle, false, true);
    EXPECT_EQ(Lines(ventes, 1), Op(10000));
    EXPECT_EQ(Lines(ventes, 3), Shown{});
    EXPECT_EQ(Lines(ventes, 2), Op(20000));
}

TEST_F(UserTVADetails, AnUnreconciledServiceIsListedInTheForecastPeriodOfToday)
{
    SetPrefs(kDeclarationMensuelle, true);
    AddOp(*euros, Line(*euros, kPrestation20, 120, 20, CPGetDate(10, 5, 2024)));
    const MakeFilter ventes = Maker<ORVUserTVAVentesDetailFilter>();
    // The operation is dated May but has no reconciliation date yet, so it is expected in the
    // current period. Both the month and the forecast flag matter: June without the flag lists
    // nothing.
    EXPECT_EQ(Lines(ventes, 6, true), Op(10000)) << "today is in June";
    EXPECT_EQ(Lines(ventes, 5, false), Shown{}) << "May is past";
    EXPECT_EQ(Lines(ventes, 6, false), Shown{}) << "a period the statement does not forecast";
}

TEST_F(UserTVADetails, EachBoxKeepsItsRatesAndListsItsBasesOrItsVAT)
{
    // Each month holds one kind of operation, so that a box showing a line in the wrong column
    // points to the rate it wrongly keeps.
    SetPrefs(kDeclarationMensuelle);
    // January: an EU acquisition at the normal rate, with a VAT amount.
    AddOp(*euros, Line(*euros, kAcquisition20, -1050, -50, CPGetDate(10, 1, 2024)));
    // February: a purchase of fixed assets.
    AddOp(*euros, Line(*euros, kImmo20, -600, -100, CPGetDate(10, 2, 2024)));
    // March: an overseas sale at the normal rate.
    AddOp(*euros, Line(*euros, kVente20, 0, 0, CPGetDate(10, 3, 2024)));
    // 108.5 - 8.5 gives a base of 100, hence Op(10000) in the base boxes and Vat(850) in the tax
    // boxes. The zero sale stored just before adds no line to any of the March lists.
    AddOp(*euros, Line(*euros, kVenteDOM, 108.5, 8.5, CPGetDate(10, 3, 2024)));
    // April: an operation that is wholly VAT.
    AddOp(*euros, Line(*euros, kVente20, 20, 20, CPGetDate(10, 4, 2024)));

    // January's acquisition has a base of -1050 + 50 = -1000 and a VAT of -50, which is listed
    // both as collected and as deductible; the net VAT due therefore lists nothing for it. April's
    // operation of 20 with 20 of VAT has a base of 0, so the base boxes skip it and the tax boxes
    // show 2000 cents.
    const struct {
        const char* box;
        MakeFilter make;
        Shown january, february, march, april;
    } cases[] = {
        {"Ventes", Maker<ORVUserTVAVentesDetailFilter>(), {}, {}, Op(10000), {}},
        {"Acquisitions CE", Maker<ORVUserTVABaseAcquiCEEDetailFilter>(), Op(-100000), {}, {}, {}},
        {"TVA sur acquisitions CE", Maker<ORVUserTVATaxeAcquiCEEDetailFilter>(), Vat(-5000), {}, {}, {}},
        {"Achats prestations CE", Maker<ORVUserTVABaseAchatPrestaCEEDetailFilter>(), {}, {}, {}, {}},
        {"Base HT taux normal", Maker<ORVUserTVABaseNDetailFilter>(), Op(-100000), {}, {}, {}},
        {"TVA taux normal", Maker<ORVUserTVATaxeNDetailFilter>(), Vat(-5000), {}, {}, Vat(2000)},
        {"Base HT taux réduit", Maker<ORVUserTVABaseRDetailFilter>(), {}, {}, {}, {}},
        {"Base HT taux normal (DOM)", Maker<ORVUserTVADOMBaseNDetailFilter>(), {}, {}, Op(10000), {}},
        {"TVA taux normal (DOM)", Maker<ORVUserTVADOMTaxeNDetailFilter>(), {}, {}, Vat(850), {}},
        {"Base HT taux réduit (DOM)", Maker<ORVUserTVADOMBaseRDetailFilter>(), {}, {}, {}, {}},
        {"Total TVA perçue", Maker<ORVUserTVATotalTaxesDetailFilter>(), Vat(-5000), {}, Vat(850), Vat(2000)},
        {"TVA déductible", Maker<ORVUserTVADedDetailFilter>(), Vat(-5000), {}, {}, {}},
        {"TVA déductible / immobilisés", Maker<ORVUserTVADedImmoDetailFilter>(), {}, Vat(-10000), {}, {}},
        {"Total TVA déductible", Maker<ORVUserTVATotalDedDetailFilter>(), Vat(-5000), Vat(-10000), {}, {}},
        {"TVA nette due", Maker<ORVUserTVADueDetailFilter>(), {}, Vat(-10000), Vat(850), Vat(2000)},
        {"Livraisons CE", Maker<ORVUserTVALivraisonsCEEDetailFilter>(), {}, {}, {}, {}},
        {"Exportations hors CE", Maker<ORVUserTVAExportHorsCEEDetailFilter>(), {}, {}, {}, {}},
    };
    // Seventeen boxes over four months. The trace puts the box's name on a failure, which the line
    // number alone would not tell.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(Lines(c.make, 1), c.january);
        EXPECT_EQ(Lines(c.make, 2), c.february);
        EXPECT_EQ(Lines(c.make, 3), c.march);
        EXPECT_EQ(Lines(c.make, 4), c.april);
    }
}

TEST_F(UserTVADetails, TheVATPaidIsListedByTheMonthItIsAssignedToAndNeverAsAVATLine)
{
    SetPrefs(kDeclarationMensuelle);
    Operation payment = Line(*euros, kPaiement, -510, -10, CPGetDate(5, 2, 2024));
    // Paid in February but assigned to January: mois decides where it is listed. The expected
    // amount is the net one, -510 + 10 = -500, as a plain operation line.
    payment.mois = 1;
    AddOp(*euros, payment);
    // A payment split part inside an operation without a rate.
    Operation parent = Line(*euros, kPaiement, -300, 0, CPGetDate(2, 4, 2024));
    // With no rate on the parent, nothing but the split part can bring this operation into the
    // box.
    parent.tva = 0;
    SousOperation part = MakeSousOp(-300, 0);
    part.tva = RateID(*euros, kPaiement);
    // March here against April for the parent's date, so a list that followed the date would show
    // the part one month too late.
    part.mois = 3;
    AddOp(*euros, parent, {part});
    const MakeFilter reversee = Maker<ORVUserTVAReverseeDetailFilter>();
    EXPECT_EQ(Lines(reversee, 1), Op(-50000));
    EXPECT_EQ(Lines(reversee, 2), Shown{});
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between the macro's arguments.
    EXPECT_EQ(Lines(reversee, 3), (Shown{{kORVDetailSousOperation, -30000}}));
    EXPECT_EQ(Lines(reversee, 4), Shown{});
    // No other box lists a payment.
    EXPECT_EQ(Lines(Maker<ORVUserTVATotalTaxesDetailFilter>(), 2), Shown{});
}

TEST_F(UserTVADetails, ADetailIsNamedByItsPeriodAndFollowsTheMembers)
{
    SetPrefs(kDeclarationTrimestrielle);
    // Any month of the quarter identifies it: August, the 8th, belongs to July to September, which
    // is the third quarter.
    const ORVCalculTVAItem quarter(kDeclarationTrimestrielle, 2024, 8);
    auto detail = OpenOwned(new ORVUserTVAVentesDetailFilter(*group, quarter, false));
    ORVDetailFilter& filter = detail->GetFilter();
    unsigned char name[256] = {0};
    EXPECT_EQ(MacRomanToUtf8(Bytes(filter.GetFilterName(name))), "3ème trim. 2024");
    EXPECT_EQ(filter.filterKind, kORVUserTVAFilterKind);
    EXPECT_TRUE(filter.ht);
    EXPECT_TRUE(filter.sousOpsSeparees);
    EXPECT_EQ(filter.statusMask, kORVStatusAll);
    EXPECT_EQ(filter.tvaFilter, kTvaFilterHT);
    // The detail is opened on accounts without operations. What it lists below can come only from
    // the changes stored while it is open.
    EXPECT_EQ(detail->GetNbOfItems(), 0u);
    Store(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(30, 9, 2024)));
    // One day past the quarter's end, to set against the sale of 30 September, its last day.
    Store(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(1, 10, 2024)));
    EXPECT_EQ(Sorted(LinesOf(*detail)), Op(10000)) << "30 September only";
}

}  // namespace
