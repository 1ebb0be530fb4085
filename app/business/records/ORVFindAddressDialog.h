#pragma once
// The search of one contact in an outside address book: the user picks a
// criterion ("Société", "Nom", "Prénom", "Code postal", "Ville"), types the
// beginning of the text and clicks "Chercher" (an empty text lists the
// whole book), then chooses one of the contacts found, which the panel
// under the list shows in full. Dialog 1509.

#include <cstdint>

#include "app/records/ORVFacture.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/internet/CPAddressBook.h"

class ORVUserInterface;

// The items of dialog 1509.
enum ORVFindAddressItem : short {
    kORVFindAddressOK = 1,
    kORVFindAddressCancel = 2,
    kORVFindAddressCriterion = 3,
    kORVFindAddressText = 4,
    kORVFindAddressSearch = 5,
    kORVFindAddressList = 6,
    kORVFindAddressContact = 7,
};

// The criteria, the entries of the criterion pop-up.
enum ORVFindAddressCriterion : short {
    kORVFindBySociete = 1,
    kORVFindByNom = 2,
    kORVFindByPrenom = 3,
    kORVFindByCodePostal = 4,
    kORVFindByVille = 5,
};

// One contact found: the book's reference of its entry, its company, last
// and first name and first postal address, and its SIRET.
struct ORVContactInfos {
    CPAddressBookRef entryRef = 0;
    FactureAddress address;
    unsigned char siret[10] = {0};  // at most 9 characters
};

// The list of the contacts found, one row each (row r is contact r + 1),
// in columns that follow the criterion.
class ORVFindAddressListItem : public CPDialogListItem {
public:
    ORVFindAddressListItem(CPDialog* dialog, short item, ORVUserInterface& group,
                           CPArray_T<ORVContactInfos>& contacts, bool focus);
    ~ORVFindAddressListItem() override;

    void SetSortOrder(short criterion);
    short GetSortOrder() const { return mSortOrder; }
    void DrawLine(CPGraphicEnv* env, std::int64_t row, Rect rect, bool selected) override;

private:
    ORVUserInterface& mGroup;
    CPArray_T<ORVContactInfos>& mContacts;  // the dialog's
    short mSortOrder = kORVFindBySociete;
};

// The contact chosen, or while there is none, the comment of the last
// search.
class ORVFindAddressDisplayItem : public CPDialogCustomItem {
public:
    ORVFindAddressDisplayItem(CPDialog* dialog, short item, ORVUserInterface& group, const ORVContactInfos* contact,
                              const bool* chosen);
    ~ORVFindAddressDisplayItem() override;

    void SetComment(const unsigned char* comment);
    void SetSortOrder(short criterion);
    void Draw(CPGraphicEnv* env, Rect rect) override;

private:
    ORVUserInterface& mGroup;
    const ORVContactInfos* mContact;  // the dialog's
    const bool* mChosen;              // the dialog's
    unsigned char mComment[256] = {0};
    short mSortOrder = kORVFindBySociete;
};

// Runs the search titled `title` over `book`: true when the user confirmed
// a contact, whose reference is then written into *ref; false after
// "Annuler". `position` is not used.
bool ORVFindAddressDialog(const unsigned char* title, ORVUserInterface& group, CPAddressBook& book,
                          CPAddressBookRef* ref, Point* position);
