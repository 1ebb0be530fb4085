// HTTP over Qt's network classes. HttpSend has checked the address, the
// header fields and set the redirect rule before the request comes here.

#include "system/HttpClient.h"
#include "system/NetworkModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

// Redirects followed at most for one request.
constexpr int kMaximumRedirects = 20;

// Qt's network classes need an application object; a program that has
// none yet (a tool, a test) gets one that lives to the end of the run.
void EnsureNetworkApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "orvalis";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* application = new QCoreApplication(argc, argv);
    (void)application;
}

// What each request's manager sees of the transport's one jar (a manager
// owns and deletes the jar it is given).
class SharedCookieJar final : public QNetworkCookieJar {
public:
    explicit SharedCookieJar(QNetworkCookieJar& jar) : mJar(jar) {}

    QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override { return mJar.cookiesForUrl(url); }
    bool setCookiesFromUrl(const QList<QNetworkCookie>& cookies, const QUrl& url) override
    {
        return mJar.setCookiesFromUrl(cookies, url);
    }

private:
    QNetworkCookieJar& mJar;
};

// Qt's texts may quote the whole address; the log takes none of it.
std::string ReasonOf(const QNetworkReply& reply)
{
    const QString text = reply.errorString();
    if (!text.contains(QLatin1String("://")))
        return text.toStdString();
    const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply.error());
    return key ? key : "network error " + std::to_string(int(reply.error()));
}

bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// One exchange with one address: the answer's status and body, or why it
// failed.
struct Exchange {
    int status = 0;
    QUrl location;  // of a redirect, as the server wrote it
    std::string failure;
};

class NetworkTransport final : public HttpTransport {
public:
    HttpResponse Send(const HttpRequest& request) override
    {
        HttpResponse response;
        QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
        if (!url.isValid()) {
            response.error = "not an http or https address";
            return response;
        }

        EnsureNetworkApplication();
        QNetworkAccessManager manager;
        manager.setCookieJar(new SharedCookieJar(mJar));
        const QString firstHost = url.host();
        QByteArray method = QByteArray::fromStdString(request.method);
        QByteArray body(reinterpret_cast<const char*>(request.body.data()), qsizetype(request.body.size()));
        QElapsedTimer clock;
        clock.start();

        Exchange exchange;
        for (int redirects = 0;; ++redirects) {
            const qint64 left = request.timeoutMilliseconds - clock.elapsed();
            if (left <= 0) {
                exchange.failure = "no answer in time";
                break;
            }
            response.body.clear();
            exchange = Run(manager, MakeRequest(url, request, method, url.host() == firstHost), method, body,
                           int(left), request.maximumBytes, response);
            if (!exchange.failure.empty() || !IsRedirect(exchange.status) || exchange.location.isEmpty())
                break;
            const QUrl target = url.resolved(exchange.location);
            if (!request.allowRedirect || !request.allowRedirect(target.toString(QUrl::FullyEncoded).toStdString())) {
                exchange.failure = "redirect to " + target.host().toStdString() + " refused";
                break;
            }
            if (redirects == kMaximumRedirects) {
                exchange.failure = "too many redirects";
                break;
            }
            // As browsers do: a 303, or a 301 or 302 after a POST, asks for
            // the target with a GET.
            if (exchange.status == 303 || (exchange.status <= 302 && method == "POST")) {
                method = "GET";
                body.clear();
            }
            url = target;
        }

        response.status = exchange.status;
        if (response.status != 0)
            response.finalUrl = url.toString(QUrl::FullyEncoded).toStdString();
        if (!exchange.failure.empty()) {
            response.error = exchange.failure;
        } else if (response.status >= 400 || response.status == 0) {
            response.error = "HTTP status " + std::to_string(response.status);
        } else if (response.status >= 300) {
            // A redirect without a usable target.
            response.error = "HTTP status " + std::to_string(response.status) + " without a target";
        } else {
            response.ok = true;
        }
        const bool errorWithBody = exchange.failure.empty() && response.status >= 400 && request.keepBodyOnError;
        if (!response.ok && !errorWithBody)
            response.body.clear();
        return response;
    }

private:
    static QNetworkRequest MakeRequest(const QUrl& url, const HttpRequest& request, const QByteArray& method,
                                       bool firstHost)
    {
        QNetworkRequest networkRequest(url);
        // Each redirect is put to the caller's rule before it is followed.
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        if (method == "POST")
            networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        if (!firstHost)
            return networkRequest;
        for (const auto& [name, value] : request.headerFields) {
            if (method != "POST" && QByteArray::fromStdString(name).compare("Content-Length", Qt::CaseInsensitive) == 0)
                continue;
            networkRequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
        }
        return networkRequest;
    }

    // A caller's "Cookie" field goes out with the jar's cookies for the
    // address, which would otherwise take its place.
    void AddJarCookies(QNetworkRequest& networkRequest) const
    {
        if (!networkRequest.hasRawHeader("Cookie"))
            return;
        QByteArray field = networkRequest.rawHeader("Cookie");
        for (const QNetworkCookie& cookie : mJar.cookiesForUrl(networkRequest.url()))
            field += "; " + cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
        networkRequest.setRawHeader("Cookie", field);
        networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    }

    Exchange Run(QNetworkAccessManager& manager, QNetworkRequest networkRequest, const QByteArray& method,
                 const QByteArray& body, int timeoutMilliseconds, std::size_t maximumBytes, HttpResponse& response)
    {
        Exchange exchange;
        AddJarCookies(networkRequest);
        networkRequest.setTransferTimeout(timeoutMilliseconds);
        QNetworkReply* reply =
            method == "POST" ? manager.post(networkRequest, body) : manager.get(networkRequest);

        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        const auto stop = [&exchange, reply](std::string why) {
            if (exchange.failure.empty())
                exchange.failure = std::move(why);
            reply->abort();
        };

        // The body is taken as it comes so that an oversized one is stopped
        // at the limit instead of being held whole in memory.
        const std::string tooLarge = "answer larger than the limit of " + std::to_string(maximumBytes) + " bytes";
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&, reply] {
            bool known = false;
            const qlonglong declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
            if (known && declared > 0 && static_cast<unsigned long long>(declared) > maximumBytes)
                stop(tooLarge);
        });
        const auto take = [&, reply] {
            if (!exchange.failure.empty() || !reply->isOpen())
                return;
            const QByteArray chunk = reply->readAll();
            if (response.body.size() + std::size_t(chunk.size()) > maximumBytes) {
                stop(tooLarge);
                return;
            }
            response.body.insert(response.body.end(), chunk.begin(), chunk.end());
        };
        QObject::connect(reply, &QNetworkReply::readyRead, reply, take);

        // The transfer timeout counts silence only; this bounds the whole request.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, reply, [&stop] { stop("no answer in time"); });
        deadline.start(timeoutMilliseconds);
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        deadline.stop();
        take();

        exchange.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (IsRedirect(exchange.status))
            exchange.location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
        if (exchange.failure.empty() && reply->error() != QNetworkReply::NoError && exchange.status < 400)
            exchange.failure = ReasonOf(*reply);
        reply->disconnect();
        delete reply;
        return exchange;
    }

    // Every request's cookies: the jar keeps what servers set and sends it
    // back by domain, path and scheme until it expires.
    QNetworkCookieJar mJar;
};

}  // namespace

extern "C" HttpTransport* ORVMakeNetworkTransport()
{
    return new NetworkTransport;
}
