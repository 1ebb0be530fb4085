#include "app/account/displays/ORVMainWindowCompteWebDisplay.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVMainWindowCompteInternetDisplay.h"
#include "app/account/document/ORVCompte.h"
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
constexpr short kWebToolbarHeight = 34;
constexpr long kWebEditMenu = 2;
constexpr short kWebEditItems = 130;
constexpr long kWebBeforeWindowMenu = 3;
constexpr unsigned long kWebOpenTypedCommand = 995;

struct WebButton {
    const char* image;
    const char* toolTip;
    unsigned long command;
    ORVViewToolbarItemPosition position;
};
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
    SetWebView(mWebView.get());
    mStatus = std::make_unique<ORVCompteWebBottomView>(*this, *mWebView, shown,
                                                       window ? window->GetBottomView() : nullptr, 1, 0, 0, -1, -1,
                                                       kWebFollowsBoth, true);
    SetBottomView(mStatus.get());
    AddToolbarItems(*mToolbar);
    ORVCompteWeb::DoGoHome();
}

ORVMainWindowCompteWebDisplay::~ORVMainWindowCompteWebDisplay()
{
    ORVRemoveMenu(mWebMenu);
    mAddress = nullptr;
    ORVDetachAndDelete(mToolbar);
    SetBottomView(nullptr);
    ORVDetachAndDelete(mStatus);
    SetWebView(nullptr);
    ORVDetachAndDelete(mWebView);
}

void ORVMainWindowCompteWebDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPPaneContainer* window = ORVDisplayWindowOf(mMainWindow);
    CPCommandHandler* module = static_cast<ORVCompteWeb*>(this);
    CPBroadcaster* page = mWebView.get();
    unsigned char image[256];
    unsigned char toolTip[256];
    auto* navigation = new CPSegmentedControl(module, page, window, &toolbar, 1, 0, CPViewToolbarSegmentedControlTop(),
                                              80, CPViewToolbarSegmentedControlHeight(), kWebKeepsItsPlace, 0, 0, 0);
    navigation->AddImageSegment(CPUtf8ToPString("vtb_nav_previous.png", image), 991, true);
    navigation->AddImageSegment(CPUtf8ToPString("vtb_nav_next.png", image), 992, true);
    toolbar.AddControl(navigation, kORVViewToolbarLeft);
    unsigned int pane = 2;
    const auto button = [&](const WebButton& item) {
        auto* made = new CPImageButton(CPUtf8ToPString(item.image, image), CPUtf8ToPString(item.toolTip, toolTip),
                                       module, page, item.command, window, &toolbar, pane++, 0,
                                       CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                                       CPViewToolbarButtonHeight(), kWebKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
        toolbar.AddControl(made, item.position);
    };
    for (const WebButton& item : kWebLeftButtons)
        button(item);
    unsigned char empty[1] = {0};
    mAddress = new CPTextField(module, page, kWebOpenTypedCommand, window, &toolbar, pane++, 0,
                               CPViewToolbarButtonTop(), 40, CPViewToolbarButtonHeight(), kWebKeepsItsPlace, empty,
                               false, 255, false, 0);
    toolbar.AddControl(mAddress, kORVViewToolbarStretched);
    for (const WebButton& item : kWebRightButtons)
        button(item);
}

unsigned char* ORVMainWindowCompteWebDisplay::GetURLEditField(unsigned char* text)
{
    text[0] = 0;
    if (mAddress)
        mAddress->GetText(text, 255);
    return text;
}

void ORVMainWindowCompteWebDisplay::DisplayURL(const unsigned char* text)
{
    if (!mAddress || !text)
        return;
    unsigned char held[256] = {0};
    CPStrCopy(text, held);
    mAddress->SetText(held, 255, false);
}

void ORVMainWindowCompteWebDisplay::GoToRapprochementInternet()
{
    if (mMainWindow)
        ORVShowCompteDisplay(*mMainWindow, GetCompteDocument(), ORVMainWindowCompteInternetDisplay::kDisplayID);
}

void ORVMainWindowCompteWebDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    if (!gMenuBar)
        return;
    ORVFillMenu(*gMenuBar, kWebEditMenu, kWebEditItems);
    mWebMenu = gMenuBar->InsertMenu(kWebMenu, kWebMenu, kWebBeforeWindowMenu);
}

void ORVMainWindowCompteWebDisplay::UninstallMenus()
{
    ORVRemoveMenu(mWebMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

ORVDisplayState* ORVMainWindowCompteWebDisplay::GetState()
{
    auto state = std::make_unique<ORVDisplayState>();
    if (mWebView) {
        unsigned char address[256] = {0};
        mWebView->GetURL(address);
        // A full text may be a cut address: coming back opens the bank's
        // page rather than a wrong one.
        if (address[0] < 255)
            CPStrCopy(address, state->text);
    }
    return state.release();
}

void ORVMainWindowCompteWebDisplay::SetState(ORVDisplayState& state)
{
    if (mWebView && state.text[0] != 0)
        mWebView->SetURL(state.text);
}
