/*
 * Converts between bytes in the binary property list format and CPPlistValue trees. Reading starts
 * at the trailer, which locates the offset table, and follows object numbers from the top object
 * down, decoding an object when it is first referred to and then serving it from a cache. Writing
 * goes the other way in two passes: the tree is first flattened into a numbered list, then that
 * list is encoded, followed by the offset table and the trailer. Inside the reader malformed input
 * is a thrown CPPlistMalformed, which the public read function turns into false and a reason.
 * Reader and writer objects each hold the state of a single run, so a new one is made per call.
 */
#include "framework/plist/CPBinaryPropertyList.h"

#include "framework/plist/CPPlistReading.h"
#include "system/ByteOrder.h"
#include "system/Utf.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>

namespace {

constexpr std::size_t kHeaderSize = kCPBinaryPropertyListMagicSize;
constexpr std::size_t kTrailerSize = sizeof(CPBinaryPropertyListTrailer);
constexpr unsigned char kFalse = 0x08;
constexpr unsigned char kTrue = 0x09;
// A low nibble of 15: the count follows as an integer object.
constexpr unsigned int kCountFollows = 0xF;

// ---------------------------------------------------------------------------
// Reading

class BinaryReader {
public:
    // Borrows the bytes without copying them, so they must stay valid until Read returns.
    BinaryReader(const unsigned char* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}

    // Checks the layout once, so that the later table lookups need no bounds check of their own,
    // then decodes the tree from the top object. The checks build on each other and their order
    // matters.
    CPPlistValue Read()
    {
        if (!CPIsBinaryPropertyList(mBytes, mSize) || mSize < kHeaderSize + kTrailerSize)
            throw CPPlistMalformed{"not a binary property list"};
        // Cannot wrap below zero, because the size check above has already made room for the
        // trailer.
        const std::size_t trailer = mSize - kTrailerSize;
        CPBinaryPropertyListTrailer fields;
        std::memcpy(&fields, mBytes + trailer, kTrailerSize);
        mOffsetWidth = fields.offsetWidth;
        mReferenceWidth = fields.referenceWidth;
        const std::uint64_t count = ByteOrder::ReadBig(fields.objectCount, 8);
        const std::uint64_t top = ByteOrder::ReadBig(fields.topObject, 8);
        const std::uint64_t table = ByteOrder::ReadBig(fields.offsetTableStart, 8);
        // The widths are checked before the table because the next test divides by the offset
        // width. Eight is the widest value that fits the 64-bit result of Unsigned.
        if (mOffsetWidth < 1 || mOffsetWidth > 8 || mReferenceWidth < 1 || mReferenceWidth > 8)
            throw CPPlistMalformed{"bad offset or reference width"};
        // The table must start after the header and fit before the trailer. Dividing the room
        // avoids an overflowing product: with the table at 100, the trailer at 120 and 2-byte
        // offsets, at most 10 objects pass. The same bound keeps a false count from sizing the
        // cache far beyond the input.
        if (table < kHeaderSize || table > trailer || count == 0 || count > (trailer - table) / mOffsetWidth)
            throw CPPlistMalformed{"offset table outside the data"};
        if (top >= count)
            throw CPPlistMalformed{"top object out of range"};
        mTable = static_cast<std::size_t>(table);
        // Objects must end where the offset table begins, so this is the limit Require enforces.
        mObjectsEnd = mTable;
        mCache.resize(static_cast<std::size_t>(count));
        mReading.assign(static_cast<std::size_t>(count), false);
        return Object(top, 0);
    }

private:
    // Reads a big-endian number without a bounds check; the caller must have made sure that the
    // bytes exist.
    std::uint64_t Unsigned(std::size_t at, std::size_t width) const
    {
        return ByteOrder::ReadBig(mBytes + at, static_cast<unsigned int>(width));
    }

    // Checks that `count` items of `width` bytes from `at` lie inside the
    // objects' area.
    void Require(std::size_t at, std::uint64_t count, std::size_t width) const
    {
        // Written as a division because count comes from the input and count * width could
        // overflow. With 5 bytes left and a width of 2 the room is 2 items, so a count of 3 is
        // refused. The first test keeps the subtraction from wrapping.
        if (at > mObjectsEnd || count > (mObjectsEnd - at) / width)
            throw CPPlistMalformed{"object runs past the data"};
    }

    // Resolves an object number to its value by way of the offset table. Parse calls back here for
    // the children of containers, so the two recurse together, with depth counting the levels.
    CPPlistValue Object(std::uint64_t index, int depth)
    {
        if (index >= mCache.size())
            throw CPPlistMalformed{"object reference out of range"};
        const auto i = static_cast<std::size_t>(index);
        // An object may be referred to from several places; it is parsed once and later references
        // get the stored value.
        if (mCache[i])
            return *mCache[i];
        // Still marked means that this object's own Parse is further up the call stack, so
        // following the reference would never end.
        if (mReading[i])
            throw CPPlistMalformed{"an object contains itself"};
        if (depth > kCPPlistMaximumDepth)
            throw CPPlistMalformed{"objects nest too deeply"};
        const std::uint64_t offset = Unsigned(mTable + i * mOffsetWidth, mOffsetWidth);
        // The upper bound also guarantees that the marker byte exists, which Parse reads without
        // checking.
        if (offset < kHeaderSize || offset >= mObjectsEnd)
            throw CPPlistMalformed{"object offset outside the data"};
        // Stays set while the children are parsed. A throw leaves it set, which does no harm
        // because the reader is then discarded.
        mReading[i] = true;
        CPPlistValue value = Parse(static_cast<std::size_t>(offset), depth);
        mReading[i] = false;
        mCache[i] = value;
        return value;
    }

    // The count of a marker's low nibble, or of the integer that follows it;
    // `at` moves past what was read.
    std::uint64_t Count(unsigned int low, std::size_t& at) const
    {
        // A nibble of 0 to 14 is the count itself. For 20 items the nibble is 15, followed by an
        // integer marker with nibble 0 and one byte holding 20.
        if (low != kCountFollows)
            return low;
        Require(at, 1, 1);
        const unsigned int marker = mBytes[at];
        if ((marker >> 4) != kCPBinaryInteger || (marker & 0xF) > 3)
            throw CPPlistMalformed{"bad count"};
        // The nibble is a power of two: 0, 1, 2 and 3 mean 1, 2, 4 and 8 bytes.
        const std::size_t width = std::size_t(1) << (marker & 0xF);
        // Here at + 1 cannot pass the end of the objects, since the marker byte itself has just
        // been checked.
        Require(at + 1, 1, width);
        const std::uint64_t count = Unsigned(at + 1, width);
        at += 1 + width;
        return count;
    }

    // Takes a width of 4 or 8 only, which its callers ensure. The bytes are first assembled into
    // an integer and its bits then copied, so the result does not depend on the machine's byte
    // order.
    double Real(std::size_t at, std::size_t width) const
    {
        Require(at, 1, width);
        if (width == 4) {
            const auto bits = static_cast<std::uint32_t>(Unsigned(at, 4));
            float single;
            std::memcpy(&single, &bits, 4);
            return single;
        }
        const std::uint64_t bits = Unsigned(at, 8);
        double number;
        std::memcpy(&number, &bits, 8);
        return number;
    }

    // Decodes the object whose marker is at `at`: the high nibble gives the kind, the low one a
    // width or a count. Each case must call Require before touching its payload, because lengths
    // come from the input.
    CPPlistValue Parse(std::size_t at, int depth)
    {
        const unsigned int marker = mBytes[at];
        const unsigned int low = marker & 0xF;
        ++at;
        switch (marker >> 4) {
            case kCPBinarySimple:
                if (marker == kFalse || marker == kTrue)
                    return marker == kTrue;
                throw CPPlistMalformed{"unsupported null or fill object"};
            case kCPBinaryInteger: {
                if (low > 4)
                    throw CPPlistMalformed{"bad integer width"};
                const std::size_t width = std::size_t(1) << low;
                Require(at, 1, width);
                if (width == 16) {
                    // Unsigned values past 63 bits; refused unless they fit.
                    if (Unsigned(at, 8) != 0 || Unsigned(at + 8, 8) > static_cast<std::uint64_t>(INT64_MAX))
                        throw CPPlistMalformed{"integer too large"};
                    return static_cast<std::int64_t>(Unsigned(at + 8, 8));
                }
                // Widths of 1, 2 and 4 bytes are unsigned: a single byte 0xFF reads as 255, not
                // -1. Only the 8-byte form can yield a negative number.
                return static_cast<std::int64_t>(Unsigned(at, width));  // 8 bytes: two's complement
            }
            case kCPBinaryReal:
                if (low != 2 && low != 3)
                    throw CPPlistMalformed{"bad real width"};
                return Real(at, std::size_t(1) << low);
            case kCPBinaryDate: {
                if (low != 3)
                    throw CPPlistMalformed{"bad date width"};
                // The file counts seconds from a different starting point than CPPlistDate; the
                // writer subtracts the same offset.
                const double seconds = Real(at, 8) + kCPBinaryPropertyListDateOffset;
                if (!std::isfinite(seconds))
                    throw CPPlistMalformed{"a date is not a finite number"};
                return CPPlistDate{seconds};
            }
            case kCPBinaryData: {
                const std::uint64_t length = Count(low, at);
                Require(at, length, 1);
                return CPPlistData(mBytes + at, mBytes + at + length);
            }
            case kCPBinaryASCIIString: {
                const std::uint64_t length = Count(low, at);
                Require(at, length, 1);
                std::string text;
                // Bytes go through AppendUtf8 one at a time instead of being copied, so that one
                // above 0x7F does not end up as a stray byte in the UTF-8 text.
                for (std::size_t k = 0; k < length; ++k)
                    AppendUtf8(text, mBytes[at + k]);
                return text;
            }
            case kCPBinaryUTF16String: {
                const std::uint64_t length = Count(low, at);
                // The length counts 16-bit units, not bytes or characters, so a character outside
                // the basic plane counts as two.
                Require(at, length, 2);
                return Utf16ToUtf8(mBytes + at, length, Utf16ByteOrder::BigEndian);
            }
            case kCPBinaryUID: {
                // An archive reference is an object number of 32 bits at most,
                // which the XML form writes as an integer.
                if (low > 3)
                    throw CPPlistMalformed{"bad reference width"};
                // Here the nibble is the width less one, unlike an integer's power of two: nibble
                // 3 means 4 bytes in both 1-byte steps, where an integer would have 8.
                Require(at, 1, low + 1);
                return CPPlistUID{Unsigned(at, low + 1)};
            }
            // The three kinds share one layout and all become arrays, so a set that is read and
            // written again comes out as an array.
            case kCPBinaryArray:
            case kCPBinaryOrderedSet:
            case kCPBinarySet: {
                const std::uint64_t count = Count(low, at);
                Require(at, count, mReferenceWidth);
                auto array = std::make_shared<CPPlistArray>(static_cast<std::size_t>(count));
                for (std::size_t k = 0; k < count; ++k)
                    array->Append(Object(Unsigned(at + k * mReferenceWidth, mReferenceWidth), depth + 1));
                return array;
            }
            case kCPBinaryDictionary: {
                const std::uint64_t count = Count(low, at);
                // Keeps the doubling below from overflowing, which would let a huge count pass
                // Require as a small one.
                if (count > std::uint64_t(SIZE_MAX) / 2)
                    throw CPPlistMalformed{"object runs past the data"};
                Require(at, count * 2, mReferenceWidth);
                auto dictionary = std::make_shared<CPPlistDictionary>();
                for (std::size_t k = 0; k < count; ++k) {
                    CPPlistValue key = Object(Unsigned(at + k * mReferenceWidth, mReferenceWidth), depth + 1);
                    if (!std::holds_alternative<std::string>(key))
                        throw CPPlistMalformed{"a dictionary key is not a text"};
                    // All key references come first, then all value references. With 3 pairs and
                    // 2-byte references, the pair k = 1 has its key at offset 2 and its value at
                    // (3 + 1) * 2 = 8.
                    const std::size_t valueAt = at + (count + k) * mReferenceWidth;
                    dictionary->Set(std::get<std::string>(std::move(key)),
                                    Object(Unsigned(valueAt, mReferenceWidth), depth + 1));
                }
                return dictionary;
            }
            default: throw CPPlistMalformed{"unknown object kind"};
        }
    }

    const unsigned char* mBytes;
    std::size_t mSize;
    std::size_t mOffsetWidth = 0;
    std::size_t mReferenceWidth = 0;
    std::size_t mTable = 0;
    // End of the objects' area, equal to mTable; payloads may not reach past it.
    std::size_t mObjectsEnd = 0;
    // One slot per object number, empty until that object has been parsed completely.
    std::vector<std::optional<CPPlistValue>> mCache;
    // Marks the objects whose parsing is under way, to detect cycles.
    std::vector<bool> mReading;
};

// ---------------------------------------------------------------------------
// Writing

unsigned int WidthFor(std::uint64_t value)
{
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFFu)
        return 4;
    return 8;
}

// The low nibble of an integer marker: the power of two of its width.
unsigned char WidthNibble(unsigned int width)
{
    return width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
}

void AppendDouble(std::vector<unsigned char>& out, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    ByteOrder::AppendBig(out, bits, 8);
}

// Numbers the objects in Flatten and encodes them in that order. It keeps pointers into the
// caller's tree, which must therefore stay unchanged until Write returns.
class BinaryWriter {
public:
    std::vector<unsigned char> Write(const CPPlistValue& root)
    {
        Flatten(root);
        // Must wait until Flatten is done: the width depends on the final number of objects, and
        // Encode writes each reference with it.
        mReferenceWidth = WidthFor(mObjects.size());
        std::vector<unsigned char> out(kCPBinaryPropertyListMagic, kCPBinaryPropertyListMagic + kHeaderSize);
        std::vector<std::uint64_t> offsets;
        offsets.reserve(mObjects.size());
        for (std::size_t i = 0; i < mObjects.size(); ++i) {
            // Recorded before encoding, so it points at the object's marker byte.
            offsets.push_back(out.size());
            Encode(i, out);
        }
        const std::uint64_t tableStart = out.size();
        // The table starts after the objects, so a width that holds its start holds each offset
        // too. A table at 300 gives 2-byte offsets.
        const unsigned int offsetWidth = WidthFor(tableStart);
        for (std::uint64_t offset : offsets)
            ByteOrder::AppendBig(out, offset, offsetWidth);

        // Zeroed first, so that the fields not set below are written as zeros.
        CPBinaryPropertyListTrailer trailer{};
        trailer.offsetWidth = static_cast<unsigned char>(offsetWidth);
        trailer.referenceWidth = static_cast<unsigned char>(mReferenceWidth);
        ByteOrder::WriteBig(trailer.objectCount, mObjects.size(), 8);
        // The root is number 0 because Flatten adds it before anything else.
        ByteOrder::WriteBig(trailer.topObject, 0, 8);
        ByteOrder::WriteBig(trailer.offsetTableStart, tableStart, 8);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&trailer);
        out.insert(out.end(), bytes, bytes + sizeof trailer);
        return out;
    }

private:
    // One numbered object awaiting encoding; its index in mObjects is the number that references
    // use.
    struct Object {
        const CPPlistValue* value;          // null for a dictionary key
        std::vector<std::size_t> children;  // dictionaries: keys, then values
        std::string key;                    // a dictionary key's own text
    };

    // Gives equal texts a single object, whether they occur as keys or as values, and returns its
    // number. A key has no CPPlistValue to point to, so its text is copied; a text first met as a
    // value is encoded from that value even where keys share it.
    std::size_t AddText(const std::string& text, const CPPlistValue* value)
    {
        const auto found = mTexts.find(text);
        if (found != mTexts.end())
            return found->second;
        mObjects.push_back({value, {}, value ? std::string() : text});
        return mTexts[text] = mObjects.size() - 1;
    }

    // Adds the value and everything below it to mObjects and returns its number. Containers and
    // plain values other than texts get a new object at each occurrence.
    std::size_t Flatten(const CPPlistValue& value)
    {
        if (const auto* text = std::get_if<std::string>(&value))
            return AddText(*text, &value);
        const std::size_t place = mObjects.size();
        // The place is taken before the children are visited, so a parent has a lower number than
        // the objects added for it.
        mObjects.push_back({&value, {}, {}});
        // Collected locally because the recursion grows mObjects and may move its elements; the
        // parent is then reached by index, not through a reference held across the calls.
        std::vector<std::size_t> children;
        if (const auto* dictionary = std::get_if<CPPlistDictionaryRef>(&value); dictionary && *dictionary) {
            // Two passes over the same entries give the order the format needs, all keys before
            // all values. A null dictionary or array gets no children and is written as an empty
            // one.
            for (const auto& entry : (*dictionary)->GetEntries())
                children.push_back(AddText(entry.first, nullptr));
            for (const auto& entry : (*dictionary)->GetEntries())
                children.push_back(Flatten(entry.second));
        } else if (const auto* array = std::get_if<CPPlistArrayRef>(&value); array && *array) {
            for (const CPPlistValue& item : (*array)->GetItems())
                children.push_back(Flatten(item));
        }
        mObjects[place].children = std::move(children);
        return place;
    }

    static void Marker(std::vector<unsigned char>& out, unsigned int kind, std::uint64_t count)
    {
        // Strictly less, since 15 in the nibble is the flag itself. A count of 300 becomes nibble
        // 15, an integer marker with nibble 1, then the bytes 0x01 0x2C.
        if (count < kCountFollows) {
            out.push_back(static_cast<unsigned char>((kind << 4) | count));
            return;
        }
        out.push_back(static_cast<unsigned char>((kind << 4) | kCountFollows));
        const unsigned int width = WidthFor(count);
        out.push_back(static_cast<unsigned char>((kCPBinaryInteger << 4) | WidthNibble(width)));
        ByteOrder::AppendBig(out, count, width);
    }

    // Pure ASCII takes one byte per character; a single other character switches the whole text to
    // UTF-16.
    static void EncodeText(const std::string& text, std::vector<unsigned char>& out)
    {
        bool ascii = true;
        for (char c : text)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) {
            Marker(out, kCPBinaryASCIIString, text.size());
            out.insert(out.end(), text.begin(), text.end());
            return;
        }
        // An overlong form is written as the character it stands for; any
        // other byte that is not UTF-8 as U+FFFD.
        const std::u16string units = Utf8ToUtf16(text);
        // The count is taken after conversion, because it must be in 16-bit units and not in UTF-8
        // bytes.
        Marker(out, kCPBinaryUTF16String, units.size());
        for (char16_t unit : units)
            ByteOrder::AppendBig(out, unit, 2);
    }

    // Appends one object's bytes. It needs the finished numbering and mReferenceWidth, so it may
    // run only after Flatten.
    void Encode(std::size_t place, std::vector<unsigned char>& out) const
    {
        const Object& object = mObjects[place];
        if (!object.value) {
            EncodeText(object.key, out);
            return;
        }
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    EncodeText(value, out);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    // A negative number needs all 8 bytes, since shorter integers are read as
                    // unsigned: -1 in one byte would come back as 255.
                    const unsigned int width = value < 0 ? 8 : WidthFor(std::uint64_t(value));
                    out.push_back(static_cast<unsigned char>((kCPBinaryInteger << 4) | WidthNibble(width)));
                    ByteOrder::AppendBig(out, std::uint64_t(value), width);
                } else if constexpr (std::is_same_v<T, double>) {
                    out.push_back((kCPBinaryReal << 4) | 3);
                    AppendDouble(out, value);
                } else if constexpr (std::is_same_v<T, bool>) {
                    out.push_back(value ? kTrue : kFalse);
                } else if constexpr (std::is_same_v<T, CPPlistDate>) {
                    out.push_back((kCPBinaryDate << 4) | 3);
                    AppendDouble(out, CPPlistWritableDate(value.seconds) - kCPBinaryPropertyListDateOffset);
                } else if constexpr (std::is_same_v<T, CPPlistData>) {
                    Marker(out, kCPBinaryData, value.size());
                    out.insert(out.end(), value.begin(), value.end());
                } else if constexpr (std::is_same_v<T, CPPlistUID>) {
                    const unsigned int width = WidthFor(value.value);
                    out.push_back(static_cast<unsigned char>((kCPBinaryUID << 4) | (width - 1)));
                    ByteOrder::AppendBig(out, value.value, width);
                } else {
                    const bool isDictionary = std::is_same_v<T, CPPlistDictionaryRef>;
                    const std::size_t count = object.children.size();
                    // The children hold keys and values, so a dictionary's count is half of them:
                    // 3 pairs have 6 references but a count of 3.
                    Marker(out, isDictionary ? kCPBinaryDictionary : kCPBinaryArray, isDictionary ? count / 2 : count);
                    for (std::size_t child : object.children)
                        ByteOrder::AppendBig(out, child, mReferenceWidth);
                }
            },
            *object.value);
    }

    std::vector<Object> mObjects;
    // Number of the object already made for a text.
    std::map<std::string, std::size_t, std::less<>> mTexts;
    unsigned int mReferenceWidth = 1;
};

}  // namespace

bool CPIsBinaryPropertyList(const void* bytes, std::size_t size)
{
    // The size is tested first so that memcmp does not read past a short input. Only the opening
    // bytes are compared; a match says nothing about the rest.
    return size >= kHeaderSize && std::memcmp(bytes, kCPBinaryPropertyListMagic, kHeaderSize) == 0;
}

// Sets *root only on success, since a throw from Read skips the assignment. `error` may be null
// and is left untouched when reading succeeds.
bool CPReadBinaryPropertyList(const void* bytes, std::size_t size, CPPlistValue* root, std::string* error)
{
    try {
        *root = BinaryReader(static_cast<const unsigned char*>(bytes), size).Read();
        return true;
    } catch (const CPPlistMalformed& malformed) {
        if (error)
            *error = malformed.reason;
        // Running out of memory is reported like malformed input, so the caller has one failure
        // path for both.
        return false;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "out of memory";
        return false;
    }
}

std::vector<unsigned char> CPWriteBinaryPropertyList(const CPPlistValue& root)
{
    return BinaryWriter().Write(root);
}
