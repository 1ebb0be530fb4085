// The account's interfaces, each call handed to the account.

#include "app/account/document/ORVCompteFacets.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteSides.h"

// The records' names and lists

template <class Interface>
void ORVCompteRecordsFacet<Interface>::GetName(unsigned char* name) const
{
    Compte().GetName(name);
}

template <class Interface>
void ORVCompteRecordsFacet<Interface>::GetDefaultValues(ORVCompteDefaultValues* values) const
{
    Compte().GetDefaultValues(values);
}

template <class Interface>
CPResourceSet& ORVCompteRecordsFacet<Interface>::GetCategories() const
{
    return Compte().GetCategories();
}

template <class Interface>
CPResourceSet& ORVCompteRecordsFacet<Interface>::GetModes() const
{
    return Compte().GetModes();
}

template <class Interface>
CPResourceSet& ORVCompteRecordsFacet<Interface>::GetTVAs() const
{
    return Compte().GetTVAs();
}

template <class Interface>
CPResourceSet& ORVCompteRecordsFacet<Interface>::GetTargets() const
{
    return Compte().GetTargets();
}

template <class Interface>
CPResourceSet& ORVCompteRecordsFacet<Interface>::GetTiers() const
{
    return Compte().GetTiers();
}

template <class Interface>
CPResourceSet& ORVCompteRecordsFacet<Interface>::GetAffaires() const
{
    return Compte().GetAffaires();
}

template <class Interface>
CPResourceSet& ORVCompteRecordsFacet<Interface>::GetAffectations() const
{
    return Compte().GetAffectations();
}

template <class Interface>
CPResourceSet& ORVCompteRecordsFacet<Interface>::GetTitres() const
{
    return Compte().GetTitres();
}

template class ORVCompteRecordsFacet<ORVCompteSetsOwner>;
template class ORVCompteRecordsFacet<ORVTotauxCompteInterface>;

// The modules' host

CPPlateformWindowOwnerSupervisor& ORVCompteModuleHostFacet::GetWindowOwnerSupervisor()
{
    return Compte().GetWindowOwnerSupervisor();
}

CPModelObject& ORVCompteModuleHostFacet::GetModelObject()
{
    return Compte().GetModelObject();
}

CPLifeControler& ORVCompteModuleHostFacet::GetLifeControler()
{
    return Compte().GetLifeControler();
}

CPBroadcaster& ORVCompteModuleHostFacet::GetBroadcaster()
{
    return Compte().GetBroadcaster();
}

ORVWindowPosSet& ORVCompteModuleHostFacet::GetWindowPos() const
{
    return Compte().GetWindowPos();
}

ORVPageSetupSet& ORVCompteModuleHostFacet::GetPageSetup() const
{
    return Compte().GetPageSetup();
}

void ORVCompteModuleHostFacet::GetFileSpec(CPFileSpec* out) const
{
    Compte().GetFileSpec(out);
}

DeviseCode ORVCompteModuleHostFacet::GetCompteDevise() const
{
    return Compte().GetCompteDevise();
}

bool ORVCompteModuleHostFacet::GetFirstOperation(Operation* op, unsigned int* id)
{
    return Compte().GetFirstOperation(op, id);
}

bool ORVCompteModuleHostFacet::GetNextOperation(Operation* op, unsigned int* id)
{
    return Compte().GetNextOperation(op, id);
}

bool ORVCompteModuleHostFacet::GetFirstSousOperation(Operation& op, SousOperation* sousOp, unsigned int* id)
{
    return Compte().GetFirstSousOperation(op, sousOp, id);
}

bool ORVCompteModuleHostFacet::GetNextSousOperation(Operation& op, SousOperation* sousOp, unsigned int* id)
{
    return Compte().GetNextSousOperation(op, sousOp, id);
}

void ORVCompteModuleHostFacet::AddModule(ORVModule* module)
{
    Compte().AddModule(module);
}

void ORVCompteModuleHostFacet::RemoveModule(ORVModule* module)
{
    Compte().RemoveModule(module);
}

bool ORVCompteModuleHostFacet::GetModuleIndex(ORVModule* module, unsigned int* index) const
{
    return Compte().GetModuleIndex(module, index);
}

void ORVCompteModuleHostFacet::ShowCompteModule(unsigned int moduleType)
{
    Compte().ShowCompteModule(moduleType);
}

ORVCompteModule* ORVCompteModuleHostFacet::GetCompteModule(unsigned int moduleType) const
{
    return Compte().GetCompteModule(moduleType);
}

bool ORVCompteModuleHostFacet::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    return Compte().GetCommandState(command, enabled, checked);
}

bool ORVCompteModuleHostFacet::DoCommand(unsigned long command)
{
    return Compte().DoCommand(command);
}

// The record sets' owner and account

CPResourceSet& ORVCompteSetsFacet::GetResourcesIndexes() const
{
    return Compte().GetResourcesIndexes();
}

ORVCompteSetsAccount* ORVCompteSetsFacet::GetSetsAccount() const
{
    return Compte().GetSetsAccount();
}

void ORVCompteSetsFacet::ForEachOperation(const std::function<void(const Operation&)>& visit)
{
    Compte().ForEachOperation(visit);
}

bool ORVCompteSetsFacet::ModifyOperation(const Operation& operation)
{
    return Compte().ModifyOperation(operation);
}

void ORVCompteSetsFacet::DeleteOperationAutomatiqueVirement(const unsigned char* name, short virement,
                                                            short virementDestID, bool flag1, bool flag2)
{
    Compte().DeleteOperationAutomatiqueVirement(name, virement, virementDestID, flag1, flag2);
}

void ORVCompteSetsFacet::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                                            OperationAuto* after, bool flag1, bool flag2)
{
    Compte().HandleOperationAutomatiqueVirement(name, before, after, flag1, flag2);
}

ORVPlacementEmpruntSet& ORVCompteSetsFacet::GetPlacementsEmprunts()
{
    return Compte().GetPlacementsEmprunts();
}

bool ORVCompteSetsFacet::ListEntryIsUsed(unsigned int setType, short id, unsigned char* where)
{
    return Compte().ListEntryIsUsed(setType, id, where);
}

void ORVCompteSetsFacet::ListEntryToBeDeleted(unsigned int setType, short id)
{
    Compte().ListEntryToBeDeleted(setType, id);
}

void ORVCompteSetsFacet::BroadcastCompteMessage(long code)
{
    Compte().BroadcastCompteMessage(code);
}

void ORVCompteSetsFacet::GetReportValues(MontantSet* values)
{
    Compte().GetReportValues(values);
}

void ORVCompteSetsFacet::SetReportValues(const MontantSet& values)
{
    Compte().SetReportValues(values);
}

void ORVCompteSetsFacet::GetFileSpec(CPFileSpec* out) const
{
    Compte().GetFileSpec(out);
}

bool ORVCompteSetsFacet::IsTheSameCompte(const CPFileSpec& spec) const
{
    return Compte().IsTheSameCompte(spec);
}

bool ORVCompteSetsFacet::AliasIsPresent(short aliasID)
{
    return Compte().AliasIsPresent(aliasID);
}

bool ORVCompteSetsFacet::ResolveAlias(short aliasID, CPFileSpec* out)
{
    return Compte().ResolveAlias(aliasID, out);
}

void ORVCompteSetsFacet::UpdateAlias(short aliasID, const CPFileSpec& file)
{
    Compte().UpdateAlias(aliasID, file);
}

bool ORVCompteSetsFacet::MakeAlias(const CPFileSpec& file, short* aliasID)
{
    return Compte().MakeAlias(file, aliasID);
}

void ORVCompteSetsFacet::DeleteAlias(short aliasID)
{
    Compte().DeleteAlias(aliasID);
}

short ORVCompteSetsFacet::GetDecimals() const
{
    return Compte().GetDecimals();
}

bool ORVCompteSetsFacet::GetThousands() const
{
    return Compte().GetThousands();
}

Point ORVCompteSetsFacet::GetEnumerationPos() const
{
    return Compte().GetEnumerationPos();
}

bool ORVCompteSetsFacet::GetColor(short colorID, RGBColor* color) const
{
    return Compte().GetColor(colorID, color);
}

// The totals engine's account

bool ORVCompteTotauxFacet::GetFirstOperation(Operation* out, unsigned int* id)
{
    return Compte().GetFirstOperation(out, id);
}

bool ORVCompteTotauxFacet::GetNextOperation(Operation* out, unsigned int* id)
{
    return Compte().GetNextOperation(out, id);
}

bool ORVCompteTotauxFacet::GetFirstSousOperation(Operation& op, SousOperation* out, unsigned int* position)
{
    return Compte().GetFirstSousOperation(op, out, position);
}

bool ORVCompteTotauxFacet::GetNextSousOperation(Operation& op, SousOperation* out, unsigned int* position)
{
    return Compte().GetNextSousOperation(op, out, position);
}

void ORVCompteTotauxFacet::ForEachOperation(ORVWalkFields fields,
                                            const std::function<void(const Operation&)>& operation,
                                            const std::function<void(const Operation&, const SousOperation&)>& line)
{
    Compte().ForEachOperation(fields, operation, line);
}

void ORVCompteTotauxFacet::GetReportValues(MontantSet* report)
{
    Compte().GetReportValues(report);
}

const ORVTotaux* ORVCompteTotauxFacet::OwnWalkedTotaux()
{
    return Compte().OwnWalkedTotaux();
}

bool ORVCompteTotauxFacet::OperationIsSelected(const Operation& op, Handle selection, const CPDataEncoding& encoding)
{
    return Compte().OperationIsSelected(op, selection, encoding);
}

bool ORVCompteTotauxFacet::SousOperationIsSelected(const Operation& op, const SousOperation& sous, Handle selection,
                                                   const CPDataEncoding& encoding)
{
    return Compte().SousOperationIsSelected(op, sous, selection, encoding);
}

// From one side to the other

ORVTotauxCompteInterface* ORVTotauxSideOf(ORVCompteInterface* compte)
{
    if (ORVCompte* account = ORVCompteOf(compte))
        return &account->AsTotauxCompte();
    return dynamic_cast<ORVTotauxCompteInterface*>(compte);
}

ORVGroupCompteInterface* ORVGroupSideOf(ORVCompteInterface* compte)
{
    if (ORVCompte* account = ORVCompteOf(compte))
        return account;
    return dynamic_cast<ORVGroupCompteInterface*>(compte);
}
