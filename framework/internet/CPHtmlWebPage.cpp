#include "framework/internet/CPHtmlWebPage.h"

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPHtmlWebData.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"

#include <algorithm>
#include <string_view>

namespace {

// A deeper item is indented no further in the items log; its level field
// still gives the whole depth.
constexpr std::int32_t kMostLogIndent = 255;

void WritePageField(CPTabCrStream& out, std::string_view text, bool endOfRecord)
{
    out.WriteField(text, endOfRecord);
}

void WritePageField(CPTabCrStream& out, const unsigned char* text, bool endOfRecord)
{
    out.WriteField(text, endOfRecord);
}

void WritePageNumber(CPTabCrStream& out, std::int32_t value)
{
    unsigned char text[256];
    out.WriteField(CPLongToString(value, text), false);
}

}  // namespace

void CPHtmlSaveTextFile(const CPFileSpec& file, CPHandleStream& text)
{
    CPFileStream stream(file);
    stream.Create('ttxt', 'TEXT', true, false);
    stream.Open(kCPWriteAccess);
    stream.WriteHandleStream(text);
    stream.Close();
}

CPHtmlWebPage::CPHtmlWebPage() = default;

CPHtmlWebPage::CPHtmlWebPage(const CPFileSpec& file)
{
    SetContent(file);
}

CPHtmlWebPage::CPHtmlWebPage(Handle content) : mContent(content) {}

CPHtmlWebPage::~CPHtmlWebPage()
{
    if (mContent)
        CPDisposeHandle(mContent);
}

unsigned char* CPHtmlWebPage::GetUrl(unsigned char* out) const
{
    return CPStrCopy(mAddress, out);
}

unsigned char* CPHtmlWebPage::GetRefUrl(unsigned char* out) const
{
    const short slash = CPStrPos(mAddress, static_cast<unsigned char>('/'), true);
    return CPStrCopy(mAddress, out, slash);
}

void CPHtmlWebPage::GetProperties(CPArray_T<CPHtmlPageProp>& out) const
{
    out.Clear();
    out.LoadArray(mProperties);
}

void CPHtmlWebPage::SetContent(const CPFileSpec& file)
{
    CPFileStream stream(file);
    stream.Open(kCPReadAccess);
    const unsigned int length = stream.GetLength();
    CPStackHandle bytes(static_cast<long>(length));
    if (length > 0)
        stream.ReadData(*static_cast<Handle>(bytes), length);
    stream.Close();

    unsigned char address[256];
    if (!CPFileSpecToString(file, address, false))
        CPStrClear(address);
    CPArray_T<CPHtmlPageProp> none;
    TakeContent(CPNewHandle(static_cast<Handle>(bytes)), address, none);
    mItems.Clear();
}

void CPHtmlWebPage::SetContent(const CPHtmlWebSession& session, const unsigned char* address, Handle content)
{
    CPArray_T<CPHtmlPageProp> properties{5};
    session.GetProperties(properties);
    TakeContent(content, address, properties);
}

void CPHtmlWebPage::TakeContent(Handle content, const unsigned char* address,
                                const CPArray_T<CPHtmlPageProp>& properties)
{
    if (mContent && mContent != content)
        CPDisposeHandle(mContent);
    mContent = content;
    CPStrCopy(address, mAddress);
    mProperties.Clear();
    mProperties.LoadArray(properties);
}

unsigned char* CPHtmlWebPage::GetContent(unsigned char* out) const
{
    return CPSetPascalBytes(out, ContentBytes(), std::min<std::uint32_t>(ContentSize(), 255));
}

const unsigned char* CPHtmlWebPage::ContentBytes() const
{
    return mContent ? reinterpret_cast<const unsigned char*>(*mContent) : nullptr;
}

std::uint32_t CPHtmlWebPage::ContentSize() const
{
    return static_cast<std::uint32_t>(CPGetHandleSize(mContent));
}

bool CPHtmlWebPage::Parse()
{
    if (!mContent)
        return false;
    CPHtmlItemsParser(ContentBytes(), ContentSize(), mItems);
    return true;
}

std::int32_t CPHtmlWebPage::GetNbOfItems() const
{
    return mItems.GetCount();
}

void CPHtmlWebPage::GetItem(std::int32_t index, CPHtmlParserItem* out) const
{
    mItems.GetItem(index, out);
}

unsigned char* CPHtmlWebPage::CellText(std::int32_t index, unsigned char* out)
{
    CPHtmlWebData cell(*this, static_cast<std::uint32_t>(index), 0);
    if (!cell.Parse())
        return CPStrClear(out);
    return cell.GetData(0, out, false);
}

bool CPHtmlWebPage::IsSearchedItem(std::int32_t index, const CPHtmlParserItem& item, CPHtmlFindTest test,
                                   const unsigned char* text, bool byName)
{
    unsigned char itemText[256];
    if (byName)
        item.GetName(itemText);
    else if (item.fType == kCPHtmlHeaderCellItem || item.fType == kCPHtmlDataCellItem)
        CellText(index, itemText);
    else
        item.GetValue(itemText, kCPHtmlMainValue);
    if (itemText[0] == 0)
        return false;
    switch (test) {
    case kCPHtmlEqual:
        return CPStrEqual(itemText, text, false);
    case kCPHtmlNotEqual:
        return !CPStrEqual(itemText, text, false);
    case kCPHtmlBeginsWith:
        CPStrSetLength(itemText, std::min<short>(itemText[0], text[0]));
        return CPStrEqual(itemText, text, false);
    case kCPHtmlContains:
        return CPStrPos(itemText, text, false) != 0;
    }
    return false;
}

void CPHtmlWebPage::ResetMarker()
{
    mMarker = 1;
}

void CPHtmlWebPage::SetMarker(std::int32_t marker)
{
    mMarker = marker;
}

std::int32_t CPHtmlWebPage::GetMarker() const
{
    return mMarker;
}

bool CPHtmlWebPage::SetMarker(CPHtmlParserItemType type, std::int32_t count, CPHtmlMove move)
{
    const std::int32_t found = CPHtmlFindByCount(
        mItems.GetCount(), mMarker, count, move, [this](std::int32_t i) { return mItems.GetLevel(i); },
        [this, type](std::int32_t i) { return mItems.GetType(i) == type; });
    if (found != 0)
        mMarker = found;
    return found != 0;
}

bool CPHtmlWebPage::SetMarker(CPHtmlParserItemType type, CPHtmlFindTest test, const unsigned char* text, bool byName,
                              CPHtmlMove move)
{
    CPHtmlParserItem item;
    const std::int32_t found = CPHtmlFindInScope(
        mItems.GetCount(), mMarker, move, [this](std::int32_t i) { return mItems.GetLevel(i); },
        [&](std::int32_t i) {
            if (mItems.GetType(i) != type)
                return false;
            mItems.GetItem(i, &item);
            return IsSearchedItem(i, item, test, text, byName);
        });
    if (found != 0)
        mMarker = found;
    return found != 0;
}

void CPHtmlWebPage::SaveContent(CPStream& stream)
{
    stream.WriteHandle(mContent, CPDataEncoding());
}

void CPHtmlWebPage::SaveContent(const CPFileSpec& file)
{
    CPHandleStream text(true, true);
    SaveContent(text);
    CPHtmlSaveTextFile(file, text);
}

void CPHtmlWebPage::SaveProperties(CPStream& stream)
{
    CPTabCrStream out(&stream, true);
    const unsigned int count = mProperties.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        const auto* property = static_cast<const CPHtmlPageProp*>(mProperties.ItemAddress(i));
        unsigned char name[256] = {1, 0xA5};
        CPStrConcat(name, property->fName);
        out.WriteField(name, false);
        out.WriteField(property->fValue, true);
    }
}

void CPHtmlWebPage::SaveProperties(const CPFileSpec& file)
{
    CPHandleStream text(true, true);
    SaveProperties(text);
    CPHtmlSaveTextFile(file, text);
}

void CPHtmlWebPage::SaveItems(CPStream& stream)
{
    CPTabCrStream out(&stream, true);
    const std::int32_t count = GetNbOfItems();
    const std::string indents(kMostLogIndent, '\t');
    CPHtmlParserItem item;
    for (std::int32_t i = 1; i <= count; ++i) {
        mItems.GetItem(i, &item);
        WritePageNumber(out, i);
        WritePageNumber(out, item.fLevel);
        const std::int32_t indent = std::clamp<std::int32_t>(item.fLevel, 0, kMostLogIndent);
        stream.WriteData(indents.data(), static_cast<unsigned int>(indent));
        unsigned char text[256];
        switch (item.fType) {
        case kCPHtmlPageItem:
            WritePageField(out, "Page", true);
            break;
        case kCPHtmlFrameSetItem:
            WritePageField(out, "FrameSet", true);
            break;
        case kCPHtmlFrameItem:
            WritePageField(out, "Frame", false);
            WritePageField(out, item.fText1, false);
            WritePageField(out, item.fText2, true);
            break;
        case kCPHtmlFormItem:
            WritePageField(out, "Form", false);
            WritePageField(out, item.fText2, false);
            WritePageField(out, item.fText3, false);
            WritePageField(out, item.fText4, false);
            WritePageField(out, item.fText1, true);
            break;
        case kCPHtmlTableItem:
            WritePageField(out, "Table", true);
            break;
        case kCPHtmlHeaderCellItem:
        case kCPHtmlDataCellItem:
            WritePageField(out, item.fType == kCPHtmlHeaderCellItem ? "Header" : "Data", false);
            WritePageField(out, CellText(i, text), true);
            break;
        case kCPHtmlRowItem:
            WritePageField(out, "Row", true);
            break;
        case kCPHtmlLinkItem:
            WritePageField(out, "Link", false);
            WritePageField(out, item.fText2, false);
            WritePageField(out, item.fText1, false);
            WritePageField(out, item.fText3, true);
            break;
        case kCPHtmlImageItem:
            WritePageField(out, "Image", false);
            WritePageField(out, item.fText1, false);
            WritePageField(out, item.fText2, true);
            break;
        case kCPHtmlInputFieldItem:
            WritePageField(out, "Input", false);
            WritePageField(out, item.fText1, false);
            WritePageField(out, item.fText2, false);
            WritePageField(out, item.fText3, false);
            WritePageField(out, item.fFlag ? "Checked" : "", true);
            break;
        case kCPHtmlSelectItem:
            WritePageField(out, "Select", false);
            WritePageField(out, item.fText1, true);
            break;
        case kCPHtmlOptionItem:
            WritePageField(out, "Option", false);
            WritePageField(out, item.fText1, false);
            WritePageField(out, item.fText2, false);
            WritePageField(out, item.fFlag ? "Selected" : "", true);
            break;
        default:
            WritePageField(out, "Undefined", true);
            break;
        }
    }
}

void CPHtmlWebPage::SaveItems(const CPFileSpec& file)
{
    CPHandleStream text(true, true);
    SaveItems(text);
    CPHtmlSaveTextFile(file, text);
}

bool CPHtmlWebPage::IsTheSamePage(const CPHtmlWebPage& other) const
{
    return mContent == other.mContent;
}
