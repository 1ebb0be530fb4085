// What a cell of the assignments analysis opens: the detail filter of the
// operations that make it, net of VAT or with its VAT lines as the analysis
// shows them, or, in the Objectif column of an assignment, the edit of its
// monthly objective.

#include <memory>

#include "app/account/analyses/ORVCompteAffectationFilters.h"
#include "app/account/analyses/ORVCompteAffectations.h"
#include "app/account/analyses/ORVCompteRowCommands.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPResourceSet.h"

std::unique_ptr<CPCellViewer> ORVCompteAffectationsTable::OpenCell(int row, int column, short line, bool edit)
{
    ORVCompteAffectations& module = *mModule;
    ORVCompte& compte = *mCompte;
    const int count = module.GetRowsSet().GetResourcesCount();
    const int months = module.GetPeriod().GetNbOfMonths();
    const ORVPeriodCellOpening opening = GetCellOpening(line);
    const unsigned short mask = opening.statusMask;
    const MontantType amounts = opening.montantType;
    const short offset = opening.yearOffset;
    const bool ttc = module.GetDisplayTTC();
    const TvaFilter tva = ttc ? kTvaFilterTTC : kTvaFilterHT;
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    ORVPeriodMovedBy(module.GetPeriod(), offset, &beginMonth, &beginYear, &endMonth, &endYear);
    const int extra = ORVPeriodExtraColumn(column, months);
    const bool span = extra == kPeriodTotalColumn || extra == kPeriodMoyenneColumn;
    unsigned short month = 0, year = 0;
    short id = 0;

    if (row > count + 1) {
        // The Total row, then the Cumul row: every operation.
        const bool totalRow = row == count + 2;
        if (span && totalRow)
            return std::make_unique<ORVCompteAffectationsMonthsDetailFilter>(compte, !ttc, mask, amounts, tva,
                                                                             beginMonth, beginYear, endMonth, endYear);
        if (extra != 0 || !ORVPeriodMonthOfColumn(module.GetPeriod(), column, offset, &month, &year))
            return nullptr;
        if (totalRow)
            return std::make_unique<ORVCompteAffectationsMonthDetailFilter>(compte, !ttc, mask, amounts, tva, month,
                                                                            year);
        return std::make_unique<ORVCompteAffectationsMonthsDetailFilter>(compte, !ttc, mask, amounts, tva, beginMonth,
                                                                         beginYear, month, year);
    }
    if (extra == 0) {
        if (!CellToData(CPCell(column, row), offset, &month, &year, &id))
            return nullptr;
        return std::make_unique<ORVCompteAffectationsAffectationMonthDetailFilter>(compte, !ttc, mask, amounts, tva, id,
                                                                                   month, year);
    }
    if (span) {
        if (!CellToData(CPCell(1, row), offset, &month, &year, &id))
            return nullptr;
        return std::make_unique<ORVCompteAffectationsAffectationMonthsDetailFilter>(
            compte, !ttc, mask, amounts, tva, id, beginMonth, beginYear, endMonth, endYear);
    }
    if (extra == kPeriodObjectifColumn && edit && row <= count &&
        CellToData(CPCell(1, row), offset, &month, &year, &id))
        EditObjectif(id);
    return nullptr;
}

void ORVCompteAffectationsTable::EditObjectif(short id)
{
    CPResourceSet& rows = mModule->GetRowsSet();
    if (id == 0 || !rows.ResourceExists(id))
        return;
    Affectation affectation;
    rows.GetResource(id, &affectation, sizeof affectation);
    unsigned char name[256] = {0};
    rows.GetResourceName(id, name);
    short error = 0;
    const ORVObjectifAnswer answer = ORVAskObjectif(name, &affectation.objectif, &error);
    if (answer == ORVObjectifAnswer::Invalid)
        CPBeep();
    if (answer != ORVObjectifAnswer::Evaluated)
        return;
    rows.SetResource(id, &affectation, sizeof affectation);
}
