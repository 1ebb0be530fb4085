// What a balance-sheet cell opens: the detail filter of the operations that
// make it, or, in the Objectif column, the edit of the category's monthly
// objective.

#include <memory>

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/analyses/ORVCompteBilanTable.h"
#include "app/account/analyses/ORVCompteRowCommands.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"

namespace {

// "Erreur de formule !".
constexpr short kFormulaErrorList = 351;
constexpr short kFormulaError = 22;

}  // namespace

// Rows 1 to the category count hold categories, the next row is the total, and a row below it
// accumulates from the start of the period. Month columns come first, then the total, mean and
// objective columns. Null means that there is no detail to open.
std::unique_ptr<CPCellViewer> ORVCompteBilanTable::OpenCell(int row, int column, short line, bool edit)
{
    ORVCompteBilan& module = *mSheet;
    const int categories = module.GetRowsSet().GetResourcesCount();
    const int months = module.GetPeriod().GetNbOfMonths();
    const ORVBilanCellOpening opening = GetCellOpening(line);
    const unsigned short mask = opening.statusMask;
    const MontantType amounts = opening.montantType;
    const short offset = opening.yearOffset;
    // The period moved by the line's years.
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    ORVPeriodMovedBy(module.GetPeriod(), offset, &beginMonth, &beginYear, &endMonth, &endYear);
    const TypeOfCategorie type = TypeOfBilan2Categorie(module.GetTypeOfBilan());
    const int extra = ORVPeriodExtraColumn(column, months);
    unsigned short month = 0, year = 0;
    short id = 0;

    if (row > categories) {
        const bool totalRow = row == categories + 1;
        // The mean opens the same operations as the total. Below the total row, neither column has
        // a detail.
        if (extra == kPeriodTotalColumn || extra == kPeriodMoyenneColumn) {
            if (!totalRow)
                return nullptr;
            return std::make_unique<ORVCompteBilanCatsMonthsDetailFilter>(
                module, true, mask, amounts, beginMonth, beginYear, endMonth, endYear, type, kTvaFilterHT);
        }
        // Row 1 stands in here because the total rows have no category of their own; just the
        // month and year are used, and the id is ignored.
        if (extra != 0 || !CellToData(CPCell(column, 1), offset, &month, &year, &id))
            return nullptr;
        if (totalRow)
            return std::make_unique<ORVCompteBilanCatsMonthDetailFilter>(module, true, mask, amounts, type, month, year,
                                                                         kTvaFilterHT);
        // From the start of the period to the column's month: for January to June 2024 with no
        // year offset, column 3 opens January to March 2024.
        return std::make_unique<ORVCompteBilanCatsMonthsDetailFilter>(module, true, mask, amounts, beginMonth,
                                                                      beginYear, month, year, type, kTvaFilterHT);
    }
    if (extra == 0) {
        if (!CellToData(CPCell(column, row), offset, &month, &year, &id))
            return nullptr;
        return std::make_unique<ORVCompteBilanCatMonthDetailFilter>(module, true, mask, amounts, id, month, year,
                                                                    kTvaFilterHT);
    }
    if (extra == kPeriodTotalColumn || extra == kPeriodMoyenneColumn) {
        // Column 1 serves to find the row's category; the month it yields is dropped in favour of
        // the whole moved period.
        if (!CellToData(CPCell(1, row), offset, &month, &year, &id))
            return nullptr;
        return std::make_unique<ORVCompteBilanCatMonthsDetailFilter>(module, true, mask, amounts, beginMonth, beginYear,
                                                                     endMonth, endYear, id, kTvaFilterHT);
    }
    // The objective is edited in a dialog, so null is returned even after a change.
    if (extra == kPeriodObjectifColumn && edit)
        EditObjectif(row, offset);
    return nullptr;
}

// Reads the whole record, changes objectif alone and writes it back through the rows set, so the
// other fields keep the values read here. A row without a category is left alone.
void ORVCompteBilanTable::EditObjectif(int row, short yearOffset)
{
    unsigned short month = 0, year = 0;
    short id = 0;
    if (!CellToData(CPCell(1, row), yearOffset, &month, &year, &id) || id == 0)
        return;
    CPResourceSet_T<Categorie>& rows = mSheet->GetRowsSet();
    Categorie categorie;
    rows.GetResource(id, &categorie);
    unsigned char name[256] = {0};
    rows.GetResourceName(id, name);

    double objectif = categorie.objectif;
    short error = 0;
    const ORVObjectifAnswer answer = ORVAskObjectif(name, &objectif, &error);
    // After the error dialog the next test still returns, so an invalid formula leaves the stored
    // objective as it was, like any answer but Evaluated.
    if (answer == ORVObjectifAnswer::Invalid)
        CPErrorDialog(error, kFormulaErrorList, kFormulaError);
    if (answer != ORVObjectifAnswer::Evaluated)
        return;
    categorie.objectif = objectif;
    rows.SetResource(id, categorie);
}
