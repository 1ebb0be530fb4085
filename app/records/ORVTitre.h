#pragma once
// Securities ('TITR', 136 bytes) with their stock splits, the in-memory tax
// data of securities, and the parameters of a loan or investment ('PLEM',
// 54 bytes). Stored layouts are exact; see ORVRecordLayout.h for the
// conversions.

#include <cstddef>
#include <cstdint>

#include "app/records/ORVRecordLayout.h"

typedef unsigned char CodeSICOVAM[11];
typedef unsigned char CodeISIN[13];

using PlacementEmpruntType = unsigned char;
using PlacementMontantType = unsigned char;
using AssuranceEmpruntType = unsigned char;
// Unit of a period (4 week, 5 month, 7 year ...).
using TimeUnit = unsigned char;

#pragma pack(push, 1)

// One stock split: `from` old units became `to` new units on `date`.
struct TitreSplit {
    CPDate date = 0;
    short from = 0;
    short to = 0;

    // Orders splits by calendar day (a sort callback of the split list).
    static std::int64_t sCompare(const TitreSplit& a, const TitreSplit& b, unsigned int index, void* context);
};

struct Titre {
    static constexpr int kMaxSplits = 8;

    CodeSICOVAM codeSICOVAM = {};  // old French security code
    unsigned char pad1 = 0;
    numeric initialQuantity = 0;  // held before the account's first operation
    numeric initialSolde = 0;     // value of that holding
    numeric initialPAMP = 0;      // its weighted average purchase price
    Montant coursAchat = 0;
    Montant coursVente = 0;
    CPDate dateMAJ = 0;  // last quote update
    CodeISIN codeISIN = {};
    unsigned char pad2 = 0;
    short nbOfSplits = 0;
    // Split dates are swapped but stay in 1904 seconds whatever the encoding.
    TitreSplit splits[kMaxSplits];

    // The ratio of the splits up to `date` (by calendar day): `from` old
    // units are now `to` units. Several splits compose (1:2 then 1:3 give
    // 1:6). False, with both 0, when no split counts.
    bool GetSplitValues(CPDate date, unsigned* from, unsigned* to) const;
    // The same over the splits strictly after `after` and up to `until`.
    bool GetSplitValues(CPDate after, CPDate until, unsigned* from, unsigned* to) const;

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();

private:
    bool composeSplits(const CPDate* after, CPDate until, unsigned* from, unsigned* to) const;
};

// The tax computation of securities; never stored.
struct TitreFiscData {
    CPDate date = 0;
    Montant quantite = 0;
    Montant montant = 0;
};

// Parameters of a loan or investment computation.
struct PlacementEmprunt {
    PlacementEmpruntType type = 3;
    unsigned char pad1 = 0;
    Montant montant = 100000.0;
    PlacementMontantType montantType = 0;  // what montant stands for
    unsigned char pad2 = 0;
    numeric taux = 5.0;     // percent
    TimeUnit tauxUnit = 7;  // period of the rate: the year
    unsigned char pad3 = 0;
    std::int32_t duree = 12;
    TimeUnit dureeUnit = 7;  // years
    unsigned char pad4 = 0;
    Montant frais = 0;
    numeric assurance = 0;
    AssuranceEmpruntType assuranceType = 0;  // how the insurance is expressed
    unsigned char pad5 = 0;
    Montant resultat = 0;  // computed result

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

#pragma pack(pop)

static_assert(sizeof(TitreSplit) == 8);
static_assert(offsetof(TitreSplit, to) == 6);

static_assert(sizeof(Titre) == 136);
static_assert(offsetof(Titre, initialQuantity) == 12);
static_assert(offsetof(Titre, coursVente) == 44);
static_assert(offsetof(Titre, dateMAJ) == 52);
static_assert(offsetof(Titre, codeISIN) == 56);
static_assert(offsetof(Titre, nbOfSplits) == 70);
static_assert(offsetof(Titre, splits) == 72);

static_assert(sizeof(TitreFiscData) == 20);
static_assert(offsetof(TitreFiscData, montant) == 12);

static_assert(sizeof(PlacementEmprunt) == 54);
static_assert(offsetof(PlacementEmprunt, montant) == 2);
static_assert(offsetof(PlacementEmprunt, taux) == 12);
static_assert(offsetof(PlacementEmprunt, duree) == 22);
static_assert(offsetof(PlacementEmprunt, frais) == 28);
static_assert(offsetof(PlacementEmprunt, assurance) == 36);
static_assert(offsetof(PlacementEmprunt, resultat) == 46);
