/*
 * Decides which operations and split lines a detail filter keeps, one criterion per add-on, and
 * builds the text that names the filter. Each add-on answers one test for a whole operation and
 * one for a split line. Account criteria compare category IDs directly, while group criteria go
 * through a handler that turns an account's entry into a group ID, 0 meaning none. Stored
 * selections and saved filters are prepared once, in the constructor, and then handed to shared
 * matching functions. The add-ons keep references to the account, the group and their sets, which
 * must therefore outlive them.
 */
#include "app/details/ORVDetailFilterAddOns.h"

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserFiltersSets.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The string list read by ORVUserTypeOfCategorieFilterAddOn::AddToFilterName. The three entries
// below are positions in that list, so they must change together with it.
constexpr int kAddOnTypeStrings = 350;
constexpr int kAddOnDepenseEntry = 4;   // "Dépense"
constexpr int kAddOnRecetteEntry = 7;   // "Recette"
constexpr int kAddOnEpargneEntry = 70;  // "Epargne"

// ", " when the name holds something, then `text`; nothing for no text.
void AddOnAppend(unsigned char* name, const unsigned char* text)
{
    // Strings are length-prefixed, so byte 0 is the length. Leaving early for an empty text keeps
    // a lone separator out of the name.
    if (text[0] == 0)
        return;
    if (name[0] > 0) {
        // The prefix 2 counts the comma and the space. A name "Foo" given the text "Bar" becomes
        // "Foo, Bar", and an empty name becomes just "Bar".
        unsigned char separator[] = "\x02, ";
        CPStrConcat(name, separator);
    }
    CPStrConcat(name, text);
}

// The name of record `id` of `set` after ", ", when the set holds it.
void AddOnAppendRecordName(unsigned char* name, CPResourceSet& set, short id)
{
    // A record missing from the set leaves the name untouched, separator included, so a deleted
    // category or filter simply drops out of the text.
    if (!set.ResourceExists(id))
        return;
    unsigned char text[256] = {};
    AddOnAppend(name, set.GetResourceName(id, text));
}

CPResourceSet_T<Categorie>& AddOnCategoriesOf(CPResourceSet& categories)
{
    // A cast to a reference cannot give null: a set that is not a set of Categorie throws
    // std::bad_cast, which ends the construction of the add-on asking for it.
    return dynamic_cast<CPResourceSet_T<Categorie>&>(categories);
}

}  // namespace

// The selection block ------------------------------------------------------------

ORVOwnedSelection::~ORVOwnedSelection()
{
    if (mSelection)
        CPDisposeHandle(mSelection);
}

void ORVOwnedSelection::Reset(Handle selection)
{
    // Being handed the block already held must not free it, or mSelection would be left pointing
    // at a disposed block.
    if (mSelection && mSelection != selection)
        CPDisposeHandle(mSelection);
    mSelection = selection;
}

// Dates ------------------------------------------------------------------------

unsigned char* ORVDatesFilterAddOn::AddToFilterName(unsigned char* name)
{
    // Starts out empty because the parts below are concatenated to it. `date` is only a work
    // buffer for one converted date at a time.
    unsigned char text[256] = {};
    unsigned char date[256];
    // A first date of 0 means an open start, so neither a date nor the arrow is written and the
    // text is the last date alone.
    if (firstDate != 0) {
        CPStrConcat(text, CPDateToShortString(firstDate, date));
        unsigned char arrow[] = "\x02->";
        CPStrConcat(text, arrow);
    }
    CPStrConcat(text, CPDateToShortString(lastDate, date));
    AddOnAppend(name, text);
    return name;
}

bool ORVDatesFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface&, unsigned int, const Operation& op)
{
    const CPDate date = op.GetDatePointe();
    // Only the start can be open: 0 skips the lower comparison, while the last date is compared
    // whatever its value. A date equal to either end compares as 0 and passes both tests.
    return (firstDate == 0 || CPCompareDates(date, firstDate, false) >= 0) &&
           CPCompareDates(date, lastDate, false) <= 0;
}

bool ORVDatesFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index,
                                                   const Operation& op, unsigned int, const SousOperation&)
{
    return OperationIsConcerned(compte, index, op);
}

// Group entries ------------------------------------------------------------------

bool ORVNotUndefinedResourceFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                              const Operation& op)
{
    // The handler answers 0 when it finds no group entry for the operation, so a non-zero ID is
    // the whole test.
    return handler.GetUserID(compte, op) != 0;
}

bool ORVNotUndefinedResourceFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                                  const Operation& op, unsigned int,
                                                                  const SousOperation& sousOp)
{
    return handler.GetUserID(compte, op, sousOp) != 0;
}

ORVInResourceSetFilterAddOn::ORVInResourceSetFilterAddOn(ORVUserResourceHandler& handler)
    : handler(handler), userSet(handler.GetUserResourceSet())
{
}

bool ORVInResourceSetFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                       const Operation& op)
{
    const short id = handler.GetUserID(compte, op);
    // The 0 test comes first because 0 stands for "no group entry" and is not an ID to look up.
    // The set is held by reference, so the lookup sees its contents as they are at the time of the
    // test.
    return id != 0 && userSet.ResourceExists(id);
}

bool ORVInResourceSetFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                           const Operation& op, unsigned int,
                                                           const SousOperation& sousOp)
{
    // The split line is resolved by its own entry, with the operation as context, so it can pass
    // where its operation fails and the other way round.
    const short id = handler.GetUserID(compte, op, sousOp);
    return id != 0 && userSet.ResourceExists(id);
}

// Stored selection ---------------------------------------------------------------

ORVSelectionFilterAddOn::ORVSelectionFilterAddOn(const unsigned char* selectionName, Handle selectionBlock,
                                                 const CPDataEncoding& selectionEncoding)
    : selection(selectionBlock), encoding(selectionEncoding)
{
    // With a null name the member stays an empty string, and AddToFilterName then adds nothing.
    if (selectionName)
        CPStrCopy(selectionName, name);
    // Runs once, before any matching, and changes the block in place. The test on the handle keeps
    // a null block away from the call and leaves the flag false.
    sousOpsSeparees = selection.Get() && RemoveSousOperationCriteria(selection.Get(), encoding);
}

unsigned char* ORVSelectionFilterAddOn::AddToFilterName(unsigned char* filterName)
{
    AddOnAppend(filterName, name);
    return filterName;
}

bool ORVSelectionFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int, const Operation& op)
{
    // The block goes to the matching function as it is, null included. ORVSavedFilterAddOn differs
    // here: it rejects every record itself when it has no block.
    return ::OperationIsSelected(&compte, op, selection.Get(), encoding);
}

bool ORVSelectionFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                       const Operation& op, unsigned int, const SousOperation& sousOp)
{
    return ::SousOperationIsSelected(&compte, op, sousOp, selection.Get(), encoding);
}

// Account category -----------------------------------------------------------------

ORVCompteCategorieFilterAddOn::ORVCompteCategorieFilterAddOn(ORVCompte& compte, short categorieID)
    : compte(compte), categories(ORVCompteStoreOf(compte).GetCategories()), categorieID(categorieID)
{
}

unsigned char* ORVCompteCategorieFilterAddOn::AddToFilterName(unsigned char* name)
{
    AddOnAppendRecordName(name, categories, categorieID);
    return name;
}

bool ORVCompteCategorieFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface&, unsigned int, const Operation& op)
{
    // Compares plain account IDs and ignores the account passed in, so it is meaningful only for
    // operations of the account the filter was built on. An ID of 0 selects the operations without
    // category.
    return op.categorie == categorieID;
}

bool ORVCompteCategorieFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface&, unsigned int, const Operation&,
                                                             unsigned int, const SousOperation& sousOp)
{
    return sousOp.categorie == categorieID;
}

// Categories of one kind -------------------------------------------------------------

ORVCategoriesOfTypeSet::ORVCategoriesOfTypeSet(CPResourceSet& categories, TypeOfCategorie typeOfCategorie)
    : CPSubResourceSet_T<Categorie>(AddOnCategoriesOf(categories)), mTypeOfCategorie(typeOfCategorie)
{
}

bool ORVCategoriesOfTypeSet::IsConcerned(const unsigned char*, const Categorie& categorie)
{
    // Kind 0 lets every category through. Any other value must equal the category's own kind, so a
    // view built for kCategorieDepense leaves out a kCategorieRecette category.
    return mTypeOfCategorie == 0 || categorie.type == mTypeOfCategorie;
}

ORVCompteTypeOfCategorieFilterAddOn::ORVCompteTypeOfCategorieFilterAddOn(ORVCompte& compte,
                                                                         TypeOfCategorie typeOfCategorie)
    : categoriesOfType(ORVCompteStoreOf(compte).GetCategories(), typeOfCategorie),
      compte(compte),
      typeOfCategorie(typeOfCategorie)
{
}

bool ORVCompteTypeOfCategorieFilterAddOn::IsOfType(short categorie)
{
    // The 0 test comes first so that an operation without category fails even for kind 0. For kind
    // 0 the set is not asked: category 12 passes without a lookup. For another kind, 12 must be in
    // the view.
    return categorie != 0 && (typeOfCategorie == 0 || categoriesOfType.ResourceExists(categorie));
}

bool ORVCompteTypeOfCategorieFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface&, unsigned int,
                                                               const Operation& op)
{
    return IsOfType(op.categorie);
}

bool ORVCompteTypeOfCategorieFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface&, unsigned int,
                                                                   const Operation&, unsigned int,
                                                                   const SousOperation& sousOp)
{
    return IsOfType(sousOp.categorie);
}

// Saved filters -----------------------------------------------------------------------

unsigned char* ORVSavedFilterAddOn::AddToFilterName(unsigned char* name)
{
    AddOnAppendRecordName(name, filtres, filtreID);
    return name;
}

bool ORVSavedFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int, const Operation& op)
{
    // A null block is how the constructors record a filter that could not be read or converted, so
    // it is tested before the matching function is called.
    return selection.Get() && ::OperationIsSelected(&compte, op, selection.Get(), encoding);
}

bool ORVSavedFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int, const Operation& op,
                                                   unsigned int, const SousOperation& sousOp)
{
    return selection.Get() && ::SousOperationIsSelected(&compte, op, sousOp, selection.Get(), encoding);
}

bool ORVSavedFilterAddOn::ReadMask(ORVSelectionMask* mask)
{
    if (!filtres.ResourceExists(filtreID))
        return false;
    // Only CPException becomes a false result; any other exception leaves through the derived
    // constructor. After false the mask's contents must not be used, and both callers skip the
    // conversion in that case.
    try {
        // The mask sets take a mask object through their untyped entry.
        filtres.GetResource(filtreID, mask, sizeof *mask);
    } catch (const CPException&) {
        return false;  // a damaged stored filter: it selects nothing
    }
    return true;
}

void ORVSavedFilterAddOn::AdoptSelection(Handle converted)
{
    // Shared by the account and group constructors, which differ only in the document they convert
    // with. The marker is removed after the block is taken over, so the block already has an owner
    // if that call throws.
    selection.Reset(converted);
    sousOpsSeparees = selection.Get() && RemoveSousOperationCriteria(selection.Get(), encoding);
}

ORVCompteFiltreFilterAddOn::ORVCompteFiltreFilterAddOn(ORVCompte& compte, short filtreID)
    : ORVSavedFilterAddOn(ORVCompteStoreOf(compte).GetFilters(), filtreID), compte(compte)
{
    ORVSelectionMask mask;
    Handle converted = nullptr;
    // Either failure ends with a null handle: ReadMask returning false leaves the initial null,
    // and a refused conversion is reset whatever it stored. AdoptSelection then records an add-on
    // that selects nothing.
    if (ReadMask(&mask) && !mask.ConvertMaskToSelection(&converted, encoding, ORVCompteInterfaceOf(compte)))
        converted = nullptr;
    AdoptSelection(converted);
}

ORVUserFiltresFilterAddOn::ORVUserFiltresFilterAddOn(ORVUserPreferences& userPrefs, short filtreID)
    : ORVSavedFilterAddOn(ORVUserStoreOf(userPrefs).GetFilters(), filtreID), userPrefs(userPrefs)
{
    ORVSelectionMask mask;
    Handle converted = nullptr;
    // Same steps as for an account filter, with the group's document as the context of the
    // conversion. The `encoding` member used here is also the one given to the matching functions
    // later.
    if (ReadMask(&mask) &&
        !mask.ConvertMaskToSelection(&converted, encoding, ORVUserDocumentOf(userPrefs)))
        converted = nullptr;
    AdoptSelection(converted);
}

// Group category ---------------------------------------------------------------------

ORVUserCategorieFilterAddOn::ORVUserCategorieFilterAddOn(ORVUserPreferences& userPrefs, short categorieID)
    : userPrefs(userPrefs),
      categories(ORVUserStoreOf(userPrefs).GetCategories()),
      categorieID(categorieID),
      mHandler(ORVUserSetsOwnerOf(userPrefs))
{
    // The name is read before listening starts because the tests depend on it from the first call;
    // the listener then keeps it current.
    ReadCategorieName();
    categories.AddListener(this, true);
}

void ORVUserCategorieFilterAddOn::ReadCategorieName()
{
    // Cleared first, so a category that has been deleted leaves an empty name instead of its old
    // one. The tests take an empty name as "selects nothing" when the ID is not 0.
    categorieName[0] = 0;
    if (categorieID != 0 && categories.ResourceExists(categorieID))
        categories.GetResourceName(categorieID, categorieName);
}

void ORVUserCategorieFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    // Any resource message from this set causes a new read, whichever record it concerns. ID 0 has
    // no name to refresh.
    if (message == kCPResourceMessage && from == &categories && categorieID != 0)
        ReadCategorieName();
}

unsigned char* ORVUserCategorieFilterAddOn::AddToFilterName(unsigned char* name)
{
    AddOnAppend(name, categorieName);
    return name;
}

bool ORVUserCategorieFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                       const Operation& op)
{
    // "Without category" is read from the account's own field, not from the handler. The handler
    // also gives 0 for a category the group does not know, and such an operation does have a
    // category.
    if (categorieID == 0)
        return op.categorie == 0;
    return categorieName[0] != 0 && mHandler.GetUserID(compte, op) == categorieID;
}

bool ORVUserCategorieFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                           const Operation& op, unsigned int,
                                                           const SousOperation& sousOp)
{
    // Looks at the split line's own category: a line without one passes even if its operation has
    // one.
    if (categorieID == 0)
        return sousOp.categorie == 0;
    return categorieName[0] != 0 && mHandler.GetUserID(compte, op, sousOp) == categorieID;
}

// Group categories of one kind --------------------------------------------------------

ORVUserTypeOfCategorieFilterAddOn::ORVUserTypeOfCategorieFilterAddOn(ORVUserPreferences& userPrefs,
                                                                     TypeOfCategorie typeOfCategorie)
    : categoriesOfType(ORVUserStoreOf(userPrefs).GetCategories(), typeOfCategorie),
      userPrefs(userPrefs),
      typeOfCategorie(typeOfCategorie),
      mHandler(ORVUserSetsOwnerOf(userPrefs), categoriesOfType)
{
}

unsigned char* ORVUserTypeOfCategorieFilterAddOn::AddToFilterName(unsigned char* name)
{
    int entry = 0;
    switch (typeOfCategorie) {
        case kCategorieDepense: entry = kAddOnDepenseEntry; break;
        case kCategorieRecette: entry = kAddOnRecetteEntry; break;
        case kCategorieEpargne: entry = kAddOnEpargneEntry; break;
        // Any other kind, 0 included, adds no text and returns the name unchanged.
        default: return name;
    }
    unsigned char text[256];
    CPStrGet(kAddOnTypeStrings, entry, text);
    // The roles are swapped here: the existing name is appended to the kind's text and the result
    // copied back. "Foo" becomes "Dépense, Foo", and an empty name becomes "Dépense" with no
    // separator.
    AddOnAppend(text, name);
    return CPStrCopy(text, name);
}

bool ORVUserTypeOfCategorieFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                             const Operation& op)
{
    // The handler searches only categoriesOfType, so a group category of another kind gives 0 just
    // like an unknown name. mHandler is built from that view, so the view must stay declared
    // before it: members are initialised in declaration order.
    return mHandler.GetUserID(compte, op) != 0;
}

bool ORVUserTypeOfCategorieFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                                 const Operation& op, unsigned int,
                                                                 const SousOperation& sousOp)
{
    return mHandler.GetUserID(compte, op, sousOp) != 0;
}

// Budget item -------------------------------------------------------------------------

ORVUserPosteAddOn::ORVUserPosteAddOn(ORVUserPreferences& userPrefs, short posteID)
    : userPrefs(userPrefs),
      postes(ORVUserStoreOf(userPrefs).GetPostes()),
      categories(ORVUserStoreOf(userPrefs).GetCategories()),
      posteID(posteID),
      mHandler(ORVUserSetsOwnerOf(userPrefs))
{
}

unsigned char* ORVUserPosteAddOn::AddToFilterName(unsigned char* name)
{
    AddOnAppendRecordName(name, postes, posteID);
    return name;
}

bool ORVUserPosteAddOn::IsUnderPoste(short userCategorie)
{
    short poste = 0;
    // Fails when the category is unknown to the group, when no parent is found for it, or when the
    // parent is 0. This comes before the posteID test, so "any item" still requires an item.
    if (userCategorie == 0 || !postes.GetSupResourceID(userCategorie, &poste) || poste == 0)
        return false;
    // With posteID 0, a category under item 5 passes; with posteID 3 it does not.
    return posteID == 0 || poste == posteID;
}

bool ORVUserPosteAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int, const Operation& op)
{
    // Two steps: the handler finds the group category for the operation's own, then IsUnderPoste
    // looks up the budget item above it.
    return IsUnderPoste(mHandler.GetUserID(compte, op));
}

bool ORVUserPosteAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int, const Operation& op,
                                                 unsigned int, const SousOperation& sousOp)
{
    return IsUnderPoste(mHandler.GetUserID(compte, op, sousOp));
}
