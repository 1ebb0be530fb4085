/*
 * Produces a filter sheet in two steps that the caller joins: a walk over the operations reports
 * the ids met with a chosen record, then a second function turns a list of such ids into one
 * filter each under a new sheet. Both read byAffectation the same way, so the caller must pass the
 * same flag and chosen id to each.
 */
#include "app/account/datasets/ORVGeneratedFilters.h"

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/records/ORVOperation.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

void ORVWalkMetRecords(ORVTotauxCompteInterface& compte, bool byAffectation, short chosen, bool linesOwnOnly,
                       const std::function<void(short)>& met)
{
    const auto chosenOf = [byAffectation](short categorie, short affectation) {
        return byAffectation ? affectation : categorie;
    };
    const auto metOf = [byAffectation](short categorie, short affectation) {
        return byAffectation ? categorie : affectation;
    };
    compte.ForEachOperation(
        ORVWalkFields::kNumbers,
        [&](const Operation& op) {
            // With byAffectation set and 7 chosen, an operation of category 3 and assignment 7
            // reports 3. Repeats are reported again; dropping them is up to the receiver.
            if (chosenOf(op.categorie, op.affectation) == chosen)
                met(metOf(op.categorie, op.affectation));
        },
        [&](const Operation& op, const SousOperation& line) {
            // A line is judged by its own fields, so it can match under an operation that does
            // not.
            if (chosenOf(line.categorie, line.affectation) != chosen)
                return;
            const short own = metOf(line.categorie, line.affectation);
            // Only the met ids are compared, whether or not the operation itself matched.
            if (!linesOwnOnly || own != metOf(op.categorie, op.affectation))
                met(own);
        });
}

short ORVAddGeneratedFiltersSet(CPResourceSet& sheets, CPResourceSet& filters, const unsigned char* name,
                                bool byAffectation, short chosen, const std::vector<short>& met, CPResourceSet& metSet)
{
    // A set of another record type throws std::bad_cast here, before anything is added.
    auto& masks = dynamic_cast<CPResourceSet_T<ORVSelectionMask>&>(filters);
    unsigned char sheetName[256] = {0};
    CPStrCopy(name, sheetName);
    const short sheet = sheets.GetUniqueID();
    // The sheet comes first because each filter is attached to it by ID; an empty `met` still
    // leaves a sheet without filters.
    sheets.AddResource(sheet, sheetName, nullptr, 0, nullptr);
    for (short id : met) {
        const short filter = filters.GetUniqueID();
        unsigned char filterName[256] = {0};
        unsigned char number[32] = {0};
        unsigned char metName[256] = {0};
        CPStrConcat(filterName, '[');
        // The number is the new filter's ID, not the met id, so entries sharing a name still give
        // distinct filter names.
        CPStrConcat(filterName, CPLongToString(filter, number));
        CPStrConcat(filterName, ']');
        if (id == 0)
            metSet.GetUndefinedName(metName);
        else
            metSet.GetResourceName(id, metName);
        CPStrConcat(filterName, metName);
        ORVSelectionMask mask;
        // For 3 met with assignment 7, categories holds 3 and affectations holds 7.
        mask.categories.SetIds({byAffectation ? id : chosen});
        mask.affectations.SetIds({byAffectation ? chosen : id});
        masks.AddResource(filter, filterName, mask, nullptr);
        sheets.SetSupResourceID(filter, sheet);
    }
    return sheet;
}
