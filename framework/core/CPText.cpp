/*
 * Holds a text and its style data in two handles and copies the text's start out as a
 * length-prefixed string.
 */
#include "framework/core/CPText.h"

#include <algorithm>
#include <cstring>

CPText::CPText(const unsigned char* text) : mText(CPNewHandle(text + 1, text[0]))
{
    try {
        mStyle = CPNewHandle();
    } catch (...) {
        // No destructor runs when a constructor throws, so mText must be disposed here.
        CPDisposeHandle(mText);
        throw;
    }
}

CPText::~CPText()
{
    CPText::Clear();
}

void CPText::Clear()
{
    CPDisposeHandle(mText);
    CPDisposeHandle(mStyle);
}

unsigned char* CPText::GetAsString(unsigned char* out)
{
    // The length byte holds at most 255, so out needs up to 256 bytes.
    const long n = std::min(CPGetHandleSize(mText), 255L);
    if (n > 0)
        std::memcpy(out + 1, *mText, static_cast<std::size_t>(n));
    out[0] = static_cast<unsigned char>(n);
    return out;
}
