/*
 * Converts a column record between its form in memory and its form in storage. Encode turns the
 * title into the storage encoding and then swaps the 16-bit fields where the byte order calls for
 * it; Decode undoes both. Each works in place, so an encoded item must be decoded before its
 * fields are read again, and neither may run twice in a row.
 */
#include "framework/lists/CPListHeaderItem.h"

#include <cstring>

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataUtils.h"

namespace {

// The longest prefix of a converted title that fits the record's field
// without splitting a character of the target encoding.
unsigned char FittingLength(const unsigned char* text, CPDataStringEncoding encoding)
{
    // A two-byte UTF-8 character on bytes 32 and 33 makes text[33] a continuation byte, so the
    // length drops to 31 and the character goes entirely.
    unsigned char length = text[0];
    if (length <= kCPColumnRecordTitleMax)
        return length;
    length = kCPColumnRecordTitleMax;
    if (encoding == kCPUTF8Strings) {
        // When the first byte left out continues a sequence, leave out the
        // whole sequence.
        while (length > 0 && (text[length + 1] & 0xC0) == 0x80)
            --length;
    } else if (encoding == kCPUnicodeStrings) {
        length &= ~1;
    }
    return length;
}

void ConvertTitle(unsigned char* title, const CPDataEncoding& encoding, bool toStorage)
{
    // A stored length byte above the field's size is read as the full field.
    unsigned char text[256] = {};
    // The conversion runs in a 256-byte buffer because a title can grow past the record's 32 bytes
    // before it is cut.
    text[0] = title[0] > kCPColumnRecordTitleMax ? kCPColumnRecordTitleMax : title[0];
    std::memcpy(text + 1, title + 1, text[0]);
    if (toStorage)
        CPEncodeString(text, encoding);
    else
        CPDecodeString(text, encoding);
    const unsigned char length = FittingLength(text, toStorage ? encoding.fStringEncoding : kCPMacRomanStrings);
    // Clearing the whole field first keeps the tail of a longer earlier title out of the stored
    // bytes.
    std::memset(title, 0, sizeof(CPListHeaderItem::title));
    title[0] = length;
    std::memcpy(title + 1, text + 1, length);
}

void SwapFields(CPListHeaderItem& item)
{
    item.columnId = CPByteSwap(item.columnId);
    item.width = CPByteSwap(item.width);
    item.wantedWidth = CPByteSwap(item.wantedWidth);
    item.min = CPByteSwap(item.min);
    item.max = CPByteSwap(item.max);
    item.style = CPByteSwap(item.style);
}

}  // namespace

CPListHeaderItem::CPListHeaderItem()
{
    // This zeroes the pads too, so no stray memory reaches storage.
    std::memset(this, 0, sizeof *this);
}

CPListHeaderItem::CPListHeaderItem(CPListHeaderColumnID id, bool isVisible, short columnWidth, short minWidth,
                                   short maxWidth, const unsigned char* columnTitle, CPListHeaderStyle columnStyle)
    : CPListHeaderItem()
{
    columnId = id;
    visible = isVisible ? 1 : 0;
    width = columnWidth;
    wantedWidth = columnWidth;
    min = minWidth;
    max = maxWidth;
    if (columnTitle)
        CPStrCopy(columnTitle, title, kCPColumnRecordTitleMax);
    style = columnStyle;
}

void CPListHeaderItem::Encode(const CPDataEncoding& encoding)
{
    ConvertTitle(title, encoding, true);
    if (CPNeedByteSwapping(encoding))
        SwapFields(*this);
}

void CPListHeaderItem::Decode(const CPDataEncoding& encoding)
{
    if (CPNeedByteSwapping(encoding))
        SwapFields(*this);
    ConvertTitle(title, encoding, false);
}
