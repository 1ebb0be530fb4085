#pragma once
// What the application container asks of the documents and windows above
// it: the account group, the accounts and the main windows implement these
// interfaces; the container never includes their classes.

#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVCompteInterface.h"
#include "app/records/ORVUserInterface.h"

class CPFileSpec;
class ORVCompteList;

// The account group as the container sees it. The current one is gUserPrefs
// (app/records), which holds it as its ORVUserInterface.
class ORVUserDocumentInterface : public ORVUserInterface, public ORVSmallNoteHandler {};

// The current group as a document; null when none is open.
ORVUserDocumentInterface* ORVCurrentUserDocument();

// An account document. Deleting it unregisters it from the container
// (CompteBeingClosed), which is how it leaves the open accounts.
class ORVCompteDocumentInterface : public ORVCompteInterface, public ORVSmallNoteHandler {
public:
    // The register view that shows the account; null when none shows it.
    virtual ORVCompteList* GetCompteList() const = 0;
    // Whether the account's file is that file.
    virtual bool IsTheSameCompte(const CPFileSpec& spec) const = 0;
};

// A main window. Each registers with the container while it lives.
class ORVMainWindowInterface {
public:
    virtual ~ORVMainWindowInterface() = default;
    // Selects an item of the window's document column.
    virtual void SelectDocumentItem(short item, bool select, bool show) = 0;
    // Shows a display by its id.
    virtual void SelectDisplay(short display, bool show) = 0;
    virtual void GoHome() = 0;
    virtual void GoAssistance() = 0;
    // The window's own commands, then its display's, then the container's.
    virtual bool DoCommand(unsigned long command) = 0;
};

// The front main window, or null; kept by the main windows.
extern ORVMainWindowInterface* gFrontMainWindow;
