// The account's stored preference records, its currency conversions and
// the records it keeps in memory.

#include "app/account/document/ORVAccountSettings.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/datasets/ORVCompteSetsAccount.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVEuro.h"
#include "app/group/document/ORVFileSecrets.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The ecu is treated as the euro itself by IsEuroCode, so amounts in it are not converted.
constexpr DeviseCode kEcu = ORVDeviseCode("XEU");

constexpr short kPrefsNamesList = 430;
constexpr short kContactNumbersFirst = 41;  // "1", "2", "3" follow it
constexpr short kChooseContactList = 353;
constexpr short kChooseContactTitle = 60;
constexpr short kContactRowList = 375;
constexpr short kContactRow = 74;

void AppendField(std::string& text, const unsigned char* field)
{
    text.append(reinterpret_cast<const char*>(field + 1), field[0]);
}

void FieldOfText(const std::string& text, unsigned char* out)
{
    // The length must fit in one byte, so longer text is cut to 255 characters; `out` needs room
    // for 256 bytes.
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(n);
    std::copy_n(text.begin(), n, out + 1);
}

std::string FieldText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// A refused password is reported with the keyring's reason; code 1 shows
// the text as it is.
[[noreturn]] void RefusePassword(const std::string& reason)
{
    unsigned char text[256];
    CPUtf8ToPString(reason, text);
    // Leaving by exception means SetPrefs does not reach its record write after a refusal, so the
    // file keeps its former record.
    throw CPException(short(1), text);
}

// Wipes a password held in the clear when it goes out of scope.
struct ClearPassword {
    unsigned char text[256] = {0};
    ~ClearPassword() { std::fill(std::begin(text), std::end(text), 0); }
};

}  // namespace

// Stored preference records

bool ORVAccountSettings::PointagePasswordKey(unsigned char* key) const
{
    // The key is derived from the account's file. A false result means no key could be made, and
    // callers then leave the keyring alone.
    CPFileSpec file;
    mStore.GetFileSpec(&file);
    return ORVFileSecretKey("ORVComptePointage", file, key);
}

bool ORVAccountSettings::GetPrefs(ORVComptePointagePrefs* prefs)
{
    // The record is read into a local, so `prefs` is untouched when there is none. At the end it
    // is copied out whole before its password field is filled, because the encoding uses the
    // copied `crypt` and the copy would otherwise overwrite the result.
    ORVComptePointagePrefs stored;
    if (!mStore.GetPreferences().ReadResource(ORVComptePointagePrefs::kPrefsID, &stored, sizeof stored))
        return false;
    unsigned char key[256];
    const bool keyed = PointagePasswordKey(key);
    CPPreferences secrets(CPString("Orvalis"));
    ClearPassword password;
    // A nonzero length byte means the file still holds the password. SetPrefs always writes this
    // field zeroed, so records it saved take the keyring branch instead.
    if (stored.password[0] != 0) {
        // A record of an older file: its password moves to the keyring, and
        // leaves the file only once the keyring holds it.
        CPUncryptString(stored.password, stored.crypt, password.text);
        // The keyring write comes first: if there is no key or the write fails, the record stays
        // as it is and the next read tries the move again. Clearing first could lose the password.
        if (keyed && secrets.WriteSecretPreference(key, password.text)) {
            // Only the copy is blanked; `stored` stays as read.
            ORVComptePointagePrefs cleared = stored;
            std::fill(std::begin(cleared.password), std::end(cleared.password), 0);
            CPString name(ORVComptePointagePrefs::kPrefsNameList, ORVComptePointagePrefs::kPrefsNameIndex);
            mStore.GetPreferences().WriteResource(ORVComptePointagePrefs::kPrefsID, name, &cleared, sizeof cleared);
        }
    } else if (keyed) {
        secrets.ReadSecretPreference(key, password.text);
    }
    *prefs = stored;
    // Callers read the field in the record's own form.
    CPCryptString(password.text, prefs->crypt, prefs->password);
    return true;
}

void ORVAccountSettings::SetPrefs(const ORVComptePointagePrefs& prefs)
{
    ClearPassword password;
    // The caller passes the password in the record's encoded form, as GetPrefs returns it, so it
    // is decoded before going to the keyring.
    CPUncryptString(prefs.password, prefs.crypt, password.text);
    unsigned char key[256];
    const bool keyed = PointagePasswordKey(key);
    CPPreferences secrets(CPString("Orvalis"));
    std::string error;
    // An empty password means removal: its keyring entry is deleted, or nothing is done when there
    // is no key. A password that is set but has no key is refused, since the file must not hold
    // it.
    if (password.text[0] != 0) {
        if (!keyed)
            RefusePassword("Le mot de passe ne peut être gardé : le compte n'a pas de fichier.");
        if (!secrets.WriteSecretPreference(key, password.text, &error))
            RefusePassword("Le trousseau refuse le mot de passe : " + error);
    } else if (keyed && !secrets.RemoveSecretPreference(key, &error)) {
        RefusePassword("Le trousseau refuse le mot de passe : " + error);
    }
    // The record is written only after the keyring has accepted the change, and from a copy whose
    // password is zeroed, so the caller's `prefs` keeps its own.
    ORVComptePointagePrefs stored = prefs;
    std::fill(std::begin(stored.password), std::end(stored.password), 0);
    CPString name(ORVComptePointagePrefs::kPrefsNameList, ORVComptePointagePrefs::kPrefsNameIndex);
    mStore.GetPreferences().WriteResource(ORVComptePointagePrefs::kPrefsID, name, &stored, sizeof stored);
}

bool ORVAccountSettings::GetPrefs(ORVComptePalmPrefs* prefs)
{
    return mStore.GetPreferences().ReadResource(ORVComptePalmPrefs::kPrefsID, prefs, sizeof *prefs);
}

void ORVAccountSettings::SetPrefs(const ORVComptePalmPrefs& prefs)
{
    CPString name(ORVComptePalmPrefs::kPrefsNameList, ORVComptePalmPrefs::kPrefsNameIndex);
    mStore.GetPreferences().WriteResource(ORVComptePalmPrefs::kPrefsID, name, &prefs, sizeof prefs);
}

bool ORVAccountSettings::GetPrefs(ORVExportComptableInfos* infos)
{
    if (!mStore.GetPreferences().ReadResource(ORVExportComptableInfos::kPrefsID, infos, sizeof *infos))
        return false;
    // The account's present name replaces the stored title on every successful read, so a renamed
    // account does not export under its old name. Without a record the title is not set.
    unsigned char name[256] = {0};
    mStore.GetName(name);
    infos->compteBanque.SetIntitule(name);
    return true;
}

void ORVAccountSettings::SetPrefs(const ORVExportComptableInfos& infos)
{
    CPString name(ORVExportComptableInfos::kPrefsNameList, ORVExportComptableInfos::kPrefsNameIndex);
    mStore.GetPreferences().WriteResource(ORVExportComptableInfos::kPrefsID, name, &infos, sizeof infos);
}

bool ORVAccountSettings::GetPrefs(ORVImportComptableInfos* infos)
{
    return mStore.GetPreferences().ReadResource(ORVImportComptableInfos::kPrefsID, infos, sizeof *infos);
}

void ORVAccountSettings::SetPrefs(const ORVImportComptableInfos& infos)
{
    CPString name(ORVImportComptableInfos::kPrefsNameList, ORVImportComptableInfos::kPrefsNameIndex);
    mStore.GetPreferences().WriteResource(ORVImportComptableInfos::kPrefsID, name, &infos, sizeof infos);
}

// Type and currency

DeviseCode ORVAccountSettings::GroupCurrency() const
{
    const ORVUserDocumentInterface* group = mContext.GroupDocument();
    // Zero stands for no group document, so callers must not take it for a currency.
    return group ? group->GetDeviseRef() : 0;
}

bool ORVAccountSettings::IsCompteEuro() const
{
    return IsEuroCode(mStore.GetCompteDevise());
}

bool ORVAccountSettings::IsEuroCode(DeviseCode code)
{
    return code == kORVEuroCode || code == kEcu;
}

double ORVAccountSettings::MontantToEuro(double amount) const
{
    // An account in euro or ecu gets its amount back as is: 100 stays 100. So does any account
    // without a group document, where the result is still in the account's own currency.
    const ORVUserDocumentInterface* group = mContext.GroupDocument();
    if (IsCompteEuro() || !group)
        return amount;
    // The conversion takes two steps through the group document: from the account's currency to
    // the group's amount, then from that to the euro.
    return group->MontantToDevise(kORVEuroCode, group->DeviseToMontant(mStore.GetCompteDevise(), amount));
}

double ORVAccountSettings::EuroToMontant(double amount) const
{
    // Mirror of MontantToEuro, with the same cases where the amount passes through unchanged and
    // the two currency codes swapped.
    const ORVUserDocumentInterface* group = mContext.GroupDocument();
    if (IsCompteEuro() || !group)
        return amount;
    return group->MontantToDevise(mStore.GetCompteDevise(), group->DeviseToMontant(kORVEuroCode, amount));
}

// Records kept in memory

void ORVAccountSettings::SetUserAddress(const ORVUserAddress& address)
{
    // The member is set before the message goes out, so a listener that asks the account back sees
    // the new address. The message carries the member's own address and is sent even when nothing
    // differs.
    mUserAddress = address;
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteUserAddressChanged, &mUserAddress);
}

void ORVAccountSettings::SetBanqueInfos(const ORVCompteBanqueInfos& infos)
{
    // Same order as for the address: GetCompteRIB and GetCompteIBAN read this member, so listeners
    // that rebuild those texts get the new values.
    mBanqueInfos = infos;
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteBanqueInfosChanged, &mBanqueInfos);
}

unsigned char* ORVAccountSettings::GetCompteRIB(unsigned char* text) const
{
    // Fields 12345, 67890, 12345678901 and 12 give "12345 67890 12345678901 12". The separators
    // are added whatever the fields hold, so four empty fields give three spaces, not an empty
    // text.
    std::string rib;
    AppendField(rib, mBanqueInfos.etablissement);
    rib += ' ';
    AppendField(rib, mBanqueInfos.guichet);
    rib += ' ';
    AppendField(rib, mBanqueInfos.numeroCompte);
    rib += ' ';
    AppendField(rib, mBanqueInfos.cleRIB);
    FieldOfText(rib, text);
    return text;
}

unsigned char* ORVAccountSettings::GetCompteIBAN(unsigned char* text) const
{
    // The parts are joined without separators, then spaced in groups of four. The step is 5
    // because each inserted space lengthens the text. FR76 with 12345, 67890, 12345678901 and 12
    // makes 27 characters; spaces go in at 5, 10, 15, 20, 25 and 30, giving "FR76 1234 5678 9012
    // 3456 7890 112". At 35 the text has only 33 characters, so it ends without a trailing space.
    std::string iban;
    AppendField(iban, mBanqueInfos.prefixIBAN);
    AppendField(iban, mBanqueInfos.etablissement);
    AppendField(iban, mBanqueInfos.guichet);
    AppendField(iban, mBanqueInfos.numeroCompte);
    AppendField(iban, mBanqueInfos.cleRIB);
    // A space becomes character p (1-based) wherever the text reaches p.
    for (std::size_t p = 5; p <= 35; p += 5)
        if (iban.size() >= p)
            iban.insert(p - 1, 1, ' ');
    FieldOfText(iban, text);
    return text;
}

bool ORVAccountSettings::ChooseCurrentContact()
{
    unsigned char title[256];
    CPString(kChooseContactList, kChooseContactTitle).GetString(title);
    std::vector<std::string> rows;
    // `n` counts from 1 to match the labels, so contact 1 takes string 42 of the names list and
    // contacts[0].
    for (short n = 1; n <= 3; ++n) {
        unsigned char row[256];
        unsigned char number[256];
        CPString(kContactRowList, kContactRow).GetString(row);
        CPString(kPrefsNamesList, static_cast<short>(kContactNumbersFirst + n)).GetString(number);
        // The number replaces the first variable of the row's pattern, and the contact's name is
        // then added at the end.
        CPStrInsertVar(row, 1, number);
        std::string text = FieldText(row);
        AppendField(text, mBanqueInfos.contacts[n - 1].Name);
        rows.push_back(text);
    }
    const Point position = mDisplay.GetEnumerationPos();
    int chosen = 0;
    // Rows count from 0. A cancelled dialog or an index outside 0 to 2 leaves the current contact
    // as it was, which keeps mCurrentContact a valid index into the three contacts.
    if (!CPChooseItemInList(title, rows, &position, &chosen) || chosen < 0 || chosen > 2)
        return false;
    // Stored counting from 0, so the row labelled 1 gives 0. No message is broadcast for this
    // change.
    mCurrentContact = static_cast<short>(chosen);
    return true;
}

bool ORVAccountSettings::HasLiquidites()
{
    Operation op;
    unsigned int id = 0;
    // The scan stops at the first operation not marked isATitre. An account with no operations, or
    // with only marked ones, answers false, the latter after reading them all.
    for (bool more = mStore.GetFirstOperation(&op, &id); more; more = mStore.GetNextOperation(&op, &id))
        if (!op.isATitre)
            return true;
    return false;
}

void ORVAccountSettings::SetDefaultValues(const ORVCompteDefaultValues& values)
{
    // Set before the broadcast, whose data is the member itself.
    mDefaultValues = values;
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteDefaultValuesChanged, &mDefaultValues);
}

// What the file class stores and then announces

void ORVAccountSettings::TypeChanged(ORVTypeOfCompte type)
{
    // Listeners get the address of this call's own parameter, which is gone once the method
    // returns, so they must copy the value to keep it.
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteTypeChanged, &type);
}

void ORVAccountSettings::RemiseInfosChanged(const RemiseInfos& infos)
{
    // The message points at this local copy rather than at the caller's record, and is valid only
    // during the call.
    RemiseInfos data = infos;
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteRemiseInfosChanged, &data);
}

void ORVAccountSettings::HasTitresChanged(bool hasTitres, bool announce)
{
    // With `announce` false the method does nothing; the flag itself is not kept here.
    if (announce)
        mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteHasTitresChanged, &hasTitres);
}

void ORVAccountSettings::SetCompteDevise(DeviseCode code)
{
    // The currency is kept by the group under this account's member entry, not in this object.
    // Without a group nothing is stored here, yet the message is still sent.
    if (ORVUserPreferences* group = mContext.Group())
        ORVGroupMembersOf(*group).SetCompteDeviseCode(mMember, code);
    // Sent after the group has the new code and without data, so listeners must ask for the
    // currency themselves.
    mAccount.BroadcastMessage(kORVCompteMessage, kORVCompteDeviseChanged, nullptr);
}
