#include "framework/internet/CPWebBrowser.h"

#include "framework/core/CPBridge.h"
#include "system/WebBrowser.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() > prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool CPDisplayWebBrowser(const unsigned char* address)
{
    if (!address)
        return false;
    const std::string url = CPPStringToUtf8(address);
    if (!StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "http://"))
        return false;
    // Control characters and spaces have no place in an address handed on.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
        return false;
    return OpenInWebBrowser(url);
}

bool CPDisplayWebBrowser(const unsigned char* address, unsigned int)
{
    return CPDisplayWebBrowser(address);
}
