/*
 * Keeps one account view in step with its account. Account messages enter through ListenTo, which
 * unpacks the record and calls the matching virtual hook; the hook adjusts the count and totals
 * where needed and then broadcasts to the module's own listeners. Preload drives the add hooks by
 * walking the stored operations, so loading and live changes share one path. A module is
 * constructed, bound with ICompteModule, then loaded. The creator object turns a requested view
 * type into the module showing it.
 */
#include "app/account/datasets/ORVCompteModule.h"

#include "app/account/datasets/ORVPrintPreview.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVDocumentModule.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPWindow.h"

#include <array>
#include <utility>

// The class holds its own copy of this number (18), so the build stops if the two constants ever
// drift apart.
static_assert(ORVCompteModule::kSaveCommand == kORVDocumentSaveCommand);

namespace {

constexpr unsigned int kModuleTypeProperty = 'Type';

// The current group as a command handler, or null.
CPCommandHandler* GroupCommands()
{
    return ORVCurrentGroupCommandHandler();
}

}  // namespace

// The bases are built before mCompte is set, so their arguments come from the compte parameter.
// The account is not owned and must outlive the module, whose destructor still calls it.
ORVCompteModule::ORVCompteModule(ORVCompteModuleHost& compte, short moduleID)
    : ORVModule(compte.GetWindowOwnerSupervisor(), &compte.GetModelObject(), moduleID, compte.GetWindowPos(),
                compte.GetPageSetup()),
      CPLifeDependant(compte.GetLifeControler()),
      mCompte(&compte)
{
    mTotaux.Clear();
    // Registration comes last, once the fields here are set. A derived class is not built yet: a
    // virtual call the account made on the module at this point would run this class's version.
    mCompte->AddModule(this);
}

ORVCompteModule::~ORVCompteModule()
{
    mCompte->RemoveModule(this);
}

void ORVCompteModule::ICompteModule(CPWindow* window)
{
    CPFileSpec file;
    mCompte->GetFileSpec(&file);
    // Without the only-once check: a module listens to each of these once
    // because it is made once.
    ORVIDocumentModule(*this, window, file, false);
    // There may be no current group; the module then still follows its account. The group's
    // broadcaster can be missing on its own, while its currencies are followed either way.
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        if (CPBroadcaster* broadcaster = group->GetUserBroadcaster())
            broadcaster->AddListener(this, false);
        group->GetDevises().AddListener(this, false);
    }
    mCompte->GetBroadcaster().AddListener(this, false);
}

// Running count and totals.

void ORVCompteModule::Preload()
{
    // One buffer serves the whole walk, so a pointer a listener kept from one message would show a
    // later operation's data.
    Operation op;
    SousOperation sousOp;
    unsigned int id = 0;
    for (bool more = mCompte->GetFirstOperation(&op, &id); more; more = mCompte->GetNextOperation(&op, &id)) {
        AddOperation(id, op);
        // Operations without split lines skip the inner walk.
        if (op.sousOpsNbr <= 0)
            continue;
        unsigned int sousID = 0;
        for (bool line = mCompte->GetFirstSousOperation(op, &sousOp, &sousID); line;
             line = mCompte->GetNextSousOperation(op, &sousOp, &sousID))
            AddSousOperation(id, op, sousID, sousOp);
    }
    // Sent once after the last operation, and also when the account has none. Preloading 3
    // operations twice without a Reset between leaves a count of 6.
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModulePreloaded, nullptr);
}

void ORVCompteModule::Reset()
{
    // The fields are cleared directly, not through the setters, so listeners get a single reset
    // message.
    mOperationsNbr = 0;
    mTotaux.Clear();
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModuleReset, nullptr);
}

void ORVCompteModule::SetOperationsNbr(std::uint64_t count)
{
    mOperationsNbr = count;
    // The address is that of the by-value parameter: a listener writing through it cannot change
    // the stored count.
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModuleCountSet, &count);
}

void ORVCompteModule::SetTotaux(const ExtMontantSet& totals)
{
    mTotaux = totals;
    // The message data is not const, so listeners get a copy and neither the caller's totals nor
    // mTotaux is exposed to them.
    ExtMontantSet sent = totals;
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModuleTotalsSet, &sent);
}

ExtMontantSet* ORVCompteModule::GetTotaux(ExtMontantSet* out) const
{
    *out = mTotaux;
    return out;
}

void ORVCompteModule::AddOperation(std::uint32_t id, Operation& op)
{
    // Totals and count change before the broadcast, so a listener that reads them back finds this
    // operation included.
    mTotaux.Add(op.status, op.montant, op.montant > 0);
    ++mOperationsNbr;
    ORVCompteModuleOperation record{id, &op, nullptr};
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModuleOperationAdded, &record);
}

void ORVCompteModule::ModifyOperation(std::uint32_t id, Operation& old, Operation& changed)
{
    // Takes the old amount out under its old status and side, then enters the new one. Going from
    // 50 to -20 adds -50 to the receipts and -20 to the expenses. The count stays as it is.
    mTotaux.Add(old.status, -old.montant, old.montant > 0);
    mTotaux.Add(changed.status, changed.montant, changed.montant > 0);
    ORVCompteModuleOperation record{id, &old, &changed};
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModuleOperationModified, &record);
}

void ORVCompteModule::DeleteOperation(std::uint32_t id, Operation& op)
{
    // The side comes from the original amount, not the negated one: removing a receipt of 50 adds
    // -50 on the receipt side. Testing -50 instead would charge it to the expenses.
    mTotaux.Add(op.status, -op.montant, op.montant > 0);
    // A count already at 0 stays there: the module never took this one in.
    if (mOperationsNbr > 0)
        --mOperationsNbr;
    ORVCompteModuleOperation record{id, &op, nullptr};
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModuleOperationDeleted, &record);
}

void ORVCompteModule::AddSousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& sousOp)
{
    // The last field stays null because only a modification has a second record.
    ORVCompteModuleSousOperation record{opID, &op, id, &sousOp, nullptr};
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModuleSousOpAdded, &record);
}

void ORVCompteModule::ModifySousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& old,
                                          SousOperation& changed)
{
    ORVCompteModuleSousOperation record{opID, &op, id, &old, &changed};
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModuleSousOpModified, &record);
}

void ORVCompteModule::DeleteSousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& sousOp)
{
    ORVCompteModuleSousOperation record{opID, &op, id, &sousOp, nullptr};
    BroadcastMessage(kORVCompteModuleMessage, kORVCompteModuleSousOpDeleted, &record);
}

// Printing and the object model.

CPPrintPreviewBase* ORVCompteModule::MakePrintPreview(CPPrintable& printable, CPPrintFormat& format)
{
    return ORVMakeModulePrintPreview(*this, mCompte->GetWindowOwnerSupervisor(), mCompte->GetLifeControler(),
                                     printable, format, mCompte->GetWindowPos());
}

bool ORVCompteModule::GetObjectIndex(unsigned int* index) const
{
    // The cast is needed because this method is const while the account's lookup takes a non-const
    // module pointer.
    return mCompte->GetModuleIndex(const_cast<ORVCompteModule*>(this), index);
}

bool ORVCompteModule::GetSubModelCount(unsigned int type, unsigned int* count)
{
    *count = 0;
    // The count is already 0 here, so a caller that ignores the false answer still reads a defined
    // value.
    if (type != kOperationsModelType)
        return false;
    *count = static_cast<unsigned int>(mOperationsNbr);
    return true;
}

unsigned int ORVCompteModule::GetMainDeviseCode()
{
    return mCompte->GetCompteDevise();
}

// Commands.

bool ORVCompteModule::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // An account view saves its account: saving is on here and the command
    // itself goes on down.
    if (ORVDocumentModuleCommandState(*this, command, enabled, checked))
        return true;
    // The first handler to answer true ends the search, so the account takes precedence over the
    // group.
    if (mCompte->GetCommandState(command, enabled, checked))
        return true;
    if (CPCommandHandler* group = GroupCommands())
        return group->GetCommandState(command, enabled, checked);
    return false;
}

bool ORVCompteModule::DoCommand(unsigned long command)
{
    // Same order as in GetCommandState; keep the two aligned so that a command's state and its
    // execution are looked up alike.
    if (ORVDoDocumentModuleCommand(*this, command))
        return true;
    if (mCompte->DoCommand(command))
        return true;
    if (CPCommandHandler* group = GroupCommands())
        return group->DoCommand(command);
    return false;
}

// Messages.

void ORVCompteModule::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // The sender is checked as well as the message, since the module also listens to the group and
    // its currencies; only its own account may alter the totals.
    if (message == kORVCompteMessage && sender == &mCompte->GetBroadcaster()) {
        switch (code) {
            case kORVCompteDeviseChanged: DevisesChanged(); break;
            case kORVCompteOperationAdded:
            case kORVCompteOperationModified:
            case kORVCompteOperationDeleted: {
                // The cast relies on the account sending this very record type with these three
                // codes.
                auto* record = static_cast<ORVCompteModuleOperation*>(data);
                // Leaves only the switch: the base class still receives the message.
                if (!record || !record->operation)
                    break;
                if (code == kORVCompteOperationAdded)
                    AddOperation(record->id, *record->operation);
                else if (code == kORVCompteOperationDeleted)
                    DeleteOperation(record->id, *record->operation);
                else if (record->changed)
                    ModifyOperation(record->id, *record->operation, *record->changed);
                break;
            }
            case kORVCompteSousOpAdded:
            case kORVCompteSousOpModified:
            case kORVCompteSousOpDeleted: {
                auto* record = static_cast<ORVCompteModuleSousOperation*>(data);
                // Both the operation and the split line are dereferenced below, so a record
                // lacking either is skipped.
                if (!record || !record->operation || !record->sousOperation)
                    break;
                if (code == kORVCompteSousOpAdded)
                    AddSousOperation(record->operationID, *record->operation, record->sousOperationID,
                                     *record->sousOperation);
                else if (code == kORVCompteSousOpDeleted)
                    DeleteSousOperation(record->operationID, *record->operation, record->sousOperationID,
                                        *record->sousOperation);
                else if (record->changed)
                    ModifySousOperation(record->operationID, *record->operation, record->sousOperationID,
                                        *record->sousOperation, *record->changed);
                break;
            }
            default: break;
        }
    }
    // Reached for every message, handled or not, and after the hooks have run.
    ORVModule::ListenTo(sender, message, code, data);
}

// The creator object.

ORVCompteModuleCreatorObject::ORVCompteModuleCreatorObject(ORVCompteModuleHost& compte)
    : CPCustomModelObject(&compte.GetModelObject(), kORVModuleObjectType), mCompte(&compte)
{
}

CPNullObject* ORVCompteModuleCreatorObject::GetPlatformModelObject() const
{
    static constexpr std::array<unsigned int, 10> kViews = {'eBil', 'eBiD', 'eBiR', 'eBiE', 'eFil',
                                                            'eLis', 'eNot', 'ePor', 'eTel', 'eTre'};
    bool known = false;
    for (unsigned int view : kViews)
        known = known || view == mKind;
    // A kind never set is 0 and matches no entry, so the account is not asked to show anything.
    if (!known)
        return nullptr;
    // Showing comes first because it makes the module when needed; the lookup after it can still
    // give null.
    mCompte->ShowCompteModule(mKind);
    ORVCompteModule* module = mCompte->GetCompteModule(mKind);
    return module ? module->GetPlatformModelObject() : nullptr;
}

bool ORVCompteModuleCreatorObject::SetObjectProperty(unsigned int property, const long& value)
{
    // The value is stored unchecked; GetPlatformModelObject tests it against the known views when
    // the object is asked for.
    if (property == kModuleTypeProperty)
        mKind = static_cast<unsigned int>(value);
    return false;
}
