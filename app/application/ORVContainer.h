#pragma once
// The application object: exactly one per process, reachable as gContainer.
// It owns the global preferences (gGlobalPrefs) and the current account
// group (gUserPrefs); it keeps the open accounts, the main windows and
// other windows, and the registry of open sticky notes; it ends the command
// chain and roots the object model. It is the only sender of the 'CONT'
// messages below. The platform layers derive from it and supply its pure
// operations.

#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModelsFolder.h"
#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPModelObject.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPFileUtils.h"

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

class CPPlateformWindowOwnerSupervisor;
class CPText;
class CPWindow;
class ORVGlobalPreferences;
class ORVWindow;
struct ORVSmallNoteInfos;

// One starting account of the first-accounts assistant; the assistant hands
// three to DoMakeNewComptes: the cheque, cash and securities accounts.
struct ORVUserNewCompteDef {
    bool create = false;
    unsigned char name[256] = {};  // length-prefixed: the account file's name
    double balance = 0;            // at the last bank statement
};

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
    // Writes nothing: the program's end closed the documents and asked
    // about any that could not be written (CloseDocumentsForQuitting).
    // What is still open is let go as it is on disk, every account (4, 7
    // for each, 5), then the current group (2, 3), with no word. Deletes
    // the global preferences and clears gGlobalPrefs, and gContainer when
    // it is this container. Main windows are the platform layer's.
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
    // As the program ends, before anything that shows the documents goes:
    // marks the application as quitting, then closes every account and the
    // group as their own closings do. When one cannot be written, one
    // question names it and tells why; the user frees what is needed and
    // tries again, or quits without saving: what is left open is let go
    // without writing anything more, as it is on disk. Never throws.
    void CloseDocumentsForQuitting() noexcept;
    // While the documents left are let go: an account going now was not
    // saved, so nothing of it is to be kept (its summary in the group).
    bool IsLettingGo() const { return mLettingGo; }

    // The update check that runs at start-up when it is due (quickly, never
    // holding up the start for long), or by the user's command when
    // `forced`. Shows the service's message; stores the date of a check that
    // got a reply.
    virtual void CheckApplicationVersion(bool forced);

    // The global preferences of this platform's generation, not yet read.
    virtual std::unique_ptr<ORVGlobalPreferences> MakeGlobalPreferences() = 0;

    // Account documents --------------------------------------------------------

    // Current account group -----------------------------------------------------

    // Makes the group file current; true when its group is current on
    // return. `remember` stores it as the last group; `imported` tells the
    // group's initialiser that an import fills it. The new group is opened
    // before the current one is closed, and a failed change reopens the
    // group that was current and announces it again ('CONT' 1).
    virtual bool ChangeUserPreferences(CPFileSpec& spec, bool remember, bool imported);
    // The last group, else one the user points at; false when there is
    // none. Failures, a refused group among them, are reported and end in
    // a bare short 0.
    virtual bool LoadLastUserPrefs();
    // At start-up: the known group, else the first-accounts assistant
    // (then true when a group is current).
    virtual bool LoadUserUserPrefs();
    // Sample group 1 or 2, never remembered.
    virtual bool LoadSampleUserPrefs(int n);
    // File operations on group files; failures are reported and answered
    // with false.
    virtual bool CopyUserPrefsFile(CPFileSpec& source, CPFileSpec& folder, unsigned char* newName);
    virtual bool SwapUserPrefsFiles(CPFileSpec& a, CPFileSpec& b);
    // False, silently, when there is no such file.
    virtual bool DeleteUserPrefsFile(CPFileSpec& spec);
    // The recent groups, most recent first (sample 1 never enters); only
    // existing group files are given back.
    virtual void AddRecentUserPrefs(ORVUserDocumentInterface& group);
    virtual void AddRecentUserPrefs(CPFileSpec& spec);
    virtual void ClearRecentUserPrefs();
    virtual void GetRecentUserPrefs(CPFileSpecArray& list);
    // Command 1024: asks where, then makes a new group there.
    virtual void DoNewUserPreferences();
    // A new group in a new folder at `spec` (what was there goes: a file is
    // deleted, a folder moved to the trash), with the default categories,
    // then the new-group assistant. The flag is unused.
    virtual bool DoNewUserPreferences(CPFileSpec& spec, bool flag);
    // Command 1025: asks for a group file and makes it current.
    virtual bool DoOpenUserPreferences();
    // Command 9310: the current group comes forward.
    virtual void DoUserPreferencesShow();
    // Command 1030 and the first start: the first-accounts assistant.
    virtual void DoMakeNewComptes();
    // A new group in a new folder at `folder` (what was there goes: a file
    // is deleted, a folder moved to the trash), copied from the starting
    // models (those of a liberal profession when `liberal`) and made
    // current, with the accounts of the three definitions `defs` whose flag
    // is set; then the group's settings open. An account that cannot be
    // made is skipped. When a step stops before the group is current, the
    // new folder is removed again.
    virtual void DoMakeNewComptes(CPFileSpec& folder, const ORVUserNewCompteDef* defs, bool liberal);
    // Command 1036: the accounts import assistant.
    virtual void DoImportNewComptes();
    // A new group in a new folder at `folder`, made current, into which
    // every QIF file beside `source` is imported (in the folder's listing
    // order); the group stays current, empty, when there is none.
    virtual void DoImportNewComptes(CPFileSpec& source, CPFileSpec& folder);
    // A new group in a new folder at `folder`, made current without being
    // remembered as the last group and told that an import fills it, into
    // which the XMD exchange file is imported.
    virtual void DoImportXMDFile(CPFileSpec& xmdFile, CPFileSpec& folder);
    // The platform's group object for the file, not yet initialised; null
    // when the file is not a group file, its conversion was refused or it is
    // open elsewhere. `created` tells whether the file was just made.
    virtual ORVUserDocumentPtr OpenUserPreferences(CPFileSpec* spec, bool* created) = 0;

    // Asks for an account file and opens it.
    virtual bool OpenDocument() = 0;
    // Opens a document by its file type; false here.
    virtual bool OpenDocument(CPFileSpec& spec);

    // The current group, passed as &gUserPrefs (or the address of a copy,
    // which leaves gUserPrefs to the group's destructor): 'CONT' 2 with it
    // (even null), the group deleted and the pointer cleared, 'CONT' 3.
    // A null argument does nothing. The group's close step (CloseFile)
    // comes first; when it refuses, the group stays open, and when it
    // fails, the group stays too, its closing begun, and the failure naming
    // the group reaches the caller (a CPException of its code).
    virtual void CloseUserPreferences(ORVUserInterface** group);

    // Asks where with the save panel ("Nouveau compte"), then creates an
    // account file there; false when the panel is cancelled.
    virtual bool CreateCompte(ORVCompteDocumentInterface** created, bool show);
    virtual bool CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** created, bool show) = 0;
    // Opens the current group first when none is open, answers the account
    // already open for the file, and initialises a new one, which registers
    // itself through CompteOpened.
    virtual bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool flag) = 0;
    // The accounts of `specs`, each as OpenCompte(spec, ..., show, false)
    // opens it, one after the other: an account's failure is reported and
    // the next one opened; the questions and alerts come in their order.
    // Gives back the account opened for each file, null where none (an
    // account already open is not given back). Here OpenCompte in turn;
    // a container may open them together.
    virtual std::vector<ORVCompteDocumentInterface*> OpenComptes(std::vector<CPFileSpec>& specs, bool show);
    // While one lives, a failure of OpenCompte to open an account's file is
    // kept for the command's report (CPKeepFailure: the first alone) rather
    // than told at once: a command that opens again the accounts it closed
    // for its work tells one failure, not one for each account.
    class KeepingOpeningFailures {
    public:
        explicit KeepingOpeningFailures(ORVContainer& container)
            : mContainer(container), mWas(container.mKeepOpeningFailures)
        {
            mContainer.mKeepOpeningFailures = true;
        }
        ~KeepingOpeningFailures() { mContainer.mKeepOpeningFailures = mWas; }
        KeepingOpeningFailures(const KeepingOpeningFailures&) = delete;
        KeepingOpeningFailures& operator=(const KeepingOpeningFailures&) = delete;

    private:
        ORVContainer& mContainer;
        bool mWas;
    };
    bool KeepsOpeningFailures() const { return mKeepOpeningFailures; }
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
    // Called by an account as it is deleted: the container holds it no more.
    void CompteDeleted(ORVCompteDocumentInterface& compte) noexcept;
    virtual short GetNbOfComptes() const;
    // 1-based in opening order; CPException 7 outside 1 to the count.
    virtual ORVCompteDocumentInterface* GetNthCompte(short n) const;
    // The first open account of that file.
    virtual bool GetCompte(CPFileSpec spec, ORVCompteDocumentInterface** found) const;
    // Closes every open account and deletes it between 'CONT' 4 and 5. An
    // account whose closing cannot be written stops the others: the ones
    // closed are deleted all the same, the broadcasts come, and the failure
    // naming the account reaches the caller (a CPException of its code).
    // That account has begun closing and is no longer among the open ones:
    // the next closing of accounts, or of the program, tries again.
    virtual void CloseAllComptes();
    // The same for the accounts that no register view shows.
    virtual void CloseAllHiddenComptes();
    // Whether an account of that file began closing and could not finish.
    bool IsClosingCompte(const CPFileSpec& spec) const;
    // Such an account's closing tried again, and the account deleted once
    // done, before its file is opened again; the failure naming it reaches
    // the caller.
    void FinishClosingCompte(const CPFileSpec& spec);
    // The account chooser over the open accounts, `preselected` (when given)
    // written to *chosen beforehand and left out of the list; true when an
    // account was chosen.
    virtual bool ChooseCompte(ORVCompteDocumentInterface* preselected, ORVCompteDocumentInterface** chosen);

    // Main windows and other windows ----------------------------------------------

    // Main windows, in order of creation, listed once: true when listed
    // (resp. unlisted) now.
    virtual bool AddMainWindow(ORVMainWindowInterface* window);
    virtual bool RemoveMainWindow(ORVMainWindowInterface* window);
    // The listed main windows; `n` from 1, null outside the list.
    unsigned int GetNbOfMainWindows() const { return mMainWindows.GetNumItems(); }
    ORVMainWindowInterface* GetMainWindow(unsigned int n) const { return mMainWindows.GetObject(n); }
    // Selects that item of every main window's document column.
    virtual void SelectMainWindowsDocumentItem(short item);
    // The entries of the windows list, an empty place of the user window
    // included.
    virtual short GetNbOfWindows() const;
    // The user window takes entry 1 when that place is empty (or the list
    // is), else it goes in front; other windows are appended.
    virtual void AddWindow(ORVWindow& window);
    // The user window in entry 1 leaves its place empty; any other entry of
    // the window is removed. A window not listed changes nothing.
    virtual void RemoveWindow(ORVWindow& window);
    // Kills every listed window (which unlists it) and drops empty places.
    virtual void CloseAllWindows();
    // The window that came to front last, while it is listed.
    virtual void WindowToFront(CPWindow& window);
    virtual void WindowToBack(CPWindow& window);
    virtual void WindowNameChanged(CPWindow&) {}
    virtual bool HasVisibleWindows() const;
    virtual short GetNbrOfVisibleWindows() const;
    // Brings every listed window whose top-left corner lies outside 2 to 100
    // pixels across and 24 to 100 pixels down from the corner of the area
    // for windows back to 2 and 24 pixels; its size stays while its far edge
    // lies more than 100 pixels inside the area.
    virtual void ScreenAreaChanged();
    // Entries of the windows list (CPException 7 outside 1 to the count);
    // an empty place reads null.
    void SetWindow(short index, CPWindow& window);
    CPWindow* GetWindow(short index) const;
    CPWindow* GetFrontWindow() const { return mFrontWindow; }

    // Bundle -------------------------------------------------------------------

    // The folders shipped beside the program, whether or not they exist:
    // the models, the PDF manuals, the examples and the help pages (the
    // French pages the main window shows).
    virtual bool GetModelsFolder(CPFileSpec* out) = 0;
    virtual bool GetDocumentationFolder(CPFileSpec* out) = 0;
    virtual bool GetExamplesFolder(CPFileSpec* out) = 0;
    virtual bool GetDocumentationHTMLFolder(CPFileSpec* out) = 0;
    // The sub-folder of that kind of models; false for a kind outside 1 to
    // 21 or a sub-folder that does not exist. (Derived classes bring both
    // forms back with `using ORVContainer::GetModelsFolder;`.)
    virtual bool GetModelsFolder(ModelsFolder kind, CPFileSpec* out);
    // Lets the user pick one visible file of that kind of models; false when
    // cancelled or when there is no such sub-folder.
    virtual bool ChooseModelFile(ModelsFolder kind, CPFileSpec* out);
    // The help page of that name; it may not exist.
    virtual void GetHTMLFile(const unsigned char* name, CPFileSpec* out);
    // The page at a "/"-separated path below the help pages. Empty, "." and
    // ".." parts are dropped: the result never leaves the pages' folder.
    virtual void GetHTMLFileAtPath(const unsigned char* path, CPFileSpec* out);
    // The file URL (UTF-8, percent-encoded) of that page.
    virtual void GetHTMLURL(const unsigned char* path, std::string* url);
    // Help of a display or chart by its help id: none at this level, so
    // their help commands stay disabled.
    virtual bool HelpAvailable(short) { return false; }
    virtual void DisplayHelp(short) {}
    // Commands 9602, 9605, 9606: a PDF manual opened with the desktop's
    // application (nothing when it is missing); 9603: the help.
    virtual void DoUserOpenManuelPDF();
    void DoUserOpenModelsDocPDF();
    void DoUserOpenOpSpecialsDocPDF();
    virtual void DoUserOpenManuelHTML();
    // The file URLs of the getting-started and the document models manuals;
    // false when the manual is missing.
    bool GetGettingStartedManualURL(std::string* url);
    bool GetModelsManualURL(std::string* url);

    // Maker's web service --------------------------------------------------------

    // Asks the service `query` (values ^6 to ^10 where not null) and copies,
    // for every key and value buffer pair given, the value of that key in
    // the reply (keys compared regardless of case and accents; the last one
    // wins). True when at least one value was copied. False, quietly, with
    // no service address, no connection, an unreachable host, a failed
    // fetch or an address over 255 characters. The integer is unused.
    virtual bool GetORVWebSiteInfo(const unsigned char* query, const unsigned char* p6, const unsigned char* p7,
                                   const unsigned char* p8, const unsigned char* p9, const unsigned char* p10, int,
                                   const unsigned char* key1, unsigned char* value1, const unsigned char* key2,
                                   unsigned char* value2, const unsigned char* key3, unsigned char* value3,
                                   const unsigned char* key4, unsigned char* value4);
    // The "URL" answer of the query, from `cache` when it holds one (`cache`
    // is filled on success).
    virtual bool GetScriptURL(const unsigned char* query, unsigned char* cache, unsigned char* url,
                              const unsigned char* p6, const unsigned char* p7, const unsigned char* p8,
                              const unsigned char* p9, const unsigned char* p10);
    // The "URL" and "POST" answers; only `urlCache` decides on the cache.
    virtual bool GetScriptURLandPOST(const unsigned char* query, unsigned char* urlCache, unsigned char* url,
                                     unsigned char* postCache, unsigned char* post, const unsigned char* p6,
                                     const unsigned char* p7, const unsigned char* p8, const unsigned char* p9,
                                     const unsigned char* p10);
    // Script addresses, asked once a run; an address that is not https is
    // refused (false) and not kept.
    virtual bool GetDevisesUpdateScriptURL(unsigned char* url);
    virtual bool GetTitreUpdateScriptURL(unsigned char* url);
    virtual bool GetTitreInfosScriptURL(unsigned char* url);
    // The phone application's key and acknowledgement (never cached), and
    // its upload addresses (cached).
    virtual bool GetiPhoneSoldesKEY(unsigned char* key);
    virtual bool GetiPhoneSoldesFTP(unsigned char* url, unsigned char* key);
    virtual bool GetiPhoneSoldesHTTP(unsigned char* url, unsigned char* post, unsigned char* key);
    virtual bool GetiPhoneSoldesSENT(unsigned char* ack);
    // No support address is known: false.
    virtual bool GetSupportURL(unsigned char* url);
    // The front main window's home and, for command 9903, assistance
    // displays.
    virtual void DoGoHome();
    virtual void DoGetSupportInfos();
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
    // From a note window saved while it stays open: hands its text and
    // record to the note's document as closing does, and keeps the window
    // registered, so that its later close hands the final text.
    virtual bool SmallNoteSaved(unsigned long reference, CPText& text, ORVSmallNoteInfos& infos);
    // From a note window whose note the user deleted: the document erases it.
    virtual void SmallNoteDeleted(unsigned long reference);
    // Close every note of a document (of one kind): each hands its text.
    virtual void CloseSmallNotes(ORVSmallNoteHandler& handler);
    virtual void CloseSmallNotes(ORVSmallNoteHandler& handler, std::uint32_t kind);
    // Closes the object's note; its text reaches the document.
    virtual void CloseSmallNote(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID,
                                std::uint32_t secondID);
    // For a document or module deleted without its closing: its note
    // windows (of one kind) go, nothing is handed or written.
    virtual void KillSmallNotes(ORVSmallNoteHandler& handler);
    virtual void KillSmallNotes(ORVSmallNoteHandler& handler, std::uint32_t kind);
    // For an object being deleted: its note window goes, nothing is handed.
    virtual void KillSmallNote(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID,
                               std::uint32_t secondID);

    // Object model ---------------------------------------------------------------

    // The folder and file properties (codes ending in 0xC4: the bundle's
    // folders, the kinds of models, the current group's file) answer true;
    // other codes are the base's.
    bool GetObjectProperty(unsigned int property, long& value) override;
    // 'Cpts': the current group's node (null without one), true when a
    // group is current.
    bool GetObjectProperty(unsigned int property, CPModelObject** object) override;
    // The item that a folder or file property names; false for another
    // code or an item that cannot be located.
    bool GetObjectProperty(unsigned int property, CPFileSpec* located);
    // 'Grpe' (the current group), 'Cpte' (the open accounts) and 'docu'
    // (the group, then the accounts); positions from 1.
    bool GetSubModelCount(unsigned int kind, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int kind, unsigned int position, CPModelObject** object) override;
    // 'DocV': a new document-variable node of that name, which the caller
    // deletes.
    bool GetSubModelByName(unsigned int kind, unsigned char* name, CPModelObject** object) override;

    // Welcome and about ----------------------------------------------------------

    virtual void DoWelcome() {}
    virtual void DoAbout() {}

    // Command 2: the new-account assistant of the current group.
    virtual void DoNewCompte();

    // Commands -------------------------------------------------------------------

    // The last handler of the command chain. A known command answers true
    // with its enabled state (always; with a current group; with an open
    // account; or never, for the document commands that a window enables
    // when it handles them); the check mark is never touched. Any other
    // command answers false and leaves both flags alone.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checkMark) override;
    // True for the commands it handles; false for the others, for quit (the
    // platform quits), for the document commands, and after loading a group
    // by 2900 to 2903. Commands 8300 to 8399 go to the front main window,
    // answering what it answers, except when there is none or the command
    // comes from it (false).
    bool DoCommand(unsigned long command) override;
    // What a main window passes on when neither it nor its display handles
    // the command: DoCommand, except that nothing is handed back to it.
    bool DoCommandFrom(ORVMainWindowInterface& window, unsigned long command);

    // Command 99999: the modal preferences dialog, which ends by itself.
    virtual void DoPreferences();

    // The calculators: each shows its display in the front main window;
    // nothing without one.
    virtual void DoUserImmobilierProjet();
    virtual void DoUserImmobilierAchat();
    virtual void DoUserImmobilierPretTauxZero();
    virtual void DoUserImmobilierFraisNotaire();
    virtual void DoUserImmobilierRevalorisation();
    virtual void DoUserEmpruntMensualite();
    virtual void DoUserEmpruntCapacite();
    virtual void DoUserEmpruntAmortissement();
    virtual void DoUserEmpruntTauxEndettement();
    virtual void DoUserEmpruntRenegociationCredit();
    virtual void DoUserEmpruntRemboursementAnticipe();
    virtual void DoUserEmpruntModificationMensualites();

    // Hooks that do nothing here; the platform application object opens a
    // new main window.
    virtual void DoUserNewMainWindow() {}
    virtual void DoUserShowEuroConverter() {}
    virtual void DoUserShowCalculator() {}

private:
    // Registry searches: the 1-based index of the first matching entry, 0
    // when none.
    unsigned int FindNoteOfObject(const ORVSmallNoteHandler* handler, std::uint32_t kind, std::uint32_t firstID,
                                  std::uint32_t secondID) const;
    unsigned int FindNoteOfWindow(unsigned long reference) const;
    // The note's text and record to its document; the registry forgets the
    // note when told to. False for a note no longer registered.
    bool HandNoteToDocument(unsigned long reference, CPText& text, ORVSmallNoteInfos& infos, bool forget);
    void CloseNotesWhere(const ORVSmallNoteHandler& handler, const std::uint32_t* kind);
    void KillNotesWhere(const ORVSmallNoteHandler& handler, const std::uint32_t* kind);
    void CloseComptes(bool hiddenOnly);
    // The accounts whose closing failed, the open ones too when told, and
    // the group, deleted as they are, nothing more written.
    void LetDocumentsGo(bool openComptesToo) noexcept;
    // Deletes the accounts between 'CONT' 4 and 5, whatever a listener does;
    // the first failure of a listener is left in `failure` when none is.
    void DeleteComptes(const std::vector<ORVCompteDocumentInterface*>& doomed, std::exception_ptr* failure);
    // Clears the place of a new group and makes its folder; false, the user
    // told, when what is there cannot go or the folder cannot be made.
    bool MakeNewGroupFolder(CPFileSpec& folder);
    // The group file of a new group's folder: the folder's own name inside.
    bool GetNewGroupFile(const CPFileSpec& folder, CPFileSpec* groupFile);
    // Makes one starting account from its model; false when it was skipped.
    bool MakeStartingCompte(ORVUserDocumentInterface& group, const CPFileSpec& groupFolder, const CPFileSpec& model,
                            const ORVUserNewCompteDef& def, bool titres);
    bool LocateFolderProperty(unsigned int property, CPFileSpec* located);
    bool AskCompteFile(CPFileSpec* spec);
    // Opens and initialises the group; on failure the group is deleted and
    // gUserPrefs is null. `report` shows what was thrown.
    bool OpenGroup(CPFileSpec& spec, bool remember, bool imported, bool report);
    void AnnounceGroup();
    bool GroupIsOpenElsewhere(CPFileSpec& spec);
    // The address of the query with its values; false when there is no
    // service or it does not fit 255 characters.
    bool BuildWebServiceAddress(const unsigned char* query, const unsigned char* const* values, CPString* address,
                                std::string* host);
    // Fetches the address within `timeoutSeconds`; false quietly.
    bool FetchWebService(const CPString& address, const std::string& host, int timeoutSeconds, Handle* reply);
    bool GetCachedScriptURL(const char* query, int cacheIndex, unsigned char* url);
    void OpenDocumentationFile(const char* name);
    bool GetDocumentationFileURL(const char* name, std::string* url);
    void SelectFrontDisplay(short display);
    bool HandToFrontMainWindow(unsigned long command);

    bool mInited = false;
    bool mQuitting = false;
    bool mLettingGo = false;
    bool mKeepOpeningFailures = false;
    CPObjectArray_T<ORVMainWindowInterface> mMainWindows{5};  // not owned
    CPObjectArray_T<CPWindow> mWindows{5};                    // not owned
    CPWindow* mFrontWindow = nullptr;
    CPArray_T<SmallNoteItem> mSmallNotes{5};
    PlacementEmprunt mPlacementEmprunt;  // the editor's values for the whole run
    // The main window whose command is being handled; not handed back to.
    ORVMainWindowInterface* mCommandSource = nullptr;
    CPObjectArray_T<ORVCompteDocumentInterface> mComptes{5};  // not owned
    // Accounts whose closing failed once they had left the open ones: they
    // wait for a later closing to finish them or the program's end to let
    // them go; deleted, an account leaves the list (CompteDeleted).
    std::vector<ORVCompteDocumentInterface*> mUnclosedComptes;
    // Cached web-service answers: the currency-rate, security-quote and
    // security-information scripts, the phone upload address, the phone
    // HTTP address and its POST data.
    std::array<std::array<unsigned char, 256>, 6> mScriptURLs{};
    std::unique_ptr<ORVGlobalPreferences> mGlobalPrefs;  // what gGlobalPrefs points to
};

// The application's full name, as window titles show it.
inline constexpr const char* kORVApplicationFullName = "Orvalis Mirolda";

// A script's address split at its last "/": the folder (with the "/") and
// the script's name; without a "/" the whole address is the folder and the
// name is empty.
void ORVSplitScriptAddress(const unsigned char* url, unsigned char* folder, unsigned char* name);
// The folder of downloaded scripts, named after the application inside the
// caches folder, made when missing; false when there is none.
bool ORVGetScriptCacheFolder(CPFileSpec* folder);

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

