#pragma once
// The folder `name` in `parent`, made when missing; false for an empty name
// and when the folder can be neither found nor made.

#include "framework/persistence/CPFileUtils.h"

inline bool ORVFolderFoundOrMade(const CPFileSpec& parent, const unsigned char* name, CPFileSpec* out)
{
    if (name[0] == 0)
        return false;
    return CPGetSubDirectory(parent, name, out) || CPMakeDirectory(parent, name, out);
}
