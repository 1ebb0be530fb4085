#pragma once
// A watcher of an account group and its open member accounts: every change
// of the group's currencies, colours, categories, assignments and payment
// modes, of an open account's own lists, operations and split lines, and of
// an account's currency, type or bank details becomes one event ("Event",
// scope, action, subject) handed to Debug. It also pairs a transfer
// operation of one member with its mirror operation in another, checks the
// pairing and undoes it: these only set and clear the link fields.
//
// The group is kept as a plain reference and must outlive the
// synchronizer; deleting it detaches it from everything it listens to.

#include <vector>

#include "app/account/datasets/ORVCompteListSets.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollaborators.h"

class CPFileSpec;
class ORVGroupCompteInterface;

// What the synchronizer asks of a member account beyond what the group
// sees of it; the account document implements it beside
// ORVGroupCompteInterface. An account without it is still followed through
// its broadcaster and its category, assignment and payment-mode lists, but
// takes part in no transfer.
class ORVSynchronizedCompte {
public:
    virtual ~ORVSynchronizedCompte() = default;

    // The chequebooks ('CHQS') and scheduled operations ('AUTO').
    virtual CPResourceSet& GetChequiers() const = 0;
    virtual CPResourceSet& GetOpAutos() const = 0;

    // The operation whose block data ID is `dataID`; false when none.
    virtual bool FindOperation(DataID dataID, Operation* op, unsigned int* id) = 0;
    // The operation whose `virementTargetKey` is `key` (0 finds nothing).
    virtual bool FindTargetOperation(VirementKey key, unsigned int* id, Operation* op) = 0;
    virtual VirementKey GetNewVirementKey() = 0;
    // False for a locked operation, which ModifyOperation refuses by
    // throwing its error ("Impossible de modifier l'opération ^1 car
    // verrouillée.") without storing anything.
    virtual bool CanModifyOperation(unsigned int id, const Operation& op) = 0;
    virtual void ModifyOperation(unsigned int id, Operation& op) = 0;

    // Transfer targets ('DEST'): the target whose file is the group's member
    // `memberID`; a new target for a file, named `name`; the file of target
    // `targetID`. None asks the user anything when `ask` is false.
    virtual bool CompteIDToTargetID(short memberID, short* targetID, bool ask) = 0;
    virtual bool AddCompteTarget(const CPFileSpec& file, const unsigned char* name, short* targetID) = 0;
    virtual bool CompteTargetToCompteID(short targetID, CPFileSpec* file, bool ask) = 0;
};

class ORVUserSynchronizer : public CPListener {
public:
    // Active at once: follows the group, its five lists and every member
    // account already open.
    explicit ORVUserSynchronizer(ORVUserPreferences& group);
    ORVUserSynchronizer(const ORVUserSynchronizer&) = delete;
    ORVUserSynchronizer& operator=(const ORVUserSynchronizer&) = delete;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    bool IsActive() const { return mActive; }
    // Answers the former value.
    bool SetActive(bool active);

    // Answers `answer`, doing nothing else; and false.
    virtual bool Synchronize(bool, bool, bool answer) { return answer; }
    virtual bool IsSynchronizing() { return false; }

    // Group-list hooks. A modification's former name and record are null
    // when the change comes from the set's message.
    virtual void UserColorAdded(ORVUserColorsSet& set, short id);
    virtual void UserColorModified(ORVUserColorsSet& set, short id, const unsigned char* formerName,
                                   const RGBColor* former);
    virtual void UserColorRenamed(ORVUserColorsSet& set, short id);
    virtual void UserColorDeleted(ORVUserColorsSet& set, short id);
    virtual void UserDeviseAdded(ORVUserDevisesSet& set, short id);
    virtual void UserDeviseModified(ORVUserDevisesSet& set, short id, const unsigned char* formerName,
                                    const Devise* former);
    virtual void UserDeviseRenamed(ORVUserDevisesSet& set, short id);
    virtual void UserDeviseDeleted(ORVUserDevisesSet& set, short id);
    virtual void UserCategorieAdded(ORVUserCategoriesSet& set, short id);
    virtual void UserCategorieModified(ORVUserCategoriesSet& set, short id, const unsigned char* formerName,
                                       const Categorie* former);
    virtual void UserCategorieRenamed(ORVUserCategoriesSet& set, short id);
    virtual void UserCategorieDeleted(ORVUserCategoriesSet& set, short id);
    virtual void UserAffectationAdded(ORVUserAffectationsSet& set, short id);
    virtual void UserAffectationModified(ORVUserAffectationsSet& set, short id, const unsigned char* formerName,
                                         const Affectation* former);
    virtual void UserAffectationRenamed(ORVUserAffectationsSet& set, short id);
    virtual void UserAffectationDeleted(ORVUserAffectationsSet& set, short id);
    virtual void UserModeAdded(ORVUserModesSet& set, short id);
    virtual void UserModeModified(ORVUserModesSet& set, short id, const unsigned char* formerName, const Mode* former);
    virtual void UserModeRenamed(ORVUserModesSet& set, short id);
    virtual void UserModeDeleted(ORVUserModesSet& set, short id);

    // Every account is followed here.
    virtual bool CompteIsSynchronized(ORVGroupCompteInterface*) { return true; }
    virtual bool GetCompteID(ORVGroupCompteInterface* compte, short* id);

    // Account hooks.
    virtual void CompteOpened(ORVGroupCompteInterface* compte);
    virtual void CompteClosed(ORVGroupCompteInterface* compte);
    virtual void CompteDeviseChanged(ORVGroupCompteInterface& compte);
    virtual void CompteTypeChanged(ORVGroupCompteInterface& compte);
    virtual void CompteBanqueInfosChanged(ORVGroupCompteInterface& compte);
    virtual void CompteOperationAdded(ORVGroupCompteInterface& compte, unsigned int opID, Operation& op);
    virtual void CompteOperationModified(ORVGroupCompteInterface& compte, unsigned int opID, Operation& old,
                                         Operation& changed);
    virtual void CompteOperationDeleted(ORVGroupCompteInterface& compte, unsigned int opID, Operation& op);
    virtual void CompteSousOperationAdded(ORVGroupCompteInterface& compte, unsigned int opID, Operation& op,
                                          unsigned int sousOpID, SousOperation& sousOp);
    virtual void CompteSousOperationModified(ORVGroupCompteInterface& compte, unsigned int opID, Operation& op,
                                             unsigned int sousOpID, SousOperation& old, SousOperation& changed);
    virtual void CompteSousOperationDeleted(ORVGroupCompteInterface& compte, unsigned int opID, Operation& op,
                                            unsigned int sousOpID, SousOperation& sousOp);

    // Account-list hooks; the account is the one the set belongs to.
    virtual void CompteCategorieAdded(ORVCompteSetsOwner& compte, ORVCompteCategoriesSet& set, short id);
    virtual void CompteCategorieModified(ORVCompteSetsOwner& compte, ORVCompteCategoriesSet& set, short id,
                                         const unsigned char* formerName, const Categorie* former);
    virtual void CompteCategorieRenamed(ORVCompteSetsOwner& compte, ORVCompteCategoriesSet& set, short id);
    virtual void CompteCategorieDeleted(ORVCompteSetsOwner& compte, ORVCompteCategoriesSet& set, short id);
    virtual void CompteAffectationAdded(ORVCompteSetsOwner& compte, ORVCompteAffectationsSet& set, short id);
    virtual void CompteAffectationModified(ORVCompteSetsOwner& compte, ORVCompteAffectationsSet& set, short id,
                                           const unsigned char* formerName, const Affectation* former);
    virtual void CompteAffectationRenamed(ORVCompteSetsOwner& compte, ORVCompteAffectationsSet& set, short id);
    virtual void CompteAffectationDeleted(ORVCompteSetsOwner& compte, ORVCompteAffectationsSet& set, short id);
    virtual void CompteModeAdded(ORVCompteSetsOwner& compte, ORVCompteModesSet& set, short id);
    virtual void CompteModeModified(ORVCompteSetsOwner& compte, ORVCompteModesSet& set, short id,
                                    const unsigned char* formerName, const Mode* former);
    virtual void CompteModeRenamed(ORVCompteSetsOwner& compte, ORVCompteModesSet& set, short id);
    virtual void CompteModeDeleted(ORVCompteSetsOwner& compte, ORVCompteModesSet& set, short id);
    virtual void CompteChequierAdded(ORVCompteSetsOwner& compte, ORVCompteChequiersSet& set, short id);
    virtual void CompteChequierModified(ORVCompteSetsOwner& compte, ORVCompteChequiersSet& set, short id,
                                        const unsigned char* formerName, const Chequier* former);
    virtual void CompteChequierRenamed(ORVCompteSetsOwner& compte, ORVCompteChequiersSet& set, short id);
    virtual void CompteChequierDeleted(ORVCompteSetsOwner& compte, ORVCompteChequiersSet& set, short id);
    virtual void CompteOperationPredefinieAdded(ORVCompteSetsOwner& compte, ORVCompteOpPredsSet& set, short id);
    virtual void CompteOperationPredefinieModified(ORVCompteSetsOwner& compte, ORVCompteOpPredsSet& set, short id,
                                                   const unsigned char* formerName, const OpPredefinie* former);
    virtual void CompteOperationPredefinieRenamed(ORVCompteSetsOwner& compte, ORVCompteOpPredsSet& set, short id);
    virtual void CompteOperationPredefinieDeleted(ORVCompteSetsOwner& compte, ORVCompteOpPredsSet& set, short id);
    virtual void CompteOperationAutomatiqueAdded(ORVCompteSetsOwner& compte, ORVCompteOpAutosSet& set, short id);
    virtual void CompteOperationAutomatiqueModified(ORVCompteSetsOwner& compte, ORVCompteOpAutosSet& set, short id,
                                                    const unsigned char* formerName, const OperationAuto* former);
    virtual void CompteOperationAutomatiqueRenamed(ORVCompteSetsOwner& compte, ORVCompteOpAutosSet& set, short id);
    virtual void CompteOperationAutomatiqueDeleted(ORVCompteSetsOwner& compte, ORVCompteOpAutosSet& set, short id);

    // The 'RSRC' record messages (added, changed, renamed, about to be
    // removed), sent to the hooks of the first list class `set` is.
    virtual void ResourceAdded(CPBroadcaster* from, CPResourceSet* set, short id);
    virtual void ResourceModified(CPBroadcaster* from, CPResourceSet* set, short id);
    virtual void ResourceRenamed(CPBroadcaster* from, CPResourceSet* set, short id);
    virtual void ResourceDeleted(CPBroadcaster* from, CPResourceSet* set, short id);

    // Transfers between member accounts. `op` is operation `opID` of
    // `compte`; `memberID` the destination's member ID; `destDataID` the
    // block data ID of the mirror operation in the destination. Each stops
    // silently at the first missing link and never asks the user to
    // locate a file. A locked operation on either side raises its error
    // before either side is written.
    virtual bool GetVirementDestination(ORVGroupCompteInterface& compte, short memberID, short* targetID);
    virtual void AddVirement(ORVGroupCompteInterface& compte, unsigned int opID, Operation* op, short memberID,
                             DataID destDataID);
    // Pairs again unless the pairing still stands: op's target names the
    // open member `memberID`, whose operation `destDataID` carries op's key.
    virtual void UpdateVirement(ORVGroupCompteInterface& compte, unsigned int opID, Operation* op, short memberID,
                                DataID destDataID);
    // Clears the mirror's key when its account is open, then op's link.
    virtual void DeleteVirement(ORVGroupCompteInterface& compte, unsigned int opID, Operation* op);

    // The event log: none here.
    virtual bool GetLogFileSpec(CPFileSpec*) { return false; }
    // Appends "date<TAB>time<TAB>" and the message, its ^1 to ^3 replaced
    // by the given texts, to the log file (made when missing), each tab of
    // the message separating two fields, the line ended by CR. Nothing
    // without a log file; a file that cannot be made or opened throws.
    virtual void Log(const unsigned char* format, const unsigned char* p1, const unsigned char* p2,
                     const unsigned char* p3);
    virtual void Warning(const unsigned char* format, const unsigned char* p1, const unsigned char* p2,
                         const unsigned char* p3);
    // Writes nothing here.
    virtual void Debug(const unsigned char*, const unsigned char*, const unsigned char*, const unsigned char*) {}

    ORVUserPreferences& GetUserPrefs() const { return *mGroup; }

private:
    void Event(const unsigned char* scope, const char* action, const unsigned char* subject);
    void GroupEvent(CPResourceSet& set, const char* action, short id);
    void CompteEvent(const ORVCompteInterface& compte, const char* action, const unsigned char* subject);
    void CompteListEvent(ORVCompteSetsOwner& compte, CPResourceSet& set, const char* action, short id);
    void Dispatch(unsigned int code, CPBroadcaster* from, CPResourceSet* set, short id);
    void ListenToCompte(CPBroadcaster* from, unsigned int code, void* data);
    ORVGroupCompteInterface* FollowedCompte(CPBroadcaster* from) const;
    // The open member account whose file target `targetID` of `compte`
    // resolves to; null when any step fails.
    ORVGroupCompteInterface* TargetCompte(ORVSynchronizedCompte& compte, short targetID);

    ORVUserPreferences* mGroup;  // not owned
    bool mActive = true;
    // The followed accounts with their broadcasters, kept apart so a message
    // is matched without calling into an account that may be gone.
    struct Followed {
        ORVGroupCompteInterface* compte;  // not owned
        CPBroadcaster* broadcaster;
    };
    std::vector<Followed> mComptes;
};

// While it lives, the synchronizer's active flag has the given value; the
// former value comes back when it ends.
class ORVStackSynchronizeState {
public:
    ORVStackSynchronizeState(ORVUserSynchronizer& synchronizer, bool active);
    virtual ~ORVStackSynchronizeState();
    ORVStackSynchronizeState(const ORVStackSynchronizeState&) = delete;
    ORVStackSynchronizeState& operator=(const ORVStackSynchronizeState&) = delete;

private:
    ORVUserSynchronizer* mSynchronizer;  // not owned
    bool mKept;
};
