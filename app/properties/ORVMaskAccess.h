#pragma once
// A saved selection mask as its description reads and writes it. The mask
// itself belongs to the account data sets above this folder, owns its lists
// and is stored as a selection block; the description works on this plain
// copy of its fields, which the owner of the mask sets fills from a mask and
// writes back into one through the access installed at start-up (tests
// install a double).

#include <array>
#include <vector>

class CPResourceSet;

// The lists of a mask, in the order of their properties.
enum class ORVMaskList : unsigned char { kModes, kCategories, kAffectations, kTVAs, kTiers, kAffaires };
inline constexpr int kORVMaskListCount = 6;

// Texts are length-prefixed, in buffers as large as the mask's own; modes
// are the editor's comparison choices.
struct ORVMaskFields {
    short libelleMode = 4;
    unsigned char libelleListOp = 1;
    unsigned char libelle[256] = {};
    short montantMode = 1;
    short montantSens = 1;
    double montant1 = 0;
    double montant2 = 0;
    short dateMode = 1;
    unsigned char date1[33] = {};
    unsigned char date2[33] = {};
    bool prevu = true;
    bool engage = true;
    bool pointe = true;
    short noChequeMode = 1;
    unsigned char noCheque1[8] = {};
    unsigned char noCheque2[8] = {};
    bool mois[12] = {true, true, true, true, true, true, true, true, true, true, true, true};
    short tvaMode = 1;
    short tvaSens = 1;
    double tva1 = 0;
    double tva2 = 0;
    short datePointeMode = 1;
    unsigned char datePointe1[33] = {};
    unsigned char datePointe2[33] = {};
    short releveMode = 1;
    unsigned char releve1[6] = {};
    unsigned char releve2[6] = {};
    short selectionMode = 1;
    bool sousOps = true;
    short noPieceMode = 1;
    unsigned char noPiece1[13] = {};
    unsigned char noPiece2[13] = {};
};

struct ORVMaskRecord {
    ORVMaskFields fields;
    // Record IDs of each list; empty when the mask has no such list.
    std::array<std::vector<short>, kORVMaskListCount> lists;

    std::vector<short>& List(ORVMaskList list) { return lists[static_cast<int>(list)]; }
    const std::vector<short>& List(ORVMaskList list) const { return lists[static_cast<int>(list)]; }
};

class ORVMaskAccess {
public:
    virtual ~ORVMaskAccess() = default;

    // Mask `id` of a set of saved selections or filters; an error reaches
    // the caller when the set cannot give it.
    virtual void ReadMask(CPResourceSet& masks, short id, ORVMaskRecord* mask) = 0;
    // Stores the fields and lists into mask `id`, keeping whatever else the
    // stored mask holds.
    virtual void WriteMask(CPResourceSet& masks, short id, const ORVMaskRecord& mask) = 0;
};

// Installs the access (not owned; null removes it) and returns the previous
// one. Without one, the mask descriptions read empty texts and refuse
// writes with an error.
ORVMaskAccess* ORVSetMaskAccess(ORVMaskAccess* access);
ORVMaskAccess* ORVGetMaskAccess();
