/*
 * Keeps a table of open resource files, each a parsed map in memory with a path to save it to, and
 * serves records from it either as handles or as plain bytes. Opening parses the file and
 * registers it under a number; look-ups hand out one cached handle per record; an edited handle is
 * marked, copied into its map and finally written when the whole map is serialized over the saved
 * file. The calls that work on a current file take it from the calling thread, and the wrappers
 * that name a file either switch to it for one call or read its map directly. Outcomes are left in
 * a per-thread error, while opening a file throws.
 */
#include "platform/services/MacResources.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "framework/core/CPException.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "system/FileSystem.h"

namespace {

// Lives behind a unique_ptr in the list, so its address holds when the list grows: the handle
// table and the last-found shortcut keep plain pointers to it.
struct OpenFile {
    ResFileRefNum number = kNoResourceFile;
    ResourceMap map;
    // Where an update writes the whole map. It need not be where the map was read from: an image
    // opened from other bytes names its own target.
    std::filesystem::path saveTo;
    bool writable = false;
    int heldWrites = 0;  // HoldResFileWrites brackets open
    bool changesBeforeData = false;  // changes to write before the document's data
    // The handle already made for an entry, so that a record asked for twice gives the same handle
    // and edits are not split between two copies.
    std::unordered_map<const ResourceEntry*, Handle> loaded;
    // Each handle in here must also be in the shared handle table, because the flush looks it up
    // there and uses the answer unchecked. Whatever drops a handle from one has to drop it from
    // the other.
    std::unordered_set<Handle> pending;  // marked changed, not yet written into the map
};

// The way back from a handle to its record: callers pass only the handle, and this tells which
// file and entry it stands for.
struct LoadedResource {
    OpenFile* file = nullptr;
    ResourceType type = 0;
    const ResourceEntry* entry = nullptr;
    bool changed = false;
};

// The process's open resource files, oldest first. Threads open and read
// files of their own at once (accounts opened together): the shared lists
// are held under one lock, taken by every call below; the current file and
// the last error are each thread's own.
struct ResourceFiles {
    std::vector<std::unique_ptr<OpenFile>> files;
    std::unordered_map<Handle, LoadedResource> handles;
    // Numbers start at 1, as 0 stands for no current file, and only count up. A number another
    // thread still remembers after a close therefore finds nothing rather than a newer file.
    ResFileRefNum nextNumber = 1;
    OpenFile* lastFound = nullptr;  // the file found last, while it is open
};

struct ThreadResources {
    ResFileRefNum current = 0;
    short error = 0;
    // The map's own words for the last failure, when it gave any; kept
    // past the one-file wrappers, which clear the error as they return.
    short reasonCode = 0;
    // A Pascal string: one length byte and up to 255 characters, hence 256.
    std::array<unsigned char, 256> reason{};
};

ResourceFiles& Files()
{
    static ResourceFiles files;
    return files;
}

ThreadResources& Mine()
{
    thread_local ThreadResources mine;
    return mine;
}

std::unique_lock<std::recursive_mutex> HoldFiles()
{
    // Recursive because the calls nest: removing through a wrapper takes the lock in the wrapper,
    // again in RemoveResource and again in ResError, all on one thread.
    static std::recursive_mutex lock;
    return std::unique_lock<std::recursive_mutex>(lock);
}

short SetError(short code)
{
    Mine().error = code;
    // A new failure drops the words of the one before, so they are never shown for the wrong
    // error. Success leaves them, which is what lets them outlive a wrapper's final clearing.
    if (code != 0)
        Mine().reasonCode = 0;
    return code;
}

// The error with the reason the map gave for it.
short SetError(const CPException& error)
{
    // Goes first, since it clears the reason code that is set again below once the text is in
    // place.
    SetError(error.GetError());
    const unsigned char* text = error.GetErrorStr();
    std::memcpy(Mine().reason.data(), text, std::size_t(text[0]) + 1);
    Mine().reasonCode = error.GetError();
    return error.GetError();
}

OpenFile* FindFile(ResFileRefNum number)
{
    // The caller must hold the lock. Runs of calls on one file are the usual case, so the last
    // file found is tried before the list; closing a file has to reset that shortcut.
    ResourceFiles& all = Files();
    if (all.lastFound && all.lastFound->number == number)
        return all.lastFound;
    for (auto& file : all.files)
        if (file->number == number)
            return all.lastFound = file.get();
    return nullptr;
}

OpenFile* CurrentFile()
{
    return FindFile(Mine().current);
}

LoadedResource* FindLoaded(Handle handle)
{
    // The pointer stays good while other handles are added, as the table's elements do not move,
    // but dies when this handle is erased.
    auto it = Files().handles.find(handle);
    return it == Files().handles.end() ? nullptr : &it->second;
}

Handle Load(OpenFile& file, ResourceType type, const ResourceEntry* entry)
{
    SetError(0);
    auto it = file.loaded.find(entry);
    if (it != file.loaded.end())
        return it->second;
    // The handle gets its own copy of the bytes. Editing it changes nothing in the map until it is
    // marked changed and written back.
    Handle handle =
        entry->data.empty() ? CPNewHandle(0L) : CPNewHandle(entry->data.data(), static_cast<long>(entry->data.size()));
    file.loaded[entry] = handle;
    Files().handles[handle] = LoadedResource{&file, type, entry, false};
    return handle;
}

Handle NotFound()
{
    SetError(kResourceNotFoundError);
    return nullptr;
}

std::vector<unsigned char> HandleBytes(Handle handle)
{
    // The lock keeps the handle's block in place while its bytes are copied out; an empty handle
    // gives an empty vector without being locked.
    const long size = CPGetHandleSize(handle);
    if (size <= 0)
        return {};
    CPStackHandleLock lock(handle);
    const auto* bytes = reinterpret_cast<const unsigned char*>(static_cast<char*>(lock));
    return std::vector<unsigned char>(bytes, bytes + size);
}

std::optional<std::string> NameOf(const unsigned char* name)
{
    // A null name and one of length 0 both mean a record without a name, not a record named with
    // an empty string.
    if (name == nullptr || name[0] == 0)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

void WriteLoaded(Handle handle, LoadedResource& loaded)
{
    if (!loaded.changed)
        return;
    // The handle's bytes are taken now, not when it was marked, so edits made between the two are
    // included.
    loaded.file->map.SetData(loaded.type, loaded.entry, HandleBytes(handle));
    loaded.changed = false;
    loaded.file->pending.erase(handle);
}

void WriteChangedResources(OpenFile& file)
{
    // Works on a copy, because WriteLoaded erases each handle from the pending set and would upset
    // a loop over the set itself.
    const std::vector<Handle> pending(file.pending.begin(), file.pending.end());
    for (Handle handle : pending)
        WriteLoaded(handle, *FindLoaded(handle));
}

ResFileRefNum Register(ResourceMap map, const std::filesystem::path& saveTo, bool writable)
{
    const auto hold = HoldFiles();
    auto file = std::make_unique<OpenFile>();
    file->number = Files().nextNumber++;
    file->map = std::move(map);
    file->saveTo = saveTo;
    file->writable = writable;
    Files().files.push_back(std::move(file));
    // The file just opened becomes this thread's current one; other threads keep theirs.
    Mine().current = Files().files.back()->number;
    SetError(0);
    return Mine().current;
}

// Runs `call` with `file` current and restores the previous one; `failed`
// when the file is not open (the call is then not made).
template <class Call, class Result>
Result InFile(ResFileRefNum file, Call call, Result failed)
{
    const ResFileRefNum saved = CurResFile();
    // When the file is not open, UseResFile leaves the current file as it was, so there is nothing
    // to restore and the error stays set for the caller to read.
    UseResFile(file);
    if (ResError() != 0)
        return failed;
    Result result = call();
    // The previous file may have been closed meanwhile by another thread
    // (an account opened on one worker and closed on another): nothing is
    // current then, and the call's result stands.
    Mine().current = saved != 0 && FindFile(saved) ? saved : 0;
    // Clears whatever error the call left, so a code that matters must travel in the result. A
    // look-up that found nothing thus ends with a null handle and error 0, and one in a file that
    // is not open with a null handle and kResourceFileNotFoundError.
    SetError(0);
    return result;
}

// The open file whose map a one-file read looks at, the error set as such a
// wrapper sets it: that of a file that is not open, or none.
const OpenFile* MapOf(ResFileRefNum number)
{
    const OpenFile* file = FindFile(number);
    SetError(file ? short(0) : kResourceFileNotFoundError);
    return file;
}

}  // namespace

std::vector<unsigned char> ReadWholeFile(const std::filesystem::path& path)
{
    std::error_code ec;
    // A folder, or a path that cannot be examined, is reported the same way as a missing file.
    if (!std::filesystem::is_regular_file(path, ec))
        throw CPException(static_cast<short>(kFileNotFoundError));
    int descriptor = -1;
    int code = OpenFileChannel(path, kFileChannelRead, &descriptor);
    if (code != kFileNoError)
        throw CPException(static_cast<short>(code));
    int64_t size = 0;
    std::vector<unsigned char> bytes;
    std::size_t moved = 0;
    code = FileChannelSize(descriptor, &size);
    if (code == kFileNoError) {
        bytes.resize(static_cast<std::size_t>(size));
        code = ReadFileChannel(descriptor, bytes.data(), bytes.size(), &moved);
        // Cuts the buffer to what was really read, in case the file became shorter after its size
        // was asked.
        bytes.resize(moved);
    }
    // Closed before the code is looked at, so that a failed read does not leave the channel open
    // when it throws.
    CloseFileChannel(descriptor, false);
    if (code != kFileNoError)
        throw CPException(static_cast<short>(code));
    return bytes;
}

// Opening and closing -----------------------------------------------------------

namespace {

// The bytes of a resource file its header declares, read once the header
// has been checked against the file's size: a file that is no resource
// file, however large, is refused with only its header read. The bytes are
// read into a buffer not cleared first: the read fills what is parsed.
struct DeclaredImage {
    std::unique_ptr<unsigned char[]> bytes;
    // The bytes actually read, which can be fewer than were allocated. Parsing must go by this
    // size, as the rest of the buffer was never filled.
    std::size_t size = 0;
};

DeclaredImage ReadDeclaredResourceFile(const std::filesystem::path& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw CPException(static_cast<short>(kFileNotFoundError));
    int descriptor = -1;
    int code = OpenFileChannel(path, kFileChannelRead, &descriptor);
    if (code != kFileNoError)
        throw CPException(static_cast<short>(code));
    // Closes the channel on every way out, including an exception from the header check or from
    // the allocation.
    struct Closer {
        int descriptor;
        ~Closer() { CloseFileChannel(descriptor, false); }
    } closer{descriptor};
    int64_t size = 0;
    unsigned char header[sizeof(ResourceForkHeader)];
    std::size_t moved = 0;
    code = FileChannelSize(descriptor, &size);
    if (code == kFileNoError)
        code = ReadFileChannel(descriptor, header, sizeof header, &moved);
    if (code != kFileNoError)
        throw CPException(static_cast<short>(code));
    // Receives only the header bytes that arrived, so a file shorter than a header is judged on
    // what it has.
    const uint64_t declared = ResourceMap::DeclaredLength(std::span<const unsigned char>(header, moved),
                                                          static_cast<uint64_t>(size), path.filename().string());
    // The copy and the subtraction below need a declared length no smaller than the header bytes
    // already read. The second read goes on where the header ended: with 16 bytes read and 1000
    // declared, it asks for the remaining 984.
    DeclaredImage image{std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(declared)), moved};
    std::memcpy(image.bytes.get(), header, moved);
    std::size_t rest = 0;
    code = ReadFileChannel(descriptor, image.bytes.get() + moved, static_cast<std::size_t>(declared) - moved, &rest);
    if (code != kFileNoError)
        throw CPException(static_cast<short>(code));
    image.size += rest;
    return image;
}

}  // namespace

ResFileRefNum OpenResourceFile(const std::filesystem::path& file, bool writable)
{
    // Reading and parsing happen before Register takes the lock, so threads opening files at once
    // do not wait for each other's parsing. A failure throws here and nothing is registered.
    DeclaredImage image = ReadDeclaredResourceFile(file);
    return Register(ResourceMap::Parse(std::move(image.bytes), image.size, file.filename().string()), file, writable);
}

ResFileRefNum OpenResourceImage(const std::vector<unsigned char>& image, std::string_view origin,
                                const std::filesystem::path& saveTo, bool writable)
{
    // Nothing is read from or written to the save path at this point; it is first used when an
    // update finds a changed map.
    return Register(ResourceMap::Parse(image, origin), saveTo, writable);
}

short UpdateResFile(ResFileRefNum number)
{
    const auto hold = HoldFiles();
    OpenFile* file = FindFile(number);
    if (!file)
        return SetError(kResourceFileNotFoundError);
    // Edited handles must reach the map before it is asked whether it changed, and this is done
    // even while writes are held, so the map is up to date for the write that follows the hold.
    WriteChangedResources(*file);
    // A read-only file, an unchanged map and a held file all count as success with nothing
    // written.
    if (!file->writable || !file->map.IsChanged() || file->heldWrites > 0)
        return SetError(0);
    std::vector<unsigned char> image;
    try {
        image = file->map.Serialize();
    } catch (const CPException& e) {
        return SetError(e);
    }
    // The whole map is written at each update, however small the change. The marks are cleared
    // only on success, so after a failure the map still counts as changed and the next update
    // tries again.
    const int code = WriteFileAtomically(file->saveTo, image.data(), image.size());
    if (code == kFileNoError) {
        file->map.SetChanged(false);
        file->changesBeforeData = false;
    }
    return SetError(static_cast<short>(code));
}

void LetResFileChangesWaitForData(ResFileRefNum number)
{
    const auto lock = HoldFiles();
    if (OpenFile* file = FindFile(number); file && file->writable)
        file->changesBeforeData = true;
}

short UpdateResFileBeforeData(ResFileRefNum number)
{
    const auto lock = HoldFiles();
    const OpenFile* file = FindFile(number);
    // Without the mark, data may be written ahead of the resources, so changes merely held or not
    // yet updated do not cause a write here.
    if (!file || !file->changesBeforeData || file->heldWrites > 0)
        return SetError(0);
    return UpdateResFile(number);
}

void HoldResFileWrites(ResFileRefNum number, bool hold)
{
    const auto lock = HoldFiles();
    if (OpenFile* file = FindFile(number)) {
        // Holds are counted so that they can nest: after two holds and one release the count is 1
        // and updates still write nothing. Letting go does not write by itself, and a release too
        // many is ignored.
        if (hold)
            ++file->heldWrites;
        else if (file->heldWrites > 0)
            --file->heldWrites;
    }
}

bool ResourcesFit(ResFileRefNum number, std::span<const ResourceAddition> additions,
                  std::span<const ResourceWrite> later)
{
    const auto hold = HoldFiles();
    const OpenFile* file = FindFile(number);
    // A file that is not open fits nothing. The answer is the return value alone: the thread's
    // error is left untouched.
    return file && file->map.Fits(additions, later);
}

short CloseResFile(ResFileRefNum number)
{
    const auto hold = HoldFiles();
    OpenFile* file = FindFile(number);
    if (!file)
        return SetError(kResourceFileNotFoundError);
    // The file is closed whatever the update does, an exception included.
    const auto release = [&] {
        // Every handle still loaded from this file is disposed of, so callers must not use one
        // after the close. Handles taken out with RemoveResource are no longer in the list and
        // survive.
        for (auto& [entry, handle] : file->loaded) {
            Files().handles.erase(handle);
            CPDisposeHandle(handle);
        }
        auto& files = Files().files;
        auto it = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.get() == file; });
        // The current file falls back to the one opened just before: with 1, 2 and 3 open, closing
        // 3 makes 2 current, and closing 1 leaves none. This has to be worked out before the erase
        // below, which destroys the file and invalidates the iterator.
        if (Mine().current == number)
            Mine().current = it == files.begin() ? 0 : (*(it - 1))->number;
        if (Files().lastFound == file)
            Files().lastFound = nullptr;
        files.erase(it);
    };
    // A close writes whatever a bracket held.
    file->heldWrites = 0;
    short code = 0;
    try {
        code = UpdateResFile(number);
    } catch (...) {
        release();
        throw;
    }
    // The file goes even when the write failed, so the returned code is the caller's only notice
    // that changes were not saved; a second close would just find no such file.
    release();
    return SetError(code);
}

// The Resource Manager's calls ------------------------------------------------------

short ResError()
{
    const auto hold = HoldFiles();
    return Mine().error;
}

const unsigned char* ResErrorReason(short code)
{
    static const unsigned char kNone[1] = {0};
    // Words are given only for the very code they came with, otherwise an empty Pascal string,
    // never null. The text belongs to the thread and is overwritten by its next failure that
    // brings a reason.
    return code != 0 && Mine().reasonCode == code ? Mine().reason.data() : kNone;
}

ResFileRefNum CurResFile()
{
    const auto hold = HoldFiles();
    return Mine().current;
}

void UseResFile(ResFileRefNum number)
{
    const auto hold = HoldFiles();
    // 0 is accepted and means no current file. An unknown number sets the error and leaves the
    // current file unchanged.
    if (number != 0 && !FindFile(number)) {
        SetError(kResourceFileNotFoundError);
        return;
    }
    Mine().current = number;
    SetError(0);
}

Handle Get1Resource(ResourceType type, short id)
{
    const auto hold = HoldFiles();
    OpenFile* file = CurrentFile();
    const ResourceEntry* entry = file ? file->map.Find(type, id) : nullptr;
    return entry ? Load(*file, type, entry) : NotFound();
}

Handle Get1NamedResource(ResourceType type, const unsigned char* name)
{
    const auto hold = HoldFiles();
    OpenFile* file = CurrentFile();
    if (!file || !name)
        return NotFound();
    const ResourceEntry* entry =
        file->map.FindNamed(type, std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
    return entry ? Load(*file, type, entry) : NotFound();
}

Handle Get1IndResource(ResourceType type, short index)
{
    const auto hold = HoldFiles();
    OpenFile* file = CurrentFile();
    // Indexes count from 1, the map's positions from 0, so index 1 reads position 0. Values below
    // 1 are stopped first, as -1 turned into a size would become a huge position.
    const ResourceEntry* entry = (file && index >= 1) ? file->map.At(type, std::size_t(index - 1)) : nullptr;
    return entry ? Load(*file, type, entry) : NotFound();
}

short Count1Resources(ResourceType type)
{
    const auto hold = HoldFiles();
    OpenFile* file = CurrentFile();
    // With no current file the count is 0 and no error is set, unlike Unique1ID, which reports it.
    SetError(0);
    return file ? static_cast<short>(file->map.Count(type)) : 0;
}

short Count1Types()
{
    const auto hold = HoldFiles();
    OpenFile* file = CurrentFile();
    SetError(0);
    return file ? static_cast<short>(file->map.TypeCount()) : 0;
}

short Unique1ID(ResourceType type)
{
    const auto hold = HoldFiles();
    OpenFile* file = CurrentFile();
    if (!file) {
        SetError(kResourceFileNotFoundError);
        return 0;
    }
    SetError(0);
    return file->map.UniqueID(type);
}

Handle GetResource(ResourceType type, short id)
{
    const auto hold = HoldFiles();
    auto& files = Files().files;
    // Files are listed oldest first, so the search runs backwards from the current file to older
    // ones. With 1, 2 and 3 open and 2 current it looks in 2, then 1, never in 3; with none
    // current it starts at the newest.
    auto from = files.rbegin();
    if (Mine().current != 0)
        from = std::find_if(files.rbegin(), files.rend(), [](const auto& f) { return f->number == Mine().current; });
    for (auto it = from; it != files.rend(); ++it)
        if (const ResourceEntry* entry = (*it)->map.Find(type, id))
            return Load(**it, type, entry);
    return NotFound();
}

void AddResource(Handle data, ResourceType type, short id, const unsigned char* name)
{
    const auto hold = HoldFiles();
    OpenFile* file = CurrentFile();
    // A handle that already stands for a record is refused: it would belong to two entries and be
    // disposed of twice.
    if (!file || !file->writable || !data || FindLoaded(data)) {
        SetError(kAddResourceFailedError);
        return;
    }
    try {
        const ResourceEntry* entry = file->map.Add(type, id, NameOf(name), HandleBytes(data));
        // From here the handle is the file's: it serves later look-ups and is disposed of at the
        // close. After a failure it remains the caller's.
        file->loaded[entry] = data;
        Files().handles[data] = LoadedResource{file, type, entry, false};
        SetError(0);
    } catch (const CPException& e) {
        SetError(e);
    }
}

void RemoveResource(Handle resource)
{
    const auto hold = HoldFiles();
    LoadedResource* loaded = FindLoaded(resource);
    if (!loaded) {
        SetError(kResourceNotFoundError);
        return;
    }
    OpenFile& file = *loaded->file;
    if (!file.writable) {
        SetError(kRemoveResourceFailedError);
        return;
    }
    // Copied out first, because erasing the handle from the table destroys the structure they are
    // read from.
    const ResourceEntry* entry = loaded->entry;
    const ResourceType type = loaded->type;
    file.loaded.erase(entry);
    file.pending.erase(resource);
    // The handle itself is not disposed of: it passes to the caller, who must do so. Edits not yet
    // written back go with the record.
    Files().handles.erase(resource);
    file.map.Remove(type, entry);
    SetError(0);
}

void GetResInfo(Handle resource, short* id, ResourceType* type, unsigned char* name)
{
    const auto hold = HoldFiles();
    const LoadedResource* loaded = FindLoaded(resource);
    if (!loaded) {
        SetError(kResourceNotFoundError);
        return;
    }
    // Each output may be null and is then skipped.
    if (id)
        *id = loaded->entry->id;
    if (type)
        *type = loaded->type;
    if (name) {
        const std::string text = loaded->entry->name.value_or(std::string());
        // The length is a single byte, so a name of 300 characters is cut to 255; the caller's
        // buffer needs room for 256 bytes.
        name[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
        std::memcpy(name + 1, text.data(), name[0]);
    }
    SetError(0);
}

void SetResInfo(Handle resource, short id, const unsigned char* name)
{
    const auto hold = HoldFiles();
    LoadedResource* loaded = FindLoaded(resource);
    if (!loaded) {
        SetError(kResourceNotFoundError);
        return;
    }
    if (!loaded->file->writable) {
        SetError(kResourceAttributeError);
        return;
    }
    // A null name keeps the present one, while a name of length 0 removes it, since NameOf turns
    // it into no name.
    loaded->file->map.SetInfo(loaded->type, loaded->entry, id, name ? NameOf(name) : loaded->entry->name);
    SetError(0);
}

void ChangedResource(Handle resource)
{
    const auto hold = HoldFiles();
    LoadedResource* loaded = FindLoaded(resource);
    if (!loaded) {
        SetError(kResourceNotFoundError);
        return;
    }
    if (!loaded->file->writable) {
        SetError(kResourceAttributeError);
        return;
    }
    // Marks only; the bytes are fetched from the handle by WriteResource or by the next update of
    // the file, whichever comes first.
    loaded->changed = true;
    loaded->file->pending.insert(resource);
    SetError(0);
}

void WriteResource(Handle resource)
{
    const auto hold = HoldFiles();
    LoadedResource* loaded = FindLoaded(resource);
    if (!loaded) {
        SetError(kResourceNotFoundError);
        return;
    }
    // Copies into the map, not to disk: the file changes with the next UpdateResFile. A handle not
    // marked changed is left alone, and that is no error.
    WriteLoaded(resource, *loaded);
    SetError(0);
}

// One-file wrappers ------------------------------------------------------------------

Handle Get1ResourceHandle(ResFileRefNum file, ResourceType type, short id)
{
    const auto hold = HoldFiles();
    // The result type is deduced from the last argument, so the null must be written as a Handle;
    // a bare nullptr would give a type the call's result cannot be stored in.
    return InFile(
        file, [&] { return Get1Resource(type, id); }, Handle(nullptr));
}

Handle Get1NamedResourceHandle(ResFileRefNum file, ResourceType type, const unsigned char* name)
{
    const auto hold = HoldFiles();
    return InFile(
        file, [&] { return Get1NamedResource(type, name); }, Handle(nullptr));
}

Handle Get1NthResourceHandle(ResFileRefNum file, ResourceType type, short index)
{
    const auto hold = HoldFiles();
    return InFile(
        file, [&] { return Get1IndResource(type, index); }, Handle(nullptr));
}

short Get1ResCount(ResFileRefNum file, ResourceType type)
{
    // Asked before every look-up through a set's order: read from the map
    // as the reads below, the current file left alone.
    const auto hold = HoldFiles();
    const OpenFile* open = MapOf(file);
    return open ? static_cast<short>(open->map.Count(type)) : short(0);
}

short Get1TypeCount(ResFileRefNum file)
{
    const auto hold = HoldFiles();
    return InFile(
        file, [] { return Count1Types(); }, short(0));
}

short Get1NotNullUniqueID(ResFileRefNum file, ResourceType type)
{
    const auto hold = HoldFiles();
    return InFile(
        file,
        [&] {
            short id = 0;
            // Asks again when the map offers 0, which names no record here. The bound, one try for
            // each 16-bit value, keeps the loop finite; 0 is then the answer, as it is for a file
            // that is not open.
            for (int tries = 0; id == 0 && tries < 0x10000; ++tries)
                id = Unique1ID(type);
            return id;
        },
        short(0));
}

std::size_t Get1NotNullUniqueIDs(ResFileRefNum file, ResourceType type, std::span<short> ids)
{
    const auto hold = HoldFiles();
    OpenFile* open = FindFile(file);
    SetError(open ? short(0) : kResourceFileNotFoundError);
    // Returns how many IDs were given, which can be fewer than the span holds; the caller has to
    // deal with the rest.
    return open ? open->map.UniqueIDs(type, ids) : 0;
}

short Add1Resource(ResFileRefNum file, Handle data, ResourceType type, short id, const unsigned char* name)
{
    const auto hold = HoldFiles();
    return InFile(
        file,
        [&] {
            AddResource(data, type, id, name);
            // The code is read while still inside the call, before InFile resets the error to 0.
            return ResError();
        },
        kResourceFileNotFoundError);
}

short Add1ResourceBytes(ResFileRefNum file, ResourceType type, short id, const unsigned char* name, const void* data,
                        std::size_t size)
{
    const ResourceBytes resource{id, name, data, size};
    return Add1ResourcesBytes(file, type, std::span<const ResourceBytes>(&resource, 1));
}

short Add1ResourcesBytes(ResFileRefNum file, ResourceType type, std::span<const ResourceBytes> resources)
{
    const auto hold = HoldFiles();
    OpenFile* open = FindFile(file);
    if (!open)
        return SetError(kResourceFileNotFoundError);
    if (!open->writable)
        return SetError(kAddResourceFailedError);
    // Refused before any is added when the type cannot take them all; one
    // alone is refused by the map in its own words.
    if (resources.size() > 1 && !open->map.HasRoomFor(type, resources.size()))
        return SetError(kAddResourceFailedError);
    try {
        // No bytes given: `size` zero bytes, as a new handle holds.
        std::vector<ResourceToAdd> additions(resources.size());
        for (std::size_t i = 0; i < resources.size(); ++i)
            additions[i] = {resources[i].id, NameOf(resources[i].name),
                            static_cast<const unsigned char*>(resources[i].data), resources[i].size};
        // The records go straight into the map without handles; one is made only if the record is
        // later asked for as a handle.
        open->map.AddAll(type, additions);
    } catch (const CPException& e) {
        return SetError(e);
    }
    return SetError(0);
}

short Remove1Resource(ResFileRefNum file, Handle resource)
{
    const auto hold = HoldFiles();
    return InFile(
        file,
        [&] {
            // The file of the handle's own record decides where the removal takes place; the
            // number given only has to be open. After success the caller owns the handle.
            RemoveResource(resource);
            return ResError();
        },
        kResourceFileNotFoundError);
}

bool Has1Resource(ResFileRefNum file, ResourceType type, short id)
{
    const auto hold = HoldFiles();
    const OpenFile* open = MapOf(file);
    // Answers from the map without loading the record, so a mere test makes no handle.
    return open && open->map.Find(type, id) != nullptr;
}

bool Find1NamedResource(ResFileRefNum file, ResourceType type, const unsigned char* name, short* id)
{
    const auto hold = HoldFiles();
    const OpenFile* open = MapOf(file);
    const ResourceEntry* entry =
        open && name ? open->map.FindNamed(type, std::string_view(reinterpret_cast<const char*>(name + 1), name[0]))
                     : nullptr;
    // The ID is written only when the name is found; otherwise the caller's variable keeps its
    // value.
    if (entry && id)
        *id = entry->id;
    return entry != nullptr;
}

short Get1IndResourceID(ResFileRefNum file, ResourceType type, short index)
{
    const auto hold = HoldFiles();
    const OpenFile* open = MapOf(file);
    const ResourceEntry* entry = open && index >= 1 ? open->map.At(type, std::size_t(index - 1)) : nullptr;
    // 0 serves as nothing at that index, so a record whose ID is really 0 cannot be told from a
    // missing one.
    return entry ? entry->id : short(0);
}

short Get1ResourceName(ResFileRefNum file, ResourceType type, short id, unsigned char* name)
{
    const auto hold = HoldFiles();
    const OpenFile* open = MapOf(file);
    if (!open)
        return kResourceFileNotFoundError;
    const ResourceEntry* entry = open->map.Find(type, id);
    // The reason is only in the return value: for a missing record ResError is 0, as MapOf has set
    // it. The name buffer is untouched in both failures.
    if (!entry)
        return kResourceNotFoundError;
    name[0] = entry->name ? static_cast<unsigned char>(std::min<std::size_t>(entry->name->size(), 255)) : 0;
    if (name[0] > 0)
        std::memcpy(name + 1, entry->name->data(), name[0]);
    return 0;
}

long Read1Resource(ResFileRefNum file, ResourceType type, short id, void* buffer, std::size_t length)
{
    const auto hold = HoldFiles();
    const OpenFile* open = MapOf(file);
    const ResourceEntry* entry = open ? open->map.Find(type, id) : nullptr;
    // -1 covers both a missing record and a file that is not open; ResError tells them apart,
    // being 0 for the first.
    if (!entry)
        return -1;
    // A loaded handle comes before the map, as it may hold edits not yet written back, which a
    // read of the map would miss.
    if (auto loaded = open->loaded.find(entry); loaded != open->loaded.end()) {
        const long size = CPGetHandleSize(loaded->second);
        if (buffer && size > 0 && length > 0) {
            CPStackHandleLock lock(loaded->second);
            std::memcpy(buffer, static_cast<char*>(lock), std::min(std::size_t(size), length));
        }
        // The full size, whatever was copied: a record of 10 bytes read with a length of 4 fills 4
        // bytes and returns 10. A null buffer therefore just asks for the size.
        return size;
    }
    if (buffer && !entry->data.empty() && length > 0)
        std::memcpy(buffer, entry->data.data(), std::min(entry->data.size(), length));
    return static_cast<long>(entry->data.size());
}

short GetResourceName(ResourceType type, short id, unsigned char* name)
{
    const auto hold = HoldFiles();
    // Searches the older files too, and loads the record as a handle, unlike Get1ResourceName,
    // which looks in one map only.
    if (Handle resource = GetResource(type, id))
        GetResInfo(resource, nullptr, nullptr, name);
    return ResError();
}

// System odds and ends -----------------------------------------------------------------

void SetRGBColor(RGBColor* color, long red, long green, long blue)
{
    // Only the low 16 bits are kept, with no limiting: 0x12345 becomes 0x2345 and -1 becomes
    // 65535.
    color->red = static_cast<unsigned short>(red & 0xFFFF);
    color->green = static_cast<unsigned short>(green & 0xFFFF);
    color->blue = static_cast<unsigned short>(blue & 0xFFFF);
}

bool MacFileSpecToFSRef(const CPFileSpec& spec, FSRef* ref)
{
    if (spec.IsEmpty())
        return false;
    std::error_code ec;
    // Resolves links and relative parts and needs the file to exist; on failure the reference is
    // left as it was.
    const std::filesystem::path resolved = std::filesystem::canonical(spec.GetPath(), ec);
    if (ec)
        return false;
    ref->path = resolved;
    return true;
}

bool MacFSRefToFileSpec(const FSRef& ref, CPFileSpec* spec)
{
    // An empty reference is refused and the spec left as it was; whether the path still exists is
    // not checked.
    if (ref.path.empty())
        return false;
    *spec = CPFileSpec(ref.path);
    return true;
}
