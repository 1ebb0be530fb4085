#pragma once
// The plain baseline of the exchange files' benchmarks: their bytes read
// line by line by the exchange file's line reader alone, what any reader of
// them must spend.

#include <string>

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPXMD.h"

// The lines of `bytes`, each read once.
inline long XMDLinesRead(const std::string& bytes)
{
    Handle handle = CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
    CPHandleStream stream(handle, true);
    unsigned char name[256], value[256];
    bool isSection = false, isEnd = false, atEnd = false;
    long lines = 0;
    while (!atEnd && CPXMD_ImportLine(stream, kCPMacPlatform, name, &isSection, &isEnd, value, &atEnd))
        ++lines;
    return lines;
}
