#pragma once
// The clipboard, holding raw bytes under a four-character type. The type's
// name on the clipboard is the four characters CPString(unsigned int) makes
// of the code. The program uses 'TEXT'.

#include "framework/core/CPMemory.h"

// Empties the clipboard, then puts the bytes under the type (zero bytes leave
// an empty entry of the type).
void CPPutToScrap(unsigned int type, const void* bytes, long length);
// The bytes of the block, locked while copied; a null handle puts zero bytes.
void CPPutToScrap(unsigned int type, Handle handle);
bool CPScrapAvailable(unsigned int type);
// When the clipboard holds the type: a new block with its bytes, owned by the
// caller, in *outHandle, and true; otherwise false with *outHandle untouched.
bool CPGetScrapData(unsigned int type, Handle* outHandle);
