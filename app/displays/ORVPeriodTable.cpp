/*
 * Lays out amounts by month, with one to three lines per cell, and answers the commands that move
 * or resize the period those months cover. Reads go through a buffer: a notice marks it stale, the
 * next read refills it, and the style is applied to the value after it is read. During a refill,
 * BeforeEvaluatingData loads a whole row into mRow and EvaluateNumData picks its amounts from
 * there, so the row must be loaded before its cells are evaluated. The free helpers hold the
 * arithmetic of months, lines and computed columns that the cells and the opening of a cell share.
 * The frame works from the module's side: it changes the period, then tells the table and the
 * module, and it reaches the view through the module.
 */
#include "app/displays/ORVPeriodTable.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/application/ORVModule.h"
#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/records/ORVPaletteRoles.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// String lists read with CPStrGet. The Total column takes its name from kTableStrings, the three
// columns after it from kExtraColumnNames.
constexpr short kLineNames = 350;
constexpr short kExtraColumnNames = 375;
constexpr short kTableStrings = 276;

// Indexed by the command less kBilanLengthFirstCommand, so the order and the count must match
// commands 9110 to 9114.
constexpr std::array<short, 5> kPeriodLengths = {3, 6, 9, 12, 24};

// How a line of each mode is named and coloured: its name (list 350), the
// colour of the name and of the values, and its symbol (0: the table's
// own).
struct PeriodLine {
    short name;
    short nameColor;
    short valueColor;
    unsigned char symbol;
};
// A value colour of -1 leaves the choice to the sign of the value in SetupCellStyle. The space is
// a real symbol here: 0 would hand the choice back to the table.
constexpr PeriodLine kMontantLine{1, 0, -1, ' '};  // values: 2 at or above 0, else 1
// Indexed by mode - 1, then line - 1. Modes with fewer than three lines repeat their last one, so
// that a line number held to 1 to 3 finds a filled entry.
constexpr PeriodLine kModeLines[5][3] = {
    {kMontantLine, kMontantLine, kMontantLine},
    {{4, 1, 1, 0}, {7, 2, 2, 0}, {7, 2, 2, 0}},
    {{22, 3, 3, '?'}, {25, 4, 4, 0xA5}, {28, 5, 5, 0xC3}},
    {{56, 8, 8, 'N'}, {58, 9, 9, '1'}, {58, 9, 9, '1'}},
    {{56, 8, 8, 'N'}, {58, 9, 9, '1'}, {60, 10, 10, '2'}},
};

// LineOf indexes by mode - 1 without a test of its own, so its callers must check the mode here
// first.
bool KnownMode(short mode)
{
    return mode >= kBilanModeMontants && mode <= kBilanModePeriodesN2;
}

// A line past the mode's lines is its last.
const PeriodLine& LineOf(short mode, short line)
{
    return kModeLines[mode - 1][std::clamp<short>(line, 1, 3) - 1];
}

MontantSet Divided(const MontantSet& amounts, int months)
{
    // A period without months has no average. Leaving here avoids a division by 0.
    if (months < 1)
        return MontantSet();
    return MontantSet(amounts.prevu / months, amounts.engage / months, amounts.pointe / months);
}

MontantSet Minus(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu - b.prevu, a.engage - b.engage, a.pointe - b.pointe);
}

}  // namespace

// Free helpers ------------------------------------------------------------------------

short ORVPeriodLinesOfMode(short mode)
{
    switch (mode) {
        case kBilanModeRecettesDepenses:
        case kBilanModePeriodesN1: return 2;
        case kBilanModeStatuts:
        case kBilanModePeriodesN2: return 3;
        default: return 1;
    }
}

void ORVPeriodSetupLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out)
{
    switch (mode) {
        case kBilanModeMontants:
        case kBilanModePeriodesN1:
        case kBilanModePeriodesN2:
            // In the modes by year the lines differ by the year of the amounts passed in, not by
            // what is taken from them, so every valid line copies the whole set.
            if (line >= 1 && line <= 3)
                *out = amounts;
            break;
        case kBilanModeRecettesDepenses:
            if (line == 1)
                *out = amounts.depense;
            else if (line == 2)
                *out = amounts.recette;
            break;
        case kBilanModeStatuts:
            // One status is kept and the others are zeroed. Summing the shown statuses afterwards
            // then gives that status, or 0 when it is hidden.
            if (line == 1)
                *out = MontantSet(amounts.Prevu(), 0, 0);
            else if (line == 2)
                *out = MontantSet(0, amounts.Engage(), 0);
            else if (line == 3)
                *out = MontantSet(0, 0, amounts.Pointe());
            break;
        default: break;
    }
}

ORVPeriodCellOpening ORVPeriodCellOpeningOf(short mode, bool prevu, bool engage, bool pointe, short line)
{
    const bool byStatus = mode == kBilanModeStatuts;
    ORVPeriodCellOpening opening;
    if (prevu && (!byStatus || line == 0 || line == 1))
        opening.statusMask |= 1;
    if (engage && (!byStatus || line == 0 || line == 2))
        opening.statusMask |= 2;
    if (pointe && (!byStatus || line == 0 || line == 3))
        opening.statusMask |= 4;
    if (mode == kBilanModeRecettesDepenses && line == 1)
        opening.montantType = kMontantDebit;
    else if (mode == kBilanModeRecettesDepenses && line == 2)
        opening.montantType = kMontantCredit;
    if (ORVPeriodModeByYear(mode) && line >= 1)
        opening.yearOffset = static_cast<short>(1 - line);
    return opening;
}

double ORVShownStatuses(const MontantSet& amounts, bool prevu, bool engage, bool pointe)
{
    return (prevu ? amounts.prevu : 0.0) + (engage ? amounts.engage : 0.0) + (pointe ? amounts.pointe : 0.0);
}

double ORVRoundResult(double value, short decimals)
{
    // Sums of amounts mostly lie on the grid of the decimals already: the
    // nearest whole number of units over the power of ten is then the
    // double nearest that decimal, as CPArrondi answers it, without its
    // decimal conversion.
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    // Infinities, NaN and decimals outside the table of powers go to CPArrondi. The range test
    // also keeps the index within kPowers.
    if (decimals >= 0 && decimals <= 6 && std::isfinite(value)) {
        const double scaled = value * kPowers[decimals];
        const double units = std::nearbyint(scaled);
        // With 2 decimals, 12.34 scales to about 1234 and comes back as 1234 / 100, while 12.345
        // scales to about 1234.5, half a unit off, and is left to CPArrondi. Units below 1e12 are
        // whole numbers a double holds exactly. The test for 0 also turns a negative zero into
        // plain 0.
        if (std::fabs(units) < 1e12 && std::fabs(scaled - units) < 1e-6)
            return units == 0 ? 0.0 : units / kPowers[decimals];
    }
    // Negative decimals count as 0; cast directly to unsigned, they would become a very large
    // count.
    return CPArrondi(value, static_cast<unsigned short>(std::max<short>(decimals, 0)));
}

void ORVPeriodMovedBy(const CPMonthPeriod& period, short yearOffset, unsigned short* beginMonth,
                      unsigned short* beginYear, unsigned short* endMonth, unsigned short* endYear)
{
    // Both ends move by the same number of years and the months stay as they are, so the length of
    // the period is kept.
    period.GetBeginMonthYear(beginMonth, beginYear);
    period.GetEndMonthYear(endMonth, endYear);
    *beginYear = static_cast<unsigned short>(*beginYear + yearOffset);
    *endYear = static_cast<unsigned short>(*endYear + yearOffset);
}

bool ORVPeriodMonthOfColumn(const CPMonthPeriod& period, int column, short yearOffset, unsigned short* month,
                            unsigned short* year)
{
    if (column < 1)
        return false;
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    ORVPeriodMovedBy(period, yearOffset, &beginMonth, &beginYear, &endMonth, &endYear);
    // Counts months from January of the begin year, starting at 0. For a period that begins in
    // November 2023, column 3 gives 3 + 11 - 2 = 12, hence month 12 % 12 + 1 = 1 and year 2023 +
    // 1: January 2024.
    const int months = column + beginMonth - 2;
    *month = static_cast<unsigned short>(months % 12 + 1);
    *year = static_cast<unsigned short>(beginYear + months / 12);
    // By now the month and year are written, even when the column lies past the end and the answer
    // is false. They are left alone for a column below 1.
    return *year < endYear || (*year == endYear && *month <= endMonth);
}

bool ORVPeriodColumnOfMonth(const CPMonthPeriod& period, unsigned short month, unsigned short year, int* column)
{
    if (month < 1 || month > 12)
        return false;
    unsigned short beginMonth = 0, beginYear = 0;
    period.GetBeginMonthYear(&beginMonth, &beginYear);
    // For a period that begins in November 2023, January 2024 gives 1 + 12 - 11 + 1 = 3. A month
    // before the period gives an index below 1, which the next test refuses.
    const int index = month + 12 * (int(year) - int(beginYear)) - beginMonth + 1;
    if (index < 1 || index > period.GetNbOfMonths())
        return false;
    *column = index;
    return true;
}

int ORVPeriodLineYear(short mode, short line)
{
    // The result indexes the three years kept in ORVPeriodRow, so it must stay within 0 to 2
    // whatever line is asked for.
    return ORVPeriodModeByYear(mode) ? std::clamp<int>(line, 1, 3) - 1 : 0;
}

MontantSet ORVPeriodLineAmounts(short mode, short line, const ExtMontantSet& source)
{
    // Keeps its default value when the mode or the line has no reduction, since
    // ORVPeriodSetupLineValue then leaves it alone.
    MontantSet amounts;
    if (ORVPeriodModeByYear(mode))
        amounts = source;
    else
        ORVPeriodSetupLineValue(mode, line, source, &amounts);
    return amounts;
}

MontantSet ORVPeriodAmounts(short mode, short line, int column, int nbOfMonths, const ExtMontantSet& source,
                            double objectif)
{
    const MontantSet amounts = ORVPeriodLineAmounts(mode, line, source);
    const int extra = ORVPeriodExtraColumn(column, nbOfMonths);
    // Objectif and Ecart are the two columns that need the objective. It is first built as an
    // ordinary amount set, so that it is split over the lines by the same rules as the totals.
    if (extra >= kPeriodObjectifColumn) {
        ExtMontantSet objective;
        objective.Add(kOpPointee, objectif, objectif > 0);
        MontantSet objectiveLine;
        ORVPeriodSetupLineValue(mode, line, objective, &objectiveLine);
        // Ecart is the monthly average less the objective. A total of 1200 over 12 months averages
        // 100, and an objective of 80 leaves 20.
        return extra == kPeriodObjectifColumn ? objectiveLine : Minus(Divided(amounts, nbOfMonths), objectiveLine);
    }
    // A month column and the Total column both return the amounts unchanged. What differs is the
    // source: ORVPeriodRow::Amounts passes the month's set for the one and the period's totals for
    // the other.
    return extra == kPeriodMoyenneColumn ? Divided(amounts, nbOfMonths) : amounts;
}

// The table --------------------------------------------------------------------------

ORVPeriodTable::ORVPeriodTable(ORVModule& module, ORVPeriodModule& sheet) : mModule(&module), mSheet(&sheet)
{
    module.AddListener(this, true);
    // The buffer is a member, so it can be handed over only here in the body, once it has been
    // constructed.
    UseBuffer(&mBuffer);
}

ORVPeriodTable::~ORVPeriodTable() = default;

double ORVPeriodTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                  CPHJustif* justif)
{
    // The notices leave the buffer stale without refilling it, so each read has to check it before
    // taking a value.
    if (!IsBufferValid())
        UpdateBuffer();
    const double value = CPTable::GetNumData(row, column, line, color, face, justif);
    if (face && IsBoldColumn(column))
        *face = kCPTableBoldFace;
    // Runs after the base class has read the cell, so the colour of the line replaces whatever the
    // base put there. The colour and the face may be null.
    SetupCellStyle(line, value, color, face, justif);
    return value;
}

double ORVPeriodTable::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    return StyledTotal(CPTable::GetNumTotal(column, line, color, face, justif), line, color, face, justif);
}

double ORVPeriodTable::GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    // A running sum follows the months, so the computed columns show 0 here. They are still
    // styled, and in mode 1 that 0 takes the receipts colour.
    const bool month = ORVPeriodExtraColumn(column, GetNbOfMonths()) == 0;
    return StyledTotal(month ? CPTable::GetNumCumul(column, line, color, face, justif) : 0.0, line, color, face,
                       justif);
}

// The caller's read through the base class is finished before this body starts, so the bold face
// and the line colour set here have the last word.
double ORVPeriodTable::StyledTotal(double value, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    if (face)
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color, face, justif);
    return value;
}

unsigned char* ORVPeriodTable::GetLineName(short line, unsigned char* name, RGBColor* color)
{
    const short mode = mSheet->GetDisplayMode();
    // An unknown mode leaves the name and the colour as the caller passed them.
    if (!KnownMode(mode))
        return name;
    const PeriodLine& shown = LineOf(mode, line);
    CPStrGet(kLineNames, shown.name, name);
    if (color)
        GetColor(shown.nameColor, color);
    return name;
}

unsigned char ORVPeriodTable::GetLineSymbol(short line, RGBColor* color)
{
    const short mode = mSheet->GetDisplayMode();
    // A symbol of 0, as in mode 2, leaves both the symbol and its colour to the base class.
    if (!KnownMode(mode) || LineOf(mode, line).symbol == 0)
        return CPTable::GetLineSymbol(line, color);
    if (color)
        GetColor(LineOf(mode, line).nameColor, color);
    return LineOf(mode, line).symbol;
}

void ORVPeriodTable::SetupLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out)
{
    // ORVPeriodAmounts calls the free function itself, so an override of this method does not
    // alter the cells evaluated through it.
    ORVPeriodSetupLineValue(mode, line, amounts, out);
}

void ORVPeriodTable::SetupCellStyle(short line, double value, RGBColor* color, unsigned char*, CPHJustif*)
{
    const short mode = mSheet->GetDisplayMode();
    if (!KnownMode(mode) || !color)
        return;
    // Colour ids from 0 up are taken as they are. A negative id means the colour follows the sign,
    // with 0 counted as a receipt.
    const short id = LineOf(mode, line).valueColor;
    GetColor(id >= 0 ? id : (value >= 0 ? kColorRecette : kColorDepense), color);
}

ORVPeriodCellOpening ORVPeriodTable::GetCellOpening(short line)
{
    return ORVPeriodCellOpeningOf(mSheet->GetDisplayMode(), mModule->ShowPrevu(), mModule->ShowEngage(),
                                  mModule->ShowPointe(), line);
}

double ORVPeriodTable::ShownValue(const MontantSet& amounts, short decimals, DeviseCode devise)
{
    double value = ORVShownStatuses(amounts, mModule->ShowPrevu(), mModule->ShowEngage(), mModule->ShowPointe());
    // Rounding comes before conversion, so it applies in the currency the amounts are kept in.
    // Converting first would round another number and could show a different result.
    value = ORVRoundResult(value, decimals);
    // Zero needs no conversion, which spares the call for empty cells.
    return value == 0 ? 0.0 : mModule->LocalDeviseToDevise(devise, value, 0, 0);
}

double ORVPeriodTable::ShownSum(const MontantSet& amounts, DeviseCode devise)
{
    const double value = ORVShownStatuses(amounts, mModule->ShowPrevu(), mModule->ShowEngage(), mModule->ShowPointe());
    return value == 0 ? 0.0 : mModule->LocalDeviseToDevise(devise, value, 0, 0);
}

void ORVPeriodTable::CellsChanged()
{
    // The framework refills at once; here the next read does, once.
    CPTable::CellsCleared();
}

void ORVPeriodTable::NbOfHeadersChanged(CPTableHeader& header)
{
    // The buffer is marked stale before the message goes out, so a listener that reads cells while
    // handling it does not get the old values.
    CPTable::CellsCleared();
    // Headers are told apart by address: one that is not the first is announced as the second.
    BroadcastMessage(kCPTableMessage,
                     &header == GetFirstHeader() ? kCPTableFirstHeaderCountChanged : kCPTableSecondHeaderCountChanged,
                     &header);
}

void ORVPeriodTable::HeaderChanged(CPTableHeader& header)
{
    CPTable::CellsCleared();
    BroadcastMessage(kCPTableMessage,
                     &header == GetFirstHeader() ? kCPTableFirstHeaderChanged : kCPTableSecondHeaderChanged, &header);
}

// The columns -------------------------------------------------------------------------

ORVPeriodColumns::ORVPeriodColumns(CPTable& table, ORVPeriodModule& sheet) : CPTableHeader(table, false), mSheet(&sheet)
{
}

int ORVPeriodColumns::GetNbOfDataHeaders()
{
    // The computed columns start right after this count, so a negative number of months must not
    // pass through and shift them.
    return std::max(mSheet->GetPeriod().GetNbOfMonths(), 0);
}

int ORVPeriodColumns::GetNbOfHeaders()
{
    return GetNbOfDataHeaders() + GetNbOfComputedColumns();
}

unsigned char* ORVPeriodColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    const int months = GetNbOfDataHeaders();
    if (index >= 1 && index <= months) {
        unsigned short month = 0, year = 0;
        mSheet->GetPeriod().GetBeginMonthYear(&month, &year);
        // The same arithmetic as ORVPeriodMonthOfColumn. The two must change together, or a
        // heading would name another month than the one its cells open.
        const int offset = index + month - 2;
        unsigned char yearText[8] = {0};
        CPGetMonthName(static_cast<unsigned short>(offset % 12 + 1), name);
        CPStrConcat(name, ' ');
        CPStrConcat(name, CPGetShortYear(static_cast<unsigned short>(year + offset / 12), yearText));
        return name;
    }
    // Renumbers the column so that 1 is the first after the months. An index below 1 also ends up
    // here, with a number below 1.
    return GetComputedColumnName(index - months, name, face);
}

// The module side -----------------------------------------------------------------------

ORVPeriodFrame::ORVPeriodFrame(ORVModule& module, ORVPeriodModule& sheet, CPTable& table, CPTableHeader& columns,
                               CPTableHeader& rows)
    : mModule(&module), mSheet(&sheet), mTable(&table), mColumns(&columns), mRows(&rows)
{
}

void ORVPeriodFrame::PeriodWasChanged(bool rowsToo)
{
    // The table hears of the new headers before its cells are declared changed, and the module's
    // own PeriodChanged comes last, when the table already knows. The rows are announced for moves
    // to the previous or next period, not for a new begin date or length.
    mTable->NbOfHeadersChanged(*mColumns);
    if (rowsToo)
        mTable->NbOfHeadersChanged(*mRows);
    mTable->CellsChanged();
    mSheet->PeriodChanged();
}

void ORVPeriodFrame::Change(const std::function<void(CPMonthPeriod&)>& change, bool rowsToo)
{
    // When the period guard answers false, nothing is announced and the buffer keeps its values.
    if (ORVChangeMonthPeriod(mSheet->GetPeriod(), change))
        PeriodWasChanged(rowsToo);
}

void ORVPeriodFrame::GoToPrevPeriod()
{
    Change(ORVMoveToPreviousPeriod, true);
}

void ORVPeriodFrame::GoToNextPeriod()
{
    Change(ORVMoveToNextPeriod, true);
}

void ORVPeriodFrame::DoCmdDefinePeriodBegin()
{
    if (ORVAskAndSetPeriodBegin(mSheet->GetPeriod()))
        PeriodWasChanged(false);
}

void ORVPeriodFrame::DoCmdDefinePeriodLength()
{
    if (ORVAskAndSetPeriodLength(mSheet->GetPeriod()))
        PeriodWasChanged(false);
}

void ORVPeriodFrame::DoCmdDefinePeriodLength(short months)
{
    if (ORVSetPeriodLength(mSheet->GetPeriod(), months))
        PeriodWasChanged(false);
}

void ORVPeriodFrame::ApplyDisplayMode(short mode)
{
    // The mode comes as an argument and is not stored here. The next refill reads it from the
    // module, which must hold the new mode by then. Without a front view the cells are still
    // marked changed.
    if (CPTableView* view = mSheet->GetFrontTableView())
        view->SetNbOfLines(ORVPeriodLinesOfMode(mode));
    mTable->CellsChanged();
}

void ORVPeriodFrame::ColumnsChanged()
{
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
}

void ORVPeriodFrame::CellsChanged()
{
    mTable->CellsChanged();
}

void ORVPeriodFrame::SetTableView(CPTableView*& kept, CPTableView* view, CPListener& listener)
{
    // The listener leaves the old view before the pointer is overwritten, since the old view can
    // no longer be reached from here afterwards.
    if (kept && kept != view)
        kept->RemoveListener(&listener);
    kept = view;
    // Null is accepted: the kept pointer becomes null and no view is followed.
    if (!view)
        return;
    view->AddListener(&listener, true);
    view->SetNbOfLines(ORVPeriodLinesOfMode(mSheet->GetDisplayMode()));
}

bool ORVPeriodFrame::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command >= kBilanModeFirstCommand && command <= kBilanModeLastCommand) {
        *enabled = true;
        *checked = mSheet->GetDisplayMode() == static_cast<short>(command - kBilanModeFirstCommand + 1);
        return true;
    }
    // The range test keeps the index within kPeriodLengths: 9113 gives index 3, or 12 months. A
    // period of a length not in the list leaves all five unchecked.
    if (command >= kBilanLengthFirstCommand && command <= kBilanLengthLastCommand) {
        *enabled = true;
        *checked = mSheet->GetPeriod().GetNbOfMonths() == kPeriodLengths[command - kBilanLengthFirstCommand];
        return true;
    }
    switch (command) {
        case kBilanObjectifsCommand:
            *enabled = true;
            *checked = mSheet->GetFrameFlag();
            return true;
        case kBilanPeriodBeginCommand:
        case kBilanPeriodLengthCommand:
        case kBilanPreviousPeriodCommand:
        case kBilanNextPeriodCommand:
        // These commands leave the check mark untouched, so the caller must have given it a value
        // beforehand.
        case kBilanDeviseCommand: *enabled = true; return true;
        default: return false;
    }
}

bool ORVPeriodFrame::DoCommand(unsigned long command)
{
    if (command >= kBilanModeFirstCommand && command <= kBilanModeLastCommand) {
        mSheet->SetDisplayMode(static_cast<short>(command - kBilanModeFirstCommand + 1));
        return true;
    }
    if (command >= kBilanLengthFirstCommand && command <= kBilanLengthLastCommand) {
        DoCmdDefinePeriodLength(kPeriodLengths[command - kBilanLengthFirstCommand]);
        return true;
    }
    // Answers the same commands as GetCommandState. A new one has to be added in both places, or
    // it would be enabled without effect or work without being enabled.
    switch (command) {
        case kBilanPeriodBeginCommand: DoCmdDefinePeriodBegin(); return true;
        case kBilanPeriodLengthCommand: DoCmdDefinePeriodLength(); return true;
        case kBilanObjectifsCommand: mSheet->SetFrameFlag(!mSheet->GetFrameFlag()); return true;
        case kBilanPreviousPeriodCommand: GoToPrevPeriod(); return true;
        case kBilanNextPeriodCommand: GoToNextPeriod(); return true;
        case kBilanDeviseCommand: mModule->SetDeviseCode(mSheet->GetMenuDevise()); return true;
        default: return false;
    }
}

std::vector<short> ORVPeriodFrame::SelectedOf(CPTableHeader& header, bool ofRows, bool firstOnly)
{
    std::vector<short> ids;
    CPTableView* view = mSheet->GetFrontTableView();
    CPTableSelection* selection = view ? view->GetSelection() : nullptr;
    // No front view and no selection both count as nothing selected.
    if (!selection)
        return ids;
    // The rows' header runs down unless the view shows it across.
    const bool down = (view->GetMainHeaderKind() == kCPTableRowHeaderKind) == ofRows;
    // Whole lines of the right direction are required. If the view shows the elements across,
    // asking for the rows compares false with true, so whole columns are expected and a selection
    // of rows gives an empty list.
    if (selection->GetSelectionKind() != (down ? kCPTableRowsSelection : kCPTableColumnsSelection))
        return ids;
    for (unsigned n = 1, count = selection->GetNbOfItems(); n <= count; ++n) {
        CPTableSelectionItem item;
        selection->GetNthItem(n, &item);
        const auto id = static_cast<short>(header.GetHeaderID(down ? item.fRow : item.fColumn));
        // Leaves out lines without an element and repeated ids, while keeping the order of the
        // selection.
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
        // Stands outside the test on the id, so the search ends with the first item even if that
        // item had no id. A selection that starts on such a line then gives nothing.
        if (firstOnly)
            break;
    }
    return ids;
}

std::vector<short> ORVPeriodFrame::GetSelectedRows()
{
    return SelectedOf(*mRows, true, false);
}

bool ORVPeriodFrame::FirstSelectedOf(CPTableHeader& header, bool ofRows, short* id)
{
    const std::vector<short> ids = SelectedOf(header, ofRows, true);
    if (ids.empty())
        return false;
    // The id may be null when the caller merely wants to know whether something is selected.
    if (id)
        *id = ids.front();
    return true;
}

bool ORVPeriodFrame::GetSelectedRow(short* id)
{
    return FirstSelectedOf(*mRows, true, id);
}

std::vector<short> ORVPeriodFrame::GetSelectedColumns()
{
    return SelectedOf(*mColumns, false, false);
}

bool ORVPeriodFrame::GetSelectedColumn(short* id)
{
    return FirstSelectedOf(*mColumns, false, id);
}

void ORVPeriodFrame::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(pageRect, &header);
    ORVGetDefaultFooterRect(pageRect, &footer);
    // The rectangle is a copy, so narrowing it does not reach the caller. The bands must be the
    // ones PrintContents uses, or the page count would not fit what is printed.
    pageRect.top = header.bottom;
    pageRect.bottom = footer.top;
    // Without a front view the page counts are left as the caller set them.
    if (CPTableView* view = mSheet->GetFrontTableView())
        view->Paginate(pageRect, hPages, vPages, acrossFirst);
}

void ORVPeriodFrame::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect,
                                   const unsigned char* title, const unsigned char* second)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(rect, &header);
    ORVGetDefaultFooterRect(rect, &footer);
    ORVPrintDefaultHeader(doc, page, env, header, title, second);
    Rect contents = rect;
    contents.top = header.bottom;
    contents.bottom = footer.top;
    // The view prints between the bands. The default header and footer are printed even when there
    // is no view.
    if (CPTableView* view = mSheet->GetFrontTableView())
        view->PrintContents(doc, page, env, contents);
    ORVPrintDefaultFooter(doc, page, env, footer);
}

// The balance sheet by category ------------------------------------------------------------

ORVBilanPeriodTable::ORVBilanPeriodTable(ORVModule& module, ORVBilanPeriodModule& sheet, ORVTotaux* totaux)
    : ORVPeriodTable(module, sheet), mBilan(&sheet), mTotaux(totaux), mSource(totaux)
{
    // The totals may be null. The table then listens to the module alone, and the default
    // GetRowTotals gives no amounts.
    if (mSource)
        mSource->AddListener(this, true);
}

ORVBilanPeriodTable::ORVBilanPeriodTable(ORVModule& module, ORVBilanPeriodModule& sheet, CPBroadcaster& source)
    : ORVPeriodTable(module, sheet), mBilan(&sheet), mSource(&source)
{
    // Here mTotaux stays null, so the default GetRowTotals returns at once. A subclass that uses
    // this constructor must supply the amounts itself.
    mSource->AddListener(this, true);
}

void ORVBilanPeriodTable::GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear,
                                       unsigned short lastMonth, unsigned short lastYear,
                                       std::vector<ExtMontantSet>* months, ExtMontantSet* total)
{
    if (!mTotaux)
        return;
    CPArray_T<CatTotalItem> items;
    mTotaux->CategoriesTotauxToArray(id, firstMonth, firstYear, lastMonth, lastYear, items, total);
    // ORVPeriodRow::Amounts uses the month column as an index into this list, so the items must
    // come one per month, in order. A month missing from the middle would shift those after it.
    ORVAppendMonths(items, months);
}

bool ORVBilanPeriodTable::ChangesCells(unsigned int code)
{
    return code == kTotauxPreloadDone || code == kTotauxCompteLoaded || code == kTotauxCategorieChanged;
}

bool ORVBilanPeriodTable::IsBoldColumn(int column)
{
    return ORVPeriodBoldColumn(column, GetNbOfMonths());
}

void ORVBilanPeriodTable::BeforeEvaluatingData(int row)
{
    const int count = mBilan->GetNbOfRecords();
    // Set before the totals are read, because the callback below passes it on. A row outside the
    // records gets id 0 and is still read under that id.
    mRow.id = row >= 1 && row <= count ? mBilan->GetNthRecord(row) : 0;
    // The callback runs before ReadYears returns, so capturing by reference is sound. It is called
    // three times in modes 4 and 5, once per year back from the period, and a single time in the
    // other modes.
    mRow.ReadYears(mBilan->GetPeriod(), mBilan->GetDisplayMode(),
                   [&](unsigned short beginMonth, unsigned short beginYear, unsigned short endMonth,
                       unsigned short endYear, std::vector<ExtMontantSet>* months, ExtMontantSet* totals) {
                       GetRowTotals(mRow.id, beginMonth, beginYear, endMonth, endYear, months, totals);
                   });
    mRow.devise = GetRowDevise();
    // Given a value before GetNumContext is asked, so that the decimals are defined even if it
    // leaves them alone.
    mRow.decimals = 2;
    GetNumContext(&mRow.decimals, nullptr);
    mRow.objectif = mRow.id != 0 ? mBilan->GetObjectif(mRow.id) : 0;
}

double ORVBilanPeriodTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    // The row number is ignored: the amounts come from mRow, which must have been loaded for this
    // same row just before.
    return ShownValue(mRow.Amounts(line, column), mRow.decimals, mRow.devise);
}

void ORVBilanPeriodTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // Totals messages count only when they come from the source this table was built with.
    if (message == kORVTotauxMessage && from == mSource) {
        // Tested before ChangesCells, so a reset empties the cells even in a subclass that does
        // not list this code.
        if (code == kTotauxModulesReset)
            CellsCleared();
        else if (ChangesCells(code))
            CellsChanged();
    } else if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(&GetModule())) {
        // The buffered values are already converted and summed over the shown statuses, so a
        // change of either makes them out of date.
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
    }
}

bool ORVBilanPeriodTable::CellToData(const CPCell& cell, short yearOffset, unsigned short* month, unsigned short* year,
                                     short* id)
{
    // The column is resolved first, so the month and year may already be written when the row is
    // refused and the answer is false.
    return ORVPeriodMonthOfColumn(mBilan->GetPeriod(), cell.fColumn, yearOffset, month, year) &&
           RowToCategorie(cell.fRow, id);
}

ORVBilanCellTarget ORVBilanPeriodTable::TargetOf(int column, int row, short line)
{
    ORVBilanCellTarget target;
    target.opening = GetCellOpening(line);
    const CPMonthPeriod& period = mBilan->GetPeriod();
    // The period moved by the line's whole years.
    ORVPeriodMovedBy(period, target.opening.yearOffset, &target.firstMonth, &target.firstYear, &target.lastMonth,
                     &target.lastYear);
    const int extra = ORVPeriodExtraColumn(column, period.GetNbOfMonths());
    // A column below 1 also counts as extra 0. The month lookup refuses it, and the target keeps
    // the column kind kNone.
    if (extra == 0 && ORVPeriodMonthOfColumn(period, column, target.opening.yearOffset, &target.month, &target.year))
        target.column = ORVBilanCellTarget::Column::kMonth;
    else if (extra == kPeriodTotalColumn || extra == kPeriodMoyenneColumn)
        target.column = ORVBilanCellTarget::Column::kSummary;
    else if (extra == kPeriodObjectifColumn)
        target.column = ORVBilanCellTarget::Column::kObjectif;
    else if (extra == kPeriodEcartColumn)
        target.column = ORVBilanCellTarget::Column::kEcart;
    const int records = mBilan->GetNbOfRecords();
    // With 10 records, rows 1 to 10 are records, row 11 is the Total and row 12 the Cumul. Other
    // rows keep kNone and id 0.
    if (RowToCategorie(row, &target.id))
        target.row = ORVBilanCellTarget::Row::kRecord;
    else if (row == records + 1)
        target.row = ORVBilanCellTarget::Row::kTotal;
    else if (row == records + 2)
        target.row = ORVBilanCellTarget::Row::kCumul;
    return target;
}

bool ORVBilanPeriodTable::RowToCategorie(int row, short* id)
{
    if (row < 1 || row > mBilan->GetNbOfRecords())
        return false;
    *id = mBilan->GetNthRecord(row);
    return true;
}

bool ORVBilanPeriodTable::CategorieToRow(short id, int* row)
{
    // Id 0 stands for no record, so it is refused before the search. On failure the row is left
    // untouched.
    if (id == 0)
        return false;
    // Searches the records from the top, at a cost that grows with their number, and stops at the
    // first match.
    for (int n = 1, count = mBilan->GetNbOfRecords(); n <= count; ++n)
        if (mBilan->GetNthRecord(n) == id) {
            *row = n;
            return true;
        }
    return false;
}

bool ORVBilanPeriodTable::DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell)
{
    // Worked out in locals first, so the caller's cell is written only when both the month and the
    // record are found.
    int column = 0, row = 0;
    if (!ORVPeriodColumnOfMonth(mBilan->GetPeriod(), month, year, &column) || !CategorieToRow(id, &row))
        return false;
    *cell = CPCell(column, row);
    return true;
}

ORVBilanPeriodColumns::ORVBilanPeriodColumns(CPTable& table, ORVPeriodModule& sheet) : ORVPeriodColumns(table, sheet) {}

int ORVBilanPeriodColumns::GetNbOfComputedColumns()
{
    // Must agree with the numbering of the computed columns: Total is 1 and is always there, while
    // 2 to 4 exist only with the flag on.
    return GetSheet().GetFrameFlag() ? 4 : 1;
}

unsigned char* ORVBilanPeriodColumns::GetComputedColumnName(int extra, unsigned char* name, unsigned char* face)
{
    // Columns 2 to 4 take strings 71 to 73, as 69 + 2 = 71. Another number leaves the name as it
    // was.
    if (extra == 1)
        CPStrGet(kTableStrings, 1, name);
    else if (extra >= 2 && extra <= 4)
        CPStrGet(kExtraColumnNames, static_cast<short>(69 + extra), name);
    // The same two columns as in ORVPeriodBoldColumn, so that a heading and the cells under it are
    // bold together. For the others the face is left alone.
    if (face && (extra == kPeriodTotalColumn || extra == kPeriodEcartColumn))
        *face = kCPTableBoldFace;
    return name;
}
