#pragma once
// The outgoing-mail settings of the user's mail client, which serve when the
// program keeps no mail server of its own. They come from an installable
// source of mail accounts; no mail client of this platform keeps such
// settings where we could read them, so without a source there is none.

#include <optional>
#include <string>
#include <vector>

// One delivery account of a mail client, as the client describes it (UTF-8).
struct CPMailDeliveryAccount {
    std::string accountType;  // "SMTPAccount" for an outgoing server
    std::string hostname;
    bool useDefaultPorts = false;
    std::optional<int> portNumber;
    bool shouldUseAuthentication = false;
    std::string username;
};

class CPMailAccountSource {
public:
    virtual ~CPMailAccountSource() = default;
    // The client's delivery accounts in its own order; nothing when its
    // settings are missing or cannot be read.
    virtual std::optional<std::vector<CPMailDeliveryAccount>> GetDeliveryAccounts() = 0;
};

// Installs `source` (not owned; null removes it) and returns the previous one.
CPMailAccountSource* CPSetMailAccountSource(CPMailAccountSource* source);

// The client's first outgoing account: its host, port 25 when it uses the
// default ports (else its port, 0 when it names none), its authentication
// flag and, when it authenticates, its user name with an empty password;
// without authentication the login and password stay as the caller passed
// them. False, every output untouched, when there is no outgoing account or
// when its host or user name does not fit a 255-byte text.
bool CPGetDefaultSMTPServer(unsigned char* server, int* port, bool* authentication, unsigned char* login,
                            unsigned char* password);
