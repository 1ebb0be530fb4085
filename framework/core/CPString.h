#pragma once
// The string object: a 256-byte length-prefixed Mac Roman buffer and a
// maximum length that every store honours (except SetLength).

#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"

class CPString {
public:
    CPString();
    CPString(const unsigned char* text);
    CPString(const unsigned char* text, short max);
    // Characters `from` to the end of `text`, cut to `max`.
    CPString(const unsigned char* text, short from, short max);
    CPString(const char* text);
    CPString(const char* text, short max);
    explicit CPString(unsigned char c);
    // The four bytes of `value` in memory order; maximum length 4.
    explicit CPString(unsigned int value);
    // The string-list entry, read with CPStrGet.
    CPString(short list, short index);
    // A copy keeps the other's maximum length; assignment keeps this one's.
    CPString(const CPString& other) = default;
    CPString(const CPString& a, const CPString& b);
    // `a` cut to `max`, then as much of `b` as fits.
    CPString(const CPString& a, const CPString& b, short max);

    short GetLength() const { return mString[0]; }
    // Does not check the maximum; kept within 0..255. Returns the length set.
    short SetLength(short n);
    short GetMaxLength() const { return mMaxLength; }
    // A longer text is shortened to the new maximum.
    void SetMaxLength(short max);

    unsigned char* GetString(unsigned char* out) const;
    // Stores `text` cut to the maximum; returns `text`.
    const unsigned char* SetString(const unsigned char* text);

    CPString& operator=(const CPString& other);
    CPString& operator=(const unsigned char* text);

    operator unsigned char*() { return mString; }
    operator const unsigned char*() const { return mString; }
    // Byte i of the buffer (0 is the length).
    unsigned char& operator[](int i) { return mString[i]; }
    unsigned char operator[](int i) const { return mString[i]; }
    // The first four characters in memory order, spaces for missing ones.
    operator unsigned int() const;
    explicit operator long() const;

private:
    unsigned char mString[256];
    short mMaxLength;
};

// A string of the four characters of a type code, most significant first:
// 'CPTE' reads "CPTE".
class CPDataTypeString : public CPString {
public:
    explicit CPDataTypeString(unsigned int code);
};
