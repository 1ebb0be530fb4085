/*
 * Runs a small SMTP server on the loopback address for tests, on one thread that serves one client
 * at a time. Serve accepts a client, wraps it in a Connection and hands it to Talk, which answers
 * commands until the client quits or goes away. Mails, logins and the raw bytes received gather in
 * State under its mutex, and the accessors return copies, so a test may read them while the server
 * runs. The static helpers find fixtures and take received messages apart.
 */
#include "tests/system/LocalSmtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

struct LocalSmtpServer::State {
    Options options;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    SSL_CTX* context = nullptr;
    // Guards the four records below, which the server thread fills while the test's thread reads
    // them. The other fields are set before the thread starts, apart from the atomic stop flag.
    mutable std::mutex mutex;
    std::vector<Mail> mails;
    std::vector<Login> logins;
    std::string clear;
    std::string overTls;
    std::thread thread;

    // One client's line: over TLS once it stands.
    struct Connection {
        State& state;
        int socket;
        SSL* tls = nullptr;
        std::string buffer;

        // The TLS close notice still needs the socket, so the socket is closed last. SSL_set_fd
        // leaves closing it to this destructor.
        ~Connection()
        {
            if (tls) {
                SSL_shutdown(tls);
                SSL_free(tls);
            }
            close(socket);
        }

        bool Write(const std::string& text)
        {
            // Either call may take only part of the text, so the loop goes on from what was sent.
            // MSG_NOSIGNAL turns a vanished client into a failed send instead of a SIGPIPE that
            // would end the test program.
            std::size_t sent = 0;
            while (sent < text.size()) {
                const int n = tls ? SSL_write(tls, text.data() + sent, int(text.size() - sent))
                                  : int(send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL));
                if (n <= 0)
                    return false;
                sent += std::size_t(n);
            }
            return true;
        }

        // The next line without its CR LF; false when the client is gone.
        bool ReadLine(std::string* line)
        {
            for (;;) {
                if (const auto end = buffer.find("\r\n"); end != std::string::npos) {
                    *line = buffer.substr(0, end);
                    // One read can bring several lines, or half of one. With "NOOP\r\nQUIT\r\n" in
                    // the buffer this call gives "NOOP" and leaves "QUIT\r\n" for the next, which
                    // then needs no read.
                    buffer.erase(0, end + 2);
                    return true;
                }
                char chunk[4096];
                const int n = tls ? SSL_read(tls, chunk, sizeof chunk) : int(recv(socket, chunk, sizeof chunk, 0));
                if (n <= 0)
                    return false;
                buffer.append(chunk, std::size_t(n));
                // Bytes are recorded as they arrive, before they are split into lines, and filed
                // by whether TLS stood at that moment. A test can thus check that a secret never
                // crossed in clear.
                std::lock_guard<std::mutex> lock(state.mutex);
                (tls ? state.overTls : state.clear).append(chunk, std::size_t(n));
            }
        }
    };

    void Serve()
    {
        while (!stop) {
            pollfd waiting{listener, POLLIN, 0};
            // Waits at most 50 ms, so the loop soon sees the stop flag when no client comes.
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            const int client = accept(listener, nullptr, nullptr);
            if (client < 0)
                continue;
            // A client silent for ten seconds makes the read fail, which ends its conversation and
            // frees the only thread.
            timeval limit{10, 0};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            Connection connection{*this, client};
            Talk(connection);
        }
    }

    void Talk(Connection& c)
    {
        // With implicit TLS the handshake comes before the greeting; otherwise the conversation
        // starts in clear and STARTTLS may switch it later.
        if (options.implicitTls && !StartTls(c))
            return;
        if (!c.Write("220 localhost ESMTP test\r\n"))
            return;
        Mail mail;
        std::string line;
        while (c.ReadLine(&line)) {
            const std::string verb = Upper(line.substr(0, line.find(' ')));
            if (verb == "EHLO" || verb == "HELO") {
                std::string reply = "250-localhost\r\n";
                // Not offered again once TLS stands. A hyphen after the code announces a further
                // line; the space in "250 8BITMIME" marks the last one.
                if (options.offerStartTls && !c.tls)
                    reply += "250-STARTTLS\r\n";
                reply += "250-AUTH PLAIN\r\n250 8BITMIME\r\n";
                c.Write(reply);
            } else if (verb == "STARTTLS") {
                if (!options.offerStartTls || c.tls) {
                    c.Write("502 not here\r\n");
                    continue;
                }
                // Has to go out in clear before the handshake, as the client waits for it to begin
                // TLS.
                c.Write("220 go ahead\r\n");
                if (!StartTls(c))
                    return;
            } else if (verb == "AUTH") {
                // "AUTH PLAIN " is 11 characters long, so the rest is the response sent along with
                // the command. Without one, the empty 334 challenge asks for it on a line of its
                // own.
                std::string response = line.size() > 11 ? line.substr(11) : std::string();
                if (response.empty()) {
                    c.Write("334 \r\n");
                    if (!c.ReadLine(&response))
                        return;
                }
                // The decoded text is an identity, a user and a password separated by zero bytes.
                // For "\0ann\0pw" the zeros are at 0 and 4, giving "ann" and "pw". Any login with
                // both zeros is recorded and accepted.
                const std::string plain = Base64Decode(response);
                const auto first = plain.find('\0');
                const auto second = first == std::string::npos ? first : plain.find('\0', first + 1);
                if (second == std::string::npos) {
                    c.Write("501 malformed\r\n");
                    continue;
                }
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    logins.push_back({plain.substr(first + 1, second - first - 1), plain.substr(second + 1)});
                }
                c.Write("235 accepted\r\n");
            } else if (verb == "MAIL") {
                // A new MAIL drops the sender and recipients gathered before it.
                mail = Mail{};
                mail.from = Between(line);
                c.Write("250 ok\r\n");
            } else if (verb == "RCPT") {
                // Zero means recipients are accepted; another value is sent as the reply code, and
                // the recipient is not recorded.
                if (options.refuseRecipientWith) {
                    c.Write(std::to_string(options.refuseRecipientWith) + " no such user\r\n");
                    continue;
                }
                mail.to.push_back(Between(line));
                c.Write("250 ok\r\n");
            } else if (verb == "DATA") {
                c.Write("354 go on\r\n");
                std::string data;
                // A lone dot ends the message. Clients double a dot that starts a line, so "..a"
                // is stored as ".a". ReadLine took the line ends off, so they are put back.
                while (c.ReadLine(&line) && line != ".")
                    data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    mail.data = data;
                    mails.push_back(mail);
                }
                c.Write("250 queued\r\n");
            } else if (verb == "QUIT") {
                c.Write("221 bye\r\n");
                return;
            } else if (verb == "RSET" || verb == "NOOP") {
                c.Write("250 ok\r\n");
            } else {
                c.Write("500 unknown\r\n");
            }
        }
    }

    // TLS on the line from here on; false when the client refused the
    // certificate.
    bool StartTls(Connection& c)
    {
        c.tls = SSL_new(context);
        SSL_set_fd(c.tls, c.socket);
        // Whatever the client sent in clear ahead of the handshake is dropped, so it cannot be
        // taken for a command received over TLS.
        c.buffer.clear();
        return SSL_accept(c.tls) > 0;
    }

    static std::string Upper(std::string text)
    {
        for (char& c : text)
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
        return text;
    }
    static std::string Between(const std::string& line)
    {
        const auto open = line.find('<');
        const auto close = line.find('>', open);
        return open == std::string::npos || close == std::string::npos ? std::string()
                                                                         : line.substr(open + 1, close - open - 1);
    }
};

LocalSmtpServer::LocalSmtpServer(Options options) : mState(std::make_unique<State>())
{
    State& s = *mState;
    s.options = std::move(options);
    // Certificate and key are replaced together, since they must match; a key given without a
    // certificate is not used.
    if (s.options.certificate.empty()) {
        s.options.certificate = Fixture("trusted.pem");
        s.options.key = Fixture("trusted.key");
    }
    s.context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate_file(s.context, s.options.certificate.c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_use_PrivateKey_file(s.context, s.options.key.c_str(), SSL_FILETYPE_PEM);

    s.listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s.listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(s.listener, 8);
    socklen_t length = sizeof address;
    // Binding to port 0 lets the system pick a free port, and this reads back which one.
    getsockname(s.listener, reinterpret_cast<sockaddr*>(&address), &length);
    s.port = ntohs(address.sin_port);
    // Started last, because Serve uses the listener, the context and the options at once. The
    // reference stays valid as the state lives on the heap until the destructor has joined the
    // thread.
    s.thread = std::thread([&s] { s.Serve(); });
}

LocalSmtpServer::~LocalSmtpServer()
{
    mState->stop = true;
    // The thread still uses the listener and the context, so both are released only after it
    // ended. A conversation under way is finished first, which can make this wait.
    mState->thread.join();
    close(mState->listener);
    SSL_CTX_free(mState->context);
}

int LocalSmtpServer::Port() const
{
    return mState->port;
}

std::vector<LocalSmtpServer::Mail> LocalSmtpServer::Mails() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->mails;
}

std::vector<LocalSmtpServer::Login> LocalSmtpServer::Logins() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->logins;
}

std::string LocalSmtpServer::ReceivedInClear() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->clear;
}

std::string LocalSmtpServer::ReceivedOverTls() const
{
    std::lock_guard<std::mutex> lock(mState->mutex);
    return mState->overTls;
}

std::string LocalSmtpServer::Fixture(const std::string& name)
{
    const char* root = std::getenv("ORV_FIXTURES");
    const std::string path = std::string(root ? root : "tests/fixtures") + "/smtp/" + name;
    std::error_code error;
    // Throws with the full path and the state of ORV_FIXTURES, so a wrong working directory shows
    // as such and not as a failed handshake later.
    if (!std::filesystem::is_regular_file(path, error))
        throw std::runtime_error(
            "the SMTP test fixture \"" + name + "\" is missing: no file " + path +
            (root ? std::string(" (ORV_FIXTURES is ") + root + ")" : std::string(" (ORV_FIXTURES is not set)")));
    return path;
}

// Collects six bits per character and gives out a byte once eight are there. For "TWE=": T and W
// make 12 bits, giving "M" with 4 left; E makes 10, giving "a" with 2 left; "=" is skipped and the
// last 2 bits are dropped.
std::string LocalSmtpServer::Base64Decode(const std::string& text)
{
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= 'A' && c <= 'Z')
            digit = c - 'A';
        else if (c >= 'a' && c <= 'z')
            digit = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            digit = c - '0' + 52;
        else if (c == '+')
            digit = 62;
        else if (c == '/')
            digit = 63;
        if (digit < 0)
            continue;  // line ends, padding
        value = (value << 6) | unsigned(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((value >> bits) & 0xFF);
        }
    }
    return out;
}

// Splits a message at the first boundary it names; without one the result is empty. Parts are not
// searched for parts of their own.
std::vector<LocalSmtpServer::MimePart> LocalSmtpServer::MimeParts(const std::string& data)
{
    std::vector<MimePart> parts;
    const std::size_t named = data.find("boundary=");
    if (named == std::string::npos)
        return parts;
    std::size_t start = named + 9;
    const bool quoted = data[start] == '"';
    // Steps over the opening quote, if there is one. A quoted boundary runs to the closing quote,
    // a bare one to the line end or semicolon.
    start += quoted;
    const std::string boundary =
        "--" + data.substr(start, data.find_first_of(quoted ? "\"" : "\r\n;", start) - start);
    std::size_t at = data.find(boundary, start);
    while (at != std::string::npos) {
        at += boundary.size();
        // Two hyphens right after the boundary mark the end of the last part.
        if (data.compare(at, 2, "--") == 0)
            break;
        const std::size_t next = data.find(boundary, at);
        if (next == std::string::npos)
            break;
        // The 2 skips the CR LF after the boundary line. The line end before the next boundary
        // stays in the part, so a body that is not base64 keeps it.
        const std::string part = data.substr(at + 2, next - at - 2);
        const std::size_t split = part.find("\r\n\r\n");
        if (split == std::string::npos)
            break;
        MimePart made{part.substr(0, split), part.substr(split + 4)};
        // The header is matched in exactly this spelling; in another one the body stays encoded.
        if (made.head.find("Content-Transfer-Encoding: base64") != std::string::npos)
            made.body = Base64Decode(made.body);
        parts.push_back(made);
        at = next;
    }
    return parts;
}
