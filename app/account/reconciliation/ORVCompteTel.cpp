/*
 * Runs the account's module for downloaded lines: it keeps a sorted list of the account's
 * operations that concern it beside a sorted list of the downloaded lines. ICompteTel sets it up
 * in a fixed order (operations, data file, columns, saved sort, chosen card), and SaveForClosing
 * writes the lines and settings back. Settings live in the account and are read and stored again
 * at each change, followed by a broadcast. Operations are inserted one by one in sort order, or
 * gathered during a bulk load and sorted once. Downloaded lines are reordered through small keys
 * that point back to their places, then loaded into the shown list in one go.
 */
#include "app/account/reconciliation/ORVCompteTel.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/reconciliation/ORVCardLineIndex.h"
#include "app/account/reconciliation/ORVInternetHeaders.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPWindow.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/lists/CPListView.h"
#include "platform/services/ResourceMap.h"

namespace {

constexpr unsigned short kTelDataDefaultSize = 11;
constexpr short kTelWindowNames = 360;
constexpr short kTelOwnWindowName = 4;
// Says that the downloaded lines could not be saved (Mac Roman).
void TelNotSavedText(unsigned char* text)
{
    // The literal is cut after some escapes because a hexadecimal escape takes in all the hex
    // digits that follow: "\x8E" joined to "critures" would swallow the c.
    CPSetPascalBytes(text,
                     "Les \x8E"
                     "critures t\x8El\x8E"
                     "charg\x8E"
                     "es n'ont pas pu \x90tre enregistr\x8E"
                     "es.");
}

constexpr short kTelLineHeightMargin = 5;
constexpr int kTelBusyCursor = 2;
// The busy cursor while the object lives.
class TelBusyCursor {
public:
    TelBusyCursor() { CPPushCursor(kTelBusyCursor); }
    ~TelBusyCursor() { CPPopCursor(); }
    // A copy would pop the cursor a second time.
    TelBusyCursor(const TelBusyCursor&) = delete;
    TelBusyCursor& operator=(const TelBusyCursor&) = delete;
};

// Used in the constructor's member initialisers, so a set of another type stops the construction
// before the module is registered as a view.
CPResourceSet_T<Mode>& TelModesOf(ORVCompte& compte)
{
    auto* modes = dynamic_cast<CPResourceSet_T<Mode>*>(&compte.GetModes());
    if (!modes)
        throw CPException(short(1));  // an account's modes are always typed
    return *modes;
}

bool TelIsCard(const Mode& mode)
{
    return mode.type == kModeCarteCredit || mode.type == kModeCarteMagasin;
}

}  // namespace

// Card sets -------------------------------------------------------------------------------------------

ORVCartesResourceSet::ORVCartesResourceSet(CPResourceSet_T<Mode>& modes) : CPSubResourceSet_T<Mode>(modes) {}

bool ORVCartesResourceSet::IsConcerned(const unsigned char*, const Mode& mode)
{
    return TelIsCard(mode);
}

// Narrows the cards to those with a separate statement. IsConcerned relies on this set to keep
// their operations out of the ordinary view, while other cards stay in it.
bool ORVCartesSepareesResourceSet::IsConcerned(const unsigned char* name, const Mode& mode)
{
    return ORVCartesResourceSet::IsConcerned(name, mode) && mode.releveSepare != 0;
}

// Life ------------------------------------------------------------------------------------------------------

ORVCompteTel::ORVCompteTel(ORVCompte& compte)
    : ORVCompteModule(compte.AsModuleHost(), kModuleID),
      mCompte(&compte),
      cards(TelModesOf(compte)),
      separateCards(TelModesOf(compte))
{
    opHeader = std::make_unique<ORVInternetOpHeader>(compte, *this);
    dataHeader = std::make_unique<ORVInternetDataHeader>(compte, *this);
    mCompte->SetView(ORVCompteViewSlot::Internet, this, this);
    // Both listeners are in place before ICompteTel reads the data file.
    allLines.AddListener(&mSync, true);
    allLines.AddListener(&mJoined, true);
}

// Writes nothing: the module's ending saved the lines and the settings.
ORVCompteTel::~ORVCompteTel()
{
    // The slot is emptied only if it still names this module; another one set since then keeps its
    // place.
    if (mCompte->GetCompteInternet() == this)
        mCompte->SetView(ORVCompteViewSlot::Internet, nullptr, nullptr);
    // The headers were given a reference to this module, so they go first, while its members still
    // exist.
    opHeader.reset();
    dataHeader.reset();
}

// Second stage of the construction, to be called once the object exists. Without a window from the
// caller, the module names, places and finally shows the one GetWindow returns.
void ORVCompteTel::ICompteTel(CPWindow* window)
{
    // This first copy supplies the divider position and the sort order applied further down; the
    // settings are read again only for the card.
    ORVCompteInternetPrefs prefs;
    GetPrefs(&prefs);
    ICompteModule(window);
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char title[256] = {0};
            unsigned char name[256] = {0};
            CPStrGet(kTelWindowNames, kTelOwnWindowName, title);
            mCompte->GetName(name);
            CPStrInsertVar(title, 1, name);
            own->SetName(title);
            own->LoadPosition();
        }
    }
    Preload();
    CPFileSpec dataFile;
    mCompte->GetInternetDataFileSpec(&dataFile);
    ReadData(dataFile);
    LoadData();
    LoadDownloadedReleves();
    dataHeader->CheckColumns();
    opHeader->CheckColumns();
    dataHeader->SetSortColumn(kORVInternetColDate, true, 0, true);
    if (divider)
        divider->SetPosition(1, prefs.dividerPos);
    // Preload sorted the operations by the keys in force until now, so applying the saved order
    // sorts them again.
    SetClassement(prefs.classement1, prefs.ascendant1 != 0, prefs.classement2, prefs.ascendant2 != 0);
    // The chosen card must be one of the cards: else the first, or none.
    GetPrefs(&prefs);
    short card = prefs.encoursMode;
    if (card == 0 || !cards.ResourceExists(card))
        card = cards.GetResourcesCount() != 0 ? cards.GetNthResource(1, true) : 0;
    EncoursCartesChanged();
    // Stored even if it is the same card, which replaces a saved card that no longer exists. With
    // `false`, the lines of the card's current statement are not loaded here.
    SetEncoursCarte(card, false);
    // Changes to the modes refresh the cards from here on, through ListenTo.
    mCompte->GetModes().AddListener(this, true);
    DoUserFindFirstValidData(false);
    ColorChoiceChanged();
    if (!window)
        if (CPWindow* own = GetWindow())
            own->Show();
}

// Appends to the caller's records, the base module's first, then the columns of both lists. A
// module that has already ended adds nothing.
void ORVCompteTel::AddEndingRecords(std::vector<ResourceWrite>& records)
{
    if (HasEnded())
        return;
    ORVCompteModule::AddEndingRecords(records);
    records.push_back(opHeader->ColumnsRecord());
    records.push_back(dataHeader->ColumnsRecord());
}

// Turns a failed save into an exception that carries the message. The settings and columns have
// been stored by then, since SaveForClosing does so before it returns.
void ORVCompteTel::Close()
{
    if (SaveForClosing()) {
        unsigned char text[256];
        TelNotSavedText(text);
        throw CPException(text);
    }
}

// Returns true on failure, not on success: the lines could not be saved and the data file exists.
// A failed save that leaves no file returns false, so Close raises nothing for it.
bool ORVCompteTel::SaveForClosing()
{
    if (GetDebitDiffere())
        ShowOperations();
    CPFileSpec dataFile;
    mCompte->GetInternetDataFileSpec(&dataFile);
    const bool saved = SaveData(dataFile);
    ORVCompteInternetPrefs prefs;
    // Read straight from the account rather than through GetPrefs, so the two values GetPrefs
    // overrides are written back as they were stored.
    mCompte->GetPrefs(&prefs);
    if (divider)
        prefs.dividerPos = divider->GetPosition(1);
    prefs.classement1 = opSortKey1;
    prefs.ascendant1 = opSortAscending1;
    prefs.classement2 = opSortKey2;
    prefs.ascendant2 = opSortAscending2;
    mCompte->SetPrefs(prefs);
    opHeader->SaveColumns();
    dataHeader->SaveColumns();
    // A window of the module's own goes with the window owner.
    return !saved && CPIsFile(dataFile);
}

void ORVCompteTel::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // Codes not listed here, such as 2, 7 and 9, leave the cards as they are. The base module
    // receives the message in every case.
    if (message == kCPResourceMessage && sender == &mCompte->GetModes()) {
        switch (code) {
            case 1:
            case 3:
            case 4:
            case 5:
            case 6:
            case 8:
            case 10:
            case 11:
            case 12: EncoursCartesChanged(); break;
            default: break;
        }
    }
    ORVCompteModule::ListenTo(sender, message, code, data);
}

// Settings -------------------------------------------------------------------------------------------------

ORVCompteInternetPrefs* ORVCompteTel::GetPrefs(ORVCompteInternetPrefs* prefs) const
{
    mCompte->GetPrefs(prefs);
    // These two settings are forced whatever the account holds. A caller that changes the copy and
    // passes it to SetPrefs stores the forced values too, as SetColorMode and SetEncoursCarte do.
    prefs->defaultActionPointer = 1;
    prefs->deleteAfterDater = 0;
    return prefs;
}

void ORVCompteTel::SetPrefs(const ORVCompteInternetPrefs& prefs)
{
    mCompte->SetPrefs(prefs);
}

short ORVCompteTel::GetColorMode()
{
    ORVCompteInternetPrefs prefs;
    return GetPrefs(&prefs)->colorMode;
}

void ORVCompteTel::SetColorMode(ColorMode mode)
{
    ORVCompteInternetPrefs prefs;
    GetPrefs(&prefs);
    prefs.colorMode = mode;
    SetPrefs(prefs);
    // The setting is stored before the refresh and the broadcast, so code that reads it back
    // during either finds the new mode.
    ColorChoiceChanged();
    ORVCompteModule::BroadcastMessage(kORVInternetMessage, kORVInternetColorModeChanged, &prefs);
}

void ORVCompteTel::SetSolde(CPDate date, double amount)
{
    // The account's own copy, without the overrides of GetPrefs, so that storing a balance changes
    // nothing but the date and the amount.
    ORVCompteInternetPrefs prefs;
    mCompte->GetPrefs(&prefs);
    prefs.date = date;
    prefs.solde = amount;
    SetPrefs(prefs);
    // Listeners get a pointer to a local value, good only for the duration of the call.
    ORVCompteModule::BroadcastMessage(kORVInternetMessage, kORVInternetSoldeChanged, &amount);
}

void ORVCompteTel::SetEncoursCarte(short mode, bool load)
{
    ORVCompteInternetPrefs prefs;
    GetPrefs(&prefs);
    prefs.encoursMode = mode;
    SetPrefs(prefs);
    // Comes after SetPrefs, so that a reading of the settings during the refresh gives the new
    // card; the optional load and the broadcast follow it.
    EncoursCartesChanged();
    if (load)
        LoadDownloadedEncours();
    ORVCompteModule::BroadcastMessage(kORVInternetMessage, kORVInternetCarteChanged, &mode);
}

unsigned short ORVCompteTel::DefaultDataFont()
{
    // The first byte is the length of the name, 13 characters.
    return CPImpGetTextFont(
        reinterpret_cast<const unsigned char*>("\x0D"
                                               "Lucida Grande"));
}

unsigned short ORVCompteTel::GetDataTextFont(bool) const
{
    return dataTextFont;
}

unsigned short ORVCompteTel::GetDataTextSize(bool) const
{
    return dataTextSize;
}

void ORVCompteTel::SetDataTextFont(unsigned short font)
{
    dataTextFont = font;
    // The header takes font and size together, so its present size is read back and passed along
    // with the new font.
    dataHeader->SetTextFontAndSize(font, dataHeader->GetTextSize(kTelDataDefaultSize));
    ORVCompteModule::BroadcastMessage(kORVInternetMessage, kORVInternetDataFontChanged, nullptr);
}

void ORVCompteTel::SetDataTextFont(const unsigned char* name)
{
    SetDataTextFont(CPImpGetTextFont(name));
}

void ORVCompteTel::SetDataTextSize(unsigned short size)
{
    dataTextSize = size;
    dataHeader->SetTextFontAndSize(dataHeader->GetTextFont(DefaultDataFont()), size);
    // Rows follow the text size: size 11 gives a height of 16. The list view may not exist, and
    // the size is kept all the same.
    if (dataListView)
        dataListView->SetLineHeight(static_cast<short>(size + kTelLineHeightMargin));
    ORVCompteModule::BroadcastMessage(kORVInternetMessage, kORVInternetDataFontChanged, nullptr);
}

// The operations list --------------------------------------------------------------------------------------

bool ORVCompteTel::IsConcerned(const Operation& op) const
{
    ORVCompteInternetPrefs prefs;
    GetPrefs(&prefs);
    // Operations with the status kOpEngagee always pass this test, those with kOpPrevue only if
    // the settings show them; any other status is left out.
    if (op.status != kOpEngagee && !(op.status == kOpPrevue && prefs.showPrevu))
        return false;
    // The card view holds the operations of the chosen card and no others, whether or not that
    // card has a separate statement.
    if (cardView)
        return op.mode == prefs.encoursMode;
    // The ordinary view takes operations without a mode and those whose mode is not a card with a
    // separate statement. A card without one therefore shows in both views.
    return op.mode == 0 || !const_cast<ORVCartesSepareesResourceSet&>(separateCards).ResourceExists(op.mode);
}

// The list keeps the account and the operation's id, not the record, which is read from the
// account again when it is needed.
ORVStdListData ORVCompteTel::OperationEntry(std::uint32_t id) const
{
    ORVStdListData entry;
    entry.type = kORVStdListOperation;
    entry.account = &mCompte->AsDocument();
    entry.operation = id;
    return entry;
}

ORVStdListSortContext ORVCompteTel::SortContext() const
{
    ORVStdListSortContext context;
    context.primary = opSortKey1;
    context.primaryAscending = opSortAscending1;
    context.secondary = opSortKey2;
    context.secondaryAscending = opSortAscending2;
    return context;
}

void ORVCompteTel::AddOperation(std::uint32_t id, Operation& op)
{
    // Done before the filter, so it happens even for an operation the list does not take.
    InvalidateSearch();
    if (!IsConcerned(op))
        return;
    ORVCompteModule::AddOperation(id, op);
    // During a bulk load the operation is kept beside its entry, which lets the final sort compare
    // the records without reading them again, and replaces one sorted insertion per operation.
    if (mBulkLoading) {
        mBulk.emplace_back(OperationEntry(id), op);
        return;
    }
    ORVStdListSortContext context = SortContext();
    // The insertion counts on the list already being in the order of this same context. A change
    // of sort keys must therefore go through SetClassement, which sorts the whole list again.
    opList.InsertSortedItem(OperationEntry(id), &context, &ORVStdListOwner::sCompareItems, nullptr);
}

void ORVCompteTel::DeleteOperation(std::uint32_t id, Operation& op)
{
    InvalidateSearch();
    unsigned int position = 0;
    // Looks for the same entry rather than for a place in the sort order, so the values in `op`
    // play no part. An operation that was never listed ends here, and the base module is not told.
    if (!opList.Search(OperationEntry(id), nullptr, &ORVStdListOwner::sEqualItems, &position))
        return;
    opList.DeleteItem(position);
    ORVCompteModule::DeleteOperation(id, op);
}

// Removing and adding again covers an operation that moves, enters or leaves the list: one whose
// new status no longer concerns the module is removed, and AddOperation then turns it away.
void ORVCompteTel::ModifyOperation(std::uint32_t id, Operation& old, Operation& changed)
{
    DeleteOperation(id, old);
    AddOperation(id, changed);
}

void ORVCompteTel::Reset()
{
    InvalidateSearch();
    opList.Clear();
    ORVCompteModule::Reset();
}

void ORVCompteTel::Preload()
{
    CPStackArrayLoad load(opList);
    mBulk.clear();
    mBulkLoading = true;
    try {
        ORVCompteModule::Preload();
    } catch (...) {
        // Without this, a failed load would leave AddOperation gathering operations that never
        // reach the list.
        mBulkLoading = false;
        mBulk.clear();
        throw;
    }
    mBulkLoading = false;
    // The entries already listed take part in the one sort.
    Operation op;
    ORVStdListData entry;
    for (unsigned int index = 1; index <= opList.GetNumItems(); ++index) {
        opList.GetArrayItem(index, &entry);
        // An entry whose operation can no longer be read is dropped here, since SortOpList
        // rebuilds the list from what was gathered.
        if (mCompte->GetOperation(entry.operation, &op))
            mBulk.emplace_back(entry, op);
    }
    SortOpList();
}

void ORVCompteTel::SortOpList()
{
    InvalidateSearch();
    // Nothing gathered means a plain new sort: the operations are read back from the account
    // through the listed entries, and those that cannot be read drop out.
    if (mBulk.empty()) {
        for (unsigned int index = 1; index <= opList.GetNumItems(); ++index) {
            ORVStdListData entry;
            Operation op;
            opList.GetArrayItem(index, &entry);
            if (mCompte->GetOperation(entry.operation, &op))
                mBulk.emplace_back(entry, op);
        }
    }
    const ORVStdListSortContext context = SortContext();
    // Operations that compare equal keep their previous relative order.
    std::stable_sort(mBulk.begin(), mBulk.end(), [&](const auto& a, const auto& b) {
        return ORVStdListOwner::sCompareOperations(a.first, a.second, b.first, b.second, context) < 0;
    });
    std::vector<ORVStdListData> entries;
    entries.reserve(mBulk.size());
    for (const auto& item : mBulk)
        entries.push_back(item.first);
    mBulk.clear();
    // The list is replaced whole; with no entries it simply stays empty.
    opList.Clear();
    if (!entries.empty())
        opList.LoadItems(static_cast<unsigned int>(entries.size()), entries.data());
}

bool ORVCompteTel::GetOpItem(unsigned int position, Operation* op) const
{
    // Positions start at 1, so 0 is refused like one past the end.
    if (position == 0 || position > opList.GetNumItems())
        return false;
    ORVStdListData entry;
    opList.GetArrayItem(position, &entry);
    return mCompte->GetOperation(entry.operation, op);
}

void ORVCompteTel::GetClassement(Classement* primary, bool* primaryAscending, Classement* secondary,
                                 bool* secondaryAscending)
{
    *primary = opSortKey1;
    *primaryAscending = opSortAscending1;
    *secondary = opSortKey2;
    *secondaryAscending = opSortAscending2;
}

void ORVCompteTel::SetClassement(Classement primary, bool primaryAscending, Classement secondary,
                                 bool secondaryAscending)
{
    opSortKey1 = primary;
    opSortAscending1 = primaryAscending;
    opSortKey2 = secondary;
    opSortAscending2 = secondaryAscending;
    {
        const TelBusyCursor busy;
        CPStackArrayLoad load(opList);
        // With nothing gathered, SortOpList takes its operations from the list itself.
        mBulk.clear();
        SortOpList();
    }
    // Told last, once the new order is in place and the busy cursor has been removed.
    ORVStdListOwner::SetClassement(primary, primaryAscending, secondary, secondaryAscending);
}

CPResourceSet* ORVCompteTel::GetGlobalColumns()
{
    ORVUserPreferences* group = ORVCurrentGroup();
    return group ? &ORVUserStoreOf(*group).GetListColumns() : nullptr;
}

CPResourceSet* ORVCompteTel::GetLocalColumns()
{
    return &mCompte->GetListColumns();
}

void ORVCompteTel::GetDeviseName(unsigned char* name)
{
    ORVCompteModule::GetDeviseName(name);
}

// Downloaded lines ------------------------------------------------------------------------------------------

void ORVCompteTel::GetDataSort(short* key1, bool* ascending1, short* key2, bool* ascending2) const
{
    *key1 = dataSortKey1;
    *ascending1 = dataSortAscending1;
    *key2 = dataSortKey2;
    *ascending2 = dataSortAscending2;
}

void ORVCompteTel::SetDataSort(short key1, bool ascending1, short key2, bool ascending2)
{
    dataSortKey1 = key1;
    dataSortAscending1 = ascending1;
    dataSortKey2 = key2;
    dataSortAscending2 = ascending2;
    // The lines are copied out first because shownLines is both the source of their texts and the
    // list about to be refilled.
    std::vector<ORVInternetLines::Packed> lines(shownLines.GetNumItems());
    for (unsigned int index = 1; index <= shownLines.GetNumItems(); ++index)
        lines[index - 1] = shownLines.PackedAt(index);
    ShowSorted(lines, shownLines);
}

namespace {

// A column that does not order lines makes any two of them equal, so the next key decides. The
// three amount columns compare the signed amount: -50 comes before 20. ShownById must name the
// same columns.
std::int64_t TelCompareByColumn(const ORVInternetLineKeys& a, const ORVInternetLineKeys& b, short column)
{
    switch (column) {
        case kORVInternetColDate: return CPCompareDates(a.date, b.date, false);
        case kORVInternetColNumber: return CPStrCompare(a.number, b.number);
        case kORVInternetColLabel: return CPStrCompare(a.label, b.label);
        case kORVInternetColMontant:
        case kORVInternetColDepense:
        case kORVInternetColRecette: return a.amount < b.amount ? -1 : (a.amount > b.amount ? 1 : 0);
        default: return 0;
    }
}

std::int64_t TelCompareIds(const ORVInternetLineKeys& a, const ORVInternetLineKeys& b)
{
    return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
}

// Two lines in the order of the two sort columns, each either way, then of
// their ids; `byColumn(column)` compares them by one column.
template <class ByColumn>
std::int64_t TelCompareInOrder(short key1, bool ascending1, short key2, bool ascending2, ByColumn&& byColumn,
                               const ORVInternetLineKeys& a, const ORVInternetLineKeys& b)
{
    std::int64_t order = byColumn(key1);
    if (!ascending1)
        order = -order;
    if (order == 0) {
        order = byColumn(key2);
        if (!ascending2)
            order = -order;
    }
    // The id breaks ties in ascending order even if both columns descend: two lines of the same
    // amount with ids 7 and 9 show 7 first either way.
    return order != 0 ? order : TelCompareIds(a, b);
}

// Sorts keys made of a 32-bit rank above the place they were taken from, in
// that place's order: the ranks by a radix sort whose passes keep the order
// of equal digits, so the result is that of a plain sort of the keys. Only
// the bits of the ranks that differ are sorted on, in as few passes of at
// most 8 bits as they need (wider digits scatter to more places at once
// than the caches hold, and cost more than the pass they save).
void TelSortRankedKeys(std::uint64_t* keys, std::size_t size)
{
    if (size < 256) {
        std::sort(keys, keys + size);
        return;
    }
    std::uint64_t differ = 0;
    // Gathers the bits in which some key differs from the first. A bit missing here is the same in
    // all the keys and cannot affect the order.
    for (std::size_t n = 0; n < size; ++n)
        differ |= keys[n] ^ keys[0];
    differ >>= 32;
    // All the ranks are equal, and the keys came in the order of their places.
    if (differ == 0)
        return;
    // For ranks from 0x100 to 0x4FF the differing bits are 0 to 10: `low` is 0 and `span` is 11,
    // which gives 2 passes of 6 bits. The twelfth bit is equal in all the keys and does no harm.
    const int low = std::countr_zero(differ);
    const int span = 32 - std::countl_zero(static_cast<std::uint32_t>(differ)) - low;
    constexpr int kMostBits = 8;
    const int passes = (span + kMostBits - 1) / kMostBits;
    const int bits = (span + passes - 1) / passes;
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    // Every place of the other list is written by a pass before it is read.
    const auto room = std::make_unique_for_overwrite<std::uint64_t[]>(size);
    std::uint64_t* from = keys;
    std::uint64_t* to = room.get();
    std::size_t counts[(1 << kMostBits) + 1];
    const std::size_t buckets = (std::size_t{1} << bits) + 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int shift = 32 + low + pass * bits;
        std::fill(counts, counts + buckets, 0);
        // Counting one slot higher makes the running sum give each digit's first place: digits 1,
        // 0, 1 count as 0, 1, 2 and sum to 0, 1, 3, so digit 0 starts at 0 and digit 1 at 1.
        for (std::size_t n = 0; n < size; ++n)
            ++counts[(from[n] >> shift & mask) + 1];
        for (std::size_t n = 1; n < buckets; ++n)
            counts[n] += counts[n - 1];
        // Going forward keeps equal digits in the order of the previous pass, on which the whole
        // sort depends.
        for (std::size_t n = 0; n < size; ++n)
            to[counts[from[n] >> shift & mask]++] = from[n];
        std::swap(from, to);
    }
    // After an odd number of passes the result lies in the second list and has to be copied back.
    if (from != keys)
        std::copy(from, from + size, keys);
}

// A line's keys for a sort, made once: the local day of its date, which
// orders dates as the date column compares them, beside the keys a
// comparison of lines takes.
struct TelSortKeys {
    long day = 0;
    ORVInternetLineKeys keys;
    // The line's place in the caller's sequence; the sort moves these keys, not the lines.
    std::uint32_t index = 0;
};

}  // namespace

void ORVCompteTel::ShowSorted(std::vector<ORVInternetLines::Packed>& lines, const ORVInternetLines& source)
{
    ShowSortedLines(lines.size(), [&](std::size_t n) -> const ORVInternetLines::Packed& { return lines[n]; }, source);
}

// These places count from 1, as PackedAt does, unlike those inside ranked keys, which count from
// 0.
void ORVCompteTel::ShowSorted(const std::vector<std::uint32_t>& places, const ORVInternetLines& source)
{
    ShowSortedLines(
        places.size(), [&](std::size_t n) -> const ORVInternetLines::Packed& { return source.PackedAt(places[n]); },
        source);
}

// If a column were added to TelCompareByColumn but not here, a sort on it alone would be skipped
// and the lines would go by id.
bool ORVCompteTel::ShownById() const
{
    const auto orders = [](short column) {
        return column == kORVInternetColDate || column == kORVInternetColNumber || column == kORVInternetColLabel ||
               column == kORVInternetColMontant || column == kORVInternetColDepense ||
               column == kORVInternetColRecette;
    };
    return !orders(dataSortKey1) && !orders(dataSortKey2);
}

void ORVCompteTel::ShowByIds(std::vector<std::uint64_t>& ranked, const ORVInternetLines& source)
{
    const ORVInternetLines::Packed* first = ranked.empty() ? nullptr : &source.PackedAt(1);
    ShowRanked(
        ranked, [first](std::uint32_t place) -> const ORVInternetLines::Packed& { return first[place]; }, source);
}

bool ORVCompteTel::ShowJoinedByIds(std::vector<std::uint64_t>& ranked, const std::vector<std::uint32_t>& joined,
                                   std::vector<unsigned char>& shownAt, const ORVInternetLines& source)
{
    // The lines held go first, in the order of their ids; the joined ones,
    // of higher ids growing in their order, follow as they are. Each place
    // joined is told once, and only of a joined line.
    const std::size_t held = ranked.size();
    for (const std::uint32_t place : joined) {
        // Refuses a place out of range, told twice or not joined. The shown list is untouched
        // then, but `ranked` and `shownAt` may already have changed, so the caller cannot use them
        // again as they are.
        if (place >= shownAt.size() || shownAt[place] == kNotJoined)
            return false;
        // Marks the place as told. The key added is the bare place, with rank 0, so it must stay
        // outside the check and the sort below, which stop at `held`.
        if (std::exchange(shownAt[place], kNotJoined) == kJoinedShown)
            ranked.push_back(place);
    }
    bool inOrder = true;
    for (std::size_t n = 1; n < held && inOrder; ++n)
        inOrder = ranked[n] >> 32 >= ranked[n - 1] >> 32;
    if (!inOrder)
        TelSortRankedKeys(ranked.data(), held);
    const ORVInternetLines::Packed* first = ranked.empty() ? nullptr : &source.PackedAt(1);
    shownLines.LoadLines(
        ranked.size(), [&](std::size_t n) { return first[static_cast<std::uint32_t>(ranked[n])]; }, source);
    return true;
}

template <class LineAt>
void ORVCompteTel::ShowRanked(std::vector<std::uint64_t>& ranked, LineAt lineAt, const ORVInternetLines& source)
{
    // In the order of the ranks, then of the places: sorted unless the
    // ranks are in order already.
    const std::size_t count = ranked.size();
    const auto placed = [&](std::uint64_t key) -> const ORVInternetLines::Packed& {
        return lineAt(static_cast<std::uint32_t>(key));
    };
    bool inOrder = true;
    // Only the ranks are compared, and equal ones count as in order. One pass here can spare the
    // sort and its second list.
    for (std::size_t n = 1; n < count && inOrder; ++n)
        inOrder = ranked[n] >> 32 >= ranked[n - 1] >> 32;
    if (!inOrder)
        TelSortRankedKeys(ranked.data(), count);
    shownLines.LoadLines(count, [&](std::size_t n) { return placed(ranked[n]); }, source);
}

template <class LineAt>
void ORVCompteTel::ShowSortedLines(std::size_t count, LineAt lineAt, const ORVInternetLines& source)
{
    // Without a column that orders them the lines go by id alone, which
    // differ: a plain sort of the ids, each beside the line's place.
    if (ShownById()) {
        std::vector<std::uint64_t> ranked(count);
        for (std::size_t n = 0; n < count; ++n)
            ranked[n] = RankedId(lineAt(n).id, static_cast<std::uint32_t>(n));
        ShowRanked(ranked, lineAt, source);
        return;
    }
    // The order CompareShownKeys gives, from keys made once a line.
    const bool byDay = dataSortKey1 == kORVInternetColDate || dataSortKey2 == kORVInternetColDate;
    std::vector<TelSortKeys> keyed(count);
    for (std::size_t n = 0; n < count; ++n) {
        const ORVInternetLines::Packed& line = lineAt(n);
        // The day is worked out only if the date is one of the two sort columns; otherwise nothing
        // reads it.
        keyed[n].day = byDay ? CPGetDayNumber(line.date) : 0;
        keyed[n].keys = {line.date, line.amount, line.id, source.Text(line.number), source.Text(line.label)};
        keyed[n].index = static_cast<std::uint32_t>(n);
    }
    // Has to agree with TelCompareByColumn, which CompareShownKeys uses: the day number stands in
    // for the date comparison, and the other columns go through that same function.
    const auto byColumnOf = [](const TelSortKeys& a, const TelSortKeys& b, short column) -> std::int64_t {
        if (column == kORVInternetColDate)
            return a.day < b.day ? -1 : (a.day > b.day ? 1 : 0);
        return TelCompareByColumn(a.keys, b.keys, column);
    };
    const auto less = [&](const TelSortKeys& a, const TelSortKeys& b) {
        const auto byColumn = [&](short column) { return byColumnOf(a, b, column); };
        return TelCompareInOrder(dataSortKey1, dataSortAscending1, dataSortKey2, dataSortAscending2, byColumn, a.keys,
                                 b.keys) < 0;
    };
    // Lines in the order of the first column already (the held lines go by
    // date) are sorted within each run of lines equal in that column; lines
    // in order from the start are merged with the rest once sorted.
    const auto firstOrder = [&](const TelSortKeys& a, const TelSortKeys& b) {
        const std::int64_t order = byColumnOf(a, b, dataSortKey1);
        return dataSortAscending1 ? order : -order;
    };
    bool byFirst = true;
    // True if the first column never goes backwards. A first column that does not order lines
    // passes as well, and makes them all one run.
    for (std::size_t n = 1; n < keyed.size() && byFirst; ++n)
        byFirst = firstOrder(keyed[n - 1], keyed[n]) <= 0;
    const auto sortedUntil = std::is_sorted_until(keyed.begin(), keyed.end(), less);
    if (sortedUntil != keyed.end()) {
        if (byFirst) {
            // Sorted by date then amount, days 5, 5, 6 with amounts 9, 3, 1 form two runs; only
            // the first changes, giving 3, 9, then 1.
            for (auto run = keyed.begin(); run != keyed.end();) {
                auto end = run + 1;
                while (end != keyed.end() && firstOrder(*run, *end) == 0)
                    ++end;
                std::stable_sort(run, end, less);
                run = end;
            }
        } else {
            // Only the lines after the ordered start are sorted: 1, 4, 7, 3, 2 keeps 1, 4, 7,
            // sorts the rest to 2, 3, and the merge gives 1, 2, 3, 4, 7.
            std::stable_sort(sortedUntil, keyed.end(), less);
            std::inplace_merge(keyed.begin(), sortedUntil, keyed.end(), less);
        }
        shownLines.LoadLines(count, [&](std::size_t n) { return lineAt(keyed[n].index); }, source);
        return;
    }
    // The lines were in order from the start, so they load without going through the keys.
    shownLines.LoadLines(count, lineAt, source);
}


// One comparison for two orders: without a module the order in which lines are held, with one the
// order in which that module shows them.
std::int64_t ORVCompteTel::sCompareData(const ORVInternetDataItem& a, const ORVInternetDataItem& b, unsigned int,
                                        void* module)
{
    const ORVInternetLineKeys first = ORVInternetLines::KeysOf(a);
    const ORVInternetLineKeys second = ORVInternetLines::KeysOf(b);
    if (!module)
        return CompareHeldKeys(first, second);
    return static_cast<const ORVCompteTel*>(module)->CompareShownKeys(first, second);
}

std::int64_t ORVCompteTel::CompareHeldKeys(const ORVInternetLineKeys& a, const ORVInternetLineKeys& b)
{
    // Compares the full date, time included, where the shown order goes by day. On one day, id 8
    // at 10:00 comes before id 3 at 15:00 here, but after it when shown by ascending date with no
    // second column to order them.
    if (a.date != b.date)
        return a.date < b.date ? -1 : 1;
    return TelCompareIds(a, b);
}

std::int64_t ORVCompteTel::CompareShownKeys(const ORVInternetLineKeys& a, const ORVInternetLineKeys& b) const
{
    return TelCompareInOrder(
        dataSortKey1, dataSortAscending1, dataSortKey2, dataSortAscending2,
        [&](short column) { return TelCompareByColumn(a, b, column); }, a, b);
}

bool ORVCompteTel::sSearchData(const ORVInternetDataItem& a, const ORVInternetDataItem& b, unsigned int, void*)
{
    // The id alone identifies a line, so the item searched for needs no other field filled in.
    return a.id == b.id;
}
