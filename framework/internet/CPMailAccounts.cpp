#include "framework/internet/CPMailAccounts.h"

#include "framework/core/CPBridge.h"

#include <cstddef>

namespace {

CPMailAccountSource* gMailAccounts = nullptr;

constexpr const char* kOutgoingAccountType = "SMTPAccount";
constexpr int kDefaultSMTPPort = 25;

// The text as a Mac Roman string (one byte a character); false when it has
// more than 255 characters and would be cut.
bool ToPString(const std::string& utf8, unsigned char* out)
{
    std::size_t characters = 0;
    for (unsigned char byte : utf8)
        characters += (byte & 0xC0) != 0x80;
    if (characters > 255)
        return false;
    CPUtf8ToPString(utf8, out);
    return true;
}

}  // namespace

CPMailAccountSource* CPSetMailAccountSource(CPMailAccountSource* source)
{
    CPMailAccountSource* previous = gMailAccounts;
    gMailAccounts = source;
    return previous;
}

bool CPGetDefaultSMTPServer(unsigned char* server, int* port, bool* authentication, unsigned char* login,
                            unsigned char* password)
{
    if (!gMailAccounts)
        return false;
    const auto accounts = gMailAccounts->GetDeliveryAccounts();
    if (!accounts)
        return false;
    for (const CPMailDeliveryAccount& account : *accounts) {
        if (account.accountType != kOutgoingAccountType)
            continue;
        // Convert first so that a refusal leaves every output as it was.
        unsigned char host[256];
        unsigned char user[256];
        if (!ToPString(account.hostname, host))
            return false;
        if (account.shouldUseAuthentication && !ToPString(account.username, user))
            return false;

        for (int i = 0; i <= host[0]; ++i)
            server[i] = host[i];
        *port = account.useDefaultPorts ? kDefaultSMTPPort : account.portNumber.value_or(0);
        *authentication = account.shouldUseAuthentication;
        if (account.shouldUseAuthentication) {
            for (int i = 0; i <= user[0]; ++i)
                login[i] = user[i];
            password[0] = 0;
        }
        return true;
    }
    return false;
}
