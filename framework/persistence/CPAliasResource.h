#pragma once
// References from a document to outside files (attachments, linked files),
// kept as records of the document's own resource storage so they travel
// with it. Two forms, chosen by the mode the document declares:
//
// mode 1 (any mode but 2): a fixed 'FILR' record per reference, pointing
//   to a platform alias record in the 'alis' set. Alias records written by
//   the original platform are read for what they hold in the clear (the
//   file's name, its path, the levels to the common folder); new and
//   refreshed references keep their path in an 'FSPC' record under the
//   same ID, the mode 2 form, and leave has-alias as it was.
// mode 2: one 'FSPC' record per reference, named with the file's name,
//   holding the keyed archive (CPKeyedArchive.h) of a dictionary of texts:
//     "relativeTo"  "baseURL" or "absoluteURL"
//     "baseURL"     the base folder's path (relative form only)
//     "URL"         the path below the base folder, or the full path
//   A file is relative when its path continues the base folder's path
//   with a "/"; a relative reference is looked for first in the document's
//   current folder, then in the stored base folder.

#include <cstddef>
#include <cstdint>

#include "framework/persistence/CPDataUtils.h"
#include "framework/persistence/CPResourceSet.h"

class CPFileSpec;

inline constexpr unsigned int kCPAliasResourceType = 'FILR';
inline constexpr unsigned int kCPAliasDataType = 'alis';
inline constexpr unsigned int kCPFileSpecResourceType = 'FSPC';
inline constexpr int kCPAliasMode = 1;
inline constexpr int kCPFileSpecMode = 2;

// Keys and values of the mode 2 dictionary.
inline constexpr char kCPAliasRelativeToKey[] = "relativeTo";
inline constexpr char kCPAliasBaseURLKey[] = "baseURL";
inline constexpr char kCPAliasURLKey[] = "URL";
inline constexpr char kCPAliasRelativeValue[] = "baseURL";
inline constexpr char kCPAliasAbsoluteValue[] = "absoluteURL";

// The mode 1 record. The creator and type codes stay in the memory order
// of the processor that wrote them, whatever the encoding: only the alias
// ID is converted.
struct __attribute__((packed)) CPAliasResource {
    unsigned char fReserved[70] = {};
    std::uint32_t fCreator = 0;
    std::uint32_t fType = 0;
    std::uint8_t fHasAlias = 0;  // 1 when fAliasID names an 'alis' record
    std::uint8_t fFiller = 0;
    std::int16_t fAliasID = 0;

    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);
    void ByteSwap();
};
static_assert(sizeof(CPAliasResource) == 82);
static_assert(offsetof(CPAliasResource, fCreator) == 70);
static_assert(offsetof(CPAliasResource, fType) == 74);
static_assert(offsetof(CPAliasResource, fHasAlias) == 78);
static_assert(offsetof(CPAliasResource, fAliasID) == 80);

// The 'FILR' set.
class CPAliasResourceSet : public CPResourceSet_T<CPAliasResource> {
public:
    explicit CPAliasResourceSet(CPResourceStorage& storage);

    using CPResourceSet_T<CPAliasResource>::EncodeResource;
    using CPResourceSet_T<CPAliasResource>::DecodeResource;
    void EncodeResource(short id, CPAliasResource* record, const CPDataEncoding& encoding) override;
    void DecodeResource(short id, CPAliasResource* record, const CPDataEncoding& encoding) override;
};

// `base` is the document (or null), `file` the referenced file. Storage
// failures are thrown; the answers are as each function says.

// A new reference under a new unique ID, written into *id; true.
bool CPMakeAliasResource(CPFileSpec* base, CPFileSpec& file, CPResourceStorage& storage, short* id, int mode);
// Makes or replaces the reference under `id`; true.
bool CPMakeAliasResourceWithID(CPFileSpec* base, CPFileSpec& file, CPResourceStorage& storage, short id, int mode);
bool CPAliasResourceIsPresent(CPResourceStorage& storage, short id, int mode);
// Points the reference at `file`: mode 2 makes it when absent; mode 1
// answers false, making nothing, when there is no 'FILR' record.
bool CPUpdateAliasResource(CPResourceStorage& storage, short id, CPFileSpec* base, CPFileSpec& file, int mode);
// True with *result set when the file is found, or chosen by the user when
// `askUser` allows asking; *result is left alone otherwise. Mode 1 brings
// the reference up to date with what was found.
bool CPResolveAliasResource(CPResourceStorage& storage, short id, bool askUser, unsigned char* prompt,
                            unsigned int* fileTypes, short typeCount, CPFileSpec* base, CPFileSpec* result, int mode);
// True when a reference was removed (with its alias data in mode 1).
bool CPDeleteAliasResource(CPResourceStorage& storage, short id, int mode);
