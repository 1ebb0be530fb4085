// The account document's life, identity, group synchronisation, modules and
// views, and its own work beside its roles (the calls its roles answer are in
// ORVCompteRoles.cpp).

#include "app/account/document/ORVCompte.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVAccountNotes.h"
#include "app/account/document/ORVAccountPassword.h"
#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVAccountingLines.h"
#include "app/account/document/ORVCategoryAnalysis.h"
#include "app/account/document/ORVChequeBooks.h"
#include "app/account/document/ORVColoursAndFormulas.h"
#include "app/account/document/ORVCompteCallbacks.h"
#include "app/account/document/ORVCompteCommands.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteRoom.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/account/document/ORVCompteStoring.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVDueEvents.h"
#include "app/account/document/ORVGroupListsCopy.h"
#include "app/account/document/ORVOpeningBalances.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/account/document/ORVOperationBookkeeping.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/document/ORVPredefinedSplitLines.h"
#include "app/account/document/ORVReferenceLists.h"
#include "app/account/document/ORVScheduleEvents.h"
#include "app/account/document/ORVScheduledTransfers.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/account/document/ORVSqlExport.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "app/account/document/ORVTextExport.h"
#include "app/account/document/ORVTransferSide.h"
#include "app/account/document/ORVTransfers.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/document/ORVXmdExport.h"
#include "app/account/document/ORVXmlExport.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVModule.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPTextFiles.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPAliasResource.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "platform/services/ResourceMap.h"

namespace {

// Entry ranges, both ends included, of the names this account answers itself; the constants in
// ORVColoursAndFormulas.cpp must cover the same entries.
constexpr short kFirstFunction = 2;
constexpr short kLastFunction = 5;
constexpr short kFirstVariable = 1;
constexpr short kLastVariable = 3;

// Called while the base classes are being built, when no member of the account exists yet; hence
// the context comes as an argument and not from mContext. Null, without a group, ends the chain of
// providers at the account.
CPFunctionsProvider* GroupFunctions(const ORVCompteContext& context)
{
    ORVUserDocumentInterface* group = context.GroupDocument();
    return group ? group->GetUserFunctionsProvider() : nullptr;
}

CPVariablesProvider* GroupVariables(const ORVCompteContext& context)
{
    ORVUserDocumentInterface* group = context.GroupDocument();
    return group ? group->GetUserVariablesProvider() : nullptr;
}

}  // namespace

// The interfaces the account hands out, over it, and its modules.
struct ORVCompte::Parts {
    // Built from the constructor's initialiser list. Members are made in the order the class
    // declares them, so mParts must be declared before the roles given AsCompteInterface,
    // AsSetsAccount or AsGroupMember, which answer from it. The same holds for roles handed to
    // other roles: mNotes before mXmdExport, mTransferAnswers before mTransferSide, mTotaux before
    // mOpeningBalances, mSettings before mColoursAndFormulas, and mStoring before those that take
    // Storing().
    explicit Parts(ORVCompte& compte)
        : groupMember(compte), platformObject(compte), moduleHost(compte), sets(compte), totauxFacet(compte)
    {
    }
    ORVCompteGroupFacet groupMember;
    ORVComptePlatformFacet platformObject;
    ORVCompteModuleHostFacet moduleHost;
    // Handed out as the dialogs' account, as the sets' owner and as the sets' account.
    ORVCompteSetsFacet sets;
    ORVCompteTotauxFacet totauxFacet;
    // Positions count from 1. A module must take itself out with RemoveModule before it goes, as
    // only its address is kept here.
    CPObjectArray_T<ORVModule> modules{5};  // not owned
    // Asked in this order by AddLaterRecords; a writer must leave through RemoveLaterWriter before
    // it is destroyed.
    std::vector<ORVCompteLaterWriter*> laterWriters;  // not owned
};

// Life and identity

// Chains the formula functions and text variables to the current group's
// and makes the totals engine and the roles.
ORVCompte::ORVCompte(ORVCompteContext& context, CPPlateformWindowOwnerSupervisor& supervisor)
    : CPFunctionsProvider(GroupFunctions(context), kFunctionNamesList, kFirstFunction, kLastFunction),
      CPVariablesProvider(GroupVariables(context), kVariableNamesList, kFirstVariable, kLastVariable),
      CPPlateformWindowOwner(supervisor),
      mContext(context),
      mParts(std::make_unique<Parts>(*this)),
      mTotaux(std::make_unique<ORVCompteTotaux>(*this)),
      mChequeBooks(std::make_unique<ORVChequeBooks>(*this, AsCompteInterface())),
      mAccountingLines(std::make_unique<ORVAccountingLines>(*this)),
      mPointingDates(std::make_unique<ORVPointingDates>(*this)),
      mCategoryAnalysis(std::make_unique<ORVCategoryAnalysis>(*this)),
      mSqlExport(std::make_unique<ORVSqlExport>(*this)),
      mStoring(MakeStoring(*this)),
      mReferenceLists(std::make_unique<ORVReferenceLists>(*this)),
      mNotes(std::make_unique<ORVAccountNotes>(*this)),
      mOpeningEvents(std::make_unique<ORVOpeningEvents>(*this)),
      mTextExport(std::make_unique<ORVTextExport>(*this, AsCompteInterface())),
      mViewSettings(std::make_unique<ORVViewSettings>(*this)),
      mXmdExport(std::make_unique<ORVXmdExport>(*this, AsCompteInterface(),
                                                *this, *mNotes)),
      mXmlExport(std::make_unique<ORVXmlExport>(*this, Context(), AsCompteInterface())),
      mTransferAnswers(MakeTransferAnswers(*this)),
      mTransferSide(std::make_unique<ORVTransferSide>(*this, Storing(), Context(), AsCompteInterface(),
                                                      *mTransferAnswers)),
      mPredefinedSplitLines(MakePredefinedSplitLines(*this)),
      mBookkeeping(std::make_unique<ORVOperationBookkeeping>(*this, *this)),
      mPassword(std::make_unique<ORVAccountPassword>(*this, Context(),
                                                     [this](const unsigned char* typed) { RehashPassword(typed); })),
      mOpeningBalances(std::make_unique<ORVOpeningBalances>(
          *this, Context(), *mTotaux, *this,
          ORVOpeningBalances::Answers{
              [this](const MontantSet& previous, const MontantSet& values) { SetReportValues(previous, values); },
              [this](MontantSet* values) { GetPlusValues(values); },
              [this](MontantSet* totals) { GetTotauxValues(totals); }})),
      mSettings(std::make_unique<ORVAccountSettings>(*this, Context(), *this, AsSetsAccount(), AsGroupMember())),
      mQuotes(std::make_unique<ORVSecurityQuotes>(*this, Context(), AsSetsAccount())),
      mScheduleEvents(std::make_unique<ORVScheduleEvents>(*this)),
      mCommands(std::make_unique<ORVAccountCommands>(*this, Context())),
      mDueEventsAnswers(MakeDueEventsAnswers(*this)),
      mDueEvents(std::make_unique<ORVDueEvents>(*this, Storing(), Context(), AsCompteInterface(), *mDueEventsAnswers)),
      mColoursAndFormulas(std::make_unique<ORVColoursAndFormulas>(
          *this, Context(), *mSettings,
          ORVColoursAndFormulas::Answers{[this](MontantSet* balances) { GetSoldesValues(balances); },
                                         [this](ORVCompteBanqueInfos* out) { GetBanqueInfos(out); },
                                         [this] { return GetCurrentContact(); },
                                         [this](ORVUserAddress* out) { GetUserAddress(out); }})),
      mViews(std::make_unique<ORVCompteViews>())
{
}

// Announces the closing (when not done), then deletes the views still in
// their slots and the totals engine.
ORVCompte::~ORVCompte()
{
    // Announced by the closing before it wrote; here only for an account
    // that never closed (a refused opening, a program that let it go), whose
    // listeners' failures are kept, never thrown.
    CPKeepingFailures([this] { BroadcastIsBeingClosed(); });
    // The views go while the facets, the roles and the module list still exist, so that what a
    // view's destructor asks of the account can still be answered.
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(ORVCompteViewSlot::Count); ++slot)
        delete mViews->Take(static_cast<ORVCompteViewSlot>(slot));
    // Let go by hand, before mParts and its facets are destroyed with the other members. From here
    // on nothing may ask the account for totals, the container's CompteDeleted included.
    mTotaux.reset();
    if (ORVContainer* container = Context().Container())
        container->CompteDeleted(AsDocument());
}

// Second phase, once the file is open and the preference records read: the
// totals, registration with the container, the linked opening balances and,
// unless `noGroupUpdate`, the group's lists (UpdateData). The last two
// arguments are the file class's. The closing's writes are the file class's
// too (CloseFile; false keeps the account open).
void ORVCompte::ICompte(bool newFile, bool noGroupUpdate, bool, bool)
{
    // The order matters: by the time the container hears of the account, its totals and linked
    // opening balances are in place.
    StartCompte();
    JoinOpenComptes(newFile, noGroupUpdate);
}

// ICompte's two steps: the totals and the linked opening balances, which
// touch nothing but this account (a worker thread may run it), then joining
// the container's open accounts and, unless `noGroupUpdate`, the group's
// lists (the UI thread's).
void ORVCompte::StartCompte()
{
    mTotaux->ICompteTotaux();
    // The balances are replaced only when the account has a link and the values of the linked file
    // could be read; a missing link or an unreadable file leaves them as they are.
    CPFileSpec linked;
    MontantSet values;
    if (GetReportLink(&linked) && ReadReportValues(linked, &values))
        SetReportValues(values);
}

void ORVCompte::JoinOpenComptes(bool newFile, bool noGroupUpdate)
{
    // An account whose context offers no container skips the registration but can still take the
    // group's lists.
    if (ORVContainer* container = Context().Container())
        container->CompteOpened(AsDocument());
    if (!noGroupUpdate)
        UpdateData(newFile);
}

// Copies the group's VAT rates, categories and third parties the account
// lacks by name, for a member account or (`newFile`) any account.
void ORVCompte::UpdateData(bool newFile)
{
    ORVUserPreferences* group = Context().Group();
    if (!group)
        return;
    short position = 0;
    // Membership is tested only for an existing account; `position` is needed by the call but not
    // used. A new account takes the lists even when the group does not count it as a member.
    if (!newFile && !ORVGroupMembersOf(*group).GetCompteIndex(AsGroupMember(), &position))
        return;
    const ORVUserStore& store = ORVUserStoreOf(*group);
    // Each pair is a source list of the group and the account's list that receives it; the third
    // parties go as a separate argument. The lambda holds `store` by reference, so it must have
    // run before UpdateData returns.
    group->TakeGroupLists(AsGroupMember(), [&] {
        ORVCopyGroupLists(*this, {{store.GetTVAs(), GetTVAs()}, {store.GetCategories(), GetCategories()}},
                          {store.GetTiers(), GetTiers()});
    });
}

// Ends the modules one at a time from a copy of the list. A module added by another's ending is
// not ended in this pass, and one that was dropped is skipped.
void ORVCompte::EndModules()
{
    // A module's ending may make or drop another's: the list as it stands.
    std::vector<ORVModule*> modules;
    for (unsigned int n = 1; n <= mParts->modules.GetNumItems(); ++n)
        modules.push_back(mParts->modules.GetObject(n));
    bool givenUp = false;
    for (ORVModule* module : modules) {
        unsigned int index = 0;
        // The pointer is looked up in the live list first: a module dropped by an earlier Ending
        // may already be deleted, so it must not be called on the strength of the copy.
        if (!mParts->modules.FindObject(module, &index))
            continue;
        // The try surrounds a single module, so when one layout has no room the modules after it
        // still end. Any other failure leaves the loop at once and goes to the caller.
        try {
            module->Ending();
        } catch (const CPException& failure) {
            // What an account's view writes as it ends is its layout (its
            // columns, its print format): when the file has no room left
            // for it, the layout is given up rather than the account's
            // closing, which saves the account's own records.
            if (failure.GetError() != kAddResourceFailedError)
                throw;
            givenUp = true;
        }
    }
    // Told once after the loop, however many layouts were given up.
    if (givenUp)
        TellLayoutGivenUp();
}

void ORVCompte::TellLayoutGivenUp()
{
    unsigned char name[256] = {0};
    GetName(name);
    ORVTellLayoutsGivenUp(mLayoutsGivenUpTold,
                          "La pr\u00E9sentation des listes du compte \u00AB ^1 \u00BB n'a pas pu \u00EAtre "
                          "enregistr\u00E9e : sa liste de noms (64 Ko) est pleine. Supprimez des tiers ou des "
                          "cat\u00E9gories pour lui rendre de la place.",
                          name);
}

// Nothing is written here: first the modules, then the later writers in the order they registered,
// are asked to add to the caller's list the records they still have to write.
void ORVCompte::AddLaterRecords(std::vector<ResourceWrite>& records)
{
    for (unsigned int n = 1; n <= mParts->modules.GetNumItems(); ++n)
        mParts->modules.GetObject(n)->AddEndingRecords(records);
    for (ORVCompteLaterWriter* writer : mParts->laterWriters)
        writer->AddLaterRecords(records);
}

// Adding the same writer again has no effect, so one removal is enough. The pointer is kept, not
// the writer.
void ORVCompte::AddLaterWriter(ORVCompteLaterWriter& writer)
{
    auto& writers = mParts->laterWriters;
    if (std::find(writers.begin(), writers.end(), &writer) == writers.end())
        writers.push_back(&writer);
}

// A writer that was never added is passed over: `remove` then finds nothing and `erase` gets an
// empty range.
void ORVCompte::RemoveLaterWriter(ORVCompteLaterWriter& writer)
{
    auto& writers = mParts->laterWriters;
    writers.erase(std::remove(writers.begin(), writers.end(), &writer), writers.end());
}

// Once: deletes the dependants (windows and views), marks the account
// closing and tells the container.
void ORVCompte::BroadcastIsBeingClosed()
{
    // The flag is set only after the dependants are gone. If deleting them throws, the account is
    // not marked as closing and a later call, such as the destructor's, starts again. The
    // container is told last, so it hears of an account whose windows and views have been deleted.
    if (mBeingClosed)
        return;
    DeleteAllDependants();
    mBeingClosed = true;
    if (ORVContainer* container = Context().Container())
        container->CompteBeingClosed(AsDocument());
}

// The container brings the account's window forward, then the register.
void ORVCompte::BringToFront()
{
    if (ORVContainer* container = Context().Container())
        container->BringCompteToFront(AsDocument());
    DoUserShowListe(0);
}

// Alias resources: the account's references to other files, the
// framework's alias records in the account's alias storage.

bool ORVCompte::MakeAliasResource(CPFileSpec* from, CPFileSpec& target, short* id)
{
    // This call and the five after it pass the account's alias storage together with its alias
    // version. The version must be the same in all of them, as they work on the same records.
    return CPMakeAliasResource(from, target, GetAliasHandler(), id, GetAliasVersion());
}

bool ORVCompte::MakeAliasResourceWithID(CPFileSpec* from, CPFileSpec& target, short id)
{
    return CPMakeAliasResourceWithID(from, target, GetAliasHandler(), id, GetAliasVersion());
}

bool ORVCompte::AliasResourceIsPresent(short id)
{
    return CPAliasResourceIsPresent(GetAliasHandler(), id, GetAliasVersion());
}

bool ORVCompte::UpdateAliasResource(short id, CPFileSpec* from, CPFileSpec& target)
{
    return CPUpdateAliasResource(GetAliasHandler(), id, from, target, GetAliasVersion());
}

bool ORVCompte::DeleteAliasResource(short id)
{
    return CPDeleteAliasResource(GetAliasHandler(), id, GetAliasVersion());
}

bool ORVCompte::ResolveAliasResource(short id, bool ask, unsigned char* prompt, unsigned int* types, short typeCount,
                                     CPFileSpec* from, CPFileSpec* out)
{
    return CPResolveAliasResource(GetAliasHandler(), id, ask, prompt, types, typeCount, from, out, GetAliasVersion());
}

// Preferences dialog, through the installed services (nothing without
// them).

void ORVCompte::EditParametres(void* context)
{
    // The pane goes by address: ShowReportValues sets it before it calls EditParametres, and the
    // dialog can leave another pane there for the next time.
    if (ORVCompteServices* services = Context().Services())
        services->EditComptePrefs(*this, &mDefaultPrefsPane, context);
}

// Password (ORVAccountPassword.h)

bool ORVCompte::HasPassword() const
{
    return mPassword->HasPassword();
}

bool ORVCompte::VerifyPassword(const unsigned char* typed) const
{
    return mPassword->Verify(typed);
}

bool ORVCompte::TestPassword()
{
    return mPassword->Test();
}

// Keeps a new hash of the password just found right.
void ORVCompte::RehashPassword(const unsigned char* typed)
{
    // Reached through the callback that the constructor gives ORVAccountPassword, so a renewed
    // hash is stored by the account's own SetPassword.
    SetPassword(true, typed);
}

// Copies from another account

bool ORVCompte::CopyFromCompte(ORVCopyCompteOptions& options)
{
    ORVCompteServices* services = Context().Services();
    return services && services->CopyFromCompte(*this, options);
}

bool ORVCompte::CopyFromCompte(ORVCompte& source, ORVCopyCompteOptions& options)
{
    ORVCompteServices* services = Context().Services();
    return services && services->CopyFromCompte(*this, source, options);
}

// Modules and views

void ORVCompte::AddModule(ORVModule* module)
{
    // A null module is ignored and a module already in the list is not added twice, so a single
    // RemoveModule takes it out.
    if (module)
        mParts->modules.AddUniqueObject(module);
}

void ORVCompte::RemoveModule(ORVModule* module)
{
    // Both places must forget the module: the list, which EndModules and AddLaterRecords walk, and
    // the view slots, from which the destructor deletes what is left.
    mParts->modules.RemoveObject(module);
    mViews->Forget(module);
}

bool ORVCompte::GetModuleIndex(ORVModule* module, unsigned int* index) const
{
    return mParts->modules.FindObject(module, index);
}

unsigned int ORVCompte::GetNbOfModules() const
{
    return mParts->modules.GetNumItems();
}

ORVModule* ORVCompte::ModuleAt(unsigned int position) const
{
    // `position` runs from 1 to GetNbOfModules and is not checked here.
    return mParts->modules.GetObject(position);
}

// One overload per view class, so that a slot is filled with a typed pointer, which the getters
// below ask back as the same class. The view comes with its module because RemoveModule knows only
// the module when it tells ORVCompteViews to forget it. A new view class takes a slot, an overload
// and a getter.
void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteList* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteBilan* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteAffectations* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteBilanCroise* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteTresor* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteFiltres* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteTitres* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteTel* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteNotes* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

void ORVCompte::SetView(ORVCompteViewSlot slot, ORVCompteReleves* view, ORVCompteModule* module)
{
    mViews->Set(slot, view, module);
}

// A call with two plain nullptr arguments picks this overload as an exact match; without it the
// call would be ambiguous between the overloads above.
void ORVCompte::SetView(ORVCompteViewSlot slot, std::nullptr_t, std::nullptr_t)
{
    mViews->Clear(slot);
}

ORVCompteList* ORVCompte::GetCompteList() const
{
    return mViews->Get<ORVCompteList>(ORVCompteViewSlot::List);
}

ORVCompteBilan* ORVCompte::GetCompteBilan(TypeOfBilan type) const
{
    // The type is used directly as the slot number, so slots 0 to 3 of ORVCompteViewSlot must stay
    // those of the four balance sheets, in the order of TypeOfBilan. Anything above 3 would reach
    // another view's slot under the wrong class.
    if (type > 3)
        return nullptr;
    return mViews->Get<ORVCompteBilan>(static_cast<ORVCompteViewSlot>(type));
}

ORVCompteAffectations* ORVCompte::GetCompteAffectations() const
{
    return mViews->Get<ORVCompteAffectations>(ORVCompteViewSlot::Affectations);
}

ORVCompteBilanCroise* ORVCompte::GetCompteBilanCroise() const
{
    return mViews->Get<ORVCompteBilanCroise>(ORVCompteViewSlot::BilanCroise);
}

ORVCompteTresor* ORVCompte::GetCompteTresor() const
{
    return mViews->Get<ORVCompteTresor>(ORVCompteViewSlot::Tresor);
}

ORVCompteFiltres* ORVCompte::GetCompteFiltres() const
{
    return mViews->Get<ORVCompteFiltres>(ORVCompteViewSlot::Filtres);
}

ORVCompteTitres* ORVCompte::GetCompteTitres() const
{
    return mViews->Get<ORVCompteTitres>(ORVCompteViewSlot::Titres);
}

ORVCompteTel* ORVCompte::GetCompteInternet() const
{
    // The slot is named Internet while its view class is ORVCompteTel; whoever fills it must use
    // the same pair.
    return mViews->Get<ORVCompteTel>(ORVCompteViewSlot::Internet);
}

ORVCompteNotes* ORVCompte::GetCompteNotes() const
{
    return mViews->Get<ORVCompteNotes>(ORVCompteViewSlot::Notes);
}

ORVCompteReleves* ORVCompte::GetCompteReleves() const
{
    return mViews->Get<ORVCompteReleves>(ORVCompteViewSlot::Releves);
}

// What the account's sets ask

ORVCompteSetsAccount* ORVCompte::GetSetsAccount() const
{
    return &mParts->sets;
}

// The interfaces handed out

ORVCompteInterface& ORVCompte::AsCompteInterface()
{
    // This facet, like the others returned below, lives inside mParts: the reference must not be
    // kept longer than the account.
    return mParts->sets;
}

ORVCompteDocumentInterface& ORVCompte::AsDocument()
{
    // The same object as AsGroupMember returns, seen as a document. OpenCompteOf comes back from
    // this interface to the account with ORVCompteOf.
    return mParts->groupMember;
}

ORVGroupCompteInterface& ORVCompte::AsGroupMember()
{
    return mParts->groupMember;
}

ORVTotauxCompteInterface& ORVCompte::AsTotauxCompte()
{
    return mParts->totauxFacet;
}

ORVCompteModuleHost& ORVCompte::AsModuleHost()
{
    return mParts->moduleHost;
}

ORVCompteSetsOwner& ORVCompte::AsSetsOwner()
{
    return mParts->sets;
}

ORVCompteSetsAccount& ORVCompte::AsSetsAccount()
{
    return mParts->sets;
}

CPNullObject* ORVCompte::GetPlatformModelObject() const
{
    return &mParts->platformObject;
}

void ORVCompte::ForEachOperation(const std::function<void(const Operation&)>& visit)
{
    // One buffer serves the whole walk, so the reference given to `visit` is good only during the
    // call; a visitor that wants to keep an operation must copy it.
    Operation op;
    unsigned int id = 0;
    for (bool more = GetFirstOperation(&op, &id); more; more = GetNextOperation(&op, &id))
        visit(op);
}

void ORVCompte::BroadcastCompteMessage(long code)
{
    BroadcastMessage(kORVCompteMessage, static_cast<unsigned int>(code), this);
}

bool ORVCompte::AliasIsPresent(short aliasID)
{
    return AliasResourceIsPresent(aliasID);
}

bool ORVCompte::ResolveAlias(short aliasID, CPFileSpec* out)
{
    CPFileSpec from;
    const bool relative = GetAliasRelativeFileSpec(&from);
    // Without a relative base the alias is resolved with a null `from`. The false after the id is
    // `ask`: this form does not turn to the user, whereas CompteTargetToCompteID lets its caller
    // choose.
    return ResolveAliasResource(aliasID, false, nullptr, nullptr, 0, relative ? &from : nullptr, out);
}

void ORVCompte::UpdateAlias(short aliasID, const CPFileSpec& file)
{
    CPFileSpec from;
    const bool relative = GetAliasRelativeFileSpec(&from);
    // UpdateAliasResource takes a changeable file, so it works on a copy and the caller's `file`
    // stays as it was; MakeAlias below does the same.
    CPFileSpec target = file;
    UpdateAliasResource(aliasID, relative ? &from : nullptr, target);
}

bool ORVCompte::MakeAlias(const CPFileSpec& file, short* aliasID)
{
    CPFileSpec from;
    const bool relative = GetAliasRelativeFileSpec(&from);
    CPFileSpec target = file;
    return MakeAliasResource(relative ? &from : nullptr, target, aliasID);
}

void ORVCompte::DeleteAlias(short aliasID)
{
    DeleteAliasResource(aliasID);
}

short ORVCompte::GetDecimals() const
{
    const ORVUserInterface* group = Context().GroupSettings();
    // Without a group the account works with two decimals, and CalculateTVA then rounds to two as
    // well.
    return group ? group->GetDecimals() : 2;
}

bool ORVCompte::GetThousands() const
{
    const ORVUserInterface* group = Context().GroupSettings();
    return group ? group->GetThousands() : true;
}

Point ORVCompte::GetEnumerationPos() const
{
    const ORVUserDocumentInterface* group = Context().GroupDocument();
    return group ? group->GetEnumerationPos() : gEnumerationDialogPos;
}

bool ORVCompte::GetColor(short colorID, RGBColor* color) const
{
    ORVUserPreferences* group = Context().Group();
    // Here id 0 means no colour, while ORVColoursAndFormulas::GetColor looks up id 0 as kUniColor.
    // `color` is not written when there is no group or the id is 0.
    return group && colorID != 0 && ORVUserDocumentOf(*group).GetColor(colorID, color, nullptr);
}

// What the totals engine asks

void ORVCompte::ForEachOperation(ORVWalkFields fields, const std::function<void(const Operation&)>& operation,
                                 const std::function<void(const Operation&, const SousOperation&)>& line)
{
    // The qualified name runs the interface's own walk and not an override that the facet may
    // have, which a plain call would pick.
    mParts->totauxFacet.ORVTotauxCompteInterface::ForEachOperation(fields, operation, line);
}

bool ORVCompte::OperationIsSelected(const Operation& op, Handle selection, const CPDataEncoding& encoding)
{
    // The leading `::` is needed: inside the class the name alone finds this method, which hides
    // the free function of the same name.
    return ::OperationIsSelected(&mParts->totauxFacet, op, selection, encoding);
}

bool ORVCompte::SousOperationIsSelected(const Operation& op, const SousOperation& sous, Handle selection,
                                        const CPDataEncoding& encoding)
{
    return ::SousOperationIsSelected(&mParts->totauxFacet, op, sous, selection, encoding);
}

// Bulk-change bracket

ORVStackCompteLoad::ORVStackCompteLoad(ORVCompte& compte) : mCompte(&compte)
{
    // The bracket opens with the object. The account is kept by address, so it must outlive the
    // bracket.
    mCompte->BroadcastMessage(kORVCompteMessage, kORVCompteLoadStarts, nullptr);
}

void ORVStackCompteLoad::End()
{
    // mEnded is set before the message goes out. If a listener throws, the end still counts as
    // sent and the destructor does not repeat it.
    if (std::exchange(mEnded, true))
        return;
    mCompte->BroadcastMessage(kORVCompteMessage, kORVCompteLoadEnds, nullptr);
}

ORVStackCompteLoad::~ORVStackCompteLoad()
{
    // An end sent from here must not let a failure out, as an exception leaving a destructor stops
    // the program. Code that wants to see the failure calls End itself before the object goes.
    if (!mEnded)
        CPKeepingFailures([this] { End(); });
}

// Operations and split lines: the forms that read the stored record first, finding a split line and showing an
// operation in the register

// The stored operation is read and the three-argument form called.
void ORVCompte::ModifyOperation(unsigned int position, Operation& changed)
{
    // When the position holds no readable operation, nothing is changed and nothing is reported.
    // `stored` gives the three-argument form the record as it was, next to the one it is to
    // become.
    Operation stored;
    if (GetOperation(position, &stored))
        ModifyOperation(position, stored, changed);
}

// The stored operation is read and the two-argument form called; the
// storage calls it before it marks the record deleted. With `keepResources`
// the storage leaves the note and enclosure resources in place (an undoable
// deletion brings them back); otherwise it removes them
// (KillRecordResources).
void ORVCompte::DeleteOperation(unsigned int position, bool)
{
    Operation stored;
    if (GetOperation(position, &stored))
        DeleteOperation(position, stored);
}

void ORVCompte::GetOperationMontants(const std::vector<unsigned int>& positions, std::vector<double>* montants)
{
    // The results stand in the order of `positions`, duplicates included. They start at 0, so an
    // amount that GetOperationMontant does not write stays 0.
    montants->assign(positions.size(), 0.0);
    for (std::size_t at = 0; at < positions.size(); ++at)
        GetOperationMontant(positions[at], &(*montants)[at]);
}

// The split line numbered `lineNumber` of the operation at `opPosition`.
bool ORVCompte::FindSousOperation(unsigned int opPosition, unsigned int lineNumber, SousOperation* out,
                                  unsigned int* linePosition)
{
    Operation op;
    if (!GetOperation(opPosition, &op))
        return false;
    SousOperation line;
    unsigned int at = 0;
    // `lineNumber` is the dataID in the line's header, not its position; the walk turns one into
    // the other and stops at the first match. `out` and `linePosition` may be null and are written
    // only on success.
    for (bool found = GetFirstSousOperation(op, &line, &at); found; found = GetNextSousOperation(op, &line, &at))
        if (line.header.dataID == lineNumber) {
            if (out)
                *out = line;
            if (linePosition)
                *linePosition = at;
            return true;
        }
    return false;
}

// Showing: the open register (ORVCompteOperationView) stores itself in the
// account while it lives (SetOperationView), null when it goes.

// Shows the register (display 0), then selects and scrolls to the operation
// at `position` in the open register; false without one.
bool ORVCompte::ShowOperation(unsigned int position, bool flag)
{
    DoUserShowListe(0);
    // Showing the register may have opened it.
    return mOperationView && mOperationView->ShowOperation(position, flag);
}

// VAT

// The VAT of `amount` at rate `tvaId`, at the group's decimals, with the
// sign of the amount; 0 for rate 0 or a missing rate.
double ORVCompte::CalculateTVA(double amount, short tvaId, bool amountExcludesVat)
{
    // Uses this account's rates and its group's decimals; the other form takes both as arguments.
    return CalculateTVA(*this, GetDecimals(), amount, tvaId, amountExcludesVat);
}

double ORVCompte::CalculateTVA(const ORVCompteStore& store, short places, double amount, short tvaId,
                               bool amountExcludesVat)
{
    TauxTVA rate;
    if (tvaId == 0 || !store.GetTVAs().ReadResource(tvaId, &rate, sizeof rate))
        return 0;
    // With 2 decimals and a rate of 20, an amount of 100 without VAT gives 20.00. An amount of 10
    // that includes it gives 10 - 8.33 = 1.67.
    const double r = rate.GetTaux();
    // A negative count would turn into a huge unsigned one, so it is taken as 0.
    const auto decimals = static_cast<unsigned short>(std::max<short>(places, 0));
    if (amountExcludesVat)
        return CPArrondi(amount * r / 100, decimals);
    // The net amount is rounded and the VAT is what remains, so the two add up to the amount.
    // Rounding both separately could leave them a cent apart.
    return amount - CPArrondi(100 * amount / (100 + r), decimals);
}

// The dialogs that show the account's amounts

namespace {

constexpr short kReportValuesPane = 2;

}  // namespace

void ORVCompte::ShowReportValues()
{
    // The pane must be set first: EditParametres hands mDefaultPrefsPane to the dialog as it
    // stands.
    SetDefaultPrefsPane(kReportValuesPane);
    EditParametres(nullptr);
}

void ORVCompte::ShowPlusValues()
{
    DoUserShowPortefeuille();
}

// Events due at opening

bool ORVCompte::EditOpenEventsArray(CPArray_T<ORVOpenEvent>& events)
{
    return ORVCompteEventsDialog(&AsCompteInterface(), events);
}

// Schedule events

void ORVCompte::GetEcheancierEvents(ORVUserEcheancierHeader*, CPArray_T<ORVUserEcheancierItem>& items)
{
    // The preferences are read again at each call, so a change in them counts from the next
    // collection on. The header argument is not used.
    ORVCompteEcheancierPrefs prefs;
    GetPrefs(&prefs);
    mScheduleEvents->Collect(prefs, GetTotaux(), items);
}

// Transfers: the account answers for itself as the account at either end of a transfer
// (ORVTransferPeer)

namespace {

// The account open on `file`, or (with `open`) opened on it, in the
// context's container.
ORVCompte* OpenCompteOf(const ORVCompteContext& context, const CPFileSpec& file, bool open)
{
    ORVContainer* container = context.Container();
    if (!container)
        return nullptr;
    ORVCompteDocumentInterface* document = nullptr;
    // An account that is already open is used as it is. If it is being closed the answer is null,
    // and it is not opened a second time even with `open`.
    if (container->GetCompte(file, &document) && document) {
        ORVCompte* compte = ORVCompteOf(document);
        return compte && !compte->IsBeingClosed() ? compte : nullptr;
    }
    if (!open)
        return nullptr;
    // An account that cannot be opened counts as closed; the container has
    // reported why.
    try {
        // OpenCompte takes a changeable file, hence the copy; `document` is cleared because
        // GetCompte may have written to it.
        CPFileSpec spec = file;
        document = nullptr;
        if (container->OpenCompte(spec, &document, false, false) && document)
            return ORVCompteOf(document);
    } catch (const CPException&) {
    } catch (short) {
    }
    // Also reached after a failure thrown as a plain short, which is dropped here just like a
    // CPException.
    return nullptr;
}

}  // namespace

// What the account answers its transfers: each call goes to the account's
// own operation of that name, so that what a file class does in its place
// is done; the other end is the side of the account open in the container.
class ORVCompte::TransferAnswers final : public ORVTransferAnswers {
public:
    explicit TransferAnswers(ORVCompte& compte) : mCompte(compte) {}

    // Null when the other account is not open and could not, or was not to, be opened. The other
    // account owns the side returned, so the pointer must not be kept once that account may have
    // closed.
    ORVTransferSide* OpenPeer(const CPFileSpec& file, bool open) override
    {
        ORVCompte* compte = OpenCompteOf(mCompte.Context(), file, open);
        return compte ? compte->mTransferSide.get() : nullptr;
    }
    bool ChooseTarget(short* targetId, Point* where, bool ask) override
    {
        return mCompte.GetVirementTarget(targetId, where, ask);
    }
    bool PostCreateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) override
    {
        return mCompte.PostVirementCreateEventToCompte(file, position, op, opposite);
    }
    bool PostUpdateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) override
    {
        return mCompte.PostVirementUpdateEventToCompte(file, position, op, opposite);
    }
    bool PostConvertEvent(CPFileSpec& file, Operation& op, bool opposite) override
    {
        return mCompte.PostVirementConvertEventToCompte(file, op, opposite);
    }
    bool PostDeleteEvent(CPFileSpec& file, Operation& op) override
    {
        return mCompte.PostVirementDeleteEventToCompte(file, op);
    }
    bool PostKillEvent(CPFileSpec& file, Operation& op) override
    {
        return mCompte.PostVirementKillEventToCompte(file, op);
    }
    bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive) override
    {
        return mCompte.AutoToOperation(schedule, id, op, status, interactive);
    }
    double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) override
    {
        return mCompte.CalculateTVA(amount, tvaId, amountExcludesVat);
    }

private:
    ORVCompte& mCompte;
};

std::unique_ptr<ORVTransferAnswers> ORVCompte::MakeTransferAnswers(ORVCompte& compte)
{
    return std::make_unique<TransferAnswers>(compte);
}

// What the account answers its due-events cycle: each step goes to the
// account's own operation of that name, so that what a file class or a test
// does in its place is done; the formulas and labels are evaluated over the
// account's functions and variables.
class ORVCompte::DueEventsAnswers final : public ORVDueEventsAnswers {
public:
    explicit DueEventsAnswers(ORVCompte& compte) : mCompte(compte) {}

    bool GetGenerateOpAuto() override { return mCompte.GetGenerateOpAuto(); }
    bool EditOpenEventsArray(CPArray_T<ORVOpenEvent>& events) override { return mCompte.EditOpenEventsArray(events); }
    bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive) override
    {
        return mCompte.AutoToOperation(schedule, id, op, status, interactive);
    }
    bool FindOperation(unsigned int number, Operation* out, unsigned int* position) override
    {
        return mCompte.FindOperation(number, out, position);
    }
    void GetTitresPrefs(ORVCompteTitresPrefs* prefs) override { mCompte.GetPrefs(prefs); }
    void InBulkChange(const std::function<void()>& change) override { ORVInCompteLoad(mCompte, change); }
    bool EvaluateAmount(OperationAuto& schedule, Operation& op, double* amount) override
    {
        // The providers are chained, each made over the one before: the schedule's functions stand
        // in front of the operation's, those in front of the account's, and the account's own
        // chain leads to the group's. They are locals and live until the formula is evaluated.
        ORVOperationFunctions operationFunctions(&mCompte, &op);
        ORVOpAutoFunctions functions(&mCompte, &operationFunctions, &schedule);
        return CPEvaluateFormule(schedule.montant, &functions, amount, nullptr, nullptr, nullptr);
    }
    void ReplaceVariables(unsigned char* label, bool interactive, OperationAuto& schedule, Operation& op) override
    {
        // The same chain for text variables. `label` is both the text that is read and the place
        // of the result.
        ORVOperationVariables operationVariables(&mCompte, &op);
        ORVOpAutoVariables variables(&mCompte, &operationVariables, &schedule);
        CPEvaluateString(label, interactive, variables, kCPVariableOpen, kCPVariableClose);
    }
    double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) override
    {
        return mCompte.CalculateTVA(amount, tvaId, amountExcludesVat);
    }
    bool GetVirementTarget(short modeId, short* targetId, Point* where, bool ask) override
    {
        return mCompte.GetVirementTarget(modeId, targetId, where, ask);
    }
    bool ConvertEventToVirement(CPStream& stream, Operation* op) override
    {
        return mCompte.ConvertEventToVirement(stream, op);
    }
    void ConvertVirementToSousOperation(Operation& from, SousOperation* to, unsigned int fromCurrency) override
    {
        mCompte.ConvertVirementToSousOperation(from, to, fromCurrency);
    }
    bool HandleOperationVirement(unsigned int position, Operation* op, bool opposite, bool convert, bool ask,
                                 bool open) override
    {
        return mCompte.HandleOperationVirement(position, op, opposite, convert, ask, open);
    }
    bool FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror) override
    {
        return mCompte.FindTargetOperation(key, position, mirror);
    }
    void KillOperationVirement(Operation& op, bool ask) override { mCompte.KillOperationVirement(op, ask); }
    void CreateListOfSousOps(unsigned int position, CPArray_T<short>& ids) override
    {
        mCompte.PredefinedSplitLines().CreateListOfSousOps(position, ids);
    }
    void AutoUpdateTitres(ORVCompteTitresPrefs& prefs) override { mCompte.SecurityQuotes().AutoUpdateTitres(prefs); }

private:
    ORVCompte& mCompte;
};

std::unique_ptr<ORVDueEventsAnswers> ORVCompte::MakeDueEventsAnswers(ORVCompte& compte)
{
    return std::make_unique<DueEventsAnswers>(compte);
}

// The abstract account posts no event: there is nothing that could fail.
bool ORVCompte::PostVirementCreateEventToCompte(CPFileSpec&, unsigned int, Operation&, bool)
{
    // This answer and the four below report success without touching their arguments, so a
    // transfer sees no failure from an account class that does not replace them.
    return true;
}

bool ORVCompte::PostVirementUpdateEventToCompte(CPFileSpec&, unsigned int, Operation&, bool)
{
    return true;
}

bool ORVCompte::PostVirementConvertEventToCompte(CPFileSpec&, Operation&, bool)
{
    return true;
}

bool ORVCompte::PostVirementDeleteEventToCompte(CPFileSpec&, Operation&)
{
    return true;
}

bool ORVCompte::PostVirementKillEventToCompte(CPFileSpec&, Operation&)
{
    return true;
}

// Predefined split lines: the account evaluates their formulas and labels, the operation's
// providers chained in front of the account's own, which are the account itself; it stores
// the lines through its storing path and answers their VAT and each line itself

std::unique_ptr<ORVPredefinedSplitLines> ORVCompte::MakePredefinedSplitLines(ORVCompte& compte)
{
    // The lambdas hold the account by reference and are kept after this function returns; this
    // works because the account owns the role. compte.Storing() is read at once, so mStoring must
    // exist by now.
    return std::make_unique<ORVPredefinedSplitLines>(
        compte, std::make_unique<ORVPredefinedLinesOfParts>(
                    ORVOperationProvidersAccount::Of(&compte), compte.Storing(),
                    [&compte](double amount, short tvaId, bool amountExcludesVat) {
                        return compte.CalculateTVA(amount, tvaId, amountExcludesVat);
                    },
                    [&compte](short predId, Operation& op, SousOperation* line) {
                        // PredefinedSplitLines() is the very role being made here. The call is
                        // good only later, once the constructor has stored it; the role must not
                        // use this answer while it is being built.
                        return compte.PredefinedSplitLines().SousOpPredToSousOp(predId, op, line);
                    }));
}

// Reference lists: the account stores the operations and split lines a change rewrites, under
// the lock rule, and merges the transfer targets that lead to the same account file

namespace {

// The account's storing path as its roles store through it: its own
// storing operations, which its file class overrides.
class StoringOfCompte final : public ORVCompteStoring {
public:
    // Each method calls the account's operation of the same name and adds nothing of its own, so a
    // role that stores through here and a direct call take the same path.
    explicit StoringOfCompte(ORVCompte& compte) : mCompte(compte) {}

    bool CanModifyOperation(const Operation& stored, const Operation& changed) const override
    {
        return mCompte.CanModifyOperation(stored, changed);
    }
    bool CanDeleteOperation(const Operation& op) const override { return mCompte.CanDeleteOperation(op); }
    void ModifyOperation(unsigned int position, Operation& changed) override
    {
        // The form without the stored record is called: the account reads that record itself, so a
        // role hands over just the position and the new record.
        mCompte.ModifyOperation(position, changed);
    }
    void ModifySousOperation(unsigned int opPosition, SousOperation& changed, unsigned int linePosition) override
    {
        mCompte.ModifySousOperation(opPosition, changed, linePosition);
    }
    void AddOperation(Operation& op, unsigned int* position, bool keepNumber) override
    {
        mCompte.AddOperation(op, position, keepNumber);
    }
    void DeleteOperation(unsigned int position) override { mCompte.DeleteOperation(position); }
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition) override
    {
        mCompte.AddSousOperation(opPosition, line, linePosition);
    }
    void DeleteSousOperation(unsigned int opPosition, unsigned int linePosition) override
    {
        mCompte.DeleteSousOperation(opPosition, linePosition);
    }
    void GetDefaultValues(ORVCompteDefaultValues* out) const override { mCompte.GetDefaultValues(out); }
    void SetDefaultValues(const ORVCompteDefaultValues& values) override { mCompte.SetDefaultValues(values); }

private:
    ORVCompte& mCompte;
};

}  // namespace

std::unique_ptr<ORVCompteStoring> ORVCompte::MakeStoring(ORVCompte& compte)
{
    return std::make_unique<StoringOfCompte>(compte);
}

ORVCompteStoring& ORVCompte::Storing() const
{
    return *mStoring;
}

void ORVCompte::ChangeReferences(ORVReferenceFamily list, short oldID, short newID)
{
    // The work is done by ORVReferenceLists; mStoring is passed so that the records it rewrites go
    // through the account's own storing operations and their checks.
    mReferenceLists->Change(list, oldID, newID, *mStoring);
}

void ORVCompte::RenameReference(ORVReferenceFamily list, short id, const unsigned char* newName)
{
    mReferenceLists->Rename(list, id, newName, *mStoring);
}

// Changes, renames and removal notices

void ORVCompte::ChangeCategorie(short oldID, short newID)
{
    // The families below all follow this pattern: Change swaps one id for another, Rename keeps
    // the id, ToBeDeleted changes the id to 0. They differ only in the ORVReferenceFamily they
    // name, which must match the method.
    ChangeReferences(ORVReferenceFamily::Categories, oldID, newID);
}

void ORVCompte::RenameCategorie(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Categories, id, name);
}

void ORVCompte::CategorieToBeDeleted(short id)
{
    // Id 0 stands for no entry, so the records lose the category instead of keeping the id of one
    // that is gone. The notice has to come before the entry itself is removed.
    ChangeCategorie(id, 0);
}

void ORVCompte::ChangeAffectation(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Affectations, oldID, newID);
}

void ORVCompte::RenameAffectation(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Affectations, id, name);
}

void ORVCompte::AffectationToBeDeleted(short id)
{
    ChangeAffectation(id, 0);
}

void ORVCompte::ChangeMode(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Modes, oldID, newID);
}

void ORVCompte::RenameMode(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Modes, id, name);
}

void ORVCompte::ModeToBeDeleted(short id)
{
    ChangeMode(id, 0);
}

void ORVCompte::ChangeTitre(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Titres, oldID, newID);
}

void ORVCompte::RenameTitre(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Titres, id, name);
}

void ORVCompte::TitreToBeDeleted(short id)
{
    ChangeTitre(id, 0);
}

void ORVCompte::ChangeChequier(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Chequiers, oldID, newID);
}

void ORVCompte::RenameChequier(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Chequiers, id, name);
}

void ORVCompte::ChequierToBeDeleted(short id)
{
    ChangeChequier(id, 0);
}

void ORVCompte::ChangeTarget(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Targets, oldID, newID);
}

void ORVCompte::RenameTarget(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Targets, id, name);
}

void ORVCompte::TargetToBeDeleted(short id)
{
    ChangeTarget(id, 0);
}

void ORVCompte::ChangeTauxTVA(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::TauxTVA, oldID, newID);
}

void ORVCompte::RenameTauxTVA(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::TauxTVA, id, name);
}

void ORVCompte::TauxTVAToBeDeleted(short id)
{
    ChangeTauxTVA(id, 0);
}

void ORVCompte::ChangeTiers(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Tiers, oldID, newID);
}

void ORVCompte::RenameTiers(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Tiers, id, name);
}

void ORVCompte::TiersToBeDeleted(short id)
{
    ChangeTiers(id, 0);
}

void ORVCompte::ChangeAffaire(short oldID, short newID)
{
    ChangeReferences(ORVReferenceFamily::Affaires, oldID, newID);
}

void ORVCompte::RenameAffaire(short id, const unsigned char* name)
{
    RenameReference(ORVReferenceFamily::Affaires, id, name);
}

void ORVCompte::AffaireToBeDeleted(short id)
{
    ChangeAffaire(id, 0);
}

bool ORVCompte::ListEntryIsUsed(unsigned int setType, short id, unsigned char* where)
{
    ORVReferenceFamily list{};
    if (!ORVReferenceLists::ListOfSetType(setType, &list)) {
        // `where` gets the account's name even for a set type that is none of the nine lists, so
        // the caller has a text along with the false.
        GetName(where);
        return false;
    }
    // There is no default, so a compiler that checks enum switches can point out a family without
    // a case. Affaires leaves the switch and is answered by the last line, which gives the
    // function a return on each path; a value outside the cases would land there too.
    switch (list) {
        case ORVReferenceFamily::Categories: return CategorieIsUsed(id, where);
        case ORVReferenceFamily::Affectations: return AffectationIsUsed(id, where);
        case ORVReferenceFamily::Modes: return ModeIsUsed(id, where);
        case ORVReferenceFamily::Titres: return TitreIsUsed(id, where);
        case ORVReferenceFamily::Chequiers: return ChequierIsUsed(id, where);
        case ORVReferenceFamily::Targets: return TargetIsUsed(id, where);
        case ORVReferenceFamily::TauxTVA: return TauxTVAIsUsed(id, where);
        case ORVReferenceFamily::Tiers: return TiersIsUsed(id, where);
        case ORVReferenceFamily::Affaires: break;
    }
    return AffaireIsUsed(id, where);
}

void ORVCompte::ListEntryToBeDeleted(unsigned int setType, short id)
{
    ORVReferenceFamily list{};
    if (!ORVReferenceLists::ListOfSetType(setType, &list))
        return;
    // The cases must mirror those of ListEntryIsUsed: a new family needs one in both. Each
    // `return` hands back a void call, which ends the method there, so Affaires is the one that
    // reaches the last line.
    switch (list) {
        case ORVReferenceFamily::Categories: return CategorieToBeDeleted(id);
        case ORVReferenceFamily::Affectations: return AffectationToBeDeleted(id);
        case ORVReferenceFamily::Modes: return ModeToBeDeleted(id);
        case ORVReferenceFamily::Titres: return TitreToBeDeleted(id);
        case ORVReferenceFamily::Chequiers: return ChequierToBeDeleted(id);
        case ORVReferenceFamily::Targets: return TargetToBeDeleted(id);
        case ORVReferenceFamily::TauxTVA: return TauxTVAToBeDeleted(id);
        case ORVReferenceFamily::Tiers: return TiersToBeDeleted(id);
        case ORVReferenceFamily::Affaires: break;
    }
    AffaireToBeDeleted(id);
}

// Transfer targets

bool ORVCompte::CompteTargetToCompteID(short targetID, CPFileSpec* file, bool ask)
{
    CompteTarget target;
    // A target without an alias (aliasID 0) leads to no file, so it fails here, before the user
    // could be asked about it.
    if (targetID == 0 || !GetTargets().ReadResource(targetID, &target, sizeof target) || target.aliasID == 0)
        return false;
    CPFileSpec from;
    const bool relative = GetAliasRelativeFileSpec(&from);
    // The resolver takes a list of file types and its count: here a single type, written as a
    // multi-character constant.
    unsigned int types[1] = {'CPT3'};
    return ResolveAliasResource(target.aliasID, ask, nullptr, types, 1, relative ? &from : nullptr, file);
}

// Compares each target with those after it and keeps the first of those that lead to the same
// file. With A, B, C, D where A, C and D lead to one file, A is kept: C goes, D moves to place 3
// and goes too, and B stays at place 2. The order of the targets decides which one survives.
void ORVCompte::RepairDuplicatedTargets()
{
    CPResourceSet& targets = GetTargets();
    // Each target is located once, so that the user is asked at most once
    // for a file that cannot be found.
    std::map<short, std::optional<CPFileSpec>> located;
    // `located` holds optionals to tell two things apart: a missing entry means not tried yet, an
    // empty one means tried in vain. References into a std::map stay valid when entries are added,
    // so the one returned may be held over later calls.
    auto locate = [&](short id) -> const std::optional<CPFileSpec>& {
        auto found = located.find(id);
        if (found == located.end()) {
            CPFileSpec file;
            std::optional<CPFileSpec> answer;
            if (CompteTargetToCompteID(id, &file, true))
                answer = file;
            found = located.emplace(id, std::move(answer)).first;
        }
        return found->second;
    };
    // The count is read again at each turn, here and in the inner loop, as removals shorten the
    // list.
    for (short i = 1; i <= targets.GetResourcesCount(); ++i) {
        const short first = targets.GetNthResource(i, true);
        const std::optional<CPFileSpec> firstFile = locate(first);
        if (!firstFile)
            continue;
        // The loop has no step of its own: `j` moves on when a target is kept and stays when one
        // is removed.
        for (short j = static_cast<short>(i + 1); j <= targets.GetResourcesCount();) {
            const short other = targets.GetNthResource(j, true);
            const std::optional<CPFileSpec>& otherFile = locate(other);
            // A target that cannot be located matches nothing, so it is neither merged nor
            // removed.
            if (!otherFile || !CPEqualFileSpec(*firstFile, *otherFile)) {
                ++j;
                continue;
            }
            ChangeTarget(other, first);
            unsigned char where[256] = {0};
            // The references are moved first, and the target is removed only if none is left.
            // Records that the change could not rewrite would otherwise name a target that no
            // longer exists.
            if (TargetIsUsed(other, where)) {
                ++j;
                continue;
            }
            // The next target moves into position j.
            targets.RemoveResource(other, j);
        }
    }
}

// Notes and enclosures of the records

bool ORVCompte::HasNote(unsigned int opPosition)
{
    // The forms that take a position read the record and ask the form that takes it; a position
    // that cannot be read gives false.
    Operation op;
    return GetOperation(opPosition, &op) && HasNote(op);
}

// The operation's position is not needed: a split line is read by a position of its own.
bool ORVCompte::HasNote(unsigned int, unsigned int linePosition)
{
    SousOperation line;
    return GetSousOperation(linePosition, &line) && HasNote(line);
}

bool ORVCompte::HasEnclosure(unsigned int opPosition)
{
    Operation op;
    return GetOperation(opPosition, &op) && HasEnclosure(op);
}

bool ORVCompte::HasEnclosure(unsigned int, unsigned int linePosition)
{
    SousOperation line;
    return GetSousOperation(linePosition, &line) && HasEnclosure(line);
}

void ORVCompte::KillRecordResources(const Operation& op, unsigned int position)
{
    // An operation's note is given the operation's position and 0 for the line. For a split line,
    // below, the note is given both positions and the enclosure only the line's.
    KillNote(op.note, kORVNoteOperation, position, 0);
    KillEnclosure(op.pj, position);
}

void ORVCompte::KillRecordResources(const SousOperation& line, unsigned int opPosition, unsigned int linePosition)
{
    KillNote(line.note, kORVNoteSousOperation, opPosition, linePosition);
    KillEnclosure(line.pj, linePosition);
}

// Category-guessing analysis: the file of the grid

void ORVCompte::TestCategories()
{
    unsigned char prompt[256], name[256];
    // \x8E is the letter é in the Mac Roman character set. The escape takes every hexadecimal
    // digit that follows, so it ends here only because `g` is not one; another word could need the
    // literal split after it.
    const char* title = "Analyse des cat\x8Egories";
    // Both are length-prefixed strings: the length goes in the first byte and no terminator is
    // copied. The title serves as the prompt and as the proposed file name.
    prompt[0] = name[0] = static_cast<unsigned char>(std::strlen(title));
    std::memcpy(prompt + 1, title, prompt[0]);
    std::memcpy(name + 1, title, name[0]);
    CPFileSpec file;
    bool replace = false;
    // A false answer, such as a cancel, leaves before any file is written.
    if (!CPStandardSaveFile(prompt, name, nullptr, kCPTextFileType, &file, &replace, nullptr))
        return;
    WriteTextFile(file, [&](CPTabCrStream& text) { mCategoryAnalysis->TestCategories(text); });
}

// Text export: the file

void ORVCompte::ExportAsText(CPFileSpec& file)
{
    mTextExport->ExportToFile(file);
}

// SQL export: the file

bool ORVCompte::ExportSQL(bool flag)
{
    // The caller names no file here, unlike in ExportAsText; finding it is left to the SQL role.
    return mSqlExport->ExportSQLFile(flag);
}
