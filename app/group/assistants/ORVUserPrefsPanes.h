#pragma once
// The panes of the group settings that this folder holds: "Identité" (the
// group's postal and contact identity), "Groupe" (thousands separator,
// numbers of decimals and the opening password), "Listes" (how lists draw
// their rows) and "Sauvegardes" (the automatic backup). Each reads and
// writes one part of the group document through its setters, which send
// their own change messages. Every pane has the same constructor shape:
// (group, window, parent pane, item id, left, top, width, height, resizing,
// parent form).
//
// The business and micro-enterprise panes are made by the pane factory
// their subsystems install (ORVSetUserPrefsPaneFactory); without one, or
// for a pane id it does not make, the tab holds an empty pane.

#include "app/records/ORVFacture.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/forms/CPFormContainerItems.h"
#include "framework/forms/CPFormViewWithData.h"

#include <memory>

class CPString;
class ORVUserPreferences;

// A text of the settings written in UTF-8, as the items take it: Mac Roman.
CPString ORVUserPrefsText(const char* utf8);

// Item ids of the panes.
enum ORVUserPrefsPaneItem : unsigned int {
    // Identity: the fields in the order of ORVUserAddress's lines, each
    // label 100 above its field.
    kORVIdentityLastName = 1,
    kORVIdentityFirstName,
    kORVIdentityCompany,
    kORVIdentityAddress1,
    kORVIdentityAddress2,
    kORVIdentityCP,
    kORVIdentityTown,
    kORVIdentityCountry,
    kORVIdentityPhone,
    kORVIdentityFax,
    kORVIdentityEmail,
    kORVIdentitySiren,
    kORVIdentityEtablissement,
    kORVIdentityCodeAPE,
    kORVIdentityLabelOffset = 100,
    // Group.
    kORVGroupeNumbersBox = 200,
    kORVGroupeThousands = 201,
    kORVGroupeDecimals = 203,
    kORVGroupeResultsDecimals = 205,
    kORVGroupeTitresQtyDecimals = 207,
    kORVGroupeOpeningBox = 210,
    kORVGroupePassword = 211,
    // Lists.
    kORVListsColumnsSep = 301,
    kORVListsLinesSep = 302,
    kORVListsListing = 303,
    // Backup.
    kORVBackupEnabled = 401,
    kORVBackupNextDate = 403,
    kORVBackupDelay = 405,
};

class ORVUserPrefsIdentityFormView : public CPFormViewWithDataOwner_T<ORVUserPreferences, ORVUserAddress> {
public:
    // Builds the fourteen fields and holds the group's address.
    ORVUserPrefsIdentityFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                                 long left, long top, long width, long height, long resizing, CPFormView* parentForm);

    using CPFormViewWithData_T<ORVUserAddress>::LoadData;
    using CPFormViewWithData_T<ORVUserAddress>::SaveData;
    void LoadData(ORVUserAddress& address) override;
    // Each field cut to its record field, then the whole record to the
    // group (no message).
    void SaveData(ORVUserAddress* address) override;
};

class ORVUserPrefsGroupeFormView : public CPFormView {
public:
    ORVUserPrefsGroupeFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                               long left, long top, long width, long height, long resizing, CPFormView* parentForm);

    void LoadData() override;
    // The four setters, in order: 'USER' 11 once, 'USER' 10 three times.
    void SaveData() override;
    // A freshly built header's values: off, 2, 0, 5.
    void LoadDefault() override;
    // "Mot de passe" runs the password procedure at once, whatever the
    // form's outcome.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

private:
    void ChangePassword();

    ORVUserPreferences& mGroup;
    CPFormViewBox* mNumbers;
    CPFormViewCheckBox* mThousands;
    CPFormViewMinMaxLongField* mDecimals;
    CPFormViewMinMaxLongField* mTitresQtyDecimals;
    CPFormViewMinMaxLongField* mResultsDecimals;
    CPFormViewBox* mOpening;
    CPFormViewButton* mPassword;
};

class ORVUserPrefsListsFormView : public CPFormView {
public:
    ORVUserPrefsListsFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                              long left, long top, long width, long height, long resizing, CPFormView* parentForm);

    void LoadData() override;
    // The three setters, in order: 'USER' 12, 13 and 14 with their flags.
    void SaveData() override;
    // All three on, as a freshly built header has them.
    void LoadDefault() override;

private:
    ORVUserPreferences& mGroup;
    CPFormViewCheckBox* mColumnsSep;
    CPFormViewCheckBox* mLinesSep;
    CPFormViewCheckBox* mListing;
};

class ORVUserPrefsBackupFormView : public CPFormViewWithDataOwner_T<ORVUserPreferences, ORVUserBackupPrefs> {
public:
    // Builds the items and holds the group's backup settings.
    ORVUserPrefsBackupFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                               long left, long top, long width, long height, long resizing, CPFormView* parentForm);

    using CPFormViewWithData_T<ORVUserBackupPrefs>::LoadData;
    using CPFormViewWithData_T<ORVUserBackupPrefs>::SaveData;
    void LoadData(ORVUserBackupPrefs& prefs) override;
    // The record to the group (no message); no backup starts.
    void SaveData(ORVUserBackupPrefs* prefs) override;

private:
    CPFormViewCheckBox* mEnabled;
    CPFormViewDateField* mNextDate;
    CPFormViewMinMaxLongField* mDelay;
};

// The pane of a tab whose subsystem has not installed its own: no item.
class ORVUserPrefsEmptyFormView : public CPFormView {
public:
    ORVUserPrefsEmptyFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane, unsigned int paneID,
                              long left, long top, long width, long height, long resizing, CPFormView* parentForm);
};

// Makes the panes of the business settings (pane ids 19 "Achats", 20
// "Factures", 26 "Site marchand") and of the micro-enterprise regime (23
// "Activité", 24 "Barèmes"), with the pane constructor shape; null for a
// pane id it does not make.
class ORVUserPrefsPaneFactory {
public:
    virtual ~ORVUserPrefsPaneFactory() = default;
    virtual std::unique_ptr<CPFormView> MakePane(short paneID, ORVUserPreferences& group, CPWindow* window,
                                                 CPPane* parentPane, unsigned int id, long left, long top, long width,
                                                 long height, long resizing, CPFormView* parentForm) = 0;
};

// Installs `factory` (not owned; null removes it) and returns the previous one.
ORVUserPrefsPaneFactory* ORVSetUserPrefsPaneFactory(ORVUserPrefsPaneFactory* factory);

// The sub-form item of a tab whose pane the factory makes (an empty pane
// when it makes none).
class ORVUserPrefsFactorySubForm : public CPFormViewPaneSubForm_T<CPFormView> {
public:
    ORVUserPrefsFactorySubForm(short paneID, ORVUserPreferences& group, CPFormView* form,
                               CPFormViewItemsArranger* arranger, unsigned int id, long left, long top, long width,
                               long height, long resizing);
};
