#pragma once
// Property-list values: dictionaries keyed by text and arrays, holding texts,
// integers, doubles, booleans, dates, data blocks, archive references and
// nested containers, and the reading and writing of whole lists. Containers
// are shared: putting one into a dictionary or an array keeps it alive as
// long as its holder does. Texts are UTF-8.
//
// The standard XML form is read and written, the binary "bplist00" form
// (CPBinaryPropertyList.h) is read here too.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CPPlistDictionary;
class CPPlistArray;
using CPPlistDictionaryRef = std::shared_ptr<CPPlistDictionary>;
using CPPlistArrayRef = std::shared_ptr<CPPlistArray>;

// An instant, in seconds since 1 January 1970 UTC.
struct CPPlistDate {
    double seconds = 0;
    bool operator==(const CPPlistDate&) const = default;
};
// A reference to another object of a keyed archive (binary form only).
struct CPPlistUID {
    std::uint64_t value = 0;
    bool operator==(const CPPlistUID&) const = default;
};
using CPPlistData = std::vector<unsigned char>;

// One value; the text is UTF-8.
using CPPlistValue = std::variant<std::string, std::int64_t, double, bool, CPPlistDate, CPPlistData, CPPlistUID,
                                  CPPlistDictionaryRef, CPPlistArrayRef>;

// Equal kinds and values, containers compared by content.
bool CPPlistEqual(const CPPlistValue& a, const CPPlistValue& b);

// Keys are kept in their byte order.
class CPPlistDictionary {
public:
    using Entries = std::map<std::string, CPPlistValue, std::less<>>;

    const CPPlistValue* Find(std::string_view key) const;
    // Replaces the value of the key when there is one.
    void Set(std::string key, CPPlistValue value);
    bool Remove(std::string_view key);
    std::size_t Count() const { return mEntries.size(); }
    const Entries& GetEntries() const { return mEntries; }

private:
    Entries mEntries;
};

// Positions here are 0-based.
class CPPlistArray {
public:
    explicit CPPlistArray(std::size_t capacity = 0) { mItems.reserve(capacity); }

    std::size_t Count() const { return mItems.size(); }
    const CPPlistValue& At(std::size_t position) const { return mItems.at(position); }
    void Append(CPPlistValue value) { mItems.push_back(std::move(value)); }
    bool Remove(std::size_t position);
    const std::vector<CPPlistValue>& GetItems() const { return mItems; }

private:
    std::vector<CPPlistValue> mItems;
};

// The dates every form can hold: the XML form writes four-digit years, from
// 0000-01-01T00:00:00Z to 9999-12-31T23:59:59Z. The writers bring a date
// outside them to the nearer end (one that is not a number to the earliest);
// the readers refuse dates that are not finite.
inline constexpr double kCPPlistEarliestDate = -62167219200.0;
inline constexpr double kCPPlistLatestDate = 253402300799.0;
double CPPlistWritableDate(double seconds);

// Reading and writing whole property lists. The readers take the XML form
// and the binary form; on failure they answer false with the reason in
// *error and leave *root alone. Files are written whole through a temporary
// file, so a failure never spoils the file that was there.
bool CPReadPropertyList(const void* bytes, std::size_t size, CPPlistValue* root, std::string* error = nullptr);
std::string CPPropertyListToXML(const CPPlistValue& root);
bool CPReadPropertyListFile(const std::filesystem::path& file, CPPlistValue* root, std::string* error = nullptr);
// Whether every text, keys included, holds only characters the XML form can
// carry (not the controls but tab, line feed and carriage return, nor U+FFFE
// and U+FFFF, which the binary form may hold); *reason names the first other.
// A list that does not fit is never written to a file.
bool CPPlistFitsXML(const CPPlistValue& root, std::string* reason = nullptr);
bool CPWritePropertyListFile(const std::filesystem::path& file, const CPPlistValue& root, std::string* error = nullptr);
