// Split lines made from the account's predefined split lines ('SPDF'), one
// at a time or a list of them under one operation, stored directly or
// through an undoable action.

#include <cmath>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVMadeOperations.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// "Montant de : ^1 ?"
constexpr short kAskMontantList = 353;
constexpr short kAskMontantEntry = 8;

// The amount text: the record's formula, or what the user types when the
// record asks for it (asked again while empty). False when cancelled.
bool MontantText(const SousOpPredefinie& pred, unsigned char* text)
{
    if (!pred.askForMontant) {
        CPStrCopy(pred.montant, text);
        return true;
    }
    unsigned char prompt[256];
    CPStrGet(kAskMontantList, kAskMontantEntry, prompt);
    CPStrInsertVar(prompt, 1, pred.libelle);
    CPStrClear(text);
    do {
        if (!CPAskDialog(prompt, text))
            return false;
    } while (text[0] == 0);
    return true;
}

}  // namespace

bool ORVCompte::SousOpPredToSousOp(short predId, Operation& op, SousOperation* line)
{
    SousOperation made(op);
    SousOpPredefinie pred;
    if (!GetSousOpPredefinies().ReadResource(predId, &pred, sizeof pred))
        return false;

    made.categorie = pred.opCategorie ? op.categorie : pred.categorie;
    made.affectation = pred.opAffectation ? op.affectation : pred.affectation;
    made.tiers = pred.opTiers ? op.tiers : pred.tiers;
    made.affaire = pred.opAffaire ? op.affaire : pred.affaire;
    made.mois = ORVBudgetMonth(pred.mois, op.mois);

    unsigned char text[256];
    if (!MontantText(pred, text))
        return false;
    double montant = 0;
    // The formula sees the operation and the caller's line in front of the
    // account's functions.
    ORVOperationFunctions operationFunctions(this, &op);
    ORVSsOperationFunctions functions(&operationFunctions, &op, line, line ? double(line->montant) : 0.0);
    if (!CPEvaluateFormule(text, &functions, &montant, nullptr, nullptr, nullptr)) {
        unsigned char message[256];
        CPStrGet(kCPFrameworkErrorList, kFormuleErrorEntry, message);
        CPStrInsertVar(message, 1, text);
        CPAlertDialog(message);
        return false;
    }
    if (pred.debCred == kMontantDebit)
        montant = -std::fabs(montant);
    else if (pred.debCred == kMontantCredit)
        montant = std::fabs(montant);
    else if (op.montant < 0)
        montant = -montant;
    made.montant = montant;

    made.tva = pred.opTva ? op.tva : pred.tva;
    made.montantTva = CalculateTVA(montant, made.tva, false);

    unsigned char libelle[256];
    CPStrCopy(pred.libelle, libelle);
    ORVOperationVariables operationVariables(this, &op);
    ORVSsOperationVariables variables(&operationVariables, &op, &made);
    CPEvaluateString(libelle, true, variables, kCPVariableOpen, kCPVariableClose);
    CPStrCopy(libelle, made.libelle, kLibelleMax);

    *line = made;
    return true;
}

namespace {

// The walk both forms share: `add` stores one line made for the operation
// at `position`. The operation is read again before each line, since every
// addition changes it.
template <typename Add>
bool AddPredefinedLines(ORVCompte& compte, unsigned int position, CPArray_T<short>& ids, Add add)
{
    Operation op;
    if (!compte.GetOperation(position, &op))
        return false;
    bool added = false;
    for (unsigned int index = 1; index <= ids.GetNumItems(); ++index) {
        SousOperation line(op);
        compte.GetOperation(position, &op);
        short id = 0;
        ids.GetArrayItem(index, &id);
        if (!compte.SousOpPredToSousOp(id, op, &line))
            continue;
        add(line);
        added = true;
    }
    return added;
}

}  // namespace

bool ORVCompte::CreateListOfSousOps(unsigned int position, CPArray_T<short>& ids)
{
    return AddPredefinedLines(*this, position, ids, [&](SousOperation& line) {
        unsigned int linePosition = 0;
        AddSousOperation(position, line, &linePosition);
    });
}

bool ORVCompte::CreateListOfSousOps(ORVCompteSousOpRecorder& recorder, unsigned int position, CPArray_T<short>& ids,
                                    bool withOperationInAction)
{
    return AddPredefinedLines(*this, position, ids, [&](SousOperation& line) {
        unsigned int linePosition = 0;
        recorder.AddSousOperation(position, line, &linePosition, withOperationInAction);
    });
}
