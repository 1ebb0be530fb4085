#pragma once
// The interfaces an account hands out beyond its own bases: the document
// the container and the group hold, its platform counterpart, the host its
// modules see, the owner and
// account its record sets see, and the account the totals engine walks. Each is an object the account owns for its
// whole life and that forwards every call to the account, which keeps the
// names and the bodies. The account gives them out through its As…()
// accessors; an interface stays the same object while the account lives,
// so lists and maps keyed by it keep finding it. ORVCompteOf (below)
// leads back from any of them to the account.

#include <functional>
#include <typeinfo>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "app/account/datasets/ORVCompteSetsOwner.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPModelObject.h"

class ORVCompte;

// What every interface of the account keeps: the account it stands for.
class ORVCompteFacet {
public:
    ORVCompteFacet(const ORVCompteFacet&) = delete;
    ORVCompteFacet& operator=(const ORVCompteFacet&) = delete;

    ORVCompte& Compte() const { return mCompte; }

protected:
    explicit ORVCompteFacet(ORVCompte& compte) : mCompte(compte) {}
    ~ORVCompteFacet() = default;

private:
    ORVCompte& mCompte;
};

// The names and lists the records ask of an account, for an interface that
// carries them.
template <class Interface>
class ORVCompteRecordsFacet : public Interface, public ORVCompteFacet {
public:
    explicit ORVCompteRecordsFacet(ORVCompte& compte) : ORVCompteFacet(compte) {}

    void GetName(unsigned char* name) const override;
    void GetDefaultValues(ORVCompteDefaultValues* values) const override;
    CPResourceSet& GetCategories() const override;
    CPResourceSet& GetModes() const override;
    CPResourceSet& GetTVAs() const override;
    CPResourceSet& GetTargets() const override;
    CPResourceSet& GetTiers() const override;
    CPResourceSet& GetAffaires() const override;
    CPResourceSet& GetAffectations() const override;
    CPResourceSet& GetTitres() const override;
};

// The account as a document of the container and a member of the group.
// Destroy deletes the account, which is how its owners end it.
class ORVCompteGroupFacet final : public ORVCompteRecordsFacet<ORVGroupCompteInterface> {
public:
    explicit ORVCompteGroupFacet(ORVCompte& compte) : ORVCompteRecordsFacet(compte) {}
    ~ORVCompteGroupFacet() override = default;

    void Destroy() override;
    ORVSmallNoteHandler& GetNoteHandler() override;

    ORVCompteList* GetCompteList() const override;
    bool IsTheSameCompte(const CPFileSpec& spec) const override;
    void SetReportValues(const MontantSet& values) override;
    void SetHasTitres(bool hasTitres, bool announce) override;
    CPModelObject& GetModelObject() override;
    DeviseCode GetCompteDevise() const override;
    CPResourceSet& GetFiltersSets() const override;
    bool CloseFile() override;
    void GetFileSpec(CPFileSpec* out) const override;
    bool GetOperation(unsigned int position, Operation* op) override;
    bool GetSousOperation(unsigned int linePosition, SousOperation* line) override;
    CPBroadcaster* GetCompteBroadcaster() override;
    bool ShowOperation(unsigned int position, bool flag) override;
    void SetDefaultPrefsPane(short pane) override;
    void EditParametres(void* data) override;

    bool IsBeingClosed() const override;
    bool IsLoaded() const override;
    void BringToFront() override;
    CPBroadcaster& GetBroadcaster() override;
    void CopyToFile(CPFileSpec& file, CPDialDialog* progress, std::uint32_t currency, bool flag) override;
    void GetReportValues(MontantSet* report) override;
    void GetSumsValues(MontantSet* sums) override;
    void GetPlusValues(MontantSet* plusValues) override;
    CPDate GetHistoriqueDate() const override;
    ORVCompteInternetPrefs* GetPrefs(ORVCompteInternetPrefs* prefs) const override;
    bool GetStoredPassword(unsigned char* stored, CPCryptStringVersion* version) const override;
    ORVTypeOfCompte GetType() const override;
    void GetUserAddress(ORVUserAddress* out) const override;
    void GetBanqueInfos(ORVCompteBanqueInfos* out) const override;
    Montant GetEncoursCartes() const override;
    CPDate GetLockDate() const override;
    void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items) override;
    bool CategorieIsUsed(short id, unsigned char* where) override;
    bool AffectationIsUsed(short id, unsigned char* where) override;
    bool ModeIsUsed(short id, unsigned char* where) override;
    bool TauxTVAIsUsed(short id, unsigned char* where) override;
    bool TiersIsUsed(short id, unsigned char* where) override;
    bool AffaireIsUsed(short id, unsigned char* where) override;
    void RenameCategorie(short id, const unsigned char* name) override;
    void RenameAffectation(short id, const unsigned char* name) override;
    void RenameMode(short id, const unsigned char* name) override;
    void RenameTauxTVA(short id, const unsigned char* name) override;
    void RenameTiers(short id, const unsigned char* name) override;
    void RenameAffaire(short id, const unsigned char* name) override;
};

// The account's platform counterpart in the object model; on this platform
// it holds nothing beyond the way back to the account.
class ORVComptePlatformFacet final : public CPNullObject, public ORVCompteFacet {
public:
    explicit ORVComptePlatformFacet(ORVCompte& compte) : CPNullObject(nullptr, 0), ORVCompteFacet(compte) {}
};

class ORVCompteModuleHostFacet final : public ORVCompteModuleHost, public ORVCompteFacet {
public:
    explicit ORVCompteModuleHostFacet(ORVCompte& compte) : ORVCompteFacet(compte) {}

    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override;
    CPModelObject& GetModelObject() override;
    CPLifeControler& GetLifeControler() override;
    CPBroadcaster& GetBroadcaster() override;
    ORVWindowPosSet& GetWindowPos() const override;
    ORVPageSetupSet& GetPageSetup() const override;
    void GetFileSpec(CPFileSpec* out) const override;
    DeviseCode GetCompteDevise() const override;
    bool GetFirstOperation(Operation* op, unsigned int* id) override;
    bool GetNextOperation(Operation* op, unsigned int* id) override;
    bool GetFirstSousOperation(Operation& op, SousOperation* sousOp, unsigned int* id) override;
    bool GetNextSousOperation(Operation& op, SousOperation* sousOp, unsigned int* id) override;
    void AddModule(ORVModule* module) override;
    void RemoveModule(ORVModule* module) override;
    bool GetModuleIndex(ORVModule* module, unsigned int* index) const override;
    void ShowCompteModule(unsigned int moduleType) override;
    ORVCompteModule* GetCompteModule(unsigned int moduleType) const override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
};

// The owner and the account of the account's record sets, in one object:
// the owner hands out the account (GetSetsAccount). The display settings
// the sets ask of the account are the group's; without a group: 2
// decimals, grouped digits, the program-wide list position, no colours.
class ORVCompteSetsFacet final : public ORVCompteRecordsFacet<ORVCompteSetsOwner>, public ORVCompteSetsAccount {
public:
    explicit ORVCompteSetsFacet(ORVCompte& compte) : ORVCompteRecordsFacet(compte) {}

    CPResourceSet& GetResourcesIndexes() const override;
    ORVCompteSetsAccount* GetSetsAccount() const override;

    void ForEachOperation(const std::function<void(const Operation&)>& visit) override;
    bool ModifyOperation(const Operation& operation) override;
    void DeleteOperationAutomatiqueVirement(const unsigned char* name, short virement, short virementDestID, bool flag1,
                                            bool flag2) override;
    void HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                            OperationAuto* after, bool flag1, bool flag2) override;
    ORVPlacementEmpruntSet& GetPlacementsEmprunts() override;
    bool ListEntryIsUsed(unsigned int setType, short id, unsigned char* where) override;
    void ListEntryToBeDeleted(unsigned int setType, short id) override;
    void BroadcastCompteMessage(long code) override;
    void GetReportValues(MontantSet* values) override;
    void SetReportValues(const MontantSet& values) override;
    void GetFileSpec(CPFileSpec* out) const override;
    bool IsTheSameCompte(const CPFileSpec& spec) const override;
    bool AliasIsPresent(short aliasID) override;
    bool ResolveAlias(short aliasID, CPFileSpec* out) override;
    void UpdateAlias(short aliasID, const CPFileSpec& file) override;
    bool MakeAlias(const CPFileSpec& file, short* aliasID) override;
    void DeleteAlias(short aliasID) override;
    short GetDecimals() const override;
    bool GetThousands() const override;
    Point GetEnumerationPos() const override;
    bool GetColor(short colorID, RGBColor* color) const override;
};

class ORVCompteTotauxFacet final : public ORVCompteRecordsFacet<ORVTotauxCompteInterface> {
public:
    explicit ORVCompteTotauxFacet(ORVCompte& compte) : ORVCompteRecordsFacet(compte) {}

    bool GetFirstOperation(Operation* out, unsigned int* id) override;
    bool GetNextOperation(Operation* out, unsigned int* id) override;
    bool GetFirstSousOperation(Operation& op, SousOperation* out, unsigned int* position) override;
    bool GetNextSousOperation(Operation& op, SousOperation* out, unsigned int* position) override;
    void ForEachOperation(ORVWalkFields fields, const std::function<void(const Operation&)>& operation,
                          const std::function<void(const Operation&, const SousOperation&)>& line) override;
    void GetReportValues(MontantSet* report) override;
    const ORVTotaux* OwnWalkedTotaux() override;
    bool OperationIsSelected(const Operation& op, Handle selection, const CPDataEncoding& encoding) override;
    bool SousOperationIsSelected(const Operation& op, const SousOperation& sous, Handle selection,
                                 const CPDataEncoding& encoding) override;
};

// The account an object stands for: the account itself, one of its bases,
// or one of the interfaces it hands out; null for any other object.
template <class T, class Compte = ORVCompte>
Compte* ORVCompteOf(T* object)
{
    if (const auto* facet = dynamic_cast<const ORVCompteFacet*>(object))
        return &facet->Compte();
    return dynamic_cast<Compte*>(object);
}
// The same for an object that must be an account's (std::bad_cast when it
// is not).
template <class T>
ORVCompte& ORVCompteRef(T& object)
{
    if (ORVCompte* compte = ORVCompteOf(&object))
        return *compte;
    throw std::bad_cast();
}
