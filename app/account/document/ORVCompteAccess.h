#pragma once
// The parts of an account that a caller reaches without the whole facade
// (ORVCompte.h): its store, the interfaces it hands out, its context and
// its roles. Each answers what the facade's member of the same name
// answers (they are defined beside it, so an account's own refinements
// still answer), and the part's own header gives its contract. A caller
// that reads the account's records, or works with one role, includes this
// header and that part's, and not the facade.

class CPBroadcaster;
class CPModelObject;
class CPPlateformWindowOwnerSupervisor;
class ORVAccountNotes;
class ORVAccountingLines;
class ORVAccountSettings;
class ORVCategoryAnalysis;
class ORVChequeBooks;
class ORVColoursAndFormulas;
class ORVCompte;
class ORVCompteContext;
class ORVCompteDocumentInterface;
class ORVCompteInterface;
class ORVCompteModuleHost;
class ORVCompteSetsAccount;
class ORVCompteSetsOwner;
class ORVCompteStore;
class ORVCompteStoring;
class ORVCompteTotaux;
class ORVCompteViews;
class ORVDueEvents;
class ORVGroupCompteInterface;
class ORVOpeningBalances;
class ORVOpeningEvents;
class ORVOperationBookkeeping;
class ORVPointingDates;
class ORVPredefinedSplitLines;
class ORVReferenceLists;
class ORVScheduledTransfers;
class ORVSecurityQuotes;
class ORVSqlExport;
class ORVTextExport;
class ORVTotauxCompteInterface;
class ORVTransfers;
class ORVViewSettings;
class ORVXmlExport;

// The records and sets (ORVCompteStore.h).
ORVCompteStore& ORVCompteStoreOf(ORVCompte& compte);
const ORVCompteStore& ORVCompteStoreOf(const ORVCompte& compte);
// How its roles store again what they change (ORVCompteStoring.h).
ORVCompteStoring& ORVCompteStoringOf(const ORVCompte& compte);
// What announces the account's changes ('CPTE', ORVCompteMessages.h), the
// account as a scripting object, and the owner of its windows.
CPBroadcaster& ORVCompteBroadcasterOf(ORVCompte& compte);
CPModelObject& ORVCompteModelObjectOf(ORVCompte& compte);
CPPlateformWindowOwnerSupervisor& ORVCompteWindowOwnerOf(ORVCompte& compte);
ORVCompteContext& ORVCompteContextOf(const ORVCompte& compte);

// The interfaces it hands out (ORVCompteFacets.h and the headers they name).
ORVCompteInterface& ORVCompteInterfaceOf(ORVCompte& compte);
ORVCompteDocumentInterface& ORVCompteDocumentOf(ORVCompte& compte);
ORVGroupCompteInterface& ORVCompteGroupMemberOf(ORVCompte& compte);
ORVTotauxCompteInterface& ORVCompteTotauxInterfaceOf(ORVCompte& compte);
ORVCompteModuleHost& ORVCompteModuleHostOf(ORVCompte& compte);
ORVCompteSetsOwner& ORVCompteSetsOwnerOf(ORVCompte& compte);
ORVCompteSetsAccount& ORVCompteSetsAccountOf(ORVCompte& compte);

// Its totals engine, null until its views ask for one (ORVCompteTotaux.h),
// and how its group shows amounts: decimals and thousands grouping.
ORVCompteTotaux* ORVCompteTotauxOf(const ORVCompte& compte);
short ORVCompteDecimalsOf(const ORVCompte& compte);
bool ORVCompteThousandsOf(const ORVCompte& compte);

// Its roles, each made with the account and gone with it.
ORVAccountSettings& ORVAccountSettingsOf(const ORVCompte& compte);
ORVViewSettings& ORVViewSettingsOf(const ORVCompte& compte);
ORVChequeBooks& ORVChequeBooksOf(const ORVCompte& compte);
ORVPointingDates& ORVPointingDatesOf(const ORVCompte& compte);
ORVSecurityQuotes& ORVSecurityQuotesOf(const ORVCompte& compte);
ORVAccountingLines& ORVAccountingLinesOf(const ORVCompte& compte);
ORVCategoryAnalysis& ORVCategoryAnalysisOf(const ORVCompte& compte);
ORVTextExport& ORVTextExportOf(const ORVCompte& compte);
ORVSqlExport& ORVSqlExportOf(const ORVCompte& compte);
ORVPredefinedSplitLines& ORVPredefinedSplitLinesOf(const ORVCompte& compte);
ORVDueEvents& ORVDueEventsOf(const ORVCompte& compte);
ORVOpeningEvents& ORVOpeningEventsOf(const ORVCompte& compte);
ORVXmlExport& ORVXmlExportOf(const ORVCompte& compte);
ORVOpeningBalances& ORVOpeningBalancesOf(const ORVCompte& compte);
ORVReferenceLists& ORVReferenceListsOf(const ORVCompte& compte);
ORVAccountNotes& ORVAccountNotesOf(const ORVCompte& compte);
ORVTransfers& ORVTransfersOf(const ORVCompte& compte);
ORVScheduledTransfers& ORVScheduledTransfersOf(const ORVCompte& compte);
ORVOperationBookkeeping& ORVBookkeepingOf(const ORVCompte& compte);
ORVColoursAndFormulas& ORVColoursAndFormulasOf(const ORVCompte& compte);
// The slots its views take when made and leave when they go (what the
// facade's SetView and view getters reach).
ORVCompteViews& ORVCompteViewsOf(const ORVCompte& compte);

// The account an interface it hands out stands for, as the template of
// ORVCompteFacets.h answers it: null for null and for any other object.
ORVCompte* ORVCompteOf(ORVCompteDocumentInterface* object);
ORVCompte* ORVCompteOf(ORVGroupCompteInterface* object);
ORVCompte* ORVCompteOf(ORVCompteInterface* object);
ORVCompte* ORVCompteOf(ORVTotauxCompteInterface* object);
// The account a broadcaster is, as the same template answers it, for a
// listener that hears the account's announcements ('CPTE') from it.
ORVCompte* ORVCompteOf(CPBroadcaster* object);
