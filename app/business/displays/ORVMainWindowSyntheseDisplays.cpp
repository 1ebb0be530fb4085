/*
 * Builds two window displays that are each a model and its window side in one object. The
 * constructors create the views, hand them to the model half as plain pointers and start the model
 * last; the destructors clear those pointers before deleting the views. In the web display,
 * toolbar commands go to the model half, with the web view as the controls' broadcaster. The
 * address travels from DisplayURL through mPageAddress into GetState, and SetState loads it again.
 * The two functions at the end make the displays available, one through the window registry and
 * the other through a factory.
 */
#include "app/business/displays/ORVMainWindowSyntheseDisplays.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVMainWindowCompteWebDisplay.h"
#include "app/business/displays/ORVBusinessDisplayMaker.h"
#include "app/business/microenterprise/ORVUserSyntheseView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWebView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kDeclarationFollowsWidth = 16;
constexpr long kDeclarationFollowsBoth = 48;
constexpr long kDeclarationKeepsItsPlace = 12;
// Used twice: as the toolbar's height and as the top of the web view, so the page starts at 34,
// just where the toolbar ends. Changing one use without the other would leave a gap or an overlap.
constexpr short kDeclarationToolbarHeight = 34;
constexpr long kDeclarationNavigationWidth = 80;
constexpr long kDeclarationTextButtonWidth = 60;
// A starting width only: the field is added as the stretched item of the toolbar, unlike the
// buttons, which are added to the left or right.
constexpr long kDeclarationAddressWidth = 40;
constexpr short kDeclarationEditItems = 130;

// An image button of the declaration's toolbar: no title.
CPImageButton* DeclarationImageButton(CPCommandHandler* handler, CPBroadcaster* page, CPPaneContainer* window,
                                      CPViewToolbarView& toolbar, unsigned int paneID, const char* image,
                                      const char* toolTip, unsigned long command)
{
    // Two buffers, because the image name and the help text must both be readable in the same
    // constructor call. 256 bytes hold a length byte and up to 255 characters.
    unsigned char imageName[256];
    unsigned char help[256];
    // The button is created at left 0 with the toolbar as its parent; the caller still has to pass
    // it to AddControl with the side it belongs on.
    return new CPImageButton(CPUtf8ToPString(image, imageName), CPUtf8ToPString(toolTip, help), handler, page,
                             command, window, &toolbar, paneID, 0, CPViewToolbarButtonTop(),
                             CPViewToolbarImageButtonWidth(), CPViewToolbarButtonHeight(), kDeclarationKeepsItsPlace,
                             kCPMomentaryButton, nullptr, 0);
}

}  // namespace

// The summary ------------------------------------------------------------------------------------

ORVMainWindowSyntheseDisplay::ORVMainWindowSyntheseDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                           CPContainerView* container, ORVUserPreferences& group)
    : ORVUserSynthese(group),
      ORVMainWindowGroupeDisplay_T<ORVUserSynthese>(window, documentID, displayID, container, &group.AsUserDocument(),
                                                    this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    // The model gets its window and then its view before IUserSynthese runs, so that its start-up
    // finds both in place.
    SetWindow(shown);
    mView = std::make_unique<ORVUserSyntheseView>(*this, shown, container, kSynthesePane, 0, 0, -1, -1,
                                                  kDeclarationFollowsBoth);
    SetView(mView.get());
    IUserSynthese();
}

// The model is a base class and so outlives this destructor's body. Its view pointer is cleared
// first, so that it never refers to a deleted view.
ORVMainWindowSyntheseDisplay::~ORVMainWindowSyntheseDisplay()
{
    SetView(nullptr);
    ORVDetachAndDelete(mView);
}

void ORVMainWindowSyntheseDisplay::DoGoToDeclaration()
{
    // Without a main window the request is dropped.
    if (mMainWindow)
        mMainWindow->SetNextDocumentAndDisplay(0, ORVMainWindowDeclarationWebDisplay::kDisplayID, false);
}

bool ORVMainWindowSyntheseDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // The base is named explicitly, which calls that version directly; an unqualified call would
    // come back to this override and never end.
    if (ORVMainWindowGroupeDisplay::GetCommandState(command, enabled, marked))
        return true;
    return CPWindowOwner::GetCommandState(command, enabled, marked);
}

// Asks the two bases in the same order as GetCommandState, so that the one which answers for a
// command's state is also the first offered the command itself. Keep both methods in step.
bool ORVMainWindowSyntheseDisplay::DoCommand(unsigned long command)
{
    if (ORVMainWindowGroupeDisplay::DoCommand(command))
        return true;
    return CPWindowOwner::DoCommand(command);
}

// The online declaration ------------------------------------------------------------------------

ORVMainWindowDeclarationWebDisplay::ORVMainWindowDeclarationWebDisplay(ORVMainWindow* window, short documentID,
                                                                       short displayID, CPContainerView* container,
                                                                       ORVUserPreferences& group)
    : ORVUserDeclarationWeb(group),
      ORVMainWindowGroupeDisplay_T<ORVUserDeclarationWeb>(window, documentID, displayID, container,
                                                          &group.AsUserDocument(), this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    // AddToolbarItems reads this window back through GetDeclarationWindow, so it must be set
    // before the toolbar is filled.
    SetDeclarationWindow(shown);
    SetWindow(shown);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 1, 0, 0, -1, kDeclarationToolbarHeight,
                                                   kDeclarationFollowsWidth, false);
    // Created before the status view, which takes a reference to it, and before AddToolbarItems,
    // which gives it to the controls as their broadcaster.
    mWebView = std::make_unique<ORVUserDeclarationWebView>(*this, shown, container, 2, 0, kDeclarationToolbarHeight,
                                                           -1, -1, kDeclarationFollowsBoth);
    SetWebView(mWebView.get());
    // The status view goes into the window's bottom view rather than into the container; without a
    // window its parent is null.
    mStatusView = std::make_unique<CPWebStatusView>(*mWebView, shown, window ? window->GetBottomView() : nullptr, 3,
                                                    0, 0, -1, -1, kDeclarationFollowsBoth, true);
    SetStatusView(mStatusView.get());
    // Called from the constructor, this runs the version of this class, even if a derived class
    // overrides it.
    AddToolbarItems(*mToolbar);
    IUserDeclarationWeb();
}

// Takes things down by dependency: the menu, the pointers to the controls, the toolbar that owns
// those controls, the status view built on the web view, and the web view last. Each view the
// model knows is withdrawn from it before being deleted.
ORVMainWindowDeclarationWebDisplay::~ORVMainWindowDeclarationWebDisplay()
{
    ORVRemoveMenu(mDeclarationMenu);
    // These pointers own nothing. They are cleared before the toolbar deletes its controls, so
    // that a call to DisplayURL or GetURLEditField during the teardown finds no field instead of a
    // deleted one.
    mNavigationControl = nullptr;
    mHomeButton = nullptr;
    mReloadButton = nullptr;
    mStopButton = nullptr;
    mLargerButton = nullptr;
    mSmallerButton = nullptr;
    mAddressField = nullptr;
    mBrowserButton = nullptr;
    ORVDetachAndDelete(mToolbar);
    SetStatusView(nullptr);
    ORVDetachAndDelete(mStatusView);
    SetWebView(nullptr);
    ORVDetachAndDelete(mWebView);
}

unsigned char* ORVMainWindowDeclarationWebDisplay::GetURLEditField(unsigned char* text)
{
    return ORVGetWebAddressField(mAddressField, text);
}

void ORVMainWindowDeclarationWebDisplay::DisplayURL(const unsigned char* text)
{
    // The web view keeps the address it was asked for, not those of the
    // links followed since.
    if (text)
        CPStrCopy(text, mPageAddress);
    // The field is given the text even when it is null, whereas mPageAddress then keeps the last
    // address received.
    ORVSetWebAddressField(mAddressField, text);
}

void ORVMainWindowDeclarationWebDisplay::InstallMenus()
{
    ORVMainWindowGroupeDisplay::InstallMenus();
    // A menu left from an earlier installation is removed first, since the next line overwrites
    // its handle and it could no longer be removed afterwards.
    ORVRemoveMenu(mDeclarationMenu);
    mDeclarationMenu = ORVInsertDisplayMenus(kDeclarationEditItems, kDeclarationMenu);
}

void ORVMainWindowDeclarationWebDisplay::UninstallMenus()
{
    // The reverse of InstallMenus: this display's own menus go before the group's.
    ORVRemoveDisplayMenus(mDeclarationMenu);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

// Needs the web view and the declaration window already set. The order of the AddControl calls is
// the order in which the items are handed to the toolbar, which owns them from then on.
void ORVMainWindowDeclarationWebDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    ORVUserAutoEntActivitePrefs activites;
    GetUserPrefs().GetPrefs(&activites);
    const bool ventes = activites.activiteCommerciale != 0;
    // Any one of the three service activities is enough. A group with only prestationServicesBNC
    // set gets "Presta." but not "Ventes"; one that also has activiteCommerciale set gets both.
    const bool prestations = activites.prestationServicesBIC != 0 || activites.prestationServicesBNC != 0 ||
                             activites.activiteLiberale != 0;

    // The cast picks the model among the display's bases, so that the controls send their commands
    // straight to it.
    CPCommandHandler* model = static_cast<ORVUserDeclarationWeb*>(this);
    CPBroadcaster* page = mWebView.get();
    CPPaneContainer* window = GetDeclarationWindow();
    // One buffer shared by all the titles and segment images below: each conversion overwrites the
    // previous one, so a converted string must be used before the next is made.
    unsigned char text[256];

    mNavigationControl = new CPSegmentedControl(model, page, window, &toolbar, 1, 0,
                                                CPViewToolbarSegmentedControlTop(), kDeclarationNavigationWidth,
                                                CPViewToolbarSegmentedControlHeight(), kDeclarationKeepsItsPlace,
                                                kCPSegmentMomentary, 0, 0);
    mNavigationControl->AddImageSegment(CPUtf8ToPString("vtb_nav_previous.png", text), kUserDeclarationBackCommand,
                                        true);
    mNavigationControl->AddImageSegment(CPUtf8ToPString("vtb_nav_next.png", text), kUserDeclarationForwardCommand,
                                        true);
    toolbar.AddControl(mNavigationControl, kORVViewToolbarLeft);

    mHomeButton = DeclarationImageButton(model, page, window, toolbar, 2, "vtb_web_home.tiff",
                                         "Retourner à la page de départ", kUserDeclarationHomeCommand);
    toolbar.AddControl(mHomeButton, kORVViewToolbarLeft);
    mReloadButton = DeclarationImageButton(model, page, window, toolbar, 3, "vtb_web_reload.tiff",
                                           "Recharger la page courante", kUserDeclarationReloadCommand);
    toolbar.AddControl(mReloadButton, kORVViewToolbarLeft);
    mStopButton = DeclarationImageButton(model, page, window, toolbar, 4, "vtb_web_stop.tiff",
                                         "Arrêter le chargement de la page courante", kUserDeclarationStopCommand);
    toolbar.AddControl(mStopButton, kORVViewToolbarLeft);

    struct TextButton {
        const char* title;
        unsigned long command;
        unsigned int paneID;
        bool shown;
    };
    // One row per typing button, in toolbar order. The last column decides whether the button is
    // created at all: a row with false leaves no disabled button behind.
    const TextButton textButtons[] = {
        {"SIRET", kUserDeclarationSIRETCommand, 5, true},
        {"Nom", kUserDeclarationNameCommand, 6, true},
        {"Prénom", kUserDeclarationFirstNameCommand, 7, true},
        {"Ventes", kUserDeclarationVentesCommand, 8, ventes},
        {"Presta.", kUserDeclarationPrestationsCommand, 8, prestations},
        {"Opérat.", kUserDeclarationOperationCommand, 8, true},
    };
    for (const TextButton& item : textButtons) {
        if (!item.shown)
            continue;
        // No member keeps these buttons, so the destructor has no pointer to clear for them; they
        // go with the toolbar.
        auto* button = new CPButton(model, page, item.command, window, &toolbar, item.paneID, 0,
                                    CPViewToolbarButtonTop(), kDeclarationTextButtonWidth, CPViewToolbarButtonHeight(),
                                    kDeclarationKeepsItsPlace, kCPMomentaryButton, CPUtf8ToPString(item.title, text), 0);
        toolbar.AddControl(button, kORVViewToolbarLeft);
    }

    // Return in the field loads nothing: the model leaves its command alone.
    unsigned char empty[1] = {0};
    mAddressField = new CPTextField(model, page, kUserDeclarationAddressCommand, window, &toolbar, 9, 0,
                                    CPViewToolbarButtonTop(), kDeclarationAddressWidth, CPViewToolbarButtonHeight(),
                                    kDeclarationKeepsItsPlace, empty, false, 255, false, 0);
    toolbar.AddControl(mAddressField, kORVViewToolbarStretched);

    mLargerButton = DeclarationImageButton(model, page, window, toolbar, 10, "vtb_web_increase.tiff",
                                           "Augmenter la taille des caractères", kUserDeclarationLargerCommand);
    toolbar.AddControl(mLargerButton, kORVViewToolbarRight);
    mSmallerButton = DeclarationImageButton(model, page, window, toolbar, 11, "vtb_web_decrease.tiff",
                                            "Diminuer la taille des caractères", kUserDeclarationSmallerCommand);
    toolbar.AddControl(mSmallerButton, kORVViewToolbarRight);
    mBrowserButton =
        DeclarationImageButton(model, page, window, toolbar, 12, "vtb_web_browser.tiff",
                               "Afficher la page courante dans le navigateur par défaut", kUserDeclarationBrowserCommand);
    toolbar.AddControl(mBrowserButton, kORVViewToolbarRight);
}

// Prefers the address recorded by DisplayURL and asks the web view only while none has been
// recorded. An address of 254 characters is saved, one of 255 is not.
ORVDisplayState* ORVMainWindowDeclarationWebDisplay::GetState()
{
    auto state = std::make_unique<ORVDisplayState>();
    unsigned char address[256] = {0};
    if (mPageAddress[0] != 0)
        CPStrCopy(mPageAddress, address);
    else if (mWebView)
        mWebView->GetURL(address);
    // A full text may be a cut address: coming back then shows the start
    // page rather than a wrong one.
    if (address[0] < 255)
        CPStrCopy(address, state->text);
    // Ownership passes to the caller, which has to delete the state.
    return state.release();
}

void ORVMainWindowDeclarationWebDisplay::SetState(ORVDisplayState& state)
{
    // An empty text loads nothing and leaves the web view as it is. mPageAddress is not touched
    // here; it changes when DisplayURL is next called with an address.
    if (mWebView && state.text[0] != 0)
        mWebView->SetURL(state.text);
}

// Registration -----------------------------------------------------------------------------------

void ORVRegisterDeclarationWebDisplay(ORVMainWindowRegistry& registry)
{
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowDeclarationWebDisplay>(
        registry, ORVMainWindowDeclarationWebDisplay::kDisplayID, ORVMainWindowDeclarationWebDisplay::kDisplayID);
}

void ORVInstallGroupeSyntheseFactory()
{
    // The lambda captures nothing and works from its arguments alone, so it can be installed once
    // and called for any window.
    ORVSetGroupeSyntheseFactory([](ORVMainWindow& window, short documentID, CPContainerView& container,
                                   ORVUserDocumentInterface* group) -> ORVMainWindowDisplay* {
        auto* preferences = ORVUserPreferencesOf(group);
        // A group that yields no preferences gets no display, so the caller must be ready for
        // null.
        if (!preferences)
            return nullptr;
        // The display number is 0 because the summary is a pane of another display, not one the
        // window switches to by number. The new object is handed to the caller.
        return new ORVMainWindowSyntheseDisplay(&window, documentID, 0, &container, *preferences);
    });
}
