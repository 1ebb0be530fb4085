#pragma once
// The refusals every road that reads a statement file shares: the same
// words wherever the file is met, so that a user learns one message.

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/core/CPException.h"

// "Le fichier « releve.qif » est vide.", length-prefixed Mac Roman in
// `out` (256 bytes); `fileName` is the file's name, UTF-8.
unsigned char* ORVEmptyFileMessage(const std::string& fileName, unsigned char* out);

// The file ends before its statement does: "Le fichier s'arrête avant la
// fin de son relevé (ligne 30).", `where` (Mac Roman) in the brackets.
CPException ORVCutStatementError(std::string_view where);

// The number, from 1, of the line that holds the byte at `offset` of a text
// (CR, LF and CR LF each end a line), and of the text's last line that
// holds anything.
unsigned long ORVLineNumberAt(std::string_view text, std::size_t offset);
unsigned long ORVLastLineNumber(std::string_view text);
