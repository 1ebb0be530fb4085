#pragma once
// Loan arithmetic: the monthly payment, duration, amount or rate of a loan
// given the others, its amortisation table, and the costs of buying a
// property in France. Amounts are in the caller's currency, rates are
// fractions (0.04 for 4 %), durations are months. A figure within 0.0001 of
// zero counts as zero.

#include <cstdint>

#include "framework/core/CPCollections.h"

// The kind of loan.
enum CPTypeEmprunt : std::int32_t {
    kCPEmpruntAmortissable = 1,  // level monthly payments
    kCPEmpruntInFine = 2,        // interest only, the capital repaid at the end
};

// The borrower's insurance; its value is a yearly rate for kinds 1 and 2
// and a monthly premium for kind 3. Any other kind is no insurance.
enum CPTypeAssuranceEmprunt : std::int32_t {
    kCPAssuranceAucune = 0,
    kCPAssuranceCapitalInitial = 1,  // on the amount borrowed
    kCPAssuranceCapitalDu = 2,       // on the capital still due
    kCPAssuranceForfait = 3,         // a fixed monthly premium
};

// A loan and its results; everything 0 by default.
struct CPEmpruntData {
    double montant = 0;
    CPTypeEmprunt type = static_cast<CPTypeEmprunt>(0);
    double taux = 0;
    std::uint64_t duree = 0;
    CPTypeAssuranceEmprunt typeAssurance = kCPAssuranceAucune;
    double assurance = 0;
    double mensualiteHorsAssurance = 0;
    double mensualiteAssurance = 0;  // payment with insurance less payment without
    double mensualite = 0;           // with insurance
    double totalHorsAssurance = 0;
    double totalAssurance = 0;  // the insurance's cost over the loan
    double total = 0;           // everything repaid, insurance included
    double interets = 0;

    CPEmpruntData() = default;
    CPEmpruntData(double montant, CPTypeEmprunt type, double taux, std::uint64_t duree,
                  CPTypeAssuranceEmprunt typeAssurance, double assurance);
};

// One month of an amortisation table.
struct CPEmpruntAmortissementItem {
    unsigned short mois;  // 1 to 12; today's by default
    unsigned short annee;
    double interets = 0;          // interest part of the payment
    double capital = 0;           // principal part of the payment
    double interetsRestants = 0;  // interest still to pay after this month
    double capitalDu = 0;         // after this payment
    double capitalRembourse = 0;  // up to and with this payment

    CPEmpruntAmortissementItem();
};

// The monthly payment, the total repaid, the interest and the insurance's
// cost of a loan. A negative amount, rate or insurance value counts as 0.
// False, with nothing written, for an unknown kind of loan.
bool CPEmpruntMensualite(double montant, CPTypeEmprunt type, double taux, std::uint64_t mois,
                         CPTypeAssuranceEmprunt typeAssurance, double assurance, double* mensualite, double* total,
                         double* interets, double* coutAssurance);
// The same into `data`: the inputs, the figures without insurance, then
// with it. False when either computation fails, with the figures computed.
bool CPEmpruntMensualite(double montant, CPTypeEmprunt type, double taux, std::uint64_t mois,
                         CPTypeAssuranceEmprunt typeAssurance, double assurance, CPEmpruntData* data);

// The shortest duration, up to 480 months, whose payment rounded to whole
// units fits the budget rounded likewise, with that loan's figures. False,
// with nothing written, when none does.
bool CPEmpruntDuree(double montant, CPTypeEmprunt type, double taux, double budget,
                    CPTypeAssuranceEmprunt typeAssurance, double assurance, std::uint64_t* mois, double* mensualite,
                    double* total, double* interets, double* coutAssurance);

// The amount a monthly payment repays, the exact inverse of the payment.
// False, with nothing written, for an unknown kind of loan and for a loan
// in fine at a zero rate whose insurance on the capital has a zero rate
// (any amount would do).
bool CPEmpruntMontant(double mensualite, CPTypeEmprunt type, double taux, std::uint64_t mois,
                      CPTypeAssuranceEmprunt typeAssurance, double assurance, double* montant, double* total,
                      double* interets, double* coutAssurance);

// The annual rate, between 0 and 1, at which the loan without insurance
// costs `total` in all, within 0.0001. False when no rate in that range
// gives it.
bool CPEmpruntTaux(double montant, CPTypeEmprunt type, double total, std::uint64_t mois, double* taux);

// The month-by-month table of an amortising loan without insurance,
// starting in the given month; it replaces the table's content. False,
// with the table untouched, when the payment cannot be computed or the
// duration passes 65,535 months.
bool CPEmpruntAmortissement(double montant, double taux, unsigned short premierMois, unsigned short premiereAnnee,
                            std::uint64_t mois, CPArray_T<CPEmpruntAmortissementItem>& table);

// The kind of property: 1 and 3 pay the full transfer duties, 2 (a new
// building) the reduced one, any other none.
using CPFraisNotaireTypeDeBien = int;
// Where it lies, which sets the notary's surcharges and the disbursements:
// 1, 2, 3, 4; any other value is treated as 2 and 3 are for the surcharge
// and as 1 for the disbursements.
using CPFraisNotaireLocalisation = int;

// The costs of buying a property at `prix`: transfer duties, registry fee
// (0.1 %, at least 15), notary's emoluments by bands of the price,
// disbursements, and with `deuxPourCent` an item of 2 % of the price; their
// total and its percentage of the price (0 for a price of 0). Null outputs
// are left out.
void CPCalculFraisNotaire(double prix, CPFraisNotaireTypeDeBien typeDeBien, CPFraisNotaireLocalisation localisation,
                          bool deuxPourCent, double* total, double* pourcentage, double* droits,
                          double* salaireConservateur, double* emoluments, double* debours,
                          double* montantDeuxPourCent);
