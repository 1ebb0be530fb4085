/*
 * Stores resources as records in nested property-list dictionaries: a caller opens a set by type,
 * then passes the returned reference to the calls that read or change its records. The reference
 * is the address of the set dictionary, so it holds only while that dictionary lives. Calls that
 * change records end in ResourcesChanged, which drops the cached enumeration, marks the storage
 * dirty and may save at once. Replacing the content through SetDictionary or SetURL can destroy
 * the sets, which must then be opened again.
 */
#include "platform/services/CocoaResourceStorage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "framework/core/CPBridge.h"
#include "system/MacRoman.h"
#include "system/SystemInfo.h"

namespace {

// A ref of 0 gives null, which the callers test; other values must come from OpenResourceSet and
// name a set still held.
CPPlistDictionary* SetOf(unsigned long long ref)
{
    return reinterpret_cast<CPPlistDictionary*>(static_cast<uintptr_t>(ref));
}

std::string IDKey(short id)
{
    return std::to_string(id);
}

// The set's key: the four bytes of the code, highest first, each one
// character.
std::string TypeKey(unsigned int type)
{
    // 0x43415445 gives 43 41 54 45, "CATE". A byte above 0x7F takes more than one byte in UTF-8,
    // so a key can be longer than four bytes.
    const char bytes[4] = {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
    return MacRomanToUtf8(std::string_view(bytes, 4));
}

// Gives null for a null set, an unknown ID or a value that is not a dictionary, so callers need
// one test. The result shares ownership, which keeps the record alive while it is in use.
CPPlistDictionaryRef RecordOf(unsigned long long ref, short id)
{
    const CPPlistDictionary* set = SetOf(ref);
    if (!set)
        return nullptr;
    const CPPlistValue* value = set->Find(IDKey(id));
    if (!value)
        return nullptr;
    const auto* record = std::get_if<CPPlistDictionaryRef>(value);
    return record ? *record : nullptr;
}

const std::int64_t* IntegerOf(const CPPlistDictionary& dictionary, const char* key)
{
    const CPPlistValue* value = dictionary.Find(key);
    return value ? std::get_if<std::int64_t>(value) : nullptr;
}

const CPPlistData* DataOf(const CPPlistDictionary& record)
{
    const CPPlistValue* value = record.Find(CocoaResourceSetKeyData);
    return value ? std::get_if<CPPlistData>(value) : nullptr;
}

// The stored "size", no more than the bytes stored beside it (none when
// negative).
unsigned int BoundedSize(std::int64_t size, std::size_t stored)
{
    // With 120 bytes stored, a size of 500 gives 120, 80 gives 80 and -1 gives 0. UINT_MAX bounds
    // the value before the cast, which would otherwise drop its high bits.
    if (size <= 0)
        return 0;
    return static_cast<unsigned int>(std::min<std::uint64_t>({std::uint64_t(size), stored, UINT_MAX}));
}

// A missing name reads as an empty one, so GetResourceID matches such a record when asked for the
// empty name.
std::string NameTextOf(const CPPlistDictionary& record)
{
    const CPPlistValue* value = record.Find(CocoaResourceSetKeyName);
    const auto* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string();
}

CPPlistDictionaryRef EncodingDictionary(const CPDataEncoding& encoding)
{
    auto dictionary = std::make_shared<CPPlistDictionary>();
    dictionary->Set(CocoaResourceSetEncodingKeyInteger, std::int64_t(encoding.fIntegerEncoding));
    dictionary->Set(CocoaResourceSetEncodingKeyString, std::int64_t(encoding.fStringEncoding));
    dictionary->Set(CocoaResourceSetEncodingKeyDate, std::int64_t(encoding.fDateEncoding));
    return dictionary;
}

// Takes each of the three values the record names, when it is one the
// encoding knows.
void ReadEncoding(const CPPlistDictionary& record, CPDataEncoding* encoding)
{
    const CPPlistValue* value = record.Find(CocoaResourceSetKeyEncoding);
    const auto* stored = value ? std::get_if<CPPlistDictionaryRef>(value) : nullptr;
    if (!stored || !*stored)
        return;
    // Leaves the field alone when the number is missing or out of range: with "int" 2, "str" 9 and
    // no "date", only the integer encoding is set. The caller must therefore fill in defaults
    // first.
    auto take = [&](const char* key, std::int64_t last, auto* field) {
        const std::int64_t* number = IntegerOf(**stored, key);
        if (number && *number >= 1 && *number <= last)
            *field = static_cast<std::remove_reference_t<decltype(*field)>>(*number);
    };
    // An encoding value added above one of these limits needs the limit raised, or records using
    // it read with the default.
    take(CocoaResourceSetEncodingKeyInteger, kCPBigEndianIntegers, &encoding->fIntegerEncoding);
    take(CocoaResourceSetEncodingKeyString, kCPUnicodeStrings, &encoding->fStringEncoding);
    take(CocoaResourceSetEncodingKeyDate, kCP1970Dates, &encoding->fDateEncoding);
}

CPPlistValue RootOf(const CPPlistDictionaryRef& dictionary)
{
    return dictionary ? dictionary : std::make_shared<CPPlistDictionary>();
}

}  // namespace

CocoaResourceStorage::CocoaResourceStorage(bool saveOnChange) : mSaveOnChange(saveOnChange) {}

CocoaResourceStorage::CocoaResourceStorage(CPPlistDictionaryRef dictionary, bool saveOnChange)
    : mSaveOnChange(saveOnChange)
{
    SetDictionary(std::move(dictionary));
}

CocoaResourceStorage::CocoaResourceStorage(const std::filesystem::path& file, bool saveOnChange)
    : mSaveOnChange(saveOnChange)
{
    SetURL(file);
}

CocoaResourceStorage::~CocoaResourceStorage() = default;

void CocoaResourceStorage::ReplaceContent(CPPlistDictionaryRef dictionary)
{
    mDictionary = dictionary ? std::move(dictionary) : std::make_shared<CPPlistDictionary>();
    // The memo is keyed by set dictionaries, which are gone.
    mLastUniqueIDs.clear();
    // A set that is found has a nonzero reference, so 0 forces the next GetNthResource to list
    // afresh.
    mEnumeratedSet = 0;
}

void CocoaResourceStorage::SetDictionary(CPPlistDictionaryRef dictionary)
{
    ReplaceContent(std::move(dictionary));
}

void CocoaResourceStorage::SetURL(const std::filesystem::path& file)
{
    mFile = file;
    mFileUnreadable = false;
    CPPlistValue root;
    std::string error;
    std::error_code ec;
    CPPlistDictionaryRef content;
    if (std::filesystem::exists(file, ec)) {
        if (CPReadPropertyListFile(file, &root, &error))
            if (auto* dictionary = std::get_if<CPPlistDictionaryRef>(&root))
                content = *dictionary;
        // An existing file gives no content when reading fails or when its root is not a
        // dictionary, the latter perhaps without an error text. The storage then starts empty, and
        // without this mark the next save would write that emptiness over the file.
        if (!content) {
            mFileUnreadable = true;
            WriteSystemLog("CocoaResourceStorage / unreadable file " + file.string() +
                           (error.empty() ? std::string() : ": " + error));
        }
    }
    ReplaceContent(std::move(content));
}

void CocoaResourceStorage::SetFileSpec(const CPFileSpec& spec)
{
    SetURL(spec.GetPath());
}

bool CocoaResourceStorage::SetSaveOnChange(bool saveOnChange)
{
    const bool previous = mSaveOnChange;
    mSaveOnChange = saveOnChange;
    if (saveOnChange && mDirty)
        Save();
    return previous;
}

void CocoaResourceStorage::Save()
{
    // With no file there is nothing to write, and clearing the flag keeps a storage held in memory
    // from staying dirty.
    if (mFile.empty()) {
        mDirty = false;
        return;
    }
    std::string error;
    if (mFileUnreadable)
        error = "the file could not be read and is kept as it is";
    else if (CPWritePropertyListFile(mFile, RootOf(mDictionary), &error))
        mDirty = false;
    // A successful write has cleared the flag, so finding it set here means that the write failed
    // or was refused.
    if (mDirty)
        WriteSystemLog("CocoaResourceStorage / save error: " + mFile.string() + (error.empty() ? "" : ": " + error));
}

bool CocoaResourceStorage::Save(const CPFileSpec& spec)
{
    if (!CPWritePropertyListFile(spec.GetPath(), RootOf(mDictionary)))
        return false;
    mDirty = false;
    return true;
}

// Sets and records ----------------------------------------------------------------

unsigned long long CocoaResourceStorage::OpenResourceSet(unsigned int type)
{
    if (!mDictionary)
        mDictionary = std::make_shared<CPPlistDictionary>();
    const std::string key = TypeKey(type);
    // Opening a type again gives the same reference. A value of another kind under the key is
    // replaced by the new set below.
    if (const CPPlistValue* value = mDictionary->Find(key))
        if (const auto* set = std::get_if<CPPlistDictionaryRef>(value); set && *set)
            return reinterpret_cast<uintptr_t>(set->get());
    // A new set reaches the file with the next save: opening is no change.
    auto set = std::make_shared<CPPlistDictionary>();
    mDictionary->Set(key, set);
    return reinterpret_cast<uintptr_t>(set.get());
}

// A reference holds nothing to release: the set belongs to mDictionary.
void CocoaResourceStorage::CloseResourceSet(unsigned long long) {}

void CocoaResourceStorage::GetEncoding(CPDataEncoding* encoding)
{
    *encoding = CPMacIntelEncoding();
}

// Counts on from the last ID given, not from the highest in use: with 1 and 2 taken and nothing
// given yet it returns 3, and a second call returns 4 even if 3 was not added.
short CocoaResourceStorage::GetUniqueID(unsigned long long ref)
{
    const CPPlistDictionary* set = SetOf(ref);
    short candidate = GetLastUniqueID(ref);
    // 0 names no record, so it is skipped; a full set gives 0.
    for (int tries = 0; tries < 0x10000; ++tries) {
        // The sum is an int, so 32767 gives 32768, which the cast turns into -32768; 0x10000 tries
        // thus pass through each short value once.
        candidate = static_cast<short>(candidate + 1);
        if (candidate != 0 && (!set || !set->Find(IDKey(candidate)))) {
            SetLastUniqueID(ref, candidate);
            return candidate;
        }
    }
    return 0;
}

bool CocoaResourceStorage::ResourceExists(unsigned long long ref, short id)
{
    return SetOf(ref) && SetOf(ref)->Find(IDKey(id)) != nullptr;
}

bool CocoaResourceStorage::ResourceExists(unsigned long long ref, const unsigned char* name)
{
    // A record whose stored "id" is missing or 0 counts as absent.
    return GetResourceID(ref, name) != 0;
}

void CocoaResourceStorage::AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding,
                                       const unsigned char* name, const void* data, unsigned int size, short* position)
{
    CPPlistDictionary* set = SetOf(ref);
    if (!set)
        return;
    // Builds a whole new record, so nothing of an earlier one with this ID is kept; SetResource,
    // by contrast, keeps the name.
    auto record = std::make_shared<CPPlistDictionary>();
    // The ID is held twice: as the key, for lookups by ID, and in the record, where GetResourceID
    // and GetNthResource read it. The two must agree.
    record->Set(CocoaResourceSetKeyID, std::int64_t(id));
    record->Set(CocoaResourceSetKeyName, CPPStringToUtf8(name));
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Null data stores no bytes but keeps the given size: the record may say 40, which BoundedSize
    // then reads as 0.
    record->Set(CocoaResourceSetKeyData, bytes ? CPPlistData(bytes, bytes + size) : CPPlistData());
    record->Set(CocoaResourceSetKeySize, std::int64_t(size));
    record->Set(CocoaResourceSetKeyEncoding, EncodingDictionary(encoding));
    set->Set(IDKey(id), std::move(record));
    if (position)
        *position = static_cast<short>(set->Count());
    ResourcesChanged();
}

void CocoaResourceStorage::RemoveResource(unsigned long long ref, short id)
{
    // The last ID given is not taken back: if GetUniqueID gave 5 and that record is removed, its
    // next search starts at 6.
    if (CPPlistDictionary* set = SetOf(ref))
        set->Remove(IDKey(id));
    ResourcesChanged();
}

short CocoaResourceStorage::GetResourcesCount(unsigned long long ref)
{
    const CPPlistDictionary* set = SetOf(ref);
    // Counts each entry, record or not, as GetNthResource does, so 1 up to the count are valid
    // indexes there.
    return set ? static_cast<short>(set->Count()) : 0;
}

unsigned int CocoaResourceStorage::GetResourceSize(unsigned long long ref, short id)
{
    CPPlistDictionaryRef record = RecordOf(ref, id);
    if (!record)
        return 0;
    const std::int64_t* size = IntegerOf(*record, CocoaResourceSetKeySize);
    const CPPlistData* data = DataOf(*record);
    // Callers size their buffers from this: a damaged "size" must not ask
    // for more than the record really holds.
    return size ? BoundedSize(*size, data ? data->size() : 0) : 0;
}

unsigned int CocoaResourceStorage::GetResource(unsigned long long ref, short id, CPDataEncoding* encoding, void* buffer,
                                               unsigned int length)
{
    *encoding = CPMacIntelEncoding();
    CPPlistDictionaryRef record = RecordOf(ref, id);
    if (!record)
        return 0;
    const std::int64_t* size = IntegerOf(*record, CocoaResourceSetKeySize);
    const CPPlistData* data = DataOf(*record);
    const std::size_t stored = data ? data->size() : 0;
    // A mismatch is logged but does not stop the read: the copy goes by the bytes stored, the
    // result by the bounded size.
    if (!size || *size < 0 || std::uint64_t(*size) != stored)
        WriteSystemLog("Erreur de taille de resource");
    // With a length of 16 and 100 bytes stored under a size of 100, 16 are copied and 100
    // returned, which tells the caller that the buffer was too short. Without data the count is 0,
    // so the null pointer is not followed.
    const std::size_t count = std::min<std::size_t>(length, stored);
    if (count > 0)
        std::memcpy(buffer, data->data(), count);
    ReadEncoding(*record, encoding);
    // The same bound as GetResourceSize, so that a caller never takes bytes
    // beyond the data for read.
    return size ? BoundedSize(*size, stored) : 0;
}

unsigned char* CocoaResourceStorage::GetResourceName(unsigned long long ref, short id, unsigned char* name)
{
    // The first byte is the length, so a missing record leaves an empty name.
    name[0] = 0;
    if (CPPlistDictionaryRef record = RecordOf(ref, id))
        CPUtf8ToPString(NameTextOf(*record), name);
    return name;
}

short CocoaResourceStorage::GetResourceID(unsigned long long ref, const unsigned char* name)
{
    const CPPlistDictionary* set = SetOf(ref);
    if (!set)
        return 0;
    const std::string wanted = CPPStringToUtf8(name);
    // Names need not be unique: the first match in key order wins, and a match without an "id"
    // ends the search with 0.
    for (const auto& [key, value] : set->GetEntries()) {
        const auto* record = std::get_if<CPPlistDictionaryRef>(&value);
        if (record && *record && NameTextOf(**record) == wanted) {
            const std::int64_t* id = IntegerOf(**record, CocoaResourceSetKeyID);
            return id ? static_cast<short>(*id) : 0;
        }
    }
    return 0;
}

short CocoaResourceStorage::GetNthResource(unsigned long long ref, short n)
{
    const CPPlistDictionary* set = SetOf(ref);
    if (!set || n < 1 || std::size_t(n) > set->Count())
        return 0;
    // The keys sit in a tree: reaching the n-th one costs n steps, so the
    // whole set is listed once and kept until the next change.
    if (mEnumeratedSet != ref || mEnumeratedIDs.size() != set->Count()) {
        mEnumeratedIDs.clear();
        mEnumeratedIDs.reserve(set->Count());
        for (const auto& entry : set->GetEntries()) {
            const auto* record = std::get_if<CPPlistDictionaryRef>(&entry.second);
            const std::int64_t* id = (record && *record) ? IntegerOf(**record, CocoaResourceSetKeyID) : nullptr;
            // A value that is no record still takes a place, as ID 0. The list must be as long as
            // the set, or the check above would rebuild it on each call and the index below could
            // pass its end.
            mEnumeratedIDs.push_back(id ? static_cast<short>(*id) : 0);
        }
        mEnumeratedSet = ref;
    }
    return mEnumeratedIDs[std::size_t(n - 1)];
}

void CocoaResourceStorage::SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding,
                                       const void* data, unsigned int size)
{
    CPPlistDictionaryRef record = RecordOf(ref, id);
    if (!record)
        return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Data, size and encoding are replaced together, since the encoding tells how the bytes are to
    // be read; the name and ID stay.
    record->Set(CocoaResourceSetKeyData, bytes ? CPPlistData(bytes, bytes + size) : CPPlistData());
    record->Set(CocoaResourceSetKeySize, std::int64_t(size));
    record->Set(CocoaResourceSetKeyEncoding, EncodingDictionary(encoding));
    ResourcesChanged();
}

void CocoaResourceStorage::SetResourceName(unsigned long long ref, short id, const unsigned char* name)
{
    CPPlistDictionaryRef record = RecordOf(ref, id);
    if (!record)
        return;
    record->Set(CocoaResourceSetKeyName, CPPStringToUtf8(name));
    ResourcesChanged();
}

short CocoaResourceStorage::GetLastUniqueID(unsigned long long ref)
{
    // Looks up with find, so that asking adds no entry to the map.
    auto it = mLastUniqueIDs.find(ref);
    return it == mLastUniqueIDs.end() ? 0 : it->second;
}

void CocoaResourceStorage::SetLastUniqueID(unsigned long long ref, short id)
{
    mLastUniqueIDs[ref] = id;
}

void CocoaResourceStorage::ResourcesChanged()
{
    mEnumeratedSet = 0;
    // Set before saving, because Save clears the flag on success and leaves it on failure. Callers
    // must have finished their change by now, as the whole dictionary may be written at once.
    mDirty = true;
    if (mSaveOnChange)
        Save();
}
