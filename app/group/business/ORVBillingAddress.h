#pragma once
// The billing address a document takes from its customer's card.

#include "app/records/ORVFacture.h"

struct UserTiers;

// The card's billing address; for a card without one, the customer as the
// card names it, so that no document is addressed to no one: its contact's
// first and last names under the customer's name in the list as company
// (unless that name is the contact's own), or the list's name alone as the
// last name. Each text is cut to its field.
FactureAddress ORVBillingAddressOf(const UserTiers& card, const unsigned char* listName);
