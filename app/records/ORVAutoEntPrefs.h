#pragma once
// The micro-entrepreneur records of the account group, two numbered
// resources of its preferences set ('PREF'): the activity (1089, 56 bytes)
// and the official scales that turn turnover into contributions and taxes
// (1090, 350 bytes). Amounts are in euros; rates are percentages of
// turnover (13.3 means 13.3 %). Stored layouts are exact; see
// ORVRecordLayout.h for the conversions.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/records/ORVRecordLayout.h"

#pragma pack(push, 1)

// Kinds of activity: 0 none, 1 main activity, 2 secondary activity.
struct ORVUserAutoEntActivitePrefs {
    static constexpr CPResID kPrefsID = 1089;
    static constexpr std::string_view kPrefsName = "Activit\x8E";  // Mac Roman

    CPDate dateCreation = CPGetDate();
    std::int32_t activiteCommerciale = 0;    // sale of goods (BIC)
    std::int32_t prestationServicesBIC = 0;  // services taxed as BIC
    std::int32_t prestationServicesBNC = 0;  // services taxed as BNC
    std::int32_t activiteLiberale = 0;       // liberal profession (BNC), 1 as the main activity
    std::int32_t autre = 0;
    numeric nombrePart = 1.0;            // tax shares of the household
    Montant revenuReference = 0;         // reference income of the tax notice
    Boolean prelevementLiberatoire = 1;  // the flat-rate income tax is chosen
    unsigned char pad1 = 0;
    std::int32_t periodiciteDeclaration = 2;  // 1 monthly, 2 quarterly
    // Vocational training: 0 none, 1 trader, 2 craftsman outside Alsace,
    // 3 craftsman in Alsace, 4 liberal profession.
    std::int32_t formationProfessionnelle = 0;
    Boolean accre = 0;  // the ACCRE relief
    unsigned char pad2 = 0;
    // Pension fund of a liberal profession: 0 RSI, 1 CIPAV. Never swapped:
    // stored files hold it little-endian whatever their byte order.
    std::int32_t assuranceVieillesse = 0;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

// ACCRE 1 to 3 are the three successive periods of the reduced rates. The
// CIPAV and chamber-fee rates came after lastUpdate: a record stored
// without them keeps their defaults.
struct ORVUserAutoEntBaremePrefs {
    static constexpr CPResID kPrefsID = 1090;
    static constexpr std::string_view kPrefsName = "Bar\x8Fmes";  // Mac Roman

    double caMaxiActiviteCommerciale = 81500.0;  // turnover ceilings
    double caMaxiPrestationServicesBIC = 32600.0;
    double caMaxiPrestationServicesBNC = 32600.0;  // services (BNC) or liberal profession
    double caMaxiAutre1 = 0;
    double caMaxiAutre2 = 0;
    double cotSocActiviteCommerciale = 13.3;  // social contributions
    double cotSocPrestationsServicesBIC = 22.9;
    double cotSocPrestationsServicesBNC = 22.9;
    double cotSocActiviteLiberaleRSI = 22.9;
    double cotSocActiviteLiberaleCIPAV = 22.9;
    double preLibActiviteCommerciale = 1.0;  // flat-rate income tax
    double preLibPrestationsServicesBIC = 1.7;
    double preLibPrestationsServicesBNC = 1.7;
    double preLibActiviteLiberaleRSI = 2.2;
    double preLibActiviteLiberaleCIPAV = 2.2;
    double quotientFamilial = 26764.0;  // family-quotient amount per tax share
    double cotSocACCRE1ActiviteCommerciale = 3.4;
    double cotSocACCRE1PrestationsServicesBIC = 5.8;
    double cotSocACCRE1PrestationsServicesBNC = 5.8;
    double cotSocACCRE1ActiviteLiberaleRSI = 5.8;
    double cotSocACCRE2ActiviteCommerciale = 6.7;
    double cotSocACCRE2PrestationsServicesBIC = 11.6;
    double cotSocACCRE2PrestationsServicesBNC = 11.6;
    double cotSocACCRE2ActiviteLiberaleRSI = 11.6;
    double cotSocACCRE3ActiviteCommerciale = 10.0;
    double cotSocACCRE3PrestationsServicesBIC = 17.4;
    double cotSocACCRE3PrestationsServicesBNC = 17.4;
    double cotSocACCRE3ActiviteLiberaleRSI = 17.4;
    double formationProCommercant = 0.1;  // vocational training
    double formationProArtisanHorsAlsace = 0.3;
    double formationProArtisanAlsace = 0.3;
    double formationProLiberalRSI = 0.3;
    Boolean autoUpdate = 1;  // replace the scales from the web service
    unsigned char pad1 = 0;
    // Swapped but never moved to another date origin.
    CPDate lastUpdate = 0;
    double cotSocACCRE1ActiviteLiberaleCIPAV = 5.8;
    double cotSocACCRE2ActiviteLiberaleCIPAV = 11.6;
    double cotSocACCRE3ActiviteLiberaleCIPAV = 17.4;
    double formationProLiberalCIPAV = 0.2;
    double taxeFraisChambreActiviteCommerciale = 0.015;  // chamber-fee tax
    double taxeFraisChambrePrestationsServicesBIC = 0.48;
    double taxeFraisChambrePrestationsServicesBNC = 0.044;
    double taxeFraisChambreActiviteLiberaleRSI = 0;
    double taxeFraisChambreActiviteLiberaleCIPAV = 0;
    double taxeFraisChambreArtisansAchatRevente = 0.22;     // craftsmen buying and reselling
    double taxeFraisChambreArtisansDoubleActivite = 0.007;  // craftsmen with a double activity

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(ORVUserAutoEntActivitePrefs) == 56);
static_assert(offsetof(ORVUserAutoEntActivitePrefs, nombrePart) == 24);
static_assert(offsetof(ORVUserAutoEntActivitePrefs, prelevementLiberatoire) == 40);
static_assert(offsetof(ORVUserAutoEntActivitePrefs, periodiciteDeclaration) == 42);
static_assert(offsetof(ORVUserAutoEntActivitePrefs, accre) == 50);
static_assert(offsetof(ORVUserAutoEntActivitePrefs, assuranceVieillesse) == 52);

static_assert(sizeof(ORVUserAutoEntBaremePrefs) == 350);
static_assert(offsetof(ORVUserAutoEntBaremePrefs, quotientFamilial) == 120);
static_assert(offsetof(ORVUserAutoEntBaremePrefs, formationProLiberalRSI) == 248);
static_assert(offsetof(ORVUserAutoEntBaremePrefs, autoUpdate) == 256);
static_assert(offsetof(ORVUserAutoEntBaremePrefs, lastUpdate) == 258);
static_assert(offsetof(ORVUserAutoEntBaremePrefs, cotSocACCRE1ActiviteLiberaleCIPAV) == 262);
static_assert(offsetof(ORVUserAutoEntBaremePrefs, taxeFraisChambreArtisansDoubleActivite) == 342);
