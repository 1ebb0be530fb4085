// The headers of an outgoing mail, from texts a party's record can hold:
// whatever the bytes, a header is printable ASCII, holds no line break but
// the folds between its encoded words, and keeps its lines within the
// length SMTP allows; a recipient text reads to an address or to nothing.

#include "fuzz/FuzzTarget.h"
#include "system/SmtpClient.h"
#include "system/SystemInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace {

void CheckHeader(const std::string& header)
{
    std::size_t line = 0;
    for (std::size_t at = 0; at < header.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(header[at]);
        if (c == '\r') {
            FuzzCheck(header.compare(at, 3, "\r\n ") == 0, "a line break only as a fold");
            at += 2;
            line = 1;
            continue;
        }
        FuzzCheck(c >= 0x20 && c < 0x7F, "printable ASCII");
        FuzzCheck(++line <= 998, "lines within 998 characters");
    }
}

// Checks every header of what would leave.
class HeaderCheckingTransport : public SmtpTransport {
public:
    SmtpResult Send(const SmtpDelivery& delivery) override
    {
        for (const std::string& line : delivery.headerLines)
            CheckHeader(line);
        FuzzCheck(delivery.envelopeTo.find_first_of("\r\n<> ") == std::string::npos, "a plain envelope address");
        return {true, {}};
    }
};

class SilentLog : public SystemLogSink {
public:
    void Write(const std::string&) override {}
};

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    static const bool installed = [] {
        InstallSmtpTransport(std::make_unique<HeaderCheckingTransport>());
        InstallSystemLogSink(std::make_unique<SilentLog>());
        return true;
    }();
    (void)installed;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckHeader(SmtpHeaderText(text));
    SmtpMail mail;
    mail.server = "smtp.exemple.fr";
    mail.from = {std::string(text), "moi@exemple.fr"};
    mail.subject = std::string(text);
    mail.text = std::string(text);
    if (!SmtpParseMailbox(text, &mail.to))
        return;
    FuzzCheck(!mail.to.address.empty(), "an address when read");
    SmtpSend(mail);
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    for (const std::string_view seed :
         {std::string_view("Jean Dupont <jean@exemple.fr>"), std::string_view("  jean@exemple.fr "),
          std::string_view("\"Dupont, Jean\" <jean@exemple.fr>"), std::string_view("Ren\xC3\xA9 <rene@exemple.fr>"),
          std::string_view("Relance\r\nBcc: x@y.fr"), std::string_view("\xC3\xA9t\xC3\xA9 \xFF\xC0\xAF")})
        seeds.emplace_back(seed.begin(), seed.end());
    return seeds;
}
