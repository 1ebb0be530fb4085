#pragma once
// The colour of an account's register lines, the account's own formula
// functions and variables, and the variables of the letters and bank
// identity documents made from a model. They read the account's records,
// name, currency and number of operations through its store and its
// balances, bank record, contact and holder through the account's own
// answers (so a file class's override runs), its bank record in memory and
// its bank texts through its settings, and the group's colours and
// currencies through the context.

#include <functional>

#include "app/records/ORVPeriodUtils.h"
#include "app/records/ORVRecordLayout.h"

class ORVAccountSettings;
class ORVCompteContext;
class ORVCompteStore;
struct MontantSet;
struct ORVCompteBanqueInfos;
struct ORVUserAddress;
struct ParamStack;
struct RGBColor;

class ORVColoursAndFormulas {
public:
    // The account's overridable answers this work reads.
    struct Answers {
        // The balances (the account's GetSoldesValues).
        std::function<void(MontantSet* balances)> soldesValues;
        // The bank record, the chosen contact and the holder's address (the
        // account's GetBanqueInfos, GetCurrentContact and GetUserAddress).
        std::function<void(ORVCompteBanqueInfos* out)> banqueInfos;
        std::function<short()> currentContact;
        std::function<void(ORVUserAddress* out)> userAddress;
    };

    // None is owned.
    ORVColoursAndFormulas(ORVCompteStore& store, ORVCompteContext& context, ORVAccountSettings& settings,
                          Answers answers);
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
    // The value of a letter or bank-identity document variable of the
    // account (its holder's address, or the group's when it has none);
    // false for a null name or value or a name that is not one of the 26.
    // The account's sCompteDocVariables takes the account as its `void*`
    // (false for none) and does not read its last argument.
    bool DocVariable(unsigned char* name, unsigned char* value);

private:
    ORVCompteStore& mStore;
    ORVCompteContext& mContext;
    ORVAccountSettings& mSettings;
    Answers mAnswers;
};
