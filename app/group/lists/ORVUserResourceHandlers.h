#pragma once
// A resource handler binds one of the group's shared lists (categories,
// assignments, payment modes) to the copies its member accounts keep: which
// account set holds the copy, which field of an operation and of a split line
// names an entry, how an account's entry is found in the group's list, and
// how the group renames, merges and deletes an entry with the user's answer.
// Accounts and the group match entries by name (the same name: case and
// diacritics ignored), never by ID.
//
// A handler holds plain references to the group and to its set, which must
// outlive it; it owns nothing. Names handed out are length-prefixed in the
// caller's 256-byte buffer.

#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPCollections.h"
#include "framework/persistence/CPResourceSet.h"

class ORVCompteInterface;
class ORVUserSetsOwner;

class ORVUserResourceHandler {
public:
    explicit ORVUserResourceHandler(ORVUserSetsOwner& group) : mGroup(&group) {}
    virtual ~ORVUserResourceHandler() = default;
    ORVUserResourceHandler(const ORVUserResourceHandler&) = delete;
    ORVUserResourceHandler& operator=(const ORVUserResourceHandler&) = delete;

    ORVUserSetsOwner& GetUserPrefs() const { return *mGroup; }

    virtual CPResourceSet& GetUserResourceSet() = 0;
    virtual CPResourceSet& GetCompteResourceSet(ORVCompteInterface& compte) = 0;
    // The account's ID of the operation's (or split line's) entry.
    virtual short GetCompteID(ORVCompteInterface& compte, const Operation& operation) = 0;
    virtual short GetCompteID(ORVCompteInterface& compte, const Operation& operation,
                              const SousOperation& sousOperation) = 0;
    // The group's ID of the entry of the same name; 0 for none, for an
    // entry without a record, or for a name the handler's set lacks.
    virtual short GetUserID(ORVCompteInterface& compte, const Operation& operation);
    virtual short GetUserID(ORVCompteInterface& compte, const Operation& operation, const SousOperation& sousOperation);

    // The group set's name; the command that opens the list's settings
    // bears it too, and the sort command is "Trier les " followed by it.
    virtual unsigned char* GetResourcesName(unsigned char* name);
    virtual unsigned char* GetPreferencesCommandName(unsigned char* name);
    virtual unsigned char* GetSortCommandName(unsigned char* name);

    // Opens the group's settings on the list's pane.
    virtual void EditResources() = 0;
    virtual void SortResources();
    // The set's own editor over the entry; true when confirmed.
    virtual bool EditResource(short id);
    // The base renames and merges nothing (false) and removes without asking.
    virtual bool RenameResource(short id, const unsigned char* name);
    virtual bool GroupResources(const CPArray_T<short>& ids);
    virtual bool DeleteResource(short id);

    // Whether the group's set has an entry of the name of the account's
    // entry `compteID`.
    virtual bool CompteIDExistsInUserSet(ORVCompteInterface& compte, short compteID);
    // Copies the group's entry into the account: over the account's entry of
    // that name (which keeps its ID and name; false), or under a new ID of
    // the account (true).
    virtual bool CopyFromUserToCompte(short id, ORVCompteInterface& compte);

protected:
    // The shared steps of the three lists' renames, merges and deletions;
    // `list` is the list's message list (its entries 1, 3, 4 and 5 are the
    // rename question, the in-use alert, the confirmation and the merge
    // prompt).
    bool AskRename(short id, const unsigned char* name, short list,
                   void (ORVUserSetsOwner::*rename)(short, const unsigned char*));
    bool AskGroup(const CPArray_T<short>& ids, short list,
                  void (ORVUserSetsOwner::*rename)(short, const unsigned char*));
    bool AskDelete(short id, short list, bool (ORVUserSetsOwner::*isUsed)(short, unsigned char*));
    void OpenSettingsPane(short pane);

private:
    ORVUserSetsOwner* mGroup;  // not owned
};

// The entry's editor, for a command that edits one entry of a shared list:
// a new name given there goes through the handler's rename, as the Rename
// command does, so that the members' copies bear it too and their lines stay
// under the entry. A handler that renames nothing keeps the editor's name on
// the group's entry alone. True when the editor was confirmed.
bool ORVEditUserResource(ORVUserResourceHandler& handler, short id);

// What binds one shared list to its copies: the account set of the copy,
// the fields of an operation and of a split line that name an entry, the
// group's settings pane of the list, the list's message list, and the
// group's rename and used-by test of its entries. One row a list.
struct ORVUserHandlerRow {
    CPResourceSet& (ORVCompteInterface::*compteSet)() const;
    CPResID Operation::*operationField;
    CPResID SousOperation::*sousOperationField;  // null: split lines name none
    short settingsPane;
    short messagesList;
    void (ORVUserSetsOwner::*rename)(short, const unsigned char*);
    bool (ORVUserSetsOwner::*isUsed)(short, unsigned char*);
};

// The handler of one shared list, driven by its row.
class ORVUserListHandler : public ORVUserResourceHandler {
public:
    ORVUserListHandler(ORVUserSetsOwner& group, CPResourceSet& set, const ORVUserHandlerRow& row);

    CPResourceSet& GetUserResourceSet() override { return *mSet; }
    CPResourceSet& GetCompteResourceSet(ORVCompteInterface& compte) override;
    short GetCompteID(ORVCompteInterface& compte, const Operation& operation) override;
    // 0 for a list that split lines do not name.
    short GetCompteID(ORVCompteInterface& compte, const Operation& operation,
                      const SousOperation& sousOperation) override;
    void EditResources() override;
    bool RenameResource(short id, const unsigned char* name) override;
    bool GroupResources(const CPArray_T<short>& ids) override;
    bool DeleteResource(short id) override;

private:
    CPResourceSet* mSet;            // not owned
    const ORVUserHandlerRow* mRow;  // static
};

// Over the group's whole set of the list, or over `set` (the whole set or,
// for categories, one of its kind views: the handler then sees only that
// kind).
class ORVUserCategorieHandler : public ORVUserListHandler {
public:
    explicit ORVUserCategorieHandler(ORVUserSetsOwner& group);
    ORVUserCategorieHandler(ORVUserSetsOwner& group, CPResourceSet_T<Categorie>& set);
};

class ORVUserAffectationHandler : public ORVUserListHandler {
public:
    explicit ORVUserAffectationHandler(ORVUserSetsOwner& group);
    ORVUserAffectationHandler(ORVUserSetsOwner& group, CPResourceSet_T<Affectation>& set);
};

// Split lines carry no payment mode.
class ORVUserModeHandler : public ORVUserListHandler {
public:
    explicit ORVUserModeHandler(ORVUserSetsOwner& group);
    ORVUserModeHandler(ORVUserSetsOwner& group, CPResourceSet_T<Mode>& set);
};

// The business lists: over the group's third parties (or deals), or over
// `set`, which may be one of the kind views of the third parties (the
// handler then sees, and merges into, only that kind).
class ORVUserTiersHandler : public ORVUserListHandler {
public:
    explicit ORVUserTiersHandler(ORVUserSetsOwner& group);
    ORVUserTiersHandler(ORVUserSetsOwner& group, CPResourceSet_T<UserTiers>& set);
};

class ORVUserAffairesHandler : public ORVUserListHandler {
public:
    explicit ORVUserAffairesHandler(ORVUserSetsOwner& group);
    ORVUserAffairesHandler(ORVUserSetsOwner& group, CPResourceSet_T<UserAffaire>& set);
};
