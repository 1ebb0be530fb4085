// The account's amounts (ORVOpeningBalances.h) and the dialogs that show
// them.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVOpeningBalances.h"

namespace {

// Passes the account's amounts to and from mOpeningBalances, which does the work, while the two
// Show methods open the matching display through the account's own commands. The constant is the
// settings pane that ShowReportValues selects.
constexpr short kReportValuesPane = 2;

}  // namespace

void ORVCompte::SetReportValues(const MontantSet& values)
{
    mOpeningBalances->SetReportValues(values);
}

// Goes to ApplyReportValues, not SetReportValues: this overload also hands over the previous
// amounts.
void ORVCompte::SetReportValues(const MontantSet& previous, const MontantSet& values)
{
    mOpeningBalances->ApplyReportValues(previous, values);
}

void ORVCompte::ShowReportValues()
{
    // The pane is chosen first, since EditParametres is not told which one to show.
    SetDefaultPrefsPane(kReportValuesPane);
    EditParametres(nullptr);
}

void ORVCompte::GetPlusValues(MontantSet* values)
{
    mOpeningBalances->GetPlusValues(values);
}

void ORVCompte::SetPlusValues(MontantSet& values)
{
    mOpeningBalances->SetPlusValues(values);
}

void ORVCompte::ShowPlusValues()
{
    DoUserShowPortefeuille();
}

void ORVCompte::GetTotauxValues(MontantSet* totals)
{
    mOpeningBalances->GetTotauxValues(totals);
}

void ORVCompte::GetSoldesValues(MontantSet* balances)
{
    mOpeningBalances->GetSoldesValues(balances);
}

bool ORVCompte::ReadReportValues(CPFileSpec& file, MontantSet* values)
{
    return mOpeningBalances->ReadReportValues(file, values);
}
