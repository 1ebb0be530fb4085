/*
 * Converts months, statuses and references between their stored numbers and their names. Reading a
 * month or status tries each name of a string list in turn; an unknown month is refused, while an
 * unknown status becomes 1. A reference name is looked up in the account's matching record set,
 * with a default record of the right type prepared beforehand for a name that has to be added.
 * Writing one property can therefore enlarge one of the account's lists.
 */
#include "app/properties/ORVPropertyTexts.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteInterface.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The framework's French month names, 1 to 12.
constexpr int kMonthNamesList = 268;

// The status names of the application: planned, committed, reconciled.
constexpr int kStatusNamesList = 350;
constexpr int kStatusNameIndex[] = {22, 25, 28};

bool SameWord(const unsigned char* a, const unsigned char* b)
{
    return CPStrEqual(a, b, false, false);
}

// Decimal digits only, spaces around them allowed; false for anything else.
bool ReadSmallNumber(const unsigned char* text, unsigned int* value)
{
    // text[0] is the length, so characters run from 1 to last. For " 07 " the two loops stop at 2
    // and 3 and the result is 7; an empty or blank text ends with first past last.
    int first = 1, last = text[0];
    while (first <= last && text[first] == ' ')
        ++first;
    while (last >= first && text[last] == ' ')
        --last;
    // At most four characters remain after this test, so the number stays below 10000 and cannot
    // overflow.
    if (first > last || last - first >= 4)
        return false;
    unsigned int number = 0;
    for (int i = first; i <= last; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        number = number * 10 + (text[i] - '0');
    }
    *value = number;
    return true;
}

// A record of type T as its default values fill it, in a buffer as large as
// the set's records so that adding it never reads past it.
template <class T>
std::vector<unsigned char> DefaultRecord(CPResourceSet& set)
{
    // Taking the larger size also leaves room for the copy of T when the set's default size is
    // smaller. Bytes past T stay zero.
    std::vector<unsigned char> bytes(std::max<std::size_t>(sizeof(T), set.GetDefaultSize()), 0);
    const T record{};
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

std::vector<unsigned char> DefaultRecordOf(ORVReferenceList list, CPResourceSet& set)
{
    // The type chosen must be the one held by the set ORVGetReferenceSet returns for the same
    // list; a new list needs a case in both.
    switch (list) {
        case ORVReferenceList::kCategories: return DefaultRecord<Categorie>(set);
        case ORVReferenceList::kAffectations: return DefaultRecord<Affectation>(set);
        case ORVReferenceList::kTiers: return DefaultRecord<UserTiers>(set);
        case ORVReferenceList::kAffaires: return DefaultRecord<UserAffaire>(set);
        case ORVReferenceList::kModes: return DefaultRecord<Mode>(set);
        case ORVReferenceList::kTVAs: return DefaultRecord<TauxTVA>(set);
        case ORVReferenceList::kTitres: return DefaultRecord<Titre>(set);
    }
    return {};
}

}  // namespace

unsigned char* ORVGetMonthText(unsigned short month, unsigned char* text)
{
    if (month < 1 || month > 12)
        return CPStrClear(text);
    return CPStrGet(kMonthNamesList, month, text);
}

bool ORVReadMonthText(const unsigned char* text, bool readDigits, unsigned short* month)
{
    unsigned char name[256];
    for (unsigned short m = 1; m <= 12; ++m) {
        if (SameWord(text, CPStrGet(kMonthNamesList, m, name))) {
            *month = m;
            return true;
        }
    }
    unsigned int number = 0;
    // Digits are tried only after all twelve names. "12" gives 12, while "0" and "13" parse as
    // numbers but fail the range test and leave month untouched.
    if (readDigits && ReadSmallNumber(text, &number) && number >= 1 && number <= 12) {
        *month = static_cast<unsigned short>(number);
        return true;
    }
    return false;
}

bool ORVGetStatusText(unsigned char status, unsigned char* text)
{
    // The test also keeps the status inside the three-entry index table.
    if (status > 2)
        return false;
    CPStrGet(kStatusNamesList, kStatusNameIndex[status], text);
    return true;
}

unsigned char ORVReadStatusText(const unsigned char* text)
{
    unsigned char name[256];
    for (unsigned char status = 0; status <= 2; ++status) {
        if (SameWord(text, CPStrGet(kStatusNamesList, kStatusNameIndex[status], name)))
            return status;
    }
    return 1;
}

CPResourceSet& ORVGetReferenceSet(const ORVCompteInterface& compte, ORVReferenceList list)
{
    switch (list) {
        case ORVReferenceList::kCategories: return compte.GetCategories();
        case ORVReferenceList::kAffectations: return compte.GetAffectations();
        case ORVReferenceList::kTiers: return compte.GetTiers();
        case ORVReferenceList::kAffaires: return compte.GetAffaires();
        case ORVReferenceList::kModes: return compte.GetModes();
        case ORVReferenceList::kTVAs: return compte.GetTVAs();
        case ORVReferenceList::kTitres: return compte.GetTitres();
    }
    return compte.GetTitres();  // not reached: every list is named above
}

short ORVReferenceFromName(const CPDataStructure& structure, const ORVCompteInterface& compte, ORVReferenceList list,
                           unsigned char* name)
{
    CPResourceSet& set = ORVGetReferenceSet(compte, list);
    std::vector<unsigned char> record = DefaultRecordOf(list, set);
    short id = 0;
    // The name may be rewritten here, so callers must pass a buffer they can let change. The
    // default record has to live until this call returns.
    structure.SetProperty(set, name, &id, true, record.data());
    return id;
}
