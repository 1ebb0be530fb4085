#include "framework/internet/CPHtmlUtils.h"

#include "framework/core/CPStringUtils.h"

#include <cstring>
#include <string_view>

namespace {

// Appends one byte to a length-prefixed buffer; a full one drops it.
inline void AppendToken(unsigned char* text, unsigned char c)
{
    if (text[0] < kCPStrMaxLength)
        text[++text[0]] = c;
}

unsigned char* SetRange(unsigned char* out, const unsigned char* from, const unsigned char* to)
{
    return CPSetPascalBytes(out, from, static_cast<std::size_t>(to - from));
}

inline unsigned char AsciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// "script" in any case at `bytes` (six bytes there).
bool SpellsScript(const unsigned char* bytes)
{
    static constexpr char kWord[] = "script";
    for (int i = 0; i < 6; ++i)
        if (AsciiLower(bytes[i]) != static_cast<unsigned char>(kWord[i]))
            return false;
    return true;
}

// What the end of a tag does, in the order the names are tried.
enum class TagRole {
    None,
    Page,
    CloseLevel,
    FrameSet,
    Frame,
    Form,
    Table,
    HeaderCell,
    Row,
    DataCell,
    Anchor,
    Image,
    Input,
    Select,
    Option,
    CloseOption,
};

struct TagName {
    const char* word;
    TagRole role;
};

constexpr TagName kTokenizerTags[] = {
    {"html", TagRole::Page},
    {"/html", TagRole::CloseLevel},
    {"/frameset", TagRole::CloseLevel},
    {"/form", TagRole::CloseLevel},
    {"/table", TagRole::CloseLevel},
    {"/th", TagRole::CloseLevel},
    {"/tr", TagRole::CloseLevel},
    {"/td", TagRole::CloseLevel},
    {"/a", TagRole::CloseLevel},
    {"/select", TagRole::CloseLevel},
    {"frameset", TagRole::FrameSet},
    {"frame", TagRole::Frame},
    {"form", TagRole::Form},
    {"table", TagRole::Table},
    {"th", TagRole::HeaderCell},
    {"tr", TagRole::Row},
    {"td", TagRole::DataCell},
    {"a", TagRole::Anchor},
    {"img", TagRole::Image},
    {"input", TagRole::Input},
    {"select", TagRole::Select},
};

TagRole TokenizerRoleOf(const unsigned char* name)
{
    for (const TagName& tag : kTokenizerTags)
        if (CPHtmlNameIs(name, tag.word))
            return tag.role;
    if (name[0] >= 6) {
        unsigned char head[256];
        CPStrCopy(name, head, 6);
        if (CPHtmlNameIs(head, "option"))
            return TagRole::Option;
    }
    return CPHtmlNameIs(name, "/option") ? TagRole::CloseOption : TagRole::None;
}

// The scanner's state between two bytes.
struct TokenizerState {
    std::int32_t depth = 0;
    bool inComment = false;
    bool inScript = false;
    bool inTag = false;
    bool readingName = false;
    bool collectingOption = false;
    unsigned char name[256] = {};
    unsigned char attributes[256] = {};
    unsigned char optionText[256] = {};
};

class Tokenizer {
public:
    Tokenizer(const unsigned char* bytes, std::uint32_t size, CPArray_T<CPHtmlParserItem>& items)
        : mBytes(bytes), mSize(size), mItems(items)
    {
    }

    void Run()
    {
        TokenizerState& s = mState;
        for (std::uint32_t p = 0; p < mSize; ++p) {
            const unsigned char c = mBytes[p];
            if (c == '\n' || c == '\r' || c == ' ') {
                if (s.inComment || s.inScript)
                    continue;
                if (s.inTag) {
                    // Attributes may stand on lines of their own: a line
                    // break between them separates them as a space does.
                    if (s.readingName)
                        s.readingName = false;
                    else
                        AppendToken(s.attributes, ' ');
                } else if (s.collectingOption) {
                    AppendToken(s.optionText, c);
                }
            } else if (c == '<') {
                if (s.inComment)
                    continue;
                const std::uint32_t after = mSize - p - 1;
                if (after >= 3 && mBytes[p + 1] == '!' && mBytes[p + 2] == '-' && mBytes[p + 3] == '-') {
                    s.inComment = true;
                } else if (after >= 6 && SpellsScript(mBytes + p + 1)) {
                    s.inScript = true;
                } else {
                    s.inTag = true;
                    s.readingName = true;
                    s.name[0] = 0;
                    s.attributes[0] = 0;
                }
            } else if (c == '>') {
                if (s.inComment) {
                    if (p >= 2 && mBytes[p - 1] == '-' && mBytes[p - 2] == '-')
                        s.inComment = false;
                } else if (s.inScript && p >= 7 && mBytes[p - 7] == '/' && SpellsScript(mBytes + p - 6)) {
                    s.inScript = false;
                } else if (s.inTag) {
                    EndTag(p);
                    s.inTag = false;
                }
            } else if (!s.inComment && !s.inScript) {
                if (s.inTag)
                    AppendToken(s.readingName ? s.name : s.attributes, c);
                else if (s.collectingOption)
                    AppendToken(s.optionText, c);
            }
        }
    }

private:
    void EndTag(std::uint32_t p)
    {
        TokenizerState& s = mState;
        mOptions.Clear();
        switch (TokenizerRoleOf(s.name)) {
        case TagRole::None:
            break;
        case TagRole::CloseLevel:
            --s.depth;
            break;
        case TagRole::Page:
            OpenLevel(kCPHtmlPageItem, p);
            break;
        case TagRole::FrameSet:
            OpenLevel(kCPHtmlFrameSetItem, p);
            break;
        case TagRole::Table:
            OpenLevel(kCPHtmlTableItem, p);
            break;
        case TagRole::HeaderCell:
            OpenLevel(kCPHtmlHeaderCellItem, p);
            break;
        case TagRole::Row:
            OpenLevel(kCPHtmlRowItem, p);
            break;
        case TagRole::DataCell:
            OpenLevel(kCPHtmlDataCellItem, p);
            break;
        case TagRole::Frame: {
            CPHtmlParserItem& item = Prepare(kCPHtmlFrameItem, s.depth, p);
            Read("name", item.fText1);
            Read("src", item.fText2);
            Add();
            break;
        }
        case TagRole::Form: {
            CPHtmlParserItem& item = Prepare(kCPHtmlFormItem, s.depth++, p);
            Read("name", item.fText1);
            Read("action", item.fText2);
            Read("method", item.fText3);
            Read("target", item.fText4);
            Add();
            break;
        }
        case TagRole::Anchor: {
            const std::int32_t level = s.depth++;
            unsigned char href[256];
            CPSetPascalBytes(href, "href=");
            if (CPStrPos(s.attributes, href, false) == 0)
                break;
            CPHtmlParserItem& item = Prepare(kCPHtmlLinkItem, level, p);
            Read("href", item.fText1);
            Read("target", item.fText2);
            Read("onclick", item.fText3);
            Add();
            break;
        }
        case TagRole::Image: {
            CPHtmlParserItem& item = Prepare(kCPHtmlImageItem, s.depth, p);
            Read("src", item.fText1);
            Read("alt", item.fText2);
            Add();
            break;
        }
        case TagRole::Input: {
            CPHtmlParserItem& item = Prepare(kCPHtmlInputFieldItem, s.depth, p);
            Read("name", item.fText1);
            Read("type", item.fText2);
            Read("value", item.fText3);
            item.fFlag = Has("checked");
            Add();
            break;
        }
        case TagRole::Select: {
            CPHtmlParserItem& item = Prepare(kCPHtmlSelectItem, s.depth++, p);
            Read("name", item.fText1);
            Add();
            break;
        }
        case TagRole::Option: {
            CPHtmlParserItem& item = Prepare(kCPHtmlOptionItem, s.depth++, p);
            Read("value", item.fText2);
            item.fFlag = Has("selected");
            Add();
            s.collectingOption = true;
            s.optionText[0] = 0;
            break;
        }
        case TagRole::CloseOption: {
            s.collectingOption = false;
            --s.depth;
            const unsigned int count = mItems.GetNumItems();
            if (count > 0) {
                auto* last = static_cast<CPHtmlParserItem*>(mItems.ItemAddress(count));
                if (last->fType == kCPHtmlOptionItem)
                    CPStrCopy(s.optionText, last->fText1);
            }
            break;
        }
        }
    }

    void OpenLevel(CPHtmlParserItemType type, std::uint32_t p)
    {
        Prepare(type, mState.depth++, p);
        Add();
    }

    CPHtmlParserItem& Prepare(CPHtmlParserItemType type, std::int32_t level, std::uint32_t p)
    {
        mItem = CPHtmlParserItem(type, level, p + 1);
        mOptionsRead = false;
        return mItem;
    }

    void Add() { mItems.AddItem(mItem); }

    void ReadOptions()
    {
        if (!mOptionsRead)
            CPHtmlItemOptionsParser(mItem.fType, mState.attributes, mOptions);
        mOptionsRead = true;
    }

    void Read(std::string_view name, unsigned char* out)
    {
        ReadOptions();
        unsigned char key[256];
        CPHtmlItemOptionFinder(mOptions, CPSetPascalBytes(key, name), out, true);
    }

    bool Has(std::string_view name)
    {
        ReadOptions();
        unsigned char key[256];
        return CPHtmlItemOptionFinder(mOptions, CPSetPascalBytes(key, name));
    }

    const unsigned char* mBytes;
    std::uint32_t mSize;
    CPArray_T<CPHtmlParserItem>& mItems;
    TokenizerState mState;
    CPHtmlParserItem mItem;
    bool mOptionsRead = false;
    CPArray_T<CPHtmlItemOption> mOptions{5};
};

bool IsPlainAscii(const unsigned char* text)
{
    for (int i = 1; i <= text[0]; ++i)
        if (text[i] >= 0x80)
            return false;
    return true;
}

// Plain ASCII names (nearly all of them) compare byte by byte ignoring case:
// a control byte such as a tab then keeps a name apart, where the collator
// would pass over it.
}  // namespace

bool CPHtmlSameName(const unsigned char* a, const unsigned char* b)
{
    if (!IsPlainAscii(a) || !IsPlainAscii(b))
        return CPStrEqual(a, b, false);
    if (a[0] != b[0])
        return false;
    for (int i = 1; i <= a[0]; ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

namespace {

void AddItemOption(const unsigned char* name, const unsigned char* value, void* context)
{
    CPHtmlItemOption option(name);
    CPStrCopy(value, option.fValue);
    static_cast<CPArray_T<CPHtmlItemOption>*>(context)->AddItem(option);
}

}  // namespace

CPHtmlParserItem::CPHtmlParserItem(CPHtmlParserItemType type, std::int32_t level, std::uint32_t position)
    : fType(type), fLevel(level), fPosition(position)
{
}

unsigned char* CPHtmlParserItem::GetName(unsigned char* out) const
{
    switch (fType) {
    case kCPHtmlFrameItem:
    case kCPHtmlFormItem:
    case kCPHtmlInputFieldItem:
    case kCPHtmlSelectItem:
    case kCPHtmlOptionItem:
        return CPStrCopy(fText1, out);
    case kCPHtmlImageItem:
        return CPStrCopy(fText2, out);
    default:
        return CPStrClear(out);
    }
}

unsigned char* CPHtmlParserItem::GetValue(unsigned char* out, CPHtmlParserItemValueType valueType) const
{
    CPStrClear(out);
    if (valueType == kCPHtmlScriptValue) {
        if (fType == kCPHtmlLinkItem)
            CPStrCopy(fText3, out);
        return out;
    }
    if (valueType != kCPHtmlMainValue)
        return out;
    switch (fType) {
    case kCPHtmlLinkItem:
        CPStrCopy(fText1, out);
        if (fText2[0] > 0) {
            CPStrConcat(out, '#');
            CPStrConcat(out, fText2);
        }
        break;
    case kCPHtmlImageItem:
        CPStrCopy(fText1, out);
        break;
    case kCPHtmlInputFieldItem:
        CPStrCopy(fText3, out);
        break;
    case kCPHtmlOptionItem:
        CPStrCopy(fText2[0] > 0 ? fText2 : fText1, out);
        break;
    default:
        break;
    }
    return out;
}

CPHtmlItemOption::CPHtmlItemOption(const unsigned char* name)
{
    CPStrCopy(name, fName);
}

bool CPHtmlNameIs(const unsigned char* name, const char* word)
{
    // Called for every tag against each known name: the length settles
    // nearly every plain name before any byte is compared.
    const std::size_t length = std::strlen(word);
    if (!IsPlainAscii(name)) {
        unsigned char text[256];
        return CPStrEqual(name, CPSetPascalBytes(text, std::string_view(word, length)), false);
    }
    if (name[0] != length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (AsciiLower(name[i + 1]) != static_cast<unsigned char>(word[i]))
            return false;
    return true;
}

void CPHtmlScanAttributes(const unsigned char* text, CPHtmlAttributeFound found, void* context)
{
    // The attribute text is consumed from its front: `b` is the first byte
    // left, `k` the byte being looked at.
    const unsigned char* s = text + 1;
    const int e = text[0];
    int b = 0;
    auto skipSpaces = [&] {
        while (b < e && s[b] == ' ')
            ++b;
    };
    unsigned char name[256];
    unsigned char value[256];
    while (b < e) {
        bool inName = false;
        bool inValue = false;
        bool inQuotes = false;
        name[0] = 0;
        value[0] = 0;
        int k = b;
        while (k < e) {
            const unsigned char c = s[k];
            const bool last = k == e - 1;
            if (!inName && !inValue) {
                if (c == ' ') {
                    k = ++b;
                    continue;
                }
                inName = true;
            }
            if (inName) {
                const bool spaceThenEqual = c == ' ' && k + 1 < e && s[k + 1] == '=';
                if (c == '=' || spaceThenEqual) {
                    SetRange(name, s + b, s + k);
                    b = spaceThenEqual ? k + 2 : k + 1;
                    skipSpaces();
                    inName = false;
                    inValue = true;
                    k = b;
                    continue;
                }
                if (c == ' ') {
                    SetRange(name, s + b, s + k);
                    b = k + 1;
                    skipSpaces();
                    break;
                }
                if (last) {
                    SetRange(name, s + b, s + e);
                    b = e;
                    break;
                }
            } else if (c == '"' && !inQuotes) {
                inQuotes = true;
            } else if (c == '"') {
                SetRange(value, s + b, s + k + 1);
                b = k + 1;
                break;
            } else if (!inQuotes && (c == ' ' || last)) {
                SetRange(value, s + b, s + (c == ' ' ? k : e));
                b = c == ' ' ? k + 1 : e;
                break;
            }
            ++k;
        }
        // Quotes left open, or nothing after a final "=": the attribute
        // stands as it is and the rest is read as further attributes.
        CPStrRemoveSpaces(name);
        found(name, value, context);
    }
}

void CPHtmlItemOptionsParser(CPHtmlParserItemType, const unsigned char* text, CPArray_T<CPHtmlItemOption>& list)
{
    list.Clear();
    CPHtmlScanAttributes(text, &AddItemOption, &list);
}

bool CPHtmlItemOptionFinder(const CPArray_T<CPHtmlItemOption>& list, const unsigned char* name, unsigned char* out,
                            bool unquote)
{
    const unsigned int count = list.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        const auto* option = static_cast<const CPHtmlItemOption*>(list.ItemAddress(i));
        if (!CPHtmlSameName(option->fName, name))
            continue;
        const unsigned char* v = option->fValue;
        const int n = v[0];
        if (unquote && n >= 2 && v[1] == v[n] && (v[1] == '"' || v[1] == '\''))
            CPStrCopy(v, 2, out, static_cast<short>(n - 2));
        else
            CPStrCopy(v, out);
        return true;
    }
    return false;
}

bool CPHtmlItemOptionFinder(const CPArray_T<CPHtmlItemOption>& list, const unsigned char* name)
{
    unsigned char value[256];
    return CPHtmlItemOptionFinder(list, name, value, false);
}

void CPHtmlItemsParser(const void* data, std::uint32_t size, CPArray_T<CPHtmlParserItem>& items)
{
    items.Clear();
    if (data == nullptr)
        return;
    Tokenizer(static_cast<const unsigned char*>(data), size, items).Run();
}
