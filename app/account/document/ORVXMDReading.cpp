/*
 * Turns the text of exchange file lines into typed fields and steps through those lines for the
 * readers built on LineReader. Next loads a line into mName, mValue and the two section flags, and
 * the other checks look at that loaded line. The Next... calls therefore consume a line even when
 * they answer false, and nothing puts it back. ReadValue works apart from the stream, on a value
 * already read, and writes a field only through its raw address.
 */
#include "app/account/document/ORVXMDReading.h"

#include <algorithm>
#include <cstdint>

#include "app/records/ORVRecordLayout.h"
#include "framework/accounting/CPDeviseZoneEuro.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"

namespace orv_xmd {

unsigned char* P(const char* text, unsigned char* out)
{
    const std::size_t n = std::min<std::size_t>(std::strlen(text), 255);
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, text, n);
    return out;
}

bool Is(const unsigned char* text, const char* expected)
{
    const std::size_t n = std::strlen(expected);
    // Lengths are compared first, so memcmp never runs past the text, and a name that merely
    // begins like the expected one does not match.
    return text[0] == n && std::memcmp(text + 1, expected, n) == 0;
}

bool ReadValue(Kind kind, void* field, unsigned int size, const unsigned char* value, Dates dates)
{
    switch (kind) {
        case Kind::kText:
            // One byte of the field is taken by the length, so a 32-byte field keeps at most 31
            // characters.
            CPStrCopy(value, static_cast<unsigned char*>(field), static_cast<short>(size - 1));
            return true;
        case Kind::kFlag: Store<Boolean>(field, Is(value, "YES") ? 1 : 0); return true;
        case Kind::kLongFlag: Store<std::int32_t>(field, Is(value, "YES") ? 1 : 0); return true;
        case Kind::kByte: Store<unsigned char>(field, static_cast<unsigned char>(CPStringToLong(value))); return true;
        case Kind::kShort: Store<short>(field, static_cast<short>(CPStringToLong(value))); return true;
        case Kind::kLong: Store<std::int32_t>(field, static_cast<std::int32_t>(CPStringToLong(value))); return true;
        case Kind::kDate: {
            CPDate date = 0;
            // An empty text is not parsed at all: `date` stays 0 and `read` false, which the two
            // modes below treat differently.
            const bool read = value[0] != 0 && CPStrToDate(value, &date, false);
            if (dates == Dates::kKeep) {
                if (read)
                    Store<CPDate>(field, date);
                return true;
            }
            // Only a non-empty text that does not parse is refused; an empty one goes on to store
            // 0.
            if (value[0] != 0 && !read)
                return false;
            Store<CPDate>(field, date);
            return true;
        }
        case Kind::kDecimal: {
            double number = 0;
            unsigned char copy[256];
            // The parser gets a copy, so the caller's value stays as it was read.
            CPStrCopy(value, copy);
            // Written with the decimal sign of the writer's locale.
            if (!CPFileStrToNum(copy, &number, CPFileDecimalSign::either, kCPFileBlankGrouping))
                return false;
            Store<double>(field, number);
            return true;
        }
        case Kind::kDevise: Store<DeviseCode>(field, CPDeviseCodeFromName(value)); return true;
    }
    return false;
}

unsigned int SectionCode(const unsigned char* name)
{
    if (name[0] != 4)
        return 0;
    // The first letter goes to the highest byte: "TIER" gives 0x54494552. DeviseCode values run
    // the other way, first letter lowest.
    return (unsigned(name[1]) << 24) | (unsigned(name[2]) << 16) | (unsigned(name[3]) << 8) | unsigned(name[4]);
}

bool LineReader::Next()
{
    const unsigned int length = mStream.GetLength();
    // This test also keeps an empty stream from reaching the division by `length` below.
    if (mStream.GetMarker() >= length)
        return false;
    bool atEnd = false;
    if (!CPXMD_ImportLine(mStream, mPlatform, mName, &mIsSection, &mIsEnd, mValue, &atEnd))
        return false;
    if (mDial) {
        // Widened to 64 bits before multiplying, since a 32-bit product would overflow from a
        // position of about 43 million bytes.
        const auto percent = static_cast<short>(std::uint64_t(mStream.GetMarker()) * 100 / length);
        // mPercent starts at -1, so the first line read sets the dial even at 0 percent.
        if (percent != mPercent) {
            mPercent = percent;
            mDial->SetValue(percent);
        }
    }
    return true;
}

bool LineReader::IsClosing(const unsigned char* name) const
{
    return mIsSection && mIsEnd && CPStrEqual(mName, name, true, true);
}

bool LineReader::NextValue(const unsigned char* name)
{
    return Next() && !mIsSection && CPStrEqual(mName, name, true, true);
}

bool LineReader::NextCount(long* count)
{
    if (!NextValue("COUNT"))
        return false;
    *count = CPStringToLong(mValue);
    return *count >= 0;
}

bool LineReader::NextID(short* id, bool zero)
{
    if (!NextValue("ID"))
        return false;
    const long value = CPStringToLong(mValue);
    // The range is checked on the long, before the cast: 65536 would otherwise become 0 and pass
    // for another id.
    if ((value == 0 && !zero) || value < -32768 || value > 32767)
        return false;
    *id = static_cast<short>(value);
    return true;
}

}  // namespace orv_xmd
