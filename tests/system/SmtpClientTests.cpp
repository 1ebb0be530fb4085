/*
 * Drives SmtpSend from two sides. With a recording transport installed, the tests read the
 * delivery built from a mail, or see that a refused mail produced none. Against a LocalSmtpServer
 * they see what crosses the line, kept apart as bytes received in the clear and bytes received
 * over TLS. The mails start from SmtpMailTo, whose password begins with s3cr, so searching a log
 * or the traffic for that prefix shows whether the secret went there. Transport and log sink are
 * swapped through install calls that hand back the previous one, to be reinstalled afterwards.
 */
#include "system/SmtpClient.h"

#include "system/SystemInfo.h"
#include "tests/system/LocalSmtpServer.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Keeps what it is handed; accepts everything.
class RecordingSmtpTransport : public SmtpTransport {
public:
    explicit RecordingSmtpTransport(std::vector<SmtpDelivery>& kept) : mKept(kept) {}
    SmtpResult Send(const SmtpDelivery& delivery) override
    {
        // Copied, so that a test can examine the delivery after SmtpSend has returned.
        mKept.push_back(delivery);
        return {true, {}};
    }

private:
    // Owned by the test, because the transport itself is given away to InstallSmtpTransport. The
    // list must outlive the time the transport is installed.
    std::vector<SmtpDelivery>& mKept;
};

// The log lines of a scope.
class CapturedSmtpLog {
public:
    CapturedSmtpLog()
    {
        auto sink = std::make_unique<RecordingSystemLogSink>();
        // Taken before the move below gives the sink away. The pointer is good only while this
        // sink stays installed, so captures must nest and Lines must not be called once another
        // owner has dropped it.
        mSink = sink.get();
        mPrevious = InstallSystemLogSink(std::move(sink));
    }
    ~CapturedSmtpLog() { InstallSystemLogSink(std::move(mPrevious)); }
    const std::vector<std::string>& Lines() const { return mSink->lines; }
    std::string All() const
    {
        std::string all;
        // The line break between entries keeps a search from matching text made of the end of one
        // line and the start of the next.
        for (const std::string& line : mSink->lines)
            all += line + "\n";
        return all;
    }

private:
    RecordingSystemLogSink* mSink;
    std::unique_ptr<SystemLogSink> mPrevious;
};

// The words of an encoded header text, decoded and joined.
std::string SmtpDecodedWords(const std::string& header)
{
    std::string out;
    std::size_t at = 0;
    // The opening mark is 10 characters long, hence the offsets. In =?UTF-8?B?w4l2YWx1YXRpb24=?=
    // the payload runs from 10 to 26, where the closing mark stands, and the search goes on at 28.
    // Base64 has no question mark, so the first ?= found does close the word. Whatever lies
    // between words, such as a fold, is skipped.
    while ((at = header.find("=?UTF-8?B?", at)) != std::string::npos) {
        const std::size_t end = header.find("?=", at + 10);
        out += LocalSmtpServer::Base64Decode(header.substr(at + 10, end - at - 10));
        at = end + 2;
    }
    return out;
}

// A mail that passes the checks, for tests to spoil or adapt one field at a time. It reads a
// certificate fixture, which throws when the file cannot be found, so even a test that never opens
// a connection needs the fixtures.
SmtpMail SmtpMailTo(int port)
{
    SmtpMail mail;
    mail.server = "127.0.0.1";
    mail.port = port;
    mail.authenticate = true;
    mail.login = "compta";
    // The part before the accented letter is plain ASCII and easy to search for; the two bytes of
    // the letter show that a UTF-8 password arrives unchanged.
    mail.password = "s3cr\xC3\xA8t-du-compte";
    mail.from = {"Boulangerie", "compta@boulangerie.fr"};
    mail.to = {"Jean Dupont", "jean@exemple.fr"};
    mail.subject = "\xC3\x89valuation";
    mail.text = "\xC3\x89valuation \xC3\xA0 r\xC3\xA9gler";
    mail.timeoutSeconds = 20;
    // What this mail accepts as proof of the server's identity. A server showing the untrusted
    // fixture must therefore be turned down.
    mail.trustedCertificates = LocalSmtpServer::Fixture("trusted.pem");
    return mail;
}

TEST(SmtpClient, MailboxesAreReadAndWrittenAsHeadersTakeThem)
{
    struct Case {
        std::string text, name, address, header;
    };
    // Each row is parsed, then written back, and the header may differ from the text read. A comma
    // forces quotes around the name, quotes inside it get a backslash, and a non-ASCII name
    // becomes an encoded word: the five bytes of René give UmVuw6k=.
    for (const Case& c : std::vector<Case>{
             {"Jean Dupont <jean@exemple.fr>", "Jean Dupont", "jean@exemple.fr", "Jean Dupont <jean@exemple.fr>"},
             {"  jean@exemple.fr ", "", "jean@exemple.fr", "jean@exemple.fr"},
             {"<jean@exemple.fr>", "", "jean@exemple.fr", "jean@exemple.fr"},
             {"\"Dupont, Jean\" <jean@exemple.fr>", "Dupont, Jean", "jean@exemple.fr",
              "\"Dupont, Jean\" <jean@exemple.fr>"},
             {"J. \"Jo\" Dupont <jean@exemple.fr>", "J. \"Jo\" Dupont", "jean@exemple.fr",
              "\"J. \\\"Jo\\\" Dupont\" <jean@exemple.fr>"},
             {"Ren\xC3\xA9 <rene@exemple.fr>", "Ren\xC3\xA9", "rene@exemple.fr", "=?UTF-8?B?UmVuw6k=?= <rene@exemple.fr>"},
         }) {
        SmtpMailbox mailbox;
        ASSERT_TRUE(SmtpParseMailbox(c.text, &mailbox)) << c.text;
        EXPECT_EQ(mailbox.name, c.name) << c.text;
        EXPECT_EQ(mailbox.address, c.address) << c.text;
        EXPECT_EQ(SmtpHeaderMailbox(mailbox), c.header) << c.text;
    }
    SmtpMailbox none;
    // Blank text and empty brackets both lack an address, and a name alone does not make a
    // mailbox.
    EXPECT_FALSE(SmtpParseMailbox("   ", &none));
    EXPECT_FALSE(SmtpParseMailbox("Jean <>", &none));

    // Line breaks never reach a header, whatever the name holds.
    EXPECT_EQ(SmtpHeaderMailbox({"Jean\r\nBcc: x@y.fr", "jean@exemple.fr"}), "\"JeanBcc: x@y.fr\" <jean@exemple.fr>");
    // CR and LF are dropped rather than replaced by a space, so the words join and Bcc: remains
    // part of the subject.
    EXPECT_EQ(SmtpHeaderText("Relance\r\nBcc: x@y.fr"), "RelanceBcc: x@y.fr");

    // A long text is cut into words of whole characters, each within the
    // 75 characters an encoded word may take.
    std::string longText;
    // Six bytes a turn make 240, or 320 base64 characters. A word has room for 63 beside its 12
    // characters of marks, so the text has to be cut.
    for (int n = 0; n < 40; ++n)
        longText += "\xC3\xA9t\xC3\xA9 ";
    const std::string encoded = SmtpHeaderText(longText);
    EXPECT_EQ(SmtpDecodedWords(encoded), longText);
    std::size_t from = 0;
    // A fold is CRLF and one space, three characters to step over. The last piece has no fold
    // after it and is measured after the loop.
    for (std::size_t end; (end = encoded.find("\r\n ", from)) != std::string::npos; from = end + 3)
        EXPECT_LE(end - from, 75u);
    EXPECT_LE(encoded.size() - from, 75u);
    // So does a plain text too long for one line of a mail.
    const std::string longAscii(1500, 'a');
    // A mail line may hold 998 characters before its CRLF. These 1500 letters offer no space to
    // fold at, so they are expected as encoded words although they are plain ASCII.
    const std::string folded = SmtpHeaderText(longAscii);
    EXPECT_NE(folded.find("\r\n "), std::string::npos);
    EXPECT_EQ(SmtpDecodedWords(folded), longAscii);
}

TEST(SmtpClient, OnlyACheckedMailReachesTheTransportWithItsHeaders)
{
    std::vector<SmtpDelivery> kept;
    // From here to the reinstall at the end no connection is made: SmtpSend hands its deliveries
    // to the list.
    auto previous = InstallSmtpTransport(std::make_unique<RecordingSmtpTransport>(kept));
    CapturedSmtpLog log;

    struct Refusal {
        const char* what;
        void (*change)(SmtpMail&);
    };
    for (const Refusal& refusal : std::vector<Refusal>{
             {"no server", [](SmtpMail& m) { m.server.clear(); }},
             {"a server with a path", [](SmtpMail& m) { m.server = "smtp.exemple.fr/x?y"; }},
             {"a server with a login", [](SmtpMail& m) { m.server = "moi@smtp.exemple.fr"; }},
             {"port 0", [](SmtpMail& m) { m.port = 0; }},
             {"port 70000", [](SmtpMail& m) { m.port = 70000; }},
             {"a recipient without address", [](SmtpMail& m) { m.to.address = "Jean Dupont"; }},
             {"a recipient of two addresses", [](SmtpMail& m) { m.to.address = "a@b.fr,c@d.fr"; }},
             {"a recipient with a line break", [](SmtpMail& m) { m.to.address = "a@b.fr\r\nRCPT TO:<c@d.fr>"; }},
             {"no sender", [](SmtpMail& m) { m.from.address.clear(); }},
             {"a login asked without one", [](SmtpMail& m) { m.login.clear(); }},
         }) {
        // A fresh valid mail for each case, so that the one changed field is the only possible
        // cause of the refusal.
        SmtpMail mail = SmtpMailTo(587);
        refusal.change(mail);
        const SmtpResult result = SmtpSend(mail);
        EXPECT_FALSE(result.ok) << refusal.what;
        EXPECT_FALSE(result.error.empty()) << refusal.what;
    }
    EXPECT_TRUE(kept.empty());
    // One line for each of the ten refusals in the table; adding a case there changes this number.
    EXPECT_EQ(log.Lines().size(), 10u);
    EXPECT_EQ(log.All().find("s3cr"), std::string::npos);

    SmtpMail mail = SmtpMailTo(587);
    // A lone CR, a lone LF and a CRLF: each must come out as one CRLF, and the last must not be
    // doubled.
    mail.text = "un\rdeux\ntrois\r\nquatre";
    ASSERT_TRUE(SmtpSend(mail).ok);
    mail.port = 465;
    mail.implicitTls = true;
    // Login and password stay filled in, so their absence from the second delivery comes from this
    // flag alone.
    mail.authenticate = false;
    ASSERT_TRUE(SmtpSend(mail).ok);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].url, "smtp://127.0.0.1:587");
    // Implicit TLS shows in the scheme, smtps instead of smtp; the port is taken from the mail as
    // given.
    EXPECT_EQ(kept[1].url, "smtps://127.0.0.1:465");
    EXPECT_EQ(kept[0].envelopeFrom, "compta@boulangerie.fr");
    EXPECT_EQ(kept[0].envelopeTo, "jean@exemple.fr");
    ASSERT_EQ(kept[0].headerLines.size(), 4u);
    EXPECT_EQ(kept[0].headerLines[0], "From: Boulangerie <compta@boulangerie.fr>");
    EXPECT_EQ(kept[0].headerLines[1], "To: Jean Dupont <jean@exemple.fr>");
    EXPECT_EQ(kept[0].headerLines[2], "Subject: =?UTF-8?B?w4l2YWx1YXRpb24=?=");
    // The date changes from run to run, so only the start is compared: rfind with position 0
    // matches nowhere else.
    EXPECT_EQ(kept[0].headerLines[3].rfind("Date: ", 0), 0u);
    EXPECT_EQ(kept[0].text, "un\r\ndeux\r\ntrois\r\nquatre");
    EXPECT_EQ(kept[0].login, "compta");
    EXPECT_EQ(kept[0].password, mail.password);
    // Without authentication nothing of the login goes out.
    EXPECT_TRUE(kept[1].login.empty());
    EXPECT_TRUE(kept[1].password.empty());

    InstallSmtpTransport(std::move(previous));
}

// Gives the tests against a real connection an attachment on disk and its exact content, to
// compare with what the server received.
class SmtpOverTls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The accented name makes the attachment's file name need encoding in the MIME header.
        attachment = std::filesystem::temp_directory_path() / "relev\xC3\xA9-mars.pdf";
        std::ofstream out(attachment, std::ios::binary);
        // 7 and 256 share no factor, so any 256 turns in a row yield every byte value once. Zeros,
        // CR and LF are thus among the bytes that must survive the transfer.
        for (int n = 0; n < 3000; ++n)
            out.put(char(n * 7 % 256));
        // Closed before the file is read back, since bytes still in the stream's buffer would be
        // lacking from it.
        out.close();
        std::ifstream in(attachment, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void TearDown() override { std::filesystem::remove(attachment); }

    std::filesystem::path attachment;
    std::string bytes;
};

TEST_F(SmtpOverTls, AMailGoesOverStartTlsWithItsTextAndFileInMime)
{
    LocalSmtpServer server({});
    CapturedSmtpLog log;
    SmtpMail mail = SmtpMailTo(server.Port());
    mail.attachments = {{attachment.string(), attachment.filename().string()}};
    const SmtpResult result = SmtpSend(mail);
    ASSERT_TRUE(result.ok) << result.error;

    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, "compta@boulangerie.fr");
    EXPECT_EQ(mails[0].to, std::vector<std::string>{"jean@exemple.fr"});
    // The CRLF on both sides makes this match a whole header line, not a part of a longer one.
    EXPECT_NE(mails[0].data.find("\r\nTo: Jean Dupont <jean@exemple.fr>\r\n"), std::string::npos);
    const auto parts = LocalSmtpServer::MimeParts(mails[0].data);
    ASSERT_EQ(parts.size(), 2u) << mails[0].data;
    EXPECT_NE(parts[0].head.find("text/plain; charset=UTF-8"), std::string::npos);
    EXPECT_EQ(parts[0].body, "\xC3\x89valuation \xC3\xA0 r\xC3\xA9gler");
    // The name travels percent-encoded as UTF-8, é being the bytes C3 A9.
    EXPECT_NE(parts[1].head.find("filename*=UTF-8''relev%C3%A9-mars.pdf"), std::string::npos) << parts[1].head;
    EXPECT_EQ(parts[1].body, bytes);

    // The login went over TLS only; the clear part of the line holds the
    // greeting's answer and STARTTLS, nothing else.
    const auto logins = server.Logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].user, "compta");
    EXPECT_EQ(logins[0].password, mail.password);
    const std::string clear = server.ReceivedInClear();
    EXPECT_NE(clear.find("STARTTLS"), std::string::npos);
    EXPECT_EQ(clear.find("AUTH"), std::string::npos);
    EXPECT_EQ(clear.find("MAIL"), std::string::npos);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SmtpOverTls, AMailOfImplicitTlsSpeaksTlsFromTheFirstByteWithoutStartTls)
{
    // The final true asks for a server that expects TLS as soon as a client connects.
    LocalSmtpServer server({true, {}, {}, 0, true});
    CapturedSmtpLog log;
    SmtpMail mail = SmtpMailTo(server.Port());
    mail.implicitTls = true;
    const SmtpResult result = SmtpSend(mail);
    ASSERT_TRUE(result.ok) << result.error;
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].to, std::vector<std::string>{"jean@exemple.fr"});
    const auto logins = server.Logins();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].password, mail.password);
    // Not one byte in the clear, and no STARTTLS asked over TLS.
    EXPECT_EQ(server.ReceivedInClear(), "");
    const std::string overTls = server.ReceivedOverTls();
    EXPECT_NE(overTls.find("EHLO"), std::string::npos) << overTls;
    EXPECT_EQ(overTls.find("STARTTLS"), std::string::npos) << overTls;
    EXPECT_TRUE(log.Lines().empty());

    // The same mail to a server that waits for STARTTLS: TLS never stands,
    // nothing of the login or the mail goes.
    LocalSmtpServer plain({});
    mail.server = "127.0.0.1";
    mail.port = plain.Port();
    // The server greets in plain text where the client expects a TLS answer. The send must fail
    // there and not fall back to the clear.
    EXPECT_FALSE(SmtpSend(mail).ok);
    EXPECT_TRUE(plain.Mails().empty());
    EXPECT_TRUE(plain.Logins().empty());
    // Handshake bytes may count as received in the clear here, so the test looks for the secret
    // instead of expecting nothing at all.
    EXPECT_EQ(plain.ReceivedInClear().find("s3cr"), std::string::npos);
}

// The TLS tests need the fixtures' certificates: without them they say which
// file is missing and why, before anything is sent.
TEST(SmtpTestFixtures, AMissingFixtureIsNamedWithTheVariableThatLocatesIt)
{
    const char* set = std::getenv("ORV_FIXTURES");
    // Copied at once, because changing the environment may invalidate the pointer from getenv.
    // Afterwards set serves only as a flag.
    const std::string kept = set ? set : "";
    // Turns both outcomes into text, so that a fixture found compares as "no error".
    const auto message = [](const std::string& name) {
        try {
            LocalSmtpServer::Fixture(name);
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    setenv("ORV_FIXTURES", "/nonexistent/fixtures", 1);
    std::string said = message("trusted.pem");
    EXPECT_NE(said.find("\"trusted.pem\""), std::string::npos) << said;
    EXPECT_NE(said.find("/nonexistent/fixtures/smtp/trusted.pem"), std::string::npos) << said;
    unsetenv("ORV_FIXTURES");
    said = message("trusted.pem");
    EXPECT_NE(said.find("ORV_FIXTURES is not set"), std::string::npos) << said;
    // Building the mail already throws, hence a test lacking its fixtures stops before SmtpSend.
    EXPECT_THROW(SmtpMailTo(25), std::runtime_error);
    // A variable that was not set at the start is simply left unset.
    if (set) {
        setenv("ORV_FIXTURES", kept.c_str(), 1);
        EXPECT_EQ(message("trusted.pem"), "no error");
    }
}

TEST_F(SmtpOverTls, NoTlsNoTrustOrARefusalSendsNothingAndLogsNoSecret)
{
    struct Case {
        const char* what;
        LocalSmtpServer::Options options;
    };
    for (const Case& c : std::vector<Case>{
             {"a server without STARTTLS", {false, {}, {}, 0}},
             {"an untrusted certificate",
              {true, LocalSmtpServer::Fixture("untrusted.pem"), LocalSmtpServer::Fixture("untrusted.key"), 0}},
             {"550 after RCPT", {true, {}, {}, 550}},
         }) {
        LocalSmtpServer server(c.options);
        CapturedSmtpLog log;
        const SmtpMail mail = SmtpMailTo(server.Port());
        const SmtpResult result = SmtpSend(mail);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_TRUE(server.Mails().empty()) << c.what;
        const std::string clear = server.ReceivedInClear();
        // Searched for besides the password, since a login is usually sent in base64, where s3cr
        // would not appear.
        EXPECT_EQ(clear.find("AUTH"), std::string::npos) << c.what;
        EXPECT_EQ(clear.find("s3cr"), std::string::npos) << c.what;
        EXPECT_EQ(clear.find("MAIL"), std::string::npos) << c.what;
        // A recipient is refused only after the login has gone through over TLS, so the 550 case
        // does record one. The other two must fail before any login.
        if (c.options.refuseRecipientWith == 0) {
            EXPECT_TRUE(server.Logins().empty()) << c.what;
        }
        // A failure is logged exactly once, naming the server but neither the password nor the
        // sender's address.
        ASSERT_EQ(log.Lines().size(), 1u) << c.what;
        EXPECT_NE(log.Lines()[0].find("127.0.0.1"), std::string::npos) << log.Lines()[0];
        EXPECT_EQ(log.All().find("s3cr"), std::string::npos) << c.what;
        EXPECT_EQ(log.All().find("compta@"), std::string::npos) << c.what;
    }
}

}  // namespace
