#pragma once
// The saved filters inside the totals engine: for each filter of the
// document, its criteria converted once into a selection block and its
// month totals.
//
// Month total of a filter, 52 bytes, packed, the same in memory and stored:
//   offset 0  2 bytes   month (1 to 12), unsigned
//   offset 2  2 bytes   year of that budget month, unsigned
//   offset 4  48 bytes  amounts: expenses then receipts, each planned,
//                       committed, reconciled (ExtMontantSet)
// A filter's months sort by year, then month, one entry per month.
//
// Stored form of the filters (one section of the account's totals cache),
// integers in the stream's byte order:
//   4 bytes   item count, unsigned
//   then per item, in id order:
//     2 bytes   filter id, signed
//     1 byte    new (not loaded yet), any non-zero is true
//     1 byte    the filter also tests split lines
//     4 bytes   block length, unsigned (0: no block), then the block as it
//               lies in memory (always in the native encoding)
//     1 byte    1 when month totals follow
//     [4 bytes count, 4 bytes item size (52), then the month totals]
// A section whose counts, lengths, sizes, blocks or order do not hold is
// refused whole.
//
// The change key of 'TOTO' 6 (never stored): month, year, filter id.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/records/ORVBudget.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVRecordLayout.h"
#include "app/totals/ORVGroupedArray.h"
#include "app/totals/ORVPreparedSelection.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"

class CPResourceSet;
class ORVTotauxCompteInterface;
struct Operation;
struct SousOperation;

#pragma pack(push, 1)

struct FiltreTotalItem {
    CPMonth month = 0;
    CPYear year = 0;
    ExtMontantSet montant;

    FiltreTotalItem() = default;
    FiltreTotalItem(unsigned short month, unsigned short year) : month(month), year(year) {}

    void Encode(const CPDataEncoding& to);
    void Decode(const CPDataEncoding& from);
    void ByteSwap();
};

struct FiltreMonthItemChange {
    CPMonth month = 0;
    CPYear year = 0;
    CPResID filtre = 0;
};

#pragma pack(pop)

static_assert(sizeof(FiltreTotalItem) == 52);
static_assert(offsetof(FiltreTotalItem, year) == 2);
static_assert(offsetof(FiltreTotalItem, montant) == 4);
static_assert(sizeof(FiltreMonthItemChange) == 6);
static_assert(offsetof(FiltreMonthItemChange, year) == 2 && offsetof(FiltreMonthItemChange, filtre) == 4);

// One group of months, ordered by year then month.
struct ORVFiltreMonthKey {
    static short Group(const FiltreTotalItem&) { return 0; }
    static std::uint32_t Order(const FiltreTotalItem& item) { return std::uint32_t(item.year) << 16 | item.month; }
};
using FiltreTotaux = ORVGroupedArray_T<FiltreTotalItem, ORVFiltreMonthKey>;

// What the filters need of the selection masks, which live above the
// engine: the block of a saved filter and the removal of its split-line
// criterion. The owners of the engine supply it.
class ORVFiltreMasksInterface {
public:
    virtual ~ORVFiltreMasksInterface() = default;
    // A new block (the caller's), in `encoding`, holding the criteria of the
    // mask `filtre` of `masks`, names taken from the reference sets (any of
    // them may be null); null when the mask cannot be read.
    virtual Handle ConvertMaskToSelection(CPResourceSet& masks, short filtre, CPResourceSet* categories,
                                          CPResourceSet* affectations, CPResourceSet* modes, CPResourceSet* tiers,
                                          CPResourceSet* affaires, const CPDataEncoding& encoding) = 0;
    // Removes the split-line criterion of a valid block; whether there was one.
    virtual bool RemoveSousOperationCriteria(Handle selection, const CPDataEncoding& encoding) = 0;
    // The block read once for the tests of every operation; null (the
    // default) leaves the tests to the account, with the block itself.
    virtual std::unique_ptr<ORVPreparedSelection> PrepareSelection(Handle selection, const CPDataEncoding& encoding)
    {
        static_cast<void>(selection);
        static_cast<void>(encoding);
        return nullptr;
    }
};

// One filter. It owns its block, the block's prepared form and its month
// totals.
class FiltreItem : public CPPersistent {
public:
    FiltreItem() = default;
    explicit FiltreItem(short filtre) : filtre(filtre) {}
    // Built from the mask `filtre` of `masks`; no block when the mask
    // cannot be read.
    FiltreItem(ORVFiltreMasksInterface& converter, CPResourceSet& masks, CPResourceSet* categories,
               CPResourceSet* affectations, CPResourceSet* modes, CPResourceSet* tiers, CPResourceSet* affaires,
               short filtre);
    ~FiltreItem() override;
    FiltreItem(FiltreItem&& other) noexcept;
    FiltreItem& operator=(FiltreItem&& other) noexcept;
    FiltreItem(const FiltreItem&) = delete;
    FiltreItem& operator=(const FiltreItem&) = delete;

    // Releases the block, its prepared form and the month totals.
    void CleanUp();
    // The filter as a walk of other accounts tests it: a copy of the
    // block, the same prepared form (only read), no month totals.
    FiltreItem CopyForWalk() const;
    // Reads the block once more into its prepared form, as `masks` makes it
    // (a block read back from a stored section has none).
    void Prepare(ORVFiltreMasksInterface& masks);
    // Drops the months whose six amounts are all null.
    void CheckValues();

    // False without a block, or for a block that cannot be read. The
    // prepared form answers when there is one, else the account with the
    // block.
    // `names` (may be null) is shared with the other filters' tests,
    // `answers` (may be null) with this filter's tests of the other
    // operations of a walk.
    bool OperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op, ORVSelectionNames* names = nullptr,
                             ORVReferenceAnswers* answers = nullptr) const;
    bool SousOperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous,
                                 ORVSelectionNames* names = nullptr, ORVReferenceAnswers* answers = nullptr) const;

    // Months, 1-based. FindTotalItem: false without months or when the month
    // sorts after the last; else the place of the month (`exists`) or the
    // place it would take.
    unsigned int GetNbOfTotalItems() const;
    bool FindTotalItem(unsigned short month, unsigned short year, unsigned int* index, bool* exists) const;
    bool GetTotalItem(unsigned int index, FiltreTotalItem* item) const;
    // Adds `amount` to the month, made when missing.
    void AddAmount(unsigned short month, unsigned short year, OpStatus status, bool receipt, double amount)
    {
        MonthAmounts(month, year).Add(status, amount, receipt);
    }
    // The month's amounts, made empty when missing. The places of the last
    // two months reached are tried first: a walk in date order mostly adds
    // to the same month, or to the one of the operation before.
    ExtMontantSet& MonthAmounts(unsigned short month, unsigned short year);
    // The month's amounts, or null.
    const FiltreTotalItem* FindMonth(unsigned short month, unsigned short year) const;
    const FiltreTotaux* GetTotaux() const { return totaux.get(); }

    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override;

    short filtre = 0;
    bool isNew = true;
    bool hasSousOpCriteria = false;
    // Always in the native encoding.
    Handle selection = nullptr;
    CPDataEncoding encoding;
    // The block as the tests read it, shared with the copies for walks;
    // never stored.
    std::shared_ptr<const ORVPreparedSelection> prepared;
    std::unique_ptr<FiltreTotaux> totaux;

private:
    // Places in `totaux` of the months reached last, most recent first; each
    // is checked against its month before it is used, so any value is safe.
    std::size_t mMonthHints[2] = {0, 0};
};

// The engine's filters, sorted by id; the 1-based place of an item is the
// filter index the engine's amounts take.
class FiltresArray : public CPPersistent {
public:
    unsigned int GetNumItems() const { return unsigned(mItems.size()); }
    FiltreItem& operator[](unsigned int index) { return mItems.at(index - 1); }
    const FiltreItem& operator[](unsigned int index) const { return mItems.at(index - 1); }
    // The place of the filter, 0 when absent.
    unsigned int Find(short filtre) const;
    // Inserts in id order, replacing an item of the same id; gives the place.
    unsigned int Insert(FiltreItem item);
    void Remove(unsigned int index);
    void Clear() { mItems.clear(); }

    // Reading replaces the items only when the whole section holds; a
    // damaged one throws kORVDamagedTotals and changes nothing.
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    void PutTo(CPStream& stream, const CPDataEncoding& encoding) override;

private:
    std::vector<FiltreItem> mItems;
};
