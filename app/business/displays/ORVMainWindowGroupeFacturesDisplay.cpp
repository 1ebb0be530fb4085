/*
 * Joins the invoices module and its main window display in one object and builds the panes around
 * them: strip, list, corner and totals line. The module reaches the strip's controls through the
 * getters, which answer from members that AddToolbarItems fills and the destructor clears. When
 * the display is shown, DefaultState or SetState chooses what is listed: a filter left in the
 * window, the list saved with the group, or every document. GetState saves the list's content with
 * the group and its place in the state it returns.
 */
#include "app/business/displays/ORVMainWindowGroupeFacturesDisplay.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/business/displays/ORVBusinessDisplayMaker.h"
#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/business/invoicing/ORVUserFacturesViews.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

#include <memory>

namespace {

constexpr long kFacturesFollowsWidth = 16;
constexpr long kFacturesFollowsBoth = 48;
constexpr long kFacturesKeepsItsPlace = 12;
constexpr long kFacturesToEdge = -1;
// Also the top of the list, which starts where the strip ends; a change here moves both.
constexpr short kFacturesStripHeight = 34;
constexpr short kFacturesCornerSize = 16;
constexpr short kFacturesStatusHeight = 16;
constexpr short kFacturesDevisesWidth = 80;
// Tested as a bit, so other modifier keys held with it make no difference.
constexpr unsigned short kFacturesOptionKey = 0x800;

// Local menus of the strip's pull-downs.
constexpr short kFacturesSelectionsItems = 149;
constexpr short kFacturesClientsItems = 150;
constexpr short kFacturesColorsItems = 53;
constexpr short kFacturesNotesItems = 141;
constexpr short kFacturesEnclosuresItems = 142;

// Null for a missing button, so the menu getters can be called before the strip is filled and
// after the destructor has cleared the buttons.
CPMenu* FacturesMenuOf(CPMenuButton* button)
{
    return button ? button->GetMenu() : nullptr;
}

// The controller works on the platform control of the button, so it has to go before the button
// does; the destructor keeps to that.
std::unique_ptr<CPMenuControlController> FacturesControllerOf(CPMenuButton& button)
{
    return std::make_unique<CPMenuControlController>(button.GetPlatformMenuControl());
}

}  // namespace

// The module is the first base and is complete when the display base receives it as `this`.
// Changing the order of the bases in the class would hand over a module not yet constructed.
ORVMainWindowGroupeFacturesDisplay::ORVMainWindowGroupeFacturesDisplay(ORVMainWindow* window, short documentID,
                                                                       short displayID, CPContainerView* container,
                                                                       ORVUserPreferences& group)
    : ORVUserFactures(group, true),
      ORVMainWindowGroupeDisplay_T<ORVUserFactures>(window, documentID, displayID, container, &group.AsUserDocument(),
                                                    this),
      mGroupe(group)
{
    // The window owns the display: it goes with the window's display,
    // which the window lets go before the group closes.
    group.RemoveLifeDependant(this);
    CPWindow* shown = ORVDisplayWindowOf(window);
    // Set before AddToolbarItems, which takes the window for its controls from GetWindow.
    SetWindow(shown);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 1, 0, 0, kFacturesToEdge, kFacturesStripHeight,
                                                   kFacturesFollowsWidth, false);
    // Made before the corner, which takes a reference to it, and before the strip's controls,
    // several of which take it as their broadcaster.
    mList = std::make_unique<ORVUserFacturesView>(group, *this, shown, container, 2, 0, kFacturesStripHeight,
                                                  kFacturesToEdge, kFacturesToEdge, kFacturesFollowsBoth,
                                                  &GetHeader());
    mCorner = std::make_unique<ORVUserFacturesDisplayView>(group, *this, *mList, shown, container, 3, 0, 0,
                                                           kFacturesCornerSize, kFacturesCornerSize,
                                                           kFacturesKeepsItsPlace);
    // The totals line goes into the window's own bottom pane, while the other three panes share
    // `container`.
    CPPane* band = window ? window->GetBottomView() : nullptr;
    mBottom = std::make_unique<ORVUserFacturesBottomView>(group, *this, shown, band, 4, 0, 0, kFacturesToEdge,
                                                          kFacturesStatusHeight, kFacturesFollowsBoth, false);
    AddToolbarItems(*mToolbar);
    // Comes last, so that panes and controls are in place if the module asks for them while it
    // sets itself up.
    IUserFactures(shown);
}

ORVMainWindowGroupeFacturesDisplay::~ORVMainWindowGroupeFacturesDisplay()
{
    // Teardown runs from the outside in: the menus first, then the controllers, which work on the
    // buttons' controls, and last the panes in the reverse order of their making. The corner
    // therefore goes before the list it refers to.
    mMenus.Uninstall();
    mDevisesControl.reset();
    mSelectionsControl.reset();
    mClientsControl.reset();
    mColorsControl.reset();
    mNotesControl.reset();
    mEnclosuresControl.reset();
    // The strip owns these buttons and deletes them with itself; clearing the pointers first makes
    // the menu getters answer null from here on.
    mDevises = nullptr;
    mSelections = mClients = mColors = mNotes = mEnclosures = nullptr;
    ORVDetachAndDelete(mBottom);
    ORVDetachAndDelete(mCorner);
    ORVDetachAndDelete(mList);
    ORVDetachAndDelete(mToolbar);
}

// The module's host.

CPMenuControlController* ORVMainWindowGroupeFacturesDisplay::GetDeviseMenuControl()
{
    // The display keeps the controller and only lends it: the pointer is null before
    // AddToolbarItems has made it and after the destructor has reset it. The other controller
    // getters follow the same rule.
    return mDevisesControl.get();
}

CPMenuControlController* ORVMainWindowGroupeFacturesDisplay::GetNotesPopUpMenuControl()
{
    return mNotesControl.get();
}

CPMenuControlController* ORVMainWindowGroupeFacturesDisplay::GetEnclosuresPopUpMenuControl()
{
    return mEnclosuresControl.get();
}

CPMenuControlController* ORVMainWindowGroupeFacturesDisplay::GetSelectionsMenuControl()
{
    return mSelectionsControl.get();
}

CPMenu* ORVMainWindowGroupeFacturesDisplay::GetSelectionsMenu()
{
    // The menu is asked of the button at each call, so no second pointer to it has to be kept in
    // step.
    return FacturesMenuOf(mSelections);
}

CPMenuControlController* ORVMainWindowGroupeFacturesDisplay::GetColorsMenuControl()
{
    return mColorsControl.get();
}

CPMenu* ORVMainWindowGroupeFacturesDisplay::GetColorsMenu()
{
    return FacturesMenuOf(mColors);
}

CPMenuControlController* ORVMainWindowGroupeFacturesDisplay::GetClientsMenuControl()
{
    return mClientsControl.get();
}

CPMenu* ORVMainWindowGroupeFacturesDisplay::GetClientsMenu()
{
    return FacturesMenuOf(mClients);
}

CPMenu* ORVMainWindowGroupeFacturesDisplay::GetDeviseMenu()
{
    return FacturesMenuOf(mDevises);
}

CPMenu* ORVMainWindowGroupeFacturesDisplay::GetNotesPopUpMenu()
{
    return FacturesMenuOf(mNotes);
}

CPMenu* ORVMainWindowGroupeFacturesDisplay::GetEnclosuresPopUpMenu()
{
    return FacturesMenuOf(mEnclosures);
}

// The strip.

void ORVMainWindowGroupeFacturesDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    // The cast names the module's side of this object, so the controls made with it send their
    // commands to ORVUserFactures and not to the display base.
    CPCommandHandler* module = static_cast<ORVUserFactures*>(this);
    // Handed to the controls for open, print, notes, enclosures, mail and the shop's import; new
    // invoice, selections, customers and colours get none.
    CPBroadcaster* list = mList.get();
    CPWindow* window = GetWindow();
    const auto button = [&](unsigned int id, const char* picture, const char* help, unsigned long command,
                            CPBroadcaster* from) {
        toolbar.AddControl(ORVMakeToolbarImageButton(toolbar, window, id, picture, help, command, module, from),
                           kORVViewToolbarLeft);
    };
    // Returns the button after the strip has taken it, because the caller still needs it for its
    // controller and for the menu getter.
    const auto pullDown = [&](unsigned int id, const char* picture, const char* help, short menu,
                              unsigned long command, CPBroadcaster* from) {
        CPImagePullDownButton* made =
            ORVMakeToolbarPullDown(toolbar, window, id, picture, help, menu, command, module, from);
        toolbar.AddControl(made, kORVViewToolbarLeft);
        return made;
    };
    button(1, "vtb_newFacture.tiff", "Ajouter une nouvelle facture", 6100, nullptr);
    mSelections = pullDown(2, "vtb_montrer_arrow.tiff", "Rechercher des opérations", kFacturesSelectionsItems, 6158, nullptr);
    mSelectionsControl = FacturesControllerOf(*mSelections);
    mClients = pullDown(3, "vtb_factures_client.tiff", "Rechercher par client", kFacturesClientsItems, 6160, nullptr);
    mClientsControl = FacturesControllerOf(*mClients);
    mColors = pullDown(4, "vtb_colors_arrow.tiff", "Choisir la couleur d'affichage des factures", kFacturesColorsItems, 6159,
                       nullptr);
    mColorsControl = FacturesControllerOf(*mColors);
    button(5, "vtb_document.tiff", "Ouvrir le document", 6105, list);
    button(6, "vtb_print.tiff", "Imprime le document", 6109, list);
    mNotes = pullDown(7, "vtb_smallNote_arrow.tiff", "Associer une note", kFacturesNotesItems, 6155, list);
    mNotesControl = FacturesControllerOf(*mNotes);
    mEnclosures = pullDown(8, "vtb_enclosure_arrow.tiff", "Associer une pièce jointe", kFacturesEnclosuresItems, 6150, list);
    mEnclosuresControl = FacturesControllerOf(*mEnclosures);
    button(9, "vtb_mail.tiff", "Envoyer par email", 6126, list);
    // The web shop's import only where the shop makes the invoices; the
    // pane ids of the right group stay as they are either way.
    ORVUserSiteMarchandPrefs shop;
    mGroupe.GetPrefs(&shop);
    // Both settings are needed. With only one of them the button is left out and the ids run from
    // 1 to 9, then 11 and 12.
    if (shop.divu && shop.divuFactures)
        button(10, "vtb_divu.tiff", "Récupérer les factures DIVU", 6134, list);
    mDevises = new ORVDevisesPopUpButton(mGroupe, module, nullptr, 9200, window, &toolbar, 11, 0,
                                         CPViewToolbarPopUpButtonTop(), kFacturesDevisesWidth,
                                         CPViewToolbarPopUpButtonHeight(), kFacturesKeepsItsPlace, 0, 0);
    toolbar.AddControl(mDevises, kORVViewToolbarRight);
    mDevisesControl = FacturesControllerOf(*mDevises);
    // Command 600 goes to the list itself, since the columns are the list's; the other controls
    // here send theirs to the module.
    toolbar.AddControl(ORVMakeToolbarImageButton(toolbar, window, 12, "vtb_list_default_columns.tiff",
                                                 "Présentation d'origine", 600, mList.get(), nullptr),
                       kORVViewToolbarRight);
}

// Menus.

void ORVMainWindowGroupeFacturesDisplay::InstallMenus()
{
    ORVMainWindowGroupeDisplay::InstallMenus();
    mMenus.Install();
}

void ORVMainWindowGroupeFacturesDisplay::UninstallMenus()
{
    // Undoes InstallMenus in reverse: the invoices' menus were laid over the group's and come off
    // first. The destructor calls Uninstall too, so it has to bear a call after the menus are
    // already out.
    mMenus.Uninstall();
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

// States.

bool ORVMainWindowGroupeFacturesDisplay::ShowRequestedDetail()
{
    // With no window there is no filter to take, and the callers go on to the saved list.
    if (!mMainWindow)
        return false;
    ORVFacturesDetail detail;
    // The fields count only when the call returns true. The same eleven go out here and into
    // ShowDetail in the same order, so the two argument lists must be kept in step.
    if (!mMainWindow->GetFacturesDetail(&detail.etat, &detail.fromDevis, &detail.unpaid, &detail.overdue,
                                        &detail.article, &detail.client, &detail.byMonth, &detail.firstYear,
                                        &detail.firstMonth, &detail.lastYear, &detail.lastMonth))
        return false;
    ShowDetail(detail.etat, detail.fromDevis, detail.unpaid, detail.overdue, detail.article, detail.client,
               detail.byMonth, detail.firstYear, detail.firstMonth, detail.lastYear, detail.lastMonth);
    return true;
}

void ORVMainWindowGroupeFacturesDisplay::DefaultState()
{
    if (!ShowRequestedDetail()) {
        // The Option key is tested first, so with it held the saved list is not even read. Without
        // it RestoreListContent does the restoring itself, and its false result leads to every
        // document.
        if ((CPGetKeyModifiers() & kFacturesOptionKey) != 0 || !RestoreListContent())
            ShowAll();
    }
    // Runs after all three ways of filling the list, as the end is known only once the content is
    // in.
    mList->ScrollToBottom();
}

void ORVMainWindowGroupeFacturesDisplay::SetState(ORVDisplayState& state)
{
    // The saved place is left aside here: it was taken in another content and would point at
    // unrelated lines.
    if (ShowRequestedDetail())
        return;
    // Content first, then place: the scroll position and selection mean something only in the list
    // they were saved with.
    if (RestoreListContent()) {
        ORVRestoreListPlace(*mList, state);
        return;
    }
    ShowAll();
    // Only the scroll position is taken from the state; the saved selection belonged to a list
    // that could not be restored.
    mList->ScrollTo(state.listScroll);
}

ORVDisplayState* ORVMainWindowGroupeFacturesDisplay::GetState()
{
    // Held by a unique_ptr while the list is saved, so an exception does not leak it; release then
    // hands the state to the caller.
    auto state = std::make_unique<ORVDisplayState>();
    // The content goes to the group and not into the state, which is why SetState calls
    // RestoreListContent before it reads the state's place.
    SaveListContent();
    ORVStoreListPlace(*mList, *state);
    return state.release();
}

void ORVRegisterGroupeFacturesDisplay(ORVMainWindowRegistry& registry)
{
    // Both ids lead to the same class, so the section's entry and the invoices' own entry open the
    // same display.
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeFacturesDisplay>(
        registry, ORVMainWindowGroupeFacturesDisplay::kSectionDisplayID, ORVMainWindowGroupeFacturesDisplay::kDisplayID);
}
