// The VAT statement as a table: the boxes its rows show, the values, styles
// and marks of its cells, its column titles and what opening a cell gives.

#include "app/business/vat/ORVUserTVATable.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "system/SystemFeedback.h"
#include "tests/app/business/vat/VatTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

using namespace vat_testing;

namespace {

// Counts the alert sounds in an integer owned by the test, and reports no modifier key held. It
// stores a pointer, so it must be uninstalled before that integer goes out of scope.
class Beeps : public SystemFeedback {
public:
    explicit Beeps(int& count) : mCount(&count) {}
    void AlertSound() override { ++*mCount; }
    unsigned short KeyModifiers() override { return 0; }

private:
    int* mCount;
};

// Reads the statement by box rather than by row. A box keeps its number whatever is shown, while
// its row shifts when the rate or overseas rows appear, so the tests convert with IndexToLine
// before they touch the table.
class UserTVATable : public VatFixture {
protected:
    // Changes two of the preferences and keeps the others by reading them all first. The tests
    // call it before making the statement whose rows they check.
    void ShowRows(bool taux, bool dom)
    {
        ORVUserCalculTVAPrefs prefs;
        group->GetPrefs(&prefs);
        prefs.showTaux = taux;
        prefs.dom = dom;
        group->SetPrefs(prefs);
    }
    static std::string RowName(ORVUserTVA& statement, int row)
    {
        unsigned char name[256] = {0};
        unsigned char face = 0;
        statement.GetRowHeader().GetHeaderName(row, name, &face, nullptr);
        return CPPStringToUtf8(CPString(name));
    }
    // Evaluates a cell directly, without going through the table's buffer. The two preparations
    // come first and in this order, the whole table and then the column. The lines are 1 for the
    // calculated amount, 2 for the declared one and 3 for the outstanding one.
    static double Value(ORVUserTVA& statement, int column, short box, short line)
    {
        short row = 0;
        EXPECT_TRUE(statement.IndexToLine(box, &row)) << box;
        ORVUserTVATable& table = statement.GetTableModel();
        table.BeforeEvaluatingData();
        table.BeforeEvaluatingData(column);
        return table.EvaluateNumData(column, row, line, nullptr, nullptr, nullptr);
    }
    // Returns 0 when no period contains the month; real columns start at 1, so callers can test
    // the result against 0.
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

TEST_F(UserTVATable, TheRowsShowTheBoxesAskedFor)
{
    // The rate rows add 2 to the basic 21 and the overseas rows add 4. Both together give 29 and
    // not 27, because the overseas boxes then bring rate rows of their own. The last two numbers
    // pair a row with the box expected on it.
    const struct {
        bool taux, dom;
        short rows;
        short row, box;
    } cases[] = {
        {false, false, 21, 11, 19},
        {false, true, 25, 13, 16},
        {true, false, 23, 9, 9},
        {true, true, 29, 18, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        ShowRows(c.taux, c.dom);
        auto statement = Statement();
        EXPECT_EQ(statement->GetNbOfLines(), c.rows);
        EXPECT_EQ(statement->GetRowHeader().GetNbOfDataHeaders(), c.rows);
        EXPECT_EQ(statement->LineToIndex(c.row), c.box);
        EXPECT_EQ(statement->LineToIndex(c.rows), 29);
        // Row to box and back must give the same row, which also means that no box is shown twice.
        for (short row = 1; row <= c.rows; ++row) {
            short back = 0;
            ASSERT_TRUE(statement->IndexToLine(statement->LineToIndex(row), &back)) << row;
            EXPECT_EQ(back, row);
        }
        short hidden = 0;
        // IndexToLine answers false for a box that isn't shown. Box 12 is a rate and appears with
        // the rates; box 14 appears with the overseas rows.
        EXPECT_EQ(statement->IndexToLine(12, &hidden), c.taux);
        EXPECT_EQ(statement->IndexToLine(14, &hidden), c.dom);
    }
    ShowRows(false, false);
    auto statement = Statement();
    EXPECT_EQ(RowName(*statement, 11), "Total TVA perçue");
    EXPECT_EQ(RowName(*statement, 7), "Base HT taux normal");
    EXPECT_TRUE(statement->GetRowHeader().HasSeparator(7));
    EXPECT_FALSE(statement->GetRowHeader().HasSeparator(8));
}

TEST_F(UserTVATable, BoxValuesRatesAndSums)
{
    DeclarationTVA d;
    d.baseN = 100;
    d.tvaN = 20;
    // Almost nothing, but not zero: dividing the VAT of 3 by it would give a rate of 6,000,000%.
    // The box must treat such a base as empty and show 0.
    d.baseR = 0.00005;
    d.tvaR = 3;
    d.tvaN_dom = 0.1;
    d.tvaR_dom = 0.2;
    d.tvaDed = 7;
    d.tvaDedImmo = 0.3;
    d.tvaCredit = 2;
    d.tvaAReverser = 9;
    // Box 9 is a percentage worked out from two other amounts: 20 of VAT on a base of 100 gives
    // 20.
    EXPECT_DOUBLE_EQ(ORVUserTVABoxValue(d, 9), 20);
    EXPECT_DOUBLE_EQ(ORVUserTVABoxValue(d, 12), 0) << "a base within 0.0001 of 0";
    // 20 + 3 + 0.1 + 0.2 = 23.3. The small overseas amounts are chosen so that leaving either one
    // out changes the sum.
    EXPECT_DOUBLE_EQ(ORVUserTVABoxValue(d, 19), 23.3) << "the sum of the four taxes, exact";
    // Deductible 7, fixed assets 0.3 and credit 2 make 9.3, so the credit counts in this total.
    EXPECT_DOUBLE_EQ(ORVUserTVABoxValue(d, 23), 9.3);
    EXPECT_DOUBLE_EQ(ORVUserTVABoxValue(d, 26), 9);
    EXPECT_DOUBLE_EQ(ORVUserTVABoxValue(d, 7), 100);
}

TEST_F(UserTVATable, CellsLinesStylesAndTheDisplayCurrency)
{
    ShowRows(true, false);
    SetPrefs(kDeclarationMensuelle);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2024)));
    // April works out to a base of 200 while its declaration says 150, which gives the three lines
    // different values: 200, 150 and the difference of 50.
    AddOp(*euros, Line(*euros, kVente20, 240, 40, CPGetDate(3, 4, 2024)));
    DeclarationTVA april;
    april.annee = 2024;
    april.periode = 4;
    april.baseN = 150;
    april.tvaN = 30;
    // Keeps April's 50 out of the following period. May's own base must therefore remain 100
    // below, although the difference still shows in April.
    april.doNotReportEcart = 1;
    Declare(april);
    auto statement = Statement();
    const int may = ColumnOf(*statement, 5, 2024);
    const int aprilColumn = ColumnOf(*statement, 4, 2024);
    ASSERT_NE(may, 0);
    ASSERT_NE(aprilColumn, 0);

    EXPECT_DOUBLE_EQ(Value(*statement, may, 7, 1), 100);
    EXPECT_DOUBLE_EQ(Value(*statement, may, 8, 1), 20);
    EXPECT_DOUBLE_EQ(Value(*statement, may, 9, 1), 20) << "the normal rate in percent";
    EXPECT_DOUBLE_EQ(Value(*statement, may, 9, 3), 0) << "no rate on the outstanding line";
    EXPECT_DOUBLE_EQ(Value(*statement, aprilColumn, 7, 2), 150) << "declared";
    EXPECT_DOUBLE_EQ(Value(*statement, aprilColumn, 7, 3), 50) << "outstanding";

    ORVUserTVATable& table = statement->GetTableModel();
    unsigned char name[256];
    EXPECT_EQ(CPPStringToUtf8(CPString(table.GetLineName(2, name, nullptr))), "TVA déclarée");
    EXPECT_EQ(table.GetLineSymbol(1, nullptr), 'C');
    EXPECT_EQ(table.GetLineSymbol(2, nullptr), 'D');
    EXPECT_EQ(table.GetLineSymbol(3, nullptr), 'E');

    // The difference of April is not carried: its outstanding line says so.
    short row = 0;
    ASSERT_TRUE(statement->IndexToLine(7, &row));
    table.CellsChanged();
    // The table's cells are read one column at a time: the column is prepared first, and the Get
    // calls that follow must be for that same column.
    table.BeforeGettingData(aprilColumn);
    unsigned char text[256] = {0};
    unsigned char face = 0;
    table.GetStringData(aprilColumn, row, 3, text, nullptr, &face, nullptr);
    const std::string shown = CPPStringToUtf8(CPString(text));
    // The mark is five characters long, so the end of the text is compared. The text must have at
    // least five characters, or the unsigned subtraction would wrap round.
    EXPECT_EQ(shown.substr(shown.size() - 5), " -> 0") << shown;
    // In a face, bit 1 is bold and bit 2 is italic. Here just the bold bit is tested, whereas an
    // equality with 1 further down also rules out the italic one.
    EXPECT_TRUE(face & 1);
    table.GetStringData(aprilColumn, row, 2, text, nullptr, &face, nullptr);
    EXPECT_EQ(CPPStringToUtf8(CPString(text)).find("->"), std::string::npos);
    ASSERT_TRUE(statement->IndexToLine(19, &row));
    table.GetNumData(aprilColumn, row, 1, nullptr, &face, nullptr);
    EXPECT_EQ(face, 1) << "a total in bold";

    // Titles: a declared period bold.
    unsigned char title[256];
    // Reset so that a bold left by the cells read before can't pass for the title's own.
    face = 0;
    statement->GetColumnHeader().GetHeaderName(aprilColumn, title, &face, nullptr);
    EXPECT_EQ(face, 1);
    statement->GetColumnHeader().GetHeaderName(may, title, &face, nullptr);
    EXPECT_EQ(face, 0);

    // In dollars, at two euros the dollar, every amount halves; a rate
    // stays a rate.
    statement->SetDeviseCode(group->DeviseNameToCode(PStr("USD")));
    EXPECT_DOUBLE_EQ(Value(*statement, may, 7, 1), 50);
    EXPECT_DOUBLE_EQ(Value(*statement, may, 8, 1), 10);
    // The rate is a quotient of two amounts converted alike, 10 over 50, so it is still 20% and
    // must not be halved with them.
    EXPECT_DOUBLE_EQ(Value(*statement, may, 9, 1), 20);
}

TEST_F(UserTVATable, AForecastPeriodsTitleAndDeclaredLineAreItalic)
{
    SetPrefs(kDeclarationMensuelle, true);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2024)));
    // A planned sale in July, later than today's date in June, gives the statement a period to
    // forecast.
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 7, 2024), kOpPrevue));
    auto statement = Statement();
    ORVUserTVATable& table = statement->GetTableModel();
    table.CellsChanged();
    // Counts the forecast periods met. Without the final check on it, a statement that forecast
    // nothing would pass the whole loop.
    int forecasts = 0;
    for (int column = 1; column <= static_cast<int>(statement->GetNbOfTVAItems()); ++column) {
        ORVCalculTVAItem period;
        statement->GetTVAItem(static_cast<unsigned int>(column), &period);
        unsigned char title[256];
        unsigned char face = 0;
        statement->GetColumnHeader().GetHeaderName(column, title, &face, nullptr);
        // Tests the italic bit by itself, because the bold bit means something else and may be set
        // or not.
        EXPECT_EQ((face & 2) != 0, period.forecast) << column;
        table.BeforeGettingData(column);
        unsigned char lineFace = 0;
        table.GetNumData(column, 1, 2, nullptr, &lineFace, nullptr);
        EXPECT_EQ((lineFace & 2) != 0, period.forecast) << column;
        // The calculated line stays upright even in a forecast period. lineFace may still hold the
        // italic of the previous call, so this also checks that the face is written anew.
        table.GetNumData(column, 1, 1, nullptr, &lineFace, nullptr);
        EXPECT_EQ(lineFace & 2, 0);
        forecasts += period.forecast;
    }
    EXPECT_GT(forecasts, 0);
}

TEST_F(UserTVATable, OpeningACellGivesItsBoxDetail)
{
    SetPrefs(kDeclarationMensuelle);
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2024)));
    // The only EU acquisition, in May and in the other account. It is what sets May apart from
    // April when the VAT box is opened below.
    AddOp(*dollars, Line(*dollars, kAcquisition20, -120, -20, CPGetDate(4, 5, 2024)));
    AddOp(*euros, Line(*euros, kVente20, 120, 20, CPGetDate(3, 4, 2024)));
    auto statement = Statement();
    const int may = ColumnOf(*statement, 5, 2024);
    const int april = ColumnOf(*statement, 4, 2024);
    ASSERT_NE(may, 0);
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    int beeps = 0;
    // The previous feedback is kept to be put back at the end. The new one counts into the local
    // variable above.
    std::unique_ptr<SystemFeedback> previous = InstallSystemFeedback(std::make_unique<Beeps>(beeps));
    ORVUserTVATable& table = statement->GetTableModel();
    auto rowOf = [&](short box) {
        short row = 0;
        EXPECT_TRUE(statement->IndexToLine(box, &row));
        return row;
    };

    // Boxes 22 and 26 have no list of operations behind them, so there is no viewer to return. The
    // beep is the whole response, with no dialog.
    EXPECT_EQ(table.OpenCell(may, rowOf(22), 1, false), nullptr);
    EXPECT_EQ(table.OpenCell(may, rowOf(26), 1, false), nullptr);
    EXPECT_EQ(beeps, 2) << "the credit and the VAT to pay only beep";
    EXPECT_TRUE(dialogs.shown.empty());

    // The warning doesn't prevent the opening: a viewer comes back as well as the dialog.
    std::unique_ptr<CPCellViewer> detail = table.OpenCell(may, rowOf(8), 1, false);
    EXPECT_NE(detail, nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u) << "an EU acquisition in May: the warning first";
    unsigned char warning[256];
    CPStrGet(630, 39, warning);
    // Compared as raw bytes, length byte left out, since the recorder's message and the resource
    // string are in the same encoding.
    EXPECT_EQ(dialogs.shown[0].message, std::string(reinterpret_cast<const char*>(warning + 1), warning[0]));
    EXPECT_NE(table.OpenCell(april, rowOf(8), 1, false), nullptr);
    EXPECT_NE(table.OpenCell(may, rowOf(1), 1, false), nullptr);
    EXPECT_EQ(dialogs.shown.size(), 1u) << "April has no EU acquisition; sales never warn";
    // A third outcome, besides a detail and a beep: nothing is returned and the count stays at 2.
    EXPECT_EQ(table.OpenCell(may, rowOf(28), 1, false), nullptr);
    EXPECT_EQ(beeps, 2);
    // Must happen before the function returns, because the installed object points to the local
    // beeps.
    InstallSystemFeedback(std::move(previous));
}

// A redraw after a change evaluates again only the periods that changed:
// the table's buffer then holds, cell by cell, what a whole evaluation
// gives, through changes of operations and split parts in both
// currencies, shown in euros then in dollars, with a declared line, and
// when a change brings the overseas rows.
TEST_F(UserTVATable, ARedrawAfterAChangeHoldsWhatAWholeEvaluationGives)
{
    ShowRows(true, false);
    SetPrefs(kDeclarationMensuelle);
    // Gives the declared and outstanding lines of one period something other than zero to compare.
    DeclarationTVA march;
    march.annee = 2024;
    march.periode = 3;
    march.baseN = 50;
    march.tvaN = 10;
    Declare(march);
    // A fixed seed, so that a failing step comes back when the same build is run again. The
    // sequence may differ between builds, as the library chooses how the distribution uses the
    // generator and the compiler the order in which arguments are evaluated.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> percent(0, 99);
    // The first forty operations draw from the first five rates. The EU acquisition and the
    // payment come in through the later changes, which index the whole array.
    const Rate rates[] = {kVente20, kVente55, kPrestation20, kAchat20, kImmo20, kAcquisition20, kPaiement};
    auto someLine = [&](MemoryCompte& member, Rate rate) {
        // Runs from -500 to 737.50 in steps of 12.50, so both signs and zero occur. A sixth of the
        // total is the VAT at 20%: 120 / 6 = 20. That share is used whatever the rate, as the test
        // compares two evaluations and doesn't need realistic amounts.
        const double amount = (percent(random) - 40) * 12.5;
        // Days stop at 28 so that the date exists in any month. The years are 2023 and 2024, which
        // leaves 2021 free to act as a new period at the end.
        return Line(member, rate, amount, amount / 6,
                    CPGetDate(static_cast<unsigned short>(1 + percent(random) % 28),
                              static_cast<unsigned short>(1 + percent(random) % 12),
                              static_cast<unsigned short>(2023 + percent(random) % 2)));
    };
    // Remembers where each operation was stored, so that a later step can change it. Entries of
    // deleted operations stay in the list, and some steps therefore check that the operation can
    // still be read.
    std::vector<std::pair<MemoryCompte*, unsigned int>> stored;
    for (int n = 0; n < 40; ++n) {
        MemoryCompte& member = n % 3 ? *euros : *dollars;
        stored.emplace_back(&member, AddOp(member, someLine(member, rates[n % 5])));
    }
    auto statement = Statement();
    ORVUserTVATable& table = statement->GetTableModel();
    // Reads the table the way a display would, through GetNumData, so it sees what the buffer
    // holds. The number of periods and rows is asked for again on each call, as a change may add
    // some.
    auto cells = [&] {
        std::vector<double> all;
        for (unsigned int c = 1; c <= statement->GetNbOfTVAItems(); ++c) {
            table.BeforeGettingData(static_cast<int>(c));
            for (short r = 1; r <= statement->GetNbOfLines(); ++r)
                for (short l = 1; l <= 3; ++l)
                    all.push_back(table.GetNumData(static_cast<int>(c), r, l, nullptr, nullptr, nullptr));
        }
        return all;
    };
    // Each amount cell in the display currency is the module's conversion
    // of the cell in the reference one.
    auto expectConverted = [&] {
        // Remembers the display currency, reads the cells in the reference currency, then switches
        // back before comparing. Both passes go through columns, rows and lines in the same order,
        // which lets a single running index pair them up.
        const unsigned int shown = statement->GetDeviseCode();
        const unsigned int reference = group->GetDeviseRef();
        statement->SetDeviseCode(reference);
        std::vector<double> inReference;
        for (unsigned int c = 1; c <= statement->GetNbOfTVAItems(); ++c)
            for (short r = 1; r <= statement->GetNbOfLines(); ++r)
                for (short l = 1; l <= 3; ++l)
                    inReference.push_back(Value(*statement, static_cast<int>(c), statement->LineToIndex(r), l));
        statement->SetDeviseCode(shown);
        std::size_t n = 0;
        for (unsigned int c = 1; c <= statement->GetNbOfTVAItems(); ++c)
            for (short r = 1; r <= statement->GetNbOfLines(); ++r)
                for (short l = 1; l <= 3; ++l) {
                    const short box = statement->LineToIndex(r);
                    const double value = Value(*statement, static_cast<int>(c), box, l);
                    double converted = inReference[n++];
                    // Rates are compared as they are, and a zero needs no conversion.
                    if (!ORVUserTVAIsRateBox(box) && converted != 0) {
                        converted = statement->LocalDeviseToDevise(reference, converted, 0, 0.0);
                        // The table shows an amount this close to zero as zero, so the expected
                        // value has to be rounded in the same way before an exact comparison.
                        if (converted > -0.0001 && converted < 0.0001)
                            converted = 0;
                    }
                    ASSERT_EQ(value, converted) << "column " << c << ", box " << box << ", line " << l;
                }
    };
    auto expectAsAWhole = [&](int step) {
        // The order is the point of the check: first the cells as the redraw left them, then
        // CellsChanged to discard them, then the cells evaluated anew. Comparing the two vectors
        // covers their length too.
        const std::vector<double> shown = cells();
        table.CellsChanged();
        EXPECT_EQ(shown, cells()) << "step " << step;
    };

    for (int step = 0; step < 60; ++step) {
        // The first half runs in euros and the second in dollars, so that partial redraws are
        // tried with converted amounts as well.
        if (step == 30)
            statement->SetDeviseCode(group->DeviseNameToCode(PStr("USD")));
        auto& [member, position] = stored[static_cast<std::size_t>(percent(random)) % stored.size()];
        // One draw picks the kind of change: below 35 an addition, below 70 a modification, below
        // 85 a new split part, and a deletion for the rest.
        const int what = percent(random);
        if (what < 35) {
            MemoryCompte& into = what % 2 ? *euros : *dollars;
            // Now and then an overseas sale, whose rows then show.
            const Rate rate = step == 45 ? kVenteDOM : rates[static_cast<std::size_t>(what) % std::size(rates)];
            // Adding to the vector may move its elements, so member and position, which refer into
            // it, must not be used after this point. The check that ends the step doesn't need
            // them.
            stored.emplace_back(&into, Store(into, someLine(into, rate)));
        } else if (what < 70) {
            Operation op;
            // The operation was deleted in an earlier step. Nothing has changed, so the comparison
            // is skipped too.
            if (!member->GetOperation(position, &op))
                continue;
            const Operation other = someLine(*member, rates[static_cast<std::size_t>(what) % std::size(rates)]);
            // Amounts, date and assigned month are replaced but the rate is kept, so the operation
            // may move from one period to another within the same boxes.
            op.montant = other.montant;
            op.montantTva = other.montantTva;
            op.date = other.date;
            op.mois = other.mois;
            member->ModifyOperation(position, op);
        } else if (what < 85) {
            SousOperation part = MakeSousOp(-60, -10);
            part.tva = RateID(*member, kAchat20);
            StoreLine(*member, position, part);
        } else {
            Operation op;
            if (member->GetOperation(position, &op))
                member->DeleteOperation(position);
        }
        expectAsAWhole(step);
    }
    // The overseas preference was off at the start, and the overseas sale goes in only if step 45
    // happens to be an addition. This confirms that the sequence did go through that case.
    EXPECT_TRUE(statement->DisplayDOM());
    expectConverted();

    // Straight, after changes the statement makes without a redraw: within
    // its periods, they alone are evaluated again; a new period leaves the
    // whole table to the caller.
    const std::initializer_list<CPTableHeader*> headers = {&statement->GetColumnHeader(),
                                                           &statement->GetRowHeader()};
    // Starts from a fully evaluated table, so that the changes reported below are the only ones
    // pending.
    table.CellsChanged();
    // Given to the statement directly and not stored in the account, which is how the change
    // arrives without a redraw. Update then recalculates before the table is asked to redraw.
    statement->AddOperation(*euros, 0, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2024)), true);
    statement->Update();
    // True means that the table dealt with the change itself. The 60 passed next is just a label
    // following the loop's 0 to 59.
    EXPECT_TRUE(table.RedrawChangedPeriods(headers));
    expectAsAWhole(60);
    statement->AddOperation(*euros, 0, Line(*euros, kVente20, 120, 20, CPGetDate(3, 5, 2021)), true);
    statement->Update();
    EXPECT_FALSE(table.RedrawChangedPeriods(headers));
}

TEST_F(UserTVATable, AChangeEvaluatesAgainTheCellsItMovedAndNoOther)
{
    ShowRows(true, false);
    SetPrefs(kDeclarationMensuelle);
    Store(*dollars, Line(*dollars, kAchat20, -240, -40, CPGetDate(10, 2, 2024)));
    unsigned int may = 0;
    // Five months with sales and February's purchase make the six periods expected below. The
    // amounts grow with the month: May has 600 with 100 of VAT.
    for (const unsigned short month : {1, 3, 5, 7, 8}) {
        const unsigned int position =
            Store(*euros, Line(*euros, kVente20, 120.0 * month, 20.0 * month, CPGetDate(12, month, 2024)));
        if (month == 5)
            may = position;
    }
    auto statement = Statement();
    ORVUserTVATable& table = statement->GetTableModel();
    CPTableBuffer* buffer = nullptr;
    ASSERT_TRUE(table.GetBuffer(&buffer) && buffer);
    const int columns = static_cast<int>(statement->GetNbOfTVAItems());
    const short rows = statement->GetNbOfLines();
    ASSERT_EQ(columns, 6);
    // Evaluates the cells without storing them in the buffer, so it can be called after the marks
    // are set without wiping them out. Its order, column then row then line, is the same as that
    // of buffered, and the indices below depend on it.
    auto wholeEvaluation = [&] {
        std::vector<double> all;
        table.BeforeEvaluatingData();
        for (int c = 1; c <= columns; ++c) {
            table.BeforeEvaluatingData(c);
            for (short r = 1; r <= rows; ++r)
                for (short l = 1; l <= 3; ++l)
                    all.push_back(table.EvaluateNumData(c, r, l, nullptr, nullptr, nullptr));
        }
        return all;
    };
    // Reads the buffer itself. Going through the table's Get calls could evaluate a cell and hide
    // whether the redraw had done so.
    auto buffered = [&] {
        std::vector<double> all;
        double values[3];
        for (int c = 1; c <= columns; ++c)
            for (short r = 1; r <= rows; ++r) {
                buffer->GetItemValues(CPArrayCell(c, r), values);
                all.insert(all.end(), std::begin(values), std::end(values));
            }
        return all;
    };
    const std::vector<double> before = wholeEvaluation();
    // The buffer must already be full and correct, or a mark that disappears later would prove
    // nothing about the change.
    ASSERT_EQ(buffered(), before);
    // Every cell marked: a cell evaluated again loses its mark.
    constexpr double kMark = 987654.321;
    // A value that none of the amounts here comes near, stored on the three lines of a cell at
    // once.
    const double marks[3] = {kMark, kMark, kMark};
    for (int c = 1; c <= columns; ++c)
        for (short r = 1; r <= rows; ++r)
            buffer->SetItemValues(CPArrayCell(c, r), marks);

    Operation op;
    ASSERT_TRUE(euros->GetOperation(may, &op));
    // Halves May's sale: the base goes from 500 to 250 and the VAT from 100 to 50, while the rate
    // stays at 20%.
    op.montant = 300;
    op.montantTva = 50;
    euros->ModifyOperation(may, op);

    const std::vector<double> after = wholeEvaluation();
    const std::vector<double> shown = buffered();
    const int firstChanged = ColumnOf(*statement, 5, 2024);
    // January, February, March and May are columns 1 to 4: April has no operation and so no
    // column.
    ASSERT_EQ(firstChanged, 4);
    // The boxes a sale leaves alone: no period evaluates them again.
    std::vector<short> untouched;
    // Among these are boxes that February's purchase or other operations could fill, but nothing
    // in a sale at the normal rate feeds them, so they must keep their marks even in May and
    // later.
    for (const short box : {2, 3, 4, 5, 6, 20, 21}) {
        short row = 0;
        ASSERT_TRUE(statement->IndexToLine(box, &row));
        untouched.push_back(row);
    }
    int evaluated = 0;
    std::size_t n = 0;
    for (int c = 1; c <= columns; ++c)
        for (short r = 1; r <= rows; ++r)
            for (short l = 1; l <= 3; ++l, ++n) {
                // Exact comparison is right here, as the mark is copied and not calculated.
                const bool marked = shown[n] == kMark;
                const bool leftAlone = c < firstChanged || std::count(untouched.begin(), untouched.end(), r) != 0;
                if (leftAlone) {
                    EXPECT_TRUE(marked) << "column " << c << ", row " << r << ", line " << l;
                }
                // A cell that wasn't evaluated again must be one whose value did not move; any
                // other cell must hold the new value. Together the two branches rule out both a
                // stale cell and a wrong one.
                if (marked)
                    EXPECT_EQ(after[n], before[n]) << "column " << c << ", row " << r << ", line " << l;
                else
                    EXPECT_EQ(shown[n], after[n]) << "column " << c << ", row " << r << ", line " << l;
                evaluated += marked ? 0 : 1;
            }
    // May's own boxes, and the sales carried into August's outstanding line.
    EXPECT_GT(evaluated, 0);
    short sales = 0;
    ASSERT_TRUE(statement->IndexToLine(1, &sales));
    // The index follows the loops' order: full columns first, then rows, then the third line. With
    // 6 columns, 23 rows and the box on row 1, it is (5 * 23 + 0) * 3 + 2 = 347, out of 414
    // values.
    EXPECT_NE(shown[(std::size_t(columns - 1) * rows + std::size_t(sales - 1)) * 3 + 2], kMark);
    // Makes sure that the modification had an effect; otherwise leaving the cells alone would have
    // been correct.
    EXPECT_NE(after, before);

    // The periods hold what a statement loaded afresh works out.
    auto fresh = Statement();
    ASSERT_EQ(fresh->GetNbOfTVAItems(), statement->GetNbOfTVAItems());
    for (unsigned int i = 1; i <= fresh->GetNbOfTVAItems(); ++i) {
        ORVCalculTVAItem changed, loaded;
        statement->GetTVAItem(i, &changed);
        fresh->GetTVAItem(i, &loaded);
        // The comparison is byte by byte, stricter than comparing the amounts: 0.0 and -0.0 would
        // differ. It covers the calculated, declared and outstanding figures of the period.
        for (const auto& [a, b] : {std::pair{&changed.computed, &loaded.computed},
                                   std::pair{&changed.declared, &loaded.declared},
                                   std::pair{&changed.outstanding, &loaded.outstanding}})
            EXPECT_EQ(std::memcmp(a, b, sizeof *a), 0) << "period " << i;
    }
}

}  // namespace
