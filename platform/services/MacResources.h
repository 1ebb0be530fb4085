#pragma once
// Resource files as the classic Resource Manager gave them, over our own
// ResourceMap: files are opened by reference number, one of them is the
// current file, resources are loaded into memory handles that stay with
// their file until it is closed, and a file's changes reach the disk when it
// is updated or closed. Each write replaces the whole file through a
// temporary file, so a failure leaves the previous one intact.
//
// Below them, the one-file wrappers: each makes the given file current,
// makes one call that searches only that file and makes the previous file
// current again, so callers never see the current file change.
//
// Main thread only.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFileUtils.h"
#include "platform/services/ResourceMap.h"

struct RGBColor;

using ResFileRefNum = int;
inline constexpr ResFileRefNum kNoResourceFile = -1;

// The whole content of a file; throws CPException with the file system's
// code (kFileNotFoundError when it is not a file).
std::vector<unsigned char> ReadWholeFile(const std::filesystem::path& file);

// ---------------------------------------------------------------------------
// Opening and closing. Both open calls make the new file current and throw
// CPException on failure: kResourceMapDamagedError with the reason, or the
// file system's code.

// The map held in the whole content of `file`; with `writable`, changes are
// written back there.
ResFileRefNum OpenResourceFile(const std::filesystem::path& file, bool writable);
// A map read from bytes found elsewhere (the fork inside an AppleDouble
// file); with `writable`, changes are written to `saveTo`. `origin` names the
// bytes in messages.
ResFileRefNum OpenResourceImage(const std::vector<unsigned char>& image, std::string_view origin,
                                const std::filesystem::path& saveTo, bool writable);
// Writes pending changes, disposes every handle loaded from the file and
// closes it (also when the write fails); returns the error code.
short CloseResFile(ResFileRefNum file);
// Writes the file when anything changed since it was read or last written.
short UpdateResFile(ResFileRefNum file);
// Brackets many changes of a file into one write: while held, an update
// writes nothing (the changes stay in the map); the caller updates the file
// once the last bracket is released. Closing writes whatever is held.
void HoldResFileWrites(ResFileRefNum file, bool hold);
// The file's changes may wait for its next update or its closing, but its
// document's data may name them from now on: UpdateResFileBeforeData
// writes them before that data is written.
void LetResFileChangesWaitForData(ResFileRefNum file);
// Writes the file when it holds changes that data about to be written may
// name (LetResFileChangesWaitForData) and no bracket holds it; nothing
// otherwise.
short UpdateResFileBeforeData(ResFileRefNum file);
// Whether the file's map would still be written with those resources added
// and, after them, the records its owner writes later (ResourceMap::Fits);
// false for a file that is not open.
bool ResourcesFit(ResFileRefNum file, std::span<const ResourceAddition> additions,
                  std::span<const ResourceWrite> later = {});

// ---------------------------------------------------------------------------
// The Resource Manager's calls. Each sets the error ResError answers.

short ResError();
// What the map said of the last failure when it was of that code (length
// byte first; empty when it said nothing): why the resources no longer fit,
// what is damaged.
const unsigned char* ResErrorReason(short code);
// The current file; 0 when none is open.
ResFileRefNum CurResFile();
// 0 makes none current; an unknown number changes nothing and gives
// kResourceFileNotFoundError.
void UseResFile(ResFileRefNum file);

// In the current file only; null and kResourceNotFoundError when absent.
Handle Get1Resource(ResourceType type, short id);
Handle Get1NamedResource(ResourceType type, const unsigned char* name);
// 1-based, in map order.
Handle Get1IndResource(ResourceType type, short index);
short Count1Resources(ResourceType type);
// The number of types of the current file.
short Count1Types();
// An ID the type does not use in the current file.
short Unique1ID(ResourceType type);
// The current file and then the files opened before it.
Handle GetResource(ResourceType type, short id);

// Makes the block a resource of the current file with a copy of its bytes
// (an empty or null name gives a nameless resource); the handle then
// belongs to the file.
void AddResource(Handle data, ResourceType type, short id, const unsigned char* name);
// Takes the resource out of its file; the handle becomes the caller's.
void RemoveResource(Handle resource);
// `name` (a 256-byte buffer) may be null.
void GetResInfo(Handle resource, short* id, ResourceType* type, unsigned char* name);
// A null name keeps the name.
void SetResInfo(Handle resource, short id, const unsigned char* name);
// Marks the handle's bytes to be written; WriteResource copies them into
// the map (the file itself changes at the next update or close).
void ChangedResource(Handle resource);
void WriteResource(Handle resource);

// ---------------------------------------------------------------------------
// One-file wrappers. They throw nothing.

Handle Get1ResourceHandle(ResFileRefNum file, ResourceType type, short id);
Handle Get1NamedResourceHandle(ResFileRefNum file, ResourceType type, const unsigned char* name);
Handle Get1NthResourceHandle(ResFileRefNum file, ResourceType type, short index);
short Get1ResCount(ResFileRefNum file, ResourceType type);
short Get1TypeCount(ResFileRefNum file);
// Never 0 (0 names no record).
short Get1NotNullUniqueID(ResFileRefNum file, ResourceType type);
// The IDs Get1NotNullUniqueID would answer one after another were a
// resource of each added in between, into `ids`; the count given, fewer
// when the type runs out of IDs, 0 when the file is not open.
std::size_t Get1NotNullUniqueIDs(ResFileRefNum file, ResourceType type, std::span<short> ids);
short Add1Resource(ResFileRefNum file, Handle data, ResourceType type, short id, const unsigned char* name);
// The same with the record's bytes (`size` zero bytes when `data` is
// null), which the map takes without loading the record: nothing of it
// stays in memory beside the map.
short Add1ResourceBytes(ResFileRefNum file, ResourceType type, short id, const unsigned char* name, const void* data,
                        std::size_t size);
// Many of them at once, in order, as Add1ResourceBytes adds each: all of
// them, or none when the type cannot take them all.
struct ResourceBytes {
    short id = 0;
    const unsigned char* name = nullptr;
    const void* data = nullptr;
    std::size_t size = 0;
};
short Add1ResourcesBytes(ResFileRefNum file, ResourceType type, std::span<const ResourceBytes> resources);
short Remove1Resource(ResFileRefNum file, Handle resource);
// Read from the file's map, without loading any resource (a look-up over
// every record of a type costs no copy of their bytes); the error is that
// of a file that is not open, or none. Whether the file holds the resource:
bool Has1Resource(ResFileRefNum file, ResourceType type, short id);
// the same by name, its ID given when `id` is not null:
bool Find1NamedResource(ResFileRefNum file, ResourceType type, const unsigned char* name, short* id);
// the ID of the index-th resource of the type (from 1), 0 when there is none.
short Get1IndResourceID(ResFileRefNum file, ResourceType type, short index);
// The name is written only when the resource is found; read from the map
// likewise.
short Get1ResourceName(ResFileRefNum file, ResourceType type, short id, unsigned char* name);
// The size of the resource, with up to `length` of its bytes copied into
// `buffer` (none when it is null): those of its handle when it is loaded
// (a change not yet written into the map stands), else the map's, read
// without loading it. -1 when the file does not hold it.
long Read1Resource(ResFileRefNum file, ResourceType type, short id, void* buffer, std::size_t length);
// Searches the current file and those opened before it.
short GetResourceName(ResourceType type, short id, unsigned char* name);

// ---------------------------------------------------------------------------
// System odds and ends.

// The low 16 bits of each value.
void SetRGBColor(RGBColor* color, long red, long green, long blue);

// A file-system reference: the resolved path of an item that exists.
struct FSRef {
    std::filesystem::path path;
};
// False (the reference untouched) when the item does not exist.
bool MacFileSpecToFSRef(const CPFileSpec& spec, FSRef* ref);
// False when the reference holds no path.
bool MacFSRefToFileSpec(const FSRef& ref, CPFileSpec* spec);
