/*
 * Turns one CPMailMessage into an SmtpMail and hands it to SmtpSend, whose ok flag becomes the
 * result. Texts pass through MacRomanToUtf8 before use, and both mailboxes must parse before the
 * rest is filled in. The only state kept between sends is the certificate setting given at
 * construction.
 */
#include "platform/services/SmtpMailTransport.h"

#include <algorithm>

#include "framework/persistence/CPFileUtils.h"
#include "system/MacRoman.h"
#include "system/SmtpClient.h"
#include "system/SystemInfo.h"

SmtpMailTransport::SmtpMailTransport(std::string trustedCertificates)
    : mTrustedCertificates(std::move(trustedCertificates))
{
}

bool SmtpMailTransport::Send(const CPMailMessage& mail)
{
    SmtpMail smtp;
    // Converted first because the refusal below names the server in the log.
    smtp.server = MacRomanToUtf8(mail.server);
    if (!SmtpParseMailbox(MacRomanToUtf8(mail.from), &smtp.from) ||
        !SmtpParseMailbox(MacRomanToUtf8(mail.to), &smtp.to)) {
        WriteSystemLog("mail through " + smtp.server + ": no sender or no recipient");
        return false;
    }
    smtp.port = mail.port;
    // The mail settings hold a server and a port, no way of starting TLS:
    // the submissions port speaks it from the first byte, any other port
    // is asked for STARTTLS.
    smtp.implicitTls = mail.port == kSmtpSubmissionsPort;
    smtp.authenticate = mail.authenticate;
    if (mail.authenticate) {
        smtp.login = MacRomanToUtf8(mail.login);
        smtp.password = MacRomanToUtf8(mail.password);
    }
    smtp.subject = MacRomanToUtf8(mail.subject);
    smtp.text = MacRomanToUtf8(mail.body);
    if (mail.attachments)
        for (const CPFileSpec& file : *mail.attachments)
            smtp.attachments.push_back({file.GetPath().string(), file.GetPath().filename().string()});
    // Zero or a negative timeout becomes 30 seconds; 1000 becomes 600, capped before the cast so
    // the value fits an int.
    smtp.timeoutSeconds = mail.timeout > 0 ? static_cast<int>(std::min(mail.timeout, 600L)) : 30;
    smtp.trustedCertificates = mTrustedCertificates;
    const bool sent = SmtpSend(smtp).ok;
    std::fill(smtp.password.begin(), smtp.password.end(), '\0');
    return sent;
}
