#pragma once
// Typed values under text keys in the application's preferences domain (the
// per-user store shared by every running instance). Keys and texts are
// length-prefixed Mac Roman. Every write is flushed to disk at once and
// returns whether that succeeded. Reads never throw: the output starts as
// the default and the result tells whether the key gave a value of the type.

#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"

#include <filesystem>
#include <string>

class CPPreferences {
public:
    // The name is kept; nothing reads it.
    explicit CPPreferences(const unsigned char* name);
    virtual ~CPPreferences();

    virtual bool HasPreference(const unsigned char* key);

    virtual bool WritePreference(const unsigned char* key, bool value);
    // The value read as a 32-bit integer, true when above 0.
    virtual bool ReadPreference(const unsigned char* key, bool defaultValue, bool* out);
    virtual bool WritePreference(const unsigned char* key, int value);
    // A number that does not fit the type is written converted (clamped, or
    // cut toward zero) and the result is false.
    virtual bool ReadPreference(const unsigned char* key, int defaultValue, int* out);
    virtual bool WritePreference(const unsigned char* key, short value);
    virtual bool ReadPreference(const unsigned char* key, short defaultValue, short* out);
    // Doubles are kept whole, never narrowed.
    virtual bool WritePreference(const unsigned char* key, double value);
    virtual bool ReadPreference(const unsigned char* key, double defaultValue, double* out);
    virtual bool WritePreference(const unsigned char* key, const unsigned char* text);
    virtual bool ReadPreference(const unsigned char* key, const unsigned char* defaultText, unsigned char* out);

    // Only the calendar day is kept: it reads back at noon local time.
    virtual bool WriteDatePreference(const unsigned char* key, CPDate date);
    virtual bool ReadDatePreference(const unsigned char* key, CPDate defaultDate, CPDate* out);

    // A file's location, kept as a file URL. The read fills `out` whenever
    // the key holds a URL and is true only when that file exists.
    virtual bool WritePathPreference(const unsigned char* key, const std::filesystem::path& path);
    virtual bool ReadPathPreference(const unsigned char* key, std::filesystem::path* out);

    virtual bool WritePreference(const unsigned char* key, const void* bytes, unsigned int size);
    // Copies at most `max` bytes of the key's data; `size` (when not null)
    // receives the count copied.
    virtual bool ReadPreference(const unsigned char* key, void* buffer, unsigned int max, unsigned int* size);
    virtual bool WritePreference(const unsigned char* key, Handle handle);
    // A new block holding the key's data, owned by the caller; null when the
    // key holds no data.
    virtual Handle ReadPreference(const unsigned char* key);

    // Secrets (passwords that must be read back) go to the system keyring
    // under the key, never into the preferences file. On failure the result
    // is false and *error (when given) says why.
    virtual bool WriteSecretPreference(const unsigned char* key, const unsigned char* secret,
                                       std::string* error = nullptr);
    // False when the keyring holds no secret for the key (`out` then empty).
    virtual bool ReadSecretPreference(const unsigned char* key, unsigned char* out, std::string* error = nullptr);
    virtual bool RemoveSecretPreference(const unsigned char* key, std::string* error = nullptr);

    // Removes the key's value, of any type.
    virtual bool RemovePreference(const unsigned char* key);

private:
    unsigned char mName[256];
};
