#pragma once
// One period of the VAT statement (a month, a quarter or a year, as the
// group's VAT settings cut them): the boxes worked out from the operations,
// the declared boxes and the differences carried to its end. In memory
// only.
//
// The computed boxes that the operations fill are also kept as exact sums
// in millionths of a unit: a line removed takes out exactly what it put in,
// and a sum does not depend on the order of the lines.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPDate.h"

enum : TypeDeclarationTVA {
    kDeclarationMensuelle = 0,
    kDeclarationTrimestrielle = 1,
    kDeclarationAnnuelle = 2,
};

// The kinds of VAT rate (`affectation`).
enum : AffectationTVA {
    kTVAVentes = 1,
    kTVALivraisonCEE = 2,
    kTVAExportHorsCEE = 3,
    kTVAAchats = 4,  // deductible VAT
    kTVAAcquisitionCEE = 5,
    kTVAImportHorsCEE = 6,  // no effect on the statement
    kTVAPaiement = 7,       // VAT payments and refunds
    kTVAAchatPrestationCEE = 8,
    kTVAAutreOpNonImposable = 9,
};
// The rates (`typeOfTaux`) and what is taxed (`typeOfTVA`).
enum : TypeOfTauxTVA { kTVATauxNormal = 1, kTVATauxReduit = 2, kTVATauxNormalDOM = 3, kTVATauxReduitDOM = 4 };
enum : TypeOfTVA { kTVABiens = 1, kTVAServices = 2 };

// The computed boxes the lines add to.
enum ORVTVABox : unsigned char {
    kBoxVentes,
    kBoxAcquisitionCEE,
    kBoxAchatPrestationCEE,
    kBoxLivraisonCEE,
    kBoxExportHorsCEE,
    kBoxAutreOpNonImposable,
    kBoxBaseN,
    kBoxTvaN,
    kBoxBaseR,
    kBoxTvaR,
    kBoxBaseNDom,
    kBoxTvaNDom,
    kBoxBaseRDom,
    kBoxTvaRDom,
    kBoxTvaAcquisitionCEE,
    kBoxTvaAchatPrestationCEE,
    kBoxTvaDedImmo,
    kBoxTvaDed,
    kBoxTvaReversee,
    kBoxTvaRemboursee,
    kORVTVABoxCount,
};

// An amount as millionths of a unit, and back.
std::int64_t ORVTVAMillionths(double amount);
double ORVTVAFromMillionths(std::int64_t millionths);
// An amount of a declaration by its field's offset: the record is packed,
// so its amounts are copied in and out, never reached through a pointer.
using ORVTVAField = std::size_t;
double ORVTVAGet(const DeclarationTVA& declaration, ORVTVAField field);
void ORVTVASet(DeclarationTVA& declaration, ORVTVAField field, double value);
// The declaration's field of a box.
ORVTVAField ORVTVABoxField(ORVTVABox box);

struct ORVCalculTVAItem {
    TypeDeclarationTVA type = kDeclarationMensuelle;
    unsigned short year = 0;
    short period = 0;  // month 1-12, quarter 1-4, or 1 for a year
    bool hasAchatPrestationCEE = false;
    bool hasAcquisitionCEE = false;
    DeclarationTVA computed;     // "TVA constatée"
    DeclarationTVA declared;     // "TVA déclarée": stored declarations, or the forecast
    DeclarationTVA outstanding;  // "Encours de TVA"
    short declarationID = 0;     // the linked stored declaration; 0 for none
    bool forecast = false;
    std::int64_t sums[kORVTVABoxCount] = {};  // the computed boxes, exact

    // Monthly, the current year and month.
    ORVCalculTVAItem();
    ORVCalculTVAItem(TypeDeclarationTVA type, unsigned short year, unsigned short month);

    // The period number of a month under the item's type; 0 for an unknown
    // type.
    short CalculatePeriod(unsigned short month) const;
    // 0 for an unknown type.
    CPDate GetFirstDay() const;
    CPDate GetFirstNextDay() const;
    CPDate GetLastDay() const;
    bool IsConcerned(CPDate date) const;
    bool IsConcerned(unsigned short month, unsigned short year) const;
    // "Mars 2024", "3ème trim. 2024" or "2024"; an unknown type leaves the
    // text as it is.
    unsigned char* GetName(unsigned char* text) const;

    // Adds to a computed box, exactly.
    void AddToBox(ORVTVABox box, std::int64_t millionths);
};

// By year (unsigned), then period (signed); the type takes no part.
std::int64_t sCompareTVAItems(const ORVCalculTVAItem& a, const ORVCalculTVAItem& b, unsigned int index, void* context);

// The date a line of that rate falls on, always from its operation (a
// split part's is its operation's): the operation's date for VAT payments,
// under VAT on debits and for goods; else the reconciliation date of a
// reconciled operation; else, where the forecast is shown, the later of
// today and the expected reconciliation date; else none (false).
bool ORVTVADate(const TauxTVA& rate, const Operation& op, bool tvaSurDebits, bool forecast, CPDate* date);
