#pragma once
// The base of the group's list editors: a data viewer window bound to the
// account group that carries the additions, changes, renamings and
// deletions of a list shared with the member accounts into the accounts'
// own copies, and pushes chosen entries into chosen accounts on demand
// (command 9051). The concrete editors give the per-account steps; the
// fan-out over the members, their opening and closing and the questions
// are here. The editor lives no longer than the group: the group's end
// deletes it.
//
// Also the data provider of an editor whose list has a group resource
// handler: the handler's set, with modify, rename, merge and delete going
// through the handler so that the group's checks and questions apply.

#include <array>
#include <vector>

#include "app/displays/ORVDataViewer.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPLifeControler.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/persistence/CPFileUtils.h"

class CPDataStructure;
class ORVUserListsCompte;
class ORVUserListsGroup;
class ORVUserResourceHandler;

// Length-prefixed entry names, one per data reference, in the same order.
using ORVUserEntryNames = std::vector<std::array<unsigned char, 256>>;

class ORVUserDataViewer : public ORVDataViewer, public CPLifeDependant, public CPLifeControler {
public:
    ORVUserDataViewer(ORVUserListsGroup& group, bool shared, short windowID, short prefsID, short columnsID);
    ~ORVUserDataViewer() override;
    // The group closes: the viewer ends (Ending) before the group deletes
    // it.
    void DependantEnding() override;

    ORVUserListsGroup& GetUserPrefs() const { return *mGroup; }

    // 9051 while a line is highlighted in a shared list, 9052 with exactly
    // one line for a list with sub-lists, 9053 for such a list; the rest
    // goes to the data viewer, then to the current group.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // The new line's data index (0 for none); a shared list then offers to
    // copy the entry into chosen members.
    unsigned int AddLine() override;
    // A shared list carries a changed name into every member, then offers
    // to give the members' copies the entries' new data.
    bool ModifyLines(CPArray_T<unsigned long long>& refs) override;
    // The group deletes first (its in-use test and confirmation); only the
    // entries it removed then leave the members of a shared list.
    bool DeleteLines(CPArray_T<unsigned long long>& refs) override;
    using ORVDataViewer::AddLine;
    using ORVDataViewer::DeleteLines;
    using ORVDataViewer::ModifyLines;

    // The highlighted entries, in the list's order, into chosen members;
    // nothing for a list not shared with the members.
    virtual void DoCopyToComptes();
    // The entries into the members the user chooses (all of them, without
    // asking, when the update-without-asking flag is set).
    virtual void DoCopyToComptes(CPArray_T<unsigned long long>& refs, const ORVUserEntryNames& names, bool add,
                                 bool overwrite);
    virtual void DoCopyToComptes(CPArray_T<unsigned long long>& refs, const ORVUserEntryNames& names,
                                 CPFileSpecArray& comptes, bool add, bool overwrite);
    virtual void DoCopyToComptes(unsigned long long ref, const unsigned char* name, CPFileSpecArray& comptes, bool add,
                                 bool overwrite);
    // One group entry into one open account: `name` is the entry's former
    // name, under which the account looks for its copy first.
    virtual void DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte, bool add,
                                bool overwrite) = 0;
    virtual void DoRenameInComptes(unsigned long long ref, const unsigned char* oldName, const unsigned char* newName,
                                   CPFileSpecArray& comptes);
    virtual void DoRenameInCompte(unsigned long long ref, const unsigned char* oldName, const unsigned char* newName,
                                  ORVUserListsCompte& compte) = 0;
    // The named entries from every member account that does not use them.
    virtual void DoDeleteFromComptes(const ORVUserEntryNames& names);
    virtual void DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte) = 0;
    virtual void DoSelectSubResources();
    // The entry's name; empty when there is no such entry.
    virtual void GetDataRefAsString(unsigned long long ref, unsigned char* name) = 0;

    void GetDataRefArrayAsStringArray(CPArray_T<unsigned long long>& refs, ORVUserEntryNames& names);

    bool GetUpdateWithoutAsking() const { return mUpdateWithoutAsking; }
    void SetUpdateWithoutAsking(bool on) { mUpdateWithoutAsking = on; }

protected:
    // The renaming of a line of a list with a handler: the new name asked
    // with entry 1 of `list`, nothing for the same name, a merge into an
    // entry of `names` confirmed with entry 2, then the provider's rename
    // (the group's, which reaches every member).
    bool AskRenameLine(unsigned long long ref, short list, CPResourceSet& names);
    // Before a detail: when some business accounts are closed, offers to
    // open them.
    void OfferToOpenProComptes();

private:
    bool HasHighlightedLines();
    // Whether the entry of that reference is still in the list.
    bool StillListed(unsigned long long ref);
    // Runs `step` on each account of `comptes`, opening a closed one for
    // the time of the step; an account that cannot be opened is skipped.
    template <class Step>
    void ForEachCompte(CPFileSpecArray& comptes, Step step);

    ORVUserListsGroup* mGroup;  // not owned
    bool mUpdateWithoutAsking = false;
};

class ORVUserDataViewerResourceHandlerProvider : public CPDataViewerResourceProvider {
public:
    // Over the handler's group set; neither is owned.
    ORVUserDataViewerResourceHandlerProvider(ORVUserResourceHandler& handler, CPDataStructure& structure);

    ORVUserResourceHandler& GetHandler() const { return *mHandler; }

    bool ModifyData(unsigned int index) override;
    bool DeleteData(unsigned int index) override;
    bool RenameData(unsigned int index, unsigned char* name) override;
    bool GroupData(CPBroadcastArray_T<unsigned int>& lines) override;

private:
    ORVUserResourceHandler* mHandler;  // not owned
};

// The account's side of the three shared lists, over the account's copy of
// a list, entries matched by name (case and diacritics ignored).
//
// Copies the group entry `id` of `userSet` into `compteSet`: the account's
// entry under `formerName`, or else under the entry's name, takes the
// entry's name (through `rename`, which merges into an entry already of
// that name) and, with `overwrite`, its data; with none found and `add`,
// the entry is added under a new ID. `clear` empties what an account keeps
// of its own in an added record.
void ORVCopyUserEntryToCompte(CPResourceSet& userSet, short id, const unsigned char* formerName,
                              CPResourceSet& compteSet, ORVUserListsCompte& compte,
                              void (ORVUserListsCompte::*rename)(short, const unsigned char*), bool add, bool overwrite,
                              void (*clear)(void* record) = nullptr);
// The account's entry `oldName` takes `newName` through `rename`; nothing
// when the account has none or the names are the same bytes.
void ORVRenameEntryInCompte(CPResourceSet& compteSet, const unsigned char* oldName, const unsigned char* newName,
                            ORVUserListsCompte& compte,
                            void (ORVUserListsCompte::*rename)(short, const unsigned char*));
// Removes the account's entry of that name when its set lets it go.
void ORVDeleteEntryFromCompte(CPResourceSet& compteSet, const unsigned char* name);
