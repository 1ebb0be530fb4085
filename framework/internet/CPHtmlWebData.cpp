#include "framework/internet/CPHtmlWebData.h"

#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPHtmlWebPage.h"
#include "framework/persistence/CPFormattedStream.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The most bytes of a region's text that are looked at.
constexpr std::uint32_t kMostRegionTextBytes = 32767;

inline void AppendRegionByte(unsigned char* text, unsigned char c)
{
    if (text[0] < kCPStrMaxLength)
        text[++text[0]] = c;
}

inline bool IsScriptWord(const unsigned char* bytes)
{
    static constexpr char kWord[] = "script";
    for (int i = 0; i < 6; ++i) {
        const unsigned char c = bytes[i];
        if ((c >= 'A' && c <= 'Z' ? c + 32 : c) != static_cast<unsigned char>(kWord[i]))
            return false;
    }
    return true;
}

struct InlineTag {
    const char* word;
    CPHtmlDataItemType type;
};

constexpr InlineTag kInlineTags[] = {
    {"b", kCPHtmlBoldData},  {"i", kCPHtmlItalicData}, {"font", kCPHtmlFontData},
    {"span", kCPHtmlSpanData}, {"li", kCPHtmlListData},  {"frame", kCPHtmlFrameData},
};

void AddDataOption(const unsigned char* name, const unsigned char* value, void* context)
{
    CPHtmlDataOption option(name);
    CPStrCopy(value, option.fValue[0]);
    static_cast<CPArray_T<CPHtmlDataOption>*>(context)->AddItem(option);
}

// The end of one tag inside a region: the inline tags become items, every
// other tag moves the depth.
void EndRegionTag(const unsigned char* name, const unsigned char* attributes, std::uint32_t position,
                  std::int32_t& depth, CPArray_T<CPHtmlDataOption>& options, CPArray_T<CPHtmlDataItem>& items)
{
    options.Clear();
    for (const InlineTag& tag : kInlineTags) {
        if (!CPHtmlNameIs(name, tag.word))
            continue;
        const bool frame = tag.type == kCPHtmlFrameData;
        CPHtmlDataItem item(tag.type, frame ? depth : depth++, position);
        if (tag.type == kCPHtmlFontData || frame) {
            CPHtmlDataOptionsParser(tag.type, attributes, options);
            unsigned char key[256];
            CPHtmlDataOptionFinder(options, CPSetPascalBytes(key, frame ? "name" : "face"), item.fText1);
            CPHtmlDataOptionFinder(options, CPSetPascalBytes(key, frame ? "src" : "color"), item.fText2);
        }
        items.AddItem(item);
        return;
    }
    if (name[0] > 0 && name[1] == '/')
        --depth;
    else
        ++depth;
}

}  // namespace

CPHtmlDataItem::CPHtmlDataItem(CPHtmlDataItemType type, std::int32_t level, std::uint32_t position)
    : fType(type), fLevel(level), fPosition(position)
{
}

CPHtmlDataOption::CPHtmlDataOption(const unsigned char* name)
{
    CPStrCopy(name, fName);
}

std::uint32_t CPHtmlDataParser(std::uint32_t start, const void* data, std::uint32_t size,
                               CPArray_T<CPHtmlDataItem>& items)
{
    items.Clear();
    if (data == nullptr)
        return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::int32_t depth = 0;
    bool inComment = false;
    bool inScript = false;
    bool inTag = false;
    bool readingName = false;
    unsigned char name[256] = {};
    unsigned char attributes[256] = {};
    CPArray_T<CPHtmlDataOption> options(5);
    for (std::uint32_t p = 0; p < size; ++p) {
        const unsigned char c = bytes[p];
        if (c == ' ') {
            if (inTag && !inComment && !inScript) {
                if (readingName)
                    readingName = false;
                else
                    AppendRegionByte(attributes, c);
            }
        } else if (c == '<') {
            if (inComment || inScript)
                continue;
            const std::uint32_t after = size - p - 1;
            if (after >= 3 && bytes[p + 1] == '!' && bytes[p + 2] == '-' && bytes[p + 3] == '-') {
                inComment = true;
            } else if (after >= 6 && IsScriptWord(bytes + p + 1)) {
                inScript = true;
            } else if (after >= 1 && bytes[p + 1] == '/' && depth == 0) {
                return p;  // the region's own content closes here
            } else {
                inTag = true;
                readingName = true;
                name[0] = 0;
                attributes[0] = 0;
            }
        } else if (c == '>') {
            if (inComment) {
                if (p >= 2 && bytes[p - 1] == '-' && bytes[p - 2] == '-')
                    inComment = false;
            } else if (inScript && p >= 7 && bytes[p - 7] == '/' && IsScriptWord(bytes + p - 6)) {
                inScript = false;
            } else if (inTag) {
                EndRegionTag(name, attributes, start + p + 1, depth, options, items);
                inTag = false;
            }
        } else if (inTag && !inComment && !inScript) {
            AppendRegionByte(readingName ? name : attributes, c);
        }
    }
    return size;
}

void CPHtmlDataOptionsParser(CPHtmlDataItemType, const unsigned char* text, CPArray_T<CPHtmlDataOption>& list)
{
    list.Clear();
    CPHtmlScanAttributes(text, &AddDataOption, &list);
}

void CPHtmlDataOptionsParser(CPHtmlDataItemType, Handle text, CPArray_T<CPHtmlDataOption>& list)
{
    list.Clear();
    if (!text)
        return;
    const std::string_view all(*text, static_cast<std::size_t>(CPGetHandleSize(text)));
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < all.size() && all[i] == ' ')
            ++i;
    };
    skipSpaces();
    while (i < all.size()) {
        const std::size_t nameStart = i;
        while (i < all.size() && all[i] != '=' && all[i] != ' ')
            ++i;
        unsigned char name[256];
        CPSetPascalBytes(name, all.substr(nameStart, i - nameStart));
        CPStrRemoveSpaces(name);
        CPHtmlDataOption option(name);
        if (i < all.size() && all[i] == '=') {
            ++i;
            const std::size_t valueStart = i;
            bool inQuotes = false;
            for (; i < all.size(); ++i) {
                if (all[i] == '"') {
                    if (inQuotes) {
                        ++i;  // the closing quote belongs to the value
                        break;
                    }
                    inQuotes = true;
                } else if (all[i] == ' ' && !inQuotes) {
                    break;
                }
            }
            std::string_view value = all.substr(valueStart, i - valueStart);
            for (auto& part : option.fValue) {
                CPSetPascalBytes(part, value);
                value.remove_prefix(part[0]);
            }
        }
        list.AddItem(option);
        skipSpaces();
    }
}

bool CPHtmlDataOptionFinder(const CPArray_T<CPHtmlDataOption>& list, const unsigned char* name, unsigned char* out)
{
    const unsigned int count = list.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        const auto* option = static_cast<const CPHtmlDataOption*>(list.ItemAddress(i));
        if (!CPHtmlSameName(option->fName, name))
            continue;
        CPStrCopy(option->fValue[0], out);
        return true;
    }
    return false;
}

CPHtmlWebData::CPHtmlWebData(CPHtmlWebPage& page, std::uint32_t firstItem, std::uint32_t lastItem)
    : mPage(&page)
{
    const std::uint32_t size = page.ContentSize();
    if (page.ContentBytes() == nullptr)
        return;
    const auto count = static_cast<std::uint32_t>(page.GetNbOfItems());
    CPHtmlParserItem item;
    page.GetItem(static_cast<std::int32_t>(firstItem), &item);
    mStart = std::min(item.fPosition, size);
    std::uint32_t end = size;
    if (lastItem != 0 && lastItem <= count) {
        page.GetItem(static_cast<std::int32_t>(lastItem), &item);
        end = item.fPosition;
    } else if (lastItem == 0 && firstItem < count) {
        page.GetItem(static_cast<std::int32_t>(firstItem + 1), &item);
        end = item.fPosition;
    }
    // A last item before the first one gives an empty region, not one that
    // runs past the content.
    mLength = end > mStart ? std::min(end, size) - mStart : 0;
}

bool CPHtmlWebData::Parse()
{
    const unsigned char* content = mPage->ContentBytes();
    if (content == nullptr)
        return false;
    mLength = CPHtmlDataParser(mStart, content + mStart, mLength, mItems);
    return true;
}

std::int32_t CPHtmlWebData::GetNbOfItems() const
{
    return static_cast<std::int32_t>(mItems.GetNumItems());
}

void CPHtmlWebData::GetItem(std::int32_t index, CPHtmlDataItem* out) const
{
    if (index < 1)
        throw CPException(7);
    mItems.GetArrayItem(static_cast<unsigned int>(index), out);
}

void CPHtmlWebData::ResetMarker()
{
    mMarker = 1;
}

void CPHtmlWebData::SetMarker(std::int32_t marker)
{
    mMarker = marker;
}

std::int32_t CPHtmlWebData::GetMarker() const
{
    return mMarker;
}

bool CPHtmlWebData::SetMarker(CPHtmlDataItemType type, std::int32_t count, CPHtmlMove move)
{
    return CPHtmlMarkByCount(mItems, mMarker, type, count, move);
}

void CPHtmlWebData::SaveItems(CPStream& stream)
{
    CPTabCrStream out(&stream, true);
    const std::int32_t count = GetNbOfItems();
    for (std::int32_t i = 1; i <= count; ++i) {
        const auto& item = *static_cast<const CPHtmlDataItem*>(mItems.ItemAddress(i));
        unsigned char number[256];
        out.WriteField(CPLongToString(item.fLevel, number), false);
        out.WriteField(CPLongToString(static_cast<std::int32_t>(item.fPosition), number), false);
        switch (item.fType) {
        case kCPHtmlSpanData:
            out.WriteField("Span", true);
            break;
        case kCPHtmlFontData:
            out.WriteField("Font", false);
            out.WriteField(item.fText1, false);
            out.WriteField(item.fText2, true);
            break;
        case kCPHtmlBoldData:
            out.WriteField("Bold", true);
            break;
        case kCPHtmlItalicData:
            out.WriteField("Italic", true);
            break;
        case kCPHtmlListData:
            out.WriteField("List", true);
            break;
        default:
            out.WriteField("Undefined", true);
            break;
        }
    }
}

void CPHtmlWebData::SaveItems(const CPFileSpec& file)
{
    CPHandleStream text(true, true);
    SaveItems(text);
    CPHtmlSaveTextFile(file, text);
}

template <class Sink>
void CPHtmlWebData::ReadText(std::int32_t index, bool keepTags, Sink&& sink) const
{
    const unsigned char* content = mPage->ContentBytes();
    if (content == nullptr)
        return;
    std::uint32_t from = mStart;
    std::uint32_t to = mStart + mLength;
    if (index != 0) {
        CPHtmlDataItem item;
        GetItem(index, &item);
        from = item.fPosition;
        const std::int32_t count = GetNbOfItems();
        for (std::int32_t i = index + 1; i <= count; ++i) {
            const auto* next = static_cast<const CPHtmlDataItem*>(mItems.ItemAddress(i));
            if (next->fLevel == item.fLevel) {
                to = next->fPosition;
                break;
            }
        }
    }
    // Positions come from the parse of the same content; never trust them
    // past its end.
    to = std::min(to, mPage->ContentSize());
    if (from >= to)
        return;
    to = std::min(to, from + kMostRegionTextBytes);
    if (keepTags) {
        sink(content + from, to - from);
        return;
    }
    bool inTag = false;
    std::uint32_t run = from;
    for (std::uint32_t p = from; p < to; ++p) {
        const unsigned char c = content[p];
        if (c == '<' && !inTag) {
            if (!sink(content + run, p - run))
                return;
            inTag = true;
        } else if (c == '>' && inTag) {
            inTag = false;
            run = p + 1;
        }
    }
    if (!inTag)
        sink(content + run, to - run);
}

unsigned char* CPHtmlWebData::GetData(std::int32_t index, unsigned char* out, bool keepTags) const
{
    CPStrClear(out);
    ReadText(index, keepTags, [out](const unsigned char* bytes, std::uint32_t count) {
        const std::uint32_t room = kCPStrMaxLength - out[0];
        const std::uint32_t taken = std::min(room, count);
        std::copy(bytes, bytes + taken, out + 1 + out[0]);
        out[0] = static_cast<unsigned char>(out[0] + taken);
        return out[0] < kCPStrMaxLength;
    });
    return out;
}

Handle CPHtmlWebData::GetData(std::int32_t index, bool keepTags) const
{
    std::string text;
    ReadText(index, keepTags, [&text](const unsigned char* bytes, std::uint32_t count) {
        text.append(reinterpret_cast<const char*>(bytes), count);
        return true;
    });
    return CPNewHandle(text.data(), static_cast<long>(text.size()));
}
