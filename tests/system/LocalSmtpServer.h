#pragma once
// A small SMTP server on 127.0.0.1 for tests, on its own thread, one
// connection at a time: EHLO, STARTTLS (with the certificate it is given),
// AUTH PLAIN, MAIL, RCPT, DATA and QUIT, each answered as a server does; or,
// in its implicit mode, TLS from the first byte as on the submissions port,
// with no STARTTLS. It remembers every byte it received in the clear and
// over TLS, the logins, and each mail's envelope and data.

#include <memory>
#include <string>
#include <vector>

class LocalSmtpServer {
public:
    struct Options {
        bool offerStartTls = true;
        // PEM files of the server's certificate and key; empty: the
        // fixtures' trusted pair.
        std::string certificate;
        std::string key;
        int refuseRecipientWith = 0;  // a reply code for RCPT, such as 550; 0 accepts
        bool implicitTls = false;     // TLS before the greeting; offerStartTls is then moot
    };
    struct Mail {
        std::string from;
        std::vector<std::string> to;
        std::string data;  // as received, dots unstuffed, CR LF line ends
    };
    struct Login {
        std::string user;
        std::string password;
    };

    explicit LocalSmtpServer(Options options);
    ~LocalSmtpServer();
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    int Port() const;
    std::vector<Mail> Mails() const;
    std::vector<Login> Logins() const;
    std::string ReceivedInClear() const;
    std::string ReceivedOverTls() const;

    // The path of a file of tests/fixtures/smtp, under ORV_FIXTURES; throws
    // std::runtime_error naming the fixture and that variable when the file
    // is not there.
    static std::string Fixture(const std::string& name);
    static std::string Base64Decode(const std::string& text);
    // The parts of a multipart mail's data, each body decoded when it is
    // in base64.
    struct MimePart {
        std::string head;
        std::string body;
    };
    static std::vector<MimePart> MimeParts(const std::string& data);

private:
    struct State;
    std::unique_ptr<State> mState;
};
