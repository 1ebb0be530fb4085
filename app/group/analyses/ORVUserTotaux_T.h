#pragma once
// A totalizer of operations (one list by month, or two lists) fed by the
// group's open member accounts, in the group's reference currency, and kept
// current by the group ('USER' 7, 8, 9), its currencies ('RSRC' 5, 6, 8)
// and the member accounts it follows ('CPTE'). The module form takes only
// the members that take part in one group module. The resource hooks of `T`
// are the subclass's: each finds, by name, the group record an account's
// operation or split line belongs to.
//
// Whole accounts are walked silently: a preload ends with one 'TOTO' 2, an
// account opening, closing, joining or leaving with one 'TOTO' 20; a change
// of one operation or split line is applied at once.

#include "app/account/datasets/ORVCompteModule.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/analyses/ORVUserMembers.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPCollaborators.h"
#include "app/totals/ORVOperationTotalizer.h"
#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPResourceSet.h"

template <class T>
class ORVUserOperationTotalizer_T : public T {
public:
    explicit ORVUserOperationTotalizer_T(ORVUserPreferences& group)
        : mGroup(&group), mDevise(group), mFollowed(group, *this)
    {
        ORVGroupBroadcasterOf(group).AddListener(this, false);
        ORVUserStoreOf(group).GetDevises().AddListener(this, true);
    }

    ORVUserPreferences& GetUserPrefs() const { return *mGroup; }

    // Every open member account concerned, walked under the progress
    // dialog and followed; the others no longer followed. Then 'TOTO' 2.
    void Preload() override
    {
        CPDialDialog dial(kProgressList, kProgressIndex, 0, kProgressDelay);
        const short count = ORVUserDocumentOf(*mGroup).GetNbOfComptes();
        for (short n = 1; n <= count; ++n) {
            ORVGroupCompteInterface* compte = nullptr;
            ORVTotauxCompteInterface* totaux = nullptr;
            if (mFollowed.OpenMember(n, &compte, &totaux)) {
                if (IsConcerned(*compte)) {
                    AddCompte(*compte, *totaux, true);
                    mFollowed.Listen(*compte, *totaux, n);
                } else {
                    mFollowed.StopListening(*compte);
                }
            }
            dial.SetValue(static_cast<short>(n * 100 / count));
        }
        T::Preload();
    }

    // Whether the member account feeds the totals: every one here.
    virtual bool IsConcerned(ORVGroupCompteInterface& /*compte*/) { return true; }
    // Whether a change of module membership concerns the totals.
    virtual bool IsConcerned(ModuleGlobal /*kind*/) { return true; }
    using T::IsConcerned;

    // The account's currency kept, then all its operations and split lines
    // added (removed); 'TOTO' 20 unless silent.
    void AddCompte(ORVGroupCompteInterface& compte, ORVTotauxCompteInterface& totaux, bool silent)
    {
        mDevise.SetCompteDevise(compte.GetCompteDevise());
        T::AddCompte(totaux, silent);
    }
    void RemoveCompte(ORVGroupCompteInterface& compte, ORVTotauxCompteInterface& totaux, bool silent)
    {
        mDevise.SetCompteDevise(compte.GetCompteDevise());
        T::RemoveCompte(totaux, silent);
    }

    void CompteOpened(ORVGroupCompteInterface& compte)
    {
        ORVTotauxCompteInterface* totaux = ORVUserMemberListeners::TotauxSide(compte);
        short position = 0;
        if (!totaux || !IsConcerned(compte) || !ORVGroupMembersOf(*mGroup).GetCompteIndex(compte, &position))
            return;
        AddCompte(compte, *totaux, false);
        mFollowed.Listen(compte, *totaux, position);
    }
    void CompteClosed(ORVGroupCompteInterface& compte)
    {
        ORVTotauxCompteInterface* totaux = ORVUserMemberListeners::TotauxSide(compte);
        if (!totaux || !mFollowed.MemberOf(&compte.GetBroadcaster()))
            return;
        mFollowed.StopListening(compte);
        RemoveCompte(compte, *totaux, false);
    }
    // The open member at `position` joined (left) the module `kind`.
    void CompteChecked(short position, ModuleGlobal kind, bool joined)
    {
        ORVGroupCompteInterface* compte = nullptr;
        ORVTotauxCompteInterface* totaux = nullptr;
        if (!IsConcerned(kind) || !mFollowed.OpenMember(position, &compte, &totaux))
            return;
        const bool followed = mFollowed.MemberOf(&compte->GetBroadcaster()) != nullptr;
        if (joined && !followed) {
            AddCompte(*compte, *totaux, false);
            mFollowed.Listen(*compte, *totaux, position);
        } else if (!joined && followed) {
            mFollowed.StopListening(*compte);
            RemoveCompte(*compte, *totaux, false);
        }
    }

    // Converted copies go to `T`.
    void AddOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent) override
    {
        T::AddOperation(compte, Converted(op), silent);
    }
    void ModifyOperation(ORVTotauxCompteInterface& compte, const Operation& oldOp, const Operation& newOp) override
    {
        T::ModifyOperation(compte, Converted(oldOp), Converted(newOp));
    }
    void RemoveOperation(ORVTotauxCompteInterface& compte, const Operation& op, bool silent) override
    {
        T::RemoveOperation(compte, Converted(op), silent);
    }
    void AddSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                          bool silent) override
    {
        T::AddSousOperation(compte, Converted(op), Converted(sous), silent);
    }
    void ModifySousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& oldSous,
                             const SousOperation& newSous) override
    {
        T::ModifySousOperation(compte, Converted(op), Converted(oldSous), Converted(newSous));
    }
    void RemoveSousOperation(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                             bool silent) override
    {
        T::RemoveSousOperation(compte, Converted(op), Converted(sous), silent);
    }

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kORVUserMessage && from == &ORVGroupBroadcasterOf(*mGroup) && data) {
            if (code == kORVUserCompteOpened)
                CompteOpened(*static_cast<ORVGroupCompteInterface*>(data));
            else if (code == kORVUserCompteBeingClosed)
                CompteClosed(*static_cast<ORVGroupCompteInterface*>(data));
            else if (code == kORVUserModuleChecked) {
                const auto& change = *static_cast<const ORVUserModuleChecked*>(data);
                CompteChecked(change.position, change.kind, change.on);
            }
        } else if (message == kCPResourceMessage &&
                   from == static_cast<CPBroadcaster*>(&ORVUserStoreOf(*mGroup).GetDevises())) {
            if (code == kCPResourceChanged || code == kCPResourceRenamed || code == kCPResourceRemoved)
                T::Reload();
        } else if (message == kORVCompteMessage) {
            if (code == kORVCompteDeviseChanged) {
                T::Reload();
            } else if (const ORVUserMemberListeners::Member* member = mFollowed.MemberOf(from)) {
                mDevise.SetCompteDevise(member->compte->GetCompteDevise());
                if (code >= kORVCompteOperationAdded && code <= kORVCompteSousOpDeleted) {
                    ApplyChange(*member->totaux, code, data);
                    return;
                }
            }
        }
        T::ListenTo(from, message, code, data);
    }

private:
    static constexpr short kProgressList = 270;  // "Traitement en cours..."
    static constexpr short kProgressIndex = 11;
    static constexpr short kProgressDelay = 3;

    Operation Converted(const Operation& op) const
    {
        Operation copy = op;
        mDevise.Convert(copy);
        return copy;
    }
    SousOperation Converted(const SousOperation& sous) const
    {
        SousOperation copy = sous;
        mDevise.Convert(copy);
        return copy;
    }
    void ApplyChange(ORVTotauxCompteInterface& compte, unsigned int code, void* data)
    {
        if (code <= kORVCompteOperationDeleted) {
            const auto* change = static_cast<const ORVCompteModuleOperation*>(data);
            if (!change || !change->operation)
                return;
            if (code == kORVCompteOperationAdded)
                AddOperation(compte, *change->operation, false);
            else if (code == kORVCompteOperationDeleted)
                RemoveOperation(compte, *change->operation, false);
            else if (change->changed)
                ModifyOperation(compte, *change->operation, *change->changed);
            return;
        }
        const auto* change = static_cast<const ORVCompteModuleSousOperation*>(data);
        if (!change || !change->operation || !change->sousOperation)
            return;
        if (code == kORVCompteSousOpAdded)
            AddSousOperation(compte, *change->operation, *change->sousOperation, false);
        else if (code == kORVCompteSousOpDeleted)
            RemoveSousOperation(compte, *change->operation, *change->sousOperation, false);
        else if (change->changed)
            ModifySousOperation(compte, *change->operation, *change->sousOperation, *change->changed);
    }

    ORVUserPreferences* mGroup;  // not owned
    ORVUserDeviseConverter mDevise;
    ORVUserMemberListeners mFollowed;
};

// The members that take part in the group module `kind` only.
template <class T>
class ORVUserModuleOperationTotalizer_T : public ORVUserOperationTotalizer_T<T> {
public:
    ORVUserModuleOperationTotalizer_T(ORVUserPreferences& group, ModuleGlobal kind)
        : ORVUserOperationTotalizer_T<T>(group), mKind(kind)
    {
    }

    using ORVUserOperationTotalizer_T<T>::IsConcerned;
    bool IsConcerned(ORVGroupCompteInterface& compte) override
    {
        return ORVGroupMembersOf(this->GetUserPrefs()).ModuleIsChecked(compte, mKind);
    }
    bool IsConcerned(ModuleGlobal kind) override { return kind == mKind; }
    ModuleGlobal GetModuleKind() const { return mKind; }

private:
    ModuleGlobal mKind;
};
