// The invoice dialog's action record: the snapshot of the document taken
// before the dialog, and nothing asked until the dialog fills it.

#include <gtest/gtest.h>

#include "app/business/records/ORVFactureDialogAction.h"
#include "app/records/ORVFactureObject.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

TEST(FactureDialogAction, AQuotesSnapshotKeepsItsNumbersAfterTheDocumentBecomesAnInvoice)
{
    Facture facture;
    FactureHeader& h = facture.header;
    h.etat = kEtatDevis;
    SetPascal(h.no_devis, "D-2026-004");
    SetPascal(h.no_bl, "BL-7");
    h.prevu = 3;  // any non-zero byte is set
    h.soldee = 0;
    h.total_ttc = 1234.56;
    h.mode = 4;
    h.mois = 11;
    h.affaire = 7;
    h.affectation = 9;
    const ORVFactureDialogAction action(facture);

    // The dialog turns the quote into an invoice and numbers it.
    h.etat = kEtatFacture;
    SetPascal(h.numero, "F-2026-010");
    SetPascal(h.no_devis, "");
    h.total_ttc = 99;

    EXPECT_EQ(action.oldEtat, kEtatDevis);
    EXPECT_EQ(Bytes(action.oldNoDevis), "D-2026-004");
    EXPECT_EQ(Bytes(action.oldNumero), "");
    EXPECT_EQ(Bytes(action.oldNoBL), "BL-7");
    EXPECT_TRUE(action.oldPrevu);
    EXPECT_FALSE(action.oldSoldee);
    EXPECT_EQ(action.oldTotalTTC, 1234.56);
    EXPECT_EQ(action.oldMode, 4);
    EXPECT_EQ(action.oldMois, 11);
    EXPECT_EQ(action.oldAffaire, 7);
    EXPECT_EQ(action.oldAffectation, 9);
}

TEST(FactureDialogAction, AFreshActionAsksNoBookingAndNoPayment)
{
    Facture facture;
    facture.header.soldee = 1;
    SetPascal(facture.header.numero, "F-1");
    // A length byte past the field's room (a damaged record) is cut to it.
    facture.header.no_bl[0] = 200;
    const ORVFactureDialogAction action(facture);
    EXPECT_FALSE(action.filled);
    EXPECT_FALSE(action.bookOperation);
    EXPECT_EQ(action.compte, 0);
    EXPECT_FALSE(action.opPrevu);
    EXPECT_FALSE(action.addReglement);
    EXPECT_FALSE(action.payBalance);
    EXPECT_EQ(action.reglementAmount, 0.0);
    EXPECT_TRUE(action.oldSoldee);
    EXPECT_EQ(Bytes(action.oldNumero), "F-1");
    EXPECT_EQ(action.oldNoBL[0], 12);
}

}  // namespace
