/*
 * Answers the names that an amount formula or a label may use about one record. Each evaluating
 * provider compares the name with entries of a string list, computes the answer from the record it
 * points to, and passes what it does not answer to its base class, built over the next provider in
 * the chain. Nothing is cached, so a change to the record shows in the next evaluation.
 * Constructors taking an account first split it into its parts, and the dictionary provider at the
 * end lists words without evaluating them.
 */
#include "app/account/document/ORVOperationProviders.h"

#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Entries of the function list.
enum : short {
    // These are positions in the function list and must follow its order. The constructors below
    // pass them as ranges: 6 to 9 for an operation, 10 alone for scheduled operations and
    // simulations.
    kMontantOpFunction = 6,
    kTotalSousOpFunction = 7,
    kComplementFunction = 8,
    kNbSousOpFunction = 9,
    kNiemeFunction = 10
};

// Entries of the variable list.
enum : short {
    // Numbering runs on from 4, so an entry inserted in the middle shifts those after it, here and
    // in the string list. Three contiguous blocks are passed to constructors: 4 to 16 for the
    // operation, 17 to 19 for the split line, 20 to 33 for the scheduled operation.
    kTypeOpVariable = 4,
    kMoisOpVariable,
    kMoisOpNextVariable,
    kMoisOpPreviousVariable,
    kMoisOpNumberVariable,
    kMoisOpNextNumberVariable,
    kMoisOpPreviousNumberVariable,
    kTrimestreOpVariable,
    kShortAnneeOpVariable,
    kAnneeOpVariable,
    kTitreVariable,
    kTypeTitreVariable,
    kQteTitreVariable,
    kLibSousOpVariable,
    kTypeSousOpVariable,
    kMoisSousOpVariable,
    kShortDateAutoVariable,
    kDateAutoVariable,
    kShortAnneeAutoVariable,
    kAnneeAutoVariable,
    kTrimAutoVariable,
    kMoisAutoNumberVariable,
    kMoisAutoPreviousNumberVariable,
    kMoisAutoNextNumberVariable,
    kMoisAutoVariable,
    kMoisAutoPreviousVariable,
    kMoisAutoNextVariable,
    kJourAutoNumberVariable,
    kJourAutoVariable,
    kNiemeAutoVariable
};

// Texts of the account's general list.
constexpr short kTextsList = 359;
enum : short { kDepenseText = 30, kRecetteText = 31, kAchatText = 32, kVenteText = 33, kFirstText = 34, kNthText = 35 };

bool IsFunction(const unsigned char* name, short entry)
{
    return CPFunctionCompare(name, kORVOperationFunctionsList, entry);
}

bool IsVariable(const unsigned char* name, short entry)
{
    return CPVarCompare(name, kORVOperationVariablesList, entry);
}

// Stores the value, raises *ok and returns true, so that a match can be answered in one return
// statement.
bool Answer(double value, double* result, bool* ok)
{
    *result = value;
    *ok = true;
    return true;
}

// Wraps from December to January: 12 gives 1. The year is not carried.
unsigned short NextMonth(unsigned short month)
{
    return month >= 12 ? 1 : static_cast<unsigned short>(month + 1);
}

// Wraps from January to December: 1 gives 12, and so does 0, which keeps the unsigned value from
// running below zero.
unsigned short PreviousMonth(unsigned short month)
{
    return month <= 1 ? 12 : static_cast<unsigned short>(month - 1);
}

// Like the other text helpers here it returns true, which lets EvaluateVariable return its result
// directly.
bool Number(long value, unsigned char* out)
{
    CPLongToString(static_cast<std::int32_t>(value), out);
    return true;
}

bool Text(short entry, unsigned char* out)
{
    CPStrGet(kTextsList, entry, out);
    return true;
}

bool MonthName(unsigned short month, unsigned char* out)
{
    CPGetMonthName(month, out);
    return true;
}

// "1er" for 1, "2ème" and on otherwise.
bool Ordinal(long n, unsigned char* out)
{
    // The number goes into insertion point 1 of the chosen text, so the suffix and its placing
    // belong to the string list, not to this code.
    unsigned char number[256];
    CPLongToString(static_cast<std::int32_t>(n), number);
    CPStrGet(kTextsList, n == 1 ? kFirstText : kNthText, out);
    CPStrInsertVar(out, 1, number);
    return true;
}

}  // namespace

ORVOperationProvidersAccount ORVOperationProvidersAccount::Of(ORVCompte* compte)
{
    // Without an account every part stays null, and the providers built on it have no parent.
    if (!compte)
        return {};
    // The first three are the same object seen through different base classes. Their order must
    // match the members of the structure.
    return {compte, compte, compte, &compte->AsSetsAccount()};
}

// ---------------------------------------------------------------- functions

ORVOperationFunctions::ORVOperationFunctions(ORVCompte* compte, Operation* op)
    : ORVOperationFunctions(ORVOperationProvidersAccount::Of(compte), op)
{
}

// The range given to the base class covers the four names answered by EvaluateFunction below; a
// new function needs both a wider range and a test there.
ORVOperationFunctions::ORVOperationFunctions(const ORVOperationProvidersAccount& account, Operation* op)
    : CPFunctionsProvider(account.functions, kORVOperationFunctionsList, kMontantOpFunction, kNbSousOpFunction),
      mOperation(op)
{
}

// Without an operation even this provider's own names go to the base class.
bool ORVOperationFunctions::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok)
{
    if (mOperation) {
        if (IsFunction(name, kMontantOpFunction))
            return Answer(mOperation->montant, result, ok);
        if (IsFunction(name, kTotalSousOpFunction))
            return Answer(mOperation->montantSousOp, result, ok);
        // What the split lines leave uncovered: an operation of -100 with lines adding up to -60
        // gives -40.
        if (IsFunction(name, kComplementFunction))
            return Answer(mOperation->montant - mOperation->montantSousOp, result, ok);
        if (IsFunction(name, kNbSousOpFunction))
            return Answer(mOperation->sousOpsNbr, result, ok);
    }
    return CPFunctionsProvider::EvaluateFunction(name, params, result, ok);
}

// The 0 stands where the other providers give their list, since this one replaces the answer to a
// name its parent already lists.
ORVSsOperationFunctions::ORVSsOperationFunctions(ORVOperationFunctions* parent, Operation* op, SousOperation* sousOp,
                                                 double currentMontant)
    : CPFunctionsProvider(parent, 0), mOperation(op), mSousOperation(sousOp), mCurrentMontant(currentMontant)
{
}

// Answers one name differently from its parent. With an operation of -100, lines totalling -60 and
// a current line of -25, it gives -65: the other lines hold -35, and -35 with -65 makes -100.
bool ORVSsOperationFunctions::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok)
{
    // The split line's own amount is part of montantSousOp already: adding
    // it back gives what this line must hold for the lines to add up.
    if (mOperation && IsFunction(name, kComplementFunction))
        return Answer(mOperation->montant - mOperation->montantSousOp + mCurrentMontant, result, ok);
    // The remaining operation functions, such as the total of the split lines, are still answered
    // further up the chain.
    return CPFunctionsProvider::EvaluateFunction(name, params, result, ok);
}

ORVOpAutoFunctions::ORVOpAutoFunctions(ORVCompte* compte, ORVOperationFunctions* opFunctions, OperationAuto* opAuto)
    : ORVOpAutoFunctions(ORVOperationProvidersAccount::Of(compte), opFunctions, opAuto)
{
}

// The operation provider is left unnamed because it is not used: the parent is the account's
// functions, so a formula evaluated through this object does not reach the operation's amounts by
// way of it.
ORVOpAutoFunctions::ORVOpAutoFunctions(const ORVOperationProvidersAccount& account, ORVOperationFunctions*,
                                       OperationAuto* opAuto)
    : CPFunctionsProvider(account.functions, kORVOperationFunctionsList, kNiemeFunction, kNiemeFunction),
      mOpAuto(opAuto)
{
}

bool ORVOpAutoFunctions::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok)
{
    // Gives the stored number as it is, whereas the matching variable in ORVOpAutoVariables adds
    // 1: for a stored 0 the function gives 0 and the variable "1er".
    if (mOpAuto && IsFunction(name, kNiemeFunction))
        return Answer(mOpAuto->number, result, ok);
    return CPFunctionsProvider::EvaluateFunction(name, params, result, ok);
}

ORVSimulationFunctions::ORVSimulationFunctions(ORVCompte* compte, ORVOperationFunctions* opFunctions,
                                               Simulation* simulation)
    : ORVSimulationFunctions(ORVOperationProvidersAccount::Of(compte), opFunctions, simulation)
{
}

// Lists the same single name as the scheduled operation's provider; the two differ in the record
// that supplies the number.
ORVSimulationFunctions::ORVSimulationFunctions(const ORVOperationProvidersAccount& account, ORVOperationFunctions*,
                                               Simulation* simulation)
    : CPFunctionsProvider(account.functions, kORVOperationFunctionsList, kNiemeFunction, kNiemeFunction),
      mSimulation(simulation)
{
}

bool ORVSimulationFunctions::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok)
{
    if (mSimulation && IsFunction(name, kNiemeFunction))
        return Answer(mSimulation->number, result, ok);
    return CPFunctionsProvider::EvaluateFunction(name, params, result, ok);
}

// ---------------------------------------------------------------- variables

ORVOperationVariables::ORVOperationVariables(ORVCompte* compte, Operation* op)
    : ORVOperationVariables(ORVOperationProvidersAccount::Of(compte), op)
{
    // Set in the body because a constructor that delegates to another cannot initialise members
    // itself.
    mCompte = compte;
}

// Keeps a copy of the account's parts, so the structure passed in may be a temporary; what its
// pointers designate must outlive this provider.
ORVOperationVariables::ORVOperationVariables(const ORVOperationProvidersAccount& account, Operation* op)
    : CPVariablesProvider(account.variables, kORVOperationVariablesList, kTypeOpVariable, kQteTitreVariable),
      mAccount(account),
      mOperation(op)
{
}

// Tests the names in turn and returns at the first match. The month and quarter variables come
// from the operation's own month field, while the year variables are taken from its date.
bool ORVOperationVariables::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    if (!mOperation)
        return CPVariablesProvider::EvaluateVariable(name, ask, value);
    const Operation& op = *mOperation;
    const unsigned short month = op.mois;
    // The sign decides, and an amount of zero counts as income.
    if (IsVariable(name, kTypeOpVariable))
        return Text(op.montant < 0 ? kDepenseText : kRecetteText, value);
    if (IsVariable(name, kMoisOpVariable))
        return MonthName(month, value);
    if (IsVariable(name, kMoisOpNextVariable))
        return MonthName(NextMonth(month), value);
    if (IsVariable(name, kMoisOpPreviousVariable))
        return MonthName(PreviousMonth(month), value);
    if (IsVariable(name, kMoisOpNumberVariable))
        return Number(month, value);
    if (IsVariable(name, kMoisOpNextNumberVariable))
        return Number(NextMonth(month), value);
    if (IsVariable(name, kMoisOpPreviousNumberVariable))
        return Number(PreviousMonth(month), value);
    // Integer division groups the months by three: 3 gives 2 / 3 + 1 = 1, 4 gives 3 / 3 + 1 = 2,
    // and 12 gives 11 / 3 + 1 = 4.
    if (IsVariable(name, kTrimestreOpVariable))
        return Number((month - 1) / 3 + 1, value);
    // Written as a number, so there is no leading zero: 2005 gives "5".
    if (IsVariable(name, kShortAnneeOpVariable))
        return Number(CPGetYear(op.date) % 100, value);
    if (IsVariable(name, kAnneeOpVariable))
        return Number(CPGetYear(op.date), value);

    // The three names are recognised before any is answered, so that the check of the account and
    // the security is written once. Each comparison is skipped once an earlier one has matched.
    const bool titreVariable = IsVariable(name, kTitreVariable);
    const bool typeTitreVariable = !titreVariable && IsVariable(name, kTypeTitreVariable);
    const bool qteTitreVariable = !titreVariable && !typeTitreVariable && IsVariable(name, kQteTitreVariable);
    if (titreVariable || typeTitreVariable || qteTitreVariable) {
        // Names of this provider: a security variable of an operation that
        // is not about a known security has no value, and no other
        // provider is asked for it.
        if (!mAccount.store || !mAccount.display || !op.isATitre ||
            !mAccount.store->GetTitres().ResourceExists(op.titre))
            return false;
        if (titreVariable) {
            mAccount.store->GetTitres().GetResourceName(op.titre, value);
            return true;
        }
        if (typeTitreVariable)
            return Text(op.montant < 0 ? kVenteText : kAchatText, value);
        // The quantity follows the account's own number settings, which is why a missing display
        // is ruled out above.
        MacNumToStr(op.quantity, value, mAccount.display->GetDecimals(), mAccount.display->GetThousands());
        return true;
    }
    return CPVariablesProvider::EvaluateVariable(name, ask, value);
}

// The parent may be any variables provider; to let a label use the operation's variables as well,
// pass the operation's provider.
ORVSsOperationVariables::ORVSsOperationVariables(CPVariablesProvider* parent, Operation* op, SousOperation* sousOp)
    : CPVariablesProvider(parent, kORVOperationVariablesList, kLibSousOpVariable, kMoisSousOpVariable),
      mOperation(op),
      mSousOperation(sousOp)
{
}

// The label variable needs the operation and the two others need the split line. Either record may
// be null, in which case its names fall through to the base class.
bool ORVSsOperationVariables::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    if (mOperation && IsVariable(name, kLibSousOpVariable)) {
        // The text is the label of the parent operation, not one held by the split line.
        CPStrCopy(mOperation->libelle, value);
        return true;
    }
    if (mSousOperation) {
        if (IsVariable(name, kTypeSousOpVariable))
            return Text(mSousOperation->montant < 0 ? kDepenseText : kRecetteText, value);
        if (IsVariable(name, kMoisSousOpVariable))
            return MonthName(mSousOperation->mois, value);
    }
    return CPVariablesProvider::EvaluateVariable(name, ask, value);
}

// The parent supplies the operation's own variables; the range covers the fourteen names tested
// below.
ORVOpAutoVariables::ORVOpAutoVariables(ORVCompte* compte, ORVOperationVariables* parent, OperationAuto* opAuto)
    : CPVariablesProvider(parent, kORVOperationVariablesList, kShortDateAutoVariable, kNiemeAutoVariable),
      mCompte(compte),
      mOpAuto(opAuto)
{
}

bool ORVOpAutoVariables::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    if (!mOpAuto)
        return CPVariablesProvider::EvaluateVariable(name, ask, value);
    // All the date variables below describe this one date, so they agree with each other within a
    // label.
    const CPDate next = mOpAuto->next;
    if (IsVariable(name, kShortDateAutoVariable)) {
        CPDateToStr(next, value);
        return true;
    }
    if (IsVariable(name, kDateAutoVariable)) {
        CPDateToAbbrevString(next, value);
        return true;
    }
    if (IsVariable(name, kShortAnneeAutoVariable)) {
        // The year without its first two digits: 2005 gives "05".
        Number(CPGetYear(next), value);
        // The first byte is the length. "2005" has 4 characters and loses the first two; a year of
        // one or two digits has nothing left to keep and gives an empty text.
        if (value[0] > 2)
            CPStrDelete(value, 1, 2);
        else
            value[0] = 0;
        return true;
    }
    if (IsVariable(name, kAnneeAutoVariable))
        return Number(CPGetYear(next), value);
    const unsigned short month = CPGetMonth(next);
    // Quarter by integer division, written as an ordinal: January gives 3 / 3 = 1, so "1er", and
    // May gives 7 / 3 = 2, so "2ème".
    if (IsVariable(name, kTrimAutoVariable))
        return Ordinal((month + 2) / 3, value);
    if (IsVariable(name, kMoisAutoNumberVariable))
        return Number(month, value);
    if (IsVariable(name, kMoisAutoPreviousNumberVariable))
        return Number(PreviousMonth(month), value);
    if (IsVariable(name, kMoisAutoNextNumberVariable))
        return Number(NextMonth(month), value);
    if (IsVariable(name, kMoisAutoVariable))
        return MonthName(month, value);
    if (IsVariable(name, kMoisAutoPreviousVariable))
        return MonthName(PreviousMonth(month), value);
    if (IsVariable(name, kMoisAutoNextVariable))
        return MonthName(NextMonth(month), value);
    if (IsVariable(name, kJourAutoNumberVariable))
        return Number(CPGetDayOfMonth(next), value);
    // The name is found in two steps, from the date to its day of the week and from that to the
    // text.
    if (IsVariable(name, kJourAutoVariable)) {
        CPGetDayName(CPGetDayOfWeek(next), value);
        return true;
    }
    // The stored number counts from 0 and the text from 1: 0 gives "1er", 4 gives "5ème". Widening
    // to long comes before the addition.
    if (IsVariable(name, kNiemeAutoVariable))
        return Ordinal(long(mOpAuto->number) + 1, value);
    return CPVariablesProvider::EvaluateVariable(name, ask, value);
}

// ---------------------------------------------------------------- dictionary

ORVDicoVariables::ORVDicoVariables(ORVCompte* compte, CPVariablesProvider* parent)
    : ORVDicoVariables(static_cast<ORVCompteStore*>(compte), parent)
{
}

// Lists nothing from a string list of its own: the two overrides below supply the dictionary words
// instead.
ORVDicoVariables::ORVDicoVariables(ORVCompteStore* store, CPVariablesProvider* parent)
    : CPVariablesProvider(parent, 0), mStore(store)
{
}

// Entries are the dictionary words followed by the parent's variables. Without a store there are
// no words, and without a parent nothing follows them.
short ORVDicoVariables::GetNbOfVariables() const
{
    // The dictionary may change while the chooser is open: counted anew.
    const short words = mStore ? mStore->GetDico().GetResourcesCount() : 0;
    return static_cast<short>(words + (mParent ? mParent->GetNbOfVariables() : 0));
}

// Numbering starts at 1 and must follow the order counted by GetNbOfVariables. Any n below 1, or
// past the words when there is no parent, gets a default entry.
void ORVDicoVariables::GetVariablesInfos(short n, VariablesInfos* infos) const
{
    const short words = mStore ? mStore->GetDico().GetResourcesCount() : 0;
    if (n >= 1 && n <= words) {
        unsigned char word[256];
        mStore->GetDico().GetNthResource(n, word);
        const unsigned char noHelp[1] = {0};
        *infos = VariablesInfos(word, noHelp, false);
    } else if (n > words && mParent) {
        // The parent numbers its variables from 1 too, so the words are subtracted: with 3 words,
        // entry 5 is the parent's entry 2.
        mParent->GetVariablesInfos(static_cast<short>(n - words), infos);
    } else {
        *infos = VariablesInfos();
    }
}
