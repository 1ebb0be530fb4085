// The shared lists' integrity, worked out by ORVGroupIntegrity.

#include "app/group/document/ORVGroupIntegrity.h"
#include "app/group/document/ORVUserPreferences.h"

// Takes no `where`, unlike the IsUsed questions below: a refusal comes back as a bare false, with
// no text to show.
bool ORVUserPreferences::CanDeleteCompte(short id)
{
    return mIntegrity->CanDeleteCompte(id);
}

// The answer is the return value and `where` is a text buffer passed on without its size, so the
// caller must provide the room. The other IsUsed methods share this form.
bool ORVUserPreferences::CategorieIsUsed(short id, unsigned char* where)
{
    return mIntegrity->CategorieIsUsed(id, where);
}

bool ORVUserPreferences::AffectationIsUsed(short id, unsigned char* where)
{
    return mIntegrity->AffectationIsUsed(id, where);
}

bool ORVUserPreferences::ModeIsUsed(short id, unsigned char* where)
{
    return mIntegrity->ModeIsUsed(id, where);
}

bool ORVUserPreferences::TauxTVAIsUsed(short id, unsigned char* where)
{
    return mIntegrity->TauxTVAIsUsed(id, where);
}

bool ORVUserPreferences::TiersIsUsed(short id, unsigned char* where)
{
    return mIntegrity->TiersIsUsed(id, where);
}

bool ORVUserPreferences::AffaireIsUsed(short id, unsigned char* where)
{
    return mIntegrity->AffaireIsUsed(id, where);
}

bool ORVUserPreferences::ArticleIsUsed(short id, unsigned char* where)
{
    return mIntegrity->ArticleIsUsed(id, where);
}

bool ORVUserPreferences::ExternLinkIsUsed(short id, unsigned char* where)
{
    return mIntegrity->ExternLinkIsUsed(id, where);
}

// A separate question from TiersIsUsed, with its own call in the integrity object; the answer to
// one must not be taken for the other.
bool ORVUserPreferences::TiersIsUsedByComptes(short id, unsigned char* where)
{
    return mIntegrity->TiersIsUsedByComptes(id, where);
}

bool ORVUserPreferences::AffaireIsUsedByComptes(short id, unsigned char* where)
{
    return mIntegrity->AffaireIsUsedByComptes(id, where);
}

// Both arguments are short ids, so swapping them compiles and reverses the replacement: the id to
// be replaced comes first. The same holds for the other Change methods.
void ORVUserPreferences::ChangeCategorie(short oldID, short newID)
{
    mIntegrity->ChangeCategorie(oldID, newID);
}

void ORVUserPreferences::ChangeAffectation(short oldID, short newID)
{
    mIntegrity->ChangeAffectation(oldID, newID);
}

void ORVUserPreferences::ChangeMode(short oldID, short newID)
{
    mIntegrity->ChangeMode(oldID, newID);
}

void ORVUserPreferences::ChangeTauxTVA(short oldID, short newID)
{
    mIntegrity->ChangeTauxTVA(oldID, newID);
}

void ORVUserPreferences::ChangeTiers(short oldID, short newID)
{
    mIntegrity->ChangeTiers(oldID, newID);
}

void ORVUserPreferences::ChangeAffaire(short oldID, short newID)
{
    mIntegrity->ChangeAffaire(oldID, newID);
}

void ORVUserPreferences::ChangeArticle(short oldID, short newID)
{
    mIntegrity->ChangeArticle(oldID, newID);
}

// Goes to the integrity object for the shared lists, whereas
// ORVUserListsCompteAccess::RenameCategorie hands the name to a single account.
void ORVUserPreferences::RenameCategorie(short id, const unsigned char* name)
{
    mIntegrity->RenameCategorie(id, name);
}

void ORVUserPreferences::RenameAffectation(short id, const unsigned char* name)
{
    mIntegrity->RenameAffectation(id, name);
}

void ORVUserPreferences::RenameMode(short id, const unsigned char* name)
{
    mIntegrity->RenameMode(id, name);
}

void ORVUserPreferences::RenameTauxTVA(short id, const unsigned char* name)
{
    mIntegrity->RenameTauxTVA(id, name);
}

void ORVUserPreferences::RenameTiers(short id, const unsigned char* name)
{
    mIntegrity->RenameTiers(id, name);
}

void ORVUserPreferences::RenameAffaire(short id, const unsigned char* name)
{
    mIntegrity->RenameAffaire(id, name);
}

void ORVUserPreferences::RenameArticle(short id, const unsigned char* name)
{
    mIntegrity->RenameArticle(id, name);
}

// Returns nothing and so cannot refuse: a caller that must not delete an item in use has to ask
// CategorieIsUsed first. This applies to the other ToBeDeleted methods that have a matching IsUsed
// question.
void ORVUserPreferences::CategorieToBeDeleted(short id)
{
    mIntegrity->CategorieToBeDeleted(id);
}

void ORVUserPreferences::AffectationToBeDeleted(short id)
{
    mIntegrity->AffectationToBeDeleted(id);
}

void ORVUserPreferences::ModeToBeDeleted(short id)
{
    mIntegrity->ModeToBeDeleted(id);
}

void ORVUserPreferences::TauxTVAToBeDeleted(short id)
{
    mIntegrity->TauxTVAToBeDeleted(id);
}

void ORVUserPreferences::TiersToBeDeleted(short id)
{
    mIntegrity->TiersToBeDeleted(id);
}

void ORVUserPreferences::AffaireToBeDeleted(short id)
{
    mIntegrity->AffaireToBeDeleted(id);
}

void ORVUserPreferences::ArticleToBeDeleted(short id)
{
    mIntegrity->ArticleToBeDeleted(id);
}

void ORVUserPreferences::ExternLinkToBeDeleted(short id)
{
    mIntegrity->ExternLinkToBeDeleted(id);
}

// The integrity call reports nothing back, so the answer is true whatever the accounts did with
// the record. The three methods that follow answer in the same way, and their result cannot serve
// as a test of success.
bool ORVUserPreferences::AddCategorieToComptes(short id, const Categorie& record)
{
    mIntegrity->AddCategorieToComptes(id, record);
    return true;
}

bool ORVUserPreferences::AddTiersToComptes(short id, const UserTiers& record)
{
    mIntegrity->AddTiersToComptes(id, record);
    return true;
}

bool ORVUserPreferences::RemoveCategorieFromComptes(short id)
{
    mIntegrity->RemoveCategorieFromComptes(id);
    return true;
}

bool ORVUserPreferences::RemoveTiersFromComptes(short id)
{
    mIntegrity->RemoveTiersFromComptes(id);
    return true;
}

// The category is found by name, not by id, and the poste comes back as a number.
// SetCategoriePoste takes the poste as text, so a value read here cannot be handed straight back
// to it.
bool ORVUserPreferences::GetCategoriePoste(const unsigned char* categorie, short* poste)
{
    return mIntegrity->GetCategoriePoste(categorie, poste);
}

bool ORVUserPreferences::GetCategorieFamily(const unsigned char* categorie, short* family)
{
    return mIntegrity->GetCategorieFamily(categorie, family);
}

bool ORVUserPreferences::SetCategoriePoste(const unsigned char* categorie, const unsigned char* poste, bool create)
{
    return mIntegrity->SetCategoriePoste(categorie, poste, create);
}

// As with the poste, the family is written as text but read as a number by GetCategorieFamily.
// `create` goes through unchanged, and the integrity object acts on it.
bool ORVUserPreferences::SetCategorieFamily(const unsigned char* categorie, const unsigned char* family, bool create)
{
    return mIntegrity->SetCategorieFamily(categorie, family, create);
}

// Takes a list type and a name, the same pair that ORVUserListsAccess::OpenCompte gives to
// ORVGroupIntegrity::HeldOut, for example 'CATE' with a category's former name.
bool ORVUserPreferences::IsHeldOutOfCheck(unsigned int type, const unsigned char* name) const
{
    return mIntegrity->IsHeldOutOfCheck(type, name);
}

bool ORVUserPreferences::RenamesReachMembers() const
{
    return mIntegrity->RenamesReachMembers();
}
