#pragma once
// A fixed asset of the business edition ('IMMO' set of the account group,
// 44 bytes) and its depreciation, straight-line or declining-balance with
// the French fiscal coefficients, for one fiscal year at a time. Stored
// layout is exact; see ORVRecordLayout.h for the conversions.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVRecordLayout.h"

using ImmobilisationType = unsigned char;
enum : ImmobilisationType {
    kImmobilisationNone = 0,
    kImmobilisationLineaire = 1,   // straight-line
    kImmobilisationDegressif = 2,  // declining-balance
};

#pragma pack(push, 1)

struct Immobilisation {
    CPDate dateAchat = CPGetDate();  // purchase date
    Montant montantAchat = 0;
    ImmobilisationType type = kImmobilisationNone;
    unsigned char pad1 = 0;
    std::int32_t duree = 60;         // depreciation period in months
    numeric pourcentagePro = 100.0;  // professional part, percent
    Boolean sortie = 0;              // the asset has left the business
    unsigned char pad2 = 0;
    CPDate dateSortie = 0;
    Montant montantCession = 0;  // disposal price
    CPResID colorID = 0;
    // Straight-line fractions of a year count 30-day months over 360 days
    // instead of calendar days over 365.
    Boolean calcul360 = 0;
    unsigned char pad3 = 0;

    // The professional part of the purchase (the depreciable base) and of
    // the disposal price. Amounts are rounded to the group's decimals.
    double GetMontantAchat() const;
    double GetMontantCession() const;
    // The yearly rate in percent (100 over the years of `duree`, times the
    // coefficient for a declining asset; 100 without a period).
    double GetTaux() const;
    double GetCoeffDegressif() const;
    // The purchase date (straight-line), the first day of the purchase
    // month (declining), else 0.
    CPDate GetDebutAmortissement() const;
    // The first and last days of depreciation, at noon, for fiscal years
    // closing on the day and month of `cloture`; nothing is written for a
    // type other than straight-line or declining.
    void GetPeriodeAmortissement(CPDate cloture, CPDate* debut, CPDate* fin) const;
    // For the fiscal year holding `date`: the annuity, the depreciation of
    // the earlier years and the net book value at the end of the part of the
    // year up to `date`. False, writing nothing, for a date before the start
    // of depreciation or a type other than straight-line or declining.
    bool GetAmortissement(CPDate date, CPDate cloture, double* dotation, double* cumul, double* vnc) const;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(Immobilisation) == 44);
static_assert(offsetof(Immobilisation, montantAchat) == 4);
static_assert(offsetof(Immobilisation, duree) == 14);
static_assert(offsetof(Immobilisation, pourcentagePro) == 18);
static_assert(offsetof(Immobilisation, dateSortie) == 28);
static_assert(offsetof(Immobilisation, montantCession) == 32);
static_assert(offsetof(Immobilisation, colorID) == 40);
static_assert(offsetof(Immobilisation, calcul360) == 42);
