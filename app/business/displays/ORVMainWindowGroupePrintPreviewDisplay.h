#pragma once
// A printable report of the group shown in a main window: the report's
// print preview under a strip of nine buttons (page setup, print, settings,
// the pages, the zoom), and the "Aperçu" menu while it is shown. The
// display is its report: R is built first, over the display's own page
// format, and the preview paginates and draws that R part, which also
// draws the printed pages.
//
// A concrete display derives from this template, makes its strip and
// preview container (MakePreviewPanes), asks the user for the report's
// options in DisplaySetupAssistant (command 941, the settings button) and
// rebuilds the preview with MakePreview once they are set.
//
// The definitions are in ORVMainWindowGroupePrintPreviewDisplayDefs.h:
// include it in the one source that instantiates the template for R.

#include "app/displays/ORVPrintPreviewDisplay.h"
#include "framework/core/CPString.h"
#include "framework/drawing/CPPrint.h"

class CPContainerView;
class CPImageButton;
class CPViewToolbarView;
class ORVMainWindow;
class ORVUserPreferences;

// The display's menu and its place, and the settings command.
inline constexpr short kORVPreviewMenu = 9100;
inline constexpr long kORVPreviewMenuBefore = 3;
inline constexpr unsigned long kORVPreviewSettingsCommand = 941;

template <class R>
class ORVMainWindowGroupePrintPreviewDisplay_T : public R,
                                                 public CPPrintFormat,
                                                 public ORVMainWindowPrintPreviewDisplay {
public:
    // R over the group and this display's page format (the system's
    // defaults), the preview over R titled `title`; no pane yet.
    ORVMainWindowGroupePrintPreviewDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                             CPContainerView* parentView, ORVUserPreferences* group,
                                             const CPString& title);
    // The strip and its buttons go first, then the preview with its panes
    // (the preview container among them), the page format and R.
    ~ORVMainWindowGroupePrintPreviewDisplay_T() override;

    // The nine buttons, in the left group of the strip.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // Menus 1 and 2 from 129 and 130, then "Aperçu" before menu 3.
    void InstallMenus() override;
    // Menu 2 back from 130, "Aperçu" out; harmless when repeated.
    void UninstallMenus() override;
    // 941 always enabled; then the preview's answer; then the display's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    // 8 sets the page up and always rebuilds the preview; 941 runs the
    // settings; 9 prints nothing while the preview has no page; the others
    // go to the preview, then to the display.
    bool DoCommand(unsigned long command) override;

    // Asks the user for the report's options, stores them in R and, when
    // they changed, rebuilds the preview.
    virtual void DisplaySetupAssistant() = 0;

    CPViewToolbarView* GetToolbarView() const { return toolbarView; }
    CPContainerView* GetPreviewContainerView() const { return previewContainerView; }
    // The nine buttons in their order, 1 to 9; null before the strip.
    CPImageButton* GetButton(int n) const;
    long GetPreviewMenu() const { return previewMenu; }

protected:
    // What every concrete constructor does first: the strip (pane 1, 34
    // pixels high, the parent's width), the preview container under it
    // (pane 2, the rest), its own AddToolbarItems, then the preview's panes
    // in the container, the pages not made yet.
    void MakePreviewPanes();

    // Made by MakePreviewPanes. The strip owns the buttons; the preview
    // owns the container from IPrintPreview on.
    CPViewToolbarView* toolbarView = nullptr;
    CPContainerView* previewContainerView = nullptr;
    CPImageButton* pageSetupButton = nullptr;
    CPImageButton* printButton = nullptr;
    CPImageButton* settingsButton = nullptr;
    CPImageButton* firstPageButton = nullptr;
    CPImageButton* previousPageButton = nullptr;
    CPImageButton* nextPageButton = nullptr;
    CPImageButton* lastPageButton = nullptr;
    CPImageButton* zoomInButton = nullptr;
    CPImageButton* zoomOutButton = nullptr;
    long previewMenu = 0;  // the menu bar's reference of "Aperçu"
};
