#include "system/SmtpClient.h"

#include "system/InstalledService.h"
#include "system/Modules.h"
#include "system/NetworkModule.h"
#include "system/SystemInfo.h"
#include "system/Utf.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// What stands in when the network module cannot be loaded: every mail
// fails with the reason.
class UnreachableSmtpTransport final : public SmtpTransport {
public:
    explicit UnreachableSmtpTransport(std::string reason) : mReason(std::move(reason)) {}
    SmtpResult Send(const SmtpDelivery&) override { return {false, mReason}; }

private:
    std::string mReason;
};

std::unique_ptr<SmtpTransport> MakeNetworkSmtpTransport()
{
    std::string error;
    // The pointer's type is taken from the declared entry point, so the cast follows that
    // declaration if it changes.
    const auto make = reinterpret_cast<decltype(&ORVMakeSmtpTransport)>(
        ModuleSymbol(kNetworkModule, kMakeSmtpTransportEntry, &error));
    if (!make)
        return std::make_unique<UnreachableSmtpTransport>("the network cannot be reached: " + error);
    return std::unique_ptr<SmtpTransport>(make());
}

InstalledService<SmtpTransport> gSmtpTransport(&MakeNetworkSmtpTransport);

constexpr std::string_view kSmtpBlanks = " \t";
// The specials of RFC 5322 that a display name cannot hold unquoted.
constexpr std::string_view kSmtpSpecials = "()<>[]:;@\\,.\"";
// A plain header text longer than this goes as encoded words, which fold,
// so that no line passes the 998 characters SMTP allows.
constexpr std::size_t kSmtpPlainTextLimit = 600;

std::string_view SmtpTrimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kSmtpBlanks);
    if (first == std::string_view::npos)
        return {};
    // The last non-blank exists because a first one was found. For " ab " the first is at 1 and
    // the last at 2, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(kSmtpBlanks) - first + 1);
}

// Control characters (CR and LF among them) could end a header or start
// another: a header text never keeps them.
std::string SmtpWithoutControls(std::string_view text)
{
    std::string out;
    // Compared as unsigned, since bytes of UTF-8 characters above 0x7F would be negative in a
    // signed char and be dropped as controls.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            out += c;
    return out;
}

bool SmtpIsPrintableAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    return true;
}

// A plain address as the envelope carries it: ASCII, no blank, no special
// of RFC 5322, one "@" between a local part and a domain.
bool SmtpIsPlainAddress(std::string_view address)
{
    if (address.empty() || address.size() > 254 || !SmtpIsPrintableAscii(address))
        return false;
    if (address.find_first_of(" ()<>[]:;\\,\"") != std::string_view::npos)
        return false;
    // At least one character must stand on each side of the "@", and no second one may follow:
    // "a@b" passes, while "@b", "a@" and "a@b@c" do not.
    const auto at = address.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
           address.find('@', at + 1) == std::string_view::npos;
}

// A host name or an address in brackets: nothing that could change what
// the address of the server says.
bool SmtpIsServerName(std::string_view server)
{
    if (server.empty() || server.size() > 253)
        return false;
    // The brackets must enclose at least one character, so "[::1]" passes and "[]" does not.
    // Colons are accepted only in this form, where they cannot be taken for the start of a port.
    if (server.front() == '[')
        return server.size() > 2 && server.back() == ']' &&
               server.substr(1, server.size() - 2).find_first_not_of("0123456789abcdefABCDEF:.") ==
                   std::string_view::npos;
    // With "/", "@" and ":" outside the set, the name cannot bring a user, a path or a second port
    // into the URL that SmtpSend builds.
    return server.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
               std::string_view::npos &&
           server.front() != '.' && server.front() != '-';
}

std::string SmtpBase64(std::string_view bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t at = 0;
    // Three bytes make 24 bits, written as four groups of six, highest first: "Man" becomes
    // "TWFu".
    for (; at + 3 <= bytes.size(); at += 3) {
        const unsigned value = (unsigned char)bytes[at] << 16 | (unsigned char)bytes[at + 1] << 8 |
                               (unsigned char)bytes[at + 2];
        for (int shift : {18, 12, 6, 0})
            out += kAlphabet[(value >> shift) & 63];
    }
    // One or two remaining bytes are aligned to the top of the 24 bits and padded to four
    // characters: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (const std::size_t left = bytes.size() - at) {
        const unsigned value = (unsigned char)bytes[at] << 16 | (left > 1 ? (unsigned char)bytes[at + 1] << 8 : 0);
        out += kAlphabet[(value >> 18) & 63];
        out += kAlphabet[(value >> 12) & 63];
        out += left > 1 ? kAlphabet[(value >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Every line end (CR, LF or CR LF) as CR LF.
std::string SmtpWithCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r') {
            // The LF of a pair is skipped here, otherwise CR LF would count as two line ends. LF
            // CR is still two.
            if (at + 1 < text.size() && text[at + 1] == '\n')
                ++at;
            out += "\r\n";
        } else if (text[at] == '\n') {
            out += "\r\n";
        } else {
            out += text[at];
        }
    }
    return out;
}

// The date of now as RFC 5322 writes it, in universal time.
std::string SmtpMailDate()
{
    // The header needs English names whatever the locale, so they come from these tables, indexed
    // by tm_wday (0 is Sunday) and tm_mon (0 is January).
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

SmtpResult SmtpRefused(const std::string& server, const std::string& reason)
{
    // The server's text is logged only if it passes the name check; a refused one is replaced by a
    // fixed phrase.
    WriteSystemLog("mail through " + (SmtpIsServerName(server) ? server : std::string("(no valid server)")) + ": " +
                   reason);
    return {false, reason};
}

}  // namespace

bool SmtpParseMailbox(std::string_view text, SmtpMailbox* out)
{
    const std::string_view whole = SmtpTrimmed(text);
    SmtpMailbox mailbox;
    // The last "<" opens the address, so a quoted name may hold one itself, as in "a<b" <x@y>.
    const auto open = whole.rfind('<');
    if (!whole.empty() && whole.back() == '>' && open != std::string_view::npos) {
        // The 2 stands for the two angle brackets: in "Al <a@b>", of size 8 with "<" at 3, three
        // characters remain.
        mailbox.address = std::string(SmtpTrimmed(whole.substr(open + 1, whole.size() - open - 2)));
        std::string_view name = SmtpTrimmed(whole.substr(0, open));
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
            name = name.substr(1, name.size() - 2);
            // Undoes the quoting of SmtpHeaderMailbox: a backslash is dropped and the character
            // after it kept, even if that is another backslash.
            for (std::size_t at = 0; at < name.size(); ++at) {
                if (name[at] == '\\' && at + 1 < name.size())
                    ++at;
                mailbox.name += name[at];
            }
        } else {
            mailbox.name = std::string(name);
        }
    } else {
        mailbox.address = std::string(whole);
    }
    // On failure, as for "<>" or blank text, the caller's mailbox is left untouched. The address
    // is only separated here; SmtpSend checks its form.
    if (mailbox.address.empty())
        return false;
    *out = std::move(mailbox);
    return true;
}

std::string SmtpHeaderText(std::string_view utf8)
{
    const std::string text = SmtpWithoutControls(utf8);
    if (SmtpIsPrintableAscii(text) && text.size() <= kSmtpPlainTextLimit)
        return text;
    // Words of at most 45 bytes (60 in base64, 72 with their frame), cut
    // between characters, one a line of the folded header.
    constexpr std::size_t kWordBytes = 45;
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size()) {
            char32_t character = 0;
            std::size_t length = DecodeUtf8(std::string_view(text).substr(end), character);
            if (length == 0)
                length = 1;  // a stray byte goes as it is
            // A character that would pass the limit opens the next word: with 44 bytes taken, a
            // two-byte character waits.
            if (end + length - at > kWordBytes)
                break;
            end += length;
        }
        // The line break and space fold the header. Readers ignore blanks between adjacent encoded
        // words, so the pieces join without a gap.
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + SmtpBase64(std::string_view(text).substr(at, end - at)) + "?=";
        at = end;
    }
    return out;
}

std::string SmtpHeaderMailbox(const SmtpMailbox& mailbox)
{
    const std::string name = std::string(SmtpTrimmed(SmtpWithoutControls(mailbox.name)));
    const std::string address = SmtpWithoutControls(mailbox.address);
    if (name.empty())
        return address;
    // Tested before the specials, because an encoded word is not recognised inside a quoted
    // string. Base64 hides any specials, so this form needs no quotes.
    if (!SmtpIsPrintableAscii(name) || name.size() > kSmtpPlainTextLimit)
        return SmtpHeaderText(name) + " <" + address + ">";
    if (name.find_first_of(kSmtpSpecials) == std::string::npos)
        return name + " <" + address + ">";
    // Quotes and backslashes are escaped inside the quotes: the name Smith "Al" is written as
    // "Smith \"Al\"".
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\" <" + address + ">";
}

SmtpResult SmtpSend(const SmtpMail& mail)
{
    if (!SmtpIsServerName(mail.server))
        return SmtpRefused(mail.server, "no valid mail server");
    if (mail.port < 1 || mail.port > 65535)
        return SmtpRefused(mail.server, "port " + std::to_string(mail.port) + " is not a port");
    if (!SmtpIsPlainAddress(mail.from.address))
        return SmtpRefused(mail.server, "the sender's address is not valid");
    if (!SmtpIsPlainAddress(mail.to.address))
        return SmtpRefused(mail.server, "the recipient's address is not valid");
    if (mail.authenticate && mail.login.empty())
        return SmtpRefused(mail.server, "a login is asked but none is set");

    SmtpDelivery delivery;
    delivery.url = (mail.implicitTls ? "smtps://" : "smtp://") + mail.server + ":" + std::to_string(mail.port);
    delivery.authenticate = mail.authenticate;
    // Without authentication the login and password stay empty, even if the mail has them set.
    if (mail.authenticate) {
        delivery.login = mail.login;
        delivery.password = mail.password;
    }
    delivery.envelopeFrom = mail.from.address;
    delivery.envelopeTo = mail.to.address;
    delivery.headerLines = {
        "From: " + SmtpHeaderMailbox(mail.from),
        "To: " + SmtpHeaderMailbox(mail.to),
        "Subject: " + SmtpHeaderText(mail.subject),
        "Date: " + SmtpMailDate(),
    };
    delivery.text = SmtpWithCrLf(mail.text);
    delivery.attachments = mail.attachments;
    // Zero or a negative number means the default of 30 seconds, not an unlimited wait.
    delivery.timeoutSeconds = mail.timeoutSeconds > 0 ? mail.timeoutSeconds : 30;
    delivery.trustedCertificates = mail.trustedCertificates;

    SmtpResult result = gSmtpTransport.Get().Send(delivery);
    std::fill(delivery.password.begin(), delivery.password.end(), '\0');
    if (!result.ok) {
        // A transport may fail without saying why; the log line and the caller still get a reason.
        if (result.error.empty())
            result.error = "the mail was not accepted";
        WriteSystemLog("mail through " + mail.server + ": " + result.error);
    }
    return result;
}

std::unique_ptr<SmtpTransport> InstallSmtpTransport(std::unique_ptr<SmtpTransport> transport)
{
    return gSmtpTransport.Install(std::move(transport));
}
