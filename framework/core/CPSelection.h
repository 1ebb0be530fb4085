#pragma once
// Stored selection criteria: one variable-length block in a memory handle,
// kept as a record and exchanged between platforms, that decides whether an
// object (an operation, a split line, an invoice) is selected.
//
// Block: a header, then its criteria. A criterion is a 6-byte head followed
// by one parameter, a 6-byte header and exactly `size` bytes of content.
// Multi-byte integers are in the integer order of the block's encoding;
// single bytes are never swapped and reserved bytes are 0.
//
//   header     version (0) | reserved | criteria count (16)
//   criterion  reserved | operator | property (16, signed) | negate (0/1) | comparator
//   parameter  reserved | type | content size (32)
//   list       reserved | list operator | item count (16), then the items,
//              each a complete parameter; the size covers header and items
//   range      reserved | range flag, then the lower and the upper bound,
//              each a complete parameter
//
// The framework gives meaning to lists, ranges, dates (7: 32 bits in the
// block's date origin), amounts in cents (8: signed 64 bits as two 32-bit
// halves, high half first), texts (9: length byte and characters in the
// block's text encoding) and amounts as doubles (11). Every other type, the
// properties and the comparators are the caller's, through the callback.
//
// Every reader checks what it reads against the end of the block and throws
// kCPDamagedSelection for a block that is not well formed.

#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"

#include <cstddef>
#include <cstdint>

struct CPDataEncoding;

enum CPSelectionOperator : unsigned char { kCPSelectionAnd = 0, kCPSelectionOr = 1, kCPSelectionAndNot = 2 };
enum CPSelectionListOperator : unsigned char { kCPSelectionListAll = 0, kCPSelectionListAny = 1 };
// Passed to the callback as it stands. The framework itself uses only the
// two below: a range compares its lower bound with 2 and its upper bound
// with 3, the other way round when its flag is set.
enum CPSelectionComparator : unsigned char { kCPSelectionLowerBound = 2, kCPSelectionUpperBound = 3 };
enum CPSelectionParamType : unsigned char {
    kCPSelectionList = 1,
    kCPSelectionRange = 2,
    kCPSelectionDate = 7,
    kCPSelectionCents = 8,
    kCPSelectionText = 9,
    kCPSelectionAmount = 11
};

// Code of the CPException thrown for a damaged block.
inline constexpr short kCPDamagedSelection = 7;

#pragma pack(push, 1)

struct CPSelection {
    unsigned char version;
    unsigned char reserved;
    uint16_t count;

    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);
};
static_assert(sizeof(CPSelection) == 4);
static_assert(offsetof(CPSelection, count) == 2);

struct CPSelectionParam {
    unsigned char reserved;
    CPSelectionParamType type;
    uint32_t size;  // bytes of content that follow

    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);
};
static_assert(sizeof(CPSelectionParam) == 6);
static_assert(offsetof(CPSelectionParam, type) == 1);
static_assert(offsetof(CPSelectionParam, size) == 2);

// A criterion as read back: its 6-byte head and its parameter's header.
struct CPSelectionCriteria {
    unsigned char reserved;
    CPSelectionOperator op;
    int16_t property;
    unsigned char negate;
    CPSelectionComparator comparator;
    CPSelectionParam param;

    // Both swap the parameter header too.
    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);
};
inline constexpr std::size_t kCPSelectionCriteriaHeadSize = 6;
static_assert(sizeof(CPSelectionCriteria) == 12);
static_assert(offsetof(CPSelectionCriteria, property) == 2);
static_assert(offsetof(CPSelectionCriteria, negate) == 4);
static_assert(offsetof(CPSelectionCriteria, comparator) == 5);
static_assert(offsetof(CPSelectionCriteria, param) == kCPSelectionCriteriaHeadSize);

struct CPSelectionListHeader {
    unsigned char reserved;
    CPSelectionListOperator op;
    uint16_t count;

    void Encode(const CPDataEncoding& encoding);
    void Decode(const CPDataEncoding& encoding);
};
static_assert(sizeof(CPSelectionListHeader) == 4);
static_assert(offsetof(CPSelectionListHeader, count) == 2);

struct CPSelectionRangeHeader {
    unsigned char reserved;
    unsigned char flag;

    void Encode(const CPDataEncoding&) {}
    void Decode(const CPDataEncoding&) {}
};
static_assert(sizeof(CPSelectionRangeHeader) == 2);

#pragma pack(pop)

// Reverses the bytes of each 32-bit half of an 8-byte amount in cents.
void EndianComp_Swap(void* amount);

// What reading a block needs of the layers above the core: texts in a
// foreign encoding, dates of another origin, and date formulas. The
// languages layer gives the implementation (CPFormuleSelectionService),
// installed at start-up. Without one, native texts and dates and plain
// date texts are still read; anything else throws.
class CPSelectionService {
public:
    virtual ~CPSelectionService() = default;
    virtual unsigned char* DecodeString(unsigned char* text, const CPDataEncoding& from) = 0;
    virtual CPDate DecodeDate(CPDate date, const CPDataEncoding& from) = 0;
    // A date text, or a date formula; the current date when it is neither.
    virtual CPDate EvaluateSelectionDate(const unsigned char* text) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
CPSelectionService* CPSetSelectionService(CPSelectionService* service);

// Building. New... returns a new handle owned by the caller; Add... copies
// the added bytes and leaves the added handle to the caller.
Handle NewSelection(const CPDataEncoding& encoding);
// A parameter whose content is a copy of the given bytes, already in the
// block's encoding.
Handle NewSelectionParam(CPSelectionParamType type, const void* content, unsigned int size,
                         const CPDataEncoding& encoding);
Handle NewSelectionParam(CPSelectionParamType type, Handle content, const CPDataEncoding& encoding);
Handle NewSelectionList(CPSelectionListOperator op, const CPDataEncoding& encoding);
void AddSelectionParamToList(Handle list, const CPDataEncoding& encoding, Handle item);
Handle NewSelectionRange(bool flag, const CPDataEncoding& encoding);
// The lower bound first, then the upper one.
void AddSelectionParamToRange(Handle range, const CPDataEncoding& encoding, Handle bound);
Handle NewSelectionCriteria(CPSelectionOperator op, short property, bool negate, CPSelectionComparator comparator,
                            Handle param, const CPDataEncoding& encoding);
void AddCriteriaToSelection(Handle selection, const CPDataEncoding& encoding, Handle criteria);

// Reading. Each reader reads at `*offset` (bytes from the start of the
// block), decodes and moves the offset past what it read.
// False for a null handle or one shorter than a header; the offset becomes 4.
bool GetSelection(Handle selection, const CPDataEncoding& encoding, CPSelection* header, int* offset);
void GetSelectionCriteria(Handle selection, const CPDataEncoding& encoding, CPSelectionCriteria* criteria, int* offset);
void GetSelectionParam(Handle selection, const CPDataEncoding& encoding, CPSelectionParam* param, int* offset);
void GetSelectionListHeader(Handle selection, const CPDataEncoding& encoding, CPSelectionListHeader* header,
                            int* offset);
void GetSelectionRangeHeader(Handle selection, const CPDataEncoding& encoding, CPSelectionRangeHeader* header,
                             int* offset);
// Skips the content of a parameter whose header was read.
void JumpSelectionParamContent(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                               int* offset);
// Reads a parameter header and skips its content.
void JumpSelectionParam(Handle selection, const CPDataEncoding& encoding, int* offset);
// Copies min(size, content size) bytes of content when `buffer` is given and
// the parameter has the type asked for; always moves past the content.
void GetSelectionParamContent(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                              CPSelectionParamType type, void* buffer, unsigned int size, int* offset);
// A new handle, owned by the caller, holding the whole content.
Handle GetSelectionParamContent(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                                int* offset);
// A text (type 9) into `text`, a length-prefixed buffer of `size` bytes,
// converted to Mac Roman.
void GetSelectionParamString(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                             unsigned char* text, short size, int* offset);
// Type 8 (whole cents, exactly divided by 100) or 11; 0 for other types.
double GetSelectionParamMontant(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                                int* offset);
// Type 7 in the 1904 origin, or type 9 read as a date text or formula; 0 for
// other types.
CPDate GetSelectionParamDate(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                             int* offset);

// The first criterion on `property`, the offset left just after its 12
// bytes; false when there is none or the handle is null.
bool FindSelectionCriteria(Handle selection, const CPDataEncoding& encoding, short property,
                           CPSelectionCriteria* criteria, int* offset);
// Removes the criterion whose 12 bytes end at `offset` (as
// FindSelectionCriteria leaves it).
void RemoveSelectionCriteria(Handle selection, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                             int offset);

// Whether the block is well formed, every size, count and item within it;
// `unused` is always set to false.
bool IsValidSelection(Handle selection, const CPDataEncoding& encoding, bool* unused);

// Decides one parameter for one object. It is called with the parameter's
// header read and the offset at its content, which it reads or skips. For
// plain criteria and list items `flag` is the negate flag, which the
// callback applies itself; for range bounds it is 0 for the lower and 1 for
// the upper bound.
using CPSelectionCallback = bool (*)(void* object, void* context, Handle selection, const CPDataEncoding& encoding,
                                     short property, unsigned char flag, CPSelectionComparator comparator,
                                     CPSelectionParam* param, int* offset);

// Evaluates the block for `object`, from the header read by GetSelection
// and the offset after it. Criteria combine from left to right without
// precedence; a block without criteria selects every object.
bool ApplySelection(void* object, void* context, Handle selection, const CPDataEncoding& encoding, CPSelection header,
                    int offset, CPSelectionCallback callback);
