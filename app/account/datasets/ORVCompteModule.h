#pragma once
// The base of every view of one account. It lives exactly as long as its
// account (the account is its life controller), turns the account's 'CPTE'
// change messages into overridable hooks, keeps a running count and running
// totals of the operations it took in, and re-broadcasts every change as
// 'CMOD' for its own views. Commands it does not answer go to the module
// base, then to the account, then to the current group.

#include <cstdint>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPLifeControler.h"
#include "framework/core/CPModelObject.h"

class CPBroadcaster;
class CPFileSpec;
struct ORVCompteBilanPrefs;
struct ORVCompteListPrefs;
class CPPrintPreviewBase;
class ORVCompteModule;

inline constexpr unsigned int kORVCompteModuleMessage = 'CMOD';
enum ORVCompteModuleCode : unsigned int {
    kORVCompteModuleReset = 1,              // no data
    kORVCompteModulePreloaded = 2,          // no data
    kORVCompteModuleCountSet = 3,           // data: the new count (std::uint64_t)
    kORVCompteModuleTotalsSet = 4,          // data: the ExtMontantSet given
    kORVCompteModuleOperationAdded = 5,     // data: ORVCompteModuleOperation
    kORVCompteModuleOperationModified = 6,  // data: ORVCompteModuleOperation
    kORVCompteModuleOperationDeleted = 7,   // data: ORVCompteModuleOperation
    kORVCompteModuleSousOpAdded = 8,        // data: ORVCompteModuleSousOperation
    kORVCompteModuleSousOpModified = 9,     // data: ORVCompteModuleSousOperation
    kORVCompteModuleSousOpDeleted = 10,     // data: ORVCompteModuleSousOperation
};

// The account's messages the modules follow ('CPTE', with the operation
// record of their data) are in app/application/ORVDocumentInterfaces.h;
// the split lines' record is below, on the sender's stack: a listener
// copies what it keeps.
struct ORVCompteModuleSousOperation {
    std::uint32_t operationID = 0;
    Operation* operation = nullptr;
    std::uint32_t sousOperationID = 0;
    SousOperation* sousOperation = nullptr;
    SousOperation* changed = nullptr;  // a modification's new record
};

class ORVCompte;

// Hands one of an account's operation and split-line messages (codes
// kORVCompteOperationAdded to kORVCompteSousOpDeleted, with their record) to
// the add, modify and delete forms of a follower that takes the account
// with each change and adds outside a preload; other codes, and records
// without their operation, do nothing.
template <class Follower>
void ORVRouteCompteChange(Follower& follower, ORVCompte& compte, unsigned int code, void* data)
{
    if (!data)
        return;
    switch (code) {
        case kORVCompteOperationAdded:
        case kORVCompteOperationModified:
        case kORVCompteOperationDeleted: {
            const auto* record = static_cast<ORVCompteModuleOperation*>(data);
            if (!record->operation)
                return;
            if (code == kORVCompteOperationAdded)
                follower.AddOperation(compte, record->id, *record->operation, false);
            else if (code == kORVCompteOperationDeleted)
                follower.DeleteOperation(compte, record->id, *record->operation);
            else if (record->changed)
                follower.ModifyOperation(compte, record->id, *record->operation, *record->changed);
            return;
        }
        case kORVCompteSousOpAdded:
        case kORVCompteSousOpModified:
        case kORVCompteSousOpDeleted: {
            const auto* record = static_cast<ORVCompteModuleSousOperation*>(data);
            if (!record->operation || !record->sousOperation)
                return;
            if (code == kORVCompteSousOpAdded)
                follower.AddSousOperation(compte, record->operationID, *record->operation, record->sousOperationID,
                                          *record->sousOperation, false);
            else if (code == kORVCompteSousOpDeleted)
                follower.DeleteSousOperation(compte, record->operationID, *record->operation,
                                             record->sousOperationID, *record->sousOperation);
            else if (record->changed)
                follower.ModifySousOperation(compte, record->operationID, *record->operation,
                                             record->sousOperationID, *record->sousOperation, *record->changed);
            return;
        }
        default: return;
    }
}

// What an account offers its modules. The account document implements it.
class ORVCompteModuleHost {
public:
    virtual ~ORVCompteModuleHost() = default;

    virtual CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() = 0;
    virtual CPModelObject& GetModelObject() = 0;
    virtual CPLifeControler& GetLifeControler() = 0;
    virtual CPBroadcaster& GetBroadcaster() = 0;
    virtual ORVWindowPosSet& GetWindowPos() const = 0;
    virtual ORVPageSetupSet& GetPageSetup() const = 0;
    virtual void GetFileSpec(CPFileSpec* out) const = 0;
    virtual DeviseCode GetCompteDevise() const = 0;
    // The operation walk in storage order, and an operation's split lines.
    // False at the end.
    virtual bool GetFirstOperation(Operation* op, unsigned int* id) = 0;
    virtual bool GetNextOperation(Operation* op, unsigned int* id) = 0;
    virtual bool GetFirstSousOperation(Operation& op, SousOperation* sousOp, unsigned int* id) = 0;
    virtual bool GetNextSousOperation(Operation& op, SousOperation* sousOp, unsigned int* id) = 0;

    // The account's modules (its views and its detail windows), each
    // listed once in opening order.
    virtual void AddModule(ORVModule* module) = 0;
    virtual void RemoveModule(ORVModule* module) = 0;
    // 1-based; false when the module is not listed.
    virtual bool GetModuleIndex(ORVModule* module, unsigned int* index) const = 0;
    // Shows the account's view of that module type, making it when needed
    // (the register for 'eLis', the balance sheet of its kind for 'eBil',
    // 'eBiD', 'eBiR', 'eBiE' ...), and the module showing it, or null.
    virtual void ShowCompteModule(unsigned int moduleType) = 0;
    virtual ORVCompteModule* GetCompteModule(unsigned int moduleType) const = 0;

    // The account's own commands: whether it handled them.
    virtual bool GetCommandState(unsigned long command, bool* enabled, bool* checked) = 0;
    virtual bool DoCommand(unsigned long command) = 0;
};

class ORVCompteModule : public ORVModule, public CPLifeDependant {
public:
    // Commands answered here.
    static constexpr unsigned long kSaveCommand = 18;
    static constexpr unsigned int kOperationsModelType = 'Oper';

    // Registers the module with the account.
    ORVCompteModule(ORVCompteModuleHost& compte, short moduleID);
    ~ORVCompteModule() override;

    // Binds the window (the given one or the module's own) to the account's
    // file and starts listening to the application, the current group, its
    // currencies and the account. It does not preload.
    virtual void ICompteModule(CPWindow* window);
    ORVCompteModuleHost& GetCompte() const { return *mCompte; }

    // Feeds every operation and its split lines to the hooks, then 'CMOD' 2.
    // It does not reset first.
    virtual void Preload();
    // Count and totals back to zero, then 'CMOD' 1.
    virtual void Reset();
    virtual void SetOperationsNbr(std::uint64_t count);
    virtual std::uint64_t GetOperationsNbr() const { return mOperationsNbr; }
    virtual void SetTotaux(const ExtMontantSet& totals);
    virtual ExtMontantSet* GetTotaux(ExtMontantSet* out) const;
    virtual void DoUserPreferences() {}
    // The settings the view shows now, for a view that keeps its own copy
    // of the account's record of that kind while it is open (the register,
    // a balance sheet); false for any other.
    virtual bool GetCurrentPrefs(ORVCompteListPrefs*) { return false; }
    virtual bool GetCurrentPrefs(ORVCompteBilanPrefs*) { return false; }

    // The hooks. Concrete modules call these to keep the count, the totals
    // and the messages. An amount above 0 is a receipt, any other an
    // expense; split lines change neither count nor totals (their operation
    // already holds them).
    virtual void AddOperation(std::uint32_t id, Operation& op);
    virtual void ModifyOperation(std::uint32_t id, Operation& old, Operation& changed);
    virtual void DeleteOperation(std::uint32_t id, Operation& op);
    virtual void AddSousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& sousOp);
    virtual void ModifySousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& old,
                                     SousOperation& changed);
    virtual void DeleteSousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& sousOp);

    // Through the installed preview maker, titled as the module's window;
    // null when none is installed.
    CPPrintPreviewBase* MakePrintPreview(CPPrintable& printable, CPPrintFormat& format) override;
    // 1-based place among the account's modules; false when not listed.
    bool GetObjectIndex(unsigned int* index) const override;

    unsigned int GetMainDeviseCode() override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // Only 'Oper' is counted here: the window is not.
    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

private:
    ORVCompteModuleHost* mCompte;  // not owned
    std::uint64_t mOperationsNbr = 0;
    ExtMontantSet mTotaux;
};

// The scripting object through which the object model asks an account for
// one of its views: its 'Type' property names the module type wanted.
class ORVCompteModuleCreatorObject : public CPCustomModelObject {
public:
    explicit ORVCompteModuleCreatorObject(ORVCompteModuleHost& compte);

    // Shows the account's view of the kind asked and answers its module's
    // object; null for a kind that is not an account view, or never set.
    CPNullObject* GetPlatformModelObject() const override;
    // Keeps 'Type'; answers false for every property.
    bool SetObjectProperty(unsigned int property, const long& value) override;
    unsigned int GetKind() const { return mKind; }

private:
    ORVCompteModuleHost* mCompte;  // not owned
    unsigned int mKind = 0;
};
