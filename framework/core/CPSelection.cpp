#include "framework/core/CPSelection.h"

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

namespace {

// Lists and ranges inside items deeper than this are not accepted.
constexpr int kMaxNesting = 8;

CPSelectionService* gSelectionService = nullptr;

[[noreturn]] void Damaged()
{
    throw CPException(kCPDamagedSelection, kCPFrameworkErrorList, kCPResourceErrorMessage);
}

CPSelectionService& Service()
{
    if (gSelectionService == nullptr)
        throw std::logic_error("no selection service installed for a foreign text or a date formula");
    return *gSelectionService;
}

// Bytes of the block, as an offset type that cannot overflow.
long BlockSize(Handle block)
{
    const long size = CPGetHandleSize(block);
    if (size > INT_MAX)
        Damaged();
    return size;
}

// Throws unless `count` bytes from `offset` lie within the first `limit`
// bytes of the block; returns the offset after them.
int Within(int offset, uint64_t count, long limit)
{
    if (offset < 0 || static_cast<uint64_t>(offset) + count > static_cast<uint64_t>(limit))
        Damaged();
    return static_cast<int>(offset + count);
}

template <class T>
T Read(Handle block, const CPDataEncoding& encoding, int* offset)
{
    const int next = Within(*offset, sizeof(T), BlockSize(block));
    T record;
    std::memcpy(&record, *block + *offset, sizeof record);
    record.Decode(encoding);
    *offset = next;
    return record;
}

template <class T>
void Write(Handle block, const CPDataEncoding& encoding, int offset, T record)
{
    Within(offset, sizeof(T), BlockSize(block));
    record.Encode(encoding);
    std::memcpy(*block + offset, &record, sizeof record);
}

// Disposes a handle being built unless it is released to the caller.
class NewHandle {
public:
    NewHandle(const void* data, long size) : mHandle(CPNewHandle(data, size)) {}
    ~NewHandle()
    {
        if (mHandle)
            CPDisposeHandle(mHandle);
    }
    NewHandle(const NewHandle&) = delete;
    NewHandle& operator=(const NewHandle&) = delete;
    operator Handle() const { return mHandle; }
    Handle Release()
    {
        Handle handle = mHandle;
        mHandle = nullptr;
        return handle;
    }

private:
    Handle mHandle;
};

template <class T>
Handle NewParamHandle(CPSelectionParamType type, T header, const CPDataEncoding& encoding)
{
    CPSelectionParam param{0, type, sizeof(T)};
    param.Encode(encoding);
    NewHandle handle(&param, sizeof param);
    header.Encode(encoding);
    CPAddToHandle(handle, &header, sizeof header);
    return handle.Release();
}

// Appends `item` to the content of the list or range parameter in `param`.
void AddToParam(Handle param, const CPDataEncoding& encoding, CPSelectionParamType type, Handle item)
{
    int offset = 0;
    CPSelectionParam header = Read<CPSelectionParam>(param, encoding, &offset);
    const long itemSize = CPGetHandleSize(item);
    if (header.type != type || itemSize < static_cast<long>(sizeof(CPSelectionParam)) ||
        header.size + static_cast<uint64_t>(itemSize) > UINT32_MAX)
        Damaged();
    if (type == kCPSelectionList) {
        CPSelectionListHeader list = Read<CPSelectionListHeader>(param, encoding, &offset);
        if (list.count == UINT16_MAX)
            Damaged();
        ++list.count;
        Write(param, encoding, sizeof header, list);
    }
    CPAddToHandle(param, item);
    header.size += static_cast<uint32_t>(itemSize);
    Write(param, encoding, 0, header);
}

// The content of a framework type must have its own size.
bool ContentFits(Handle block, const CPSelectionParam& param, int content)
{
    switch (param.type) {
        case kCPSelectionDate: return param.size == 4;
        case kCPSelectionCents:
        case kCPSelectionAmount: return param.size == 8;
        case kCPSelectionText:
            // Texts of a range lie in fixed fields: the length byte must fit
            // the content, which may run on past the text.
            return param.size >= 1 && static_cast<unsigned char>((*block)[content]) + 1u <= param.size;
        default: return true;
    }
}

// Checks the parameter at `*offset`, which must end within `limit`, and
// moves past it. Items of lists and bounds of ranges are checked likewise,
// and must fill their parameter's content exactly.
bool IsValidParam(Handle block, const CPDataEncoding& encoding, int* offset, long limit, int depth)
{
    if (*offset < 0 || *offset + static_cast<long>(sizeof(CPSelectionParam)) > limit)
        return false;
    const CPSelectionParam param = Read<CPSelectionParam>(block, encoding, offset);
    const int content = *offset;
    if (param.reserved != 0 || static_cast<uint64_t>(content) + param.size > static_cast<uint64_t>(limit))
        return false;
    const long end = content + static_cast<long>(param.size);
    *offset = static_cast<int>(end);
    if (!ContentFits(block, param, content))
        return false;
    if (param.type != kCPSelectionList && param.type != kCPSelectionRange)
        return true;
    if (depth == kMaxNesting)
        return false;

    int inner = content;
    int count = 2;
    if (param.type == kCPSelectionList) {
        if (param.size < sizeof(CPSelectionListHeader))
            return false;
        const CPSelectionListHeader list = Read<CPSelectionListHeader>(block, encoding, &inner);
        if (list.reserved != 0)
            return false;
        count = list.count;
    } else {
        if (param.size < sizeof(CPSelectionRangeHeader))
            return false;
        if (Read<CPSelectionRangeHeader>(block, encoding, &inner).reserved != 0)
            return false;
    }
    for (int i = 0; i < count; ++i)
        if (!IsValidParam(block, encoding, &inner, end, depth + 1))
            return false;
    return inner == end;
}

// Calls back for one parameter whose header was read, then sets the offset
// after its content whatever the callback read.
bool CallBack(const CPSelectionParam& param, int* offset, long limit, unsigned char flag,
              CPSelectionComparator comparator, void* object, void* context, Handle block,
              const CPDataEncoding& encoding, short property, CPSelectionCallback callback)
{
    const int end = Within(*offset, param.size, limit);
    CPSelectionParam copy = param;
    const bool result = callback(object, context, block, encoding, property, flag, comparator, &copy, offset);
    *offset = end;
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------
// Records

void CPSelection::Encode(const CPDataEncoding& encoding)
{
    count = CPEncodeNumber(count, encoding);
}

void CPSelection::Decode(const CPDataEncoding& encoding)
{
    count = CPDecodeNumber(count, encoding);
}

void CPSelectionParam::Encode(const CPDataEncoding& encoding)
{
    size = CPEncodeNumber(size, encoding);
}

void CPSelectionParam::Decode(const CPDataEncoding& encoding)
{
    size = CPDecodeNumber(size, encoding);
}

void CPSelectionCriteria::Encode(const CPDataEncoding& encoding)
{
    property = CPEncodeNumber(property, encoding);
    param.Encode(encoding);
}

void CPSelectionCriteria::Decode(const CPDataEncoding& encoding)
{
    property = CPDecodeNumber(property, encoding);
    param.Decode(encoding);
}

void CPSelectionListHeader::Encode(const CPDataEncoding& encoding)
{
    count = CPEncodeNumber(count, encoding);
}

void CPSelectionListHeader::Decode(const CPDataEncoding& encoding)
{
    count = CPDecodeNumber(count, encoding);
}

void EndianComp_Swap(void* amount)
{
    uint32_t halves[2];
    std::memcpy(halves, amount, sizeof halves);
    halves[0] = CPByteSwap(halves[0]);
    halves[1] = CPByteSwap(halves[1]);
    std::memcpy(amount, halves, sizeof halves);
}

CPSelectionService* CPSetSelectionService(CPSelectionService* service)
{
    CPSelectionService* previous = gSelectionService;
    gSelectionService = service;
    return previous;
}

// ---------------------------------------------------------------------------
// Building

Handle NewSelection(const CPDataEncoding& encoding)
{
    CPSelection header{0, 0, 0};
    header.Encode(encoding);
    return CPNewHandle(&header, sizeof header);
}

Handle NewSelectionParam(CPSelectionParamType type, const void* content, unsigned int size,
                         const CPDataEncoding& encoding)
{
    CPSelectionParam header{0, type, size};
    header.Encode(encoding);
    NewHandle param(&header, sizeof header);
    CPAddToHandle(param, content, static_cast<long>(size));
    return param.Release();
}

Handle NewSelectionParam(CPSelectionParamType type, Handle content, const CPDataEncoding& encoding)
{
    const long size = CPGetHandleSize(content);
    if (size > static_cast<long>(UINT32_MAX))
        Damaged();
    CPSelectionParam header{0, type, static_cast<uint32_t>(size)};
    header.Encode(encoding);
    NewHandle param(&header, sizeof header);
    if (content)
        CPAddToHandle(param, content);
    return param.Release();
}

Handle NewSelectionList(CPSelectionListOperator op, const CPDataEncoding& encoding)
{
    return NewParamHandle(kCPSelectionList, CPSelectionListHeader{0, op, 0}, encoding);
}

void AddSelectionParamToList(Handle list, const CPDataEncoding& encoding, Handle item)
{
    AddToParam(list, encoding, kCPSelectionList, item);
}

Handle NewSelectionRange(bool flag, const CPDataEncoding& encoding)
{
    return NewParamHandle(kCPSelectionRange, CPSelectionRangeHeader{0, static_cast<unsigned char>(flag ? 1 : 0)},
                          encoding);
}

void AddSelectionParamToRange(Handle range, const CPDataEncoding& encoding, Handle bound)
{
    AddToParam(range, encoding, kCPSelectionRange, bound);
}

Handle NewSelectionCriteria(CPSelectionOperator op, short property, bool negate, CPSelectionComparator comparator,
                            Handle param, const CPDataEncoding& encoding)
{
    CPSelectionCriteria head{0, op, property, static_cast<unsigned char>(negate ? 1 : 0), comparator, {}};
    head.Encode(encoding);
    NewHandle criteria(&head, kCPSelectionCriteriaHeadSize);
    CPAddToHandle(criteria, param);
    return criteria.Release();
}

void AddCriteriaToSelection(Handle selection, const CPDataEncoding& encoding, Handle criteria)
{
    int offset = 0;
    CPSelection header = Read<CPSelection>(selection, encoding, &offset);
    if (header.count == UINT16_MAX)
        Damaged();
    CPAddToHandle(selection, criteria);
    ++header.count;
    Write(selection, encoding, 0, header);
}

// ---------------------------------------------------------------------------
// Reading

bool GetSelection(Handle selection, const CPDataEncoding& encoding, CPSelection* header, int* offset)
{
    if (selection == nullptr || CPGetHandleSize(selection) < static_cast<long>(sizeof(CPSelection)))
        return false;
    *offset = 0;
    *header = Read<CPSelection>(selection, encoding, offset);
    return true;
}

void GetSelectionCriteria(Handle selection, const CPDataEncoding& encoding, CPSelectionCriteria* criteria, int* offset)
{
    *criteria = Read<CPSelectionCriteria>(selection, encoding, offset);
}

void GetSelectionParam(Handle selection, const CPDataEncoding& encoding, CPSelectionParam* param, int* offset)
{
    *param = Read<CPSelectionParam>(selection, encoding, offset);
}

void GetSelectionListHeader(Handle selection, const CPDataEncoding& encoding, CPSelectionListHeader* header,
                            int* offset)
{
    *header = Read<CPSelectionListHeader>(selection, encoding, offset);
}

void GetSelectionRangeHeader(Handle selection, const CPDataEncoding& encoding, CPSelectionRangeHeader* header,
                             int* offset)
{
    *header = Read<CPSelectionRangeHeader>(selection, encoding, offset);
}

void JumpSelectionParamContent(Handle selection, const CPDataEncoding&, const CPSelectionParam& param, int* offset)
{
    *offset = Within(*offset, param.size, BlockSize(selection));
}

void JumpSelectionParam(Handle selection, const CPDataEncoding& encoding, int* offset)
{
    const CPSelectionParam param = Read<CPSelectionParam>(selection, encoding, offset);
    JumpSelectionParamContent(selection, encoding, param, offset);
}

void GetSelectionParamContent(Handle selection, const CPDataEncoding&, const CPSelectionParam& param,
                              CPSelectionParamType type, void* buffer, unsigned int size, int* offset)
{
    const int end = Within(*offset, param.size, BlockSize(selection));
    if (buffer != nullptr && param.type == type)
        std::memcpy(buffer, *selection + *offset, size < param.size ? size : static_cast<uint32_t>(param.size));
    *offset = end;
}

Handle GetSelectionParamContent(Handle selection, const CPDataEncoding&, const CPSelectionParam& param, int* offset)
{
    const int end = Within(*offset, param.size, BlockSize(selection));
    Handle content = CPNewHandle(*selection + *offset, static_cast<long>(param.size));
    *offset = end;
    return content;
}

void GetSelectionParamString(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                             unsigned char* text, short size, int* offset)
{
    if (param.type == kCPSelectionText) {
        // The length byte must lie in the block and agree with the content size.
        Within(*offset, 1, BlockSize(selection));
        if (!ContentFits(selection, param, *offset))
            Damaged();
    }
    text[0] = 0;
    GetSelectionParamContent(selection, encoding, param, kCPSelectionText, text, static_cast<unsigned int>(size),
                             offset);
    // A text longer than the buffer keeps what the buffer holds.
    if (size > 0 && text[0] > size - 1)
        text[0] = static_cast<unsigned char>(size - 1);
    if (text[0] != 0 && encoding.fStringEncoding != kCPMacRomanStrings)
        Service().DecodeString(text, encoding);
}

double GetSelectionParamMontant(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                                int* offset)
{
    if ((param.type == kCPSelectionCents || param.type == kCPSelectionAmount) && param.size != 8)
        Damaged();
    unsigned char bytes[8] = {};
    GetSelectionParamContent(selection, encoding, param, param.type, bytes, sizeof bytes, offset);
    if (param.type == kCPSelectionAmount) {
        double amount;
        std::memcpy(&amount, bytes, sizeof amount);
        return CPDecodeNumber(amount, encoding);
    }
    if (param.type != kCPSelectionCents)
        return 0;
    if (CPNeedByteSwapping(encoding))
        EndianComp_Swap(bytes);
    comp cents;
    std::memcpy(&cents.hi, bytes, 4);
    std::memcpy(&cents.lo, bytes + 4, 4);
    return CentsToFrancs(CompToNum(cents));
}

CPDate GetSelectionParamDate(Handle selection, const CPDataEncoding& encoding, const CPSelectionParam& param,
                             int* offset)
{
    if (param.type == kCPSelectionText) {
        unsigned char text[256];
        GetSelectionParamString(selection, encoding, param, text, sizeof text, offset);
        if (gSelectionService)
            return gSelectionService->EvaluateSelectionDate(text);
        // Without the formulas, a plain date text can still be read.
        CPDate date = 0;
        if (CPIsValidDateStr(text) && CPStrToDate(text, &date, false))
            return date;
        return Service().EvaluateSelectionDate(text);
    }
    if (param.type == kCPSelectionDate && param.size != 4)
        Damaged();
    CPDate date = 0;
    GetSelectionParamContent(selection, encoding, param, kCPSelectionDate, &date, sizeof date, offset);
    if (param.type != kCPSelectionDate)
        return 0;
    date = CPDecodeNumber(date, encoding);
    return encoding.fDateEncoding == kCP1904Dates ? date : Service().DecodeDate(date, encoding);
}

// ---------------------------------------------------------------------------
// Searching and editing

bool FindSelectionCriteria(Handle selection, const CPDataEncoding& encoding, short property,
                           CPSelectionCriteria* criteria, int* offset)
{
    CPSelection header;
    int at = 0;
    if (!GetSelection(selection, encoding, &header, &at))
        return false;
    for (int i = 0; i < header.count; ++i) {
        GetSelectionCriteria(selection, encoding, criteria, &at);
        if (criteria->property == property) {
            *offset = at;
            return true;
        }
        JumpSelectionParamContent(selection, encoding, criteria->param, &at);
    }
    return false;
}

void RemoveSelectionCriteria(Handle selection, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                             int offset)
{
    int at = 0;
    CPSelection header = Read<CPSelection>(selection, encoding, &at);
    const long size = BlockSize(selection);
    const int start = offset - static_cast<int>(sizeof(CPSelectionCriteria));
    if (header.count == 0 || start < static_cast<int>(sizeof(CPSelection)))
        Damaged();
    const int end = Within(offset, criteria.param.size, size);
    std::memmove(*selection + start, *selection + end, static_cast<std::size_t>(size - end));
    CPSetHandleSize(selection, size - (end - start));
    --header.count;
    Write(selection, encoding, 0, header);
}

bool IsValidSelection(Handle selection, const CPDataEncoding& encoding, bool* unused)
{
    if (unused)
        *unused = false;
    CPSelection header;
    int offset = 0;
    if (!GetSelection(selection, encoding, &header, &offset) || header.version != 0)
        return false;
    const long size = BlockSize(selection);
    for (int i = 0; i < header.count; ++i) {
        if (offset + static_cast<long>(sizeof(CPSelectionCriteria)) > size)
            return false;
        if (static_cast<unsigned char>((*selection)[offset]) != 0)
            return false;
        offset += static_cast<int>(kCPSelectionCriteriaHeadSize);
        if (!IsValidParam(selection, encoding, &offset, size, 0))
            return false;
    }
    return true;
}

bool ApplySelection(void* object, void* context, Handle selection, const CPDataEncoding& encoding, CPSelection header,
                    int offset, CPSelectionCallback callback)
{
    const long size = BlockSize(selection);
    bool result = true;
    for (int i = 0; i < header.count; ++i) {
        CPSelectionCriteria criteria;
        GetSelectionCriteria(selection, encoding, &criteria, &offset);
        const int end = Within(offset, criteria.param.size, size);
        const CPSelectionOperator op = criteria.op;
        const short property = criteria.property;

        bool value;
        if (i > 0 && (op == kCPSelectionOr ? result : (op == kCPSelectionAnd || op == kCPSelectionAndNot) && !result)) {
            // The outcome is already decided: the content is skipped.
            value = op == kCPSelectionOr;
        } else if (criteria.param.type == kCPSelectionList) {
            const CPSelectionListHeader list = Read<CPSelectionListHeader>(selection, encoding, &offset);
            const bool any = list.op == kCPSelectionListAny;
            // An empty list: all of no items succeed, none of them is one success.
            value = !any;
            for (int item = 0; item < list.count; ++item) {
                const CPSelectionParam param = Read<CPSelectionParam>(selection, encoding, &offset);
                value = CallBack(param, &offset, end, criteria.negate, criteria.comparator, object, context, selection,
                                 encoding, property, callback);
                if (value == any)
                    break;
            }
        } else if (criteria.param.type == kCPSelectionRange) {
            const bool flag = Read<CPSelectionRangeHeader>(selection, encoding, &offset).flag != 0;
            const CPSelectionParam lower = Read<CPSelectionParam>(selection, encoding, &offset);
            value = CallBack(lower, &offset, end, 0, flag ? kCPSelectionUpperBound : kCPSelectionLowerBound, object,
                             context, selection, encoding, property, callback);
            if (value) {
                const CPSelectionParam upper = Read<CPSelectionParam>(selection, encoding, &offset);
                value = CallBack(upper, &offset, end, 1, flag ? kCPSelectionLowerBound : kCPSelectionUpperBound, object,
                                 context, selection, encoding, property, callback);
            }
            if (criteria.negate)
                value = !value;
        } else {
            value = CallBack(criteria.param, &offset, end, criteria.negate, criteria.comparator, object, context,
                             selection, encoding, property, callback);
        }
        offset = end;

        switch (op) {
            case kCPSelectionAnd: result = i == 0 ? value : result && value; break;
            case kCPSelectionOr: result = i == 0 ? value : result || value; break;
            case kCPSelectionAndNot: result = i == 0 ? !value : result && !value; break;
            default: break;  // an unknown operator leaves the result as it is
        }
    }
    return result;
}
