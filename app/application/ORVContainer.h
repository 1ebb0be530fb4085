#pragma once
// The application object: exactly one per process, reachable as gContainer.
// It owns the global preferences (gGlobalPrefs) and the current account
// group (gUserPrefs); it keeps the open accounts, the main windows and
// other windows, and the registry of open sticky notes; it ends the command
// chain and roots the object model. It is the only sender of the 'CONT'
// messages below. The platform layers derive from it and supply its pure
// operations.

#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPModelObject.h"
#include "framework/core/CPString.h"

#include <array>
#include <memory>

class CPFileSpec;
class CPPlateformWindowOwnerSupervisor;
class CPText;
class CPWindow;
class ORVGlobalPreferences;
struct ORVSmallNoteInfos;

// 'CONT' messages. The data of 1 and 2 is the group as the ORVUserInterface*
// that gUserPrefs holds; that of 6, 7 and 8 the ORVCompteDocumentInterface*.
inline constexpr unsigned int kORVContainerMessage = 'CONT';
enum ORVContainerMessageCode : unsigned int {
    kORVUserPrefsOpened = 1,       // a group was opened and made current
    kORVUserPrefsBeingClosed = 2,  // before the group is deleted
    kORVUserPrefsClosed = 3,       // after it was deleted; no data
    kORVComptesBeingClosed = 4,    // before a batch of accounts is deleted; no data
    kORVComptesClosed = 5,         // after the batch; no data
    kORVCompteOpened = 6,          // an account joined the open accounts
    kORVCompteClosed = 7,          // an account left them
    kORVCompteBringToFront = 8,    // windows are asked to bring the account forward
};

class ORVContainer : public CPCommandHandler, public CPDefinedModelObject, public CPBroadcaster {
public:
    // Touches no global.
    ORVContainer();
    // Closes every account (4, 7 for each, 5), then the current group (2, 3),
    // deletes the global preferences and clears gGlobalPrefs, and gContainer
    // when it is this container. Main windows are the platform layer's.
    ~ORVContainer() override;
    ORVContainer(const ORVContainer&) = delete;
    ORVContainer& operator=(const ORVContainer&) = delete;

    // Life cycle ---------------------------------------------------------------

    // Once, before any main window: sets gContainer, makes and reads the
    // global preferences, welcomes, marks the container initialised, plays
    // the welcome sound when the user wants it and runs the scheduled update
    // check. Opens no group. What the preferences throw reaches the caller.
    virtual void IContainer();
    virtual void Startup();
    virtual bool IsInited() const { return mInited; }
    // Marks the application as quitting and closes the current group.
    virtual void Quitting();
    virtual bool IsQuitting() const { return mQuitting; }

    // The update check that runs at start-up, or by the user's command when
    // `forced`; it comes with the web-service queries.
    virtual void CheckApplicationVersion(bool forced) = 0;

    // The global preferences of this platform's generation, not yet read.
    virtual std::unique_ptr<ORVGlobalPreferences> MakeGlobalPreferences() = 0;

    // Account documents --------------------------------------------------------

    // Asks for an account file and opens it.
    virtual bool OpenDocument() = 0;
    // Opens a document by its file type; false here.
    virtual bool OpenDocument(CPFileSpec& spec);

    // The current group, passed as &gUserPrefs (or the address of a copy,
    // which leaves gUserPrefs to the group's destructor): 'CONT' 2 with it
    // (even null), the group deleted and the pointer cleared, 'CONT' 3.
    // A null argument does nothing.
    virtual void CloseUserPreferences(ORVUserInterface** group);

    // Asks where with the save panel ("Nouveau compte"), then creates an
    // account file there; false when the panel is cancelled.
    virtual bool CreateCompte(ORVCompteDocumentInterface** created, bool show);
    virtual bool CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** created, bool show) = 0;
    // Opens the current group first when none is open, answers the account
    // already open for the file, and initialises a new one, which registers
    // itself through CompteOpened.
    virtual bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool flag) = 0;
    virtual void BringCompteToFront(ORVCompteDocumentInterface& compte);
    // The same panel, then the file made by the platform layer.
    virtual bool CreateCompteFile(ORVCompteDocumentInterface** created, bool flag);
    virtual bool CreateCompteFile(CPFileSpec spec, ORVCompteDocumentInterface** created, bool flag) = 0;

    // Account files, with no message of their own. A copy answers false on
    // any failure; the others let file errors through.
    virtual bool CopyCompteFile(CPFileSpec& source, CPFileSpec& folder, unsigned char* newName);
    virtual bool RenameCompteFile(CPFileSpec& spec, unsigned char* newName);
    virtual bool SwapCompteFiles(CPFileSpec& a, CPFileSpec& b);
    // False when the file does not exist or cannot be deleted.
    virtual bool DeleteCompteFile(CPFileSpec& spec);

    // Called by an account at the end of its initialisation: 'CONT' 6 when
    // it joins the list (not when it is there already).
    virtual void CompteOpened(ORVCompteDocumentInterface& compte);
    // Called once by an account that starts closing: its notes are closed,
    // and 'CONT' 7 when it left the list.
    virtual void CompteBeingClosed(ORVCompteDocumentInterface& compte);
    virtual short GetNbOfComptes() const;
    // 1-based in opening order; CPException 7 outside 1 to the count.
    virtual ORVCompteDocumentInterface* GetNthCompte(short n) const;
    // The first open account of that file.
    virtual bool GetCompte(CPFileSpec spec, ORVCompteDocumentInterface** found) const;
    // Deletes every open account between 'CONT' 4 and 5.
    virtual void CloseAllComptes();
    // The same for the accounts that no register view shows.
    virtual void CloseAllHiddenComptes();
    // The account chooser over the open accounts, `preselected` (when given)
    // chosen beforehand; true when an account was chosen.
    virtual bool ChooseCompte(ORVCompteDocumentInterface* preselected, ORVCompteDocumentInterface** chosen);

    // Bundle -------------------------------------------------------------------

    virtual bool GetExamplesFolder(CPFileSpec* out) = 0;
    // A file shipped with the application (the welcome sound); false when
    // there is none of that name.
    virtual bool GetResourceFile(const unsigned char* name, CPFileSpec* out) = 0;
    // What note windows and other platform windows are made for.
    virtual CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() = 0;

    // Sticky notes -------------------------------------------------------------

    // Brings the object's open note to front, or opens a window for it;
    // true with the window's reference, false when no window could be made.
    virtual bool NewSmallNote(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID,
                              std::uint32_t secondID, short noteID, const unsigned char* title, CPText& text,
                              ORVSmallNoteInfos& infos, unsigned long* reference);
    // The open note of the entry's object (handler, kind, ids).
    virtual bool FindSmallNote(const SmallNoteItem& entry, unsigned long* reference) const;
    // From a closing note window: hands its text and record to the note's
    // document and answers that; false for a window no longer registered.
    virtual bool SmallNoteClosed(unsigned long reference, CPText& text, ORVSmallNoteInfos& infos);
    // From a note window whose note the user deleted: the document erases it.
    virtual void SmallNoteDeleted(unsigned long reference);
    // Close every note of a document (of one kind): each hands its text.
    virtual void CloseSmallNotes(ORVSmallNoteHandler& handler);
    virtual void CloseSmallNotes(ORVSmallNoteHandler& handler, std::uint32_t kind);
    // Closes the object's note; its text reaches the document.
    virtual void CloseSmallNote(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID,
                                std::uint32_t secondID);
    // For an object being deleted: its note window goes, nothing is handed.
    virtual void KillSmallNote(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID,
                               std::uint32_t secondID);

    // Welcome and about ----------------------------------------------------------

    virtual void DoWelcome() {}
    virtual void DoAbout() {}

    // Command 2: the new-account assistant of the current group.
    virtual void DoNewCompte();

private:
    // Registry searches: the 1-based index of the first matching entry, 0
    // when none.
    unsigned int FindNoteOfObject(const ORVSmallNoteHandler* handler, std::uint32_t kind, std::uint32_t firstID,
                                  std::uint32_t secondID) const;
    unsigned int FindNoteOfWindow(unsigned long reference) const;
    void CloseNotesWhere(const ORVSmallNoteHandler& handler, const std::uint32_t* kind);
    void CloseComptes(bool hiddenOnly);
    bool AskCompteFile(CPFileSpec* spec);

    bool mInited = false;
    bool mQuitting = false;
    CPObjectArray_T<ORVMainWindowInterface> mMainWindows{5};  // not owned
    CPObjectArray_T<CPWindow> mWindows{5};                    // not owned
    CPWindow* mFrontWindow = nullptr;
    CPArray_T<SmallNoteItem> mSmallNotes{5};
    PlacementEmprunt mPlacementEmprunt;
    CPObjectArray_T<ORVCompteDocumentInterface> mComptes{5};  // not owned
    std::array<CPString, 6> mScriptURLs;                      // cached web-service addresses
    std::unique_ptr<ORVGlobalPreferences> mGlobalPrefs;       // what gGlobalPrefs points to
};

// The application object; set by IContainer.
extern ORVContainer* gContainer;
// The global preferences, owned by the application object.
extern ORVGlobalPreferences* gGlobalPrefs;

// The container's report of a failed operation, called inside a catch block:
// a CPException of code 0 or a bare short 0 shows nothing; a CPException of
// code 1 an alert with its text; a bare short 1 an alert with the fallback
// message (string list `list`, entry `index`); any other code an error
// dialog with the code and the exception's text (a bare short: the fallback
// message). Any other exception shows an alert with the fallback message
// when `alertOthers`; otherwise the caller alone reports it by its result.
void ORVReportContainerException(short list, short index, bool alertOthers);
