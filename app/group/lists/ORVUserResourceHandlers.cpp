/*
 * Implements the operations that tie an entry of a shared group list to its copies in the
 * accounts. Lookups go from an operation's field to the account's entry, then by name to the
 * group's entry. Renames and merges both end in one of the group's rename methods, and deletion
 * first asks the group whether the entry is used. The list handlers differ only by a constant row
 * of member pointers and numbers, which the shared Ask methods receive as arguments.
 */
#include "app/group/lists/ORVUserResourceHandlers.h"

#include <algorithm>
#include <vector>

#include "app/group/lists/ORVUserListMessages.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/records/ORVCompteInterface.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSameName.h"

namespace {

// The settings panes the handlers open.
constexpr short kModesPane = 5;
constexpr short kCategoriesPane = 6;
constexpr short kAffectationsPane = 7;
constexpr short kTiersPane = 16;
constexpr short kAffairesPane = 17;

// The group's entry of the same name as the account's entry `compteID`.
short UserIDOf(CPResourceSet& compteSet, CPResourceSet& userSet, short compteID)
{
    // ID 0 stands for no entry, so it never reaches the set.
    if (compteID == 0 || !compteSet.ResourceExists(compteID))
        return 0;
    unsigned char name[256] = {0};
    compteSet.GetResourceName(compteID, name);
    // An unnamed entry matches nothing. Otherwise an account's entry 12 named "Loyer" gives 40 if
    // the group holds "Loyer" under 40.
    return name[0] == 0 ? 0 : CPFindSameName(userSet, name);
}

}  // namespace

// The base

short ORVUserResourceHandler::GetUserID(ORVCompteInterface& compte, const Operation& operation)
{
    return UserIDOf(GetCompteResourceSet(compte), GetUserResourceSet(), GetCompteID(compte, operation));
}

short ORVUserResourceHandler::GetUserID(ORVCompteInterface& compte, const Operation& operation,
                                        const SousOperation& sousOperation)
{
    return UserIDOf(GetCompteResourceSet(compte), GetUserResourceSet(), GetCompteID(compte, operation, sousOperation));
}

unsigned char* ORVUserResourceHandler::GetResourcesName(unsigned char* name)
{
    return GetUserResourceSet().GetResourceSetName(name);
}

unsigned char* ORVUserResourceHandler::GetPreferencesCommandName(unsigned char* name)
{
    return GetResourcesName(name);
}

unsigned char* ORVUserResourceHandler::GetSortCommandName(unsigned char* name)
{
    // The set's name needs a buffer of its own, since the prefix is written into `name` first.
    unsigned char setName[256];
    GetResourcesName(setName);
    CPStrCopy(CPString("Trier les "), name);
    return CPStrConcat(name, setName);
}

void ORVUserResourceHandler::SortResources()
{
    GetUserResourceSet().SortResources();
}

bool ORVUserResourceHandler::EditResource(short id)
{
    CPResourceSet& set = GetUserResourceSet();
    if (!set.ResourceExists(id))
        return false;
    unsigned char name[256];
    set.GetResourceName(id, name);
    return set.ModifyResource(id, name, nullptr);
}

// Lets the editor write the new name, then replays the change as a rename. If "Loyer" becomes
// "Bail", the entry goes back to "Loyer" and the handler is asked to rename it to "Bail".
bool ORVEditUserResource(ORVUserResourceHandler& handler, short id)
{
    CPResourceSet& set = handler.GetUserResourceSet();
    if (!set.ResourceExists(id))
        return false;
    unsigned char before[256] = {0};
    set.GetResourceName(id, before);
    if (!handler.EditResource(id))
        return false;
    unsigned char after[256] = {0};
    set.GetResourceName(id, after);
    // Compares bytes, not names in the loose sense, so a change of case or accent alone still goes
    // through the rename.
    if (CPSameBytes(before, after))
        return true;
    // The rename has to start from the former name, the one the members' copies still bear.
    set.SetResourceName(id, before);
    // The entry is written again only when the handler refused. After an accepted rename it may
    // have been merged into another and its ID be gone.
    if (!handler.RenameResource(id, after))
        set.SetResourceName(id, after);
    return true;
}

bool ORVUserResourceHandler::RenameResource(short, const unsigned char*)
{
    return false;
}

bool ORVUserResourceHandler::GroupResources(const CPArray_T<short>&)
{
    return false;
}

bool ORVUserResourceHandler::DeleteResource(short id)
{
    GetUserResourceSet().RemoveResource(id);
    return true;
}

bool ORVUserResourceHandler::CompteIDExistsInUserSet(ORVCompteInterface& compte, short compteID)
{
    return UserIDOf(GetCompteResourceSet(compte), GetUserResourceSet(), compteID) != 0;
}

bool ORVUserResourceHandler::CopyFromUserToCompte(short id, ORVCompteInterface& compte)
{
    CPResourceSet& user = GetUserResourceSet();
    if (!user.ResourceExists(id))
        return false;
    // The whole record, read over its defaults: an older, shorter stored
    // record keeps the default tail.
    const unsigned int size = std::max(user.GetResourceSize(), user.GetResourceSize(id));
    // The buffer may be larger than what is copied: with a current size of 80, a stored size of 64
    // and a minimum of 256, it holds 256 bytes but only 80 count as the record. The defaults must
    // be read first, or they would cover the stored values.
    std::vector<unsigned char> record(std::max(size, user.MinimumRecordBuffer()));
    user.GetDefaultResource(id, record.data());
    user.GetResource(id, record.data(), size);
    unsigned char name[256];
    user.GetResourceName(id, name);

    CPResourceSet& own = GetCompteResourceSet(compte);
    // The account's entry is found by name, as its ID need not be the group's. False therefore
    // means either that the group has no such entry or that an existing copy was overwritten.
    if (const short existing = CPFindSameName(own, name); existing != 0) {
        own.SetResource(existing, record.data(), size);
        return false;
    }
    // The new ID comes from the account's set, where the group's ID may already belong to another
    // entry.
    own.AddResource(own.GetUniqueID(), name, record.data(), size, nullptr);
    return true;
}

// A given name is used without a question; a null one opens the dialog on the current name.
// Cancelling, an empty name or a missing entry returns false before the group's rename is called.
bool ORVUserResourceHandler::AskRename(short id, const unsigned char* name, short list,
                                       void (ORVUserSetsOwner::*rename)(short, const unsigned char*))
{
    CPResourceSet& set = GetUserResourceSet();
    if (!set.ResourceExists(id))
        return false;
    unsigned char newName[256] = {0};
    if (name) {
        CPStrCopy(name, newName);
    } else {
        set.GetResourceName(id, newName);
        if (!CPAskDialog(list, 1, newName))
            return false;
    }
    if (newName[0] == 0)
        return false;
    (GetUserPrefs().*rename)(id, newName);
    return true;
}

bool ORVUserResourceHandler::AskGroup(const CPArray_T<short>& ids, short list,
                                      void (ORVUserSetsOwner::*rename)(short, const unsigned char*))
{
    CPResourceSet& set = GetUserResourceSet();
    unsigned char prompt[256];
    CPStrGet(list, 5, prompt);
    Point position = GetUserPrefs().GetEnumerationPos();
    short chosen = 0;
    // The target is picked from the handler's whole set and need not be among `ids`.
    if (!CPChooseResource(prompt, set, &chosen, false, &position) || !set.ResourceExists(chosen))
        return false;
    unsigned char chosenName[256];
    set.GetResourceName(chosen, chosenName);
    // Each entry merges through the group's rename: its records move to the
    // chosen one, the members merge their copies and the entry goes last.
    std::vector<short> merged;
    // Items are numbered from 1. The chosen entry is left out, as it must survive, and duplicates
    // are dropped: 4, 7, 7, 9 with 7 chosen leaves 4 and 9. Collecting first keeps the merges
    // independent of the caller's array.
    for (unsigned n = 1, count = ids.GetNumItems(); n <= count; ++n) {
        short id = 0;
        ids.GetArrayItem(n, &id);
        if (id != chosen && std::find(merged.begin(), merged.end(), id) == merged.end())
            merged.push_back(id);
    }
    // Existence is tested again before each merge because an earlier one may have removed entries.
    // Renaming to a name the chosen entry already bears is what makes the group merge the two.
    for (short id : merged)
        if (set.ResourceExists(id))
            (GetUserPrefs().*rename)(id, chosenName);
    return true;
}

bool ORVUserResourceHandler::AskDelete(short id, short list, bool (ORVUserSetsOwner::*isUsed)(short, unsigned char*))
{
    CPResourceSet& set = GetUserResourceSet();
    if (!set.ResourceExists(id))
        return false;
    // The buffer goes in holding the group's name, which the alert shows unless the used-by test
    // writes another there.
    unsigned char where[256] = {0};
    GetUserPrefs().GetName(where);
    unsigned char text[256];
    // An entry in use is never removed here: the user gets an alert with no choice to go on.
    if ((GetUserPrefs().*isUsed)(id, where)) {
        CPStrGet(list, 3, text);
        CPStrInsertVar(text, 1, where);
        CPAlertDialog(text);
        return false;
    }
    unsigned char name[256];
    set.GetResourceName(id, name);
    CPStrGet(list, 4, text);
    CPStrInsertVar(text, 1, name);
    // A refusal returns false with the set untouched.
    if (!CPConfirmDialog(text))
        return false;
    set.RemoveResource(id);
    return true;
}

void ORVUserResourceHandler::OpenSettingsPane(short pane)
{
    // The pane is selected beforehand because the call that opens the settings is not told which
    // one to show.
    GetUserPrefs().SetDefaultPrefsPane(pane);
    GetUserPrefs().EditParametres(nullptr);
}

// The lists

namespace {

// The values follow the field order of ORVUserHandlerRow. The pane and the message list are both
// shorts, as the three renames share one type, so a swapped pair would still compile.
const ORVUserHandlerRow kCategoriesRow{&ORVCompteInterface::GetCategories,
                                       &Operation::categorie,
                                       &SousOperation::categorie,
                                       kCategoriesPane,
                                       kCategoriesMessagesList,
                                       &ORVUserSetsOwner::RenameCategorie,
                                       &ORVUserSetsOwner::CategorieIsUsed};
const ORVUserHandlerRow kAffectationsRow{&ORVCompteInterface::GetAffectations,
                                         &Operation::affectation,
                                         &SousOperation::affectation,
                                         kAffectationsPane,
                                         kAffectationsMessagesList,
                                         &ORVUserSetsOwner::RenameAffectation,
                                         &ORVUserSetsOwner::AffectationIsUsed};
const ORVUserHandlerRow kTiersRow{&ORVCompteInterface::GetTiers,
                                  &Operation::tiers,
                                  &SousOperation::tiers,
                                  kTiersPane,
                                  kTiersMessagesList,
                                  &ORVUserSetsOwner::RenameTiers,
                                  &ORVUserSetsOwner::TiersIsUsed};
const ORVUserHandlerRow kAffairesRow{&ORVCompteInterface::GetAffaires,
                                     &Operation::affaire,
                                     &SousOperation::affaire,
                                     kAffairesPane,
                                     kAffairesMessagesList,
                                     &ORVUserSetsOwner::RenameAffaire,
                                     &ORVUserSetsOwner::AffaireIsUsed};
// The null split-line field makes the split-line lookup answer 0, and so GetUserID finds no group
// entry for it.
const ORVUserHandlerRow kModesRow{&ORVCompteInterface::GetModes,
                                  &Operation::mode,
                                  nullptr,
                                  kModesPane,
                                  kModesMessagesList,
                                  &ORVUserSetsOwner::RenameMode,
                                  &ORVUserSetsOwner::ModeIsUsed};

}  // namespace

// Keeps the addresses of the set and the row, not copies. The row must therefore have static
// storage, as the ones above do.
ORVUserListHandler::ORVUserListHandler(ORVUserSetsOwner& group, CPResourceSet& set, const ORVUserHandlerRow& row)
    : ORVUserResourceHandler(group), mSet(&set), mRow(&row)
{
}

CPResourceSet& ORVUserListHandler::GetCompteResourceSet(ORVCompteInterface& compte)
{
    // The parentheses are required: a call binds tighter than `.*`, so the member pointer must be
    // applied to the account first.
    return (compte.*mRow->compteSet)();
}

short ORVUserListHandler::GetCompteID(ORVCompteInterface&, const Operation& operation)
{
    return operation.*mRow->operationField;
}

short ORVUserListHandler::GetCompteID(ORVCompteInterface&, const Operation&, const SousOperation& sousOperation)
{
    // The null test must come first, since applying a null member pointer is undefined behaviour.
    return mRow->sousOperationField ? sousOperation.*mRow->sousOperationField : 0;
}

void ORVUserListHandler::EditResources()
{
    OpenSettingsPane(mRow->settingsPane);
}

bool ORVUserListHandler::RenameResource(short id, const unsigned char* name)
{
    // A null name makes the rename interactive; the row supplies the question and the group
    // method.
    return AskRename(id, name, mRow->messagesList, mRow->rename);
}

bool ORVUserListHandler::GroupResources(const CPArray_T<short>& ids)
{
    return AskGroup(ids, mRow->messagesList, mRow->rename);
}

bool ORVUserListHandler::DeleteResource(short id)
{
    return AskDelete(id, mRow->messagesList, mRow->isUsed);
}

// Delegates to the constructor below with the group's whole set, so that the row is named in one
// place.
ORVUserCategorieHandler::ORVUserCategorieHandler(ORVUserSetsOwner& group)
    : ORVUserCategorieHandler(group, group.GetCategories())
{
}

ORVUserCategorieHandler::ORVUserCategorieHandler(ORVUserSetsOwner& group, CPResourceSet_T<Categorie>& set)
    : ORVUserListHandler(group, set, kCategoriesRow)
{
}

ORVUserAffectationHandler::ORVUserAffectationHandler(ORVUserSetsOwner& group)
    : ORVUserAffectationHandler(group, group.GetAffectations())
{
}

ORVUserAffectationHandler::ORVUserAffectationHandler(ORVUserSetsOwner& group, CPResourceSet_T<Affectation>& set)
    : ORVUserListHandler(group, set, kAffectationsRow)
{
}

ORVUserModeHandler::ORVUserModeHandler(ORVUserSetsOwner& group) : ORVUserModeHandler(group, group.GetModes()) {}

ORVUserModeHandler::ORVUserModeHandler(ORVUserSetsOwner& group, CPResourceSet_T<Mode>& set)
    : ORVUserListHandler(group, set, kModesRow)
{
}

ORVUserTiersHandler::ORVUserTiersHandler(ORVUserSetsOwner& group)
    : ORVUserListHandler(group, group.GetTiers(), kTiersRow)
{
}

// Lookups, the merge chooser and the existence tests all go through `set`, so an entry outside a
// narrower view counts as missing.
ORVUserTiersHandler::ORVUserTiersHandler(ORVUserSetsOwner& group, CPResourceSet_T<UserTiers>& set)
    : ORVUserListHandler(group, set, kTiersRow)
{
}

ORVUserAffairesHandler::ORVUserAffairesHandler(ORVUserSetsOwner& group)
    : ORVUserListHandler(group, group.GetAffaires(), kAffairesRow)
{
}

// The set passed here replaces the group's own for lookups and removal, while renames and used-by
// tests still go to `group`.
ORVUserAffairesHandler::ORVUserAffairesHandler(ORVUserSetsOwner& group, CPResourceSet_T<UserAffaire>& set)
    : ORVUserListHandler(group, set, kAffairesRow)
{
}
