#pragma once
// UTF-8 to and from ICU's UTF-16 text, for the sources of system/ that call
// ICU. Never included by a public header: those stay plain C++.

#include <unicode/unistr.h>

#include <cstdint>
#include <string>
#include <string_view>

inline icu::UnicodeString IcuTextFromUtf8(std::string_view utf8)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

inline std::string Utf8FromIcuText(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}
