#pragma once
// The colour of an account's register lines, the account's own formula
// functions and variables, and the variables of the letters and bank
// identity documents made from a model. They read the account through the
// account they were given (so an override of its balances or records
// runs), its bank record in memory through its settings, and the group's
// colours and currencies through the context.

#include "app/records/ORVPeriodUtils.h"
#include "app/records/ORVRecordLayout.h"

class ORVAccountSettings;
class ORVCompte;
class ORVCompteContext;
struct ParamStack;
struct RGBColor;

class ORVColoursAndFormulas {
public:
    // None is owned.
    ORVColoursAndFormulas(ORVCompte& account, ORVCompteContext& context, ORVAccountSettings& settings);
    ORVColoursAndFormulas(const ORVColoursAndFormulas&) = delete;
    ORVColoursAndFormulas& operator=(const ORVColoursAndFormulas&) = delete;

    // The colour of a register line under `mode` (a mode 3 line without
    // category or a mode 4 line without payment mode takes `fallback`).
    // `out` is left as it was when no colour applies. Returns `out`.
    RGBColor* GetColor(ColorMode mode, double amount, OpStatus status, short categorieId, short modeId,
                       ColorMode fallback, RGBColor* out);
    // The account's formula functions: its three balances and the number of
    // operations, then one conversion function per currency of the group
    // (by its name, or by its symbol with one argument; `valid` false with
    // another count). False for any other name, which the account hands on.
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* valid);
    // The account's formula variables: bank name, account name and number.
    // False for any other name, which the account hands on.
    bool EvaluateVariable(const unsigned char* name, unsigned char* value);
    // The value of a letter or bank-identity document variable of `compte`
    // (the account's address, or the group's when the account has none);
    // false for a null account or a name that is not one of the 26. The
    // account's sCompteDocVariables takes the account as its `void*` and
    // does not read its last argument.
    static bool DocVariable(ORVCompte* compte, ORVCompteContext& context, unsigned char* name, unsigned char* value);

private:
    ORVCompte& mAccount;
    ORVCompteContext& mContext;
    ORVAccountSettings& mSettings;
};
