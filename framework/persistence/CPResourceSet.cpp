/*
 * Presents the records of one type in a storage as an editable set. Native records are encoded on
 * their way to the storage and decoded on their way back; the conversion hooks do nothing here, so
 * a set whose layout needs conversion supplies its own. An optional index provides order and
 * parent relations and must list the same records as the storage, so additions and removals touch
 * both and try to undo one when the other throws. Completed changes mark the set dirty and are
 * broadcast to listeners. Choosers are delegated to an installed service.
 */
#include "framework/persistence/CPResourceSet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPGeometry.h"
#include "framework/persistence/CPResourceErrors.h"
#include "framework/persistence/CPResourceSetIndex.h"
#include "system/RunLoop.h"

namespace {

// Name lists of the framework.
constexpr short kResourceNamesList = 272;
constexpr short kAskNameList = 270;
constexpr short kAskNameIndex = 6;

CPResourceChooserService* gChooserService = nullptr;

// Where the choosers open; shared by every set for the life of the program.
Point gChooserPosition{-1, -1};

// A record that exists is replaced, then renamed when the name differs
// (ignoring case and accents); otherwise it is added.
template <class Replace, class Add>
void ReplaceOrAdd(CPResourceSet& set, short id, unsigned char* name, Replace replace, Add add)
{
    // `add` is responsible for the name as well as the content, so nothing is left to do after it.
    if (!set.ResourceExists(id)) {
        add();
        return;
    }
    replace();
    unsigned char current[256];
    // A null name keeps the stored one. So does a name differing only in case: writing \"TOTAL\"
    // over \"Total\" leaves \"Total\".
    if (name && !CPStrEqual(name, set.GetResourceName(id, current), false))
        set.SetResourceName(id, name);
}

// `name`, or an empty text when the caller gave none.
struct NameOrEmpty {
    // `text` may point into this very object, so use it as a local and do not copy it: a copy
    // would still point into the original's buffer. The empty text has a full 256 bytes because
    // making it unique can write a number into it.
    explicit NameOrEmpty(unsigned char* name) : text(name ? name : empty) {}
    unsigned char empty[256] = {};
    unsigned char* text;
};

}  // namespace

CPResourceSet::CPResourceSet(CPResourceStorage& storage, unsigned int type, unsigned int recordSize)
    : mStorage(&storage), mSessionRef(storage.OpenResourceSet(type)), mType(type), mRecordSize(recordSize)
{
}

// The storage is held by plain pointer and is called here, so it must outlive the set. This closes
// the reference opened by the constructor.
CPResourceSet::~CPResourceSet()
{
    mStorage->CloseResourceSet(mSessionRef);
}

unsigned int CPResourceSet::GetType()
{
    return mType;
}

CPResourceStorage* CPResourceSet::GetStorage()
{
    return mStorage;
}

unsigned long long CPResourceSet::GetSessionRef()
{
    return mSessionRef;
}

void CPResourceSet::SetResourceSize(unsigned int size)
{
    mRecordSize = size;
}

unsigned int CPResourceSet::GetResourceSize()
{
    return mRecordSize;
}

void CPResourceSet::SetDirty(bool dirty)
{
    mDirty = dirty;
}

bool CPResourceSet::IsDirty()
{
    return mDirty;
}

unsigned char* CPResourceSet::GetResourceSetName(unsigned char* name)
{
    return CPStrGet(kResourceNamesList, 3, name);
}

short CPResourceSet::GetResourcesCount()
{
    return mStorage->GetResourcesCount(mSessionRef);
}

unsigned char* CPResourceSet::GetUndefinedName(unsigned char* name)
{
    return CPStrGet(kResourceNamesList, 2, name);
}

// 0 is refused because it stands for no record elsewhere, for instance in ReadResource. The
// existence check also catches a storage that answers with an ID already in use.
short CPResourceSet::GetUniqueID()
{
    short id = mStorage->GetUniqueID(mSessionRef);
    // A storage with every ID taken must not hand out one in use.
    if (id == 0 || mStorage->ResourceExists(mSessionRef, id))
        throw CPException(2, 258, 4);
    return id;
}

bool CPResourceSet::HasUniqueNames()
{
    return true;
}

// Rewrites the caller's buffer in place, so it must have room for 256 bytes: the name can grow by
// a space and a number.
unsigned char* CPResourceSet::MakeUniqueName(unsigned char* name)
{
    return NumberName(name, [this](const unsigned char* candidate) { return ResourceExists(candidate); });
}

// Tries the name as given, then with 1, 2 and so on, until `taken` answers false. With \"Total\"
// and \"Total 1\" taken, the second pass keeps 5 characters, adds a space and \"2\", and sets the
// length to 7. Each try restarts from the given name, so numbers do not pile up.
template <class Taken>
unsigned char* CPResourceSet::NumberName(unsigned char* name, Taken taken)
{
    unsigned char given[256];
    CPStrCopy(name, given);
    unsigned char candidate[256];
    CPStrCopy(given, candidate);
    // Numbering goes on past 99; the given name is cut so the number fits.
    for (long number = 1; taken(candidate); ++number) {
        char digits[16];
        int length = std::snprintf(digits, sizeof digits, "%ld", number);
        // Three limits: the name's own length, 250, and what leaves room for the space and digits
        // within 255. A 255-character name keeps 250 before \"1\" but 249 before \"10000\", whose
        // five digits bring the total to exactly 255.
        int keep = std::min({int(given[0]), 250, 254 - length});
        std::memcpy(candidate + 1, given + 1, std::size_t(keep));
        candidate[keep + 1] = ' ';
        std::memcpy(candidate + keep + 2, digits, std::size_t(length));
        candidate[0] = static_cast<unsigned char>(keep + 1 + length);
    }
    return CPStrCopy(candidate, name);
}

unsigned int CPResourceSet::GetDefaultSize()
{
    // A set of variable size has no layout to fill, so the marker value must not escape as a byte
    // count.
    return mRecordSize == kCPVariableSize ? 0 : mRecordSize;
}

// Writes nothing, so a new record keeps what the caller put in the buffer; the callers here zero
// it beforehand.
void CPResourceSet::GetDefaultResource(short, void*) {}

void CPResourceSet::GetDefaultEncoding(CPDataEncoding* encoding)
{
    mStorage->GetEncoding(encoding);
}

bool CPResourceSet::ResourceExists(short id)
{
    return mStorage->ResourceExists(mSessionRef, id);
}

bool CPResourceSet::ResourceExists(const unsigned char* name)
{
    return mStorage->ResourceExists(mSessionRef, name);
}

bool CPResourceSet::CanAddResource()
{
    return true;
}

unsigned char* CPResourceSet::GetNewResourceName(unsigned char* name)
{
    return CPStrGet(kResourceNamesList, 1, name);
}

// The marker kCPVariableSize first stands for the set's own record size, and for 0 if that is
// variable too. In a set of 24-byte records the marker gives 24 and an explicit 10 stays 10.
unsigned int CPResourceSet::ResolveSize(unsigned int size) const
{
    if (size == kCPVariableSize)
        size = mRecordSize;
    return size == kCPVariableSize ? 0 : size;
}

void CPResourceSet::AddNativeResource(short id, unsigned char* name, const void* record, unsigned int size,
                                      short* position)
{
    size = ResolveSize(size);
    CPDataEncoding encoding;
    mStorage->GetEncoding(&encoding);
    if (CPNeedEncoding(encoding)) {
        const auto* bytes = static_cast<const unsigned char*>(record);
        // Encoding works in place, so it runs on a copy and the caller's record stays in native
        // form. `record` must have `size` readable bytes.
        std::vector<unsigned char> copy(bytes, bytes + size);
        EncodeResource(id, copy.data(), size, encoding);
        AddResource(id, encoding, name, copy.data(), size, position);
    } else {
        AddResource(id, CPDataEncoding(), name, record, size, position);
    }
}

void CPResourceSet::AddResource(short id, unsigned char* name, const void* record, unsigned int size, short* position)
{
    AddNativeResource(id, name, record, size, position);
}

// Expects data already in the given encoding. When the set wants unique names, a non-null `name`
// is rewritten in the caller's buffer, so the caller sees the name actually stored.
void CPResourceSet::AddResource(short id, const CPDataEncoding& encoding, unsigned char* name, const void* data,
                                unsigned int size, short* position)
{
    NameOrEmpty given(name);
    if (HasUniqueNames())
        MakeUniqueName(given.text);
    short indexPosition = 0;
    // The index goes first: if it throws, the storage has not been touched and there is nothing to
    // undo.
    if (mIndex)
        mIndex->Add(id, given.text, 0, &indexPosition);
    short storagePosition = 0;
    // StorageHolds decides the undo. If the storage refused an ID it already holds, that record is
    // still there and its index entry must stay; otherwise the entry just made is taken out.
    try {
        mStorage->AddResource(mSessionRef, id, encoding, given.text, data, ResolveSize(size), &storagePosition);
    } catch (...) {
        // The index must not keep a record the storage refused.
        if (mIndex && !StorageHolds(id))
            mIndex->Remove(id);
        throw;
    }
    // With an index, the place in its order is the one reported, matching what GetNthResource
    // answers when told to use the index.
    if (position)
        *position = mIndex ? indexPosition : storagePosition;
    mDirty = true;
    Broadcast(kCPResourceAdded, &id);
}

// The source ID is ignored here: the copy is an ordinary addition under the new ID. `record` must
// be in native form, since it is encoded on the way in.
void CPResourceSet::DuplicateResource(short, short newID, unsigned char* name, const void* record, unsigned int size,
                                      short* position)
{
    AddNativeResource(newID, name, record, size, position);
}

bool CPResourceSet::CanRemoveResource()
{
    return true;
}

bool CPResourceSet::CanRemoveResource(short)
{
    return CanRemoveResource();
}

// The first message carries the ID while the record can still be read; the last carries the
// position, since the ID no longer names anything. `position` must therefore be found before the
// call. If the storage throws, the first message is not followed by the last.
void CPResourceSet::RemoveResource(short id, short position)
{
    Broadcast(kCPResourceWillRemove, &id);
    if (mIndex)
        mIndex->Remove(id);
    try {
        mStorage->RemoveResource(mSessionRef, id);
    } catch (...) {
        // A record the storage kept goes back into the index.
        if (mIndex && StorageHolds(id)) {
            // A failure while restoring the entry is swallowed so that the caller gets the
            // storage's own exception from the rethrow below.
            try {
                unsigned char name[256];
                short place = 0;
                mIndex->Add(id, GetResourceName(id, name), 0, &place);
            } catch (...) {
            }
        }
        throw;
    }
    mDirty = true;
    Broadcast(kCPResourceRemoved, &position);
}

// Finding the position comes first, so without an index an unknown ID throws kCPNoSuchRecord
// before any message is sent.
void CPResourceSet::RemoveResource(short id)
{
    RemoveResource(id, GetResourceIndex(id));
}

unsigned int CPResourceSet::GetResourceSize(short id)
{
    return mStorage->GetResourceSize(mSessionRef, id);
}

// The caller fills `record` with defaults beforehand if the stored record may be shorter than
// `size`, because the bytes past the stored ones are left as they are.
void CPResourceSet::GetResource(short id, void* record, unsigned int size)
{
    CPDataEncoding encoding;
    unsigned int count = GetResource(id, &encoding, record, size);
    if (size == kCPVariableSize)
        size = mRecordSize;
    // With no fixed size, or a full read, the bytes are decoded in place. With a size of 24 and 16
    // stored bytes, the code below decodes a 24-byte copy and brings back the first 16.
    if (size == kCPVariableSize || count >= size) {
        DecodeResource(id, record, count, encoding);
        return;
    }
    // A shorter stored record: the conversion runs over a copy holding the
    // stored bytes and the caller's defaults, and only the stored bytes come
    // back, so the defaults of the tail stay untouched.
    auto* bytes = static_cast<unsigned char*>(record);
    std::vector<unsigned char> copy(bytes, bytes + size);
    DecodeResource(id, copy.data(), size, encoding);
    std::memcpy(bytes, copy.data(), count);
}

// Gives the bytes as stored, without decoding, and answers how many were read: the smallest of the
// stored size, `length` and the set's record size. With 40 stored, a length of 32 and 24-byte
// records, that is 24. Passing kCPVariableSize as the length removes that limit, so the buffer
// must then hold the whole result.
unsigned int CPResourceSet::GetResource(short id, CPDataEncoding* encoding, void* buffer, unsigned int length)
{
    unsigned int count = mStorage->GetResourceSize(mSessionRef, id);
    if (length != kCPVariableSize)
        count = std::min(count, length);
    if (mRecordSize != kCPVariableSize)
        count = std::min(count, mRecordSize);
    // Preset to the storage's encoding, then handed to the storage, which can replace it with the
    // encoding the record was written in.
    CPDataEncoding stored;
    mStorage->GetEncoding(&stored);
    count = mStorage->GetResource(mSessionRef, id, &stored, buffer, count);
    if (encoding)
        *encoding = stored;
    return count;
}

unsigned char* CPResourceSet::GetResourceName(short id, unsigned char* name)
{
    return mStorage->GetResourceName(mSessionRef, id, name);
}

short CPResourceSet::GetResourceID(const unsigned char* name)
{
    return mStorage->GetResourceID(mSessionRef, name);
}

bool CPResourceSet::GetResourceColor(short, RGBColor*)
{
    return false;
}

bool CPResourceSet::CanChangeResource()
{
    return true;
}

// Follows the same path as AddNativeResource: a copy is encoded when the storage needs it,
// otherwise the record goes through as it is.
void CPResourceSet::SetResource(short id, const void* record, unsigned int size)
{
    size = ResolveSize(size);
    CPDataEncoding encoding;
    mStorage->GetEncoding(&encoding);
    if (CPNeedEncoding(encoding)) {
        const auto* bytes = static_cast<const unsigned char*>(record);
        std::vector<unsigned char> copy(bytes, bytes + size);
        EncodeResource(id, copy.data(), size, encoding);
        SetResource(id, encoding, copy.data(), size);
    } else {
        SetResource(id, CPDataEncoding(), record, size);
    }
}

void CPResourceSet::SetResource(short id, const CPDataEncoding& encoding, const void* data, unsigned int size)
{
    mStorage->SetResource(mSessionRef, id, encoding, data, ResolveSize(size));
    mDirty = true;
    Broadcast(kCPResourceChanged, &id);
}

void CPResourceSet::SetResourceName(short id, unsigned char* name)
{
    NameOrEmpty given(name);
    unsigned char current[256];
    mStorage->GetResourceName(mSessionRef, id, current);
    // The record's present name is already in the set, so making it unique again would turn
    // \"Total\" into \"Total 1\". An unchanged name is therefore left alone.
    if (!CPStrEqual(given.text, current, true))
        MakeUniqueName(given.text);
    mStorage->SetResourceName(mSessionRef, id, given.text);
    mDirty = true;
    Broadcast(kCPResourceRenamed, &id);
}

void CPResourceSet::EncodeResource(short, void*, unsigned int, const CPDataEncoding&) {}

void CPResourceSet::DecodeResource(short, void*, unsigned int, const CPDataEncoding&) {}

void CPResourceSet::StartLoading()
{
    Broadcast(kCPResourcesLoadingStarts);
}

void CPResourceSet::EndLoading()
{
    Broadcast(kCPResourcesLoadingEnds);
}

// Turns each exception into false, so callers need no handler. After false, do not rely on the
// buffer, as the read may have stopped partway.
bool CPResourceSet::ReadResource(short id, void* record, unsigned int size)
{
    if (id == 0)
        return false;
    try {
        if (!ResourceExists(id))
            return false;
        GetResource(id, record, size);
        return true;
    } catch (...) {
        return false;
    }
}

// `id` is set before the record is read, so it may have changed even when the answer is false.
bool CPResourceSet::ReadResource(const unsigned char* name, short* id, void* record, unsigned int size)
{
    if (name == nullptr)
        return false;
    try {
        if (!ResourceExists(name))
            return false;
        *id = GetResourceID(name);
        GetResource(*id, record, size);
        return true;
    } catch (...) {
        return false;
    }
}

bool CPResourceSet::ReadResource(short id, Handle* handle)
{
    try {
        if (!ResourceExists(id))
            return false;
        // A typed set reads a whole record whatever its stored size, so the
        // block is never smaller than the layout.
        unsigned int size = mRecordSize == kCPVariableSize ? GetResourceSize(id) : mRecordSize;
        size = std::max(size, MinimumRecordBuffer());
        // An existing handle is resized and a null one is allocated, so `*handle` must be one or
        // the other on entry. The block stays with the caller even if the read then fails.
        if (*handle)
            CPSetHandleSize(*handle, long(size));
        else
            *handle = CPNewHandle(long(size));
        // Keeps the block in place while the raw pointer to its contents is passed through the
        // calls below.
        CPStackHandleLock lock(*handle);
        // Defaults go in before the read so that a stored record shorter than the layout still
        // ends in sensible values.
        FillDefaults(id, **handle, size);
        return ReadResource(id, **handle, size);
    } catch (...) {
        return false;
    }
}

void CPResourceSet::WriteResource(short id, unsigned char* name, const void* record, unsigned int size)
{
    ReplaceOrAdd(
        *this, id, name, [&] { SetResource(id, record, size); }, [&] { AddResource(id, name, record, size, nullptr); });
}

void CPResourceSet::WriteResource(short id, unsigned char* name, Handle handle)
{
    unsigned int size = static_cast<unsigned int>(CPGetHandleSize(handle));
    // Held through a pointer because the lock is conditional yet must last until the function
    // returns, across both ways of writing.
    std::unique_ptr<CPStackHandleLock> lock;
    if (handle)
        lock = std::make_unique<CPStackHandleLock>(handle);
    // A block as large as the layout can be passed directly; a smaller one is first completed so
    // that encoding does not read past its end.
    if (handle && size >= MinimumRecordBuffer()) {
        WriteResource(id, name, *handle, size);
        return;
    }
    std::vector<unsigned char> record = CompleteRecord(id, size ? *handle : nullptr, size);
    WriteResource(id, name, record.data(), size);
}

// Only the buffer is padded; callers still pass the original `size`. In a set whose default size
// is 24, a 10-byte record gives a 24-byte block, its first 10 bytes given and the rest defaults,
// and 10 bytes are stored. The minimum of 1 keeps data() usable for an empty record.
std::vector<unsigned char> CPResourceSet::CompleteRecord(short id, const void* record, unsigned int size)
{
    // A typed set reads a whole record from what it is given.
    std::vector<unsigned char> block(std::max({size, MinimumRecordBuffer(), 1u}));
    if (size < MinimumRecordBuffer())
        FillDefaults(id, block.data(), unsigned(block.size()));
    if (size)
        std::memcpy(block.data(), record, size);
    return block;
}

void CPResourceSet::AddWholeResource(short id, unsigned char* name, const void* record, unsigned int size)
{
    // The temporary block lives until the end of this full expression, so its pointer stays valid
    // throughout the call.
    AddResource(id, name, CompleteRecord(id, record, size).data(), size, nullptr);
}

void CPResourceSet::SetWholeResource(short id, const void* record, unsigned int size)
{
    SetResource(id, CompleteRecord(id, record, size).data(), size);
}

void CPResourceSet::WriteWholeResource(short id, unsigned char* name, const void* record, unsigned int size)
{
    ReplaceOrAdd(
        *this, id, name, [&] { SetWholeResource(id, record, size); },
        [&] { AddWholeResource(id, name, record, size); });
}

// Works one record at a time, asking for each ID after the previous record is in. An ID is
// appended only once its record has been added, so after a throw `ids` tells which ones made it.
void CPResourceSet::AddNewResources(std::span<const CPNewResource> records, std::vector<short>& ids)
{
    for (const CPNewResource& record : records) {
        // A copy, since AddResource may write a number into the name it is given.
        unsigned char name[256] = {0};
        if (record.name)
            CPStrCopy(record.name, name);
        const short id = GetUniqueID();
        AddWholeResource(id, name, record.record, record.size);
        ids.push_back(id);
    }
}

// An empty answer means either that none were asked for or that the storage did not provide a
// batch; the caller then has to add the records another way. Too few IDs left is an exception, not
// an empty answer.
std::vector<short> CPResourceSet::NewResourceIDs(std::size_t count)
{
    std::vector<short> ids(count);
    if (count == 0 || !mStorage->GetUniqueIDs(mSessionRef, ids))
        return {};
    // As GetUniqueID: a storage with too few IDs left hands out none.
    if (std::find(ids.begin(), ids.end(), short(0)) != ids.end())
        throw CPException(2, 258, 4);
    return ids;
}

// False tells the caller that nothing was added and `ids` is unchanged.
bool CPResourceSet::AddNewStoredResources(std::span<const CPNewResource>, const CPDataEncoding&, std::vector<short>&)
{
    return false;
}

void CPResourceSet::AddResourcesAtOnce(std::span<const short> ids, std::span<const CPNewResource> records)
{
    AddRecordsAtOnce(ids, records, false);
}

void CPResourceSet::AddStoredResourcesAtOnce(std::span<const short> ids, std::span<const CPNewResource> records)
{
    AddRecordsAtOnce(ids, records, true);
}

// `ids` and `records` run in parallel and must have the same length. Names are settled first, then
// the bytes are encoded, then the storage takes everything in one call, and the index follows.
// Messages go out last, so a listener hearing of the first record finds the whole batch present.
void CPResourceSet::AddRecordsAtOnce(std::span<const short> ids, std::span<const CPNewResource> records, bool alreadyEncoded)
{
    if (records.empty())
        return;
    // The names, each made unique among the set's and those before it.
    std::vector<std::array<unsigned char, 256>> names(records.size());
    const bool unique = HasUniqueNames();
    // Holds views into `names`, which is sized once and not resized afterwards. Each name is
    // inserted only when final, because changing its text later would break the set's hashing.
    std::unordered_set<std::string_view> taken;
    const auto text = [](const unsigned char* name) {
        return std::string_view(reinterpret_cast<const char*>(name + 1), name[0]);
    };
    if (unique)
        taken.reserve(records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        unsigned char* name = names[k].data();
        name[0] = 0;
        if (records[k].name)
            CPStrCopy(records[k].name, name);
        if (!unique)
            continue;
        // Names of this batch are not in the storage yet, so both places are checked. If the set
        // has \"Total\" and the batch brings it twice, they become \"Total 1\" and \"Total 2\".
        NumberName(name, [&](const unsigned char* candidate) {
            return taken.count(text(candidate)) > 0 || ResourceExists(candidate);
        });
        taken.insert(text(name));
    }
    // The records in the storage's encoding, one block for all of them.
    CPDataEncoding encoding;
    mStorage->GetEncoding(&encoding);
    const bool needed = CPNeedEncoding(encoding);
    if (!needed)
        encoding = CPDataEncoding();
    // Records already encoded are passed on by pointer without a copy, so the caller's memory must
    // last until the storage call returns.
    const bool encode = needed && !alreadyEncoded;
    std::vector<std::size_t> offsets(records.size());
    std::size_t total = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        // Sizes of 10, 24 and 6 give offsets 0, 10 and 34 and a total of 40.
        offsets[k] = total;
        total += ResolveSize(records[k].size);
    }
    // Each record's bytes are copied in before they are encoded.
    const auto encoded = std::make_unique_for_overwrite<unsigned char[]>(encode ? total : 0);
    std::vector<CPStoredResource> stored(records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        const unsigned int size = ResolveSize(records[k].size);
        const void* data = records[k].record;
        if (encode && size > 0) {
            unsigned char* copy = encoded.get() + offsets[k];
            std::memcpy(copy, data, size);
            EncodeResource(ids[k], copy, size, encoding);
            data = copy;
        }
        stored[k] = CPStoredResource{ids[k], names[k].data(), data, size};
    }
    mStorage->AddResources(mSessionRef, encoding, stored);
    // The index takes them in order once the storage holds them all: each
    // finds its place among those before it as it does one by one.
    if (mIndex) {
        // Counts the entries the index has accepted, so the undo below knows where to stop. If the
        // third of five fails, two entries leave the index but all five records leave the storage.
        std::size_t indexed = 0;
        try {
            for (; indexed < records.size(); ++indexed) {
                short place = 0;
                mIndex->Add(ids[indexed], names[indexed].data(), 0, &place);
            }
        } catch (...) {
            // Neither keeps what the other does not: the records go again.
            for (std::size_t k = 0; k < records.size(); ++k) {
                // Each record has its own handler, so one that cannot be removed does not keep the
                // rest from being undone, and the original exception is still the one rethrown.
                try {
                    if (k < indexed)
                        mIndex->Remove(ids[k]);
                    mStorage->RemoveResource(mSessionRef, ids[k]);
                } catch (...) {
                }
            }
            throw;
        }
    }
    mDirty = true;
    for (short id : ids)
        Broadcast(kCPResourceAdded, &id);
}

// Cleared at the start and again on failure, so false means an empty array and not a half-loaded
// one.
bool CPResourceSet::LoadArray(short id, CPArray& array)
{
    array.Clear();
    if (id == 0)
        return false;
    try {
        if (!ResourceExists(id))
            return false;
        std::vector<unsigned char> block(GetResourceSize(id));
        CPDataEncoding encoding;
        // The raw read is used on purpose: DecodeResource is not run, and the array converts
        // itself with the encoding the record was written in.
        unsigned int count = GetResource(id, &encoding, block.data(), unsigned(block.size()));
        array.LoadFromBlock(block.data(), count, CPNeedByteSwapping(encoding), &encoding);
        return true;
    } catch (...) {
        array.Clear();
        return false;
    }
}

void CPResourceSet::SaveArray(short id, unsigned char* name, CPArray& array)
{
    CPDataEncoding encoding;
    GetDefaultEncoding(&encoding);
    unsigned int size = ArraySaveSize(array);
    std::vector<unsigned char> block(size);
    // The array converts itself to the set's encoding here. WriteResource can still call
    // EncodeResource, so a set that stores arrays must have that hook leave these bytes alone.
    array.SaveToBlock(block.data(), size, CPNeedByteSwapping(encoding), &encoding);
    WriteResource(id, name, block.data(), size);
}

unsigned int CPResourceSet::ArraySaveSize(CPArray& array)
{
    return array.GetSaveSize(kCPArrayShortCount);
}

// Positions start at 1, and the two orders can differ: the index keeps its own, the storage
// another. Use the same one when turning positions into IDs and back.
short CPResourceSet::GetNthResource(short n, bool useIndex)
{
    if (useIndex && mIndex)
        return mIndex->GetNth(n);
    return mStorage->GetNthResource(mSessionRef, n);
}

unsigned char* CPResourceSet::GetNthResource(short n, unsigned char* name)
{
    return GetResourceName(GetNthResource(n, true), name);
}

// Without an index this walks the records one by one, so the cost grows with the set, and an ID
// not found throws the bare short.
short CPResourceSet::GetResourceIndex(short id)
{
    if (mIndex)
        return mIndex->GetIndex(id);
    short count = GetResourcesCount();
    for (short i = 1; i <= count; ++i)
        if (GetNthResource(i, true) == id)
            return i;
    throw kCPNoSuchRecord;
}

bool CPResourceSet::CanMoveResource()
{
    return mIndex && mIndex->CanMove();
}

void CPResourceSet::StartMovingResources()
{
    Broadcast(kCPResourcesMovingStarts);
}

void CPResourceSet::EndMovingResources()
{
    Broadcast(kCPResourcesMovingEnds);
}

// Does nothing, without any error, when the set has no index or the index does not allow moves.
// The message carries both positions, in an array that lasts only for the call.
void CPResourceSet::MoveResourceTo(short from, short to)
{
    if (!mIndex || !mIndex->CanMove())
        return;
    mIndex->MoveTo(from, to);
    mDirty = true;
    short positions[2] = {from, to};
    Broadcast(kCPResourceMoved, positions);
}

bool CPResourceSet::CanSortResources()
{
    return mIndex && mIndex->CanSort();
}

void CPResourceSet::SortResources()
{
    if (!mIndex || !mIndex->CanSort())
        return;
    mIndex->Sort();
    mDirty = true;
    Broadcast(kCPResourcesSorted);
}

// Compares each record with the next and stops at the first pair out of order: for A, C, B the
// first pair passes and C against B answers false. Equal neighbours count as sorted, as do sets of
// zero or one record.
bool CPResourceSet::IsSorted()
{
    struct Read {
        std::vector<unsigned char> record;
        unsigned char name[256];
    };
    auto read = [this](short id, Read& out) {
        // At least the full layout, filled with defaults first, so a comparison that looks at the
        // content can read each field even if the stored record is short.
        unsigned int size = std::max(GetResourceSize(id), MinimumRecordBuffer());
        out.record.assign(size, 0);
        FillDefaults(id, out.record.data(), size);
        GetResource(id, out.record.data(), size);
        GetResourceName(id, out.name);
    };
    short count = GetResourcesCount();
    Read previous, next;
    if (count > 1)
        read(GetNthResource(1, true), previous);
    for (short i = 1; i < count; ++i) {
        read(GetNthResource(short(i + 1), true), next);
        if (CompareResources(previous.name, previous.record.data(), unsigned(previous.record.size()), next.name,
                             next.record.data(), unsigned(next.record.size())) > 0)
            return false;
        // The record just read becomes the left side of the next pair without a second read; the
        // other buffer is overwritten on the next turn.
        std::swap(previous, next);
    }
    return true;
}

// Compares names only. The record contents are passed along for a set that orders by them.
short CPResourceSet::CompareResources(const unsigned char* name1, const void*, unsigned int, const unsigned char* name2,
                                      const void*, unsigned int)
{
    return CPStrCompare(name1, name2);
}

void CPResourceSet::EditResources(unsigned char*) {}

bool CPResourceSet::ChooseResource(unsigned char* title, short* id, bool flag)
{
    return CPChooseResource(title, *this, id, flag, &gChooserPosition);
}

bool CPResourceSet::ChooseAndEditResource(unsigned char* title, short* id, bool flag)
{
    return CPChooseAndEditResource(title, *this, id, flag, &gChooserPosition);
}

// No editor here, so answering false makes AddNewResource and ModifyResource stop before changing
// anything, and DuplicateResource too when asked to edit.
bool CPResourceSet::EditResource(unsigned char*, void*, unsigned int)
{
    return false;
}

// The set is unchanged until the editor has accepted the record; a refusal leaves only `name`
// possibly rewritten. That buffer needs room for 256 bytes.
bool CPResourceSet::AddNewResource(short* id, unsigned char* name, short* position)
{
    short newID = GetUniqueID();
    unsigned int size = GetDefaultSize();
    std::vector<unsigned char> record(std::max(size, MinimumRecordBuffer()));
    GetDefaultResource(newID, record.data());
    // Done before editing so that the editor starts from a free name. AddResource checks again,
    // since the editor may have changed it.
    if (HasUniqueNames())
        MakeUniqueName(name);
    if (!EditResource(name, record.data(), size))
        return false;
    *id = newID;
    AddResource(newID, name, record.data(), size, position);
    return true;
}

// `size` is the record's logical size, while the block may be larger. In a set of fixed size, a
// shorter stored record comes back with a zeroed tail, and writing it back with this size stores
// it at full length.
std::vector<unsigned char> CPResourceSet::ReadForEditing(short id, unsigned int* size)
{
    *size = mRecordSize == kCPVariableSize ? GetResourceSize(id) : mRecordSize;
    std::vector<unsigned char> record(std::max(*size, MinimumRecordBuffer()));
    GetResource(id, record.data(), *size);
    return record;
}

bool CPResourceSet::ModifyResource(short id, unsigned char* name, short* position)
{
    if (!ResourceExists(id))
        return false;
    unsigned int size = 0;
    std::vector<unsigned char> record = ReadForEditing(id, &size);
    GetResourceName(id, name);
    if (!EditResource(name, record.data(), size))
        return false;
    SetResource(id, record.data(), size);
    SetResourceName(id, name);
    if (position) {
        // The change is already stored at this point, so a failed lookup gives position 0 and the
        // call still succeeds.
        try {
            *position = GetResourceIndex(id);
        } catch (...) {
            *position = 0;
        }
    }
    return true;
}

// The editor works on a copy, and an ID is asked for only after it accepts, so a refusal leaves
// both the original and the set alone. `name` brings the proposed name and may come back numbered.
bool CPResourceSet::DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position)
{
    if (!ResourceExists(id))
        return false;
    unsigned int size = 0;
    std::vector<unsigned char> record = ReadForEditing(id, &size);
    if (HasUniqueNames())
        MakeUniqueName(name);
    if (edit && !EditResource(name, record.data(), size))
        return false;
    *newID = GetUniqueID();
    DuplicateResource(id, *newID, name, record.data(), size, position);
    return true;
}

bool CPResourceSet::RenameResource(short id, unsigned char* name)
{
    if (!ResourceExists(id) || !CPAskDialog(kAskNameList, kAskNameIndex, name))
        return false;
    SetResourceName(id, name);
    return true;
}

short CPResourceSet::GetResourceImportMode()
{
    return 0;
}

// Keeps only the address, so the index must stay alive as long as the set uses it. Nothing is read
// here; LoadIndex is a separate step.
void CPResourceSet::SetIndex(CPResourceSetIndex& index)
{
    mIndex = &index;
}

CPResourceSetIndex* CPResourceSet::GetIndex()
{
    return mIndex;
}

void CPResourceSet::LoadIndex()
{
    if (mIndex)
        mIndex->Load();
}

void CPResourceSet::SaveIndex()
{
    if (mIndex)
        mIndex->Save();
}

void CPResourceSet::CheckIndex()
{
    if (mIndex)
        mIndex->Check();
}

void CPResourceSet::SetSubResources(CPResourceSet* set)
{
    mSubResources = set;
    // The index is rebuilt because the records it has to list depend on which set supplies the
    // sub-records.
    if (mIndex)
        mIndex->Build();
}

bool CPResourceSet::HasSubResources()
{
    return mSubResources != nullptr;
}

CPResourceSet* CPResourceSet::GetSubResources()
{
    return mSubResources;
}

// Without an index the count is 0, while the lookups that follow throw through RequireIndex.
// Checking the count first avoids the exception.
short CPResourceSet::GetSubResourcesCount(short id)
{
    return mIndex ? mIndex->GetSubCount(id) : 0;
}

short CPResourceSet::GetNthSubResource(short id, short n)
{
    return RequireIndex().GetNthSub(id, n);
}

bool CPResourceSet::GetSubResourceIndex(short id, short subID, short* position)
{
    return RequireIndex().GetSubIndex(id, subID, position);
}

// A sub-record belongs to a parent by its place in the index, so changing parent means moving it
// to the end of the new parent's group. False leaves the order unchanged; a set without an index
// throws at the sub-record lookup.
bool CPResourceSet::SetSupResourceID(short subID, short parentID)
{
    if (parentID != 0 && !ResourceExists(parentID))
        return false;
    short parentPosition = GetResourceIndex(parentID, true);
    short subPosition = 0;
    if (!GetSubResourceIndex(subID, &subPosition))
        return false;
    // With the parent at 2, three sub-records after it and the moved record at 8, the target is 2
    // + 3 + 1 = 6. With the parent at 5, two sub-records and the moved record at 1, it is 7:
    // taking the record out from above shifts the group up by one, so nothing is added.
    short after = short(parentPosition + GetSubResourcesCount(parentID) + (parentPosition < subPosition ? 1 : 0));
    MoveResourceTo(subPosition, after);
    return true;
}

bool CPResourceSet::GetSupResourceID(short subID, short* parentID)
{
    return RequireIndex().GetSupID(subID, parentID);
}

bool CPResourceSet::GetSupResourceIndex(short subID, short* position)
{
    return RequireIndex().GetSupIndex(subID, position);
}

short CPResourceSet::GetResourcesCount(bool withSubs)
{
    return mIndex ? mIndex->GetCount(withSubs) : GetResourcesCount();
}

short CPResourceSet::GetNthResource(short n, bool withSubs, bool* isSub)
{
    if (mIndex)
        return mIndex->GetNth(n, withSubs, isSub);
    // Without an index there are no levels, so each record counts as top-level and `withSubs`
    // makes no difference.
    if (isSub)
        *isSub = false;
    return GetNthResource(n, true);
}

short CPResourceSet::GetResourceIndex(short id, bool withSubs)
{
    return mIndex ? mIndex->GetIndex(id, withSubs) : GetResourceIndex(id);
}

bool CPResourceSet::GetSubResourceIndex(short subID, short* position)
{
    return RequireIndex().GetSubIndex(subID, position);
}

CPBroadcaster* CPResourceSet::GetListBroadcaster()
{
    return this;
}

unsigned int CPResourceSet::GetListRecordCount()
{
    short count = GetResourcesCount();
    return count > 0 ? unsigned(count) : 0;
}

// Turns the bare short for an unknown record into 0, which is no valid position in a list counted
// from 1. Other exceptions still reach the caller.
unsigned int CPResourceSet::GetListRecordIndex(short id)
{
    try {
        short index = GetResourceIndex(id);
        return index > 0 ? unsigned(index) : 0;
    } catch (short) {
        return 0;
    }
}

void CPResourceSet::MoveListRecord(unsigned int from, unsigned int to)
{
    MoveResourceTo(static_cast<short>(from), static_cast<short>(to));
}

// Many callers pass the address of a local variable, so a listener must copy what `data` points to
// before returning.
void CPResourceSet::Broadcast(unsigned int code, void* data)
{
    BroadcastMessage(kCPResourceMessage, code, data);
}

CPResourceSetIndex& CPResourceSet::RequireIndex() const
{
    if (!mIndex)
        throw kCPNoSuchRecord;
    return *mIndex;
}

// The smallest buffer that the default content, and any code expecting a whole layout, may be
// given. It is 0 for a set of variable size.
unsigned int CPResourceSet::MinimumRecordBuffer()
{
    return GetDefaultSize();
}

void CPResourceSet::FillDefaults(short id, void* record, unsigned int size)
{
    std::memset(record, 0, size);
    unsigned int needed = MinimumRecordBuffer();
    // GetDefaultResource is not told the buffer's size, so it runs only when the whole layout
    // fits. A 10-byte buffer for a 24-byte layout stays zeroed.
    if (needed > 0 && size >= needed)
        GetDefaultResource(id, record);
}

// Called from exception handlers, where a second exception would replace the one being handled; a
// failing storage therefore counts as not holding the record.
bool CPResourceSet::StorageHolds(short id)
{
    try {
        return mStorage->ResourceExists(mSessionRef, id);
    } catch (...) {
        return false;
    }
}

// Builds a length-prefixed text and throws it, so this does not return. The length leaves out the
// terminating zero and must fit in one byte if the text is changed.
void CPRefuseRecordBytes()
{
    static const char text[] = "Ces enregistrements ne se copient pas octet par octet.";
    unsigned char message[256];
    message[0] = static_cast<unsigned char>(sizeof text - 1);
    std::memcpy(message + 1, text, sizeof text - 1);
    throw CPException(message);
}

// The resource choosers.

CPResourceChooserService* CPSetResourceChooserService(CPResourceChooserService* service)
{
    // The previous service is handed back so that a caller can restore it later; null leaves the
    // choosers answering false.
    CPResourceChooserService* previous = gChooserService;
    gChooserService = service;
    return previous;
}

namespace {

bool RunChooser(unsigned char* title, CPResourceSet& set, short* id, bool flag, Point* position, bool edit)
{
    // Without a service, or when dialogs may not run, the answer is false, and callers cannot tell
    // this from a service that answered false. The test comes before the modal state is entered.
    if (!gChooserService || !CPDialogMayRun())
        return false;
    // Timers wait while the chooser is up.
    ModalRun modal;
    return gChooserService->ChooseResource(title, set, id, flag, position, edit);
}

}  // namespace

bool CPChooseResource(unsigned char* title, CPResourceSet& set, short* id, bool flag, Point* position)
{
    return RunChooser(title, set, id, flag, position, false);
}

bool CPChooseAndEditResource(unsigned char* title, CPResourceSet& set, short* id, bool flag, Point* position)
{
    return RunChooser(title, set, id, flag, position, true);
}
