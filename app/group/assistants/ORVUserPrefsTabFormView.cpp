#include "app/group/assistants/ORVUserPrefsTabFormView.h"

#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

#include <iterator>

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
    group.GetName(name);
    CPStrInsertVar(title, 1, name);
    return CPString(title);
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
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm),
      mGroup(group),
      mAdjustToPanel(adjustToPanel)
{
    mTab = new CPFormViewTab(this, this, 1, kCPLeftMargin, kCPTopFirstLine, 750, 100, kTabItemResizing);
    for (short tab = 1; tab <= kORVUserPrefsTabCount; ++tab) {
        mPanes[tab - 1] = MakeTabPane(tab, group, this, mTab, static_cast<unsigned int>(tab));
        unsigned char title[256] = {0};
        CPString(kTabs[tab - 1].titleList, kTabs[tab - 1].titleEntry).GetString(title);
        mTab->SetTabItemTitle(tab, title);
    }
    mTab->AdjustSize(false);
}

CPFormViewSubForm* ORVUserPrefsTabFormView::GetTabSubForm(short tab) const
{
    return tab >= 1 && tab <= kORVUserPrefsTabCount ? mPanes[tab - 1] : nullptr;
}

void ORVUserPrefsTabFormView::SetPaneID(short pane, void*)
{
    if (const short tab = ORVUserPrefsTabOfPane(pane))
        mTab->SelectTabItem(tab);
}

short ORVUserPrefsTabFormView::GetPaneID()
{
    const short pane = ORVUserPrefsPaneOfTab(static_cast<short>(mTab->GetSelectedTabItem()));
    return pane != 0 ? pane : 1;
}

void ORVUserPrefsTabFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (item == mTab && event == kCPFormEventSelectionChanged) {
        if (CPFormViewSubForm* subForm = GetTabSubForm(static_cast<short>(mTab->GetSelectedTabItem()))) {
            if (CPFormView* pane = subForm->GetSubForm())
                pane->SetFocus();
            if (mAdjustToPanel)
                AdjustSizeToPanel(subForm);
        }
    }
    CPFormView::HandleItemEvent(form, item, event);
}

short ORVUserPrefsTabFormView::AdjustSizeToPanel(CPFormViewSubForm* subForm)
{
    if (!subForm)
        return 0;
    Rect pane;
    subForm->GetPosition(&pane);
    Rect tab;
    mTab->GetPosition(&tab);
    Rect content;
    mTab->GetContainerFrame(&content);
    const short change = static_cast<short>((pane.bottom - pane.top) - (content.bottom - content.top));
    tab.bottom = static_cast<short>(tab.bottom + change);
    mTab->SetPosition(tab, false);
    return change;
}

// Window variant ------------------------------------------------------------------------

ORVUserPrefsTabForWindowFormView::ORVUserPrefsTabForWindowFormView(ORVUserPreferences& group, CPWindow* window,
                                                                   CPPane* parentPane, unsigned int paneID, long left,
                                                                   long top, long width, long height, long resizing,
                                                                   CPFormView* parentForm)
    : ORVUserPrefsTabFormView(group, true, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    mSave = new CPFormViewButton(this, this, nullptr, kCPFormApplyCommand, kCPPushButton, ORVUserPrefsText("Enregistrer"), 2,
                                 kCPLeftRightOnPrevious, kCPTopBelowPrevious, 120, kCPSizeDefault, kTabItemResizing);
    mSave->SetDefaultButton(true);
    mDefault = new CPFormViewButton(this, this, nullptr, kCPFormDefaultCommand, kCPPushButton, ORVUserPrefsText("Par défaut"), 3,
                                    kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120, kCPSizeDefault, kTabItemResizing);
}

short ORVUserPrefsTabForWindowFormView::AdjustSizeToPanel(CPFormViewSubForm* subForm)
{
    const short change = ORVUserPrefsTabFormView::AdjustSizeToPanel(subForm);
    MoveItems(0, change, false, mSave, mDefault);
    Refresh();
    return 0;
}

// Dialog variant ------------------------------------------------------------------------

ORVUserPrefsTabForDialogFormView::ORVUserPrefsTabForDialogFormView(ORVUserPreferences& group,
                                                                   CPCommandHandler* handler, CPWindow* window,
                                                                   CPPane* parentPane, unsigned int paneID, long left,
                                                                   long top, long width, long height, long resizing,
                                                                   CPFormView* parentForm)
    : ORVUserPrefsTabFormView(group, false, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    auto* ok = new CPFormViewButton(this, this, handler, kCPFormOKCommand, kCPPushButton, ORVUserPrefsText("OK"), 2,
                                    kCPLeftRightOnPrevious, kCPTopBelowPrevious, 120, kCPSizeDefault, kTabItemResizing);
    ok->SetDefaultButton(true);
    auto* cancel = new CPFormViewButton(this, this, handler, kCPFormCancelCommand, kCPPushButton, ORVUserPrefsText("Annuler"), 3,
                                        kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120, kCPSizeDefault, kTabItemResizing);
    cancel->SetEscapeButton(true);
    new CPFormViewButton(this, this, handler, kCPFormDefaultCommand, kCPPushButton, ORVUserPrefsText("Par défaut"), 4,
                         kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120, kCPSizeDefault, kTabItemResizing);
}

// Dialog --------------------------------------------------------------------------------

ORVUserPrefsTabDialog::ORVUserPrefsTabDialog(ORVUserPreferences& group, short* pane, void* data)
    : CPFormViewDialogWithDataOwner_T(group.GetWindowOwnerSupervisor(), DialogTitle(group), nullptr, group),
      CPLifeDependant(group),
      mPane(pane)
{
    if (mPane)
        GetForm()->SetPaneID(*mPane, data);
    if (CPWindow* window = GetWindow())
        window->Center();
    BeginEdition();
}

void ORVUserPrefsTabDialog::DoOK()
{
    if (mPane && GetForm())
        *mPane = GetForm()->GetPaneID();
    CPFormViewDialogWithDataOwner_T::DoOK();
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
