#pragma once
// The settings of one account: its stored preference records 904, 905, 902
// and 903, its currency's conversions to and from the euro, and the records
// it keeps in memory (the holder's address, the bank details with the
// chosen bank contact, the defaults of new operations), which the file
// class loads and saves. Each change of an in-memory record is announced
// with the account's 'CPTE' message (ORVCompteMessages.h).

#include <cstdint>

#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVRecordLayout.h"

class CPBroadcaster;
class ORVCompteContext;
class ORVGroupCompteInterface;
class ORVCompteSetsAccount;
class ORVCompteStore;
struct ORVComptePalmPrefs;
struct ORVComptePointagePrefs;
struct ORVExportComptableInfos;
struct ORVImportComptableInfos;

class ORVAccountSettings {
public:
    // None is owned; `account` announces the changes, `display` gives the
    // list position of the contact chooser and `member` is the account as
    // its group knows it.
    ORVAccountSettings(ORVCompteStore& store, ORVCompteContext& context, CPBroadcaster& account,
                       ORVCompteSetsAccount& display, ORVGroupCompteInterface& member)
        : mStore(store), mContext(context), mAccount(account), mDisplay(display), mMember(member)
    {
    }
    ORVAccountSettings(const ORVAccountSettings&) = delete;
    ORVAccountSettings& operator=(const ORVAccountSettings&) = delete;

    // Stored preference records: a missing record leaves the caller's as it
    // is (false). The bank site password of 904 lives in the keyring under
    // the account file, never in the file: the stored field stays empty,
    // GetPrefs fills the caller's field, and a scrambled password found in
    // an older record moves to the keyring at its first read. SetPrefs
    // throws when the keyring refuses the password (nothing is written
    // then). The bank ledger account's label of 902 is always the account's
    // name.
    bool GetPrefs(ORVComptePointagePrefs* prefs);
    void SetPrefs(const ORVComptePointagePrefs& prefs);
    bool GetPrefs(ORVComptePalmPrefs* prefs);
    void SetPrefs(const ORVComptePalmPrefs& prefs);
    bool GetPrefs(ORVExportComptableInfos* infos);
    void SetPrefs(const ORVExportComptableInfos& infos);
    bool GetPrefs(ORVImportComptableInfos* infos);
    void SetPrefs(const ORVImportComptableInfos& infos);

    // The group's reference currency (0 without a group).
    DeviseCode GroupCurrency() const;
    // Whether the account's currency is the euro: "EUR" or "XEU".
    bool IsCompteEuro() const;
    static bool IsEuroCode(DeviseCode code);
    // An amount of the account's currency in euros, and back, through the
    // group's reference currency; a euro account's amounts, and any amount
    // without a group, pass unchanged.
    double MontantToEuro(double amount) const;
    double EuroToMontant(double amount) const;

    // The in-memory records; each setter announces its change (3, 2, 4).
    ORVUserAddress& UserAddress() { return mUserAddress; }
    ORVCompteBanqueInfos& BanqueInfos() { return mBanqueInfos; }
    ORVCompteDefaultValues& DefaultValues() { return mDefaultValues; }
    void SetUserAddress(const ORVUserAddress& address);
    void SetBanqueInfos(const ORVCompteBanqueInfos& infos);
    void SetDefaultValues(const ORVCompteDefaultValues& values);
    // Bank code, branch code, account number and key, space-separated.
    unsigned char* GetCompteRIB(unsigned char* text) const;
    // The IBAN in groups of four.
    unsigned char* GetCompteIBAN(unsigned char* text) const;
    // The bank contact the user picks among the three; false when
    // cancelled, the current one left as it was.
    bool ChooseCurrentContact();
    short GetCurrentContact() const { return mCurrentContact; }
    // Whether an operation of the account is not a securities operation.
    bool HasLiquidites();

    // What the file class stores and then announces: the account's kind
    // (18; the abstract account answers 1), the cheque-deposit settings (13;
    // it fills the record and stores a new one) and the securities flag (19,
    // when `announce`; the flags of VAT, piece numbers and securities are
    // the store's).
    void TypeChanged(ORVTypeOfCompte type);
    void RemiseInfosChanged(const RemiseInfos& infos);
    void HasTitresChanged(bool hasTitres, bool announce);
    // The account's currency is recorded by the group (0: the reference
    // one; an unknown code joins its currencies), then 1 goes. The file
    // class keeps its own; the abstract account answers the group's
    // reference currency (GroupCurrency).
    void SetCompteDevise(DeviseCode code);

private:
    // The keyring key of the bank site password of this account file.
    bool PointagePasswordKey(unsigned char* key) const;

    ORVCompteStore& mStore;
    ORVCompteContext& mContext;
    CPBroadcaster& mAccount;
    ORVCompteSetsAccount& mDisplay;
    ORVGroupCompteInterface& mMember;
    ORVUserAddress mUserAddress;
    ORVCompteBanqueInfos mBanqueInfos;
    ORVCompteDefaultValues mDefaultValues;
    short mCurrentContact = 0;
};
