/*
 * Shows web pages in a display of the main window, with an optional toolbar and a status view in
 * the window's bottom pane. The toolbar's controls send their commands to the display, whose
 * DoCommand drives the web view. In return the web view reports the start and the end of each
 * load, and the display keeps the address field up to date from it. Links to a few hosts named in
 * the preferences leave the pane for the default browser. The welcome and about displays build on
 * this, one to go home, the other to fill in its page once loaded.
 */
#include "app/displays/ORVMainWindowWebDisplay.h"

#include "app/application/ORVContainer.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/internet/CPWebBrowser.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

#include <string>

namespace {

// Also the top of the web view when there is a toolbar, so that the page starts right under it.
constexpr long kWebToolbarHeight = 34;
constexpr long kWebFollowsWidth = 16;
constexpr long kWebFollowsBoth = 48;
constexpr long kWebKeepsItsPlace = 12;
constexpr long kWebNavigationWidth = 80;
constexpr long kWebAddressWidth = 40;
constexpr unsigned long kWebPageSetupCommand = 8;
constexpr unsigned long kWebPrintCommand = 9;
constexpr unsigned long kWebPreviewCommand = 930;

// Whether the host is the one of that setting, ignoring case and accents.
bool IsHostOf(const unsigned char* host, const char* key)
{
    unsigned char setting[256];
    ORVWebLinkSetting(key, setting);
    // A setting that is missing reads as empty and must match nothing; without the first test it
    // would equal the host of a link that has none.
    return setting[0] != 0 && CPStrEqual(host, setting, false, false);
}

bool IsStoreHost(const unsigned char* host)
{
    unsigned char prefix[256];
    ORVWebLinkSetting(kORVWebStoreHostPrefixKey, prefix);
    // The empty prefix is ruled out first, since any host begins with it and every link would then
    // leave the pane.
    return prefix[0] != 0 && CPStrBeginsWith(host, prefix, false);
}

// A toolbar image button of the web displays.
CPImageButton* WebButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPWindow* window,
                         CPViewToolbarView& toolbar, unsigned paneID, const char* image, const char* help,
                         unsigned long command)
{
    unsigned char imageName[256];
    unsigned char toolTip[256];
    unsigned char title[1] = {0};
    // The button has an image and a tool tip but an empty title. Each caller adds it to the
    // toolbar at once and keeps only a plain pointer.
    return new CPImageButton(CPUtf8ToPString(image, imageName), CPUtf8ToPString(help, toolTip), handler, broadcaster,
                             command, window, &toolbar, paneID, 0, CPViewToolbarButtonTop(),
                             CPViewToolbarImageButtonWidth(), CPViewToolbarButtonHeight(), kWebKeepsItsPlace,
                             kCPMomentaryButton, title, 0);
}

}  // namespace

// `value` needs room for 256 bytes, a length byte and up to 255 characters. When the preference
// can't be read the length is set to 0, which the host tests above take as no match. The same
// buffer is returned, so that the call can be used inside an expression.
unsigned char* ORVWebLinkSetting(const char* key, unsigned char* value)
{
    unsigned char name[256];
    unsigned char settingKey[256];
    const unsigned char empty[1] = {0};
    CPPreferences preferences(CPUtf8ToPString("", name));
    if (!preferences.ReadPreference(CPUtf8ToPString(key, settingKey), empty, value))
        value[0] = 0;
    return value;
}

// GetSupervisor is called on the display here, so its base classes must already be constructed;
// the display makes this view in its constructor's body.
ORVMainWindowWebView::ORVMainWindowWebView(ORVMainWindowWebDisplay* display, CPWindow* window, CPPane* parent,
                                           unsigned paneID, long left, long top, long width, long height, long binding,
                                           CPCommandHandler* handler)
    : CPWebView(display->GetSupervisor(), window, parent, paneID, left, top, width, height, binding, handler),
      mDisplay(display)
{
}

bool ORVMainWindowWebView::AcceptLinkClick(const unsigned char* host, const unsigned char* path,
                                           const unsigned char* query)
{
    if (IsHostOf(host, kORVWebProductHostKey) || IsHostOf(host, kORVWebMakerHostKey) || IsStoreHost(host)) {
        std::string address = GetClickedLinkScheme() + "://" + CPPStringToUtf8(host) + CPPStringToUtf8(path);
        if (query[0] != 0)
            address += "?" + CPPStringToUtf8(query);
        // An address too long to hand over whole is left to the pane.
        if (address.size() <= 255) {
            // One length byte and 255 characters. The limit is tested on the UTF-8 form, where an
            // accented letter counts for two bytes or more, so such an address reaches it sooner.
            unsigned char handed[256];
            CPDisplayWebBrowser(CPUtf8ToPString(address, handed));
            return false;
        }
    }
    return CPWebView::AcceptLinkClick(host, path, query);
}

void ORVMainWindowWebView::PageLoadingStarted(const unsigned char* url)
{
    CPWebView::PageLoadingStarted(url);
    // Called for every load the pane starts, so the address field also follows links and the back
    // and forward commands, not just typed addresses.
    mDisplay->DisplayURL(url);
}

void ORVMainWindowWebView::PageLoadingFinished()
{
    CPWebView::PageLoadingFinished();
    mDisplay->PageLoadingFinished();
}

// ---------------------------------------------------------------------------

ORVMainWindowWebDisplay::ORVMainWindowWebDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                 CPContainerView* container,
                                                 CPPlateformWindowOwnerSupervisor& supervisor,
                                                 const unsigned char* startPage, bool withToolbar)
    : CPWindowOwner(supervisor),
      ORVMainWindowDisplay_T<CPWindowOwner>(window, documentID, displayID, container, this),
      mHasToolbar(withToolbar)
{
    // Copied because the start page is loaded again later, by the start page command or by
    // DoGoHome, when the caller's string may be gone.
    CPStrCopy(startPage, mStartPage);
    CPWindow* shown = window->GetWindow();
    CPCommandHandler* links = gContainer;
    if (withToolbar) {
        // With a toolbar the strip is pane 1 and the web view pane 2 below it; without one the web
        // view is pane 1 and takes the whole container.
        mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 1, 0, 0, -1, kWebToolbarHeight,
                                                       kWebFollowsWidth, false);
        mWebView = std::make_unique<ORVMainWindowWebView>(this, shown, container, 2, 0, kWebToolbarHeight, -1, -1,
                                                          kWebFollowsBoth, links);
    } else {
        mWebView =
            std::make_unique<ORVMainWindowWebView>(this, shown, container, 1, 0, 0, -1, -1, kWebFollowsBoth, links);
    }
    // Needs the web view it reports on, hence made after it. It sits in the window's bottom view,
    // outside this display's container.
    mStatusView = std::make_unique<CPWebStatusView>(*mWebView, shown, window->GetBottomView(), 1, 0, 0, -1, -1,
                                                    kWebFollowsBoth, false);
    // Also after the web view, which the toolbar's controls receive as their broadcaster. The
    // first load comes last, when the address field is there to show its address.
    if (mToolbar)
        AddToolbarItems(*mToolbar);
    LoadStartPage();
}

ORVMainWindowWebDisplay::~ORVMainWindowWebDisplay()
{
    // The web view goes last, because the toolbar's controls and the status view were built on it.
    mToolbar.reset();
    mStatusView.reset();
    mWebView.reset();
}

void ORVMainWindowWebDisplay::LoadStartPage()
{
    mWebView->SetURL(mStartPage);
}

// `text` needs 256 bytes. Without a toolbar there is no address field and the text comes back
// empty, which disables the commands that need an address.
unsigned char* ORVMainWindowWebDisplay::GetURLEditField(unsigned char* text)
{
    text[0] = 0;
    if (mAddressField)
        mAddressField->GetText(text, 255);
    return text;
}

void ORVMainWindowWebDisplay::DisplayURL(const unsigned char* url)
{
    if (!mAddressField)
        return;
    unsigned char text[256];
    CPStrCopy(url, text);
    mAddressField->SetText(text, -1, false);
}

// Nothing to add for an ordinary page; the about display has its own version.
void ORVMainWindowWebDisplay::PageLoadingFinished() {}

void ORVMainWindowWebDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPWindow* window = GetMainWindow()->GetWindow();
    CPBroadcaster* pane = mWebView.get();
    // Back and forward are two segments of one control. It is momentary, so neither segment stays
    // pressed after a click.
    mNavigationControl = new CPSegmentedControl(this, pane, window, &toolbar, 1, 0, CPViewToolbarSegmentedControlTop(),
                                                kWebNavigationWidth, CPViewToolbarSegmentedControlHeight(),
                                                kWebKeepsItsPlace, kCPSegmentMomentary, 0, 0);
    unsigned char image[256];
    mNavigationControl->AddImageSegment(CPUtf8ToPString("vtb_nav_previous.png", image), kORVWebBackCommand, false);
    mNavigationControl->AddImageSegment(CPUtf8ToPString("vtb_nav_next.png", image), kORVWebForwardCommand, false);
    toolbar.AddControl(mNavigationControl, kORVViewToolbarLeft);

    mHomeButton = WebButton(this, pane, window, toolbar, 1, "vtb_web_home.tiff", "Retourner à la page de départ",
                            kORVWebStartPageCommand);
    toolbar.AddControl(mHomeButton, kORVViewToolbarLeft);
    mReloadButton = WebButton(this, pane, window, toolbar, 1, "vtb_web_reload.tiff", "Actualiser la page courante",
                              kORVWebReloadCommand);
    toolbar.AddControl(mReloadButton, kORVViewToolbarLeft);
    mStopButton = WebButton(this, pane, window, toolbar, 1, "vtb_web_stop.tiff",
                            "Arrêter le chargement de la page en cours", kORVWebStopCommand);
    toolbar.AddControl(mStopButton, kORVViewToolbarLeft);

    unsigned char empty[1] = {0};
    // The width is only a starting value, as the field is added as the stretched item and takes
    // the room left between the left and right groups.
    mAddressField =
        new CPTextField(this, pane, kORVWebGoToAddressCommand, window, &toolbar, 1, 0, CPViewToolbarButtonTop(),
                        kWebAddressWidth, CPViewToolbarButtonHeight(), kWebKeepsItsPlace, empty, false, 255, false, 0);
    // Validating the text sends kORVWebGoToAddressCommand, the command given above, so that typing
    // an address and pressing Return loads it.
    mAddressField->SetSendCommandOnValidation(true);
    toolbar.AddControl(mAddressField, kORVViewToolbarStretched);

    mBrowserButton = WebButton(this, pane, window, toolbar, 5, "vtb_web_browser.tiff",
                               "Afficher la page courante dans le navigateur par défaut", kORVWebOpenInBrowserCommand);
    toolbar.AddControl(mBrowserButton, kORVViewToolbarRight);
}

bool ORVMainWindowWebDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    unsigned char address[256];
    switch (command) {
        case kWebPageSetupCommand:
        case kWebPrintCommand:
        case kORVWebStartPageCommand: *enabled = true; return true;
        // Answered here as disabled rather than passed on, so the base class can't enable a
        // preview.
        case kWebPreviewCommand: *enabled = false; return true;
        case kORVWebBackCommand: *enabled = mWebView->CanGoBack(); return true;
        case kORVWebForwardCommand: *enabled = mWebView->CanGoForward(); return true;
        case kORVWebReloadCommand: *enabled = mWebView->CanReload(); return true;
        case kORVWebStopCommand: *enabled = mWebView->CanStopLoading(); return true;
        case kORVWebGoToAddressCommand:
        // Follows the text in the field, so both commands are disabled while it is empty.
        case kORVWebOpenInBrowserCommand: *enabled = GetURLEditField(address)[0] != 0; return true;
        // Close is declined without asking CPWindowOwner, here and in DoCommand alike, which
        // leaves it to whoever handles commands next.
        case kCPCloseCommand: return false;
        default: return CPWindowOwner::GetCommandState(command, enabled, marked);
    }
}

// True means the command is dealt with, even when nothing was done, as for the preview or an empty
// address. The two switches must list the same commands, or one would be enabled here and carried
// out elsewhere.
bool ORVMainWindowWebDisplay::DoCommand(unsigned long command)
{
    unsigned char address[256];
    switch (command) {
        case kWebPageSetupCommand: mWebView->DoPageSetup(); return true;
        case kWebPrintCommand: mWebView->DoPrint(); return true;
        case kWebPreviewCommand: return true;
        case kORVWebStartPageCommand: LoadStartPage(); return true;
        case kORVWebBackCommand: mWebView->DoGoBack(); return true;
        case kORVWebForwardCommand: mWebView->DoGoForward(); return true;
        case kORVWebReloadCommand: mWebView->DoReload(); return true;
        case kORVWebStopCommand: mWebView->DoStopLoading(); return true;
        case kORVWebGoToAddressCommand:
            // Tested again although GetCommandState disables the command, since the field also
            // sends it on validation, possibly with no text.
            if (GetURLEditField(address)[0] != 0)
                mWebView->SetURL(address);
            return true;
        case kORVWebOpenInBrowserCommand:
            if (GetURLEditField(address)[0] != 0)
                CPDisplayWebBrowser(address);
            return true;
        case kCPCloseCommand: return false;
        default: return CPWindowOwner::DoCommand(command);
    }
}

// ---------------------------------------------------------------------------

bool ORVMainWindowWelcomeDisplay::CanGoHome()
{
    return true;
}

// Home is the start page given to the constructor, the same one that the toolbar's home button
// loads.
void ORVMainWindowWelcomeDisplay::DoGoHome()
{
    LoadStartPage();
}

// Waits for the end of the load because the page's own script must exist by then. The variable
// "version" is set before "updateContents" is called, so that the function finds it. Both names
// belong to the page and must change together with it. This runs after each load, so a reloaded
// page is filled in again.
void ORVMainWindowAboutDisplay::PageLoadingFinished()
{
    unsigned char name[256];
    unsigned char version[256];
    ORVMainWindowWebView& pane = *GetWebView();
    pane.SetJavaScriptVarValue(CPUtf8ToPString("version", name), CPGetApplicationVersion(version));
    pane.CallJavaScriptFunction(CPUtf8ToPString("updateContents", name), nullptr, nullptr, nullptr, nullptr, nullptr);
}
