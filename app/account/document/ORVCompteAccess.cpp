// The parts of an account as ORVCompteAccess.h hands them out: each is the
// facade's own member, called through the account.

#include "app/account/document/ORVCompteAccess.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"

// Free functions turn an account into one of its parts, so a caller needs only the forward
// declarations of the header and this file alone needs the full facade. Control goes straight
// through: each function makes one call on the account, or one conversion of it, and returns the
// result with no state or check of its own. The ORVCompteOf overloads at the end go the other way,
// from an interface or broadcaster pointer back to the account. References returned here point at
// objects the account hands out, so they must not be kept beyond its life.
ORVCompteStore& ORVCompteStoreOf(ORVCompte& compte)
{
    return compte;
}

// Chosen when the caller holds a const account, so the records can then be read but not changed
// through the result.
const ORVCompteStore& ORVCompteStoreOf(const ORVCompte& compte)
{
    return compte;
}

// Takes a const account yet gives a modifiable object, as the role getters below do: const on the
// account does not stop a caller from changing things through its parts.
ORVCompteStoring& ORVCompteStoringOf(const ORVCompte& compte)
{
    return compte.Storing();
}

CPBroadcaster& ORVCompteBroadcasterOf(ORVCompte& compte)
{
    return compte.GetBroadcaster();
}

CPModelObject& ORVCompteModelObjectOf(ORVCompte& compte)
{
    return compte.GetModelObject();
}

CPPlateformWindowOwnerSupervisor& ORVCompteWindowOwnerOf(ORVCompte& compte)
{
    return compte.GetWindowOwnerSupervisor();
}

ORVCompteContext& ORVCompteContextOf(const ORVCompte& compte)
{
    return compte.Context();
}

ORVCompteInterface& ORVCompteInterfaceOf(ORVCompte& compte)
{
    return compte.AsCompteInterface();
}

ORVCompteDocumentInterface& ORVCompteDocumentOf(ORVCompte& compte)
{
    return compte.AsDocument();
}

ORVGroupCompteInterface& ORVCompteGroupMemberOf(ORVCompte& compte)
{
    return compte.AsGroupMember();
}

ORVTotauxCompteInterface& ORVCompteTotauxInterfaceOf(ORVCompte& compte)
{
    return compte.AsTotauxCompte();
}

// Unlike the four interfaces above, this one and the two sets interfaces below have no ORVCompteOf
// overload here to lead back to the account.
ORVCompteModuleHost& ORVCompteModuleHostOf(ORVCompte& compte)
{
    return compte.AsModuleHost();
}

ORVCompteSetsOwner& ORVCompteSetsOwnerOf(ORVCompte& compte)
{
    return compte.AsSetsOwner();
}

ORVCompteSetsAccount& ORVCompteSetsAccountOf(ORVCompte& compte)
{
    return compte.AsSetsAccount();
}

// A pointer where the other parts are references, because there may be no engine yet; callers test
// it before use.
ORVCompteTotaux* ORVCompteTotauxOf(const ORVCompte& compte)
{
    return compte.GetTotaux();
}

// Returned by value, so a caller that keeps the number does not see a later change of the setting.
short ORVCompteDecimalsOf(const ORVCompte& compte)
{
    return compte.GetDecimals();
}

bool ORVCompteThousandsOf(const ORVCompte& compte)
{
    return compte.GetThousands();
}

ORVAccountSettings& ORVAccountSettingsOf(const ORVCompte& compte)
{
    return compte.Settings();
}

ORVViewSettings& ORVViewSettingsOf(const ORVCompte& compte)
{
    return compte.ViewSettings();
}

ORVChequeBooks& ORVChequeBooksOf(const ORVCompte& compte)
{
    return compte.ChequeBooks();
}

ORVPointingDates& ORVPointingDatesOf(const ORVCompte& compte)
{
    return compte.PointingDates();
}

ORVSecurityQuotes& ORVSecurityQuotesOf(const ORVCompte& compte)
{
    return compte.SecurityQuotes();
}

ORVAccountingLines& ORVAccountingLinesOf(const ORVCompte& compte)
{
    return compte.AccountingLines();
}

ORVCategoryAnalysis& ORVCategoryAnalysisOf(const ORVCompte& compte)
{
    return compte.CategoryAnalysis();
}

ORVTextExport& ORVTextExportOf(const ORVCompte& compte)
{
    return compte.TextExport();
}

ORVSqlExport& ORVSqlExportOf(const ORVCompte& compte)
{
    return compte.SqlExport();
}

ORVPredefinedSplitLines& ORVPredefinedSplitLinesOf(const ORVCompte& compte)
{
    return compte.PredefinedSplitLines();
}

ORVDueEvents& ORVDueEventsOf(const ORVCompte& compte)
{
    return compte.DueEvents();
}

ORVOpeningEvents& ORVOpeningEventsOf(const ORVCompte& compte)
{
    return compte.OpeningEvents();
}

ORVXmlExport& ORVXmlExportOf(const ORVCompte& compte)
{
    return compte.XmlExport();
}

ORVOpeningBalances& ORVOpeningBalancesOf(const ORVCompte& compte)
{
    return compte.OpeningBalances();
}

ORVReferenceLists& ORVReferenceListsOf(const ORVCompte& compte)
{
    return compte.ReferenceLists();
}

ORVAccountNotes& ORVAccountNotesOf(const ORVCompte& compte)
{
    return compte.AccountNotes();
}

ORVTransfers& ORVTransfersOf(const ORVCompte& compte)
{
    return compte.Transfers();
}

ORVScheduledTransfers& ORVScheduledTransfersOf(const ORVCompte& compte)
{
    return compte.ScheduledTransfers();
}

ORVOperationBookkeeping& ORVBookkeepingOf(const ORVCompte& compte)
{
    return compte.Bookkeeping();
}

ORVColoursAndFormulas& ORVColoursAndFormulasOf(const ORVCompte& compte)
{
    return compte.ColoursAndFormulas();
}

ORVCompteViews& ORVCompteViewsOf(const ORVCompte& compte)
{
    return compte.Views();
}

// The overloads are told apart by the static type of the pointer. A bare nullptr fits all five
// equally and does not compile; a null must have one of these pointer types.
ORVCompte* ORVCompteOf(ORVCompteDocumentInterface* object)
{
    // The explicit template argument is essential. A plain ORVCompteOf(object) would pick this
    // non-template overload as the better match, and the function would call itself without end.
    return ORVCompteOf<ORVCompteDocumentInterface>(object);
}

ORVCompte* ORVCompteOf(ORVGroupCompteInterface* object)
{
    return ORVCompteOf<ORVGroupCompteInterface>(object);
}

ORVCompte* ORVCompteOf(ORVCompteInterface* object)
{
    return ORVCompteOf<ORVCompteInterface>(object);
}

ORVCompte* ORVCompteOf(ORVTotauxCompteInterface* object)
{
    return ORVCompteOf<ORVTotauxCompteInterface>(object);
}

ORVCompte* ORVCompteOf(CPBroadcaster* object)
{
    return ORVCompteOf<CPBroadcaster>(object);
}
