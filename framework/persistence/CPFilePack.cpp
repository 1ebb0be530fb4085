#include "framework/persistence/CPFilePack.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPFileStream.h"
#include "system/FileSystem.h"
#include "system/MacRoman.h"
#include "system/TickCount.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned int kItemsGrowth = 5;

std::uint32_t BudgetBytes(unsigned int kilobytes)
{
    return std::uint32_t(std::min<std::uint64_t>(std::uint64_t(kilobytes) * 1024, 0xFFFFFFFFu));
}

[[noreturn]] void ThrowDamaged(const CPFileSpec& file)
{
    std::string name;
    CPGetFileName(file, &name, true);
    const std::string text = Utf8ToMacRoman("Le fichier pack « " + name + " » est endommagé.");
    unsigned char message[256];
    message[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
    std::memcpy(message + 1, text.data(), message[0]);
    throw CPException(kCPStreamEndError, message);
}

// The two prompts of the interactive packer.
constexpr short kPackPrompts = 283;

void TellPackNotWritten(const CPFileSpec& pack)
{
    std::string name;
    CPGetFileName(pack, &name, true);
    const std::string text = Utf8ToMacRoman("Impossible de créer le fichier pack « " + name + " ».");
    unsigned char message[256];
    message[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
    std::memcpy(message + 1, text.data(), message[0]);
    CPAlertDialog(message);
}

}  // namespace

// ---------------------------------------------------------------- items

CPFilesPackItem::CPFilesPackItem()
{
    std::memset(this, 0, sizeof *this);
}

void CPFilesPackItem::Encode(const CPDataEncoding& encoding)
{
    CPEncodeString(name, encoding);
    lastUse = CPEncodeDate(lastUse, encoding);
    if (CPNeedByteSwapping(encoding))
        ByteSwap();
}

void CPFilesPackItem::Decode(const CPDataEncoding& encoding)
{
    if (CPNeedByteSwapping(encoding))
        ByteSwap();
    CPDecodeString(name, encoding);
    lastUse = CPDecodeDate(lastUse, encoding);
}

void CPFilesPackItem::ByteSwap()
{
    level = CPByteSwap(level);
    offset = CPByteSwap(offset);
    length = CPByteSwap(length);
    // Only the low 32 bits of the count are kept in the file.
    lockCount = std::int32_t(CPByteSwap(std::uint32_t(lockCount)));
}

std::int64_t CPFilesPackFree::sCompare(const CPFilesPackFree& a, const CPFilesPackFree& b, unsigned int, void*)
{
    return a.lastUse < b.lastUse ? -1 : a.lastUse > b.lastUse ? 1 : 0;
}

// ---------------------------------------------------------------- containers

CPFileContainer::CPFileContainer() = default;

CPFileContainer::CPFileContainer(const CPFileSpec& folder) : mKind(kCPFolderContainer), mFolder(folder) {}

CPFileContainer::CPFileContainer(CPFilesPack* pack, short folderIndex)
    : mKind(kCPPackContainer), mPack(pack), mFolderIndex(folderIndex)
{
}

CPFileContainer::CPFileContainer(const unsigned char* address) : mKind(kCPAddressContainer), mAddress(address) {}

CPFileContainer::CPFileContainer(const CPFileContainer* parent, const unsigned char* name)
    : mKind(parent->mKind), mPack(parent->mPack)
{
    switch (mKind) {
        case kCPFolderContainer: CPGetSubDirectory(parent->mFolder, name, &mFolder); break;
        case kCPPackContainer: {
            short index = 0;
            bool isFolder = false;
            mFolderIndex = mPack->GetSubFile(parent->mFolderIndex, name, &index, &isFolder) ? index : 0;
            break;
        }
        case kCPAddressContainer: mAddress = CPString(parent->mAddress, CPString(name)); break;
        case kCPNoContainer: break;
    }
}

bool CPFileContainer::SubItemExists(const unsigned char* name) const
{
    switch (mKind) {
        case kCPFolderContainer: {
            CPFileSpec file;
            return CPGetSubFile(mFolder, name, &file);
        }
        case kCPPackContainer: return mPack->SubItemExists(mFolderIndex, name);
        case kCPAddressContainer: CPBeep(); return false;
        case kCPNoContainer: break;
    }
    return false;
}

bool CPFileContainer::SubItemIsVisible(const unsigned char* name) const
{
    switch (mKind) {
        case kCPFolderContainer: {
            CPFileSpec file;
            return CPGetSubFile(mFolder, name, &file) && CPFileIsVisible(file);
        }
        case kCPPackContainer: return true;
        default: return false;
    }
}

bool CPFileContainer::GetSubFileName(short n, unsigned char* out, bool* outIsFolder) const
{
    switch (mKind) {
        case kCPFolderContainer: {
            CPFileSpec item;
            return CPGetNthDirectoryItem(mFolder, n, &item, outIsFolder) && CPGetFileName(item, out, true);
        }
        case kCPPackContainer: return mPack->GetSubFile(mFolderIndex, n, out, outIsFolder);
        default: return false;
    }
}

bool CPFileContainer::GetSubFileSpec(short n, CPFileSpec* out, bool* outIsFolder) const
{
    switch (mKind) {
        case kCPFolderContainer: return CPGetNthDirectoryItem(mFolder, n, out, outIsFolder);
        case kCPPackContainer: {
            short index = 0;
            return mPack->GetSubFile(mFolderIndex, n, &index, outIsFolder) && mPack->GetFileSpec(index, out);
        }
        default: return false;
    }
}

bool CPFileContainer::GetSubFileSpec(const unsigned char* name, CPFileSpec* out) const
{
    switch (mKind) {
        case kCPFolderContainer: return CPGetSubFile(mFolder, name, out);
        case kCPPackContainer: {
            short index = 0;
            bool isFolder = false;
            return mPack->GetSubFile(mFolderIndex, name, &index, &isFolder) && mPack->GetFileSpec(index, out);
        }
        default: return false;
    }
}

// ---------------------------------------------------------------- packs

CPFilesPack::CPFilesPack(const CPFileSpec& file, unsigned int kilobytes)
    : mItems(kItemsGrowth), mMemoryBudget(BudgetBytes(kilobytes))
{
    Open(file);
}

CPFilesPack::CPFilesPack(const CPFileSpec& folder, const unsigned char* name, unsigned int kilobytes)
    : mItems(kItemsGrowth), mMemoryBudget(BudgetBytes(kilobytes))
{
    CPFileSpec file;
    CPGetSubFile(folder, name, &file);
    Open(file);
}

CPFilesPack::~CPFilesPack()
{
    for (short i = 1; i <= mItemCount; ++i) {
        auto* item = static_cast<CPFilesPackItem*>(mItems.ItemAddress(i));
        if (item->handle)
            CPDisposeHandle(item->handle);
    }
}

void CPFilesPack::Open(const CPFileSpec& file)
{
    mPackFile = std::make_unique<CPFileStream>(file);
    mPackFile->Open(kCPReadAccess);
    std::uint32_t version = 0;
    mPackFile->ReadLong(&version);
    if ((version & 0xFFFF) == 0) {
        mEncoding = CPMacPowerPCEncoding();
        version = CPByteSwap(version);
    }
    if (version != kCPFilesPackVersion)
        return;

    std::uint32_t tablePosition = 0;
    mPackFile->ReadLong(&tablePosition);
    tablePosition = CPDecodeNumber(tablePosition, mEncoding);
    const std::uint32_t fileLength = mPackFile->GetLength();
    if (tablePosition < 8 || tablePosition > fileLength)
        ThrowDamaged(file);
    mPackFile->SetMarker(int(tablePosition), kCPFromStart);
    mItems.GetFrom(*mPackFile, mEncoding);
    // Indexes are 16-bit.
    if (mItems.GetNumItems() > 0x7FFF)
        ThrowDamaged(file);
    mItemCount = short(mItems.GetNumItems());
    for (short i = 1; i <= mItemCount; ++i) {
        auto* item = static_cast<CPFilesPackItem*>(mItems.ItemAddress(i));
        item->handle = nullptr;
        item->lockCount = 0;
        if (item->level < 1)
            ThrowDamaged(file);
        if (item->kind != kCPFilesPackFolder && std::uint64_t(item->offset) + item->length > fileLength)
            ThrowDamaged(file);
    }
}

bool CPFilesPack::IsFolder(short index) const
{
    return static_cast<const CPFilesPackItem*>(mItems.ItemAddress(index))->kind == kCPFilesPackFolder;
}

short CPFilesPack::LevelOf(short index) const
{
    return static_cast<const CPFilesPackItem*>(mItems.ItemAddress(index))->level;
}

namespace {

// Walks the direct children of a folder (0: the top level) in table order,
// until `visit` answers true; the index of that child, or 0.
template <class Visit>
short FindChild(short folderIndex, short count, short folderLevel, Visit visit,
                const CPEncodableArray_T<CPFilesPackItem>& items)
{
    for (short i = folderIndex + 1; i > 0 && i <= count; ++i) {
        const auto* item = static_cast<const CPFilesPackItem*>(items.ItemAddress(i));
        if (item->level < folderLevel + 1)
            break;
        if (item->level == folderLevel + 1 && visit(*item))
            return i;
    }
    return 0;
}

}  // namespace

bool CPFilesPack::GetSubFile(short folderIndex, const unsigned char* name, short* outIndex, bool* outIsFolder) const
{
    if (folderIndex < 0 || folderIndex > mItemCount || (folderIndex > 0 && !IsFolder(folderIndex)))
        return false;
    const bool windowsNames = mEncoding.fStringEncoding == kCPWindowsStrings;
    const short level = folderIndex == 0 ? 0 : LevelOf(folderIndex);
    const short found = FindChild(
        folderIndex, mItemCount, level,
        [&](const CPFilesPackItem& item) {
            // Packs made for Windows keep the extension of a file in its type.
            if (windowsNames && item.kind != kCPFilesPackFolder) {
                CPString full(CPString(item.name), CPDataTypeString(item.type));
                return CPStrEqual(full, name, false);
            }
            return CPStrEqual(item.name, name, false);
        },
        mItems);
    if (found == 0)
        return false;
    *outIndex = found;
    if (outIsFolder)
        *outIsFolder = IsFolder(found);
    return true;
}

bool CPFilesPack::GetSubFile(short folderIndex, short n, short* outIndex, bool* outIsFolder) const
{
    if (n < 1 || folderIndex < 0 || folderIndex > mItemCount || (folderIndex > 0 && !IsFolder(folderIndex)))
        return false;
    short counted = 0;
    const short found = FindChild(
        folderIndex, mItemCount, folderIndex == 0 ? 0 : LevelOf(folderIndex),
        [&](const CPFilesPackItem&) { return ++counted == n; }, mItems);
    if (found == 0)
        return false;
    *outIndex = found;
    if (outIsFolder)
        *outIsFolder = IsFolder(found);
    return true;
}

bool CPFilesPack::GetSubFile(short folderIndex, short n, unsigned char* outName, bool* outIsFolder) const
{
    short index = 0;
    if (!GetSubFile(folderIndex, n, &index, outIsFolder))
        return false;
    CPStrCopy(static_cast<const CPFilesPackItem*>(mItems.ItemAddress(index))->name, outName);
    return true;
}

bool CPFilesPack::SubItemExists(short folderIndex, const unsigned char* name) const
{
    short index = 0;
    bool isFolder = false;
    return GetSubFile(folderIndex, name, &index, &isFolder);
}

bool CPFilesPack::GetFolder(short index, short* outFolderIndex) const
{
    if (index < 1 || index > mItemCount)
        return false;
    const short level = LevelOf(index);
    if (level == 1) {
        *outFolderIndex = 0;
        return true;
    }
    for (short i = index - 1; i >= 1; --i) {
        if (IsFolder(i) && LevelOf(i) == level - 1) {
            *outFolderIndex = i;
            return true;
        }
    }
    return false;
}

unsigned int CPFilesPack::GetType(short index) const
{
    return GetItem(index).type;
}

CPFilesPackItem CPFilesPack::GetItem(short index) const
{
    CPFilesPackItem item;
    mItems.GetArrayItem(static_cast<unsigned int>(index), &item);
    return item;
}

Handle CPFilesPack::GetHandle(short index)
{
    if (index < 1)
        return nullptr;
    CPFilesPackItem item = GetItem(index);
    if (item.kind == kCPFilesPackFolder)
        return nullptr;
    if (!item.handle) {
        if (mMemoryBudget < std::uint64_t(mMemoryUsed) + item.length)
            FreeMemory(item.length);
        Handle handle = nullptr;
        try {
            handle = CPNewHandle(static_cast<long>(item.length));
        } catch (const CPException&) {
            return nullptr;  // no memory for it: the caller sees null
        }
        try {
            mPackFile->SetMarker(int(item.offset), kCPFromStart);
            CPStackHandleLock locked(handle);
            if (item.length > 0)
                mPackFile->ReadData(static_cast<char*>(locked), item.length);
        } catch (...) {
            CPDisposeHandle(handle);
            throw;
        }
        mMemoryUsed += item.length;
        item.handle = handle;
    }
    ++item.lockCount;
    item.lastUse = TickCount();
    mItems.SetArrayItem(static_cast<unsigned int>(index), item);
    return item.handle;
}

Handle CPFilesPack::GetHandle(short folderIndex, const unsigned char* name, short* outIndex)
{
    bool isFolder = false;
    if (!GetSubFile(folderIndex, name, outIndex, &isFolder))
        return nullptr;
    return GetHandle(*outIndex);
}

void CPFilesPack::FreeHandle(short index, Handle handle)
{
    if (index < 1 || index > mItemCount || !handle)
        return;
    auto* item = static_cast<CPFilesPackItem*>(mItems.ItemAddress(index));
    if (item->kind != kCPFilesPackFolder && item->handle == handle && item->lockCount > 0)
        --item->lockCount;
}

bool CPFilesPack::FreeMemory(std::uint32_t bytes)
{
    std::vector<CPFilesPackFree> candidates;
    for (short i = 1; i <= mItemCount; ++i) {
        const auto* item = static_cast<const CPFilesPackItem*>(mItems.ItemAddress(i));
        if (item->handle && item->lockCount == 0)
            candidates.push_back({i, item->lastUse});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const CPFilesPackFree& a, const CPFilesPackFree& b) {
        return CPFilesPackFree::sCompare(a, b) < 0;
    });
    std::uint64_t released = 0;
    for (const CPFilesPackFree& candidate : candidates) {
        if (released >= bytes)
            break;
        auto* item = static_cast<CPFilesPackItem*>(mItems.ItemAddress(candidate.index));
        CPDisposeHandle(item->handle);
        mMemoryUsed -= item->length;
        released += item->length;
    }
    return released >= bytes;
}

bool CPFilesPack::GetFileSpec(short index, CPFileSpec* out) const
{
    CPFileSpec packFile;
    mPackFile->GetFileSpec(&packFile);
    CPFileSpec current;
    CPGetDirectory(packFile, &current);
    if (index <= 0) {
        *out = current;
        return true;
    }
    if (index > mItemCount)
        return false;
    std::vector<short> chain{index};
    for (short holder = 0; GetFolder(chain.back(), &holder) && holder > 0;)
        chain.push_back(holder);
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        const auto* item = static_cast<const CPFilesPackItem*>(mItems.ItemAddress(*step));
        CPFileSpec next;
        const bool found = item->kind == kCPFilesPackFolder ? CPGetSubDirectory(current, item->name, &next)
                                                            : CPGetSubFile(current, item->name, &next);
        if (!found)
            return false;
        current = next;
    }
    *out = current;
    return true;
}

// ---------------------------------------------------------------- writing

void CPMakeFilesPack(const CPFileSpec& folder, CPEncodableArray_T<CPFilesPackItem>& items, short level,
                     CPStream& stream)
{
    CPFileSpecArray entries;
    if (!CPGetDirectoryItems(folder, &entries, true, true))
        throw CPException(short(12));
    for (const CPFileSpec& entry : entries) {
        CPFilesPackItem item;
        CPGetFileName(entry, item.name, true);
        item.level = level;
        if (CPIsFolder(entry)) {
            item.kind = kCPFilesPackFolder;
            items.AddItem(item);
            CPMakeFilesPack(entry, items, short(level + 1), stream);
            continue;
        }
        item.kind = kCPFilesPackFile;
        item.type = CPGetFileType(entry);
        CPFileStream file(entry);
        file.Open(kCPReadAccess);
        CPStackHandle bytes(file.ReadData());
        const std::uint64_t end = std::uint64_t(stream.GetMarker()) + std::uint64_t(CPGetHandleSize(bytes));
        if (end > 0xFFFFFFFFu)
            throw CPException(kCPStreamEndError);  // beyond what the 32-bit offsets hold
        item.offset = stream.GetMarker();
        item.length = std::uint32_t(CPGetHandleSize(bytes));
        stream.WriteData(bytes);
        items.AddItem(item);
    }
}

bool CPMakeFilesPack(const CPFileSpec& folder, const CPFileSpec& pack, unsigned int creator, unsigned int type,
                     const CPDataEncoding& encoding)
{
    try {
        CPHandleStream out(true, true);
        out.WriteLong(CPEncodeNumber(kCPFilesPackVersion, encoding));
        out.WriteLong(CPEncodeNumber(std::uint32_t(0), encoding));
        CPEncodableArray_T<CPFilesPackItem> items(kItemsGrowth);
        CPMakeFilesPack(folder, items, 1, out);
        const std::uint32_t tablePosition = out.GetMarker();
        items.PutTo(out, encoding);
        out.SetMarker(4, kCPFromStart);
        out.WriteLong(CPEncodeNumber(tablePosition, encoding));

        Handle bytes = out;
        CPStackHandleLock locked(bytes);
        if (WriteFileAtomically(pack.GetPath(), static_cast<char*>(locked), std::size_t(CPGetHandleSize(bytes))) !=
            kFileNoError)
            return false;
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
    if (creator != 0 && !CPSetFileCreator(pack, creator))
        return false;
    if (type != 0 && !CPSetFileType(pack, type))
        return false;
    return true;
}

bool CPMakeFilesPack(unsigned int creator, unsigned int type, const unsigned char* defaultName)
{
    unsigned char prompt[256];
    CPFileSpec chosen;
    if (!CPStandardChooseFile(CPStrGet(kPackPrompts, 1, prompt), nullptr, nullptr, 0, false, nullptr, &chosen, nullptr))
        return false;
    unsigned char name[256] = {0};
    if (defaultName)
        CPStrCopy(defaultName, name);
    CPFileSpec pack;
    bool replacing = false;
    if (!CPStandardSaveFile(CPStrGet(kPackPrompts, 2, prompt), name, nullptr, type, &pack, &replacing, nullptr))
        return false;
    // The writer replaces an existing file whole, so the old one stays
    // intact should the new one fail.
    const CPFileSpec folder(chosen.GetPath().parent_path());
    if (!CPMakeFilesPack(folder, pack, creator, type)) {
        TellPackNotWritten(pack);
        return false;
    }
    return true;
}
