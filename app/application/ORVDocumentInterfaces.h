#pragma once
// What the application container asks of the documents and windows above
// it: the account group, the accounts and the main windows implement these
// interfaces; the container never includes their classes.

#include "app/application/ORVModelsFolder.h"
#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVCompteInterface.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPGeometry.h"
#include "framework/persistence/CPFileUtils.h"

#include <cstdint>
#include <memory>

class CPBroadcaster;
class CPCommandHandler;
class CPFunctionsProvider;
class CPVariablesProvider;
class CPFileSpec;
class CPModelObject;
class CPResourceSet;
class CPResourceStructure;
class ORVCompteDocumentInterface;
class ORVCompteList;
struct Operation;
struct RGBColor;
struct SousOperation;
class ORVModuleDisplayPrefsSet;
class ORVWindowPosSet;
struct ORVGraphViewPrefs;
struct MontantSet;

// 'USER' messages of the group document, which main windows follow.
inline constexpr unsigned int kORVUserMessage = 'USER';
enum ORVUserMessageCode : unsigned int {
    kORVUserIsBeingClosed = 1,          // data: the document; sent once
    kORVUserBringToFront = 2,           // data: the document
    kORVUserLoadStarts = 3,             // a batch of changes begins; no data
    kORVUserLoadEnds = 4,               // the batch ends; no data
    kORVUserCompteAdded = 5,            // data: the account's CPFileSpec
    kORVUserCompteRemoved = 6,          // data: the member's 16-bit ID
    kORVUserCompteOpened = 7,           // data: the account document
    kORVUserCompteBeingClosed = 8,      // data: the account, its summary cached
    kORVUserModuleChecked = 9,          // data: position, module kind, new state
    kORVUserDecimalsChanged = 10,       // data: the header record
    kORVUserThousandsChanged = 11,      // data: the header record
    kORVUserColumnsSepChanged = 12,     // data: the new Boolean
    kORVUserLinesSepChanged = 13,       // data: the new Boolean
    kORVUserLinesListingChanged = 14,   // data: the new Boolean
    kORVUserAchatsPrefsChanged = 15,    // data: the new ORVUserAchatsPrefs
    kORVUserFacturesPrefsChanged = 16,  // data: the new ORVUserFacturesPrefs
    kORVUserFactureAdded = 17,          // data: number, invoice
    kORVUserFactureModified = 18,       // data: number, former invoice, new invoice
    kORVUserFactureDeleted = 19,        // data: number, invoice
    kORVUserComptesClosingStarts = 20,  // a long file operation closes the members; no data
    kORVUserComptesClosingEnds = 21,    // that operation ends; no data
    kORVUserActivitePrefsChanged = 22,  // data: the new fixed-asset or activity settings
    kORVUserBaremePrefsChanged = 23,    // data: the new ORVUserAutoEntBaremePrefs
    kORVUserCompteFileReplacing = 24,   // data: the account whose file is replaced
    kORVUserCompteFileReopened = 25,    // no usable data
    kORVUserCompteFileChanged = 26,     // a member's reference names another file now; no data
};

// The account's messages that its modules and the main windows follow
// ('CPTE'); the records are their data, on the sender's stack: a listener
// copies what it keeps.
inline constexpr unsigned int kORVCompteMessage = 'CPTE';
enum ORVCompteModuleCompteCode : unsigned int {
    kORVCompteDeviseChanged = 1,
    kORVCompteOperationAdded = 6,
    kORVCompteOperationModified = 7,
    kORVCompteOperationDeleted = 8,
    kORVCompteSousOpAdded = 9,
    kORVCompteSousOpModified = 10,
    kORVCompteSousOpDeleted = 11,
};

// The data of 'CPTE' 6 to 8: the operation's index in the account, the
// operation (before the change, for a modification) and a modification's
// new record.
struct ORVCompteModuleOperation {
    std::uint32_t id = 0;
    Operation* operation = nullptr;
    Operation* changed = nullptr;
};

// The account group as the container sees it. The current one is gUserPrefs
// (app/records), which holds it as its ORVUserInterface. The group may hand
// it out as a member object: code reaches the group's other sides through
// the accessors below, never by a cast of the interface, and releases a
// group it owns through DeleteGroup (ORVUserDocumentPtr).
class ORVUserDocumentInterface : public ORVUserInterface {
public:
    // The second phase of opening: `created` for a file just made,
    // `imported` for a group an import fills (no default entries are
    // added), `remember` to store the file as the last group. The other
    // two flags are the group's own.
    virtual void IUserPreferences(bool created, bool imported, bool flag3, bool remember, bool flag5) = 0;
    // Shows the group's accounts display.
    virtual void BringToFront() = 0;
    // The closing's writes, made before the group is deleted; false, when
    // the group cannot close now, keeps it open.
    virtual bool CloseFile() { return true; }
    virtual void GetFileSpec(CPFileSpec* out) const = 0;
    // Reads the model file `name` of that kind of models into `set`
    // through `structure`.
    virtual void LoadDefaultData(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                                 CPResourceStructure& structure) = 0;
    // Where the group's list dialogs open.
    virtual Point GetEnumerationPos() const = 0;
    // Adds the account file to the group's member accounts under `id` (a
    // new one for 0); answers the ID given, 0 on failure.
    virtual short AddCompte(CPFileSpec& file, short id) = 0;
    // The pane the group's settings editor opens on, and the editor itself
    // (`data` is handed to it).
    virtual void SetDefaultPrefsPane(short pane) = 0;
    virtual void EditParametres(void* data) = 0;
    // Each QIF file into a new account of the group; an XMD exchange file
    // into the group. Both report their own failures.
    virtual void ImportQIFFiles(CPFileSpecArray& files) = 0;
    virtual void ImportXMD(CPFileSpec& file) = 0;
    // The group's node in the object model.
    virtual CPModelObject& GetModelObject() = 0;
    // The display settings of the group's modules ('MODD'): record 128 is
    // the main windows' documents column.
    virtual ORVModuleDisplayPrefsSet& GetModuleDisplayPrefs() const = 0;
    // The group's saved filter sets.
    virtual CPResourceSet& GetFiltersSets() const = 0;
    // The group's chart settings (its stored record, else the defaults) and
    // their replacement.
    virtual ORVGraphViewPrefs* GetPrefs(ORVGraphViewPrefs* prefs) const = 0;
    virtual void SetPrefs(const ORVGraphViewPrefs& prefs) = 0;
    // Where the group's windows keep their positions.
    virtual ORVWindowPosSet& GetWindowPos() const = 0;
    // Opens every member account of that module kind that is not open yet.
    virtual void OpenAllComptes(unsigned char kind, bool show) = 0;

    // Currencies: codes of the group's currency set (GetDevises), the
    // reference currency being the one of ID 1. Unknown codes and IDs give
    // 0, an empty name or the amount as it is.
    virtual DeviseCode GetDeviseRef() const = 0;
    virtual short DeviseCodeToId(DeviseCode code) const = 0;
    virtual DeviseCode DeviseIdToCode(short id) const = 0;
    virtual unsigned char* GetDeviseName(DeviseCode code, unsigned char* text) const = 0;
    // An amount of currency `code` in the reference currency, and back.
    virtual double DeviseToMontant(DeviseCode code, double amount) const = 0;
    virtual double MontantToDevise(DeviseCode code, double amount) const = 0;
    // What the group broadcasts through: the group itself when it is a
    // broadcaster, else null.
    virtual CPBroadcaster* GetUserBroadcaster();
    // The same for the group's commands, which the lists and the account
    // windows pass on to it, and for its formula functions and variables,
    // which the accounts' own fall back on.
    virtual CPCommandHandler* GetUserCommandHandler();
    virtual CPFunctionsProvider* GetUserFunctionsProvider();
    virtual CPVariablesProvider* GetUserVariablesProvider();

    // The group's name, as its documents column heading shows it; empty
    // here.
    virtual unsigned char* GetName(unsigned char* name) const;
    // How lists show the group's data: the decimals of security
    // quantities, the column and line separators and the alternating line
    // background; 0 and false here.
    virtual short GetTitresQtyDecimals() const;
    // The decimals of the reports' results and whether the group keeps
    // VAT; 0 and false here.
    virtual short GetResultsDecimals() const;
    virtual bool HasTVA() const;
    virtual bool GetColumnsSep() const;
    virtual bool GetLinesSep() const;
    virtual bool GetLinesListing() const;
    // Member accounts, by their 1-based position in the group's order or by
    // their member ID. Here a group without members: every question
    // answers 0, false or null and nothing changes.
    virtual short GetNbOfComptes();
    virtual bool GetNthCompte(short position, short* id);
    // The member's file; with `ask` the user may be asked to locate it.
    virtual bool GetNthCompte(short position, CPFileSpec* file, bool ask);
    // The member's open account; never opens it.
    virtual bool GetNthCompte(short position, ORVCompteDocumentInterface** compte, bool ask);
    virtual bool GetCompteIndex(short id, short* position);
    // The member ID of an open account; false for an account outside the
    // group.
    virtual bool GetCompteID(ORVCompteDocumentInterface& compte, short* id);
    // The member's account, opened when it is not; null when none.
    virtual ORVCompteDocumentInterface* OpenCompte(short position, bool show, bool flag);
    // False when stored invoices are linked to the member `id`.
    virtual bool CanDeleteCompte(short id);
    // Removes the member (its invoices detached first when asked) and
    // broadcasts 'USER' 6.
    virtual void RemoveCompte(short position, bool detachInvoices);

protected:
    ~ORVUserDocumentInterface() override = default;
};

// An owned group, released through DeleteGroup.
using ORVUserDocumentPtr = std::unique_ptr<ORVUserDocumentInterface, ORVUserGroupDeleter>;

// The current group as a document; null when none is open.
ORVUserDocumentInterface* ORVCurrentUserDocument();
// The current group's command handler; null when none is open or it has
// none.
CPCommandHandler* ORVCurrentGroupCommandHandler();

// An account document. Destroying it unregisters it from the container
// (CompteBeingClosed), which is how it leaves the open accounts. The
// interface may be an object the account hands out rather than the account
// itself: its owners end it with Destroy (or hold it in an
// ORVCompteDocumentPtr), never with delete, which the protected destructor
// refuses.
class ORVCompteDocumentInterface : public ORVCompteInterface {
public:
    // Deletes the account this interface stands for, and the interface
    // with it.
    virtual void Destroy() = 0;
    // What the container's note windows read and save the account's notes
    // through; the same object for the account's life.
    virtual ORVSmallNoteHandler& GetNoteHandler() = 0;
    // The register view that shows the account; null when none shows it.
    virtual ORVCompteList* GetCompteList() const = 0;
    // Whether the account's file is that file.
    virtual bool IsTheSameCompte(const CPFileSpec& spec) const = 0;
    // The carried-forward amounts, by status.
    virtual void SetReportValues(const MontantSet& values) = 0;
    // Marks the account as holding securities (or not); `announce` tells
    // the account's listeners.
    virtual void SetHasTitres(bool hasTitres, bool announce) = 0;
    // The account's node in the object model.
    virtual CPModelObject& GetModelObject() = 0;
    // The code of the account's currency in the group's currency set.
    virtual DeviseCode GetCompteDevise() const = 0;
    // The account's saved filter sets.
    virtual CPResourceSet& GetFiltersSets() const = 0;
    // The closing's writes, made before the account is deleted; false, when
    // the account cannot close now, keeps it open.
    virtual bool CloseFile() { return true; }
    // The account's file; an empty one here.
    virtual void GetFileSpec(CPFileSpec* out) const;
    // The operation of that data id and the split line of that data id;
    // false, here and when no live record is there.
    virtual bool GetOperation(unsigned int position, Operation* op);
    virtual bool GetSousOperation(unsigned int linePosition, SousOperation* line);
    // What the account broadcasts through ('CPTE' messages): the account
    // itself when it is a broadcaster, else null.
    virtual CPBroadcaster* GetCompteBroadcaster();
    // Selects and scrolls to the operation at `position` in the account's
    // open register; false here and when no register is open.
    virtual bool ShowOperation(unsigned int position, bool flag);
    // The pane the account's settings editor opens on, and the editor
    // itself (`data` is handed to it); nothing here.
    virtual void SetDefaultPrefsPane(short pane);
    virtual void EditParametres(void* data);

protected:
    ~ORVCompteDocumentInterface() override = default;
};

// Owns an open account through its document interface.
struct ORVCompteDocumentDeleter {
    void operator()(ORVCompteDocumentInterface* compte) const
    {
        if (compte)
            compte->Destroy();
    }
};
using ORVCompteDocumentPtr = std::unique_ptr<ORVCompteDocumentInterface, ORVCompteDocumentDeleter>;

// A main window. Each registers with the container while it lives.
class ORVMainWindowInterface {
public:
    virtual ~ORVMainWindowInterface() = default;
    // Selects an item of the window's document column.
    virtual bool SelectDocumentItem(short item, bool select, bool show) = 0;
    // Shows a display by its id.
    virtual void SelectDisplay(short display, bool show) = 0;
    virtual void GoHome() = 0;
    virtual void GoAssistance() = 0;
    // The window's own commands, then its display's, then the container's.
    virtual bool DoCommand(unsigned long command) = 0;
    // Closes every open account of the application; the container's
    // closing unless the window has its own.
    virtual void CloseAllComptes();
    // Writes the layout the next window opens with, while the program
    // closes and before anything is deleted; a failed write reaches the
    // caller. Nothing here.
    virtual void StoreLayout() {}
};

// The front main window, or null; kept by the main windows.
extern ORVMainWindowInterface* gFrontMainWindow;
