#pragma once
// A platform text (UTF-8) as a length-prefixed Mac Roman string: whole up to
// 253 bytes, cut to its first 254 beyond.

#include <string>

#include "framework/core/CPBridge.h"

inline unsigned char* CPPlatformTextToPString(const std::string& utf8, unsigned char* out)
{
    CPUtf8ToPString(utf8, out);
    if (out[0] > 254)
        out[0] = 254;
    return out;
}
