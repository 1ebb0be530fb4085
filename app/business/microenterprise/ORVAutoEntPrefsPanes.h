#pragma once
// The micro-entrepreneur's settings panes of the group settings: "Activité"
// (start date, start-up aid, main and secondary kinds of activity, pension
// fund, vocational-training class, tax data and declaration frequency),
// which edits the group's ORVUserAutoEntActivitePrefs; "Barèmes" (turnover
// ceilings, income ceiling per tax share, contribution and tax rates,
// automatic update), which edits its ORVUserAutoEntBaremePrefs; and the
// factory that hands both to the settings' forms.

#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/forms/CPFormViewWithData.h"

#include <cstddef>
#include <string>
#include <vector>

class CPFormViewButton;
class CPFormViewCheckBox;
class CPFormViewDateField;
class CPFormViewLongField;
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

// Item ids of the scales pane: the rate fields are numbered by row (0 to 5,
// the rows of the rate table) and column (0 to 5: social contributions,
// the three reduced periods, flat-rate tax, chamber fee).
enum ORVBaremeAutoEntItem : unsigned int {
    kORVBaremeSite = 2401,
    kORVBaremeCaMaxi = 2410,  // then 2411 and 2412: trade, BIC services, BNC services
    kORVBaremeQuotientFamilial = 2420,
    kORVBaremeRate = 2500,       // + 10 × row + column
    kORVBaremeFormation = 2600,  // then 2601 to 2604: trader, craftsmen, liberal RSI, CIPAV
    kORVBaremeAutoUpdate = 2610,
};

constexpr unsigned int ORVBaremeRateItem(int row, int column)
{
    return kORVBaremeRate + 10 * static_cast<unsigned int>(row) + static_cast<unsigned int>(column);
}

class ORVUserPrefsBaremesAutoEntFormView
    : public CPFormViewWithDataOwner_T<ORVUserPreferences, ORVUserAutoEntBaremePrefs> {
public:
    // Builds the items and holds the group's scales.
    ORVUserPrefsBaremesAutoEntFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                       unsigned int paneID, long left, long top, long width, long height, long resizing,
                                       CPFormView* parentForm);

    using CPFormViewWithData_T<ORVUserAutoEntBaremePrefs>::LoadData;
    using CPFormViewWithData_T<ORVUserAutoEntBaremePrefs>::SaveData;
    // Ceilings shown as whole euros, the fraction dropped.
    void LoadData(ORVUserAutoEntBaremePrefs& prefs) override;
    // The shown fields over the group's record as it stands now (the
    // fields not shown keep what a scale check may have stored meanwhile),
    // then the record to the group ('USER' 23).
    void SaveData(ORVUserAutoEntBaremePrefs* prefs) override;
    // "Aller sur le site" opens the declaration site; every event then goes
    // to the form.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

private:
    // A shown rate and the offset of the record's double it edits.
    struct Rate {
        CPFormViewNumField* field;
        std::size_t value;
    };

    std::string mSiteAddress;  // UTF-8; empty: the button is disabled
    CPFormViewButton* mSite;
    CPFormViewLongField* mCaMaxi[3];
    CPFormViewNumField* mQuotientFamilial;
    std::vector<Rate> mRates;  // the rate table, row by row, then the training rates
    CPFormViewCheckBox* mAutoUpdate;
};

// Makes the activity pane (pane id 23) and the scales pane (24).
class ORVAutoEntPrefsPaneFactory : public ORVUserPrefsPaneFactory {
public:
    std::unique_ptr<CPFormView> MakePane(short paneID, ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                         unsigned int id, long left, long top, long width, long height, long resizing,
                                         CPFormView* parentForm) override;
};

ORVUserPrefsPaneFactory& ORVTheAutoEntPrefsPaneFactory();
