#include "system/HttpClient.h"

#include "system/InstalledService.h"
#include "system/Modules.h"
#include "system/NetworkModule.h"

#include <QUrl>

namespace {

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool IsWebAddress(const std::string& address)
{
    return IsWebAddress(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

// Stands for the network when its module cannot be loaded: every request
// fails with the reason.
class UnreachableTransport final : public HttpTransport {
public:
    explicit UnreachableTransport(std::string reason) : mReason(std::move(reason)) {}

    HttpResponse Get(const HttpRequest&) override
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
    const auto make = reinterpret_cast<decltype(&ORVMakeNetworkTransport)>(
        ModuleSymbol(kNetworkModule, kMakeNetworkTransportEntry, &error));
    if (!make)
        return std::make_unique<UnreachableTransport>("the network cannot be reached: " + error);
    return std::unique_ptr<HttpTransport>(make());
}

InstalledService<HttpTransport> gTransport(&MakeNetworkTransport);

}  // namespace

HttpResponse HttpGet(const HttpRequest& request)
{
    if (!IsWebAddress(request.url)) {
        HttpResponse response;
        response.error = "not an http or https address";
        return response;
    }
    // Whatever the transport, a redirect goes to a web address the
    // caller's rule allows.
    HttpRequest checked = request;
    checked.allowRedirect = [first = request.url, rule = request.allowRedirect](const std::string& target) {
        return IsWebAddress(target) && (rule ? rule(target) : HttpSameHostRedirect(first, target));
    };
    return gTransport.Get().Get(checked);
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
    return scheme == "https" || from.scheme().toLower() == "http";
}

std::unique_ptr<HttpTransport> InstallHttpTransport(std::unique_ptr<HttpTransport> transport)
{
    return gTransport.Install(std::move(transport));
}
