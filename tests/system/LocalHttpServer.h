#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: it answers each path (query
// included) with a fixed status, header lines and body, one connection at a
// time, on its own thread. A path whose status is 0 is never answered (the
// connection stays silent until the server stops). Made with a responder
// instead, it answers each whole request with what the responder makes of
// it (on the server's thread). It remembers the paths it was asked for and
// each whole request (head and body).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string location;           // for redirects
        bool undeclaredLength = false;  // no Content-Length: the close ends the body
        std::vector<std::string> headerLines = {};  // such as "Set-Cookie: k=v"
    };

    using Responder = std::function<Answer(const std::string& request)>;

    explicit LocalHttpServer(std::map<std::string, Answer> answers) : mAnswers(std::move(answers)) { Start(); }
    explicit LocalHttpServer(Responder responder) : mResponder(std::move(responder)) { Start(); }

    ~LocalHttpServer()
    {
        mStop = true;
        mThread.join();
        for (int client : mSilent)
            close(client);
        close(mListener);
    }

    int Port() const { return mPort; }
    // For a path that holds the server's own address.
    void SetAnswer(const std::string& path, Answer answer)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mAnswers[path] = std::move(answer);
    }
    std::vector<std::string> Requested() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRequested;
    }
    std::vector<std::string> Requests() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRequests;
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

    // A port on which nothing listens.
    static int ClosedPort()
    {
        int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return ntohs(address.sin_port);
    }

private:
    void Start()
    {
        mListener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(mListener, 8);
        socklen_t length = sizeof address;
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] { Serve(); });
    }

    void Serve()
    {
        while (!mStop) {
            pollfd waiting{mListener, POLLIN, 0};
            if (poll(&waiting, 1, 50) <= 0)
                continue;
            int client = accept(mListener, nullptr, nullptr);
            if (client < 0)
                continue;
            std::string request = ReadRequest(client);
            std::string path;
            if (std::size_t space = request.find(' '); space != std::string::npos)
                path = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
            Answer answer{404, "missing", {}};
            {
                std::lock_guard<std::mutex> lock(mMutex);
                mRequested.push_back(path);
                mRequests.push_back(request);
                if (auto found = mAnswers.find(path); found != mAnswers.end())
                    answer = found->second;
            }
            if (mResponder)
                answer = mResponder(request);
            if (answer.status == 0) {
                mSilent.push_back(client);
                continue;
            }
            std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " X\r\nConnection: close\r\n";
            if (!answer.undeclaredLength)
                reply += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
            if (!answer.location.empty())
                reply += "Location: " + answer.location + "\r\n";
            for (const std::string& line : answer.headerLines)
                reply += line + "\r\n";
            reply += "\r\n" + answer.body;
            std::size_t sent = 0;
            while (sent < reply.size()) {
                ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += std::size_t(n);
            }
            close(client);
        }
    }

    static std::string ReadRequest(int client)
    {
        std::string request;
        char buffer[1024];
        while (!Complete(request) && request.size() < 65536) {
            pollfd waiting{client, POLLIN, 0};
            if (poll(&waiting, 1, 2000) <= 0)
                break;
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, std::size_t(n));
        }
        return request;
    }

    // The head has come, and as many bytes after it as it declares.
    static bool Complete(const std::string& request)
    {
        const std::size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos)
            return false;
        std::size_t declared = 0;
        const std::string head = request.substr(0, end);
        for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"})
            if (const std::size_t at = head.find(name); at != std::string::npos)
                declared = std::stoul(head.substr(at + std::strlen(name)));
        return request.size() >= end + 4 + declared;
    }

    std::map<std::string, Answer> mAnswers;
    Responder mResponder;
    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::vector<int> mSilent;
    mutable std::mutex mMutex;
    std::vector<std::string> mRequested;
    std::vector<std::string> mRequests;
    std::thread mThread;
};
