/*
 * Lays out the preferences form and moves its five values between the items and the shared
 * preferences object. The constructor gives the items starting values; LoadData replaces them with
 * the current preferences and SaveData writes them back. LoadDefault changes the items alone, so
 * the defaults reach the preferences only through a later save.
 */
#include "app/application/ORVPreferencesForm.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"

namespace {

constexpr long kResizing = 12;

// Turns a missing preferences object into an exception with a message, so that loading and saving
// need no null test of their own. Both call this before touching any item or value, so a failure
// here leaves everything unchanged.
ORVGlobalPreferences& Preferences()
{
    if (!gGlobalPrefs) {
        // The cut before the "f" is needed: a hexadecimal escape takes all the hex digits that
        // follow it, so "\x8Ef" would be read as the single escape 8EF, too large for a char.
        const CPString message(
            "Les pr\x8E"
            "f\x8E"
            "rences de l'application ne sont pas lues.");
        throw CPException(static_cast<const unsigned char*>(message));
    }
    return *gGlobalPrefs;
}

}  // namespace

// Most items are placed relative to the one made just before, so the order of creation is also the
// layout. Moving or inserting an item shifts those that follow it.
ORVPreferencesFormView::ORVPreferencesFormView(CPWindow* window, CPPane* parentPane, unsigned int paneID, long left,
                                               long top, long width, long height, long resizing, CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    // The check box, the days and "jours" on the first line; the sound on
    // the next; the browser box and its menu on the third; the buttons
    // below the menu, right-aligned with it: "Par défaut", "Annuler", "OK".
    mCheckForNewVersion =
        new CPFormViewCheckBox(this, this, CPString("V\x8Erifier la pr\x8Esence de nouvelles versions tous les"), false,
                               kORVPrefsCheckForNewVersion, kCPLeftMargin, -13, 315, kCPSizeDefault, kResizing);
    mCheckDelay = new CPFormViewMinMaxLongField(this, this, kORVDefaultCheckDelay, kORVMinCheckDelay, kORVMaxCheckDelay,
                                                kORVPrefsCheckDelay, kCPLeftAfterPrevious, kCPTopSameLine, 30,
                                                kCPSizeDefault, kResizing);
    new CPFormViewStaticText(this, this, CPString("jours"), kORVPrefsDaysText, kCPLeftAfterPrevious, kCPTopSameLine,
                             100, kCPSizeDefault, kResizing);
    mWelcomeSound =
        new CPFormViewCheckBox(this, this, CPString("Accueil musical \x88 l'ouverture du logiciel"), false,
                               kORVPrefsWelcomeSound, kCPLeftMargin, kCPTopNextLine, 500, kCPSizeDefault, kResizing);
    mHasUserAgent = new CPFormViewCheckBox(
        this, this, CPString("Simuler un navigateur pour l'acc\x8Fs aux sites web des banques"), false,
        kORVPrefsHasUserAgent, kCPLeftMargin, kCPTopNextLine, 390, kCPSizeDefault, kResizing);
    mUserAgentBrowser = new CPFormViewPopUpButton(this, this, 0, 1, kORVPrefsUserAgentBrowser, kCPLeftAfterPrevious,
                                                  kCPTopSameLine, kCPSizeDefault, kCPSizeDefault, kResizing);
    // The order matters beyond the display: the preferences keep the pop-up's number, 1 to 4, so
    // "Opera" is saved as 3. A name inserted before the end would change what the saved numbers
    // mean.
    for (const char* browser : {"Safari", "Firefox", "Opera", "Chrome"})
        mUserAgentBrowser->AppendMenuItem(CPString(browser));
    // The buttons are made from right to left: this one lines up with the menu above, then each of
    // the next two goes to the left of the one before it.
    auto* ok =
        new CPFormViewButton(this, this, nullptr, kCPFormOKCommand, kCPPushButton, CPString("OK"), kORVPrefsOKButton,
                             kCPLeftRightOnPrevious, kCPTopBelowPrevious, 120, kCPSizeDefault, kResizing);
    ok->SetDefaultButton(true);
    auto* cancel = new CPFormViewButton(this, this, nullptr, kCPFormCancelCommand, kCPPushButton, CPString("Annuler"),
                                        kORVPrefsCancelButton, kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120,
                                        kCPSizeDefault, kResizing);
    cancel->SetEscapeButton(true);
    new CPFormViewButton(this, this, nullptr, kCPFormDefaultCommand, kCPPushButton,
                         CPString("Par d\x8E"
                                  "faut"),
                         kORVPrefsDefaultButton, kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120, kCPSizeDefault,
                         kResizing);
}

void ORVPreferencesFormView::LoadData()
{
    ORVGlobalPreferences& prefs = Preferences();
    mCheckForNewVersion->SetValue(prefs.GetCheckForNewVersion());
    mCheckDelay->SetLong(prefs.GetNewVersionCheckDelay());
    mWelcomeSound->SetValue(prefs.GetWelcomeSound());
    mHasUserAgent->SetValue(prefs.GetWebViewHasUserAgent());
    mUserAgentBrowser->SetValue(prefs.GetWebViewUserAgentBrowser());
}

void ORVPreferencesFormView::SaveData()
{
    ORVGlobalPreferences& prefs = Preferences();
    bool written = prefs.SetCheckForNewVersion(mCheckForNewVersion->IsTicked());
    // Each setter is called on the left of &&, so an earlier failure does not skip it. If the
    // delay cannot be written, written becomes false, yet the sound and both browser values are
    // still tried. Values already written are not taken back when the exception is thrown.
    written = prefs.SetNewVersionCheckDelay(static_cast<int>(mCheckDelay->GetLong())) && written;
    written = prefs.SetWelcomeSound(mWelcomeSound->IsTicked()) && written;
    written = prefs.SetWebViewHasUserAgent(mHasUserAgent->IsTicked()) && written;
    written = prefs.SetWebViewUserAgentBrowser(static_cast<int>(mUserAgentBrowser->GetValue())) && written;
    if (!written) {
        const CPString message(
            "Les pr\x8E"
            "f\x8E"
            "rences n'ont pas toutes pu \x90"
            "tre enregistr\x8E"
            "es.");
        throw CPException(static_cast<const unsigned char*>(message));
    }
}

void ORVPreferencesFormView::LoadDefault()
{
    mCheckForNewVersion->SetValue(true);
    mCheckDelay->SetLong(kORVDefaultCheckDelay);
    mWelcomeSound->SetValue(true);
    mHasUserAgent->SetValue(false);
}
