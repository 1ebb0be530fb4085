/*
 * Carries texts and raw blocks between the Mac Roman strings and handles of one side and the UTF-8
 * strings and byte vectors of the other.
 */
#include "framework/core/CPBridge.h"

#include "system/MacRoman.h"

#include <algorithm>
#include <cstring>

std::string CPPStringToUtf8(const unsigned char* text)
{
    if (!text)
        return {};
    // The first byte is the length; the text starts after it.
    return MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(text + 1), text[0]));
}

unsigned char* CPUtf8ToPString(std::string_view utf8, unsigned char* out)
{
    const std::string macRoman = Utf8ToMacRoman(utf8);
    // Cut after conversion, at one byte a character, so no character is split.
    const std::size_t n = std::min<std::size_t>(macRoman.size(), 255);
    std::memcpy(out + 1, macRoman.data(), n);
    out[0] = static_cast<unsigned char>(n);
    return out;
}

std::string CPHandleToUtf8(Handle h)
{
    if (!h)
        return {};
    return MacRomanToUtf8(std::string_view(*h, static_cast<std::size_t>(CPGetHandleSize(h))));
}

Handle CPUtf8ToHandle(std::string_view utf8)
{
    const std::string macRoman = Utf8ToMacRoman(utf8);
    return CPNewHandle(macRoman.data(), static_cast<long>(macRoman.size()));
}

std::vector<unsigned char> CPHandleToData(Handle h)
{
    if (!h)
        return {};
    // Locked before *h is read, so the pointer holds until the copy is made.
    CPStackHandleLock lock(h);
    const auto* bytes = reinterpret_cast<const unsigned char*>(*h);
    return std::vector<unsigned char>(bytes, bytes + CPGetHandleSize(h));
}

Handle CPDataToHandle(const std::vector<unsigned char>& data)
{
    return CPNewHandle(data.data(), static_cast<long>(data.size()));
}
