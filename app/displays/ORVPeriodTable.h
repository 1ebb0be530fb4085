#pragma once
// What the tables of amounts by month share, whoever owns them (an account
// or the account group): a period of whole months across, one row per
// element of a list down with a Total and a Cumul row, and one to three
// lines per cell whose meaning the display mode gives.
//
//   mode 1  the amount            one line
//   mode 2  expenses, receipts    two lines
//   mode 3  planned, committed, reconciled
//   mode 4  the period, the same months one year earlier
//   mode 5  the period, one and two years earlier
//
// ORVPeriodTable is the table side (line names, symbols and colours, the
// value of a line, the style of a cell, what a detail of a line lists, the
// stale buffer); ORVPeriodColumns names the months and leaves the computed
// columns to the table's module; ORVPeriodFrame is the module side (the
// period's commands and questions, the display modes, the currency
// pop-up's command, the selected row, printing between the page bands).

#include <cstddef>
#include <functional>
#include <vector>

#include "app/application/ORVTableBuffer.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVPeriodUtils.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVTotauxRecords.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPPeriod.h"
#include "framework/lists/CPTable.h"
#include "framework/persistence/CPResourceSet.h"

class CPGraphicEnv;
class CPPrintDoc;
class CPPrintPage;
class CPTableSelection;
class CPTableView;
class ORVModule;

// The kinds of balance sheet (TypeOfBilan).
enum : TypeOfBilan {
    kBilanResultat = 0,  // every category
    kBilanDepenses = 1,
    kBilanRecettes = 2,
    kBilanEpargne = 3,
};

// The display modes: what each line of a cell holds.
enum : short {
    kBilanModeMontants = 1,      // one line: all amounts
    kBilanModeRecettesDepenses,  // expenses, receipts
    kBilanModeStatuts,           // planned, committed, reconciled
    kBilanModePeriodesN1,        // the period, one year earlier
    kBilanModePeriodesN2,        // the period, one and two years earlier
};

// The commands every table by month answers.
enum : unsigned long {
    kBilanModeFirstCommand = 9100,  // 9100 to 9104: modes 1 to 5
    kBilanModeLastCommand = 9104,
    kBilanPeriodBeginCommand = 9105,
    kBilanPeriodLengthCommand = 9106,
    kBilanObjectifsCommand = 9107,  // the module's flag: objectives, or the average
    kBilanPreviousPeriodCommand = 9108,
    kBilanNextPeriodCommand = 9109,
    kBilanLengthFirstCommand = 9110,  // 9110 to 9114: 3, 6, 9, 12, 24 months
    kBilanLengthLastCommand = 9114,
    kBilanDeviseCommand = 9200,
};

// What a detail opened from one line of a cell lists: the statuses (bits 1
// planned, 2 committed, 4 reconciled), the amounts (MontantType) and the
// year offset of the period (0, -1 or -2).
struct ORVPeriodCellOpening {
    unsigned short statusMask = 0;
    MontantType montantType = kMontantBoth;
    short yearOffset = 0;
};
using ORVBilanCellOpening = ORVPeriodCellOpening;

// What the table and the frame ask of the module that owns them; the
// module is an ORVModule too (statuses, currencies).
class ORVPeriodModule {
public:
    virtual ~ORVPeriodModule() = default;
    virtual CPMonthPeriod& GetPeriod() = 0;
    virtual short GetDisplayMode() const = 0;
    virtual void SetDisplayMode(short mode) = 0;
    // The flag of command 9107 (the objectives columns, or the average).
    virtual bool GetFrameFlag() const = 0;
    virtual void SetFrameFlag(bool on) = 0;
    virtual CPTableView* GetFrontTableView() = 0;
    virtual unsigned int GetMenuDevise() = 0;
    virtual void PeriodChanged() = 0;
};

// Lines per cell of a display mode: 2 for modes 2 and 4, 3 for modes 3 and
// 5, 1 otherwise.
short ORVPeriodLinesOfMode(short mode);
// The three status amounts line `line` of mode `mode` takes from a cell's
// expenses and receipts; `out` is left alone for a mode or a line that has
// none.
void ORVPeriodSetupLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out);
// What a detail of line `line` (0: the whole cell) lists under the mode and
// the statuses shown.
ORVPeriodCellOpening ORVPeriodCellOpeningOf(short mode, bool prevu, bool engage, bool pointe, short line);
// The sum of the statuses shown.
double ORVShownStatuses(const MontantSet& amounts, bool prevu, bool engage, bool pointe);
// CPArrondi's result for `decimals` places, found without decimal
// conversion when the value already lies on that grid.
double ORVRoundResult(double value, short decimals);
// The month and year of month column `column` (1 = the period's first
// month) of the period moved by `yearOffset` years; false for a column
// before the first or past the period's last month.
bool ORVPeriodMonthOfColumn(const CPMonthPeriod& period, int column, short yearOffset, unsigned short* month,
                            unsigned short* year);
// The inverse: the month column of `month` of `year`; false for a month
// outside the period.
bool ORVPeriodColumnOfMonth(const CPMonthPeriod& period, unsigned short month, unsigned short year, int* column);

// The computed columns of a table by category or by assignment, after the
// months.
enum : int {
    kPeriodTotalColumn = 1,
    kPeriodMoyenneColumn = 2,
    kPeriodObjectifColumn = 3,
    kPeriodEcartColumn = 4,
};
// Which computed column column `column` is (1 the first after the
// months), 0 for a month.
inline int ORVPeriodExtraColumn(int column, int months)
{
    return column > months ? column - months : 0;
}
// Total and Ecart, drawn in bold.
inline bool ORVPeriodBoldColumn(int column, int months)
{
    const int extra = ORVPeriodExtraColumn(column, months);
    return extra == kPeriodTotalColumn || extra == kPeriodEcartColumn;
}
// Whether line `line` of `mode` reads the period (0), one (1) or two (2)
// years earlier.
int ORVPeriodLineYear(short mode, short line);
// The status amounts of line `line` of a cell from its expenses and
// receipts: in modes 4 and 5 every status amount (the source is already the
// line's year), else the line's reduction.
MontantSet ORVPeriodLineAmounts(short mode, short line, const ExtMontantSet& source);
// The status amounts of line `line` of a cell of column `column` (months
// of the period: `nbOfMonths`) from `source`: the month's totals for a
// month column, else the line's period totals, then for the computed
// columns the total, its average over the months, the row's monthly
// objective (a reconciled amount: a receipt above 0) or the average less
// the objective.
MontantSet ORVPeriodAmounts(short mode, short line, int column, int nbOfMonths, const ExtMontantSet& source,
                            double objectif);
// Whether `mode` reads the period and the same months one and two years
// earlier (modes 4 and 5).
inline bool ORVPeriodModeByYear(short mode)
{
    return mode == kBilanModePeriodesN1 || mode == kBilanModePeriodesN2;
}
// The period moved by `yearOffset` whole years.
void ORVPeriodMovedBy(const CPMonthPeriod& period, short yearOffset, unsigned short* beginMonth,
                      unsigned short* beginYear, unsigned short* endMonth, unsigned short* endYear);

// The amounts of each item of a month array (items with a `montant`), in
// their order.
template <class Item>
void ORVAppendMonths(const CPArray_T<Item>& items, std::vector<ExtMontantSet>* months)
{
    months->reserve(months->size() + items.GetNumItems());
    for (unsigned int n = 1, count = items.GetNumItems(); n <= count; ++n) {
        Item item;
        items.GetArrayItem(n, &item);
        months->push_back(item.montant);
    }
}

// What a table by month reads of one row before evaluating its cells: the
// row's element, its month totals and period totals for the period and, in
// modes 4 and 5, the same months one and two years earlier; its monthly
// objective, the currency of its amounts and the results' decimals.
struct ORVPeriodRow {
    short id = 0;
    double objectif = 0;
    DeviseCode devise = 0;
    short decimals = 2;
    short mode = 1;
    int nbOfMonths = 0;
    std::vector<ExtMontantSet> months[3];  // N, N-1, N-2
    ExtMontantSet totals[3];

    // Empties every year, then has `read(beginMonth, beginYear, endMonth,
    // endYear, &months, &totals)` fill those the mode shows (one amount set
    // per month, see ORVAppendMonths).
    template <class Read>
    void ReadYears(const CPMonthPeriod& period, short displayMode, Read read)
    {
        unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
        period.GetBeginMonthYear(&beginMonth, &beginYear);
        period.GetEndMonthYear(&endMonth, &endYear);
        nbOfMonths = period.GetNbOfMonths();
        mode = displayMode;
        const int years = ORVPeriodModeByYear(mode) ? 3 : 1;
        for (int back = 0; back < 3; ++back) {
            months[back].clear();
            totals[back].Clear();
            if (back < years)
                read(beginMonth, static_cast<unsigned short>(beginYear - back), endMonth,
                     static_cast<unsigned short>(endYear - back), &months[back], &totals[back]);
        }
    }
    // The status amounts of line `line` of the row's cell in column
    // `column` (see ORVPeriodAmounts).
    MontantSet Amounts(short line, int column) const
    {
        const int year = ORVPeriodLineYear(mode, line);
        if (ORVPeriodExtraColumn(column, nbOfMonths) != 0)
            return ORVPeriodAmounts(mode, line, column, nbOfMonths, totals[year], objectif);
        const std::vector<ExtMontantSet>& source = months[year];
        const ExtMontantSet month = column >= 1 && static_cast<std::size_t>(column) <= source.size()
                                        ? source[static_cast<std::size_t>(column - 1)]
                                        : ExtMontantSet();
        return ORVPeriodAmounts(mode, line, column, nbOfMonths, month, objectif);
    }
};

class ORVPeriodTable : public CPTable, public CPListener {
public:
    ORVPeriodTable(ORVModule& module, ORVPeriodModule& sheet);
    ~ORVPeriodTable() override;
    ORVPeriodTable(const ORVPeriodTable&) = delete;
    ORVPeriodTable& operator=(const ORVPeriodTable&) = delete;

    // Read from the buffer (refilled first when stale), then styled: bold
    // in the module's bold columns, the colour of the line.
    double GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    // The Total and Cumul rows, bold; the Cumul row is 0 past the months.
    double GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    double GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;
    double EvaluateNumTotal(int, short, RGBColor*, unsigned char*, CPHJustif*) override { return 0; }

    // Every notice only marks the buffer stale: one refill runs at the next
    // read, however many notices came before it.
    void CellsChanged() override;
    void NbOfHeadersChanged(CPTableHeader& header) override;
    void HeaderChanged(CPTableHeader& header) override;

    virtual void SetupLineValue(short mode, short line, const ExtMontantSet& amounts, MontantSet* out);
    // The colour of a value of line `line`: by the line in modes 2 to 5, by
    // the value's sign in mode 1 (0 or more: receipts).
    virtual void SetupCellStyle(short line, double value, RGBColor* color, unsigned char* face, CPHJustif* justif);
    // What a detail of line `line` of a cell lists (0: the whole cell).
    ORVPeriodCellOpening GetCellOpening(short line);
    static double RoundResult(double value, short decimals) { return ORVRoundResult(value, decimals); }

protected:
    // The colour of the owner's colour set of that id; a missing id leaves
    // the colour alone.
    virtual void GetColor(short id, RGBColor* color) = 0;
    // The columns drawn in bold (none here).
    virtual bool IsBoldColumn(int /*column*/) { return false; }
    int GetNbOfMonths() { return mSheet->GetPeriod().GetNbOfMonths(); }
    // The value of the shown statuses, rounded to `decimals` and converted
    // from `devise` into the module's display currency.
    double ShownValue(const MontantSet& amounts, short decimals, DeviseCode devise);
    // The same unrounded.
    double ShownSum(const MontantSet& amounts, DeviseCode devise);
    ORVModule& GetModule() const { return *mModule; }
    ORVPeriodModule& GetSheet() const { return *mSheet; }

private:
    double StyledTotal(double value, short line, RGBColor* color, unsigned char* face, CPHJustif* justif);

    ORVModule* mModule;       // not owned
    ORVPeriodModule* mSheet;  // not owned
    ORVTableBuffer mBuffer;
};

// The months of the period, then the module's computed columns.
class ORVPeriodColumns : public CPTableHeader {
public:
    ORVPeriodColumns(CPTable& table, ORVPeriodModule& sheet);

    // The period's months (none for a period of fewer than one month).
    int GetNbOfDataHeaders() override;
    int GetNbOfHeaders() override;
    // "Janvier 24" for a month; the computed columns by the module.
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;

protected:
    virtual int GetNbOfComputedColumns() = 0;
    // Computed column `extra` (1 = the first after the months).
    virtual unsigned char* GetComputedColumnName(int extra, unsigned char* name, unsigned char* face) = 0;
    ORVPeriodModule& GetSheet() const { return *mSheet; }

private:
    ORVPeriodModule* mSheet;  // not owned
};

// The module side. After a change of the period the columns (and, for the
// previous and next periods, the rows) are told their number changed, the
// cells changed, and the module's PeriodChanged runs. Every change goes
// through the period guard: a change that would leave no month or a date
// out of range beeps and changes nothing.
class ORVPeriodFrame {
public:
    ORVPeriodFrame(ORVModule& module, ORVPeriodModule& sheet, CPTable& table, CPTableHeader& columns,
                   CPTableHeader& rows);

    void GoToPrevPeriod();
    void GoToNextPeriod();
    // Asks the begin date; the number of months is kept.
    void DoCmdDefinePeriodBegin();
    // Asks the number of months.
    void DoCmdDefinePeriodLength();
    void DoCmdDefinePeriodLength(short months);

    // The view's lines per cell follow the mode; the cells change.
    void ApplyDisplayMode(short mode);
    // The computed columns came or went; the cells change.
    void ColumnsChanged();
    void CellsChanged();
    // Keeps the view (the listener follows it, once) with the mode's lines.
    void SetTableView(CPTableView*& kept, CPTableView* view, CPListener& listener);

    // The common commands (modes, period, the 9107 flag, the currency);
    // false for any other.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked);
    bool DoCommand(unsigned long command);

    // The element of the whole row selected in the front view (or, the
    // view showing the elements across, the whole column): false for any
    // other selection, and for the Total and Cumul rows.
    bool GetSelectedRow(short* id);
    // The elements of every whole row (column) selected, each once, in the
    // selection's order.
    std::vector<short> GetSelectedRows();
    // The same of the elements of the other header (the columns' header;
    // its rows when the view shows the elements across), for a table with
    // elements both ways.
    bool GetSelectedColumn(short* id);
    std::vector<short> GetSelectedColumns();

    // The page less the default header and footer bands, paginated and
    // printed by the front table view between those bands; the header
    // carries `title` and `second` (null: none).
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst);
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect, const unsigned char* title,
                       const unsigned char* second);

private:
    // The ids of the whole lines of `header` selected in the front view (of
    // its rows when `ofRows`), each once, in the selection's order; only the
    // first line's when `firstOnly`. Id 0 (no element) is left out.
    std::vector<short> SelectedOf(CPTableHeader& header, bool ofRows, bool firstOnly);
    // The first of those: false (`id` left alone) for none.
    bool FirstSelectedOf(CPTableHeader& header, bool ofRows, short* id);

    void PeriodWasChanged(bool rowsToo);
    void Change(const std::function<void(CPMonthPeriod&)>& change, bool rowsToo);

    ORVModule* mModule;       // not owned
    ORVPeriodModule* mSheet;  // not owned
    CPTable* mTable;          // not owned
    CPTableHeader* mColumns;  // not owned
    CPTableHeader* mRows;     // not owned
};

class ORVTotaux;

// What a cell of a balance sheet of a list stands for when it is opened:
// its row (a record, the Total row, the Cumul row, or none), its column (a
// month, Total or Moyenne, Objectif, Ecart), the record, the month and the
// period moved by the line's years, and what the line lists.
struct ORVBilanCellTarget {
    enum class Row { kNone, kRecord, kTotal, kCumul } row = Row::kNone;
    enum class Column { kMonth, kSummary, kObjectif, kEcart, kNone } column = Column::kNone;
    short id = 0;
    unsigned short month = 0, year = 0;
    unsigned short firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
    ORVPeriodCellOpening opening;
};

// What a balance sheet of a list asks of its module besides the frame's.
class ORVBilanPeriodModule : public ORVPeriodModule {
public:
    // The records down the table, in their order (categories, assignments).
    virtual CPResourceSet& GetRowsSet() const = 0;
    // The number of records down the table and the n-th of them (1-based);
    // by default the rows set's, in its order.
    virtual int GetNbOfRecords() const { return GetRowsSet().GetResourcesCount(); }
    virtual short GetNthRecord(int n) const { return GetRowsSet().GetNthResource(static_cast<short>(n), true); }
    // The monthly objective of a record of that set; 0 for ID 0.
    virtual double GetObjectif(short id) const = 0;
    // The Moyenne, Objectif and Ecart columns shown.
    virtual bool GetShowObjectifs() const = 0;
    bool GetFrameFlag() const override { return GetShowObjectifs(); }
};

// A balance sheet of a list by month: the totals of each record of the
// list by month, signed (receipts positive), summed over the shown
// statuses, rounded to the results' decimals and converted into the display
// currency; then Total, and with the objectives Moyenne (the total over the
// months), Objectif (the record's monthly objective, as a reconciled
// amount) and Ecart (Moyenne less Objectif). Total and Ecart are bold. The
// totals are by default the categories' of a totals object.
class ORVBilanPeriodTable : public ORVPeriodTable {
public:
    // Listens to the module and to the totals.
    ORVBilanPeriodTable(ORVModule& module, ORVBilanPeriodModule& sheet, ORVTotaux* totaux);
    // The totals are the subclass's (GetRowTotals), announced by `source`.
    ORVBilanPeriodTable(ORVModule& module, ORVBilanPeriodModule& sheet, CPBroadcaster& source);

    // The row's category, its month totals of the period (and of the same
    // months one and two years earlier in modes 4 and 5), its objective and
    // the currency of its amounts.
    void BeforeEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // 'TOTO' 1 from the totals empties the cells, the codes ChangesCells
    // accepts and 'MODU' 1 and 2 make them stale.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The month and year of the cell's column (the period moved by
    // `yearOffset` years) and its row's category; false for a column before
    // the first or past the months, or a row past the categories.
    bool CellToData(const CPCell& cell, short yearOffset, unsigned short* month, unsigned short* year, short* id);
    // The inverse: the cell of record `id` in that month; false for a
    // record not down the table or a month outside the period.
    bool DataToCell(unsigned short month, unsigned short year, short id, CPCell* cell);
    // The record of row `row`; false past the records.
    bool RowToCategorie(int row, short* id);
    // The row of record `id`; false for one not down the table.
    bool CategorieToRow(short id, int* row);
    // What cell (column, row) and its line `line` (0: the whole cell) stand
    // for when opened.
    ORVBilanCellTarget TargetOf(int column, int row, short line);

protected:
    ORVTotaux* GetTotaux() const { return mTotaux; }
    bool IsBoldColumn(int column) override;
    // One amount set per month from the first to the last and their sum;
    // here the categories' of the totals object.
    virtual void GetRowTotals(short id, unsigned short firstMonth, unsigned short firstYear, unsigned short lastMonth,
                              unsigned short lastYear, std::vector<ExtMontantSet>* months, ExtMontantSet* total);
    // Here 'TOTO' 2 to 4: a preload ended, an account loaded, a category
    // total changed.
    virtual bool ChangesCells(unsigned int code);
    // The currency the row's amounts are kept in.
    virtual DeviseCode GetRowDevise() = 0;

private:
    ORVBilanPeriodModule* mBilan;      // not owned
    ORVTotaux* mTotaux = nullptr;      // not owned
    CPBroadcaster* mSource = nullptr;  // not owned
    ORVPeriodRow mRow;
};

// The months, then Total, and Moyenne, Objectif, Ecart while the sheet's
// flag (its objectives) is on; Total and Ecart bold.
class ORVBilanPeriodColumns : public ORVPeriodColumns {
public:
    ORVBilanPeriodColumns(CPTable& table, ORVPeriodModule& sheet);

protected:
    int GetNbOfComputedColumns() override;
    unsigned char* GetComputedColumnName(int extra, unsigned char* name, unsigned char* face) override;
};

// The categories of the sheet's rows set, then Total and Cumul.
class ORVBilanPeriodRows : public CPResourceTableHeader {
public:
    ORVBilanPeriodRows(CPTable& table, CPResourceSet& set) : CPResourceTableHeader(table, set, true) {}

    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return true; }
    bool HasUndefinedHeader() override { return false; }
};
