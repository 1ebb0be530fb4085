// Split lines made from the account's predefined split lines ('SPDF').

#include "app/account/document/ORVPredefinedSplitLines.h"

#include <cmath>
#include <utility>

#include "app/account/document/ORVCompteCallbacks.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteStoring.h"
#include "app/account/document/ORVMadeOperations.h"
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
// This entry's ^1 is filled with the predefined line's label before the question is shown.
constexpr short kAskMontantEntry = 8;

// The amount text: the record's formula, or what the user types when the
// record asks for it (asked again while empty). False when cancelled.
bool PredefinedMontantText(const SousOpPredefinie& pred, unsigned char* text)
{
    // A stored formula is taken as it is, even when empty; the loop that insists on an answer is
    // for typed amounts.
    if (!pred.askForMontant) {
        CPStrCopy(pred.montant, text);
        return true;
    }
    unsigned char prompt[256];
    CPStrGet(kAskMontantList, kAskMontantEntry, prompt);
    // The label goes into the question as recorded, its variables not yet replaced: that happens
    // after the amount is known.
    CPStrInsertVar(prompt, 1, pred.libelle);
    // The caller passes an uninitialised buffer, so it is emptied before the dialog receives it.
    CPStrClear(text);
    do {
        // Cancelling ends the loop even though the text is still empty, and the caller then gives
        // up the line.
        if (!CPAskDialog(prompt, text))
            return false;
    } while (text[0] == 0);
    return true;
}

// The walk both forms share: `add` stores one line made for the operation
// at `position`. The operation is read again before each line, since every
// addition changes it.
template <typename Add>
bool AddPredefinedLines(ORVCompteStore& store, ORVPredefinedLinesAccount& account, unsigned int position,
                        CPArray_T<short>& ids, Add add)
{
    Operation op;
    // Without an operation at this position no id is looked at and nothing is added.
    if (!store.GetOperation(position, &op))
        return false;
    bool added = false;
    // Array items are numbered from 1, so the last index is the count itself: three ids are read
    // at 1, 2 and 3.
    for (unsigned int index = 1; index <= ids.GetNumItems(); ++index) {
        SousOperation line(op);
        store.GetOperation(position, &op);
        short id = 0;
        ids.GetArrayItem(index, &id);
        // A line that cannot be made does not end the walk: if the second of three ids fails, the
        // first and third are still added and the result is true.
        if (!account.MakeLine(id, op, &line))
            continue;
        add(line);
        added = true;
    }
    return added;
}

}  // namespace

// Takes ownership of the account, while the store is held by reference and must outlive this
// object.
ORVPredefinedSplitLines::ORVPredefinedSplitLines(ORVCompteStore& store,
                                                 std::unique_ptr<ORVPredefinedLinesAccount> account)
    : mStore(store), mAccount(std::move(account))
{
}

ORVPredefinedSplitLines::~ORVPredefinedSplitLines() = default;

// The line is built in a local copy and assigned at the very end, because the caller's line is
// still an input of the formula and must stay unchanged on each failure. The steps depend on each
// other: the VAT needs the signed amount, and the label's variables read the finished line.
bool ORVPredefinedSplitLines::SousOpPredToSousOp(short predId, Operation& op, SousOperation* line)
{
    SousOperation made(op);
    SousOpPredefinie pred;
    if (!mStore.GetSousOpPredefinies().ReadResource(predId, &pred, sizeof pred))
        return false;

    // Each flag chooses between the operation's value and the record's own: with opCategorie set,
    // an operation in category 12 gives 12 even if the record holds 5.
    made.categorie = pred.opCategorie ? op.categorie : pred.categorie;
    made.affectation = pred.opAffectation ? op.affectation : pred.affectation;
    made.tiers = pred.opTiers ? op.tiers : pred.tiers;
    made.affaire = pred.opAffaire ? op.affaire : pred.affaire;
    made.mois = ORVBudgetMonth(pred.mois, op.mois);

    unsigned char text[256];
    if (!PredefinedMontantText(pred, text))
        return false;
    double montant = 0;
    // The formula sees the operation and the caller's line in front of the
    // account's functions.
    if (!mAccount->EvaluateAmount(text, op, line, &montant)) {
        // The alert quotes the text that was evaluated, which may be what the user has just typed.
        unsigned char message[256];
        CPStrGet(kCPFrameworkErrorList, kFormuleErrorEntry, message);
        CPStrInsertVar(message, 1, text);
        CPAlertDialog(message);
        return false;
    }
    // A fixed direction overrides the formula's sign: 50 or -50 becomes -50 for a debit and 50 for
    // a credit. Otherwise the amount is relative to the operation: under an operation of -200, 50
    // becomes -50 and -50 becomes 50, while under one of 0 or more it is kept.
    if (pred.debCred == kMontantDebit)
        montant = -std::fabs(montant);
    else if (pred.debCred == kMontantCredit)
        montant = std::fabs(montant);
    else if (op.montant < 0)
        montant = -montant;
    made.montant = montant;

    made.tva = pred.opTva ? op.tva : pred.tva;
    // The VAT is computed from the signed amount, with the flag saying that this amount already
    // includes it.
    made.montantTva = mAccount->CalculateTVA(montant, made.tva, false);

    // Variables are expanded in a larger buffer, since the result can outgrow the label; the copy
    // back is bounded by kLibelleMax.
    unsigned char libelle[256];
    CPStrCopy(pred.libelle, libelle);
    // Unlike the formula, the label sees the new line, so its variables can show the amount and
    // references just set.
    mAccount->ReplaceVariables(libelle, op, made);
    CPStrCopy(libelle, made.libelle, kLibelleMax);

    *line = made;
    return true;
}

bool ORVPredefinedSplitLines::CreateListOfSousOps(unsigned int position, CPArray_T<short>& ids)
{
    // The position given to each new line is not needed here and is dropped.
    return AddPredefinedLines(mStore, *mAccount, position, ids, [&](SousOperation& line) {
        unsigned int linePosition = 0;
        mAccount->AddSousOperation(position, line, &linePosition);
    });
}

bool ORVPredefinedSplitLines::CreateListOfSousOps(ORVCompteSousOpRecorder& recorder, unsigned int position,
                                                  CPArray_T<short>& ids, bool withOperationInAction)
{
    // The account still makes each line; the recorder replaces just the storing step, so the
    // account's AddSousOperation is not called on this path.
    return AddPredefinedLines(mStore, *mAccount, position, ids, [&](SousOperation& line) {
        unsigned int linePosition = 0;
        recorder.AddSousOperation(position, line, &linePosition, withOperationInAction);
    });
}

// The lines' account made of its parts

ORVPredefinedLinesOfParts::ORVPredefinedLinesOfParts(const ORVOperationProvidersAccount& providers,
                                                     ORVCompteStoring& storing, VatAnswer vat, LineAnswer makeLine)
    : mProviders(providers), mStoring(storing), mVat(std::move(vat)), mMakeLine(std::move(makeLine))
{
}

bool ORVPredefinedLinesOfParts::EvaluateAmount(const unsigned char* formula, Operation& op, SousOperation* line,
                                               double* amount)
{
    // The line's functions keep a pointer to the operation's, so the operation's must be declared
    // first and both must live until the evaluation ends.
    ORVOperationFunctions operationFunctions(mProviders, &op);
    // Without a line the amount handed to the functions is 0; a line of -30 hands over -30.
    ORVSsOperationFunctions functions(&operationFunctions, &op, line, line ? double(line->montant) : 0.0);
    return CPEvaluateFormule(formula, &functions, amount, nullptr, nullptr, nullptr);
}

void ORVPredefinedLinesOfParts::ReplaceVariables(unsigned char* label, Operation& op, SousOperation& line)
{
    // Same chain as for formulas, with the line's variables in front of the operation's; the label
    // is rewritten in place.
    ORVOperationVariables operationVariables(mProviders, &op);
    ORVSsOperationVariables variables(&operationVariables, &op, &line);
    CPEvaluateString(label, true, variables, kCPVariableOpen, kCPVariableClose);
}

double ORVPredefinedLinesOfParts::CalculateTVA(double amount, short tvaId, bool amountExcludesVat)
{
    // The callable given to the constructor must not be empty, since calling an empty
    // std::function throws std::bad_function_call.
    return mVat(amount, tvaId, amountExcludesVat);
}

bool ORVPredefinedLinesOfParts::MakeLine(short predId, Operation& op, SousOperation* line)
{
    // The list walk reaches line making through this callable, so whoever builds the object
    // decides how a line is made.
    return mMakeLine(predId, op, line);
}

void ORVPredefinedLinesOfParts::AddSousOperation(unsigned int opPosition, SousOperation& line,
                                                 unsigned int* linePosition)
{
    // Used by the direct form of CreateListOfSousOps.
    mStoring.AddSousOperation(opPosition, line, linePosition);
}
