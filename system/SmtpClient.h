#pragma once

// Outgoing mail over SMTP, as the program sends it: one message to one
// recipient, synchronous, always over TLS. A mail of implicit TLS speaks
// TLS from the first byte (as servers do on the submissions port, 465); any
// other must be offered STARTTLS, and a server that offers neither, or whose
// certificate or host name does not check out, is told nothing: no login,
// no password and no mail leave in the clear. Texts are UTF-8. A failure
// goes to the system log with the server and the reason, never with the
// login, the password or the message.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A display name (may be empty) and an address.
struct SmtpMailbox {
    std::string name;
    std::string address;
};

struct SmtpAttachment {
    std::string path;      // the file, read when the mail leaves
    std::string fileName;  // as the recipient sees it
};

// The submissions port, where servers speak TLS from the first byte.
inline constexpr int kSmtpSubmissionsPort = 465;

struct SmtpMail {
    std::string server;
    int port = 25;
    bool implicitTls = false;  // TLS from the first byte; else STARTTLS
    bool authenticate = false;
    std::string login;
    std::string password;  // to the server only: never logged or kept
    SmtpMailbox from;
    SmtpMailbox to;
    std::string subject;
    std::string text;  // any line ends
    std::vector<SmtpAttachment> attachments;
    int timeoutSeconds = 30;  // the whole exchange
    // A PEM file of the only authorities trusted instead of the system's
    // (the tests' own); empty: the system's.
    std::string trustedCertificates;
};

// The mail as it goes out, checked: what a transport is handed.
struct SmtpDelivery {
    std::string url;  // smtps://host:port (implicit TLS) or smtp://host:port
    bool authenticate = false;
    std::string login;
    std::string password;
    std::string envelopeFrom;  // bare addresses
    std::string envelopeTo;
    std::vector<std::string> headerLines;  // From, To, Subject, Date: ASCII, encoded and quoted
    std::string text;                      // CR LF line ends
    std::vector<SmtpAttachment> attachments;
    int timeoutSeconds = 30;
    std::string trustedCertificates;
};

struct SmtpResult {
    bool ok = false;
    std::string error;  // why it failed, for the log: never a secret
};

// What carries the mails: libcurl's SMTP client (from the network module,
// loaded with the first mail) or a transport installed in its place. It
// must require TLS and check the peer's certificate and host name.
class SmtpTransport {
public:
    virtual ~SmtpTransport() = default;
    virtual SmtpResult Send(const SmtpDelivery& delivery) = 0;
};

// Checks the mail, writes its headers and hands it to the transport.
SmtpResult SmtpSend(const SmtpMail& mail);

// Puts a transport in place of the network's (null: the network again);
// returns the one installed before.
std::unique_ptr<SmtpTransport> InstallSmtpTransport(std::unique_ptr<SmtpTransport> transport);

// "Name <address>", "<address>" or a bare address; the name without its
// surrounding blanks and quotes. False when no address can be told.
bool SmtpParseMailbox(std::string_view text, SmtpMailbox* out);

// The mailbox as a header writes it: the name quoted when it holds one of
// the specials of RFC 5322, encoded as RFC 2047 asks when it is not ASCII
// (or too long for one line);
// the bare address when there is no name.
std::string SmtpHeaderMailbox(const SmtpMailbox& mailbox);

// A header's free text: as it is when short printable ASCII, else RFC 2047
// encoded words (UTF-8, base64) that never split a character, folded.
std::string SmtpHeaderText(std::string_view utf8);
