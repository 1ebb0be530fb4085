// The text, document and picture items of document descriptions.

#include "framework/languages/CPDocMakerItems.h"

#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/languages/CPDocMaker.h"
#include "framework/persistence/CPFileStream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace {

// Draws the items of a document description: a line of text, a picture, or a page of a PDF file.
// The maker creates an item, hands it one option at a time through SetProperty, and then calls
// Draw. Text resolves its style and draws itself. Pictures and documents share a base that finds
// the file in its folder, works out position and repetition, and calls OpenFile, DrawTile and
// CloseFile of the derived item in that order. Placement is computed in long and held to 16 bits
// when a Rect is made.
constexpr unsigned int kPDFType = 'PDF ';
// The count that INF stands for. A written 65535 means the same, and Place allows no larger count
// in either direction.
constexpr long kRepeatAsOftenAsFits = 0xFFFF;

bool IsExactly(const unsigned char* text, std::string_view word)
{
    // The length byte is compared first, so memcmp reads no further than the text goes. Unlike
    // CPDocMakerIs, this comparison depends on case.
    return text[0] == word.size() && std::memcmp(text + 1, word.data(), word.size()) == 0;
}

long Number(const unsigned char* value)
{
    return CPStringToLong(value);
}

// Division rounding down, for placements left of zero.
long HalfRoundingDown(long value)
{
    // Plain division rounds towards zero and would give -1 for -3; this gives -2, so centring
    // moves evenly as the value passes zero.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// Division rounding towards minus infinity, for a positive divisor.
long FloorDiv(long value, long divisor)
{
    // With a divisor of 10, -1 gives -1, -10 gives -1 and -11 gives -2. The tile range in Place
    // relies on this for starts beyond the area's edge.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

bool Meets(const Rect& r, const Rect& area)
{
    // Touching edges count as meeting: a rectangle whose right equals the area's left passes. The
    // tile range in Place is worked out to agree with this.
    return r.right >= area.left && r.bottom >= area.top && r.left <= area.right && r.top <= area.bottom;
}

}  // namespace

bool CPDocMakerIs(const unsigned char* text, const char* keyword)
{
    return CPStrEqual(text, CPString(keyword), false);
}

unsigned char CPDocMakerFaceBits(const unsigned char* text)
{
    const std::string_view faces(reinterpret_cast<const char*>(text + 1), text[0]);
    // Looks for the capital letters anywhere in the text and in any order: "BU" gives 1 + 4 = 5,
    // and an empty text gives 0.
    return static_cast<unsigned char>((faces.find('B') != std::string_view::npos ? 1 : 0) |
                                      (faces.find('I') != std::string_view::npos ? 2 : 0) |
                                      (faces.find('U') != std::string_view::npos ? 4 : 0));
}

short CPDocMakerToShort(long value)
{
    // A plain cast would wrap 40000 to -25536 and put the edge on the other side of the page; this
    // gives 32767.
    return static_cast<short>(std::clamp<long>(value, SHRT_MIN, SHRT_MAX));
}

unsigned char CPDocMakerJustif(const unsigned char* value, bool vertical)
{
    // The order of the words fixes the codes: the result is the index plus 1, so BOTTOM gives 2
    // when vertical and CENTER gives 3 either way. 0 means that the word is unknown, and callers
    // then keep what they had.
    const char* const words[] = {vertical ? "TOP" : "LEFT", vertical ? "BOTTOM" : "RIGHT", "CENTER", "FULL"};
    for (unsigned char i = 0; i < 4; ++i) {
        if (CPDocMakerIs(value, words[i]))
            return static_cast<unsigned char>(i + 1);
    }
    return 0;
}

// ---------------------------------------------------------------- base

CPDocMakerItem::CPDocMakerItem(CPDocMaker* maker, long level, const Rect& itemRect)
    : mMaker(maker), mLevel(level), mItemRect(itemRect)
{
}

CPDocMakerItem::~CPDocMakerItem() = default;

void CPDocMakerItem::SetProperty(const unsigned char* name, const unsigned char*, const unsigned char* value)
{
    // The end of the chain: derived items pass on the options they do not know, and whatever is
    // not NAME is dropped without an error.
    if (IsExactly(name, "NAME"))
        SetName(value);
}

bool CPDocMakerItem::SetEdgeProperty(const unsigned char* name, long number, long& left, long& right, long& top,
                                     long* bottom) const
{
    // LEFT, RIGHT, TOP and BOTTOM are taken as they are. The _R and _B forms count back from the
    // right or bottom edge of the item's rectangle: with its right edge at 500, RIGHT_R 20 gives
    // 480. Where bottom is null the two bottom names are not recognised, and false lets the caller
    // go on looking.
    if (CPDocMakerIs(name, "LEFT"))
        left = number;
    else if (CPDocMakerIs(name, "RIGHT"))
        right = number;
    else if (CPDocMakerIs(name, "TOP"))
        top = number;
    else if (CPDocMakerIs(name, "LEFT_R"))
        left = mItemRect.right - number;
    else if (CPDocMakerIs(name, "RIGHT_R"))
        right = mItemRect.right - number;
    else if (CPDocMakerIs(name, "TOP_B"))
        top = mItemRect.bottom - number;
    else if (bottom && CPDocMakerIs(name, "BOTTOM"))
        *bottom = number;
    else if (bottom && CPDocMakerIs(name, "BOTTOM_B"))
        *bottom = mItemRect.bottom - number;
    else
        return false;
    return true;
}

void CPDocMakerItem::SetName(const unsigned char* name)
{
    CPStrCopy(name, mName);
}

void CPDocMakerItem::GetName(unsigned char* name) const
{
    CPStrCopy(mName, name);
}

// ---------------------------------------------------------------- text

CPDocMakerTextItem::CPDocMakerTextItem(CPDocMaker* maker, long level, const Rect& itemRect)
    : CPDocMakerItem(maker, level, itemRect)
{
}

void CPDocMakerTextItem::SetProperty(const unsigned char* name, const unsigned char* raw, const unsigned char* value)
{
    // Converted for any option, though only the positions use it. HPOS and VPOS set both edges at
    // once, so options take effect in the order written: a LEFT after HPOS moves the left edge
    // alone.
    const long number = Number(value);
    if (CPDocMakerIs(name, "HPOS"))
        mLeft = mRight = number;
    else if (CPDocMakerIs(name, "VPOS"))
        mTop = mBottom = number;
    else if (SetEdgeProperty(name, number, mLeft, mRight, mTop, &mBottom))
        return;
    else if (CPDocMakerIs(name, "TEXT"))
        CPStrCopy(value, mText);
    else if (CPDocMakerIs(name, "FONT"))
        CPStrCopy(value, mFont);
    else if (CPDocMakerIs(name, "SIZE"))
        CPStrCopy(value, mSize);
    else if (CPDocMakerIs(name, "FACE"))
        CPStrCopy(value, mFace);
    else if (CPDocMakerIs(name, "STYLE"))
        CPStrCopy(value, mStyle);
    else if (CPDocMakerIs(name, "COLOR"))
        CPStrCopy(raw, mColor);
    else if (CPDocMakerIs(name, "HJUSTIF")) {
        // An unknown word gives 0 and leaves the earlier justification in place.
        if (const unsigned char justif = CPDocMakerJustif(value, false))
            mHJustif = justif;
    } else if (CPDocMakerIs(name, "VJUSTIF")) {
        if (const unsigned char justif = CPDocMakerJustif(value, true))
            mVJustif = justif;
    } else
        CPDocMakerItem::SetProperty(name, raw, value);
}

void CPDocMakerTextItem::Draw(CPGraphicEnv& env, Rect&)
{
    // What a text without a style starts from. These differ from the defaults of GetTextStyle,
    // which overwrites all four values when a style is found.
    unsigned short font = 0, size = 12;
    unsigned char face = 0;
    RGBColor color = kCPBlackColor;
    unsigned char text[256];
    long level = 0;
    // The style is applied first so that the item's own options can override it. From here on text
    // is only a scratch buffer for the substitutions.
    if (mStyle[0] > 0 && mMaker->GetStyle(mStyle, &level, text))
        mMaker->GetTextStyle(text, &font, &size, &face, &color);
    if (mFont[0] > 0)
        font = CPImpGetTextFont(mMaker->EvaluateVar(mFont, text));
    if (mSize[0] > 0) {
        // A size outside 1 to 65535 is ignored, and the style's size or 12 remains.
        const long number = Number(mMaker->EvaluateVar(mSize, text));
        if (number >= 1 && number <= 65535)
            size = static_cast<unsigned short>(number);
    }
    // The colour was stored as written, so its variables are replaced here. One that cannot be
    // read gives black, not the style's colour.
    if (mColor[0] > 0 && !mMaker->GetColor(mMaker->EvaluateVar(mColor, text), &color))
        color = kCPBlackColor;
    // Face bits are added to the style's: an item can make a bold style underlined too (1 | 4 =
    // 5), but it cannot take the bold away.
    face |= CPDocMakerFaceBits(mFace);

    env.SetTextStyle(font, size, face, 1);
    env.SetForeColor(color);
    env.DrawJustifString(static_cast<CPHJustif>(mHJustif), CPDocMakerToShort(mLeft), CPDocMakerToShort(mRight),
                         static_cast<CPVJustif>(mVJustif), CPDocMakerToShort(mTop), CPDocMakerToShort(mBottom), mText);
}

// ---------------------------------------------------------------- file references

CPDocMakerDocRef::CPDocMakerDocRef(const CPFileSpec& file) : mFile(file) {}

unsigned int CPDocMakerDocRef::GetDocType()
{
    // The type recorded for the file decides when there is one; the contents are read only when it
    // is 0. Nothing is kept between calls, so each call does this again.
    if (const unsigned int type = CPGetFileType(mFile))
        return type;
    try {
        CPFileStream stream(mFile);
        stream.Open(kCPReadAccess);
        // At least four bytes are needed for the comparison with "%PDF".
        if (stream.GetLength() > 3) {
            char head[4];
            unsigned int count = 4;
            stream.ReadData(head, &count);
            if (std::memcmp(head, "%PDF", 4) == 0)
                return kPDFType;
        }
    } catch (...) {
        // A file that cannot be read is of no type.
    }
    return 0;
}

short CPDocMakerDocRef::GetNbOfPages()
{
    CPPdfService* service = CPGetPdfService();
    // 0 stands for no PDF service as well as for a file of another type, so OpenFile can refuse
    // both with one test.
    return service && GetDocType() == kPDFType ? service->GetPageCount(mFile) : 0;
}

bool CPDocMakerDocRef::GetDocRect(short page, Rect* rect)
{
    CPPdfService* service = CPGetPdfService();
    CPPdfBox box;
    // On any failure *rect is left untouched. The type is tested before the service is asked to
    // open the file.
    if (!service || GetDocType() != kPDFType || !service->GetPageBox(mFile, page, &box))
        return false;
    // The far edges are converted after the addition, not added from converted parts, and all four
    // are held to the 16 bits of Rect.
    rect->left = CPDocMakerToShort(long(box.x));
    rect->top = CPDocMakerToShort(long(box.y));
    rect->right = CPDocMakerToShort(long(box.x + box.width));
    rect->bottom = CPDocMakerToShort(long(box.y + box.height));
    return true;
}

CPDocMakerImageRef::CPDocMakerImageRef(const CPFileContainer& container, const unsigned char* name)
    : mKind(container.GetKind())
{
    if (mKind == kCPFolderContainer) {
        CPGetSubFile(container.GetFolder(), name, &mFile);
    } else if (mKind == kCPPackContainer) {
        bool isFolder = false;
        short entry = 0;
        // A name that turns out to be a folder is refused like a missing one: mPack is then not
        // set, and the other methods take that to mean there is no image.
        if (container.GetPack()->GetSubFile(container.GetFolderIndex(), name, &entry, &isFolder) && !isFolder) {
            mPack = container.GetPack();
            mEntry = entry;
        }
    }
}

CPDocMakerImageRef::~CPDocMakerImageRef()
{
    // The handle came from the pack in GetImageRef and goes back to it under the same entry. If
    // the data was never loaded there is nothing to return.
    if (mPack && mData)
        mPack->FreeHandle(mEntry, mData);
}

Handle CPDocMakerImageRef::GetImageRef()
{
    // Loaded on the first call and kept until the object goes, so drawing many tiles reads the
    // entry once. Without a pack entry nothing is loaded. The handle stays owned by this object;
    // callers must not free it.
    if (!mData && mPack)
        mData = mPack->GetHandle(mEntry);
    return mData;
}

unsigned int CPDocMakerImageRef::GetImageType()
{
    if (mKind == kCPFolderContainer)
        return CPGetFileType(mFile);
    return mPack ? mPack->GetType(mEntry) : 0;
}

bool CPDocMakerImageRef::GetImageRect(Rect* rect)
{
    Handle data = GetImageRef();
    // The rectangle ends at byte 9, so fewer than 10 bytes cannot hold it.
    if (!data || CPGetHandleSize(data) < 10)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(*data);
    // Two bytes, high one first, read as a signed number: 0x01 0x2C gives 300 and 0xFF 0xF6 gives
    // -10. The first two bytes of the data are skipped, and the edges follow in the order top,
    // left, bottom, right.
    auto read = [bytes](int at) { return static_cast<short>((bytes[at] << 8) | bytes[at + 1]); };
    rect->top = read(2);
    rect->left = read(4);
    rect->bottom = read(6);
    rect->right = read(8);
    return true;
}

// ---------------------------------------------------------------- placed items

CPDocMakerPlacedItem::CPDocMakerPlacedItem(CPDocMaker* maker, long level, const Rect& itemRect,
                                           const CPFileContainer& container)
    : CPDocMakerItem(maker, level, itemRect), mContainer(container)
{
}

void CPDocMakerPlacedItem::SetProperty(const unsigned char* name, const unsigned char* raw, const unsigned char* value)
{
    const long number = Number(value);
    if (CPDocMakerIs(name, "HREF"))
        mHRef = number;
    else if (CPDocMakerIs(name, "HPOS"))
        mHPos = number;
    else if (CPDocMakerIs(name, "VREF"))
        mVRef = number;
    else if (CPDocMakerIs(name, "VPOS"))
        mVPos = number;
    else if (CPDocMakerIs(name, "HALIGN") || CPDocMakerIs(name, "VALIGN")) {
        const bool vertical = CPDocMakerIs(name, "VALIGN");
        const unsigned char align = CPDocMakerJustif(value, vertical);
        // Code 4, FULL, has no meaning for a placed box and leaves the alignment as it was.
        if (align >= 1 && align <= 3)
            (vertical ? mVAlign : mHAlign) = align;
    } else if (CPDocMakerIs(name, "WIDTH"))
        mWidth = CPDocMakerIs(value, "DEFAULT") ? -1 : number;
    else if (CPDocMakerIs(name, "HEIGHT"))
        mHeight = CPDocMakerIs(value, "DEFAULT") ? -1 : number;
    else if (CPDocMakerIs(name, "HNBR"))
        mHCount = CPDocMakerIs(value, "INF") ? kRepeatAsOftenAsFits : number;
    else if (CPDocMakerIs(name, "VNBR"))
        mVCount = CPDocMakerIs(value, "INF") ? kRepeatAsOftenAsFits : number;
    else if (CPDocMakerIs(name, "MODE")) {
        if (CPDocMakerIs(value, "NORMAL"))
            mMode = 0;
        else if (CPDocMakerIs(value, "TRANSPARENT"))
            mMode = 1;
    } else if (CPDocMakerIs(name, "FOLDER")) {
        // Repeated FOLDER options build one path: "images" and then "logos" give "images:logos".
        // The parts are kept as written and their variables replaced in FindContainer.
        if (mFolder[0] > 0)
            CPStrConcat(mFolder, ':');
        CPStrConcat(mFolder, raw);
    } else if (CPDocMakerIs(name, "FILE"))
        CPStrCopy(raw, mFile);
    else
        CPDocMakerItem::SetProperty(name, raw, value);
}

bool CPDocMakerPlacedItem::FindContainer(CPFileContainer* container)
{
    unsigned char path[256];
    // The variables are replaced before the path is split, so one variable may supply several
    // folders. With no FOLDER the loop is not entered and the item's own container is the result.
    mMaker->EvaluateVar(mFolder, path);
    *container = mContainer;
    const std::string_view text(reinterpret_cast<const char*>(path + 1), path[0]);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find(':', start);
        if (stop == std::string_view::npos)
            stop = text.size();
        const CPString name(std::string(text.substr(start, stop - start)).c_str());
        start = stop + 1;
        // Empty parts are passed over, so "a::b" leads to the same place as "a:b".
        if (name.GetLength() == 0)
            continue;
        // A description stays inside its own folders.
        if (!CPIsSafeScriptName(name))
            return false;
        *container = CPFileContainer(container, name);
    }
    return true;
}

void CPDocMakerPlacedItem::Draw(CPGraphicEnv& env, Rect& area)
{
    if (mFile[0] == 0)
        return;
    CPFileContainer container;
    unsigned char name[256];
    // The name is tested after the substitution, because a variable's value can contain anything.
    // A file that is refused or not found draws nothing and raises no error here.
    mMaker->EvaluateVar(mFile, name);
    if (!FindContainer(&container) || name[0] == 0 || !CPIsSafeScriptName(name))
        return;
    Rect size;
    // CloseFile is called only after a successful OpenFile. What a failed one left behind is held
    // by the item's own pointer and goes with it.
    if (OpenFile(container, name, &size)) {
        Place(env, area, size);
        CloseFile();
    }
}

void CPDocMakerPlacedItem::Place(CPGraphicEnv& env, const Rect& area, const Rect& size)
{
    // -1 is the DEFAULT mark and takes the file's own size. Each direction is decided separately,
    // so giving only a width does not scale the height.
    const long w = mWidth == -1 ? size.right - size.left : mWidth;
    const long h = mHeight == -1 ? size.bottom - size.top : mHeight;
    // An empty or negative box repeats nowhere.
    if (w <= 0 || h <= 0)
        return;

    // For an area from 0 to 500, an extent of 100 and a shift of 20: code 1 starts at 20, code 2
    // at 500 - 100 - 20 = 380, and code 3 at 200 - 20 = 180. The shift therefore moves the box
    // right in the first case and left in the other two.
    auto start = [](unsigned short align, long low, long high, long extent, long shift) {
        if (align == 2)
            return high - extent - shift;
        if (align == 3)
            return HalfRoundingDown(high - extent) - shift;
        return low + shift;
    };
    const long x = start(mHAlign, area.left, area.right, w, mHRef + mHPos);
    const long y = start(mVAlign, area.top, area.bottom, h, mVRef + mVPos);

    // The tiles that start at or before the area's far edge, at most the count asked.
    auto count = [](long from, long edge, long extent, long asked) {
        // From 10 to an edge at 100 with tiles of 30, 90 / 30 + 1 gives 4, starting at 10, 40, 70
        // and 100. The division relies on the test above that the box is not empty.
        const long fits = std::max<long>((edge - from) / extent + 1, 0);
        const long n = asked == kRepeatAsOftenAsFits ? fits : std::min(fits, asked);
        return std::clamp<long>(n, 0, 0xFFFF);
    };
    const long across = count(x, area.right, w, mHCount);
    const long down = count(y, area.bottom, h, mVCount);

    // Set before the early return below, so it describes the whole block even when no tile is
    // drawn. The fields of Rect come in the order top, left, bottom, right.
    mCoveredRect = Rect{CPDocMakerToShort(y), CPDocMakerToShort(x), CPDocMakerToShort(y + down * h),
                        CPDocMakerToShort(x + across * w)};
    if (across == 0 || down == 0 || !Meets(mCoveredRect, area))
        return;
    // Only the columns and rows that can meet the area are walked: a block of
    // many small tiles placed far off the page would otherwise cost up to
    // 65535 x 65535 tests for nothing.
    // A tile at from + n x extent meets from n = ceil((low - extent - from) / extent)
    // to n = floor((high - from) / extent).
    const auto firstMeeting = [](long from, long low, long extent) {
        // The -1 turns the rounding up into rounding down. From -100 with low at 0 and tiles of
        // 30, 99 / 30 gives 3: tile 3 spans -10 to 20, while tile 2 ends at -10 and is left out.
        return std::max<long>(0, FloorDiv(low - from - 1, extent));
    };
    const auto lastMeeting = [](long from, long high, long extent, long n) {
        // The same tiles with high at 100 give 200 / 30 = 6, the tile starting at 80. If only 5
        // tiles were asked for, the limit is n - 1 = 4. A result below the first index means the
        // loop does not run.
        return std::min<long>(n - 1, FloorDiv(high - from, extent));
    };
    const long lastColumn = lastMeeting(x, area.right, w, across);
    const long lastRow = lastMeeting(y, area.bottom, h, down);
    for (long column = firstMeeting(x, area.left, w); column <= lastColumn; ++column) {
        for (long row = firstMeeting(y, area.top, h); row <= lastRow; ++row) {
            const long left = x + column * w;
            const long top = y + row * h;
            Rect tile{CPDocMakerToShort(top), CPDocMakerToShort(left), CPDocMakerToShort(top + h),
                      CPDocMakerToShort(left + w)};
            // Tested on the rectangle as it will be drawn, after its edges were held to 16 bits.
            if (Meets(tile, area))
                DrawTile(env, tile);
        }
    }
}

bool CPDocMakerDocItem::OpenFile(const CPFileContainer& container, const unsigned char* name, Rect* size)
{
    CPFileSpec file;
    if (!container.GetSubFileSpec(name, &file) || !CPIsFile(file))
        return false;
    mDoc = std::make_unique<CPDocMakerDocRef>(file);
    // The tests run from left to right and stop at the first failure. The box of page 1 gives the
    // natural size that Place uses for a DEFAULT width or height.
    return mDoc->GetDocType() == kPDFType && mDoc->GetNbOfPages() >= 1 && mDoc->GetDocRect(1, size);
}

void CPDocMakerDocItem::DrawTile(CPGraphicEnv& env, Rect& tile)
{
    // Needs the mDoc that OpenFile made, so it may be called only between OpenFile and CloseFile.
    env.DrawDocument(mDoc->GetFileSpec(), tile);
}

void CPDocMakerDocItem::CloseFile()
{
    mDoc.reset();
}

bool CPDocMakerPictureItem::OpenFile(const CPFileContainer& container, const unsigned char* name, Rect* size)
{
    mImage = std::make_unique<CPDocMakerImageRef>(container, name);
    // Reading the rectangle loads the data, so success here also means that DrawTile will find a
    // handle.
    return mImage->GetImageRect(size);
}

void CPDocMakerPictureItem::DrawTile(CPGraphicEnv& env, Rect& tile)
{
    Handle data = mImage->GetImageRef();
    // Memory behind a handle may move unless it is locked, and *data is a plain pointer into it
    // that must stay valid during the drawing call. The lock ends with the scope, once per tile.
    CPStackHandleLock lock(data);
    env.DrawPictureData(*data, CPGetHandleSize(data), tile);
}

void CPDocMakerPictureItem::CloseFile()
{
    // Destroying the reference gives the image data back to the pack, so this must come after the
    // last tile.
    mImage.reset();
}
