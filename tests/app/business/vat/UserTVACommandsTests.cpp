// The VAT statement's commands: the declared and outstanding lines shown
// together, the commands of a selected period, the difference not carried
// of its first declaration, and the display flags kept in the group.

#include "app/business/vat/ORVUserTVATable.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "tests/app/business/vat/VatTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <algorithm>

using namespace vat_testing;

namespace {

// Shared helpers for the statement's tests: a statement with its view attached, a reader of
// command states, the current flags and a search for the column of a period.
class UserTVACommands : public VatFixture {
protected:
    // The view goes first, as its window takes it.
    struct Viewed {
        // The view is built on tables that belong to the statement, so the statement is declared
        // first and, left to member order, would be destroyed last.
        std::unique_ptr<TestTVA> statement;
        std::unique_ptr<CPTableView> view;
        Viewed() = default;
        // The destructor below suppresses the implicit move and the unique_ptr members rule out a
        // copy, so this is what allows Show to return by value. The object moved from holds two
        // null pointers and its destructor then does nothing.
        Viewed(Viewed&&) = default;
        ~Viewed()
        {
            // Null when the object was moved from, or when a test has already ended the statement
            // itself. Otherwise the statement must forget the view before the view is deleted, or
            // it would keep a dangling pointer.
            if (statement)
                statement->SetTableView(nullptr);
            view.reset();
        }
    };
    // Builds the statement from what the group holds, so the tests set the preferences and add
    // their lines before calling it.
    Viewed Show()
    {
        Viewed made;
        made.statement = Statement();
        ORVUserTVA& s = *made.statement;
        made.view = std::make_unique<CPTableView>(s.GetTableModel(), s.GetTopLeft(), s.GetColumnHeader(),
                                                  s.GetRowHeader(), nullptr, nullptr, 1, 0, 0, 600, 300, 0);
        // Second step of the construction, done before the statement is told of its view.
        made.view->ITableView();
        s.SetTableView(made.view.get());
        return made;
    }
    // Reports a command through the statement's own state query. An unknown command fails the test
    // and reads as disabled, since both flags start at false; the mark is handed back only when
    // asked for.
    static bool Enabled(ORVUserTVA& statement, unsigned long command, bool* checked = nullptr)
    {
        bool enabled = false, mark = false;
        EXPECT_TRUE(statement.GetCommandState(command, &enabled, &mark)) << command;
        if (checked)
            *checked = mark;
        return enabled;
    }
    // Returns a copy taken at the time of the call, so it has to be called again after each
    // command.
    static ORVUserCalculTVAPrefs Flags(ORVUserTVA& statement)
    {
        ORVUserCalculTVAPrefs prefs;
        statement.GetPrefs(&prefs);
        return prefs;
    }
    // Gives the 1-based index of the first period that covers the month, or 0 when there is none.
    // The same number serves to select the column in the view and to fetch its item.
    static int ColumnOf(ORVUserTVA& statement, unsigned short month, unsigned short year)
    {
        for (unsigned int i = 1; i <= statement.GetNbOfTVAItems(); ++i) {
            ORVCalculTVAItem item;
            statement.GetTVAItem(i, &item);
            if (item.IsConcerned(month, year))
                return static_cast<int>(i);
        }
        return 0;
    }
};

TEST_F(UserTVACommands, TheDeclaredAndOutstandingLinesGoTogether)
{
    SetPrefs(kDeclarationMensuelle);
    Viewed shown = Show();
    ORVUserTVA& statement = *shown.statement;
    ASSERT_TRUE(Flags(statement).showDeclarations);
    ASSERT_TRUE(Flags(statement).showEncours);
    // One line that stays, plus the declared and the outstanding ones: hiding the declared line
    // takes the outstanding one with it, so the count falls from 3 to 1 and not to 2.
    EXPECT_EQ(shown.view->GetNbOfLines(), 3);

    EXPECT_TRUE(statement.DoCommand(kUserTVAShowDeclarationsCommand));
    EXPECT_FALSE(Flags(statement).showDeclarations);
    EXPECT_FALSE(Flags(statement).showEncours) << "no outstanding line without the declared one";
    EXPECT_EQ(shown.view->GetNbOfLines(), 1);

    // Starts from both lines hidden, so this one command has to turn on two flags.
    EXPECT_TRUE(statement.DoCommand(kUserTVAShowEncoursCommand));
    EXPECT_TRUE(Flags(statement).showEncours);
    EXPECT_TRUE(Flags(statement).showDeclarations) << "the outstanding line brings the declared one";
    EXPECT_EQ(shown.view->GetNbOfLines(), 3);
    bool checked = false;
    EXPECT_TRUE(Enabled(statement, kUserTVAShowEncoursCommand, &checked));
    EXPECT_TRUE(checked);

    // The rates show as rows of their own.
    EXPECT_EQ(statement.GetNbOfLines(), 21);
    // Two rate rows are added, 21 to 23. The rates stay shown until the statement ends, which is
    // what gives the last check on the group its meaning.
    EXPECT_TRUE(statement.DoCommand(kUserTVAShowTauxCommand));
    EXPECT_EQ(statement.GetNbOfLines(), 23);

    // Declared and outstanding lines and the forecast are kept by the
    // group when the statement goes; the rates are not.
    statement.DoCommand(kUserTVAShowDeclarationsCommand);
    statement.DoCommand(kUserTVAPrevisionnelCommand);
    EXPECT_TRUE(Enabled(statement, kUserTVAPrevisionnelCommand, &checked));
    EXPECT_TRUE(checked);
    // Ending comes while the statement is whole and still has its view; the view is detached next,
    // and only then is the statement deleted.
    shown.statement->Ending();
    shown.statement->SetTableView(nullptr);
    shown.statement.reset();
    ORVUserCalculTVAPrefs kept;
    // Read from the group, as the statement that held the flags no longer exists.
    group->GetPrefs(&kept);
    EXPECT_FALSE(kept.showDeclarations);
    EXPECT_FALSE(kept.showEncours);
    EXPECT_TRUE(kept.previsionnel);
    EXPECT_FALSE(kept.showTaux);
}

TEST_F(UserTVACommands, ThePeriodCommandsNeedAColumnAndTheDifferenceOfTheFirstDeclarationIsNotCarried)
{
    SetPrefs(kDeclarationMensuelle);
    // A sale of 120 including 20 of VAT, on 3 April 2024: it gives April a column to select.
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 4, 2024)));
    DeclarationTVA april;
    april.annee = 2024;
    april.periode = 4;
    april.ventes = 90;
    // The same record is filed twice with another amount, so April has two declarations, told
    // apart by the IDs returned.
    const short first = Declare(april);
    april.ventes = 10;
    const short second = Declare(april);
    Viewed shown = Show();
    ORVUserTVA& statement = *shown.statement;
    const int column = ColumnOf(statement, 4, 2024);
    ASSERT_NE(column, 0);

    // Without a selection of columns the period commands do nothing.
    for (unsigned long command :
         {kUserTVAEditDeclarationCommand, kUserTVAJustificationCommand, kUserTVADoNotReportEcartCommand}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(Enabled(statement, command));
        // True here means the command was handled, not that it changed something: it is disabled
        // at this point.
        EXPECT_TRUE(statement.DoCommand(command));
    }
    // A selection now exists, but of a row. The command must look for a column and not merely for
    // a selection that isn't empty.
    shown.view->GetSelection()->SelectRow(1, 0);
    EXPECT_FALSE(Enabled(statement, kUserTVADoNotReportEcartCommand));
    statement.DoCommand(kUserTVADoNotReportEcartCommand);
    DeclarationTVA read;
    ASSERT_TRUE(group->GetDeclarationsTVA().ReadResource(first, &read, sizeof read));
    EXPECT_FALSE(read.doNotReportEcart) << "a row selected is no period";

    shown.view->GetSelection()->SelectColumn(column, 0);
    EXPECT_TRUE(Enabled(statement, kUserTVAEditDeclarationCommand));
    EXPECT_TRUE(Enabled(statement, kUserTVAJustificationCommand));
    bool checked = true;
    EXPECT_TRUE(Enabled(statement, kUserTVADoNotReportEcartCommand, &checked));
    EXPECT_FALSE(checked);
    // The command inverts a stored flag, so the declarations are read again from the group: the
    // first goes to true, the second stays false, and a second call brings the first back to
    // false.
    statement.DoCommand(kUserTVADoNotReportEcartCommand);
    ASSERT_TRUE(group->GetDeclarationsTVA().ReadResource(first, &read, sizeof read));
    EXPECT_TRUE(read.doNotReportEcart);
    ASSERT_TRUE(group->GetDeclarationsTVA().ReadResource(second, &read, sizeof read));
    EXPECT_FALSE(read.doNotReportEcart) << "only the first declaration of the period";
    statement.DoCommand(kUserTVADoNotReportEcartCommand);
    ASSERT_TRUE(group->GetDeclarationsTVA().ReadResource(first, &read, sizeof read));
    EXPECT_FALSE(read.doNotReportEcart) << "inverted back";
}

TEST_F(UserTVACommands, TheDifferenceNotCarriedShownIsTheOneOfTheDeclarationTheCommandToggles)
{
    SetPrefs(kDeclarationMensuelle);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 4, 2024)));
    DeclarationTVA april;
    april.annee = 2024;
    april.periode = 4;
    // The two declarations add up to 60 + 30 = 90, less than the sale, so the sales box keeps a
    // difference for the outstanding line to show.
    april.ventes = 60;
    const short first = Declare(april);
    april.ventes = 30;
    Declare(april);
    Viewed shown = Show();
    ORVUserTVA& statement = *shown.statement;
    const int column = ColumnOf(statement, 4, 2024);
    ASSERT_NE(column, 0);
    shown.view->GetSelection()->SelectColumn(column, 0);
    ORVCalculTVAItem period;
    ASSERT_TRUE(statement.GetTVAItem(static_cast<unsigned int>(column), &period));
    // This link ties the three things compared below: the declaration stored, the mark of the
    // command and the text of the column.
    EXPECT_EQ(period.declarationID, first) << "the period is linked to its first declaration";

    // The outstanding line of the sales box: "-> 0" once not carried.
    short row = 0;
    // The row is asked of the statement and not written as a constant, since the number of rows
    // changes with what is displayed.
    ASSERT_TRUE(statement.IndexToLine(7, &row));
    // Reads the cell afresh at each call, because the command changes its text. The column is
    // announced with BeforeGettingData before its text is asked for.
    auto outstanding = [&] {
        ORVUserTVATable& table = statement.GetTableModel();
        table.BeforeGettingData(column);
        // A Pascal string: one length byte and up to 255 characters.
        unsigned char text[256] = {0};
        unsigned char face = 0;
        table.GetStringData(column, row, 3, text, nullptr, &face, nullptr);
        return CPPStringToUtf8(CPString(text));
    };
    // One toggle a pass, from the initial false: the first pass expects true, the second false
    // again.
    for (bool expected : {true, false}) {
        SCOPED_TRACE(expected);
        statement.DoCommand(kUserTVADoNotReportEcartCommand);
        DeclarationTVA read;
        ASSERT_TRUE(group->GetDeclarationsTVA().ReadResource(first, &read, sizeof read));
        EXPECT_EQ(read.doNotReportEcart != 0, expected);
        // Starts at the opposite of what is expected, so a mark left unwritten would fail.
        bool checked = !expected;
        EXPECT_TRUE(Enabled(statement, kUserTVADoNotReportEcartCommand, &checked));
        EXPECT_EQ(checked, expected) << "the mark follows the declaration changed";
        const std::string text = outstanding();
        EXPECT_EQ(text.find("-> 0") != std::string::npos, expected) << text;
    }
}

}  // namespace

namespace {

bool AwayFromZero(double value)
{
    // Amounts are doubles, so a remainder of computation such as 0.00005 counts as zero, while one
    // cent, 0.01, doesn't.
    return value <= -0.0001 || value >= 0.0001;
}

class UserTVADeclaring : public UserTVACommands {
protected:
    // The planned payments of the member, by date.
    static std::vector<Operation> Planned(MemoryCompte& member)
    {
        // A payment is recognised by three signs: planned status, no VAT and a negative amount. A
        // forecast sale of 240 with 40 of VAT is planned too, but is left out by the other two.
        std::vector<Operation> planned;
        Operation op;
        // The cursor of the walk: GetFirstOperation sets it and GetNextOperation moves on from it,
        // so both calls must share it.
        unsigned int position = 0;
        for (bool more = member.GetFirstOperation(&op, &position); more;
             more = member.GetNextOperation(&op, &position))
            if (op.status == kOpPrevue && op.montantTva == 0 && op.montant < 0)
                planned.push_back(op);
        return planned;
    }
    // The first byte of the label is its length: for "TVA 3/2024" it is 10, and the characters run
    // from index 1 to 10.
    static std::string Label(const Operation& op) { return std::string(op.libelle + 1, op.libelle + 1 + op.libelle[0]); }
};

TEST_F(UserTVADeclaring, TheDeclarationProposedFollowsTheLastDeclaredPeriodOrLastMonth)
{
    // Fixes today at 15 May 2024, so that last month means April whatever day the tests run.
    SetClockForTesting(LocalInstant(2024, 5, 15, 10, 0, 0));
    SetPrefs(kDeclarationMensuelle);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 2, 2024)));
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 3, 2024)));
    {
        auto statement = Statement();
        const ORVCalculTVAItem proposed = statement->PeriodToDeclare();
        EXPECT_EQ(proposed.period, 3) << "no line in April: the last period";
    }
    // April now has a line, and January is added after it, so the order of entry is not the order
    // of the periods.
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 4, 2024)));
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 1, 2024)));
    {
        auto statement = Statement();
        EXPECT_EQ(statement->PeriodToDeclare().period, 4) << "April, the month before the 15th of May";
    }
    for (short month = 1; month <= 3; ++month) {
        DeclarationTVA declared;
        declared.annee = 2024;
        declared.periode = month;
        Declare(declared);
    }
    // A line in May gives a period later than the expected one, so April can't be found by merely
    // taking the last column.
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2024)));
    auto statement = Statement();
    const ORVCalculTVAItem proposed = statement->PeriodToDeclare();
    EXPECT_EQ(proposed.year, 2024);
    EXPECT_EQ(proposed.period, 4) << "the period after the last declared";
}

TEST_F(UserTVADeclaring, ThePaymentOfADeclarationIsPlannedInTheChosenAccountWithARateMadeWhenMissing)
{
    SetPrefs(kDeclarationMensuelle);
    // 6170 before tax at 20% gives 1234 of VAT, hence 7404 in all.
    AddOp(*euros, Line(*euros, kVente20, 7404, 1234, CPGetDate(3, 3, 2024)));
    auto statement = Statement();
    ORVCalculTVAItem march;
    ASSERT_TRUE(statement->GetTVAItem(static_cast<unsigned int>(ColumnOf(*statement, 3, 2024)), &march));
    // Stands in for the user: picks holds the accounts to choose by index, answers the replies to
    // questions. It is declared before the scope so that it outlives it.
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);

    // The euro account holds a payment rate.
    dialogs.picks = {0};
    ORVCompte* chosen = nullptr;
    short rateID = 0;
    ASSERT_TRUE(statement->ChoosePaymentCompte(&chosen, &rateID));
    EXPECT_EQ(chosen, euros);
    EXPECT_EQ(rateID, RateID(*euros, kPaiement));
    // The payment for March falls in the following month: 16 and 11 become the 16th and the 11th
    // of April, while the month it belongs to stays 3. The 1234 due is stored as -1234, money
    // leaving the account.
    EXPECT_TRUE(statement->PlanPayment(*chosen, rateID, march, 1234, true, 16, 11));
    std::vector<Operation> planned = Planned(*euros);
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_DOUBLE_EQ(+planned[0].montant, -1234);
    EXPECT_EQ(Label(planned[0]), "TVA 3/2024");
    EXPECT_EQ(+planned[0].date, CPGetDate(16, 4, 2024));
    EXPECT_EQ(+planned[0].datePointe, CPGetDate(11, 4, 2024));
    EXPECT_EQ(+planned[0].mois, 3);
    EXPECT_EQ(+planned[0].tva, rateID);

    // Asked again for the same period: the one planned is changed, once the
    // user agrees; a No leaves it.
    dialogs.answers = {false};
    EXPECT_FALSE(statement->PlanPayment(*chosen, rateID, march, 1000, true, 16, 11));
    EXPECT_DOUBLE_EQ(+Planned(*euros)[0].montant, -1234);
    dialogs.answers = {true};
    EXPECT_TRUE(statement->PlanPayment(*chosen, rateID, march, 1000, true, 16, 11));
    planned = Planned(*euros);
    // Still one payment: the amount was replaced, from 1234 to 1000, and no second operation
    // added.
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_DOUBLE_EQ(+planned[0].montant, -1000);

    // The dollar account loses its payment rate: one named "TVA" is made
    // and the payment still planned with it.
    dollars->GetTVAs().RemoveResource(RateID(*dollars, kPaiement));
    dialogs.picks = {1};
    ASSERT_TRUE(statement->ChoosePaymentCompte(&chosen, &rateID));
    EXPECT_EQ(chosen, dollars);
    unsigned char name[256] = {0};
    dollars->GetTVAs().GetResourceName(rateID, name);
    EXPECT_EQ(std::string(name + 1, name + 1 + name[0]), "TVA");
    // The name alone would not do: the new rate must also be assigned to payments.
    TauxTVA made;
    ASSERT_TRUE(dollars->GetTVAs().ReadResource(rateID, &made, sizeof made));
    EXPECT_EQ(+made.affectation, kTVAPaiement);
    EXPECT_TRUE(statement->PlanPayment(*chosen, rateID, march, 1234, true, 16, 11));
    // The payment already planned in the euro account for the same period does not stand in for
    // this one.
    EXPECT_EQ(Planned(*dollars).size(), 1u);

    // No account chosen: nothing.
    dialogs.picks = {-1};
    EXPECT_FALSE(statement->ChoosePaymentCompte(&chosen, &rateID));
}

TEST_F(UserTVADeclaring, TheForecastPaymentsArePlannedOncePerPeriodAtTheirCurrentAmount)
{
    SetPrefs(kDeclarationMensuelle, true);
    // Both sales are planned and not entered, which makes July and August forecast periods, with
    // 20 and 40 of VAT.
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 7, 2024), kOpPrevue));
    AddOp(*euros, Line(*euros, kVente20, 240, 40, CPGetDate(3, 8, 2024), kOpPrevue));
    Viewed shown = Show();
    ORVUserTVA& statement = *shown.statement;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    ASSERT_TRUE(Enabled(statement, kUserTVAGeneratePrevisionnelCommand));
    // Collects the forecast periods that have VAT to pay or to recover, the ones expected to
    // receive a payment.
    auto forecastPeriods = [&] {
        std::vector<ORVCalculTVAItem> periods;
        for (unsigned int i = 1; i <= statement.GetNbOfTVAItems(); ++i) {
            ORVCalculTVAItem item;
            statement.GetTVAItem(i, &item);
            if (item.forecast && AwayFromZero(item.declared.tvaAReverser))
                periods.push_back(item);
        }
        return periods;
    };
    const std::vector<ORVCalculTVAItem> due = forecastPeriods();
    // With no period due, the loops below would pass without checking anything.
    ASSERT_FALSE(due.empty());
    // The second run must find the payments of the first and reuse them: the count stays at one a
    // period and does not double.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        dialogs.answers = {true};
        dialogs.picks = {0};
        EXPECT_TRUE(statement.DoCommand(kUserTVAGeneratePrevisionnelCommand));
        const std::vector<Operation> planned = Planned(*euros);
        ASSERT_EQ(planned.size(), due.size()) << "one a forecast period";
        for (const ORVCalculTVAItem& period : due) {
            // The date of a payment can fall in a later month than its period, so the match goes
            // by the month recorded on the operation, with the year worked out from that month and
            // the date.
            const auto found = std::find_if(planned.begin(), planned.end(), [&](const Operation& op) {
                return period.IsConcerned(op.mois, MonthDateToYear(op.mois, op.date));
            });
            ASSERT_NE(found, planned.end());
            EXPECT_DOUBLE_EQ(+found->montant, -period.declared.tvaAReverser);
        }
    }
    // A Cancel plans nothing more; a forecast gone to 0 takes its payment.
    dialogs.answers = {false};
    statement.DoCommand(kUserTVAGeneratePrevisionnelCommand);
    EXPECT_EQ(Planned(*euros).size(), due.size());
    Operation op;
    unsigned int position = 0;
    // Positions are gathered first and the deletions made afterwards, so the walk is not
    // disturbed. Positive VAT picks the sales and leaves the payments, which have none.
    std::vector<unsigned int> sales;
    for (bool more = euros->GetFirstOperation(&op, &position); more; more = euros->GetNextOperation(&op, &position))
        if (op.montantTva > 0)
            sales.push_back(position);
    // Deletes from the last position back to the first: removing an early operation first could
    // shift the later ones and make their positions wrong.
    for (auto it = sales.rbegin(); it != sales.rend(); ++it)
        euros->DeleteOperation(*it);
    dialogs.answers = {true};
    dialogs.picks = {0};
    statement.DoCommand(kUserTVAGeneratePrevisionnelCommand);
    EXPECT_TRUE(Planned(*euros).empty()) << "no VAT to pay any more";
}

}  // namespace
