/*
 * Holds the core of an accounts group: it builds the objects that carry its roles, sets up its
 * default records when it opens, and tells modules and listeners when it closes. Those roles call
 * back into the group through small sets of lambdas, and program-wide objects are reached through
 * a context, so work such as copying, notes or posting documents is handed to services asked for
 * at the time. IUserPreferences completes what the constructor starts. Closing and destruction
 * both go through AnnounceClosing, which acts once. Settings changes are broadcast as
 * kORVUserMessage with a code that says what changed.
 */
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserReports.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/group/lists/ORVUserResourceSets.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "app/application/ORVContainer.h"
#include "app/application/ORVModule.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVResourceSets.h"
#include "platform/services/ResourceMap.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVDocumentNumbering.h"
#include "app/group/document/ORVFileSecrets.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupFolders.h"
#include "app/group/document/ORVGroupIntegrity.h"
#include "app/group/document/ORVGroupInvoices.h"
#include "app/group/document/ORVGroupPassword.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserModule.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "app/group/document/ORVUserPreferencesFacets.h"
#include "framework/core/CPStringUtils.h"
#include "app/records/ORVExternLink.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "framework/accounting/CPDeviseZoneEuro.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/persistence/CPAliasResource.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSetExchange.h"
#include "framework/persistence/CPSameName.h"

// One set of positions for the whole program, not one per group. LoadPreferences reads a group's
// records into them and SavePreferences writes their current values into whichever group is being
// saved.
Point gEnumerationDialogPos;
Point gPreferencesDialogPos;
Point gOperationDialogPos;
Point gSousOperationDialogPos;

// Gives the address of the stored point itself, so a caller can change what the next save records.
// GetOperationPos instead returns a copy that has gone through CPCheckWindowPos.
Point* ORVUserPreferences::GetOperationDialogPos()
{
    return &gOperationDialogPos;
}

bool ORVUserPreferences::GetFileSecretKey(const char* prefix, unsigned char* key) const
{
    CPFileSpec file;
    GetFileSpec(&file);
    return ORVFileSecretKey(prefix, file, key);
}

namespace {

// The group's variables: string list 369, entries 34 to 46.
constexpr short kUserVariablesFirst = 34;
constexpr short kUserVariablesLast = 46;

// The euro's code, name and symbol: entry 1 of these string lists.
constexpr short kDeviseCodesList = 278;
constexpr short kDeviseNamesList = 279;
constexpr short kDeviseSymbolsList = 280;

// Names are Mac Roman.
constexpr const char* kOldEuroCode = "XEU";
constexpr const char* kAddressBookName = "Carnet d'adresses";
constexpr const char* kFormationName = "Formation professionnelle";
constexpr const char* kTaxeChambreName = "Taxe frais de chambre";
constexpr const char* kImpotsPosteName = "Imp\x99ts et taxes";
constexpr const char* kPersonnelPosteName = "Charges de personnel";

// Ties a record's ID and name to the global it fills. Holding a pointer lets one table serve both
// the loading and the saving of positions.
struct DialogPosition {
    short id;
    const char* name;  // Mac Roman
    Point* position;
};

// A position listed here is both loaded and saved with no other change. The second name is cut
// into two literals because a hex escape takes every hex digit that follows: written in one piece,
// the f after \x8E would be read as part of the escape. The other names go on with an r, which
// ends the escape by itself.
const DialogPosition kDialogPositions[] = {
    {kORVEnumerationPosID, "Position Enum\x8Erations", &gEnumerationDialogPos},
    {kORVPreferencesPosID,
     "Position Pr\x8E"
     "f\x8Erences",
     &gPreferencesDialogPos},
    {kORVOperationPosID, "Position Op\x8Erations", &gOperationDialogPos},
    {kORVSousOperationPosID, "Position Sous)op\x8Erations", &gSousOperationDialogPos},
};

// The ID of the record of that name, 0 when there is none.
short IDOfName(CPResourceSet& set, const unsigned char* name)
{
    return set.ResourceExists(name) ? set.GetResourceID(name) : 0;
}

}  // namespace

// Life cycle

namespace {

// The program's answers: the globals, read when asked.
class GlobalsContext final : public ORVGroupContext {
public:
    ORVContainer* Container() const override { return gContainer; }
    ORVMainWindowInterface* FrontMainWindow() const override { return gFrontMainWindow; }
    ORVUserDocumentInterface* CurrentGroup() const override { return ORVCurrentUserDocument(); }
    ORVUserServices* Services() const override { return ORVGetUserServices(); }
    ORVUserCommandServices* CommandServices() const override { return ORVGetUserCommandServices(); }
};

// What the integrity and invoices roles ask the document: its own calls,
// which its file class or a test may override.
ORVGroupIntegrity::Answers IntegrityAnswersOf(ORVUserPreferences& group)
{
    // The lambdas hold the group by reference, so they must not be used after it is gone; the role
    // that receives them belongs to the group. They are handed over while the group is still under
    // construction, when an override in a derived class cannot be reached yet, so they are meant
    // to be called later.
    ORVGroupIntegrity::Answers answers;
    // Routes a change of ID to the method for that kind of record: 'CLFO' with 12 and 7 becomes
    // ChangeTiers(12, 7). A type that is not listed is ignored without an error.
    answers.change = [&group](unsigned int type, short oldID, short newID) {
        switch (type) {
            case 'CATE': group.ChangeCategorie(oldID, newID); break;
            case 'AFFE': group.ChangeAffectation(oldID, newID); break;
            case 'MODE': group.ChangeMode(oldID, newID); break;
            case 'TVA ': group.ChangeTauxTVA(oldID, newID); break;
            case 'CLFO': group.ChangeTiers(oldID, newID); break;
            case 'AFFA': group.ChangeAffaire(oldID, newID); break;
            case 'ARTI': group.ChangeArticle(oldID, newID); break;
            default: break;
        }
    };
    answers.modifyFacture = [&group](unsigned int number, Facture& facture) { group.ModifyFacture(number, facture); };
    return answers;
}

ORVGroupInvoices::Answers InvoicesAnswersOf(ORVUserPreferences& group)
{
    ORVGroupInvoices::Answers answers;
    answers.broadcast = [&group](unsigned int code, void* data) {
        group.BroadcastMessage(kORVUserMessage, code, data);
    };
    // This is the overload that takes both the old and the new invoice, while the integrity and
    // member roles use the one that takes a number and a single invoice.
    answers.modify = [&group](unsigned int number, Facture& oldFacture, Facture& newFacture) {
        group.ModifyFacture(number, oldFacture, newFacture);
    };
    return answers;
}

}  // namespace

// The group's destructor still asks its context for the container, so the context has to outlive
// the last group. A static object could be destroyed before a group at exit; a static pointer to
// an object that is never deleted cannot cause that.
ORVGroupContext& ORVUserPreferences::ProgramContext()
{
    // Never destroyed: a group closed at exit may still ask.
    static GlobalsContext* const context = new GlobalsContext;
    return *context;
}

namespace {

// What the member accounts role calls back into the document for.
ORVGroupMembers::Answers MembersAnswersOf(ORVUserPreferences& group)
{
    ORVGroupMembers::Answers answers;
    answers.count = [&group]() { return group.GetNbOfComptes(); };
    answers.broadcast = [&group](unsigned int code, void* data) {
        group.BroadcastMessage(kORVUserMessage, code, data);
    };
    // The alias calls go back through the group, not straight to the alias functions, so that they
    // use the group's own alias handler and version.
    answers.makeAlias = [&group](CPFileSpec* relativeTo, CPFileSpec& file, short* id) {
        return group.MakeAliasResource(relativeTo, file, id);
    };
    answers.aliasIsPresent = [&group](short id) { return group.AliasResourceIsPresent(id); };
    answers.updateAlias = [&group](short id, CPFileSpec* relativeTo, CPFileSpec& file) {
        return group.UpdateAliasResource(id, relativeTo, file);
    };
    answers.deleteAlias = [&group](short id) { return group.DeleteAliasResource(id); };
    answers.resolveAlias = [&group](short id, bool askUser, unsigned char* prompt, unsigned int* fileTypes,
                                    short typeCount, CPFileSpec* relativeTo, CPFileSpec* out) {
        return group.ResolveAliasResource(id, askUser, prompt, fileTypes, typeCount, relativeTo, out);
    };
    answers.enumerationPos = [&group]() { return group.GetEnumerationPos(); };
    answers.modifyFacture = [&group](unsigned int number, Facture& facture) { group.ModifyFacture(number, facture); };
    answers.checkResource = [&group](unsigned int type, void* record, unsigned int size) {
        group.CheckResource(type, record, size);
    };
    answers.isHeldOutOfCheck = [&group](unsigned int type, const unsigned char* name) {
        return group.IsHeldOutOfCheck(type, name);
    };
    return answers;
}

}  // namespace

// C++ builds members in the order the class declares them, whatever the order written here. The
// declaration must therefore keep mFacets ahead of mHeader and mTitres, mPrefs ahead of
// mNumbering, mCurrencies ahead of mMembers, and mMembers ahead of mIntegrity, since each later
// one uses the earlier one while being built.
ORVUserPreferences::ORVUserPreferences(ORVGlobalPreferences& global, CPPlateformWindowOwnerSupervisor& supervisor,
                                       ORVGroupContext& context)
    : CPPlateformWindowOwner(supervisor),
      CPFunctionsProvider(&global, 0),
      CPVariablesProvider(&global, kVariableNamesList, kUserVariablesFirst, kUserVariablesLast),
      mFacets(std::make_unique<Facets>(*this)),
      mHeader(mFacets->header),
      mTitres(std::make_unique<ORVUserTitresSet>(AsSetsOwner())),
      mPrefs(std::make_unique<ORVGroupPreferenceBlocks>(
          *this, [this](unsigned int code, void* record) { BroadcastMessage(kORVUserMessage, code, record); })),
      mSupervisor(&supervisor),
      mContext(context),
      mFolders(std::make_unique<ORVGroupFolders>(*this, context)),
      mNumbering(std::make_unique<ORVDocumentNumbering>(
          mPrefs->Blocks().factures, mPrefs->Blocks().achats,
          [this](short id, const void* record) { mPrefs->Write(id, record); },
          [this](unsigned int code, void* record) { BroadcastMessage(kORVUserMessage, code, record); })),
      mPassword(
          std::make_unique<ORVGroupPassword>(*this, [this](unsigned char* password) { RehashPassword(password); })),
      mCurrencies(std::make_unique<ORVGroupCurrencies>(*this, *this)),
      mMembers(std::make_unique<ORVGroupMembers>(*this, *mCurrencies, context, MembersAnswersOf(*this))),
      mIntegrity(std::make_unique<ORVGroupIntegrity>(*this, *mMembers, IntegrityAnswersOf(*this))),
      mInvoices(std::make_unique<ORVGroupInvoices>(*this, *this, context, InvoicesAnswersOf(*this))),
      mCommands(std::make_unique<ORVGroupCommands>(*this, context))
{
    // The services may supply their own totals object. With no services, or when they return none,
    // the plain ORVUserTotaux takes its place, so the constructor ends with a totals object in
    // either case.
    if (ORVUserServices* services = mContext.Services())
        mTotaux = services->MakeUserTotaux(*this);
    if (!mTotaux)
        mTotaux = std::make_unique<ORVUserTotaux>();
    if (ORVContainer* container = Application())
        container->AddListener(this, true);
}

ORVContainer* ORVUserPreferences::Application() const
{
    // May be null when the context has no container, so the callers here test the result before
    // using it.
    return mContext.Container();
}

ORVUserSetsOwner& ORVUserPreferences::AsSetsOwner()
{
    return mFacets->setsOwner;
}

ORVUserDocumentInterface& ORVUserPreferences::AsUserDocument()
{
    return mFacets->userDocument;
}

ORVUserInterface* ORVUserPreferences::GetBusinessGroup()
{
    return &mFacets->userDocument;
}

// Goes from the current document, held in gUserPrefs as an interface, back to the group behind it.
// The result can be null, which ORVCurrentGroupSets passes on as a null sets owner.
ORVUserPreferences* ORVCurrentGroup()
{
    return ORVUserPreferencesOf(gUserPrefs);
}

ORVUserSetsOwner* ORVCurrentGroupSets()
{
    ORVUserPreferences* group = ORVCurrentGroup();
    return group ? &group->AsSetsOwner() : nullptr;
}

ORVUserPreferences::~ORVUserPreferences()
{
    // The closing had its notes hand their text before it wrote; a group
    // that never closed lets its open notes go unsaved.
    CPKeepingFailures([this] {
        // An exception that leaves a destructor ends the program, so this step and the next each
        // run in their own CPKeepingFailures call.
        if (ORVContainer* container = Application())
            container->KillSmallNotes(*this);
    });
    // Does nothing when the group was closed in the normal way, because AnnounceClosing has then
    // already set its flag. Otherwise listeners are told now, while the group's members still
    // exist.
    CPKeepingFailures([this] { BroadcastIsBeingDeletedUnclosed(); });
    // Another group may have become the current one in the meantime, so the global is cleared only
    // when it still designates this group.
    if (gUserPrefs == &AsUserDocument())
        gUserPrefs = nullptr;
}

// Second stage of the setup, to be called after construction. Currencies come first because
// SetUpDevises may move accounts to another currency ID, and the checks that follow should see the
// final IDs. The last two flags are not used here.
void ORVUserPreferences::IUserPreferences(bool isNew, bool importing, bool setUpCurrencies, bool, bool)
{
    if (setUpCurrencies)
        SetUpDevises();
    CheckResources();
    CheckComptes();
    OpeningAccepted();
    if (mTotaux)
        mTotaux->IUserTotaux();
    // A group that is being imported gets neither the default link nor the two default categories;
    // the remaining steps run for it as well.
    if (!importing) {
        AddDefaultExternLink();
        AddDefaultCategories();
    }
    AutoBackup();
    CheckBareme(isNew);
}

// Leaves the group with a currency under ID 1 whose rate and base are both 1, and with a currency
// that bears the euro's code. That may be the same record, or a separate one when the group's
// reference is another currency. On a group already in this state it writes nothing, so it can run
// at each opening.
void ORVUserPreferences::SetUpDevises()
{
    ORVUserDevisesSet& devises = GetDevises();
    CPString euroCode(kDeviseCodesList, 1);

    // The European currency unit became the euro.
    CPString oldCode(kOldEuroCode);
    // Only the name changes. The record keeps its ID, so accounts that refer to it by ID need no
    // update.
    if (const short xeu = IDOfName(devises, oldCode); xeu != 0)
        devises.SetResourceName(xeu, euroCode);

    if (!devises.ResourceExists(short(1))) {
        // An euro under another ID goes: the reference is always ID 1, and
        // no member may keep pointing at an ID a later currency may take.
        if (const short former = IDOfName(devises, euroCode); former != 0) {
            // Two passes: the first collects the IDs of the accounts that use the former currency,
            // the second rewrites them, which keeps the writes out of the walk by position. For
            // example, with the euro under ID 5 and accounts 3 and 8 using it, the first pass
            // keeps 3 and 8, and the second sets their currency to 1.
            ORVUserComptesSet& comptes = GetComptes();
            CPArray_T<short> users;
            const short count = comptes.GetResourcesCount();
            for (short n = 1; n <= count; ++n) {
                const short id = comptes.GetNthResource(n, false);
                UserCompte compte;
                comptes.GetResource(id, &compte);
                if (compte.devise == former)
                    users.AddItem(id);
            }
            for (unsigned int i = 1; i <= users.GetNumItems(); ++i) {
                short id = 0;
                users.GetArrayItem(i, &id);
                UserCompte compte;
                comptes.GetResource(id, &compte);
                compte.devise = 1;
                comptes.SetResource(id, compte);
            }
            // Comes after the accounts have been moved, so none is left pointing at a missing
            // currency, and before the new record is added, so the euro's code is not held by two
            // records at once.
            devises.RemoveResource(former);
        }
        Devise euro;
        CPStrCopy(CPString(kDeviseNamesList, 1), euro.monnaie, sizeof(euro.monnaie) - 1);
        CPStrCopy(CPString(kDeviseSymbolsList, 1), euro.symbol, sizeof(euro.symbol) - 1);
        devises.AddResource(1, euroCode, euro, nullptr);
    }

    Devise reference;
    devises.GetResource(1, &reference);
    // Rates are relative to the reference currency, so its own must be exactly 1 over 1. The value
    // 1.0 is exact in floating point, which makes the direct comparison reliable, and the record
    // is written only when it differs.
    if (reference.taux != 1.0 || reference.base != 1.0) {
        reference.taux = 1.0;
        reference.base = 1.0;
        devises.SetResource(1, reference);
    }

    // Looks at the name held by ID 1 to tell the two kinds of group apart. When it is already the
    // euro, or when the euro exists under another ID, nothing is added.
    unsigned char referenceCode[256] = {0};
    devises.GetResourceName(1, referenceCode);
    if (!CPSameBytes(referenceCode, euroCode) && IDOfName(devises, euroCode) == 0) {
        // A group kept in a former national currency: the euro at that
        // currency's fixed rate, or not set (rate 0) when it has none.
        Devise euro;
        double rate = 0;
        // On a negative answer the rate is put back to 0, whatever the call may have left in it,
        // since 0 is what marks a rate as not set.
        if (!CPIsDeviseZoneEuro(CPDeviseCodeFromName(referenceCode), &rate))
            rate = 0;
        euro.taux = rate;
        euro.base = 1.0;
        CPStrCopy(CPString(kDeviseNamesList, 1), euro.monnaie, sizeof(euro.monnaie) - 1);
        CPStrCopy(CPString(kDeviseSymbolsList, 1), euro.symbol, sizeof(euro.symbol) - 1);
        // ID 1 is taken by the group's reference currency here, so the euro gets a free ID.
        devises.AddResource(devises.GetUniqueID(), euroCode, euro, nullptr);
    }
}

bool ORVUserPreferences::FactureToAddressBook(Facture& facture, bool document, bool payment, bool settled,
                                              double amount)
{
    ORVUserServices* services = mContext.Services();
    return services && services->FactureToAddressBook(*this, facture, document, payment, settled, amount);
}

// Without services this throws, with a message for the user, whereas FactureToAddressBook simply
// answers false. A caller must therefore be ready for both an exception and a false result.
bool ORVUserPreferences::FactureToOperation(Facture& facture, ORVGroupCompteInterface& compte, unsigned* operation,
                                            OpStatus status, bool payment, bool partial, double amount)
{
    ORVUserServices* services = mContext.Services();
    if (!services) {
        unsigned char message[256];
        throw CPException(CPUtf8ToPString("Les documents ne peuvent pas être comptabilisés.", message));
    }
    return services->FactureToOperation(*this, facture, compte, operation, status, payment, partial, amount);
}

// Finds the account from its file, then hands over to the overload above. It answers false when
// the account cannot be obtained, and in that case nothing is posted.
bool ORVUserPreferences::FactureToOperation(Facture& facture, CPFileSpec file, unsigned* operation, OpStatus status,
                                            bool payment, bool partial, double amount)
{
    ORVGroupCompteInterface* compte = nullptr;
    if (!GetCompte(file, &compte, false))
        return false;
    return FactureToOperation(facture, *compte, operation, status, payment, partial, amount);
}

// The types passed here are the same four-character codes that the integrity answers use to route
// a change of ID, so a code has to be spelled alike in both places, including the trailing space
// of 'TVA '.
void ORVUserPreferences::CheckResources()
{
    CheckResources('CATE', GetCategories());
    CheckResources('AFFE', GetAffectations());
    CheckResources('MODE', GetModes());
    CheckResources('TVA ', GetTVAs());
    CheckResources('CLFO', GetTiers());
    CheckResources('AFFA', GetAffaires());
}

// Acts only on an empty list. One link of any kind is enough to prevent the addition, and a group
// whose links have all been removed gets the default one again the next time this runs.
void ORVUserPreferences::AddDefaultExternLink()
{
    CPResourceSet& links = GetExternLinks();
    if (links.GetResourcesCount() != 0)
        return;
    ORVExternLink link;
    link.type = 1;
    CPString name(kAddressBookName);
    links.AddResource(links.GetUniqueID(), name, &link, sizeof link, nullptr);
}

// Looks for the two special categories by their flags and not by their names, so one that the user
// has renamed still counts and is not added twice. The walk stops as soon as both have been found.
void ORVUserPreferences::AddDefaultCategories()
{
    ORVUserCategoriesSet& categories = GetCategories();
    bool hasFormation = false;
    bool hasTaxeChambre = false;
    const short count = categories.GetResourcesCount();
    for (short n = 1; n <= count && !(hasFormation && hasTaxeChambre); ++n) {
        Categorie categorie;
        categories.GetResource(categories.GetNthResource(n, false), &categorie);
        hasFormation = hasFormation || categorie.IsFormationProfessionnelle();
        hasTaxeChambre = hasTaxeChambre || categorie.IsTaxeChambre();
    }

    // Creates a category, sets its flag through the member function passed in, and files it under
    // the heading of the given name. When the group has no such heading the search gives 0 and the
    // category stays without a parent. A group that lacks only the training category thus gets
    // that one alone, under the taxes heading if there is one.
    auto add = [&](const char* name, const char* posteName, void (Categorie::*flag)()) {
        Categorie categorie;
        (categorie.*flag)();
        CPString categorieName(name);
        const short id = categories.GetUniqueID();
        categories.AddResource(id, categorieName, categorie, nullptr);
        ORVUserPostesSet& postes = GetPostes();
        if (const short poste = CPFindSameName(postes, CPString(posteName)); poste != 0)
            postes.SetSupResourceID(id, poste);
    };
    if (!hasFormation)
        add(kFormationName, kImpotsPosteName, &Categorie::SetFormationProfessionnelle);
    if (!hasTaxeChambre)
        add(kTaxeChambreName, kPersonnelPosteName, &Categorie::SetTaxeChambre);
}

// Modules are asked to keep their settings unless the container says it is letting the group go.
// With no container at all, the group is closed as a saved one.
void ORVUserPreferences::BroadcastIsBeingClosed()
{
    // A group let go unsaved is written no more.
    AnnounceClosing(!Application() || !Application()->IsLettingGo());
}

void ORVUserPreferences::BroadcastIsBeingDeletedUnclosed()
{
    AnnounceClosing(false);
}

// The order matters: modules end first, while the group can still take their records, then the
// dependants are deleted, and the listeners are told last. With endModules false, the step that
// writes settings is skipped and the rest is the same.
void ORVUserPreferences::AnnounceClosing(bool endModules)
{
    // The destructor comes here again after a normal closing, and this test keeps the dependants
    // from being deleted and the listeners from being told twice.
    if (mClosingAnnounced)
        return;
    // Each module keeps its settings in the group as it ends, while the
    // group is whole; their destructors write nothing.
    if (endModules) {
        // What a module writes as it ends is its layout (its window's
        // place, its table's settings, its print format): when the group's
        // file has no room left for it, the layout is given up rather than
        // the group's closing, which saves the group's own records.
        bool givenUp = false;
        // Runs one ending step on its own, so that a failure does not keep the next ones from
        // running. Only the error for a record that could not be added counts as a layout given
        // up; any other error is thrown again and left to CPKeepingFailures.
        const auto ending = [&givenUp](const auto& end) {
            CPKeepingFailures([&] {
                try {
                    end();
                } catch (const CPException& failure) {
                    if (failure.GetError() != kAddResourceFailedError)
                        throw;
                    givenUp = true;
                }
            });
        };
        // The pointers are copied before any module ends, because a module that leaves the list
        // through RemoveModule would shift the positions of those after it. Positions in the list
        // start at 1.
        std::vector<ORVModule*> modules;
        for (unsigned n = 1, count = GetModules().GetNumItems(); n <= count; ++n)
            modules.push_back(GetModules().GetObject(n));
        for (ORVModule* module : modules)
            ending([module] { module->Ending(); });
        // So do the windows of its own it deletes (a list's columns).
        ending([this] { EndAllDependants(); });
        // Told once, after all the modules have ended, however many of them lost their layout.
        if (givenUp)
            TellLayoutGivenUp();
    }
    DeleteAllDependants();
    // Every listener hears it even when one fails: it is not told again.
    mClosingUnsaved = !endModules;
    // Set before the message goes out, so that a listener that fails, or that leads back here,
    // finds the announcement already made.
    mClosingAnnounced = true;
    BroadcastMessage(kORVUserMessage, kORVUserIsBeingClosed, this);
}

void ORVUserPreferences::TellLayoutGivenUp()
{
    unsigned char name[256] = {0};
    GetName(name);
    ORVTellLayoutsGivenUp(mLayoutsGivenUpTold,
                          "La pr\u00E9sentation des fen\u00EAtres du groupe \u00AB ^1 \u00BB n'a pas pu \u00EAtre "
                          "enregistr\u00E9e : sa liste de noms (64 Ko) est pleine. Supprimez des tiers ou des "
                          "cat\u00E9gories pour lui rendre de la place.",
                          name);
}

void ORVUserPreferences::BringToFront()
{
    DoUserShowComptes();
    BroadcastMessage(kORVUserMessage, kORVUserBringToFront, this);
}

// The group is itself a window owner under the supervisor it was built with, and it serves in turn
// as the supervisor of its own windows. It therefore returns itself here and not mSupervisor.
CPPlateformWindowOwnerSupervisor& ORVUserPreferences::GetWindowOwnerSupervisor()
{
    return *this;
}

// Sets

ORVUserTitresSet& ORVUserPreferences::GetTitres() const
{
    return *mTitres;
}

// When the color does not exist, both outputs are left as they were. The name may be null if it is
// not wanted; otherwise it needs room for a full Pascal string, 256 bytes with its length byte.
bool ORVUserPreferences::GetColor(short id, RGBColor* color, unsigned char* name)
{
    ORVUserColorsSet& colors = GetColors();
    if (!colors.ResourceExists(id))
        return false;
    colors.GetResource(id, color);
    if (name)
        colors.GetResourceName(id, name);
    return true;
}

// Fills the list in the order of the group's accounts, after emptying it. An account is left out
// when it cannot be obtained, when its entry is not marked as a securities account, or when it is
// being closed. The list holds plain pointers, so it should not be kept beyond the life of the
// accounts.
void ORVUserPreferences::GetTitresComptes(std::vector<ORVCompteInterface*>& comptes)
{
    comptes.clear();
    for (short position = 1, count = GetNbOfComptes(); position <= count; ++position) {
        ORVGroupCompteInterface* compte = nullptr;
        if (!GetNthCompte(position, &compte, false) || !compte)
            continue;
        UserCompte entry;
        if (!GetCompteInfos(position, &entry) || !entry.titres)
            continue;
        if (compte->IsBeingClosed())
            continue;
        comptes.push_back(compte);
    }
}

// Alias resources

bool ORVUserPreferences::MakeAliasResource(CPFileSpec* relativeTo, CPFileSpec& file, short* id)
{
    // The alias methods here all supply the group's own handler and version, so that an alias is
    // created, found, updated and deleted under the same version.
    return CPMakeAliasResource(relativeTo, file, GetAliasHandler(), id, GetAliasVersion());
}

bool ORVUserPreferences::MakeAliasResourceWithID(CPFileSpec* relativeTo, CPFileSpec& file, short id)
{
    return CPMakeAliasResourceWithID(relativeTo, file, GetAliasHandler(), id, GetAliasVersion());
}

bool ORVUserPreferences::AliasResourceIsPresent(short id)
{
    return CPAliasResourceIsPresent(GetAliasHandler(), id, GetAliasVersion());
}

bool ORVUserPreferences::UpdateAliasResource(short id, CPFileSpec* relativeTo, CPFileSpec& file)
{
    return CPUpdateAliasResource(GetAliasHandler(), id, relativeTo, file, GetAliasVersion());
}

bool ORVUserPreferences::DeleteAliasResource(short id)
{
    return CPDeleteAliasResource(GetAliasHandler(), id, GetAliasVersion());
}

bool ORVUserPreferences::ResolveAliasResource(short id, bool askUser, unsigned char* prompt, unsigned int* fileTypes,
                                              short typeCount, CPFileSpec* relativeTo, CPFileSpec* out)
{
    return CPResolveAliasResource(GetAliasHandler(), id, askUser, prompt, fileTypes, typeCount, relativeTo, out,
                                  GetAliasVersion());
}

// Models

bool ORVUserPreferences::LoadDefaultModel(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                                          CPResourceStructure& structure)
{
    return ORVImportModelData(kind, name, set, structure);
}

// Drops the answer, so a caller that needs to know whether the model was loaded has to call
// LoadDefaultModel.
void ORVUserPreferences::LoadDefaultData(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                                         CPResourceStructure& structure)
{
    LoadDefaultModel(kind, name, set, structure);
}

// Preference blocks

void ORVUserPreferences::LoadPreferences()
{
    // The blocks belong to this group, but the positions below go into globals shared by all open
    // groups, so the group loaded last decides them.
    mPrefs->Load();
    ORVUserDialogPosSet& positions = GetDialogPos();
    for (const DialogPosition& dialog : kDialogPositions)
        positions.ReadResource(dialog.id, dialog.position);
}

bool ORVUserPreferences::IsPreferenceBlockID(short id)
{
    return ORVGroupPreferenceBlocks::IsBlockID(id);
}

// Takes the same table as the loading, so each position is written back under the ID it was read
// from, together with its name.
void ORVUserPreferences::SavePreferences()
{
    mPrefs->Save();
    ORVUserDialogPosSet& positions = GetDialogPos();
    for (const DialogPosition& dialog : kDialogPositions) {
        CPString name(dialog.name);
        positions.WriteResource(dialog.id, name, *dialog.position);
    }
}

// Copies

void ORVUserPreferences::CopyToFile(CPFileSpec&, CPDialDialog*, std::uint32_t, bool)
{
    // Only a group kept in a file can copy itself; answering as if the copy
    // were made would leave the user believing a save exists.
    unsigned char message[256];
    throw CPException(CPUtf8ToPString("Ce groupe de comptes ne peut pas être copié.", message));
}

// Without services it throws a short, not a CPException, so a handler for CPException alone does
// not catch it. This happens before the cursor is changed, so there is nothing to restore on that
// path. The last argument is not used.
void ORVUserPreferences::CopyToUserPrefs(ORVUserPreferences& target, CPDialDialog* progress, long options, long)
{
    ORVUserServices* services = mContext.Services();
    if (!services)
        throw short(1);
    // Each push needs its pop, whether the copy succeeds or throws. The handler restores the
    // cursor and then lets the original exception go on to the caller.
    CPPushCursor(2);
    try {
        services->CopyUserPrefs(*this, target, progress, options);
    } catch (...) {
        CPPopCursor();
        throw;
    }
    CPPopCursor();
}

// Settings

Point ORVUserPreferences::GetEnumerationPos() const
{
    // The stored point goes through CPCheckWindowPos at each reading and not once at loading, so
    // the answer follows the screen as it is now.
    return CPCheckWindowPos(gEnumerationDialogPos);
}

Point ORVUserPreferences::GetPreferencesPos() const
{
    return CPCheckWindowPos(gPreferencesDialogPos);
}

Point ORVUserPreferences::GetOperationPos() const
{
    return CPCheckWindowPos(gOperationDialogPos);
}

Point ORVUserPreferences::GetSousOperationPos() const
{
    return CPCheckWindowPos(gSousOperationDialogPos);
}

void ORVUserPreferences::GetUserAddress(ORVUserAddress* out) const
{
    *out = mPrefs->Blocks().address.userAddress;
}

void ORVUserPreferences::SetUserAddress(const ORVUserAddress& address)
{
    // Changes the block in memory only. Nothing is written or broadcast here, so a caller that
    // wants either has to see to it.
    mPrefs->Blocks().address.userAddress = address;
}

// Display settings

short ORVUserPreferences::GetDecimals() const
{
    return mHeader.display.decimales;
}

bool ORVUserPreferences::GetThousands() const
{
    // The switches are stored as numbers: the setters write 1 or 0, and the getters take any value
    // other than 0 as true.
    return mHeader.display.milliers != 0;
}

short ORVUserPreferences::GetTitresQtyDecimals() const
{
    return mHeader.display.titresQtyDecimals;
}

short ORVUserPreferences::GetResultsDecimals() const
{
    return mHeader.display.resultDecimals;
}

bool ORVUserPreferences::GetColumnsSep() const
{
    return mHeader.display.columnsSep != 0;
}

bool ORVUserPreferences::GetLinesSep() const
{
    return mHeader.display.linesSep != 0;
}

bool ORVUserPreferences::GetLinesListing() const
{
    return mHeader.display.linesListing != 0;
}

// Stores the value as given, with no range check, then broadcasts the whole header. The setters
// for securities quantities and for results send this same code, so a listener cannot tell from
// the code which count changed and has to read the header again.
void ORVUserPreferences::SetDecimals(short decimals)
{
    mHeader.display.decimales = decimals;
    BroadcastMessage(kORVUserMessage, kORVUserDecimalsChanged, &mHeader);
}

void ORVUserPreferences::SetThousands(bool thousands)
{
    mHeader.display.milliers = thousands ? 1 : 0;
    BroadcastMessage(kORVUserMessage, kORVUserThousandsChanged, &mHeader);
}

void ORVUserPreferences::SetTitresQtyDecimals(short decimals)
{
    mHeader.display.titresQtyDecimals = decimals;
    BroadcastMessage(kORVUserMessage, kORVUserDecimalsChanged, &mHeader);
}

void ORVUserPreferences::SetResultsDecimals(short decimals)
{
    mHeader.display.resultDecimals = decimals;
    BroadcastMessage(kORVUserMessage, kORVUserDecimalsChanged, &mHeader);
}

// Here the message carries the address of the bool argument and not the header, as it also does
// for the two line settings below. A listener must read it as a bool during the call, because the
// argument is gone once the setter returns.
void ORVUserPreferences::SetColumnsSep(bool separators)
{
    mHeader.display.columnsSep = separators ? 1 : 0;
    BroadcastMessage(kORVUserMessage, kORVUserColumnsSepChanged, &separators);
}

void ORVUserPreferences::SetLinesSep(bool separators)
{
    mHeader.display.linesSep = separators ? 1 : 0;
    BroadcastMessage(kORVUserMessage, kORVUserLinesSepChanged, &separators);
}

void ORVUserPreferences::SetLinesListing(bool listing)
{
    mHeader.display.linesListing = listing ? 1 : 0;
    BroadcastMessage(kORVUserMessage, kORVUserLinesListingChanged, &listing);
}

// Extra budget values

namespace {

// Items sort by year, then month.
std::int64_t CompareMonths(const PosteExtraItem& key, const PosteExtraItem& item, unsigned int, void*)
{
    // The year decides first, so December 2023 comes before January 2024 although its month number
    // is higher. The two -1 and 1 answers are written out because only the sign and zero matter to
    // a sorted search.
    if (key.year != item.year)
        return key.year < item.year ? -1 : 1;
    if (key.month != item.month)
        return key.month < item.month ? -1 : 1;
    return 0;
}

// The place of the item of that month: true with `exact` when there is one,
// else the place it goes (0 past the end).
unsigned int FindMonth(const CPArray_T<PosteExtraItem>& items, unsigned short month, unsigned short year, bool* exact)
{
    unsigned int position = 0;
    *exact = false;
    // The items must already be in order for the search to work. With January, March and May 2024
    // in the list, March gives 2 and exact, February gives 2 and not exact, so it goes in before
    // March, and June gives 0, so it goes at the end.
    if (!items.FindSortedItem(PosteExtraItem(month, year), nullptr, &CompareMonths, &position, exact))
        return 0;
    return position;
}

}  // namespace

// False means either that the heading has no extra record or that the record has nothing for that
// month. In both cases the item is left untouched.
bool ORVUserPreferences::GetBudgetExtra(short posteID, unsigned short month, unsigned short year, PosteExtraItem* item)
{
    ORVUserPostesExtraSet& extras = GetPostesExtra();
    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    if (!extras.ReadResource(posteID, &header, items))
        return false;
    bool exact = false;
    const unsigned int position = FindMonth(items, month, year, &exact);
    if (!exact)
        return false;
    items.GetArrayItem(position, item);
    return true;
}

void ORVUserPreferences::SetBudgetExtra(short posteID, unsigned short month, unsigned short year,
                                        const PosteExtraItem& item)
{
    ORVUserPostesExtraSet& extras = GetPostesExtra();
    ORVUserPostesSet& postes = GetPostes();
    // The heading must exist, since its extra record takes both its ID and its name. As in
    // CopyToUserPrefs, what is thrown is a short.
    if (!postes.ResourceExists(posteID))
        throw short(1);

    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    // The extra record is created when a heading gets its first value. It is added empty, and the
    // call at the end of the method writes it again with the item in it.
    if (!extras.ResourceExists(posteID)) {
        unsigned char name[256] = {0};
        postes.GetResourceName(posteID, name);
        extras.AddResource(posteID, name, header, items, nullptr);
    } else {
        extras.GetResource(posteID, &header, items);
    }

    // The item is stored under the month and year it is filed at.
    PosteExtraItem stored = item;
    // The search below uses these two values. Had the caller's item kept a different month, it
    // would be stored out of order and later searches could miss it.
    stored.month = month;
    stored.year = year;
    bool exact = false;
    const unsigned int position = FindMonth(items, month, year, &exact);
    // Replacing on an exact match keeps a single item per month. The two other branches, inserting
    // at the place found or adding at the end, keep the list sorted for the next search.
    if (exact)
        items.SetArrayItem(position, stored);
    else if (position != 0)
        items.InsertItem(position, stored);
    else
        items.AddItem(stored);
    extras.SetResource(posteID, header, items);
}

// Settings and reports

void ORVUserPreferences::EditParametres(void* data)
{
    ORVUserPrefsTabFormDialog(*this, &mDefaultPrefsPane, data);
}

// Writes one method of the group that forwards to the method of the same name in the report maker.
// The maker is asked for at each call, and when there is none the method returns null, so callers
// have to test the result before printing.
#define ORV_REPORT_MAKER(Maker, Infos)                                                          \
    std::unique_ptr<CPPrintable> ORVUserPreferences::Maker(Infos& infos, CPPrintFormat& format) \
    {                                                                                           \
        ORVUserReportMaker* maker = ORVGetUserReportMaker();                                    \
        return maker ? maker->Maker(*this, infos, format) : nullptr;                            \
    }

ORV_REPORT_MAKER(MakeDossierComptable, ORVDossierComptableInfos)
ORV_REPORT_MAKER(MakeJournaux, ORVExportComptableInfos)
ORV_REPORT_MAKER(MakeGrandLivre, ORVExportComptableInfos)
ORV_REPORT_MAKER(MakeBalance, ORVExportComptableInfos)
ORV_REPORT_MAKER(MakeCategoriesReport, ORVCategoriesReportInfos)
ORV_REPORT_MAKER(MakeTiersReport, ORVTiersReportInfos)
ORV_REPORT_MAKER(MakeTVAReport, ORVTVAReportInfos)
ORV_REPORT_MAKER(MakeHonorairesReport, ORVHonorairesReportInfos)

#undef ORV_REPORT_MAKER

// Open modules

namespace {

// Bounds for the two lookups by type further down. Types count from 0, so 3 is the last balance
// sheet type and 5 the last third-party type; they must not exceed the sizes of the registry's
// arrays.
constexpr TypeOfBilan kBilanTypes = 4;
constexpr TypeOfTiers kTiersTypes = 6;

}  // namespace

// Adding the same module twice keeps a single entry, so one RemoveModule is enough to undo it. A
// null module is ignored.
void ORVUserPreferences::AddModule(ORVModule* module)
{
    if (module)
        mFacets->modules.AddUniqueObject(module);
}

void ORVUserPreferences::RemoveModule(ORVModule* module)
{
    mFacets->modules.RemoveObject(module);
}

// The position may be null when the caller only wants to know whether the module is in the list.
// It is not written when the answer is false.
bool ORVUserPreferences::GetModuleIndex(ORVModule* module, unsigned* position) const
{
    unsigned index = 0;
    if (!module || !mFacets->modules.FindObject(module, &index))
        return false;
    if (position)
        *position = index;
    return true;
}

ORVUserModuleRegistry& ORVUserPreferences::GetModuleRegistry()
{
    return mFacets->registry;
}

CPObjectArray_T<ORVModule>& ORVUserPreferences::GetModules()
{
    return mFacets->modules;
}

// Adds to the list the records that may still be written to the group after now, such as those the
// modules write as they end, so that room can be counted for them in advance. Nothing is written
// here.
void ORVUserPreferences::AddLaterRecords(std::vector<ResourceWrite>& records)
{
    for (unsigned n = 1, count = GetModules().GetNumItems(); n <= count; ++n)
        GetModules().GetObject(n)->AddEndingRecords(records);
    // The place of a window of its own opened later, named after the
    // window's title (up to 255 characters): the group keeps room for one
    // more, whatever it holds.
    ORVWindowPosSet& places = GetWindowPos();
    // Finds the lowest free ID: with places 1, 2 and 4 in use, it stops at 3.
    short next = 1;
    while (places.ResourceExists(next))
        ++next;
    // The 256 is the longest name, 255 characters, plus its length byte.
    records.push_back(ResourceWrite{places.GetType(), next, 256, sizeof(CPWindowPos)});
    // The first record of a kind the group holds none of yet adds a type
    // after the group's lists, which all the lists' references must leave
    // within reach.
    CPResourceSet* const layouts[] = {&GetTablePrefs(), &GetPageSetup(), &GetModuleDisplayPrefs(), &GetDialogPos(),
                                      &GetListColumns()};
    // Only the type counts here, so the record has an empty name and no data. The window places
    // are not in this list because the record added just above already brings in their type.
    for (CPResourceSet* set : layouts)
        if (set->GetResourcesCount() == 0)
            records.push_back(ResourceWrite{set->GetType(), 1, 0, 0});
}

ORVUserModule* ORVUserPreferences::GetUserComptes() const
{
    // This getter and those that follow return what the registry holds and create nothing, so a
    // caller must be ready for a null module.
    return mFacets->registry.comptes;
}

ORVUserModule* ORVUserPreferences::GetUserSoldes() const
{
    return mFacets->registry.soldes;
}

ORVUserModule* ORVUserPreferences::GetUserAffectations() const
{
    return mFacets->registry.affectations;
}

ORVUserModule* ORVUserPreferences::GetUserBilanCroise() const
{
    return mFacets->registry.bilanCroise;
}

ORVUserModule* ORVUserPreferences::GetUserFiltres() const
{
    return mFacets->registry.filtres;
}

ORVUserModule* ORVUserPreferences::GetUserTresor() const
{
    return mFacets->registry.tresor;
}

ORVUserModule* ORVUserPreferences::GetUserTitres() const
{
    return mFacets->registry.titres;
}

ORVUserModule* ORVUserPreferences::GetUserBudget() const
{
    return mFacets->registry.budget;
}

ORVUserModule* ORVUserPreferences::GetUserAffaires() const
{
    return mFacets->registry.affaires;
}

ORVUserModule* ORVUserPreferences::GetUserImmos() const
{
    return mFacets->registry.immos;
}

ORVUserModule* ORVUserPreferences::GetUserPlan() const
{
    return mFacets->registry.plan;
}

ORVUserModule* ORVUserPreferences::GetUserTdB() const
{
    return mFacets->registry.tdb;
}

ORVUserModule* ORVUserPreferences::GetUserFactures() const
{
    return mFacets->registry.factures;
}

ORVUserModule* ORVUserPreferences::GetUserVentesParArticles() const
{
    return mFacets->registry.ventesParArticles;
}

ORVUserModule* ORVUserPreferences::GetUserVentesParClients() const
{
    return mFacets->registry.ventesParClients;
}

ORVUserModule* ORVUserPreferences::GetUserTVA() const
{
    return mFacets->registry.tva;
}

ORVUserModule* ORVUserPreferences::GetUserBilan(TypeOfBilan type) const
{
    // The test keeps the index inside the array: type 3 reads the last entry, and type 4 gives
    // null without touching the registry.
    return type < kBilanTypes ? mFacets->registry.bilans[type] : nullptr;
}

ORVUserModule* ORVUserPreferences::GetUserTiers(TypeOfTiers type) const
{
    return type < kTiersTypes ? mFacets->registry.tiers[type] : nullptr;
}

// Notes and scales

bool ORVUserPreferences::SetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                                 ORVSmallNoteInfos& infos)
{
    // The services are asked for at each call and not kept, so they may appear or go away during
    // the life of the group. Without them SetNote and GetNote answer false, while ClearNote does
    // nothing.
    ORVUserServices* services = mContext.Services();
    return services && services->SetNote(*this, kind, firstID, secondID, text, infos);
}

bool ORVUserPreferences::GetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                                 ORVSmallNoteInfos& infos)
{
    ORVUserServices* services = mContext.Services();
    return services && services->GetNote(*this, kind, firstID, secondID, text, infos);
}

void ORVUserPreferences::ClearNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID)
{
    if (ORVUserServices* services = mContext.Services())
        services->ClearNote(*this, kind, firstID, secondID);
}

void ORVUserPreferences::CheckBareme(bool isNew)
{
    if (ORVUserServices* services = mContext.Services())
        services->CheckBareme(*this, isNew);
}

// Does nothing at this level. It has to exist because the member accounts role calls it through
// its checkResource answer.
void ORVUserPreferences::CheckResource(unsigned int, void*, unsigned int) {}

// Messages (the commands are in ORVUserCommands.cpp)

void ORVUserPreferences::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    ListenToComptes(from, message, code, data);
}

// Batches

ORVStackUserPrefsLoad::ORVStackUserPrefsLoad(ORVUserPreferences& group) : mGroup(&group)
{
    // Marks the start of a batch for the listeners; the matching end is sent by End or, failing
    // that, by the destructor. The group must outlive this object, which only keeps a pointer to
    // it.
    mGroup->BroadcastMessage(kORVUserMessage, kORVUserLoadStarts, nullptr);
}

void ORVStackUserPrefsLoad::End()
{
    // The flag is raised before the message is sent, so a second call does nothing, and if a
    // listener throws, the destructor does not send the end again.
    if (std::exchange(mEnded, true))
        return;
    mGroup->BroadcastMessage(kORVUserMessage, kORVUserLoadEnds, nullptr);
}

ORVStackUserPrefsLoad::~ORVStackUserPrefsLoad()
{
    // Covers a scope left early, by a return or an exception. An exception must not leave a
    // destructor, so failures go to CPKeepingFailures here; code that wants to receive them has to
    // call End itself.
    if (!mEnded)
        CPKeepingFailures([this] { End(); });
}
