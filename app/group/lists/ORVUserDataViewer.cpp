/*
 * Carries edits made in a group list into the member accounts' own copies. Adding, changing or
 * deleting lines first goes through the plain data viewer; for a shared list the result is then
 * fanned out by ForEachCompte, which runs a per-account step supplied by the concrete editor.
 * Names, not IDs, link a group entry to an account's copy, so they are read before a change or
 * deletion can lose them. The handler provider routes line operations to the group's handler, and
 * the free functions at the end do the work inside one account.
 */
#include "app/group/lists/ORVUserDataViewer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/application/ORVRecordDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "app/group/lists/ORVUserListsGroup.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPSameName.h"

namespace {

// The questions about member accounts (string list 425).
constexpr short kComptesMessages = 425;
constexpr short kUpdateComptesQuestion = 83;
// Entries of each shared list's message list.
constexpr short kRenameQuestion = 1;
constexpr short kMergeQuestion = 2;
constexpr short kDetailMessages = 603;
constexpr short kOpenProComptesQuestion = 11;

// The whole record `id` of `set`, read over its defaults so that an older,
// shorter stored record keeps the default tail.
std::vector<unsigned char> ReadWhole(CPResourceSet& set, short id, unsigned int* size)
{
    *size = std::max(set.GetResourceSize(), set.GetResourceSize(id));
    // The buffer may be larger than the size reported. With a default size of 100, a stored record
    // of 80 and a minimum buffer of 256, 256 bytes are allocated, *size is 100, and bytes 80 to 99
    // keep their defaults.
    std::vector<unsigned char> record(std::max(*size, set.MinimumRecordBuffer()));
    set.GetDefaultResource(id, record.data());
    set.GetResource(id, record.data(), *size);
    return record;
}

}  // namespace

// --- The editor ------------------------------------------------------------------------------------

ORVUserDataViewer::ORVUserDataViewer(ORVUserListsGroup& group, bool shared, short windowID, short prefsID,
                                     short columnsID)
    : ORVDataViewer(group.GetWindowOwnerSupervisor(), shared, group.GetPageSetup(), windowID,
                    group.GetSetsOwner().GetPreferences(), prefsID, columnsID),
      CPLifeDependant(group.GetLifeControler()),
      mGroup(&group)
{
}

ORVUserDataViewer::~ORVUserDataViewer() = default;

void ORVUserDataViewer::DependantEnding()
{
    Ending();
}

bool ORVUserDataViewer::HasHighlightedLines()
{
    CPArray_T<unsigned int> indexes(16);
    GetUserSelection(indexes);
    return indexes.GetNumItems() > 0;
}

// Returning true means the command is known here, even when it is disabled. The list's own
// commands are answered only once a data provider is set; before that they take the same route as
// any other command.
bool ORVUserDataViewer::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (GetDataProvider()) {
        bool on = false;
        switch (command) {
            case kORVDataCopyToComptesCommand: on = IsShared() && HasHighlightedLines(); break;
            case kORVDataSubListsCommand: {
                CPArray_T<unsigned int> indexes(16);
                GetUserSelection(indexes);
                on = HasSubLists() && indexes.GetNumItems() == 1;
                break;
            }
            case kORVDataSubListsOtherCommand: on = HasSubLists(); break;
            default:
                if (ORVDataViewer::GetCommandState(command, enabled, checked))
                    return true;
                if (auto* group = ORVCurrentGroupCommandHandler())
                    return group->GetCommandState(command, enabled, checked);
                return false;
        }
        if (enabled)
            *enabled = on;
        return true;
    }
    if (ORVDataViewer::GetCommandState(command, enabled, checked))
        return true;
    if (auto* group = ORVCurrentGroupCommandHandler())
        return group->GetCommandState(command, enabled, checked);
    return false;
}

bool ORVUserDataViewer::DoCommand(unsigned long command)
{
    if (GetDataProvider()) {
        switch (command) {
            case kORVDataCopyToComptesCommand: DoCopyToComptes(); return true;
            case kORVDataSubListsCommand: DoSelectSubResources(); return true;
            default: break;
        }
    }
    // The sub-lists command 9053 has no case above, although its state is answered by this class,
    // so it travels on to the data viewer and then to the current group.
    if (ORVDataViewer::DoCommand(command))
        return true;
    if (auto* group = ORVCurrentGroupCommandHandler())
        return group->DoCommand(command);
    return false;
}

unsigned int ORVUserDataViewer::AddLine()
{
    const unsigned int index = ORVDataViewer::AddLine();
    if (index == 0)
        return 0;
    CPFileSpecArray comptes;
    const short count = mGroup->GetComptes(comptes, true);
    CPArray_T<unsigned long long> refs(4);
    // Copying works on references, not positions, so the new line's index is converted first.
    refs.AddItem(DataIndexToDataRef(index));
    ORVUserEntryNames names;
    GetDataRefArrayAsStringArray(refs, names);
    // The order of the tests keeps the question from appearing for an unshared list or a group
    // without members. Both flags are true: a member without the entry gains it, and one that
    // already has that name takes the group's data.
    if (IsShared() && count > 0 && (mUpdateWithoutAsking || CPYesOrNotDialog(kComptesMessages, kUpdateComptesQuestion)))
        DoCopyToComptes(refs, names, true, true);
    if (CPDataViewerListView* list = GetDataListView())
        list->ShowSelection();
    return index;
}

bool ORVUserDataViewer::ModifyLines(CPArray_T<unsigned long long>& refs)
{
    CPFileSpecArray comptes;
    const short count = mGroup->GetComptes(comptes, true);
    ORVUserEntryNames oldNames;
    // Once the dialog has been accepted the list gives only the new names, while members still
    // hold their copies under the old ones.
    GetDataRefArrayAsStringArray(refs, oldNames);
    if (!ORVDataViewer::ModifyLines(refs))
        return false;
    if (!IsShared() || count == 0)
        return true;
    // A name changed in the edit dialog reaches every member whatever the
    // answer below: a member left with the old name would bring it back
    // into the group when it next opens.
    ORVUserEntryNames newNames;
    GetDataRefArrayAsStringArray(refs, newNames);
    for (unsigned int k = 1; k <= refs.GetNumItems(); ++k) {
        unsigned long long ref = 0;
        refs.GetArrayItem(k, &ref);
        // References count from 1 and names from 0, hence k - 1. The comparison is by bytes, so a
        // change of case alone, such as "food" to "Food", is also carried to the members.
        const unsigned char* oldName = oldNames[k - 1].data();
        const unsigned char* newName = newNames[k - 1].data();
        if (newName[0] != 0 && !CPSameBytes(oldName, newName))
            DoRenameInComptes(ref, oldName, newName, comptes);
    }
    // The old names are still passed, although members have just been renamed. For "Food" changed
    // to "Meals", ORVCopyUserEntryToCompte finds no "Food" left and falls back to "Meals". With
    // add false, a member lacking the entry does not gain it.
    if (mUpdateWithoutAsking || CPYesOrNotDialog(kComptesMessages, kUpdateComptesQuestion))
        DoCopyToComptes(refs, oldNames, comptes, false, true);
    return true;
}

bool ORVUserDataViewer::DeleteLines(CPArray_T<unsigned long long>& refs)
{
    CPFileSpecArray comptes;
    const short count = mGroup->GetComptes(comptes, true);
    ORVUserEntryNames names;
    // Names must be collected now, because a deleted entry can no longer give its name.
    GetDataRefArrayAsStringArray(refs, names);
    if (IsShared() && !mGroup->AllComptesOpen(kORVUserEveryCompte)) {
        mGroup->OpenAllComptes(kORVUserEveryCompte, false);
        MoveToFront();
    }
    // The result does not decide what leaves the members. If two of three lines go and one is
    // refused, those two are still removed from the accounts, whatever value is returned.
    const bool result = ORVDataViewer::DeleteLines(refs);
    if (IsShared() && count > 0) {
        // Only what the group let go leaves the members.
        ORVUserEntryNames removed;
        for (unsigned int k = 1; k <= refs.GetNumItems(); ++k) {
            unsigned long long ref = 0;
            refs.GetArrayItem(k, &ref);
            if (names[k - 1][0] != 0 && !StillListed(ref))
                removed.push_back(names[k - 1]);
        }
        if (!removed.empty())
            DoDeleteFromComptes(removed);
    }
    return result;
}

bool ORVUserDataViewer::StillListed(unsigned long long ref)
{
    // For a resource provider the reference is the resource ID, so the set can be asked directly.
    // Any other provider is asked for the line's index, where 0 means the entry is gone.
    if (auto* provider = dynamic_cast<CPDataViewerResourceProvider*>(GetDataProvider()))
        return provider->GetResourceSet().ResourceExists(static_cast<short>(ref));
    return DataRefToDataIndex(ref) != 0;
}

void ORVUserDataViewer::DoCopyToComptes()
{
    if (!IsShared())
        return;
    CPArray_T<unsigned int> indexes(16);
    CPArray_T<unsigned long long> refs(16);
    GetUserSelection(indexes);
    DataIndexToDataRef(indexes, refs);
    if (refs.GetNumItems() == 0)
        return;
    ORVUserEntryNames names;
    // Nothing is being renamed on this path, so the current names also serve as the former names.
    GetDataRefArrayAsStringArray(refs, names);
    DoCopyToComptes(refs, names, true, true);
}

void ORVUserDataViewer::DoCopyToComptes(CPArray_T<unsigned long long>& refs, const ORVUserEntryNames& names, bool add,
                                        bool overwrite)
{
    CPFileSpecArray comptes;
    if (mGroup->GetComptes(comptes, true) == 0)
        return;
    if (mUpdateWithoutAsking) {
        DoCopyToComptes(refs, names, comptes, add, overwrite);
        return;
    }
    // When the dialog is declined, no account is touched.
    CPFileSpecArray chosen;
    if (ORVChooseComptesDialog(comptes, chosen))
        DoCopyToComptes(refs, names, chosen, add, overwrite);
}

// An account found open is used as it stands and left open; one opened here is closed again after
// its step. This keeps a fan-out from closing an account already in use.
template <class Step>
void ORVUserDataViewer::ForEachCompte(CPFileSpecArray& comptes, Step step)
{
    for (CPFileSpec& file : comptes) {
        ORVUserListsCompte* compte = mGroup->GetCompte(file);
        const bool opened = compte == nullptr;
        if (opened)
            compte = mGroup->OpenCompte(file);
        if (compte == nullptr)
            continue;
        try {
            step(*compte);
        } catch (...) {
            // The account opened for this step is closed before the exception goes on. The
            // remaining accounts are then not visited, and those already done keep their changes.
            if (opened)
                mGroup->CloseCompte(compte);
            throw;
        }
        if (opened)
            mGroup->CloseCompte(compte);
    }
}

void ORVUserDataViewer::DoCopyToComptes(CPArray_T<unsigned long long>& refs, const ORVUserEntryNames& names,
                                        CPFileSpecArray& comptes, bool add, bool overwrite)
{
    // The accounts form the outer loop so that each is opened at most once: three entries for four
    // closed accounts cost four openings, not twelve. The second bound keeps k - 1 inside the
    // names if there are fewer of them than references.
    ForEachCompte(comptes, [&](ORVUserListsCompte& compte) {
        for (unsigned int k = 1; k <= refs.GetNumItems() && k <= names.size(); ++k) {
            unsigned long long ref = 0;
            refs.GetArrayItem(k, &ref);
            DoCopyToCompte(ref, names[k - 1].data(), compte, add, overwrite);
        }
    });
}

void ORVUserDataViewer::DoCopyToComptes(unsigned long long ref, const unsigned char* name, CPFileSpecArray& comptes,
                                        bool add, bool overwrite)
{
    ForEachCompte(comptes, [&](ORVUserListsCompte& compte) { DoCopyToCompte(ref, name, compte, add, overwrite); });
}

void ORVUserDataViewer::DoRenameInComptes(unsigned long long ref, const unsigned char* oldName,
                                          const unsigned char* newName, CPFileSpecArray& comptes)
{
    ForEachCompte(comptes, [&](ORVUserListsCompte& compte) { DoRenameInCompte(ref, oldName, newName, compte); });
}

void ORVUserDataViewer::DoDeleteFromComptes(const ORVUserEntryNames& names)
{
    CPFileSpecArray comptes;
    mGroup->GetComptes(comptes, true);
    ForEachCompte(comptes, [&](ORVUserListsCompte& compte) {
        for (const auto& name : names)
            DoDeleteFromCompte(name.data(), compte);
    });
}

// Does nothing by default; an editor with sub-lists overrides it. DoCommand reports the command as
// handled either way.
void ORVUserDataViewer::DoSelectSubResources() {}

bool ORVUserDataViewer::AskRenameLine(unsigned long long ref, short list, CPResourceSet& names)
{
    CPDataViewerDataProvider* provider = GetDataProvider();
    const unsigned int index = DataRefToDataIndex(ref);
    if (provider == nullptr || index == 0)
        return false;
    unsigned char current[256] = {0};
    GetDataRefAsString(ref, current);
    unsigned char name[256];
    // The dialog edits this copy, leaving the current name intact for the comparisons below.
    CPStrCopy(current, name);
    if (!CPAskDialog(list, kRenameQuestion, name) || name[0] == 0)
        return false;
    if (CPStrEqual(name, current, true))
        return false;
    // The entry itself under another spelling is no merge.
    const short existing = CPFindSameName(names, name);
    unsigned char existingName[256] = {0};
    if (existing != 0)
        names.GetResourceName(existing, existingName);
    // Only another entry's name leads to the merge question. Renaming "Food" to "food" finds the
    // entry itself, whose stored name equals the current one, so nothing is asked; typing the name
    // of a different entry asks first, and a refusal leaves both unchanged.
    if (existing != 0 && !CPStrEqual(existingName, current, true) && !CPConfirmDialog(list, kMergeQuestion))
        return false;
    return provider->RenameData(index, name);
}

void ORVUserDataViewer::OfferToOpenProComptes()
{
    if (!mGroup->AllComptesOpen(kORVUserProComptes) && CPYesOrNotDialog(kDetailMessages, kOpenProComptesQuestion))
        mGroup->OpenAllComptes(kORVUserProComptes, true);
}

void ORVUserDataViewer::GetDataRefArrayAsStringArray(CPArray_T<unsigned long long>& refs, ORVUserEntryNames& names)
{
    names.clear();
    for (unsigned int k = 1; k <= refs.GetNumItems(); ++k) {
        unsigned long long ref = 0;
        refs.GetArrayItem(k, &ref);
        // Zero-filled, and pushed even when no name is found, so that names[k - 1] keeps matching
        // reference k.
        std::array<unsigned char, 256> name{};
        GetDataRefAsString(ref, name.data());
        names.push_back(name);
    }
}

// --- The handler provider --------------------------------------------------------------------------

ORVUserDataViewerResourceHandlerProvider::ORVUserDataViewerResourceHandlerProvider(ORVUserResourceHandler& handler,
                                                                                   CPDataStructure& structure)
    : CPDataViewerResourceProvider(handler.GetUserResourceSet(), structure), mHandler(&handler)
{
}

bool ORVUserDataViewerResourceHandlerProvider::ModifyData(unsigned int index)
{
    // The viewer speaks in line positions and the handler in resource IDs; each operation of this
    // provider translates through the set first.
    return mHandler->EditResource(GetResourceSet().GetNthResource(static_cast<short>(index), true));
}

bool ORVUserDataViewerResourceHandlerProvider::DeleteData(unsigned int index)
{
    return mHandler->DeleteResource(GetResourceSet().GetNthResource(static_cast<short>(index), true));
}

bool ORVUserDataViewerResourceHandlerProvider::RenameData(unsigned int index, unsigned char* name)
{
    return mHandler->RenameResource(GetResourceSet().GetNthResource(static_cast<short>(index), true), name);
}

bool ORVUserDataViewerResourceHandlerProvider::GroupData(CPBroadcastArray_T<unsigned int>& lines)
{
    // All positions are turned into IDs before the handler runs, because merging entries can shift
    // the positions of later lines.
    CPArray_T<short> ids(16);
    for (unsigned int k = 1; k <= lines.GetNumItems(); ++k) {
        unsigned int index = 0;
        lines.GetArrayItem(k, &index);
        ids.AddItem(GetResourceSet().GetNthResource(static_cast<short>(index), true));
    }
    return mHandler->GroupResources(ids);
}

// --- The account's side ----------------------------------------------------------------------------

void ORVCopyUserEntryToCompte(CPResourceSet& userSet, short id, const unsigned char* formerName,
                              CPResourceSet& compteSet, ORVUserListsCompte& compte,
                              void (ORVUserListsCompte::*rename)(short, const unsigned char*), bool add, bool overwrite,
                              void (*clear)(void* record))
{
    if (!userSet.ResourceExists(id))
        return;
    unsigned char name[256] = {0};
    userSet.GetResourceName(id, name);
    if (name[0] == 0)
        return;
    // A null or empty former name skips this lookup and leaves the match to the entry's present
    // name.
    short own = formerName && formerName[0] != 0 ? CPFindSameName(compteSet, formerName) : 0;
    if (own != 0) {
        unsigned char ownName[256] = {0};
        compteSet.GetResourceName(own, ownName);
        if (!CPSameBytes(ownName, name)) {
            (compte.*rename)(own, name);
            // The rename may have merged this entry into another, so its ID can no longer be
            // relied on. If the account holds "Food" as 5 and "Meals" as 9, renaming 5 to "Meals"
            // may leave only 9; the lookup below finds the survivor.
            own = 0;
        }
    }
    if (own == 0)
        own = CPFindSameName(compteSet, name);
    unsigned int size = 0;
    if (own != 0) {
        // Without overwrite the account keeps its own data, and the entry counts as present, so it
        // is not added a second time.
        if (overwrite) {
            std::vector<unsigned char> record = ReadWhole(userSet, id, &size);
            compteSet.SetResource(own, record.data(), size);
        }
        return;
    }
    if (!add)
        return;
    std::vector<unsigned char> record = ReadWhole(userSet, id, &size);
    // Works on the local copy, so the group's own record is not changed.
    if (clear)
        clear(record.data());
    // The new ID comes from the account's set, since the group's ID may already belong to another
    // entry there.
    compteSet.AddResource(compteSet.GetUniqueID(), name, record.data(), size, nullptr);
}

void ORVRenameEntryInCompte(CPResourceSet& compteSet, const unsigned char* oldName, const unsigned char* newName,
                            ORVUserListsCompte& compte, void (ORVUserListsCompte::*rename)(short, const unsigned char*))
{
    if (oldName == nullptr || newName == nullptr || newName[0] == 0 || CPSameBytes(oldName, newName))
        return;
    // The lookup ignores case and diacritics, while the test above compares bytes, so a pure
    // spelling change still reaches the account's copy.
    const short own = CPFindSameName(compteSet, oldName);
    if (own == 0)
        return;
    (compte.*rename)(own, newName);
}

void ORVDeleteEntryFromCompte(CPResourceSet& compteSet, const unsigned char* name)
{
    if (name == nullptr || name[0] == 0)
        return;
    const short own = CPFindSameName(compteSet, name);
    // An entry the account's set refuses to release stays there, even though the group has deleted
    // its own.
    if (own != 0 && compteSet.CanRemoveResource(own))
        compteSet.RemoveResource(own);
}
