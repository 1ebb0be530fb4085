/*
 * Keeps five length-prefixed texts in fixed 256-byte buffers and answers availability from one of
 * them. IsAvailable asks GetHost for the host inside the endpoint address, which hostOf cuts out,
 * and passes it to CPHostCanBeReached. The host is worked out anew at each call.
 */
#include "framework/internet/CPSOAPAddressBook.h"

#include <cstring>
#include <string_view>

#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPReachability.h"

namespace {

void copyText(const unsigned char* text, unsigned char* out)
{
    if (text)
        CPStrCopy(text, out);
    else
        CPStrClear(out);
}

// The host of "scheme://user@host:port/path": what follows the scheme and
// any user part, up to the port or the path; a bracketed IPv6 address
// loses its brackets.
std::string_view hostOf(std::string_view url)
{
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos)
        url.remove_prefix(scheme + 3);
    // The path is cut before '@' and ':' are looked for, so neither character inside a path can be
    // taken for a user part or a port.
    url = url.substr(0, url.find_first_of("/?#"));
    if (const auto at = url.rfind('@'); at != std::string_view::npos)
        url.remove_prefix(at + 1);
    if (url.starts_with('[')) {
        const auto close = url.find(']');
        // "[::1]:80" has its closing bracket at 4 and gives the 3 characters "::1". Without a
        // closing bracket the host is empty, which reads as unreachable.
        return close == std::string_view::npos ? std::string_view() : url.substr(1, close - 1);
    }
    return url.substr(0, url.find(':'));
}

}  // namespace

CPSOAPAddressBook::CPSOAPAddressBook(const unsigned char* soapURL, const unsigned char* wsdlURL,
                                     const unsigned char* service, const unsigned char* user,
                                     const unsigned char* password)
{
    copyText(soapURL, mSOAPURL);
    copyText(wsdlURL, mWSDLURL);
    copyText(service, mService);
    copyText(user, mUser);
    copyText(password, mPassword);
}

CPSOAPAddressBook::~CPSOAPAddressBook()
{
    // A plain memset just before the object ends could be dropped by the compiler; explicit_bzero
    // is not.
    explicit_bzero(mPassword, sizeof mPassword);
}

CPAddressBookType CPSOAPAddressBook::GetType()
{
    return kCPSOAPAddressBookType;
}

CPAddressBookCode CPSOAPAddressBook::GetKind()
{
    return kABPersonAndCompany;
}

bool CPSOAPAddressBook::IsAvailable()
{
    unsigned char host[256];
    return CPHostCanBeReached(GetHost(host));
}

unsigned char* CPSOAPAddressBook::GetHost(unsigned char* host) const
{
    // The result is a piece of a text of at most 255 bytes, so its size fits the length byte;
    // `host` needs room for 256.
    const std::string_view found = hostOf({reinterpret_cast<const char*>(mSOAPURL + 1), mSOAPURL[0]});
    host[0] = static_cast<unsigned char>(found.size());
    found.copy(reinterpret_cast<char*>(host + 1), found.size());
    return host;
}
