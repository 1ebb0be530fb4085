/*
 * Carries out the undoable edits of the budget table: applying a formula to the selected cells,
 * copying amounts sideways and pasting tabbed text. Each edit turns view positions into a budget
 * item, month and year through ViewToCell and CellToData, then stores the amount with
 * ORVBudgetAction::SetValue, which logs the amounts before and after the write. Undo and redo
 * replay that log, so they never evaluate, copy or parse again. Formula text goes separately to
 * the group preferences, and ORVBudgetFunctions lets a formula read the amounts of the cell being
 * written.
 */
#include "app/group/planning/ORVBudgetActions.h"

#include <algorithm>
#include <cstring>

#include "app/editors/ORVGroupRecordDialogs.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/planning/ORVUserBudget.h"
#include "app/records/ORVBudget.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"

namespace {

constexpr short kBudgetFunctionsList = 368;
constexpr short kBudgetRealiseEntry = 11;
constexpr short kBudgetBudgeteEntry = 12;
// Applying a formula uses entries 2 and 1 for undo and redo; copy and paste share entries 4 and 3.
constexpr short kBudgetActionsList = 412;
constexpr short kBudgetFormulaErrorList = 351;
constexpr short kBudgetFormulaErrorEntry = 22;  // "Erreur de formule !"

// The context sApplyFormulaToSelection receives as a void pointer. It borrows everything: DoAction
// builds it on its stack, and formula points into the action's own mFormula.
struct ORVBudgetApplyFormulaData {
    ORVUserBudget* module;
    ORVUserBudgetTable* table;
    ORVBudgetAction* action;
    const unsigned char* formula;
};

// A formula with an operator or a parenthesis is kept beside the amount.
bool BudgetKeptFormula(const unsigned char* formula)
{
    // The search length leaves out the array's closing zero, so a zero byte in a formula does not
    // count as a mark. "150" is not kept, while "100+50" is, and so is "-5" because of its sign.
    static constexpr char kMarks[] = "+-/*()";
    for (int n = 1; n <= formula[0]; ++n)
        if (std::memchr(kMarks, formula[n], sizeof kMarks - 1))
            return true;
    return false;
}

// The view positions (column, row) of the selected cells, rows from the
// top and, within a row, columns from the left; none for an empty
// selection (the view would walk every cell).
std::vector<std::pair<int, int>> BudgetSelectedPositions(CPTableView& view)
{
    std::vector<std::pair<int, int>> positions;
    CPTableSelection* selection = view.GetSelection();
    if (!selection || selection->GetNbOfItems() == 0)
        return positions;
    struct Walk {
        std::vector<std::pair<int, int>>* positions;
        bool rowsDown;
    } walk{&positions, view.GetMainHeaderKind() == kCPTableRowHeaderKind};
    // The walk reports the main header's index first. When rows are the main headers, that is the
    // row, so the pair is swapped to keep column before row.
    view.DoForEachSelectedCells(&walk, 0, [](void* context, CPTableHeader&, short first, short other, short) {
        auto& into = *static_cast<Walk*>(context);
        into.positions->push_back(into.rowsDown ? std::make_pair<int, int>(other, first)
                                                : std::make_pair<int, int>(first, other));
        return true;
    });
    return positions;
}

// Holds the budget's refreshes while an action writes its cells.
class BudgetRefreshHold {
public:
    explicit BudgetRefreshHold(ORVUserBudget& module) : mModule(module) { mModule.HoldRefreshes(true); }
    ~BudgetRefreshHold() { mModule.HoldRefreshes(false); }
    BudgetRefreshHold(const BudgetRefreshHold&) = delete;
    BudgetRefreshHold& operator=(const BudgetRefreshHold&) = delete;

private:
    ORVUserBudget& mModule;
};

}  // namespace

// The functions -------------------------------------------------------------------------------

ORVBudgetFunctions::ORVBudgetFunctions(CPFunctionsProvider* parent, BudgetFunctionsData* data)
    : CPFunctionsProvider(parent, kBudgetFunctionsList, kBudgetRealiseEntry, kBudgetBudgeteEntry), mData(data)
{
}

// Answers the two budget names from mData and passes other names to the base class. With null data
// these two names go to the base class as well.
bool ORVBudgetFunctions::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok)
{
    if (mData && CPFunctionCompare(name, kBudgetFunctionsList, kBudgetRealiseEntry)) {
        *result = mData->realise;
        *ok = true;
        return true;
    }
    if (mData && CPFunctionCompare(name, kBudgetFunctionsList, kBudgetBudgeteEntry)) {
        *result = mData->budgete;
        *ok = true;
        return true;
    }
    return CPFunctionsProvider::EvaluateFunction(name, params, result, ok);
}

// Providers made by this factory carry no cell amounts; sApplyFormulaToSelection builds its own
// provider with the amounts of the cell at hand.
void ORVInstallBudgetFunctions()
{
    ORVSetBudgetFunctionsFactory(
        [](CPFunctionsProvider* parent) { return std::make_unique<ORVBudgetFunctions>(parent, nullptr); });
}

// The action base ------------------------------------------------------------------------------

ORVBudgetAction::ORVBudgetAction(short undoList, short undoIndex, short redoList, short redoIndex,
                                 ORVUserBudget& module)
    : CPAction(undoList, undoIndex, redoList, redoIndex), mModule(&module), mTotaux(module.GetTotaux())
{
}

// The old amount must be read before the write, or undo would have nothing to return to. A cell
// written twice gets two entries. Without totals nothing is written or logged.
void ORVBudgetAction::SetValue(short item, unsigned short month, unsigned short year, double value)
{
    if (!mTotaux)
        return;
    mItems.emplace_back(item, month, year, mTotaux->GetBudgetValue(item, month, year), value);
    mTotaux->SetBudgetValue(item, month, year, value);
}

// Each step swaps the pair and writes its second amount, so undo and redo share the same code but
// must alternate. A cell taken from 100 to 120 and then 150 logs (100, 120) and (120, 150);
// walking backwards writes 120, then 100, and the following forward walk writes 120, then 150.
bool ORVBudgetAction::Walk(bool backwards)
{
    if (!mTotaux)
        return false;
    // The amount that was first is stored; the swapped pair is kept for the
    // next walk.
    auto step = [this](ORVBudgetActionItem& item) {
        std::swap(item.first, item.second);
        mTotaux->SetBudgetValue(item.item, item.month, item.year, item.second);
    };
    if (backwards)
        std::for_each(mItems.rbegin(), mItems.rend(), step);
    else
        std::for_each(mItems.begin(), mItems.end(), step);
    mModule->GetTable().CellsChanged();
    return true;
}

// An undo walks back from the last cell written, so that a cell written
// twice ends with its amount from before the action; a redo walks forward,
// so that it ends with its last one.
bool ORVBudgetAction::UndoAction()
{
    return Walk(true);
}

bool ORVBudgetAction::RedoAction()
{
    return Walk(false);
}

// Apply a formula --------------------------------------------------------------------------------

ORVBudgetApplyAction::ORVBudgetApplyAction(ORVUserBudget& module, ORVUserBudgetTable& table, CPTableView& view,
                                           const unsigned char* formula)
    : ORVBudgetAction(kBudgetActionsList, 2, kBudgetActionsList, 1, module), mTable(&table), mView(&view)
{
    CPStrCopy(formula, mFormula, 255);
}

bool ORVBudgetApplyAction::DoAction()
{
    // The header only fills a reference parameter that sApplyFormulaToSelection ignores, but
    // without one there is nothing to bind to it and the action gives up.
    CPTableHeader* header = mTable->GetFirstHeader();
    const auto positions = BudgetSelectedPositions(*mView);
    if (positions.empty() || !header)
        return false;
    BudgetRefreshHold hold(GetModule());
    ORVBudgetApplyFormulaData data{&GetModule(), mTable, this, mFormula};
    // The cells are gathered first and walked here: the view's own walk
    // readies each row's values before calling, which every write made
    // stale.
    for (const auto& [column, row] : positions) {
        // Positions are as displayed, while CellToData wants the module's own cell. The row is
        // passed before the column, and the callee rebuilds the cell with the column first.
        const CPCell cell = GetModule().ViewToCell(column, row);
        if (!ORVUserBudget::sApplyFormulaToSelection(&data, *header, static_cast<short>(cell.fRow),
                                                     static_cast<short>(cell.fColumn), 0))
            break;
    }
    mTable->CellsChanged();
    // Kept even when a formula error stopped it part way.
    return true;
}

// Handles one cell; returning false ends the loop in DoAction. Cells without data, like those of
// item 0, are skipped with true so that the rest are still handled.
bool ORVUserBudget::sApplyFormulaToSelection(void* data, CPTableHeader&, short first, short second, short)
{
    auto& apply = *static_cast<ORVBudgetApplyFormulaData*>(data);
    ORVUserBudget& module = *apply.module;
    unsigned short month = 0, year = 0;
    short item = 0;
    // The Total row's budget item 0 keeps nothing.
    if (!module.CellToData(CPCell(second, first), 0, &month, &year, &item) || item == 0)
        return true;
    ORVTotaux* totaux = module.GetTotaux();
    // The amounts are captured before the write, so a formula doubling a budgeted 200 stores 400.
    // Redo writes the logged 400 again and does not double it.
    BudgetFunctionsData values(module.GetRealise(item, month, year),
                               totaux ? totaux->GetBudgetValue(item, month, year) : 0.0);
    ORVBudgetFunctions functions(&module.GetUserPrefs(), &values);
    double value = 0;
    short error = 0;
    // The empty formula (the clear command) sets 0.
    if (apply.formula[0] != 0 && !CPEvaluateFormule(apply.formula, &functions, &value, &error, nullptr, nullptr)) {
        // Reached before anything is stored for this cell. Cells written earlier keep their
        // amounts and stay in the undo log.
        CPErrorDialog(error, kBudgetFormulaErrorList, kBudgetFormulaErrorEntry);
        return false;
    }
    apply.action->SetValue(item, month, year, value);
    ORVUserPreferences& group = module.GetUserPrefs();
    // The existing entry is loaded first, so that only its formula text is replaced. A plain
    // amount blanks a formula already there but creates no entry where there was none.
    PosteExtraItem extra(month, year);
    const bool had = group.GetBudgetExtra(item, month, year, &extra);
    if (BudgetKeptFormula(apply.formula)) {
        CPStrCopy(apply.formula, extra.formula, kBudgetFormulaMaxLength);
        group.SetBudgetExtra(item, month, year, extra);
    } else if (had) {
        extra.formula[0] = 0;
        group.SetBudgetExtra(item, month, year, extra);
    }
    return true;
}

// Copy left or right ---------------------------------------------------------------------------

ORVBudgetCopyAction::ORVBudgetCopyAction(ORVUserBudget& module, ORVUserBudgetTable& table, CPTableView& view, bool left,
                                         bool toTheEnd)
    : ORVBudgetAction(kBudgetActionsList, 4, kBudgetActionsList, 3, module),
      mTable(&table),
      mView(&view),
      mLeft(left),
      mRight(!left),
      mToTheEnd(toTheEnd)
{
}

bool ORVBudgetCopyAction::DoAction()
{
    ORVUserBudget& module = GetModule();
    ORVUserPreferences& group = module.GetUserPrefs();
    ORVTotaux* totaux = module.GetTotaux();
    if (!totaux)
        return false;
    // View columns count from 1, so the last column's index equals the number of columns.
    const int last = mView->GetNbOfColumns();
    BudgetRefreshHold hold(module);
    bool wrote = false;
    // Cells run from left to right, which matters when selected cells adjoin. Copying one step
    // right from columns 2 and 3 holding 10 and 20 puts 10 in column 3, then reads that 10 and
    // puts it in column 4.
    for (const auto& [j, i] : BudgetSelectedPositions(*mView)) {
        // Only one of the two loops runs, since mRight is the opposite of mLeft. From column 3 of
        // 6, copying right to the end targets 4, 5 and 6, and a single step targets 4; copying
        // left to the end targets 2, then 1. A cell at the edge has no target.
        std::vector<int> targets;
        if (mRight)
            for (int k = j + 1; k <= last && (mToTheEnd || k == j + 1); ++k)
                targets.push_back(k);
        if (mLeft)
            for (int k = j - 1; k >= 1 && (mToTheEnd || k == j - 1); --k)
                targets.push_back(k);
        for (const int k : targets) {
            unsigned short month = 0, year = 0, toMonth = 0, toYear = 0;
            short item = 0, toItem = 0;
            if (!module.CellToData(module.ViewToCell(j, i), 0, &month, &year, &item))
                continue;
            // Read now: a source an earlier cell wrote passes its new amount on.
            const double amount = totaux->GetBudgetValue(item, month, year);
            PosteExtraItem source(month, year);
            // A source without a stored formula counts as having an empty one, which the test
            // below relies on.
            if (item == 0 || !group.GetBudgetExtra(item, month, year, &source))
                source.formula[0] = 0;
            if (!module.CellToData(module.ViewToCell(k, i), 0, &toMonth, &toYear, &toItem) || toItem == 0)
                continue;
            PosteExtraItem target(toMonth, toYear);
            const bool had = group.GetBudgetExtra(toItem, toMonth, toYear, &target);
            if (source.formula[0] != 0 || had) {
                // Only the text is copied, so the target keeps its own month and year. An empty
                // source formula also overwrites one the target had, which would otherwise no
                // longer match the copied amount.
                std::memcpy(target.formula, source.formula, sizeof target.formula);
                group.SetBudgetExtra(toItem, toMonth, toYear, target);
            }
            SetValue(toItem, toMonth, toYear, amount);
            wrote = true;
        }
    }
    if (wrote)
        mTable->CellsChanged();
    return wrote;
}

// Paste ------------------------------------------------------------------------------------------

ORVBudgetPasteAction::ORVBudgetPasteAction(ORVUserBudget& module, ORVUserBudgetTable& table, CPTableView& view,
                                           std::vector<std::vector<std::string>> records)
    : ORVBudgetAction(kBudgetActionsList, 4, kBudgetActionsList, 3, module),
      mTable(&table),
      mView(&view),
      mRecords(std::move(records))
{
}

// Splits text into records at CR, LF or CRLF and into fields at tabs. A record always has at least
// one field, so DoAction can call front() on it; a blank line gives one empty field.
// "12\t15\r\n20" gives two records, of two fields and one.
std::vector<std::vector<std::string>> ORVBudgetPasteAction::ReadTabCr(const char* bytes, std::size_t length)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record(1);
    // Keeps a final line end from adding an empty record: "12\r" is one record of one field and
    // still pastes into a single cell.
    bool open = false;  // a record has begun
    for (std::size_t n = 0; n < length; ++n) {
        const char c = bytes[n];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && n + 1 < length && bytes[n + 1] == '\n')
                ++n;
            records.push_back(std::move(record));
            record.assign(1, std::string());
            open = false;
        } else if (c == '\t') {
            record.emplace_back();
            open = true;
        } else {
            record.back().push_back(c);
            open = true;
        }
    }
    if (open)
        records.push_back(std::move(record));
    return records;
}

// Returns false and leaves the cell alone when the field is empty, is not a number, or falls on a
// cell without data or on item 0.
bool ORVBudgetPasteAction::PasteAt(int viewColumn, int viewRow, const std::string& field)
{
    unsigned char text[256] = {0};
    // The first byte holds the length, so at most 255 characters of the field fit.
    text[0] = static_cast<unsigned char>(std::min<std::size_t>(field.size(), 255));
    std::memcpy(text + 1, field.data(), text[0]);
    double value = 0;
    if (text[0] == 0 || !MacStrToNum(text, &value))
        return false;
    ORVUserBudget& module = GetModule();
    unsigned short month = 0, year = 0;
    short item = 0;
    if (!module.CellToData(module.ViewToCell(viewColumn, viewRow), 0, &month, &year, &item) || item == 0)
        return false;
    SetValue(item, month, year, value);
    return true;
}

bool ORVBudgetPasteAction::DoAction()
{
    CPTableSelection* selection = mView->GetSelection();
    if (!selection || selection->GetNbOfItems() == 0 || mRecords.empty())
        return false;
    // The first record's width stands for the whole text when the shape is tested.
    const std::size_t fields = mRecords.front().size();
    const std::size_t records = mRecords.size();
    // Only the first selected item sets where the paste goes, and its index counts from 1.
    CPTableSelectionItem first;
    selection->GetNthItem(1, &first);
    const int c = first.fColumn;
    const int r = first.fRow;
    // Column 0 stands for a whole row and row 0 for a whole column. With row 4 selected,
    // "Rent\t10\t20" puts 10 in column 1 and 20 in column 2. The results are joined with |=, which
    // still calls PasteAt after a success, and a rejected field does not stop those after it.
    bool stored = false;
    if (c > 0 && r > 0 && records == 1 && fields == 1) {
        stored = PasteAt(c, r, mRecords[0][0]);
    } else if (c == 0 && r > 0 && records == 1) {
        // Field 1 is the heading a copied row carries.
        for (std::size_t f = 2; f <= fields; ++f)
            stored |= PasteAt(static_cast<int>(f - 1), r, mRecords[0][f - 1]);
    } else if (r == 0 && c > 0 && fields == 1) {
        // Record 1 is the column's heading.
        for (std::size_t n = 2; n <= records; ++n)
            stored |= PasteAt(c, static_cast<int>(n - 1), mRecords[n - 1].front());
    } else {
        // The text's shape does not fit the selection, for instance several records on a single
        // cell; nothing has been written yet.
        CPBeep();
        return false;
    }
    if (stored)
        mTable->CellsChanged();
    return stored;
}
