#pragma once

// Salted password hashes (PBKDF2 with HMAC-SHA-256) in one printable text:
//
//   $pbkdf2-sha256$<iterations>$<salt, Base64>$<hash, Base64>
//
// The text is ASCII only, so it survives every text conversion of a stored
// record, and its leading marker tells it apart from a scrambled password.

#include <string>
#include <string_view>

inline constexpr std::string_view kPasswordHashMarker = "$pbkdf2-sha256$";
// The work factor of new hashes. A hash text keeps the count it was made
// with, so texts made with the earlier 100,000 still verify; a check that
// succeeds on one made with fewer than this makes it again.
inline constexpr unsigned kPasswordHashIterations = 600000;

// The hash text of the password's bytes with a fresh random salt.
std::string MakePasswordHash(std::string_view password, unsigned iterations = kPasswordHashIterations);

// True when the text has the form of a hash text (marker and fields).
bool IsPasswordHash(std::string_view text);

// The iteration count a hash text was made with; 0 when it is no
// well-formed hash text.
unsigned PasswordHashIterations(std::string_view hash);

// True when the password is the one the hash text was made from; false for a
// wrong password and for a text that is not a well-formed hash.
bool VerifyPasswordHash(std::string_view password, std::string_view hash);
