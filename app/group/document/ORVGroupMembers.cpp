// The group's member accounts: finding, resolving, opening, adding and
// removing them, their take-part flags and currency, the summary cached when
// one closes and the reconciliation of an opened account's lists with the
// group's.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVCompteFileType.h"
#include "app/application/ORVContainer.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupContext.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVGroupRoom.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPStringUtils.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserTiers.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVMontant.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPSameName.h"
#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"
#include "system/FileSystem.h"

namespace {

// What shows that a member file has changed since it failed to open: for
// the file, its two forks beside it and its lock, whether each is there,
// its size and its time of change.
std::vector<std::int64_t> MemberFileState(const CPFileSpec& file)
{
    const std::filesystem::path path = file.GetPath();
    std::vector<std::int64_t> state;
    for (const std::filesystem::path& item :
         {path, ResourceForkPath(path), AppleDoublePath(path), LockFilePath(path)}) {
        std::error_code error;
        const bool there = std::filesystem::is_regular_file(item, error);
        const std::uintmax_t size = there ? std::filesystem::file_size(item, error) : 0;
        const auto changed = there ? std::filesystem::last_write_time(item, error) : std::filesystem::file_time_type{};
        state.push_back(there ? 1 : 0);
        state.push_back(error ? -1 : static_cast<std::int64_t>(size));
        state.push_back(error ? -1 : static_cast<std::int64_t>(changed.time_since_epoch().count()));
    }
    return state;
}

// "Indiquez où se trouve “^1”" (270, 15), used when the list lacks it.
constexpr short kLocateList = 270;
constexpr short kLocatePrompt = 15;
constexpr const char* kLocateFallback = "Indiquez o\x9D se trouve \xD2^1\xD3";
// "Veuillez indiquer le compte :" (353, 82).
constexpr short kChooseComptePrompt = 82;

// Kinds of module and the flag of the entry that decides each.
enum class ModuleFlag {
    AllAnalyses,
    Always,
    Never,
    Solde,
    Tresor,
    Bilan,
    Filters,
    Titres,
    Budget,
    Echeancier,
    Save,
    Pro
};

constexpr ModuleGlobal kLastModuleKind = 25;

ModuleFlag FlagOfKind(ModuleGlobal kind)
{
    switch (kind) {
        case 0: return ModuleFlag::AllAnalyses;
        case 1:
        case 2:
        case 10:
        case 18:
        case 19:
        case 20: return ModuleFlag::Always;
        case 3: return ModuleFlag::Solde;
        case 4: return ModuleFlag::Tresor;
        case 5:
        case 14:
        case 15:
        case 16:
        case 17:
        case 21:
        case 23:
        case 24: return ModuleFlag::Bilan;
        case 6: return ModuleFlag::Filters;
        case 7: return ModuleFlag::Titres;
        case 8: return ModuleFlag::Budget;
        case 9: return ModuleFlag::Echeancier;
        case 11: return ModuleFlag::Save;
        case 12:
        case 13:
        case 25: return ModuleFlag::Pro;
        default:  // 22 and every kind above 25
            return ModuleFlag::Never;
    }
}

// The entry's field behind a settable flag; null for the others.
Boolean* FieldOfFlag(UserCompte& compte, ModuleFlag flag)
{
    switch (flag) {
        case ModuleFlag::Solde: return &compte.solde;
        case ModuleFlag::Tresor: return &compte.tresor;
        case ModuleFlag::Bilan: return &compte.bilan;
        case ModuleFlag::Filters: return &compte.filters;
        case ModuleFlag::Titres: return &compte.titres;
        case ModuleFlag::Budget: return &compte.budget;
        case ModuleFlag::Echeancier: return &compte.echeancier;
        case ModuleFlag::Save: return &compte.save;
        case ModuleFlag::Pro: return &compte.pro;
        default: return nullptr;
    }
}

bool EntryTakesPart(UserCompte& compte, ModuleGlobal kind)
{
    const ModuleFlag flag = FlagOfKind(kind);
    if (flag == ModuleFlag::Always)
        return true;
    if (flag == ModuleFlag::Never)
        return false;
    if (flag == ModuleFlag::AllAnalyses)
        return compte.solde && compte.tresor && compte.bilan && compte.filters && compte.budget && compte.titres &&
               compte.pro;
    return *FieldOfFlag(compte, flag) != 0;
}

unsigned char* LocatePrompt(const unsigned char* name, unsigned char* out)
{
    CPStrGet(kLocateList, kLocatePrompt, out);
    if (out[0] == 0)
        CPStrCopy(CPString(kLocateFallback), out);
    return CPStrInsertVar(out, 1, name);
}

// The owner's name as the entry keeps it: the first name, then a space and
// the last name when there is one, at most 32 characters.
void OwnerNameOf(const ORVUserAddress& address, unsigned char* out)
{
    unsigned char name[256];
    CPStrCopy(address.firstName, name);
    if (address.lastName[0] != 0) {
        CPStrConcat(name, ' ');
        CPStrConcat(name, address.lastName);
    }
    CPStrCopy(name, out, static_cast<short>(sizeof(OwnerName) - 1));
}

}  // namespace

ORVGroupMembers::ORVGroupMembers(ORVUserStore& store, ORVGroupCurrencies& currencies, ORVGroupContext& context,
                                 Answers answers)
    : mStore(store), mCurrencies(currencies), mContext(context), mAnswers(std::move(answers))
{
}

ORVGroupMembers::~ORVGroupMembers() = default;

// Each member's check looks up its names in the group's lists. While the
// members open together, a list's lookup is filed once and kept for the
// next member's check, with the names the checks add; any message of the
// list other than those additions, or a count other than the lookup's,
// files it again.
class ORVGroupMembers::KeptLookups : public CPListener {
public:
    // Shared with the caller: a lookup filed again leaves the caller's as
    // it was.
    std::shared_ptr<CPSameNameLookup> For(CPResourceSet& set)
    {
        Kept& kept = mKept[&set];
        const short count = set.GetResourcesCount();
        if (kept.lookup && kept.count + kept.added.size() == static_cast<std::size_t>(count) && set.IsListening(this)) {
            // The names the checks added since, read as the set keeps them.
            unsigned char name[256];
            for (const short id : kept.added)
                kept.lookup->Add(id, set.GetResourceName(id, name));
            kept.count = count;
            kept.added.clear();
            return kept.lookup;
        }
        kept.lookup = std::make_shared<CPSameNameLookup>(set);
        kept.count = static_cast<std::size_t>(count);
        kept.added.clear();
        set.AddListener(this, true);
        return kept.lookup;
    }

    // Adds the records to the set (their IDs appended to `ids`); their
    // names join the set's lookup when that is next asked for.
    void Add(CPResourceSet& set, std::span<const CPNewResource> records, std::vector<short>& ids)
    {
        mAdding = &set;
        struct Done {
            CPResourceSet*& adding;
            ~Done() { adding = nullptr; }
        } done{mAdding};
        const std::size_t first = ids.size();
        try {
            set.AddNewResources(records, ids);
        } catch (...) {
            mKept.erase(&set);
            throw;
        }
        if (auto kept = mKept.find(&set); kept != mKept.end() && kept->second.lookup)
            kept->second.added.insert(kept->second.added.end(), ids.begin() + std::ptrdiff_t(first), ids.end());
    }

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*) override
    {
        if (message != kCPResourceMessage)
            return;
        for (auto& [set, kept] : mKept) {
            if (static_cast<CPBroadcaster*>(set) == from && set != mAdding) {
                kept.lookup.reset();
                return;
            }
        }
    }

private:
    struct Kept {
        std::shared_ptr<CPSameNameLookup> lookup;
        std::size_t count = 0;     // the set's count when filed
        std::vector<short> added;  // by the checks since, in order
    };
    std::unordered_map<CPResourceSet*, Kept> mKept;
    CPResourceSet* mAdding = nullptr;
};

// Counting and finding

bool ORVGroupMembers::GetNthCompte(short position, short* id)
{
    ORVUserComptesSet& comptes = mStore.GetComptes();
    if (position < 1 || position > comptes.GetResourcesCount())
        return false;
    *id = comptes.GetNthResource(position, true);
    return true;
}

bool ORVGroupMembers::GetCompteIndex(short id, short* position)
{
    ORVUserComptesSet& comptes = mStore.GetComptes();
    if (id == 0 || !comptes.ResourceExists(id))
        return false;
    *position = comptes.GetResourceIndex(id);
    return *position != 0;
}

bool ORVGroupMembers::GetNthCompte(short position, CPFileSpec* file, bool ask)
{
    short id = 0;
    if (!GetNthCompte(position, &id))
        return false;
    ORVUserComptesSet& comptes = mStore.GetComptes();
    UserCompte entry;
    comptes.GetResource(id, &entry);
    unsigned char name[256] = {0};
    comptes.GetResourceName(id, name);
    unsigned char prompt[256];
    LocatePrompt(name, prompt);
    unsigned int types[1] = {kCompteFileType};
    CPFileSpec found;
    // The user is asked for a lost file once a session (OpenAllComptes).
    const bool askedInVain =
        std::find(mUnlocatedMembers.begin(), mUnlocatedMembers.end(), entry.alias) != mUnlocatedMembers.end();
    if (!mAnswers.resolveAlias(entry.alias, ask && !askedInVain, prompt, types, 1, mStore.GetAliasRelativeFileSpec(),
                               &found)) {
        if (ask && !askedInVain)
            mUnlocatedMembers.push_back(entry.alias);
        return false;
    }
    std::erase(mUnlocatedMembers, entry.alias);
    // The entry follows its file's name (spelling counts) unless another
    // entry bears it.
    unsigned char fileName[256] = {0};
    if (CPGetFileName(found, fileName, true) && fileName[0] != 0 && !CPSameBytes(fileName, name) &&
        !comptes.ResourceExists(fileName))
        comptes.SetResourceName(id, fileName);
    *file = found;
    return true;
}

bool ORVGroupMembers::GetNthCompte(short position, ORVGroupCompteInterface** compte, bool ask)
{
    CPFileSpec file;
    if (!GetNthCompte(position, &file, ask) || !mContext.Container())
        return false;
    for (short n = 1, count = mContext.Container()->GetNbOfComptes(); n <= count; ++n) {
        auto* open = dynamic_cast<ORVGroupCompteInterface*>(mContext.Container()->GetNthCompte(n));
        if (open && !open->IsBeingClosed() && open->IsTheSameCompte(file)) {
            *compte = open;
            return true;
        }
    }
    return false;
}

bool ORVGroupMembers::GetNthCompte(short position, ORVCompteDocumentInterface** compte, bool ask)
{
    ORVGroupCompteInterface* open = nullptr;
    if (!GetNthCompte(position, &open, ask))
        return false;
    *compte = open;
    return true;
}

bool ORVGroupMembers::GetCompte(short id, ORVGroupCompteInterface** compte, bool ask)
{
    short position = 0;
    return GetCompteIndex(id, &position) && GetNthCompte(position, compte, ask);
}

bool ORVGroupMembers::GetCompte(CPFileSpec& file, ORVGroupCompteInterface** compte, bool ask)
{
    short position = 0;
    return GetCompteIndex(file, &position) && GetNthCompte(position, compte, ask);
}

bool ORVGroupMembers::GetCompteIndex(ORVGroupCompteInterface& compte, short* position)
{
    for (short n = 1, count = mAnswers.count(); n <= count; ++n) {
        CPFileSpec file;
        if (GetNthCompte(n, &file, false) && compte.IsTheSameCompte(file)) {
            *position = n;
            return true;
        }
    }
    return false;
}

bool ORVGroupMembers::GetCompteIndex(CPFileSpec& file, short* position)
{
    for (short n = 1, count = mAnswers.count(); n <= count; ++n) {
        CPFileSpec resolved;
        if (GetNthCompte(n, &resolved, false) && CPEqualFileSpec(resolved, file)) {
            *position = n;
            return true;
        }
    }
    return false;
}

bool ORVGroupMembers::GetCompteID(ORVGroupCompteInterface& compte, short* id)
{
    short position = 0;
    return GetCompteIndex(compte, &position) && GetNthCompte(position, id);
}

bool ORVGroupMembers::GetCompteID(ORVCompteDocumentInterface& compte, short* id)
{
    auto* member = dynamic_cast<ORVGroupCompteInterface*>(&compte);
    return member && GetCompteID(*member, id);
}

short ORVGroupMembers::GetComptes(CPFileSpecArray& files, bool ask)
{
    files.clear();
    for (short n = 1, count = mAnswers.count(); n <= count; ++n) {
        CPFileSpec file;
        if (GetNthCompte(n, &file, ask))
            files.push_back(file);
    }
    return static_cast<short>(files.size());
}

short ORVGroupMembers::GetOpenComptes(CPObjectArray_T<ORVGroupCompteInterface>& comptes)
{
    comptes.Clear();
    for (short n = 1, count = mAnswers.count(); n <= count; ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        if (GetNthCompte(n, &compte, false))
            comptes.AddObject(compte);
    }
    return static_cast<short>(comptes.GetNumItems());
}

bool ORVGroupMembers::GetCompteInfos(short position, UserCompte* out)
{
    short id = 0;
    if (!GetNthCompte(position, &id))
        return false;
    mStore.GetComptes().GetResource(id, out);
    return true;
}

bool ORVGroupMembers::SetCompteInfos(short position, const UserCompte& compte)
{
    short id = 0;
    if (!GetNthCompte(position, &id))
        return false;
    mStore.GetComptes().SetResource(id, compte);
    return true;
}

// Take-part flags

bool ORVGroupMembers::ModuleIsChecked(short position, ModuleGlobal kind)
{
    UserCompte entry;
    return GetCompteInfos(position, &entry) && EntryTakesPart(entry, kind);
}

bool ORVGroupMembers::ModuleIsChecked(ORVGroupCompteInterface& compte, ModuleGlobal kind)
{
    short position = 0;
    return GetCompteIndex(compte, &position) && ModuleIsChecked(position, kind);
}

bool ORVGroupMembers::CheckModule(short position, ModuleGlobal kind, bool on)
{
    UserCompte entry;
    if (!GetCompteInfos(position, &entry))
        return false;
    Boolean* field = FieldOfFlag(entry, FlagOfKind(kind));
    if (!field || (*field != 0) == on)
        return false;
    *field = on ? 1 : 0;
    SetCompteInfos(position, entry);
    ORVUserModuleChecked change{position, kind, on};
    mAnswers.broadcast(kORVUserModuleChecked, &change);
    return true;
}

bool ORVGroupMembers::CheckModule(ORVGroupCompteInterface& compte, ModuleGlobal kind, bool on)
{
    short position = 0;
    return GetCompteIndex(compte, &position) && CheckModule(position, kind, on);
}

short ORVGroupMembers::GetNbOfComptes(ModuleGlobal kind)
{
    if (kind > kLastModuleKind)
        return 0;
    ORVUserComptesSet& comptes = mStore.GetComptes();
    short taking = 0;
    for (short n = 1, count = comptes.GetResourcesCount(); n <= count; ++n) {
        UserCompte entry;
        comptes.GetResource(comptes.GetNthResource(n, true), &entry);
        if (EntryTakesPart(entry, kind))
            ++taking;
    }
    return taking;
}

bool ORVGroupMembers::GetNthCompte(short n, ModuleGlobal kind, short* position)
{
    if (n < 1)
        return false;
    ORVUserComptesSet& comptes = mStore.GetComptes();
    short seen = 0;
    for (short p = 1, count = comptes.GetResourcesCount(); p <= count; ++p) {
        UserCompte entry;
        comptes.GetResource(comptes.GetNthResource(p, true), &entry);
        if (EntryTakesPart(entry, kind) && ++seen == n) {
            *position = p;
            return true;
        }
    }
    return false;
}

bool ORVGroupMembers::AllComptesOpen(ModuleGlobal kind)
{
    for (short n = 1, count = mAnswers.count(); n <= count; ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        if (ModuleIsChecked(n, kind) && !GetNthCompte(n, &compte, false))
            return false;
    }
    return true;
}

void ORVGroupMembers::OpenAllComptes(ModuleGlobal kind, bool show)
{
    OpenMembers(kind, show);
}

void ORVGroupMembers::OpenAllComptesSkippingFailures(ModuleGlobal kind)
{
    OpenMembers(kind, false);
}

void ORVGroupMembers::NoteFileNotOpened(const CPFileSpec& file)
{
    const std::string path = file.GetUtf8Path();
    const auto noted = std::find_if(mUnopenedMembers.begin(), mUnopenedMembers.end(),
                                    [&](const UnopenedMember& member) { return member.path == path; });
    if (noted != mUnopenedMembers.end())
        noted->state = MemberFileState(file);
    else
        mUnopenedMembers.push_back({path, MemberFileState(file)});
}

void ORVGroupMembers::OpenMembers(ModuleGlobal kind, bool show)
{
    // The members' checks share the group's lookups while they open here.
    struct KeepLookups {
        std::unique_ptr<KeptLookups>& kept;
        const bool owner = !kept;
        ~KeepLookups()
        {
            if (owner)
                kept.reset();
        }
    } keepLookups{mKeptLookups};
    if (keepLookups.owner)
        mKeptLookups = std::make_unique<KeptLookups>();
    // The members whose files are found without asking open together; one
    // whose file has to be looked for opens alone once those before it
    // are open, so that every question comes in the members' order.
    std::vector<UserCompte> entries;
    std::vector<CPFileSpec> files;
    auto openGathered = [&]() {
        if (files.empty() || !mContext.Container())
            return;
        const std::vector<ORVCompteDocumentInterface*> opened = mContext.Container()->OpenComptes(files, show);
        for (std::size_t n = 0; n < opened.size(); ++n) {
            ORVCompteDocumentInterface* open = opened[n];
            if (auto* compte = dynamic_cast<ORVGroupCompteInterface*>(open))
                RememberOpenedFile(entries[n], *compte);
            else if (!mContext.Container()->GetCompte(files[n], &open))
                // As the attempt left it, whatever the attempt wrote.
                mUnopenedMembers.push_back({files[n].GetUtf8Path(), MemberFileState(files[n])});
        }
        entries.clear();
        files.clear();
    };
    // A failure told already (a damaged file the user would not have
    // repaired, a file held elsewhere) is not told again while the file
    // stays as it was then.
    auto failedAsItIs = [&](const CPFileSpec& file) {
        const std::string path = file.GetUtf8Path();
        const auto failed = std::find_if(mUnopenedMembers.begin(), mUnopenedMembers.end(),
                                         [&](const UnopenedMember& member) { return member.path == path; });
        if (failed == mUnopenedMembers.end())
            return false;
        if (failed->state == MemberFileState(file))
            return true;
        mUnopenedMembers.erase(failed);
        return false;
    };
    unsigned int types[1] = {kCompteFileType};
    // Opening may rename entries but never adds or removes one.
    for (short n = 1; n <= mAnswers.count(); ++n) {
        ORVGroupCompteInterface* compte = nullptr;
        if (!ModuleIsChecked(n, kind) || GetNthCompte(n, &compte, false))
            continue;
        UserCompte entry;
        CPFileSpec file;
        if (GetCompteInfos(n, &entry) &&
            mAnswers.resolveAlias(entry.alias, false, nullptr, types, 1, mStore.GetAliasRelativeFileSpec(), &file)) {
            if (failedAsItIs(file))
                continue;
            // A file given twice is the same account: the second entry waits
            // for the first one's opening.
            if (std::find(files.begin(), files.end(), file) != files.end()) {
                openGathered();
                if (GetNthCompte(n, &compte, false) || failedAsItIs(file))
                    continue;
            }
            entries.push_back(entry);
            files.push_back(file);
            continue;
        }
        // The user was asked for its file once already.
        if (std::find(mUnlocatedMembers.begin(), mUnlocatedMembers.end(), entry.alias) != mUnlocatedMembers.end())
            continue;
        mUnlocatedMembers.push_back(entry.alias);
        openGathered();
        OpenCompte(n, show, false);
    }
    openGathered();
}

// Choosing, adding, removing

bool ORVGroupMembers::ChooseCompte(const unsigned char* title, short* id)
{
    std::vector<std::string> rows;
    const short count = mAnswers.count();
    for (short n = 1; n <= count; ++n) {
        CPFileSpec file;
        unsigned char name[256] = {0};
        if (GetNthCompte(n, &file, false))
            CPGetFileName(file, name, true);
        rows.emplace_back(reinterpret_cast<const char*>(name + 1), name[0]);
    }
    const Point position = mAnswers.enumerationPos();
    int chosen = -1;
    if (!CPChooseItemInList(title, rows, &position, &chosen) || chosen < 0 || chosen >= count)
        return false;
    return GetNthCompte(static_cast<short>(chosen + 1), id);
}

bool ORVGroupMembers::ChooseNewCompte(CPFileSpec* file)
{
    unsigned char prompt[256];
    CPStrGet(kQuestionsList, kChooseComptePrompt, prompt);
    unsigned int types[1] = {kCompteFileType};
    return CPStandardOpenFile(prompt, nullptr, types, 1, false, nullptr, file, nullptr);
}

short ORVGroupMembers::AddCompte(CPFileSpec& file, short id)
{
    ORVUserComptesSet& comptes = mStore.GetComptes();
    if (id == 0)
        id = comptes.GetUniqueID();
    UserCompte entry;
    if (!mAnswers.makeAlias(mStore.GetAliasRelativeFileSpec(), file, &entry.alias))
        return 0;
    unsigned char name[256] = {0};
    CPGetFileName(file, name, true);
    try {
        comptes.AddResource(id, name, entry, nullptr);
    } catch (...) {
        // No alias is left behind for an entry the set refused.
        mAnswers.deleteAlias(entry.alias);
        throw;
    }
    mAnswers.broadcast(kORVUserCompteAdded, &file);
    return id;
}

void ORVGroupMembers::RemoveCompte(short position, bool detachInvoices)
{
    short id = 0;
    if (!GetNthCompte(position, &id))
        return;
    if (detachInvoices) {
        // The numbers first: rewriting an invoice must not disturb the walk.
        std::vector<unsigned int> paidInto;
        FactureHeader header;
        unsigned int number = 0;
        for (bool more = mStore.GetFirstFacture(&header, &number); more; more = mStore.GetNextFacture(&header, &number))
            if (header.compte == id)
                paidInto.push_back(number);
        for (unsigned int each : paidInto) {
            Facture facture;
            if (!mStore.GetFacture(each, &facture))
                continue;
            facture.header.compte = 0;
            facture.header.operation = 0;
            mAnswers.modifyFacture(each, facture);
        }
    }
    ORVUserComptesSet& comptes = mStore.GetComptes();
    UserCompte entry;
    comptes.GetResource(id, &entry);
    comptes.RemoveResource(id);
    if (entry.alias != 0)
        mAnswers.deleteAlias(entry.alias);
    mAnswers.broadcast(kORVUserCompteRemoved, &id);
}

bool ORVGroupMembers::SetNthCompte(short position, CPFileSpec& file)
{
    UserCompte entry;
    if (!GetCompteInfos(position, &entry))
        return false;
    if (entry.alias != 0 && mAnswers.aliasIsPresent(entry.alias)) {
        if (!mAnswers.updateAlias(entry.alias, mStore.GetAliasRelativeFileSpec(), file))
            return false;
        mAnswers.broadcast(kORVUserCompteFileChanged, nullptr);
        return true;
    }
    if (!mAnswers.makeAlias(mStore.GetAliasRelativeFileSpec(), file, &entry.alias))
        return false;
    if (!SetCompteInfos(position, entry))
        return false;
    mAnswers.broadcast(kORVUserCompteFileChanged, nullptr);
    return true;
}

// Opening

ORVGroupCompteInterface* ORVGroupMembers::OpenCompte(short position, bool show, bool flag)
{
    UserCompte entry;
    if (!GetCompteInfos(position, &entry))
        return nullptr;
    // Found open without asking: a file that cannot be found is looked for
    // once, below.
    ORVGroupCompteInterface* compte = nullptr;
    if (GetNthCompte(position, &compte, false)) {
        compte->BringToFront();
        return compte;
    }
    // The file may have been renamed after its file by now.
    short id = 0;
    GetNthCompte(position, &id);
    unsigned char name[256] = {0};
    mStore.GetComptes().GetResourceName(id, name);
    unsigned char prompt[256];
    LocatePrompt(name, prompt);
    unsigned int types[1] = {kCompteFileType};
    CPFileSpec file;
    if (!mAnswers.resolveAlias(entry.alias, true, prompt, types, 1, mStore.GetAliasRelativeFileSpec(), &file)) {
        // Not asked for again by the openings that follow.
        if (std::find(mUnlocatedMembers.begin(), mUnlocatedMembers.end(), entry.alias) == mUnlocatedMembers.end())
            mUnlocatedMembers.push_back(entry.alias);
        return nullptr;
    }
    compte = OpenCompte(file, show, flag);
    if (compte)
        RememberOpenedFile(entry, *compte);
    return compte;
}

void ORVGroupMembers::RememberOpenedFile(const UserCompte& entry, ORVGroupCompteInterface& compte)
{
    CPFileSpec current;
    compte.GetFileSpec(&current);
    const std::string path = current.GetUtf8Path();
    std::erase_if(mUnopenedMembers, [&](const UnopenedMember& member) { return member.path == path; });
    std::erase(mUnlocatedMembers, entry.alias);
    if (entry.alias == 0 || !mAnswers.aliasIsPresent(entry.alias))
        return;
    mAnswers.updateAlias(entry.alias, mStore.GetAliasRelativeFileSpec(), current);
}

ORVGroupCompteInterface* ORVGroupMembers::OpenCompte(CPFileSpec& file, bool show, bool flag)
{
    ORVCompteDocumentInterface* opened = nullptr;
    if (!mContext.Container() || !mContext.Container()->OpenCompte(file, &opened, show, flag))
        return nullptr;
    return dynamic_cast<ORVGroupCompteInterface*>(opened);
}

// Currency

short ORVGroupMembers::GetCompteDeviseID(short position)
{
    UserCompte entry;
    return GetCompteInfos(position, &entry) ? entry.devise : 0;
}

short ORVGroupMembers::GetCompteDeviseID(ORVGroupCompteInterface& compte)
{
    short position = 0;
    return GetCompteIndex(compte, &position) ? GetCompteDeviseID(position) : 0;
}

void ORVGroupMembers::SetCompteDeviseID(ORVGroupCompteInterface& compte, short id)
{
    short position = 0;
    UserCompte entry;
    if (!GetCompteIndex(compte, &position) || !GetCompteInfos(position, &entry) || entry.devise == id)
        return;
    entry.devise = id;
    SetCompteInfos(position, entry);
}

DeviseCode ORVGroupMembers::GetCompteDeviseCode(short position)
{
    return mCurrencies.DeviseIdToCode(GetCompteDeviseID(position));
}

DeviseCode ORVGroupMembers::GetCompteDeviseCode(ORVGroupCompteInterface& compte)
{
    return compte.GetCompteDevise();
}

void ORVGroupMembers::SetCompteDeviseCode(ORVGroupCompteInterface& compte, DeviseCode code)
{
    short id = 1;
    if (code != 0) {
        if (mCurrencies.GetDeviseIndex(code) != 0) {
            id = mCurrencies.DeviseCodeToId(code);
        } else {
            ORVUserDevisesSet& devises = mStore.GetDevises();
            unsigned char name[256];
            mCurrencies.DeviseCodeToName(code, name);
            id = devises.GetUniqueID();
            devises.AddResource(id, name, Devise(), nullptr);
        }
    }
    SetCompteDeviseID(compte, id);
}

void ORVGroupMembers::CheckDevise(ORVGroupCompteInterface& compte)
{
    SetCompteDeviseCode(compte, compte.GetCompteDevise());
}

void ORVGroupMembers::SaveCompteInfos(ORVGroupCompteInterface& compte, short position)
{
    UserCompte entry;
    short id = 0;
    if (!compte.IsLoaded() || !GetCompteInfos(position, &entry) || !GetNthCompte(position, &id))
        return;
    // The entry is packed: the amounts come through aligned copies.
    MontantSet amounts;
    compte.GetReportValues(&amounts);
    std::memcpy(&entry.reports, &amounts, sizeof amounts);
    compte.GetSumsValues(&amounts);
    std::memcpy(&entry.sums, &amounts, sizeof amounts);
    compte.GetPlusValues(&amounts);
    std::memcpy(&entry.plusValues, &amounts, sizeof amounts);
    entry.historique = compte.GetHistoriqueDate();
    ORVCompteInternetPrefs internet;
    compte.GetPrefs(&internet);
    entry.soldeInternet = internet.solde;
    // The reference currency is ID 1, as when the account was checked.
    const DeviseCode code = compte.GetCompteDevise();
    entry.devise = code == 0 ? 1 : mCurrencies.DeviseCodeToId(code);

    // The stored form only: a hash text, or an older file's scrambled text.
    unsigned char stored[256] = {0};
    CPCryptStringVersion version = kCPCryptScrambled;
    entry.hasPassword = compte.GetStoredPassword(stored, &version) ? 1 : 0;
    if (entry.hasPassword) {
        entry.crypt = version;
        CPStrCopy(stored, entry.password, static_cast<short>(sizeof(entry.password) - 1));
    } else {
        const unsigned char empty[1] = {0};
        entry.crypt = kCPCryptScrambled;
        CPCryptString(empty, kCPCryptScrambled, entry.password);
    }

    entry.type = compte.GetType();
    ORVUserAddress address;
    compte.GetUserAddress(&address);
    OwnerNameOf(address, entry.ownerName);
    ORVCompteBanqueInfos banque;
    compte.GetBanqueInfos(&banque);
    CPStrCopy(banque.banque, entry.bankName, static_cast<short>(sizeof(entry.bankName) - 1));
    entry.encours = compte.GetEncoursCartes();
    entry.lockDate = compte.GetLockDate();
    SetCompteInfos(position, entry);

    ORVUserComptesEventsSet& events = mStore.GetComptesEvents();
    if (entry.echeancier) {
        ORVUserEcheancierHeader header;
        CPArray_T<ORVUserEcheancierItem> items{16};
        compte.GetEcheancierEvents(&header, items);
        header.version = 1;
        header.date = CPGetDate();
        unsigned char name[256] = {0};
        compte.GetName(name);
        events.WriteResource(id, name, header, items);
    } else if (events.ResourceExists(id)) {
        events.RemoveResource(id);
    }
}

void ORVGroupMembers::CheckCompte(ORVGroupCompteInterface& compte)
{
    // The group's file (and the payees' own, when they have one) takes what
    // the check adds in one write, where each record would write it whole.
    // What the group's own file takes is made again by the next check when
    // it is lost: it waits for the file's next write or its closing, and
    // goes before any data of the group, which may name it.
    CPResourceStorage* groupFile = &mStore.GetResourceStorage();
    CPResourceStorage* payeesFile = mStore.GetTiers().GetStorage();
    HeldResourceWrites groupNames(groupFile);
    HeldResourceWrites payeeNames(payeesFile != groupFile ? payeesFile : nullptr);
    mLeftOut = LeftOut{};
    CheckDevise(compte);
    Categorie categorie;
    CheckResources('CATE', mStore.GetCategories(), compte.GetCategories(), &categorie, sizeof categorie);
    Affectation affectation;
    CheckResources('AFFE', mStore.GetAffectations(), compte.GetAffectations(), &affectation, sizeof affectation);
    Mode mode;
    CheckResources('MODE', mStore.GetModes(), compte.GetModes(), &mode, sizeof mode);
    TauxTVA taux;
    CheckResources('TVA ', mStore.GetTVAs(), compte.GetTVAs(), &taux, sizeof taux);
    auto tiers = std::make_unique<UserTiers>();
    CheckResources('CLFO', mStore.GetTiers(), compte.GetTiers(), tiers.get(), sizeof(UserTiers));
    UserAffaire affaire;
    CheckResources('AFFA', mStore.GetAffaires(), compte.GetAffaires(), &affaire, sizeof affaire);
    payeeNames.Write();
    groupNames.LetWaitForData();
    TellLeftOut(compte);
}

void ORVGroupMembers::TellLeftOut(ORVGroupCompteInterface& compte)
{
    // Told as the room runs out, once an opening of the group: a later
    // check that finds it as full as this one left it copies nothing and
    // says nothing of the names that stay the member's own.
    if (mLeftOut.kept == 0 || mLeftOutTold)
        return;
    mLeftOutTold = true;
    unsigned char message[256];
    CPUtf8ToPString(mLeftOut.onlyPayees
                        ? "Le groupe \u00AB ^1 \u00BB n'a de place que pour ^2 des ^3 tiers du compte \u00AB ^4 \u00BB "
                          "qui lui manquent (la liste des noms d'un groupe tient en 64 Ko) : les autres ne sont que "
                          "dans le compte."
                        : "Le groupe \u00AB ^1 \u00BB n'a de place que pour ^2 des ^3 noms du compte \u00AB ^4 \u00BB "
                          "qui lui manquent (la liste des noms d'un groupe tient en 64 Ko) : les autres ne sont que "
                          "dans le compte.",
                    message);
    unsigned char text[256];
    CPStrInsertVar(message, 1, mStore.GetName(text));
    CPStrInsertVar(message, 2, MacNumToStr(double(mLeftOut.kept), text, 0, true));
    CPStrInsertVar(message, 3, MacNumToStr(double(mLeftOut.all), text, 0, true));
    compte.GetName(text);
    CPStrInsertVar(message, 4, text);
    CPAlertDialog(message);
}

void ORVGroupMembers::CheckResources(unsigned int type, CPResourceSet& groupSet, CPResourceSet& accountSet,
                                     void* record, unsigned int size)
{
    // The group's names are filed once; the account's missing names are
    // noted as they come, so an account's "Loyer" and "loyer" add one entry.
    // A payee spelled as the group stores it (the group's payees are named
    // as stored) is the group's without its names filed: they are filed
    // for the first name that is not.
    std::shared_ptr<CPSameNameLookup> filed;
    const auto inGroup = [&](const unsigned char* name) {
        if (type == 'CLFO' && groupSet.ResourceExists(name))
            return true;
        if (!filed)
            filed = mKeptLookups ? mKeptLookups->For(groupSet) : std::make_shared<CPSameNameLookup>(groupSet);
        return filed->Find(name) != 0;
    };

    // Each record is read over the caller's defaults: a shorter stored
    // record keeps the default tail, not the previous record's.
    const auto* bytes = static_cast<const unsigned char*>(record);
    const std::vector<unsigned char> defaults(bytes, bytes + size);

    // The names the group lacks, each once, before any is copied: the
    // group's file takes no more than its map can hold. Those past its room
    // stay the member's own (nothing of the member changes), and the next
    // check finds the room as full as this one.
    struct Missing {
        short id;
        std::array<unsigned char, 256> name;
    };
    std::vector<Missing> missing;
    std::unordered_map<std::string, std::vector<std::size_t>> noted;
    std::vector<short> unnamed;
    const short count = accountSet.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = accountSet.GetNthResource(n, true);
        Missing each{id, {}};
        unsigned char* name = each.name.data();
        accountSet.GetResourceName(id, name);
        if (name[0] == 0) {
            unnamed.push_back(id);
            continue;
        }
        if (inGroup(name) || mAnswers.isHeldOutOfCheck(type, name))
            continue;
        std::vector<std::size_t>& same = noted[CPSameNameKey(name)];
        if (std::any_of(same.begin(), same.end(),
                        [&](std::size_t k) { return CPStrEqual(name, missing[k].name.data(), false); }))
            continue;
        same.push_back(missing.size());
        missing.push_back(each);
    }
    std::size_t room = missing.size();
    // The room the set's file keeps for what the group writes later
    // (ORVGroupRoom.h).
    if (room > 0) {
        const auto fit = [&](std::size_t kept) {
            ResourceAddition addition;
            addition.type = groupSet.GetType();
            addition.count = kept;
            addition.dataBytes = kept * size;
            for (std::size_t k = 0; k < kept; ++k)
                addition.nameBytes += 1 + missing[k].name[0];
            return ORVGroupRoomFits(mStore, groupSet, std::span<const ResourceAddition>(&addition, 1));
        };
        if (!fit(room)) {
            std::size_t low = 0;
            std::size_t high = room;
            while (low < high) {
                const std::size_t middle = low + (high - low + 1) / 2;
                if (fit(middle))
                    low = middle;
                else
                    high = middle - 1;
            }
            room = low;
            mLeftOut.kept += room;
            mLeftOut.all += missing.size();
            mLeftOut.onlyPayees = mLeftOut.onlyPayees && type == 'CLFO';
        }
    }
    // The records read and checked a batch at a time, then the batch added
    // together: the group's set may take it in one pass. The names are
    // distinct already, none the same as another or as one of the group's.
    std::vector<unsigned char> records(kCPNewResourcesBatch * size);
    std::vector<CPNewResource> adding;
    std::vector<short> ids;
    for (std::size_t first = 0; first < room; first += kCPNewResourcesBatch) {
        adding.clear();
        for (std::size_t k = first; k < std::min(room, first + kCPNewResourcesBatch); ++k) {
            std::memcpy(record, defaults.data(), size);
            accountSet.GetResource(missing[k].id, record, size);
            mAnswers.checkResource(type, record, size);
            unsigned char* copy = records.data() + adding.size() * size;
            std::memcpy(copy, bytes, size);
            adding.push_back(CPNewResource{missing[k].name.data(), copy, size});
        }
        if (mKeptLookups)
            mKeptLookups->Add(groupSet, adding, ids);
        else
            groupSet.AddNewResources(adding, ids);
    }
    for (short id : unnamed)
        accountSet.RemoveResource(id);
}

void ORVGroupMembers::CheckResources(unsigned int, CPResourceSet& set)
{
    std::vector<short> unnamed;
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        unsigned char name[256] = {0};
        set.GetResourceName(id, name);
        if (name[0] == 0)
            unnamed.push_back(id);
    }
    for (short id : unnamed)
        set.RemoveResource(id);
}
