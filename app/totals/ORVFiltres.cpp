/*
 * Keeps for each saved filter a criteria block and its totals by month, and stores them in a
 * stream. A FiltreItem gets its block from a mask or a stream, answers through it whether an
 * operation belongs to the filter, and gathers amounts under the months that MonthAmounts finds or
 * makes. FiltresArray holds the items in ascending id order, which both its searches and its
 * stored form depend on. Reading fills fresh objects and moves them in as the last step, so an
 * exception on the way leaves the present contents as they were.
 */
#include "app/totals/ORVFiltres.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPException.h"
#include "framework/core/CPSelection.h"
#include "framework/core/CPTextConverter.h"

namespace {

// Encode, Decode and ByteSwap all work from this table, so a field added to the struct must be
// listed here too or it would keep its byte order.
constexpr ORVField kFiltreTotalFields[] = {
    ORV_FIELD(FiltreTotalItem, month, kORVInteger),
    ORV_FIELD(FiltreTotalItem, year, kORVInteger),
    ORV_FIELD(FiltreTotalItem, montant, kORVDouble),
};
static_assert(ORVFieldsFit(kFiltreTotalFields, sizeof(FiltreTotalItem)));

[[noreturn]] void ThrowDamaged()
{
    // The first byte of `text` holds the length, so the message may take at most 255 bytes.
    // Accented letters take two bytes each in UTF-8: these 51 characters make 53 bytes.
    const char message[] = "Les totaux enregistrés des filtres sont endommagés.";
    unsigned char text[256];
    text[0] = static_cast<unsigned char>(sizeof message - 1);
    std::memcpy(text + 1, message, sizeof message - 1);
    throw CPException(kORVDamagedTotals, CPUTF8ToMac(text));
}

// Refuses before reading anything that the stream does not hold.
void Need(CPStream& stream, std::uint64_t bytes)
{
    // The size is 64 bits wide so that callers can pass a product of two 32-bit numbers without it
    // wrapping to a small value.
    if (bytes > stream.GetRemainingLength())
        ThrowDamaged();
}

std::uint32_t ReadCount(CPStream& stream, const CPDataEncoding& encoding)
{
    Need(stream, 4);
    std::uint32_t value = 0;
    stream.ReadLong(&value);
    return CPDecodeNumber(value, encoding);
}

bool ReadFlag(CPStream& stream)
{
    Need(stream, 1);
    bool value = false;
    stream.ReadBool(&value);
    return value;
}

// A null `sous` tests the operation itself, otherwise the split line within it. The missing block
// is ruled out first, so an item without one selects nothing.
bool Selected(ORVTotauxCompteInterface& compte, const FiltreItem& item, const Operation& op, const SousOperation* sous,
              ORVSelectionNames* names, ORVReferenceAnswers* answers)
{
    if (!item.selection)
        return false;
    if (item.prepared)
        return sous ? item.prepared->SousOperationIsSelected(compte, op, *sous, names, answers)
                    : item.prepared->OperationIsSelected(compte, op, names, answers);
    return sous ? compte.SousOperationIsSelected(op, *sous, item.selection, item.encoding)
                : compte.OperationIsSelected(op, item.selection, item.encoding);
}

}  // namespace

// --- FiltreTotalItem ------------------------------------------------------

void FiltreTotalItem::Encode(const CPDataEncoding& to)
{
    ORVEncodeFields(this, kFiltreTotalFields, to);
}

void FiltreTotalItem::Decode(const CPDataEncoding& from)
{
    ORVDecodeFields(this, kFiltreTotalFields, from);
}

void FiltreTotalItem::ByteSwap()
{
    ORVByteSwapFields(this, kFiltreTotalFields);
}

// --- FiltreItem -----------------------------------------------------------

FiltreItem::FiltreItem(ORVFiltreMasksInterface& converter, CPResourceSet& masks, CPResourceSet* categories,
                       CPResourceSet* affectations, CPResourceSet* modes, CPResourceSet* tiers, CPResourceSet* affaires,
                       short filtre)
    : filtre(filtre)
{
    selection =
        converter.ConvertMaskToSelection(masks, filtre, categories, affectations, modes, tiers, affaires, encoding);
    // The block tests an operation by its own fields; the split-line option
    // lives on as the flag.
    if (selection)
        hasSousOpCriteria = converter.RemoveSousOperationCriteria(selection, encoding);
    // Comes after the removal above: the prepared form is made from the block as it stands, and
    // made earlier it would still hold the split-line criterion.
    Prepare(converter);
}

FiltreItem::~FiltreItem()
{
    CleanUp();
}

// The source's block is set to null, else both destructors would dispose of it. The month hints
// are not carried over; they start at zero and are checked on use.
FiltreItem::FiltreItem(FiltreItem&& other) noexcept
    : filtre(other.filtre),
      isNew(other.isNew),
      hasSousOpCriteria(other.hasSousOpCriteria),
      selection(std::exchange(other.selection, nullptr)),
      encoding(other.encoding),
      prepared(std::move(other.prepared)),
      totaux(std::move(other.totaux))
{
}

FiltreItem& FiltreItem::operator=(FiltreItem&& other) noexcept
{
    // Without this test, moving an item onto itself would release its own block and totals first.
    if (this != &other) {
        CleanUp();
        filtre = other.filtre;
        isNew = other.isNew;
        hasSousOpCriteria = other.hasSousOpCriteria;
        selection = std::exchange(other.selection, nullptr);
        encoding = other.encoding;
        prepared = std::move(other.prepared);
        totaux = std::move(other.totaux);
    }
    return *this;
}

void FiltreItem::CleanUp()
{
    // Gives up only this item's share; copies made for walks may still hold the prepared form.
    prepared.reset();
    if (selection)
        CPDisposeHandle(selection);
    selection = nullptr;
    totaux.reset();
}

FiltreItem FiltreItem::CopyForWalk() const
{
    FiltreItem copy(filtre);
    copy.isNew = isNew;
    copy.hasSousOpCriteria = hasSousOpCriteria;
    copy.encoding = encoding;
    copy.prepared = prepared;
    // The copy gets its own block because its destructor disposes of what it holds.
    if (selection)
        copy.selection = CPNewHandle(*selection, CPGetHandleSize(selection));
    return copy;
}

void FiltreItem::Prepare(ORVFiltreMasksInterface& masks)
{
    prepared = selection ? masks.PrepareSelection(selection, encoding) : nullptr;
}

// Removal can shift the remaining months, so a hint may then point at another month or past the
// end; MonthAmounts checks for both.
void FiltreItem::CheckValues()
{
    if (totaux)
        totaux->RemoveIf([](const FiltreTotalItem& item) { return item.montant.IsNull(); });
}

bool FiltreItem::OperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op, ORVSelectionNames* names,
                                     ORVReferenceAnswers* answers) const
{
    return Selected(compte, *this, op, nullptr, names, answers);
}

bool FiltreItem::SousOperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op,
                                         const SousOperation& sous, ORVSelectionNames* names,
                                         ORVReferenceAnswers* answers) const
{
    return Selected(compte, *this, op, &sous, names, answers);
}

unsigned int FiltreItem::GetNbOfTotalItems() const
{
    return totaux ? totaux->GetNumItems() : 0;
}

bool FiltreItem::FindTotalItem(unsigned short month, unsigned short year, unsigned int* index, bool* exists) const
{
    if (!totaux)
        return false;
    const unsigned int count = totaux->GetNumItems();
    // The tail starting at the first month not before the one asked for. With 5 months and a tail
    // of 2, the place is 5 - 2 + 1 = 4. An empty tail leaves both outputs untouched.
    const auto from = totaux->From(FiltreTotalItem(month, year));
    if (from.empty())
        return false;
    *index = count - unsigned(from.size()) + 1;
    *exists = from.front().month == month && from.front().year == year;
    return true;
}

bool FiltreItem::GetTotalItem(unsigned int index, FiltreTotalItem* item) const
{
    // Month 0 of year 0 sorts before every real month, so the tail taken below is the whole array.
    if (!totaux || index == 0 || index > totaux->GetNumItems())
        return false;
    *item = totaux->From(FiltreTotalItem(0, 0))[index - 1];
    return true;
}

ExtMontantSet& FiltreItem::MonthAmounts(unsigned short month, unsigned short year)
{
    // The same number as ORVFiltreMonthKey::Order gives: March 2024 is 2024 * 65536 + 3 =
    // 132644867.
    const std::uint32_t order = std::uint32_t(year) << 16 | month;
    if (!totaux) {
        totaux = std::make_unique<FiltreTotaux>();
    } else {
        const std::span<FiltreTotalItem> months = totaux->Group(0);
        if (mMonthHints[0] < months.size() && ORVFiltreMonthKey::Order(months[mMonthHints[0]]) == order)
            return months[mMonthHints[0]].montant;
        if (mMonthHints[1] < months.size() && ORVFiltreMonthKey::Order(months[mMonthHints[1]]) == order) {
            std::swap(mMonthHints[0], mMonthHints[1]);
            return months[mMonthHints[0]].montant;
        }
    }
    // An insertion may move the months after it, so the returned reference should be used before
    // another month is added. The older hint may then be off by one, which costs a search and not
    // a wrong month.
    FiltreTotalItem& item = totaux->FindOrInsert(FiltreTotalItem(month, year));
    mMonthHints[1] = mMonthHints[0];
    mMonthHints[0] = std::size_t(&item - totaux->Group(0).data());
    return item.montant;
}

const FiltreTotalItem* FiltreItem::FindMonth(unsigned short month, unsigned short year) const
{
    return totaux ? totaux->Find(FiltreTotalItem(month, year)) : nullptr;
}

// The order and widths of these writes must match the reads in GetFrom.
void FiltreItem::PutTo(CPStream& stream, const CPDataEncoding& to)
{
    stream.WriteShort(CPEncodeNumber(filtre, to));
    stream.WriteBool(isNew);
    stream.WriteBool(hasSousOpCriteria);
    stream.WriteHandle(selection, to);
    stream.WriteBool(totaux != nullptr);
    if (totaux)
        totaux->PutTo(stream, to);
}

void FiltreItem::GetFrom(CPStream& stream, const CPDataEncoding& from)
{
    FiltreItem read;
    Need(stream, 2);
    short id = 0;
    stream.ReadShort(&id);
    read.filtre = CPDecodeNumber(id, from);
    read.isNew = ReadFlag(stream);
    read.hasSousOpCriteria = ReadFlag(stream);
    const std::uint32_t length = ReadCount(stream, from);
    if (length > 0) {
        // Checked before the allocation, so a damaged length cannot ask for memory the stream
        // could never fill.
        Need(stream, length);
        read.selection = CPNewHandle(long(length));
        stream.ReadData(*read.selection, length);
        // Checked in the item's own encoding, not in `from`, since the stored block is not
        // converted. On a throw, the destructor of `read` disposes of the block.
        if (!IsValidSelection(read.selection, read.encoding, nullptr))
            ThrowDamaged();
    }
    if (ReadFlag(stream)) {
        const std::uint32_t count = ReadCount(stream, from);
        const std::uint32_t size = ReadCount(stream, from);
        if (size != sizeof(FiltreTotalItem))
            ThrowDamaged();
        // In 32 bits, a count of 82595525 times 52 would wrap to 4 and pass.
        Need(stream, std::uint64_t(count) * size);
        read.totaux = std::make_unique<FiltreTotaux>();
        FiltreTotalItem previous;
        for (std::uint32_t i = 0; i < count; ++i) {
            FiltreTotalItem item;
            stream.ReadData(&item, sizeof item);
            item.Decode(from);
            // Each month must come strictly after the one before, so a duplicate is refused as
            // well; the first has nothing to compare with.
            if (item.month < 1 || item.month > 12 ||
                (i > 0 && ORVFiltreMonthKey::Order(item) <= ORVFiltreMonthKey::Order(previous)))
                ThrowDamaged();
            read.totaux->FindOrInsert(item);  // in order: appended
            previous = item;
        }
    }
    *this = std::move(read);
}

// --- FiltresArray ---------------------------------------------------------

unsigned int FiltresArray::Find(short filtre) const
{
    // With ids 2, 5 and 9, looking for 5 gives 2, and looking for 6 stops at 9 and gives 0.
    auto at = std::lower_bound(mItems.begin(), mItems.end(), filtre,
                               [](const FiltreItem& item, short id) { return item.filtre < id; });
    return at != mItems.end() && at->filtre == filtre ? unsigned(at - mItems.begin()) + 1 : 0;
}

unsigned int FiltresArray::Insert(FiltreItem item)
{
    // Adding id 6 to 2, 5 and 9 gives place 3 and moves 9 to place 4, so places obtained earlier
    // may no longer hold.
    auto at = std::lower_bound(mItems.begin(), mItems.end(), item.filtre,
                               [](const FiltreItem& it, short id) { return it.filtre < id; });
    if (at != mItems.end() && at->filtre == item.filtre)
        *at = std::move(item);
    else
        at = mItems.insert(at, std::move(item));
    return unsigned(at - mItems.begin()) + 1;
}

void FiltresArray::Remove(unsigned int index)
{
    // Place 0, which Find gives for an absent filter, is refused here. Later items move down by
    // one place.
    if (index == 0 || index > mItems.size())
        throw CPException(short(7));
    mItems.erase(mItems.begin() + (index - 1));
}

void FiltresArray::PutTo(CPStream& stream, const CPDataEncoding& encoding)
{
    stream.WriteLong(CPEncodeNumber(std::uint32_t(mItems.size()), encoding));
    for (FiltreItem& item : mItems)
        item.PutTo(stream, encoding);
}

void FiltresArray::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    // An item without block or totals takes 2 + 1 + 1 + 4 + 1 = 9 bytes, so a count of 3 needs at
    // least 27 more.
    const std::uint32_t count = ReadCount(stream, encoding);
    // Each item takes at least 9 bytes: a count beyond that is damage, and
    // nothing is reserved on its word.
    Need(stream, std::uint64_t(count) * 9);
    std::vector<FiltreItem> items;
    items.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        FiltreItem item;
        item.GetFrom(stream, encoding);
        // The engine finds its filters by bisection.
        if (!items.empty() && item.filtre <= items.back().filtre)
            ThrowDamaged();
        items.push_back(std::move(item));
    }
    // Reached only when every item has been read and found in order; the former items are released
    // here.
    mItems = std::move(items);
}
