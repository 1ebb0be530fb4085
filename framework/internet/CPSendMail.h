#pragma once
// Sending one mail through the installed transport (the program's is SMTP
// over TLS, platform/services): without one, CPSendMail sends nothing and
// answers false. Texts are length-prefixed Mac Roman; the message is Mac
// Roman text (bytes, a memory handle or a length-prefixed text). Line
// breaks are taken out of the addresses and the subject before anything
// reaches a transport, so no text can add a header of its own.

#include <string>
#include <vector>

#include "framework/core/CPMemory.h"

class CPFileSpec;

// One mail as a transport receives it (Mac Roman texts, without CR or LF).
struct CPMailMessage {
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
    std::string server;
    int port = 25;
    bool authenticate = false;
    std::string login;
    std::string password;                                  // for the transport only: never logged or kept
    const std::vector<CPFileSpec>* attachments = nullptr;  // null for none; the caller's
    long timeout = 0;                                      // seconds
};

class CPMailTransport {
public:
    virtual ~CPMailTransport() = default;
    // True when the mail was handed over for delivery.
    virtual bool Send(const CPMailMessage& mail) = 0;
};

// Installs `transport` (not owned; null removes it) and returns the
// previous one.
CPMailTransport* CPSetMailTransport(CPMailTransport* transport);

// Sends one mail through the installed transport; false, sending nothing,
// without one. The body is `size` bytes at `body`; `attachments` may be
// null; `timeout` is the transport's time limit in seconds.
bool CPSendMail(const unsigned char* from, const unsigned char* to, const unsigned char* subject, const char* body,
                long size, const unsigned char* server, bool authenticate, const unsigned char* login,
                const unsigned char* password, int port, const std::vector<CPFileSpec>* attachments, long timeout);
// The same with the body in a memory handle (locked meanwhile; null for
// none) or in a length-prefixed text.
bool CPSendMail(const unsigned char* from, const unsigned char* to, const unsigned char* subject, Handle message,
                const unsigned char* server, bool authenticate, const unsigned char* login,
                const unsigned char* password, int port, const std::vector<CPFileSpec>* attachments, long timeout);
bool CPSendMail(const unsigned char* from, const unsigned char* to, const unsigned char* subject,
                const unsigned char* message, const unsigned char* server, bool authenticate,
                const unsigned char* login, const unsigned char* password, int port,
                const std::vector<CPFileSpec>* attachments, long timeout);

// Nothing composes mail here: no message opens; false.
bool CPMakeNewMail(const unsigned char* text);

// The text without its CR and LF characters.
std::string CPRemoveLineBreaks(const std::string& text);
