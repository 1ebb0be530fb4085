// The account's amounts: opening balances, sums of its operations and
// securities gains, and the totals and balances derived from them.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/group/document/ORVUserPreferences.h"

namespace {

constexpr short kReportValuesPane = 2;

MontantSet Sum(const MontantSet& a, const MontantSet& b)
{
    return MontantSet(a.prevu + b.prevu, a.engage + b.engage, a.pointe + b.pointe);
}

}  // namespace

void ORVCompte::SetReportValues(const MontantSet& values)
{
    MontantSet current;
    GetReportValues(&current);
    SetReportValues(current, values);
}

void ORVCompte::SetReportValues(const MontantSet& previous, const MontantSet& values)
{
    mTotaux->SetReportValues(values);
    const MontantSet copy = values;
    ReportValuesChangeData data{previous, &copy};
    BroadcastMessage(kORVCompteMessage, kORVCompteReportValuesChanged, &data);
}

void ORVCompte::ShowReportValues()
{
    SetDefaultPrefsPane(kReportValuesPane);
    EditParametres(nullptr);
}

void ORVCompte::GetPlusValues(MontantSet* values)
{
    mTotaux->GetTitresPlusValue(values);
}

void ORVCompte::SetPlusValues(MontantSet& values)
{
    PlusValuesChangeData data;
    GetPlusValues(&data.previous);
    data.values = &values;
    BroadcastMessage(kORVCompteMessage, kORVComptePlusValuesChanged, &data);
}

void ORVCompte::ShowPlusValues()
{
    DoUserShowPortefeuille();
}

void ORVCompte::GetTotauxValues(MontantSet* totals)
{
    MontantSet report;
    MontantSet sums;
    MontantSet gains;
    GetReportValues(&report);
    GetSumsValues(&sums);
    GetPlusValues(&gains);
    *totals = Sum(Sum(report, sums), gains);
}

void ORVCompte::GetSoldesValues(MontantSet* balances)
{
    GetTotauxValues(balances);
    balances->engage += balances->pointe;
    balances->prevu += balances->engage;
}

bool ORVCompte::ReadReportValues(CPFileSpec& file, MontantSet* values)
{
    ORVUserPreferences* group = Context().Group();
    ORVGroupCompteInterface* compte = nullptr;
    if (!group || !group->GetCompte(file, &compte, false) || !compte)
        return false;
    MontantSet report;
    MontantSet sums;
    compte->GetReportValues(&report);
    compte->GetSumsValues(&sums);
    *values = Sum(report, sums);
    return true;
}
