/*
 * Builds a report display out of three base parts, the report, the page format and the preview,
 * and routes commands among them. MakePreviewPanes must run once from the concrete constructor: it
 * creates the strip, fills it through the virtual AddToolbarItems, then hands the container to the
 * preview. A button click enters DoCommand, which handles page setup, settings and an empty print
 * itself and passes the rest to the preview, then to the display base. Menu state hangs on
 * previewMenu, where zero means not inserted.
 */
#pragma once
// The definitions of ORVMainWindowGroupePrintPreviewDisplay_T; included by
// the source that instantiates the template for its report.

#include "app/business/displays/ORVMainWindowGroupePrintPreviewDisplay.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace orv_preview_display {

// The strip's buttons, in their order; the n-th has pane id n.
struct PreviewButton {
    // Both texts are UTF-8 here and are converted to Pascal strings when the button is made.
    const char* image;
    const char* toolTip;
    unsigned long command;
};
// The order is a contract with the members array in AddToolbarItems and the one in GetButton:
// entry i fills member i. An entry added, removed or moved here must be matched in both, or a
// click would belong to a different button than the pointer says, and a tenth entry would write
// past the array.
inline constexpr PreviewButton kPreviewButtons[] = {
    {"vtb_pagesetup.tiff", "Format de page", 8},
    {"vtb_print.tiff", "Imprimer", 9},
    {"vtb_settings.tiff", "Réglages", kORVPreviewSettingsCommand},
    {"vtb_page_first.tiff", "Aller à la première page", kCPPreviewFirstPageCommand},
    {"vtb_page_previous.tiff", "Page précédente", kCPPreviewPreviousPageCommand},
    {"vtb_page_next.tiff", "Aller à la page suivante", kCPPreviewNextPageCommand},
    {"vtb_page_last.tiff", "Aller à la dernière page", kCPPreviewLastPageCommand},
    {"vtb_zoom_in.tiff", "Zoom avant", kCPPreviewZoomInCommand},
    {"vtb_zoom_out.tiff", "Zoom arrière", kCPPreviewZoomOutCommand},
};

// The table above writes these two commands as plain 8 and 9; DoCommand switches on the names, so
// the values must stay equal.
inline constexpr unsigned long kPageSetupCommand = 8;
inline constexpr unsigned long kPrintCommand = 9;
inline constexpr long kEditMenu = 2;
inline constexpr short kEditMenuItems = 130;
inline constexpr unsigned int kStripPane = 1;
inline constexpr unsigned int kPreviewPane = 2;
// Serves twice in MakePreviewPanes: as the height of the strip and as the top of the preview
// container, so the two panes meet at 34 without gap or overlap.
inline constexpr long kStripHeight = 34;
inline constexpr long kFollowsWidth = 16;
inline constexpr long kFollowsBoth = 48;
inline constexpr long kKeepsItsPlace = 12;

}  // namespace orv_preview_display

// The bases are built in the order of the class declaration, whatever the order written here: R,
// then the format, then the preview, which receives pointers to the first two. group is
// dereferenced straight away and must not be null.
template <class R>
ORVMainWindowGroupePrintPreviewDisplay_T<R>::ORVMainWindowGroupePrintPreviewDisplay_T(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* parentView, ORVUserPreferences* group,
    const CPString& title)
    // R only keeps the format, built right after it.
    : R(*group, static_cast<CPPrintFormat&>(*this)),
      CPPrintFormat(),
      ORVMainWindowPrintPreviewDisplay(
          window, documentID, displayID, parentView, ORVGroupWindowOwnerOf(*group), ORVGroupLifeOf(*group),
          static_cast<R*>(this), static_cast<const CPPrintFormat&>(*this), title, ORVUserStoreOf(*group).GetWindowPos())
{
    // The report is this display's own part: it is there whenever the
    // preview prints.
    PrintFromSource();
}

template <class R>
ORVMainWindowGroupePrintPreviewDisplay_T<R>::~ORVMainWindowGroupePrintPreviewDisplay_T()
{
    // The body runs before the base parts are destroyed, so the buttons go while the preview part
    // they use as handler and broadcaster still exists. The test covers a display whose
    // MakePreviewPanes never ran or failed early.
    if (toolbarView) {
        toolbarView->DetachFromParent();
        delete toolbarView;  // and its buttons
        toolbarView = nullptr;
    }
    // The strip has deleted the buttons, so these would dangle if a later step of the destruction
    // asked GetButton.
    pageSetupButton = printButton = settingsButton = nullptr;
    firstPageButton = previousPageButton = nextPageButton = lastPageButton = nullptr;
    zoomInButton = zoomOutButton = nullptr;
    // The container is the preview's: it goes with the preview part.
    previewContainerView = nullptr;
}

template <class R>
void ORVMainWindowGroupePrintPreviewDisplay_T<R>::MakePreviewPanes()
{
    using namespace orv_preview_display;
    CPWindow* shown = mMainWindow->GetWindow();
    toolbarView = new CPViewToolbarView(shown, mContainerView, kStripPane, 0, 0, -1, kStripHeight, kFollowsWidth,
                                        false);
    // Ours until the preview takes it.
    struct PendingPane {
        // Guards the container between its creation and the handover to the preview. If filling
        // the strip throws, this destructor detaches and deletes the pane; otherwise pane is null
        // by then and nothing happens.
        CPContainerView* pane;
        ~PendingPane()
        {
            if (pane) {
                pane->DetachFromParent();
                delete pane;
            }
        }
    } pending{new CPContainerView(shown, mContainerView, kPreviewPane, 0, kStripHeight, -1, -1, kFollowsBoth)};
    previewContainerView = pending.pane;
    try {
        // A virtual call: run from the concrete constructor's body, it reaches that class's own
        // override, which may add to or replace the nine buttons.
        AddToolbarItems(*toolbarView);
    } catch (...) {
        // The guard is about to delete the container, so the member must not keep its address. The
        // strip stays in toolbarView and is freed by this class's destructor, which still runs
        // because this base part was fully constructed.
        previewContainerView = nullptr;
        throw;
    }
    // Released before the call, not after: the preview owns the container from IPrintPreview on,
    // and a guard still armed during an exception there could delete it a second time.
    pending.pane = nullptr;
    // The false leaves the pages unmade, so nothing is paginated until the options are known and
    // MakePreview is called.
    ORVPrintPreview::IPrintPreview(shown, previewContainerView, false);
}

template <class R>
CPImageButton* ORVMainWindowGroupePrintPreviewDisplay_T<R>::GetButton(int n) const
{
    CPImageButton* const buttons[] = {pageSetupButton, printButton,    settingsButton, firstPageButton, previousPageButton,
                                      nextPageButton,  lastPageButton, zoomInButton,   zoomOutButton};
    // n counts from 1: GetButton(3) reads buttons[2], the settings button, while 0 and 10 give
    // null.
    return n >= 1 && n <= 9 ? buttons[n - 1] : nullptr;
}

template <class R>
void ORVMainWindowGroupePrintPreviewDisplay_T<R>::AddToolbarItems(CPViewToolbarView& toolbar)
{
    using namespace orv_preview_display;
    // Addresses of the members, so that the loop can assign them by position.
    CPImageButton** const members[] = {&pageSetupButton, &printButton,    &settingsButton,
                                       &firstPageButton, &previousPageButton, &nextPageButton,
                                       &lastPageButton,  &zoomInButton,   &zoomOutButton};
    // A click reaches this display's DoCommand through its preview part.
    CPCommandHandler* handler = static_cast<CPPrintPreview*>(this);
    // The same object serves as handler and broadcaster, but each needs its own conversion from
    // the preview part.
    CPBroadcaster* broadcaster = static_cast<CPPrintPreview*>(this);
    CPWindow* shown = mMainWindow->GetWindow();
    unsigned int pane = 1;
    for (const PreviewButton& made : kPreviewButtons) {
        // Room for a Pascal string at its longest: one length byte and 255 bytes of text.
        unsigned char image[256];
        unsigned char toolTip[256];
        auto* button = new CPImageButton(CPUtf8ToPString(made.image, image), CPUtf8ToPString(made.toolTip, toolTip),
                                         handler, broadcaster, made.command, shown, &toolbar, pane, 0,
                                         CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
                                         CPViewToolbarButtonHeight(), kKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
        *members[pane - 1] = button;
        toolbar.AddControl(button, kORVViewToolbarLeft);
        ++pane;
    }
}

template <class R>
void ORVMainWindowGroupePrintPreviewDisplay_T<R>::InstallMenus()
{
    ORVMainWindowDisplay::InstallMenus();
    // The zero test keeps a repeated call from inserting the menu twice; without a menu bar
    // previewMenu stays as it was.
    if (gMenuBar && previewMenu == 0)
        previewMenu = gMenuBar->InsertMenu(kORVPreviewMenu, kORVPreviewMenu, kORVPreviewMenuBefore);
}

template <class R>
void ORVMainWindowGroupePrintPreviewDisplay_T<R>::UninstallMenus()
{
    using namespace orv_preview_display;
    // The display's own menu changes are undone before the base's, the reverse of the order in
    // InstallMenus.
    if (gMenuBar)
        ORVFillMenu(*gMenuBar, kEditMenu, kEditMenuItems);
    ORVRemoveMenu(previewMenu);
    ORVMainWindowDisplay::UninstallMenus();
}

template <class R>
bool ORVMainWindowGroupePrintPreviewDisplay_T<R>::GetCommandState(unsigned long command, bool* enabled,
                                                                  bool* marked)
{
    // Answered before the preview is asked, so its state cannot grey the settings button. marked
    // is left untouched.
    if (command == kORVPreviewSettingsCommand) {
        *enabled = true;
        return true;
    }
    // The qualified name calls the preview's version directly; an unqualified call would be
    // virtual and recurse into this method.
    if (ORVPrintPreview::GetCommandState(command, enabled, marked))
        return true;
    // The display base; asking the preview again as the display's module
    // would come back here.
    return ORVMainWindowDisplay::GetCommandState(command, enabled, marked);
}

template <class R>
bool ORVMainWindowGroupePrintPreviewDisplay_T<R>::DoCommand(unsigned long command)
{
    using namespace orv_preview_display;
    switch (command) {
        case kPageSetupCommand:
            // The button runs it although the menu item is greyed; the
            // preview follows the new format whatever the answer.
            ORVPrintPreview::DoCommand(kPageSetupCommand);
            ORVPrintPreview::MakePreview();
            return true;
        case kORVPreviewSettingsCommand: DisplaySetupAssistant(); return true;
        case kPrintCommand:
            // The print button stays enabled on an empty preview: no empty
            // job goes to the printer.
            if (ORVPrintPreview::GetNbOfPages() <= 0)
                return true;
            // With at least one page, print leaves the switch and takes the same route as the
            // other commands, so the preview does the printing.
            break;
        default: break;
    }
    if (ORVPrintPreview::DoCommand(command))
        return true;
    // Last in the chain: its answer tells the caller whether anyone handled the command.
    return ORVMainWindowDisplay::DoCommand(command);
}
