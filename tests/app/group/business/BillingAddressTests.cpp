// The billing address a document takes from its customer's card.

#include <gtest/gtest.h>

#include <string>

#include "app/group/business/ORVBillingAddress.h"
#include "app/records/ORVUserTiers.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

TEST(BillingAddress, ACardWithoutAnAddressGivesTheCustomerAsItNamesIt)
{
    struct Case {
        const char* listName;
        const char* prenom;
        const char* nom;
        const char* street;  // of the card's own billing address
        const char* societe;
        const char* billedPrenom;
        const char* billedNom;
    } cases[] = {
        // The card's own address comes whole, whatever the names.
        {"Atelier Moreau", "Paul", "Moreau", "3 rue Haute", "", "", ""},
        // A name only: the list's name is the one billed.
        {"Atelier Moreau", "", "", "", "", "", "Atelier Moreau"},
        // A contact under another name: the list's name is the company.
        {"Atelier Moreau", "Paul", "Moreau", "", "Atelier Moreau", "Paul", "Moreau"},
        {"Atelier Moreau", "", "Moreau", "", "Atelier Moreau", "", "Moreau"},
        // A contact listed under their own name is no company.
        {"paul moreau", "Paul", "Moreau", "", "", "Paul", "Moreau"},
        {"Moreau", "", "Moreau", "", "", "", "Moreau"},
        // A name longer than the field is cut to it.
        {"Entreprise generale de batiment Moreau et fils", "", "", "", "", "", "Entreprise generale de batiment"},
    };
    for (const Case& c : cases) {
        UserTiers card;
        SetPascal(card.prenom, c.prenom);
        SetPascal(card.nom, c.nom);
        SetPascal(card.facturation.adresse1, c.street);
        const FactureAddress billed = ORVBillingAddressOf(card, PStr(c.listName).bytes);
        if (c.street[0] != 0) {
            EXPECT_TRUE(billed == card.facturation) << c.listName;
            continue;
        }
        EXPECT_EQ(Bytes(billed.societe), c.societe) << c.listName;
        EXPECT_EQ(Bytes(billed.prenom), c.billedPrenom) << c.listName;
        EXPECT_EQ(Bytes(billed.nom), c.billedNom) << c.listName;
        EXPECT_EQ(Bytes(billed.adresse1), "") << c.listName;
    }
}

}  // namespace
