// Split lines made from the account's predefined split lines, which the
// account's predefined split lines (ORVPredefinedSplitLines) hold. The
// account evaluates their formulas and labels: the operation's providers
// are chained in front of the account's own, which are the account itself.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/account/document/ORVPredefinedSplitLines.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"

namespace {

// Gives ORVPredefinedSplitLines a narrow way into the account: formulas and labels are evaluated
// here with providers built for each call, while VAT, line making and line adding are forwarded.
// It holds a plain reference, so the account must outlive it.
class PredefinedLinesOfCompte final : public ORVPredefinedLinesAccount {
public:
    explicit PredefinedLinesOfCompte(ORVCompte& compte) : mCompte(compte) {}

    bool EvaluateAmount(const unsigned char* formula, Operation& op, SousOperation* line, double* amount) override
    {
        // Declared before the line's functions, which are given its address, so that it is
        // destroyed after them.
        ORVOperationFunctions operationFunctions(&mCompte, &op);
        // A null line is accepted and its amount passed as 0.0; a line whose montant is 12.5
        // passes 12.5.
        ORVSsOperationFunctions functions(&operationFunctions, &op, line, line ? double(line->montant) : 0.0);
        return CPEvaluateFormule(formula, &functions, amount, nullptr, nullptr, nullptr);
    }
    void ReplaceVariables(unsigned char* label, Operation& op, SousOperation& line) override
    {
        // The same chain as for formulas, but a line must exist here, since it comes by reference.
        ORVOperationVariables operationVariables(&mCompte, &op);
        ORVSsOperationVariables variables(&operationVariables, &op, &line);
        CPEvaluateString(label, true, variables, kCPVariableOpen, kCPVariableClose);
    }
    double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) override
    {
        return mCompte.CalculateTVA(amount, tvaId, amountExcludesVat);
    }
    bool MakeLine(short predId, Operation& op, SousOperation* line) override
    {
        // Goes through the account to mPredefinedSplitLines, so a call made from inside that
        // object re-enters its SousOpPredToSousOp.
        return mCompte.SousOpPredToSousOp(predId, op, line);
    }
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition) override
    {
        mCompte.AddSousOperation(opPosition, line, linePosition);
    }

private:
    ORVCompte& mCompte;
};

}  // namespace

std::unique_ptr<ORVPredefinedSplitLines> ORVCompte::MakePredefinedSplitLines(ORVCompte& compte)
{
    // The adapter is handed over with its ownership, while the account goes in by reference, both
    // directly and inside the adapter.
    return std::make_unique<ORVPredefinedSplitLines>(compte, std::make_unique<PredefinedLinesOfCompte>(compte));
}

bool ORVCompte::SousOpPredToSousOp(short predId, Operation& op, SousOperation* line)
{
    return mPredefinedSplitLines->SousOpPredToSousOp(predId, op, line);
}

bool ORVCompte::CreateListOfSousOps(unsigned int position, CPArray_T<short>& ids)
{
    return mPredefinedSplitLines->CreateListOfSousOps(position, ids);
}

bool ORVCompte::CreateListOfSousOps(ORVCompteSousOpRecorder& recorder, unsigned int position, CPArray_T<short>& ids,
                                    bool withOperationInAction)
{
    return mPredefinedSplitLines->CreateListOfSousOps(recorder, position, ids, withOperationInAction);
}
