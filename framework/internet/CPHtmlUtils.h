#pragma once
// HTML pages read without building a tree: the tokenizer turns a page into a
// flat list of the tags that matter (frames, forms, tables and their cells,
// links, images, inputs, selection lists and options), each with its nesting
// level and the offset just after its ">"; the text of a cell is read later
// from the raw bytes by a data region (CPHtmlWebData.h). Pages come from the
// network: every scan stays inside the size it is given, texts are fixed
// 255-byte strings that drop what overflows, and nothing allocates per byte.
//
// Item indexes, counts, markers and levels are 32-bit, so a long statement
// table of more than 32,767 tags is searched as a short one is.
//
// Bytes are Mac Roman characters; entities such as "&amp;" are not decoded.
// Every comparison of names and texts ignores case and diacritical marks.

#include "framework/core/CPCollections.h"

#include <cstdint>
#include <string>
#include <vector>

// The kinds of items; the tokenizer makes every kind but 0 and 9.
enum CPHtmlParserItemType : unsigned char {
    kCPHtmlNoItem = 0,
    kCPHtmlPageItem = 1,        // html
    kCPHtmlFrameSetItem = 2,    // frameset
    kCPHtmlFrameItem = 3,       // frame
    kCPHtmlFormItem = 4,        // form
    kCPHtmlTableItem = 5,       // table
    kCPHtmlHeaderCellItem = 6,  // th
    kCPHtmlRowItem = 7,         // tr
    kCPHtmlDataCellItem = 8,    // td
    kCPHtmlOtherItem = 9,
    kCPHtmlLinkItem = 10,  // a, only with an address
    kCPHtmlImageItem = 11,   // img
    kCPHtmlInputFieldItem = 12,  // input
    kCPHtmlSelectItem = 13,      // select
    kCPHtmlOptionItem = 14,      // option
};

enum CPHtmlParserItemValueType : unsigned char {
    kCPHtmlMainValue = 0,
    kCPHtmlScriptValue = 1,
};

// Where a marker search looks, relative to the marked item at level L.
enum CPHtmlMove : unsigned char {
    kCPHtmlMoveForward = 0,      // every item after it, to the end
    kCPHtmlMoveSiblings = 1,     // items at level L, until one above it
    kCPHtmlMoveChildren = 2,     // items at level L + 1, until one at L or above
    kCPHtmlMoveDescendants = 3,  // items deeper than L, until one at L or above
};

enum CPHtmlFindTest : unsigned char {
    kCPHtmlEqual = 1,
    kCPHtmlNotEqual = 2,
    kCPHtmlBeginsWith = 3,
    kCPHtmlContains = 4,
};

// One recognised tag. The texts by type:
//   frame: name, source | form: name, action, method, target
//   link: address, target, onclick | image: source, alternative text
//   input: name, type, value | selection list: name
//   option: its text, its value attribute
// The flag: an input's "checked", an option's "selected".
struct CPHtmlParserItem {
    CPHtmlParserItem() = default;
    CPHtmlParserItem(CPHtmlParserItemType type, std::int32_t level, std::uint32_t position);

    // Frame, form, input, list and option: text 1; image: its alternative
    // text; other types: empty.
    unsigned char* GetName(unsigned char* out) const;
    // The main value: a link's address ("#" and the target after it when
    // there is one), an image's source, an input's value, an option's value
    // attribute or else its text. The script value: a link's onclick.
    unsigned char* GetValue(unsigned char* out, CPHtmlParserItemValueType valueType) const;

    CPHtmlParserItemType fType = kCPHtmlNoItem;
    std::int32_t fLevel = 0;
    std::uint32_t fPosition = 0;  // just after the tag's ">"
    unsigned char fText1[256] = {};
    unsigned char fText2[256] = {};
    unsigned char fText3[256] = {};
    unsigned char fText4[256] = {};
    bool fFlag = false;
};

// One attribute of a tag, as written (quotes included).
struct CPHtmlItemOption {
    CPHtmlItemOption() = default;
    explicit CPHtmlItemOption(const unsigned char* name);

    unsigned char fName[256] = {};
    unsigned char fValue[256] = {};
};

// The item list of a page, kept small: a long statement page holds a
// hundred thousand cells, and most items carry no text. The texts of those
// that do lie in one pool.
class CPHtmlItemList {
public:
    void Clear();
    std::int32_t GetCount() const { return static_cast<std::int32_t>(mEntries.size()); }
    // 1-based; an index outside the list throws CPException 7.
    void GetItem(std::int32_t index, CPHtmlParserItem* out) const;
    // Unchecked, for the searches that walk the list.
    CPHtmlParserItemType GetType(std::int32_t index) const { return mEntries[std::size_t(index - 1)].type; }
    std::int32_t GetLevel(std::int32_t index) const { return mEntries[std::size_t(index - 1)].level; }
    void Add(const CPHtmlParserItem& item);
    // Gives the last item this text when it is an option.
    void SetLastOptionText(const unsigned char* text);

private:
    struct Entry {
        std::int32_t level;
        std::uint32_t position;
        std::uint32_t texts;  // one past their start in the pool; 0 for none
        CPHtmlParserItemType type;
        bool flag;
    };
    std::vector<Entry> mEntries;
    std::string mTexts;
};

// Replaces `items` by the items of `size` bytes of page.
void CPHtmlItemsParser(const void* data, std::uint32_t size, CPArray_T<CPHtmlParserItem>& items);
void CPHtmlItemsParser(const void* data, std::uint32_t size, CPHtmlItemList& items);

// Replaces `list` by the attributes of one tag's attribute text; the type is
// not used.
void CPHtmlItemOptionsParser(CPHtmlParserItemType type, const unsigned char* text, CPArray_T<CPHtmlItemOption>& list);
// The value of the first attribute of that name; `out` is untouched when
// there is none. With `unquote`, a value of two characters or more between
// double or between single quotes loses them.
bool CPHtmlItemOptionFinder(const CPArray_T<CPHtmlItemOption>& list, const unsigned char* name, unsigned char* out,
                            bool unquote);
// Whether an attribute of that name is there (a bare "checked").
bool CPHtmlItemOptionFinder(const CPArray_T<CPHtmlItemOption>& list, const unsigned char* name);

// The attribute scanner both attribute lists stand on: calls `found` once
// per attribute with its name (spaces at both ends removed) and its value.
using CPHtmlAttributeFound = void (*)(const unsigned char* name, const unsigned char* value, void* context);
void CPHtmlScanAttributes(const unsigned char* text, CPHtmlAttributeFound found, void* context);

// Whether two names (of tags, attributes, form values, cookies) are the
// same, ignoring case and diacritical marks; `word` is plain lower-case
// ASCII.
bool CPHtmlSameName(const unsigned char* a, const unsigned char* b);
bool CPHtmlNameIs(const unsigned char* name, const char* word);

// The marker searches that pages and data regions share. `levelAt(i)` gives
// the level of item i (1-based, of `n`); the search starts after the marked
// item (item 1 when the marker is 0 or below) and gives the index found, or
// 0. The marked item's level L bounds the scope: siblings stop at an item
// above L, children and descendants at an item at L or above.
inline bool CPHtmlEndsScope(CPHtmlMove move, std::int64_t markedLevel, std::int64_t level)
{
    return move == kCPHtmlMoveSiblings ? level < markedLevel : move != kCPHtmlMoveForward && level <= markedLevel;
}

inline bool CPHtmlInScope(CPHtmlMove move, std::int64_t markedLevel, std::int64_t level)
{
    switch (move) {
    case kCPHtmlMoveSiblings:
        return level == markedLevel;
    case kCPHtmlMoveChildren:
        return level == markedLevel + 1;
    default:
        return true;
    }
}

// The `count`-th item for which `ofType(i)` holds, counted in the move's
// scope. Children are counted at L + 1 only, but the count is checked after
// any item of the type inside the marked one, so a count of 0 finds the first.
template <class LevelAt, class OfType>
std::int32_t CPHtmlFindByCount(std::int32_t n, std::int32_t marker, std::int32_t count, CPHtmlMove move,
                               LevelAt levelAt, OfType ofType)
{
    const std::int32_t m = marker < 1 ? 1 : marker;
    if (n <= 0 || m > n || move > kCPHtmlMoveDescendants)
        return 0;
    const std::int64_t markedLevel = levelAt(m);
    std::int64_t counter = 0;
    for (std::int32_t i = m + 1; i <= n; ++i) {
        const std::int64_t level = levelAt(i);
        if (CPHtmlEndsScope(move, markedLevel, level))
            return 0;
        if (!ofType(i))
            continue;
        const bool counted = CPHtmlInScope(move, markedLevel, level);
        if (!counted && move != kCPHtmlMoveChildren)
            continue;
        if (counted)
            ++counter;
        if (counter == count)
            return i;
        if (counter > count)
            return 0;
    }
    return 0;
}

// The first item of the move's scope for which `passes(i)` holds.
template <class LevelAt, class Passes>
std::int32_t CPHtmlFindInScope(std::int32_t n, std::int32_t marker, CPHtmlMove move, LevelAt levelAt, Passes passes)
{
    const std::int32_t m = marker < 1 ? 1 : marker;
    if (n <= 0 || m > n || move > kCPHtmlMoveDescendants)
        return 0;
    const std::int64_t markedLevel = levelAt(m);
    for (std::int32_t i = m + 1; i <= n; ++i) {
        const std::int64_t level = levelAt(i);
        if (CPHtmlEndsScope(move, markedLevel, level))
            return 0;
        if (CPHtmlInScope(move, markedLevel, level) && passes(i))
            return i;
    }
    return 0;
}

// The search by count over an item list whose items have fType and fLevel
// (page items, inline tags of a region): moves `marker` to the item found.
template <class Item, class Type>
bool CPHtmlMarkByCount(const CPArray_T<Item>& items, std::int32_t& marker, Type type, std::int32_t count,
                       CPHtmlMove move)
{
    auto at = [&items](std::int32_t i) { return static_cast<const Item*>(items.ItemAddress(i)); };
    const std::int32_t found = CPHtmlFindByCount(
        static_cast<std::int32_t>(items.GetNumItems()), marker, count, move,
        [&](std::int32_t i) { return at(i)->fLevel; }, [&](std::int32_t i) { return at(i)->fType == type; });
    if (found != 0)
        marker = found;
    return found != 0;
}
