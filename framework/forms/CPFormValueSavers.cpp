#include "framework/forms/CPFormValueSavers.h"

#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPIndexOutOfRange.h"
#include "framework/ui/CPCopyTextOrEmpty.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr unsigned int kTableGrowth = 5;

// Base name followed by a suffix, cut at 255 characters.
void KeyWithSuffix(const unsigned char* base, const std::string& suffix, unsigned char* key)
{
    CPCopyTextOrEmpty(base, key);
    unsigned char tail[256];
    const std::size_t length = std::min<std::size_t>(suffix.size(), 255);
    tail[0] = static_cast<unsigned char>(length);
    std::memcpy(tail + 1, suffix.data(), length);
    CPStrConcat(key, tail);
}

void PutLittle32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

std::uint32_t GetLittle32(const unsigned char* bytes)
{
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// Field by field, so that the bytes are the same on any machine.
void PutRecord(std::vector<unsigned char>& out, const CPFormViewArrayDataItem& item)
{
    out.insert(out.end(), item.key, item.key + 256);
    PutLittle32(out, item.valueType);
    out.insert(out.end(), item.textValue, item.textValue + 256);
    PutLittle32(out, 0);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &item.numValue, sizeof bits);
    PutLittle32(out, static_cast<std::uint32_t>(bits));
    PutLittle32(out, static_cast<std::uint32_t>(bits >> 32));
    PutLittle32(out, static_cast<std::uint32_t>(item.longValue));
    out.push_back(item.boolValue);
    out.insert(out.end(), 3, 0);
}

CPFormViewArrayDataItem GetRecord(const unsigned char* bytes)
{
    CPFormViewArrayDataItem item;
    std::memcpy(item.key, bytes, 256);
    item.valueType = GetLittle32(bytes + 256);
    std::memcpy(item.textValue, bytes + 260, 256);
    const std::uint64_t bits = std::uint64_t{GetLittle32(bytes + 520)} | std::uint64_t{GetLittle32(bytes + 524)} << 32;
    std::memcpy(&item.numValue, &bits, sizeof bits);
    item.longValue = static_cast<std::int32_t>(GetLittle32(bytes + 528));
    item.boolValue = bytes[532];
    return item;
}

}  // namespace

// Straight from the preferences -----------------------------------------------------

CPFormViewDataSaver::CPFormViewDataSaver(CPPreferences* preferences) : mPreferences(preferences) {}

unsigned char* CPFormViewDataSaver::LoadStringValue(const unsigned char* key, unsigned char* value,
                                                    const unsigned char* defaultValue)
{
    unsigned char fallback[256];
    CPCopyTextOrEmpty(defaultValue, fallback);
    if (!mPreferences || !mPreferences->ReadPreference(key, fallback, value))
        CPCopyTextOrEmpty(fallback, value);
    return value;
}

long CPFormViewDataSaver::LoadLongValue(const unsigned char* key, long defaultValue)
{
    int value = static_cast<std::int32_t>(defaultValue);
    if (mPreferences && mPreferences->ReadPreference(key, value, &value))
        return value;
    return defaultValue;
}

double CPFormViewDataSaver::LoadNumValue(const unsigned char* key, double defaultValue)
{
    double value = defaultValue;
    if (mPreferences && mPreferences->ReadPreference(key, defaultValue, &value))
        return value;
    return defaultValue;
}

bool CPFormViewDataSaver::LoadBoolValue(const unsigned char* key, bool defaultValue)
{
    bool value = defaultValue;
    if (mPreferences && mPreferences->ReadPreference(key, defaultValue, &value))
        return value;
    return defaultValue;
}

// In memory ---------------------------------------------------------------------

CPFormViewArrayDataSaver::CPFormViewArrayDataSaver(CPPreferences* preferences)
    : CPFormViewDataSaver(preferences), CPArray_T<CPFormViewArrayDataItem>(kTableGrowth)
{
}

CPFormViewArrayDataSaver::~CPFormViewArrayDataSaver() = default;

unsigned int CPFormViewArrayDataSaver::FindValue(const unsigned char* key) const
{
    unsigned char sought[256];
    CPCopyTextOrEmpty(key, sought);
    unsigned int index = 0;
    const bool found = Search(
        CPFormViewArrayDataItem{}, sought,
        [](const CPFormViewArrayDataItem&, const CPFormViewArrayDataItem& item, unsigned int, void* context) {
            return CPStrEqual(static_cast<const unsigned char*>(context), item.key, false);
        },
        &index);
    return found ? index : 0;
}

CPFormViewArrayDataItem CPFormViewArrayDataSaver::ValueFor(const unsigned char* key, unsigned int* index) const
{
    CPFormViewArrayDataItem item;
    *index = FindValue(key);
    if (*index != 0)
        GetArrayItem(*index, &item);
    else
        CPCopyTextOrEmpty(key, item.key);
    return item;
}

void CPFormViewArrayDataSaver::StoreValue(const CPFormViewArrayDataItem& item, unsigned int index)
{
    if (index != 0)
        SetArrayItem(index, item);
    else
        AddItem(item);
}

unsigned char* CPFormViewArrayDataSaver::LoadStringValue(const unsigned char* key, unsigned char* value,
                                                         const unsigned char* defaultValue)
{
    const unsigned int index = FindValue(key);
    if (index == 0)
        return CPFormViewDataSaver::LoadStringValue(key, value, defaultValue);
    CPFormViewArrayDataItem item;
    GetArrayItem(index, &item);
    CPCopyTextOrEmpty(item.textValue, value);
    return value;
}

long CPFormViewArrayDataSaver::LoadLongValue(const unsigned char* key, long defaultValue)
{
    const unsigned int index = FindValue(key);
    if (index == 0)
        return CPFormViewDataSaver::LoadLongValue(key, defaultValue);
    CPFormViewArrayDataItem item;
    GetArrayItem(index, &item);
    return item.longValue;
}

double CPFormViewArrayDataSaver::LoadNumValue(const unsigned char* key, double defaultValue)
{
    const unsigned int index = FindValue(key);
    if (index == 0)
        return CPFormViewDataSaver::LoadNumValue(key, defaultValue);
    CPFormViewArrayDataItem item;
    GetArrayItem(index, &item);
    return item.numValue;
}

bool CPFormViewArrayDataSaver::LoadBoolValue(const unsigned char* key, bool defaultValue)
{
    const unsigned int index = FindValue(key);
    if (index == 0)
        return CPFormViewDataSaver::LoadBoolValue(key, defaultValue);
    CPFormViewArrayDataItem item;
    GetArrayItem(index, &item);
    return item.boolValue != 0;
}

const unsigned char* CPFormViewArrayDataSaver::SaveStringValue(const unsigned char* key, const unsigned char* value)
{
    unsigned int index = 0;
    CPFormViewArrayDataItem item = ValueFor(key, &index);
    CPCopyTextOrEmpty(value, item.textValue);
    item.valueType = kCPFormValueText;
    StoreValue(item, index);
    return value;
}

void CPFormViewArrayDataSaver::SaveLongValue(const unsigned char* key, long value)
{
    unsigned int index = 0;
    CPFormViewArrayDataItem item = ValueFor(key, &index);
    item.longValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    item.valueType = kCPFormValueInteger;
    StoreValue(item, index);
}

void CPFormViewArrayDataSaver::SaveNumValue(const unsigned char* key, double value)
{
    unsigned int index = 0;
    CPFormViewArrayDataItem item = ValueFor(key, &index);
    item.numValue = value;
    item.valueType = kCPFormValueNumber;
    StoreValue(item, index);
}

void CPFormViewArrayDataSaver::SaveBoolValue(const unsigned char* key, bool value)
{
    unsigned int index = 0;
    CPFormViewArrayDataItem item = ValueFor(key, &index);
    item.boolValue = value ? 1 : 0;
    item.valueType = kCPFormValueBool;
    StoreValue(item, index);
}

void CPFormViewArrayDataSaver::LoadValues()
{
    CPPreferences* preferences = GetPreferences();
    if (!preferences)
        return;
    for (unsigned int n = 1; n <= GetNumItems(); ++n) {
        CPFormViewArrayDataItem item;
        GetArrayItem(n, &item);
        switch (item.valueType) {
            case kCPFormValueText: {
                unsigned char current[256];
                CPCopyTextOrEmpty(item.textValue, current);
                preferences->ReadPreference(item.key, current, item.textValue);
                break;
            }
            case kCPFormValueNumber: preferences->ReadPreference(item.key, item.numValue, &item.numValue); break;
            case kCPFormValueInteger: {
                int value = item.longValue;
                preferences->ReadPreference(item.key, value, &value);
                item.longValue = value;
                break;
            }
            case kCPFormValueBool: {
                bool value = item.boolValue != 0;
                preferences->ReadPreference(item.key, value, &value);
                item.boolValue = value ? 1 : 0;
                break;
            }
            default: continue;
        }
        SetArrayItem(n, item);
    }
}

bool CPFormViewArrayDataSaver::SaveValues()
{
    CPPreferences* preferences = GetPreferences();
    if (!preferences)
        return true;
    bool written = true;
    for (unsigned int n = 1; n <= GetNumItems(); ++n) {
        CPFormViewArrayDataItem item;
        GetArrayItem(n, &item);
        switch (item.valueType) {
            case kCPFormValueText: written = preferences->WritePreference(item.key, item.textValue) && written; break;
            case kCPFormValueNumber: written = preferences->WritePreference(item.key, item.numValue) && written; break;
            case kCPFormValueInteger:
                written = preferences->WritePreference(item.key, static_cast<int>(item.longValue)) && written;
                break;
            case kCPFormValueBool:
                written = preferences->WritePreference(item.key, item.boolValue != 0) && written;
                break;
            default: break;
        }
    }
    return written;
}

// Archives ------------------------------------------------------------------------

CPFormViewArrayDataSaver::Archive& CPFormViewArrayDataSaver::ArchiveAt(int index)
{
    if (index < 1 || static_cast<std::size_t>(index) > mArchives.size())
        throw CPException(kCPIndexOutOfRange);
    return mArchives[static_cast<std::size_t>(index) - 1];
}

int CPFormViewArrayDataSaver::GetNbOfArchives()
{
    return static_cast<int>(mArchives.size());
}

unsigned char* CPFormViewArrayDataSaver::GetNthArchiveName(int index, unsigned char* name)
{
    CPCopyTextOrEmpty(ArchiveAt(index).name, name);
    return name;
}

void CPFormViewArrayDataSaver::RemoveNthArchive(int index)
{
    ArchiveAt(index);
    mArchives.erase(mArchives.begin() + (index - 1));
}

int CPFormViewArrayDataSaver::SaveToArchive(const unsigned char* name)
{
    unsigned char sought[256];
    CPCopyTextOrEmpty(name, sought);
    for (std::size_t i = 0; i < mArchives.size(); ++i) {
        if (CPStrEqual(sought, mArchives[i].name, false)) {
            SaveToArchive(static_cast<int>(i + 1));
            return static_cast<int>(i + 1);
        }
    }
    Archive archive;
    CPCopyTextOrEmpty(sought, archive.name);
    archive.values = std::make_unique<ValueTable>(kTableGrowth);
    archive.values->LoadArray(*this);
    mArchives.push_back(std::move(archive));
    return static_cast<int>(mArchives.size());
}

void CPFormViewArrayDataSaver::SaveToArchive(int index)
{
    Archive& archive = ArchiveAt(index);
    if (!archive.values)
        archive.values = std::make_unique<ValueTable>(kTableGrowth);
    archive.values->Clear();
    archive.values->LoadArray(*this);
}

void CPFormViewArrayDataSaver::LoadFromArchive(int index)
{
    Archive& archive = ArchiveAt(index);
    if (!archive.values)
        return;
    Clear();
    LoadArray(*archive.values);
}

std::vector<unsigned char> CPFormViewArrayDataSaver::EncodeArchive(const unsigned char* name, const ValueTable& values)
{
    std::vector<unsigned char> bytes;
    const unsigned int count = values.GetNumItems();
    bytes.reserve(1 + (name ? name[0] : 0) + 8 + std::size_t{count} * kCPFormValueRecordSize);
    bytes.push_back(name ? name[0] : 0);
    if (name)
        bytes.insert(bytes.end(), name + 1, name + 1 + name[0]);
    PutLittle32(bytes, count);
    PutLittle32(bytes, static_cast<std::uint32_t>(kCPFormValueRecordSize));
    for (unsigned int n = 1; n <= count; ++n) {
        CPFormViewArrayDataItem item;
        values.GetArrayItem(n, &item);
        PutRecord(bytes, item);
    }
    return bytes;
}

void CPFormViewArrayDataSaver::DecodeArchive(const unsigned char* bytes, std::size_t size, unsigned char* name,
                                             ValueTable& values)
{
    values.Clear();
    name[0] = 0;
    if (size == 0)
        return;
    // A name cut short keeps the characters that are there.
    const std::size_t nameLength = std::min<std::size_t>(bytes[0], size - 1);
    name[0] = static_cast<unsigned char>(nameLength);
    std::memcpy(name + 1, bytes + 1, nameLength);
    std::size_t at = 1 + nameLength;
    if (nameLength < bytes[0] || size - at < 8)
        return;
    const std::uint32_t count = GetLittle32(bytes + at);
    const std::uint32_t recordSize = GetLittle32(bytes + at + 4);
    at += 8;
    if (recordSize != kCPFormValueRecordSize || std::uint64_t{count} * recordSize > size - at)
        return;
    for (std::uint32_t n = 0; n < count; ++n, at += kCPFormValueRecordSize)
        values.AddItem(GetRecord(bytes + at));
}

void CPFormViewArrayDataSaver::LoadArchives(const unsigned char* baseName)
{
    mArchives.clear();
    CPPreferences* preferences = GetPreferences();
    if (!preferences)
        return;
    unsigned char key[256];
    KeyWithSuffix(baseName, "_Count", key);
    int count = 0;
    preferences->ReadPreference(key, 0, &count);
    for (int i = 1; i <= count; ++i) {
        KeyWithSuffix(baseName, "_" + std::to_string(i), key);
        CPStackHandle data(preferences->ReadPreference(key));
        Handle handle = data;
        if (!handle)
            continue;
        Archive archive;
        archive.values = std::make_unique<ValueTable>(kTableGrowth);
        const long size = CPGetHandleSize(handle);
        DecodeArchive(reinterpret_cast<const unsigned char*>(*handle), size > 0 ? static_cast<std::size_t>(size) : 0,
                      archive.name, *archive.values);
        mArchives.push_back(std::move(archive));
    }
}

bool CPFormViewArrayDataSaver::SaveArchives(const unsigned char* baseName)
{
    CPPreferences* preferences = GetPreferences();
    if (!preferences)
        return true;
    unsigned char key[256];
    KeyWithSuffix(baseName, "_Count", key);
    bool written = preferences->WritePreference(key, static_cast<int>(mArchives.size()));
    for (std::size_t i = 0; i < mArchives.size(); ++i) {
        if (!mArchives[i].values)
            continue;
        const std::vector<unsigned char> bytes = EncodeArchive(mArchives[i].name, *mArchives[i].values);
        KeyWithSuffix(baseName, "_" + std::to_string(i + 1), key);
        written = preferences->WritePreference(key, bytes.data(), static_cast<unsigned int>(bytes.size())) && written;
    }
    return written;
}
