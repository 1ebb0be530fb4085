#pragma once
// Copies of texts a caller may leave out.

#include "framework/core/CPStringUtils.h"

// A copy of the length-prefixed `source` in `destination` (256 bytes); a null
// source gives the empty text.
inline void CPCopyTextOrEmpty(const unsigned char* source, unsigned char* destination)
{
    if (source)
        CPStrCopy(source, destination);
    else
        CPStrClear(destination);
}
