#pragma once
// What a bank's label may tell besides its text: a cheque number, a date.
// Texts are length-prefixed Mac Roman.

#include "framework/core/CPDate.h"

// The first run of digits of the text when it is 7 long, or the last 7
// digits of a longer one; false, `number` untouched, when the first run is
// shorter. `number` receives at most 7 characters.
bool ORVFindNoPiece(const unsigned char* text, unsigned char* number);

// A date written "dd/mm/yyyy", "dd/mm/yy" or "dd/mm" (any of '.', '/' or
// '-' between), standing alone in the text, read in the user's date order;
// else the second method below. False when none reads or the date is 0.
bool ORVFindDate(const unsigned char* text, CPDate* date);

// A group of 4 to 8 digits with '/', '.' or spaces between (at most 10
// characters, 7-digit runs taken for cheque numbers) that reads as a date
// of this year or the last, not after today.
bool ORVFindDate2(const unsigned char* text, CPDate* date);
