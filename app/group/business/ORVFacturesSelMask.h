#pragma once
// The editable form of an invoice selection: criteria on the invoice header
// that the invoice selection dialog edits and the invoice window's show
// commands build. A mask is never stored as it stands: the group's saved
// invoice selections ('FSEL') keep it as the selection block it converts to.
//
// Texts are length-prefixed (a text of n holds up to n characters in n + 1
// bytes). Date bounds are what the user typed, a date or a date formula.
// Each range group has a mode: 1 any value, 2 equal, 3 different, 4 between,
// 5 not between, 6 begins with / at least, 7 ends with / at most.
//
// The four id lists are owned handles holding a saved array of 16-bit record
// IDs (0: no entry), or null for none; a copy duplicates them.

#include "framework/core/CPMemory.h"
#include "framework/core/CPSelection.h"

struct ORVFacturesSelDateRange {
    short mode = 1;
    unsigned char first[33] = {};
    unsigned char second[33] = {};
};

struct ORVFacturesSelNumberRange {
    short mode = 1;
    unsigned char first[13] = {};
    unsigned char second[13] = {};
};

struct ORVFacturesSelAmountRange {
    short mode = 1;
    double minimum = 0;
    double maximum = 0;
};

struct ORVFacturesSelCountRange {
    short mode = 1;
    short minimum = 0;
    short maximum = 0;
};

struct ORVFacturesSelMask {
    ORVFacturesSelMask();
    ORVFacturesSelMask(const ORVFacturesSelMask& source);
    ORVFacturesSelMask& operator=(const ORVFacturesSelMask& source);
    ~ORVFacturesSelMask();

    // Every field back to its default; the id lists held are released.
    void ISelectionMask();
    // Every field of `source`, the version included, with id lists of the
    // mask's own; the lists held before are released.
    void CopySelectionMask(const ORVFacturesSelMask& source);


    short version = 1;
    ORVFacturesSelDateRange dateDocument;
    ORVFacturesSelNumberRange noDocument;
    short spare = 1;  // copied with the mask, read by no criterion
    CPSelectionListOperator libelleOperator = kCPSelectionListAny;
    unsigned char libelle[256] = {};
    // Quote, delivery note, invoice.
    bool etats[3] = {true, true, true};
    // Quote in progress, accepted, refused.
    bool etatsDevis[3] = {true, true, true};
    ORVFacturesSelDateRange dateDevis;
    ORVFacturesSelNumberRange noDevis;
    ORVFacturesSelDateRange dateBL;
    ORVFacturesSelNumberRange noBL;
    ORVFacturesSelDateRange dateFacture;
    ORVFacturesSelNumberRange noFacture;
    unsigned char reference[13] = {};
    ORVFacturesSelAmountRange totalHT;
    ORVFacturesSelAmountRange totalTTC;
    ORVFacturesSelDateRange echeance;
    ORVFacturesSelAmountRange solde;
    // Paid, not paid.
    bool soldee[2] = {true, true};
    ORVFacturesSelCountRange relances;
    // January first.
    bool mois[12] = {true, true, true, true, true, true, true, true, true, true, true, true};
    Handle modes = nullptr;
    Handle tiers = nullptr;
    Handle affaires = nullptr;
    Handle affectations = nullptr;

private:
    void ReleaseLists();
};

