#pragma once
// The records exchanged with the accountant's software: one journal-entry
// line, one line of an expense and receipt book with the accounting line
// derived from it, and one line of a downloaded bank statement. Texts are
// length-prefixed Mac Roman strings; a date is a CPDate (0 for none); an
// amount is a double. They live in memory only; store texts through
// CPComptaSetText so that each stays within its field.

#include <cstdint>

#include "framework/accounting/CPComptaCompte.h"
#include "framework/core/CPDate.h"

// One journal-entry line. Dates default to today.
struct CPComptaEcriture {
    CPDate creation;              // the source operation's creation date
    std::uint32_t mouvement = 0;  // the entry's movement number
    CPDate date;
    unsigned char journal[5] = {};  // at most 4 characters
    CPComptaCompte compte;          // the account debited or credited
    unsigned char libelle[256] = {};
    double debit = 0;
    double credit = 0;
    unsigned char devise[4] = {};  // currency code, at most 3 characters
    double montantEuro = 0;        // signed amount in euros
    unsigned char noPiece[15] = {};
    unsigned char lettrage[4] = {};  // matching code, at most 3 characters
    CPComptaCompte centralisateur;   // collective account of `compte`
    CPComptaCompte auxiliaire;       // third party's account
    CPComptaCompte analytique;       // analytic section
    // The booking the line belongs to: the lines made for one operation in
    // one pass share it, and no other line of the array that gathers them
    // does; 0 for a line made otherwise (read from a file).
    std::uint32_t booking = 0;
    // A line of an account kept in another currency than the reference
    // one of its group: `debit` and `credit` stay in the account's
    // currency, `devise`, and `montantReference` is the line's amount in
    // the reference currency at its operation's rate, never negative, on
    // the line's side. False and 0 on a line in the reference currency.
    bool enDevise = false;
    // A third party's or the bank's line: its reference amount is its own
    // amount converted and rounded, never the one that takes an entry's
    // rounding difference, so that the same foreign amount gives the same
    // reference amount in an invoice and in its payment.
    bool referenceFixed = false;
    double montantReference = 0;

    CPComptaEcriture();

    // The counterpart line: debit and credit exchanged, the euro amount
    // negated.
    void SwitchDebCred();
    // "E", "EUR" or "XEU" exactly.
    bool IsEnEuros() const;
};

// One line of the expense and receipt book of a liberal profession.
struct CPComptaDepenseRecette {
    CPDate creation;
    std::uint32_t mouvement = 0;  // the source operation's record ID
    CPDate date;
    unsigned char journal[5] = {};
    unsigned char libelle[256] = {};
    CPComptaCompte compte;  // the category's account
    // The operation's gross amount, VAT included: negative for an expense,
    // positive for a receipt.
    double montant = 0;
    double montantTva = 0;
    double tauxTva = 0;  // percent
    unsigned char codeTva[256] = {};
    short pourcentage = 100;  // professional share, percent
    unsigned char modePaiement[256] = {};
    unsigned char noPiece[15] = {};
    CPComptaCompte tiers;   // the third party's account and name
    CPComptaCompte banque;  // the bank account holding the operation
    bool pointe = false;    // reconciled
    CPDate datePointe;
    unsigned char nomTiers[256] = {};

    CPComptaDepenseRecette();
};

// An accounting line derived from an expense and receipt line; the fields
// mean what they mean there.
struct CPComptaDepRecEcriture {
    CPDate creation = 0;
    std::uint32_t mouvement = 0;
    CPDate date;
    unsigned char libelle[256] = {};
    unsigned char journal[5] = {};
    CPComptaCompte compte;
    double montant = 0;
    double montantTva = 0;
    double tauxTva = 0;
    unsigned char codeTva[256] = {};
    short pourcentage = 100;
    unsigned char modePaiement[256] = {};
    unsigned char noPiece[15] = {};
    bool pointe = false;

    CPComptaDepRecEcriture();
};

// One line delivered by an online statement download.
struct CPComptaReleveItem {
    enum : unsigned char {
        kNone = 0,
        kSolde = 1,      // a balance
        kOperation = 2,  // an operation
        kCarte = 3,      // a pending card operation
    };

    unsigned char type = kNone;
    CPDate date = 0;
    unsigned char libelle[256] = {};
    unsigned char devise[4] = {};
    double montant = 0;
    double montantEuro = 0;
    unsigned char noPiece[15] = {};
};
