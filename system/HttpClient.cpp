/*
 * Checks and rewrites each outgoing request before one shared transport sends it. HttpGet fills in
 * a request and passes it to HttpSend, which refuses bad methods, addresses and header fields,
 * moves plain http to https unless the host is this machine, and wraps the caller's redirect rule
 * in a stricter one. Refusals and a network module that fails to load both come back as a response
 * with its error set, so callers have one failure path.
 */
#include "system/HttpClient.h"

#include "system/InstalledService.h"
#include "system/Modules.h"
#include "system/NetworkModule.h"

#include <QStringList>
#include <QUrl>

namespace {

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool IsLoopbackHost(const QString& host)
{
    // QUrl gives an IPv6 host without its brackets, so "::1" is compared bare.
    if (host == QLatin1String("localhost") || host == QLatin1String("::1"))
        return true;
    // 127.0.0.0/8, written out in four decimal parts.
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4 || parts.front() != QLatin1String("127"))
        return false;
    for (const QString& part : parts) {
        bool number = false;
        if (part.isEmpty() || part.size() > 3 || part.toInt(&number) > 255 || !number)
            return false;
    }
    return true;
}

// Over https, or over plain http to this machine.
bool IsSafeWebAddress(const QUrl& url)
{
    if (!IsWebAddress(url))
        return false;
    return url.scheme().toLower() == QLatin1String("https") || IsLoopbackHost(url.host());
}

bool IsSafeWebAddress(const std::string& address)
{
    // Strict parsing makes a malformed address invalid, which IsWebAddress then rejects, where the
    // tolerant mode would repair it.
    return IsSafeWebAddress(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

bool HasLineBreak(const std::string& text)
{
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    // A line break in a field could start another header.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

HttpResponse Refused(std::string reason)
{
    HttpResponse response;
    response.error = std::move(reason);
    return response;
}

// Stands for the network when its module cannot be loaded: every request
// fails with the reason.
class UnreachableTransport final : public HttpTransport {
public:
    explicit UnreachableTransport(std::string reason) : mReason(std::move(reason)) {}

    HttpResponse Send(const HttpRequest&) override
    {
        HttpResponse response;
        response.error = mReason;
        return response;
    }

private:
    std::string mReason;
};

std::unique_ptr<HttpTransport> MakeNetworkTransport()
{
    std::string error;
    // Taking the pointer type from the declared entry point keeps this call in step with its
    // signature.
    const auto make = reinterpret_cast<decltype(&ORVMakeNetworkTransport)>(
        ModuleSymbol(kNetworkModule, kMakeNetworkTransportEntry, &error));
    if (!make)
        return std::make_unique<UnreachableTransport>("the network cannot be reached: " + error);
    return std::unique_ptr<HttpTransport>(make());
}

InstalledService<HttpTransport> gTransport(&MakeNetworkTransport);

}  // namespace

HttpAddress HttpOutgoingAddress(const std::string& address)
{
    HttpAddress outgoing;
    QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!IsWebAddress(url)) {
        outgoing.refusal = "not an http or https address";
        return outgoing;
    }
    outgoing.host = url.host().toStdString();
    if (url.scheme().toLower() == QLatin1String("http") && !IsLoopbackHost(url.host()))
        url.setScheme(QStringLiteral("https"));
    outgoing.secure = url.scheme().toLower() == QLatin1String("https");
    outgoing.url = url.toString(QUrl::FullyEncoded).toStdString();
    return outgoing;
}

HttpResponse HttpSend(const HttpRequest& request)
{
    // The comparison is case-sensitive, so "get" is refused.
    if (request.method != "GET" && request.method != "POST")
        return Refused("method " + request.method + " not supported");
    const HttpAddress outgoing = HttpOutgoingAddress(request.url);
    // An empty url is how HttpOutgoingAddress signals refusal.
    if (outgoing.url.empty())
        return Refused(outgoing.refusal);
    for (const auto& [name, value] : request.headerFields)
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value))
            return Refused("a header field holds a line break");
    // Whatever the transport, a redirect goes to a web address the
    // caller's rule allows, over https unless it stays on this machine. The
    // caller's rule sees every target, so that it can tell of a refusal.
    HttpRequest checked = request;
    checked.url = outgoing.url;
    // The default rule compares against the rewritten address, so a request upgraded to https
    // cannot be redirected back to http. Both values are captured by copy and do not depend on the
    // caller's request staying alive.
    checked.allowRedirect = [first = outgoing.url, rule = request.allowRedirect](const std::string& target) {
        const bool allowed = rule ? rule(target) : HttpSameHostRedirect(first, target);
        return allowed && IsSafeWebAddress(target);
    };
    return gTransport.Get().Send(checked);
}

HttpResponse HttpGet(const HttpRequest& request)
{
    HttpRequest get = request;
    get.method = "GET";
    return HttpSend(get);
}

HttpResponse HttpGet(const std::string& url, int timeoutMilliseconds)
{
    HttpRequest request;
    request.url = url;
    request.timeoutMilliseconds = timeoutMilliseconds;
    return HttpGet(request);
}

bool HttpSameHostRedirect(const std::string& first, const std::string& target)
{
    const QUrl from(QString::fromStdString(first), QUrl::StrictMode);
    const QUrl to(QString::fromStdString(target), QUrl::StrictMode);
    if (!IsWebAddress(from) || !IsWebAddress(to))
        return false;
    // QUrl keeps host names in lower case.
    if (from.host() != to.host())
        return false;
    const QString scheme = to.scheme().toLower();
    // An https target is accepted from either scheme, an http one if the first address was http
    // too. HttpSend narrows this further to loopback hosts for http.
    return scheme == "https" || from.scheme().toLower() == "http";
}

std::unique_ptr<HttpTransport> InstallHttpTransport(std::unique_ptr<HttpTransport> transport)
{
    return gTransport.Install(std::move(transport));
}
