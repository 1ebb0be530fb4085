#pragma once
// The other panes of the account's preferences: the holder's identity (with
// the exchange of the address with the group's), the defaults of new
// operations and the register's settings, the internet statements and the
// schedule alerts. The identity and schedule panes are record forms over a
// copy of their record; the list pane keeps copies of its two records; the
// internet pane reads the account at every load.

#include "app/records/ORVCompteDefaultValues.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVFacture.h"
#include "framework/forms/CPFormContainerItems.h"
#include "framework/forms/CPFormViewWithData.h"

class ORVCompte;

// Item ids of the panes.
enum ORVComptePrefsPaneItem : unsigned int {
    kORVIdentityNom = 402,
    kORVIdentityPrenom = 404,
    kORVIdentityCompany = 406,  // the id of the first address line too
    kORVIdentityAddress2 = 408,
    kORVIdentityCP = 410,
    kORVIdentityVille = 412,
    kORVIdentityPays = 414,
    kORVIdentityPhone = 416,
    kORVIdentityFax = 418,
    kORVIdentityEmail = 420,
    kORVIdentityFromGroup = 421,
    kORVIdentityToGroup = 422,
    kORVListeType = 502,
    kORVListeCategorie = 504,
    kORVListeStatus = 506,
    kORVListeMois = 508,
    kORVListeMode = 510,
    kORVListeSaisieRapide = 517,
    kORVListeDatePassee = 518,
    kORVListeControlePointage = 519,
    kORVListePrintTotaux = 520,
    kORVListeRupture1 = 521,
    kORVListeRupture2 = 522,
    kORVInternetURL = 602,
    kORVInternetLogin = 604,
    kORVInternetDate = 606,
    kORVInternetAmericanDates = 608,
    kORVInternetAskSolde = 609,
    kORVInternetDeleteFile = 610,
    kORVEcheancierOpNegatif = 702,
    kORVEcheancierOpPositif = 704,
    kORVEcheancierSoldeNegatif = 707,
    kORVEcheancierSoldePositif = 709,
};

class ORVComptePrefsIdentityFormView : public CPFormViewWithDataOwner_T<ORVCompte, ORVUserAddress> {
public:
    // Copies the account's address, then builds the items.
    ORVComptePrefsIdentityFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                   long left, long top, long width, long height, long resizing,
                                   CPFormView* parentForm);

    using CPFormViewWithData_T<ORVUserAddress>::LoadData;
    using CPFormViewWithData_T<ORVUserAddress>::SaveData;
    void LoadData(ORVUserAddress& address) override;
    // The eleven fields cut to their record fields; the company numbers
    // stay; then the account stores it ('CPTE' 3).
    void SaveData(ORVUserAddress* address) override;
    // "Copier à partir du groupe" shows the group's address (nothing
    // stored); "Copier vers le groupe" stores the pane's address as the
    // account's and the group's at once.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    // The field of line 1 to 11 of the pane.
    CPFormViewTextField* GetField(int line) const { return mFields[static_cast<std::size_t>(line - 1)]; }

private:
    void FieldsInto(ORVUserAddress& address);

    ORVCompte& mCompte;  // not owned
    CPFormViewTextField* mFields[11] = {};
    CPFormViewButton* mFromGroup;
    CPFormViewButton* mToGroup;
};

// The month rule of new operations: "Mois précédent" (-3), "Mois courant"
// (-2, and 0), "Mois suivant" (-1), then "Janvier" to "Décembre" (1 to 12).
class ORVComptePrefsListeMonthPopUpButton : public CPFormViewPopUpButton {
public:
    ORVComptePrefsListeMonthPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger, short menuID, int value,
                                        unsigned int paneID, long left, long top, long width, long height,
                                        long resizing);

    void SetValue(int value) override;
    int GetValue() override;
};

class ORVComptePrefsListeFormView : public CPFormView {
public:
    // Copies the default values and the register's settings (from the open
    // register when there is one), then builds the items.
    ORVComptePrefsListeFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                long left, long top, long width, long height, long resizing, CPFormView* parentForm);

    void LoadData() override;
    // The default values ('CPTE' 4), then the settings, through the open
    // register when there is one ('CPTE' 5).
    void SaveData() override;
    // Expense, committed, current month, no category or mode, quick entry
    // and past date on, the date check off; the printing options stay.
    void LoadDefault() override;

private:
    ORVCompte& mCompte;  // not owned
    ORVCompteDefaultValues mDefaults;
    ORVCompteListPrefs mListPrefs;
    CPFormViewPopUpButton* mType;
    CPFormViewResSetPopUpButton* mCategorie;
    CPFormViewPopUpButton* mStatus;
    ORVComptePrefsListeMonthPopUpButton* mMois;
    CPFormViewResSetPopUpButton* mMode;
    CPFormViewCheckBox* mSaisieRapide;
    CPFormViewCheckBox* mDatePassee;
    CPFormViewCheckBox* mControlePointage;
    CPFormViewCheckBox* mPrintTotaux;
    CPFormViewCheckBox* mRupture1;
    CPFormViewCheckBox* mRupture2;
};

// The bank's web site, the identifier there, the filter date and the
// import options. The site's password is never shown: a save keeps the one
// the account has, or none after the defaults.
class ORVComptePrefsInternetFormView : public CPFormView {
public:
    ORVComptePrefsInternetFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                   long left, long top, long width, long height, long resizing,
                                   CPFormView* parentForm);

    // Reads both records afresh.
    void LoadData() override;
    // The web settings, then the import settings, whose pending amounts,
    // default reconciliation and line deletion always come on.
    void SaveData() override;
    // Default records; the web site and identifier keep their texts.
    void LoadDefault() override;

private:
    ORVCompte& mCompte;  // not owned
    ORVComptePointagePrefs mPointage;  // its password never held
    ORVCompteInternetPrefs mInternet;
    bool mDefaulted = false;  // the defaults shown since the last load
    CPFormViewTextField* mURL;
    CPFormViewTextField* mLogin;
    CPFormViewDateField* mDate;
    CPFormViewCheckBox* mAskSolde;
    CPFormViewCheckBox* mDeleteFile;
    CPFormViewCheckBox* mAmericanDates;
};

class ORVComptePrefsEcheancierFormView : public CPFormViewWithDataOwner_T<ORVCompte, ORVCompteEcheancierPrefs> {
public:
    // Copies the account's alert settings, then builds the items.
    ORVComptePrefsEcheancierFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                     long left, long top, long width, long height, long resizing,
                                     CPFormView* parentForm);

    using CPFormViewWithData_T<ORVCompteEcheancierPrefs>::LoadData;
    using CPFormViewWithData_T<ORVCompteEcheancierPrefs>::SaveData;
    void LoadData(ORVCompteEcheancierPrefs& prefs) override;
    // The eight items into the record, stored ('CPTE' 25).
    void SaveData(ORVCompteEcheancierPrefs* prefs) override;

private:
    CPFormViewCheckBox* mHas[4] = {};
    CPFormViewNumField* mSeuil[4] = {};
};
