#pragma once
// What each fuzz target gives the shared driver (FuzzMain.cpp): the entry
// that hands one input to its reader the way opening a document does, and
// its seeds, valid inputs made by the project's own writers.
//
// A reader may answer a damaged input with its documented failure: a false
// or empty answer, a CPException or a bare short code (the driver takes
// those as clean). Anything else, a crash, a hang, a sanitizer report or
// a FuzzCheck that fails, is a fault of the reader.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using FuzzBytes = std::vector<unsigned char>;

void FuzzOne(const unsigned char* data, std::size_t size);
std::vector<FuzzBytes> FuzzSeeds();

// Stops the run with a report when what a reader promises does not hold.
inline void FuzzCheck(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

inline FuzzBytes FuzzBytesOf(const std::string& text)
{
    return FuzzBytes(text.begin(), text.end());
}
