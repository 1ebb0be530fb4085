/*
 * Gives the group's windows their shared life cycle and message routing. Construction enters the
 * window in the group's module list and destruction takes it out; between the two, IUserModule
 * must be called once the object is complete, to connect the listeners and load the first data.
 * From then on ListenTo turns the group's messages into virtual calls that derived windows
 * override, and the invoice hooks pass the changes on as 'UMOD' broadcasts. The creator object at
 * the end works from the other side: it has the group show a window, then answers that window's
 * model object.
 */
#include "app/group/document/ORVUserModule.h"

#include "app/account/datasets/ORVPrintPreview.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentModule.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPCollaborators.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"

// Ties the number written in the header to the document command's own constant: changing only one
// of the two stops the build.
static_assert(ORVUserModule::kSaveCommand == kORVDocumentSaveCommand);

namespace {

constexpr unsigned int kModuleTypeProperty = 'Type';

}  // namespace

ORVUserModule::ORVUserModule(ORVUserPreferences& group, ModuleGlobal kind, short printFormat)
    : ORVModule(group.GetWindowOwnerSupervisor(), &group.GetModelObject(), printFormat, group.GetWindowPos(),
                group.GetPageSetup()),
      CPLifeDependant(group),
      mGroup(&group),
      mComptes(&group.GetComptes()),
      mKind(kind)
{
    // The derived window is not built yet at this point, so a virtual call on the module from
    // inside AddModule would reach this class's version, not the override.
    mGroup->AddModule(this);
}

ORVUserModule::~ORVUserModule()
{
    // The derived part is already destroyed here; the group can still use the pointer as a list
    // key, but virtual calls no longer reach the window's overrides.
    mGroup->RemoveModule(this);
}

// Kept apart from the constructor because Reset and Preload are virtual: called from here on a
// finished object, they reach the derived window's versions. Reset comes before Preload so that
// whatever a derived Preload counts starts from zero.
void ORVUserModule::IUserModule(CPWindow* window)
{
    CPFileSpec file;
    mGroup->GetFileSpec(&file);
    ORVIDocumentModule(*this, window, file, true);
    mGroup->AddListener(this, true);
    mGroup->GetDevises().AddListener(this, true);
    mComptes->AddListener(this, true);
    Reset();
    Preload();
}

void ORVUserModule::Reset()
{
    mFactures = 0;
    BroadcastMessage(kORVUserModuleMessage, kORVUserModuleReset, nullptr);
}

void ORVUserModule::Preload()
{
    // Two numberings meet here: n ranks the members taking part in this kind, position ranks all
    // members of the group. If members 1 and 3 of three take part, n = 2 yields position 3, which
    // is what the group's lookup needs. A member without an account object is skipped, and compte
    // starts at null in each pass so that the previous account cannot be loaded twice.
    for (short n = 1, count = GetNbOfComptes(); n <= count; ++n) {
        short position = 0;
        ORVGroupCompteInterface* compte = nullptr;
        if (GetNthCompte(n, &position) && mGroup->GetNthCompte(position, &compte, false) && compte)
            PreloadCompte(*compte);
    }
    AnnouncePreloaded();
}

void ORVUserModule::AnnouncePreloaded()
{
    BroadcastMessage(kORVUserModuleMessage, kORVUserModulePreloaded, nullptr);
}

short ORVUserModule::GetNbOfComptes()
{
    return mGroup->GetNbOfComptes(mKind);
}

bool ORVUserModule::GetNthCompte(short n, short* position)
{
    return mGroup->GetNthCompte(n, mKind, position);
}

// The const_cast serves only to match the group's parameter type for the lookup.
bool ORVUserModule::GetObjectIndex(unsigned int* index) const
{
    return mGroup->GetModuleIndex(const_cast<ORVUserModule*>(this), index);
}

CPPrintPreviewBase* ORVUserModule::MakePrintPreview(CPPrintable& printable, CPPrintFormat& format)
{
    return ORVMakeModulePrintPreview(*this, mGroup->GetWindowOwnerSupervisor(), *mGroup, printable, format,
                                     mGroup->GetWindowPos());
}

void ORVUserModule::AddFacture(unsigned int, Facture&)
{
    // Counts additions since the last Reset; DeleteFacture leaves the number alone. An override
    // that does not call this version neither counts nor broadcasts.
    ++mFactures;
    BroadcastMessage(kORVUserModuleMessage, kORVUserModuleFactureAdded, nullptr);
}

void ORVUserModule::ModifyFacture(unsigned int, Facture&, Facture&)
{
    BroadcastMessage(kORVUserModuleMessage, kORVUserModuleFactureModified, nullptr);
}

void ORVUserModule::DeleteFacture(unsigned int, Facture&)
{
    BroadcastMessage(kORVUserModuleMessage, kORVUserModuleFactureDeleted, nullptr);
}

void ORVUserModule::UserPrefsChanged()
{
    // A group module lives and dies with the group it was made for: it
    // follows the current group only while that is its own (another group
    // becomes current only after this one closed and deleted its modules).
    if (mGroup->Context().CurrentGroup() != &mGroup->AsUserDocument())
        return;
    // ListenTo later detaches through this pointer, so it has to name the set being listened to.
    mComptes = &mGroup->GetComptes();
    mComptes->AddListener(this, true);
    ORVModule::UserPrefsChanged();
}

// Commands.

bool ORVUserModule::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    // Saving is the group's dated save.
    if (ORVDocumentModuleCommandState(*this, command, enabled, checked))
        return true;
    // The first of document commands, group and application to answer true settles the state;
    // without an application the answer is false.
    if (mGroup->GetCommandState(command, enabled, checked))
        return true;
    return mGroup->Application() && mGroup->Application()->GetCommandState(command, enabled, checked);
}

// Asks in the same order as GetCommandState, so that the object which reported a command's state
// is also the one that carries it out. Change both chains together.
bool ORVUserModule::DoCommand(unsigned long command)
{
    if (ORVDoDocumentModuleCommand(*this, command))
        return true;
    if (mGroup->DoCommand(command))
        return true;
    return mGroup->Application() && mGroup->Application()->DoCommand(command);
}

// Messages.

void ORVUserModule::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // Codes are meaningful only for their own message and sender, hence the double test. Messages
    // from the currencies, the accounts set or the application skip the switch and go straight to
    // the base class.
    if (message == kORVUserMessage && sender == static_cast<CPBroadcaster*>(mGroup)) {
        switch (code) {
            case kORVUserIsBeingClosed:
                // The detaching is done at this announcement because the application, the
                // currencies and the accounts set are still reachable through the group.
                if (mGroup->Application())
                    mGroup->Application()->RemoveListener(this);
                mGroup->GetDevises().RemoveListener(this);
                mComptes->RemoveListener(this);
                break;
            case kORVUserCompteOpened:
            case kORVUserCompteBeingClosed: {
                auto* compte = static_cast<ORVGroupCompteInterface*>(data);
                // Accounts outside the module's kind stop here, so CompteOpened and CompteClosed
                // need not test again. The void pointer must have been passed as an
                // ORVGroupCompteInterface, since the cast back adjusts nothing.
                if (compte && mGroup->ModuleIsChecked(*compte, mKind)) {
                    if (code == kORVUserCompteOpened)
                        CompteOpened(*compte);
                    else
                        CompteClosed(*compte);
                }
                break;
            }
            case kORVUserFactureAdded:
            case kORVUserFactureModified:
            case kORVUserFactureDeleted: {
                auto* change = static_cast<ORVUserFactureChange*>(data);
                if (!change || !change->facture)
                    break;
                // A modification needs both invoices; if the new one is null, no hook is called.
                if (code == kORVUserFactureAdded)
                    AddFacture(change->number, *change->facture);
                else if (code == kORVUserFactureDeleted)
                    DeleteFacture(change->number, *change->facture);
                else if (change->newFacture)
                    ModifyFacture(change->number, *change->facture, *change->newFacture);
                break;
            }
            default: break;
        }
    }
    // Handled messages come here too: the breaks above leave the switch, not the method.
    ORVModule::ListenTo(sender, message, code, data);
}

// The creator object.

ORVUserModuleCreatorObject::ORVUserModuleCreatorObject(ORVUserPreferences& group)
    : CPCustomModelObject(&group.GetModelObject(), kORVModuleObjectType), mGroup(&group)
{
}

// Despite being const, this has a visible effect: it opens the window before reading the group's
// slot for it. 'Type' must be set beforehand, because the initial kind 0 falls to the default
// case.
CPNullObject* ORVUserModuleCreatorObject::GetPlatformModelObject() const
{
    ORVUserPreferences& group = *mGroup;
    ORVUserModule* module = nullptr;
    switch (mKind) {
        case 'eBil':
        case 'eBiD':
        case 'eBiR':
        case 'eBiE': {
            // The last branch stands for 'eBiE' alone, thanks to the case labels: 'eBiR' gives 2,
            // 'eBiE' gives 3. A further label added without its own test here would also become 3.
            TypeOfBilan type = mKind == 'eBil'   ? TypeOfBilan(0)
                               : mKind == 'eBiD' ? TypeOfBilan(1)
                               : mKind == 'eBiR' ? TypeOfBilan(2)
                                                 : TypeOfBilan(3);
            group.DoUserShowBilanGlobal(type);
            module = group.GetUserBilan(type);
            break;
        }
        case 'eBud':
            group.DoUserShowBudget();
            module = group.GetUserBudget();
            break;
        case 'eFil':
            group.DoUserShowFiltresGlobaux();
            module = group.GetUserFiltres();
            break;
        case 'ePor':
            group.DoUserShowTitresGlobaux();
            module = group.GetUserTitres();
            break;
        case 'eSol':
            group.DoUserShowSoldeGlobal();
            module = group.GetUserSoldes();
            break;
        case 'eTre':
            group.DoUserShowTresorGlobale();
            module = group.GetUserTresor();
            break;
        default: return nullptr;
    }
    // The show call may have made no window, which leaves the slot null.
    return module ? module->GetPlatformModelObject() : nullptr;
}

bool ORVUserModuleCreatorObject::SetObjectProperty(unsigned int property, const long& value)
{
    // Stored unchecked; an unknown kind shows only later, as a null from GetPlatformModelObject.
    if (property == kModuleTypeProperty)
        mKind = static_cast<unsigned int>(value);
    return false;
}
