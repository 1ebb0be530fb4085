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

class ORVFacturesSelConverter;
class ORVUserSetsOwner;
struct CPDataEncoding;
struct FactureHeader;

// The criteria of an invoice selection block, by the header field they test.
enum : short {
    kORVFacSelDate = 1000,  // the document's date by its kind
    kORVFacSelNumero = 1001,  // the document's number by its kind
    kORVFacSelLibelle = 1002,
    kORVFacSelEtat = 1003,
    kORVFacSelDateDevis = 1004,
    kORVFacSelNoDevis = 1005,
    kORVFacSelDateBL = 1006,
    kORVFacSelNoBL = 1007,
    kORVFacSelDateFacture = 1008,
    kORVFacSelNoFacture = 1009,
    kORVFacSelReference = 1010,
    kORVFacSelTotalHT = 1011,
    kORVFacSelTotalTTC = 1012,
    kORVFacSelEcheance = 1013,
    kORVFacSelSolde = 1014,
    kORVFacSelSoldee = 1015,
    kORVFacSelRelances = 1016,
    kORVFacSelMois = 1017,
    kORVFacSelTiers = 1018,
    kORVFacSelAffaire = 1019,
    kORVFacSelMode = 1020,
    kORVFacSelAffectation = 1021,
    kORVFacSelEtatDevis = 1022,
};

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

    // A new selection block in `encoding` (the caller's), every criterion
    // joined by "and"; listed records are written by the names the group's
    // lists give them. False, nothing handed out, when any step fails.
    bool ConvertMaskToSelection(Handle* selection, const CPDataEncoding& encoding, ORVUserSetsOwner& group) const;
    // Fills the mask from a block, the names read back into the IDs the
    // group's lists give them now. False, the mask untouched, for a missing
    // or malformed block.
    bool ConvertSelectionToMask(Handle selection, const CPDataEncoding& encoding, ORVUserSetsOwner& group);

    // The texts and 16-bit words for another encoding. No mask is stored
    // as it stands, so nothing needs them today.
    void Encode(const CPDataEncoding& encoding);
    void ByteSwap();
    void Decode(const CPDataEncoding& encoding);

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

// The test of one criterion of a block against an invoice header, as the
// framework's ApplySelection calls it: reads the parameter at `*position`
// (moving past it) and inverts the answer when `negate` is set. A criterion
// it does not know holds.
bool IsValidFactureCriteria(ORVUserSetsOwner& group, const FactureHeader& header, Handle selection,
                            const CPDataEncoding& encoding, short id, unsigned char negate,
                            CPSelectionComparator comparator, CPSelectionParam* param, int* position);
// Whether the header meets the whole block; false for a missing or
// malformed block, true for a block without criteria.
bool FactureIsSelected(ORVUserSetsOwner& group, const FactureHeader& header, Handle selection,
                       const CPDataEncoding& encoding);

// The conversions the group's saved invoice selections store their masks
// through; the program installs it at start.
ORVFacturesSelConverter& ORVTheFacturesSelConverter();
