/*
 * Computes, labels, opens and prints a dashboard of monthly sums by category, third party and
 * invoice state. Before cells are evaluated, the table loads one series of monthly items and its
 * sum from the group's totals, plus the same months of the two years before when periods are
 * compared. Each cell then picks a series by line, an item by column and an amount by row. The
 * module holds the period, display mode, status flags and currency that the table and headers
 * read, so a setter that changes them must also tell the table. Commands reach the module first,
 * then the table view, then the base module.
 */
#include "app/business/vat/ORVProUserTdB.h"

#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/invoicing/ORVShowFactures.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/records/ORVDateOffset.h"
#include "app/records/ORVPaletteRoles.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/records/ORVUserTiers.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTdBRowTitles = 631;
// GetLineName uses entry 0 of this list to mean that the line has no name, so a real name can't
// have that number.
constexpr short kTdBLineNames = 350;
constexpr short kTdBMontantName = 1;
constexpr short kTdBQuantiteName = 72;
constexpr short kTdBPeriodeNName = 56;
constexpr short kTdBPeriodeN1Name = 58;
constexpr short kTdBPeriodeN2Name = 60;
constexpr short kTdBTotalTitles = 276;
constexpr short kTdBTotalTitle = 1;  // "Total"
constexpr short kTdBAverageTitles = 375;
constexpr short kTdBAverageTitle = 71;  // "Moyenne"
constexpr short kTdBWindowTitles = 360;
constexpr short kTdBWindowTitle = 64;  // "^1 (Tableau de Bord)"
constexpr const char* kTdBBadLength = "Le nombre de mois doit être compris entre 1 et 120.";
// ListenTo matches this message and the code below to pass a change of selection in the table view
// on to the module.
constexpr unsigned int kTdBTableViewMessage = 'TABV';
constexpr unsigned int kTdBSelectionChanged = 11;

// The dashboard's filters count amounts without VAT, every sign, and list
// the operation lines only.
constexpr bool kWithoutVAT = true;
constexpr TvaFilter kOperationLines = kTvaFilterHT;

// The places of the sums of a dashboard item.
enum : int {
    // These are subscripts into TdBTotalItem::sums, so they can't be reordered here alone.
    kSumDepenses = 0,
    kSumRecettes = 1,
    kSumEpargne = 2,
    kSumCategorise = 3,
    kSumClients = 4,
    kSumFournisseurs = 5,
    kSumAssocies = 6,
    kSumAutres = 7,
    kSumTiers = 8,
};

// Tests a range, so the invoice rows must stay contiguous, from kTdBChiffreAffaires to
// kTdBFacturesEchues. Only these rows have counts beside their amounts.
bool IsInvoiceRow(int row)
{
    return row >= kTdBChiffreAffaires && row <= kTdBFacturesEchues;
}

}  // namespace

bool ORVTdBIsBoldRow(int row)
{
    return row == kTdBSuivi || row == kTdBSuiviCumule || row == kTdBTousTiers || row == kTdBDifferenceEncours ||
           row == kTdBChiffreAffaires || row == kTdBFacturesEchues;
}

// Table -------------------------------------------------------------------------------------------

ORVUserTdBTable::ORVUserTdBTable(ORVUserPreferences& group, ORVUserTdB& module)
    : mGroup(&group), mModule(&module), mTotaux(ORVGroupTotauxOf(group))
{
    ORVGroupBroadcasterOf(group).AddListener(this, true);
    static_cast<CPBroadcaster&>(module).AddListener(this, true);
    // A group may have no totals. Fetch then leaves the series empty, every cell evaluates to 0,
    // and ListenTo skips the totals branch.
    if (mTotaux)
        static_cast<CPBroadcaster*>(mTotaux)->AddListener(this, true);
    UseBuffer(&mBuffer);
}

ORVUserTdBTable::~ORVUserTdBTable() = default;

// Either pointer may be null when the caller wants only the other setting.
void ORVUserTdBTable::GetNumContext(short* decimals, bool* thousands)
{
    ORVUserDocumentInterface& user = ORVUserDocumentOf(*mGroup);
    if (decimals)
        *decimals = user.GetResultsDecimals();
    if (thousands)
        *thousands = user.GetThousands();
}

// Fills one series, an item per month, and its sum for the period moved back by yearShift years.
// Only the years move: March 2024 to February 2025 with a shift of 1 reads March 2023 to February
// 2024. Both outputs are emptied first, so nothing from an earlier period remains when there are
// no totals.
void ORVUserTdBTable::Fetch(CPArray_T<TdBTotalItem>& series, TdBTotalItem& sum, int yearShift,
                            const CPMonthPeriod& period)
{
    unsigned short m1 = 0, y1 = 0, m2 = 0, y2 = 0;
    period.GetBeginMonthYear(&m1, &y1);
    period.GetEndMonthYear(&m2, &y2);
    series.Clear();
    sum = TdBTotalItem();
    if (!mTotaux)
        return;
    mTotaux->TdBTotauxToArray(m1, static_cast<unsigned short>(y1 - yearShift), m2,
                              static_cast<unsigned short>(y2 - yearShift), series, &sum);
    ++mFetches;
}

void ORVUserTdBTable::BeforeEvaluatingData()
{
    const CPMonthPeriod& period = mModule->GetPeriod();
    // The mode is kept with the series loaded for it. EvaluateNumData reads this copy, so a mode
    // change can't pair new lines with old series before the next evaluation.
    mMode = mModule->GetDisplayMode();
    Fetch(mSeries[0], mSums[0], 0, period);
    if (mMode >= 3) {
        Fetch(mSeries[1], mSums[1], 1, period);
        Fetch(mSeries[2], mSums[2], 2, period);
    } else {
        // Modes without comparison use series 0 alone; the others are emptied so that they hold no
        // figures of an earlier period.
        for (int s = 1; s < 3; ++s) {
            mSeries[s].Clear();
            mSums[s] = TdBTotalItem();
        }
    }
    mDevise = 0;
}

bool ORVUserTdBTable::GetLineValues(short mode, short line, const CPArray_T<TdBTotalItem>** series,
                                    const TdBTotalItem** sum) const
{
    int index = 0;
    if (mode == 3 || mode == 4) {
        // Mode 3 shows two lines: its third has no series.
        if (line < 1 || line > (mode == 3 ? 2 : 3))
            return false;
        index = line - 1;
    }
    if (series)
        *series = &mSeries[index];
    if (sum)
        *sum = &mSums[index];
    return true;
}

// Adds up the parts of a sum whose status is switched on in the module. With reconciled false, the
// Pointe part stays out even when its flag is on; the outstanding rows need that. For example,
// with Prevu 100, Engage 50, Pointe 200 and all flags on, the result is 350, or 150 without the
// reconciled part.
double ORVUserTdBTable::Shown(const ExtMontantSet& set, bool reconciled) const
{
    double value = 0;
    if (mModule->ShowPrevu())
        value += set.Prevu();
    if (mModule->ShowEngage())
        value += set.Engage();
    if (reconciled && mModule->ShowPointe())
        value += set.Pointe();
    return value;
}

// Reads a row's amount from one item, either a month or the period's sum. It returns false and
// leaves the value alone for a row it doesn't handle, such as kTdBSuiviCumule, which needs several
// months and is built in EvaluateNumData.
bool ORVUserTdBTable::GetRowMontant(int row, const TdBTotalItem& item, double* value) const
{
    switch (row) {
        case kTdBRecettes: *value = Shown(item.sums[kSumRecettes]); return true;
        case kTdBDepenses: *value = Shown(item.sums[kSumDepenses]); return true;
        case kTdBEpargne: *value = Shown(item.sums[kSumEpargne]); return true;
        case kTdBSuivi: *value = static_cast<double>(item.sums[kSumCategorise]); return true;
        case kTdBClients: *value = Shown(item.sums[kSumClients]); return true;
        case kTdBFournisseurs: *value = Shown(item.sums[kSumFournisseurs]); return true;
        case kTdBAssocies: *value = Shown(item.sums[kSumAssocies]); return true;
        case kTdBAutresTiers: *value = Shown(item.sums[kSumAutres]); return true;
        case kTdBTousTiers: *value = Shown(item.sums[kSumTiers]); return true;
        case kTdBEncoursClients: *value = Shown(item.sums[kSumClients], false); return true;
        case kTdBEncoursFournisseurs: *value = Shown(item.sums[kSumFournisseurs], false); return true;
        case kTdBDifferenceEncours:
            *value = Shown(item.sums[kSumClients], false) + Shown(item.sums[kSumFournisseurs], false);
            return true;
        case kTdBChiffreAffaires: *value = item.facturesAmount; return true;
        case kTdBTotalDevis: *value = item.devisAmount; return true;
        // A percentage, not an amount: quotes of 8000 with 2000 converted give 25. With no quotes
        // it is 0, which avoids a division by zero.
        case kTdBDevisConcretises:
            *value = item.devisAmount == 0 ? 0 : 100 * item.devisConvertisAmount / item.devisAmount;
            return true;
        case kTdBEncoursFactures: *value = item.impayesAmount; return true;
        case kTdBFacturesEchues: *value = item.retardsAmount; return true;
        default: return false;
    }
}

// The counts behind the second line of mode 2, for invoice rows only. Here the percentage is a
// ratio of counts and loses its fraction: 3 converted out of 8 gives 37.
bool ORVUserTdBTable::GetRowMontant(int row, const TdBTotalItem& item, std::int64_t* value) const
{
    switch (row) {
        case kTdBChiffreAffaires: *value = item.factures; return true;
        case kTdBTotalDevis: *value = item.devis; return true;
        case kTdBDevisConcretises: *value = item.devis == 0 ? 0 : 100 * item.devisConvertis / item.devis; return true;
        case kTdBEncoursFactures: *value = item.impayes; return true;
        case kTdBFacturesEchues: *value = item.retards; return true;
        default: return false;
    }
}

// Works out one cell from the series loaded by BeforeEvaluatingData. Columns 1 to months are the
// months, months + 1 is the total and months + 2 the average. Whatever has no figure stays 0: a
// line without a series, a count outside the invoice rows, or a month beyond the items loaded.
double ORVUserTdBTable::EvaluateNumData(int row, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    const short mode = mMode;
    const bool countLine = mode == 2 && line == 2;
    double value = 0;
    const CPArray_T<TdBTotalItem>* series = nullptr;
    const TdBTotalItem* sum = nullptr;
    const int months = mModule->GetPeriod().GetNbOfMonths();
    if (GetLineValues(mode, line, &series, &sum) && (!countLine || IsInvoiceRow(row))) {
        if (column > months) {
            // A running total has no total or average of its own, so those two columns stay 0 on
            // this row.
            if (row != kTdBSuiviCumule) {
                if (countLine) {
                    std::int64_t count = 0;
                    GetRowMontant(row, *sum, &count);
                    value = static_cast<double>(count);
                } else {
                    GetRowMontant(row, *sum, &value);
                }
                // The average column: each month's share, the percentage
                // as in the Total column.
                if (column == months + 2 && months > 0 && row != kTdBDevisConcretises)
                    value /= months;
            }
        } else if (column >= 1 && static_cast<unsigned int>(column) <= series->GetNumItems()) {
            if (row == kTdBSuiviCumule) {
                TdBTotalItem item;
                // The sum restarts from the first month for each cell, so cells can be evaluated
                // in any order. Months of 100, -40 and 30 give 90 in the third column.
                for (int c = 1; c <= column; ++c) {
                    series->GetArrayItem(static_cast<unsigned int>(c), &item);
                    value += static_cast<double>(item.sums[kSumCategorise]);
                }
            } else {
                TdBTotalItem item;
                series->GetArrayItem(static_cast<unsigned int>(column), &item);
                if (countLine) {
                    std::int64_t count = 0;
                    GetRowMontant(row, item, &count);
                    value = static_cast<double>(count);
                } else {
                    GetRowMontant(row, item, &value);
                }
            }
        }
    }
    // Percentages and counts aren't money and must not go through the currency conversion. Zero
    // needs none.
    if (row == kTdBDevisConcretises || countLine || value == 0)
        return value;
    return mModule->LocalDeviseToDevise(mDevise, value, 0, 0);
}

double ORVUserTdBTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                   CPHJustif* justif)
{
    const double value = CPTable::GetNumData(row, column, line, color, face, justif);
    // The whole total column is bold. The average column isn't, except on rows that are bold
    // themselves.
    if (face && (ORVTdBIsBoldRow(row) || column == mModule->GetPeriod().GetNbOfMonths() + 1))
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color, face, justif);
    return value;
}

double ORVUserTdBTable::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    const double value = CPTable::GetNumTotal(column, line, color, face, justif);
    if (face)
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color, face, justif);
    return value;
}

double ORVUserTdBTable::GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif)
{
    // Past the last month there is nothing to accumulate, so the total and average columns give 0
    // without asking CPTable.
    const double value = column > mModule->GetPeriod().GetNbOfMonths()
                             ? 0
                             : CPTable::GetNumCumul(column, line, color, face, justif);
    if (face)
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color, face, justif);
    return value;
}

// Chooses the colour of a figure. When periods are compared, the colour tells which period the
// line belongs to, whatever the sign; otherwise it follows the sign, with zero coloured as a
// receipt. The colour passed in is kept when no palette entry applies or the group has none to
// give.
void ORVUserTdBTable::SetupCellStyle(short line, double value, RGBColor* color, unsigned char*, CPHJustif*)
{
    if (!color)
        return;
    short entry = -1;
    if (mMode == 3 || mMode == 4) {
        if (line >= 1 && line <= (mMode == 3 ? 2 : 3))
            entry = static_cast<short>(kColorPeriodeN + line - 1);
    } else {
        entry = value >= 0 ? kColorRecette : kColorDepense;
    }
    RGBColor found = *color;
    if (entry >= 0 && ORVUserDocumentOf(*mGroup).GetColor(entry, &found, nullptr))
        *color = found;
}

// Gives the name of a line and, if asked, its colour. The result is an empty string for a line
// that the mode doesn't show, and the colour is then left alone. The line limits must agree with
// those in GetLineValues and GetLineSymbol, or a line would get figures without a name.
unsigned char* ORVUserTdBTable::GetLineName(short line, unsigned char* name, RGBColor* color)
{
    name[0] = 0;
    short entry = 0;
    short palette = kColorUni;
    switch (mModule->GetDisplayMode()) {
        case 1: entry = line == 1 ? kTdBMontantName : 0; break;
        case 2: entry = line == 1 ? kTdBMontantName : (line == 2 ? kTdBQuantiteName : 0); break;
        case 3:
        case 4: {
            const short last = mModule->GetDisplayMode() == 3 ? 2 : 3;
            if (line >= 1 && line <= last) {
                constexpr short kNames[] = {kTdBPeriodeNName, kTdBPeriodeN1Name, kTdBPeriodeN2Name};
                entry = kNames[line - 1];
                palette = static_cast<short>(kColorPeriodeN + line - 1);
            }
            break;
        }
        // Any other mode is shown as a single line of amounts, as SetDisplayMode and GetLineValues
        // also treat it.
        default: entry = line == 1 ? kTdBMontantName : 0; break;
    }
    if (entry == 0)
        return name;
    CPStrGet(kTdBLineNames, entry, name);
    if (color) {
        RGBColor found = *color;
        if (ORVUserDocumentOf(*mGroup).GetColor(palette, &found, nullptr))
            *color = found;
    }
    return name;
}

// Returns the one-character mark of a line, or 0 when the mode has no such line. A single line of
// amounts gets a blank, which still counts as a symbol and so receives a colour.
unsigned char ORVUserTdBTable::GetLineSymbol(short line, RGBColor* color)
{
    const short mode = mModule->GetDisplayMode();
    unsigned char symbol = 0;
    switch (mode) {
        case 2: symbol = line == 1 ? 'M' : (line == 2 ? 'Q' : 0); break;
        case 3:
        case 4: {
            constexpr unsigned char kSymbols[] = {'N', '1', '2'};
            if (line >= 1 && line <= (mode == 3 ? 2 : 3))
                symbol = kSymbols[line - 1];
            break;
        }
        default: symbol = line == 1 ? ' ' : 0; break;
    }
    if (color && symbol != 0) {
        unsigned char name[256] = {0};
        // Called for the colour alone, so that symbol and name can't differ; the text is dropped.
        GetLineName(line, name, color);
    }
    return symbol;
}

// Turns a month's place in the period into a calendar month. The shift is in years and moves the
// period forward when positive, so OpenCell passes a negative one to go back. The result is false
// for an index below 1, with the outputs untouched, or for a month after the period's end, with
// the outputs already written.
bool ORVUserTdBTable::CellToData(CPCell cell, short shift, unsigned short* month, unsigned short* year) const
{
    CPMonthPeriod period(mModule->GetPeriod());
    if (shift != 0) {
        const short months = static_cast<short>(12 * shift);
        const CPDate begin = DateOffset(period.GetBeginDate(), months, kUnitMonth);
        const CPDate end = DateOffset(period.GetEndDate(), months, kUnitMonth);
        period.SetBeginDate(begin);
        period.SetEndDate(end);
    }
    unsigned short m0 = 0, y0 = 0, m1 = 0, y1 = 0;
    period.GetBeginMonthYear(&m0, &y0);
    period.GetEndMonthYear(&m1, &y1);
    // The months header is the table's second: its index is the cell's row.
    const int c = cell.fRow;
    if (c < 1)
        return false;
    // Months are counted from 0, starting in January of the first year. For a period from November
    // 2023, index 3 gives 3 + 11 - 2 = 12, hence month 1 and one year on: January 2024.
    const int steps = c + m0 - 2;
    *month = static_cast<unsigned short>(steps % 12 + 1);
    *year = static_cast<unsigned short>(y0 + steps / 12);
    return *year < y1 || (*year == y1 && *month <= m1);
}

// The inverse of CellToData without a shift. It sets only the cell's row, and leaves the cell
// alone when the month lies outside the period.
bool ORVUserTdBTable::DataToCell(unsigned short month, unsigned short year, short line, CPCell* cell) const
{
    const CPMonthPeriod& period = mModule->GetPeriod();
    if (!period.IsInPeriod(month, year))
        return false;
    unsigned short m0 = 0, y0 = 0;
    period.GetBeginMonthYear(&m0, &y0);
    (void)line;
    // For a period from November 2023, January 2024 gives 1 + 12 - 11 + 1 = 3.
    cell->fRow = month + 12 * (year - y0) - m0 + 1;
    return true;
}

// Finds what lies behind a cell. Category and third-party rows return a detail filter that the
// caller receives as its own. Invoice rows return null and instead have the module show the
// invoices, and then only when open is true and the cell stands for a month. A null result
// therefore doesn't mean that nothing happened.
std::unique_ptr<CPCellViewer> ORVUserTdBTable::OpenCell(int row, int column, short line, bool open)
{
    const short mode = mModule->GetDisplayMode();
    short shift = 0;
    if ((mode == 3 || mode == 4) && line >= 1)
        shift = static_cast<short>(line - 1);
    CPMonthPeriod period(mModule->GetPeriod());
    if (shift != 0) {
        const short months = static_cast<short>(-12 * shift);
        period.SetBeginDate(DateOffset(period.GetBeginDate(), months, kUnitMonth));
        period.SetEndDate(DateOffset(period.GetEndDate(), months, kUnitMonth));
    }
    // The same three flags that Shown uses for the figures, as a mask for the filters.
    unsigned short mask = 0;
    if (mModule->ShowPrevu())
        mask |= kORVStatusPrevu;
    if (mModule->ShowEngage())
        mask |= kORVStatusEngage;
    if (mModule->ShowPointe())
        mask |= kORVStatusPointe;
    unsigned short m1 = 0, y1 = 0, m2 = 0, y2 = 0;
    period.GetBeginMonthYear(&m1, &y1);
    period.GetEndMonthYear(&m2, &y2);

    unsigned short month = 0, year = 0;
    // The total and average columns stand for no month. The filters below then cover the whole
    // period, m1/y1 to m2/y2, instead of month and year.
    const bool inMonth = column <= mModule->GetPeriod().GetNbOfMonths() &&
                         CellToData(CPCell(row, column), static_cast<short>(-shift), &month, &year);
    ORVUserPreferences& group = *mGroup;

    auto categories = [&](TypeOfCategorie type) -> std::unique_ptr<CPCellViewer> {
        if (inMonth)
            return std::make_unique<ORVUserBilanCatsMonthDetailFilter>(group, kWithoutVAT, mask, kMontantBoth, type,
                                                                       month, year, kOperationLines);
        return std::make_unique<ORVUserBilanCatsMonthsDetailFilter>(group, kWithoutVAT, mask, kMontantBoth, m1, y1,
                                                                    m2, y2, type, kOperationLines);
    };
    auto tiers = [&](TypeOfTiers kind, unsigned short statuses) -> std::unique_ptr<CPCellViewer> {
        if (inMonth)
            return std::make_unique<ORVUserTiersAllTiersMonthDetailFilter>(group, kWithoutVAT, statuses, kMontantBoth,
                                                                           kOperationLines, kind, month, year);
        return std::make_unique<ORVUserTiersAllTiersMonthsDetailFilter>(group, kWithoutVAT, statuses, kMontantBoth,
                                                                        kOperationLines, m1, y1, m2, y2, kind);
    };
    // Drops the reconciled status, as Shown does with reconciled false, so that a month's list
    // holds the kind of lines its outstanding figure was made of.
    const unsigned short outstanding = static_cast<unsigned short>(mask & ~kORVStatusPointe);

    switch (row) {
        case kTdBRecettes: return categories(kCategorieRecette);
        case kTdBDepenses: return categories(kCategorieDepense);
        case kTdBEpargne: return categories(kCategorieEpargne);
        case kTdBSuivi: return categories(0);
        case kTdBSuiviCumule:
            // A cumulated cell runs from the start of the period to its own month, so without a
            // month there is no range to open.
            if (!inMonth)
                return nullptr;
            return std::make_unique<ORVUserBilanCatsMonthsDetailFilter>(group, kWithoutVAT, mask, kMontantBoth, m1, y1,
                                                                        month, year, 0, kOperationLines);
        case kTdBClients: return tiers(kTiersClient, mask);
        case kTdBFournisseurs: return tiers(kTiersFournisseur, mask);
        case kTdBAssocies: return tiers(kTiersAssocie, mask);
        case kTdBAutresTiers: return tiers(kTiersAutre, mask);
        case kTdBTousTiers: return tiers(kTiersTous, mask);
        case kTdBEncoursClients: return tiers(kTiersClient, inMonth ? outstanding : mask);
        case kTdBEncoursFournisseurs: return tiers(kTiersFournisseur, inMonth ? outstanding : mask);
        // This row combines customers and suppliers, and no single filter here lists both, so it
        // only beeps.
        case kTdBDifferenceEncours: CPBeep(); return nullptr;
        default: break;
    }
    if (!IsInvoiceRow(row) || !open || !inMonth)
        return nullptr;
    struct Kind {
        EtatFacture etat;
        bool fromDevis, unpaid, overdue;
    };
    // Indexed by the distance from kTdBChiffreAffaires, so the entries must keep the order of the
    // invoice rows and there must be one for each. The third, for instance, lists invoices made
    // from quotes.
    constexpr Kind kKinds[] = {
        {kEtatFacture, false, false, false}, {kEtatDevis, false, false, false}, {kEtatFacture, true, false, false},
        {kEtatFacture, false, true, false},  {kEtatFacture, false, false, true},
    };
    const Kind& kind = kKinds[row - kTdBChiffreAffaires];
    mModule->ShowFactures(kind.etat, kind.fromDevis, kind.unpaid, kind.overdue, 0, 0, false, year, month, 0, 0);
    return nullptr;
}

// Checks the sender as well as the message, so only this table's own module and totals are heeded.
// A change of currency or status, or newly loaded totals, makes the cells be evaluated again; a
// reset of the totals clears them.
void ORVUserTdBTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule)) {
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
        return;
    }
    if (message == kORVTotauxMessage && mTotaux && from == static_cast<CPBroadcaster*>(mTotaux)) {
        if (code == kTotauxModulesReset)
            CellsCleared();
        else if (code == kTotauxPreloadDone || code == kTotauxCompteLoaded || code == kTotauxTdBChanged)
            CellsChanged();
    }
}

// Headers -----------------------------------------------------------------------------------------

unsigned char* ORVUserTdBRows::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    name[0] = 0;
    if (index < 1 || index > kTdBNbOfRows)
        return name;
    // The row number is also the number of its title in the string list, so moving a row means
    // moving its title too.
    CPStrGet(kTdBRowTitles, static_cast<short>(index), name);
    if (face && ORVTdBIsBoldRow(index))
        *face = kCPTableBoldFace;
    return name;
}

bool ORVUserTdBRows::HasSeparator(int index)
{
    return index == kTdBClients || index == kTdBEncoursClients || index == kTdBChiffreAffaires ||
           index == kTdBEncoursFactures;
}

int ORVUserTdBColumns::GetNbOfDataHeaders()
{
    return mModule->GetPeriod().GetNbOfMonths();
}

// The months, then the total, then the average if shown: a year gives 13 headers, or 14 with the
// average. GetNbOfDataHeaders counts the months alone, and GetHeaderName relies on that to find
// the two extra columns.
int ORVUserTdBColumns::GetNbOfHeaders()
{
    return GetNbOfDataHeaders() + 1 + (mModule->GetShowMoyenne() ? 1 : 0);
}

unsigned char* ORVUserTdBColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    name[0] = 0;
    const int months = GetNbOfDataHeaders();
    if (index == months + 1) {
        if (face)
            *face = kCPTableBoldFace;
        return CPStrGet(kTdBTotalTitles, kTdBTotalTitle, name);
    }
    if (index == months + 2 && mModule->GetShowMoyenne())
        return CPStrGet(kTdBAverageTitles, kTdBAverageTitle, name);
    if (index < 1 || index > months)
        return name;
    unsigned short m0 = 0, y0 = 0;
    mModule->GetPeriod().GetBeginMonthYear(&m0, &y0);
    // The same month arithmetic as in CellToData; the two must agree, or a cell would open another
    // month than its header names.
    const int steps = index + m0 - 2;
    const auto month = static_cast<unsigned short>(steps % 12 + 1);
    const auto year = static_cast<unsigned short>(y0 + steps / 12);
    unsigned char part[256] = {0};
    CPStrCopy(CPGetMonthName(month, part), name);
    CPStrConcat(name, ' ');
    CPStrConcat(name, CPGetShortYear(year, part));
    return name;
}

// Module ------------------------------------------------------------------------------------------

ORVUserTdB::ORVUserTdB(ORVUserPreferences& group, bool registered)
    : ORVUserModule(group, kORVUserTdBKind, kORVUserTdBPrintFormat),
      mRegistered(registered),
      mTable(std::make_unique<ORVUserTdBTable>(group, *this)),
      mTopLeft(std::make_unique<ORVUserTdBTopLeft>(*mTable)),
      mRows(std::make_unique<ORVUserTdBRows>(*mTable, *this)),
      mColumns(std::make_unique<ORVUserTdBColumns>(*mTable, *this))
{
    ORVGroupPreferenceBlocksOf(group).Get(&mPrefs);
    // Without a usable stored period, that is with a bound missing or the end before the
    // beginning, the dashboard starts on the whole current year.
    if (mPrefs.period.begin == 0 || mPrefs.period.end == 0 || mPrefs.period.end < mPrefs.period.begin) {
        const unsigned short year = CPGetCurrentYear();
        mPrefs.period.begin = CPGetDate(1, 1, year);
        mPrefs.period.end = CPGetDate(31, 12, year);
    }
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    PeriodChanged();
    if (mRegistered)
        ORVGroupModuleRegistryOf(group).tdb = this;
}

// The view may outlive the module, so it must stop sending messages here. The registry entry is
// cleared only if it still names this module, so that another one registered since then stays in
// place.
ORVUserTdB::~ORVUserTdB()
{
    if (mTableView)
        mTableView->RemoveListener(this);
    if (!mRegistered)
        return;
    if (ORVUserModuleRegistry& registry = ORVGroupModuleRegistryOf(GetUserPrefs()); registry.tdb == this)
        registry.tdb = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserTdB::ModuleEnding()
{
    if (!mRegistered)
        return;
    // While the module lives, changes of period go to mPeriod alone, so the bounds must be copied
    // back before the settings are stored.
    mPrefs.period.begin = mPeriod.GetBeginDate();
    mPrefs.period.end = mPeriod.GetEndDate();
    ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(mPrefs);
}

void ORVUserTdB::IUserTdB(CPWindow* window)
{
    IUserModule(window);
    // The title, position and showing are handled here only when the caller gave no window and the
    // base class has one of its own; a caller's window is left as it is.
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char title[256] = {0};
            unsigned char name[256] = {0};
            CPStrGet(kTdBWindowTitles, kTdBWindowTitle, title);
            CPStrInsertVar(title, 1, ORVUserStoreOf(GetUserPrefs()).GetName(name));
            own->SetName(title);
            own->LoadPosition();
            own->Show();
        }
    }
    // The stored currency is the one shown from the start.
    if (mPrefs.devise != 0)
        SetDeviseCode(mPrefs.devise);
    // Applied last, through the setter, because the view must also be given the number of lines
    // that the stored mode needs.
    SetDisplayMode(mPrefs.displayMode);
}

// Swaps the view that the module listens to. The old view is detached first, or its selection
// would still reach the module. Null is accepted and just detaches; the module doesn't delete the
// view.
void ORVUserTdB::SetTableView(CPTableView* view)
{
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (view)
        view->AddListener(this, true);
}

void ORVUserTdB::SetDisplayMode(short mode)
{
    mPrefs.displayMode = mode;
    // Amounts with counts and a comparison with one earlier year take two lines, a comparison with
    // two years takes three, and anything else one. GetLineValues must accept the same number of
    // lines.
    if (mTableView)
        mTableView->SetNbOfLines(mode == 2 || mode == 3 ? 2 : (mode == 4 ? 3 : 1));
    mTable->CellsChanged();
    DisplayModeChanged();
}

void ORVUserTdB::SetShowMoyenne(bool shown)
{
    mPrefs.showMoyenne = shown ? 1 : 0;
    // The average is a column more or less, so the table must learn of the new header count before
    // its cells are refreshed.
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
}

// Common end of every change of period made through commands. The number of months may differ, so
// the column headers are recounted before the cells are refreshed, and PeriodChanged is called
// once the table is up to date. With rows true, the row headers are recounted as well.
void ORVUserTdB::PeriodWasChanged(bool rows)
{
    mTable->NbOfHeadersChanged(*mColumns);
    if (rows)
        mTable->NbOfHeadersChanged(*mRows);
    mTable->CellsChanged();
    PeriodChanged();
}

void ORVUserTdB::GoToPrevPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToPreviousPeriod))
        PeriodWasChanged(true);
}

void ORVUserTdB::GoToNextPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToNextPeriod))
        PeriodWasChanged(true);
}

void ORVUserTdB::DoCmdDefinePeriodBegin()
{
    CPDate begin = 0;
    // A refused prompt or an empty date leaves the period as it was.
    if (!ORVAskPeriodBegin(mPeriod, &begin) || begin == 0)
        return;
    if (ORVSetPeriodBegin(mPeriod, begin))
        PeriodWasChanged(false);
}

void ORVUserTdB::DoCmdDefinePeriodLength()
{
    int months = 0;
    if (ORVAskPeriodLength(mPeriod, &months))
        DoCmdDefinePeriodLength(months);
}

void ORVUserTdB::DoCmdDefinePeriodLength(int months)
{
    // Checked here and not in the prompt, so that every caller gets the same limits. The message
    // spells the limits out, so a change of kTdBMaxMonths needs a change of text too.
    if (months < 1 || months > kTdBMaxMonths) {
        unsigned char text[256] = {0};
        CPAlertDialog(CPUtf8ToPString(kTdBBadLength, text));
        return;
    }
    if (ORVSetPeriodLength(mPeriod, months))
        PeriodWasChanged(false);
}

void ORVUserTdB::SetShowStatus(bool planned, bool committed, bool reconciled)
{
    mPrefs.showPrevu = planned ? 1 : 0;
    mPrefs.showEngage = committed ? 1 : 0;
    mPrefs.showPointe = reconciled ? 1 : 0;
    ORVUserModule::SetShowStatus(planned, committed, reconciled);
    mTable->CellsChanged();
}

unsigned int ORVUserTdB::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVUserTdB::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

// Keeps the stored setting, the module and the pop-up menu on the same currency. The menu is set
// even when the choice came from it, since the code may also come from the stored settings.
void ORVUserTdB::SetDeviseCode(unsigned int code)
{
    mPrefs.devise = code;
    ORVUserModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

// The period is taken from mPeriod, because the one in mPrefs is brought up to date only in
// ModuleEnding.
ORVUserTdBPrefs* ORVUserTdB::GetPrefs(ORVUserTdBPrefs* prefs) const
{
    *prefs = mPrefs;
    prefs->period.begin = mPeriod.GetBeginDate();
    prefs->period.end = mPeriod.GetEndDate();
    return prefs;
}

void ORVUserTdB::ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article,
                              short client, bool byMonth, unsigned short firstYear, unsigned short firstMonth,
                              unsigned short lastYear, unsigned short lastMonth)
{
    ORVShowUserFactures(GetUserPrefs(), kind, fromDevis, unpaid, overdue, article, client, byMonth, firstYear,
                        firstMonth, lastYear, lastMonth);
}

bool ORVUserTdB::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    const short mode = GetDisplayMode();
    const int months = mPeriod.GetNbOfMonths();
    switch (command) {
        case kORVUserShowTdBCommand: {
            *enabled = true;
            CPWindow* window = GetWindow();
            *checked = window && window->IsInFront();
            return true;
        }
        case kTdBMontantsCommand: *enabled = true; *checked = mode == 1; return true;
        case kTdBQuantitesCommand: *enabled = true; *checked = mode == 2; return true;
        case kTdBPeriodesN1Command: *enabled = true; *checked = mode == 3; return true;
        case kTdBPeriodesN2Command: *enabled = true; *checked = mode == 4; return true;
        case kTdBMoyennesCommand: *enabled = true; *checked = GetShowMoyenne(); return true;
        case kTdBDebutPeriodeCommand:
        case kTdBNombreMoisCommand:
        case kTdBPrevPeriodCommand:
        case kTdBNextPeriodCommand:
        case kTdBDeviseCommand: *enabled = true; return true;
        default: break;
    }
    // The five length commands must have consecutive numbers in the order of kLengths, here and in
    // DoCommand: the third, two after kTdB3MoisCommand, stands for 9 months. A length is checked
    // whenever the period has that many months, however it was set.
    if (command >= kTdB3MoisCommand && command <= kTdB24MoisCommand) {
        constexpr int kLengths[] = {3, 6, 9, 12, 24};
        *enabled = true;
        *checked = months == kLengths[command - kTdB3MoisCommand];
        return true;
    }
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVUserModule::GetCommandState(command, enabled, checked);
}

// Returns true once a command is handled. What the dashboard doesn't know goes to the table view
// and then to the base module, the same order as in GetCommandState, so whoever answers for a
// command's state also gets to carry it out.
bool ORVUserTdB::DoCommand(unsigned long command)
{
    switch (command) {
        case kORVUserShowTdBCommand: return false;  // the group's
        case kTdBMontantsCommand: SetDisplayMode(1); return true;
        case kTdBQuantitesCommand: SetDisplayMode(2); return true;
        case kTdBPeriodesN1Command: SetDisplayMode(3); return true;
        case kTdBPeriodesN2Command: SetDisplayMode(4); return true;
        case kTdBDebutPeriodeCommand: DoCmdDefinePeriodBegin(); return true;
        case kTdBNombreMoisCommand: DoCmdDefinePeriodLength(); return true;
        case kTdBMoyennesCommand: SetShowMoyenne(!GetShowMoyenne()); return true;
        case kTdBPrevPeriodCommand: GoToPrevPeriod(); return true;
        case kTdBNextPeriodCommand: GoToNextPeriod(); return true;
        case kTdBDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    if (command >= kTdB3MoisCommand && command <= kTdB24MoisCommand) {
        constexpr int kLengths[] = {3, 6, 9, 12, 24};
        // Goes through the checked setter, like a length typed at the prompt.
        DoCmdDefinePeriodLength(kLengths[command - kTdB3MoisCommand]);
        return true;
    }
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVUserModule::DoCommand(command);
}

void ORVUserTdB::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // Messages of this kind from the view end here whatever their code; the base class sees
    // everything else.
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kTdBTableViewMessage) {
        if (code == kTdBSelectionChanged)
            SelectionChanged();
        return;
    }
    ORVUserModule::ListenTo(sender, message, code, data);
}

// Printing -----------------------------------------------------------------------------------------

void ORVUserTdB::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    // Pages are counted on the body rectangle, not the whole page, since PrintContents gives the
    // table only what the page bands leave. Without a view the outputs aren't set.
    if (mTableView)
        mTableView->Paginate(ORVGetDefaultBodyRect(pageRect), hPages, vPages, acrossFirst);
}

void ORVUserTdB::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    ORVUserStoreOf(GetUserPrefs()).GetName(name);
    // The bands are printed even without a table view; the rectangle returned is what remains for
    // the table.
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (mTableView)
        mTableView->PrintContents(doc, page, env, body);
}
