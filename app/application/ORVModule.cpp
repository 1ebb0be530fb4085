/*
 * Takes a module from construction, which loads its print format, through IModule, which gives it
 * a window and a first display currency, to Ending, which must run before deletion because the
 * destructor writes nothing. CloseAsked and WindowClosed both pass through Ending, whose flags
 * make repeated calls harmless. Currency changes arrive at SetDeviseCode, which stores mDevise and
 * broadcasts; the conversions then combine mDevise with whichever group is current at the time of
 * the call. Undo and help are handled here, and commands the module does not know go to the
 * printable window owner.
 */
#include "app/application/ORVModule.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVResourceSets.h"
#include "app/application/ORVWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"
#include "platform/services/ResourceMap.h"

#include <cstring>
#include <utility>

namespace {

constexpr unsigned long kUndoCommand = 11;
constexpr unsigned long kHelpCommand = 100;
constexpr unsigned int kContainerMessage = 'CONT';
constexpr unsigned int kUserPrefsOpened = 1;
constexpr unsigned int kModuleTypeProperty = 'Type';
constexpr unsigned int kWindowsModelType = 'cwin';
constexpr short kReferenceDeviseID = 1;

// Edit, save, import and export commands: a module that does not answer
// them itself shows them disabled.
bool IsDisabledByDefault(unsigned long command)
{
    // 17 falls between the two tests on purpose of the range: it is not disabled here and goes on
    // to the window owner.
    return (command >= 12 && command <= 16) || command == 18 || command == 500 || command == 501;
}

}  // namespace

ORVModule::ORVModule(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* parent, short moduleID,
                     ORVWindowPosSet& windowPositions, ORVPageSetupSet& pageSetups)
    : CPLifeControler(),
      CPCustomModelObject(parent, kORVModuleObjectType),
      CPListener(),
      CPBroadcaster(),
      CPPrintableWindowOwner(supervisor),
      mActionHandler(static_cast<CPCustomModelObject*>(this)),
      mWindowPositions(&windowPositions)
{
    // Virtual calls made during construction stop at this class, so a subclass's override of
    // LoadPrintFormat does not run here.
    LoadPrintFormat(pageSetups, moduleID);
}

// Writes nothing: the print format went with the module's ending, or at
// the page setup the user confirmed.
ORVModule::~ORVModule() = default;

// The order matters: warnings, the subclass's writes, the last action, the print format, and
// mEnded last. A throw from any step skips mEnded, so a later call starts the writes again.
void ORVModule::Ending()
{
    // An ending under way is not started again from within its writes.
    if (mEnded || mEnding)
        return;
    mEnding = true;
    // Clears mEnding on return and on a throw alike; left set after a failed write, it would turn
    // the retry into a silent no-op.
    struct Done {
        bool& ending;
        ~Done() { ending = false; }
    } done{mEnding};
    // Set before the warnings are shown, so that even warnings that throw are not repeated at the
    // next try.
    if (!mEndingWarned) {
        mEndingWarned = true;
        ModuleEndingWarnings();
    }
    ModuleEnding();
    // Its last action goes as the module does: what it still writes (the
    // records it left deleted lose their notes) is written now.
    mActionHandler.ClearLastAction();
    // Passing false keeps mPageSetups, which a retry needs if this save throws.
    SavePrintFormat(false);
    mEnded = true;
}

bool ORVModule::CloseAsked()
{
    // Goes first so that a failed write leaves by its exception before the base class is asked to
    // close anything.
    Ending();
    return CPPrintableWindowOwner::CloseAsked();
}

void ORVModule::WindowClosed()
{
    // Does nothing when CloseAsked has already ended the module; it matters for a window closed
    // without that call.
    Ending();
    CPPrintableWindowOwner::WindowClosed();
}

void ORVModule::IModule(CPWindow* window)
{
    if (window) {
        SetWindow(window);
        mOwnWindow = false;
    } else {
        unsigned char title[256] = {0};
        CPWindow* own = ORVMakeWindow(*mWindowPositions, kModuleWindowID, *this, kModuleWindowKind, title,
                                      kModuleWindowAttributes, nullptr);
        SetWindow(own);
        // A module that goes takes its own window with it.
        KillWindowOnDelete(true);
        mOwnWindow = true;
        own->SetMinimumSize(kModuleWindowMinWidth, kModuleWindowMinHeight);
    }
    // Applies to a given window and a made one alike. In a new module mDevise is 0, so this stores
    // the code of the group's currency of ID 1, or 0 without a group.
    DevisesChanged();
}

// Status filter.

void ORVModule::SetShowStatus(bool, bool, bool)
{
    BroadcastMessage(kORVModuleMessage, kORVModuleStatusChanged, nullptr);
}

// For kShowAllCommand `checked` is left as the caller set it, and for an unknown command neither
// output is written.
bool ORVModule::GetStatusCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kShowPrevuCommand: *checked = ShowPrevu(); break;
        case kShowEngageCommand: *checked = ShowEngage(); break;
        case kShowPointeCommand: *checked = ShowPointe(); break;
        case kShowAllCommand: *enabled = !(ShowPrevu() && ShowEngage() && ShowPointe()); return true;
        default: return false;
    }
    *enabled = true;
    return true;
}

bool ORVModule::DoStatusCommand(unsigned long command)
{
    // Each toggle flips one status and passes the other two as they stand: with all three shown,
    // 1900 asks for (false, true, true).
    switch (command) {
        case kShowPrevuCommand: SetShowStatus(!ShowPrevu(), ShowEngage(), ShowPointe()); return true;
        case kShowEngageCommand: SetShowStatus(ShowPrevu(), !ShowEngage(), ShowPointe()); return true;
        case kShowPointeCommand: SetShowStatus(ShowPrevu(), ShowEngage(), !ShowPointe()); return true;
        case kShowAllCommand: SetShowStatus(true, true, true); return true;
        default: return false;
    }
}

bool ORVModule::ShowPrevu()
{
    return true;
}

bool ORVModule::ShowEngage()
{
    return true;
}

bool ORVModule::ShowPointe()
{
    return true;
}

void ORVModule::UserPrefsChanged()
{
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        if (CPBroadcaster* broadcaster = group->GetUserBroadcaster())
            broadcaster->AddListener(this, true);
        group->GetDevises().AddListener(this, true);
    }
    // Runs without a group too, so the views are told to redraw in either case.
    DevisesChanged();
}

// Print format.

void ORVModule::InitPrintFormat() {}

void ORVModule::LoadPrintFormat(ORVPageSetupSet& set, short moduleID)
{
    mModuleID = moduleID;
    mPageSetups = &set;
    mStoredFormat.Load(set, moduleID, *this);
}

void ORVModule::SavePrintFormat(bool release)
{
    // After a release mPageSetups is null, which makes later saves, including the one in Ending,
    // do nothing. Release comes after the save, so a save that throws keeps the set.
    if (mPageSetups)
        mStoredFormat.Save(*mPageSetups, *this);
    if (release)
        mPageSetups = nullptr;
}

void ORVModule::AddEndingRecords(std::vector<ResourceWrite>& records)
{
    if (mEnded || !mPageSetups)
        return;
    // A size of 0 means the print format has nothing to write, and no room is asked for it.
    if (const std::size_t size = ORVStoredPageSetup::SizeToWrite(*this))
        records.push_back(ResourceWrite{mPageSetups->GetType(), mModuleID, 0, size});
}

void ORVModule::DoUserPageSetup()
{
    try {
        if (PageSetup()) {
            // Must come before the save: until the format is marked confirmed, a stored record it
            // could not take is left as it is.
            mStoredFormat.Confirmed();
            // Kept at once: a module a teardown deletes without its ending
            // still has the user's choice.
            SavePrintFormat(false);
        }
    } catch (...) {
        // The failure is reported here and goes no further, so the command's caller sees a normal
        // return.
        CPReportCurrentException();
    }
}

// Currencies.

unsigned int ORVModule::GetMainDeviseCode()
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    return group ? group->GetDeviseRef() : 0;
}

void ORVModule::SetDeviseCode(unsigned int code)
{
    // Stored before the broadcast, since listeners receive the address of this field and may also
    // ask the module for its code.
    mDevise = code;
    BroadcastMessage(kORVModuleMessage, kORVModuleDeviseChanged, &mDevise);
}

short ORVModule::GetDeviseID()
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (mDevise == 0 || !group)
        return 0;
    return group->DeviseCodeToId(mDevise);
}

unsigned int ORVModule::GetDeviseCode()
{
    if (mDevise != 0)
        return mDevise;
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    return group ? group->DeviseIdToCode(kReferenceDeviseID) : 0;
}

void ORVModule::GetDeviseName(unsigned char* name)
{
    name[0] = 0;
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        group->GetDeviseName(mDevise, name);
}

void ORVModule::DevisesChanged()
{
    // Not the no-op it seems: a stored 0 becomes the code of currency ID 1, and a code already
    // held is broadcast again, so views recompute their amounts when the currencies themselves
    // change.
    SetDeviseCode(GetDeviseCode());
}

void ORVModule::DisplayMessage(unsigned char* text)
{
    CPMessageDialog(text);
}

// Conversions: without a group there is no currency to convert between.

double ORVModule::MontantToDevise(double amount)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    return group ? group->MontantToDevise(mDevise, amount) : amount;
}

double ORVModule::DeviseToMontant(double amount)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    return group ? group->DeviseToMontant(mDevise, amount) : amount;
}

double ORVModule::LocalDeviseToDevise(unsigned int localCode, double localAmount, unsigned int knownCode,
                                      double knownAmount)
{
    // GetDeviseCode resolves a stored 0 to the currency of ID 1, so an amount already in that
    // currency comes back untouched, without rounding from two conversions.
    if (GetDeviseCode() == localCode)
        return localAmount;
    if (knownCode != 0 && knownCode == mDevise)
        return knownAmount;
    // Goes through the reference currency. With a local unit worth 2 reference units and a display
    // unit worth 4, 10 local gives 20, then 5.
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    const double reference = group ? group->DeviseToMontant(localCode, localAmount) : localAmount;
    return MontantToDevise(reference);
}

double ORVModule::DeviseToLocalDevise(unsigned int localCode, double amount, unsigned int knownCode, double knownAmount)
{
    if (GetDeviseCode() == localCode)
        return amount;
    // The known amount is compared with the local currency here, the target of this direction,
    // where the opposite conversion compares it with mDevise.
    if (knownCode != 0 && knownCode == localCode)
        return knownAmount;
    const double reference = DeviseToMontant(amount);
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    return group ? group->MontantToDevise(localCode, reference) : reference;
}

double ORVModule::LocalDeviseToDevise(const ORVCompteDocumentInterface& compte, double amount, unsigned int, double)
{
    return LocalDeviseToDevise(compte.GetCompteDevise(), amount, 0, 0.0);
}

double ORVModule::DeviseToLocalDevise(const ORVCompteDocumentInterface& compte, double amount, unsigned int, double)
{
    return DeviseToLocalDevise(compte.GetCompteDevise(), amount, 0, 0.0);
}

// Commands.

bool ORVModule::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command == kUndoCommand)
        return mActionHandler.GetCommandState(command, enabled, checked);
    // Answering true stops the search before the window owner, so a subclass that supports one of
    // these commands must answer it before calling this method.
    if (IsDisabledByDefault(command)) {
        *enabled = false;
        return true;
    }
    if (command == kHelpCommand) {
        *enabled = gContainer && gContainer->HelpAvailable(mModuleID);
        return true;
    }
    return CPPrintableWindowOwner::GetCommandState(command, enabled, checked);
}

bool ORVModule::DoCommand(unsigned long command)
{
    if (command == kUndoCommand)
        return mActionHandler.DoCommand(command);
    if (command == kHelpCommand) {
        if (gContainer)
            gContainer->DisplayHelp(mModuleID);
        return true;
    }
    return CPPrintableWindowOwner::DoCommand(command);  // may delete this module
}

// Object model.

unsigned int ORVModule::GetObjectType() const
{
    return kORVModuleObjectType;
}

unsigned char* ORVModule::GetObjectName(unsigned char* name)
{
    name[0] = 0;
    if (CPWindow* window = GetWindow())
        window->GetName(name);
    return name;
}

bool ORVModule::GetObjectProperty(unsigned int property, long& value)
{
    if (property == kModuleTypeProperty) {
        value = long(GetModuleType());
        return true;
    }
    return CPCustomModelObject::GetObjectProperty(property, value);
}

bool ORVModule::GetSubModelCount(unsigned int type, unsigned int* count)
{
    if (type != kWindowsModelType)
        return false;
    *count = 1;
    return true;
}

bool ORVModule::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** model)
{
    CPWindow* window = GetWindow();
    // Positions count from 1, and a module without a window gives no sub-model.
    if (type != kWindowsModelType || position != 1 || !window)
        return false;
    *model = window;
    return true;
}

// Messages.

void ORVModule::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void*)
{
    if (message == kContainerMessage && code == kUserPrefsOpened) {
        UserPrefsChanged();
        return;
    }
    if (message == kCPResourceMessage) {
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        // The cast makes both sides addresses of the broadcaster base. The group is looked up at
        // each message, so one from the currency set of a group no longer current is ignored.
        if (group && sender == static_cast<CPBroadcaster*>(&group->GetDevises()))
            DevisesChanged();
    }
}

void ORVTellLayoutsGivenUp(bool& told, std::string_view text, const unsigned char* name)
{
    // Marks the message as told before showing it, so a second call made while the dialog is up,
    // or after it failed, shows nothing.
    if (std::exchange(told, true))
        return;
    // A Pascal string: one length byte and at most 255 characters.
    unsigned char message[256];
    CPUtf8ToPString(text, message);
    CPStrInsertVar(message, 1, name);
    CPMessageDialog(message);
}
