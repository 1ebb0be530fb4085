#include "framework/persistence/CPAliasResource.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPKeyedArchive.h"
#include "system/ByteOrder.h"
#include "system/MacRoman.h"
#include "system/Utf.h"

void CPAliasResource::Encode(const CPDataEncoding& encoding)
{
    if (CPNeedByteSwapping(encoding))
        ByteSwap();
}

void CPAliasResource::Decode(const CPDataEncoding& encoding)
{
    if (CPNeedByteSwapping(encoding))
        ByteSwap();
}

void CPAliasResource::ByteSwap()
{
    fAliasID = CPByteSwap(std::int16_t(fAliasID));
}

CPAliasResourceSet::CPAliasResourceSet(CPResourceStorage& storage)
    : CPResourceSet_T<CPAliasResource>(storage, kCPAliasResourceType)
{
}

void CPAliasResourceSet::EncodeResource(short, CPAliasResource* record, const CPDataEncoding& encoding)
{
    record->Encode(encoding);
}

void CPAliasResourceSet::DecodeResource(short, CPAliasResource* record, const CPDataEncoding& encoding)
{
    record->Decode(encoding);
}

namespace {

// A set of variable-size records.
class BlockSet : public CPResourceSet {
public:
    BlockSet(CPResourceStorage& storage, unsigned int type) : CPResourceSet(storage, type, kCPVariableSize) {}

    // The record's bytes; nothing when it is absent or cannot be read.
    std::optional<std::vector<unsigned char>> Read(short id)
    {
        try {
            if (id == 0 || !ResourceExists(id))
                return std::nullopt;
            std::vector<unsigned char> bytes(GetResourceSize(id));
            CPDataEncoding encoding;
            bytes.resize(GetResource(id, &encoding, bytes.data(), unsigned(bytes.size())));
            return bytes;
        } catch (...) {
            return std::nullopt;
        }
    }
};

std::string PathOf(const CPFileSpec& spec)
{
    std::string path;
    CPFileSpecToString(spec, &path, false);
    return path;
}

std::optional<CPFileSpec> SpecOf(std::string_view path)
{
    CPFileSpec spec;
    if (path.empty() || !CPFullPathToFileSpec(path, &spec))
        return std::nullopt;
    return spec;
}

// The folder references are relative to: the document's folder, or the
// base itself when it is not a file.
std::optional<std::string> BaseFolder(const CPFileSpec* base)
{
    if (!base || base->IsEmpty())
        return std::nullopt;
    CPFileSpec folder = *base;
    if (CPIsFile(*base))
        CPGetDirectory(*base, &folder);
    return PathOf(folder);
}

std::string Join(const std::string& folder, std::string_view below)
{
    return folder.empty() || folder.back() == '/' ? folder + std::string(below) : folder + "/" + std::string(below);
}

bool Reachable(const CPFileSpec& spec)
{
    return CPIsFile(spec) || CPIsFolder(spec);
}

unsigned char* FileName(const CPFileSpec& file, unsigned char* name)
{
    if (!CPGetFileName(file, name, true))
        name[0] = 0;
    return name;
}

// Mode 2 -------------------------------------------------------------------

// Whether the record of `set` under `id` holds these bytes under this name
// already: writing it again would change nothing but the file's date, and
// would fail on a full disk for nothing.
bool StoredAlready(CPResourceSet& set, short id, const unsigned char* name, const void* bytes, unsigned int size)
{
    try {
        if (id == 0 || !set.ResourceExists(id) || set.GetResourceSize(id) != size)
            return false;
        unsigned char stored[256] = {0};
        set.GetResourceName(id, stored);
        if (!CPSameBytes(stored, name))
            return false;
        std::vector<unsigned char> held(size);
        CPDataEncoding encoding;
        return set.GetResource(id, &encoding, held.data(), size) == size &&
               (size == 0 || std::memcmp(held.data(), bytes, size) == 0);
    } catch (...) {
        return false;
    }
}

void WriteFileSpecRecord(CPFileSpec* base, const CPFileSpec& file, CPResourceStorage& storage, short id)
{
    const std::string filePath = PathOf(file);
    CPStringDictionary dictionary;
    const std::optional<std::string> folder = BaseFolder(base);
    const std::string prefix = folder ? Join(*folder, "") : std::string();
    if (folder && filePath.size() > prefix.size() && filePath.compare(0, prefix.size(), prefix) == 0) {
        dictionary[kCPAliasRelativeToKey] = kCPAliasRelativeValue;
        dictionary[kCPAliasBaseURLKey] = *folder;
        dictionary[kCPAliasURLKey] = filePath.substr(prefix.size());
    } else {
        dictionary[kCPAliasRelativeToKey] = kCPAliasAbsoluteValue;
        dictionary[kCPAliasURLKey] = filePath;
    }
    const std::vector<unsigned char> archive = CPArchiveStringDictionary(dictionary);
    unsigned char name[256];
    FileName(file, name);
    BlockSet set(storage, kCPFileSpecResourceType);
    if (!StoredAlready(set, id, name, archive.data(), unsigned(archive.size())))
        set.WriteResource(id, name, archive.data(), unsigned(archive.size()));
}

struct StoredReference {
    std::vector<std::string> candidates;  // in the order they are tried
    std::string fileName;                 // UTF-8
};

// What a 'FSPC' record points to; nothing when it is absent or unreadable.
std::optional<StoredReference> ReadFileSpecRecord(CPResourceStorage& storage, short id, const CPFileSpec* base)
{
    const auto bytes = BlockSet(storage, kCPFileSpecResourceType).Read(id);
    CPStringDictionary dictionary;
    if (!bytes || !CPUnarchiveStringDictionary(bytes->data(), bytes->size(), &dictionary))
        return std::nullopt;
    StoredReference reference;
    const std::string& kind = dictionary[kCPAliasRelativeToKey];
    const std::string& url = dictionary[kCPAliasURLKey];
    if (url.empty())
        return reference;
    if (kind == kCPAliasAbsoluteValue) {
        reference.candidates.push_back(url);
    } else if (kind == kCPAliasRelativeValue && CPNameStaysInFolder(url, true)) {
        // A document moved with its attachments finds them beside it. A
        // reference written relative stands for a file below the folder: one
        // that would leave it (a damaged or hostile file) points nowhere.
        if (const std::optional<std::string> folder = BaseFolder(base))
            reference.candidates.push_back(Join(*folder, url));
        if (!dictionary[kCPAliasBaseURLKey].empty())
            reference.candidates.push_back(Join(dictionary[kCPAliasBaseURLKey], url));
    }
    reference.fileName = url.substr(url.find_last_of('/') + 1);
    return reference;
}

// Mode 1 alias data ---------------------------------------------------------

std::vector<std::string> Components(std::string_view path, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(separator, start), path.size());
        if (end > start)
            parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// What an alias record of the original platform (versions 2 and 3, all
// integers big-endian) holds in the clear. Every length is checked against
// the record.
struct AliasClearText {
    std::string name;       // UTF-8
    std::string posixPath;  // with the volume's mount point in front
    std::string hfsPath;    // "Volume:folder:file", UTF-8
    int levelsFrom = -1;    // from the document to the common folder
    int levelsTo = -1;      // from the common folder down to the file
};

std::optional<AliasClearText> ReadAliasRecord(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() < 8)
        return std::nullopt;
    const std::uint32_t version = ByteOrder::ReadBig16(&bytes[6]);
    std::size_t tags = 0;
    AliasClearText text;
    if (version == 2) {
        if (bytes.size() < 150)
            return std::nullopt;
        const unsigned int length = std::min<unsigned int>(bytes[50], 63);
        text.name = MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(&bytes[51]), length));
        const auto from = std::int16_t(ByteOrder::ReadBig16(&bytes[130]));
        const auto to = std::int16_t(ByteOrder::ReadBig16(&bytes[132]));
        text.levelsFrom = from;
        text.levelsTo = to;
        tags = 150;
    } else if (version == 3) {
        if (bytes.size() < 58)
            return std::nullopt;
        tags = 58;
    } else {
        return std::nullopt;
    }
    std::string mountPoint;
    while (tags + 4 <= bytes.size()) {
        const auto tag = std::int16_t(ByteOrder::ReadBig16(&bytes[tags]));
        const std::size_t length = ByteOrder::ReadBig16(&bytes[tags + 2]);
        const std::size_t at = tags + 4;
        if (tag == -1 || at + length > bytes.size())
            break;
        const std::string_view value(reinterpret_cast<const char*>(&bytes[at]), length);
        switch (tag) {
            case 2: text.hfsPath = MacRomanToUtf8(value); break;
            case 14:  // a count of UTF-16 units, then the units
                if (length >= 2) {
                    const std::size_t count = std::min<std::size_t>(ByteOrder::ReadBig16(&bytes[at]), (length - 2) / 2);
                    text.name = Utf16ToUtf8(&bytes[at + 2], count, Utf16ByteOrder::BigEndian);
                }
                break;
            case 18: text.posixPath = std::string(value); break;
            case 19: mountPoint = std::string(value); break;
            default: break;
        }
        tags = at + length + (length & 1);
    }
    if (!text.posixPath.empty() && !mountPoint.empty() && mountPoint != "/")
        text.posixPath = Join(mountPoint, text.posixPath.front() == '/' ? text.posixPath.substr(1) : text.posixPath);
    if (text.name.empty() && text.posixPath.empty() && text.hfsPath.empty())
        return std::nullopt;
    return text;
}

// Where the file an alias record names may be, most likely first: placed
// relative to the document's current folder as it was to the document,
// then beside the document, then at its recorded path.
std::vector<std::string> AliasCandidates(const AliasClearText& alias, const CPFileSpec* base)
{
    std::vector<std::string> candidates;
    const std::optional<std::string> folder = BaseFolder(base);
    if (folder) {
        const std::vector<std::string> parts =
            !alias.posixPath.empty() ? Components(alias.posixPath, '/') : Components(alias.hfsPath, ':');
        // The way down from the common folder, and the name beside the
        // document, are names of the folders' items: none climbs back.
        if (alias.levelsFrom >= 1 && alias.levelsTo >= 1 && std::size_t(alias.levelsTo) <= parts.size() &&
            std::all_of(parts.end() - alias.levelsTo, parts.end(),
                        [](const std::string& part) { return CPNameStaysInFolder(part); })) {
            std::string path = *folder;
            for (int up = 1; up < alias.levelsFrom; ++up)
                path = path.substr(0, std::max<std::size_t>(path.find_last_of('/'), 1));
            for (std::size_t i = parts.size() - std::size_t(alias.levelsTo); i < parts.size(); ++i)
                path = Join(path, parts[i]);
            candidates.push_back(path);
        }
        if (CPNameStaysInFolder(alias.name))
            candidates.push_back(Join(*folder, alias.name));
    }
    if (!alias.posixPath.empty() && alias.posixPath.front() == '/')
        candidates.push_back(alias.posixPath);
    return candidates;
}

// The first candidate that names an existing item.
std::optional<CPFileSpec> FirstReachable(const std::vector<std::string>& candidates)
{
    for (const std::string& candidate : candidates)
        if (std::optional<CPFileSpec> spec = SpecOf(candidate); spec && Reachable(*spec))
            return spec;
    return std::nullopt;
}

void ReadCodes(const CPFileSpec& file, CPAliasResource* record)
{
    std::memset(record->fReserved, 0, sizeof record->fReserved);
    CPFileStream stream(file);
    record->fCreator = stream.GetFileCreator();
    record->fType = stream.GetFileType(true);
}

void MessageText(std::string_view utf8, const unsigned char* value, unsigned char* out)
{
    CPUtf8ToPString(utf8, out);
    if (value)
        CPStrInsertVar(out, 1, value);
}

bool ResolveFileSpec(CPResourceStorage& storage, short id, bool askUser, CPFileSpec* base, CPFileSpec* result)
{
    const std::optional<StoredReference> reference = ReadFileSpecRecord(storage, id, base);
    if (!reference)
        return false;
    if (std::optional<CPFileSpec> found = FirstReachable(reference->candidates)) {
        *result = *found;
        return true;
    }
    if (!askUser)
        return false;
    // The message names the file that is missing, whatever *result held.
    unsigned char name[256];
    unsigned char message[256];
    CPUtf8ToPString(reference->fileName, name);
    MessageText("Impossible de trouver le ficher ^1, cliquez sur OK et indiquez où il se trouve.", name, message);
    if (!CPConfirmDialog(message))
        return false;
    unsigned char prompt[256];
    MessageText("Veuillez indiquer où se trouve ?", nullptr, prompt);
    std::optional<CPFileSpec> missing =
        reference->candidates.empty() ? std::nullopt : SpecOf(reference->candidates.front());
    const CPFileSpec* start = !result->IsEmpty() ? result : missing ? &*missing : nullptr;
    CPFileSpec chosen;
    if (!CPStandardOpenFile(prompt, start, nullptr, 0, false, nullptr, &chosen, nullptr))
        return false;
    *result = chosen;
    return true;
}

bool RemoveRecordIfPresent(CPResourceStorage& storage, unsigned int type, short id)
{
    BlockSet set(storage, type);
    if (id == 0 || !set.ResourceExists(id))
        return false;
    set.RemoveResource(id, set.GetResourceIndex(id));
    return true;
}

}  // namespace

bool CPMakeAliasResource(CPFileSpec* base, CPFileSpec& file, CPResourceStorage& storage, short* id, int mode)
{
    if (mode == kCPFileSpecMode)
        *id = BlockSet(storage, kCPFileSpecResourceType).GetUniqueID();
    else
        *id = CPAliasResourceSet(storage).GetUniqueID();
    return CPMakeAliasResourceWithID(base, file, storage, *id, mode);
}

bool CPMakeAliasResourceWithID(CPFileSpec* base, CPFileSpec& file, CPResourceStorage& storage, short id, int mode)
{
    WriteFileSpecRecord(base, file, storage, id);
    if (mode == kCPFileSpecMode)
        return true;
    // A record made again keeps the alias data it pointed to, so that
    // deleting the reference still removes it.
    CPAliasResourceSet set(storage);
    CPAliasResource record;
    if (!set.ReadResource(id, &record))
        record = CPAliasResource();
    ReadCodes(file, &record);
    unsigned char name[256];
    set.WriteResource(id, FileName(file, name), record);
    return true;
}

bool CPAliasResourceIsPresent(CPResourceStorage& storage, short id, int mode)
{
    if (id == 0)
        return false;
    if (mode == kCPFileSpecMode)
        return BlockSet(storage, kCPFileSpecResourceType).ResourceExists(id);
    return CPAliasResourceSet(storage).ResourceExists(id);
}

bool CPUpdateAliasResource(CPResourceStorage& storage, short id, CPFileSpec* base, CPFileSpec& file, int mode)
{
    if (mode == kCPFileSpecMode)
        return CPMakeAliasResourceWithID(base, file, storage, id, mode);
    CPAliasResourceSet set(storage);
    CPAliasResource record;
    if (id == 0 || !set.ReadResource(id, &record))
        return false;
    const CPAliasResource before = record;
    ReadCodes(file, &record);
    WriteFileSpecRecord(base, file, storage, id);
    // A reference that still names the file as it is stays unwritten: the
    // file is not written again for nothing at each opening.
    if (std::memcmp(&before, &record, sizeof record) != 0)
        set.SetResource(id, record);
    return true;
}

bool CPResolveAliasResource(CPResourceStorage& storage, short id, bool askUser, unsigned char* prompt,
                            unsigned int* fileTypes, short typeCount, CPFileSpec* base, CPFileSpec* result, int mode)
{
    if (mode == kCPFileSpecMode)
        return ResolveFileSpec(storage, id, askUser, base, result);

    CPAliasResourceSet set(storage);
    CPAliasResource record;
    if (id == 0 || !set.ReadResource(id, &record))
        return false;
    std::optional<CPFileSpec> found;
    if (BlockSet(storage, kCPFileSpecResourceType).ResourceExists(id)) {
        CPFileSpec spec;
        if (ResolveFileSpec(storage, id, false, base, &spec))
            found = spec;
    } else if (record.fHasAlias) {
        const auto bytes = BlockSet(storage, kCPAliasDataType).Read(record.fAliasID);
        if (const std::optional<AliasClearText> alias = bytes ? ReadAliasRecord(*bytes) : std::nullopt)
            found = FirstReachable(AliasCandidates(*alias, base));
    }
    if (!found && askUser) {
        unsigned char empty[1] = {0};
        unsigned char* text = prompt ? prompt : empty;
        if (CPConfirmDialog(text)) {
            // Filtered by the record's own type when the caller gives none,
            // and not at all when the file had no type.
            unsigned int ownType = record.fType;
            unsigned int* types = fileTypes ? fileTypes : ownType ? &ownType : nullptr;
            const short count = fileTypes ? typeCount : ownType ? 1 : -1;
            CPFileSpec chosen;
            if (CPStandardChooseFile(text, base, types, count, false, nullptr, &chosen, nullptr))
                found = chosen;
        }
    }
    if (!found)
        return false;
    *result = *found;
    // Brought up to date only where it changed: a member resolved as it
    // was writes nothing.
    WriteFileSpecRecord(base, *result, storage, id);
    const CPAliasResource stored = record;
    ReadCodes(*result, &record);
    unsigned char name[256];
    unsigned char storedName[256] = {0};
    set.GetResourceName(id, storedName);
    FileName(*result, name);
    if (std::memcmp(&stored, &record, sizeof record) != 0 || !CPSameBytes(storedName, name))
        set.WriteResource(id, name, record);
    return true;
}

bool CPDeleteAliasResource(CPResourceStorage& storage, short id, int mode)
{
    if (mode == kCPFileSpecMode)
        return RemoveRecordIfPresent(storage, kCPFileSpecResourceType, id);
    CPAliasResourceSet set(storage);
    CPAliasResource record;
    if (id == 0 || !set.ReadResource(id, &record))
        return false;
    set.RemoveResource(id, set.GetResourceIndex(id));
    if (record.fHasAlias)
        RemoveRecordIfPresent(storage, kCPAliasDataType, record.fAliasID);
    RemoveRecordIfPresent(storage, kCPFileSpecResourceType, id);
    return true;
}
