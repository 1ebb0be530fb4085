// The account's interfaces, each call handed to the account.

#include "app/account/document/ORVCompteFacets.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteSides.h"

// The records' names and lists

template <class Interface>
void ORVCompteRecordsFacet<Interface>::GetName(unsigned char* name) const
{
    // One body serves the three interfaces instantiated below, so a change here reaches the group,
    // the record sets and the totals together.
    Compte().GetName(name);
}

template <class Interface>
void ORVCompteRecordsFacet<Interface>::GetDefaultValues(ORVCompteDefaultValues* values) const
{
    Compte().GetDefaultValues(values);
}

// The set is handed out by non-const reference although the method is const: a const facet doesn't
// keep its caller from changing the set. The same goes for the other list getters below.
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

// The bodies of this template stand in a .cpp file, so other files can link only against the
// instantiations named here. A further interface that uses the template needs its own line, or its
// methods stay undefined at link time.
template class ORVCompteRecordsFacet<ORVGroupCompteInterface>;
template class ORVCompteRecordsFacet<ORVCompteSetsOwner>;
template class ORVCompteRecordsFacet<ORVTotauxCompteInterface>;

// The container's document and the group's member

void ORVCompteGroupFacet::Destroy()
{
    // Deletes the account itself, not just this view of it. The account must have been made with
    // new, and after this call no pointer or reference to it may be used, including one taken
    // through another of its interfaces.
    delete &Compte();
}

// The account itself is the handler: the return converts it to its ORVSmallNoteHandler side and
// makes no object. The reference ends with the account.
ORVSmallNoteHandler& ORVCompteGroupFacet::GetNoteHandler()
{
    return Compte();
}

ORVCompteList* ORVCompteGroupFacet::GetCompteList() const
{
    return Compte().GetCompteList();
}

bool ORVCompteGroupFacet::IsTheSameCompte(const CPFileSpec& spec) const
{
    return Compte().IsTheSameCompte(spec);
}

void ORVCompteGroupFacet::SetReportValues(const MontantSet& values)
{
    Compte().SetReportValues(values);
}

void ORVCompteGroupFacet::SetHasTitres(bool hasTitres, bool announce)
{
    Compte().SetHasTitres(hasTitres, announce);
}

CPModelObject& ORVCompteGroupFacet::GetModelObject()
{
    return Compte().GetModelObject();
}

DeviseCode ORVCompteGroupFacet::GetCompteDevise() const
{
    return Compte().GetCompteDevise();
}

CPResourceSet& ORVCompteGroupFacet::GetFiltersSets() const
{
    return Compte().GetFiltersSets();
}

bool ORVCompteGroupFacet::CloseFile()
{
    return Compte().CloseFile();
}

void ORVCompteGroupFacet::GetFileSpec(CPFileSpec* out) const
{
    Compte().GetFileSpec(out);
}

bool ORVCompteGroupFacet::GetOperation(unsigned int position, Operation* op)
{
    return Compte().GetOperation(position, op);
}

bool ORVCompteGroupFacet::GetSousOperation(unsigned int linePosition, SousOperation* line)
{
    return Compte().GetSousOperation(linePosition, line);
}

// Gives the address of the same broadcaster that GetBroadcaster returns by reference, so a
// listener added through one is reached by messages sent through the other.
CPBroadcaster* ORVCompteGroupFacet::GetCompteBroadcaster()
{
    return &Compte().GetBroadcaster();
}

bool ORVCompteGroupFacet::ShowOperation(unsigned int position, bool flag)
{
    return Compte().ShowOperation(position, flag);
}

void ORVCompteGroupFacet::SetDefaultPrefsPane(short pane)
{
    Compte().SetDefaultPrefsPane(pane);
}

void ORVCompteGroupFacet::EditParametres(void* data)
{
    Compte().EditParametres(data);
}

bool ORVCompteGroupFacet::IsBeingClosed() const
{
    return Compte().IsBeingClosed();
}

bool ORVCompteGroupFacet::IsLoaded() const
{
    return Compte().IsLoaded();
}

void ORVCompteGroupFacet::BringToFront()
{
    Compte().BringToFront();
}

CPBroadcaster& ORVCompteGroupFacet::GetBroadcaster()
{
    return Compte().GetBroadcaster();
}

// Goes through the account so that the override of the file class does the writing.
void ORVCompteGroupFacet::CopyToFile(CPFileSpec& file, CPDialDialog* progress, std::uint32_t currency, bool flag)
{
    Compte().CopyToFile(file, progress, currency, flag);
}

void ORVCompteGroupFacet::GetReportValues(MontantSet* report)
{
    Compte().GetReportValues(report);
}

void ORVCompteGroupFacet::GetSumsValues(MontantSet* sums)
{
    Compte().GetSumsValues(sums);
}

void ORVCompteGroupFacet::GetPlusValues(MontantSet* plusValues)
{
    Compte().GetPlusValues(plusValues);
}

CPDate ORVCompteGroupFacet::GetHistoriqueDate() const
{
    return Compte().GetHistoriqueDate();
}

// The type of the record matters: GetEcheancierEvents calls the same name with an
// ORVCompteEcheancierPrefs, while the group asks for an ORVCompteInternetPrefs.
ORVCompteInternetPrefs* ORVCompteGroupFacet::GetPrefs(ORVCompteInternetPrefs* prefs) const
{
    return Compte().GetPrefs(prefs);
}

bool ORVCompteGroupFacet::GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const
{
    return Compte().GetStoredPassword(stored, version);
}

ORVTypeOfCompte ORVCompteGroupFacet::GetType() const
{
    return Compte().GetType();
}

void ORVCompteGroupFacet::GetUserAddress(ORVUserAddress* out) const
{
    Compte().GetUserAddress(out);
}

void ORVCompteGroupFacet::GetBanqueInfos(ORVCompteBanqueInfos* out) const
{
    Compte().GetBanqueInfos(out);
}

Montant ORVCompteGroupFacet::GetEncoursCartes() const
{
    return Compte().GetEncoursCartes();
}

CPDate ORVCompteGroupFacet::GetLockDate() const
{
    return Compte().GetLockDate();
}

// The account's method leaves its header parameter unnamed, so `header` is passed on but comes
// back as the caller left it; the events arrive in `items` alone.
void ORVCompteGroupFacet::GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items)
{
    Compte().GetEcheancierEvents(header, items);
}

// An id doesn't tell which list it belongs to: 3 is accepted by CategorieIsUsed and by ModeIsUsed
// alike, and the compiler sees no difference. The method name makes the choice, here and in the
// five tests that follow.
bool ORVCompteGroupFacet::CategorieIsUsed(short id, unsigned char* where)
{
    return Compte().CategorieIsUsed(id, where);
}

bool ORVCompteGroupFacet::AffectationIsUsed(short id, unsigned char* where)
{
    return Compte().AffectationIsUsed(id, where);
}

bool ORVCompteGroupFacet::ModeIsUsed(short id, unsigned char* where)
{
    return Compte().ModeIsUsed(id, where);
}

bool ORVCompteGroupFacet::TauxTVAIsUsed(short id, unsigned char* where)
{
    return Compte().TauxTVAIsUsed(id, where);
}

bool ORVCompteGroupFacet::TiersIsUsed(short id, unsigned char* where)
{
    return Compte().TiersIsUsed(id, where);
}

bool ORVCompteGroupFacet::AffaireIsUsed(short id, unsigned char* where)
{
    return Compte().AffaireIsUsed(id, where);
}

// As with the tests above, the method name alone says which list `id` belongs to. `name` is read
// and not written, where the tests take a writable `where`.
void ORVCompteGroupFacet::RenameCategorie(short id, const unsigned char* name)
{
    Compte().RenameCategorie(id, name);
}

void ORVCompteGroupFacet::RenameAffectation(short id, const unsigned char* name)
{
    Compte().RenameAffectation(id, name);
}

void ORVCompteGroupFacet::RenameMode(short id, const unsigned char* name)
{
    Compte().RenameMode(id, name);
}

void ORVCompteGroupFacet::RenameTauxTVA(short id, const unsigned char* name)
{
    Compte().RenameTauxTVA(id, name);
}

void ORVCompteGroupFacet::RenameTiers(short id, const unsigned char* name)
{
    Compte().RenameTiers(id, name);
}

void ORVCompteGroupFacet::RenameAffaire(short id, const unsigned char* name)
{
    Compte().RenameAffaire(id, name);
}

// The modules' host

CPPlateformWindowOwnerSupervisor& ORVCompteModuleHostFacet::GetWindowOwnerSupervisor()
{
    // The modules reach windows, positions and page set-ups through references to the account's
    // own objects, so what one module changes there is seen by the others.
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

// The caller supplies both `op` and `id` and passes them again to GetNextOperation. A false answer
// means there is no operation to read, so test it before using `op`.
bool ORVCompteModuleHostFacet::GetFirstOperation(Operation* op, unsigned int* id)
{
    return Compte().GetFirstOperation(op, id);
}

bool ORVCompteModuleHostFacet::GetNextOperation(Operation* op, unsigned int* id)
{
    return Compte().GetNextOperation(op, id);
}

// A walk of the lines inside a walk of the operations needs an `id` variable of its own; sharing
// one would overwrite the outer walk's place.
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

// The answer and the index come back separately: `index` is to be read only when the result is
// true.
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

// For the account's commands only *enabled is set, so *checked keeps whatever the caller put
// there. Give it a value before the call.
bool ORVCompteModuleHostFacet::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    return Compte().GetCommandState(command, enabled, checked);
}

// A command that rebuilds the account leaves that work to a later job of the run loop, so the
// account isn't deleted while this call is still running.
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

// The record sets use the form with a single callback, which sees operations; the totals facet
// below uses the one that also visits the lines and takes the fields wanted.
void ORVCompteSetsFacet::ForEachOperation(const std::function<void(const Operation&)>& visit)
{
    Compte().ForEachOperation(visit);
}

bool ORVCompteSetsFacet::ModifyOperation(const Operation& operation)
{
    return Compte().ModifyOperation(operation);
}

// `virement` and `virementDestID` are both short and the flags both bool, so a swap inside either
// pair compiles. Keep the order the same as in the account's method.
void ORVCompteSetsFacet::DeleteOperationAutomatiqueVirement(const unsigned char* name, short virement,
                                                            short virementDestID, bool flag1, bool flag2)
{
    Compte().DeleteOperationAutomatiqueVirement(name, virement, virementDestID, flag1, flag2);
}

// `before` is read only, while `after` goes by pointer and may be changed by the account, so the
// caller should take its values from `after` once the call is done.
void ORVCompteSetsFacet::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                                            OperationAuto* after, bool flag1, bool flag2)
{
    Compte().HandleOperationAutomatiqueVirement(name, before, after, flag1, flag2);
}

ORVPlacementEmpruntSet& ORVCompteSetsFacet::GetPlacementsEmprunts()
{
    return Compte().GetPlacementsEmprunts();
}

// Here the list is chosen by `setType` at run time, where the group's interface has one method for
// each list. An id is meaningful only together with its type.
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

// Reading fills a set that the caller owns, and writing takes a whole set. To change one amount,
// read the set, alter it and hand all of it back.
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

// The id goes by value, so an update can't hand back a different one: a record that keeps this id
// needs no change when its file has moved.
void ORVCompteSetsFacet::UpdateAlias(short aliasID, const CPFileSpec& file)
{
    Compte().UpdateAlias(aliasID, file);
}

// The one alias call that gives an id out. The other four take it by value, so the id stored from
// here is what has to be passed to them later.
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

// The two arguments pick the account's lookup by colour id, not the longer GetColor that works
// from a mode, an amount and a status.
bool ORVCompteSetsFacet::GetColor(short colorID, RGBColor* color) const
{
    return Compte().GetColor(colorID, color);
}

// The totals engine's account

bool ORVCompteTotauxFacet::GetFirstOperation(Operation* out, unsigned int* id)
{
    // These walks follow the same pattern as the module host's and reach the same methods of the
    // account, so a change there affects the totals as well as the modules.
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

// `operation` receives the operation alone, and `line` a line together with its operation, so the
// totals code needs no second lookup to know where a line belongs.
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

// The pointer is to const: the caller may read these totals but not alter them.
const ORVTotaux* ORVCompteTotauxFacet::OwnWalkedTotaux()
{
    return Compte().OwnWalkedTotaux();
}

// A Handle carries untyped bytes, so `encoding` has to travel with it. Pass the encoding that
// belongs to this selection, not one taken from elsewhere.
bool ORVCompteTotauxFacet::OperationIsSelected(const Operation& op, Handle selection, const CPDataEncoding& encoding)
{
    return Compte().OperationIsSelected(op, selection, encoding);
}

// A line is tested together with its operation, so `op` must be the one `sous` belongs to.
bool ORVCompteTotauxFacet::SousOperationIsSelected(const Operation& op, const SousOperation& sous, Handle selection,
                                                   const CPDataEncoding& encoding)
{
    return Compte().SousOperationIsSelected(op, sous, selection, encoding);
}

// From one side to the other

ORVTotauxCompteInterface* ORVTotauxSideOf(ORVCompteInterface* compte)
{
    // An account is looked for first because its group and totals interfaces are carried by
    // different facet classes, and a cast from one can't be relied on to reach the other. The
    // account knows both and hands out the right one.
    if (ORVCompte* account = ORVCompteOf(compte))
        return &account->AsTotauxCompte();
    // Reached when ORVCompteOf finds no account. An object that implements both interfaces itself
    // gets its own totals side; one that doesn't, or a null pointer, gives null, so callers have
    // to test the result.
    return dynamic_cast<ORVTotauxCompteInterface*>(compte);
}

// Works as ORVTotauxSideOf does, in the other direction: given the totals side of an account, it
// goes through the account to the group side.
ORVGroupCompteInterface* ORVGroupSideOf(ORVCompteInterface* compte)
{
    if (ORVCompte* account = ORVCompteOf(compte))
        return &account->AsGroupMember();
    // A cross cast between two interfaces, which static_cast couldn't do: it succeeds only when
    // the object's real class also implements the group interface, and gives null otherwise.
    return dynamic_cast<ORVGroupCompteInterface*>(compte);
}
