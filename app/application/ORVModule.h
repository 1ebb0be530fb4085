#pragma once
// The base of every feature module: the views of an account, of the account
// group and the operation details. A module owns at most one window, answers
// commands for it, prints it, shows amounts in a display currency of its
// choice, may show only some operation statuses, and is a node of the
// object model.
//
// Its module id keys its records in its document: its print format in the
// page setups (loaded when the module is built, written back when it dies),
// its display preferences and its help topic. It tells its views to redraw
// with 'MODU' 1 (the display currency changed; the data is the address of
// the 32-bit code) and 'MODU' 2 (the shown statuses changed).
//
// The base knows of the group only the current one (gUserPrefs) and of an
// account only its currency; the subclasses register the module with their
// documents.

#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPAction.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPLifeControler.h"
#include "framework/core/CPModelObject.h"
#include "framework/dialogs/CPPrintableWindowOwner.h"

#include <string_view>
#include <vector>

class CPWindow;
class ORVPageSetupSet;
struct ResourceWrite;
class ORVWindowPosSet;

inline constexpr unsigned int kORVModuleObjectType = 'Modu';
inline constexpr unsigned int kORVModuleMessage = 'MODU';
inline constexpr unsigned int kORVModuleDeviseChanged = 1;
inline constexpr unsigned int kORVModuleStatusChanged = 2;

class ORVModule : public CPLifeControler,
                  public CPCustomModelObject,
                  public CPListener,
                  public CPBroadcaster,
                  public CPPrintableWindowOwner {
public:
    // The window a module makes for itself.
    static constexpr short kModuleWindowID = 1015;
    static constexpr CPWindowKind kModuleWindowKind = 1;
    static constexpr long kModuleWindowAttributes = 14;
    static constexpr short kModuleWindowMinWidth = 1000;
    static constexpr short kModuleWindowMinHeight = 500;

    // Loads the module's print format from `pageSetups`. Both sets belong to
    // the module's document and outlive the module.
    ORVModule(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* parent, short moduleID,
              ORVWindowPosSet& windowPositions, ORVPageSetupSet& pageSetups);
    // Writes nothing: a destructor neither writes, throws nor shows anything.
    ~ORVModule() override;

    // The module's last word before it goes, while the user can still be
    // told: what it warns of (ModuleEndingWarnings, once), then what it
    // writes as it ends (ModuleEnding), its last action let go and its
    // print format. A failed write reaches the caller and leaves the module
    // not ended, so that a closing tried again writes it again, warning of
    // nothing the second time; once it has written, further calls do
    // nothing.
    // Whoever ends a module calls it before deleting it: its account's
    // closing, its window leaving the main window, its own window closed.
    // A module deleted without it (a teardown) ends silently.
    void Ending();
    bool HasEnded() const { return mEnded; }
    // Its own window closed: the module ends, then goes as any owner does.
    bool CloseAsked() override;
    void WindowClosed() override;

    // The second phase: the window given, or one made through the installed
    // window factory; then the current display currency is applied.
    virtual void IModule(CPWindow* window);

    // Status filter: the base keeps nothing and shows every status; it
    // tells the views with 'MODU' 2.
    virtual void SetShowStatus(bool planned, bool committed, bool reconciled);
    virtual bool ShowPrevu();
    virtual bool ShowEngage();
    virtual bool ShowPointe();
    // The status commands of a module's view: 1900 to 1902 turn planned,
    // committed and reconciled operations on or off (checked while shown),
    // 1903 shows them all (enabled while one is hidden). False for any other
    // command.
    static constexpr unsigned long kShowPrevuCommand = 1900;
    static constexpr unsigned long kShowEngageCommand = 1901;
    static constexpr unsigned long kShowPointeCommand = 1902;
    static constexpr unsigned long kShowAllCommand = 1903;
    bool GetStatusCommandState(unsigned long command, bool* enabled, bool* checked);
    bool DoStatusCommand(unsigned long command);

    // A group became current: the module listens to it and to its currency
    // set (once each), then re-applies its currency.
    virtual void UserPrefsChanged();

    virtual void InitPrintFormat();
    // The print format stored under `moduleID`, or the defaults. A stored
    // record the print format does not take is left in the set as it is
    // until the user confirms a page setup.
    virtual void LoadPrintFormat(ORVPageSetupSet& set, short moduleID);
    // Writes the print format under the module id with an empty name; with
    // `release` the module forgets its page setups and saves nothing more.
    virtual void SavePrintFormat(bool release);

    // Currencies. A code of 0 is none chosen: the group's reference currency.
    virtual unsigned int GetMainDeviseCode();
    // Keeps the code and broadcasts 'MODU' 1, even for the code it holds.
    virtual void SetDeviseCode(unsigned int code);
    // The stored code's ID in the group's currencies; 0 for none or unknown.
    virtual short GetDeviseID();
    // The stored code, or the code of the group's currency of ID 1.
    virtual unsigned int GetDeviseCode();
    // The code SetDeviseCode stored, 0 while none was: the one the
    // conversions below take.
    unsigned int GetStoredDeviseCode() const { return mDevise; }
    virtual void GetDeviseName(unsigned char* name);
    virtual void DevisesChanged();

    // Through CPMessageDialog.
    virtual void DisplayMessage(unsigned char* text);

    // 11 undoes or redoes through the module's action handler; 12 to 16,
    // 18, 500 and 501 are disabled and go no further; 100 is help on the
    // module, enabled when the application has some; the rest are the
    // printable window owner's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // The confirmed page setup also replaces a stored one the print format
    // did not take.
    void DoUserPageSetup() override;

    // The object model: type 'Modu', 'Type' the module's type, its window
    // as the one sub-model of type 'cwin'.
    unsigned int GetObjectType() const override;
    unsigned char* GetObjectName(unsigned char* name) override;
    virtual unsigned int GetModuleType() const = 0;
    using CPCustomModelObject::GetObjectProperty;
    bool GetObjectProperty(unsigned int property, long& value) override;
    bool GetSubModelCount(unsigned int type, unsigned int* count) override;
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** model) override;

    // 'CONT' 1: UserPrefsChanged. 'RSRC' from the current group's
    // currencies: DevisesChanged. Nothing else.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    // Amounts between the reference currency and the display currency.
    double MontantToDevise(double amount);
    double DeviseToMontant(double amount);
    // An amount of currency `localCode` in the display currency, and back;
    // the known pair is an amount the caller already holds in one of them.
    double LocalDeviseToDevise(unsigned int localCode, double localAmount, unsigned int knownCode, double knownAmount);
    double DeviseToLocalDevise(unsigned int localCode, double amount, unsigned int knownCode, double knownAmount);
    // The same in the account's currency, without a known pair.
    double LocalDeviseToDevise(const ORVCompteDocumentInterface& compte, double amount, unsigned int knownCode,
                               double knownAmount);
    double DeviseToLocalDevise(const ORVCompteDocumentInterface& compte, double amount, unsigned int knownCode,
                               double knownAmount);

    short GetModuleID() const { return mModuleID; }
    CPActionHandler& GetActionHandler() { return mActionHandler; }
    ORVWindowPosSet& GetWindowPositions() const { return *mWindowPositions; }
    ORVPageSetupSet* GetPageSetups() const { return mPageSetups; }
    bool OwnsWindow() const { return mOwnWindow; }

    // The records the module writes into its document's resource storage
    // as it ends, each as it will write it, so that the document keeps room
    // for them (app/account/document/ORVCompteRoom.h): its print format
    // here; a module that writes more adds its own. None once it has ended.
    virtual void AddEndingRecords(std::vector<ResourceWrite>& records);

    // Nothing here; the modules that warn or write as they end say so.
    // The warnings are shown once however often the writes are tried.
    virtual void ModuleEndingWarnings() {}
    virtual void ModuleEnding() {}

private:
    short mModuleID = 0;
    bool mEnded = false;
    bool mEndingWarned = false;
    bool mEnding = false;
    CPActionHandler mActionHandler;
    ORVWindowPosSet* mWindowPositions;  // not owned
    bool mOwnWindow = false;
    ORVPageSetupSet* mPageSetups = nullptr;  // not owned
    unsigned int mDevise = 0;
    ORVStoredPageSetup mStoredFormat;
};

// Tells once (`told` remembers it) that a document's layouts were given up
// for want of room in its file, its modules' endings going on without them:
// `text` (UTF-8), "^1" standing for the document's `name`.
void ORVTellLayoutsGivenUp(bool& told, std::string_view text, const unsigned char* name);
