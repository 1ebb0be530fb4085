/*
 * Reads the declaration site's address from the program's preferences and returns it only when it
 * has the form of an https address.
 */
#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsDeclarationSiteAddress(const std::string& address)
{
    constexpr std::string_view kScheme = "https://";
    // The scheme alone is refused: at least one character must follow it.
    if (address.size() <= kScheme.size())
        return false;
    std::string scheme = address.substr(0, kScheme.size());
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == kScheme && address.find_first_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::string ORVAutoEntDeclarationSiteAddress()
{
    unsigned char key[256], fallback[256], value[256];
    CPUtf8ToPString(kORVAutoEntDeclarationSiteKey, key);
    CPUtf8ToPString(kORVAutoEntDeclarationSiteDefault, fallback);
    CPPreferences preferences(key);
    preferences.ReadPreference(key, fallback, value);
    std::string address = CPPStringToUtf8(value);
    // A refused value gives an empty string, not the default.
    return IsDeclarationSiteAddress(address) ? address : std::string();
}
