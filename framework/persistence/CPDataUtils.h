#pragma once

// Conversions of single texts, characters and dates between the native form
// and a given encoding. The encodings themselves, and the byte order of
// numbers, are in framework/core/CPDataEncoding.h.

#include "framework/core/CPBase64.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"

// Length-prefixed strings (at most 255 bytes), converted in place; the same
// pointer is returned. Only Mac Roman and Windows sources convert (to
// Windows or Mac Roman, UTF-8 and two-byte Unicode); every other pair leaves
// the text as it is.
unsigned char* CPEncodeString(unsigned char* text, CPDataStringEncoding from, CPDataStringEncoding to);
unsigned char* CPEncodeString(unsigned char* text, CPDataStringEncoding to);
unsigned char* CPDecodeString(unsigned char* text, CPDataStringEncoding from);
unsigned char* CPEncodeString(unsigned char* text, const CPDataEncoding& from, const CPDataEncoding& to);
unsigned char* CPEncodeString(unsigned char* text, const CPDataEncoding& to);
unsigned char* CPDecodeString(unsigned char* text, const CPDataEncoding& from);

// Single characters: only Mac Roman and Windows convert, either way.
unsigned char CPEncodeChar(unsigned char c, CPDataStringEncoding from, CPDataStringEncoding to);
unsigned char CPEncodeChar(unsigned char c, CPDataStringEncoding to);
unsigned char CPDecodeChar(unsigned char c, CPDataStringEncoding from);
unsigned char CPEncodeChar(unsigned char c, const CPDataEncoding& from, const CPDataEncoding& to);
unsigned char CPEncodeChar(unsigned char c, const CPDataEncoding& to);
unsigned char CPDecodeChar(unsigned char c, const CPDataEncoding& from);

// Dates: 0 means no date and stays 0; otherwise the origin moves by
// kCPDateUnixOffset seconds, modulo 2^32, so a date before 1970 written with
// the 1970 origin comes back unchanged when read.
CPDate CPEncodeDate(CPDate date, CPDataDateEncoding from, CPDataDateEncoding to);
CPDate CPEncodeDate(CPDate date, CPDataDateEncoding to);
CPDate CPDecodeDate(CPDate date, CPDataDateEncoding from);
CPDate CPEncodeDate(CPDate date, const CPDataEncoding& from, const CPDataEncoding& to);
CPDate CPEncodeDate(CPDate date, const CPDataEncoding& to);
CPDate CPDecodeDate(CPDate date, const CPDataEncoding& from);
