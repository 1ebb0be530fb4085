#pragma once
// A main window of the application: the window owner of one document
// window titled "Orvalis", listed with the application container while it
// lives and counted in sMainWindowCount. The one that came to front last is
// gFrontMainWindow.
//
// Its display is known by its id (2 the about display, 901 the support
// information); the display panes and the documents column come with the
// displays, so this window routes commands and keeps that id. Meanwhile the
// about and support displays are shown as messages when selected.

#include "app/application/ORVDocumentInterfaces.h"
#include "framework/ui/CPWindowOwner.h"

class ORVContainer;

// Installs, unless one is there, the factory of module windows: windows
// listed with the container that keep their place in their document's
// window positions. The first main window does it.
void ORVInstallWindowFactory();

class ORVMainWindow : public CPWindowOwner, public ORVMainWindowInterface {
public:
    static constexpr CPWindowKind kWindowKind = 1;
    // Resizable (0x2) and closable (0x4); 0x8 is not read by the host.
    static constexpr long kWindowAttributes = 14;
    static constexpr short kAboutDisplay = 2;
    static constexpr short kSupportDisplay = 901;

    // Makes and shows the window, lists it with the container and makes it
    // the front main window. Deleting the main window kills its window.
    ORVMainWindow(ORVContainer& container, CPPlateformWindowOwnerSupervisor& supervisor);
    // Unlisted and uncounted; gFrontMainWindow is cleared when it was this.
    ~ORVMainWindow() override;

    // With no group open there is nothing to restore; with one, it is
    // what the window shows. Group and account displays come with the
    // displays; until then the window keeps the display it has.
    void SetContext();

    // ORVMainWindowInterface.
    void SelectDocumentItem(short item, bool select, bool show) override;
    void SelectDisplay(short displayID, bool show) override;
    void GoHome() override;
    void GoAssistance() override;

    // Its own commands (4 close, 9903 support information), then the
    // container's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // Becomes the front main window, then the base's.
    void MovedToFront() override;
    bool IsInFront() override;

    // The display shown, 0 for none.
    short GetDisplayID() const { return mDisplayID; }
    // The selected item of the documents column, 0 for none.
    short GetSelectedDocumentItem() const { return mDocumentItem; }
    ORVContainer& GetContainer() const { return mContainer; }

    static int sMainWindowCount;

private:
    ORVContainer& mContainer;
    short mDisplayID = 0;
    short mDocumentItem = 0;
};
