/*
 * Builds the keyring key for a document file from a prefix and a hash of its path, so the same
 * path must hash alike on every run for a secret to be found again.
 */
#include "app/group/document/ORVFileSecrets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

std::string ORVHashText(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen digits, zero-padded, plus the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

bool ORVFileSecretKey(std::string_view prefix, const CPFileSpec& file, unsigned char* key)
{
    key[0] = 0;
    if (file.IsEmpty())
        return false;
    const std::string text = std::string(prefix) + ":" + ORVHashText(file.GetUtf8Path());
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    key[0] = static_cast<unsigned char>(n);
    std::copy_n(text.begin(), n, key + 1);
    return true;
}
