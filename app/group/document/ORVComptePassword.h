#pragma once
// Account passwords compare with letter case and accents ignored: the form
// that is hashed and compared is the folded text. An account stores the
// salted hash of its folded password; an older file keeps the scrambled
// text, which is unscrambled and compared the same way. Texts are
// length-prefixed Mac Roman in 256-byte buffers.

#include "framework/core/CPCryptUtils.h"

class ORVUserPreferences;

// The folded form of a typed password (lower case, no accents); false,
// `out` empty, when that form would pass 255 characters.
bool ORVFoldComptePassword(const unsigned char* typed, unsigned char* out);
// The stored form of a new password: the salted hash of its folded text
// (`iterations` 0 for the default work factor). False when it cannot fold.
bool ORVHashComptePassword(const unsigned char* typed, unsigned iterations, unsigned char* out);
// Whether `typed` is the password kept as `stored` (a hash text, or a text
// scrambled with `version`).
bool ORVVerifyComptePassword(const unsigned char* typed, const unsigned char* stored, CPCryptStringVersion version);
// The password question of a document named `name` whose password is kept
// as `stored`: true at once when the group's last accepted password opens
// it, else asks twice at most, remembers a right answer in the group and
// shows one alert after two wrong ones. A cancel answers false without an
// alert. `group` may be null (nothing remembered). The password that
// opened it goes to `accepted` when given (256 bytes).
bool ORVAskComptePassword(const unsigned char* name, const unsigned char* stored, CPCryptStringVersion version,
                          ORVUserPreferences* group, unsigned char* accepted = nullptr);
