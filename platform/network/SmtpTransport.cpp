// Mail over libcurl's SMTP client. SmtpSend has checked the server and the
// addresses and written the headers before a mail comes here; this side
// makes the MIME message (the text in UTF-8, each file in base64 with its
// name) and holds the line on TLS: required, the peer's certificate and
// host name checked, nothing sent after the greeting but EHLO and STARTTLS
// until TLS stands. libcurl checks every reply; any refusal fails the mail.

#include "system/NetworkModule.h"
#include "system/SmtpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

void SmtpInitialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SmtpCurlEasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SmtpCurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct SmtpCurlMimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using SmtpCurlList = std::unique_ptr<curl_slist, SmtpCurlListDeleter>;

bool SmtpAppend(SmtpCurlList& list, const std::string& line)
{
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (!grown)
        return false;
    (void)list.release();
    list.reset(grown);
    return true;
}

bool SmtpIsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F; });
}

// RFC 2231's form of a file name that is not plain ASCII.
std::string SmtpExtendedFileName(const std::string& utf8)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "UTF-8''";
    for (unsigned char c : utf8) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Clears the password's copy that this side made once the mail is gone.
class SmtpWipedText {
public:
    explicit SmtpWipedText(const std::string& text) : mText(text) {}
    ~SmtpWipedText() { std::fill(mText.begin(), mText.end(), '\0'); }
    SmtpWipedText(const SmtpWipedText&) = delete;
    SmtpWipedText& operator=(const SmtpWipedText&) = delete;
    const char* c_str() const { return mText.c_str(); }

private:
    std::string mText;
};

class CurlSmtpTransport final : public SmtpTransport {
public:
    SmtpResult Send(const SmtpDelivery& delivery) override
    {
        SmtpInitialiseCurlOnce();
        char reason[CURL_ERROR_SIZE] = {};
        std::unique_ptr<CURL, SmtpCurlEasyDeleter> curl(curl_easy_init());
        if (!curl)
            return {false, "the mail client could not start"};
        CURL* easy = curl.get();

        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, reason);
        curl_easy_setopt(easy, CURLOPT_URL, delivery.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(delivery.timeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::min(delivery.timeoutSeconds, 20)));
        // TLS or nothing: STARTTLS on a plain port, refused when the server
        // does not offer it; the peer checked against the trusted
        // authorities and the server's name.
        curl_easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        if (!delivery.trustedCertificates.empty()) {
            curl_easy_setopt(easy, CURLOPT_CAINFO, delivery.trustedCertificates.c_str());
            curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
        }

        const SmtpWipedText password(delivery.password);
        if (delivery.authenticate) {
            curl_easy_setopt(easy, CURLOPT_USERNAME, delivery.login.c_str());
            curl_easy_setopt(easy, CURLOPT_PASSWORD, password.c_str());
        }
        const std::string from = "<" + delivery.envelopeFrom + ">";
        curl_easy_setopt(easy, CURLOPT_MAIL_FROM, from.c_str());
        SmtpCurlList recipients;
        if (!SmtpAppend(recipients, "<" + delivery.envelopeTo + ">"))
            return {false, "out of memory"};
        curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients.get());

        SmtpCurlList headers;
        for (const std::string& line : delivery.headerLines)
            if (!SmtpAppend(headers, line))
                return {false, "out of memory"};
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());

        std::unique_ptr<curl_mime, SmtpCurlMimeDeleter> mime(curl_mime_init(easy));
        std::vector<SmtpCurlList> partHeaders;
        curl_mimepart* text = curl_mime_addpart(mime.get());
        if (!text)
            return {false, "out of memory"};
        curl_mime_data(text, delivery.text.data(), delivery.text.size());
        curl_mime_type(text, "text/plain; charset=UTF-8");
        curl_mime_encoder(text, "base64");
        for (const SmtpAttachment& attachment : delivery.attachments) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            if (!part || curl_mime_filedata(part, attachment.path.c_str()) != CURLE_OK)
                return {false, "an attachment could not be added"};
            curl_mime_type(part, "application/octet-stream");
            curl_mime_encoder(part, "base64");
            if (SmtpIsAscii(attachment.fileName) && attachment.fileName.find_first_of("\"\\") == std::string::npos) {
                curl_mime_filename(part, attachment.fileName.c_str());
            } else {
                curl_mime_filename(part, nullptr);
                SmtpCurlList disposition;
                if (!SmtpAppend(disposition,
                            "Content-Disposition: attachment; filename*=" + SmtpExtendedFileName(attachment.fileName)))
                    return {false, "out of memory"};
                curl_mime_headers(part, disposition.get(), 0);
                partHeaders.push_back(std::move(disposition));
            }
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime.get());

        const CURLcode code = curl_easy_perform(easy);
        curl.reset();  // before the parts and lists it uses
        if (code == CURLE_OK)
            return {true, {}};
        std::string why = reason[0] ? reason : curl_easy_strerror(code);
        if (code == CURLE_USE_SSL_FAILED)
            why = "the server offers no TLS (" + why + ")";
        return {false, why};
    }
};

}  // namespace

extern "C" SmtpTransport* ORVMakeSmtpTransport()
{
    return new CurlSmtpTransport;
}
