#pragma once
// The program's outgoing mail: each CPSendMail as one SMTP message over TLS
// (system/SmtpClient.h), its Mac Roman texts in UTF-8, its files attached
// under their names; implicit TLS on port 465, STARTTLS on any other.

#include <string>

#include "framework/internet/CPSendMail.h"

class SmtpMailTransport : public CPMailTransport {
public:
    // `trustedCertificates`: a PEM file of the only authorities trusted in
    // place of the system's (the tests' own); empty for the system's.
    explicit SmtpMailTransport(std::string trustedCertificates = {});

    // False, sending nothing, when the sender or the recipient holds no
    // address; the reason of any failure goes to the system log.
    bool Send(const CPMailMessage& mail) override;

private:
    std::string mTrustedCertificates;
};
