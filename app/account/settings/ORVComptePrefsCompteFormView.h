#pragma once
// The account pane of the account's preferences: type, securities flag,
// currency, opening balances by status, the password protection, scheduled
// events, piece numbers, the lock date, the issuer number and the bank
// identifiers (RIB, IBAN prefix, BIC), with a live check of the RIB key, the
// IBAN digits in groups of four and a button that copies the identifiers.
//
// It keeps no record: everything is read from the account at each load and
// written back through the account's setters at the save. The stored
// password is never read: the pane only asks whether there is one, checks
// a typed one through the account, and holds a new one in memory until the
// save hands it to the account.

#include "app/records/ORVCompteRecords.h"
#include "framework/forms/CPFormView.h"

#include <memory>
#include <string>

class ORVCompte;
class ORVUserMonnaiesSet;

// Item ids of the account pane.
enum ORVComptePrefsCompteItem : unsigned int {
    kORVCompteType = 102,
    kORVCompteTitres = 103,
    kORVCompteDevise = 105,
    kORVCompteReportPointe = 108,
    kORVCompteReportEngage = 110,
    kORVCompteReportPrevu = 112,
    kORVComptePasswordBox = 114,
    kORVComptePasswordButton = 115,
    kORVCompteEvenements = 116,
    kORVCompteNoPiece = 119,
    kORVCompteLockDate = 122,
    kORVCompteEmetteur = 125,
    kORVCompteEtablissement = 152,
    kORVCompteGuichet = 154,
    kORVCompteNumero = 156,
    kORVCompteCle = 158,
    kORVCompteRIBCheck = 159,
    kORVComptePrefixIBAN = 161,
    kORVCompteIBAN = 162,
    kORVCompteBICLabel = 163,
    kORVCompteBIC = 164,
    kORVCompteCopyRIB = 165,
};

// "1111 1222 2233 …": the joined RIB parts grouped by four.
std::string ORVComptePrefsIBANText(const std::string& rib);

class ORVComptePrefsCompteFormView : public CPFormView {
public:
    // Builds the items; reads nothing from the account (LoadData does). The
    // currency pop-up lists the current group's currencies.
    ORVComptePrefsCompteFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                 long left, long top, long width, long height, long resizing, CPFormView* parentForm);
    ~ORVComptePrefsCompteFormView() override;

    void LoadData() override;
    // The setters in order (18, 19, 1, 12, 26 and 2 go out), the bank
    // identifiers into the account's current bank record.
    void SaveData() override;
    // The defaults shown, the account untouched.
    void LoadDefault() override;
    // Password steps, the button's state, the RIB check, the IBAN text and
    // the copy; then the form's own handling.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

private:
    void AskNewPassword(bool fromBox);
    void ProtectionRemoved();
    bool TypedIsPassword(const unsigned char* typed) const;
    void TakePassword(const unsigned char* typed);
    void ForgetPassword();
    void ShowBankIdentifiers(const ORVCompteBanqueInfos& infos);
    void UpdateRIB();
    std::string RIBText();
    void CopyRIB();

    ORVCompte& mCompte;  // not owned
    std::unique_ptr<ORVUserMonnaiesSet> mCurrencies;
    // The password the items stand for: the account's stored one until the
    // user types another (held here, in clear, until the save).
    bool mPasswordTyped = false;
    unsigned char mPassword[256] = {0};

    CPFormViewPopUpButton* mType;
    CPFormViewCheckBox* mTitres;
    CPFormViewResSetPopUpButton* mDevise;
    CPFormViewNumField* mReportPointe;
    CPFormViewNumField* mReportEngage;
    CPFormViewNumField* mReportPrevu;
    CPFormViewCheckBox* mPasswordBox;
    CPFormViewButton* mPasswordButton;
    CPFormViewCheckBox* mEvenements;
    CPFormViewCheckBox* mNoPiece;
    CPFormViewDateField* mLockDate;
    CPFormViewTextField* mEmetteur;
    CPFormViewTextField* mEtablissement;
    CPFormViewTextField* mGuichet;
    CPFormViewTextField* mNumero;
    CPFormViewTextField* mCle;
    CPFormViewStaticText* mRIBCheck;
    CPFormViewTextField* mPrefixIBAN;
    CPFormViewStaticText* mIBAN;
    CPFormViewTextField* mBIC;
    CPFormViewButton* mCopy;
};
