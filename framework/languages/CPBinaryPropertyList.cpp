/*
 * Turns the bytes of a binary property list into a tree of values. Read checks the header and
 * trailer, then starts at the top object; Object finds an object's offset in the table and Parse
 * decodes it, calling Object again for the members of arrays and dictionaries. A cache indexed by
 * object number lets repeated references reuse a decoded value, and a flag per object catches
 * cycles. Malformed input throws, and CPReadBinaryPropertyList turns that into false and a reason.
 */
#include "framework/languages/CPBinaryPropertyList.h"

#include "system/Utf.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;
constexpr int kMaximumDepth = 512;
// Seconds between 1 January 1970 and 1 January 2001, both UTC.
constexpr double kReferenceDateOffset = 978307200.0;

struct Malformed {
    std::string reason;
};

class BinaryReader {
public:
    BinaryReader(const unsigned char* bytes, std::size_t size) : mBytes(bytes), mSize(size) {}

    CPPlistValue Read()
    {
        // At least 40 bytes are required, so the subtraction below cannot wrap and the trailer
        // reads stay inside the buffer.
        if (mSize < kHeaderSize + kTrailerSize || std::memcmp(mBytes, kCPBinaryPropertyListMagic, kHeaderSize) != 0)
            throw Malformed{"not a binary property list"};
        const std::size_t trailer = mSize - kTrailerSize;
        mOffsetWidth = mBytes[trailer + 6];
        mReferenceWidth = mBytes[trailer + 7];
        const std::uint64_t count = Unsigned(trailer + 8, 8);
        const std::uint64_t top = Unsigned(trailer + 16, 8);
        const std::uint64_t table = Unsigned(trailer + 24, 8);
        // The widths are checked before the next test divides by one of them.
        if (mOffsetWidth < 1 || mOffsetWidth > 8 || mReferenceWidth < 1 || mReferenceWidth > 8)
            throw Malformed{"bad offset or reference width"};
        // Dividing the room instead of multiplying the count avoids overflow: with the table at
        // 100, the trailer at 130 and 2-byte offsets, at most 15 objects pass. This also bounds
        // the cache allocation by the input's size.
        if (table < kHeaderSize || table > trailer || count == 0 || count > (trailer - table) / mOffsetWidth)
            throw Malformed{"offset table outside the data"};
        if (top >= count)
            throw Malformed{"top object out of range"};
        mTable = static_cast<std::size_t>(table);
        // Objects must end where the offset table begins, even though more bytes follow.
        mObjectsEnd = mTable;
        mCache.resize(static_cast<std::size_t>(count));
        mReading.assign(static_cast<std::size_t>(count), false);
        return Object(top, 0);
    }

private:
    // Reads big-endian, so the bytes 01 02 give 258. It checks no bounds; callers establish the
    // range first.
    std::uint64_t Unsigned(std::size_t at, std::size_t width) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value = (value << 8) | mBytes[at + i];
        return value;
    }

    // Checks that `count` items of `width` bytes from `at` lie inside the
    // objects' area.
    void Require(std::size_t at, std::uint64_t count, std::size_t width) const
    {
        // The position is tested first so that the subtraction cannot wrap. With 10 bytes left and
        // a width of 4, two items pass and three do not.
        if (at > mObjectsEnd || count > (mObjectsEnd - at) / width)
            throw Malformed{"object runs past the data"};
    }

    // Returns the value of an object number, decoding it on first use. Copies of an array or
    // dictionary value share one container, so an object referenced twice appears as the same
    // container in both places.
    CPPlistValue Object(std::uint64_t index, int depth)
    {
        if (index >= mCache.size())
            throw Malformed{"object reference out of range"};
        const auto i = static_cast<std::size_t>(index);
        if (mCache[i])
            return *mCache[i];
        // Still being read means that the reference came from inside the object itself; following
        // it would recurse without end.
        if (mReading[i])
            throw Malformed{"an object contains itself"};
        // Bounds the recursion, and so the stack, for long chains without a cycle. The top object
        // has depth 0, so depth 512 is still accepted.
        if (depth > kMaximumDepth)
            throw Malformed{"objects nest too deeply"};
        const std::uint64_t offset = Unsigned(mTable + i * mOffsetWidth, mOffsetWidth);
        if (offset < kHeaderSize || offset >= mObjectsEnd)
            throw Malformed{"object offset outside the data"};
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
        // Counts up to 14 fit in the nibble; 15 announces an integer object. After the marker 5F,
        // the bytes 10 14 give a count of 20 and move the position by 2.
        if (low != 0xF)
            return low;
        Require(at, 1, 1);
        const unsigned int marker = mBytes[at];
        if ((marker >> 4) != 0x1 || (marker & 0xF) > 3)
            throw Malformed{"bad count"};
        const std::size_t width = std::size_t(1) << (marker & 0xF);
        Require(at + 1, 1, width);
        const std::uint64_t count = Unsigned(at + 1, width);
        at += 1 + width;
        return count;
    }

    // The marker's high nibble selects the kind and its low nibble gives a width or count. The
    // caller has checked that the marker byte lies in the objects' area; what follows it is
    // checked here.
    CPPlistValue Parse(std::size_t at, int depth)
    {
        const unsigned int marker = mBytes[at];
        const unsigned int low = marker & 0xF;
        ++at;
        switch (marker >> 4) {
        case 0x0:
            if (marker == 0x08 || marker == 0x09)
                return marker == 0x09;
            throw Malformed{"unsupported null or fill object"};
        case 0x1: {
            if (low > 4)
                throw Malformed{"bad integer width"};
            const std::size_t width = std::size_t(1) << low;
            Require(at, 1, width);
            if (width == 16) {
                // Unsigned values past 63 bits; refused unless they fit.
                if (Unsigned(at, 8) != 0 || Unsigned(at + 8, 8) > static_cast<std::uint64_t>(INT64_MAX))
                    throw Malformed{"integer too large"};
                return static_cast<std::int64_t>(Unsigned(at + 8, 8));
            }
            // Shorter widths are zero-extended, so a single byte FF gives 255, while eight bytes
            // FF give -1.
            return static_cast<std::int64_t>(Unsigned(at, width));  // 8 bytes: two's complement
        }
        case 0x2:
        case 0x3: {
            const bool isDate = (marker >> 4) == 0x3;
            if ((isDate && low != 3) || (!isDate && low != 2 && low != 3))
                throw Malformed{"bad real width"};
            const std::size_t width = std::size_t(1) << low;
            Require(at, 1, width);
            double number;
            if (width == 4) {
                const auto bits = static_cast<std::uint32_t>(Unsigned(at, 4));
                float single;
                std::memcpy(&single, &bits, 4);
                number = single;
            } else {
                // Unsigned has already put the bytes in host order, so copying the bits yields the
                // number.
                const std::uint64_t bits = Unsigned(at, 8);
                std::memcpy(&number, &bits, 8);
            }
            // Stored dates count from 2001, so 0.0 becomes 978307200 seconds since 1970.
            if (isDate)
                return CPPlistDate{number + kReferenceDateOffset};
            return number;
        }
        case 0x4: {
            const std::uint64_t length = Count(low, at);
            Require(at, length, 1);
            return CPPlistData(mBytes + at, mBytes + at + length);
        }
        case 0x5: {
            const std::uint64_t length = Count(low, at);
            Require(at, length, 1);
            std::string text;
            for (std::size_t k = 0; k < length; ++k)
                AppendUtf8(text, mBytes[at + k]);
            return text;
        }
        case 0x6: {
            const std::uint64_t length = Count(low, at);
            // The length counts 16-bit units, not bytes.
            Require(at, length, 2);
            return Utf16ToUtf8(mBytes + at, length, Utf16ByteOrder::BigEndian);
        }
        case 0x8: {
            // The nibble is one less than the width: marker 81 is followed by two bytes.
            Require(at, 1, low + 1);
            return CPPlistUID{Unsigned(at, low + 1)};
        }
        case 0xA:
        case 0xB:
        case 0xC: {
            const std::uint64_t count = Count(low, at);
            Require(at, count, mReferenceWidth);
            // The references were checked to be present before this, so a false huge count cannot
            // cause a huge allocation.
            auto array = std::make_shared<CPPlistArray>(static_cast<std::size_t>(count));
            for (std::size_t k = 0; k < count; ++k)
                array->Append(Object(Unsigned(at + k * mReferenceWidth, mReferenceWidth), depth + 1));
            return array;
        }
        case 0xD: {
            const std::uint64_t count = Count(low, at);
            // Keeps the doubling below from wrapping to a small number that would pass the check.
            if (count > std::uint64_t(SIZE_MAX) / 2)
                throw Malformed{"object runs past the data"};
            Require(at, count * 2, mReferenceWidth);
            auto dictionary = std::make_shared<CPPlistDictionary>();
            for (std::size_t k = 0; k < count; ++k) {
                CPPlistValue key = Object(Unsigned(at + k * mReferenceWidth, mReferenceWidth), depth + 1);
                if (!std::holds_alternative<std::string>(key))
                    throw Malformed{"a dictionary key is not a text"};
                // The key references come first as a block, then the values. With 3 pairs and
                // 2-byte references, the second value's reference is 8 bytes in.
                const std::size_t valueAt = at + (count + k) * mReferenceWidth;
                // The key is a copy of the cached value, so moving its text out leaves the cache
                // intact for other dictionaries using that key.
                dictionary->Set(std::get<std::string>(std::move(key)),
                                Object(Unsigned(valueAt, mReferenceWidth), depth + 1));
            }
            return dictionary;
        }
        default:
            throw Malformed{"unknown object kind"};
        }
    }

    const unsigned char* mBytes;
    std::size_t mSize;
    std::size_t mOffsetWidth = 0;
    std::size_t mReferenceWidth = 0;
    std::size_t mTable = 0;
    std::size_t mObjectsEnd = 0;
    std::vector<std::optional<CPPlistValue>> mCache;
    std::vector<bool> mReading;
};

}  // namespace

bool CPIsBinaryPropertyList(const void* bytes, std::size_t size)
{
    // Looks at the magic alone, so true does not promise that the list can be read.
    return size >= kHeaderSize && std::memcmp(bytes, kCPBinaryPropertyListMagic, kHeaderSize) == 0;
}

// The root is assigned after a complete read, so a failure leaves it as it was. The error may be
// null, and is not touched on success.
bool CPReadBinaryPropertyList(const void* bytes, std::size_t size, CPPlistValue* root, std::string* error)
{
    try {
        *root = BinaryReader(static_cast<const unsigned char*>(bytes), size).Read();
        return true;
    } catch (const Malformed& malformed) {
        if (error)
            *error = malformed.reason;
        return false;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "out of memory";
        return false;
    }
}
