/*
 * Shows a group's sales month by month, with one row per article or per client as the Traits
 * choose, followed by a total column and an optional average. The module holds the period, the
 * display mode and the currency. The table reads them back whenever it evaluates a cell, after
 * loading the row's figures from the group's totals into up to three yearly series. The module's
 * setters change that state first and then tell the table that headers or cells changed, so a new
 * setter must do the same. Opening a cell goes back through the module to the matching invoices.
 */
#include "app/business/invoicing/ORVUserVentes.h"

#include <algorithm>

#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/invoicing/ORVShowFactures.h"
#include "app/displays/ORVPageBands.h"
#include "app/displays/ORVPeriodPrompts.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/group/lists/ORVUserBusinessSets.h"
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

constexpr short kVentesLineNames = 640;
constexpr short kVentesTotalTitles = 276;
constexpr short kVentesTotalTitle = 1;  // "Total"
constexpr short kVentesAverageTitles = 375;
constexpr short kVentesAverageTitle = 71;  // "Moyenne"
// The upper bound is written out in this text, while the test in DoCmdDefinePeriodLength uses
// kVentesMaxMonths: the two have to be changed together.
constexpr const char* kVentesBadLength = "Le nombre de mois doit être compris entre 1 et 120.";
constexpr EtatFacture kVentesInvoices = 3;

// The line names of string list 640 by mode and line (0: none).
short VentesLineName(short mode, short line)
{
    constexpr short kNames[7][3] = {{1, 0, 0}, {2, 0, 0}, {1, 2, 0}, {3, 5, 0}, {4, 6, 0}, {3, 5, 7}, {4, 6, 8}};
    // Must stay ahead of the lookup, since mode and line are used unchecked as array indexes after
    // it.
    if (mode < 1 || mode > 7 || line < 1 || line > 3)
        return 0;
    return kNames[mode - 1][line - 1];
}

// How many lines a row takes in a mode: two when mode 3 pairs amount with quantity or when modes 4
// and 5 add a second year, three when modes 6 and 7 add a third. Any other value, even one outside
// 1 to 7, counts as a single line.
short VentesLinesOf(short mode)
{
    switch (mode) {
        case 3:
        case 4:
        case 5: return 2;
        case 6:
        case 7: return 3;
        default: return 1;
    }
}

// True for the modes whose lines are all quantities. Mode 3 mixes both kinds, so it answers false
// here and LineValues settles it line by line.
bool VentesShowsQuantities(short mode)
{
    return mode == 2 || mode == 5 || mode == 7;
}

// The month and year `steps` months after (month, year).
void VentesMonthAfter(unsigned short month, unsigned short year, int steps, unsigned short* outMonth,
                      unsigned short* outYear)
{
    // Counts months from January of the starting year, so that the division gives the years to add
    // and the remainder the month. November 2023 plus 3 steps gives index 13: month 2, one year
    // later, February 2024. The index must not be negative, because the remainder would then fall
    // below zero; callers pass steps from 0 upwards.
    const int index = steps + month - 1;
    *outMonth = static_cast<unsigned short>(index % 12 + 1);
    *outYear = static_cast<unsigned short>(year + index / 12);
}

// The same span shifted by whole years, negative offsets going back: -1 moves both ends by -12
// months. The period passed in is left as it was.
CPMonthPeriod VentesMovedPeriod(const CPMonthPeriod& period, short yearOffset)
{
    CPMonthPeriod moved(period);
    if (yearOffset != 0) {
        const auto months = static_cast<short>(12 * yearOffset);
        moved.SetBeginDate(DateOffset(period.GetBeginDate(), months, kUnitMonth));
        moved.SetEndDate(DateOffset(period.GetEndDate(), months, kUnitMonth));
    }
    return moved;
}

}  // namespace

// Table -------------------------------------------------------------------------------------------

template <class Traits>
ORVUserVentesTable_T<Traits>::ORVUserVentesTable_T(ORVUserPreferences& group, ORVUserVentes_T<Traits>& module)
    : mGroup(&group), mModule(&module), mTotaux(ORVGroupTotauxOf(group))
{
    // This runs while the module is still being constructed, as the module creates its table in
    // its initialiser list. Only the module's base classes are complete by then: registering with
    // its broadcaster base works, but its period or preferences must not be read here.
    ORVGroupBroadcasterOf(group).AddListener(this, true);
    static_cast<CPBroadcaster&>(module).AddListener(this, true);
    if (mTotaux)
        static_cast<CPBroadcaster*>(mTotaux)->AddListener(this, true);
    UseBuffer(&mBuffer);
}

template <class Traits>
ORVUserVentesTable_T<Traits>::~ORVUserVentesTable_T() = default;

template <class Traits>
void ORVUserVentesTable_T<Traits>::GetNumContext(short* decimals, bool* thousands)
{
    ORVUserDocumentInterface& user = ORVUserDocumentOf(*mGroup);
    if (decimals)
        *decimals = user.GetResultsDecimals();
    if (thousands)
        *thousands = user.GetThousands();
}

// Loads one row's monthly figures into a series, together with the row's amount and quantity
// totals. yearShift is subtracted from both years: for January to December 2024, a shift of 1 asks
// for January to December 2023. The series is emptied first, so a group without totals leaves
// zeros rather than the figures of the previous row.
template <class Traits>
void ORVUserVentesTable_T<Traits>::Fetch(int series, short id, int yearShift)
{
    const CPMonthPeriod& period = mModule->GetPeriod();
    unsigned short bm = 0, by = 0, em = 0, ey = 0;
    period.GetBeginMonthYear(&bm, &by);
    period.GetEndMonthYear(&em, &ey);
    mItems[series].Clear();
    mAmounts[series] = mQuantities[series] = 0;
    if (!mTotaux)
        return;
    const auto firstYear = static_cast<unsigned short>(by - yearShift);
    const auto lastYear = static_cast<unsigned short>(ey - yearShift);
    // The id goes to the query as a client or as an article according to the Traits; the choice is
    // made at compile time, so each instantiation contains one of the two calls.
    if constexpr (Traits::kByClient)
        mTotaux->VentesParClientsTotauxToArray(id, bm, firstYear, em, lastYear, mItems[series], &mAmounts[series],
                                               &mQuantities[series]);
    else
        mTotaux->VentesParArticlesTotauxToArray(id, bm, firstYear, em, lastYear, mItems[series], &mAmounts[series],
                                                &mQuantities[series]);
    ++mFetches;
}

// Fills the series that EvaluateNumData then reads for the cells of this row, so it has to run
// first for each row. A row number outside the row set is fetched with id 0.
template <class Traits>
void ORVUserVentesTable_T<Traits>::BeforeEvaluatingData(int row)
{
    CPResourceSet& rows = mModule->GetRowSet();
    const short id = row >= 1 && row <= rows.GetResourcesCount() ? rows.GetNthResource(static_cast<short>(row), true)
                                                                  : 0;
    const short mode = mModule->GetDisplayMode();
    Fetch(0, id, 0);
    // The years before only in the modes that show them.
    for (int series = 1; series <= 2; ++series) {
        if ((series == 1 && mode >= 4 && mode <= 7) || (series == 2 && (mode == 6 || mode == 7))) {
            Fetch(series, id, series);
        } else {
            // A series the mode does not show is emptied, so that nothing of an earlier row or
            // mode remains in it.
            mItems[series].Clear();
            mAmounts[series] = mQuantities[series] = 0;
        }
    }
    mID = id;
    mDevise = 0;
}

template <class Traits>
bool ORVUserVentesTable_T<Traits>::LineValues(short mode, short line, int* series, bool* quantity)
{
    if (mode < 1 || mode > 7)
        mode = 1;
    if (line < 1 || line > VentesLinesOf(mode))
        return false;
    // Mode 3 is the one mode where the line selects the measure and not the year: both lines read
    // series 0, the second as a quantity.
    if (mode == 3) {
        *series = 0;
        *quantity = line == 2;
        return true;
    }
    *series = mode <= 2 ? 0 : line - 1;
    *quantity = VentesShowsQuantities(mode);
    return true;
}

template <class Traits>
double ORVUserVentesTable_T<Traits>::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*,
                                                     CPHJustif*)
{
    int series = 0;
    bool quantity = false;
    if (!LineValues(mModule->GetDisplayMode(), line, &series, &quantity))
        return 0;
    const int months = mModule->GetPeriod().GetNbOfMonths();
    double value = 0;
    // Columns 1 to months are the months, then come the total and the average. Over 12 months with
    // a total of 6000, column 13 gives 6000 and column 14 gives 500. A month with no item in the
    // series counts as zero.
    if (column >= 1 && column <= months) {
        const CPArray_T<VentesTotalItem>& items = mItems[series];
        if (static_cast<unsigned int>(column) <= items.GetNumItems()) {
            VentesTotalItem item;
            items.GetArrayItem(static_cast<unsigned int>(column), &item);
            value = quantity ? item.quantity : item.amount;
        }
    } else if (column == months + 1) {
        value = quantity ? mQuantities[series] : mAmounts[series];
    } else if (column == months + 2) {
        const double total = quantity ? mQuantities[series] : mAmounts[series];
        // An empty period would otherwise divide by zero.
        value = months < 1 ? 0 : total / months;
    }
    // Quantities have no currency and must leave before the conversion; zero needs none.
    if (quantity || value == 0)
        return value;
    return mModule->LocalDeviseToDevise(mDevise, value, 0, 0);
}

template <class Traits>
double ORVUserVentesTable_T<Traits>::EvaluateNumTotal(int, short, RGBColor*, unsigned char*, CPHJustif*)
{
    return 0;
}

// Picks the colour by line in modes 4 to 7, so that each year has its own, and by sign in the
// others, where zero takes the same colour as a positive value. When the group has no colour for
// the entry, the caller's is kept.
template <class Traits>
void ORVUserVentesTable_T<Traits>::SetupCellStyle(short line, double value, RGBColor* color) const
{
    if (!color)
        return;
    const short mode = mModule->GetDisplayMode();
    short entry = 0;
    if (mode >= 4 && mode <= 7)
        entry = static_cast<short>(line == 1 ? kColorPeriodeN : (line == 2 ? kColorPeriodeN + 1 : kColorPeriodeN + 2));
    else
        entry = value < 0 ? kColorDepense : kColorRecette;
    RGBColor found = *color;
    if (ORVUserDocumentOf(*mGroup).GetColor(entry, &found, nullptr))
        *color = found;
}

template <class Traits>
double ORVUserVentesTable_T<Traits>::GetNumData(int row, int column, short line, RGBColor* color,
                                                unsigned char* face, CPHJustif* justif)
{
    // The base class evaluates first; the face and colour set below then replace what it may have
    // chosen.
    const double value = CPTable::GetNumData(row, column, line, color, face, justif);
    if (face && column == mModule->GetPeriod().GetNbOfMonths() + 1)
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color);
    return value;
}

template <class Traits>
double ORVUserVentesTable_T<Traits>::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face,
                                                 CPHJustif* justif)
{
    const double value = CPTable::GetNumTotal(column, line, color, face, justif);
    if (face)
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color);
    return value;
}

// Running sums make sense along the months only, so the total and average columns give 0 without
// asking the base class. The bold face and the colour are applied in both cases.
template <class Traits>
double ORVUserVentesTable_T<Traits>::GetNumCumul(int column, short line, RGBColor* color, unsigned char* face,
                                                 CPHJustif* justif)
{
    const double value = column > mModule->GetPeriod().GetNbOfMonths()
                             ? 0
                             : CPTable::GetNumCumul(column, line, color, face, justif);
    if (face)
        *face = kCPTableBoldFace;
    SetupCellStyle(line, value, color);
    return value;
}

// The name comes from the mode and line through VentesLineName; a line the mode lacks gets an
// empty name. With a colour pointer, modes 4 and up use the year colours that SetupCellStyle gives
// the figures, so a name matches its line.
template <class Traits>
unsigned char* ORVUserVentesTable_T<Traits>::GetLineName(short line, unsigned char* name, RGBColor* color)
{
    const short mode = mModule->GetDisplayMode();
    if (mode < 1 || mode > 7)
        return name;
    name[0] = 0;
    const short entry = VentesLineName(mode, line);
    if (entry == 0)
        return name;
    CPStrGet(kVentesLineNames, entry, name);
    if (color) {
        short palette = kColorUni;
        if (mode >= 4)
            palette = static_cast<short>(line == 1 ? kColorPeriodeN : (line == 2 ? kColorPeriodeN + 1 : kColorPeriodeN + 2));
        RGBColor found = *color;
        if (ORVUserDocumentOf(*mGroup).GetColor(palette, &found, nullptr))
            *color = found;
    }
    return name;
}

template <class Traits>
unsigned char ORVUserVentesTable_T<Traits>::GetLineSymbol(short line, RGBColor* color)
{
    const short mode = mModule->GetDisplayMode();
    if (mode < 1 || mode > 7)
        return CPTable::GetLineSymbol(line, color);
    // GetLineName is called even where the symbol does not come from the name, because it also
    // sets the colour.
    unsigned char name[256] = {0};
    GetLineName(line, name, color);
    if (mode <= 2)
        return ' ';
    // The name is a Pascal string with its length in byte 0, so its first letter is name[1]. An
    // empty name gives no symbol.
    if (mode == 3)
        return name[0] > 0 ? name[1] : 0;
    return line == 1 ? 'N' : (line == 2 ? '1' : '2');
}

// Turns a cell into a month, a year and a row id. Here fRow counts the months and fColumn the
// entries of the row set, both from 1. With a period starting in January 2024 and a yearOffset of
// -1, fRow 3 means March 2023. The result counts only when true is returned: month and year may
// already be written when a later test fails.
template <class Traits>
bool ORVUserVentesTable_T<Traits>::CellToData(CPCell cell, short yearOffset, unsigned short* month,
                                              unsigned short* year, short* id) const
{
    const CPMonthPeriod moved = VentesMovedPeriod(mModule->GetPeriod(), yearOffset);
    unsigned short bm = 0, by = 0, em = 0, ey = 0;
    moved.GetBeginMonthYear(&bm, &by);
    moved.GetEndMonthYear(&em, &ey);
    // The rows are the table's first header, the months its second.
    if (cell.fRow < 1)
        return false;
    VentesMonthAfter(bm, by, cell.fRow - 1, month, year);
    CPResourceSet& rows = mModule->GetRowSet();
    if (cell.fColumn < 1 || cell.fColumn > rows.GetResourcesCount())
        return false;
    *id = rows.GetNthResource(static_cast<short>(cell.fColumn), true);
    // Refuses a month past the end of the shifted period, which is how the total and average
    // columns are rejected.
    return *year < ey || (*year == ey && *month <= em);
}

// The reverse of CellToData for the unshifted period; the cell is left untouched when false is
// returned.
template <class Traits>
bool ORVUserVentesTable_T<Traits>::DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell) const
{
    const CPMonthPeriod& period = mModule->GetPeriod();
    if (id == 0 || !period.IsInPeriod(month, year))
        return false;
    unsigned short bm = 0, by = 0;
    period.GetBeginMonthYear(&bm, &by);
    CPResourceSet& rows = mModule->GetRowSet();
    if (!rows.ResourceExists(id))
        return false;
    cell->fColumn = rows.GetResourceIndex(id);
    // Months from the start of the period, counted from 1. With a period starting in October 2023,
    // February 2024 gives (2 - 10 + 1) + 12 * 1 = 5.
    cell->fRow = (month - bm + 1) + 12 * (year - by);
    return true;
}

// Shows the invoices behind a cell and always returns null, so no viewer opens in the cell itself.
template <class Traits>
std::unique_ptr<CPCellViewer> ORVUserVentesTable_T<Traits>::OpenCell(int row, int column, short line, bool)
{
    const short mode = mModule->GetDisplayMode();
    const short yearOffset = line >= 1 && mode >= 4 ? static_cast<short>(1 - line) : 0;
    const CPMonthPeriod moved = VentesMovedPeriod(mModule->GetPeriod(), yearOffset);
    unsigned short bm = 0, by = 0;
    moved.GetBeginMonthYear(&bm, &by);
    const int count = mModule->GetRowSet().GetResourcesCount();
    const int months = mModule->GetPeriod().GetNbOfMonths();
    unsigned short month = 0, year = 0;
    short id = 0;
    auto show = [&](short rowID, unsigned short y, unsigned short m, unsigned short ey, unsigned short em) {
        // The row id is a client or an article, and 0 fills the other filter. A rowID of 0
        // therefore leaves both filters at 0, as the rows below the data need.
        const short article = Traits::kByClient ? 0 : rowID;
        const short client = Traits::kByClient ? rowID : 0;
        mModule->ShowFactures(kVentesInvoices, false, false, false, article, client, true, y, m, ey, em);
    };
    if (row >= 1 && row <= count) {
        if (column <= months) {
            // A month cell gives one month and leaves the end date at zero.
            if (CellToData(CPCell(row, column), yearOffset, &month, &year, &id))
                show(id, year, month, 0, 0);
        } else if (CellToData(CPCell(row, 1), yearOffset, &month, &year, &id)) {
            // Past the months, column 1 serves only to find the row's id; the dates are passed as
            // zeros.
            show(id, 0, 0, 0, 0);
        }
        return nullptr;
    }
    // Rows below the data borrow row 1 to work out the month, so an empty row set opens nothing
    // here.
    if (column > months || !CellToData(CPCell(1, column), yearOffset, &month, &year, &id))
        return nullptr;
    if (row == count + 1)
        show(0, year, month, 0, 0);
    else if (row == count + 2)
        show(0, by, bm, year, month);
    return nullptr;
}

// Redraws when the module's currency or status changes, and when the group's sales totals are
// ready or modified. The sender is checked as well as the message, so another module's message has
// no effect.
template <class Traits>
void ORVUserVentesTable_T<Traits>::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule)) {
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
        return;
    }
    if (message == kORVTotauxMessage && mTotaux && from == static_cast<CPBroadcaster*>(mTotaux)) {
        if (code == kTotauxPreloadDone || code == kTotauxVentesChanged)
            CellsChanged();
    }
}

// Columns ------------------------------------------------------------------------------------------

template <class Traits>
int ORVUserVentesColumns_T<Traits>::GetNbOfDataHeaders()
{
    return std::max(mModule->GetPeriod().GetNbOfMonths(), 0);
}

// The months, the total and, when shown, the average: 12 months give 13 or 14 headers.
// GetHeaderName and EvaluateNumData rely on this same order.
template <class Traits>
int ORVUserVentesColumns_T<Traits>::GetNbOfHeaders()
{
    return GetNbOfDataHeaders() + 1 + (mModule->GetShowMoyenne() ? 1 : 0);
}

template <class Traits>
unsigned char* ORVUserVentesColumns_T<Traits>::GetHeaderName(int index, unsigned char* name, unsigned char* face,
                                                             RGBColor*)
{
    name[0] = 0;
    const int months = GetNbOfDataHeaders();
    if (index == months + 1) {
        if (face)
            *face = kCPTableBoldFace;
        return CPStrGet(kVentesTotalTitles, kVentesTotalTitle, name);
    }
    if (index == months + 2 && mModule->GetShowMoyenne())
        return CPStrGet(kVentesAverageTitles, kVentesAverageTitle, name);
    if (index < 1 || index > months)
        return name;
    unsigned short bm = 0, by = 0, month = 0, year = 0;
    mModule->GetPeriod().GetBeginMonthYear(&bm, &by);
    VentesMonthAfter(bm, by, index - 1, &month, &year);
    unsigned char part[256] = {0};
    CPStrCopy(CPGetMonthName(month, part), name);
    // Capitalises the month's first letter when it lies between a and z; any other first character
    // stays as it is.
    if (name[0] > 0 && name[1] >= 'a' && name[1] <= 'z')
        name[1] = static_cast<unsigned char>(name[1] - 'a' + 'A');
    CPStrConcat(name, ' ');
    CPStrConcat(name, CPGetShortYear(year, part));
    return name;
}

// Module ------------------------------------------------------------------------------------------

namespace {

// The client version needs a set of its own built over the group's third parties, which the module
// then owns. Articles return null, and the module uses the store's set directly without owning it.
// The cast to a reference throws std::bad_cast if the store's set is of another type.
std::unique_ptr<CPResourceSet> VentesOwnRows(ORVUserPreferences& group, bool byClient)
{
    if (!byClient)
        return nullptr;
    return std::make_unique<ORVUserClientsSet>(dynamic_cast<CPResourceSet_T<UserTiers>&>(ORVUserStoreOf(group).GetTiers()));
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here: mOwnRows
// has to be declared before mRowSet, mRowSet before mRows, and mTable before the three headers
// built on it.
template <class Traits>
ORVUserVentes_T<Traits>::ORVUserVentes_T(ORVUserPreferences& group, bool registered)
    : ORVUserModule(group, kORVUserVentesKind, Traits::kPrintFormat),
      mOwnRows(VentesOwnRows(group, Traits::kByClient)),
      mRowSet(mOwnRows ? mOwnRows.get() : &ORVUserStoreOf(group).GetArticles()),
      mTable(std::make_unique<ORVUserVentesTable_T<Traits>>(group, *this)),
      mTopLeft(std::make_unique<ORVUserVentesTopLeft_T<Traits>>(*mTable)),
      mColumns(std::make_unique<ORVUserVentesColumns_T<Traits>>(*mTable, *this)),
      mRows(std::make_unique<ORVUserVentesRows_T<Traits>>(*mTable, *mRowSet)),
      mRegistered(registered)
{
    ORVGroupPreferenceBlocksOf(group).Get(&mPrefs);
    // A period with a missing end, or one that ends before it begins, is replaced by the current
    // calendar year, 1 January to 31 December.
    if (mPrefs.period.begin == 0 || mPrefs.period.end == 0 || mPrefs.period.end < mPrefs.period.begin) {
        const unsigned short year = CPGetCurrentYear();
        mPrefs.period.begin = CPGetDate(1, 1, year);
        mPrefs.period.end = CPGetDate(31, 12, year);
    }
    mPeriod.SetBeginDate(mPrefs.period.begin);
    mPeriod.SetEndDate(mPrefs.period.end);
    PeriodChanged();
    if (mRegistered)
        RegistrySlot() = this;
}

template <class Traits>
ORVUserVentes_T<Traits>::~ORVUserVentes_T()
{
    if (mTableView)
        mTableView->RemoveListener(this);
    // The slot is cleared only while it still points here, so that another module registered since
    // then is not dropped.
    if (mRegistered && RegistrySlot() == this)
        RegistrySlot() = nullptr;
}

// Saves the settings of a registered module; one created unregistered leaves the stored
// preferences alone. Moving the period changes mPeriod only, so its dates are copied back into the
// block before it is stored.
template <class Traits>
void ORVUserVentes_T<Traits>::ModuleEnding()
{
    if (!mRegistered)
        return;
    mPrefs.period.begin = mPeriod.GetBeginDate();
    mPrefs.period.end = mPeriod.GetEndDate();
    ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(mPrefs);
}

// Returns a reference to the registry's own pointer, so the constructor and destructor can assign
// through it. Articles and clients have separate slots and can be registered side by side.
template <class Traits>
ORVUserModule*& ORVUserVentes_T<Traits>::RegistrySlot() const
{
    ORVUserModuleRegistry& registry = ORVGroupModuleRegistryOf(GetUserPrefs());
    if constexpr (Traits::kByClient)
        return registry.ventesParClients;
    else
        return registry.ventesParArticles;
}

template <class Traits>
void ORVUserVentes_T<Traits>::IUserVentes(CPWindow* window)
{
    IUserModule(window);
    // The stored currency is the one shown from the start.
    if (mPrefs.devise != 0)
        SetDeviseCode(mPrefs.devise);
    // Applying the stored mode again passes its number of lines to the table view. SetTableView
    // does not do so, hence the view should be attached before this call.
    SetDisplayMode(mPrefs.displayMode);
}

// Stops listening to the previous view before adopting the new one; null simply detaches. The view
// is not owned here.
template <class Traits>
void ORVUserVentes_T<Traits>::SetTableView(CPTableView* view)
{
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (view)
        view->AddListener(this, true);
}

// Stores the mode as given. The view's line count is set before the cells are invalidated, so that
// they are redrawn with the right number of lines.
template <class Traits>
void ORVUserVentes_T<Traits>::SetDisplayMode(short mode)
{
    mPrefs.displayMode = mode;
    if (mTableView)
        mTableView->SetNbOfLines(VentesLinesOf(mode));
    mTable->CellsChanged();
    DisplayModeChanged();
}

template <class Traits>
void ORVUserVentes_T<Traits>::SetShowMoyenne(bool shown)
{
    mPrefs.showMoyenne = shown ? 1 : 0;
    // The average is a column of its own, so the header count changes along with the cells.
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
}

// Common end of every period change. A different length changes the number of month columns, so
// the headers are announced before the cells.
template <class Traits>
void ORVUserVentes_T<Traits>::PeriodWasChanged()
{
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
    PeriodChanged();
}

template <class Traits>
void ORVUserVentes_T<Traits>::GoToPrevPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToPreviousPeriod))
        PeriodWasChanged();
}

template <class Traits>
void ORVUserVentes_T<Traits>::GoToNextPeriod()
{
    if (ORVChangeMonthPeriod(mPeriod, ORVMoveToNextPeriod))
        PeriodWasChanged();
}

template <class Traits>
void ORVUserVentes_T<Traits>::DoCmdDefinePeriodBegin()
{
    CPDate begin = 0;
    // A cancelled prompt or a zero date leaves the period as it is.
    if (!ORVAskPeriodBegin(mPeriod, &begin) || begin == 0)
        return;
    if (ORVSetPeriodBegin(mPeriod, begin))
        PeriodWasChanged();
}

template <class Traits>
void ORVUserVentes_T<Traits>::DoCmdDefinePeriodLength()
{
    int months = 0;
    if (ORVAskPeriodLength(mPeriod, &months))
        DoCmdDefinePeriodLength(months);
}

// Also serves the fixed length commands, so every length passes this range check. An out-of-range
// value raises the alert and changes nothing.
template <class Traits>
void ORVUserVentes_T<Traits>::DoCmdDefinePeriodLength(int months)
{
    if (months < 1 || months > kVentesMaxMonths) {
        unsigned char text[256] = {0};
        CPAlertDialog(CPUtf8ToPString(kVentesBadLength, text));
        return;
    }
    if (ORVSetPeriodLength(mPeriod, months))
        PeriodWasChanged();
}

template <class Traits>
unsigned int ORVUserVentes_T<Traits>::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

template <class Traits>
void ORVUserVentes_T<Traits>::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

// Keeps the code in the preferences for the next save, lets the base class apply it, then aligns
// the pop-up, which matters when the call does not come from the menu.
template <class Traits>
void ORVUserVentes_T<Traits>::SetDeviseCode(unsigned int code)
{
    mPrefs.devise = code;
    ORVUserModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

template <class Traits>
typename Traits::Prefs* ORVUserVentes_T<Traits>::GetPrefs(Prefs* prefs) const
{
    *prefs = mPrefs;
    // The dates in mPrefs may be older than the period on screen, so the live ones replace them in
    // the copy.
    prefs->period.begin = mPeriod.GetBeginDate();
    prefs->period.end = mPeriod.GetEndDate();
    return prefs;
}

template <class Traits>
void ORVUserVentes_T<Traits>::ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article,
                                           short client, bool bySalesMonth, unsigned short year,
                                           unsigned short month, unsigned short endYear, unsigned short endMonth)
{
    ORVShowUserFactures(GetUserPrefs(), kind, fromDevis, unpaid, overdue, article, client, bySalesMonth, year, month,
                        endYear, endMonth);
}

template <class Traits>
bool ORVUserVentes_T<Traits>::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    const short mode = GetDisplayMode();
    const int months = mPeriod.GetNbOfMonths();
    switch (command) {
        case Traits::kWindowCommand: {
            *enabled = true;
            CPWindow* window = GetWindow();
            *checked = window && window->IsInFront();
            return true;
        }
        case kVentesMontantsCommand: *enabled = true; *checked = mode == 1 || mode == 4 || mode == 6; return true;
        case kVentesQuantitesCommand: *enabled = true; *checked = mode == 2 || mode == 5 || mode == 7; return true;
        // Available from modes 1 and 2 only; in mode 3 it is checked but disabled.
        case kVentesMontantsQuantitesCommand: *enabled = mode == 1 || mode == 2; *checked = mode == 3; return true;
        case kVentesPeriodeNCommand: *enabled = true; *checked = mode >= 1 && mode <= 3; return true;
        case kVentesPeriodesN1Command: *enabled = true; *checked = mode == 4 || mode == 5; return true;
        case kVentesPeriodesN2Command: *enabled = true; *checked = mode == 6 || mode == 7; return true;
        case kVentesMoyennesCommand: *enabled = true; *checked = GetShowMoyenne(); return true;
        case kVentesDebutPeriodeCommand:
        case kVentesNombreMoisCommand:
        case kVentesPrevPeriodCommand:
        case kVentesNextPeriodCommand:
        case kVentesDeviseCommand: *enabled = true; *checked = false; return true;
        default: break;
    }
    // The command numbers must be consecutive and in the order of the table below, as the offset
    // from the first is the index: offset 3 reads 12 months.
    if (command >= kVentes3MoisCommand && command <= kVentes24MoisCommand) {
        constexpr int kLengths[] = {3, 6, 9, 12, 24};
        *enabled = true;
        *checked = months == kLengths[command - kVentes3MoisCommand];
        return true;
    }
    // What the module does not know goes to the table view and then to the base module, in the
    // same order as in DoCommand.
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVUserModule::GetCommandState(command, enabled, checked);
}

template <class Traits>
bool ORVUserVentes_T<Traits>::DoCommand(unsigned long command)
{
    short mode = GetDisplayMode();
    // An unknown stored mode is treated as mode 1, so the commands below always start from a valid
    // one.
    if (mode < 1 || mode > 7)
        mode = 1;
    const bool quantities = VentesShowsQuantities(mode);
    switch (command) {
        case Traits::kWindowCommand: return false;  // the group's
        // Switching between amounts and quantities keeps the number of years shown: mode 5 becomes
        // 4, mode 7 becomes 6. Mode 3 counts as a single year.
        case kVentesMontantsCommand: SetDisplayMode(mode <= 3 ? 1 : (mode <= 5 ? 4 : 6)); return true;
        case kVentesQuantitesCommand: SetDisplayMode(mode <= 3 ? 2 : (mode <= 5 ? 5 : 7)); return true;
        case kVentesMontantsQuantitesCommand: SetDisplayMode(3); return true;
        // The year commands keep the measure instead: from mode 2, asking for two years back gives
        // 7. Mode 3 is not a quantities mode, so it continues with amounts.
        case kVentesPeriodeNCommand: SetDisplayMode(quantities ? 2 : 1); return true;
        case kVentesPeriodesN1Command: SetDisplayMode(quantities ? 5 : 4); return true;
        case kVentesPeriodesN2Command: SetDisplayMode(quantities ? 7 : 6); return true;
        case kVentesDebutPeriodeCommand: DoCmdDefinePeriodBegin(); return true;
        case kVentesNombreMoisCommand: DoCmdDefinePeriodLength(); return true;
        case kVentesMoyennesCommand: SetShowMoyenne(!GetShowMoyenne()); return true;
        case kVentesPrevPeriodCommand: GoToPrevPeriod(); return true;
        case kVentesNextPeriodCommand: GoToNextPeriod(); return true;
        case kVentesDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    if (command >= kVentes3MoisCommand && command <= kVentes24MoisCommand) {
        constexpr int kLengths[] = {3, 6, 9, 12, 24};
        DoCmdDefinePeriodLength(kLengths[command - kVentes3MoisCommand]);
        return true;
    }
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVUserModule::DoCommand(command);
}

template <class Traits>
void ORVUserVentes_T<Traits>::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    // Pages are counted on the default body rectangle, while PrintContents draws in the one
    // returned by ORVPrintDefaultBands; the two have to agree or the page count no longer fits.
    // Without a view the outputs are left untouched.
    if (mTableView)
        mTableView->Paginate(ORVGetDefaultBodyRect(pageRect), hPages, vPages, acrossFirst);
}

template <class Traits>
void ORVUserVentes_T<Traits>::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    ORVUserStoreOf(GetUserPrefs()).GetName(name);
    // The bands are drawn first because they return the space left for the table; they are printed
    // even without a view.
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (mTableView)
        mTableView->PrintContents(doc, page, env, body);
}

// The member definitions are in this source file, so other sources can link only against the
// versions instantiated here. A new Traits type needs its own three lines.
template class ORVUserVentesTable_T<ORVVentesParArticlesTraits>;
template class ORVUserVentesTable_T<ORVVentesParClientsTraits>;
template class ORVUserVentesColumns_T<ORVVentesParArticlesTraits>;
template class ORVUserVentesColumns_T<ORVVentesParClientsTraits>;
template class ORVUserVentes_T<ORVVentesParArticlesTraits>;
template class ORVUserVentes_T<ORVVentesParClientsTraits>;
