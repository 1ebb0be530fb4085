#pragma once

// HTTP GET as the program uses it: synchronous, on the main thread, with a
// time limit. A status of 400 or above is a failure, as is anything that is
// not an http or https address.

#include <memory>
#include <string>
#include <vector>

struct HttpResponse {
    bool ok = false;      // a complete answer with a status below 400
    int status = 0;       // 0 when no answer came
    std::vector<unsigned char> body;
    std::string error;    // why it failed, for the log
};

inline constexpr int kHttpDefaultTimeoutSeconds = 60;

class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpResponse Get(const std::string& url, int timeoutMilliseconds) = 0;
};

// The address is UTF-8. The request turns a nested event loop until the
// answer or the time limit; an application object is made when there is
// none yet.
HttpResponse HttpGet(const std::string& url, int timeoutMilliseconds = kHttpDefaultTimeoutSeconds * 1000);

// Puts a transport in place of the network (null: the network again);
// returns the one installed before.
std::unique_ptr<HttpTransport> InstallHttpTransport(std::unique_ptr<HttpTransport> transport);
