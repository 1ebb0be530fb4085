#pragma once
// The notes of the exchange files (accounts and groups alike): a "NOTE" list
// whose "TEXT" lines are the pieces of the note's text, CR, LF and TAB
// written as "<CR>", "<LF>" and "<TAB>", a piece closed once it holds 200
// characters or more (escapes counted).

#include <string>
#include <vector>

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPXMD.h"

// The pieces of `size` bytes of text; none for an empty text.
std::vector<std::string> ORVXMDNotePieces(const char* data, long size);
// The pieces of a handle's text; none for a null handle.
std::vector<std::string> ORVXMDNotePieces(Handle text);
// The "NOTE" list at *depth with one "TEXT" line per piece.
void ORVXMDExportNote(CPStream& stream, short* depth, const std::vector<std::string>& pieces, CPPlatform platform);
