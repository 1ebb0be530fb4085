#pragma once
// The application's preferences form and its dialog: whether and how often
// the update check runs, the welcome sound, and whether and as which browser
// bank sites are asked for their pages. Values come from gGlobalPrefs when
// the form begins editing and go back there on "OK".

#include "framework/forms/CPFormView.h"

// The items, in the order they are made.
enum ORVPreferencesItem : unsigned int {
    kORVPrefsCheckForNewVersion = 10,  // check box
    kORVPrefsCheckDelay = 11,          // days, 1 to 365
    kORVPrefsDaysText = 12,
    kORVPrefsWelcomeSound = 13,
    kORVPrefsHasUserAgent = 14,
    kORVPrefsUserAgentBrowser = 15,  // pop-up, 1 to 4
    kORVPrefsOKButton = 1,
    kORVPrefsCancelButton = 2,
    kORVPrefsDefaultButton = 3,
};

// The days between two update checks that the form accepts.
inline constexpr int kORVMinCheckDelay = 1;
inline constexpr int kORVMaxCheckDelay = 365;

class ORVPreferencesFormView : public CPFormView {
public:
    ORVPreferencesFormView(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top, long width,
                           long height, long resizing, CPFormView* parentForm);

    void LoadData() override;
    // Writes the five values; when one could not be written the others are
    // still written and a CPException says so.
    void SaveData() override;
    // The check on every 7 days, the sound on, the browser box off; the
    // browser chosen stays.
    void LoadDefault() override;

private:
    CPFormViewCheckBox* mCheckForNewVersion;
    CPFormViewMinMaxLongField* mCheckDelay;
    CPFormViewCheckBox* mWelcomeSound;
    CPFormViewCheckBox* mHasUserAgent;
    CPFormViewPopUpButton* mUserAgentBrowser;
};

using ORVPreferencesDialog = CPFormViewDialog_T<ORVPreferencesFormView>;
