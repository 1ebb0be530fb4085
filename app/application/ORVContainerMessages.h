#pragma once
// The entries of the framework's error list (kCPFrameworkErrorList) that the
// container shows when it cannot handle a file or folder of its own.

#include "framework/core/CPFrameworkMessages.h"

inline constexpr short kORVCannotDeleteFileMessage = 21;
inline constexpr short kORVCannotDeleteFolderMessage = 22;
inline constexpr short kORVCannotMakeFolderMessage = 23;  // ^1: the folder

class CPFileSpec;

// The alert of a folder that cannot be made, naming it by its path.
void ORVAlertCannotMakeFolder(const CPFileSpec& folder);
