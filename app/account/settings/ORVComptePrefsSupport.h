#pragma once
// What the account's preference panes share: their texts written in UTF-8
// (the items take Mac Roman), the resizing of their items, a field's text
// cut to its record field, and the clipboard texts of the bank details.

#include "framework/core/CPString.h"

#include <string>

class CPTextField;

inline constexpr long kORVComptePrefsItemResizing = 12;

// A pane's text written in UTF-8, as the items take it.
CPString ORVComptePrefsText(const char* utf8);

// The field's text cut to `length` characters into `field` (a record field
// of length + 1 bytes), the rest of the record untouched.
void ORVComptePrefsGetField(CPTextField& text, unsigned char* field, short length);

// Puts a Mac Roman text on the clipboard as Unicode plain text, its lines
// kept as they are (carriage returns).
void ORVComptePrefsPutText(const std::string& macRoman);
