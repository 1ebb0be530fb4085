/*
 * Lists the group's member accounts under captions and runs the commands on them. Preload reads
 * the entries, sorts them by the chosen classification and builds the rows; a command goes back
 * from the selected rows to member identifiers, then to positions in the group. Beside the rows,
 * mResolved holds each member's file and open account; changes mark it dirty and it is refilled
 * outside drawing. ListenTo decides what a message calls for: new rows, a new resolving or only a
 * new check of the locks. IUserComptes follows the constructor, and ModuleEnding writes the
 * settings before the destructor.
 */
#include "app/group/window/ORVUserComptes.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVListWithHeaderActions.h"
#include "app/banks/ORVStatementRefusals.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/window/ORVUserComptesViews.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/lists/CPListKeys.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

namespace {

constexpr short kCaptions = 427;
constexpr short kCurrencyCaption = 1;
constexpr short kOwnerCaption = 2;
constexpr short kNoOwnerCaption = 3;
constexpr short kBankCaption = 4;
constexpr short kNoBankCaption = 5;
// Types 1 to 7 use captions 6 to 12: CaptionOf adds the type less one, so type 3 reads caption 8.
constexpr short kFirstTypeCaption = 6;

constexpr short kMessages = 425;
constexpr short kExportAlsoComptes = 67;
constexpr short kExportDone = 68;
constexpr short kImportDone = 70;  // "Import du groupe de comptes terminé."

constexpr unsigned long kCopy = 13;
constexpr unsigned long kClear = 15;
constexpr unsigned long kImport = 500;
constexpr unsigned long kExport = 501;
constexpr unsigned long kFirstSortOrder = 2200;
constexpr unsigned long kSortPopUp = 3022;
constexpr unsigned long kActionsPopUp = 3023;
constexpr unsigned long kDevisePopUp = 9200;
constexpr unsigned long kWindowListGroup = 9310;

constexpr unsigned short kOptionKey = 0x0800;
constexpr unsigned short kShiftKey = 0x0200;
constexpr unsigned short kDefaultTextSize = 11;

constexpr unsigned int kCompteFileType = 'CPT3';
constexpr unsigned int kXMDFileType = 'XMDF';
constexpr unsigned int kTextFileType = 'TEXT';

// The five classifications' captions, as the menus show them.
constexpr const char* kSortOrderNames[] = {
    "Classement par défaut", "Classement par type de compte", "Classement par devise",
    "Classement par titulaire", "Classement par banque",
};
// Their order is also their meaning: ActionsPopUpSelection goes by place, item 1 for the account's
// details and item 2 for its file.
constexpr const char* kActionNames[] = {"Informations…", "Montrer le fichier"};

// A type outside 1 to 7 lists as a cheque account.
ORVTypeOfCompte ListedType(ORVTypeOfCompte type)
{
    return type >= 1 && type <= 7 ? type : 1;
}

// Tells whether a file's name ends with a suffix, whatever the case of the name. Only the name is
// lowered, so the suffix must be given in lower case: RELEVE.QIF matches ".qif" but would not
// match ".QIF". The length is compared first, or a name shorter than the suffix would give a start
// position below zero.
bool EndsWith(const CPFileSpec& file, const char* suffix)
{
    std::string name = file.GetPath().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string end(suffix);
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ORVUserComptes::ORVUserComptes(ORVUserPreferences& group) : ORVUserModule(group, kKind, kPrintFormat)
{
    group.GetModuleRegistry().comptes = this;
    group.GetPrefs(&mPrefs);
    mHeader = std::make_unique<ORVUserComptesHeader>(*this);
}

ORVUserComptes::~ORVUserComptes()
{
    ORVUserPreferences& group = GetUserPrefs();
    // Another module may have taken the place since; only this one's own entry is cleared.
    if (group.GetModuleRegistry().comptes == this)
        group.GetModuleRegistry().comptes = nullptr;
    group.GetComptes().RemoveListener(this);
    mHeader.reset();
}

// The settings go to the group as the module ends, while the group is
// there and a failure can be told; the destructor writes nothing.
void ORVUserComptes::ModuleEnding()
{
    GetUserPrefs().SetPrefs(mPrefs);
    mHeader->SaveLayoutToGroup();
}

void ORVUserComptes::IUserComptes(CPWindow* window)
{
    IUserModule(window);
    mHeader->CheckColumns();
    GetUserPrefs().GetComptes().AddListener(this, true);
    // Setting the order already held looks idle, but it is what builds the rows the first time.
    SetSortOrder(mPrefs.sortOrder);
}

void ORVUserComptes::SetSortOrder(UserComptesSortOrder order)
{
    mPrefs.sortOrder = order;
    Reload();
}

void ORVUserComptes::Reset()
{
    // Only the rows go; mResolved stays, so a rebuild does not look for the files again unless
    // they were marked dirty.
    mRows.Clear();
    ORVUserModule::Reset();
}

void ORVUserComptes::Reload()
{
    Reset();
    Preload();
}

// Gives the heading an account is listed under in the present order. Preload opens a new heading
// whenever this text changes, so accounts meant to stand together must get the same text here and
// lie side by side in Compare. The default order answers the group's name for each account, which
// makes one heading for the whole list.
unsigned char* ORVUserComptes::CaptionOf(const UserCompte& compte, unsigned char* caption) const
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char name[256];
    switch (mPrefs.sortOrder) {
    case 1: return CPStrGet(kCaptions, kFirstTypeCaption + ListedType(compte.type) - 1, caption);
    case 2:
        CPStrGet(kCaptions, kCurrencyCaption, caption);
        group.GetDeviseName(static_cast<short>(compte.devise != 0 ? compte.devise : 1), name);
        return CPStrConcat(caption, name);
    case 3:
        if (compte.ownerName[0] == 0)
            return CPStrGet(kCaptions, kNoOwnerCaption, caption);
        CPStrGet(kCaptions, kOwnerCaption, caption);
        return CPStrConcat(caption, compte.ownerName);
    case 4:
        if (compte.bankName[0] == 0)
            return CPStrGet(kCaptions, kNoBankCaption, caption);
        CPStrGet(kCaptions, kBankCaption, caption);
        return CPStrConcat(caption, compte.bankName);
    default: return group.GetName(caption);
    }
}

// Negative when a comes before b. When the chosen key does not part two accounts, their positions
// in the group do, so two different entries never compare equal and the order is the same at each
// rebuild. Under the type order, ranks 2 and 5 give -3 and the position is not looked at.
int ORVUserComptes::Compare(const Entry& a, const Entry& b) const
{
    switch (mPrefs.sortOrder) {
    case 1: {
        const int ranks = TypeOfCompte2LiquiditeOrder(ListedType(a.compte.type)) -
                          TypeOfCompte2LiquiditeOrder(ListedType(b.compte.type));
        if (ranks != 0)
            return ranks;
        break;
    }
    case 2:
        // Accounts without a currency go after those with one, and the rest follow the group's
        // list of currencies rather than their numbers.
        if (a.compte.devise == 0 && b.compte.devise != 0)
            return 1;
        if (b.compte.devise == 0 && a.compte.devise != 0)
            return -1;
        if (a.compte.devise != b.compte.devise) {
            CPResourceSet& devises = GetUserPrefs().GetDevises();
            return devises.GetResourceIndex(a.compte.devise) - devises.GetResourceIndex(b.compte.devise);
        }
        break;
    case 3:
    case 4: {
        const unsigned char* first = mPrefs.sortOrder == 3 ? a.compte.ownerName : a.compte.bankName;
        const unsigned char* second = mPrefs.sortOrder == 3 ? b.compte.ownerName : b.compte.bankName;
        // An empty name goes last instead of first, where a plain comparison would put it.
        if (first[0] == 0 && second[0] != 0)
            return 1;
        if (second[0] == 0 && first[0] != 0)
            return -1;
        // The same equality test as the one that opens captions in Preload: names it takes as one
        // keep the group's order and stay under one caption.
        if (!CPStrEqual(first, second, true)) {
            const int order = CPStrCompare(first, second);
            if (order != 0)
                return order;
        }
        break;
    }
    default: break;
    }
    return a.position - b.position;
}

// Orders two rows as Preload does, but from entries read afresh by identifier, so it does not
// depend on mEntries being up to date.
int ORVUserComptes::CompareComptesItems(const ORVUserComptesItem& a, const ORVUserComptesItem& b) const
{
    CPResourceSet& comptes = GetUserPrefs().GetComptes();
    Entry first{a.id, comptes.GetResourceIndex(a.id), {}};
    Entry second{b.id, comptes.GetResourceIndex(b.id), {}};
    comptes.GetResource(a.id, &first.compte, sizeof(UserCompte));
    comptes.GetResource(b.id, &second.compte, sizeof(UserCompte));
    return Compare(first, second);
}

void ORVUserComptes::Preload()
{
    CPResourceSet& comptes = GetUserPrefs().GetComptes();
    const short count = comptes.GetResourcesCount();
    mEntries.clear();
    mEntries.reserve(static_cast<std::size_t>(std::max<short>(count, 0)));
    for (short p = 1; p <= count; ++p) {
        Entry entry;
        entry.id = comptes.GetNthResource(p, true);
        entry.position = p;
        comptes.GetResource(entry.id, &entry.compte, sizeof(UserCompte));
        mEntries.push_back(entry);
    }
    // Only pointers are sorted, so the entries are not copied about. They point into mEntries,
    // which must not grow until the rows are built.
    std::vector<const Entry*> sorted;
    sorted.reserve(mEntries.size());
    for (const Entry& entry : mEntries)
        sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [this](const Entry* a, const Entry* b) { return Compare(*a, *b) < 0; });
    {
        CPStackArrayLoad loading(mRows);
        // Empty at first, so the first account opens a caption unless its own caption is empty.
        unsigned char last[256] = {0};
        for (const Entry* entry : sorted) {
            ORVUserComptesItem item;
            CaptionOf(entry->compte, item.caption);
            item.id = entry->id;
            // Captions A, A, B give six rows: caption A, two accounts, caption B, one account and
            // the empty closing row. A caption row is the account's item with identifier 0.
            if (!CPStrEqual(item.caption, last, true)) {
                ORVUserComptesItem caption = item;
                caption.id = 0;
                mRows.AddItem(caption);
                CPStrCopy(item.caption, last);
            }
            mRows.AddItem(item);
        }
        // The closing row: no identifier and no caption. DoUserOpenComptes takes it, when
        // selected, for the whole list.
        mRows.AddItem(ORVUserComptesItem{});
    }
    // The open members from what is resolved already: resolving each member
    // again on every rebuild is what made a rebuild slow.
    if (mResolvedDirty && !mResolving)
        RefreshResolved();
    for (const auto& [id, resolved] : mResolved)
        if (resolved.open)
            PreloadCompte(*resolved.open);
    AnnouncePreloaded();
}

// Hears an open account. Each rebuild comes here again for each open member, and the map still
// keeps a single line per account. ListenTo is given only the broadcaster, and finds the account
// again through mListened.
void ORVUserComptes::PreloadCompte(ORVGroupCompteInterface& compte)
{
    compte.GetBroadcaster().AddListener(this, true);
    mListened[&compte.GetBroadcaster()] = &compte;
}

void ORVUserComptes::CompteOpened(ORVGroupCompteInterface& compte)
{
    compte.GetBroadcaster().AddListener(this, true);
    mListened[&compte.GetBroadcaster()] = &compte;
    // Its member found by the files already resolved; a file that no member
    // was resolved to means the members' files are to be looked at again.
    bool linked = false;
    for (auto& [member, resolved] : mResolved)
        if (resolved.hasFile && !resolved.open && compte.IsTheSameCompte(resolved.file)) {
            // The loop goes on after a match: two members may refer to the same file, and both
            // then show it open.
            resolved.open = &compte;
            linked = true;
        }
    if (!linked)
        ResolveAgain();
}

void ORVUserComptes::CompteClosed(ORVGroupCompteInterface& compte)
{
    ForgetCompte(compte);
}

void ORVUserComptes::ForgetCompte(ORVGroupCompteInterface& compte)
{
    // The erase tells whether the account was heard, so a second call for it, first as it starts
    // closing and then from CompteClosed, does not stop the listening twice.
    if (mListened.erase(&compte.GetBroadcaster()) != 0)
        compte.GetBroadcaster().RemoveListener(this);
    // No member may keep a pointer to an account about to go: OpenedCompte would hand it out.
    for (auto& [member, resolved] : mResolved)
        if (resolved.open == &compte)
            resolved.open = nullptr;
}

void ORVUserComptes::ResolveAgain()
{
    // The mark is set even when nothing can be resolved now; Resolve or the next rebuild does the
    // work later.
    mResolvedDirty = true;
    if (!mResolving && !CPIsPainting())
        RefreshResolved();
}

// Gives what is held on a member, or null for an identifier that is not held. The pointer leads
// into mResolved and is good only until the next refresh, which replaces the map.
const ORVUserComptes::Resolved* ORVUserComptes::Resolve(CPResID id)
{
    // A drawing shows what is held: resolving reads and may write the
    // group's references, which is no drawing's business.
    if (mResolvedDirty && !mResolving && !CPIsPainting())
        RefreshResolved();
    const auto found = mResolved.find(id);
    return found != mResolved.end() ? &found->second : nullptr;
}

void ORVUserComptes::RefreshResolved()
{
    // Built aside: a rename made while resolving comes back here as a
    // change of the entries (and a rebuild), which reads the former result.
    mResolving = true;
    // Cleared before the work and not after: a change that comes in meanwhile sets it again and is
    // not lost.
    mResolvedDirty = false;
    // Ends the resolving on every way out, an exception included; left true, the flag would stop
    // each later refresh.
    struct Done {
        bool& resolving;
        ~Done() { resolving = false; }
    } done{mResolving};
    std::unordered_map<CPResID, Resolved> members;
    ORVUserPreferences& group = GetUserPrefs();
    std::unordered_map<std::string, CPResID> byPath;
    for (short position = 1, count = group.GetNbOfComptes(); position <= count; ++position) {
        short member = 0;
        if (!group.GetNthCompte(position, &member))
            continue;
        // A member whose file is not found still gets its line, with hasFile false, so that
        // IsLocked has a place to keep its answer.
        Resolved& resolved = members[member];
        resolved.hasFile = group.GetNthCompte(position, &resolved.file, false);
        // Indexed by tidied path, /a/./b and /a/b being one key, so that an open account can be
        // matched without comparing it with each member.
        if (resolved.hasFile)
            byPath.emplace(resolved.file.GetPath().lexically_normal().string(), member);
    }
    for (short n = 1, count = gContainer ? gContainer->GetNbOfComptes() : 0; n <= count; ++n) {
        auto* open = dynamic_cast<ORVGroupCompteInterface*>(gContainer->GetNthCompte(n));
        // An account on its way out is left aside, as its pointer could outlive it here.
        if (!open || open->IsBeingClosed())
            continue;
        CPFileSpec file;
        open->GetFileSpec(&file);
        if (const auto found = byPath.find(file.GetPath().lexically_normal().string()); found != byPath.end()) {
            members[found->second].open = open;
            continue;
        }
        // The same file under another spelling of its path.
        for (auto& [member, resolved] : members)
            if (resolved.hasFile && !resolved.open && open->IsTheSameCompte(resolved.file))
                resolved.open = open;
    }
    // Replaces the lot at once. The answers on passwords go with the old map, so IsLocked checks
    // them again at its next call.
    mResolved = std::move(members);
}

// Currency, font and size --------------------------------------------------------------

unsigned int ORVUserComptes::GetDeviseCode()
{
    return mPrefs.devise;
}

// Keeps the code, passes it to the module, then moves the pop-up to it. Code 0 is kept as 0 but
// shows as currency 1 in the pop-up, through SetMenuDevise.
void ORVUserComptes::SetDeviseCode(unsigned int code)
{
    mPrefs.devise = code;
    ORVModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

unsigned int ORVUserComptes::GetMenuDevise()
{
    CPMenuControlController* control = GetDeviseMenuControl();
    if (!control)
        return 0;
    return GetUserPrefs().GetNthDevise(static_cast<short>(control->GetValue()));
}

void ORVUserComptes::SetMenuDevise(unsigned int code)
{
    CPMenuControlController* control = GetDeviseMenuControl();
    if (!control)
        return;
    ORVUserPreferences& group = GetUserPrefs();
    const short index = group.GetDeviseIndex(code != 0 ? code : group.DeviseIdToCode(1));
    if (index > 0)
        control->SetValue(index);
}

void ORVUserComptes::SetTextFont(unsigned short font)
{
    mTextFont = font;
    mHeader->SetTextFontAndSize(font, mHeader->GetTextSize(kDefaultTextSize));
    BroadcastMessage(kORVUserComptesMessage, kORVUserComptesTextChanged, nullptr);
}

void ORVUserComptes::SetTextFont(const unsigned char* name)
{
    SetTextFont(CPImpGetTextFont(name));
}

void ORVUserComptes::SetTextSize(unsigned short size)
{
    mTextSize = size;
    mHeader->SetTextFontAndSize(mHeader->GetTextFont(mTextFont), size);
    if (mListView)
        mListView->SetLineHeight(static_cast<short>(size + 5));
    BroadcastMessage(kORVUserComptesMessage, kORVUserComptesTextChanged, nullptr);
}

// Pop-ups ------------------------------------------------------------------------------------

void ORVUserComptes::UpdateClassementPopUp(UserComptesSortOrder order)
{
    CPMenuControlController* control = GetClassementMenuControl();
    CPMenu* menu = control ? control->GetMenu() : nullptr;
    if (!menu)
        return;
    unsigned char title[256];
    // The names go in once, while the menu is empty; later calls only move the check mark. Orders
    // count from 0 and items from 1, so order 2 checks item 3.
    if (menu->GetNbOfItems() == 0)
        for (const char* name : kSortOrderNames)
            menu->AddItem(CPUtf8ToPString(name, title), true, false, false);
    menu->UnCheckAllItems();
    if (order <= kLastSortOrder)
        menu->CheckItem(static_cast<short>(order + 1));
}

void ORVUserComptes::ClassementPopUpSelection()
{
    CPMenuControlController* control = GetClassementMenuControl();
    const int item = control ? control->GetValue() : 0;
    if (item >= 1 && item <= kLastSortOrder + 1)
        SetSortOrder(static_cast<UserComptesSortOrder>(item - 1));
}

void ORVUserComptes::UpdateActionsPopUp()
{
    CPMenuControlController* control = GetActionsMenuControl();
    CPMenu* menu = control ? control->GetMenu() : nullptr;
    if (!menu)
        return;
    unsigned char title[256];
    if (menu->GetNbOfItems() == 0)
        for (const char* name : kActionNames)
            menu->AddItem(CPUtf8ToPString(name, title), true, false, false);
    const bool selected = HasCompteSelected();
    menu->EnableItem(1, selected);
    menu->EnableItem(2, selected);
}

void ORVUserComptes::ActionsPopUpSelection()
{
    CPMenuControlController* control = GetActionsMenuControl();
    const int item = control ? control->GetValue() : 0;
    if (item == 1)
        ExecuteCommand(kORVUserComptesInfosCommand);
    else if (item == 2)
        ExecuteCommand(kORVUserComptesShowFileCommand);
}

// Rows and selection -------------------------------------------------------------------------

ORVUserComptesItem ORVUserComptes::GetRow(long row) const
{
    // A row outside 1 to the number of rows gives an empty item, which is no account, so callers
    // need not test the row first.
    ORVUserComptesItem item;
    if (row >= 1 && row <= static_cast<long>(mRows.GetNumItems()))
        mRows.GetArrayItem(static_cast<unsigned int>(row), &item);
    return item;
}

std::vector<long> ORVUserComptes::SelectedRows() const
{
    std::vector<long> rows;
    if (!mListView)
        return rows;
    std::vector<long> lines;
    mListView->GetSelection(lines);
    std::sort(lines.begin(), lines.end());
    for (long line : lines)
        rows.push_back(line + 1);
    return rows;
}

bool ORVUserComptes::HasCompteSelected()
{
    for (long row : SelectedRows())
        if (GetRow(row).IsCompte())
            return true;
    return false;
}

// Position of a member in the group now, or 0 for a caption's identifier and for a member that has
// gone. Positions shift when a member is removed, so they are asked for just before use and not
// kept.
short ORVUserComptes::PositionOf(CPResID id) const
{
    short position = 0;
    if (id == 0 || !GetUserPrefs().GetCompteIndex(id, &position))
        return 0;
    return position;
}

// Tells whether the last password typed in the group fails to open this entry. The answer is kept
// with the password it was made for: the same password again reads it, while another one, or a
// changed entry, has it worked out anew. A member not in mResolved is checked each time.
bool ORVUserComptes::IsLocked(CPResID id, const UserCompte& entry)
{
    if (!entry.hasPassword)
        return false;
    unsigned char typed[256];
    CPStrCopy(GetUserPrefs().GetLastPassword(), typed);
    const std::string password(reinterpret_cast<const char*>(typed + 1), typed[0]);
    Resolve(id);
    const auto found = mResolved.find(id);
    if (found == mResolved.end())
        return !ORVVerifyComptePassword(typed, entry.password, entry.crypt);
    Resolved& resolved = found->second;
    if (!resolved.lockChecked || resolved.checkedWith != password) {
        resolved.locked = !ORVVerifyComptePassword(typed, entry.password, entry.crypt);
        resolved.lockChecked = true;
        resolved.checkedWith = password;
    }
    return resolved.locked;
}

ORVGroupCompteInterface* ORVUserComptes::OpenedCompte(CPResID id)
{
    const Resolved* resolved = id != 0 ? Resolve(id) : nullptr;
    return resolved ? resolved->open : nullptr;
}

void ORVUserComptes::OpenCompteOf(CPResID id, bool flag)
{
    // The user asks for this member: a lost file is looked for again,
    // whatever was answered before.
    const short position = PositionOf(id);
    if (position != 0)
        GetUserPrefs().OpenCompte(position, true, flag);
}

// Calls visit for the accounts that follow a row and stops at the first row that is not one. With
// a caption on row 1, accounts on 2 and 3 and a caption on 4, WalkRun(1) visits 2 and 3 and
// returns 4. If the accounts ran to the very end it would return the number of rows plus one.
template <class Visit>
long ORVUserComptes::WalkRun(long from, Visit visit) const
{
    const long count = static_cast<long>(mRows.GetNumItems());
    long row = from + 1;
    for (; row <= count; ++row) {
        const ORVUserComptesItem item = GetRow(row);
        if (!item.IsCompte())
            break;
        visit(item);
    }
    return row;
}

// Commands ------------------------------------------------------------------------------------

bool ORVUserComptes::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    const bool selection = mListView && mListView->HasSelectedLines();
    switch (command) {
        case kORVUserSaveCommand:
        case kORVUserSaveAsCommand: *enabled = false; return ORVUserModule::GetCommandState(command, enabled, checked);
        // Any selected line will do for these, captions included, since opening and closing take a
        // caption for the accounts under it.
        case kCopy:
        case kORVUserComptesOpenCommand:
        case kORVUserComptesCloseCommand:
        case kORVUserComptesRepairCommand: *enabled = selection; return true;
        case kImport:
        case kExport:
        case kORVUserComptesAddCommand:
        case kSortPopUp:
        case kActionsPopUp:
        case kDevisePopUp: *enabled = true; return true;
        case kORVUserComptesSendSoldesCommand: *enabled = ORVUserExchange::SendsSoldes(); return true;
        case kORVUserComptesDIVUCommand: *enabled = ORVUserExchange::DownloadsDIVU(); return true;
        case kORVUserComptesInfosCommand:
        case kORVUserComptesShowFileCommand: {
            // These two work on one account: exactly one line, and not a caption.
            const std::vector<long> rows = SelectedRows();
            *enabled = rows.size() == 1 && GetRow(rows.front()).IsCompte();
            return true;
    }
    case kORVUserComptesRemoveCommand: *enabled = HasCompteSelected(); return true;
    case kORVUserShowComptesCommand:
        *enabled = true;
        *checked = true;
        return true;
    case kWindowListGroup: {
        unsigned char name[256];
        SetCommandName(command, GetUserPrefs().GetName(name));
        return false;
    }
    default: break;
    }
    // The classifications are a run of commands: 2200 is order 0 and 2203 is order 3.
    if (command >= kFirstSortOrder && command <= kFirstSortOrder + kLastSortOrder) {
        *enabled = true;
        *checked = mPrefs.sortOrder == command - kFirstSortOrder;
        return true;
    }
    return ORVUserModule::GetCommandState(command, enabled, checked);
}

bool ORVUserComptes::DoCommand(unsigned long command)
{
    switch (command) {
    case kCopy: DoUserCopy(); return true;
    case kImport: DoUserImport(); return true;
    case kExport: DoUserExport(); return true;
    case kORVUserComptesAddCommand: DoUserAddComptes(); return true;
    case kORVUserComptesInfosCommand: DoUserEditComptes(); return true;
    case kORVUserComptesShowFileCommand: DoUserShowOriginal(); return true;
    case kORVUserComptesOpenCommand: DoUserOpenComptes(false); return true;
    case kORVUserComptesCloseCommand: DoUserCloseComptes(); return true;
    case kORVUserComptesRemoveCommand: DoUserRemoveComptes(false); return true;
    case kORVUserComptesSendSoldesCommand:
        ORVUserExchange::SendSoldes(GetUserPrefs(), (CPGetKeyModifiers() & kOptionKey) != 0);
        return true;
    case kORVUserComptesDIVUCommand: ORVUserExchange::DownloadDIVU(GetUserPrefs()); return true;
    case kSortPopUp: ClassementPopUpSelection(); return true;
    case kActionsPopUp: ActionsPopUpSelection(); return true;
    case kORVUserComptesRepairCommand: DoUserOpenComptes(true); return true;
    case kDevisePopUp: SetDeviseCode(GetMenuDevise()); return true;
    default: break;
    }
    if (command >= kFirstSortOrder && command <= kFirstSortOrder + kLastSortOrder) {
        SetSortOrder(static_cast<UserComptesSortOrder>(command - kFirstSortOrder));
        return true;
    }
    return ORVUserModule::DoCommand(command);
}

bool ORVUserComptes::HandleKeyDown(unsigned char key, short /*modifiers*/)
{
    if (key == 3 || key == 13) {
        ExecuteCommand(kORVUserComptesOpenCommand);
        return true;
    }
    if (CPListIsClearKey(key)) {
        ExecuteCommand(kClear);
        return true;
    }
    return false;
}

void ORVUserComptes::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    ORVUserPreferences& group = GetUserPrefs();
    if (message == kORVUserMessage && code == kORVUserCompteFileChanged &&
        sender == static_cast<CPBroadcaster*>(&group)) {
        // Preload takes nothing from a member's file for the rows, so they need not be built again
        // here.
        ResolveAgain();
    } else if (message == kORVContainerMessage && code == kORVCompteClosed && data) {
        // Heard as the account starts closing, whatever the group makes of
        // it: no line may show an account that is going.
        if (auto* compte = dynamic_cast<ORVGroupCompteInterface*>(static_cast<ORVCompteDocumentInterface*>(data)))
            ForgetCompte(*compte);
    } else if (message == 'RSRC' && sender == &group.GetComptes()) {
        if (code == 4 || code == 6 || code == 8 || code == 11 || code == 12) {
            // The members changed: the rows are built again, and with them
            // the members resolved.
            mResolvedDirty = true;
            Reload();
        } else if (code == kCPResourceChanged) {
            // An entry changed (its password among others): the locks are
            // checked again, its file is the same.
            for (auto& [member, resolved] : mResolved)
                resolved.lockChecked = false;
        } else if (code == kCPResourcesReplaced || code == kCPResourcesLoadingEnds) {
            ResolveAgain();
        }
    } else if (message == 'CPTE') {
        // The account is the sender: the data of these codes is what
        // changed (its bank details, its address, its new type).
        const auto listened = mListened.find(sender);
        ORVGroupCompteInterface* compte = listened == mListened.end() ? nullptr : listened->second;
        short position = 0;
        if (compte && (code == 1 || code == 2 || code == 3 || code == 18) && group.GetCompteIndex(*compte, &position)) {
            // The entry is written before any rebuild, as Preload reads the entries and not the
            // accounts.
            group.SaveCompteInfos(*compte, position);
            const UserComptesSortOrder order = mPrefs.sortOrder;
            // Rows are built again only when the change touches what they are ordered by: a new
            // bank name (code 2) counts under the bank order and not under the currency order.
            if ((code == 1 && order == 2) || (code == 2 && order == 4) || (code == 3 && order == 3) ||
                (code == 18 && order == 1))
                Reload();
        }
    }
    ORVUserModule::ListenTo(sender, message, code, data);
}

// The DoUser operations ----------------------------------------------------------------------

void ORVUserComptes::DoUserImport()
{
    CPFileSpec file;
    if (!CPStandardOpenFile(nullptr, nullptr, nullptr, 0, false, nullptr, &file, GetWindow()))
        return;
    // A file without a byte is told as such, before any account is made
    // for it, whatever its name says it holds.
    std::error_code ec;
    // A file_size that fails returns the largest value and not 0, so a file that cannot be
    // measured goes on to the tests below.
    if (std::filesystem::is_regular_file(file.GetPath(), ec) && std::filesystem::file_size(file.GetPath(), ec) == 0 &&
        !ec) {
        unsigned char text[256];
        CPAlertDialog(ORVEmptyFileMessage(file.GetPath().filename().string(), text));
        return;
    }
    ORVUserPreferences& group = GetUserPrefs();
    const unsigned int type = CPGetFileType(file);
    if (type == kXMDFileType || EndsWith(file, ".xmd")) {
        // A failure is told by the import itself.
        if (ORVUserExchange::ImportXMD(group, file))
            CPMessageDialog(kMessages, kImportDone);
        return;
    }
    // Tested before the plain text import further down, which would accept the same file type.
    if (type == kTextFileType && ORVUserExchange::IsABC2035ImportFile(file)) {
        ORVUserExchange::ImportABC2035File(file);
        return;
    }
    // Also ahead of the text import, which would otherwise take a QIF file that carries the text
    // type.
    if (EndsWith(file, ".qif")) {
        CPFileSpecArray files;
        CPFileSpec folder;
        if (CPGetDirectory(file, &folder)) {
            CPFileSpec item;
            bool isFolder = false;
            // Gathers the folder's QIF files, the chosen one among them; that is why the question
            // about others is asked above one file and not above zero. A folder that cannot be
            // read leaves the list empty, and the chosen file is imported alone.
            for (long n = 1; CPGetNthDirectoryItem(folder, n, &item, &isFolder); ++n)
                if (!isFolder && EndsWith(item, ".qif"))
                    files.push_back(item);
        }
        unsigned char text[256];
        if (!CPConfirmDialog(CPUtf8ToPString("Créer un nouveau compte et importer le fichier QIF ?", text)))
            return;
        if (files.size() > 1 &&
            CPYesOrNotDialog(CPUtf8ToPString(
                "Le dossier contient d'autres fichiers QIF, les importer aussi dans de nouveaux comptes ?", text))) {
            group.ImportQIFFiles(files);
            return;
        }
        CPFileSpecArray alone{file};
        group.ImportQIFFiles(alone);
        return;
    }
    // The text import tells why it made no account (or the user said no).
    if (type == kTextFileType && ORVUserExchange::Installed()) {
        ORVUserExchange::ImportTEXTFile(group, file);
        return;
    }
    unsigned char text[256];
    CPAlertDialog(CPUtf8ToPString("Impossible d'importer ce fichier !", text));
}

void ORVUserComptes::DoUserExport()
{
    ORVUserPreferences& group = GetUserPrefs();
    // Read once, before any dialog, as the keys may be up again by the time it closes. Option with
    // Shift is tested first, since Option alone would match it too.
    const unsigned short modifiers = CPGetKeyModifiers();
    if ((modifiers & kOptionKey) && (modifiers & kShiftKey)) {
        if (ORVUserExchange::ExportXML(group))
            CPMessageDialog(kMessages, kExportDone);
        return;
    }
    if (modifiers & kOptionKey) {
        const bool comptes = CPYesOrNotDialog(kMessages, kExportAlsoComptes);
        unsigned char text[256];
        const bool pc = CPYesOrNotDialog(CPUtf8ToPString("Créer un fichier compatible ORV PC 2.0.5 ?", text));
        if (ORVUserExchange::ExportXMD(group, comptes, pc))
            CPMessageDialog(kMessages, kExportDone);
        return;
    }
    if (!mListView)
        return;
    unsigned char name[256];
    group.GetName(name);
    GetActionHandler().PostToDoAction(std::make_unique<ORVListWithHeaderExportAction>(*mListView, CPString(name)));
}

void ORVUserComptes::DoUserCopy()
{
    if (mListView)
        GetActionHandler().PostToDoAction(std::make_unique<ORVListWithHeaderCopyAction>(*mListView));
}

void ORVUserComptes::DoUserAddComptes()
{
    unsigned int types[] = {kCompteFileType};
    CPFileSpec file;
    if (CPStandardChooseFile(nullptr, nullptr, types, 1, false, nullptr, &file, GetWindow()))
        GetUserPrefs().AddCompte(file, 0);
}

void ORVUserComptes::DoUserRemoveComptes(bool withoutConfirmation)
{
    if (!withoutConfirmation && !CPConfirmDialog(353, 10))
        return;
    // The items are copied first: a removal rebuilds the rows, and the row numbers selected no
    // longer fit. Positions are asked for in turn for the same reason: after position 2 goes, the
    // member that was at 3 is found at 2.
    std::vector<ORVUserComptesItem> selected;
    for (long row : SelectedRows())
        selected.push_back(GetRow(row));
    ORVUserPreferences& group = GetUserPrefs();
    for (const ORVUserComptesItem& item : selected) {
        const short position = PositionOf(item.id);
        if (position == 0)
            continue;
        // A member the group will not let go at once takes a second question, and a yes removes it
        // with the flag set. A no passes over this one and goes on with the next.
        if (group.CanDeleteCompte(item.id))
            group.RemoveCompte(position, false);
        else if (CPConfirmDialog(603, 8))
            group.RemoveCompte(position, true);
    }
}

void ORVUserComptes::DoUserEditComptes()
{
    ORVUserPreferences& group = GetUserPrefs();
    CPResourceSet& comptes = group.GetComptes();
    for (long row : SelectedRows()) {
        const ORVUserComptesItem item = GetRow(row);
        if (PositionOf(item.id) == 0)
            continue;
        unsigned char name[256];
        comptes.GetResourceName(item.id, name);
        short position = 0;
        comptes.ModifyResource(item.id, name, &position);
        if (ORVGroupCompteInterface* compte = OpenedCompte(item.id))
            group.CheckCompte(*compte);
    }
}

void ORVUserComptes::DoUserOpenComptes(bool flag)
{
    const std::vector<long> rows = SelectedRows();
    const long count = static_cast<long>(mRows.GetNumItems());
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const long row = rows[n];
        const ORVUserComptesItem item = GetRow(row);
        // An account row opens itself, a caption the accounts under it, and the closing row the
        // whole list. The flag reaches only accounts selected themselves; those opened through a
        // caption or the closing row go without it.
        if (item.IsCompte()) {
            OpenCompteOf(item.id, flag);
        } else if (item.IsCaption()) {
            const long stop = WalkRun(row, [&](const ORVUserComptesItem& compte) { OpenCompteOf(compte.id, false); });
            while (n + 1 < rows.size() && rows[n + 1] <= stop)
                ++n;
        } else if (row == count) {
            for (long r = 1; r < count; ++r)
                if (const ORVUserComptesItem compte = GetRow(r); compte.IsCompte())
                    OpenCompteOf(compte.id, false);
            return;
        }
    }
}

void ORVUserComptes::DoUserCloseComptes()
{
    // The accounts are gathered first: each close changes the rows' listeners.
    std::vector<CPResID> doomed;
    const std::vector<long> rows = SelectedRows();
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const ORVUserComptesItem item = GetRow(rows[n]);
        if (item.IsCompte()) {
            doomed.push_back(item.id);
        } else {
            const long stop = WalkRun(rows[n], [&](const ORVUserComptesItem& compte) { doomed.push_back(compte.id); });
            while (n + 1 < rows.size() && rows[n + 1] <= stop)
                ++n;
        }
    }
    for (CPResID id : doomed) {
        // Looked up at its turn and not beforehand: a member that is not open, or no longer, gives
        // null and is passed over.
        ORVGroupCompteInterface* compte = OpenedCompte(id);
        // An account that cannot write its closing stays open and listed.
        if (compte && compte->CloseFile())
            compte->Destroy();
    }
}

void ORVUserComptes::DoUserShowOriginal()
{
    ORVUserPreferences& group = GetUserPrefs();
    for (long row : SelectedRows()) {
        const short position = PositionOf(GetRow(row).id);
        CPFileSpec file;
        if (position != 0 && group.GetNthCompte(position, &file, true))
            CPShowFile(file);
    }
}

// Printing -------------------------------------------------------------------------------------

void ORVUserComptes::UpdatePrintInfos(Rect page, ORVUserComptesPrintInfos* infos)
{
    ORVGetDefaultHeaderRect(page, &infos->header);
    ORVGetDefaultFooterRect(page, &infos->footer);
    const Rect inside{static_cast<short>(page.top + 1), static_cast<short>(page.left + 1),
                      static_cast<short>(page.bottom - 1), static_cast<short>(page.right - 1)};
    // The column titles are as high as the header view of a window of the
    // module's own; the list prints its own titles in a main window.
    const short titles = mHeaderView ? mHeaderView->GetHeight() : 0;
    // The titles hang under the page header and the list overlaps them by one unit. With a header
    // ending at 60 and titles 18 high, the columns go from 60 to 78 and the list starts at 77;
    // without titles the columns are empty and the list starts at 59.
    infos->columns =
        Rect{infos->header.bottom, inside.left, static_cast<short>(infos->header.bottom + titles), inside.right};
    infos->list = Rect{static_cast<short>(infos->columns.bottom - 1), inside.left, infos->footer.top, inside.right};
}

void ORVUserComptes::Paginate(Rect page, short* hPages, short* vPages, bool* acrossFirst)
{
    ORVUserComptesPrintInfos infos;
    // The list is cut with the same rectangles PrintContents uses; a different height here would
    // make the page count disagree with what is printed. Without a list there is one page.
    UpdatePrintInfos(page, &infos);
    if (mListView) {
        mListView->Paginate(infos.list, hPages, vPages, acrossFirst);
        return;
    }
    *hPages = 1;
    *vPages = 1;
    *acrossFirst = false;
}

void ORVUserComptes::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    ORVUserComptesPrintInfos infos;
    UpdatePrintInfos(r, &infos);
    unsigned char title[256] = {0};
    if (CPWindow* window = GetWindow())
        window->GetName(title);
    ORVPrintDefaultHeader(doc, page, env, infos.header, title, nullptr);
    ORVPrintDefaultFooter(doc, page, env, infos.footer);
    if (mHeaderView)
        mHeaderView->PrintContents(doc, page, env, infos.columns);
    if (mListView)
        mListView->Print(doc, page, env, infos.list);
}
