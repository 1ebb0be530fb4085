#pragma once

// HTTP as the program uses it: synchronous, on the main thread, with a time
// limit and a size limit. A status of 400 or above is a failure, as is
// anything that is not an http or https address. Requests go over https: an
// http address of another machine is asked over https on the same host, and
// plain http only ever reaches this machine (a loopback host).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct HttpResponse {
    bool ok = false;                  // a complete answer with a status below 400
    int status = 0;                   // 0 when no answer came
    std::vector<unsigned char> body;  // empty when the request failed (but see keepBodyOnError)
    std::string error;                // why it failed, for the log: never the path, query or a header value
    std::string finalUrl;             // the address that answered, after redirects; empty when none did
};

inline constexpr int kHttpDefaultTimeoutSeconds = 60;
inline constexpr std::size_t kHttpDefaultMaximumBytes = std::size_t(64) << 20;

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // UTF-8
    // Sent as given, in this order, to the first address's host only: a
    // redirect to another host does not carry them. A "Cookie" field is sent
    // together with the cookies the jar holds for the address.
    std::vector<std::pair<std::string, std::string>> headerFields;
    std::vector<unsigned char> body;  // of a POST
    // Bounds the whole request, redirects included.
    int timeoutMilliseconds = kHttpDefaultTimeoutSeconds * 1000;
    // A body longer than this fails the request; nothing of it is kept.
    std::size_t maximumBytes = kHttpDefaultMaximumBytes;
    // An answer with a status of 400 or above still fails, but keeps its
    // body: a SOAP server tells its faults in the body of a status 500.
    bool keepBodyOnError = false;
    // Asked with the absolute address of each redirect before it is
    // followed; a refusal fails the request without contacting the target.
    // Null: HttpSameHostRedirect from the first address.
    std::function<bool(const std::string& target)> allowRedirect;
};

// Where a request for an address goes.
struct HttpAddress {
    std::string url;      // as it goes out; empty when refused
    std::string host;     // lower case
    bool secure = false;  // over https
    std::string refusal;  // why it is refused
};
HttpAddress HttpOutgoingAddress(const std::string& url);

// What carries the requests: the network (from the network module, loaded
// with the first request) or a transport installed in its place. HttpSend
// hands it only outgoing addresses (see HttpOutgoingAddress), header fields
// without line breaks, and allowRedirect set to the whole redirect rule. The
// network keeps one cookie jar for every request: server cookies go back to
// the hosts, paths and schemes they were set for, until they expire.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpResponse Send(const HttpRequest& request) = 0;
};

// The request turns a nested event loop until the answer or the time limit;
// an application object is made when there is none yet.
HttpResponse HttpSend(const HttpRequest& request);
// HttpSend with the method "GET".
HttpResponse HttpGet(const HttpRequest& request);
HttpResponse HttpGet(const std::string& url, int timeoutMilliseconds = kHttpDefaultTimeoutSeconds * 1000);

// The redirect rule of plain downloads: the target is on the same host as
// the first address, over https, or over http when the first address was
// http already (never from https down to http). HttpSend adds that plain
// http stays on this machine.
bool HttpSameHostRedirect(const std::string& first, const std::string& target);

// Puts a transport in place of the network (null: the network again);
// returns the one installed before.
std::unique_ptr<HttpTransport> InstallHttpTransport(std::unique_ptr<HttpTransport> transport);
