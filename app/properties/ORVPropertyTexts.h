#pragma once
// The text forms the record descriptions share beyond the generic ones: budget
// months by their French names, operation statuses by their names, and
// references to another record by that record's name. Texts are
// length-prefixed Mac Roman in 256-byte buffers.

class CPDataStructure;
class CPResourceSet;
class ORVCompteInterface;

// The French name of months 1 to 12 ("Janvier" ... "Décembre"), whatever the
// system's language, since exchange files carry them; the empty text for any
// other month.
unsigned char* ORVGetMonthText(unsigned short month, unsigned char* text);
// The month a text names, compared with the twelve names ignoring case and
// accents; with `readDigits`, a text of decimal digits from 1 to 12 too.
// False (and `month` untouched) for anything else.
bool ORVReadMonthText(const unsigned char* text, bool readDigits, unsigned short* month);

// "Prévu", "Engagé" or "Pointé" for statuses 0, 1 and 2; false, with `text`
// untouched, for any other status.
bool ORVGetStatusText(unsigned char status, unsigned char* text);
// The status a text names, ignoring case and accents; 1 (committed) for any
// other text, the empty one included.
unsigned char ORVReadStatusText(const unsigned char* text);

// The account's reference lists a description may name records of.
enum class ORVReferenceList : unsigned char {
    kCategories,
    kAffectations,
    kTiers,
    kAffaires,
    kModes,
    kTVAs,
    kTitres,
};

CPResourceSet& ORVGetReferenceSet(const ORVCompteInterface& compte, ORVReferenceList list);
// The ID a name stands for in one of the account's lists: 0 for the empty
// name, the ID of the record of that name, or that of a record added for it
// with the default values of its type (the name made unique in `name`).
short ORVReferenceFromName(const CPDataStructure& structure, const ORVCompteInterface& compte, ORVReferenceList list,
                           unsigned char* name);
