#include "app/account/datasets/ORVComptePreferencesSet.h"

#include <cstring>
#include <vector>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPSystemInfo.h"

namespace {

// The conversion of one record type, in place. A buffer shorter than the
// record goes through a zeroed full-size copy of which only its own bytes
// come back: nothing is read or written past the buffer.
template <class Record>
void ConvertPreference(void* data, unsigned int size, const CPDataEncoding& encoding, bool encode)
{
    std::vector<unsigned char> copy(sizeof(Record), 0);
    std::memcpy(copy.data(), data, std::min<std::size_t>(size, sizeof(Record)));
    Record record;
    std::memcpy(&record, copy.data(), sizeof(Record));
    if (encode)
        record.Encode(encoding);
    else
        record.Decode(encoding);
    std::memcpy(data, &record, std::min<std::size_t>(size, sizeof(Record)));
}

using PreferenceConversion = void (*)(void*, unsigned int, const CPDataEncoding&, bool);

struct PreferenceEntry {
    short first;
    short last;
    PreferenceConversion convert;  // null: its owner encodes it, stored as written
};

constexpr PreferenceEntry kPreferenceEntries[] = {
    {900, 900, ConvertPreference<ORVCompteBanqueInfos>},
    {901, 901, ConvertPreference<ORVCompteDefaultValues>},
    {902, 902, ConvertPreference<ORVExportComptableInfos>},
    {903, 903, ConvertPreference<ORVImportComptableInfos>},
    {904, 904, ConvertPreference<ORVComptePointagePrefs>},
    {905, 905, ConvertPreference<ORVComptePalmPrefs>},
    {1000, 1000, ConvertPreference<ORVCompteListPrefs>},
    {1001, 1001, ConvertPreference<ORVCompteBilanPrefs>},
    {1002, 1002, ConvertPreference<ORVCompteNotesPrefs>},
    {1005, 1005, ConvertPreference<ORVCompteTresorPrefs>},
    {1006, 1006, ConvertPreference<ORVCompteInternetPrefs>},
    {1009, 1009, ConvertPreference<ORVCompteFiltresPrefs>},
    {1011, 1011, ConvertPreference<ORVCompteTitresPrefs>},
    {1014, 1014, ConvertPreference<ORVUserAddress>},
    {1019, 1019, ConvertPreference<ORVCompteRelevesPrefs>},
    {1038, 1038, ConvertPreference<ORVCompteAffectationsPrefs>},
    {1039, 1039, ConvertPreference<ORVCompteBilanCroisePrefs>},
    {1044, 1044, ConvertPreference<ORVCompteEcheancierPrefs>},
    {1067, 1076, ConvertPreference<ORVDataViewerPrefs>},
    {1078, 1078, ConvertPreference<ORVCompteSynchroMobilePrefs>},
    {1079, 1081, ConvertPreference<ORVDataViewerPrefs>},
    {1083, 1083, nullptr},
    {1084, 1085, ConvertPreference<ORVDataViewerPrefs>},
    {10000, 10004, nullptr},
    {10023, 10039, nullptr},
    {10042, 10042, nullptr},
};

void ConvertPreferenceByID(short id, void* data, unsigned int size, const CPDataEncoding& encoding, bool encode)
{
    for (const PreferenceEntry& entry : kPreferenceEntries) {
        if (id < entry.first || id > entry.last)
            continue;
        if (entry.convert && data && size != kCPVariableSize)
            entry.convert(data, size, encoding, encode);
        return;
    }
    CPBeep();
}

}  // namespace

ORVComptePreferencesSet::ORVComptePreferencesSet(ORVCompteInterface& compte, CPResourceStorage& storage)
    : CPResourceSet(storage, kType, kCPVariableSize), mCompte(&compte)
{
}

bool ORVComptePreferencesSet::HasUniqueNames()
{
    return false;
}

void ORVComptePreferencesSet::EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding)
{
    ConvertPreferenceByID(id, record, size, encoding, true);
}

void ORVComptePreferencesSet::DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding)
{
    ConvertPreferenceByID(id, record, size, encoding, false);
}
