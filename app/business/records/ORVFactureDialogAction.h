#pragma once
// What the invoice dialog is asked to do besides editing a document, and
// the document as it stood before the dialog. The invoice window takes the
// snapshot when it opens the dialog on a document; the dialog fills in the
// booking and the payment the user asked for; the window's handler then
// compares the snapshot with the edited document to create, change or
// remove the operation that books it, and records the payment.
//
// Held in memory only, never stored.

#include "app/records/ORVFacture.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/persistence/CPResourceStorage.h"

class Facture;

struct ORVFactureDialogAction {
    // Nothing asked yet, and the header of `facture` as it stands: its
    // kind, its three numbers (each cut to 12 characters), planned and
    // settled flags, total including tax, payment mode, budget month, deal
    // and assignment.
    explicit ORVFactureDialogAction(const Facture& facture);

    bool bookOperation = false;  // book the document into account `compte`
    CPResID compte = 0;
    bool opPrevu = false;         // the document's own operation is planned, not committed
    bool filled = false;          // the dialog has filled the action
    bool addReglement = false;    // record a payment
    bool payBalance = false;      // of the whole balance, else of `reglementAmount`
    double reglementAmount = 0.0;

    EtatFacture oldEtat = kEtatFacture;
    NumeroFacture oldNumero = {};
    NumeroDevis oldNoDevis = {};
    NumeroBonLivraison oldNoBL = {};
    bool oldPrevu = false;
    double oldTotalTTC = 0.0;
    bool oldSoldee = false;
    CPResID oldMode = 0;
    short oldMois = 0;
    CPResID oldAffaire = 0;
    CPResID oldAffectation = 0;
};
