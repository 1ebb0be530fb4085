#pragma once
// The criteria detail filters share: a range of dates, an entry of a group
// list, a stored selection, a category or a kind of categories (of an
// account or of the group), a saved filter (of an account or of the group)
// and a budget item. A composite filter derives from one of these and from
// its filter class and attaches itself as its own add-on; the add-on lives
// exactly as long as the filter.
//
// Group criteria match an operation's entries by name: the entry the
// operation's account names is the group's entry of the same name (case
// and diacritics ignored), never the one of the same ID.
//
// Every add-on answers its VAT tests as its plain ones, and appends its text
// to the filter name after ", " when the name already holds something.

#include "app/details/ORVDetailFilter.h"
#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPSubResourceSet.h"

class CPResourceSet;
class ORVSelectionMask;
class ORVUserPreferences;

// A selection block the add-on owns: freed whatever ends its owner's life,
// a failing construction included.
class ORVOwnedSelection {
public:
    ORVOwnedSelection() = default;
    explicit ORVOwnedSelection(Handle selection) : mSelection(selection) {}
    ~ORVOwnedSelection();
    ORVOwnedSelection(const ORVOwnedSelection&) = delete;
    ORVOwnedSelection& operator=(const ORVOwnedSelection&) = delete;

    Handle Get() const { return mSelection; }
    // Takes over `selection`, freeing the block held.
    void Reset(Handle selection);

private:
    Handle mSelection = nullptr;
};

// Operations whose reconciliation date (their date while unreconciled) lies
// in a range of days, both ends included; a split line is judged by its
// operation. A first date of 0 leaves the range open at its start.
class ORVDatesFilterAddOn : public ORVDetailFilterAddOn {
public:
    ORVDatesFilterAddOn(CPDate firstDate, CPDate lastDate) : firstDate(firstDate), lastDate(lastDate) {}

    // The short dates, "first->last", or the last alone for an open start.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    CPDate firstDate;
    CPDate lastDate;
};

// Operations whose entry (in the handler's list) the group knows by name.
// The subclass gives the text.
class ORVNotUndefinedResourceFilterAddOn : public ORVDetailFilterAddOn {
public:
    explicit ORVNotUndefinedResourceFilterAddOn(ORVUserResourceHandler& handler) : handler(handler) {}

    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    ORVUserResourceHandler& handler;  // not owned
};

// Operations whose group entry (found by name) the handler's group set
// holds, read once. The subclass gives the text.
class ORVInResourceSetFilterAddOn : public ORVDetailFilterAddOn {
public:
    explicit ORVInResourceSetFilterAddOn(ORVUserResourceHandler& handler);

    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    ORVUserResourceHandler& handler;  // not owned
    CPResourceSet& userSet;           // not owned
};

// The records a stored selection selects. The add-on takes over the block;
// the split-line marker is taken out of it (it never takes part in the
// matching) and tells whether split lines are listed on their own.
class ORVSelectionFilterAddOn : public ORVDetailFilterAddOn {
public:
    // `name` is the selection's display name (length-prefixed).
    ORVSelectionFilterAddOn(const unsigned char* name, Handle selection, const CPDataEncoding& encoding);

    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    ORVOwnedSelection selection;
    unsigned char name[256] = {};
    CPDataEncoding encoding;
    bool sousOpsSeparees = false;
};

// Operations and split lines of one category of the account.
class ORVCompteCategorieFilterAddOn : public ORVDetailFilterAddOn {
public:
    ORVCompteCategorieFilterAddOn(ORVCompte& compte, short categorieID);

    // The category's name, when the account holds it.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    ORVCompte& compte;           // not owned
    CPResourceSet& categories;   // not owned
    short categorieID;
};

// The categories of one kind (every kind for 0) of a category set, as a
// live view of it: a category whose kind changes enters or leaves at once.
class ORVCategoriesOfTypeSet : public CPSubResourceSet_T<Categorie> {
public:
    ORVCategoriesOfTypeSet(CPResourceSet& categories, TypeOfCategorie typeOfCategorie);

    using CPSubResourceSet_T<Categorie>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Categorie& categorie) override;

private:
    TypeOfCategorie mTypeOfCategorie;
};

// Operations and split lines with a category of that kind in their account;
// never one without category. No text.
class ORVCompteTypeOfCategorieFilterAddOn : public ORVDetailFilterAddOn {
public:
    ORVCompteTypeOfCategorieFilterAddOn(ORVCompte& compte, TypeOfCategorie typeOfCategorie);

    unsigned char* AddToFilterName(unsigned char* name) override { return name; }
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    ORVCategoriesOfTypeSet categoriesOfType;
    ORVCompte& compte;  // not owned
    TypeOfCategorie typeOfCategorie;

private:
    bool IsOfType(short categorie);
};

// The records one saved filter of a list of saved filters selects. A filter
// that does not exist, cannot be read or cannot be converted selects
// nothing.
class ORVSavedFilterAddOn : public ORVDetailFilterAddOn {
public:
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    CPResourceSet& filtres;  // not owned
    short filtreID;
    ORVOwnedSelection selection;
    CPDataEncoding encoding;
    bool sousOpsSeparees = false;

protected:
    ORVSavedFilterAddOn(CPResourceSet& filtres, short filtreID) : filtres(filtres), filtreID(filtreID) {}
    // Takes over the selection converted from the saved filter (none when
    // it could not be), then takes the split-line marker out of it.
    void AdoptSelection(Handle converted);
    // The saved filter as a mask; false when it is absent or damaged.
    bool ReadMask(ORVSelectionMask* mask);
};

class ORVCompteFiltreFilterAddOn : public ORVSavedFilterAddOn {
public:
    ORVCompteFiltreFilterAddOn(ORVCompte& compte, short filtreID);

    ORVCompte& compte;  // not owned
};

// Operations and split lines whose category, named in their account, is the
// group category `categorieID` (its name read again whenever the group's
// categories change); for 0, those without category.
class ORVUserCategorieFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    ORVUserCategorieFilterAddOn(ORVUserPreferences& userPrefs, short categorieID);

    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVUserPreferences& userPrefs;  // not owned
    CPResourceSet& categories;      // not owned
    short categorieID;
    unsigned char categorieName[256] = {};

private:
    void ReadCategorieName();

    ORVUserCategorieHandler mHandler;
};

// Operations and split lines whose category, named in their account, is a
// group category of that kind. Its text goes in front of the name.
class ORVUserTypeOfCategorieFilterAddOn : public ORVDetailFilterAddOn {
public:
    ORVUserTypeOfCategorieFilterAddOn(ORVUserPreferences& userPrefs, TypeOfCategorie typeOfCategorie);

    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    ORVCategoriesOfTypeSet categoriesOfType;
    ORVUserPreferences& userPrefs;  // not owned
    TypeOfCategorie typeOfCategorie;

private:
    // Finds the account's categories by name among those of the kind.
    ORVUserCategorieHandler mHandler;
};

class ORVUserFiltresFilterAddOn : public ORVSavedFilterAddOn {
public:
    ORVUserFiltresFilterAddOn(ORVUserPreferences& userPrefs, short filtreID);

    ORVUserPreferences& userPrefs;  // not owned
};

// Operations and split lines whose category, named in their account, is a
// group category under the budget item `posteID` (under any for 0).
class ORVUserPosteAddOn : public ORVDetailFilterAddOn {
public:
    ORVUserPosteAddOn(ORVUserPreferences& userPrefs, short posteID);

    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    ORVUserPreferences& userPrefs;  // not owned
    CPResourceSet& postes;          // not owned
    CPResourceSet& categories;      // not owned
    short posteID;

private:
    bool IsUnderPoste(short userCategorie);

    ORVUserCategorieHandler mHandler;
};
