#pragma once
// What the group's sets see of the group document that owns them: its sets,
// by the getters the document hands them out with, and how it shows amounts. The document implements
// it; a set keeps it as a plain reference and never owns the group.

#include <vector>

#include "app/records/ORVUserTiers.h"
#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPDrawingTypes.h"

class CPResourceSet;
class ORVCompteInterface;

class ORVUserResIndexesSet;
class ORVUserPreferencesSet;
class ORVUserColorsSet;
class ORVUserComptesSet;
class ORVUserComptesEventsSet;
class ORVUserDevisesSet;
class ORVUserCategoriesSet;
class ORVUserAffectationsSet;
class ORVUserModesSet;
class ORVUserPostesSet;
class ORVUserPostesExtraSet;
class ORVUserFiltersSet;
class ORVUserFiltersSetsSet;
class ORVUserTitresSet;
class ORVUserDicoSet;
class ORVUserOpSelectionsSet;
class ORVUserColumnsSet;
class ORVUserListColumnsSet;
class ORVUserDocumentInterface;
class ORVUserInterface;

class ORVUserSetsOwner {
public:
    virtual ~ORVUserSetsOwner() = default;

    // The group document whose sets these are; null for an owner that is
    // not a group document (a test's).
    virtual ORVUserDocumentInterface* GetGroupDocument() { return nullptr; }

    // The order set: every ordered set asks for it while it is built.
    virtual ORVUserResIndexesSet& GetResourcesIndexes() const = 0;
    virtual ORVUserPreferencesSet& GetPreferences() const = 0;
    virtual ORVUserColorsSet& GetColors() const = 0;
    virtual ORVUserComptesSet& GetComptes() const = 0;
    virtual ORVUserComptesEventsSet& GetComptesEvents() const = 0;
    virtual ORVUserDevisesSet& GetDevises() const = 0;
    virtual ORVUserCategoriesSet& GetCategories() const = 0;
    virtual ORVUserAffectationsSet& GetAffectations() const = 0;
    virtual ORVUserModesSet& GetModes() const = 0;
    virtual ORVUserPostesSet& GetPostes() const = 0;
    virtual ORVUserPostesExtraSet& GetPostesExtra() const = 0;
    virtual ORVUserFiltersSet& GetFilters() const = 0;
    virtual ORVUserFiltersSetsSet& GetFiltersSets() const = 0;
    virtual ORVUserTitresSet& GetTitres() const = 0;
    virtual ORVUserDicoSet& GetDico() const = 0;
    virtual ORVUserOpSelectionsSet& GetOpSelections() const = 0;
    virtual ORVUserColumnsSet& GetUserColumns() const = 0;
    virtual ORVUserListColumnsSet& GetListColumns() const = 0;
    // The category families: a tree whose sub-records are the categories.
    virtual CPResourceSet& GetCatFamilies() const = 0;
    // False when the colour table has no entry `id`; otherwise the colour
    // and, when `name` is given, the entry's name.
    virtual bool GetColor(short id, RGBColor* color, unsigned char* name) = 0;
    // Whether the group's amounts are shown with digit grouping.
    virtual bool GetThousands() const = 0;
    virtual short GetDecimals() const = 0;
    // Where the group's list dialogs open.
    virtual Point GetEnumerationPos() const = 0;

    // The open accounts that take part in the group's portfolio, in member
    // order: a member whose entry has its `titres` flag set and whose
    // account is open and not closing. None is opened here.
    virtual void GetTitresComptes(std::vector<ORVCompteInterface*>& comptes) = 0;

    // The shared lists' integrity: whether an entry is used (the where-used
    // text, at most 255 characters, goes to `where`), and the clearing of
    // an entry from everything that refers to it, run before its removal.
    virtual bool CategorieIsUsed(short id, unsigned char* where) = 0;
    virtual void CategorieToBeDeleted(short id) = 0;
    virtual bool AffectationIsUsed(short id, unsigned char* where) = 0;
    virtual void AffectationToBeDeleted(short id) = 0;
    virtual bool ModeIsUsed(short id, unsigned char* where) = 0;
    virtual void ModeToBeDeleted(short id) = 0;
    // The business lists: the same pair for the VAT rates, third parties,
    // deals and articles, and the clearing of a directory from the third
    // parties that name it.
    virtual bool TauxTVAIsUsed(short id, unsigned char* where) = 0;
    virtual void TauxTVAToBeDeleted(short id) = 0;
    virtual bool TiersIsUsed(short id, unsigned char* where) = 0;
    virtual void TiersToBeDeleted(short id) = 0;
    virtual bool AffaireIsUsed(short id, unsigned char* where) = 0;
    virtual void AffaireToBeDeleted(short id) = 0;
    virtual bool ArticleIsUsed(short id, unsigned char* where) = 0;
    virtual void ArticleToBeDeleted(short id) = 0;
    virtual void ExternLinkToBeDeleted(short id) = 0;
    // The third parties ('CLFO') and deals ('AFFA'), and their renames,
    // which merge as the other shared lists' do.
    virtual CPResourceSet& GetTiers() const = 0;
    virtual CPResourceSet& GetAffaires() const = 0;
    virtual void RenameTiers(short id, const unsigned char* name) = 0;
    virtual void RenameAffaire(short id, const unsigned char* name) = 0;
    // The outside identifiers of the third parties ('EXID').
    virtual ORVExternIDResourceSet& GetExternIDs() const = 0;
    // The unit-price decimals of the articles.
    virtual short GetArticlesPUDecimals() const = 0;
    // The group as the business editors see it; null for a group without
    // business records, whose editors then open nothing.
    virtual ORVUserInterface* GetBusinessGroup() { return nullptr; }

    // What the group's resource handlers ask of it: the renaming of an
    // entry, which merges it into an entry already bearing the new name and
    // reaches the member accounts; the group's name; its settings window,
    // opened on a given pane.
    virtual void RenameCategorie(short id, const unsigned char* name) = 0;
    virtual void RenameAffectation(short id, const unsigned char* name) = 0;
    virtual void RenameMode(short id, const unsigned char* name) = 0;
    virtual unsigned char* GetName(unsigned char* name) const = 0;
    virtual void SetDefaultPrefsPane(short pane) = 0;
    virtual void EditParametres(void* data) = 0;
};
