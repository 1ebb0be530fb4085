#include "framework/persistence/CPDataUtils.h"

#include "framework/core/CPTextConverter.h"

// Strings.

unsigned char* CPEncodeString(unsigned char* text, CPDataStringEncoding from, CPDataStringEncoding to)
{
    if (from == kCPMacRomanStrings) {
        switch (to) {
            case kCPWindowsStrings: return CPMacToWin(text);
            case kCPUTF8Strings: return CPMacToUTF8(text);
            case kCPUnicodeStrings: return CPMacToUnicode(text);
            default: return text;
        }
    }
    if (from == kCPWindowsStrings) {
        switch (to) {
            case kCPMacRomanStrings: return CPWinToMac(text);
            case kCPUTF8Strings: return CPWinToUTF8(text);
            case kCPUnicodeStrings: return CPWinToUnicode(text);
            default: return text;
        }
    }
    return text;
}

unsigned char* CPEncodeString(unsigned char* text, CPDataStringEncoding to)
{
    return CPEncodeString(text, kCPMacRomanStrings, to);
}

unsigned char* CPDecodeString(unsigned char* text, CPDataStringEncoding from)
{
    return CPEncodeString(text, from, kCPMacRomanStrings);
}

unsigned char* CPEncodeString(unsigned char* text, const CPDataEncoding& from, const CPDataEncoding& to)
{
    return CPEncodeString(text, from.fStringEncoding, to.fStringEncoding);
}

unsigned char* CPEncodeString(unsigned char* text, const CPDataEncoding& to)
{
    return CPEncodeString(text, to.fStringEncoding);
}

unsigned char* CPDecodeString(unsigned char* text, const CPDataEncoding& from)
{
    return CPDecodeString(text, from.fStringEncoding);
}

// Characters.

unsigned char CPEncodeChar(unsigned char c, CPDataStringEncoding from, CPDataStringEncoding to)
{
    if (from == kCPMacRomanStrings && to == kCPWindowsStrings)
        return CPMacToWin(c);
    if (from == kCPWindowsStrings && to == kCPMacRomanStrings)
        return CPWinToMac(c);
    return c;
}

unsigned char CPEncodeChar(unsigned char c, CPDataStringEncoding to)
{
    return CPEncodeChar(c, kCPMacRomanStrings, to);
}

unsigned char CPDecodeChar(unsigned char c, CPDataStringEncoding from)
{
    return CPEncodeChar(c, from, kCPMacRomanStrings);
}

unsigned char CPEncodeChar(unsigned char c, const CPDataEncoding& from, const CPDataEncoding& to)
{
    return CPEncodeChar(c, from.fStringEncoding, to.fStringEncoding);
}

unsigned char CPEncodeChar(unsigned char c, const CPDataEncoding& to)
{
    return CPEncodeChar(c, to.fStringEncoding);
}

unsigned char CPDecodeChar(unsigned char c, const CPDataEncoding& from)
{
    return CPDecodeChar(c, from.fStringEncoding);
}

// Dates.

CPDate CPEncodeDate(CPDate date, CPDataDateEncoding from, CPDataDateEncoding to)
{
    constexpr auto offset = static_cast<CPDate>(kCPDateUnixOffset);
    if (date == 0)
        return 0;
    if (from == kCP1904Dates && to == kCP1970Dates)
        return date - offset;
    if (from == kCP1970Dates && to == kCP1904Dates)
        return date + offset;
    return date;
}

CPDate CPEncodeDate(CPDate date, CPDataDateEncoding to)
{
    return CPEncodeDate(date, kCP1904Dates, to);
}

CPDate CPDecodeDate(CPDate date, CPDataDateEncoding from)
{
    return CPEncodeDate(date, from, kCP1904Dates);
}

CPDate CPEncodeDate(CPDate date, const CPDataEncoding& from, const CPDataEncoding& to)
{
    return CPEncodeDate(date, from.fDateEncoding, to.fDateEncoding);
}

CPDate CPEncodeDate(CPDate date, const CPDataEncoding& to)
{
    return CPEncodeDate(date, to.fDateEncoding);
}

CPDate CPDecodeDate(CPDate date, const CPDataEncoding& from)
{
    return CPDecodeDate(date, from.fDateEncoding);
}
