/*
 * Gathering operations takes several steps that share no state but the account behind the action.
 * The lock tests come first and change nothing; the split lines are then built from the gathered
 * operations, which must still be stored at that point, so their deletion has to come after. The
 * month average stands apart: it is fed one operation at a time and can be asked for its result at
 * any moment.
 */
#include "app/account/actions/ORVCompteGroupSteps.h"

#include <unordered_map>

#include "app/account/actions/ORVCompteAction.h"
#include "app/account/actions/ORVCompteActionLists.h"
#include "app/account/actions/ORVCompteActionSteps.h"
#include "framework/core/CPStringUtils.h"

namespace {

}  // namespace

bool ORVCanGroupOperations(ORVCompteAction& action, const std::vector<unsigned int>& toDelete,
                           const std::vector<ORVOperationChange>& toModify, const Operation* toAdd)
{
    ORVCompte& compte = action.GetCompte();
    // An operation changed before it goes is deleted as changed.
    std::unordered_map<unsigned int, const Operation*> changed;
    // The map points into toModify and copies no record. If a position appears twice, the last
    // change is the one the deletion test sees.
    for (const ORVOperationChange& change : toModify)
        changed[change.position] = &change.changed;
    for (const unsigned int position : toDelete) {
        const auto found = changed.find(position);
        const Operation op = found != changed.end() ? *found->second : ORVActionReadOperation(compte, position);
        if (!action.CanDeleteOperation(op, true))
            return false;
    }
    // An operation that is in both lists is tested here too, stored record against changed record,
    // after its deletion test.
    for (const ORVOperationChange& change : toModify)
        if (!action.CanModifyOperation(ORVActionReadOperation(compte, change.position), change.changed, true))
            return false;
    return !toAdd || action.CanAddOperation(*toAdd, true);
}

void ORVAddGroupSousOperations(ORVCompteAction& action, unsigned int groupPosition,
                               const std::vector<unsigned int>& positions, short separatorIndex)
{
    ORVCompte& compte = action.GetCompte();
    unsigned char separator[256];
    CPStrGet(kCompteLabelsList, separatorIndex, separator);
    // Each line starts from the group as it is after the lines before it.
    auto add = [&](SousOperation& line) {
        // AddSousOperation needs somewhere to put the new line's position; it is not used
        // afterwards.
        unsigned int linePosition = 0;
        action.AddSousOperation(groupPosition, line, &linePosition, true);
    };
    auto newLine = [&] { return SousOperation(ORVActionReadOperation(compte, groupPosition)); };

    std::vector<ORVStoredSousOperation> lines;
    for (const unsigned int position : positions) {
        Operation op = ORVActionReadOperation(compte, position);
        // An amount of 100 with split lines of 70 and 20 leaves a rest of 10. That line and the
        // two copied ones add up to 100 again.
        const double rest = double(op.montant) - double(op.montantSousOp);
        const double restTva = double(op.montantTva) - double(op.montantTvaSousOp);
        // Either rest is enough: amounts that match while the VAT is 20 against 15 still give a
        // line, with amount 0 and VAT 5.
        if (!ORVActionIsZero(rest) || !ORVActionIsZero(restTva)) {
            SousOperation line = newLine();
            CPStrCopy(op.libelle, line.libelle, kCompteLibelleMax);
            line.categorie = op.categorie;
            line.affectation = op.affectation;
            line.tiers = op.tiers;
            line.affaire = op.affaire;
            line.mois = op.mois;
            line.tva = op.tva;
            line.montant = rest;
            line.montantTva = restTva;
            add(line);
        }

        // Read first: the group's lines are stored while none is walked.
        lines = ORVActionReadSousOperations(compte, op);
        for (const ORVStoredSousOperation& stored : lines) {
            SousOperation line = newLine();
            unsigned char label[256];
            // The label is assembled in a buffer and cut at the end: 60 characters, a separator of
            // 3 and a split-line label of 50 keep just the first 36 of the last.
            CPStrCopy(op.libelle, label, kCompteLibelleMax);
            CPStrConcat(label, separator, kCompteLibelleMax);
            unsigned char own[256];
            CPStrCopy(stored.line.libelle, own, kCompteLibelleMax);
            CPStrConcat(label, own, kCompteLibelleMax);
            CPStrCopy(label, line.libelle, kCompteLibelleMax);
            line.categorie = stored.line.categorie;
            line.affectation = stored.line.affectation;
            line.tiers = stored.line.tiers;
            line.affaire = stored.line.affaire;
            line.mois = stored.line.mois;
            line.tva = stored.line.tva;
            line.montant = stored.line.montant;
            line.montantTva = stored.line.montantTva;
            add(line);
        }
    }
}

void ORVDeleteGroupedOperations(ORVCompteAction& action, const std::vector<unsigned int>& positions)
{
    // The recorded deletion takes the split lines first, each recorded.
    for (const unsigned int position : positions)
        action.DeleteOperation(position);
}

void ORVBudgetMonthAverage::Add(const Operation& op)
{
    const CPMonth mois = op.mois;
    // Counting months across years keeps the average right around New Year: December 2023 is 24288
    // and February 2024 is 24290, which average to 24289, January 2024. Averaging 12 and 2 alone
    // would give 7.
    mSum += long(MonthDateToYear(mois, op.date)) * 12 + mois;
    ++mCount;
}

CPMonth ORVBudgetMonthAverage::GetMonth() const
{
    // Also keeps the division below from dividing by zero.
    if (mCount == 0)
        return 1;
    // Taking 1 off before the remainder and adding it back keeps December at 12 instead of 0:
    // 24288 gives 24287, remainder 11, then 12.
    const long month = (mSum / mCount - 1) % 12;
    // A C++ remainder takes the sign of the dividend, so a negative one is moved up by 12 first:
    // -3 becomes 9, then month 10.
    return static_cast<CPMonth>((month < 0 ? month + 12 : month) + 1);
}
