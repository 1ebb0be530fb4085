/*
 * Turns length-prefixed arguments into one CPMailMessage and hands it to the transport held in
 * gMailTransport, a single pointer shared by the whole program. The handle and length-prefixed
 * forms of CPSendMail only prepare the body and end in the form that takes bytes and a size, where
 * the message is built. CPSetMailTransport must have installed a transport first, and that object
 * must stay alive while it is installed.
 */
#include "framework/internet/CPSendMail.h"

#include <algorithm>

namespace {

CPMailTransport* gMailTransport = nullptr;

std::string Text(const unsigned char* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

}  // namespace

CPMailTransport* CPSetMailTransport(CPMailTransport* transport)
{
    // The previous transport is returned so that a caller can put it back later.
    CPMailTransport* previous = gMailTransport;
    gMailTransport = transport;
    return previous;
}

std::string CPRemoveLineBreaks(const std::string& text)
{
    std::string out = text;
    std::erase_if(out, [](char c) { return c == '\r' || c == '\n'; });
    return out;
}

bool CPSendMail(const unsigned char* from, const unsigned char* to, const unsigned char* subject, const char* body,
                long size, const unsigned char* server, bool authenticate, const unsigned char* login,
                const unsigned char* password, int port, const std::vector<CPFileSpec>* attachments, long timeout)
{
    if (!gMailTransport)
        return false;
    CPMailMessage mail;
    mail.from = CPRemoveLineBreaks(Text(from));
    mail.to = CPRemoveLineBreaks(Text(to));
    mail.subject = CPRemoveLineBreaks(Text(subject));
    // A null body or a size of zero or less leaves the body empty and the mail still goes out.
    // Line breaks inside the body are kept.
    if (body && size > 0)
        mail.body.assign(body, static_cast<std::size_t>(size));
    mail.server = CPRemoveLineBreaks(Text(server));
    mail.port = port;
    mail.authenticate = authenticate;
    mail.login = Text(login);
    mail.password = Text(password);
    // An empty list is passed as null, so a transport has a single case for no attachments. The
    // list is not copied and must last until Send returns.
    mail.attachments = attachments && !attachments->empty() ? attachments : nullptr;
    mail.timeout = timeout;
    const bool sent = gMailTransport->Send(mail);
    std::fill(mail.password.begin(), mail.password.end(), '\0');
    return sent;
}

bool CPSendMail(const unsigned char* from, const unsigned char* to, const unsigned char* subject, Handle message,
                const unsigned char* server, bool authenticate, const unsigned char* login,
                const unsigned char* password, int port, const std::vector<CPFileSpec>* attachments, long timeout)
{
    // Tested here too, so that the handle is not locked for nothing.
    if (!gMailTransport)
        return false;
    if (!message || !*message)
        return CPSendMail(from, to, subject, nullptr, 0, server, authenticate, login, password, port, attachments,
                          timeout);
    // The former lock state is put back afterwards: a handle the caller had already locked stays
    // locked. The lock keeps the block in place while its raw address is in use below.
    const bool wasLocked = CPIsHandleLocked(message);
    CPLockHandle(message);
    const bool sent = CPSendMail(from, to, subject, *message, std::max(0L, CPGetHandleSize(message)), server,
                                 authenticate, login, password, port, attachments, timeout);
    if (!wasLocked)
        CPUnlockHandle(message);
    return sent;
}

bool CPSendMail(const unsigned char* from, const unsigned char* to, const unsigned char* subject,
                const unsigned char* message, const unsigned char* server, bool authenticate,
                const unsigned char* login, const unsigned char* password, int port,
                const std::vector<CPFileSpec>* attachments, long timeout)
{
    // A null text becomes a null body of size 0, so the mail is sent empty; otherwise byte 0 gives
    // the size and the text starts at byte 1.
    return CPSendMail(from, to, subject, message ? reinterpret_cast<const char*>(message + 1) : nullptr,
                      message ? message[0] : 0L, server, authenticate, login, password, port, attachments, timeout);
}

bool CPMakeNewMail(const unsigned char*)
{
    return false;
}
