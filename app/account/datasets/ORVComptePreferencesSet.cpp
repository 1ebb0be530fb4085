/*
 * Converts the account's 'PREF' records through one table that gives each range of IDs its record
 * type. Encoding and decoding both hand that table to the same lookup and differ only in its last
 * argument, so an ID treated as one type when written is treated as the same type when read.
 */
#include "app/account/datasets/ORVComptePreferencesSet.h"

#include "app/account/datasets/ORVPreferenceRecords.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVFacture.h"

namespace {

// The first two numbers of a row are the first and last ID it covers, both included: 1070 falls in
// 1067 to 1076 and converts as ORVDataViewerPrefs, while 1077 and 1082 fall in no row. A row with
// nullptr marks IDs that are known but stored as written, such as 10002. Ranges don't overlap, so
// an ID has one meaning at most; keep it so when adding a row.
constexpr ORVPreferenceEntry kPreferenceEntries[] = {
    {900, 900, ORVConvertPreference<ORVCompteBanqueInfos>},
    {901, 901, ORVConvertPreference<ORVCompteDefaultValues>},
    {902, 902, ORVConvertPreference<ORVExportComptableInfos>},
    {903, 903, ORVConvertPreference<ORVImportComptableInfos>},
    {904, 904, ORVConvertPreference<ORVComptePointagePrefs>},
    {905, 905, ORVConvertPreference<ORVComptePalmPrefs>},
    {1000, 1000, ORVConvertPreference<ORVCompteListPrefs>},
    {1001, 1001, ORVConvertPreference<ORVCompteBilanPrefs>},
    {1002, 1002, ORVConvertPreference<ORVCompteNotesPrefs>},
    {1005, 1005, ORVConvertPreference<ORVCompteTresorPrefs>},
    {1006, 1006, ORVConvertPreference<ORVCompteInternetPrefs>},
    {1009, 1009, ORVConvertPreference<ORVCompteFiltresPrefs>},
    {1011, 1011, ORVConvertPreference<ORVCompteTitresPrefs>},
    {1014, 1014, ORVConvertPreference<ORVUserAddress>},
    {1019, 1019, ORVConvertPreference<ORVCompteRelevesPrefs>},
    {1038, 1038, ORVConvertPreference<ORVCompteAffectationsPrefs>},
    {1039, 1039, ORVConvertPreference<ORVCompteBilanCroisePrefs>},
    {1044, 1044, ORVConvertPreference<ORVCompteEcheancierPrefs>},
    {1067, 1076, ORVConvertPreference<ORVDataViewerPrefs>},
    {1078, 1078, ORVConvertPreference<ORVCompteSynchroMobilePrefs>},
    {1079, 1081, ORVConvertPreference<ORVDataViewerPrefs>},
    {1083, 1083, nullptr},
    {1084, 1085, ORVConvertPreference<ORVDataViewerPrefs>},
    {10000, 10004, nullptr},
    {10023, 10039, nullptr},
    {10042, 10042, nullptr},
};

}  // namespace

void ORVComptePreferencesSet::EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding)
{
    // The final true asks for encoding.
    ORVConvertPreferenceByID(kPreferenceEntries, id, record, size, encoding, true);
}

void ORVComptePreferencesSet::DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding)
{
    // The final false asks for decoding, with the same table as above.
    ORVConvertPreferenceByID(kPreferenceEntries, id, record, size, encoding, false);
}
