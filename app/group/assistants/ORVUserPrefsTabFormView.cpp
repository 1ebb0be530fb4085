#include "app/group/assistants/ORVUserPrefsTabFormView.h"

#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

#include <iterator>
#include <vector>

namespace {

constexpr long kTabItemResizing = 12;
constexpr short kPaneNames = 604;     // the group settings panes
constexpr short kSettingsNames = 373;  // the settings panes' plural names

// What each tab shows: its pane id, its title's list and entry, and the
// title of its box in the flat form.
struct TabPane {
    short pane;
    short titleList;
    short titleEntry;
    short boxList;
    short boxEntry;
};

constexpr TabPane kTabs[kORVUserPrefsTabCount] = {
    {23, kPaneNames, 23, kPaneNames, 23},          // "Activité"
    {24, kPaneNames, 24, kPaneNames, 24},          // "Barèmes"
    {1, kPaneNames, 1, kSettingsNames, 1},         // "Identité"
    {2, kPaneNames, 2, kSettingsNames, 2},         // "Groupe", box "Nombres"
    {20, kPaneNames, 20, kPaneNames, 20},          // "Factures"
    {19, kPaneNames, 19, kPaneNames, 19},          // "Achats"
    {12, kSettingsNames, 12, kSettingsNames, 12},  // "Listes"
    {11, kSettingsNames, 11, kSettingsNames, 11},  // "Sauvegardes"
    {26, kPaneNames, 26, kPaneNames, 26},          // "Site marchand"
};

// The sub-form item of tab `tab` (1 to 9), placed by `arranger`.
CPFormViewSubForm* MakeTabPane(short tab, ORVUserPreferences& group, CPFormView* form,
                               CPFormViewItemsArranger* arranger, unsigned int id)
{
    const short pane = kTabs[tab - 1].pane;
    switch (pane) {
        case 1:
            return new CPFormViewSubForm_T<ORVUserPreferences, ORVUserPrefsIdentityFormView>(group, form, arranger, id,
                                                                                             0, 0, -1, 100, 12);
        case 2:
            return new CPFormViewSubForm_T<ORVUserPreferences, ORVUserPrefsGroupeFormView>(group, form, arranger, id,
                                                                                           0, 0, -1, 100, 12);
        case 12:
            return new CPFormViewSubForm_T<ORVUserPreferences, ORVUserPrefsListsFormView>(group, form, arranger, id,
                                                                                          0, 0, -1, 100, 12);
        case 11:
            return new CPFormViewSubForm_T<ORVUserPreferences, ORVUserPrefsBackupFormView>(group, form, arranger, id,
                                                                                           0, 0, -1, 100, 12);
        default: return new ORVUserPrefsFactorySubForm(pane, group, form, arranger, id, 0, 0, -1, 100, 12);
    }
}

CPString DialogTitle(ORVUserPreferences& group)
{
    unsigned char title[256] = {0};
    CPUtf8ToPString("Préférences de ^1", title);
    unsigned char name[256] = {0};
    ORVUserStoreOf(group).GetName(name);
    CPStrInsertVar(title, 1, name);
    return CPString(title);
}

std::vector<short> PanesOfTabs()
{
    std::vector<short> panes;
    for (const TabPane& tab : kTabs)
        panes.push_back(tab.pane);
    return panes;
}

}  // namespace

short ORVUserPrefsPaneOfTab(short tab)
{
    return tab >= 1 && tab <= kORVUserPrefsTabCount ? kTabs[tab - 1].pane : 0;
}

short ORVUserPrefsTabOfPane(short pane)
{
    for (short tab = 1; tab <= kORVUserPrefsTabCount; ++tab)
        if (kTabs[tab - 1].pane == pane)
            return tab;
    return 0;
}

// Tab form ------------------------------------------------------------------------------

ORVUserPrefsTabFormView::ORVUserPrefsTabFormView(ORVUserPreferences& group, bool adjustToPanel, CPWindow* window,
                                                 CPPane* parentPane, unsigned int paneID, long left, long top,
                                                 long width, long height, long resizing, CPFormView* parentForm)
    : CPFormViewTabForm(PanesOfTabs(), 1, adjustToPanel, window, parentPane, paneID, left, top, width, height,
                        resizing, parentForm),
      mGroup(group)
{
    for (short tab = 1; tab <= kORVUserPrefsTabCount; ++tab) {
        CPFormViewSubForm* pane = MakeTabPane(tab, group, this, GetTab(), static_cast<unsigned int>(tab));
        AddTabPane(tab, pane, CPString(kTabs[tab - 1].titleList, kTabs[tab - 1].titleEntry));
    }
    GetTab()->AdjustSize(false);
}

// Window variant ------------------------------------------------------------------------

ORVUserPrefsTabForWindowFormView::ORVUserPrefsTabForWindowFormView(ORVUserPreferences& group, CPWindow* window,
                                                                   CPPane* parentPane, unsigned int paneID, long left,
                                                                   long top, long width, long height, long resizing,
                                                                   CPFormView* parentForm)
    : ORVUserPrefsTabFormView(group, true, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    AddWindowButtons();
}

// Dialog variant ------------------------------------------------------------------------

ORVUserPrefsTabForDialogFormView::ORVUserPrefsTabForDialogFormView(ORVUserPreferences& group,
                                                                   CPCommandHandler* handler, CPWindow* window,
                                                                   CPPane* parentPane, unsigned int paneID, long left,
                                                                   long top, long width, long height, long resizing,
                                                                   CPFormView* parentForm)
    : ORVUserPrefsTabFormView(group, false, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    AddDialogButtons(handler);
}

// Dialog --------------------------------------------------------------------------------

ORVUserPrefsTabDialog::ORVUserPrefsTabDialog(ORVUserPreferences& group, short* pane, void* data)
    : CPFormViewTabDialog_T(ORVGroupWindowOwnerOf(group), DialogTitle(group), group, ORVGroupLifeOf(group), pane, data)
{
}

// Flat form -----------------------------------------------------------------------------

ORVUserPrefsFlatFormView::ORVUserPrefsFlatFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                                   unsigned int paneID, long left, long top, long width, long height,
                                                   long resizing, CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    for (short tab = 1; tab <= kORVUserPrefsTabCount; ++tab) {
        const bool ownLine = tab <= 3 || tab == 9;
        const auto id = static_cast<unsigned int>(tab);
        auto* box = new CPFormViewBox(this, this, CPString(kTabs[tab - 1].boxList, kTabs[tab - 1].boxEntry), id,
                                      ownLine ? kCPLeftCentered : kCPLeftSameAsPrevious,
                                      ownLine ? kCPTopFirstLine : kCPTopBelowPrevious, 750, 100, kTabItemResizing);
        MakeTabPane(tab, group, this, box, id);
        box->AdjustHeight(false);
    }
    AdjustSize(true);
}

// Service -------------------------------------------------------------------------------

void ORVUserPrefsDialogOpener::OpenUserPrefsTabFormDialog(ORVUserPreferences& group, short* pane, void* data)
{
    // From here the dialog ends itself, on "OK", "Annuler", its window's
    // closing or the group's.
    new ORVUserPrefsTabDialog(group, pane, data);
}

ORVUserPrefsDialogService& ORVTheUserPrefsDialogService()
{
    static ORVUserPrefsDialogOpener opener;
    return opener;
}
