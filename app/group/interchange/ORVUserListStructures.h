#pragma once
// The descriptions of the group's reference and business lists, as the
// group's exchange file and XML document take them: each list by its record
// type, over the group's sets, with the sets its references name records of.

#include <memory>

class CPResourceSet;
class CPResourceStructure;
class ORVUserPreferences;

// The VAT returns and the fixed assets, which only the group file class
// keeps; a group without them (null) has those lists empty.
struct ORVUserBusinessSets {
    CPResourceSet* declarationsTVA = nullptr;
    CPResourceSet* immobilisations = nullptr;
};

// The eighteen lists of the exchange file, in file order.
inline constexpr unsigned int kORVUserXMDListTypes[18] = {'DEVI', 'FCAT', 'CATE', 'AFFE', 'MODE', 'TITR',
                                                           'COLO', 'TIER', 'EXTL', 'CLFO', 'AFFA', 'TVA ',
                                                           'DTVA', 'ARTI', 'IMMO', 'SEL ', 'FLTS', 'FLTR'};
// The ten lists of the XML document, in document order.
inline constexpr unsigned int kORVUserXMLListTypes[10] = {'DEVI', 'CATE', 'AFFE', 'MODE', 'TITR',
                                                           'COLO', 'TIER', 'SEL ', 'FLTS', 'FLTR'};

// The description of the group's list of that type (one of the eighteen);
// null for another type, or for 'DTVA' and 'IMMO' without their set. A VAT
// return's properties that the return's own names leave unnamed take the
// names "Propriété n" (n their index) in Mac Roman, which the reader of the
// exchange file knows them by.
std::unique_ptr<CPResourceStructure> ORVMakeUserListStructure(ORVUserPreferences& group, unsigned int type,
                                                              const ORVUserBusinessSets& sets);
