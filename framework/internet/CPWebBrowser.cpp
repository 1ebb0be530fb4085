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

bool CPDisplayWebBrowser(const std::string& url)
{
    // A mail or a phone address opens the program the desktop keeps for it;
    // its caller encodes what it hands (nothing may add headers to a mail).
    if (!StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "mailto:") &&
        !StartsWithNoCase(url, "tel:"))
        return false;
    // Control characters and spaces have no place in an address handed on.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; }))
        return false;
    return OpenInWebBrowser(url);
}

bool CPDisplayWebBrowser(const unsigned char* address)
{
    return address && CPDisplayWebBrowser(CPPStringToUtf8(address));
}

bool CPDisplayWebBrowser(const unsigned char* address, unsigned int)
{
    return CPDisplayWebBrowser(address);
}
