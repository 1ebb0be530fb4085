// The group's currencies: the group document's names, each handed to its
// currencies (ORVGroupCurrencies.h).

#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVUserPreferences.h"

// mCurrencies is used without a null test by each method here that goes through it, so it must be
// set before the first question about currencies. No size goes with `text`: the caller has to
// provide room for the whole answer.
unsigned char* ORVUserPreferences::DeviseCodeToName(DeviseCode code, unsigned char* text) const
{
    return mCurrencies->DeviseCodeToName(code, text);
}

DeviseCode ORVUserPreferences::DeviseNameToCode(const unsigned char* name) const
{
    return mCurrencies->DeviseNameToCode(name);
}

short ORVUserPreferences::DeviseCodeToId(DeviseCode code) const
{
    return mCurrencies->DeviseCodeToId(code);
}

// EvaluateFunction needs this step: it finds a currency by its id in the set, while GetDeviseCoeff
// takes a code.
DeviseCode ORVUserPreferences::DeviseIdToCode(short id) const
{
    return mCurrencies->DeviseIdToCode(id);
}

DeviseCode ORVUserPreferences::GetDeviseRef() const
{
    return mCurrencies->GetDeviseRef();
}

short ORVUserPreferences::GetDeviseIndex(DeviseCode code) const
{
    return mCurrencies->GetDeviseIndex(code);
}

// `n` is a position and DeviseIdToCode's argument an id, yet both are short, so the compiler
// accepts one in place of the other.
DeviseCode ORVUserPreferences::GetNthDevise(short n) const
{
    return mCurrencies->GetNthDevise(n);
}

unsigned char* ORVUserPreferences::GetDeviseName(DeviseCode code, unsigned char* text) const
{
    return mCurrencies->GetDeviseName(code, text);
}

unsigned char* ORVUserPreferences::GetDeviseName(short id, unsigned char* text) const
{
    return mCurrencies->GetDeviseName(id, text);
}

unsigned char* ORVUserPreferences::GetNthDeviseName(short n, unsigned char* text) const
{
    return mCurrencies->GetNthDeviseName(n, text);
}

unsigned char* ORVUserPreferences::GetDeviseSymbol(DeviseCode code, unsigned char* text) const
{
    return mCurrencies->GetDeviseSymbol(code, text);
}

unsigned char* ORVUserPreferences::GetDeviseSymbol(short id, unsigned char* text) const
{
    return mCurrencies->GetDeviseSymbol(id, text);
}

bool ORVUserPreferences::GetDeviseBySymbol(const unsigned char* symbol, short* id) const
{
    return mCurrencies->GetDeviseBySymbol(symbol, id);
}

// Only the type of the last argument tells this overload from the one above, so a bare nullptr
// there would be ambiguous.
bool ORVUserPreferences::GetDeviseBySymbol(const unsigned char* symbol, DeviseCode* code) const
{
    return mCurrencies->GetDeviseBySymbol(symbol, code);
}

// EvaluateFunction multiplies by this to reach the reference currency: 100 units at a coefficient
// of 0.5 give 50.
double ORVUserPreferences::GetDeviseCoeff(DeviseCode code) const
{
    return mCurrencies->GetDeviseCoeff(code);
}

double ORVUserPreferences::DeviseToMontant(DeviseCode code, double amount) const
{
    return mCurrencies->DeviseToMontant(code, amount);
}

// Works from the coefficient and decimals it is given and never reads mCurrencies, so they need
// not be those of one of the group's currencies.
double ORVUserPreferences::DeviseToMontant(double coefficient, short decimals, double amount)
{
    return ORVGroupCurrencies::DeviseToMontant(coefficient, decimals, amount);
}

double ORVUserPreferences::MontantToDevise(DeviseCode code, double amount) const
{
    return mCurrencies->MontantToDevise(code, amount);
}

double ORVUserPreferences::MontantToDevise(double coefficient, short decimals, double amount)
{
    return ORVGroupCurrencies::MontantToDevise(coefficient, decimals, amount);
}

// The amount comes before the code here, the reverse of DeviseToMontant and MontantToDevise.
bool ORVUserPreferences::GetMontantOrigineStr(double amount, DeviseCode code, unsigned char* text, short decimals,
                                              bool thousands) const
{
    return mCurrencies->GetMontantOrigineStr(amount, code, text, decimals, thousands);
}

bool ORVUserPreferences::FindMontantOrigine(const unsigned char* text, double* amount, DeviseCode* code) const
{
    return mCurrencies->FindMontantOrigine(text, amount, code);
}

// `amount` is a reference: if `out` pointed to the same variable, writing the result would change
// the input.
bool ORVUserPreferences::CalculateMontantOrigine(const double& amount, DeviseCode typed, DeviseCode current,
                                                 double* out) const
{
    return mCurrencies->CalculateMontantOrigine(amount, typed, current, out);
}
