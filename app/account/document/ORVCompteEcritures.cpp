// The accounting lines of an account, handed to its role
// (ORVAccountingLines.h).

#include "app/account/document/ORVAccountingLines.h"
#include "app/account/document/ORVCompte.h"

// Turns an operation, or one line of it, into accounting records by handing the call to the
// accounting-lines role, which holds the conversion rules. Most conversions come as a pair: one
// form takes the whole operation, the other takes the operation and one SousOperation, and the
// arguments pick the overload. The record goes out through `out` and the role's bool comes back
// unchanged. The role has to be in place before the first conversion.
bool ORVCompte::ConvertToEcritureChargeProduit(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                               const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                               const CPComptaCompte* analytic, bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToEcritureChargeProduit(op, useDatePointe, out, journal, defaultAccount, analytic,
                                                            withoutSplitPart);
}

// The line form has neither `useDatePointe` nor `withoutSplitPart`: a caller that converts line by
// line can't pass those choices here. `op` still goes along, since the role is given the line
// together with its operation.
bool ORVCompte::ConvertToEcritureChargeProduit(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                               const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                               const CPComptaCompte* analytic) const
{
    return mAccountingLines->ConvertToEcritureChargeProduit(op, line, out, journal, defaultAccount, analytic);
}

// Takes no analytic account, unlike the charge and product conversion. The two bools stand at
// opposite ends of the list, so a swap of them compiles without a word.
bool ORVCompte::ConvertToEcritureTva(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                     const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                     bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToEcritureTva(op, useDatePointe, out, journal, defaultAccount, withoutSplitPart);
}

bool ORVCompte::ConvertToEcritureTva(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                     const unsigned char* journal, const CPComptaCompte& defaultAccount) const
{
    return mAccountingLines->ConvertToEcritureTva(op, line, out, journal, defaultAccount);
}

// Has no default account to fall back on: the caller supplies the journal and nothing else about
// accounts.
bool ORVCompte::ConvertToEcritureTvaAcquiCEE(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                             const unsigned char* journal, bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToEcritureTvaAcquiCEE(op, useDatePointe, out, journal, withoutSplitPart);
}

bool ORVCompte::ConvertToEcritureTvaAcquiCEE(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                             const unsigned char* journal) const
{
    return mAccountingLines->ConvertToEcritureTvaAcquiCEE(op, line, out, journal);
}

// `settlement` is present in both the whole and the line form, so a caller that goes through the
// lines one by one has to repeat the same value for each.
bool ORVCompte::ConvertToEcritureTiers(const Operation& op, bool settlement, CPComptaEcriture* out,
                                       const unsigned char* journal, const CPComptaCompte& collectiveAccount,
                                       bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToEcritureTiers(op, settlement, out, journal, collectiveAccount, withoutSplitPart);
}

bool ORVCompte::ConvertToEcritureTiers(const Operation& op, const SousOperation& line, bool settlement,
                                       CPComptaEcriture* out, const unsigned char* journal,
                                       const CPComptaCompte& collectiveAccount) const
{
    return mAccountingLines->ConvertToEcritureTiers(op, line, settlement, out, journal, collectiveAccount);
}

// The bank side exists for the whole operation alone; there is no form for one line.
bool ORVCompte::ConvertToEcritureBanque(const Operation& op, CPComptaEcriture* out, const unsigned char* journal,
                                        const CPComptaCompte& bankAccount) const
{
    return mAccountingLines->ConvertToEcritureBanque(op, out, journal, bankAccount);
}

// Three accounts of the same type follow each other, so the compiler can't catch a swapped pair.
// Keep the order default, default third party, third, here and in the role's call.
bool ORVCompte::ConvertToDepenseRecette(const Operation& op, CPComptaDepenseRecette* out, const unsigned char* journal,
                                        const CPComptaCompte& defaultAccount,
                                        const CPComptaCompte& defaultThirdPartyAccount,
                                        const CPComptaCompte& thirdAccount, bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToDepenseRecette(op, out, journal, defaultAccount, defaultThirdPartyAccount,
                                                     thirdAccount, withoutSplitPart);
}

bool ORVCompte::ConvertToDepenseRecette(const Operation& op, const SousOperation& line, CPComptaDepenseRecette* out,
                                        const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                        const CPComptaCompte& defaultThirdPartyAccount,
                                        const CPComptaCompte& thirdAccount) const
{
    return mAccountingLines->ConvertToDepenseRecette(op, line, out, journal, defaultAccount, defaultThirdPartyAccount,
                                                     thirdAccount);
}
