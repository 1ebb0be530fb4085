#pragma once
// What the XML and the binary property-list readers share.

#include <string>

// Values nested deeper than this are refused, so that a hostile file cannot
// exhaust the stack.
inline constexpr int kCPPlistMaximumDepth = 512;

// Thrown inside a reader when the bytes are not a property list; the
// reader's entry point catches it and hands the reason to its caller.
struct CPPlistMalformed {
    std::string reason;
};
