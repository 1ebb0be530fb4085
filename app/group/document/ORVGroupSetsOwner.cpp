// The sets' view of the group document: each answer is the document's.

#include "app/group/document/ORVGroupSetsOwner.h"

#include "app/group/document/ORVUserPreferences.h"

// The address of a reference, so the result is never null; it stays valid only as long as the
// group's document does.
ORVUserDocumentInterface* ORVGroupSetsOwner::GetGroupDocument()
{
    return &mGroup.AsUserDocument();
}

// Like the other set getters here, this hands on a reference, not a copy: a change made through it
// reaches the group's set, even though the method is const. Nothing is cached, so each call asks
// the group again.
ORVUserResIndexesSet& ORVGroupSetsOwner::GetResourcesIndexes() const
{
    return mGroup.GetResourcesIndexes();
}

ORVUserPreferencesSet& ORVGroupSetsOwner::GetPreferences() const
{
    return mGroup.GetPreferences();
}

ORVUserColorsSet& ORVGroupSetsOwner::GetColors() const
{
    return mGroup.GetColors();
}

ORVUserComptesSet& ORVGroupSetsOwner::GetComptes() const
{
    return mGroup.GetComptes();
}

// A set apart from the one GetComptes returns, reached through its own call to the group.
ORVUserComptesEventsSet& ORVGroupSetsOwner::GetComptesEvents() const
{
    return mGroup.GetComptesEvents();
}

ORVUserDevisesSet& ORVGroupSetsOwner::GetDevises() const
{
    return mGroup.GetDevises();
}

ORVUserCategoriesSet& ORVGroupSetsOwner::GetCategories() const
{
    return mGroup.GetCategories();
}

ORVUserAffectationsSet& ORVGroupSetsOwner::GetAffectations() const
{
    return mGroup.GetAffectations();
}

ORVUserModesSet& ORVGroupSetsOwner::GetModes() const
{
    return mGroup.GetModes();
}

ORVUserPostesSet& ORVGroupSetsOwner::GetPostes() const
{
    return mGroup.GetPostes();
}

ORVUserPostesExtraSet& ORVGroupSetsOwner::GetPostesExtra() const
{
    return mGroup.GetPostesExtra();
}

ORVUserFiltersSet& ORVGroupSetsOwner::GetFilters() const
{
    return mGroup.GetFilters();
}

// Asked of the group separately from GetFilters: the sets of filters are a resource set of their
// own.
ORVUserFiltersSetsSet& ORVGroupSetsOwner::GetFiltersSets() const
{
    return mGroup.GetFiltersSets();
}

ORVUserTitresSet& ORVGroupSetsOwner::GetTitres() const
{
    return mGroup.GetTitres();
}

ORVUserDicoSet& ORVGroupSetsOwner::GetDico() const
{
    return mGroup.GetDico();
}

ORVUserOpSelectionsSet& ORVGroupSetsOwner::GetOpSelections() const
{
    return mGroup.GetOpSelections();
}

ORVUserColumnsSet& ORVGroupSetsOwner::GetUserColumns() const
{
    return mGroup.GetUserColumns();
}

ORVUserListColumnsSet& ORVGroupSetsOwner::GetListColumns() const
{
    return mGroup.GetListColumns();
}

// Typed as the general CPResourceSet, so callers get only what every resource set offers.
CPResourceSet& ORVGroupSetsOwner::GetCatFamilies() const
{
    return mGroup.GetCatFamilies();
}

// Both pointers are passed on unchecked and nothing is preset here, so after the call they hold
// whatever the group left in them. Test the result before relying on either.
bool ORVGroupSetsOwner::GetColor(short id, RGBColor* color, unsigned char* name)
{
    return mGroup.GetColor(id, color, name);
}

bool ORVGroupSetsOwner::GetThousands() const
{
    return mGroup.GetThousands();
}

short ORVGroupSetsOwner::GetDecimals() const
{
    return mGroup.GetDecimals();
}

// Returned by value: changing the Point does not change the group's position.
Point ORVGroupSetsOwner::GetEnumerationPos() const
{
    return mGroup.GetEnumerationPos();
}

// The vector is neither cleared nor filtered here, so what it already holds is left to the group
// to deal with. No ownership of the pointers is taken or released at this level.
void ORVGroupSetsOwner::GetTitresComptes(std::vector<ORVCompteInterface*>& comptes)
{
    mGroup.GetTitresComptes(comptes);
}

// The question and the notice that follows are independent: CategorieToBeDeleted does not ask this
// first, so a caller that must not delete a used record has to ask before it. The same holds for
// the other pairs below.
bool ORVGroupSetsOwner::CategorieIsUsed(short id, unsigned char* where)
{
    return mGroup.CategorieIsUsed(id, where);
}

// Has no result, so the group cannot refuse the deletion through it.
void ORVGroupSetsOwner::CategorieToBeDeleted(short id)
{
    mGroup.CategorieToBeDeleted(id);
}

bool ORVGroupSetsOwner::AffectationIsUsed(short id, unsigned char* where)
{
    return mGroup.AffectationIsUsed(id, where);
}

void ORVGroupSetsOwner::AffectationToBeDeleted(short id)
{
    mGroup.AffectationToBeDeleted(id);
}

// The ID is not checked against GetModes here; an unknown one reaches the group as it is.
bool ORVGroupSetsOwner::ModeIsUsed(short id, unsigned char* where)
{
    return mGroup.ModeIsUsed(id, where);
}

void ORVGroupSetsOwner::ModeToBeDeleted(short id)
{
    mGroup.ModeToBeDeleted(id);
}

bool ORVGroupSetsOwner::TauxTVAIsUsed(short id, unsigned char* where)
{
    return mGroup.TauxTVAIsUsed(id, where);
}

void ORVGroupSetsOwner::TauxTVAToBeDeleted(short id)
{
    mGroup.TauxTVAToBeDeleted(id);
}

// `where` is the caller's buffer, handed on as received, and its content is the group's to define.
bool ORVGroupSetsOwner::TiersIsUsed(short id, unsigned char* where)
{
    return mGroup.TiersIsUsed(id, where);
}

void ORVGroupSetsOwner::TiersToBeDeleted(short id)
{
    mGroup.TiersToBeDeleted(id);
}

bool ORVGroupSetsOwner::AffaireIsUsed(short id, unsigned char* where)
{
    return mGroup.AffaireIsUsed(id, where);
}

void ORVGroupSetsOwner::AffaireToBeDeleted(short id)
{
    mGroup.AffaireToBeDeleted(id);
}

bool ORVGroupSetsOwner::ArticleIsUsed(short id, unsigned char* where)
{
    return mGroup.ArticleIsUsed(id, where);
}

void ORVGroupSetsOwner::ArticleToBeDeleted(short id)
{
    mGroup.ArticleToBeDeleted(id);
}

// No question stands beside this notice here, unlike the ones above: the caller learns nothing
// about remaining uses.
void ORVGroupSetsOwner::ExternLinkToBeDeleted(short id)
{
    mGroup.ExternLinkToBeDeleted(id);
}

// Also the general set type, as for GetAffaires, while the names are changed through RenameTiers
// and RenameAffaire, which go by way of the group.
CPResourceSet& ORVGroupSetsOwner::GetTiers() const
{
    return mGroup.GetTiers();
}

CPResourceSet& ORVGroupSetsOwner::GetAffaires() const
{
    return mGroup.GetAffaires();
}

// The name is only read and no result comes back, so a caller that needs the name as finally
// stored must read it again from the set.
void ORVGroupSetsOwner::RenameTiers(short id, const unsigned char* name)
{
    mGroup.RenameTiers(id, name);
}

void ORVGroupSetsOwner::RenameAffaire(short id, const unsigned char* name)
{
    mGroup.RenameAffaire(id, name);
}

ORVExternIDResourceSet& ORVGroupSetsOwner::GetExternIDs() const
{
    return mGroup.GetExternIDs();
}

// Not interchangeable with GetDecimals: the two go to different settings of the group.
short ORVGroupSetsOwner::GetArticlesPUDecimals() const
{
    return mGroup.GetArticlesPUDecimals();
}

// A pointer, unlike the set getters, and passed on without a test; callers have to allow for null.
ORVUserInterface* ORVGroupSetsOwner::GetBusinessGroup()
{
    return mGroup.GetBusinessGroup();
}

void ORVGroupSetsOwner::RenameCategorie(short id, const unsigned char* name)
{
    mGroup.RenameCategorie(id, name);
}

void ORVGroupSetsOwner::RenameAffectation(short id, const unsigned char* name)
{
    mGroup.RenameAffectation(id, name);
}

void ORVGroupSetsOwner::RenameMode(short id, const unsigned char* name)
{
    mGroup.RenameMode(id, name);
}

// The caller supplies the buffer, and the returned pointer is the one the group gives back, which
// lets the call stand directly as an argument.
unsigned char* ORVGroupSetsOwner::GetName(unsigned char* name) const
{
    return mGroup.GetName(name);
}

void ORVGroupSetsOwner::SetDefaultPrefsPane(short pane)
{
    mGroup.SetDefaultPrefsPane(pane);
}

// The pointer is untyped and not examined here, so the caller and the group must agree on what it
// points to.
void ORVGroupSetsOwner::EditParametres(void* data)
{
    mGroup.EditParametres(data);
}
