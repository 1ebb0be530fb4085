#include "app/records/ORVRecordLayout.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// How many of the first bytes of a converted text fit in `capacity` without
// splitting a character of `encoding`.
unsigned wholeCharacters(const unsigned char* text, unsigned capacity, CPDataStringEncoding encoding)
{
    unsigned length = text[0];
    if (length <= capacity)
        return length;
    unsigned n = capacity;
    if (encoding == kCPUTF8Strings) {
        // text[n + 1] is the first byte left out: while it continues a
        // sequence, the character before the cut is incomplete.
        while (n > 0 && (text[n + 1] & 0xC0) == 0x80)
            --n;
    } else if (encoding == kCPUnicodeStrings) {
        n &= ~1u;
    }
    return n;
}

void convertText(unsigned char* field, unsigned size, CPDataStringEncoding from, CPDataStringEncoding to)
{
    const unsigned capacity = size - 1;
    if (field[0] > capacity)
        field[0] = static_cast<unsigned char>(capacity);
    if (from == to)
        return;
    unsigned char text[256];
    std::memcpy(text, field, field[0] + 1u);
    CPEncodeString(text, from, to);
    unsigned length = wholeCharacters(text, capacity, to);
    field[0] = static_cast<unsigned char>(length);
    std::memcpy(field + 1, text + 1, length);
    std::memset(field + 1 + length, 0, capacity - length);
}

template <class U>
U byteSwapped(U v)
{
    if constexpr (sizeof(U) == 2)
        return __builtin_bswap16(v);
    else if constexpr (sizeof(U) == 4)
        return __builtin_bswap32(v);
    else
        return __builtin_bswap64(v);
}

template <class U>
void swapAt(unsigned char* record, const std::vector<std::uint16_t>& offsets)
{
    for (std::uint16_t at : offsets) {
        U v;
        std::memcpy(&v, record + at, sizeof v);
        v = byteSwapped(v);
        std::memcpy(record + at, &v, sizeof v);
    }
}

void convertDateAt(unsigned char* record, const std::vector<std::uint16_t>& offsets, CPDataDateEncoding from,
                   CPDataDateEncoding to)
{
    for (std::uint16_t at : offsets) {
        CPDate date;
        std::memcpy(&date, record + at, sizeof date);
        date = CPEncodeDate(date, from, to);
        std::memcpy(record + at, &date, sizeof date);
    }
}

// Little-endian fields are brought between the host's order and the stored
// one by the same reversal both ways: nothing to do on a little-endian host.
constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;

// A table's fields sorted by what converting them asks: the offset of each
// value to reverse, by its width, and the texts and dates. Records are
// converted by the hundred thousand in a walk; the plan spares each one the
// look at every field's kind.
struct Plan {
    struct Swaps {
        std::vector<std::uint16_t> two, four, eight;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> other;  // offset, unit

        void Add(const ORVField& field)
        {
            for (unsigned at = field.offset; at < unsigned(field.offset) + field.size; at += field.unit) {
                switch (field.unit) {
                    case 2: two.push_back(std::uint16_t(at)); break;
                    case 4: four.push_back(std::uint16_t(at)); break;
                    case 8: eight.push_back(std::uint16_t(at)); break;
                    default: other.emplace_back(std::uint16_t(at), field.unit);
                }
            }
        }
        void Apply(unsigned char* record) const
        {
            swapAt<std::uint16_t>(record, two);
            swapAt<std::uint32_t>(record, four);
            swapAt<std::uint64_t>(record, eight);
            for (auto [at, unit] : other)
                std::reverse(record + at, record + at + unit);
        }
    };

    explicit Plan(ORVFieldTable fields)
    {
        for (const ORVField& field : fields) {
            switch (field.kind) {
                case kORVDate:
                    for (unsigned at = field.offset; at < unsigned(field.offset) + field.size; at += sizeof(CPDate))
                        dates.push_back(std::uint16_t(at));
                    swapped.Add(field);
                    break;
                case kORVInteger:
                case kORVDouble: swapped.Add(field); break;
                case kORVLittleEndian: littleEndian.Add(field); break;
                case kORVText: texts.emplace_back(field.offset, field.size); break;
                case kORVUnswapped: break;
            }
        }
    }

    Swaps swapped;                                               // by the byte order
    Swaps littleEndian;                                          // between the host's order and the stored one
    std::vector<std::pair<std::uint16_t, std::uint16_t>> texts;  // offset, size
    std::vector<std::uint16_t> dates;
};

// The plan of a table, made at its first use and kept for the process.
// The tables in use at once are few: each thread remembers the last ones it
// used.
const Plan& planOf(ORVFieldTable fields)
{
    struct Recent {
        const ORVField* data;
        std::size_t size;
        const Plan* plan;
    };
    constexpr unsigned kRecent = 4;
    thread_local Recent recent[kRecent] = {};
    thread_local unsigned nextRecent = 0;
    for (const Recent& r : recent) {
        if (r.data == fields.data() && r.size == fields.size() && r.plan)
            return *r.plan;
    }
    static std::mutex lock;
    static std::map<std::pair<const ORVField*, std::size_t>, std::unique_ptr<Plan>> plans;
    const Plan* plan;
    {
        std::lock_guard<std::mutex> hold(lock);
        auto& made = plans[{fields.data(), fields.size()}];
        if (!made)
            made = std::make_unique<Plan>(fields);
        plan = made.get();
    }
    recent[nextRecent++ % kRecent] = Recent{fields.data(), fields.size(), plan};
    return *plan;
}

}  // namespace

void ORVByteSwapFields(void* record, ORVFieldTable fields)
{
    planOf(fields).swapped.Apply(static_cast<unsigned char*>(record));
}

// Byte order first and text and date origin last when decoding, the reverse
// when encoding; fields do not overlap, so each step takes them all at once.
void ORVEncodeFields(void* record, ORVFieldTable fields, const CPDataEncoding& to)
{
    const Plan& plan = planOf(fields);
    auto* bytes = static_cast<unsigned char*>(record);
    for (auto [at, size] : plan.texts)
        convertText(bytes + at, size, kCPMacRomanStrings, to.fStringEncoding);
    if (to.fDateEncoding != kCP1904Dates)
        convertDateAt(bytes, plan.dates, kCP1904Dates, to.fDateEncoding);
    if (CPNeedByteSwapping(to))
        plan.swapped.Apply(bytes);
    if constexpr (!kLittleEndianHost)
        plan.littleEndian.Apply(bytes);
}

void ORVDecodeFields(void* record, ORVFieldTable fields, const CPDataEncoding& from)
{
    const Plan& plan = planOf(fields);
    auto* bytes = static_cast<unsigned char*>(record);
    if constexpr (!kLittleEndianHost)
        plan.littleEndian.Apply(bytes);
    if (CPNeedByteSwapping(from))
        plan.swapped.Apply(bytes);
    for (auto [at, size] : plan.texts)
        convertText(bytes + at, size, from.fStringEncoding, kCPMacRomanStrings);
    if (from.fDateEncoding != kCP1904Dates)
        convertDateAt(bytes, plan.dates, from.fDateEncoding, kCP1904Dates);
}

bool ORVDecodesByReversal(const CPDataEncoding& from)
{
    static_assert(kLittleEndianHost);
    return from.fIntegerEncoding == kCPBigEndianIntegers && from.fStringEncoding == kCPMacRomanStrings &&
           from.fDateEncoding == kCP1904Dates;
}

unsigned char* ORVReadTextField(const unsigned char* field, std::size_t size, unsigned char* out)
{
    std::size_t length = std::min<std::size_t>(field[0], size - 1);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, field + 1, length);
    return out;
}
