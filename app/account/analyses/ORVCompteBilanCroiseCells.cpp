// What a cell of the cross table opens: the detail filter of the lines of
// its category and assignment, of its category or assignment alone, or of
// every line, over the cell's months moved by the line's years.

#include <memory>

#include "app/account/analyses/ORVCompteBilanCroise.h"
#include "app/account/analyses/ORVCompteBilanCroiseFilters.h"

std::unique_ptr<CPCellViewer> ORVCompteBilanCroiseTable::OpenCell(int row, int column, short line, bool)
{
    ORVCompteBilanCroise& module = *mModule;
    ORVCompte& compte = *mCompte;
    const int categories = module.GetCategories().GetResourcesCount();
    const int affectations = module.GetAffectations().GetResourcesCount();
    const ORVPeriodCellOpening opening = GetCellOpening(line);
    ORVBilanCroiseFilterSpan span{};
    span.ht = !module.GetDisplayTTC();
    span.statusMask = opening.statusMask;
    span.montantType = opening.montantType;
    span.tvaFilter = module.GetDisplayTTC() ? kTvaFilterTTC : kTvaFilterHT;
    ORVPeriodMovedBy(module.GetPeriod(), opening.yearOffset, &span.firstMonth, &span.firstYear, &span.lastMonth,
                     &span.lastYear);

    short categorie = 0, affectation = 0;
    CellToData(CPCell(column, row), &categorie, &affectation);
    const bool aCategorie = row >= 1 && row <= categories;
    const bool anAffectation = column >= 1 && column <= affectations;
    if (aCategorie && anAffectation)
        return std::make_unique<ORVCompteBilanCroiseDetailFilter>(compte, categorie, affectation, span);
    if (aCategorie)
        return std::make_unique<ORVCompteBilanCroiseCategorieDetailFilter>(compte, categorie, span);
    if (anAffectation)
        return std::make_unique<ORVCompteBilanCroiseAffectationDetailFilter>(compte, affectation, span);
    return std::make_unique<ORVCompteBilanCroiseTotalDetailFilter>(compte, span);
}
