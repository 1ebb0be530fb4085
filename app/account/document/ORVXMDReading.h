#pragma once
// What the readers of the exchange files (accounts and groups alike) share:
// length-prefixed names, the readings of a settings value into its field,
// and a line reader over a section that follows the progress dial. Each
// reader keeps its own keys and decides what a value does.

#include <cstring>
#include <vector>

#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPXMD.h"

namespace orv_xmd {

// `text` as a length-prefixed string in `out`, cut at 255 characters.
unsigned char* P(const char* text, unsigned char* out);
// Whether the length-prefixed `text` is `expected`, case counted.
bool Is(const unsigned char* text, const char* expected);

// Fields of packed records, which may lie off their alignment.
template <class T>
T Load(const void* field)
{
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}
template <class T>
void Store(void* field, T value)
{
    std::memcpy(field, &value, sizeof value);
}

// How a settings value reads into its field.
enum class Kind : unsigned char {
    kText,      // a length-prefixed field of `size` bytes, cut to fit
    kFlag,      // a Boolean byte: "YES" alone is true
    kLongFlag,  // a flag kept as the 32-bit 1 or 0
    kByte,      // an unsigned byte as a number
    kShort,     // a 16-bit number
    kLong,      // a 32-bit number
    kDate,      // a CPDate
    kDecimal,   // a double in the system's number format
    kDevise,    // a four-character code, first character lowest
};

// What a date that does not read does.
enum class Dates : unsigned char {
    kRefuse,  // the value is refused; an empty text is no date (0)
    kKeep,    // the field keeps what it held, as it does for an empty text
};

// One value into its field (`size` bytes for a text); false for a value
// refused: a number that does not read, or a date under Dates::kRefuse.
bool ReadValue(Kind kind, void* field, unsigned int size, const unsigned char* value, Dates dates);

// The key of `keys` (records with a `key` text) a value line names.
template <class Key>
const Key* FindKey(const std::vector<Key>& keys, const unsigned char* name)
{
    for (const Key& key : keys)
        if (Is(name, key.key))
            return &key;
    return nullptr;
}

// The four-character list code a section name is, 0 for another name.
unsigned int SectionCode(const unsigned char* name);

// The lines of a section, one after the other, with the checks the readers
// make of each. The dial, when given, follows the position in the stream.
class LineReader {
protected:
    LineReader(CPStream& stream, CPPlatform platform, CPDialDialog* dial)
        : mStream(stream), mPlatform(platform), mDial(dial)
    {
    }

    bool AtEnd() const { return mStream.GetMarker() >= mStream.GetLength(); }
    // The next line; false at the end of the stream or on a line the line
    // reader refuses. The dial is told only when its percentage changes.
    bool Next();
    bool IsOpening(const char* name) const { return mIsSection && !mIsEnd && Is(mName, name); }
    bool IsClosing(const char* name) const { return mIsSection && mIsEnd && Is(mName, name); }
    // Case and diacritics aside.
    bool IsClosing(const unsigned char* name) const;
    bool IsValue(const char* name) const { return !mIsSection && Is(mName, name); }
    bool NextOpening(const char* name) { return Next() && IsOpening(name); }
    bool NextClosing(const char* name) { return Next() && IsClosing(name); }
    bool NextValue(const char* name) { return Next() && IsValue(name); }
    // Case and diacritics aside.
    bool NextValue(const unsigned char* name);
    // A "COUNT" line; a negative count is refused.
    bool NextCount(long* count);
    // An "ID" line of a record: 16 bits, 0 only where `zero` allows it.
    bool NextID(short* id, bool zero);

    // A "DATA" section: `value()` for each of its value lines (mName and
    // mValue), which refuses the section by returning false.
    template <class Value>
    bool ReadDataValues(Value&& value)
    {
        if (!NextOpening("DATA"))
            return false;
        while (Next()) {
            if (IsClosing("DATA"))
                return true;
            if (!mIsSection && !value())
                return false;
        }
        return false;
    }

    // A list of records: its "COUNT" line, then for each record its
    // "RESOURCE" opening, its "ID" line (never 0), `body()`, which reads the
    // record's lines and may refuse them, and its closing.
    template <class Body>
    bool ReadRecords(Body&& body)
    {
        long count = 0;
        if (!NextCount(&count))
            return false;
        for (long n = 0; n < count; ++n) {
            short id = 0;
            if (!NextOpening("RESOURCE") || !NextID(&id, false) || !body() || !NextClosing("RESOURCE"))
                return false;
        }
        return true;
    }

    // A "NOTE" list: `piece(text)` for each of its "TEXT" lines; `*count`
    // is the number of pieces.
    template <class Piece>
    bool ReadNotePieces(long* count, Piece&& piece)
    {
        if (!NextOpening("NOTE") || !NextCount(count))
            return false;
        for (long n = 0; n < *count; ++n) {
            if (!NextValue("TEXT"))
                return false;
            piece(static_cast<const unsigned char*>(mValue));
        }
        return NextClosing("NOTE");
    }

    CPStream& mStream;
    CPPlatform mPlatform;
    unsigned char mName[256] = {0};
    unsigned char mValue[256] = {0};
    bool mIsSection = false;
    bool mIsEnd = false;

private:
    CPDialDialog* mDial;
    short mPercent = -1;
};

}  // namespace orv_xmd
