// The account's opening balances, sums, securities gains, totals and
// balances.

#include "app/account/document/ORVOpeningBalances.h"

#include <utility>

#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPCollaborators.h"

namespace {

MontantSet SumOfAmountSets(const MontantSet& a, const MontantSet& b)
{
    // The arguments go in the order prevu, engage, pointe; each status is added on its own, with
    // no carrying from one to another.
    return MontantSet(a.prevu + b.prevu, a.engage + b.engage, a.pointe + b.pointe);
}

}  // namespace

ORVOpeningBalances::ORVOpeningBalances(ORVCompteStore& store, ORVCompteContext& context, ORVTotaux& totaux,
                                       CPBroadcaster& account, Answers answers)
    : mStore(store), mContext(context), mTotaux(totaux), mAccount(account), mAnswers(std::move(answers))
{
}

void ORVOpeningBalances::SetReportValues(const MontantSet& values)
{
    MontantSet current;
    // The previous set is whatever the store holds at this moment; nothing is written to the store
    // here.
    mStore.GetReportValues(&current);
    mAnswers.setReportValues(current, values);
}

void ORVOpeningBalances::ApplyReportValues(const MontantSet& previous, const MontantSet& values)
{
    // The engine takes the new values before the broadcast, so a listener that asks it for totals
    // in response gets them with the new opening balances.
    mTotaux.SetReportValues(values);
    const MontantSet copy = values;
    // The message data points at a local copy, valid only until this method returns; a listener
    // must not keep the pointer.
    ReportValuesChangeData data{previous, &copy};
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteReportValuesChanged, &data);
}

void ORVOpeningBalances::GetPlusValues(MontantSet* values) const
{
    mTotaux.GetTitresPlusValue(values);
}

void ORVOpeningBalances::SetPlusValues(MontantSet& values)
{
    PlusValuesChangeData data;
    // Asked through the account's answer rather than mTotaux, so an overridden GetPlusValues
    // supplies the previous gains. The engine itself is not changed here.
    mAnswers.plusValues(&data.previous);
    data.values = &values;
    mAccount.BroadcastMessage(kORVCompteMessage, kORVComptePlusValuesChanged, &data);
}

void ORVOpeningBalances::GetTotauxValues(MontantSet* totals)
{
    MontantSet report;
    MontantSet sums;
    MontantSet gains;
    mStore.GetReportValues(&report);
    mStore.GetSumsValues(&sums);
    mAnswers.plusValues(&gains);
    *totals = SumOfAmountSets(SumOfAmountSets(report, sums), gains);
}

void ORVOpeningBalances::GetSoldesValues(MontantSet* balances)
{
    mAnswers.totauxValues(balances);
    // The order matters: engage must already include pointe when it is added to prevu. From prevu
    // 10, engage 20, pointe 100, engage becomes 120 and prevu 130; swapped, prevu would stop at
    // 30.
    balances->engage += balances->pointe;
    balances->prevu += balances->engage;
}

bool ORVOpeningBalances::ReadReportValues(CPFileSpec& file, MontantSet* values)
{
    ORVUserPreferences* group = mContext.Group();
    ORVGroupCompteInterface* compte = nullptr;
    // On each failure `values` is left untouched, so the caller must test the result before using
    // it.
    if (!group || !ORVGroupMembersOf(*group).GetCompte(file, &compte, false) || !compte)
        return false;
    // Only the opening balances and sums are read: unlike in GetTotauxValues, the other account's
    // securities gains are not part of what is carried over.
    MontantSet report;
    MontantSet sums;
    compte->GetReportValues(&report);
    compte->GetSumsValues(&sums);
    *values = SumOfAmountSets(report, sums);
    return true;
}
