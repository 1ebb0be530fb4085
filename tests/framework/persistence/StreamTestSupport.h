#pragma once
// Memory streams for tests: one holding given bytes, and what one holds,
// read from its handle so its marker stays where it is.

#include <cstddef>
#include <string>

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "tests/system/ByteVectorTestSupport.h"

inline ByteVector HandleStreamBytes(CPHandleStream& stream)
{
    const Handle h = stream;
    if (!h)
        return {};
    return ByteVector(*h, *h + CPGetHandleSize(h));
}

inline std::string HandleStreamText(CPHandleStream& stream)
{
    const Handle h = stream;
    if (!h)
        return {};
    return std::string(*h, static_cast<std::size_t>(CPGetHandleSize(h)));
}

// A memory stream holding the bytes, at position 0.
class TextStream {
public:
    explicit TextStream(const std::string& bytes = "") : stream(true, true)
    {
        if (!bytes.empty())
            stream.WriteData(bytes.data(), static_cast<unsigned int>(bytes.size()));
        stream.SetMarker(0, kCPFromStart);
    }
    std::string Content() { return HandleStreamText(stream); }

    CPHandleStream stream;
};
