#pragma once

// The application's preferences domain: typed values under text keys in a
// per-user store shared by every running instance of the application.
// Keys and texts are UTF-8. Each write is flushed to disk at once.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PreferenceValue {
    enum class Kind { Bool, Integer, Double, Text, Date, FileUrl, Data };

    Kind kind = Kind::Text;
    bool boolean = false;
    int64_t integer = 0;
    double real = 0;
    std::string text;                 // Text: the string; FileUrl: the file's path
    int64_t instant = 0;              // Date: seconds since 1 January 1970 UTC
    std::vector<unsigned char> data;  // Data
};

class PreferencesDomain {
public:
    virtual ~PreferencesDomain() = default;

    // The key's value, with the kind it was written with; nothing when the
    // key has none.
    virtual std::optional<PreferenceValue> Value(const std::string& key) = 0;
    // Sets the value, then flushes; false when it could not be written to disk.
    virtual bool SetValue(const std::string& key, const PreferenceValue& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
};

// The per-user store of the application (the file "Orvalis/Orvalis.prefs"
// of the user's configuration folder), or the domain installed in its place.
PreferencesDomain& ApplicationPreferencesDomain();

// Puts a domain in place of the application's one (null: back to the real
// one); returns the one installed before.
std::unique_ptr<PreferencesDomain> InstallPreferencesDomain(std::unique_ptr<PreferencesDomain> domain);

// A domain kept in one settings file at the given path. Each change writes
// the whole file anew through the thread's file access (FileAccess.h), put
// in the old one's place only once it is on disk: a change that fails is
// reported (false) and leaves the file and the values read from it as they
// were. A file it cannot read is never written over.
std::unique_ptr<PreferencesDomain> MakeFilePreferencesDomain(const std::filesystem::path& file);

// A domain in memory that keeps every value with its kind (for tests).
std::unique_ptr<PreferencesDomain> MakeMemoryPreferencesDomain();
