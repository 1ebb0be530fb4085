/*
 * Carries out on a group what the 2035 import asks for: it checks that the additions fit, puts
 * records into the group's lists under fresh ids, and makes member accounts. CreateCompte creates
 * the file, adds it to the group, then hands the open account over inside an OpenCompte, through
 * which the import fills it. That object owns the account until Close, which ends the bulk change,
 * closes the file and deletes the account. Failures this code words itself leave as a CPException
 * through Fail.
 */
#include "app/group/interchange/ORVUserABC2035Target.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupRoom.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The group's module of VAT statements.
constexpr unsigned char kTVAModule = 13;

// The record is handed over as its raw bytes, sizeof(T) of them, so T must be the very type the
// set holds. The returned id is what other records use to refer to this one. The name is a Pascal
// string: a length byte and at most 255 more, which fills the buffer exactly.
template <class T>
short AddNamed(CPResourceSet& set, const unsigned char* name, const T& record)
{
    unsigned char copy[256];
    CPStrCopy(name, copy);
    const short id = set.GetUniqueID();
    set.AddResource(id, copy, &record, sizeof(T), nullptr);
    return id;
}

[[noreturn]] void Fail(const char* utf8)
{
    unsigned char text[256];
    throw CPException(CPUtf8ToPString(utf8, text));
}

ORVProImportNames NamesOf(CPResourceSet& set)
{
    ORVProImportNames names;
    const short count = set.GetResourcesCount();
    // A negative count cast to an unsigned size would ask for an enormous reservation, so it
    // becomes 0; the loop, whose positions start at 1, then does not run either.
    names.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    unsigned char name[256];
    for (short n = 1; n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        names.emplace_back(CPPascalBytes(set.GetResourceName(id, name)), id);
    }
    return names;
}

// A new member account, open until Close; its stores are one bulk change.
class OpenCompte : public ORVProImportCompte {
public:
    // The start message sent here opens the bulk change and is paired with the end message in
    // Close, so one object stands for one bulk change.
    explicit OpenCompte(ORVCompte& compte) : mCompte(&compte)
    {
        mCompte->BroadcastMessage(kORVCompteMessage, kORVCompteLoadStarts, nullptr);
    }
    ~OpenCompte() override
    {
        // An exception leaving a destructor would end the program. After an explicit Close the
        // pointer is already null and nothing happens here.
        try {
            Close();
        } catch (...) {
            // Close is called before, where its failure is told.
        }
    }

    void SetReportValues(const MontantSet& values) override { mCompte->SetReportValues(values); }
    void GetBanqueInfos(ORVCompteBanqueInfos* infos) override { mCompte->GetBanqueInfos(infos); }
    void SetBanqueInfos(const ORVCompteBanqueInfos& infos) override { mCompte->SetBanqueInfos(infos); }
    void GetExportComptable(ORVExportComptableInfos* infos) override { mCompte->GetPrefs(infos); }
    void SetExportComptable(const ORVExportComptableInfos& infos) override { mCompte->SetPrefs(infos); }

    short AddCategorie(const unsigned char* name, const Categorie& record) override
    {
        return AddNamed(mCompte->GetCategories(), name, record);
    }
    short AddTiers(const unsigned char* name, const UserTiers& record) override
    {
        return AddNamed(mCompte->GetTiers(), name, record);
    }
    short AddTauxTVA(const unsigned char* name, const TauxTVA& record) override
    {
        return AddNamed(mCompte->GetTVAs(), name, record);
    }
    short AddOperationAuto(const unsigned char* name, const OperationAuto& record) override
    {
        return AddNamed(mCompte->GetOpAutomatiques(), name, record);
    }
    ORVProImportNames GetCategoriesNames() override { return NamesOf(mCompte->GetCategories()); }
    ORVProImportNames GetTiersNames() override { return NamesOf(mCompte->GetTiers()); }
    ORVProImportNames GetTauxTVANames() override { return NamesOf(mCompte->GetTVAs()); }
    double GetTaux(short id) override
    {
        TauxTVA taux;
        mCompte->GetTVAs().GetResource(id, &taux, sizeof(taux));
        return taux.GetTaux();
    }

    unsigned int AddOperation(Operation& operation) override
    {
        unsigned int position = 0;
        mCompte->AddOperation(operation, &position, false);
        // This position is the handle for the operation: GetOperation, ModifyOperation and
        // AddSousOperation take it to reach the same one.
        return position;
    }
    void GetOperation(unsigned int position, Operation* operation) override
    {
        // Throwing keeps the import from going on with a record that was not filled.
        if (!mCompte->GetOperation(position, operation))
            throw CPException(short(2));
    }
    void ModifyOperation(unsigned int position, Operation& operation) override
    {
        mCompte->ModifyOperation(position, operation);
    }
    void AddSousOperation(unsigned int position, SousOperation& line) override
    {
        unsigned int linePosition = 0;
        mCompte->AddSousOperation(position, line, &linePosition);
    }

    // The bulk change ends (putting its stores on disk), the account writes
    // its closing records and is deleted, whatever fails on the way.
    void Close() override
    {
        if (!mCompte)
            return;
        ORVCompte* compte = mCompte;
        // Cleared before anything can throw, so a second Close, the destructor's included, returns
        // at once instead of deleting the account twice.
        mCompte = nullptr;
        bool closed = false;
        try {
            compte->BroadcastMessage(kORVCompteMessage, kORVCompteLoadEnds, nullptr);
            closed = compte->CloseFile();
        } catch (...) {
            delete compte;
            throw;
        }
        delete compte;
        // Told only after the delete, so a refused closing does not leak the account.
        if (!closed)
            Fail("Le compte n'a pas pu \u00EAtre ferm\u00E9.");
    }

private:
    ORVCompte* mCompte;  // owned until Close
};

}  // namespace

bool ORVUserABC2035Target::HasRoomFor(const ORVProGroupAdditions& additions)
{
    ORVUserStore& store = ORVUserStoreOf(mGroup);
    // The additions are only noted in this plan; no list of the group changes while the question
    // is asked.
    ORVGroupAdditions planned;
    const auto note = [&](CPResourceSet& set, const std::vector<std::string>& names, std::size_t size) {
        unsigned char name[256];
        // Each name counts as one record of the given size, noted under id 0 because no id is
        // drawn until the record is added.
        for (const std::string& each : names)
            planned.Note(set, 0, CPSetPascalBytes(name, each), size);
    };
    note(store.GetCategories(), additions.categories, sizeof(Categorie));
    note(store.GetCatFamilies(), additions.families, sizeof(UserCatFamily));
    note(store.GetTiers(), additions.tiers, sizeof(UserTiers));
    note(store.GetTVAs(), additions.tauxTVA, sizeof(TauxTVA));
    // Without a list the assets are left out of the count; the first one to be added then throws
    // in AddImmobilisation.
    if (mImmobilisations)
        note(*mImmobilisations, additions.immobilisations, sizeof(Immobilisation));
    note(store.GetComptes(), additions.comptes, sizeof(UserCompte));
    if (planned.Fit(store))
        return true;
    ORVTellGroupRecordsDoNotFit(store, planned.Count(), planned.NameBytes());
    return false;
}

short ORVUserABC2035Target::AddCategorie(const unsigned char* name, const Categorie& record)
{
    return AddNamed(ORVUserStoreOf(mGroup).GetCategories(), name, record);
}

short ORVUserABC2035Target::FindFamily(const unsigned char* name)
{
    // Names are compared byte for byte, so a difference in case makes another family. With
    // duplicates the first in list order wins, and 0 means none was found.
    for (const auto& [family, id] : NamesOf(ORVUserStoreOf(mGroup).GetCatFamilies()))
        if (family == CPPascalBytes(name))
            return id;
    return 0;
}

short ORVUserABC2035Target::AddFamily(const unsigned char* name)
{
    return AddNamed(ORVUserStoreOf(mGroup).GetCatFamilies(), name, UserCatFamily());
}

void ORVUserABC2035Target::MoveIntoFamily(short categorie, short family)
{
    CPResourceSet& families = ORVUserStoreOf(mGroup).GetCatFamilies();
    // A category with no entry among the families stays where it is.
    short from = 0;
    if (!families.GetSubResourceIndex(categorie, &from))
        return;
    // Taking the entry out first moves a family after it one place up.
    const short parent = families.GetResourceIndex(family, true);
    // The entry lands just below its family. From 7 with the family at 3, the target is 4. From 2
    // with the family at 5, removal shifts the family to 4, so the target is 5, without the extra
    // one.
    families.MoveResourceTo(from, static_cast<short>(parent + (parent < from ? 1 : 0)));
}

short ORVUserABC2035Target::AddTiers(const unsigned char* name, const UserTiers& record)
{
    return AddNamed(ORVUserStoreOf(mGroup).GetTiers(), name, record);
}

short ORVUserABC2035Target::AddTauxTVA(const unsigned char* name, const TauxTVA& record)
{
    return AddNamed(ORVUserStoreOf(mGroup).GetTVAs(), name, record);
}

short ORVUserABC2035Target::AddImmobilisation(const unsigned char* name, const Immobilisation& record)
{
    if (!mImmobilisations)
        Fail("Ce groupe n'a pas de liste d'immobilisations.");
    return AddNamed(*mImmobilisations, name, record);
}

bool ORVUserABC2035Target::FileNameTaken(const std::string& fileName)
{
    CPFileSpec file;
    ORVUserStoreOf(mGroup).GetFileSpec(&file);
    // A group without a file, or a name that cannot be set, counts as taken, so the caller does
    // not go on with a name no account could be made under.
    if (file.IsEmpty() || !CPSetFileName(&file, fileName))
        return true;
    // A folder blocks the name as much as a file does.
    return CPIsFile(file) || CPIsFolder(file);
}

std::unique_ptr<ORVProImportCompte> ORVUserABC2035Target::CreateCompte(const std::string& fileName, bool prive)
{
    CPFileSpec file;
    ORVUserStoreOf(mGroup).GetFileSpec(&file);
    // The new file's path is the group's own with the last part replaced, so the group must
    // already have a file in a folder. This refusal and the container's return null; a group that
    // does not accept the account throws instead.
    if (file.IsEmpty() || !file.GetPath().has_parent_path() || !CPSetFileName(&file, fileName)) {
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
        return nullptr;
    }
    ORVCompteDocumentInterface* created = nullptr;
    // The container tells its own failures.
    if (!gContainer || !gContainer->CreateCompteFile(file, &created, true) || !created)
        return nullptr;
    auto* compte = ORVCompteOf(created);
    // A created document without an account behind it also gives id 0, so both failures share the
    // clean-up below.
    const short id = compte ? ORVUserDocumentOf(mGroup).AddCompte(file, 0) : 0;
    if (id == 0) {
        // Nothing of an account the group cannot hold stays beside it.
        created->Destroy();
        // The document is destroyed before its file is deleted. The plain delete is the fallback
        // when the container does not remove the file.
        if (!gContainer->DeleteCompteFile(file))
            CPDeleteFile(file);
        Fail("Le compte n'a pas pu \u00EAtre ajout\u00E9 au groupe.");
    }
    // From here the wrapper owns the account: if the module change below throws, its destructor
    // still closes it.
    std::unique_ptr<ORVProImportCompte> open = std::make_unique<OpenCompte>(*compte);
    short position = 0;
    // AddCompte returned an id while CheckModule takes a position, hence the lookup.
    if (prive && ORVUserDocumentOf(mGroup).GetCompteIndex(id, &position))
        ORVGroupMembersOf(mGroup).CheckModule(position, kTVAModule, false);
    return open;
}
