#pragma once
// Stored passwords. The scrambled form is a reversible transform driven by a
// pseudo-random sequence; a record keeps its version in a field of its own.
// Passwords that only guard access are better kept as a salted hash, in the
// same text field: the hash text carries a marker that tells it apart.
// Texts are length-prefixed, in 256-byte buffers.

#include <cstdint>

// 0 plain (stored as it is), 1 scrambled; any other value gives empty texts.
typedef unsigned char CPCryptStringVersion;
inline constexpr CPCryptStringVersion kCPCryptPlain = 0;
inline constexpr CPCryptStringVersion kCPCryptScrambled = 1;

// The next state of the scrambling sequence.
int64_t PseudoRandom(int64_t state);

// The scrambled form has the length of the plain text; its bytes are arbitrary.
unsigned char* CPCryptString(const unsigned char* text, CPCryptStringVersion version, unsigned char* out);
unsigned char* CPUncryptString(const unsigned char* text, CPCryptStringVersion version, unsigned char* out);

// Scramble and unscramble `count` bytes in place (the same transform both ways).
void CPCryptData(void* bytes, long count, long key);
void CPUncryptData(void* bytes, long count, long key);

// The salted hash text of a password (PBKDF2-HMAC-SHA-256, a fresh salt each
// time), printable ASCII of about 90 characters; returns `out`.
unsigned char* CPHashPassword(const unsigned char* password, unsigned char* out);
// The same with a given work factor; below the default only for tests.
unsigned char* CPHashPassword(const unsigned char* password, unsigned iterations, unsigned char* out);
// True when the stored text is a hash text rather than a scrambled or plain one.
bool CPIsHashedPassword(const unsigned char* stored);
// True when the stored text is worth making again once the password is
// known right: a text of the older, reversible forms, or a hash text made
// with less work than new ones get. False for an empty text.
bool CPPasswordWantsRehash(const unsigned char* stored);
// True when `password` matches the stored text: a hash text is verified; a
// text of the older forms is unscrambled with its version and compared exactly.
bool CPVerifyPassword(const unsigned char* password, const unsigned char* stored, CPCryptStringVersion version);
