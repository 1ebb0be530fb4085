#pragma once
// A region of a parsed page's raw content: it starts just after the tag of
// one page item (a cell, a row, a table) and ends at the tag of a later item,
// or where its own content closes. It gives the region's text, with its tags
// left out or kept, and lists the few inline tags found in it.

#include "framework/core/CPCollections.h"
#include "framework/core/CPMemory.h"
#include "framework/internet/CPHtmlUtils.h"
#include "framework/persistence/CPFileUtils.h"

#include <cstdint>

class CPHtmlWebPage;
class CPStream;

enum CPHtmlDataItemType : unsigned char {
    kCPHtmlNoData = 0,
    kCPHtmlSpanData = 1,
    kCPHtmlFontData = 2,
    kCPHtmlBoldData = 3,
    kCPHtmlItalicData = 4,
    kCPHtmlListData = 5,
    kCPHtmlFrameData = 6,
};

// One inline tag. Texts: a font's face and color, a frame's name and source,
// as written (quotes included).
struct CPHtmlDataItem {
    CPHtmlDataItem() = default;
    CPHtmlDataItem(CPHtmlDataItemType type, std::int32_t level, std::uint32_t position);

    CPHtmlDataItemType fType = kCPHtmlNoData;
    std::int32_t fLevel = 0;
    std::uint32_t fPosition = 0;  // in the page content, just after the ">"
    unsigned char fText1[256] = {};
    unsigned char fText2[256] = {};
};

// One attribute, its value held in up to four parts of 255 bytes.
struct CPHtmlDataOption {
    CPHtmlDataOption() = default;
    explicit CPHtmlDataOption(const unsigned char* name);

    unsigned char fName[256] = {};
    unsigned char fValue[4][256] = {};
};

class CPHtmlWebData {
public:
    // From just after item `firstItem` to just after item `lastItem`; a last
    // index of 0 reaches the item after the first, or the end of the content
    // when the first is the last item. The page must outlive the region.
    CPHtmlWebData(CPHtmlWebPage& page, std::uint32_t firstItem, std::uint32_t lastItem);
    CPHtmlWebData(const CPHtmlWebData&) = delete;
    CPHtmlWebData& operator=(const CPHtmlWebData&) = delete;
    virtual ~CPHtmlWebData() = default;

    // Lists the inline tags and cuts the region where its own content
    // closes; false without page content.
    virtual bool Parse();
    virtual std::int32_t GetNbOfItems() const;
    // 1-based; an index outside the list throws CPException 7.
    virtual void GetItem(std::int32_t index, CPHtmlDataItem* out) const;
    virtual void ResetMarker();
    virtual void SetMarker(std::int32_t marker);
    // As the page's search by count, over the inline tags.
    virtual bool SetMarker(CPHtmlDataItemType type, std::int32_t count, CPHtmlMove move);
    virtual std::int32_t GetMarker() const;
    // A line per inline tag, CR alone at its end.
    virtual void SaveItems(CPStream& stream);
    virtual void SaveItems(const CPFileSpec& file);

    // The text of the region (index 0) or of inline tag `index` up to the
    // next one at its level, at most 32,767 bytes of it looked at. Without
    // `keepTags` the tags and their brackets are left out. As a string (its
    // first 255 bytes), or in a new handle that the caller owns.
    unsigned char* GetData(std::int32_t index, unsigned char* out, bool keepTags) const;
    Handle GetData(std::int32_t index, bool keepTags) const;

    std::uint32_t GetStart() const { return mStart; }
    std::uint32_t GetLength() const { return mLength; }

private:
    // Calls `sink` with each run of kept bytes of the span.
    template <class Sink>
    void ReadText(std::int32_t index, bool keepTags, Sink&& sink) const;

    CPHtmlWebPage* mPage;  // not owned
    std::uint32_t mStart = 0;
    std::uint32_t mLength = 0;
    CPArray_T<CPHtmlDataItem> mItems{5};
    std::int32_t mMarker = 0;
};

// Replaces `items` by the inline tags of `size` bytes of region that starts
// at offset `start` of its page; gives the offset where the region's own
// content closes (a closing tag at depth 0), or `size`.
std::uint32_t CPHtmlDataParser(std::uint32_t start, const void* data, std::uint32_t size,
                               CPArray_T<CPHtmlDataItem>& items);

// The attribute list of a tag (the type is not used): the tokenizer's rules,
// the value in the first part.
void CPHtmlDataOptionsParser(CPHtmlDataItemType type, const unsigned char* text, CPArray_T<CPHtmlDataOption>& list);
// The same from a text of any length: a name ends at "=" or a space, a value
// at a space outside double quotes or at its closing quote; a value longer
// than 255 bytes goes on in the next parts, up to four.
void CPHtmlDataOptionsParser(CPHtmlDataItemType type, Handle text, CPArray_T<CPHtmlDataOption>& list);
// The first part of the value of the first attribute of that name, as
// written; `out` is untouched when there is none.
bool CPHtmlDataOptionFinder(const CPArray_T<CPHtmlDataOption>& list, const unsigned char* name, unsigned char* out);
