#pragma once
// The micro-entrepreneur's settings panes of the group settings: "Activité"
// (start date, start-up aid, main and secondary kinds of activity, pension
// fund, vocational-training class, tax data and declaration frequency),
// which edits the group's ORVUserAutoEntActivitePrefs, and the factory that
// hands it to the settings' tab form.

#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/forms/CPFormViewWithData.h"

class CPFormViewCheckBox;
class CPFormViewDateField;
class CPFormViewNumField;
class CPFormViewRadioButton;

// Item ids of the activity pane.
enum ORVActiviteAutoEntItem : unsigned int {
    kORVActiviteDateCreation = 1301,
    kORVActiviteAccre = 1302,
    kORVActiviteCommercialeMain = 1312,
    kORVActiviteCommercialeSecondary = 1313,
    kORVActiviteBICMain = 1314,
    kORVActiviteBICSecondary = 1315,
    kORVActiviteBNCMain = 1316,
    kORVActiviteBNCSecondary = 1317,
    kORVActiviteLiberale = 1318,
    kORVActiviteRSI = 13181,
    kORVActiviteCIPAV = 13182,
    kORVActiviteFormationNone = 1321,  // then 1322 to 1325, classes 1 to 4
    kORVActiviteNombrePart = 1332,
    kORVActiviteRevenuReference = 1334,
    kORVActivitePrelevementLiberatoire = 1336,
    kORVActiviteMensuelle = 1341,
    kORVActiviteTrimestrielle = 1342,
};

class ORVUserPrefsActiviteAutoEntFormView
    : public CPFormViewWithDataOwner_T<ORVUserPreferences, ORVUserAutoEntActivitePrefs> {
public:
    // Builds the items and holds the group's activity settings.
    ORVUserPrefsActiviteAutoEntFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                        unsigned int paneID, long left, long top, long width, long height,
                                        long resizing, CPFormView* parentForm);

    using CPFormViewWithData_T<ORVUserAutoEntActivitePrefs>::LoadData;
    using CPFormViewWithData_T<ORVUserAutoEntActivitePrefs>::SaveData;
    void LoadData(ORVUserAutoEntActivitePrefs& prefs) override;
    // The items into the record, then the record to the group.
    void SaveData(ORVUserAutoEntActivitePrefs* prefs) override;
    // Today, no activity, one share, no income, flat-rate tax, quarterly.
    void LoadDefault() override;
    // Keeps the secondary boxes, the flat-rate tax and the pension funds in
    // line with the choices, then lets the form handle the event; while the
    // settings loaded had no main activity, choosing one also chooses its
    // training class.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

private:
    // The kinds of activity with a main button and a secondary box.
    struct Kind {
        CPFormViewRadioButton* main;
        CPFormViewCheckBox* secondary;
    };

    bool HasMainActivity() const;

    CPFormViewDateField* mDateCreation;
    CPFormViewCheckBox* mAccre;
    Kind mKinds[3];  // trade, BIC services, BNC services
    CPFormViewRadioButton* mLiberale;
    CPFormViewRadioButton* mRSI;
    CPFormViewRadioButton* mCIPAV;
    CPFormViewRadioButton* mFormation[5];
    CPFormViewNumField* mNombrePart;
    CPFormViewNumField* mRevenuReference;
    CPFormViewCheckBox* mPrelevementLiberatoire;
    CPFormViewRadioButton* mMensuelle;
    CPFormViewRadioButton* mTrimestrielle;
    bool mSansActivitePrincipale = true;
};

// Makes the activity pane (pane id 23); the other business panes are not
// built yet.
class ORVAutoEntPrefsPaneFactory : public ORVUserPrefsPaneFactory {
public:
    std::unique_ptr<CPFormView> MakePane(short paneID, ORVUserPreferences& group, CPWindow* window,
                                         CPPane* parentPane, unsigned int id, long left, long top, long width,
                                         long height, long resizing, CPFormView* parentForm) override;
};

ORVUserPrefsPaneFactory& ORVTheAutoEntPrefsPaneFactory();
