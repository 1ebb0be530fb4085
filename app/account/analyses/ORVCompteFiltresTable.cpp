/*
 * Computes the amounts of a table with a row for each filter of the sheet shown and a column for
 * each month, followed by a total and, if asked for, an average. BeforeEvaluatingData loads one
 * row's amounts into members, for one year or three depending on the display mode, and
 * EvaluateNumData reads them, so the first must have run for the row. Notices from the totals and
 * the module refresh the cells or recount the rows. Opening a cell turns its position back into a
 * filter and a span of months for a detail viewer. The headers name the computed columns and
 * shorten the names of generated filters.
 */
#include "app/account/analyses/ORVCompteFiltresTable.h"

#include <algorithm>

#include "app/account/analyses/ORVCompteFiltres.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kFiltresTableMessages = 358;
constexpr short kNoSumDetail = 10;           // "Impossible d'obtenir le détail de sommes de filtres, désolé !"
constexpr short kFiltresTableStrings = 276;  // 1 "Total"
constexpr short kFiltresColumnNames = 375;
constexpr short kMoyenneName = 71;

// The first and last month of a period moved by `years`.
struct MonthRange {
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
};

MonthRange RangeOf(const CPMonthPeriod& period, short years)
{
    MonthRange range;
    period.GetBeginMonthYear(&range.beginMonth, &range.beginYear);
    period.GetEndMonthYear(&range.endMonth, &range.endYear);
    // Only the years move, so the range covers the same months: November 2023 to February 2024
    // moved by -1 becomes November 2022 to February 2023.
    range.beginYear = static_cast<unsigned short>(range.beginYear + years);
    range.endYear = static_cast<unsigned short>(range.endYear + years);
    return range;
}

}  // namespace

ORVCompteFiltresTable::ORVCompteFiltresTable(ORVCompteFiltres& module)
    : ORVPeriodTable(module, module),
      mCompte(&module.GetFiltresCompte()),
      mModule(&module),
      mTotaux(ORVCompteTotauxOf(*mCompte))
{
    ORVCompteBroadcasterOf(*mCompte).AddListener(this, true);
    module.AddListener(this, true);
    // The account may have no totals object; the table then works with cleared amounts.
    if (mTotaux)
        mTotaux->AddListener(this, true);
}

void ORVCompteFiltresTable::GetNumContext(short* decimals, bool* thousands)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    // The user's number settings come from the current group's document; without a group the
    // general table settings apply. Either pointer may be null when the caller wants only the
    // other value.
    if (!group)
        return CPTable::GetNumContext(decimals, thousands);
    ORVUserDocumentInterface& user = ORVUserDocumentOf(*group);
    if (decimals)
        *decimals = user.GetResultsDecimals();
    if (thousands)
        *thousands = user.GetThousands();
}

void ORVCompteFiltresTable::GetColor(short id, RGBColor* color)
{
    // Without a current group the colour passed in is left as it was.
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && color)
        ORVUserDocumentOf(*group).GetColor(id, color, nullptr);
}

ORVCompteFiltresTable::~ORVCompteFiltresTable() = default;

bool ORVCompteFiltresTable::IsBoldColumn(int column)
{
    // The total is the column right after the months: 13 for a twelve-month period. The average,
    // at 14, is not bold.
    return column == mModule->GetPeriod().GetNbOfMonths() + 1;
}

// Evaluation ---------------------------------------------------------------------------

void ORVCompteFiltresTable::BeforeEvaluatingData(int row)
{
    const short count = mModule->GetNbOfFilters();
    // Filter 0 stands for the sum row and for rows outside the sheet: nothing is loaded for them
    // and EvaluateNumData returns 0.
    mRowFilter = row >= 1 && row <= count ? mModule->GetNthFilter(static_cast<short>(row)) : 0;
    mNbOfMonths = mModule->GetPeriod().GetNbOfMonths();
    mMode = mModule->GetDisplayMode();
    const int years = mMode >= 4 ? 3 : 1;
    for (short back = 0; back < 3; ++back) {
        // All three slots are cleared even when only one is loaded, so amounts of the previous row
        // cannot show through.
        mMonths[back].Clear();
        mTotals[back].Clear();
        if (back < years && mTotaux && mRowFilter != 0) {
            // Slot 0 is the period itself, slot 1 the same months a year earlier, slot 2 two years
            // earlier.
            const MonthRange range = RangeOf(mModule->GetPeriod(), static_cast<short>(-back));
            mTotaux->FiltreTotauxToArray(mRowFilter, range.beginMonth, range.beginYear, range.endMonth, range.endYear,
                                         mMonths[back], &mTotals[back]);
        }
    }
    ORVUserPreferences* group = ORVCurrentGroup();
    // Within a group the currency is the one the group holds for this account; otherwise it is
    // read from the account itself.
    mRowDevise = group ? ORVGroupMembersOf(*group).GetCompteDeviseCode(ORVCompteGroupMemberOf(*mCompte))
                       : ORVCompteStoreOf(*mCompte).GetCompteDevise();
    mDecimals = 2;
    GetNumContext(&mDecimals, nullptr);
}

double ORVCompteFiltresTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    if (mRowFilter == 0)
        return 0;
    // Modes 4 and 5 read the line's year whole; the others the line's part.
    const bool byYear = mMode == kBilanModePeriodesN1 || mMode == kBilanModePeriodesN2;
    const int year = byYear ? std::clamp<int>(line, 1, 3) - 1 : 0;
    // The total serves both computed columns; a month column replaces it below.
    const ExtMontantSet* source = &mTotals[year];
    FiltreTotalItem item;
    if (column <= mNbOfMonths) {
        // The array may hold fewer items than the period has months. With 10 items, column 11
        // keeps the item as constructed instead of reading past the end.
        if (column >= 1 && static_cast<unsigned int>(column) <= mMonths[year].GetNumItems())
            mMonths[year].GetArrayItem(static_cast<unsigned int>(column), &item);
        source = &item.montant;
    }
    MontantSet amounts;
    if (byYear)
        amounts = *source;
    else
        SetupLineValue(mMode, line, *source, &amounts);
    // The average divides the total by all the months of the period, including those without
    // amounts: 600 over 12 months gives 50. A period of no months gives empty amounts, which
    // avoids dividing by zero. The division comes before ShownValue applies the decimals and
    // currency.
    if (column == mNbOfMonths + 2)
        amounts = mNbOfMonths < 1 ? MontantSet()
                                  : MontantSet(amounts.prevu / mNbOfMonths, amounts.engage / mNbOfMonths,
                                               amounts.pointe / mNbOfMonths);
    return ShownValue(amounts, mDecimals, mRowDevise);
}

// Notices ---------------------------------------------------------------------------

void ORVCompteFiltresTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVTotauxMessage && from == static_cast<CPBroadcaster*>(mTotaux)) {
        if (code == kTotauxModulesReset)
            CellsCleared();
        else if (code == kTotauxCompteLoaded || code == kTotauxFiltreChanged)
            CellsChanged();
    } else if (from == static_cast<CPBroadcaster*>(mModule)) {
        // A change of currency or statuses affects the amounts but not the rows. Another sheet
        // brings its own filters, so there the row header has to be recounted.
        if (message == kORVModuleMessage && (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged))
            CellsChanged();
        else if (message == kORVFiltresMessage && code == kORVFiltresSetSelected)
            NbOfHeadersChanged(mModule->GetRows());
    }
}

// Cells --------------------------------------------------------------------------------

bool ORVCompteFiltresTable::CellToData(const CPCell& cell, short yearShift, unsigned short* month, unsigned short* year,
                                       short* filter)
{
    const short count = mModule->GetNbOfFilters();
    const MonthRange range = RangeOf(mModule->GetPeriod(), yearShift);
    // Counts months from January of the first year as 0. For a period starting in November, column
    // 1 gives 10, November, and column 3 gives 12, January of the next year. The adjustments below
    // also round negative counts downwards: -1 becomes December of the year before.
    const int months = cell.fColumn + range.beginMonth - 2;
    *month = static_cast<unsigned short>((months % 12 + 12) % 12 + 1);
    *year = static_cast<unsigned short>(range.beginYear + (months >= 0 ? months / 12 : (months - 11) / 12));
    // Month and year are already written when this fails, so callers must go by the result. The
    // sum row, count + 1, is accepted and gets filter 0.
    if (cell.fRow < 1 || cell.fRow > count + 1)
        return false;
    *filter = cell.fRow <= count ? mModule->GetNthFilter(static_cast<short>(cell.fRow)) : 0;
    // Only the end of the period is tested; OpenCell passes columns from 1 up, which cannot fall
    // before its start.
    return *year < range.endYear || (*year == range.endYear && *month <= range.endMonth);
}

std::unique_ptr<CPCellViewer> ORVCompteFiltresTable::OpenCell(int row, int column, short line, bool)
{
    const short count = mModule->GetNbOfFilters();
    const short mode = mModule->GetDisplayMode();
    const int months = mModule->GetPeriod().GetNbOfMonths();
    // Mode, visible statuses and clicked line together decide which year, statuses and kind of
    // amount the detail covers.
    const ORVPeriodCellOpening opening =
        ORVPeriodCellOpeningOf(mode, mModule->ShowPrevu(), mModule->ShowEngage(), mModule->ShowPointe(), line);
    // The detail viewers take a single filter, so a row that sums several can only answer with a
    // message.
    if (row > count) {
        unsigned char text[256] = {0};
        mModule->DisplayMessage(CPStrGet(kFiltresTableMessages, kNoSumDetail, text));
        return nullptr;
    }
    unsigned short month = 0, year = 0;
    short filter = 0;
    if (column >= 1 && column <= months) {
        if (!CellToData(CPCell{column, row}, opening.yearOffset, &month, &year, &filter))
            return nullptr;
        return std::make_unique<ORVCompteFiltresFiltreMonthDetailFilter>(
            *mModule, true, opening.statusMask, opening.montantType, filter, month, year, kTvaFilterHT);
    }
    // The average opens the same detail as the total, the whole period. Its column counts only
    // while the average is shown.
    if (column == months + 1 || (column == months + 2 && mModule->GetShowAverage())) {
        // Column 1 merely serves to find the row's filter; the month and year obtained are not
        // used, since the range below gives both ends.
        if (!CellToData(CPCell{1, row}, opening.yearOffset, &month, &year, &filter))
            return nullptr;
        const MonthRange range = RangeOf(mModule->GetPeriod(), opening.yearOffset);
        return std::make_unique<ORVCompteFiltresFiltreMonthsDetailFilter>(
            *mModule, true, opening.statusMask, opening.montantType, filter, range.beginMonth, range.beginYear,
            range.endMonth, range.endYear, kTvaFilterHT);
    }
    return nullptr;
}

// Headers ------------------------------------------------------------------------------

ORVCompteFiltresColumns::ORVCompteFiltresColumns(CPTable& table, ORVCompteFiltres& module)
    : ORVPeriodColumns(table, module), mModule(&module)
{
}

int ORVCompteFiltresColumns::GetNbOfComputedColumns()
{
    // These are the columns months + 1 and months + 2 that the table evaluates, so the count and
    // the order must agree with EvaluateNumData and OpenCell.
    return mModule->GetShowAverage() ? 2 : 1;
}

unsigned char* ORVCompteFiltresColumns::GetComputedColumnName(int extra, unsigned char* name, unsigned char* face)
{
    // Extra columns count from 1 after the last month. Only the total sets the face, and only if
    // the caller asks for one; any other number leaves the name untouched.
    if (extra == 1) {
        CPStrGet(kFiltresTableStrings, 1, name);
        if (face)
            *face = kCPTableBoldFace;
    } else if (extra == 2) {
        CPStrGet(kFiltresColumnNames, kMoyenneName, name);
    }
    return name;
}

ORVCompteFiltresRows::ORVCompteFiltresRows(CPTable& table, CPResourceSet& sets, CPResourceSet& filters)
    : CPSubResourceTableHeader(table, sets, filters, true)
{
}

unsigned char* ORVCompteFiltresRows::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color)
{
    CPSubResourceTableHeader::GetHeaderName(index, name, face, color);
    // The base class has already written the stored name, which is shortened in place. The sum row
    // lies outside the data headers and keeps its name as given.
    if (index >= 1 && index <= GetNbOfDataHeaders())
        ORVFiltreShownName(name);
    return name;
}

unsigned char* ORVFiltreShownName(unsigned char* name)
{
    // Only a name that opens with a bracket is shortened; an empty one, or one whose bracket is
    // never closed, comes back unchanged.
    if (name[0] < 1 || name[1] != '[')
        return name;
    for (int i = 2; i <= name[0]; ++i) {
        if (name[i] == ']') {
            // "[3]Auto" has length 7 and its closing bracket at 3, so 4 characters remain: "Auto".
            // The length byte is written after the copy because the copy still needs the old
            // length to find the end.
            const int rest = name[0] - i;
            std::copy(name + i + 1, name + name[0] + 1, name + 1);
            name[0] = static_cast<unsigned char>(rest);
            break;
        }
    }
    return name;
}
