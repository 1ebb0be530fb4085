#pragma once
// A resource storage kept in a property-list dictionary, in memory or bound
// to a property-list file that it rewrites whole. The stored layout:
//
//   top dictionary   "CATE" (the set's type as four characters) -> set
//   set dictionary   "128", "-3" (the record's ID in decimal)   -> record
//   record           "id" integer, "name" string, "data" data (the bytes as
//                    the set encoded them), "size" integer (the byte count
//                    given when written), "encoding" dictionary of three
//                    integers "int" (1 little-, 2 big-endian), "str" (1 Mac
//                    Roman, 2 Windows, 3 UTF-8, 4 Unicode), "date" (1 from
//                    1904, 2 from 1970)
//
// Records are written in the machine's little-endian order; each keeps the
// encoding it was written in, which is what reading reports, so a file
// holding records of another byte order still reads correctly. The set
// reference is the set dictionary itself. Missing records read as size 0,
// an empty name, ID 0, or change nothing; nothing throws.

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceStorage.h"
#include "framework/plist/CPPropertyList.h"

inline constexpr const char* CocoaResourceSetKeyID = "id";
inline constexpr const char* CocoaResourceSetKeyName = "name";
inline constexpr const char* CocoaResourceSetKeyData = "data";
inline constexpr const char* CocoaResourceSetKeySize = "size";
inline constexpr const char* CocoaResourceSetKeyEncoding = "encoding";
inline constexpr const char* CocoaResourceSetEncodingKeyInteger = "int";
inline constexpr const char* CocoaResourceSetEncodingKeyString = "str";
inline constexpr const char* CocoaResourceSetEncodingKeyDate = "date";

class CocoaResourceStorage : public CPResourceStorage {
public:
    // Neither dictionary nor file: one must be given before sets are opened.
    explicit CocoaResourceStorage(bool saveOnChange = false);
    // A null dictionary starts an empty one.
    CocoaResourceStorage(CPPlistDictionaryRef dictionary, bool saveOnChange);
    CocoaResourceStorage(const std::filesystem::path& file, bool saveOnChange);
    ~CocoaResourceStorage() override;
    CocoaResourceStorage(const CocoaResourceStorage&) = delete;
    CocoaResourceStorage& operator=(const CocoaResourceStorage&) = delete;

    void SetDictionary(CPPlistDictionaryRef dictionary);
    // Binds the storage to the file and replaces the content by the file's
    // (empty when the file is missing). A file that exists but cannot be
    // read is never written over: saving it fails until another file is set.
    void SetURL(const std::filesystem::path& file);
    void SetFileSpec(const CPFileSpec& spec);
    const CPPlistDictionaryRef& GetDictionary() const { return mDictionary; }

    bool IsDirty() const { return mDirty; }
    void SetDirty(bool dirty) { mDirty = dirty; }
    // Returns the previous flag; turning it on saves a dirty storage.
    bool SetSaveOnChange(bool saveOnChange);
    // Writes the bound file (through a temporary file). A failure is logged
    // and leaves the storage dirty.
    void Save();
    // Writes that file, keeping the bound one; false when it failed.
    bool Save(const CPFileSpec& spec);

    unsigned long long OpenResourceSet(unsigned int type) override;
    void CloseResourceSet(unsigned long long ref) override;
    void GetEncoding(CPDataEncoding* encoding) override;
    short GetUniqueID(unsigned long long ref) override;
    bool ResourceExists(unsigned long long ref, short id) override;
    bool ResourceExists(unsigned long long ref, const unsigned char* name) override;
    // Replaces a record of the same ID; the position receives the set's count.
    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override;
    void RemoveResource(unsigned long long ref, short id) override;
    short GetResourcesCount(unsigned long long ref) override;
    // The stored "size", never more than the length of the stored data (a
    // damaged file cannot make callers allocate what is not there).
    unsigned int GetResourceSize(unsigned long long ref, short id) override;
    // Copies at most `length` bytes and returns the stored size, bounded as
    // GetResourceSize bounds it.
    unsigned int GetResource(unsigned long long ref, short id, CPDataEncoding* encoding, void* buffer,
                             unsigned int length) override;
    unsigned char* GetResourceName(unsigned long long ref, short id, unsigned char* name) override;
    short GetResourceID(unsigned long long ref, const unsigned char* name) override;
    // In the dictionary's key order, which additions and removals change.
    short GetNthResource(unsigned long long ref, short n) override;
    void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                     unsigned int size) override;
    void SetResourceName(unsigned long long ref, short id, const unsigned char* name) override;

    // The last ID GetUniqueID gave for the set (0 when none); kept in memory
    // only.
    virtual short GetLastUniqueID(unsigned long long ref);
    virtual void SetLastUniqueID(unsigned long long ref, short id);
    // Marks the storage dirty, and saves when asked to on every change.
    virtual void ResourcesChanged();

private:
    void ReplaceContent(CPPlistDictionaryRef dictionary);

    CPPlistDictionaryRef mDictionary;
    std::filesystem::path mFile;
    bool mFileUnreadable = false;
    std::unordered_map<unsigned long long, short> mLastUniqueIDs;
    // The IDs of the set enumerated last, in key order, so that walking a
    // set by index stays linear; forgotten on every change.
    unsigned long long mEnumeratedSet = 0;
    std::vector<short> mEnumeratedIDs;
    bool mSaveOnChange = false;
    bool mDirty = false;
};
