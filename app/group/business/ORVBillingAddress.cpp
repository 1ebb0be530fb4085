/*
 * Takes the billing address stored on the card when there is one, and otherwise builds one from
 * the contact's names and the name in the list. The result is a separate value, so the card stays
 * unchanged.
 */
#include "app/group/business/ORVBillingAddress.h"

#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPStringUtils.h"

namespace {

template <std::size_t N>
void PutText(const unsigned char* text, unsigned char (&field)[N])
{
    // The first byte of a field holds the length, so a field of 32 bytes takes 31 characters.
    CPStrCopy(text, field, static_cast<short>(N - 1));
}

}  // namespace

FactureAddress ORVBillingAddressOf(const UserTiers& card, const unsigned char* listName)
{
    if (!card.facturation.IsEmpty())
        return card.facturation;
    FactureAddress address;
    unsigned char prenom[256];
    unsigned char nom[256];
    ORVReadTextField(card.prenom, prenom);
    ORVReadTextField(card.nom, nom);
    PutText(prenom, address.prenom);
    PutText(nom, address.nom);
    if (!listName || listName[0] == 0)
        return address;
    if (prenom[0] == 0 && nom[0] == 0) {
        PutText(listName, address.nom);
        return address;
    }
    unsigned char full[256];
    CPStrCopy(prenom, full);
    // The space goes in only between two names: a contact with just the last name "Martin" is
    // compared as "Martin", without a leading space.
    if (prenom[0] != 0 && nom[0] != 0)
        CPStrConcat(full, static_cast<unsigned char>(' '));
    CPStrConcat(full, nom, 255);
    if (!CPStrEqual(listName, full, false) && !CPStrEqual(listName, nom, false))
        PutText(listName, address.societe);
    return address;
}
