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

unsigned char* SetAttributeRange(unsigned char* out, const unsigned char* from, const unsigned char* to)
{
    return CPSetPascalBytes(out, from, static_cast<std::size_t>(to - from));
}

inline unsigned char LowerHtmlByte(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// "script" in any case at `bytes` (six bytes there).
bool SpellsScript(const unsigned char* bytes)
{
    static constexpr char kWord[] = "script";
    for (int i = 0; i < 6; ++i)
        if (LowerHtmlByte(bytes[i]) != static_cast<unsigned char>(kWord[i]))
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

// Where the tokenizer puts its items.
class ItemSink {
public:
    virtual ~ItemSink() = default;
    virtual void Add(const CPHtmlParserItem& item) = 0;
    // Gives the last item this text when it is an option.
    virtual void SetLastOptionText(const unsigned char* text) = 0;
};

class ArraySink : public ItemSink {
public:
    explicit ArraySink(CPArray_T<CPHtmlParserItem>& items) : mItems(items) {}
    void Add(const CPHtmlParserItem& item) override { mItems.AddItem(item); }
    void SetLastOptionText(const unsigned char* text) override
    {
        const unsigned int count = mItems.GetNumItems();
        auto* last = count > 0 ? static_cast<CPHtmlParserItem*>(mItems.ItemAddress(count)) : nullptr;
        if (last && last->fType == kCPHtmlOptionItem)
            CPStrCopy(text, last->fText1);
    }

private:
    CPArray_T<CPHtmlParserItem>& mItems;
};

class ListSink : public ItemSink {
public:
    explicit ListSink(CPHtmlItemList& items) : mItems(items) {}
    void Add(const CPHtmlParserItem& item) override { mItems.Add(item); }
    void SetLastOptionText(const unsigned char* text) override { mItems.SetLastOptionText(text); }

private:
    CPHtmlItemList& mItems;
};

class Tokenizer {
public:
    Tokenizer(const unsigned char* bytes, std::uint32_t size, ItemSink& items)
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
        mPrepared = false;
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
            break;
        }
        case TagRole::Form: {
            CPHtmlParserItem& item = Prepare(kCPHtmlFormItem, s.depth++, p);
            Read("name", item.fText1);
            Read("action", item.fText2);
            Read("method", item.fText3);
            Read("target", item.fText4);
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
            break;
        }
        case TagRole::Image: {
            CPHtmlParserItem& item = Prepare(kCPHtmlImageItem, s.depth, p);
            Read("src", item.fText1);
            Read("alt", item.fText2);
            break;
        }
        case TagRole::Input: {
            CPHtmlParserItem& item = Prepare(kCPHtmlInputFieldItem, s.depth, p);
            Read("name", item.fText1);
            Read("type", item.fText2);
            Read("value", item.fText3);
            item.fFlag = Has("checked");
            break;
        }
        case TagRole::Select: {
            CPHtmlParserItem& item = Prepare(kCPHtmlSelectItem, s.depth++, p);
            Read("name", item.fText1);
            break;
        }
        case TagRole::Option: {
            CPHtmlParserItem& item = Prepare(kCPHtmlOptionItem, s.depth++, p);
            Read("value", item.fText2);
            item.fFlag = Has("selected");
            s.collectingOption = true;
            s.optionText[0] = 0;
            break;
        }
        case TagRole::CloseOption: {
            s.collectingOption = false;
            --s.depth;
            mItems.SetLastOptionText(s.optionText);
            break;
        }
        }
        if (mPrepared)
            mItems.Add(mItem);
    }

    void OpenLevel(CPHtmlParserItemType type, std::uint32_t p)
    {
        Prepare(type, mState.depth++, p);
    }

    // The item of the tag, added once the tag is read. One record serves
    // every tag: its texts are emptied, not cleared byte by byte.
    CPHtmlParserItem& Prepare(CPHtmlParserItemType type, std::int32_t level, std::uint32_t p)
    {
        mItem.fType = type;
        mItem.fLevel = level;
        mItem.fPosition = p + 1;
        mItem.fFlag = false;
        mItem.fText1[0] = mItem.fText2[0] = mItem.fText3[0] = mItem.fText4[0] = 0;
        mPrepared = true;
        mOptionsRead = false;
        return mItem;
    }

    void ReadOptions()
    {
        if (!mOptionsRead)
            CPHtmlItemOptionsParser(kCPHtmlOtherItem, mState.attributes, mOptions);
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
    ItemSink& mItems;
    TokenizerState mState;
    CPHtmlParserItem mItem;
    bool mPrepared = false;
    bool mOptionsRead = false;
    CPArray_T<CPHtmlItemOption> mOptions{5};
};

bool IsPlainAsciiName(const unsigned char* text)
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
    if (!IsPlainAsciiName(a) || !IsPlainAsciiName(b))
        return CPStrEqual(a, b, false);
    if (a[0] != b[0])
        return false;
    for (int i = 1; i <= a[0]; ++i)
        if (LowerHtmlByte(a[i]) != LowerHtmlByte(b[i]))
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
    if (!IsPlainAsciiName(name)) {
        unsigned char text[256];
        return CPStrEqual(name, CPSetPascalBytes(text, std::string_view(word, length)), false);
    }
    if (name[0] != length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (LowerHtmlByte(name[i + 1]) != static_cast<unsigned char>(word[i]))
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
                    SetAttributeRange(name, s + b, s + k);
                    b = spaceThenEqual ? k + 2 : k + 1;
                    skipSpaces();
                    inName = false;
                    inValue = true;
                    k = b;
                    continue;
                }
                if (c == ' ') {
                    SetAttributeRange(name, s + b, s + k);
                    b = k + 1;
                    skipSpaces();
                    break;
                }
                if (last) {
                    SetAttributeRange(name, s + b, s + e);
                    b = e;
                    break;
                }
            } else if (c == '"' && !inQuotes) {
                inQuotes = true;
            } else if (c == '"') {
                SetAttributeRange(value, s + b, s + k + 1);
                b = k + 1;
                break;
            } else if (!inQuotes && (c == ' ' || last)) {
                SetAttributeRange(value, s + b, s + (c == ' ' ? k : e));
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
    ArraySink sink(items);
    Tokenizer(static_cast<const unsigned char*>(data), size, sink).Run();
}

void CPHtmlItemsParser(const void* data, std::uint32_t size, CPHtmlItemList& items)
{
    items.Clear();
    if (data == nullptr)
        return;
    ListSink sink(items);
    Tokenizer(static_cast<const unsigned char*>(data), size, sink).Run();
}

void CPHtmlItemList::Clear()
{
    mEntries.clear();
    mTexts.clear();
}

void CPHtmlItemList::Add(const CPHtmlParserItem& item)
{
    Entry entry{item.fLevel, item.fPosition, 0, item.fType, item.fFlag};
    const unsigned char* texts[] = {item.fText1, item.fText2, item.fText3, item.fText4};
    if (texts[0][0] || texts[1][0] || texts[2][0] || texts[3][0]) {
        entry.texts = static_cast<std::uint32_t>(mTexts.size()) + 1;
        for (const unsigned char* text : texts)
            mTexts.append(reinterpret_cast<const char*>(text), text[0] + 1u);
    }
    mEntries.push_back(entry);
}

void CPHtmlItemList::SetLastOptionText(const unsigned char* text)
{
    if (mEntries.empty() || mEntries.back().type != kCPHtmlOptionItem)
        return;
    CPHtmlParserItem last;
    GetItem(GetCount(), &last);
    CPStrCopy(text, last.fText1);
    // The last item's texts end the pool: they are written again.
    if (mEntries.back().texts != 0)
        mTexts.resize(mEntries.back().texts - 1);
    mEntries.pop_back();
    Add(last);
}

void CPHtmlItemList::GetItem(std::int32_t index, CPHtmlParserItem* out) const
{
    if (index < 1 || index > GetCount())
        throw CPException(7);
    const Entry& entry = mEntries[static_cast<std::size_t>(index - 1)];
    out->fType = entry.type;
    out->fLevel = entry.level;
    out->fPosition = entry.position;
    out->fFlag = entry.flag;
    unsigned char* texts[] = {out->fText1, out->fText2, out->fText3, out->fText4};
    std::size_t at = entry.texts;  // one past the start, 0 for none
    for (unsigned char* text : texts) {
        if (at == 0) {
            text[0] = 0;
            continue;
        }
        const auto* stored = reinterpret_cast<const unsigned char*>(mTexts.data() + at - 1);
        std::memcpy(text, stored, stored[0] + 1u);
        at += stored[0] + 1u;
    }
}
