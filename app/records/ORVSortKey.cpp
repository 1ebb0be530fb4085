#include "app/records/ORVSortKey.h"

#include <bit>
#include <cmath>

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

void ORVSortKey::AddUnsigned(std::uint64_t value)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        mBytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void ORVSortKey::AddNumber(std::int64_t value)
{
    // With the sign bit flipped, two's complement orders as unsigned bytes.
    AddUnsigned(static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63));
}

void ORVSortKey::AddDay(CPDate date)
{
    AddNumber(CPGetDayNumber(date));
}

void ORVSortKey::AddAmount(double value)
{
    // A non-negative double orders as its bits; -0 is the same amount as 0.
    const bool expense = value < 0;
    double magnitude = expense ? -value : value;
    if (magnitude == 0)
        magnitude = 0;
    mBytes.push_back(expense ? '\0' : '\1');
    AddUnsigned(std::bit_cast<std::uint64_t>(magnitude));
}

void ORVSortKey::AddText(const unsigned char* text)
{
    // The exact key orders as CPStrCompare does. A zero byte is written 00 FF and the
    // text ends with 00 00, so a text comes before every longer text it
    // begins and the keys that follow never mix with its characters.
    for (unsigned char byte : CPStrSortKey(text, CPStrStrength::Exact)) {
        mBytes.push_back(static_cast<char>(byte));
        if (byte == 0)
            mBytes.push_back(static_cast<char>(0xFF));
    }
    mBytes.push_back('\0');
    mBytes.push_back('\0');
}

void ORVSortKey::AddReference(CPResourceSet& set, short id)
{
    if (id == 0 || !set.ResourceExists(id)) {
        mBytes.push_back('\0');
        return;
    }
    mBytes.push_back('\1');
    unsigned char name[256];
    AddText(set.GetResourceName(id, name));
}
