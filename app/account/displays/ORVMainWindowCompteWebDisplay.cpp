/*
 * Shows a bank's web page for an account, under a toolbar with an address field, as a full display
 * or as a pane in a host display. Both classes are themselves the web module that receives the
 * toolbar's commands, and they share the functions that build the toolbar and save or reopen a
 * page. The web view comes before the toolbar items, which are given it as their broadcaster, and
 * opening the home page comes last. GetState and SetState carry the page's address as a Pascal
 * string.
 */
#include "app/account/displays/ORVMainWindowCompteWebDisplay.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVMainWindowCompteInternetDisplay.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kWebFollowsWidth = 16;
constexpr long kWebFollowsBoth = 48;
constexpr long kWebKeepsItsPlace = 12;
// Also the top of the web view, which starts 34 down, just below the toolbar.
constexpr short kWebToolbarHeight = 34;
constexpr short kWebEditItems = 130;
// With the two arrows and the button tables, this fills 990 to 999 completely, so a new web
// command needs a number outside that range.
constexpr unsigned long kWebOpenTypedCommand = 995;

struct WebButton {
    const char* image;
    const char* toolTip;
    unsigned long command;
    ORVViewToolbarItemPosition position;
};
// Rows are added in this order and take rising pane numbers.
constexpr WebButton kWebLeftButtons[] = {
    {"vtb_web_home.tiff", "Retourner à la page de départ", 990, kORVViewToolbarLeft},
    {"vtb_remember.tiff", "Définir la page courante comme la page du site de la banque", 996, kORVViewToolbarLeft},
    {"vtb_web_reload.tiff", "Recharger la page courante", 993, kORVViewToolbarLeft},
    {"vtb_web_stop.tiff", "Arrêter le chargement de la page courante", 994, kORVViewToolbarLeft},
    {"vtb_web_login.tiff", "Saisir votre identifiant", 4201, kORVViewToolbarLeft},
    {"vtb_web_solde.tiff", "Lire et mémoriser le solde sélectionné", 4200, kORVViewToolbarLeft},
};
constexpr WebButton kWebRightButtons[] = {
    {"vtb_web_increase.tiff", "Augmenter la taille des caractères", 998, kORVViewToolbarRight},
    {"vtb_web_decrease.tiff", "Diminuer la taille des caractères", 999, kORVViewToolbarRight},
    {"vtb_web_browser.tiff", "Afficher la page courante dans le navigateur par défaut", 997, kORVViewToolbarRight},
};

}  // namespace

ORVMainWindowCompteWebDisplay::ORVMainWindowCompteWebDisplay(ORVMainWindow* window, short documentID,
                                                             short displayID, CPContainerView* container,
                                                             ORVCompte* account)
    : ORVCompteWeb(*account),
      ORVMainWindowCompteDisplay_T<ORVCompteWeb>(window, documentID, displayID, container, account, this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 21, 0, 0, -1, kWebToolbarHeight,
                                                   kWebFollowsWidth, false);
    mWebView = std::make_unique<ORVCompteWebView>(*this, shown, container, 1, 0, kWebToolbarHeight, -1, -1,
                                                  kWebFollowsBoth);
    // The module needs its view before DoGoHome runs at the end of the constructor.
    SetWebView(mWebView.get());
    // Goes into the main window's bottom view rather than this display's container, or has a null
    // parent when there is no window.
    mStatus = std::make_unique<ORVCompteWebBottomView>(*this, *mWebView, shown,
                                                       window ? window->GetBottomView() : nullptr, 1, 0, 0, -1, -1,
                                                       kWebFollowsBoth, true);
    SetBottomView(mStatus.get());
    AddToolbarItems(*mToolbar);
    // Qualified, so the web module's own version runs. It comes last, when the view, the status
    // strip and the address field are ready to follow the load.
    ORVCompteWeb::DoGoHome();
}

ORVMainWindowCompteWebDisplay::~ORVMainWindowCompteWebDisplay()
{
    ORVRemoveMenu(mWebMenu);
    // The toolbar deletes the field. With the pointer cleared, a DisplayURL that arrives during
    // teardown does nothing.
    mAddress = nullptr;
    ORVDetachAndDelete(mToolbar);
    // The module lets go of the strip and of the web view before they are deleted, and the strip
    // goes before the web view it was built on.
    SetBottomView(nullptr);
    ORVDetachAndDelete(mStatus);
    SetWebView(nullptr);
    ORVDetachAndDelete(mWebView);
}

// Fills the toolbar and returns the address field, which the toolbar owns; the caller must drop
// its pointer when the toolbar goes. With `readers` false, the two buttons for reading the balance
// and entering the login are left out.
CPTextField* ORVAddWebToolbarItems(CPViewToolbarView& toolbar, ORVCompteWeb& web, CPBroadcaster* page,
                                   CPPaneContainer* window, bool readers)
{
    CPCommandHandler* module = &web;
    unsigned char image[256];
    unsigned char toolTip[256];
    auto* navigation = new CPSegmentedControl(module, page, window, &toolbar, 1, 0, CPViewToolbarSegmentedControlTop(),
                                              80, CPViewToolbarSegmentedControlHeight(), kWebKeepsItsPlace, 0, 0, 0);
    navigation->AddImageSegment(CPUtf8ToPString("vtb_nav_previous.png", image), 991, true);
    navigation->AddImageSegment(CPUtf8ToPString("vtb_nav_next.png", image), 992, true);
    toolbar.AddControl(navigation, kORVViewToolbarLeft);
    // Pane 1 is the arrows, and the counter runs on across the buttons and the field. With
    // `readers` the left buttons take 2 to 7, the field 8 and the right ones 9 to 11; without,
    // they take 2 to 5, 6 and 7 to 9.
    unsigned int pane = 2;
    const auto button = [&](const WebButton& item) {
        auto* made = new CPImageButton(CPUtf8ToPString(item.image, image), CPUtf8ToPString(item.toolTip, toolTip),
                                       module, page, item.command, window, &toolbar, pane++, 0,
                                       CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                                       CPViewToolbarButtonHeight(), kWebKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
        toolbar.AddControl(made, item.position);
    };
    for (const WebButton& item : kWebLeftButtons)
        if (readers ||
            (item.command != kORVCompteWebReadSoldeCommand && item.command != kORVCompteWebWriteLoginCommand))
            button(item);
    unsigned char empty[1] = {0};
    auto* address = new CPTextField(module, page, kWebOpenTypedCommand, window, &toolbar, pane++, 0,
                                    CPViewToolbarButtonTop(), 40, CPViewToolbarButtonHeight(), kWebKeepsItsPlace,
                                    empty, false, 255, false, 0);
    toolbar.AddControl(address, kORVViewToolbarStretched);
    for (const WebButton& item : kWebRightButtons)
        button(item);
    return address;
}

// `text` must have room for 256 bytes, a length byte and 255 characters. It is emptied first, so
// without a field the caller gets an empty string.
unsigned char* ORVGetWebAddressField(CPTextField* field, unsigned char* text)
{
    text[0] = 0;
    if (field)
        field->GetText(text, 255);
    return text;
}

void ORVSetWebAddressField(CPTextField* field, const unsigned char* text)
{
    if (!field || !text)
        return;
    // The copy gives SetText a full 256-byte buffer even when the caller's string takes up less.
    // CPStrCopy takes the source first, the destination second.
    unsigned char held[256] = {0};
    CPStrCopy(text, held);
    field->SetText(held, 255, false);
}

void ORVMainWindowCompteWebDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    mAddress = ORVAddWebToolbarItems(toolbar, *this, mWebView.get(), ORVDisplayWindowOf(mMainWindow), true);
}

unsigned char* ORVMainWindowCompteWebDisplay::GetURLEditField(unsigned char* text)
{
    return ORVGetWebAddressField(mAddress, text);
}

void ORVMainWindowCompteWebDisplay::DisplayURL(const unsigned char* text)
{
    ORVSetWebAddressField(mAddress, text);
}

void ORVMainWindowCompteWebDisplay::GoToRapprochementInternet()
{
    if (mMainWindow)
        ORVShowCompteDisplay(*mMainWindow, GetCompteDocument(), ORVMainWindowCompteInternetDisplay::kDisplayID);
}

void ORVMainWindowCompteWebDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    mWebMenu = ORVInsertDisplayMenus(kWebEditItems, kWebMenu);
}

void ORVMainWindowCompteWebDisplay::UninstallMenus()
{
    ORVRemoveDisplayMenus(mWebMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

namespace {

// The page shown, unless a full text may be a cut address: coming back
// then opens the bank's page rather than a wrong one.
void StorePage(ORVCompteWebView* view, unsigned char* text)
{
    if (!view)
        return;
    unsigned char address[256] = {0};
    view->GetURL(address);
    // The first byte is the length: an address of 254 characters is stored, while at 255 the
    // state's text is left as it was.
    if (address[0] < 255)
        CPStrCopy(address, text);
}

void OpenPage(ORVCompteWebView* view, const unsigned char* text)
{
    // An empty text leaves the view on its present page, which just after construction is the home
    // page.
    if (view && text[0] != 0)
        view->SetURL(text);
}

}  // namespace

ORVDisplayState* ORVMainWindowCompteWebDisplay::GetState()
{
    auto state = std::make_unique<ORVDisplayState>();
    StorePage(mWebView.get(), state->text);
    return state.release();
}

void ORVMainWindowCompteWebDisplay::SetState(ORVDisplayState& state)
{
    OpenPage(mWebView.get(), state.text);
}

// The sub-display ------------------------------------------------------------------------------

ORVMainWindowCompteWebSubDisplay::ORVMainWindowCompteWebSubDisplay(ORVMainWindow* window, short documentID,
                                                                   short displayID, CPContainerView* container,
                                                                   ORVCompte* account, ORVMainWindowDisplay* host)
    : ORVCompteWeb(*account),
      ORVMainWindowCompteSubDisplay_T<ORVCompteWeb>(window, documentID, displayID, container, account, host, this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    // The toolbar is pane 1 and the web view pane 2 here, against 21 and 1 in the full display,
    // and there is no status strip.
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 1, 0, 0, -1, kWebToolbarHeight,
                                                   kWebFollowsWidth, false);
    mWebView = std::make_unique<ORVCompteWebView>(*this, shown, container, 2, 0, kWebToolbarHeight, -1, -1,
                                                  kWebFollowsBoth);
    SetWebView(mWebView.get());
    if (host)
        host->AddSubViewToolbarItems(*mToolbar);
    AddToolbarItems(*mToolbar);
    ORVCompteWeb::DoGoHome();
}

ORVMainWindowCompteWebSubDisplay::~ORVMainWindowCompteWebSubDisplay()
{
    ORVRemoveMenu(mWebMenu);
    SetWebView(nullptr);
    ORVDetachAndDelete(mWebView);
    mAddress = nullptr;
    ORVDetachAndDelete(mToolbar);
}

void ORVMainWindowCompteWebSubDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    mAddress = ORVAddWebToolbarItems(toolbar, *this, mWebView.get(), ORVDisplayWindowOf(mMainWindow), false);
}

void ORVMainWindowCompteWebSubDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    mWebMenu = ORVInsertDisplayMenus(kWebEditItems, ORVMainWindowCompteWebDisplay::kWebMenu);
}

void ORVMainWindowCompteWebSubDisplay::UninstallMenus()
{
    ORVRemoveDisplayMenus(mWebMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

ORVDisplayState* ORVMainWindowCompteWebSubDisplay::GetState()
{
    auto state = std::make_unique<ORVDisplayState>();
    // Uses subText, where the full display uses text, so SetState below must read the same field.
    StorePage(mWebView.get(), state->subText);
    return state.release();
}

void ORVMainWindowCompteWebSubDisplay::SetState(ORVDisplayState& state)
{
    OpenPage(mWebView.get(), state.subText);
}
