/*
 * Turns a cell of the balance-sheet table into the detail filter that lists the operations behind
 * it. The base table resolves the coordinates into a target; its row and column kinds choose the
 * filter, and its opening supplies the status mask and the amount type. The sheet is read for its
 * type of balance and is also the one that edits objectives.
 */
#include "app/group/analyses/ORVUserBilanTable.h"

#include "app/details/ORVUserDetailFilters.h"
#include "app/group/analyses/ORVUserBilan.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/records/ORVPeriodUtils.h"

namespace {

// Every balance-sheet filter counts amounts without VAT and lists the
// operation lines only.
constexpr bool kWithoutVAT = true;
constexpr TvaFilter kOperationLines = 0;

}  // namespace

// The same module serves the base twice, as the module and as the period sheet; `mBilan` keeps its
// concrete type for the calls the base cannot make.
ORVUserBilanTable::ORVUserBilanTable(ORVUserPreferences& group, ORVUserBilan& module)
    : ORVUserListSheetTable(group, module, module, group.GetTotaux()), mBilan(&module)
{
}

std::unique_ptr<CPCellViewer> ORVUserBilanTable::OpenCell(int row, int column, short line, bool)
{
    using Row = ORVBilanCellTarget::Row;
    using Column = ORVBilanCellTarget::Column;
    // TargetOf takes the column before the row, the reverse of this method's parameters; both are
    // int, so a swap would still compile.
    const ORVBilanCellTarget t = TargetOf(column, row, line);
    const unsigned short mask = t.opening.statusMask;
    const MontantType amounts = t.opening.montantType;
    // The kind comes from the sheet, not from the cell. The Total and Cumul rows filter by it,
    // while a record row filters by `t.id`.
    const TypeOfCategorie kind = TypeOfBilan2Categorie(mBilan->GetTypeOfBilan());
    switch (t.row) {
        case Row::kRecord:
            if (t.column == Column::kMonth)
                return std::make_unique<ORVUserBilanCatMonthDetailFilter>(GetGroup(), kWithoutVAT, mask, amounts, t.id,
                                                                          t.month, t.year, kOperationLines);
            if (t.column == Column::kSummary)
                return std::make_unique<ORVUserBilanCatMonthsDetailFilter>(GetGroup(), kWithoutVAT, mask, amounts, t.id,
                                                                           t.firstMonth, t.firstYear, t.lastMonth,
                                                                           t.lastYear, kOperationLines);
            // Editing is a side effect: control then reaches the null return, so the caller gets
            // no viewer to open.
            if (t.column == Column::kObjectif)
                mBilan->EditObjectif(t.id);
            return nullptr;
        case Row::kTotal:
            if (t.column == Column::kMonth)
                return std::make_unique<ORVUserBilanCatsMonthDetailFilter>(GetGroup(), kWithoutVAT, mask, amounts, kind,
                                                                           t.month, t.year, kOperationLines);
            // The kind follows the dates here but precedes them in the single-month filter above.
            if (t.column == Column::kSummary)
                return std::make_unique<ORVUserBilanCatsMonthsDetailFilter>(GetGroup(), kWithoutVAT, mask, amounts,
                                                                            t.firstMonth, t.firstYear, t.lastMonth,
                                                                            t.lastYear, kind, kOperationLines);
            return nullptr;
        // Reuses the several-months filter but ends it at the cell's own month: with a period
        // starting in January, the March cell lists January to March.
        case Row::kCumul:
            if (t.column == Column::kMonth)
                return std::make_unique<ORVUserBilanCatsMonthsDetailFilter>(GetGroup(), kWithoutVAT, mask, amounts,
                                                                            t.firstMonth, t.firstYear, t.month, t.year,
                                                                            kind, kOperationLines);
            return nullptr;
        default: return nullptr;
    }
}
