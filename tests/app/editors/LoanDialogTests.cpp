// The loan and investment calculator run through scripted dialog hosts:
// its texts, what OK stores, the amortisation table and its copy.
#include <cmath>
#include <cstring>

#include "app/editors/ORVEmpruntPlacementEditor.h"
#include "framework/core/CPScrapBook.h"
#include "tests/app/editors/RecordEditorTestSupport.h"

namespace {

// Runs the calculator through queued steps and checks its texts, the record that OK stores, and
// the table with its copied text. Run starts the dialog with fixed settings, and the steps queued
// by Next beforehand are played during that call. Read takes the three loan texts at the start of
// a step, so they show the effect of the step before it. Expected amounts come from
// ORVEmpruntMensualite and ORVPlacementFactor, which some tests also call directly. The last test
// builds the table without the calculator.
class LoanDialog : public RecordEditorTest {
protected:
    // The rate is in percent a year and the duration in years. Kind and amount are not set, so the
    // 100 000,00 loan in the expected texts comes from the defaults.
    static PlacementEmprunt Loan(double taux, std::int32_t years)
    {
        PlacementEmprunt record;
        record.taux = taux;
        record.duree = years;
        return record;
    }
    // The record may be null when there is nothing to store into; cancel says whether the dialog
    // offers its Cancel button.
    static bool Run(PlacementEmprunt* record, bool cancel = true)
    {
        return ORVRunEmpruntPlacementDialog(record, cancel, 2, true);
    }
    // The three loan texts after the step's pass.
    struct Texts {
        std::string payment, interest, total;
    };
    static EditorStep Read(Texts& texts, EditorStep step)
    {
        // The reader runs before the given step and writes to texts by reference, so the structure
        // must live until the dialog has ended.
        return Then(
            [&texts](CPRecordingDialogHost& h) {
                texts = {TextOf(h, kORVPlemPayment), TextOf(h, kORVPlemInterest), TextOf(h, kORVPlemTotalCost)};
            },
            std::move(step));
    }
};

TEST_F(LoanDialog, ALoanShowsItsPaymentInterestAndCostWithAndWithoutFees)
{
    PlacementEmprunt record = Loan(10, 10);
    Texts computed;
    Texts withFees;
    // The fees are typed after the computation, and the second reading shows that the total
    // follows at once without Compute being pressed again.
    Next({Press(kORVPlemCompute), Read(computed, Type(kORVPlemFees, "500")), Read(withFees, Press(kORVPlemOK))});
    ASSERT_TRUE(Run(&record));
    EXPECT_EQ(computed.payment, "Mensualité : 1 321,51");
    // The payment is about 1321.5074 a month, which makes 158 580,88 over 120 months. Less the 100
    // 000 borrowed that leaves 58 580,88, or 58.6 percent, shown as 59%.
    EXPECT_EQ(computed.interest, "Intérêts : 58 580,88 soit 59% du montant emprunté");
    EXPECT_EQ(computed.total, "Coût global : 158 580,88");
    EXPECT_EQ(withFees.payment, computed.payment);
    EXPECT_EQ(withFees.total, "Coût global : 158 580,88 + 500,00 de frais = 159 080,88");
    EXPECT_EQ(+record.type, kORVEmprunt);
    EXPECT_NEAR(record.resultat, 1321.51, 0.005);
    EXPECT_EQ(+record.frais, 500);
    EXPECT_EQ(+record.montantType, 0);
}

TEST_F(LoanDialog, TheInsuranceRaisesTheRateOrEachPayment)
{
    const double plain = ORVEmpruntMensualite(100000, 0.1 / 12, 120);
    struct Case {
        const char* kind;
        std::string insurance;
        double resultat;
        std::string payment;
    };
    // A percentage is added to the yearly rate: 10% and 0.3% give 10.3%, divided by 12. A monthly
    // sum is added to the payment instead: 1 321,51 + 25,00 = 1 346,51.
    const Case cases[] = {
        {"%", "0,3", ORVEmpruntMensualite(100000, (0.1 + 0.003) / 12, 120), "Mensualité : 1 338,18"},
        {"par mois", "25", plain + 25, "Mensualité : 1 321,51 + 25,00 d'assurance = 1 346,51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PlacementEmprunt record = Loan(10, 10);
        Texts texts;
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        const short kind = std::string(c.kind) == "%" ? kORVPlemInsurancePercent : kORVPlemInsuranceMonthly;
        Next({Type(kORVPlemInsurance, c.insurance), Press(kind), Press(kORVPlemCompute),
              Read(texts, Press(kORVPlemOK))});
        ASSERT_TRUE(Run(&record));
        EXPECT_EQ(texts.payment, c.payment);
        // The stored result includes the insurance in both cases, not just the bare payment.
        EXPECT_NEAR(record.resultat, c.resultat, 1e-9);
        EXPECT_EQ(+record.assuranceType, kind == kORVPlemInsuranceMonthly ? 1 : 0);
    }
}

TEST_F(LoanDialog, ARateOfZeroGivesFiniteResults)
{
    // The usual payment formula divides by zero at this rate. What is expected is the amount
    // spread evenly: 100000 / 120, about 833.33.
    EXPECT_DOUBLE_EQ(ORVEmpruntMensualite(100000, 0, 120), 100000.0 / 120);
    EXPECT_DOUBLE_EQ(ORVPlacementFactor(1, 0, 12), 1);
    // With no interest, twelve equal payments simply add up to twelve.
    EXPECT_DOUBLE_EQ(ORVPlacementFactor(2, 0, 12), 12);
    EXPECT_DOUBLE_EQ(ORVPlacementFactor(3, 0, 12), 12);
    // Near the limits the factors meet them.
    EXPECT_NEAR(ORVPlacementFactor(2, 1e-12, 12), 12, 1e-6);
    // In a double, 1 + 1e-12 keeps barely four digits of the rate. A formula that raises it to a
    // power and subtracts 1 would be off by about 0.001 here, far beyond the tolerance.
    EXPECT_NEAR(ORVPlacementFactor(3, 1e-12, 12), 12, 1e-6);

    PlacementEmprunt record = Loan(0, 10);
    Texts texts;
    std::string lastRow;
    Next({Press(kORVPlemCompute), Read(texts, Press(kORVPlemTable)), Press(kORVPlemCopy), Press(kORVPlemOK)});
    ASSERT_TRUE(Run(&record));
    EXPECT_EQ(texts.payment, "Mensualité : 833,33");
    EXPECT_EQ(texts.total, "Coût global : 100 000,00");
    EXPECT_NEAR(record.resultat, 833.333, 0.001);
    Handle copied = nullptr;
    ASSERT_TRUE(CPGetScrapData('TEXT', &copied));
    // The text is taken with the handle's size, not up to a terminator, and copied before the
    // handle is disposed of.
    const std::string text(*copied, CPGetHandleSize(copied));
    CPDisposeHandle(copied);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    // The carriage returns on both sides make this match a whole line: month 120 of year 10, no
    // interest, 833,33 of principal and nothing left of either.
    EXPECT_NE(text.find("\r120\t10\t0,00\t833,33\t0,00\t0,00\r"), std::string::npos);
}

TEST_F(LoanDialog, AnInvestmentGivesItsCapitalOrTheAmountToPlace)
{
    struct Case {
        short given;
        std::string result;
        double resultat;
        PlacementMontantType montantType;
    };
    // From the starting amount, 1000 at 5% for one year gives 1 050,00. From the final capital,
    // 1000 / 1.05 gives the 952,38 to place. The last two buttons lead to the same state, so they
    // share their expected values.
    for (const Case& c : {Case{kORVPlemGivenStart, "Résultat : 1 050,00", 1050, 0},
                          Case{kORVPlemGivenEnd, "Résultat : 952,38", 1000 / 1.05, 1},
                          Case{kORVPlemQuestionEnd, "Résultat : 952,38", 1000 / 1.05, 1}}) {
        SCOPED_TRACE(c.given);
        PlacementEmprunt record;
        record.type = kORVPlacementSimple;
        record.montant = 1000;
        record.taux = 5;
        record.duree = 1;
        std::string result;
        std::string caption;
        Next({Press(c.given), Press(kORVPlemCompute),
              Look(
                  [&](CPRecordingDialogHost& h) {
                      result = TextOf(h, kORVPlemResult);
                      caption = TextOf(h, kORVPlemAmountCaption);
                  },
                  kORVPlemOK)});
        ASSERT_TRUE(Run(&record));
        EXPECT_EQ(result, c.result);
        // The caption follows the chosen direction, since the same field holds either the amount
        // placed or the capital wanted.
        EXPECT_EQ(caption, c.given == kORVPlemGivenStart ? "Montant" : "Capital");
        EXPECT_NEAR(record.resultat, c.resultat, 1e-9);
        EXPECT_EQ(+record.montantType, c.montantType);
        EXPECT_EQ(+record.type, kORVPlacementSimple);
    }
}

TEST_F(LoanDialog, ClearingTheAmountEmptiesTheResultUntilTheNextComputation)
{
    PlacementEmprunt record;
    record.type = kORVPlacementSimple;
    record.taux = 5;
    record.duree = 1;
    std::vector<std::string> results;
    auto read = [&](CPRecordingDialogHost& h) { results.push_back(TextOf(h, kORVPlemResult)); };
    // Each reading shows the state before its own step: empty on opening, computed, emptied by
    // clearing the amount, still empty after 1000 is typed again, and back after the second
    // Compute. Retyping the old amount does not restore the old result.
    Next({Type(kORVPlemAmount, "1000"), Then(read, Press(kORVPlemCompute)), Then(read, Type(kORVPlemAmount, "")),
          Then(read, Type(kORVPlemAmount, "1000")), Then(read, Press(kORVPlemCompute)), Look(read, kORVPlemOK)});
    ASSERT_TRUE(Run(&record));
    EXPECT_EQ(results, (std::vector<std::string>{"", "Résultat : 1 050,00", "", "", "Résultat : 1 050,00"}));
}

TEST_F(LoanDialog, ADurationBeyondTheFieldsLimitsClearsTheResults)
{
    // 5462 years are 65544 months, which in 16 bits would wrap to 8 and give a plausible but wrong
    // payment.
    for (const char* years : {"1000", "5462"}) {
        SCOPED_TRACE(years);
        PlacementEmprunt record = Loan(10, 10);
        Texts computed;
        Texts beyond;
        bool tableEnabled = true;
        // Typing the duration is enough to clear the results, as Compute is not pressed again. The
        // last step reads the texts first and then the state of the table button.
        Next({Press(kORVPlemCompute), Read(computed, Type(kORVPlemLoanDuration, years)),
              Read(beyond, Look([&](CPRecordingDialogHost& h) { tableEnabled = h.Item(kORVPlemTable)->IsEnabled(); },
                                kORVPlemOK))});
        ASSERT_TRUE(Run(&record));
        EXPECT_EQ(computed.payment, "Mensualité : 1 321,51");
        EXPECT_EQ(beyond.payment, "") << "not the payment of a wrapped number of months";
        EXPECT_EQ(beyond.total, "");
        EXPECT_FALSE(tableEnabled);
    }
}

TEST_F(LoanDialog, AnUnknownKindOpensOnTheFirstAndCancelKeepsIt)
{
    PlacementEmprunt record;
    // A kind the calculator does not know. It shows the first kind, but the 9 must not be replaced
    // in the record unless OK is pressed.
    record.type = 9;
    std::string kind;
    bool investment = false;
    Next({Look(
        [&](CPRecordingDialogHost& h) {
            kind = Shown(h, kORVPlemKind);
            investment = Visible(h, kORVPlemAmount);
        },
        kORVPlemCancel)});
    EXPECT_FALSE(Run(&record));
    EXPECT_EQ(kind, "Placement simple");
    EXPECT_TRUE(investment);
    EXPECT_EQ(+record.type, 9);
}

TEST_F(LoanDialog, OkWithoutComputingStoresNoResult)
{
    for (const PlacementEmpruntType type : {kORVPlacementMensuel, kORVEmprunt}) {
        SCOPED_TRACE(int{type});
        PlacementEmprunt record;
        record.type = type;
        // A leftover result: OK without a computation must write 0 over it, while the kind is
        // kept.
        record.resultat = 99;
        Next({Press(kORVPlemOK)});
        ASSERT_TRUE(Run(&record));
        EXPECT_EQ(+record.resultat, 0);
        EXPECT_EQ(+record.type, type);
    }
}

TEST_F(LoanDialog, TheCalculatorOffersNoCancelAndEscapeDoesNotEndIt)
{
    PlacementEmprunt record;
    const PlacementEmprunt before = record;
    bool cancelShown = true;
    // Without Cancel, pressing its item does not end the dialog, so a second step with OK is
    // needed and Run returns true.
    Next({Then([&](CPRecordingDialogHost& h) { cancelShown = Visible(h, kORVPlemCancel); }, Press(kORVPlemCancel)),
          Press(kORVPlemOK)});
    EXPECT_TRUE(Run(nullptr, false));
    EXPECT_FALSE(cancelShown);
    // With Cancel offered, the same press ends the dialog at once and returns false.
    Next({Press(kORVPlemCancel)});
    EXPECT_FALSE(Run(&record, true));
    // The record is compared byte for byte with its copy, so a change in whichever field is
    // noticed.
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

// The program told to quit while the calculator waits (the session
// ending): every later pass would end at once the same way, so the
// calculator ends at the first, with or without its Cancel, and stores
// nothing. A scripted host whose steps run out throws: a calculator that
// asked again would fail here instead of spinning.
TEST_F(LoanDialog, TheProgramToldToQuitUnderTheCalculatorEndsItUnchanged)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "with Cancel" : "without Cancel");
        PlacementEmprunt record = Loan(10, 10);
        const PlacementEmprunt before = record;
        // The fees are changed first, so there is an unsaved entry that must not reach the record
        // when the quit arrives.
        Next({Type(kORVPlemFees, "500"), [](CPRecordingDialogHost& h) { h.DidReceiveQuit(kCPModalAbort); }});
        // Starts as true, so false can come only from Run having returned it; a throw would leave
        // it as it is.
        bool confirmed = true;
        EXPECT_NO_THROW(confirmed = Run(&record, cancel));
        EXPECT_FALSE(confirmed);
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    }
}

TEST_F(LoanDialog, TheAmortisationTableFollowsTheComputedLoanAndCopiesAsText)
{
    PlacementEmprunt record = Loan(10, 10);
    // The starting values are the opposite of what is expected, so a reading that never took place
    // fails the checks below.
    struct Seen {
        bool tableEnabled = true;
        long rows = 0;
        std::string summary, title;
        bool loanPanel = true, copyShown = false, computeShown = true;
    } seen;
    // The table button is read before the first computation, when there is no loan to list yet.
    // The table's state is read one pass after the button was pressed.
    Next({Then([&](CPRecordingDialogHost& h) { seen.tableEnabled = h.Item(kORVPlemTable)->IsEnabled(); },
               Press(kORVPlemCompute)),
          Press(kORVPlemTable),
          Then(
              [&](CPRecordingDialogHost& h) {
                  seen.rows = static_cast<long>(h.Item(kORVPlemRows)->list->Count());
                  seen.summary = TextOf(h, kORVPlemSummary);
                  // The same button leads back to the data while the table is shown, hence its new
                  // title.
                  seen.title = MacRomanToUtf8(h.Item(kORVPlemTable)->Title());
                  seen.loanPanel = Visible(h, kORVPlemLoanAmount);
                  seen.copyShown = Visible(h, kORVPlemCopy);
                  seen.computeShown = Visible(h, kORVPlemCompute);
              },
              Press(kORVPlemCopy)),
          Press(kORVPlemOK)});
    ASSERT_TRUE(Run(&record));
    EXPECT_FALSE(seen.tableEnabled);
    EXPECT_EQ(seen.rows, 120);
    // The yearly 10% is shown per month: 10 / 12 = 0,83.
    EXPECT_EQ(seen.summary, "Emprunt de 100 000,00 au taux de 0,83% par mois sur 120 mois");
    EXPECT_EQ(seen.title, "Données");
    EXPECT_FALSE(seen.loanPanel);
    EXPECT_TRUE(seen.copyShown);
    EXPECT_FALSE(seen.computeShown);

    Handle copied = nullptr;
    ASSERT_TRUE(CPGetScrapData('TEXT', &copied));
    const std::string text(*copied, CPGetHandleSize(copied));
    CPDisposeHandle(copied);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each piece ends at a carriage return and the next starts just after it. If the text ends
    // with one, start finishes equal to its size.
    for (std::size_t end = text.find('\r'); end != std::string::npos; end = text.find('\r', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_EQ(start, text.size()) << "every line ends with a carriage return";
    // The heading and 120 months.
    ASSERT_EQ(lines.size(), 121u);
    EXPECT_EQ(MacRomanToUtf8(lines[0]), "Mois\tAn\tIntérêt\tPrincipal\tI. restant\tP. restant");
    // The first month's interest is 100000 * 0.1 / 12 = 833,33, and the rest of the payment,
    // 488,17, goes to the principal. That leaves 58 580,88 - 833,33 = 57 747,55 of interest and 99
    // 511,83 of principal.
    EXPECT_EQ(lines[1], "1\t1\t833,33\t488,17\t57 747,55\t99 511,83");
    // The thirteenth month is the first of year 2.
    EXPECT_EQ(lines[13].substr(0, 5), "13\t2\t");
    EXPECT_EQ(lines[120].substr(lines[120].rfind('\t') + 1), "0,00");
}

TEST_F(LoanDialog, TheTableRowsAreReadFromOneSchedule)
{
    CPDialog dialog(1000, nullptr, nullptr, 1, 2, 0, 0, 0);
    double amount = 100000;
    double rate = 0.1 / 12;
    double payment = ORVEmpruntMensualite(amount, rate, 120);
    double interest = payment * 120 - amount;
    // The table refers to these four variables and does not keep its own copies. They are declared
    // before it and so outlive it.
    ORVAmortissementTable table(&dialog, kORVPlemRows, false, amount, rate, payment, interest);
    table.AddRows(120);
    EXPECT_NEAR(table.Row(0).interet, 833.33, 0.005);
    EXPECT_NEAR(table.Row(0).principalRestant, 99511.83, 0.005);
    EXPECT_NEAR(table.Row(119).principalRestant, 0, 1e-6);
    // After 120 subtractions a rounding error could leave the balance slightly below zero; the
    // last row must not go negative.
    EXPECT_GE(table.Row(119).principalRestant, 0);
    EXPECT_NEAR(table.Row(119).interetRestant, 0, 1e-6);
    // Another loan in the same references: the rows follow it.
    amount = 50000;
    // Payment and interest are recomputed with the amount, because the rows are right only when
    // the values agree. The first interest is then 50000 * 0.1 / 12 = 416.67, without the table
    // being rebuilt.
    payment = ORVEmpruntMensualite(amount, rate, 120);
    interest = payment * 120 - amount;
    EXPECT_NEAR(table.Row(0).interet, 416.67, 0.005);
    EXPECT_EQ(table.Row(500).interet, 0) << "no such row";
}

}  // namespace
