/*
 * Builds the account's six preference panes from one table and one builder, and shows them either
 * as tabs, in a window or a dialog, or stacked in titled boxes on a single form. A tab's number,
 * from 1, is its place in the table, and the table also gives the pane number that stands for it
 * outside. The tabbed constructor creates the panes first; the window and dialog variants then add
 * their own buttons. The account is passed by reference down to each pane, so it has to outlive
 * the forms.
 */
#include "app/account/settings/ORVComptePrefsTabFormView.h"

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/settings/ORVComptePrefsBanqueFormView.h"
#include "app/account/settings/ORVComptePrefsCompteFormView.h"
#include "app/account/settings/ORVComptePrefsPanes.h"
#include "app/account/settings/ORVComptePrefsSupport.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

#include <vector>

namespace {

constexpr long kPrefsTabResizing = 12;
constexpr long kPrefsBoxResizing = 14;

// One row per tab: the pane number used by callers and the title in UTF-8, converted only when the
// tab or box is made.
struct ComptePrefsTab {
    short pane;
    const char* title;
};

// The order of the rows is the order on screen, and row n must agree with case n of
// MakeComptePrefsPane, or a title would stand over another pane. The pane numbers follow no order,
// so they can't serve as an index: "Liste" is tab 4 but pane 13.
constexpr ComptePrefsTab kComptePrefsTabs[kORVComptePrefsTabCount] = {
    {2, "Compte"}, {3, "Banque"}, {1, "Identité"}, {13, "Liste"}, {14, "Relevé Internet"}, {18, "Echéancier"},
};

// Gives the panes one common way of being built, so that the switch below differs only by type.
// The sub form is tied to both the form and the arranger that places it.
template <class Pane>
CPFormViewSubForm* MakeComptePane(ORVCompte& account, CPFormView* form, CPFormViewItemsArranger* arranger,
                                  unsigned int id)
{
    return new CPFormViewSubForm_T<ORVCompte, Pane>(account, form, arranger, id, 0, 0, -1, 100, kPrefsTabResizing);
}

// The pane of tab `tab` (1 to 6); the bank's contacts in tabs or boxes.
CPFormViewSubForm* MakeComptePrefsPane(short tab, bool tabbed, ORVCompte& account, CPFormView* form,
                                       CPFormViewItemsArranger* arranger, unsigned int id)
{
    // Takes the tab's place, not the pane number of the table: 3 gives the identity pane, although
    // its pane number is 1.
    switch (tab) {
        case 1: return MakeComptePane<ORVComptePrefsCompteFormView>(account, form, arranger, id);
        case 2:
            return tabbed ? MakeComptePane<ORVComptePrefsBanqueWithTabsFormView>(account, form, arranger, id)
                          : MakeComptePane<ORVComptePrefsBanqueFlatFormView>(account, form, arranger, id);
        case 3: return MakeComptePane<ORVComptePrefsIdentityFormView>(account, form, arranger, id);
        case 4: return MakeComptePane<ORVComptePrefsListeFormView>(account, form, arranger, id);
        case 5: return MakeComptePane<ORVComptePrefsInternetFormView>(account, form, arranger, id);
        // Tab 6, and also whatever number has no case above; a tab added to the table without its
        // case would show the schedule alerts again.
        default: return MakeComptePane<ORVComptePrefsEcheancierFormView>(account, form, arranger, id);
    }
}

CPString ComptePrefsDialogTitle(ORVCompte& account)
{
    // The title is made in place: the pattern is converted first, then ^1 gives way to the
    // account's name, so an account named "Courant" gives "Préférences de Courant".
    unsigned char title[256] = {0};
    CPUtf8ToPString("Préférences de ^1", title);
    unsigned char name[256] = {0};
    ORVCompteStoreOf(account).GetName(name);
    CPStrInsertVar(title, 1, name);
    return CPString(title);
}

// The pane numbers alone, in tab order, as the base tab form takes them; it runs before the
// constructor's body, hence a free function rather than a method.
std::vector<short> ComptePrefsPanesOfTabs()
{
    std::vector<short> panes;
    for (const ComptePrefsTab& tab : kComptePrefsTabs)
        panes.push_back(tab.pane);
    return panes;
}

}  // namespace

short ORVComptePrefsPaneOfTab(short tab)
{
    // The range is checked before the table is read, since tab - 1 is the index: tab 5 reads row 4
    // and gives 14, while 0 or 7 gives 0.
    return tab >= 1 && tab <= kORVComptePrefsTabCount ? kComptePrefsTabs[tab - 1].pane : 0;
}

short ORVComptePrefsTabOfPane(short pane)
{
    // The reverse search, giving the first tab whose pane number matches: 18 gives 6. Tabs start
    // at 1, so 0 is free to mean that no tab has this pane.
    for (short tab = 1; tab <= kORVComptePrefsTabCount; ++tab)
        if (kComptePrefsTabs[tab - 1].pane == pane)
            return tab;
    return 0;
}

// Tab form ------------------------------------------------------------------------------

ORVComptePrefsTabFormView::ORVComptePrefsTabFormView(ORVCompte& account, bool adjustToPanel, CPWindow* window,
                                                     CPPane* parentPane, unsigned int paneID, long left, long top,
                                                     long width, long height, long resizing, CPFormView* parentForm)
    : CPFormViewTabForm(ComptePrefsPanesOfTabs(), 2, adjustToPanel, window, parentPane, paneID, left, top, width,
                        height, resizing, parentForm)
{
    for (short tab = 1; tab <= kORVComptePrefsTabCount; ++tab) {
        // Here the tab's number is also the sub form's id, and the bank pane takes its tabbed
        // form.
        CPFormViewSubForm* pane = MakeComptePrefsPane(tab, true, account, this, GetTab(), static_cast<unsigned int>(tab));
        AddTabPane(tab, pane, ORVComptePrefsText(kComptePrefsTabs[tab - 1].title));
    }
    // Comes after the loop, so that the size takes in all six panes.
    GetTab()->AdjustSize(true);
}

// Window variant ------------------------------------------------------------------------

ORVComptePrefsTabForWindowFormView::ORVComptePrefsTabForWindowFormView(ORVCompte& account, CPWindow* window,
                                                                       CPPane* parentPane, unsigned int paneID,
                                                                       long left, long top, long width, long height,
                                                                       long resizing, CPFormView* parentForm)
    : ORVComptePrefsTabFormView(account, true, window, parentPane, paneID, left, top, width, height, resizing,
                                parentForm)
{
    AddWindowButtons();
    // The base constructor has already added the panes, so tab 1 exists here; the form is fitted
    // to it once the window's buttons are in place.
    AdjustSizeToPanel(GetTabSubForm(1));
}

// Dialog variant ------------------------------------------------------------------------

ORVComptePrefsTabForDialogFormView::ORVComptePrefsTabForDialogFormView(ORVCompte& account, CPCommandHandler* handler,
                                                                       CPWindow* window, CPPane* parentPane,
                                                                       unsigned int paneID, long left, long top,
                                                                       long width, long height, long resizing,
                                                                       CPFormView* parentForm)
    : ORVComptePrefsTabFormView(account, false, window, parentPane, paneID, left, top, width, height, resizing,
                                parentForm)
{
    AddDialogButtons(handler);
}

// Dialog --------------------------------------------------------------------------------

ORVComptePrefsTabFormDialog::ORVComptePrefsTabFormDialog(ORVCompte& account, short* pane, void* data)
    : CPFormViewTabDialog_T(ORVCompteWindowOwnerOf(account), ComptePrefsDialogTitle(account), account,
                            ORVCompteModuleHostOf(account).GetLifeControler(), pane, data)
{
}

// Flat form -----------------------------------------------------------------------------

ORVComptePrefsFlatFormView::ORVComptePrefsFlatFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane,
                                                       unsigned int paneID, long left, long top, long width,
                                                       long height, long resizing, CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    for (short n = 1; n <= kORVComptePrefsTabCount; ++n) {
        const bool first = n == 1;
        // The box is an item of this form and, just below, the arranger that receives the pane.
        // The first box starts the column; the others line up on its left edge, each under the one
        // before.
        auto* box = new CPFormViewBox(this, this, ORVComptePrefsText(kComptePrefsTabs[n - 1].title),
                                      static_cast<unsigned int>(n), first ? kCPLeftCentered : kCPLeftSameAsPrevious,
                                      first ? kCPTopFirstLine : kCPTopBelowPrevious, 750, 100, kPrefsBoxResizing);
        // The internet pane stands as pane 2 of its box.
        MakeComptePrefsPane(n, false, account, this, box, n == 5 ? 2 : 1);
        // The box's height is adjusted only once its pane is inside, and before the next box is
        // placed below it.
        box->AdjustHeight(false);
    }
    AdjustSize(true);
}

// Service -------------------------------------------------------------------------------

void ORVOpenComptePrefsDialog(ORVCompte& account, short* pane, void* data)
{
    // From here the dialog ends itself, on "OK", "Annuler", its window's
    // closing or the account's.
    new ORVComptePrefsTabFormDialog(account, pane, data);
}
