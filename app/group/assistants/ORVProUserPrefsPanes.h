#pragma once
// The business panes of the group settings: "Achats" (the three purchase
// counters and their number formats), "Factures" (the next numbers and
// formats of quotes, delivery notes and invoices, the four comment labels
// and the planned operation of a delivery note), the VAT computation pane
// (declaration frequency, VAT balance carried, VAT on debits, overseas
// operations) and "Site marchand" (the link to the DIVU web shop). Each
// keeps its own copy of one preference record of the group, read when it
// is built and handed back with SetPrefs when it is saved; the other fields
// of the record keep their stored values.
//
// Formats and labels take at most the 31 characters of their record
// fields: their fields refuse typing past them, so a save cuts nothing.
// The shop's access key is edited in a field that hides its characters;
// the group keeps it in the system keyring.

#include "app/records/ORVProPrefs.h"
#include "framework/forms/CPFormContainerItems.h"
#include "framework/forms/CPFormTextItems.h"
#include "framework/forms/CPFormView.h"
#include "framework/forms/CPFormViewWithData.h"

class CPFormViewResSetPopUpButton;
class ORVUserPreferences;

enum ORVProUserPrefsItem : unsigned int {
    // Purchases.
    kORVAchatsNext1 = 502,
    kORVAchatsFormat1 = 504,
    kORVAchatsNext2 = 506,
    kORVAchatsFormat2 = 508,
    kORVAchatsNext3 = 510,
    kORVAchatsFormat3 = 512,
    kORVAchatsNote = 513,
    // Invoices.
    kORVFacturesNumbersBox = 600,
    kORVFacturesNextDevis = 602,
    kORVFacturesFormatDevis = 604,
    kORVFacturesNextBL = 606,
    kORVFacturesFormatBL = 608,
    kORVFacturesNextFacture = 610,
    kORVFacturesFormatFacture = 612,
    kORVFacturesLabelsBox = 613,
    kORVFacturesLibelle1 = 615,
    kORVFacturesLibelle2 = 617,
    kORVFacturesLibelle3 = 619,
    kORVFacturesLibelle4 = 621,
    kORVFacturesOperationsBox = 622,
    kORVFacturesOpPrevuSiBL = 623,
    // VAT computation.
    kORVTVAFrequence = 701,
    kORVTVAEncours = 703,
    kORVTVASurDebits = 704,
    kORVTVADom = 705,
    // The web shop (907 and 915 are each given to two items).
    kORVDIVUCreate = 903,
    kORVDIVUSwitch = 904,
    kORVDIVUWebSite = 906,
    kORVDIVUButtons = 907,
    kORVDIVUKey = 909,
    kORVDIVUIndex = 911,
    kORVDIVUFactures = 913,
    kORVDIVUOperations = 914,
    kORVDIVUTexts = 915,
    kORVDIVUComptePaypal = 917,
    kORVDIVUCompteOgone = 919,
};

class ORVUserPrefsAchatFormView : public CPFormViewWithDataOwner_T<ORVUserPreferences, ORVUserAchatsPrefs> {
public:
    ORVUserPrefsAchatFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                              long left, long top, long width, long height, long resizing, CPFormView* parentForm);

    using CPFormViewWithData_T<ORVUserAchatsPrefs>::LoadData;
    using CPFormViewWithData_T<ORVUserAchatsPrefs>::SaveData;
    void LoadData(ORVUserAchatsPrefs& prefs) override;
    // The items into the record, then the record to the group ('USER' 15).
    void SaveData(ORVUserAchatsPrefs* prefs) override;

private:
    CPFormViewPosLongField* mNext[3];
    CPFormViewTextField* mFormat[3];
};

class ORVUserPrefsFacturesFormView : public CPFormViewWithDataOwner_T<ORVUserPreferences, ORVUserFacturesPrefs> {
public:
    ORVUserPrefsFacturesFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                 long left, long top, long width, long height, long resizing, CPFormView* parentForm);

    using CPFormViewWithData_T<ORVUserFacturesPrefs>::LoadData;
    using CPFormViewWithData_T<ORVUserFacturesPrefs>::SaveData;
    void LoadData(ORVUserFacturesPrefs& prefs) override;
    // The items into the record, then the record to the group ('USER' 16).
    void SaveData(ORVUserFacturesPrefs* prefs) override;

private:
    CPFormViewBox* mNumbers;
    CPFormViewBox* mLabels;
    CPFormViewBox* mOperations;
    CPFormViewPosLongField* mNext[3];      // quote, delivery note, invoice
    CPFormViewTextField* mFormat[3];
    CPFormViewTextField* mLibelle[4];
    CPFormViewCheckBox* mOpPrevuSiBL;
};

class ORVUserPrefsTVAFormView : public CPFormViewWithDataOwner_T<ORVUserPreferences, ORVUserCalculTVAPrefs> {
public:
    ORVUserPrefsTVAFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                            long left, long top, long width, long height, long resizing, CPFormView* parentForm);

    using CPFormViewWithData_T<ORVUserCalculTVAPrefs>::LoadData;
    using CPFormViewWithData_T<ORVUserCalculTVAPrefs>::SaveData;
    void LoadData(ORVUserCalculTVAPrefs& prefs) override;
    // The items into the record, then the record to the group (no message).
    void SaveData(ORVUserCalculTVAPrefs* prefs) override;

private:
    CPFormViewPopUpButton* mFrequence;
    CPFormViewNumField* mEncours;
    CPFormViewCheckBox* mSurDebits;
    CPFormViewCheckBox* mDom;
};

// The DIVU pane: it reads nothing from the group itself; the shop-site pane
// that holds it loads and saves it.
class ORVUserPrefsDIVUFormView : public CPFormViewWithDataOwner_T<ORVUserPreferences, ORVUserSiteMarchandPrefs> {
public:
    ORVUserPrefsDIVUFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                             long left, long top, long width, long height, long resizing, CPFormView* parentForm);
    ~ORVUserPrefsDIVUFormView() override;

    using CPFormViewWithData_T<ORVUserSiteMarchandPrefs>::LoadData;
    using CPFormViewWithData_T<ORVUserSiteMarchandPrefs>::SaveData;
    // Payment accounts left at 0 become the group's first member account
    // (in the record given), then the items show the record and the
    // message follows the import choice.
    void LoadData(ORVUserSiteMarchandPrefs& prefs) override;
    // The items into the record; nothing is stored.
    void SaveData(ORVUserSiteMarchandPrefs* prefs) override;
    // The import message follows the radio buttons; the three buttons open
    // the site-creation page, open the typed address (http and https only)
    // and test the typed key without storing anything.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

private:
    void ShowImportMessage();
    void TestKey();

    CPFormViewButton* mCreate;
    CPFormViewCheckBox* mSwitch;
    CPFormViewTextField* mWebSite;
    CPFormViewButton* mVerify;
    CPFormViewSecureTextField* mKey;
    CPFormViewButton* mTest;
    CPFormViewLongField* mIndex;
    CPFormViewRadioButton* mFactures;
    CPFormViewRadioButton* mOperations;
    CPFormViewResSetPopUpButton* mPaypal;
    CPFormViewResSetPopUpButton* mOgone;
    CPFormViewStaticText* mMessage;
};

using ORVUserPrefsDIVUSubForm = CPFormViewSubForm_T<ORVUserPreferences, ORVUserPrefsDIVUFormView>;

// "Site marchand": a tab view whose one tab "DIVU" holds the DIVU pane;
// the owner of the record's load and save.
class ORVUserPrefsSiteMarchandFormView
    : public CPFormViewWithDataOwner_T<ORVUserPreferences, ORVUserSiteMarchandPrefs> {
public:
    ORVUserPrefsSiteMarchandFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                     unsigned int paneID, long left, long top, long width, long height, long resizing,
                                     CPFormView* parentForm);
    ~ORVUserPrefsSiteMarchandFormView() override;

    using CPFormViewWithData_T<ORVUserSiteMarchandPrefs>::LoadData;
    using CPFormViewWithData_T<ORVUserSiteMarchandPrefs>::SaveData;
    void LoadData(ORVUserSiteMarchandPrefs& prefs) override;
    // Through the DIVU pane, then the record to the group (its key to the
    // keyring, no message). A key the keyring refuses is told and the
    // group keeps the key it had; the other settings are saved.
    void SaveData(ORVUserSiteMarchandPrefs* prefs) override;

    ORVUserPrefsDIVUFormView& GetDIVUForm() const { return *mSubForm->GetTemplateSubForm(); }

private:
    CPFormViewTab* mTab;
    ORVUserPrefsDIVUSubForm* mSubForm;
};

// The address of the service's site-creation page, a setting.
inline constexpr std::string_view kORVSiteMarchandCreationPageKey = "ORVSiteMarchand:CreationPage";
inline constexpr std::string_view kORVSiteMarchandCreationPage = "https://divu.orvalis.fr/creation/";
