// The invoice store of the group file: blocks of the live area, the index
// kept over them, and the invoice operations of the group.

#include <algorithm>
#include <cstring>
#include <limits>

#include "app/application/ORVContainer.h"
#include "app/application/ORVResourceSets.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/files/ORVFileErrors.h"
#include "app/files/ORVUserJournal.h"
#include "app/group/document/ORVUserModule.h"
#include "framework/core/CPException.h"
#include "platform/services/MacFileStream.h"
#include "system/ByteOrder.h"

namespace {

constexpr std::size_t kItemRecordOffset = kUserItemRecordOffset;

// Relies on the order of the type values: an item type outside this range would not be indexed,
// and so would be neither found nor freed with its invoice.
bool IsItemType(UserFileDataType type)
{
    return type >= kFactureFacturationData && type <= kLigneFactureData;
}

}  // namespace

// One journaled run of block writes. Until it is committed, leaving it (by
// an exception) puts the live area, the header record and the index back
// as they were, and the journal puts the file back.
class ORV3UserPreferences::Run {
public:
    // The header and the size are copied before any block of the run changes, so a run has to be
    // constructed before the first PutBlock or counter change it is meant to cover.
    explicit Run(ORV3UserPreferences& group)
        : mGroup(group), journal(*group.mJournal), mHeader(group.mHeader), mSize(group.mLiveArea.size())
    {
        // A run whose undo could not be made (its journal stayed) is undone
        // before this one starts, or its journal would be lost.
        group.mJournal->Recover();
    }
    ~Run()
    {
        // Set only once Commit has gone through, so a commit that throws is rolled back in memory
        // like any other failure.
        if (mDone)
            return;
        // Backwards, so that a block written twice gets its first image.
        for (auto saved = mSaved.rbegin(); saved != mSaved.rend(); ++saved)
            std::memcpy(mGroup.mLiveArea.data() + saved->first, saved->second.bytes, kUserDataBlocSize);
        // Drops the blocks the run appended. The saved images all lie below mSize, so this
        // shrinking cannot touch what was just copied back.
        mGroup.mLiveArea.resize(mSize);
        // Brings back the id counter and the invoice count too, which the run may already have
        // advanced.
        mGroup.mHeader = mHeader;
        // PutBlock updated the index block by block. It is rebuilt from the restored bytes rather
        // than undone step by step.
        mGroup.IndexLiveArea();
    }
    // A copy would hold the same images and roll the group back a second time.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Before the block at `index` changes in memory.
    void Save(std::uint32_t index)
    {
        // A block at or past the starting size was appended by this run: it has no earlier image,
        // and the shrinking in the destructor removes it.
        if (index >= mSize)
            return;
        // The whole block is kept even when the caller is about to overwrite only its first bytes.
        ORV3UserDataBloc old;
        std::memcpy(old.bytes, mGroup.mLiveArea.data() + index, kUserDataBlocSize);
        mSaved.emplace_back(index, old);
    }
    // Writes the header and puts the run on disk.
    void Commit()
    {
        // The header goes last, once the run has settled the counters, and in the same journal as
        // the blocks: the ids and the count on disk change together with the invoices they
        // describe.
        mGroup.WriteHeader(journal);
        journal.Commit();
        mDone = true;
    }

private:
    ORV3UserPreferences& mGroup;

public:
    ORVUserJournal journal;

private:
    // The group's header as it was when the run started.
    ORVProUserPrefs mHeader;
    std::size_t mSize;
    // Offset in the live area and earlier bytes, in the order of writing. One offset may occur
    // several times, the oldest image first.
    std::vector<std::pair<std::uint32_t, ORV3UserDataBloc>> mSaved;
    bool mDone = false;
};

// Index -------------------------------------------------------------------------------

void ORV3UserPreferences::IndexLiveArea()
{
    // A full rebuild: nothing of the earlier index survives, so this can be called after any
    // change to the live area's size or start.
    mFreeBlocs.clear();
    mFactureHeaders.clear();
    mFactureBlocs.clear();
    // Goes by whole blocks. A shorter tail is left out, since reading a block header there would
    // run past the bytes.
    for (std::size_t index = 0; index + kUserDataBlocSize <= mLiveArea.size(); index += kUserDataBlocSize) {
        if (ORVReadUserBlocHeader(mLiveArea.data() + index).type == kUserEndOfData)
            break;
        IndexBlock(static_cast<std::uint32_t>(index));
    }
}

// Files a block under the bytes it holds now. A freed block goes only among the free ones,
// whatever its type. A live header is listed both as an invoice and under its own id, and a live
// item under the id of the invoice it names, so one lookup by id gives all the blocks of an
// invoice.
void ORV3UserPreferences::IndexBlock(std::uint32_t index)
{
    const std::uint8_t* block = mLiveArea.data() + index;
    const UserDataHeader header = ORVReadUserBlocHeader(block);
    if (header.deleted != 0) {
        mFreeBlocs.insert(index);
    } else if (header.type == kFactureHeaderData) {
        mFactureHeaders.insert(index);
        mFactureBlocs[DataID(header.dataID)].insert(index);
    } else if (IsItemType(header.type)) {
        // The owner is read big-endian whatever mEncoding says, matching the way
        // AddFactureItemBloc writes it.
        mFactureBlocs[ByteOrder::ReadBig32(block + offsetof(ORV3UserDataItemBloc, facture))].insert(index);
    }
}

// The mirror of IndexBlock. It finds the entries from the block's own bytes, so it must run before
// they are overwritten; afterwards it would look under the new type or owner and leave the old
// entry behind.
void ORV3UserPreferences::UnindexBlock(std::uint32_t index)
{
    const std::uint8_t* block = mLiveArea.data() + index;
    const UserDataHeader header = ORVReadUserBlocHeader(block);
    DataID owner = 0;
    if (header.deleted != 0) {
        mFreeBlocs.erase(index);
        return;
    }
    if (header.type == kFactureHeaderData) {
        mFactureHeaders.erase(index);
        owner = header.dataID;
    } else if (IsItemType(header.type)) {
        owner = ByteOrder::ReadBig32(block + offsetof(ORV3UserDataItemBloc, facture));
    } else {
        return;
    }
    const auto found = mFactureBlocs.find(owner);
    if (found == mFactureBlocs.end())
        return;
    found->second.erase(index);
    // An id without blocks must not stay in the map: AddFactureBloc and ModifyFacture take the
    // mere presence of an id as proof that an invoice uses it.
    if (found->second.empty())
        mFactureBlocs.erase(found);
}

// Blocks --------------------------------------------------------------------------------

void ORV3UserPreferences::PutBlock(Run& run, std::uint32_t index, const std::uint8_t* bytes, std::uint32_t count)
{
    // An index equal to the size means append. The new block is zero-filled, so bytes past `count`
    // are defined; a larger index is not provided for.
    if (index == mLiveArea.size()) {
        mLiveArea.resize(mLiveArea.size() + kUserDataBlocSize, 0);
    } else {
        // Image first, then index, then bytes: both steps need the block as it still stands.
        run.Save(index);
        UnindexBlock(index);
    }
    // `count` may be less than a block. DeleteFactureBlocs rewrites only the block header, and the
    // rest stays as it was.
    std::memcpy(mLiveArea.data() + index, bytes, count);
    IndexBlock(index);
    // Memory offsets count from the start of the live area, file positions from the start of the
    // data fork, hence the added start.
    run.journal.Write(LiveAreaStart() + index, bytes, count);
}

// Gives the lowest free offset without reserving it: the block leaves the free set only when
// PutBlock overwrites it, so two calls in a row give the same answer.
bool ORV3UserPreferences::GetNextFreeBloc(unsigned* index)
{
    if (mFreeBlocs.empty())
        return false;
    *index = *mFreeBlocs.begin();
    return true;
}

// Reuses a freed block before growing the file, and returns a file position, not an offset in the
// live area.
std::uint32_t ORV3UserPreferences::PlaceBlock(Run& run, const ORV3UserDataBloc& block)
{
    unsigned index = 0;
    if (!GetNextFreeBloc(&index)) {
        // Positions are 32-bit offsets of the data fork.
        if (std::uint64_t(LiveAreaStart()) + mLiveArea.size() + kUserDataBlocSize >
            std::numeric_limits<std::uint32_t>::max())
            throw CPException(short(-34));  // the file is full
        // The current size as index makes PutBlock append.
        index = static_cast<unsigned>(mLiveArea.size());
    }
    PutBlock(run, index, block.bytes, kUserDataBlocSize);
    return LiveAreaStart() + index;
}

void ORV3UserPreferences::AddFactureBloc(Run& run, bool keepId, FactureHeader* header, unsigned* position)
{
    // A kept id must name this invoice only: 0, or an id another invoice
    // uses, would join two invoices' blocks.
    if (keepId && (header->header.dataID == 0 || mFactureBlocs.count(DataID(header->header.dataID)) != 0))
        keepId = false;
    header->header.marker = kCompteDataMarker;
    header->header.type = kFactureHeaderData;
    header->header.deleted = 0;
    header->header.creation = header->header.modification = CPGetDate();
    // Only proposed here; the counter moves below, once the block is placed. With a counter of 41
    // the new invoice gets 42 and the counter becomes 42.
    if (!keepId)
        header->header.dataID = mHeader.autoIncrement + 1;

    ORV3UserDataBloc block{};
    // A copy is put in the file's form, so the caller's header keeps the host's form, with the id
    // and dates just set.
    FactureHeader encoded = *header;
    encoded.Encode(mEncoding);
    std::memcpy(block.bytes, &encoded, sizeof encoded);
    *position = PlaceBlock(run, block);

    // The counter never falls behind an id in use. From 41, a kept id of 100 raises it to 100 and
    // the next block gets 101, while a kept id of 7 leaves it at 41.
    if (!keepId)
        mHeader.autoIncrement += 1;
    else
        mHeader.autoIncrement = std::max(DataID(mHeader.autoIncrement), DataID(header->header.dataID));
}

// Rewrites the header in its own block, so the invoice keeps its position. The id and creation
// date are taken as the caller gives them; only the modification date is renewed.
void ORV3UserPreferences::ModifyFactureBloc(Run& run, unsigned position, FactureHeader* header)
{
    header->header.marker = kCompteDataMarker;
    header->header.type = kFactureHeaderData;
    // Also what brings a freed invoice back to life.
    header->header.deleted = 0;
    header->header.modification = CPGetDate();
    ORV3UserDataBloc block{};
    FactureHeader encoded = *header;
    encoded.Encode(mEncoding);
    std::memcpy(block.bytes, &encoded, sizeof encoded);
    PutBlock(run, position - LiveAreaStart(), block.bytes, kUserDataBlocSize);
}

void ORV3UserPreferences::AddFactureItemBloc(Run& run, UserFileDataType type, unsigned invoiceId, bool isNew,
                                             const void* record, unsigned length, unsigned* position)
{
    // Bounds the copy of the record below, which would otherwise run past the block.
    if (length > kUserDataBlocSize - kItemRecordOffset)
        throw CPException(short(-50));
    ORV3UserDataBloc block{};
    UserDataHeader header(type);
    header.deleted = 0;
    header.modification = CPGetDate();
    // Items rewritten by a change to an existing invoice carry 0 as their creation date.
    header.creation = isNew ? header.modification : 0;
    // Each item has an id of its own, drawn from the same counter as the invoices. The invoice it
    // belongs to is named separately, by `invoiceId`.
    header.dataID = mHeader.autoIncrement + 1;
    header.Encode(mEncoding);
    std::memcpy(block.bytes, &header, sizeof header);
    ByteOrder::WriteBig32(block.bytes + offsetof(ORV3UserDataItemBloc, facture), invoiceId);
    std::memcpy(block.bytes + kItemRecordOffset, record, length);
    const std::uint32_t placed = PlaceBlock(run, block);
    if (position)
        *position = placed;
    mHeader.autoIncrement += 1;
}

// This and the three methods after it differ in record and block type only. Each encodes a copy,
// so the caller's record can still be used in the host's form.
void ORV3UserPreferences::AddFactureAddressFacturation(Run& run, unsigned invoiceId, bool isNew,
                                                       FactureAddress& address, unsigned* position)
{
    FactureAddress encoded = address;
    encoded.Encode(mEncoding);
    AddFactureItemBloc(run, kFactureFacturationData, invoiceId, isNew, &encoded, sizeof encoded, position);
}

void ORV3UserPreferences::AddFactureAddressLivraison(Run& run, unsigned invoiceId, bool isNew, FactureAddress& address,
                                                     unsigned* position)
{
    FactureAddress encoded = address;
    encoded.Encode(mEncoding);
    AddFactureItemBloc(run, kFactureLivraisonData, invoiceId, isNew, &encoded, sizeof encoded, position);
}

void ORV3UserPreferences::AddFactureExtra(Run& run, unsigned invoiceId, bool isNew, FactureExtra& extra,
                                          unsigned* position)
{
    FactureExtra encoded = extra;
    encoded.Encode(mEncoding);
    AddFactureItemBloc(run, kFactureExtraData, invoiceId, isNew, &encoded, sizeof encoded, position);
}

void ORV3UserPreferences::AddFactureLigne(Run& run, unsigned invoiceId, bool isNew, LigneFacture& ligne,
                                          unsigned* position)
{
    LigneFacture encoded = ligne;
    encoded.Encode(mEncoding);
    AddFactureItemBloc(run, kLigneFactureData, invoiceId, isNew, &encoded, sizeof encoded, position);
}

// Nothing is freed while the items are written, and PlaceBlock takes the lowest free block, then
// the end, so they land at rising offsets. With blocks 2 and 5 free in an area of 8 blocks,
// numbered from 0, four items go to 2, 5, 8 and 9. ReadFactureAt walks the offsets upwards and so
// returns the lines in this order.
void ORV3UserPreferences::AddFactureItems(Run& run, Facture& facture, unsigned invoiceId, bool isNew)
{
    AddFactureAddressFacturation(run, invoiceId, isNew, facture.facturation, nullptr);
    if (facture.header.hasLivraison)
        AddFactureAddressLivraison(run, invoiceId, isNew, facture.livraison, nullptr);
    if (facture.HasExtra())
        AddFactureExtra(run, invoiceId, isNew, facture.extra, nullptr);
    const unsigned int count = facture.lignes.GetNumItems();
    // Items of the array are numbered from 1.
    for (unsigned int n = 1; n <= count; ++n) {
        LigneFacture ligne;
        facture.lignes.GetArrayItem(n, &ligne);
        AddFactureLigne(run, invoiceId, isNew, ligne, nullptr);
    }
}

void ORV3UserPreferences::DeleteFactureBlocs(Run& run, unsigned invoiceId, bool withHeader)
{
    const auto found = mFactureBlocs.find(invoiceId);
    if (found == mFactureBlocs.end())
        return;
    // A copy of the offsets: PutBlock takes each freed block out of this very set, and removes the
    // set itself with its last block, which would invalidate a loop over it.
    const std::vector<std::uint32_t> blocks(found->second.begin(), found->second.end());
    for (const std::uint32_t index : blocks) {
        UserDataHeader header = ORVReadUserBlocHeader(mLiveArea.data() + index);
        // The header stays live when the invoice is only being changed, so its block cannot be
        // handed to one of the new items.
        if (header.type == kFactureHeaderData && !withHeader)
            continue;
        header.deleted = 1;
        header.Encode(mEncoding);
        // Only the block header is written, with the deleted flag. The contents stay until the
        // block is reused, which is what lets ModifyFacture restore a freed invoice at its
        // position.
        PutBlock(run, index, reinterpret_cast<const std::uint8_t*>(&header), sizeof header);
    }
}

bool ORV3UserPreferences::FindFirstFactureItem(unsigned invoiceId, unsigned* index)
{
    return FindNextFactureItem(invoiceId, index, true);
}

// Steps through the blocks filed under an invoice by rising offset, its header block included.
// `index` is an offset in the live area, not a file position.
bool ORV3UserPreferences::FindNextFactureItem(unsigned invoiceId, unsigned* index, bool fromStart)
{
    const auto found = mFactureBlocs.find(invoiceId);
    if (found == mFactureBlocs.end())
        return false;
    // Strictly after the given offset, which need not be in the set any more: a caller may free
    // the block it was given and go on from there.
    const auto next = fromStart ? found->second.begin() : found->second.upper_bound(*index);
    if (next == found->second.end())
        return false;
    *index = *next;
    return true;
}

// Reads ----------------------------------------------------------------------------------

std::uint32_t ORV3UserPreferences::CheckedHeaderIndex(unsigned position, bool freed) const
{
    const std::uint32_t start = LiveAreaStart();
    // The test against the start comes first, since the unsigned subtraction would wrap for a
    // smaller position. Then the position must fall on a block boundary, with a whole block behind
    // it.
    if (position < start || (position - start) % kUserDataBlocSize != 0 ||
        std::size_t(position - start) + kUserDataBlocSize > mLiveArea.size())
        RefuseBadUserFileBlock();
    const std::uint32_t index = position - start;
    const UserDataHeader header = ORVReadUserBlocHeader(mLiveArea.data() + index);
    // `freed` tells which state the caller expects: a live header and a freed one are never taken
    // for each other.
    if (header.type != kFactureHeaderData || (header.deleted != 0) != freed)
        RefuseBadUserFileBlock();
    return index;
}

// Checks nothing: the index must come from the index sets or from a checked position. The live
// area holds the file's form, so a copy is decoded.
FactureHeader ORV3UserPreferences::HeaderAt(std::uint32_t index) const
{
    FactureHeader header;
    std::memcpy(&header, mLiveArea.data() + index, sizeof header);
    header.Decode(mEncoding);
    return header;
}

void ORV3UserPreferences::ReadFactureAt(std::uint32_t index, Facture* out) const
{
    // Lines are appended below, so those of an invoice read earlier into the same object must go
    // first.
    out->lignes.Clear();
    out->header = HeaderAt(index);
    // The stored flag is not relied on: it is set again only if a delivery block is found.
    out->header.hasLivraison = 0;
    const auto found = mFactureBlocs.find(DataID(out->header.header.dataID));
    if (found == mFactureBlocs.end())
        return;
    for (const std::uint32_t at : found->second) {
        const std::uint8_t* block = mLiveArea.data() + at;
        const std::uint8_t* record = block + kItemRecordOffset;
        switch (ORVReadUserBlocHeader(block).type) {
            case kFactureFacturationData:
                std::memcpy(&out->facturation, record, sizeof out->facturation);
                out->facturation.Decode(mEncoding);
                break;
            case kFactureLivraisonData:
                std::memcpy(&out->livraison, record, sizeof out->livraison);
                out->livraison.Decode(mEncoding);
                out->header.hasLivraison = 1;
                break;
            case kFactureExtraData:
                std::memcpy(&out->extra, record, sizeof out->extra);
                out->extra.Decode(mEncoding);
                break;
            case kLigneFactureData: {
                LigneFacture ligne;
                std::memcpy(&ligne, record, sizeof ligne);
                ligne.Decode(mEncoding);
                out->lignes.AddItem(ligne);
                break;
            }
            // The invoice's own header is in the set too, and was read above.
            default: break;
        }
    }
}

// Never returns false: a position that is not a live invoice header is refused by
// CheckedHeaderIndex.
bool ORV3UserPreferences::GetFacture(unsigned position, FactureHeader* out)
{
    *out = HeaderAt(CheckedHeaderIndex(position, false));
    return true;
}

bool ORV3UserPreferences::GetFacture(unsigned int position, Facture* out)
{
    ReadFactureAt(CheckedHeaderIndex(position, false), out);
    return true;
}

bool ORV3UserPreferences::GetFirstFacture(FactureHeader* out, unsigned* position)
{
    // One block before the area, so that the step forward made by GetNextFacture lands on offset
    // 0. The caller's position is left alone when there is no invoice.
    unsigned before = LiveAreaStart() - kUserDataBlocSize;
    if (!GetNextFacture(out, &before))
        return false;
    *position = before;
    return true;
}

bool ORV3UserPreferences::GetNextFacture(FactureHeader* out, unsigned* position)
{
    const std::uint32_t before = LiveAreaStart() - kUserDataBlocSize;
    if (*position < before || (*position - before) % kUserDataBlocSize != 0)
        RefuseBadUserFileBlock();
    // Measured from one block before the area, the value is already the offset of the following
    // block. From the invoice in block 2 the search starts at block 3, and from `before` itself at
    // block 0.
    const auto next = mFactureHeaders.lower_bound(*position - before);
    if (next == mFactureHeaders.end())
        return false;
    *out = HeaderAt(*next);
    *position = LiveAreaStart() + *next;
    return true;
}

bool ORV3UserPreferences::GetPreviousFacture(FactureHeader* out, unsigned* position)
{
    const std::uint32_t start = LiveAreaStart();
    if (*position <= start)
        return false;
    // Finds the first header at or after the position, then steps back one, so the invoice at the
    // position itself is not returned. Past the last header this gives the last invoice.
    auto previous = mFactureHeaders.lower_bound(*position - start);
    if (previous == mFactureHeaders.begin())
        return false;
    --previous;
    *out = HeaderAt(*previous);
    *position = start + *previous;
    return true;
}

// `n` counts from 1 in file order, live invoices only: for 3 the loop makes two steps. The walk is
// linear, so its cost grows with `n`.
bool ORV3UserPreferences::GetNthFacture(long n, FactureHeader* out, unsigned* position)
{
    auto at = mFactureHeaders.begin();
    for (long i = 1; i < n && at != mFactureHeaders.end(); ++i)
        ++at;
    if (at == mFactureHeaders.end())
        return false;
    *out = HeaderAt(*at);
    *position = LiveAreaStart() + *at;
    return true;
}

// Invoices --------------------------------------------------------------------------------

void ORV3UserPreferences::AddFacture(Facture& facture, unsigned* position, bool keepId)
{
    // Cleared first, and set only at the end: after a failure the caller finds 0, not the position
    // of a block that was rolled back.
    if (position)
        *position = 0;
    unsigned placed = 0;
    AddFactureParam param;
    param.group = this;
    param.facture = &facture;
    param.position = &placed;
    param.keepId = keepId;
    try {
        AddFacture(param);
    } catch (const CPException& e) {
        param.error = e.GetError();
        throw;
    } catch (short code) {
        param.error = code;
        throw;
    }
    if (position)
        *position = placed;
}

void ORV3UserPreferences::AddFacture(AddFactureParam& param)
{
    Facture& facture = *param.facture;
    const FactureHeader given = facture.header;
    unsigned position = 0;
    try {
        // Declared inside the try, so that on failure its destructor has restored the group before
        // the handler runs.
        Run run(*this);
        AddFactureBloc(run, param.keepId, &facture.header, &position);
        AddFactureItems(run, facture, facture.header.header.dataID, true);
        mHeader.nbOfFactures += 1;
        run.Commit();
    } catch (...) {
        // Nothing was stored: the caller's invoice is as it was given.
        facture.header = given;
        throw;
    }
    if (param.position)
        *param.position = position;
    // Announced after the commit and outside the try: listeners find the invoice stored, and a
    // failure among them does not take it back.
    ORVUserPreferences::AddFacture(facture, &position, false);
}

// The two deleted flags choose the case. Old and new both live is a change, new deleted a removal,
// old deleted a restoration, and both deleted does nothing. Starting from 5 invoices the count
// ends at 5, 4, 6 and 5.
void ORV3UserPreferences::ModifyFacture(unsigned int position, Facture& oldInvoice, Facture& newInvoice)
{
    const bool restoring = oldInvoice.header.header.deleted != 0;
    const bool removing = newInvoice.header.header.deleted != 0;
    const std::uint32_t index = CheckedHeaderIndex(position, restoring);
    // The id comes from the stored block, not from either invoice passed in.
    const DataID id = HeaderAt(index).header.dataID;
    // A freed invoice comes back only while no other invoice took its id.
    if (restoring && (id == 0 || mFactureBlocs.count(id) != 0))
        RefuseBadUserFileBlock();
    if (restoring && removing)
        return;
    const FactureHeader given = newInvoice.header;
    try {
        Run run(*this);
        if (!restoring) {
            // The old items are freed before the new ones are placed, so a changed invoice reuses
            // its own blocks before the file grows.
            DeleteFactureBlocs(run, id, removing);
            if (mHeader.nbOfFactures > 0)
                mHeader.nbOfFactures -= 1;
        }
        if (!removing) {
            newInvoice.header.header.dataID = id;
            // Must come before the items: when restoring, this block is still in the free set, and
            // an item placed first could take it.
            ModifyFactureBloc(run, position, &newInvoice.header);
            AddFactureItems(run, newInvoice, id, false);
            mHeader.nbOfFactures += 1;
        }
        run.Commit();
    } catch (...) {
        newInvoice.header = given;
        throw;
    }
    ORVUserPreferences::ModifyFacture(position, oldInvoice, newInvoice);
}

void ORV3UserPreferences::DeleteFacture(unsigned int position)
{
    const std::uint32_t start = LiveAreaStart();
    if (position < start || (position - start) % kUserDataBlocSize != 0 ||
        std::size_t(position - start) + kUserDataBlocSize > mLiveArea.size())
        RefuseBadUserFileBlock();
    const UserDataHeader block = ORVReadUserBlocHeader(mLiveArea.data() + (position - start));
    if (block.type != kFactureHeaderData)
        RefuseBadUserFileBlock();
    // Deleting an invoice that is already gone does nothing, which is why CheckedHeaderIndex,
    // which would refuse it, is not used here.
    if (block.deleted != 0)
        return;

    // Copied out now, since the id and the note number are needed after listeners and the run have
    // changed things.
    const FactureHeader header = HeaderAt(position - start);
    // The note goes first, so that listeners see an invoice without one;
    // its records are kept aside until the invoice is really gone.
    KeptNote note = KeepNote(header.note);
    RemoveFactureNote(position, header.note);
    try {
        // Announced while the invoice is still readable: listeners may read
        // it (or what it names) before its blocks go.
        ORVUserPreferences::DeleteFacture(position);
        Run run(*this);
        DeleteFactureBlocs(run, header.header.dataID, true);
        if (mHeader.nbOfFactures > 0)
            mHeader.nbOfFactures -= 1;
        run.Commit();
    } catch (...) {
        // The invoice stays with its note: listeners that let it go get it
        // back.
        RestoreNote(note);
        // If the run had started, its destructor has already restored the blocks, so the invoice
        // can be read again in full.
        Facture kept;
        ReadFactureAt(position - start, &kept);
        unsigned at = position;
        ORVUserPreferences::AddFacture(kept, &at, false);
        throw;
    }
}

ORV3UserPreferences::KeptNote ORV3UserPreferences::KeepNote(short note)
{
    KeptNote kept;
    kept.id = note;
    if (note == 0)
        return kept;
    CPResourceSet* sets[] = {&GetSmallNotesText(), &GetSmallNotesStyle(), &GetSmallNotesInfos()};
    for (std::size_t n = 0; n < std::size(sets); ++n) {
        KeptNote::Record& record = kept.records[n];
        Handle bytes = nullptr;
        // A set without this record leaves its entry unset, which RestoreNote skips.
        if (!sets[n]->ResourceExists(note) || !sets[n]->ReadResource(note, &bytes)) {
            CPDisposeHandle(bytes);
            continue;
        }
        record.set = sets[n];
        // The bytes are copied out because the handle is disposed of on the next line.
        record.bytes.assign(*bytes, *bytes + CPGetHandleSize(bytes));
        CPDisposeHandle(bytes);
        sets[n]->GetResourceName(note, record.name);
    }
    return kept;
}

// Writes back only what is missing, so a record that is still there, or was made since, is not
// overwritten.
void ORV3UserPreferences::RestoreNote(KeptNote& note)
{
    for (KeptNote::Record& record : note.records)
        if (record.set && !record.set->ResourceExists(note.id))
            record.set->WriteResource(note.id, record.name, record.bytes.data(),
                                      static_cast<unsigned int>(record.bytes.size()));
}

void ORV3UserPreferences::KillFactureNote(unsigned int position)
{
    RemoveFactureNote(position, HeaderAt(CheckedHeaderIndex(position, false)).note);
}

void ORV3UserPreferences::RemoveFactureNote(unsigned position, short note)
{
    if (note == 0)
        return;
    // The casts give the list one element type, as the getters do not all return the same class.
    for (CPResourceSet* set :
         {static_cast<CPResourceSet*>(&GetSmallNotesText()), static_cast<CPResourceSet*>(&GetSmallNotesStyle()),
          static_cast<CPResourceSet*>(&GetSmallNotesInfos())})
        if (set->ResourceExists(note))
            set->RemoveResource(note);
    if (gContainer)
        gContainer->KillSmallNote(*this, kORVNoteFacture, position, 0);
}
