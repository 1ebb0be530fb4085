// The group's links of the formula-function and text-variable chains.
// Function n of the first ones converts a value of the n-th currency to the
// reference currency: "Dev" and the currency's name, or its symbol with one
// value; the global preferences' functions follow. The variables are the
// owner's identity and address (list 369, entries 34 to 46), then the
// global preferences' variables.

#include <cstring>

#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPStringUtils.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kDeviseFunctionEntry = 1;  // "Dev|val|^1 vers unité locale"
constexpr short kInfoLength = 31;

constexpr short kFirstVariable = 34;

// A length-prefixed field of `size` bytes, never read past its end.
unsigned char* CopyField(const unsigned char* field, std::size_t size, unsigned char* out)
{
    return CPStrCopy(field, out, static_cast<short>(size - 1));
}

// Currency n (1-based, in the set's order): its ID and record.
bool NthDevise(ORVUserDevisesSet& devises, short n, short* id, Devise* devise)
{
    if (n < 1 || n > devises.GetResourcesCount())
        return false;
    *id = devises.GetNthResource(n, true);
    devises.GetResource(*id, devise);
    return true;
}

void DescribeDevise(ORVUserDevisesSet& devises, short id, const Devise& devise, FunctionInfos* infos)
{
    unsigned char entry[256];
    CPStrToFunctionInfo(CPStrGet(kFunctionNamesList, kDeviseFunctionEntry, entry), infos);
    unsigned char name[256];
    CPStrConcat(infos->name, devises.GetResourceName(id, name), kInfoLength);
    unsigned char monnaie[256];
    CopyField(devise.monnaie, sizeof devise.monnaie, monnaie);
    unsigned char help[256];
    CPStrCopy(infos->help, help);
    CPStrInsertVar(help, 1, monnaie);
    CPStrCopy(help, infos->help, kInfoLength);
}

}  // namespace

short ORVUserPreferences::GetNbOfFunctions() const
{
    return static_cast<short>(GetDevises().GetResourcesCount() +
                              (CPFunctionsProvider::mParent ? CPFunctionsProvider::mParent->GetNbOfFunctions() : 0));
}

void ORVUserPreferences::GetFunctionsInfos(short n, FunctionInfos* infos) const
{
    ORVUserDevisesSet& devises = GetDevises();
    const short count = devises.GetResourcesCount();
    short id = 0;
    Devise devise;
    if (NthDevise(devises, n, &id, &devise)) {
        DescribeDevise(devises, id, devise, infos);
    } else if (n > count && CPFunctionsProvider::mParent) {
        CPFunctionsProvider::mParent->GetFunctionsInfos(static_cast<short>(n - count), infos);
    } else {
        infos->name[0] = infos->syntax[0] = infos->help[0] = 0;
    }
}

bool ORVUserPreferences::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok)
{
    ORVUserDevisesSet& devises = GetDevises();
    const short count = devises.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        short id = 0;
        Devise devise;
        NthDevise(devises, n, &id, &devise);
        FunctionInfos infos;
        DescribeDevise(devises, id, devise, &infos);
        const bool oneValue = params->count == 1;
        unsigned char symbol[sizeof devise.symbol];
        CopyField(devise.symbol, sizeof devise.symbol, symbol);
        const bool byName = CPSameBytes(name, infos.name);
        if (!byName && !(oneValue && symbol[0] != 0 && CPSameBytes(name, symbol)))
            continue;
        // The value times what one unit is worth in the reference currency,
        // as the group's own conversions count it.
        *ok = oneValue;
        if (oneValue)
            *result = params->params[0] * GetDeviseCoeff(DeviseIdToCode(id));
        return true;
    }
    return CPFunctionsProvider::EvaluateFunction(name, params, result, ok);
}

bool ORVUserPreferences::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    ORVUserAddress address;
    GetUserAddress(&address);
    struct Field {
        const unsigned char* bytes;
        std::size_t size;
    };
    const Field fields[] = {
        {address.company, sizeof address.company},   {address.firstName, sizeof address.firstName},
        {address.lastName, sizeof address.lastName}, {address.address1, sizeof address.address1},
        {address.address2, sizeof address.address2}, {address.cp, sizeof address.cp},
        {address.town, sizeof address.town},         {address.country, sizeof address.country},
        {address.phone, sizeof address.phone},       {address.fax, sizeof address.fax},
        {address.siren, sizeof address.siren},       {address.etablissement, sizeof address.etablissement},
        {address.codeAPE, sizeof address.codeAPE},
    };
    for (short n = 0; n < static_cast<short>(std::size(fields)); ++n) {
        if (CPVarCompare(name, kVariableNamesList, static_cast<short>(kFirstVariable + n))) {
            CopyField(fields[n].bytes, fields[n].size, value);
            return true;
        }
    }
    return CPVariablesProvider::EvaluateVariable(name, ask, value);
}
