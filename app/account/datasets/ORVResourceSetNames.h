#pragma once
// The string list that names the documents' resource sets: for each set, the
// entry of its own name and, right after, the name a new record gets.

#include "framework/core/CPStringUtils.h"

inline constexpr int kResourceSetNamesList = 359;

inline unsigned char* ResourceSetName(int entry, unsigned char* name)
{
    return CPStrGet(kResourceSetNamesList, entry, name);
}
