#pragma once
// A totalizer of the totals engine bound to one account: it follows the
// account's operation and split-line messages ('CPTE' 6 to 11) as they
// come, each change announced ('TOTO' 21), and loads every operation of the
// account in one walk when preloaded. The concrete totalizer says which
// resources an operation and a split line count for.

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/totals/ORVOperationTotalizer.h"

template <class T>
class ORVCompteOperationTotalizer_T : public T {
public:
    // Loads nothing by itself. The account must outlive the totalizer.
    explicit ORVCompteOperationTotalizer_T(ORVCompte& compte) : mCompte(&compte)
    {
        ORVCompteBroadcasterOf(compte).AddListener(this, true);
    }
    ORVCompteOperationTotalizer_T(const ORVCompteOperationTotalizer_T&) = delete;
    ORVCompteOperationTotalizer_T& operator=(const ORVCompteOperationTotalizer_T&) = delete;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override
    {
        if (from != &ORVCompteBroadcasterOf(*mCompte) || message != kORVCompteMessage || !data) {
            T::ListenTo(from, message, code, data);
            return;
        }
        ORVTotauxCompteInterface& compte = ORVCompteTotauxInterfaceOf(*mCompte);
        switch (code) {
            case kORVCompteOperationAdded:
            case kORVCompteOperationModified:
            case kORVCompteOperationDeleted: {
                const auto* record = static_cast<ORVCompteModuleOperation*>(data);
                if (!record->operation)
                    return;
                if (code == kORVCompteOperationAdded)
                    T::AddOperation(compte, *record->operation, false);
                else if (code == kORVCompteOperationDeleted)
                    T::RemoveOperation(compte, *record->operation, false);
                else if (record->changed)
                    T::ModifyOperation(compte, *record->operation, *record->changed);
                return;
            }
            case kORVCompteSousOpAdded:
            case kORVCompteSousOpModified:
            case kORVCompteSousOpDeleted: {
                const auto* record = static_cast<ORVCompteModuleSousOperation*>(data);
                if (!record->operation || !record->sousOperation)
                    return;
                if (code == kORVCompteSousOpAdded)
                    T::AddSousOperation(compte, *record->operation, *record->sousOperation, false);
                else if (code == kORVCompteSousOpDeleted)
                    T::RemoveSousOperation(compte, *record->operation, *record->sousOperation, false);
                else if (record->changed)
                    T::ModifySousOperation(compte, *record->operation, *record->sousOperation, *record->changed);
                return;
            }
            default: T::ListenTo(from, message, code, data);
        }
    }

    // Every operation and split line of the account, silently, then the
    // engine's end of a reload ('TOTO' 2).
    void Preload() override
    {
        T::AddCompte(ORVCompteTotauxInterfaceOf(*mCompte), true);
        CPBroadcaster& broadcaster = ORVCompteBroadcasterOf(*mCompte);
        if (!broadcaster.IsListening(this))
            broadcaster.AddListener(this, true);
        T::Preload();
    }

    ORVCompte& GetCompte() const { return *mCompte; }

private:
    ORVCompte* mCompte;  // not owned
};

// The totals of an account by assignment and month: an operation counts for
// its assignment, a split line for its own.
class ORVCompteAffectationsTotaux : public ORVCompteOperationTotalizer_T<ORVOperationResTimeTotalizer> {
public:
    // Loads the account's totals at once.
    explicit ORVCompteAffectationsTotaux(ORVCompte& compte);

    short GetResourceID(ORVTotauxCompteInterface& compte, const Operation& op) override;
    short GetResourceID(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) override;
};
