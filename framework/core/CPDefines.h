#pragma once
// Small answers used everywhere: rounding of amounts, three-way comparisons
// of integers, the user's number separators, country and currency names.

#include "framework/core/CPGeometry.h"
#include "framework/core/CPMemory.h"

#include <cstdint>

// The value rounded to `decimals` places, halves away from zero, on its
// decimal digits: 2.675 gives 2.68 although its double lies just below.
// Values within 0.0001 of zero (and within half a unit of the last place for
// 0 to 2 decimals) give 0. The third argument is not used.
double CPArrondi(double value, unsigned short decimals, bool unused = false);
// The same rounding worked out on the decimal digits whatever the value,
// which CPArrondi does only near a half.
double CPArrondiByDigits(double value, unsigned short decimals);

// 1 when a > b, -1 when a < b, 0 when equal.
short CPCompare(short a, short b);
short CPCompare(unsigned short a, unsigned short b);
short CPCompare(int a, int b);
short CPCompare(unsigned int a, unsigned int b);
short CPCompare(long a, long b);
short CPCompare(unsigned long a, unsigned long b);
short CPCompare(long long a, long long b);
short CPCompare(unsigned long long a, unsigned long long b);

// The user's separators as Mac Roman characters, read once per run; a
// no-break space reads as a space; 0 when the locale has none.
unsigned char CPGetDecimalChar();
unsigned char CPGetThousandSep();
bool CPHasThousandSep();
// True when `c` is one of the first `n` bytes of `set`.
bool CPCharInSet(unsigned char c, const unsigned char* set, short n);

// Countries: 1 France, 2 Switzerland, 3 Belgium, 4 Canada, 5 United States,
// 0 unknown.
typedef unsigned char CPCountry;
enum : CPCountry {
    kCPUnknownCountry = 0,
    kCPFrance = 1,
    kCPSwitzerland = 2,
    kCPBelgium = 3,
    kCPCanada = 4,
    kCPUnitedStates = 5
};
// The user's country is not known here: false, the output left as it was.
bool CPGetCountry(CPCountry* outCountry);
// False for a value other than 1 to 5.
bool CPGetCountryName(CPCountry country, unsigned char* out);
bool CPGetCountryDeviseCode(CPCountry country, unsigned int* outCode);
bool CPGetCountryDeviseName(CPCountry country, unsigned char* out);
bool CPGetCountryDeviseSymbol(CPCountry country, unsigned char* out);

// Not known on this system: the empty text.
unsigned char* CPGetUserName(unsigned char* out, bool unused);
unsigned char* CPGetStationName(unsigned char* out);
unsigned char* CPGetStationFactoryName(unsigned char* out);
Point CPCheckWindowPos(Point point);
bool CPDisplayApplicationHelp();

// Replaces every occurrence of `find` in the bytes of `handle` by `replace`,
// resizing the handle; what was inserted is never searched again.
void CPTextReplaceString(Handle handle, const unsigned char* find, const unsigned char* replace);
